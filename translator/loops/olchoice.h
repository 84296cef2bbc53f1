// The loop restructurer's count of a whole-nest translation.
// Least form until the loop choice is built: the count only.
#pragma once

namespace zolt {

// Stores 2 in count.
void OLSCNT(int& count);

}  // namespace zolt
