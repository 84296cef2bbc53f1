// ENTRY statements among the executable statements (PRNTRY). Those of the
// declaration part go to the headings (ESUBR and EFUNC at position 6).
#pragma once

namespace zolt {

// Executable constructs open when an ENTRY statement is read: the
// classifier's IF and CASE depths (the DO depth is the DO-loop table's).
struct OpenConstructs {
    int IFDEPTH = 0;
    int CASEDEPTH = 0;
};
extern OpenConstructs OPENC;

// status 0 when the statement was read, 2 when it is malformed or misplaced.
void PRNTRY(int& status);

}  // namespace zolt
