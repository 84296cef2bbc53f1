// Copy-through of a unit's declaration part: its source lines copied as
// they stand, with the output banner and the called-routine box at the
// declaration mark and, when the unit's storage layout changed, the
// declarations regenerated in place of the source's.
#pragma once

namespace zolt {

// Copies source lines 1..endLine walking the entries from 1 up to the
// unit's XEXEC entry exec.
void copyDeclarationPart(int exec, int endLine);

}  // namespace zolt
