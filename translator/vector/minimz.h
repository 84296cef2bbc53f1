// Minimisation of synchronised regions.
// Least form until the minimisation is built: the regions stay as they are.
#pragma once

namespace zolt {

void MINIMZ();

}  // namespace zolt
