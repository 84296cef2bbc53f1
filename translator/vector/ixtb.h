// The scalar table IXTB of the loop under translation.
// Least forms until the index table of the vector expressions is built:
// IXADD enters nothing, the others give the loop up silently.
#pragma once

namespace zolt {

// Enters the loop index with its start and increment strings.
void IXADD(int index, int start, int increment);
// Induction scalars of the working copy.
void IXSELF();
// Last values of scalars; status 0 when done.
void IXLAST(int& status);

}  // namespace zolt
