// ENTRY statements, and NAMELIST statements among the executable
// statements.
#pragma once

namespace zolt {

// ENTRY name (list) of entry e into the statement buffer: name p2, dummy
// list p3 (0 when none).
void writeEntryStatement(int e, int p2, int p3);

// NAMELIST and its list p1 into the statement buffer.
void writeNamelistStatement(int p1);

// Entry e is the source text the parser keeps beside a NAMELIST among the
// executable statements: the NAMELIST entry writes the statement, this
// one nothing.
bool namelistText(int e);

}  // namespace zolt
