// The order table ORDT of the vectoriser: loop-index orders, each a length
// word followed by that many loop numbers. Least form until the vectoriser
// is built: the table and the copy of an order for a copied nest.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int ORDT_MAX = 4000;

struct OrderTable {
    int fill = 0;                          // last word in use
    std::int32_t W[ORDT_MAX + 1] = {};     // entries from position 1
};

extern OrderTable ORDT;

void resetOrderTable();

// The position of the index order of the loop, entered when new. The least
// form enters no order and gives 0.
int CFENOR(int loop);

// The position of the order of the count loops listed, found equal or
// entered anew; 0 when the table has no room.
int CFENOR(const std::int32_t* loops, int count);

// The position of a copy of order entry `order` in which every loop is
// replaced by its copy (DO-table column 21); 0 for 0, the order itself when
// the table has no room.
int CFDOCP(int order);

}  // namespace zolt
