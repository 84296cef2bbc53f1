/*
 * Holds the shared INCSPAN flags; a reset restores the struct's default values.
 */
#include "parser/inclspan.h"

namespace zolt {

IncludeSpanFlags INCSPAN;

void resetIncludeSpanFlags() { INCSPAN = IncludeSpanFlags{}; }

}  // namespace zolt
