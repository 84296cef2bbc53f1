#include "core/dotb.h"

namespace zolt {

Dotb DOTB;

void resetDotb() {
    static const Dotb fresh{};
    DOTB = fresh;
    DO(NEXT, 1) = -1;
    DO(NXTP, 1) = -1;
}

}  // namespace zolt
