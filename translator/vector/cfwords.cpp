/*
 * Holds the pass's one shared CFW object and its reset.
 */
#include "vector/cfwords.h"

namespace zolt {

ConformWords CFW;

void resetConformWords() { CFW = ConformWords{}; }

}  // namespace zolt
