#include "modernise/genfiles.h"

#include "core/msg.h"
#include "core/trace.h"
#include "driver/runstate.h"

namespace zolt {

void SYTABDMP(std::string_view, int) { Trace trace{"SYTABDMP", TraceClass::Major}; }

void SYTABRED(std::string_view name, int, bool, bool) {
    Trace trace{"SYTABRED", TraceClass::Major};
    // No module symbol file can be read yet: the USE statement is dropped.
    MESOUT(MSG_W, 41, "SYTABRED", -1);
    (void)name;
    RUN.GIVEUP = true;
}

void IPMAKIFC(int, int& result1, int& result2) {
    Trace trace{"IPMAKIFC", TraceClass::Major};
    result1 = 0;
    result2 = 0;
}

void F90INCLD(int, int) { Trace trace{"F90INCLD"}; }

void F90MODCK() { Trace trace{"F90MODCK", TraceClass::Major}; }

void GFXTRN() { Trace trace{"GFXTRN", TraceClass::Major}; }

}  // namespace zolt
