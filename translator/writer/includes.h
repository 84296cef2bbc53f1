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

// Load state: output not suppressed.
void resetIncludeSuppression();

// Begin (XINCLD) or end (XNDINC) entry I of an included file.
void TDYINC(int I, int opr, int p2, int p3);

// "INCLUDE 'name.inf'" for every external routine the unit references.
void TDINCI();

// The XNDINC entry that closes the include opened at XIL entry e (nested
// includes skipped); 0 when the list has none.
int includeSpanEnd(int e);

// True when the include opened at e, in a fixed-form unit written as
// fixed form from its entries, can stand in the output as its INCLUDE
// line: the file holds declarations only (no IMPLICIT, FORMAT, ENTRY or
// executable statement), so that no statement of the unit is written
// twice or lost. The mark of the declaration part may lie in it.
bool keptIncludeLine(int e);

// "INCLUDE 'name'" for the include opened at e, formed but not put out.
void formIncludeLine(int e);

}  // namespace zolt
