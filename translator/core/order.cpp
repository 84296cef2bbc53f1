#include "core/order.h"

#include "core/dotb.h"
#include "core/trace.h"

namespace zolt {

OrderTable ORDT;

void resetOrderTable() {
    static const OrderTable fresh{};
    ORDT = fresh;
}

int CFENOR(int) {
    Trace trace{"CFENOR"};
    return 0;
}

int CFENOR(const std::int32_t* loops, int count) {
    Trace trace{"CFENOR"};
    if (count < 1) return 0;
    for (int p = 1; p <= ORDT.fill && ORDT.W[p] >= 1; p += ORDT.W[p] + 1) {
        if (ORDT.W[p] != count || p + count > ORDT.fill) continue;
        bool equal = true;
        for (int k = 1; k <= count && equal; ++k) equal = ORDT.W[p + k] == loops[k - 1];
        if (equal) return p;
    }
    if (ORDT.fill + count + 1 > ORDT_MAX) return 0;
    const int p = ORDT.fill + 1;
    ORDT.W[p] = count;
    for (int k = 1; k <= count; ++k) ORDT.W[p + k] = loops[k - 1];
    ORDT.fill = p + count;
    return p;
}

int CFDOCP(int order) {
    Trace trace{"CFDOCP"};
    if (order < 1 || order > ORDT.fill) return 0;
    const int n = ORDT.W[order];
    if (n < 0 || order + n > ORDT.fill || ORDT.fill + n + 1 > ORDT_MAX) return order;
    const int p = ORDT.fill + 1;
    ORDT.W[p] = n;
    for (int k = 1; k <= n; ++k) {
        int loop = ORDT.W[order + k];
        if (loop >= 1 && loop <= DOTB_MAX && DO(21, loop) > 0) loop = DO(21, loop);
        ORDT.W[p + k] = loop;
    }
    ORDT.fill = p + n;
    return p;
}

}  // namespace zolt
