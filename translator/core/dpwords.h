// Words of the declaration part that the unit writer reads: whether the
// declarations are regenerated or copied, and whether a writer runs.
#pragma once


namespace zolt {

struct DeclPartWords {
    bool DCLWRT = false;         // a declaration writer runs
    bool DUMAFTCOM = false;      // a dummy array's bound names a COMMON variable
    bool DCLRGN = false;         // the unit's declaration part is regenerated, not copied
};

extern DeclPartWords DPW;

// Load state: declarations copied, no writer running.
void resetDeclPartWords();

}  // namespace zolt
