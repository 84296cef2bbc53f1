#include "driver/direct.h"

#include "core/trace.h"

namespace zolt {

LineRecord LREC;

void resetLineRecord() { LREC = LineRecord{}; }

// Least form: the directive is not read, so no option word changes.
void DIRECT(int) { Trace trace{"DIRECT", TraceClass::Major}; }

}  // namespace zolt
