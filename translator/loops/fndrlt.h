// Relation lookup in the relation table of the directives.
#pragma once

namespace zolt {

// The entry with operands (a, b) in this order (result k > 0), in the
// opposite order (result -k), or none (0). While RELLOOP is on only entries
// of the next loop count.
void FNDRLT(int a, int b, int& result);

}  // namespace zolt
