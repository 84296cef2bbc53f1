/*
 * Folds a logical IF around an assignment into one MAX or MIN assignment, and can unfold it later.
 * PRMNMX compares the condition's postfix tokens with the left side and with the right side in
 * RPNBUF, then overwrites the XTHEN entry and lists it in PRS.MAXMINE. PRUNMX takes such an entry
 * and splits its operands apart again. It relies on the order PRMNMX stores them in: former right
 * side, left side, intrinsic.
 */
#include "parser/maxmin.h"

#include <cstdint>

#include "core/symbits.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "parser/dclpsr.h"
#include "parser/parse.h"

namespace zolt {

namespace {

constexpr int STRING_MAX = 2600;
// REAL, DPROD, AIMAG and DBLE as Fortran 90 intrinsics.
constexpr int F90_REAL = 1782, F90_DPROD = 1730, F90_AIMAG = 1706, F90_DBLE = 1726;

// Both range tests depend on the token codes of each family being consecutive.
bool isMaxForm(int t) { return t >= TK_MAX && t <= TK_DMAX1; }
bool isMinForm(int t) { return t >= TK_MIN && t <= TK_AMIN1; }

// Tokens occupy 1 to n. The arrays are large, so the functions keep their strings static.
struct TokenString {
    int n = 0;
    std::int32_t tok[STRING_MAX + 1] = {};
    std::int32_t pnt[STRING_MAX + 1] = {};
};

bool load(int id, TokenString& s) {
    s.n = 0;
    if (id < 1) return false;
    int start = 0, len = 0;
    // The length is asked for first, so that EXPOUT cannot write past the arrays.
    EXPGET(id, start, len);
    if (len < 1 || len > STRING_MAX) return false;
    EXPOUT(id, s.tok, s.pnt, s.n);
    return s.n > 0;
}

// a[from .. from+n-1] equals b[1..n].
bool sameRun(const TokenString& a, int from, const std::int32_t* tok, const std::int32_t* pnt, int n) {
    for (int k = 1; k <= n; ++k)
        if (a.tok[from + k - 1] != tok[k] || a.pnt[from + k - 1] != pnt[k]) return false;
    return true;
}

bool endsInConversion(const std::int32_t* tok, int n) {
    if (n < 1) return false;
    // In postfix the last token is the outermost operation.
    const int t = tok[n];
    return t == F90_REAL || t == F90_DPROD || t == F90_AIMAG || t == F90_DBLE;
}

bool reservedMin() { return bitOn(PHW.RWMASK, RW_MIN); }
bool reservedMax() { return bitOn(PHW.RWMASK, RW_MAX); }

}  // namespace

void PRMNMX(int left, int& result) {
    Trace trace{"PRMNMX"};
    result = 0;
    // No rewrite that could not be undone.
    if (PRS.MAXMIN >= MAXMIN_MAX) return;
    // The IF's XTHEN must still be the newest entry.
    const int ifEntry = XIL.XILTAL;
    if (!xilSlot(ifEntry) || XIL.OPR[ifEntry] != XTHEN) return;
    static TokenString cond, lhs;
    if (!load(XIL.P1[ifEntry], cond) || !load(left, lhs)) return;
    const int rn = RPNBUF.RT;
    const int op = cond.tok[cond.n];
    if (op != NLT && op != NLE && op != NGT && op != NGE) return;
    // The condition must be exactly the two operands and the comparison.
    if (rn < 1 || cond.n != lhs.n + rn + 1) return;
    const bool less = op == NLT || op == NLE;
    bool useMax = false;
    // For IF (X .LT. Y) X = Y the condition is X Y .LT., left side first, so the result is MAX.
    // With Y .LT. X the operands are swapped and it is MIN.
    if (sameRun(cond, 1, lhs.tok, lhs.pnt, lhs.n) && sameRun(cond, lhs.n + 1, RPNBUF.RPN, RPNBUF.RPP, rn))
        useMax = less;
    else if (sameRun(cond, 1, RPNBUF.RPN, RPNBUF.RPP, rn) && sameRun(cond, rn + 1, lhs.tok, lhs.pnt, lhs.n))
        useMax = !less;
    else
        return;
    // Checked even when a typed form such as MAX0 would be chosen.
    if ((!useMax && reservedMin()) || (useMax && reservedMax())) return;
    const int type = TYPEXP(rn, RPNBUF.RPN, RPNBUF.RPP);
    int intrinsic = 0;
    if (useMax) intrinsic = type == TINT ? TK_MAX0 : type == TREAL ? TK_AMAX1 : type == TDBLPR ? TK_DMAX1 : TK_MAX;
    else intrinsic = type == TINT ? TK_MIN0 : type == TREAL ? TK_AMIN1 : TK_MIN;
    if (OPT.PROMOTEREAL && (endsInConversion(RPNBUF.RPN, rn) || endsInConversion(lhs.tok, lhs.n))) return;
    // Both operands must have the type the intrinsic was picked for.
    if (TYPEXP(lhs.n, lhs.tok, lhs.pnt) != type) return;
    if (rn + lhs.n + 1 > STRING_MAX) return;
    static TokenString right;
    right.n = 0;
    for (int k = 1; k <= rn; ++k, ++right.n) {
        right.tok[right.n + 1] = RPNBUF.RPN[k];
        right.pnt[right.n + 1] = RPNBUF.RPP[k];
    }
    for (int k = 1; k <= lhs.n; ++k, ++right.n) {
        right.tok[right.n + 1] = lhs.tok[k];
        right.pnt[right.n + 1] = lhs.pnt[k];
    }
    ++right.n;
    right.tok[right.n] = intrinsic;
    right.pnt[right.n] = 0;
    const int id = EXPADD(right.n, right.tok, right.pnt);
    if (id < 1) return;
    XILMOD(ifEntry, XASSGN, left, id, 0, 0);
    PRS.MAXMINE[++PRS.MAXMIN] = ifEntry;
    result = 1;
    // The XTHEN is gone, so there is no IF left to close.
    PST.LIFCLOSE = false;
}

void PRUNMX(int e) {
    Trace trace{"PRUNMX"};
    if (!xilSlot(e) || XIL.OPR[e] != XASSGN) return;
    static TokenString right, lhs, part;
    if (!load(XIL.P2[e], right) || !load(XIL.P1[e], lhs)) return;
    const int intrinsic = right.tok[right.n];
    if (!isMaxForm(intrinsic) && !isMinForm(intrinsic)) return;
    // Only the generic MIN and MAX are undone, and only if the unit reserved the name; typed forms
    // stay.
    if (intrinsic == TK_MIN && !reservedMin()) return;
    if (intrinsic == TK_MAX && !reservedMax()) return;
    // What remains after the left side and the intrinsic; Y X MAX with X on the left gives 3 - 1 -
    // 1 = 1.
    const int formerLen = right.n - lhs.n - 1;
    if (formerLen < 1) return;
    const int former = EXPADD(formerLen, right.tok, right.pnt);
    if (former < 1) return;
    part.n = 0;
    for (int k = 1; k <= formerLen; ++k, ++part.n) {
        part.tok[part.n + 1] = right.tok[k];
        part.pnt[part.n + 1] = right.pnt[k];
    }
    for (int k = 1; k <= lhs.n; ++k, ++part.n) {
        part.tok[part.n + 1] = lhs.tok[k];
        part.pnt[part.n + 1] = lhs.pnt[k];
    }
    ++part.n;
    // The operands return swapped and the comparison strict: Y X MAX becomes Y .GT. X.
    part.tok[part.n] = isMaxForm(intrinsic) ? NGT : NLT;
    part.pnt[part.n] = 0;
    const int condition = EXPADD(part.n, part.tok, part.pnt);
    if (condition < 1) return;
    const int left = XIL.P1[e];
    int made = 0;
    // Both insertions go before e, so the order is XTHEN, XASSGN, and e itself turned into XENDIF.
    // If the first insertion fails, e is left untouched.
    XILBEF(e, XTHEN, condition, 0, 0, 0, made);
    if (made == 0) return;
    XILBEF(e, XASSGN, left, former, 0, 0, made);
    XILMOD(e, XENDIF, 0, 0, 0, 0);
}

}  // namespace zolt
