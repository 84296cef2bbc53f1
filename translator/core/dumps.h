// Table dumps into the listing. Least forms until the dumps are built: they
// print nothing.
#pragma once

namespace zolt {

void XILDMP();                    // the XIL over the current range
void EXPDMP(int first, int last); // expression table entries
void DODUMP();                    // the DO-loop table from DONEST
void DMPSO();                     // the stride/offset table

}  // namespace zolt
