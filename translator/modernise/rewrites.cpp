#include "modernise/rewrites.h"

#include "core/trace.h"

namespace zolt {

void F90DATA() { Trace trace{"F90DATA"}; }
void SBF90MDS() { Trace trace{"SBF90MDS"}; }


}  // namespace zolt
