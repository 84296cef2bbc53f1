/*
 * Defines the shared run-state words and resets them by whole assignment.
 */
#include "driver/runstate.h"

namespace zolt {

RunState RUN;

void resetRunState() { RUN = RunState{}; }

}  // namespace zolt
