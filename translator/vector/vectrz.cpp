#include "vector/vectrz.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

void VECTRZ() {
    Trace trace{"VECTRZ"};
    RUN.GIVEUP = true;
}

void VSPLIT(int) {
    Trace trace{"VSPLIT"};
    RUN.GIVEUP = true;
}

}  // namespace zolt
