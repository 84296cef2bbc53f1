/*
 * Defines the flow-word and block-table globals and their resets: assignment of a fresh object, or
 * per unit a clear bounded by the counts in use.
 */
#include "core/bbtab.h"

#include <algorithm>

#include "core/colclear.h"

namespace zolt {

FlowWords FLW;

void resetFlowWords() { FLW = FlowWords{}; }

BbTab BBT;

void resetBbTab() {
    static const BbTab fresh{};
    BBT = fresh;
}

void clearBbTabUnit() {
    // FLW.BBCNT is part of the bound, so resetFlowWords must not run first.
    const int high = std::max({BBT.high, BBT.predCount, FLW.BBCNT});
    for (auto* column : {&BBT.NPRED, &BBT.UDPNT, &BBT.NUD, &BBT.XTRNL, &BBT.LSCSR, &BBT.RSCSR, &BBT.SEQBG,
                         &BBT.SEQED, &BBT.FIRST, &BBT.LAST})
        clearFront(*column, high);
    clearFront(BBT.REACHED, high);
    clearFront(BBT.PRDBLK, high);
    clearFront(BBT.PNEXT, high);
    BBT.predCount = 0;
    BBT.high = 0;
}

}  // namespace zolt
