/*
 * Copies one CSE table entry or operand slot into the caller's variables, after a range check that
 * leaves them untouched when it returns false.
 */
#include "vector/csedump.h"

#include "vector/comsub.h"

namespace zolt {

bool cseEntry(int e, int (&words)[5]) {
    if (e < 1 || e > CSE.count || e > CSE_ENTRIES + 1) return false;
    words[0] = CSE.OP[e];
    words[1] = CSE.LEFT[e];
    words[2] = CSE.RITE[e];
    words[3] = cseStatement(CSE.XT[e]);
    words[4] = cseTemp(CSE.XT[e]);
    return true;
}

bool cseSlot(int s, int& tok, int& pnt) {
    if (s < 1 || s > CSE_OPERANDS) return false;
    tok = CSE.TOK[s];
    pnt = CSE.PNT[s];
    return true;
}

}  // namespace zolt
