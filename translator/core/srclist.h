// Source listing of a unit: LOUTLN lists the line just stored in the echo
// store, LOUTRC lists the whole unit with its loop margin.
#pragma once

namespace zolt {

void LOUTLN();
void LOUTRC();

}  // namespace zolt
