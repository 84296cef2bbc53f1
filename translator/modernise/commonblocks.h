// COMMON blocks of a declaration part written in Fortran 90 form: each
// block inline in the unit (a COMMON statement and one type statement per
// type), or under -xi in an include file of its own that the unit names in
// an INCLUDE line. An existing include file of a candidate name is read
// back and reused when it declares the same block, so that units sharing a
// block share one file.
#pragma once

#include <functional>
#include <string>

namespace zolt {

inline constexpr int CMNINC_TRIES = 9;  // NAME_c.1.inc .. NAME_c.9.inc

// The unit's COMMON blocks (file: the include file written under -xh
// without -xm); status -3 at entry, afterwards the result of the last
// comparison (-1 or 4).
void F90DCCOM(int& status, int file);

// How a block's include file is named and tried: the number of names,
// the try number on the first name too, declarations inline when a file of
// a candidate name cannot be read back.
struct BlockFileForm {
    int tries;
    bool numberFirst;
    bool inlineOnFailedRead;
};

// Places COMMON table run r in an include file: an existing file of a
// candidate name that declares the same block is reused, else the first
// free name is written by writeFile; the unit gets the INCLUDE line. False
// when the declarations are to go inline (message 41 "DCRCOM-NTRIES" when
// every name was taken).
bool placeBlockInFile(int r, const BlockFileForm& form, const std::function<void()>& writeFile, int& status);

// Compares the block of COMMON table run k with the block read back from
// an include file; status 4 when equal, -1 when not.
void CMPCMN(int k, int top, int& status, int filter);

// The include file name of a block or constant: its name lowered, the
// suffix ("_c" or "_p"), the try number after a "." from try 2 on (from
// try 1 with numberFirst), ".inc".
std::string includeFileName(const std::string& name, const char* suffix, int k, bool numberFirst);

// Writes "INCLUDE 'name'" into the unit's output.
void includeLine(const std::string& name);

}  // namespace zolt
