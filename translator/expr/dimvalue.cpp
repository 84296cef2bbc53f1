/*
 * Works out the integer that a dimension reference stands for, using only declared constants. A
 * positive reference is already a constant position; a negative one names a reverse Polish string
 * in SFTB, which dimensionConstant evaluates on its own stack, with namedValue supplying the named
 * constants. The result is entered as a constant, and dimensionValue reads its value back.
 */
#include "expr/dimvalue.h"

#include "core/adtab.h"
#include "core/ctab.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/types.h"

namespace zolt {

namespace {

constexpr int STACK = 20;

// The value of an integer named constant.
bool namedValue(int s, long long& v) {
    // Arrays are refused before Ptkd is read as a constant position, because declaredDimensions
    // uses the same field as an ADTAB entry.
    if (s < 1 || s > SYM_MAX || SYM.Kd[s] == KARRAY) return false;
    if (SYM.Kd[s] != KCPARM && !symBit(2, s, BS2PRMAT)) return false;
    const int pos = SYM.Ptkd[s];
    if (pos < 1 || pos > CTAB_MAX || !ctIsInt(pos)) return false;
    v = ctValue(pos);
    return true;
}

}  // namespace

int dimensionConstant(int ref) {
    if (ref > 0) return ref <= CTAB_MAX && ctIsInt(ref) ? ref : 0;
    if (ref == 0) return 0;
    // The work string of the expression passes is not touched: the
    // reverse Polish string is evaluated here on a stack of its own.
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    SFTGET(-ref, tok, pnt, n);
    if (n < 1 || n > SFTB_MAX) return 0;
    long long stack[STACK + 1] = {};
    int sp = 0;
    // With N = 80, the string N 1 - pushes 80 and 1, and the minus leaves 79. An unknown name, a
    // full stack or another operator makes the whole reference no constant.
    for (int k = 1; k <= n; ++k) {
        const int t = tok[k];
        long long v = 0;
        if (t == NCONST || t == NIDENT) {
            if (t == NCONST && (pnt[k] < 1 || pnt[k] > CTAB_MAX || !ctIsInt(pnt[k]))) return 0;
            if (t == NCONST) v = ctValue(pnt[k]);
            if (t == NIDENT && !namedValue(pnt[k], v)) return 0;
            if (sp == STACK) return 0;
            stack[++sp] = v;
            continue;
        }
        if (t == NUMNUS) {
            if (sp < 1) return 0;
            stack[sp] = -stack[sp];
            continue;
        }
        if (sp < 2) return 0;
        // The right operand is on top. Only it is removed; the result later overwrites the left
        // one.
        const long long b = stack[sp--], a = stack[sp];
        switch (t) {
            case NPLUS: v = a + b; break;
            case NMINUS: v = a - b; break;
            case NTIMES: v = a * b; break;
            case NDIVID:
                if (b == 0) return 0;
                v = a / b;
                break;
            default: return 0;
        }
        // Checked after each two-operand step, which keeps intermediate values small enough for
        // the next product to fit 64 bits.
        if (v > (1LL << 30) || v < -(1LL << 30)) return 0;
        stack[sp] = v;
    }
    if (sp != 1) return 0;
    return ECINT(static_cast<int>(stack[1]));
}

int dimensionValue(int ref) {
    const int pos = dimensionConstant(ref);
    // A caller that must tell a value of -1 from no constant has to use dimensionConstant.
    return pos > 0 ? ctValue(pos) : -1;
}

int declaredDimensions(int sym) {
    if (sym < 1 || sym > SYM_MAX) return 0;
    int p = SYM.Ptkd[sym];
    // One step is followed, not a chain of shared entries.
    if (p >= 1 && p <= ADTAB_MAX && ADTAB.PSTRT[p] > 0) p = ADTAB.PSTRT[p];
    return p >= 1 && p <= ADTAB_MAX ? p : 0;
}

}  // namespace zolt
