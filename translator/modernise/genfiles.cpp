#include "modernise/genfiles.h"

#include "core/trace.h"
#include "modernise/modinit.h"

namespace zolt {

void SYTABDMP(std::string_view, int) {
    Trace trace{"SYTABDMP", TraceClass::Major};
    F90MINIT();
}

void IPMAKIFC(int, int& result1, int& result2) {
    Trace trace{"IPMAKIFC", TraceClass::Major};
    result1 = 0;
    result2 = 0;
}

void GFXTRN() { Trace trace{"GFXTRN", TraceClass::Major}; }

}  // namespace zolt
