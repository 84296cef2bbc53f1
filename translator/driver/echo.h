// Echo store: every source line of the current unit as read.
#pragma once

namespace zolt {

struct EchoStore {
    int EKOCNT = 0;  // lines stored for the current unit
};

extern EchoStore EKO;

void resetEchoStore();

}  // namespace zolt
