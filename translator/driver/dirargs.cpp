/*
 * Turns directive argument texts into stored state: option words, relation entries, symbol bits
 * and symbol kinds. Integers and names in an argument first become constant-table or symbol-table
 * positions, and what is stored refers to those. The UNROLL argument and elemental lists go
 * through the shared statement buffer and lexer, so they overwrite the token table, which
 * directiveLine in direct.cpp saves and restores. Bad arguments are mostly reported through MESOUT
 * with the option words left as they were.
 */
#include "driver/dirargs.h"

#include <algorithm>
#include <string>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/dotb.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "expr/chtoex.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "loops/fndrlt.h"
#include "source/lexctx.h"

namespace zolt {

namespace {

// A threshold expression of one integer constant.
int constantThreshold(int value) {
    // A constant that could not be entered gives 0, which EALTCD treats as no threshold.
    int pos = 0;
    ECTAB(value, -1, pos);
    if (pos <= 0) return 0;
    // Tokens count from 1, so element 0 is filler.
    const std::int32_t tok[2] = {0, NCONST};
    const std::int32_t pnt[2] = {0, pos};
    return EXPADD(1, tok, pnt);
}

}  // namespace

// The threshold is an expression index, not the number itself. It comes from MINVL, from a literal
// 0, or from the parenthesised text; with value false it stays 0 and clears the words of the
// scope.
void EALTCD(int scope, bool value, const Cell* cells, int count) {
    Trace trace{"EALTCD", TraceClass::Major};
    const int defaultValue = OPT.MINVL;
    int threshold = 0;
    if (value) {
        // More than two cells means something stands between the parentheses, so "()" falls back
        // to MINVL like a missing argument.
        const bool hasArgument = count > 2 && cells != nullptr && cells[0] == cellOf('(') &&
                                 cells[count - 1] == cellOf(')');
        if (!hasArgument) {
            threshold = constantThreshold(defaultValue);
        } else if (count == 3 && cells[1] == cellOf('0')) {
            threshold = 0;
        } else {
            // CHTOEX reports failure through GIVEUP. The flag is cleared first so that an earlier
            // setting is not mistaken for this failure, and put back so that a bad argument does
            // not give up the unit.
            const bool wasGivenUp = RUN.GIVEUP;
            RUN.GIVEUP = false;
            threshold = CHTOEX(cells + 1, count - 2);
            const bool failed = RUN.GIVEUP || threshold <= 0;
            RUN.GIVEUP = wasGivenUp;
            if (failed) {
                MESOUT(MSG_W, 77, "ALTCODE", -1);
                // Leaving here keeps the previous threshold at both levels.
                return;
            }
        }
        if (threshold > 0) EXPMARK(threshold);
    }
    if (scope >= 1) OPT.ALTEXPR = threshold;
    if (scope >= 2) OPT.ALTEXPR_U = threshold;
}

void startUnitAltcode() {
    if (OPT.ALTCODE_MINVL || OPT.ALTEXPR_U != 0) {
        // Scope 2 refills both the active and the unit word. A null argument selects MINVL, so an
        // earlier unit's own expression is not carried over.
        EALTCD(2, true, nullptr, 0);
    } else {
        OPT.ALTEXPR = OPT.ALTEXPR_U = 0;
    }
}

namespace {

std::string_view trimmed(std::string_view s, int len) {
    return s.substr(0, static_cast<std::size_t>(std::clamp(len, 0, static_cast<int>(s.size()))));
}

// The table value of an operand: minus the constant-table position of an
// integer, else the symbol of a name; 0 when it could not be entered.
int operandValue(std::string_view text) {
    // The sign tells the two kinds apart: "-5" is entered as the constant -5 and returned as minus
    // its position, while a name returns its positive symbol number.
    if (text.empty()) return 0;
    const char c = text.front();
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
        const std::string_view digits = c == '+' || c == '-' ? text.substr(1) : text;
        int n = CH2INT(digits);
        if (c == '-') n = -n;
        int pos = 0;
        ECTAB(n, -1, pos);
        return pos > 0 ? -pos : 0;
    }
    const int sym = FNDSYM(text, static_cast<int>(text.size()));
    return sym > 0 ? sym : 0;
}

}  // namespace

void ERELTB(std::string_view first, std::string_view op, std::string_view second, int len1, int len2) {
    Trace trace{"ERELTB"};
    static constexpr std::string_view OPS[] = {".LT.", ".LE.", ".EQ.", ".NE.", ".GT.", ".GE."};
    // Four characters drop the padding blank of ".GT. ". The order of OPS yields the codes 1 to 6
    // that mirrorRelation compares with the REL_ constants, so both must stay in step.
    const std::string_view word = op.substr(0, 4);
    int code = 0;
    for (int k = 0; k < 6; ++k)
        if (OPS[k] == word) code = k + 1;
    if (code == 0) return;

    const int a = operandValue(trimmed(first, len1));
    const int b = operandValue(trimmed(second, len2));
    if (a == 0 || b == 0) return;

    int k = 0;
    // A positive k is an entry with the same operand order, a negative one an entry with the
    // operands exchanged. With A, B stored, a new B .GT. A is therefore kept as A .LT. B, and a
    // repeated pair replaces its code instead of adding an entry.
    FNDRLT(a, b, k);
    if (k == 0) {
        if (DARG.RELCNT >= RELTAB_MAX) {
            MESOUT(MSG_W, 11, "RELTAB", -1);
            return;
        }
        const int e = ++DARG.RELCNT;
        DARG.RELOP1[e] = a;
        DARG.RELOP2[e] = b;
        DARG.RELCOD[e] = code;
        DARG.RELLP[e] = OPT.RELLOOP ? DOTB.count + 1 : 0;
    } else if (k > 0) {
        DARG.RELCOD[k] = code;
    } else {
        DARG.RELCOD[-k] = mirrorRelation(code);
    }
}

namespace {

void markPermuted(std::string_view name) {
    if (name.empty()) return;
    name = name.substr(0, 32);
    const int sym = FNDSYM(name, static_cast<int>(name.size()));
    if (sym > 0) setSymBit(1, sym, BS1PERM);
}

}  // namespace

// Each name is marked as soon as its comma is found, so with no closing parenthesis the names
// before the last comma stay marked.
void ETPERM(int start, std::string_view text) {
    Trace trace{"ETPERM"};
    std::size_t pos = static_cast<std::size_t>(std::max(start, 1) - 1);
    for (;;) {
        const std::size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) break;
        markPermuted(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    const std::size_t close = text.find(')', pos);
    if (close == std::string_view::npos) {
        MESOUT(MSG_W, 334, "PERMUTATION", -1);
        return;
    }
    markPermuted(text.substr(pos, close - pos));
}

namespace {

// Tokenises cells[0..count-1] (the last the end-of-statement cell) through
// the statement buffer, which is left empty.
void tokenise(const Cell* cells, int count) {
    // The statement text counts from 1. NT must return to 0 afterwards, because GETDIR takes a
    // positive NT for an open statement.
    const int n = std::min(count, TXT_MAX);
    std::copy(cells, cells + n, STMT.TXT + 1);
    STMT.NT = n;
    const bool refonly = LEXC.REFONLY;
    LEXC.REFONLY = true;  // the names are references, never declarations
    LXANLZ(1);
    LEXC.REFONLY = refonly;
    STMT.NT = 0;
}

}  // namespace

void EVFUNC(int mode, const Cell* cells, int count) {
    Trace trace{"EVFUNC"};
    if (count < 2) return;
    tokenise(cells, count);
    // The bound leaves out the last token, the end of statement. Names become functions in every
    // mode, but enter ELMFUN only when mode is positive.
    for (int k = 1; k < TKT.MT; ++k) {
        if (TKT.TKN[k] != NIDENT) continue;
        const int sym = TKT.TKP[k];
        if (sym <= 0) continue;
        SYM.Kd[sym] = KFUNC;
        SYM.St[sym] = 9;
        if (mode > 0) {
            if (DARG.ELMCNT >= ELMFUN_MAX) {
                MESOUT(MSG_T, 77, "VFUNC", -1);
                return;
            }
            DARG.ELMFUN[++DARG.ELMCNT] = sym;
        }
    }
}

namespace {

// The value of the INTEGER constant at a constant-table position; false
// when it is no integer.
bool integerConstant(int pos, int& value) {
    // An entry holds its type word at pos and the value in the next word, so both must lie inside
    // the table.
    if (pos < 1 || pos + 1 > CTAB_MAX || CTAB.W[pos] != TINT) return false;
    value = CTAB.W[pos + 1];
    return true;
}

}  // namespace

int UNRLEX(std::string_view text, int start, int textLen, int scope) {
    Trace trace{"UNRLEX"};
    auto at = [&](int k) { return k >= 1 && k <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(k - 1)] : ' '; };
    if (at(start) != '(') {
        MESOUT(MSG_W, 58, " ", 0);
        return -1;
    }
    if (at(textLen) != ')') {
        MESOUT(MSG_W, 68, " ", 0);
        return -1;
    }
    Cell cells[TXT_MAX];
    int n = 0;
    // One cell stays free for the end mark.
    for (int k = start + 1; k <= textLen - 1 && n < TXT_MAX - 1; ++k) cells[n++] = cellOf(at(k));
    cells[n++] = EOS_MARK;
    tokenise(cells, n);

    int value = -1;
    bool ok = false;
    // Two tokens are one operand and the end mark: "(8)" gives 8, while an expression such as
    // "(4+4)" is refused. A named constant is followed through Intvl to its table entry.
    if (TKT.MT == 2) {
        if (TKT.TKN[1] == NCONST) {
            ok = integerConstant(TKT.TKP[1], value) && value >= 0;
        } else if (TKT.TKN[1] == NIDENT && TKT.TKP[1] > 0 && SYM.Kd[TKT.TKP[1]] == KCPARM) {
            ok = integerConstant(SYM.Intvl[TKT.TKP[1]], value) && value >= 0;
        }
    }
    if (!ok) {
        MESOUT(MSG_W, 270, " ", 0);
        return -1;
    }
    // Factors from 0 to 64 are accepted; nothing is stored before this check has passed.
    if (value > 64) {
        MESOUT(MSG_W, 271, " ", 0);
        return -1;
    }
    OPT.UNROLLN = value;
    if (scope == 2) OPT.UNROLLN_U = OPT.UNROLLN_R = value;
    if (scope == 3) OPT.UNROLLN_U = OPT.UNROLLN_G = OPT.UNROLLN_R = value;
    return 0;
}

}  // namespace zolt
