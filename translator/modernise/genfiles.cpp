#include "modernise/genfiles.h"

#include "core/trace.h"

namespace zolt {

void SYTABDMP(std::string_view, int) { Trace trace{"SYTABDMP", TraceClass::Major}; }

void IPMAKIFC(int, int& result1, int& result2) {
    Trace trace{"IPMAKIFC", TraceClass::Major};
    result1 = 0;
    result2 = 0;
}

void F90INCLD(int, int) { Trace trace{"F90INCLD"}; }

void F90MODCK() { Trace trace{"F90MODCK", TraceClass::Major}; }

void GFXTRN() { Trace trace{"GFXTRN", TraceClass::Major}; }

}  // namespace zolt
