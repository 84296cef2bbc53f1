// SAVE and STATIC (ESAVE), VOLATILE (EVOLAT), EXTERNAL and INTRINSIC
// (ESTLST) statements.
#pragma once

namespace zolt {

inline constexpr int ATTR_SAVE = 5, ATTR_EXTERNAL = 9, ATTR_INTRINSIC = 10;  // XDTYPE P3

// mode 0 SAVE, 1 STATIC.
void ESAVE(int mode);
// The VOLATILE statement in the buffer: each listed variable, function or
// COMMON block (with its members) marked volatile, array bounds read.
void EVOLAT();
// position: the character after the keyword; storageClass 6 EXTERNAL, 5
// INTRINSIC.
void ESTLST(int position, int storageClass);

}  // namespace zolt
