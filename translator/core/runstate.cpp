/*
 * Holds the run-wide state object and resets it to its defaults.
 */
#include "core/runstate.h"

namespace zolt {

RunState RUN;

void resetRunState() { RUN = RunState{}; }

}  // namespace zolt
