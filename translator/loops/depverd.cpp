#include "loops/depverd.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

void DVANLZ() {
    Trace trace{"DVANLZ"};
    RUN.GIVEUP = true;
}

}  // namespace zolt
