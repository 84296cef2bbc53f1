// Loop-index query and peeling of the loop restructurer.
// Least forms until the loop restructurer is built.
#pragma once

namespace zolt {

// Whether the loop's index value is needed after the loop. Answers from the
// cached bits of DOBIT3 (bit 30 true, bit 31 false); without a cached
// answer it says true, which keeps the loop.
bool LIXAFT(int loop);

// Peels iterations off the loop in the XIL; negative on failure. The least
// form peels nothing and fails.
int LPPEEL(int a, int b, int loop, int c);

}  // namespace zolt
