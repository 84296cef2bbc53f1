// Interactive debugging monitor: in debugging mode it is entered at the end
// of start-up, at the top and bottom of traced routines and when the
// vectoriser starts on a loop; at a break it reads commands from standard
// input to set break points, step and dump tables.
#pragma once

#include <string>
#include <string_view>

namespace zolt {

inline constexpr int BRK_ENTRIES = 10;
inline constexpr int BRK_NAME_LEN = 10;   // a break name as read
inline constexpr int BRK_NAME_KEPT = 9;   // characters of it stored
inline constexpr int NO_LOOP_BREAK = -999;

// Entry codes.
inline constexpr int MON_START = 1, MON_TOP = 2, MON_BOTTOM = 3, MON_LOOP = 4;

struct MonitorState {
    std::string BRKNAM[BRK_ENTRIES + 1];  // 10 characters each; all blank = free
    bool BRKTOP[BRK_ENTRIES + 1] = {};    // break at the top (else the bottom)
    int BRKNXT = 1;                       // entry a break fills when none is free
    int BRKLAB = NO_LOOP_BREAK;           // loop-label break
    int BRKLIN = NO_LOOP_BREAK;           // loop-line break
    bool step = false;                    // n: break at the next entry
    bool stepBottom = false;              // z: break at the next listed bottom
    bool help = false;                    // show the menu at the next prompt
    std::string CURRTN;                   // routine at the entry, 10 characters
    // Standard input ended: the monitor is not entered again in this run.
    bool inputEnded = false;
    // The loop about to be translated, stored by the vectoriser before it
    // enters the monitor: its label, index symbol and DO statement line.
    int DBGLAB = 0;
    int DBGIDX = 0;
    int DBGLIN = 0;

    MonitorState();
};

extern MonitorState MON;

// Load state: no breakpoints, commands read from standard input.
void resetMonitor();

// The monitor entry: the caller's name and the entry code.
void DBGCMD(std::string_view name, int code);

// Token-code help on the terminal: the codes and their names.
void DBGTOK();
// Type and kind code help on the terminal.
void DBGTYP();

// Commands come from standard input; tests hand the monitor their lines
// instead (an empty text is an input at its end).
void monitorInputFromText(std::string text);
// Commands read from standard input again.
void monitorInputFromStdin();

}  // namespace zolt
