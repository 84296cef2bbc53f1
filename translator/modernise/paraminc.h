// Named constants that declarations need: CMPARM marks every PARAMETER
// that the bounds of an array or the length of a dummy character object
// names, directly or through the values of other PARAMETERs; F90DCPRM
// writes the marked ones in dependency order, inline or, under -xi, each in
// an include file of its own named after it (an existing equal file is
// reused).
#pragma once

namespace zolt {

inline constexpr int CMPARM_LIST_MAX = 2501;
inline constexpr int PRMINC_TRIES = 9;

// Marks the PARAMETERs of the unit that declarations need.
void CMPARM();

// Marks sym needed (and needed by a dummy's declaration for class 4 or a
// dummy symbol); appends it to the list when a mark was new. False (message
// 11) when the list is full.
bool CMPARX(int sym, int& count, int* list, int storageClass);

// Writes the marked PARAMETERs of file `file`; status -3 at entry, 0 after,
// or the declaration writer's non-zero status.
void F90DCPRM(int& status, int file);

}  // namespace zolt
