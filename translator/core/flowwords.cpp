/*
 * Holds the flow words; a reset puts GENLAB back to GENLAB_START, so invented labels start over.
 */
#include "core/flowwords.h"

namespace zolt {

FlowWords FLW;

void resetFlowWords() { FLW = FlowWords{}; }

}  // namespace zolt
