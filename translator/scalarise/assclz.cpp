#include "scalarise/assclz.h"

#include "core/dumps.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/trace.h"
#include "core/runstate.h"
#include "core/options.h"
#include "parser/stmtexpr.h"
#include "scalarise/as8xsx.h"
#include "scalarise/extcopy.h"
#include "scalarise/shape.h"

namespace zolt {

void ASSCLZ() {
    Trace trace{"ASSCLZ", TraceClass::Major};
    ASW.CHECKPASS = true;
    ASW.REWRITE = ASW.FINDCALL = ASW.MATMUL = ASW.RANKONLY = false;
    for (int r = 1; r <= AS_INDEX_MAX; ++r) ASW.J[r] = 0;
    const bool dump = OPT.DBGMODE && OPT.DUMP_P;
    if (dump) XILDMP();
    RUN.GIVEUP = false;
    // Copies of bound variables are made by the checks; a unit left as
    // written must not keep them, nor the names they took.
    const NameCounters names = NIDC;
    int maxRank = 0, firstLevel = AS_NO_LEVEL;
    bool checkError = false;
    AS8XSX(maxRank, checkError, firstLevel);
    ASW.CHECKPASS = false;
    if (checkError || RUN.ABANDON) {
        RUN.GIVEUP = true;
    } else {
        // Warnings and untranslatable statements of the checks do not stop
        // the unit.
        RUN.GIVEUP = false;
        if (f77Output()) {
            // Fortran 77 output cannot hold what is left as written.
            MESOUT(MSG_W, 116, "array syntax", -1);
            RUN.GIVEUP = true;
        }
        if (RUN.SYNERR) RUN.GIVEUP = true;
    }
    dropExtentCopies();
    NIDC = names;
    for (int r = ASW.INDEXCOUNT + 1; r <= AS_INDEX_MAX; ++r)
        if (ASW.J[r] > 0) clearSymBit(2, ASW.J[r], BS2NDDCL);
    for (int r = 1; r <= AS_INDEX_MAX; ++r) ASW.J[r] = 0;
    ASW.INDEXCOUNT = 0;
    if (dump) {
        XILDMP();
        DMPSO();
    }
}

}  // namespace zolt
