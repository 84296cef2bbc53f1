/*
 * Holds the shared rewriting words; a reset assigns a default-built record.
 */
#include "core/replwords.h"

namespace zolt {

ReplaceWords RPLW;

void resetReplaceWords() { RPLW = ReplaceWords{}; }

}  // namespace zolt
