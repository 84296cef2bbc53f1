// Two-version code of a translated loop under a run-time test.
// Least form until two-version loops are built.
#pragma once

namespace zolt {

// A translated loop that needs a run-time test (a dependence condition or
// an ALTCODE value) is put back to its untranslated code, since no test is
// made; every other loop is left alone.
void ALTCOD(int loop);

}  // namespace zolt
