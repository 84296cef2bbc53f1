// PUBLIC, PRIVATE and SEQUENCE statements of the declaration part.
#pragma once

namespace zolt {

// Access codes of the XDTYPE entry of a statement without a list.
inline constexpr int ACC_PRIVATE = 2, ACC_PUBLIC = 3, ACC_SEQUENCE = 11;
inline constexpr int IFTAB_OVERFLOWED = -99;  // interface count after message 579

// position: the character after the keyword (and after "::").
void F90ACCES(int position);

}  // namespace zolt
