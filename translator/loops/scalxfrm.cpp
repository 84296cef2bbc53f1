#include "loops/scalxfrm.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

void DSPROP(int, int, int, int, int) {
    Trace trace{"DSPROP"};
    RUN.GIVEUP = true;
}

void DSPRPF(int) {
    Trace trace{"DSPRPF"};
    RUN.GIVEUP = true;
}

void DSWRAP() { Trace trace{"DSWRAP"}; }

void DSCARY(int, int, int, int) {
    Trace trace{"DSCARY"};
    RUN.GIVEUP = true;
}

void DSFOLD() { Trace trace{"DSFOLD"}; }

void DSFUSE() {
    Trace trace{"DSFUSE"};
    RUN.GIVEUP = true;
}

void DSPEEL() { Trace trace{"DSPEEL"}; }

}  // namespace zolt
