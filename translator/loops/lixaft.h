// Loop-index query and peeling of the loop restructurer.
#pragma once

namespace zolt {

// True when the loop's index value may be used after the loop, false when
// it is dead there. The answer is kept in DOBIT3 (bit 31 false, bit 30
// true), so the flow is asked once per loop.
bool LIXAFT(int loop);

// Peels count iterations off the front (side 1) or the back of the loop as
// straight code after XIL entry `after`; 1 when exactly that many were
// peeled, -1 (and nothing changed) when not. Built with the unroller
// (loops/unrpass.cpp).
int LPPEEL(int count, int side, int loop, int after);

}  // namespace zolt
