#include "vector/ixtb.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

void IXADD(int, int, int) {
    // Nothing reads the index table before IXSELF, which gives the loop up.
    Trace trace{"IXADD"};
}

void IXSELF() {
    Trace trace{"IXSELF"};
    RUN.GIVEUP = true;
}

void IXLAST(int& status) {
    Trace trace{"IXLAST"};
    status = -1;
    RUN.GIVEUP = true;
}

}  // namespace zolt
