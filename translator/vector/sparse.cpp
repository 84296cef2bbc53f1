#include "vector/sparse.h"

#include "core/trace.h"

namespace zolt {

void SPARSE() { Trace trace{"SPARSE"}; }

}  // namespace zolt
