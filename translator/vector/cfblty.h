// Conformability pass over the array statements of the current range.
// Least form until the pass is built: the range is not checked, so the
// loop is given up.
#pragma once

namespace zolt {

void CFBLTY();

}  // namespace zolt
