#include "core/colclear.h"

#include <cstdint>
#include <cstring>

namespace zolt {

namespace {

// A store of n zero bytes at p, n known here and the same as its type's size.
template <std::size_t N>
inline void zeroStore(unsigned char* p) {
    static constexpr unsigned char zero[N] = {};
    std::memcpy(p, zero, N);
}

}  // namespace

[[gnu::noinline]] void zeroBytes(void* at, std::size_t bytes) {
    // Most clears are of a few entries: two stores that may overlap cover
    // 4 to 32 bytes without the library call.
    auto* p = static_cast<unsigned char*>(at);
    if (bytes >= 16 && bytes <= 32) {
        zeroStore<16>(p);
        zeroStore<16>(p + bytes - 16);
    } else if (bytes >= 8 && bytes < 16) {
        zeroStore<8>(p);
        zeroStore<8>(p + bytes - 8);
    } else if (bytes >= 4 && bytes < 8) {
        zeroStore<4>(p);
        zeroStore<4>(p + bytes - 4);
    } else if (bytes > 0) {
        std::memset(at, 0, bytes);
    }
}

}  // namespace zolt
