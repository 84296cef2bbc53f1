#include "expr/chtoex.h"

#include <algorithm>
#include <cstdint>

#include "core/trace.h"
#include "driver/lexer.h"
#include "driver/runstate.h"
#include "driver/stmtbuf.h"
#include "expr/exptab.h"
#include "expr/tokens.h"

namespace zolt {

// The conversion to reverse Polish order is not built yet: a text of one
// operand (a name or a constant) is stored; any other text is refused with
// the give-up flag.
int CHTOEX(const Cell* cells, int count) {
    Trace trace{"CHTOEX"};
    const int n = std::clamp(count, 0, TXT_MAX - 1);
    std::copy(cells, cells + n, STMT.TXT + 1);
    STMT.TXT[n + 1] = EOS_MARK;
    STMT.NT = n + 1;
    LXANLZ(1);
    STMT.NT = 0;
    if (TKT.MT == 2 && (TKT.TKN[1] == NIDENT || TKT.TKN[1] == NCONST) && TKT.TKP[1] > 0) {
        const std::int32_t tok[2] = {0, TKT.TKN[1]};
        const std::int32_t pnt[2] = {0, TKT.TKP[1]};
        const int id = EXPADD(1, tok, pnt);
        if (id > 0) return id;
    }
    RUN.GIVEUP = true;
    return 0;
}

}  // namespace zolt
