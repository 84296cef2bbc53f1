// Pieces of Fortran 90 entity declarations: one entity with its bounds and
// character length, its initial value, and the Structures section (derived
// types, record structures and entities of derived types in source order).
#pragma once

namespace zolt {

// Mode 0: name, bounds and length; 1: name and length; 2: name and bounds;
// 3: the bounds only.
void F90DCENT(int sym, int mode);

// " = " and the initial value when the symbol has one.
void F90DCINT(int sym);

// The Structures section from XIL entry `entry` up to the end of the
// declarations, for file number `file`.
void F90DCLST(int entry, int file);

// The whole definition of structure or derived type sym: header,
// SEQUENCE, one declaration per member, END line.
void F90DCSTR(int sym);

// A stored expression (negated position: SFTB) written through the
// expression writer.
void writeStoredExpr(int sftbPos);

}  // namespace zolt
