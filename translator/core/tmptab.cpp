#include "core/tmptab.h"

namespace zolt {

Tmptab TMPTAB;

void resetTmptab() {
    static const Tmptab fresh{};
    TMPTAB = fresh;
}

}  // namespace zolt
