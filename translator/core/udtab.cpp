#include "core/udtab.h"

namespace zolt {

UdTab UDT;

void resetUdTab() {
    static const UdTab fresh{};
    UDT = fresh;
}

}  // namespace zolt
