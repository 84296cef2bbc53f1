// The passes the scalariser runs over a whole unit once its blocks are
// done: clean-up of empty and trivial generated constructs, the
// dependence-free mark of generated loops and their entry into the chain
// the loop pass walks.
#pragma once

namespace zolt {

// Removes generated loops that are empty or run once, IF blocks and ELSE
// branches that became empty, and empty translated regions.
void ASXCLN();

// Removes the generated loop of the XDO entry E when it runs once or its
// body does not depend on it; E becomes 0 when the loop was removed.
void AS1TRP(int& E);

// Clears the DEPCHK directive bit of every generated loop.
void ASNODEP();

// Puts the generated loops on the report chain in statement order.
void ASDOSM();

}  // namespace zolt
