/*
 * Defines the shared writer words and resets them to their defaults.
 */
#include "core/tmpwords.h"

namespace zolt {

WriterTempWords WTW;

void resetWriterTempWords() { WTW = WriterTempWords{}; }

}  // namespace zolt
