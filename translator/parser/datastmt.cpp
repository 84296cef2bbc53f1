/*
 * A DATA statement is lexed whole, screened, and cut at the slashes outside parentheses into pairs
 * of an object list and a value list, each checked and appended to the XIL. DCLDTA drives this:
 * checkNames screens the tokens, convertObjects stores an object list as an expression, GFDATA
 * matches the values to it, and listDataSections may then rewrite the new entry. The steps share
 * the token table TKT, the work string RPNBUF and doIndices, so the token table is saved and put
 * back around conversions, and SUBINT must run while the converted list is still in the work
 * string. DCLFMT stands apart and records FORMAT and IMPLICIT statements.
 */
#include "parser/parse.h"
#include "parser/datastmt.h"

#include <algorithm>
#include <vector>

#include "core/listing.h"
#include "core/units.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/upcalls.h"
#include "core/toktab.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "expr/chfold.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "parser/chkinitx.h"
#include "parser/fmtrec.h"
#include "parser/declmarks.h"
#include "source/lexctx.h"
#include "core/scope.h"
#include "core/bits.h"
#include "core/prswords.h"
#include "parser/stmtexpr.h"
#include "core/unitflags.h"

namespace zolt {

namespace {

// The lower bound is 2, so symbol 1 and the zero or negative pointers a token may carry are
// refused before a symbol table row is read.
bool symbolOk(int s) { return s >= 2 && s <= SYM_LAST; }

// The implied-DO variables of the object list being converted: subscripts
// may use them.
std::vector<int> doIndices;

// Checking pass over the tokens of the statement; false when the
// statement is dropped.
bool checkNames() {
    // A slash at depth 0 delimits a list, one inside parentheses does not. In A,B/1,2/,C/3/ the
    // flag turns true at the first slash and false at the second, so C is checked as an object
    // again.
    int depth = 0;
    bool values = false;
    for (int k = 1; k < TKT.MT; ++k) {
        const int tok = TKT.TKN[k];
        if (tok == NLPRN) ++depth;
        if (tok == NRPRN) --depth;
        if (tok == NDIVID && depth == 0) values = !values;
        if (tok != NIDENT || !symbolOk(TKT.TKP[k])) continue;
        const int s = TKT.TKP[k];
        // Tested before value lists are skipped, so such an array is refused in either list. It is
        // the one case that drops the statement; messages 554 and 683 let the scan go on.
        if (SYM.Kd[s] == KARRAY && symBit(2, s, BS2PRMAT)) {
            MESOUT(MSG_S, 542, " ", s);
            return false;
        }
        if (values) continue;
        if (depth == 0 && SYM.Kd[s] == KCPARM) MESOUT(MSG_S, 554, " ", s);
        const bool element = depth > 0 && SYM.Kd[s] == KARRAY && TKT.TKN[k + 1] == NLPRN;
        if (SYM.Mod[s] != 0 && !symBit(2, s, BS2DERID) && (depth == 0 || element) && !OPT.VENDOREXT && !PUF.BLKDATA)
            MESOUT(MSG_S, 683, " ", s);
    }
    return true;
}

// The object list tokens first..last converted; its id, 0 after an error.
int convertObjects(int first, int last, bool& constructor) {
    doIndices.clear();
    // For (A(I),I=1,5) this collects I, the name before the equals sign. It has to be done on the
    // tokens, before the conversion, because SUBINT later sees just the converted string.
    for (int k = first; k < last; ++k)
        if (TKT.TKN[k] == NIDENT && TKT.TKN[k + 1] == NEQUAL) doIndices.push_back(TKT.TKP[k]);
    const int mt = TKT.MT;
    // The value list of this pair and the pairs after it are still to be read from the token
    // table, so positions 1 to MT are kept aside while RPNGEN works on it.
    std::vector<std::int32_t> tok(TKT.TKN + 1, TKT.TKN + mt + 1), pnt(TKT.TKP + 1, TKT.TKP + mt + 1);
    RPW.DATAMD = true;
    RPW.WHOLEOK = true;
    int n = last - first + 1, next = 0;
    RPNGEN(first, n, next);
    // The mode words are cleared and the tokens put back before the error test, so a failed
    // conversion leaves neither behind.
    RPW.DATAMD = false;
    RPW.WHOLEOK = false;
    std::copy(tok.begin(), tok.end(), TKT.TKN + 1);
    std::copy(pnt.begin(), pnt.end(), TKT.TKP + 1);
    TKT.MT = mt;
    if (RUN.GIVEUP) return 0;
    // SUBINT reads the work string RPNGEN has just filled, so it must come before anything loads
    // another expression there.
    SUBINT();
    constructor = false;
    // The caller leaves a list with an array constructor out of the section rewriting.
    for (int k = 1; k <= RPNBUF.RT; ++k)
        if (RPNBUF.RPN[k] == TK_ARRCONS) constructor = true;
    return EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
}

}  // namespace

namespace {


// True when the object list ID names an array section: a subscript group
// with a colon that is not a whole array named without subscripts (those
// stay as written).
bool sectionListed(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    const int* tok = EXPTAB.TOK + start;
    const int* pnt = EXPTAB.PNT + start;
    for (int k = 0; k + 2 < len; ++k) {
        if (tok[k] != NIDENT || tok[k + 1] != NLPRN) continue;
        // The pair NDUM3 with pointer -2 right after the parenthesis is the form of a whole array
        // named without subscripts, so its group is not searched.
        if (tok[k + 2] == NDUM3 && pnt[k + 2] == -2) continue;
        // The search starts inside the parenthesis, hence depth 1. A(1:3) has its colon at depth 1
        // and counts; a colon in a nested group or after TK_SUBSTR lies deeper and does not. A
        // nested array reference gets its own turn when k reaches its name.
        for (int j = k + 2, depth = 1; j < len && depth > 0; ++j) {
            if (tok[j] == NLPRN || tok[j] == TK_SUBSTR) ++depth;
            else if (tok[j] == NRPRN) --depth;
            else if (tok[j] == NCOLON && depth == 1) return true;
        }
    }
    return false;
}

}  // namespace

// The DATA entry E's list with its sections listed element by element
// through implied DOs (the scalariser's list rewriting, in DATA mode);
// false when it stays as written. A DATA statement stands
// among the declarations, where no statement can go before it: a rewrite
// that needed one is taken back. The lexer's tokens, which the rewriting
// uses, are put back.
bool listDataSections(int e) {
    // Without the scalariser's upcall installed no list can be rewritten, and the caller marks the
    // entry instead.
    if (UPCALL.ASIO90 == nullptr) return false;
    const int mt = TKT.MT;
    const std::vector<std::int32_t> tkn(TKT.TKN, TKT.TKN + mt + 1), tkp(TKT.TKP, TKT.TKP + mt + 1);
    const bool giveUp = RUN.GIVEUP;
    const int before = XIL.LST[e];
    int list = 0, first = 0, follow = 0;
    bool rewritten = UPCALL.ASIO90(true, e, XIL.P1[e], list, first, follow) && list > 0;
    // A rewriting that could not be done is no error of the statement: the give-up word returns to
    // its earlier value, unless a syntax error is on record.
    RUN.GIVEUP = giveUp || RUN.SYNERR;
    // Whatever the rewriting put in front of E now follows the entry that used to precede it.
    // Nothing, or a lone XBGNTR, is acceptable; the test must be made before the range is deleted,
    // since it reads the chain.
    const int placed = XIL.NXT[before];
    const bool bracketOnly = placed == e || (XIL.OPR[placed] == XBGNTR && XIL.NXT[placed] == e);
    if (placed != e && xilSlot(placed)) XILDLR(placed, XIL.LST[e]);
    rewritten = rewritten && bracketOnly && xilSlot(XIL.LST[e]);
    // The list takes the entry's place; no bracket marks it, since the
    // declaration part is written from its entries.
    if (rewritten) XILMOD(e, XDATA3, list, XIL.P2[e], XIL.P3[e], XIL.CD[e]);
    std::copy(tkn.begin(), tkn.end(), TKT.TKN);
    std::copy(tkp.begin(), tkp.end(), TKT.TKP);
    TKT.MT = mt;
    return rewritten;
}


// Objects and values alternate: an odd-numbered slash closes an object list, an even-numbered one
// closes the value list and completes a pair. An error in lexing, in checkNames or in an object
// list returns at once, and the pairs already recorded stay.
void DCLDTA() {
    Trace trace{"DCLDTA"};
    if (PSCOPE.INTFBODY) {
        MESOUT(MSG_S, 670, " ", 0);
        return;
    }
    // The value list's constants are entered with their values whatever
    // the constant-keeping word says.
    const bool keep = OPT.CTKEEP;
    // Both words are changed for the lexer call alone and put back before the error test, so a
    // return on error cannot leave them set for later statements.
    OPT.CTKEEP = true;
    LEXC.DATAST = true;
    {
        ReferenceLexing refs;
        LXANLZ(5);
    }
    LEXC.DATAST = false;
    OPT.CTKEEP = keep;
    if (RUN.GIVEUP) return;
    // A statement of exactly DATA_TOKEN_SAVE tokens is still taken; one more gives the fatal
    // message.
    if (TKT.MT > DATA_TOKEN_SAVE) {
        MESOUT(MSG_F, 11, "DATA token save", -1);
        return;
    }
    if (!checkNames()) return;
    // Messages 554 and 683 leave the statement to be recorded.
    RUN.GIVEUP = false;

    int depth = 0, slashes = 0, objStart = 1, valStart = 0, objId = 0;
    bool constructor = false, first = true;
    const int mark = PRCMARK;
    // For A,B/1,2/,C/3/ the slash at token 4 converts tokens 1 to 3, and the slash at token 8
    // stores tokens 4 to 8 as the value list. The comma at 9 is stepped over, so the next object
    // list starts at 10.
    for (int k = 1; k < TKT.MT; ++k) {
        const int tok = TKT.TKN[k];
        if (tok == NLPRN) ++depth;
        if (tok == NRPRN) --depth;
        if (tok != NDIVID || depth != 0) continue;
        ++slashes;
        if (slashes % 2 == 1) {
            objId = convertObjects(objStart, k - 1, constructor);
            if (objId == 0) return;
            valStart = k;
            continue;
        }
        // EXPADD takes its items from index 1, so the base passed lies one before the opening
        // slash. Both slashes are stored with the values; GFDATA strips them in its own copy.
        const int valId = EXPADD(k - valStart + 1, TKT.TKN + valStart - 1, TKT.TKP + valStart - 1);
        int work = 0;
        LEXC.DATAST = true;
        RPW.DATAMD = true;
        GFDATA(objId, valId, work);
        RPW.DATAMD = false;
        LEXC.DATAST = false;
        // The entry is made whether or not GFDATA reported something, as GFDATA gives back no
        // verdict.
        XILADD(XDATA3, objId, valId, 0);
        // Fortran 77 output has no sections, and output that keeps loops
        // (-yv) wants none: the scalariser lists their elements through
        // implied DOs. A list it cannot rewrite keeps its mark.
        if ((f77Output() || !OPT.VECTORDIR) && !constructor && sectionListed(objId) && xilSlot(XIL.XILTAL) &&
            !listDataSections(XIL.XILTAL)) {
            // Reached when listDataSections, the last operand of the condition, has run and
            // returned false. It stands last because it may change the entry, while the tests
            // before it just look.
            setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
            PRS.ARRSYN = true;
        }
        // The statement's comments go with its first pair. PRCMARK is set back to its value on
        // entry before PRCOM is called, and later pairs do not call it.
        if (first) {
            PRCMARK = mark;
            PRCOM();
        }
        first = false;
        objStart = k + 1;
        // The comma between two pairs is optional, so it is skipped when present and must not
        // become part of the next object list.
        if (TKT.TKN[k + 1] == NCOMMA) {
            ++objStart;
            ++k;
        }
    }
    // An odd count means a value list was never closed, as in A/1, and no entry exists for that
    // last pair.
    if (slashes % 2 == 1) MESOUT(MSG_S, 32, " ", 0);
}

// In source layout without the NEWNEWMODE option an IMPLICIT statement goes to ADDDCL and gets no
// XIMPLC entry. Under copy-through a FORMAT entry stands between XBGNTR and XENDTR, and pending
// comments are handled before the closing bracket is added.
void DCLFMT(int opcode, bool special) {
    Trace trace{"DCLFMT"};
    if (opcode == XFORMT && OPT.COPYTHRU) XILADD(XBGNTR, 0, 0, 0);
    if (opcode == XIMPLC && sourceLayout() && !OPT.NEWNEWMODE) {
        ADDDCL();
        return;
    }
    // The reader reads ahead: the statement's first line is the current
    // line, its line count the reader's.
    const int first = std::max(1, XIL.CURLIN);
    const int lines = std::max(1, SRC.STMLNS);
    if (opcode == XFORMT)
        XILADD(XFORMT, 0, STMT.label, WFADFM());
    else
        XILADD(XIMPLC, first, special ? -1 : 0, lines);
    if (SRC.COMBEF > 0) ADDCOM(1);
    SRC.ICLIN = SRC.ICCOL = 0;
    if (opcode == XFORMT && OPT.COPYTHRU) XILADD(XENDTR, 0, 0, 0);
}

// The work string is searched for array names with a subscript group; the group is cut at its own
// commas and colons, and each non-empty piece goes to CHKINITX.
void SUBINT() {
    Trace trace{"SUBINT"};
    // The shortest element is four items long, a name, a parenthesis, one subscript and a
    // parenthesis, so no element can start in the last three places.
    const int end = RPNBUF.RT - 3;
    for (int k = 1; k <= end; ++k) {
        const int s = RPNBUF.RPP[k];
        if (RPNBUF.RPN[k] != NIDENT || !symbolOk(s) || SYM.Kd[s] != KARRAY || SYM.Ptkd[s] == 0 ||
            RPNBUF.RPN[k + 1] != NLPRN)
            continue;
        int depth = 0, from = k + 2;
        int j = k + 1;
        for (; j <= RPNBUF.RT; ++j) {
            const int tok = RPNBUF.RPN[j];
            if (tok == NLPRN) ++depth;
            const bool closes = tok == NRPRN && depth == 1;
            if ((depth == 1 && (tok == NCOMMA || tok == NCOLON)) || closes) {
                const int n = j - from;
                // An empty bound, as before the colon in A(:3), leaves nothing to check.
                if (n > 0) {
                    // An implied-DO variable counts as a constant here.
                    std::vector<int> tok(RPNBUF.RPN + from - 1, RPNBUF.RPN + j), pnt(RPNBUF.RPP + from - 1, RPNBUF.RPP + j);
                    // Element 0 of the copies is the item before the piece, so the piece itself
                    // runs from 1 to n. The exchange is made in the copies because the work
                    // string, with the real variable names, is stored by convertObjects
                    // afterwards.
                    for (int m = 1; m <= n; ++m)
                        if (tok[m] == NIDENT && std::find(doIndices.begin(), doIndices.end(), pnt[m]) != doIndices.end()) {
                            tok[m] = NCONST;
                            pnt[m] = CT_INT_ONE;
                        }
                    CHKINITX(s, tok.data(), pnt.data(), n, 2);
                }
                from = j + 1;
            }
            if (tok == NRPRN && --depth == 0) break;
        }
        // The scan goes on behind the group; an array reference inside a subscript was passed
        // along as part of its piece.
        k = j;
    }
}

namespace {

// A true result also vouches for the symbol number, so callers index the symbol table straight
// after it.
bool isName(int tok, int pnt) { return tok == NIDENT && symbolOk(pnt); }

// An INTEGER named constant with a non-negative constant value.
bool nonNegativeCount(int tok, int pnt) {
    // An integer constant is a type word followed by its value, so the value is read after the
    // type has been tested. Zero passes, as in 0*5.
    if (tok == NCONST) return pnt >= 1 && CTAB.W[pnt] == TINT && CTAB.W[pnt + 1] >= 0;
    if (!isName(tok, pnt) || SYM.Kd[pnt] != KCPARM || baseType(SYM.Ty[pnt]) != TINT) return false;
    const int v = SYM.Ptkd[pnt];
    return v >= 1 && CTAB.W[v] == TINT && CTAB.W[v + 1] >= 0;
}

// A named constant counts even where its value could not be put in its place.
bool constantOperand(int tok, int pnt) { return tok == NCONST || (isName(tok, pnt) && SYM.Kd[pnt] == KCPARM); }

// Returns false so that valueForm can report and leave in one statement. The debug listing shows
// the work string with the state and position at which the form broke.
bool formError(int reason, int state, int position) {
    if (OPT.DBGMODE) {
        LSTUNIT.line(" Examining the following rpn:");
        for (int k = 1; k <= RPNBUF.RT; ++k)
            LSTUNIT.line("  " + std::to_string(RPNBUF.RPN[k]) + " " + std::to_string(RPNBUF.RPP[k]));
        LSTUNIT.line(" State = " + std::to_string(state));
        LSTUNIT.line(" current i = " + std::to_string(position));
        LSTUNIT.line(" Reason for error is = " + std::to_string(reason));
    }
    MESOUT(MSG_S, 534, " ", 0);
    return false;
}

// The data-stmt-value-list form; false after message 534.
bool valueForm() {
    const auto& T = RPNBUF.RPN;
    const auto& P = RPNBUF.RPP;
    const int n = RPNBUF.RT;
    // States: 1 expects an item, 2 follows an item that may prove to be a repeat count, 3 follows
    // a value that cannot, 4 follows the repeat asterisk, 5 follows a component selector. The list
    // 3*0,1 goes 1, 2, 4, 3, 1, 2.
    int state = 1;
    for (int i = 1; i <= n; ++i) {
        const int tok = T[i];
        if (tok == NEOL) break;
        if (state == 1 || state == 4) {
            // A sign leaves the state as it is. Before a repeat count it is refused, so -3*5 fails
            // while 3*-5 passes, the second sign being met in state 4.
            if (tok == NMINUS || tok == NUMNUS || tok == NUPLUS) {
                if (state == 1 && i + 2 <= n && T[i + 2] == NTIMES) return formError(1, state, i);
                continue;
            }
            if (constantOperand(tok, P[i])) {
                // Such a named array constant must be followed by subscripts, which are skipped up
                // to the matching parenthesis without a check of their contents.
                if (isName(tok, P[i]) && SYM.Kd[P[i]] == KCPARM && symBit(2, P[i], BS2PRMAT) &&
                    SYM.Ptkd[P[i]] < 0) {
                    if (T[i + 1] != NLPRN) return formError(2, state, i);
                    int depth = 0;
                    for (++i; i <= n; ++i) {
                        if (T[i] == NLPRN) ++depth;
                        if (T[i] == NRPRN && --depth == 0) break;
                    }
                }
                state = state == 1 ? 2 : 3;
                continue;
            }
            // A structure constructor is skipped as one value. State 3 then keeps it from being
            // used as a repeat count.
            if (isName(tok, P[i]) && SYM.Ty[P[i]] == TDERIV && T[i + 1] == NLPRN) {
                int depth = 0;
                for (++i; i <= n; ++i) {
                    if (T[i] == NLPRN) ++depth;
                    if (T[i] == NRPRN && --depth == 0) break;
                }
                state = 3;
                continue;
            }
            // A complex constant such as (1.0,+2.0): two constants, a unary plus allowed before
            // either. The index is left on the closing parenthesis and the loop steps past it.
            if (tok == NLPRN) {
                int j = i + 1;
                if (T[j] == NUPLUS) ++j;
                if (!constantOperand(T[j], P[j]) || T[j + 1] != NCOMMA) return formError(3, state, i);
                j += 2;
                if (T[j] == NUPLUS) ++j;
                if (!constantOperand(T[j], P[j]) || T[j + 1] != NRPRN) return formError(3, state, i);
                i = j + 1;
                state = 3;
                continue;
            }
            return formError(4, state, i);
        }
        if (state == 2) {
            if (tok == NCOMMA) {
                state = 1;
            } else if (tok == TK_COMPSEL) {
                state = 5;
            } else if (tok == NTIMES) {
                // The count is the item just before the asterisk. A closing parenthesis there ends
                // an array element, which cannot be a count.
                if (T[i - 1] == NRPRN || !nonNegativeCount(T[i - 1], P[i - 1])) return formError(5, state, i);
                state = 4;
            } else {
                return formError(6, state, i);
            }
            continue;
        }
        if (state == 3) {
            if (tok == NCOMMA)
                state = 1;
            else if (tok == TK_COMPSEL)
                state = 5;
            else
                return formError(7, state, i);
            continue;
        }
        // State 5 is the one left: a selector needs a name after it. Going back to state 2 lets
        // another selector follow, as in a%b%c.
        if (!isName(tok, P[i])) return formError(8, state, i);
        state = 2;
    }
    return true;
}

// The result is a constant table index, not the number, because that is what an object's Ptkd is
// given.
int negatedInteger(int c) { return ECINT(-CTAB.W[c + 1]); }

bool integerConstant(int c) { return c >= 1 && c < CTAB.count && CTAB.W[c] == TINT; }

}  // namespace

// The work string is loaded twice, first with the objects to mark them and collect the scalars,
// then with the values. The values are checked for form and matched one by one to the scalars, and
// an integer scalar receives its constant in Ptkd.
void GFDATA(int objects, int values, int& status) {
    Trace trace{"GFDATA"};
    status = 0;
    int n = 0;
    EXPOUT(objects, RPNBUF.RPN, RPNBUF.RPP, n);
    RPNBUF.RT = n;
    int scalars[DATA_SCALARS + 1] = {};
    int count = 0;
    // Stays true while the list is made of plain scalars. An array, a parenthesis, a substring or
    // an implied DO clears it, since the number of elements is then not worked out here and the
    // counts cannot be compared.
    bool counting = true;
    int depth = 0;
    bool objectStart = true;
    for (int k = 1; k <= n; ++k) {
        const int tok = RPNBUF.RPN[k];
        const int s = RPNBUF.RPP[k];
        if (tok == NLPRN || tok == TK_SUBSTR) {
            ++depth;
            counting = false;
        }
        if (tok == NRPRN) --depth;
        if (tok == TK_IMPDOLIST) counting = false;
        if (tok == NCOMMA && depth == 0) objectStart = true;
        if (!isName(tok, s)) continue;
        if (depth == 0 || RPNBUF.RPN[k + 1] == NLPRN) {
            if (SYM.Kd[s] == KARRAY)
                counting = false;
            else if (counting && count < DATA_SCALARS)
                scalars[++count] = s;
        }
        // The first name after each comma at depth 0 is the one marked as initialised; names in
        // its subscripts are not. A result of -4 from CHKINITX ends the checking before the values
        // are looked at.
        if (objectStart) {
            objectStart = false;
            setSymBit(1, s, BS1DATA);
            if (PUF.BLKDATA) setSymBit(4, s, BS4XQREF);
            if (CHKINITX(-s, nullptr, nullptr, 0, 0) == -4) return;
        }
    }

    EXPOUT(values, RPNBUF.RPN, RPNBUF.RPP, n);
    // The value list without its enclosing slashes.
    if (n >= 1 && RPNBUF.RPN[1] == NDIVID) {
        // With n = 5 for /1,2/ the shift leaves 1,2/ and n becomes 4, then 3 when the closing
        // slash goes. NEOL is put behind the last item, where the checks that look one item ahead
        // will find it.
        for (int k = 1; k < n; ++k) {
            RPNBUF.RPN[k] = RPNBUF.RPN[k + 1];
            RPNBUF.RPP[k] = RPNBUF.RPP[k + 1];
        }
        --n;
        if (n >= 1 && RPNBUF.RPN[n] == NDIVID) --n;
        RPNBUF.RPN[n + 1] = NEOL;
        RPNBUF.RPP[n + 1] = 0;
    }
    RPNBUF.RT = n;
    for (int k = 1; k <= n; ++k) {
        const int s = RPNBUF.RPP[k];
        // A named constant is replaced by its value when the table holds one of the declared type;
        // otherwise the name stays for valueForm to judge.
        if (!isName(RPNBUF.RPN[k], s) || SYM.Kd[s] != KCPARM) continue;
        const int v = SYM.Ptkd[s];
        if (v >= 1 && v < CTAB.count && CTAB.W[v] == SYM.Ty[s]) {
            RPNBUF.RPN[k] = NCONST;
            RPNBUF.RPP[k] = v;
        }
    }
    CHCNEX(status);
    if (!valueForm()) return;

    // Values against the scalar objects.
    const auto& T = RPNBUF.RPN;
    const auto& P = RPNBUF.RPP;
    // The number of scalars supplied so far, hence also the index of the last one. For
    // I,J,K/2*0,5/ the repeat takes it from 0 to 2 and the 5 takes it to 3, which equals the
    // count.
    int used = 0;
    bool minus = false;
    for (int k = 1; k <= RPNBUF.RT && counting; ++k) {
        const int tok = T[k];
        if (tok == NEOL) break;
        if (tok == NIDENT) break;
        if (tok == NMINUS || tok == NUMNUS) {
            minus = true;
            continue;
        }
        // A parenthesised value fills one object whatever it holds, and no constant is recorded
        // for it.
        if (tok == NLPRN) {
            int d = 0;
            for (; k <= RPNBUF.RT; ++k) {
                if (T[k] == NLPRN) ++d;
                if (T[k] == NRPRN && --d == 0) break;
            }
            if (++used > count) {
                MESOUT(MSG_S, 412, " ", 0);
                return;
            }
            minus = false;
            continue;
        }
        if (tok != NCONST) continue;
        if (T[k + 1] == NTIMES) {
            const int r = integerConstant(P[k]) ? CTAB.W[P[k] + 1] : 0;
            int j = k + 2;
            bool neg = false;
            if (T[j] == NMINUS || T[j] == NUMNUS) {
                neg = true;
                ++j;
            }
            // Tested before any object is filled, so the loop below stays within the collected
            // scalars. With fewer than two scalars the comparison is given up without a message.
            if (used + r > count) {
                if (count >= 2) {
                    MESOUT(MSG_S, 412, " ", 0);
                    return;
                }
                counting = false;
                break;
            }
            int c = P[j];
            // The sign is applied once, before the loop, so all the repeated objects share one
            // constant index.
            if (neg && integerConstant(c)) c = negatedInteger(c);
            for (int i = 1; i <= r; ++i) {
                const int o = scalars[used + i];
                if (T[j] == NCONST && integerConstant(c) && baseType(SYM.Ty[o]) == TINT)
                    SYM.Ptkd[o] = static_cast<std::int16_t>(c);
            }
            used += r;
            k = j;
            minus = false;
            continue;
        }
        if (++used > count) {
            MESOUT(MSG_S, 412, " ", 0);
            return;
        }
        const int o = scalars[used];
        if (baseType(SYM.Ty[o]) == TINT && integerConstant(P[k]))
            SYM.Ptkd[o] = static_cast<std::int16_t>(minus ? negatedInteger(P[k]) : P[k]);
        minus = false;
    }
    // The object named in the message is the first one left without a value.
    if (counting && used < count) MESOUT(MSG_S, 413, " ", scalars[used + 1]);
}

}  // namespace zolt
