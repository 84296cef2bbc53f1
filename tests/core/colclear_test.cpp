// Column clears: exactly the bytes asked for are set to zero, whatever the
// size and the alignment, and the bytes around them are left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/colclear.h"

namespace zolt {
namespace {

TEST(ColumnClearTest, ZeroBytesClearsExactlyTheRangeAtEverySizeAndOffset) {
    // Sizes around each store width (4, 8, 16, 32) and past them.
    for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::size_t bytes = 0; bytes <= 80; ++bytes) {
            std::vector<unsigned char> area(offset + bytes + 16, 0xA5);
            zeroBytes(area.data() + offset, bytes);
            for (std::size_t k = 0; k < area.size(); ++k) {
                const bool inside = k >= offset && k < offset + bytes;
                ASSERT_EQ(area[k], inside ? 0 : 0xA5) << "offset " << offset << ", " << bytes << " bytes, byte " << k;
            }
        }
    }
}

}  // namespace
}  // namespace zolt
