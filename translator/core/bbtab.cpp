#include "core/bbtab.h"

namespace zolt {

FlowWords FLW;

void resetFlowWords() { FLW = FlowWords{}; }

BbTab BBT;

void resetBbTab() {
    static const BbTab fresh{};
    BBT = fresh;
}

}  // namespace zolt
