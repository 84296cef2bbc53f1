// The file table: the input file and its include files as numbered for
// messages and the XIL, with the include stack's open files.
#pragma once

#include <cstdio>
#include <string>

#include "core/readwords.h"

namespace zolt {

inline constexpr int FILTAB_MAX = 500;
inline constexpr int FILE_NAME_LEN = 80;
inline constexpr int INCLUDE_NAME_LEN = 200;  // include name text
inline constexpr int INCLUDE_NAME_SHOWN = 32;  // handed back to the reader
inline constexpr int LINE_BREAKS_MAX = 18;
inline constexpr int RECORD_LEN = 132;

// The unit of each include level: 1 for the input file, 10 to 24 for
// levels 2 to 16, 27 for level 17. Command files use levels 1 to 9.
inline constexpr int INCUNIT[INCLUDE_DEPTH_MAX + 1] = {0,  1,  10, 11, 12, 13, 14, 15, 16,
                                                       17, 18, 19, 20, 21, 22, 23, 24, 27};

struct InputFiles {
    int INCDEP = 0;  // include depth: 1 for the input file
    int FILNUM[INCLUDE_DEPTH_MAX + 1] = {};  // file number open at each level 0..17
    int FILCNT = 0;
    std::string FILNAM[FILTAB_MAX + 1];      // names 1..FILCNT, blank-padded to 80; the rest unset
    std::FILE* LEVFIL[INCLUDE_DEPTH_MAX + 1] = {};  // the file open at each level 1..17

    std::string CURNAM;  // the input file's name as named, for headings and messages
    std::string INPDIR;  // the name up to its last "/" or "\" (excluded); empty when none
    std::string BASNAM;  // the name after it (the whole name when it holds none)
    std::string INCNAM;  // name built from the last INCLUDE line
    bool NOTINC = false;  // the last INCLUDE line was not of the accepted form
    int NOTFND = 0;       // input files of the run not found, not read or refused

    // Include line offsets of GETLNM: break points and their offsets.
    int NBRK = 0;
    int BRKLIN[LINE_BREAKS_MAX + 1] = {};
    int BRKOFF[LINE_BREAKS_MAX + 1] = {};
};

extern InputFiles INF;

// Closes every open input and include file and empties the table.
void resetInputFiles();

// The file number of the current include level (0 outside 0..17).
inline int currentFile() {
    return INF.INCDEP >= 0 && INF.INCDEP <= INCLUDE_DEPTH_MAX ? INF.FILNUM[INF.INCDEP] : 0;
}

// The name of entry f of the file table, up to its first blank.
std::string fileTableName(int f);

// The file-table number of the include file whose XINCLD entry is e (0
// when it is not in the table).
int includeFileNumber(int e);

}  // namespace zolt
