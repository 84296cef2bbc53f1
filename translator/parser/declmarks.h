// Declaration marks of a unit's XIL: the declaration mark XDECLR where later
// passes insert declarations, XECHO entries for statements copied as
// written, and the joining of two items into one SFTB string.
#pragma once

namespace zolt {

inline constexpr int ADDBLOCK_MAX = 100;  // tokens of a joined string

// Places the declaration mark after the heading and the leading IMPLICIT,
// PARAMETER, FORMAT and ENTRY statements; from Fortran 77 to Fortran 90
// the ENTRY statements before the mark are moved behind it.
void DCLMRK();

// Records the current statement's source lines as an XECHO entry, or
// extends the XECHO entry just made.
void ADDDCL();

// Joins a and b (plain values, or SFTB strings given negated) into one SFTB
// string; its position negated, 0 when the joined string does not fit.
int ADDBLOCK(int a, int b);

// Whether the unit keeps its INCLUDE lines.
bool keepsIncludeLines();

// The source-layout word: source lines keep their places (off while labels
// are renumbered).
bool sourceLayout();

}  // namespace zolt
