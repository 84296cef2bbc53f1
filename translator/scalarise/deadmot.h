// Dead array assignments inside generated loops: an assignment to a local
// array whose value is not wanted after the loop goes, or becomes a scalar
// when the loop body reads back only the element it wrote.
#pragma once

namespace zolt {

// Walks the generated loops; changed becomes 1 when an assignment went or
// became a scalar.
void ASDMOT(int& changed);

// References to the element tok/pnt[0..n-1] in the statements from first up
// to, not including, end: their count, or -1 when another element of the
// array, or anything the count cannot see through, is met.
int ASFDXP(const int* tok, const int* pnt, int n, int first, int end);

// Deletes the assignments of first .. end when every statement there is a
// loop bound or an assignment to a scalar made by ASDMOT.
void ASDLDD(int first, int end);

// Allocations just before the loop first .. end of arrays it no longer
// names go, with their deallocations just after it.
void ASDLAD(int first, int end);

// Removes sym from the first deallocation after end that names it (only
// deallocations and bracket entries may stand between); false when there
// is none or it has a status variable.
bool ASDALS(int sym, int end);

}  // namespace zolt
