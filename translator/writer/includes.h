// INCLUDE lines in the output: the INCLUDE of an included file kept (and
// the included statements silenced) or written anew, and the INCLUDE line
// of every referenced routine's interface file.
#pragma once

namespace zolt {

// Suppression of the output while a kept INCLUDE's statements pass.
struct IncludeSuppression {
    bool on = false;
    bool savedWrite = false;
    bool savedListing = false;
};

extern IncludeSuppression INCSUP;

void resetIncludeSuppression();

// Begin (XINCLD) or end (XNDINC) entry I of an included file.
void TDYINC(int I, int opr, int p2, int p3);

// "INCLUDE 'name.inf'" for every external routine the unit references.
void TDINCI();

}  // namespace zolt
