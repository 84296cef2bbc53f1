// Input files: the include depth, the file table of the current input file
// and the number of the file open at each include level.
#pragma once

#include <string>

#include "driver/srcread.h"

namespace zolt {

inline constexpr int FILTAB_MAX = 500;
inline constexpr int FILE_NAME_LEN = 80;

struct InputFiles {
    int INCDEP = 0;  // include depth: 1 for the input file
    int FILNUM[INCLUDE_DEPTH_MAX + 1] = {};  // file number open at each level 0..17
    int FILCNT = 0;
    std::string FILNAM[FILTAB_MAX + 1];      // names 1..FILCNT, blank-padded to 80
    InputFiles() {
        for (std::string& s : FILNAM) s.assign(FILE_NAME_LEN, ' ');
    }
};

extern InputFiles INF;

void resetInputFiles();

// The file number of the current include level (0 outside 0..17).
inline int currentFile() {
    return INF.INCDEP >= 0 && INF.INCDEP <= INCLUDE_DEPTH_MAX ? INF.FILNUM[INF.INCDEP] : 0;
}

}  // namespace zolt
