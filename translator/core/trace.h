// Routine trace stack. A traced routine registers with one line at its top:
//     Trace trace{"MESVOT", TraceClass::Major};
// The guard calls DBGENT on entry and DBGEXT at every return when the word
// of its class (TRCALL ordinary, TRCMAJ major) or DBGMODE is on.
#pragma once

#include <string_view>

#include "core/options.h"

namespace zolt {

inline constexpr int RTNSTK_SLOTS = 20;

struct RoutineStack {
    char RTNSTK[RTNSTK_SLOTS + 1][8] = {};  // slot 1 outermost; names blank-padded
    int RTNDEP = 0;                         // occupied slots
    int overflow = 0;                       // levels entered beyond the last slot
};

extern RoutineStack RSTK;

// Load state: no routine entered.
void resetRoutineStack();

// Traces the entry to a routine: its name pushed on the routine stack (a name
// found on it already drops the levels above, reported as a missing exit) and
// the stack listed; the monitor is called in debugging mode.
void DBGENT(std::string_view name);
// Traces the exit from a routine: its level popped (a name not on top is
// reported and the stack cut back to it) and the stack listed; the monitor is
// called in debugging mode.
void DBGEXT(std::string_view name);

// Lists the whole stack (" ROUTINE STACK - " and the names) in the listing.
void listRoutineStack();

// The stack's slot k as an 8-character name.
std::string_view rtnSlot(int k);

enum class TraceClass { Ordinary, Major };

#ifdef ZOLT_NO_TRACE
// The shipped build: the guards compile to nothing.
constexpr bool traceWanted(TraceClass) { return false; }
#else
// True when routines of that class are traced: in debugging mode, or under
// their trace switch.
inline bool traceWanted(TraceClass c) {
    return OPT.DBGMODE || (c == TraceClass::Major ? OPT.TRCMAJ : OPT.TRCALL);
}
#endif

class Trace {
public:
    explicit Trace(std::string_view name, TraceClass c = TraceClass::Ordinary)
        : name_(name), class_(c) {
        if (traceWanted(class_)) DBGENT(name_);
    }
    ~Trace() {
        if (traceWanted(class_)) DBGEXT(name_);
    }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

private:
    std::string_view name_;
    TraceClass class_;
};

}  // namespace zolt
