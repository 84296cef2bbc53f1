// The unit summary: after every unit SUMMRY counts the unit's loops,
// writes its messages and loops lines on the listing and the terminal, and
// adds the unit's message counters to the run totals on which the exit
// status rests.
#pragma once

#include <string>

#include "core/msg.h"

namespace zolt {

struct RunTotals {
    int TOTAL[MSG_TYPES + 1] = {};  // messages of each type in the run
    int UNITS = 0;                  // units summarised
};

extern RunTotals RTOT;

// Load state: no units, no messages counted.
void resetRunTotals();

// Loops of the unit's report chain: examined, and translated of them.
void countLoops(int& examined, int& translated);

// The loops line: name, " Loops: ", examined, " examined, ", translated,
// " translated".
std::string loopsLine(const std::string& name, int examined, int translated);

// The unit's summary: the loop table, the messages and loops lines on the
// listing (and the loops line on the terminal under the unit-names
// switch), the unit's message counts added to the run totals.
void SUMMRY();

// The per-loop optimisation table of the unit on the listing.
void PRLSUM();

}  // namespace zolt
