// Dumps of the expression tree's node table on the listing unit.
#pragma once

#include <string_view>

namespace zolt {

// " --- TREE DUMP ---", the column heading, then one line per node from 1
// to the node count: NUMBER, VARIETY, LEFT, RIGHT, PARENT.
void TREDMP();

// An empty line and " - tag - ", then the dump.
void TREDMH(std::string_view tag);

}  // namespace zolt
