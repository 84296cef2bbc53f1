/*
 * Turns a run of lexer tokens into cleaned reverse Polish form in RPNBUF, and evaluates such a run
 * to a constant. evaluateTokens tries EVCEXP on the tokens as they stand and calls convertTokens
 * only when that attempt leaves a status of 0 or less. Both share the one work string, so a result
 * in RPNBUF lasts only until the next conversion.
 */
#include "source/lexer.h"
#include "core/runstate.h"
#include "expr/evcexp.h"
#include "expr/expcln.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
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
    // Cleaning can change the length, so the end token is written again behind the final RT.
    RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
    RPNBUF.RPP[RPNBUF.RT + 1] = 0;
    return true;
}

}  // namespace zolt

namespace zolt {

int evaluateTokens(int first, int last) {
    if (last < first) return 0;
    int value = 0, status = 0;
    EVCEXP(TKT.TKN, TKT.TKP, first, value, status);
    // The status must equal the number of tokens: for tokens 3 to 7 only 5 is accepted. Any other
    // positive status gives 0 without trying the conversion.
    if (status == last - first + 1 && value > 0) return value;
    if (status > 0 || !convertTokens(first, last, 0)) return 0;
    value = 0;
    status = EVC_RPN;
    EVCEXP(RPNBUF.RPN, RPNBUF.RPP, 1, value, status);
    return status > 0 ? value : 0;
}

}  // namespace zolt
