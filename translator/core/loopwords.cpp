/*
 * Holds the loop pass words and returns them to their defaults.
 */
#include "core/loopwords.h"

namespace zolt {

LoopWords LPW;

void resetLoopWords() { LPW = LoopWords{}; }

}  // namespace zolt
