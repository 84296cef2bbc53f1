// Masks that depend only on the loop index.
// Least form until index masks are built: gives the loop up silently.
#pragma once

namespace zolt {

void VCIXTS();

}  // namespace zolt
