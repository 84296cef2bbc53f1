// Directive lines: DIRECT carries out the directive in the line record.
// Least form until the directive reader exists: the line record the
// command line fills for -D, and a DIRECT that applies nothing.
#pragma once

#include <string>

namespace zolt {

inline constexpr int LINE_RECORD_LEN = 132;

struct LineRecord {
    std::string LINE = std::string(LINE_RECORD_LEN, ' ');  // columns 1..132
    int LENGTH = 0;                                         // significant length
};

extern LineRecord LREC;

void resetLineRecord();

// Carries out the directive in the line record; record is the recording
// argument (1 from the statement reader and the command line).
void DIRECT(int record);

}  // namespace zolt
