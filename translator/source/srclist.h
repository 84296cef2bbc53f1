// Source listing of a unit: LOUTLN lists the line just stored in the echo
// store, LOUTRC lists the whole unit with its loop margin.
#pragma once

namespace zolt {

// Lists the line just stored in the echo store, when the listing shows
// source lines (included lines marked).
void LOUTLN();
// Lists the whole unit, numbered, with a margin of bars showing its loops
// (no margin past the lines that can be marked); included lines only when
// asked for.
void LOUTRC();

// Lists the unit's lines stored in echo lines 1..echoCount one by one, as
// LOUTLN lists each, numbered as the messages number them (a line split
// at ";" is one line).
void listStoredLines(int echoCount);

}  // namespace zolt
