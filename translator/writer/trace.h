// Trace statements of the trace option: list-directed PRINT statements
// that show, while the translated program runs, which unit and source line
// it is at and the values just computed or about to be used.
#pragma once

#include <string>
#include <string_view>

namespace zolt {

inline constexpr int TRACE_PREFIX_LEN = 36;

struct TraceWords {
    // " PRINT *, ' ", the unit name in 8, ", Line nnnnn *  ".
    std::string prefix = std::string(TRACE_PREFIX_LEN, ' ');
};

extern TraceWords TRW;

// The prefix of the unit (its name in 8 characters).
void traceUnitStart(std::string_view unitName);

// The prefix with the line of entry e filled in.
std::string tracePrefix(int e);

// Prints of the scalar dummy arguments at the start of the executable part.
void TDYTRA();

// Prints belonging to the statement of opcode op just written (before an
// IF ... GO TO); next is the entry after it.
void TDYTRC(int op, int p1, int p2, int next);

// The print of a labelled DO loop's end, before its CONTINUE or END DO.
void traceLoopEnd(int label);

}  // namespace zolt
