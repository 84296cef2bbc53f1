#include "driver/wrapup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/msg.h"
#include "core/units.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "driver/cmdline.h"
#include "driver/mainpg.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "driver/summry.h"

namespace zolt {

namespace {

// The process's end through the static destructors.
void exitNormally(int status) { std::exit(status); }

}  // namespace

void (*endProcess)(int status) = exitNormally;

int exitStatus() {
    if (RUN.OUTFATAL) return EXIT_OUTPUT;
    // An input that was not read, or a file of the run that could not be
    // written, fails the run as a fatal message does.
    if (RUN.ABANDON || RTOT.TOTAL[MSG_F] > 0 || MAINW.STARTFAIL || INF.NOTFND > 0 || OUTF.FAILED || RUN.INTERNAL)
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
    int status = code >= 0 ? code : exitStatus();
    LSTUNIT.flush();
    TERMINAL.flush();
    // Standard output that could not be written fails the run; the reason
    // goes to standard error.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        int error = TERMINAL.isStdout() ? TERMINAL.error() : 0;
        if (error == 0 && LSTUNIT.isStdout()) error = LSTUNIT.error();
        if (error == 0) error = errno != 0 ? errno : EIO;
        std::fprintf(stderr, " %s:  cannot write standard output: %s\n", std::string(PROGRAM_NAME).c_str(),
                     std::strerror(error));
        if (status < EXIT_FATAL) status = EXIT_FATAL;
    }
    endProcess(status);
    std::exit(status);
}

void WRAPNF() { RTOT.TOTAL[MSG_F] += 1; }

}  // namespace zolt
