#include "modernise/genfiles.h"

#include "core/msg.h"
#include "core/trace.h"
#include "core/runstate.h"
#include "modernise/modinit.h"

namespace zolt {

void SYTABDMP(std::string_view, int) {
    Trace trace{"SYTABDMP", TraceClass::Major};
    F90MINIT();
}

void SYTABRED(std::string_view name, int, bool, bool) {
    Trace trace{"SYTABRED", TraceClass::Major};
    // No module symbol file can be read yet: the USE statement is dropped.
    MESOUT(MSG_W, 41, "SYTABRED", -1);
    (void)name;
    RUN.GIVEUP = true;
}

}  // namespace zolt
