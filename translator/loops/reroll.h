// Re-rolling of hand-unrolled loop bodies.
// Least form until re-rolling is built: the body stays as it is.
#pragma once

namespace zolt {

void REROLL(int mode);

}  // namespace zolt
