// Table dumps into the listing. Least forms until the dumps are built: they
// print nothing.
#pragma once

namespace zolt {

void XILDMP();                    // the XIL over the current range
void EXPDMP(int first, int last); // expression table entries
void DODUMP();                    // the DO-loop table from DONEST
void DMPSO();                     // the stride/offset table
void DMPSYM(int k);               // symbols: 0 all, k one, -k eleven from k
void DMPCON();                    // the constant table
void DMPAD();                     // the array dimension table
void DMPSF();                     // the statement function table

}  // namespace zolt
