// Array dependence analysis over the array table of the loop under
// translation.
// Least form until the dependence verdicts are built: every loop is
// reported dependent.
#pragma once

namespace zolt {

// Reports a dependence: the loop is given up silently.
void DVANLZ();

}  // namespace zolt
