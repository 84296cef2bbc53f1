#include "core/msg.h"

#include "driver/runstate.h"

namespace zolt {

// Provisional: sets the flags of the type; buffering and printing follow.
void MESOUT(int type, int, std::string_view, int) {
    if (type < MSG_W || type > MSG_N) return;
    if (type == MSG_F && RUN.PHASE == PHASE_OUTPUT) RUN.OUTFATAL = true;
    if (type == MSG_S) RUN.SYNERR = true;
    if (type == MSG_F) RUN.ABANDON = true;
    if (type == MSG_S || type == MSG_F || type == MSG_T) RUN.GIVEUP = true;
}

void MESONE(int type, std::string_view, std::string_view insert, int value, int number, int offset) {
    MESOUT(type, offset == 0 ? 355 : number + offset, insert, value);
}

void MESVOT() {}

}  // namespace zolt
