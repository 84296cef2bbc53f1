/*
 * Keeps the shared list JNDL in 1-based arrays, so count is also the index of the last entry.
 */
#include "loops/joinlist.h"

#include "core/dotb.h"

namespace zolt {

JoinedLoops JNDL;

void resetJoinedLoops() { JNDL = JoinedLoops{}; }

bool joinedLoopAdd(int loop, int start) {
    if (JNDL.count >= JOINED_MAX) return false;
    ++JNDL.count;
    JNDL.LOOP[JNDL.count] = loop;
    JNDL.START[JNDL.count] = start;
    return true;
}

int joinedLoopCount() { return JNDL.count; }

int joinedLoop(int k) { return k >= 1 && k <= JNDL.count ? JNDL.LOOP[k] : 0; }

int joinedBodyStart(int k) {
    if (k < 1 || k > JNDL.count) return 0;
    // Falls back to the loop's XST as it stands now, not as it was when added.
    if (JNDL.START[k] != 0) return JNDL.START[k];
    const int L = JNDL.LOOP[k];
    return doSlot(L) ? DO(XST, L) : 0;
}

}  // namespace zolt
