// The transformation pipeline run on a loop's working copy, its failure
// path, and the same pipeline cut short as a yes/no dependence test.
#pragma once

#include <cstdint>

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
// Delinearisation of the array table's references: a reference written
// with one long first subscript over an array of constant shape takes its
// real dimensions (A(10*K+3, 1) of A(10,20) becomes A(0+3, K+1)).
void VCDLAS();
// Moves the products of column sizes out of the entry's first subscript
// into the dimensions they step.
void VCDLOF(int& entry);
// Adds the subtree of the node to the subscript slot (a SOTB id, replaced)
// and takes it out of its product: constant 0 makes the product 0, a
// negative constant position becomes its left factor, a positive one its
// right factor.
void VCDLOR(int& node, std::int32_t& slot, int& constant);

// The working copy deleted from copy start to copy end without moving its
// comment lines onto the entry after it.
void dropCopy();

}  // namespace zolt
