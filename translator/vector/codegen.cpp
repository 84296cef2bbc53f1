#include "vector/codegen.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

void VC4ALL() {
    Trace trace{"VC4ALL"};
    RUN.GIVEUP = true;
}

void VCCGEN(int& status) {
    Trace trace{"VCCGEN"};
    status = -1;
    RUN.GIVEUP = true;
}

void REPLAC() {
    Trace trace{"REPLAC"};
    RUN.GIVEUP = true;
}

void RCLEAN(int, int) {
    Trace trace{"RCLEAN"};
    RUN.GIVEUP = true;
}

}  // namespace zolt
