// Statement writers of the constructs that have no Fortran 77 form: DO
// WHILE, SELECT CASE with its CASE, CASE DEFAULT and END SELECT, and the
// ALLOCATE and DEALLOCATE statements of the program.
#pragma once

namespace zolt {

// Writes entry e of opcode op into the statement buffer; true when the
// driver is to flush it.
bool writeBlockStatement(int e, int op, int p1, int p2, int p3);

// The opcodes writeBlockStatement writes.
bool isBlockStatement(int op);

}  // namespace zolt
