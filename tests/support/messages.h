// Messages held in the unit's buffer, for tests that check what a routine
// reported: issue them in phase 10 with a listing so that MESOUT keeps them.
#pragma once

#include <string>
#include <string_view>

#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"

namespace zolt::test {

// From now on messages are held in the buffer, as while a unit is read.
inline void holdMessages() {
    OPT.LISTING = true;
    RUN.PHASE = PHASE_SPEC;
    startUnitMessages();
}

// True when a held message has the number and an insert that begins with
// the given text (inserts are kept to 16 characters).
inline bool held(int number, std::string_view insert) {
    for (int i = 1; i <= MSG.NMSG; ++i) {
        const MsgEntry& m = MSG.MSGBUF[i];
        std::string_view kept(m.insert, MSG_INSERT_KEPT);
        if (m.number == number && kept.substr(0, insert.size()) == insert.substr(0, MSG_INSERT_KEPT))
            return true;
    }
    return false;
}

// The number of held messages of that type, number and insert.
inline int heldCount(int type, int number, std::string_view insert) {
    int found = 0;
    for (int k = 1; k <= MSG.NMSG; ++k) {
        const MsgEntry& m = MSG.MSGBUF[k];
        std::string kept(m.insert, MSG_INSERT_KEPT);
        kept.erase(kept.find_last_not_of(' ') + 1);
        found += m.type == type && m.number == number && kept == insert;
    }
    return found;
}

}  // namespace zolt::test
