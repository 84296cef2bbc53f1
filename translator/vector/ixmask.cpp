#include "vector/ixmask.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

void VCIXTS() {
    Trace trace{"VCIXTS"};
    RUN.GIVEUP = true;
}

}  // namespace zolt
