// Interface USE and INCLUDE lines: in the declarations of a unit, one USE
// of the interface module (or one INCLUDE of the interface file) per called
// procedure, after a comment box.
#pragma once

namespace zolt {

// True when the unit's symbol s is a called procedure that gets an
// interface line: the declaration part then leaves it undeclared.
bool interfaceLineFor(int s);

// True when an INTERFACE block of the unit declares s (an interface body
// or a generic name), or s is a procedure of a module the unit uses: it is
// then neither typed, listed as EXTERNAL nor given an interface line.
bool interfaceBodyFor(int s);

// The unit's interface lines; nothing with both -x1 and -x2 off.
void INCINTFS();

}  // namespace zolt
