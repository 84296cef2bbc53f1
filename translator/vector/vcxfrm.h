// The transformation pipeline run on a loop's working copy, its failure
// path, and the same pipeline cut short as a yes/no dependence test.
#pragma once

#include <string_view>

namespace zolt {

// Runs the steps on the working copy of the current loop. On failure the
// copy is cut away, the loop relinked, VCW.GOON cleared and VCW.FAILED set.
void VCXFRM();
// The dependence test on a copy made in dependence-test mode: 4 when
// nothing blocks the loop, -1 otherwise. The copy is always deleted.
int LPVECDEP();
// The start, increment and vector length (SOTB ids, replaced in place) of
// an outer loop protected against the indices of its inner loops.
void VCCHKLPP(int& start, int& increment, int& length);
// A SOTB string naming an inner loop's index becomes a temporary assigned
// before the copy's vector block; the same id when nothing was done.
int VCINNRIX(int string);
// Delinearisation of the array table's references.
void VCDLAS();

// The working copy deleted from copy start to copy end without moving its
// comment lines onto the entry after it.
void dropCopy();

// Dump of the loop tables (XIL, expressions, arrays, strides, temporaries,
// dependences, loops) after the pipeline step named.
void VCXDMP(std::string_view step);

}  // namespace zolt
