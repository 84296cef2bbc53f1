#include "vector/cfblty.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

void CFBLTY() {
    Trace trace{"CFBLTY"};
    RUN.GIVEUP = true;
}

}  // namespace zolt
