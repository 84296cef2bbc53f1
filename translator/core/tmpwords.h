// Words of the output writer that the temporaries' renderer reads: the
// writer sets the case word when it applies the case choice and raises
// NOTEMPS around a MODULE's own declarations. No writer raises STORSECT:
// shared work arrays are written whole.
#pragma once

namespace zolt {

struct WriterTempWords {
    int CASEWD = 0;         // 2: names are written in lower case
    bool STORSECT = false;  // a temporary sharing a work array is written as its section
    bool NOTEMPS = false;   // the declarations being ended need no temporaries (a MODULE's own)
};

extern WriterTempWords WTW;

// Load state: upper-case names, temporaries written whole and needed.
void resetWriterTempWords();

}  // namespace zolt
