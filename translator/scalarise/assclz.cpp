#include "scalarise/assclz.h"

#include "core/msg.h"
#include "core/trace.h"
#include "core/runstate.h"
#include "parser/stmtexpr.h"

namespace zolt {

void ASSCLZ() {
    Trace trace{"ASSCLZ", TraceClass::Major};
    RUN.GIVEUP = false;
    if (f77Output()) {
        // Fortran 77 output cannot hold what is left as written.
        MESOUT(MSG_W, 116, "array syntax", -1);
        RUN.GIVEUP = true;
    }
    if (RUN.SYNERR) RUN.GIVEUP = true;
}

}  // namespace zolt
