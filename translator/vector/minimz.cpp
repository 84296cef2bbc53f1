#include "vector/minimz.h"

#include "core/trace.h"

namespace zolt {

void MINIMZ() { Trace trace{"MINIMZ"}; }

}  // namespace zolt
