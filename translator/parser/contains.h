// The CONTAINS part of a unit: F90INTPR parses the module or internal
// procedures after CONTAINS (and one inner CONTAINS part of a module
// procedure), each in a scope of its own appended to the unit's XIL;
// F90HOST lets a SEQUENCE type that a procedure defined again share the
// host's definition.
#pragma once

namespace zolt {

inline constexpr int XSTARTS_MAX = 1000;  // executable-part starts of the contained procedures

struct ContainsWords {
    int count = 0;                    // list of executable-part starts
    int xexec[XSTARTS_MAX + 1] = {};  // their XEXEC entries
};

extern ContainsWords CONTW;

// Load state: no executable-part starts listed.
void resetContainsWords();

// Parses from the CONTAINS statement to the unit's END: 0 done (also after
// an INTERFACE block gave -6 and the unit was skipped), -4 after message
// 165, -6 when the input ended or the unit was abandoned.
int F90INTPR();

// SEQUENCE types among symbols first..last defined as the host defined
// them take the host's component list.
void F90HOST(int first, int last);

}  // namespace zolt
