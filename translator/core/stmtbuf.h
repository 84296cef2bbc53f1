// The statement buffer: the current statement as character cells, without
// blanks outside constants and with letters upper case, ended by the
// end-of-statement mark. The statement reader fills it; the parsers read
// and rewrite it in place.
#pragma once

#include "core/cells.h"

namespace zolt {

inline constexpr int TXT_MAX = 6600;  // cells, end mark included

struct StatementBuffer {
    int NT = 0;                 // cells stored, end marks included; 0 while empty
    Cell TXT[TXT_MAX + 1] = {};  // cells 1..NT
    int label = 0;              // statement label; 0 = none
    bool labelFlag = false;     // a label was taken from the label field
    Cell labelField[5 + 1] = {};  // cells 1..5 of the label field, blank when none
    char keyword[20] = {};      // cells 1..20 as characters, blank padded
    bool zeroEquals = false;    // an "=" outside all parentheses and brackets
    bool zeroComma = false;     // a "," outside all parentheses and brackets
    int closingDepth = 0;       // count of "(" minus ")" at the end of the statement

    // Built at compile time: the buffer lies in the program's data and
    // its pages are touched only as statements fill it.
    constexpr StatementBuffer() {
        for (int k = 1; k <= 5; ++k) labelField[k] = cellOf(' ');
        for (char& c : keyword) c = ' ';
    }
};

extern StatementBuffer STMT;

// Load state: no statement, the buffer blank.
void resetStatementBuffer();

}  // namespace zolt
