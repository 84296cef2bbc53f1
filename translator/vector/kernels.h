// Matrix-product kernels of a translated nest.
// Least form until the kernels are built: nothing is marked.
#pragma once

namespace zolt {

void VECKRN(int loop);

}  // namespace zolt
