#include "core/srclist.h"

#include "core/trace.h"

namespace zolt {

// The echo store is not built yet: there are no lines to list.
void LOUTLN() { Trace trace{"LOUTLN"}; }

void LOUTRC() { Trace trace{"LOUTRC", TraceClass::Major}; }

}  // namespace zolt
