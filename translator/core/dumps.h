// Table dumps into the listing, for developers: a title, column headings and
// one line per entry, with page accounting. The monitor calls them by
// command letter; the phases call them under their dump switches.
#pragma once

#include <string_view>

namespace zolt {

// Tables of the core and of the driver.
void DMPSYM(int k);               // symbols: 0 all (then the COMMON table), k one, -k eleven from k
void DMPSBITS(int k);             // names of the attribute bits set in symbol k (terminal)
void DMPCMN();                    // the COMMON table
void DMPAD();                     // the array dimension table
void XILDMP();                    // the XIL over the current range
void DODUMP();                    // the DO-loop table along its chain from DONEST
void DODUMR();                    // the DO-loop table in slot order, linkage columns
void DMPTMP();                    // array temporaries, then the order table
void DMPST();                     // scalar temporaries
void FILDMP();                    // the file table

// Tables of the other subsystems.
void EXPDMP(int first, int last); // expression table entries at positions first..last
void DMPCON(int k = 0);           // constants: 0 all, else the one at position k
void DMPSF(int k = -1);           // statement function table: below 1 all, else the entry at k
void DMPSO();                     // the stride/offset table
void DMPIFC();                    // the interface table
void ARDDMP();                    // the array table
void DMPORD();                    // the order table, while DBGDMP is on
void IXDUMP();                    // the index table
void DMPCSE(int k);               // common subexpression tables, entries 1..k
void DMP4AL();                    // the FORALL table
void DMPSHP();                    // the shape table
void DMPPRI();                    // operator priorities of 79 tokens from NEQUAL (terminal)

}  // namespace zolt
