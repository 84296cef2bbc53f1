#include "core/reset.h"

#include "core/dotb.h"
#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "driver/options.h"
#include "driver/runstate.h"
#include "driver/stmtbuf.h"
#include "driver/switches.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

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
    resetStatementBuffer();
    resetTdyBuf();
    resetWriterWords();
}

}  // namespace zolt
