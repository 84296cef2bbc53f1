#include "core/reset.h"

#include "core/dotb.h"
#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "driver/options.h"
#include "driver/runstate.h"
#include "driver/switches.h"

namespace zolt {

void resetProcessState() {
    resetOptionWords();
    resetRunState();
    resetSwitchText();
    resetListing();
    resetRoutineStack();
    resetUnits();
    resetXil();
    resetDotb();
}

}  // namespace zolt
