#include "vector/cninit.h"

#include "core/trace.h"

namespace zolt {

void CNINIT() { Trace trace{"CNINIT"}; }

}  // namespace zolt
