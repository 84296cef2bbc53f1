#include "core/colclear.h"

#include <cstdint>
#include <cstring>

namespace zolt {

[[gnu::noinline]] void zeroBytes(void* at, std::size_t bytes) {
    // Most clears are of a few entries: two stores that may overlap cover
    // 4 to 32 bytes without the library call.
    if (!zeroFewBytes(at, bytes) && bytes > 0) std::memset(at, 0, bytes);
}

}  // namespace zolt
