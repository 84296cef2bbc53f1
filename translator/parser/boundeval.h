// Bound and length expression evaluation: named constants in array bounds
// replaced by their values so that a bound that is constant after all
// becomes one constant of CTAB. Pure evaluators: nothing but new
// constants is entered anywhere.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int BOUND_WORK_MAX = 1000;    // work buffer
inline constexpr int BOUND_INSERT_MAX = 100;   // one inserted value
inline constexpr int BOUND_OUTPUT_MAX = 2048;  // output of USEI4

// The bound -SFTB position `bound` with its named constants expanded and
// evaluated: value the CTAB position and found 1 on success, both left as
// they were otherwise (also when an expansion would not fit the buffers).
void EVALDIM(int bound, int& value, int& found);

// The lexer-token string TOK/PNT[1..count] with its named constants
// expanded in place, each expanded value in parentheses; value the CTAB
// position when it evaluates to a constant, else left as it was. The
// arrays hold BOUND_WORK_MAX tokens from 1.
void EVLNEXP(std::int32_t* TOK, std::int32_t* PNT, int& count, int& value);

// The element of a named-constant array that the token table's ")" at
// position closes: status 4 and value its CTAB position; status -1 and
// value 0 when it cannot be found.
void EVLNSB(int position, int& value, int& status);

// The string TOK/PNT[1..count] with its 1- and 2-byte integer constants
// and named constants as default INTEGER constants, cleaned: the CTAB
// position of the one constant it reduces to and status 4, else 0.
int USEI4(int count, const std::int32_t* TOK, const std::int32_t* PNT, int& status);

}  // namespace zolt
