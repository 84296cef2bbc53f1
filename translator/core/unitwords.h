// Unit words that the statement walks save and set: the XIL entry of the
// current end of declarations and the current procedure level.
// Least form until the parser keeps them per procedure level: two words,
// cleared with the unit state.
#pragma once

namespace zolt {

struct UnitWords {
    int ENDDCL = 0;  // XIL entry of the current XNDDCL
    int PROCLV = 0;  // current procedure level
};

extern UnitWords UNITW;

// Load state: no XNDDCL entry, procedure level 0.
void resetUnitWords();

}  // namespace zolt
