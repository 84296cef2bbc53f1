/*
 * Runs the lexer over one selector under temporary settings, and moves constant values and token
 * strings between the token arrays, CTAB and SFTB. namedIntValue fetches a stored string with
 * SFTGET and lets singleIntConstant judge it, so both forms of a value pass the same range and
 * INTEGER tests. sftAppend writes the strings, and its negative result keeps them apart from CTAB
 * positions, which are positive.
 */
#include "parser/selectlex.h"

#include "core/msg.h"
#include "core/symtab.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "source/lexctx.h"

namespace zolt {

bool lexSelector(int p) {
    const bool refOnly = LEXC.REFONLY;
    const int strdef = SYM.STRDEF;
    const int vstruc = LEXC.VSTRUC;
    const bool giveUp = RUN.GIVEUP;
    // The names of a selector are references (named constants, inquiry
    // functions), never declarations of their own.
    LEXC.REFONLY = true;
    SYM.STRDEF = 0;
    LEXC.VSTRUC = VSTRUC_NONE;
    // Cleared so that its value after LXANLZ tells of this call alone; an error flagged earlier is
    // merged back in afterwards.
    RUN.GIVEUP = false;
    LXANLZ(-p);
    const bool failed = RUN.GIVEUP;
    RUN.GIVEUP = giveUp || failed;
    LEXC.REFONLY = refOnly;
    SYM.STRDEF = strdef;
    LEXC.VSTRUC = vstruc;
    return !failed;
}

int singleIntConstant(const std::int32_t* TOK, const std::int32_t* PNT, int n) {
    if (n == 2 && TOK[2] == NEOL) n = 1;
    if (n != 1 || TOK[1] != NCONST) return 0;
    const int p = PNT[1];
    return p > 0 && ctInRange(p) && ctIsInt(p) ? p : 0;
}

int namedIntValue(int sym) {
    if (sym < 1 || sym > SYM_LAST || baseType(SYM.Ty[sym]) != TINT) return 0;
    const int v = SYM.Intvl[sym];
    if (v > 0) return ctInRange(v) && ctIsInt(v) ? v : 0;
    if (v < 0) {
        int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
        SFTGET(-v, tok, pnt, n);
        return singleIntConstant(tok, pnt, n);
    }
    return 0;
}

int sftAppend(int n, const std::int32_t* TOK, const std::int32_t* PNT) {
    const int p = SFTB.next;
    // The entry takes n + 1 words, a length word at p and the tokens behind it: with p = 10 and n
    // = 3 it fills words 10 to 13, next becomes 14 and the result is -10.
    if (n < 1 || p < 1 || p + n > SFTB_ADD_LIMIT) {
        MESOUT(MSG_F, 11, "SFTB", -1);
        return 0;
    }
    SFTB.TOK[p] = n;
    SFTB.PNT[p] = 0;
    for (int k = 1; k <= n; ++k) {
        SFTB.TOK[p + k] = TOK[k];
        SFTB.PNT[p + k] = PNT[k];
    }
    SFTB.next = p + n + 1;
    return -p;
}

}  // namespace zolt
