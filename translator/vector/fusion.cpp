#include "vector/fusion.h"

#include "core/trace.h"

namespace zolt {

void VCFUSE(int) { Trace trace{"VCFUSE"}; }

void VCFUSX(int) { Trace trace{"VCFUSX"}; }

}  // namespace zolt
