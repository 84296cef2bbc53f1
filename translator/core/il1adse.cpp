/*
 * Matches one nine-token pattern and shortens it to its first token through count alone; the
 * arrays, used from index 1, are not written.
 */
#include "core/il1adse.h"

#include "core/trace.h"
#include "core/ctab.h"
#include "core/tokens.h"

namespace zolt {

void IL1ADSE(int* TOK, int* PNT, int& count) {
    Trace trace{"IL1ADSE"};
    if (count != 9) return;
    // Both operands must be single tokens, which fixes u at 1 and l at 2 and 6.
    auto name = [&](int k) { return TOK[k] == NIDENT || TOK[k] == NCONST; };
    auto one = [&](int k) { return TOK[k] == NCONST && PNT[k] == CT_INT_ONE; };
    // ((u - l) + 1) + l - 1 is u.
    if (name(1) && name(2) && TOK[3] == NMINUS && one(4) && TOK[5] == NPLUS && TOK[6] == TOK[2] &&
        PNT[6] == PNT[2] && TOK[7] == NPLUS && one(8) && TOK[9] == NMINUS)
        count = 1;
}

}  // namespace zolt
