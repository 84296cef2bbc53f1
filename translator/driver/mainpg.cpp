#include "driver/mainpg.h"

#include <algorithm>

#include "core/msg.h"
#include "driver/cmdline.h"
#include "driver/infiles.h"
#include "driver/options.h"
#include "driver/outfiles.h"
#include "driver/runstate.h"
#include "driver/swgroups.h"
#include "driver/switches.h"

namespace zolt {

namespace {

// Start-up as far as the command line and the files go: the command line,
// the named output and listing, the switch text, then every input file in
// turn with its output file and generated-file list. The unit loop is not
// here yet, so nothing is read from the inputs.
int startUp() {
    RUN.PHASE = PHASE_STARTUP;
    int status = CMD_GO;
    OPTCMD(status);
    if (status == CMD_DONE) return EXIT_CLEAN;
    if (status != CMD_GO) return EXIT_FATAL;
    if (!CMD.OUTNAM.empty() || !CMD.LSTNAM.empty()) OPNFLS();
    if (RUN.ABANDON) return EXIT_FATAL;

    if (OPT.OPTLEVEL == -1)
        OPT.OPTLEVEL = 3;
    else
        setLevelWords(OPT.OPTLEVEL);
    CMD.INCCNT = std::min(CMD.INCCNT, INCDIR_MAX);
    RDSWCH();
    if (OPT.FREEIN || OPT.WIDEFIXED) {
        OPT.LINWID = 132;
        OPT.RECLEN = 132;
        OPT.RDFMT = "(A132)";
    }

    GETNXT(status);
    if (status != GETNXT_OPEN) return EXIT_FATAL;
    emptyListingFile();
    for (;;) {
        closeIncludeLevel(1);
        if (!moreInputFiles()) break;
        advanceInputFile();
        GETNXT(status);
        if (status == GETNXT_FAILED) return EXIT_FATAL;
        if (status == GETNXT_END) break;
    }
    if (RUN.ABANDON || MSG.MSGCNT[MSG_F] > 0) return EXIT_FATAL;
    if (RUN.SYNERR || MSG.MSGCNT[MSG_S] > 0) return EXIT_SYNTAX;
    return EXIT_CLEAN;
}

}  // namespace

int MAINPG(int argc, char** argv) {
    setProcessArguments(argc, argv);
    const int code = startUp();
    closeRunFiles();
    return code;
}

}  // namespace zolt
