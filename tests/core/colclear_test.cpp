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

// The entries before and after a cleared front keep their marks, for
// every entry width the tables use and both clears (the stores in place
// and the library call take different sizes).
template <class T, bool Few>
void checkFrontClear(const char* what) {
    const T mark = static_cast<T>(0x5A);
    for (std::size_t skip = 0; skip < 3; ++skip) {
        for (std::size_t n = 0; n <= 24; ++n) {
            std::vector<T> column(skip + n + 4, mark);
            if constexpr (Few)
                zeroFewEntries(column.data() + skip, n);
            else
                zeroEntries(column.data() + skip, n);
            for (std::size_t k = 0; k < column.size(); ++k) {
                const bool inside = k >= skip && k < skip + n;
                ASSERT_EQ(column[k], inside ? T{} : mark) << what << ": skip " << skip << ", " << n << " entries, entry " << k;
            }
        }
    }
}

// The front clear checked for every entry width the tables use.
template <bool Few>
void checkEveryWidth() {
    checkFrontClear<char, Few>("char");
    checkFrontClear<std::int16_t, Few>("int16");
    checkFrontClear<std::int32_t, Few>("int32");
    checkFrontClear<std::int64_t, Few>("int64");
    checkFrontClear<double, Few>("double");
}

TEST(ColumnClearTest, ZeroEntriesClearsExactlyTheFrontForEveryEntryWidth) { checkEveryWidth<false>(); }

TEST(ColumnClearTest, UnitStartClearsTheSameFrontAsTheCall) { checkEveryWidth<true>(); }

}  // namespace
}  // namespace zolt
