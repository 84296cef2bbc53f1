// COMMON and NAMELIST statements: one grammar of lists each headed by a
// name between slashes. COMMON members go to their block in the COMMON
// table with storage class COMMON; a namelist group's members are kept as
// one SFTB string of identifiers at the group's Ptkd.
#pragma once

namespace zolt {

inline constexpr int ECOMMN_COMMON = 0;
inline constexpr int ECOMMN_NAMELIST = 3;

// Reads one COMMON (mode 0) or NAMELIST (mode 3) statement.
void ECOMMN(int mode);

}  // namespace zolt
