// Named constants that declarations need: CMPARM marks every PARAMETER
// that the bounds of an array or the length of a dummy character object
// names, directly or through the values of other PARAMETERs; F90DCPRM
// writes the marked ones in dependency order, inline or, under -xi, each in
// an include file of its own named after it (an existing equal file is
// reused).
#pragma once

#include <functional>

namespace zolt {

inline constexpr int CMPARM_LIST_MAX = 2501;
inline constexpr int PRMINC_TRIES = 9;

// Marks the PARAMETERs of the unit that declarations need.
void CMPARM();

// Marks sym needed (and needed by a dummy's declaration for class 4 or a
// dummy symbol); appends it to the list when a mark was new. False (message
// 11) when the list is full.
bool CMPARX(int sym, int& count, int* list, int storageClass);

// How a PARAMETER's include file is tried: the number of names, the
// message insert when every name was taken, and the test that the file
// just read back declares the constant as the unit does.
struct ParamFileForm {
    int tries;
    const char* ntries;
    bool (*equal)(int sym);
};

// Places PARAMETER s in an include file named after it: an existing equal
// file is reused, else the first free name is written by write (its
// status); the unit gets the INCLUDE line and s is marked declared. False
// when the declaration is to go inline, or with a non-zero status when
// write failed.
bool placeParameterInFile(int s, const ParamFileForm& form, const std::function<void(int&)>& write, int& status);

// Two value words of named constants are equal: the same number, or (both
// below 0) stored token strings of the same tokens.
bool sameValueWord(int a, int b);

// Writes the marked PARAMETERs of file `file`; status -3 at entry, 0 after,
// or the declaration writer's non-zero status.
void F90DCPRM(int& status, int file);

}  // namespace zolt
