#include "loops/mvsafe.h"

#include "core/trace.h"

namespace zolt {

int MVSAFE(int, int, int, int, const std::int32_t*, const std::int32_t*) {
    Trace trace{"MVSAFE"};
    return 0;
}

int MVSAFK(int, int, int, int, const std::int32_t*, const std::int32_t*, int) {
    Trace trace{"MVSAFK"};
    return 0;
}

}  // namespace zolt
