#include "writer/rtinset.h"

#include "core/trace.h"

namespace zolt {

// Least form until the writer's direction settings exist: the direction
// words stay as the caller set them and no output text is derived.
void RTINSET() { Trace trace{"RTINSET"}; }

}  // namespace zolt
