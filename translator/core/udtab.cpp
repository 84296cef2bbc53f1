/*
 * Holds the shared UDT and resets it whole or per unit.
 */
#include "core/udtab.h"

#include <algorithm>

#include "core/colclear.h"

namespace zolt {

UdTab UDT;

void resetUdTab() {
    static const UdTab fresh{};
    UDT = fresh;
}

void clearUdTabUnit() {
    // The larger mark bounds the clearing, so both are zeroed only afterwards.
    const int high = std::max(UDT.high, UDT.count);
    for (auto* column : {&UDT.LINK, &UDT.ARG, &UDT.LINE, &UDT.BBLK, &UDT.SPNT}) clearFront(*column, high);
    UDT.count = 0;
    UDT.high = 0;
}

}  // namespace zolt
