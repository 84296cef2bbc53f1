// Run-wide words of the main program: the phase under way and the unit
// flags through which errors travel (a fatal message sets a flag; every
// routine that can stop tests the flags after its callees return).
#pragma once

namespace zolt {

// Phase numbers.
inline constexpr int PHASE_STARTUP = 5;
inline constexpr int PHASE_SPEC = 10;
inline constexpr int PHASE_PARSE = 25;
inline constexpr int PHASE_PASSES = 40;
inline constexpr int PHASE_OUTPUT = 60;

struct RunState {
    int PHASE = PHASE_STARTUP;  // phase under way
    bool ENDUNIT = false;       // the unit's END has been read
    bool ENDINPUT = false;      // no input file remains
    bool ABANDON = false;       // unit given up by a fatal message
    bool GIVEUP = false;        // current statement or loop given up
    bool SYNERR = false;        // unit has a syntax or semantic error
    bool OUTFATAL = false;      // fatal message while the output was written
    bool UNITCHG = false;       // a rewrite changed the unit: it is written translated
    bool INTERNAL = false;      // an internal error was reported: the run fails
    bool COPIED = false;        // the unit was copied as read: none of its loops is translated
};

extern RunState RUN;

// Load state: the start-up phase, every flag clear.
void resetRunState();

}  // namespace zolt
