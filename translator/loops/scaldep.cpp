#include "loops/scaldep.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

void DSBLD() {
    Trace trace{"DSBLD"};
    RUN.GIVEUP = true;
}

void DSANLZ() {
    Trace trace{"DSANLZ"};
    RUN.GIVEUP = true;
}

void DDRELK(int, int, int, int) { Trace trace{"DDRELK"}; }

}  // namespace zolt
