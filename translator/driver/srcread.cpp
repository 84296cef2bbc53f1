/*
 * Defines the shared statement-reader words and resets them by whole assignment.
 */
#include "driver/srcread.h"

namespace zolt {

SourceReader SRC;

void resetSourceReader() { SRC = SourceReader{}; }

}  // namespace zolt
