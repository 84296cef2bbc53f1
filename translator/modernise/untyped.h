// The check of symbols left without a type when the declaration part ends
// (undeclared names under IMPLICIT NONE) and of array bounds that use a
// symbol of a type other than INTEGER.
#pragma once

namespace zolt {

// Reports, once per unit, every untyped symbol (message 54) and every
// non-INTEGER symbol of an array bound (message 10).
void IMPNON();

}  // namespace zolt
