// The declaration part of a unit written in Fortran 90 form from the
// symbol table: classified into sections, each under its comment box, then
// the declaration statements that are not regenerated (FORMAT, DATA,
// NAMELIST, EQUIVALENCE, ENTRY, echoed lines) in source order.
#pragma once

#include <string>

#include "core/dpwords.h"

namespace zolt {

// Writes the declaration part from XIL entry `entry` (the declarations
// entry); on return entry is the entry that ended the statement walk.
void F90DECL(int& entry, int file);

// The DATA statement of one object list and its value list (expression
// ids of an XDATA3 entry), formed but not yet put out.
void dataStatement(int objects, int values);

// The line of the INCLUDE at XIL entry e in a regenerated declaration
// part: none when its declarations come from modules, else the file's
// name, or under -xh that of its rewritten counterpart, written first.
void includeLine(int e);

// Why the declaration part of the unit starting at XIL entry `entry`
// cannot be written in Fortran 90 form (empty when it can; at most 16
// characters, the insert of the message that says so); a unit that cannot
// takes the copy path, so that no declaration is lost.
std::string declPartRefusal(int entry);

// Why the unit's heading cannot be written from its symbol (a RECURSIVE
// or RESULT of Fortran 77 source would be lost); empty when it can.
std::string headingRefusal();

// A record of the extension passed whole to procedure proc (to any
// procedure when proc is 0) by a statement of the unit: the callee, whose
// dummy is of the record's structure, gets no interface file.
bool recordPassedTo(int proc);

// The unit has a record of the extension: without one, recordPassedTo is
// false for every procedure.
bool unitHasRecords();

// The letters of the declaration-writing word: true while the sections
// are written.

}  // namespace zolt
