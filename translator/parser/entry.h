// ENTRY statements among the executable statements (PRNTRY). Those of the
// declaration part go to the headings (ESUBR and EFUNC at position 6).
#pragma once

namespace zolt {

// status 0 when the statement was read, 2 when it is malformed or misplaced.
void PRNTRY(int& status);

}  // namespace zolt
