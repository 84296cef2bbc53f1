/*
 * Rewrites RPNBUF in place so that substrings and concatenations of character constants shrink to
 * a single NCONST token. CHCNEX makes two passes: the first hands substrings to CHCNSB, the second
 * hands pairs of constants to CHCNCT, so pieces cut by the first pass can be joined in the second.
 * New text is built in the shared CTEXT buffer and entered through ECTAB. removeTokens then closes
 * the gap and shortens RT, so positions to the right that were taken before a removal must be
 * adjusted afterwards.
 */
#include "expr/chfold.h"

#include <vector>

#include "core/constconv.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/rpnbuf.h"
#include "core/tokens.h"
#include "expr/tree.h"

namespace zolt {

namespace {

constexpr int MSG_BAD_CHARACTER_CONSTANT = 794;

bool isCharType(int ty) { return ty == TCHAR || ty == TNCHAR; }

bool isCharConst(int pos) { return ctInRange(pos) && !ctIsInt(pos) && isCharType(ctType(pos)); }

bool opens(int t) { return t == NLPRN || t == TK_SUBSTR; }

// Removes work-string positions from..to (and moves the closing NEOL).
void removeTokens(int from, int to) {
    const int k = to - from + 1;
    if (k < 1) return;
    // Copying in ascending order reads each cell before a later step overwrites it.
    for (int i = to + 1; i <= RPNBUF.RT + 1; ++i) {
        RPNBUF.RPN[i - k] = RPNBUF.RPN[i];
        RPNBUF.RPP[i - k] = RPNBUF.RPP[i];
    }
    RPNBUF.RT -= k;
}

// The integer value of a constant of integer type.
bool intConst(int pos, int& value) {
    if (!ctInRange(pos) || baseType(ctType(pos)) != TINT) return false;
    int status = 0;
    C2INT4(pos, value, status);
    // Only status 4 counts as a conversion; with any other status the bound has no known value and
    // the fold is given up.
    return status == 4;
}

// The integer value of one operand token: a constant or a named constant.
bool intOperand(int tok, int pnt, int& value) {
    if (tok == NCONST) return intConst(pnt, value);
    if (tok != NIDENT || pnt < 1 || pnt > SYM_LAST) return false;
    // A symbol qualifies by its BS2PRMAT bit or by the kind KCPARM; either way Ptkd must lead to
    // an integer constant.
    if (!symBit(2, pnt, BS2PRMAT) && SYM.Kd[pnt] != KCPARM) return false;
    return intConst(SYM.Ptkd[pnt], value);
}

// The value of the bound held in work-string positions from..to; an
// omitted bound has the value omitted. A bound that simplifies to one
// constant is replaced by it; removed gets the number of tokens that went.
bool boundValue(int from, int to, int omitted, int& value, int& removed) {
    removed = 0;
    const int n = to - from + 1;
    if (n < 1) return false;
    const int* tok = RPNBUF.RPN;
    const int* pnt = RPNBUF.RPP;
    if (n == 1 && tok[from] == NDUM3) {
        value = omitted;
        return true;
    }
    if (n == 1) return intOperand(tok[from], pnt[from], value);
    // The sign token may stand on either side of its operand. Two sign tokens are refused, and so
    // is INT32_MIN, whose negation does not fit an int.
    if (n == 2 && (tok[from] == NUMNUS || tok[to] == NUMNUS)) {
        const int c = tok[from] == NUMNUS ? to : from;
        int v = 0;
        if (tok[from] == tok[to] || !intOperand(tok[c], pnt[c], v) || v == INT32_MIN) return false;
        value = -v;
        return true;
    }
    // Longer bounds are simplified on a copy that counts from 1 and ends in NEOL, so a bound that
    // does not reduce to a constant stays as it was in the work string. If three tokens reduce to
    // one constant, two are removed and removed is 2.
    std::vector<int> stok(static_cast<std::size_t>(n) + 2), spnt(static_cast<std::size_t>(n) + 2);
    for (int k = 0; k < n; ++k) {
        stok[static_cast<std::size_t>(k) + 1] = tok[from + k];
        spnt[static_cast<std::size_t>(k) + 1] = pnt[from + k];
    }
    stok[static_cast<std::size_t>(n) + 1] = NEOL;
    int len = n;
    EXPCLN(stok.data(), spnt.data(), len, TREE.NODCNT);
    if (len != 1 || stok[1] != NCONST || !intConst(spnt[1], value)) return false;
    RPNBUF.RPN[from] = NCONST;
    RPNBUF.RPP[from] = spnt[1];
    removeTokens(from + 1, to);
    removed = n - 1;
    return true;
}

// Cells of the characters of a text constant: starts[j - 1] is the first
// cell of character j, and a last entry stands one past the text. A
// backslash and its character count as one character where CHARCNT counts
// them so.
std::vector<int> characterStarts(int pos) {
    const int n = ctLength(pos);
    const bool escapes = !(OPT.NEWOLDMODE && !OPT.VENDOREXT);
    std::vector<int> starts;
    // With escapes on, the four cells a, backslash, n, b give the starts 1, 2, 4 and 5. A
    // backslash in the last cell steps k past n + 1, but the closing entry is still n + 1.
    for (int k = 1; k <= n;) {
        starts.push_back(k);
        k += escapes && charOf(ctChar(pos, k)) == '\\' ? 2 : 1;
    }
    starts.push_back(n + 1);
    return starts;
}

// Enters CTEXT[1..n] as a constant of the type; 0 when it was not entered
// as asked.
int enterText(int n, int type) {
    int pos = 0;
    ECTAB(n, type, pos);
    // A constant entered under another type would change the type of the expression, so it counts
    // as not entered.
    if (pos < 1 || !ctInRange(pos) || ctType(pos) != type) return 0;
    return pos;
}

void markChanged(int& status) {
    RUN.UNITCHG = true;
    status = 4;
}

}  // namespace

// Finds the colon, values both bounds, then cuts the text. For 'ABCDEF'(2:4) lower is 2, upper 4
// and length 6; starts[1] up to but excluding starts[4] covers cells 2 to 4, so P becomes 'BCD'
// and the five tokens after it go.
void CHCNSB(int P, bool& FOLDED) {
    Trace trace{"CHCNSB"};
    FOLDED = false;
    if (P < 1 || P + 2 > RPNBUF.RT || RPNBUF.RPN[P] != NCONST || !opens(RPNBUF.RPN[P + 1])) return;
    const int c = RPNBUF.RPP[P];
    if (!isCharConst(c)) return;

    int colon = 0;
    // The opening token at P + 1 is already passed, so depth 0 means directly inside its
    // parentheses. A closing token met there before a colon ends the search, and nothing is
    // folded.
    for (int k = P + 2, depth = 0; k <= RPNBUF.RT; ++k) {
        const int t = RPNBUF.RPN[k];
        if (opens(t)) {
            ++depth;
        } else if (t == NRPRN) {
            if (--depth < 0) break;
        } else if (t == NCOLON && depth == 0) {
            colon = k;
            break;
        }
    }
    if (colon == 0) return;

    int lower = 0, upper = 0, removed = 0;
    if (!boundValue(P + 2, colon - 1, 1, lower, removed)) return;
    // Simplifying the lower bound may have removed tokens left of the colon, so its position moves
    // by as many before the upper bound is looked for.
    colon -= removed;

    int close = 0;
    for (int k = colon + 1, depth = 0; k <= RPNBUF.RT; ++k) {
        const int t = RPNBUF.RPN[k];
        if (opens(t)) {
            ++depth;
        } else if (t == NRPRN) {
            if (depth == 0) {
                close = k;
                break;
            }
            --depth;
        }
    }
    if (close == 0) return;
    const int length = CHARCNT(c);
    if (!boundValue(colon + 1, close - 1, length, upper, removed)) return;
    close -= removed;

    int folded = CT_BLANK;
    // An upper bound below the lower one gives the empty string without any range check: (5:3) on
    // a text of length 4 folds to CT_BLANK.
    if (upper >= lower) {
        if (lower < 1 || lower > length || upper < 1 || upper > length) {
            MESOUT(MSG_S, MSG_BAD_CHARACTER_CONSTANT, " ", 0);
            return;
        }
        const std::vector<int> starts = characterStarts(c);
        // CHARCNT and characterStarts count separately. Should they disagree, the fold is given up
        // instead of indexing past the vector.
        if (static_cast<int>(starts.size()) < upper + 1) return;
        int n = 0;
        for (int k = starts[static_cast<std::size_t>(lower) - 1]; k < starts[static_cast<std::size_t>(upper)]; ++k)
            CTEXT[++n] = ctChar(c, k);
        folded = enterText(n, ctType(c));
        if (folded == 0) return;
    }
    RPNBUF.RPP[P] = folded;
    removeTokens(P + 1, close);
    FOLDED = true;
}

// Both operands precede NCNCAT, so the result goes to P and the two tokens after it are removed.
// CT_BLANK on one side adds nothing, and the other constant is reused without building new text.
void CHCNCT(int P, bool& FOLDED) {
    Trace trace{"CHCNCT"};
    FOLDED = false;
    if (P < 1 || P + 2 > RPNBUF.RT || RPNBUF.RPN[P] != NCONST || RPNBUF.RPN[P + 1] != NCONST ||
        RPNBUF.RPN[P + 2] != NCNCAT)
        return;
    const int a = RPNBUF.RPP[P], b = RPNBUF.RPP[P + 1];
    int result = 0;
    if (a == CT_BLANK || b == CT_BLANK) {
        result = a == CT_BLANK ? b : a;
    } else {
        if (!isCharConst(a) || !isCharConst(b)) return;
        const int la = ctLength(a), lb = ctLength(b);
        // The sum is tested before CTEXT is written; a result that would not fit stays a
        // concatenation.
        if (la + lb > CTEXT_MAX) return;
        for (int k = 1; k <= la; ++k) CTEXT[k] = ctChar(a, k);
        for (int k = 1; k <= lb; ++k) CTEXT[la + k] = ctChar(b, k);
        // The joined constant takes the type of the left operand.
        result = enterText(la + lb, ctType(a));
        if (result == 0) return;
    }
    RPNBUF.RPP[P] = result;
    removeTokens(P + 1, P + 2);
    FOLDED = true;
}

// CT_BLANK is not quiet, since CHCNCT can fold it away. A named constant is judged by kind and
// type alone, whether or not it has a usable value.
bool chcnexQuietToken(int t, int s) {
    if (t == NCONST) return s != CT_BLANK && !isCharConst(s);
    return !(t == NIDENT && s >= 1 && s <= SYM_LAST && SYM.Kd[s] == KCPARM && isCharType(SYM.Ty[s]));
}

bool chcnexQuiet(const int* TOK, const int* PNT, int LEN) {
    for (int k = 1; k <= LEN; ++k)
        if (!chcnexQuietToken(TOK[k], PNT[k])) return false;
    return true;
}

void CHCNEX(int& STATUS) {
    Trace trace{"CHCNEX"};
    STATUS = 0;
    bool folded = false;
    for (int p = 1; p < RPNBUF.RT - 2; ++p) {
        if (!opens(RPNBUF.RPN[p + 1])) continue;
        const int t = RPNBUF.RPN[p], s = RPNBUF.RPP[p];
        // CHCNSB accepts only an NCONST token, so a named constant is first replaced by its value
        // from Intvl.
        if (t == NIDENT && s >= 1 && s <= SYM_LAST && SYM.Kd[s] == KCPARM && isCharType(SYM.Ty[s]) &&
            SYM.Intvl[s] > 0 && isCharConst(SYM.Intvl[s])) {
            RPNBUF.RPN[p] = NCONST;
            RPNBUF.RPP[p] = SYM.Intvl[s];
        } else if (t != NCONST || !isCharConst(s)) {
            continue;
        }
        CHCNSB(p, folded);
        if (folded) markChanged(STATUS);
    }
    // After a fold p stays where it is, so the result can join the next constant: 'A' 'B' NCNCAT
    // 'C' NCNCAT becomes 'AB' 'C' NCNCAT and then 'ABC'. Each fold shortens the string and each
    // refusal advances p, so the loop ends.
    for (int p = 1; p < RPNBUF.RT - 1;) {
        const bool joinable = RPNBUF.RPN[p] == NCONST && RPNBUF.RPN[p + 1] == NCONST &&
                              RPNBUF.RPN[p + 2] == NCNCAT &&
                              (RPNBUF.RPP[p] == CT_BLANK || isCharConst(RPNBUF.RPP[p])) &&
                              (RPNBUF.RPP[p + 1] == CT_BLANK || isCharConst(RPNBUF.RPP[p + 1])) &&
                              !(p + 3 <= RPNBUF.RT && opens(RPNBUF.RPN[p + 3]));
        if (joinable) {
            CHCNCT(p, folded);
            if (folded) {
                markChanged(STATUS);
                continue;
            }
        }
        ++p;
    }
}

}  // namespace zolt
