// Gather/scatter loops.
// Least form until sparse loops are built: the copy stays as it is.
#pragma once

namespace zolt {

void SPARSE();

}  // namespace zolt
