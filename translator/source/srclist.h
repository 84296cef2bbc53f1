// Source listing of a unit: LOUTLN lists the line just stored in the echo
// store, LOUTRC lists the whole unit with its loop margin.
#pragma once

namespace zolt {

void LOUTLN();
void LOUTRC();

// Lists the unit's lines stored in echo lines 1..echoCount one by one, as
// LOUTLN lists each, numbered as the messages number them (a line split
// at ";" is one line).
void listStoredLines(int echoCount);

}  // namespace zolt
