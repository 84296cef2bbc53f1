// Structure references met by the lexer: which structure a component name
// after "%" or "." belongs to, and the component entries of an object of a
// derived type.
#pragma once

#include <cstdint>

namespace zolt {

// The symbol whose components the next name denotes, from the tokens
// TKN/TKP[1..count-1] that precede the separator at count; 0 when none.
int F90STRUC(const std::int32_t* TKN, const std::int32_t* TKP, int count);

// Builds the component entries of object, of the derived type type.
void F90DERCT(int type, int object);

// Adds the array dimensions of the components of an array object of a
// derived type; -1 when it fails (after its own message).
int F90DTARR(int object);

}  // namespace zolt
