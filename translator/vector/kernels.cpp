#include "vector/kernels.h"

#include "core/trace.h"

namespace zolt {

void VECKRN(int) { Trace trace{"VECKRN"}; }

}  // namespace zolt
