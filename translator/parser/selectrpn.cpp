#include "driver/lexer.h"
#include "driver/runstate.h"
#include "expr/expcln.h"
#include "expr/rpnbuf.h"
#include "expr/rpngen.h"
#include "expr/tokens.h"
#include "parser/selectlex.h"

namespace zolt {

bool convertTokens(int first, int last, int nodeBase) {
    // One operand is its own reverse Polish form.
    if (first == last && first >= 1 && isOperandToken(TKT.TKN[first])) {
        RPNBUF.RT = 1;
        RPNBUF.RPN[1] = TKT.TKN[first];
        RPNBUF.RPP[1] = TKT.TKP[first];
        RPNBUF.RPN[2] = NEOL;
        RPNBUF.RPP[2] = 0;
        return true;
    }
    const bool giveUp = RUN.GIVEUP;
    RUN.GIVEUP = false;
    int n = last - first + 1, next = 0;
    if (n >= 1) RPNGEN(first, n, next);
    const bool failed = RUN.GIVEUP || n < 1 || RPNBUF.RT < 1;
    RUN.GIVEUP = giveUp || RUN.GIVEUP;
    if (failed) return false;
    int len = RPNBUF.RT;
    if (len > 1) {
        RPNBUF.RPN[len + 1] = NEOL;
        RPNBUF.RPP[len + 1] = 0;
        EXPCLN(RPNBUF.RPN, RPNBUF.RPP, len, nodeBase);
        RPNBUF.RT = len;
    }
    RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
    RPNBUF.RPP[RPNBUF.RT + 1] = 0;
    return true;
}

}  // namespace zolt
