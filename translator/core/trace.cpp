/*
 * Keeps the stack of traced routines and prints it in the listing as they are entered and left.
 * DBGENT and DBGEXT take the same path: filter the name, count a listing line, work out the new
 * depth in a local and list the stack to that depth. Only then do they store the depth in RTNDEP
 * and, in debugging mode, call the monitor, so a listRoutineStack made from there shows the new
 * state.
 */
#include "core/trace.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/listing.h"
#include "core/monitor.h"
#include "core/units.h"

namespace zolt {

RoutineStack RSTK;

void resetRoutineStack() { RSTK = RoutineStack{}; }

namespace {

using Name8 = std::array<char, 8>;

// Names that agree in their first 8 characters give the same slot name, so the stack cannot tell
// such routines apart.
Name8 workName(std::string_view name) {
    Name8 w;
    w.fill(' ');
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 8), w.begin());
    return w;
}

bool slotIs(int k, const Name8& w) { return std::memcmp(RSTK.RTNSTK[k], w.data(), 8) == 0; }

void storeSlot(int k, const Name8& w) { std::memcpy(RSTK.RTNSTK[k], w.data(), 8); }

// The filter both trace routines start with.
bool passesFilter(std::string_view name) {
    if (OPT.DBGMODE) return true;
    if (!OPT.DBGDMP) return false;
    if (OPT.TRCALL && OPT.TRCMAJ) return true;
    // Outside debugging mode a TDY name passes only with both switches on. Entry and exit share
    // this test, so under unchanged switches a skipped entry has its exit skipped too.
    return name.substr(0, 3) != "TDY";
}

void countLine() {
    if (LST.LSTLIN + 1 > OPT.PAGE) NEWPAG();
    LST.LSTLIN += 1;
}

// Fourteen names go on a line, and further lines are indented by the width of the head: a full
// stack of 20 gives lines of 14 and 6.
void writeNames(std::string head, int from, int to) {
    std::string line = head;
    int onLine = 0;
    for (int k = from; k <= to; ++k) {
        if (onLine == 14) {
            LSTUNIT.line(line);
            line = std::string(head.size(), ' ');
            onLine = 0;
        }
        line.append(rtnSlot(k));
        line.append("  ");
        ++onLine;
    }
    LSTUNIT.line(line);
}

// Lists the stack under the given depth.
void listStack(int depth) {
    if (!(OPT.TRCALL || OPT.TRCMAJ)) return;
    // Depth 9 lists slots 4 to 9, the six innermost.
    if (OPT.DBGMODE && depth > 6)
        writeNames(" ROUTINE STACK ... ", depth - 5, depth);
    else
        writeNames(" ROUTINE STACK - ", 1, depth);
}

}  // namespace

void listRoutineStack() { writeNames(" ROUTINE STACK - ", 1, RSTK.RTNDEP); }

// The view points into RSTK itself, so its text changes when the slot is stored again; k is not
// checked.
std::string_view rtnSlot(int k) { return std::string_view(RSTK.RTNSTK[k], 8); }

void DBGENT(std::string_view name) {
    if (!passesFilter(name)) return;
    Name8 w = workName(name);
    countLine();
    int depth = RSTK.RTNDEP;
    for (int k = 1; k <= depth; ++k) {
        if (slotIs(k, w)) {
            if (OPT.TRCALL || OPT.TRCMAJ) {
                LSTUNIT.line(" *** ERROR IN TRACE STACK -");
                LSTUNIT.line(" *** MISSING E1/E2 IN " + std::string(w.data(), 8));
            }
            // With A, B, C stacked, entering B cuts the depth to 1, and the push below puts B back
            // in slot 2.
            depth = k - 1;
            break;
        }
    }
    if (depth == RTNSTK_SLOTS) {
        // Levels beyond the last slot are only counted; their exits pop the count.
        RSTK.overflow += 1;
    } else {
        depth += 1;
        storeSlot(depth, w);
    }
    listStack(depth);
    RSTK.RTNDEP = depth;
    if (OPT.DBGMODE) DBGCMD(name, 2);
}

void DBGEXT(std::string_view name) {
    if (!passesFilter(name)) return;
    if (RSTK.RTNDEP <= 0) return;
    Name8 w = workName(name);
    countLine();
    int depth = RSTK.RTNDEP;
    if (RSTK.overflow > 0) {
        // No name is compared here, because a level beyond the last slot was never stored.
        RSTK.overflow -= 1;
    } else if (slotIs(depth, w)) {
        depth -= 1;
    } else {
        if (OPT.TRCALL || OPT.TRCMAJ) {
            LSTUNIT.line(" **** ERROR IN TRACE STACK - ");
            LSTUNIT.line(" *** MISSING E1/E2 IN " + std::string(rtnSlot(depth)));
        }
        // With A, B, C stacked, an exit from A matches at k = 1 and empties the stack; a name
        // found nowhere leaves the depth as it was.
        for (int k = 1; k <= RSTK.RTNDEP - 1; ++k) {
            if (slotIs(k, w)) {
                depth = k - 1;
                break;
            }
        }
    }
    listStack(depth);
    RSTK.RTNDEP = depth;
    if (OPT.DBGMODE) DBGCMD(name, 3);
}

}  // namespace zolt
