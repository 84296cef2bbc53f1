// Structure component references: which structure a component name after
// "%" or "." belongs to, and the qualified symbols (object%component)
// that stand for every component of a structure object.
#pragma once

#include <cstdint>

namespace zolt {

// The symbol whose components the next name denotes, from the tokens
// TKN/TKP[1..count-1] that precede the separator at count; 0 when none.
int F90STRUC(const std::int32_t* TKN, const std::int32_t* TKP, int count);

// Makes the qualified symbols object%c for the components of type: the
// object's Strls lists its leaves, every component of a derived type (not
// a pointer) keeps its own direct list.
void F90DERCT(int type, int object);

// Gives the qualified symbols of an array object its shape: 0, or -1 when
// the object is not an array with qualified symbols.
int F90DTARR(int object);

// Gives the leaves of a structure named constant the values of its
// initialisation at SFTB position value; 0 when done, -4 after message 441.
int F90SPARM(int constant, int value);

}  // namespace zolt
