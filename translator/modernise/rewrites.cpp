#include "modernise/rewrites.h"

#include "core/trace.h"

namespace zolt {

void F90DATA() { Trace trace{"F90DATA"}; }
void XVAX2F90() { Trace trace{"XVAX2F90"}; }
void SBF90MDS() { Trace trace{"SBF90MDS"}; }


}  // namespace zolt
