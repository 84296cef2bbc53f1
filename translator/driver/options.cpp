/*
 * Defines the one shared set of switches and restores its defaults by assignment.
 */
#include "driver/options.h"

namespace zolt {

OptionWords OPT;

void resetOptionWords() { OPT = OptionWords{}; }

}  // namespace zolt
