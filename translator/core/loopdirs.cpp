/*
 * Holds the loop directive words and returns them to their defaults.
 */
#include "core/loopdirs.h"

namespace zolt {

LoopDirectiveWords LDW;

void resetLoopDirectiveWords() { LDW = LoopDirectiveWords{}; }

}  // namespace zolt
