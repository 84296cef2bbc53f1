#include "parser/f90struc.h"

#include "core/symtab.h"
#include "core/trace.h"
#include "expr/tokens.h"

namespace zolt {

namespace {

bool derived(int sym) { return sym >= 1 && sym <= SYM_LAST && SYM.Ty[sym] == TDERIV; }

// The symbol an identifier or a function-reference token stands for: a
// function with a RESULT variable stands for that variable.
int operandSymbol(int tok, int pnt) {
    if (pnt < 1 || pnt > SYM_LAST) return 0;
    if (tok == TK_FUNCREF && SYM.Equv[pnt] > 0 && SYM.Equv[pnt] <= SYM_LAST) return SYM.Equv[pnt];
    return pnt;
}

bool isName(int tok) { return tok == NIDENT || tok == TK_FUNCREF; }

}  // namespace

// The specification part's completion of an implicitly typed structure
// object is not made here.
int F90STRUC(const std::int32_t* TKN, const std::int32_t* TKP, int count) {
    Trace trace{"F90STRUC"};
    const int k = count - 1;  // the token before the separator
    if (k < 1) return 0;
    if (isName(TKN[k])) {
        const int s = operandSymbol(TKN[k], TKP[k]);
        if (k == 1 || derived(s) || TKN[k - 1] != NRPRN) return s;
    } else if (TKN[k] == NRPRN) {
        // The "(" that matches, and the name before it.
        int level = 0;
        int j = k;
        for (; j >= 1; --j) {
            if (TKN[j] == NRPRN) ++level;
            if (TKN[j] == NLPRN && --level == 0) break;
        }
        if (j > 1 && isName(TKN[j - 1])) {
            const int s = operandSymbol(TKN[j - 1], TKP[j - 1]);
            if (!derived(s) && j - 1 > 1 && TKN[j - 2] == NRPRN) return 0;
            return s;
        }
    }
    for (int j = k; j >= 1; --j)
        if (isName(TKN[j]) && derived(operandSymbol(TKN[j], TKP[j]))) return operandSymbol(TKN[j], TKP[j]);
    return 0;
}

// Not built yet: no component entries are made, so component names of the
// object are found through the type's own list.
void F90DERCT(int, int) { Trace trace{"F90DERCT"}; }

// Not built yet: with no component entries made there are no component
// arrays to add, and nothing fails.
int F90DTARR(int) {
    Trace trace{"F90DTARR"};
    return 0;
}

}  // namespace zolt
