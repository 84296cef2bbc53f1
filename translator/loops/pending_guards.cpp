#include "loops/pending_guards.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

int WHRTMP(int) {
    Trace trace{"WHRTMP"};
    return 0;
}

void REPLTK(int, int, int, int, int) {
    Trace trace{"REPLTK"};
    RUN.GIVEUP = true;
}

}  // namespace zolt
