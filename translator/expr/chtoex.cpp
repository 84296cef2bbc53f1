/*
 * Sends a character text through the lexer and the RPN generator by way of the shared statement
 * buffer and stores the resulting expression.
 */
#include "expr/chtoex.h"

#include <algorithm>

#include "core/trace.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"

namespace zolt {

int CHTOEX(const Cell* cells, int count) {
    Trace trace{"CHTOEX"};
    // The end mark goes in after the text, so at most TXT_MAX - 1 cells are taken.
    const int n = std::clamp(count, 0, TXT_MAX - 1);
    std::copy(cells, cells + n, STMT.TXT + 1);
    STMT.TXT[n + 1] = EOS_MARK;
    STMT.NT = n + 1;
    LXANLZ(1);
    STMT.NT = 0;
    if (RUN.GIVEUP) return 0;
    RPW.RPMODE = 1;
    int tokens = TKT.MT - 1, next = 0;
    RPNGEN(1, tokens, next);
    if (RUN.GIVEUP || RPNBUF.RT < 1) {
        RUN.GIVEUP = true;
        return 0;
    }
    const int id = EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    if (id < 1) RUN.GIVEUP = true;
    return id;
}

}  // namespace zolt
