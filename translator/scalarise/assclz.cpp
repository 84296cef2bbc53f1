#include "scalarise/assclz.h"

#include "core/trace.h"
#include "driver/runstate.h"

namespace zolt {

void ASSCLZ() {
    Trace trace{"ASSCLZ", TraceClass::Major};
    RUN.GIVEUP = true;
}

}  // namespace zolt
