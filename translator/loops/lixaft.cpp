#include "loops/lixaft.h"

#include "core/dotb.h"
#include "core/symbits.h"
#include "core/trace.h"

namespace zolt {

bool LIXAFT(int loop) {
    Trace trace{"LIXAFT"};
    if (loop < 1 || loop > DOTB_MAX) return true;
    const std::int32_t bits = DO(DOBIT3, loop);
    if (bitOn(bits, 31)) return false;
    return true;
}

int LPPEEL(int, int, int, int) {
    Trace trace{"LPPEEL"};
    return -1;
}

}  // namespace zolt
