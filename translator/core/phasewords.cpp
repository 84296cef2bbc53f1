/*
 * Holds the one PHW record; a reset brings NESTLIM back to 17, not 0.
 */
#include "core/phasewords.h"

namespace zolt {

PhaseWords PHW;

void resetPhaseWords() { PHW = PhaseWords{}; }

}  // namespace zolt
