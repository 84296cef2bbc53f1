/*
 * Refuses the loop but still returns its XED entry, or 0 for an invalid slot.
 */
#include "vector/pending_h58.h"

#include "core/dotb.h"
#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

int OLVECT(int loop) {
    Trace trace{"OLVECT"};
    RUN.GIVEUP = true;
    return doSlot(loop) ? DO(XED, loop) : 0;
}

}  // namespace zolt
