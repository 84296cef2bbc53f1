/*
 * Records the call in the trace and uses neither argument.
 */
#include "vector/pending_h52.h"

#include "core/trace.h"

namespace zolt {

void FOLDTP(int, int) { Trace trace{"FOLDTP"}; }

}  // namespace zolt
