// Flags of the declaration parser that the INCLUDE-boundary check reads.
#pragma once

namespace zolt {

struct IncludeSpanFlags {
    bool SPANIMP = false;  // an include file spans an IMPLICIT statement
    bool SPANEXE = false;  // and an executable statement
    bool DECLMRK = false;  // a declaration marker is owed
};

extern IncludeSpanFlags INCSPAN;

// Load state: no include span, no marker owed.
void resetIncludeSpanFlags();

}  // namespace zolt
