// The writer's run-wide state: its words (core/writerwords.h) and the
// tables reset with them.
#pragma once

#include "core/writerwords.h"

namespace zolt {

// Back to the start-up state, with the writer's other run-wide tables (the
// type names, the translated-block state, the called-routine list).
void resetWriterWords();

}  // namespace zolt
