#include "core/bbtab.h"

namespace zolt {

BbTab BBT;

void resetBbTab() {
    static const BbTab fresh{};
    BBT = fresh;
}

}  // namespace zolt
