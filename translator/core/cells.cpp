#include "core/cells.h"

namespace zolt {

int CNVC2I(const Cell* cells, int n, bool& overflow) {
    overflow = false;
    if (n <= 0) return 0;
    int sign = 1;
    int k = 0;
    if (cells[0] == cellOf('-')) {
        sign = -1;
        k = 1;
    } else if (cells[0] == cellOf('+')) {
        k = 1;
    }
    long long value = 0;
    for (; k < n; ++k) {
        value = value * 10 + (charOf(cells[k]) - '0');
        if (value > 2147483647LL) {
            overflow = true;
            return sign * 2147483647;
        }
    }
    return sign * static_cast<int>(value);
}

void UTACHL(std::string_view name, std::string& list, int limit, int& overflow) {
    overflow = 0;
    std::size_t needed = list.size() + name.size() + 1;
    if (needed > static_cast<std::size_t>(limit)) {
        overflow = 1;
        return;
    }
    if (!list.empty()) list.push_back(',');
    list.append(name);
}

}  // namespace zolt
