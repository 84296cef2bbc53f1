// Integer constants propagated along the flow graph: uses reached only by
// one assignment of a constant take the constant, the assignment goes
// when no use remains, and DATA-initialised integers never redefined give
// their value to every use.
#pragma once

namespace zolt {

// Flag of BITS1: a constant was substituted in the statement (the
// decided-IF pruning of a whole unit looks only at these statements).

// The propagation; mode true lets definitions be deleted. Returns true when
// a statement changed (the flow graph then needs a rebuild).
bool GCPROP(bool mode);
// The DATA value of an integer scalar that the executable part never
// defines (no assignment, no actual argument): its constant-table
// position, 0 when the symbol is no such constant.
int dataConstant(int sym);
// Forward propagation from the definition entry; stop becomes 1 when the
// whole propagation must end.
void GCPTRF(int defEntry, int& stop, bool mode);
// True when every backward path from block use reaches block def without
// meeting another definition, an actual-argument entry or (for a variable
// a callee may see) a call. Cautious answer: false.
bool GCPTRB(int use, int def);
// Substitutes the constant in the operands of one statement.
void GCPSUB(int entry);
// The expression or SOTB string with the variable replaced; id is updated.
void SBCNEX(int& id, bool list = false);
// The same for a SOTB string (negated id kept negated); a string that calls
// a function leaves the variable and forbids deleting its definition.
void SBCNSO(int& id);
// result := 1 when the symbol has a use or definition between the XPROCD
// of the internal procedure (its symbol) and its XEPROC, else 0; the search
// for the procedure starts where the last one found its own.
void GCPINTSB(int sym, int procedure, int& result);

}  // namespace zolt
