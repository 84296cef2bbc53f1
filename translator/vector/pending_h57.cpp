/*
 * Raises the give-up flag and leaves the passed expression as it was.
 */
#include "vector/pending_h57.h"

#include "core/runstate.h"
#include "core/trace.h"

namespace zolt {

void REP4AL(int&) {
    Trace trace{"REP4AL"};
    RUN.GIVEUP = true;
}

}  // namespace zolt
