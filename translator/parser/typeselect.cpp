/*
 * Turns selector text into constant table positions and type codes. CHARKIND splits the
 * parentheses into a length and a kind item, and each goes through lexItem into TKT, through
 * convertTokens into RPNBUF and then to constantOf. ATTRKIND tokenises the whole selector, folds a
 * longer expression to one constant where it can, and lets kindValue interpret the tokens. The
 * statement text, TKT and RPNBUF are shared globals, so the result of one item has to be used
 * before the next is scanned.
 */
#include "parser/typeselect.h"

#include <string>
#include <string_view>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "core/ctab.h"
#include "expr/evcexp.h"
#include "expr/kindtab.h"
#include "core/rpnbuf.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "parser/declctx.h"
#include "parser/selectlex.h"
#include "parser/stmtchars.h"

namespace zolt {

namespace {

// ---------------------------------------------------------------- CHARKIND

// Tokenises the item first..last of a selector, with "(" before and ")"
// after it for the time of the scan.
bool lexItem(int first, int last) {
    // For LEN=5 followed by a comma, the "=" and the comma turn into parentheses during the scan.
    // Both cells are put back even when the scan fails, as the statement text is read again later.
    const Cell before = STMT.TXT[first - 1], after = STMT.TXT[last + 1];
    STMT.TXT[first - 1] = cellOf('(');
    STMT.TXT[last + 1] = cellOf(')');
    const bool ok = lexSelector(first);
    STMT.TXT[first - 1] = before;
    STMT.TXT[last + 1] = after;
    return ok;
}

// The converted work string reduced to a constant: one INTEGER constant,
// a named INTEGER constant's value, or the value EVCEXP finds; 0 when
// not constant. evaluated is set when EVCEXP had to be asked.
int constantOf(bool allowNamed, bool& evaluated) {
    evaluated = false;
    if (const int c = singleIntConstant(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT); c > 0) return c;
    if (allowNamed && RPNBUF.RT == 1 && RPNBUF.RPN[1] == NIDENT) {
        if (const int v = namedIntValue(RPNBUF.RPP[1]); v > 0) return v;
    }
    // The terminator goes one past RT without raising RT, so the count CHARKIND may later hand to
    // sftAppend does not include it.
    RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
    RPNBUF.RPP[RPNBUF.RT + 1] = 0;
    int result = 0, mode = EVC_RPN;
    EVCEXP(RPNBUF.RPN, RPNBUF.RPP, 1, result, mode);
    if (mode > 0 && result > 0) {
        evaluated = true;
        return result;
    }
    return 0;
}

// "LEN=" or "KIND=" at k, letters in either case.
bool keywordAt(int k, std::string_view word) { return stmtMatch(k, word); }

}  // namespace

void CHARKIND(int position, int context, int& length, int& kind, int& end, int& status) {
    Trace trace{"CHARKIND"};
    // The defaults are set before the first return, so a caller gets a usable length and kind even
    // when there is no selector.
    length = kind = CT_INT_ONE;
    end = position;
    status = 0;
    if (stmtChar(position) != '(') return;
    const int close = stmtCloseParen(position);
    if (close == 0) return;
    end = close;
    // After IMPLICIT CHARACTER a single pair of parentheses is the letter list, as in (A-H). It is
    // a selector when another "(" follows, as in (8)(A-H). On this return end is already the
    // closing parenthesis, but status is 0.
    if (context == CHARKIND_IMPLICIT && stmtChar(close + 1) != '(') return;

    // The comma at depth 1 that separates the two items.
    int comma = 0;
    for (int k = position + 1, depth = 0; k < close && comma == 0; ++k) {
        const char c = stmtChar(k);
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) comma = k;
    }
    const int firstEnd = comma != 0 ? comma - 1 : close - 1;
    // A last position of -1 makes the range empty, so an item that is not given is skipped below
    // and keeps its default of 1.
    int lenFirst = 0, lenLast = -1, kindFirst = 0, kindLast = -1;
    auto second = [&](int& f, int& l) {
        if (comma == 0) return;
        f = comma + 1;
        l = close - 1;
        if (keywordAt(f, "KIND=")) f += 5;
    };
    // With "(" at position 1, (LEN=8,KIND=1) gives the length item 6..6 and the kind item 13..13.
    if (keywordAt(position + 1, "LEN=")) {
        lenFirst = position + 5, lenLast = firstEnd;
        second(kindFirst, kindLast);
    } else if (keywordAt(position + 1, "KIND=")) {
        kindFirst = position + 6, kindLast = firstEnd;
        if (comma != 0) {
            // Once KIND= comes first, the other item has to be named too; a bare length there is
            // message 492 and the statement is given up.
            if (!keywordAt(comma + 1, "LEN=")) {
                RUN.GIVEUP = true;
                MESOUT(MSG_S, 492, " ", 0);
                return;
            }
            lenFirst = comma + 5, lenLast = close - 1;
        }
    } else {
        lenFirst = position + 1, lenLast = firstEnd;
        second(kindFirst, kindLast);
    }

    if (lenLast >= lenFirst) {
        if (!lexItem(lenFirst, lenLast)) {
            MESOUT(MSG_S, 492, " ", 0);
            return;
        }
        // An asterisk length is stored as the one-character constant "*", so length is still a
        // constant table position.
        if (TKT.TKN[1] == NTIMES) {
            CTEXT[1] = cellOf('*');
            ECTAB(1, TCHAR, length);
        } else if (convertTokens(1, TKT.MT - 1, 0)) {
            bool evaluated = false;
            // A length that is not constant is kept as an expression in SFTB, and its negative
            // position tells the caller to evaluate it later. KINDSPEC is raised for IMPLICIT when
            // the constant had to come from EVCEXP.
            if (const int c = constantOf(true, evaluated); c > 0) {
                length = c;
                if (evaluated && context == CHARKIND_IMPLICIT) PRS.KINDSPEC = true;
            } else if (const int s = sftAppend(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP); s < 0) {
                length = s;
                if (automaticRefused()) MESOUT(MSG_S, 697, " ", 0);
            }
        }
        status = 4;
    }
    if (kindLast >= kindFirst) {
        if (!lexItem(kindFirst, kindLast)) {
            MESOUT(MSG_S, 492, " ", 0);
            return;
        }
        if (convertTokens(1, TKT.MT - 1, 0)) {
            bool evaluated = false;
            // With allowNamed false, a named constant is not looked up directly but goes through
            // EVCEXP, and so counts as evaluated.
            if (const int c = constantOf(false, evaluated); c > 0) {
                kind = c;
                if (evaluated && context == CHARKIND_IMPLICIT) PRS.KINDSPEC = true;
            }
        }
        if (ctIsInt(kind) && ctValue(kind) < 0) MESOUT(MSG_S, 654, " ", 0);
        status = 4;
    }
}

// ---------------------------------------------------------------- ATTRKIND

namespace {

// kindValue reads Value and KindEq alike. KindOf makes it return the kind of the operand's type
// instead of the operand's value.
enum class Form { Value, KindEq, KindOf };

// The outcome of a kind selector: the kind, or the type of message 467.
struct KindResult {
    int kind = -1;
    int failType = 0;  // MSG_W or MSG_S; 0 on success
};

KindResult fail(int type) { return {-1, type}; }
KindResult found(int k) { return {k, 0}; }

std::string nameOf(int sym) { return sym >= 1 && sym <= SYM_LAST ? symName(sym) : std::string(); }

bool namedConstant(int sym) { return sym >= 1 && sym <= SYM_LAST && SYM.Kd[sym] == KCPARM && SYM.Ptkd[sym] > 0; }

// An integer held by a constant token or named constant; S-type failure
// when it is a constant but not an integer, W when it is no constant.
KindResult intOperand(int tok, int pnt, bool integerBaseNamed) {
    if (tok == NCONST) return ctIsInt(pnt) ? found(ctValue(pnt)) : fail(MSG_S);
    if (tok != NIDENT) return fail(MSG_W);
    if (!namedConstant(pnt)) return fail(MSG_W);
    const int v = SYM.Ptkd[pnt];
    // The SELECTED_ functions accept a named constant of any integer size, while a bare name used
    // as the kind has to be exactly TINT.
    const bool intType = integerBaseNamed ? baseType(SYM.Ty[pnt]) == TINT : SYM.Ty[pnt] == TINT;
    // The range test comes before ctIsInt so that v is known to be a table position when it is
    // looked up.
    if (!intType || !ctInRange(v) || !ctIsInt(v)) return fail(MSG_S);
    return found(ctValue(v));
}

// The callers do this before they examine the arguments, so the name stays marked as an intrinsic
// even when the selector is then refused.
void markIntrinsic(int sym) {
    if (sym < 1 || sym > SYM_LAST) return;
    SYM.Kd[sym] = KFUNC;
    setSymBit(1, sym, BS1INTRN);
    setSymBit(1, sym, BS1NOSPC);
}

void markKeyword(int sym) {
    if (sym >= 1 && sym <= SYM_LAST) SYM.Kd[sym] = KKEYWORD;
}

// Positions outside the token list read as NEOL here and as 0 in tkp, so the parsers below can
// look ahead without testing bounds.
int tkn(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; }
int tkp(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKP[k] : 0; }

// "NAME=" at token k.
bool keywordArg(int k, std::string_view name) {
    return tkn(k) == NIDENT && tkn(k + 1) == NEQUAL && nameOf(tkp(k)) == name;
}

// The kind of the type of a constant or named constant at token k.
KindResult kindOfOperand(int k) {
    int type = 0;
    if (tkn(k) == NCONST) type = GETTYP(NCONST, tkp(k));
    else if (tkn(k) == NIDENT && namedConstant(tkp(k))) type = SYM.Ty[tkp(k)];
    if (type < 1 || type > 20) return fail(MSG_W);
    return found(typeKind(type));
}

KindResult selectedInt() {
    // SELECTED_INT_KIND ( r ) or ( R = r )
    int k = 3;
    // Tokens 1 and 2 are the function name and "(". For ( R = 9 ) the value is token 5, so k goes
    // from 3 to 5.
    if (keywordArg(k, "R")) {
        markKeyword(tkp(k));
        k += 2;
    } else if (tkn(k) == NIDENT && tkn(k + 1) == NEQUAL) {
        return fail(MSG_W);
    }
    if (tkn(k) != NCONST && tkn(k) != NIDENT) return fail(MSG_W);
    if (tkn(k + 1) != NRPRN) return fail(MSG_W);
    if (tkn(k) == NIDENT && !namedConstant(tkp(k))) return fail(MSG_S);
    const KindResult r = intOperand(tkn(k), tkp(k), true);
    if (r.failType != 0) return r;
    const int kind = selectedIntKind(r.kind);
    return kind > 0 ? found(kind) : fail(MSG_W);
}

KindResult selectedReal() {
    int k = 3;
    if (keywordArg(k, "R")) {
        markKeyword(tkp(k));
        k += 2;
        if (tkn(k) != NCONST && tkn(k) != NIDENT) return fail(MSG_W);
        ++k;
        if (tkn(k) == NRPRN) return found(4);
        if (tkn(k) != NCOMMA || !keywordArg(k + 1, "P")) return fail(MSG_W);
        ++k;
    }
    // Reached with k at token 3, or at the token after the comma when R= came first. For ( R = 30
    // , P = 12 ) k is 7 here and 9 at the value.
    if (keywordArg(k, "P")) {
        markKeyword(tkp(k));
        k += 2;
    } else if (tkn(k) == NIDENT && tkn(k + 1) == NEQUAL) {
        return fail(MSG_S);
    }
    if (tkn(k) != NCONST && tkn(k) != NIDENT) return fail(MSG_W);
    if (tkn(k + 1) != NRPRN && tkn(k + 1) != NCOMMA) return fail(MSG_S);
    if (tkn(k) == NIDENT && !namedConstant(tkp(k))) return fail(MSG_W);
    const KindResult p = intOperand(tkn(k), tkp(k), true);
    if (p.failType != 0) return p;
    return found(selectedRealKind(p.kind));
}

KindResult kindValue(Form form) {
    const int first = tkn(1);
    int count = 0;
    while (tkn(count + 1) != NEOL && count < TKT.MT) ++count;
    if (form == Form::KindOf) {
        if (first == NCONST && count > 1) return fail(MSG_W);
        if (first != NCONST && first != NIDENT) return fail(MSG_W);
        return kindOfOperand(1);
    }
    if (first == NCONST) return ctIsInt(tkp(1)) ? found(ctValue(tkp(1))) : fail(MSG_W);
    if (first != NIDENT) return fail(MSG_W);
    const std::string name = nameOf(tkp(1));
    // KIND=KIND(0D0) can arrive here, because ATTRKIND strips just the outer KIND= before the
    // scan.
    if (tkn(2) == NLPRN && name == "KIND") {
        markIntrinsic(tkp(1));
        if (tkn(3) == NCONST || (tkn(3) == NIDENT && tkn(4) == NRPRN)) return kindOfOperand(3);
        return fail(MSG_W);
    }
    if (tkn(2) == NLPRN && name == "SELECTED_INT_KIND") {
        markIntrinsic(tkp(1));
        return selectedInt();
    }
    if (tkn(2) == NLPRN && name == "SELECTED_REAL_KIND") {
        markIntrinsic(tkp(1));
        return selectedReal();
    }
    if (!namedConstant(tkp(1))) return fail(MSG_W);
    return intOperand(NIDENT, tkp(1), false);
}

}  // namespace

void ATTRKIND(int& position, int& aux, int& type) {
    Trace trace{"ATTRKIND"};
    // CHARACTER types leave before position or aux is touched; their selectors belong to CHARKIND.
    if (type == TCHAR || type == TNCHAR) return;
    aux = 0;
    const int open = position;
    const int close = stmtCloseParen(open);
    // position moves to the end of the selector before anything can fail, so the caller can skip
    // it after a message. On those failures type keeps the value it came in with.
    position = close != 0 ? close : STMT.NT;
    if (close == open + 1) {
        MESOUT(MSG_W, 467, " ", 0);
        return;
    }
    Form form = Form::Value;
    int start = open + 1;
    // Six characters are the five of the keyword and at least one of operand.
    if (close - open - 1 >= 6 && stmtMatch(open + 1, "KIND=")) {
        form = Form::KindEq;
        // In (KIND=(8)) the scan starts behind the inner "(", at the 8.
        start = stmtChar(open + 6) == '(' ? open + 7 : open + 6;
    } else if (close - open - 1 >= 6 && stmtMatch(open + 1, "KIND(")) {
        form = Form::KindOf;
        start = open + 6;
    }
    if (!lexSelector(start)) {
        MESOUT(MSG_W, 467, " ", 0);
        return;
    }
    int count = 0;
    while (count + 1 <= TKT.MT && TKT.TKN[count + 1] != NEOL) ++count;
    if (count > 1) {
        // Evaluation is just a first try, since kindValue can still recognise the tokens by
        // itself. GIVEUP is restored so that a failed try does not abandon the statement.
        const bool giveUp = RUN.GIVEUP;
        const int result = evaluateTokens(1, count);
        RUN.GIVEUP = giveUp;
        if (result > 0) {
            // The whole expression is replaced by one constant and its end token, so 2*4 reaches
            // kindValue as the single constant 8.
            TKT.TKN[1] = NCONST;
            TKT.TKP[1] = result;
            TKT.TKN[2] = NEOL;
            TKT.TKP[2] = 0;
            TKT.MT = 2;
        }
    }
    const KindResult r = kindValue(form);
    if (r.failType != 0) {
        MESOUT(r.failType, 467, " ", 0);
        return;
    }
    const int t = GETLTY(type, r.kind);
    if (t > 0) type = t;
}

}  // namespace zolt
