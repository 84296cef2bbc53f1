// Statement vectorisation of the working copy.
// Least forms until statement vectorisation is built: nothing is
// vectorised and the loop is given up silently.
#pragma once

namespace zolt {

// Vectorises every statement of the working copy.
void VECTRZ();
// Opens a scalar sub-block for the statement about to be appended.
void VSPLIT(int mode);

}  // namespace zolt
