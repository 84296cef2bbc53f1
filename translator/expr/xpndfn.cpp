#include "expr/xpndfn.h"

namespace zolt {

HoistList HOIST;

void resetHoistList() {
    static const HoistList fresh{};
    HOIST = fresh;
}

// Not expanded: the reference stays a call.
void XPNDFN(int POSITION, int& END) {
    (void)POSITION;
    if (END > 0) END = -END;
}

}  // namespace zolt
