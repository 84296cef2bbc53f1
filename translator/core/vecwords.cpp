/*
 * Holds the shared loop words; a reset restores PASS to PASS_FIRST, not 0.
 */
#include "core/vecwords.h"

namespace zolt {

VectorWords VCW;

void resetVectorWords() { VCW = VectorWords{}; }

}  // namespace zolt
