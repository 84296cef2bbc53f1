// The array intrinsics whose names a unit may give its own variables (the
// bits of the reserved-word mask), and the cure of such a clash: a local
// variable that blocks an intrinsic the translation writes is renamed.
#pragma once

#include <array>
#include <string_view>

namespace zolt {

// Bit i of the reserved-word mask stands for RW_NAMES[i - 1]; the twelfth
// is blank and matches no symbol. DOT_PRODUCT is cut to eight characters.
inline constexpr std::array<std::string_view, 13> RW_NAMES = {
    "MINLOC", "MAXLOC", "COUNT", "ALL", "ANY", "MINVAL", "MAXVAL",
    "SUM", "DOTPRODU", "DOTPRODU", "PRODUCT", "     ", "MATMUL"};
inline constexpr int RW_RENAMABLE_LAST = 11;  // bits 1..11: the reductions

// Whether the intrinsic of bit may be written in the unit. When the bit is
// set for a local variable that can take another name (Fortran 90 output
// of a Fortran 77 unit; not a dummy argument, COMMON or NAMELIST member;
// no INCLUDE in the unit), the variable is renamed and the bit cleared.
bool freeReservedName(int bit);

}  // namespace zolt
