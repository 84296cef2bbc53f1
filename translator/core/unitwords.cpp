/*
 * Holds the shared unit words; a reset returns both to 0.
 */
#include "core/unitwords.h"

namespace zolt {

UnitWords UNITW;

void resetUnitWords() { UNITW = UnitWords{}; }

}  // namespace zolt
