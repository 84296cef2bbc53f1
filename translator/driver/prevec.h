// Phase 40: the middle-pass chain. Ten passes run in a fixed order, each a
// small driver over the flow, modernisation, loop and scalarisation
// services; the chain stops at the first pass that leaves the chain status
// at -1.
#pragma once

namespace zolt {

// Runs the chain: status 4 when PVWRAPUP completed, else -1.
void SCPREVEC(int& status);

// The passes, in chain order; each sets status to -1 on entry and to 4
// when it completes.

// Arithmetic IFs to IF-GOTOs and the unit's label block picked; the error
// flags cleared.
void PVEARLY(int& status);
// The checks: block structure, procedures, Fortran 90 rules, attributes,
// INTENT of actual arguments, assumed-size arrays; cross-reference marks.
void PVCHECK(int& status);
// The first rewrites: callable-routine marks, initial values and flagged
// DO WHILE loops under the Fortran 77 output switch, Fortran 90 statement
// forms under their switch.
void PVXFORM1(int& status);
// Translation: VAX structures, the Fortran 77 form of the unit, every
// expression examined, COMMON offsets, padding between COMMON arrays and
// EQUIVALENCE removal, each under its switch.
void PVXLATE(int& status);
// The flow graph and use/definition table built, untyped symbols reported,
// the flow checks run and INTENT uses checked.
void PVGFLOW(int& status);
// Redimensioning of arrays under the memory switch.
void PVMEMOPT(int& status);
// Restructuring: IF-GOTOs to block IFs, decided branches pruned, constants
// propagated, IF loops and counted DO loops found (twice at most), GOTOs
// rewritten; the flow graph rebuilt after each change.
void PVFINDXF(int& status);
// Before the optimiser: redimensioning refused with array syntax, array
// syntax scalarised, the Fortran 77 pre-pass, the late restructuring.
void PVPREPO(int& status);
// Optimisation: IFs merged, early unrolling and loop fusion under their
// switches.
void PVOPTIM(int& status);
// The flow graph rebuilt after a fusion; a module with syntax errors leaves
// no module symbol file.
void PVWRAPUP(int& status);

// Dumps the XIL, the expression, DO-loop and symbol tables.
void PVDUMP();

}  // namespace zolt
