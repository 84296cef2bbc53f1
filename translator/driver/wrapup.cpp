#include "driver/wrapup.h"

#include <cstdlib>

#include "core/units.h"
#include "driver/outfiles.h"
#include "driver/echo.h"
#include "driver/runstate.h"

namespace zolt {

// The run totals are kept by the unit summary, which is not built yet: the
// status is graded from the unit flags alone.
int exitStatus() {
    if (RUN.OUTFATAL) return 64;
    if (RUN.ABANDON) return 32;
    if (RUN.SYNERR) return 16;
    return 0;
}

void WRAPUP(int) {
    OUTUNIT.close();
    LSTUNIT.flush();
    TERMINAL.flush();
    closeEchoScratch();
    std::exit(exitStatus());
}

}  // namespace zolt
