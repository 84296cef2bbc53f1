/*
 * Holds the shared unit flags; a reset makes BLKDATA false again.
 */
#include "core/unitflags.h"

namespace zolt {

ParserUnitFlags PUF;

void resetParserUnitFlags() { PUF = ParserUnitFlags{}; }

}  // namespace zolt
