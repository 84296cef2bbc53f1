#include "loops/reroll.h"

#include "core/trace.h"

namespace zolt {

void REROLL(int) { Trace trace{"REROLL"}; }

}  // namespace zolt
