#pragma once

namespace zolt {

// Every process-wide table and word back to its state at program load.
void resetProcessState();

}  // namespace zolt
