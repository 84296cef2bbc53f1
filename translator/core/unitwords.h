// Unit words that the statement walks save and set: the XIL entry of the
// current end of declarations and the current procedure level. The walks
// (UTCHEX, the scalariser's block and FORALL walks) set them as they pass
// each XPROCD and XNDDCL and put back the values they found; the parser's
// own per-level ends of declarations are PRS.NDDCL.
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
