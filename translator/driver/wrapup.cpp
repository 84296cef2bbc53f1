#include "driver/wrapup.h"

#include <cstdlib>

#include "core/msg.h"
#include "core/units.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "driver/mainpg.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "driver/summry.h"

namespace zolt {

int exitStatus() {
    if (RUN.OUTFATAL) return EXIT_OUTPUT;
    // An input that was not read, or a file of the run that could not be
    // written, fails the run as a fatal message does.
    if (RUN.ABANDON || RTOT.TOTAL[MSG_F] > 0 || MAINW.STARTFAIL || INF.NOTFND > 0 || OUTF.FAILED)
        return EXIT_FATAL;
    if (RUN.SYNERR || RTOT.TOTAL[MSG_S] > 0) return EXIT_SYNTAX;
    return EXIT_CLEAN;
}

void closeWrapupFiles() {
    closeRunFiles();
    closeEchoScratch();
    LSTUNIT.flush();
    TERMINAL.flush();
}

void WRAPUP(int) {
    closeWrapupFiles();
    WRAPEX(-1);
}

void WRAPEX(int code) {
    const int status = code >= 0 ? code : exitStatus();
    LSTUNIT.flush();
    TERMINAL.flush();
    std::exit(status);
}

void WRAPNF() { RTOT.TOTAL[MSG_F] += 1; }

}  // namespace zolt
