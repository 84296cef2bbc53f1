// Messages held in the unit's buffer, for tests that check what a routine
// reported.
#pragma once

#include <string>
#include <string_view>

#include "core/msg.h"
#include "driver/options.h"
#include "driver/runstate.h"

namespace zolt::test {

// From now on messages are held in the buffer, as while a unit is read.
inline void holdMessages() {
    OPT.LISTING = true;
    RUN.PHASE = PHASE_SPEC;
    startUnitMessages();
}

// The number of held messages of that type, number and insert.
inline int heldCount(int type, int number, std::string_view insert) {
    int found = 0;
    for (int k = 1; k <= MSG.NMSG; ++k) {
        const MsgEntry& m = MSG.MSGBUF[k];
        std::string held(m.insert, MSG_INSERT_KEPT);
        held.erase(held.find_last_not_of(' ') + 1);
        found += m.type == type && m.number == number && held == insert;
    }
    return found;
}

}  // namespace zolt::test
