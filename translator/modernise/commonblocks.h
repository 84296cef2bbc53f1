// COMMON blocks in a declaration part written in Fortran 90 form. Least
// form until COMMON include files and COMMON-block modules are built: each
// block stays inline, its members declared in entity form and followed by
// the block's COMMON statement.
#pragma once

namespace zolt {

// The unit's COMMON blocks; status 0 when they were written.
void F90DCCOM(int& status, int file);

}  // namespace zolt
