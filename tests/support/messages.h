// Messages held in the unit's buffer, for tests: issue them in phase 10 with
// a listing so that MESOUT keeps them.
#pragma once

#include <string_view>

#include "core/msg.h"
#include "driver/options.h"
#include "driver/runstate.h"

namespace zolt::test {

inline void holdMessages() {
    OPT.LISTING = true;
    RUN.PHASE = PHASE_SPEC;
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

}  // namespace zolt::test
