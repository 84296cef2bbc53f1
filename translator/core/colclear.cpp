#include "core/colclear.h"

#include <cstring>

namespace zolt {

[[gnu::noinline]] void zeroBytes(void* at, std::size_t bytes) {
    if (bytes > 0) std::memset(at, 0, bytes);
}

}  // namespace zolt
