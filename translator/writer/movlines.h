// Copy-through preparation: every translated region widened to whole
// source lines and whole block constructs.
#pragma once

namespace zolt {

// The smallest range around first..last that starts and ends on source-line
// boundaries and holds only complete blocks; line is the source line of
// outFirst.
void XMVLIN(int first, int last, int& outFirst, int& outLast, int& line);

}  // namespace zolt
