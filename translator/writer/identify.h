// The IDENTIFY statement of an array temporary that the vectoriser made an
// alias of other data.
#pragma once

namespace zolt {

// Appends the IDENTIFY statement of XIDTFY entry `entry` to the statement
// being written (the driver flushes it).
void TDYOID(int entry);

}  // namespace zolt
