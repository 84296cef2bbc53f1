/*
 * Processes a PARAMETER statement: lexes it, adds its entry, then defines its names one after
 * another. ECPARM finds each name and the start of its value, and either stores the value as an
 * expression or has evaluate fold it; the number of tokens used leads to the next name. A positive
 * value is a CTAB position and a negative one an SFTB position. Ptkd holds the constant's value
 * and Intvl the value as written. Token positions must stay valid through the loop, so
 * storeExpression restores the table after each conversion.
 */
#include "parser/parameter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/cells.h"
#include "core/constconv.h"
#include "core/msg.h"
#include "core/msgtext.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/infiles.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "expr/chfold.h"
#include "core/ctab.h"
#include "expr/evcexp.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "parser/dclpsr.h"
#include "parser/f90struc.h"
#include "parser/fndtyp.h"
#include "parser/headings.h"
#include "source/lexctx.h"
#include "parser/parse.h"

namespace zolt {

namespace {

constexpr int ST_COMMON = 2;
constexpr int LONG_CHARACTER = 825;  // longer values are not fitted

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }
// Positions outside the table read as NEOL, which ends the scans below without a bounds test.
int tkn(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; }
int tkp(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKP[k] : 0; }
bool charBase(int type) { return baseType(type) == TCHAR || baseType(type) == TNCHAR; }

// Converts count tokens of the token table from start into the work
// string (the table as it was afterwards) and stores it in SFTB: the
// position negated, 0 when it failed.
int storeExpression(int start, int count, int& type) {
    // The statement's tokens and the cell after its end, kept aside: the
    // conversion may rewrite them.
    static TokenTable saved;
    // Covers slots 0 to MT + 1, held within the size of the table.
    const int used = std::clamp(TKT.MT + 2, 0, TKT_MAX + 1);
    const auto cells = static_cast<std::size_t>(used) * sizeof(std::int32_t);
    saved.MT = TKT.MT;
    saved.LXSTOP = TKT.LXSTOP;
    saved.CURW = TKT.CURW;
    std::memcpy(saved.TKN, TKT.TKN, cells);
    std::memcpy(saved.TKP, TKT.TKP, cells);
    // Cleared so that the test after RPNGEN sees only this conversion's failure.
    RUN.GIVEUP = false;
    int n = count, next = 0;
    RPNGEN(start, n, next);
    // Callers go on indexing the table by position, so it has to be put back even when the
    // conversion failed.
    TKT.MT = saved.MT;
    TKT.LXSTOP = saved.LXSTOP;
    TKT.CURW = saved.CURW;
    std::memcpy(TKT.TKN, saved.TKN, cells);
    std::memcpy(TKT.TKP, saved.TKP, cells);
    type = 0;
    if (RUN.GIVEUP || RPNBUF.RT < 1) return 0;
    type = TYPEXP(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    const int p = SFTADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    return p > 0 ? -p : 0;
}

// A character constant padded with blanks or cut to length characters.
int fitCharacter(int c, int length) {
    static Cell cells[CTEXT_MAX + 1];
    const int have = UTEXPCNS(c, cells);
    // A length that CTEXT cannot hold leaves the constant as it was.
    if (length < 1 || length > CTEXT_MAX) return c;
    // 'AB' fitted to 4 becomes 'AB' and two blanks; fitted to 1 it becomes 'A'. CTEXT counts from
    // 1, cells from 0.
    for (int k = 0; k < length; ++k) CTEXT[k + 1] = k < have ? cells[k] : cellOf(' ');
    int pos = c;
    ECTAB(length, ctType(c), pos);
    return pos;
}

// The value's type: a constant's, or the stored expression's.
struct Value {
    int value = 0;  // CTAB position, or SFTB position negated
    int type = 0;
    int initial = 0;      // the value as written: a folded constant keeps its expression
    int used = 0;         // tokens of the value
};

// Evaluates the value at s for a name of declared type declared; used 0
// ends the statement.
Value evaluate(int s, int declared) {
    Value v;
    // mode goes in as an option and comes back as a token count: 0 for failure, negative when the
    // value did not fold, positive when result is the constant.
    int result = 0, mode = declared == TINT ? EVC_LEXER_REAL : 0;
    // Set for this one call only.
    EVW.PRMFLG = true;
    EVCEXP(TKT.TKN, TKT.TKP, s, result, mode);
    EVW.PRMFLG = false;
    if (mode == 0) return v;
    if (mode < 0 || result < 1) {
        v.used = mode < 0 ? -mode : mode;
        v.value = storeExpression(s, v.used, v.type);
        if (v.value == 0) {
            v.used = 0;
            return v;
        }
        int status = 0, value = 0;
        KINDRP(status, value);
        // Status 4 means the stored expression is a constant after all, which then replaces the
        // negated SFTB position.
        if (status == 4 && value > 0) {
            v.value = value;
            v.type = ctType(value);
        }
        v.initial = v.value;
        return v;
    }
    v.used = mode;
    v.value = v.initial = result;
    v.type = ctType(result);
    // For N = 2*3 value is the constant 6, while initial becomes the stored 2*3. A single token is
    // already its own text, so it needs no copy.
    if (mode > 1 && OPT.OLDNEWMODE) {
        // The text written out is the text read.
        int type = 0;
        const int written = storeExpression(s, mode, type);
        if (written != 0) v.initial = written;
    }
    return v;
}

bool numericType(int type) {
    const int b = baseType(type);
    return b == TINT || b == TREAL || b == TDBLPR || b == TCMPLX || b == TDBLCX;
}

// A named constant of the standard form gets its value; false when the
// definition goes on to the tail without it.
void standardDefinition(int name, Value v) {
    int declared = SYM.Ty[name];
    int value = v.value;
    if (value > 0 && declared > 0 && declared != TUNTYPED && declared != v.type && numericType(declared) && numericType(v.type)) {
        // The declared type holds: the constant is converted to it.
        int converted = -1;
        // REAL X with X = 3 gets a real constant. If conversion fails, converted stays below 1 and
        // the value keeps its own type.
        UTCNCV(value, declared, converted, 1);
        if (converted >= 1) {
            value = converted;
            v.type = declared;
        }
    }
    SYM.Kd[name] = KCPARM;
    setSymBit(1, name, BS1NOSPC);
    SYM.Ptkd[name] = static_cast<std::int16_t>(value);
    // Keeps the value as written, while Ptkd holds the converted or folded one.
    SYM.Intvl[name] = v.initial;
    // An undeclared type is taken from the value, and declared follows it for the character test
    // below.
    if (declared == TUNTYPED && v.type > 0) SYM.Ty[name] = static_cast<std::int16_t>(declared = v.type);
    if (charBase(v.type) && !charBase(declared) && declared != TBYTE) {
        MESOUT(MSG_S, 211, " ", 0);
        return;
    }
    // A stored expression has no constant here to measure or fit.
    if (value <= 0 || !charBase(v.type)) return;
    const int dlen = SYM.Dlen[name];
    const int have = CHARCNT(value);
    // CHARACTER*(*) takes its length from the value: 'ABC' gives 3, stored as a constant's
    // position, the form Dlen uses.
    if (assumedLengthConstant(dlen)) {
        SYM.Dlen[name] = static_cast<std::int16_t>(ECINT(have));
    } else if (dlen > 0 && ctInRange(dlen) && ctIsInt(dlen)) {
        const int want = ctValue(dlen);
        // Beyond 825 characters nothing is padded; the folded value is dropped unless EXTENTPAD is
        // set.
        if (want > LONG_CHARACTER) {
            if (!OPT.EXTENTPAD) SYM.Ptkd[name] = 0;
        } else if (want != have) {
            SYM.Ptkd[name] = static_cast<std::int16_t>(fitCharacter(value, want));
        }
    }
}

// Used for the form without parentheses. The value's type replaces the declared one, so no
// conversion or fitting takes place.
void bareDefinition(int name, const Value& v) {
    SYM.Kd[name] = KCPARM;
    setSymBit(1, name, BS1NOSPC);
    SYM.Ptkd[name] = static_cast<std::int16_t>(v.value);
    SYM.Intvl[name] = v.value;
    int length = 0;
    if (v.value > 0) {
        length = CTAB.W[v.value] == TINT ? 0 : ctLength(v.value);
    } else if (v.value < 0) {
        // An unfolded expression has its length worked out from its tokens; a negative answer
        // counts as 0 and leaves Dlen alone.
        int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
        SFTGET(-v.value, tok, pnt, n);
        length = std::max(UTCHRLEN(tok, pnt, n), 0);
    }
    if (length > 0) SYM.Dlen[name] = static_cast<std::int16_t>(ECINT(length));
    if (v.type > 0) SYM.Ty[name] = static_cast<std::int16_t>(v.type);
    setSymBit(2, name, BS2TPARM);
}

// The end of an array value from v: a "," at level 1 or the ")" that
// closes the list, outside array constructors.
int arrayValueEnd(int v) {
    // level starts at 1 because the statement's own "(" has been passed. In A =
    // RESHAPE((/1,2/),(/2,1/)), B = ... the commas inside the constructors are skipped, the one
    // between them is at level 2, and the one before B ends the value.
    int level = 1, ctor = 0, k = v;
    for (; tkn(k) != NEOL; ++k) {
        const int t = tkn(k);
        if (t == TK_LCONS) ++ctor;
        if (t == TK_RCONS) --ctor;
        if (ctor > 0) continue;
        if (t == NLPRN) ++level;
        if (t == NRPRN && --level == 0) break;
        if (t == NCOMMA && level == 1) break;
    }
    return k;
}

// A structure constructor holding array syntax at v: the tokens it takes,
// 0 when it holds none.
int constructorWithArrays(int v) {
    int depth = 0;
    bool arrays = false;
    for (int k = v + 1; tkn(k) != NEOL; ++k) {
        const int t = tkn(k);
        if (t == TK_LCONS || t == NCOLON) arrays = true;
        if (t == NLPRN) ++depth;
        // The count includes the structure name and the closing parenthesis: T(1,(/2,3/)) takes 10
        // tokens.
        if (t == NRPRN && --depth == 0) return arrays ? k - v + 1 : 0;
    }
    return 0;
}

bool structureName(int k) {
    return tkn(k) == NIDENT && validSym(tkp(k)) && SYM.Kd[tkp(k)] == KSTRUC && tkn(k + 1) == NLPRN;
}

void attachComponents(int name) {
    // Until components are attached, Dlen holds the type's symbol. It must be read before being
    // overwritten with the type's own length, and BS2TYPED keeps this from happening twice.
    const int type = SYM.Dlen[name];
    if (SYM.Ty[name] != TDERIV || type <= 0 || !validSym(type) || SYM.Strls[name] != 0 || symBit(2, name, BS2TYPED))
        return;
    SYM.Dlen[name] = SYM.Dlen[type];
    SYM.Strcu[name] = type;
    F90DERCT(type, name);
    setSymBit(2, name, BS2TYPED);
    if (SYM.Kd[name] == KARRAY) F90DTARR(name);
}

}  // namespace

void ECPARM(int& status) {
    Trace trace{"ECPARM"};
    status = 0;
    // Stays on for the whole statement, which is why errors in the loop below break rather than
    // return.
    LEXC.PARMST = true;
    RUN.GIVEUP = false;
    {
        // VSTRUC is set aside for the lexer call alone, and refs also ends with this block.
        const int vstruc = LEXC.VSTRUC;
        LEXC.VSTRUC = VSTRUC_NONE;
        ReferenceLexing refs;
        LXANLZ(10);
        LEXC.VSTRUC = vstruc;
    }
    if (RUN.GIVEUP) {
        LEXC.PARMST = false;
        return;
    }
    // Character constant expressions folded in place.
    RPNBUF.RT = TKT.MT - 1;
    std::copy(TKT.TKN + 1, TKT.TKN + TKT.MT + 1, RPNBUF.RPN + 1);
    std::copy(TKT.TKP + 1, TKT.TKP + TKT.MT + 1, RPNBUF.RPP + 1);
    int folded = 0;
    CHCNEX(folded);
    if (folded == 4) {
        TKT.MT = RPNBUF.RT + 1;
        std::copy(RPNBUF.RPN + 1, RPNBUF.RPN + RPNBUF.RT + 1, TKT.TKN + 1);
        std::copy(RPNBUF.RPP + 1, RPNBUF.RPP + RPNBUF.RT + 1, TKT.TKP + 1);
        TKT.TKN[TKT.MT] = NEOL;
        TKT.TKP[TKT.MT] = 0;
    }
    bool complex = false;
    for (int k = 1; k < TKT.MT; ++k) {
        const int s = tkp(k);
        if (tkn(k) == TK_LCONS || (tkn(k) == NIDENT && validSym(s) && (SYM.Kd[s] == KSTRUC || SYM.Kd[s] == KARRAY)))
            complex = true;
    }
    // One structure or array name, or one array constructor, makes the whole statement complex.
    status = complex ? 1 : 0;
    // Written with the declarations in the Fortran 90 direction; a unit
    // written from its entries keeps the statement.
    if (!OPT.NEWNEWMODE && OPT.OLDNEWMODE && (complex || OPT.F90DECLS)) {
        XILADD(XNOOP, 0, 0, 0);
    } else {
        const int id = TKT.MT > 1 ? EXPADD(TKT.MT - 1, TKT.TKN, TKT.TKP) : 0;
        // The entry is added before any name is defined, so it exists even when a definition
        // fails.
        XILADD(XPARAM, id, 0, 0);
    }
    PRCOM();

    const bool standard = tkn(1) == NLPRN;
    int k = standard ? 2 : 1;
    for (;;) {
        if (tkn(k) != NIDENT || !validSym(tkp(k))) {
            MESOUT(MSG_S, 211, " ", 0);
            break;
        }
        const int name = tkp(k);
        attachComponents(name);
        if (tkn(k + 1) != NEQUAL) {
            MESOUT(MSG_S, 211, " ", 0);
            break;
        }
        const int v = k + 2;
        if (symBit(2, name, BS2NMLST) || SYM.St[name] == ST_COMMON) MESOUT(MSG_S, 572, " ", name);
        // Tested before the bit is set for this definition. A repeated name is reported but still
        // takes the new value.
        if (symBit(2, name, BS2PRMAT) || SYM.Kd[name] == KCPARM) MESOUT(MSG_S, 515, " ", name);
        setSymBit(2, name, BS2PRMAT);
        if (INF.INCDEP > 1 && !PRS.TOPDOWN) setSymBit(1, name, BS1DCINC);
        int used = 0;
        bool evaluateIt = !complex;
        if (complex) {
            setSymBit(3, name, BS3DCPRM);
            if (SYM.Kd[name] == KARRAY) {
                // An array's value is kept as an expression and not folded, so its extent has to
                // be found by scanning.
                used = arrayValueEnd(v) - v;
                int type = 0;
                const int value = used > 0 ? storeExpression(v, used, type) : 0;
                if (value == 0) break;
                SYM.Intvl[name] = value;
                if (SYM.Ty[name] == TUNTYPED && type > 0) SYM.Ty[name] = static_cast<std::int16_t>(type);
                SYM.Args[name] = lineWord(XIL.CURLIN);
                if (OPT.EXTENTPAD) MESONE(MSG_S, asmsgRecord(47), " ", 0, 0, 0);
            } else if (structureName(v) && (used = constructorWithArrays(v)) > 0) {
                int type = 0;
                const int value = storeExpression(v, used, type);
                if (value == 0) break;
                SYM.Intvl[name] = value;
                SYM.Kd[name] = KCPARM;
                SYM.Args[name] = lineWord(XIL.CURLIN);
                if (OPT.EXTENTPAD) MESONE(MSG_S, asmsgRecord(60), " ", 0, 0, 0);
            } else {
                // An ordinary name in a complex statement is still evaluated like one in a simple
                // statement.
                evaluateIt = true;
            }
        }
        if (evaluateIt) {
            const Value value = evaluate(v, SYM.Ty[name]);
            if (value.used == 0) break;
            used = value.used;
            if (standard)
                standardDefinition(name, value);
            else
                bareDefinition(name, value);
        }
        if (SYM.Ty[name] == TDERIV) {
            // A derived-type value has to be a stored expression, so anything not negative is
            // refused with message 441.
            if (SYM.Intvl[name] >= 0) {
                MESOUT(MSG_S, 441, " ", name);
                break;
            }
            if (symBit(2, name, BS2TYPED) && F90SPARM(name, -SYM.Intvl[name]) != 0) break;
        }
        // In (N=2*3, M=4) N's value starts at token 4 and takes 3, so next is 7, the comma, and
        // the loop goes on at token 8 with M.
        const int next = v + used;
        if (tkn(next) == NCOMMA) {
            k = next + 1;
            continue;
        }
        // The list may end directly in NEOL, or in one last token such as ")" followed by NEOL;
        // anything longer gives message 211.
        if (tkn(next) != NEOL && tkn(next + 1) != NEOL) MESOUT(MSG_S, 211, " ", 0);
        break;
    }
    LEXC.PARMST = false;
}

}  // namespace zolt
