// Loop-index query and peeling of the loop restructurer.
#pragma once

namespace zolt {

// True when the loop's index value may be used after the loop, false when
// it is dead there. The answer is kept in DOBIT3 (bit 31 false, bit 30
// true), so the flow is asked once per loop.
bool LIXAFT(int loop);

// Peels iterations off the loop in the XIL; negative on failure. The least
// form peels nothing and fails.
int LPPEEL(int a, int b, int loop, int c);

}  // namespace zolt
