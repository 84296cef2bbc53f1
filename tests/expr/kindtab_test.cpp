// The kind table shared by declarations and expressions.
#include "expr/kindtab.h"

#include <gtest/gtest.h>

#include "core/tokens.h"
#include "expr/typexp.h"

namespace zolt {
namespace {

// Types whose two lookups must agree; a failure prints the type or digit count that missed.
TEST(KindTable, TypesAndSelectedKinds) {
    const std::pair<int, int> types[] = {{TINT, 4},   {TREAL, 4},  {TDBLPR, 8},  {TCMPLX, 4}, {TDBLCX, 8},
                                         {TEXTCX, 16}, {TEXTND, 16}, {TINT2, 2}, {TINT8, 8}, {THLRTH, 1},
                                         {TCHAR, 1},  {TNULL, 1},  {TVECTR, 1}};
    for (const auto& [type, kind] : types) {
        EXPECT_EQ(typeKind(type), kind) << type;
        EXPECT_EQ(defaultKind(type), kind) << type;
    }
    // Pairs sit at the steps: 4 digits still give kind 2, 5 need kind 4. 19 is the last count with
    // a kind, and 20 gives -1.
    const std::pair<int, int> ints[] = {{2, 1}, {3, 2}, {4, 2}, {5, 4}, {9, 4}, {10, 8}, {19, 8}, {20, -1}};
    for (const auto& [r, kind] : ints) EXPECT_EQ(selectedIntKind(r), kind) << r;
    // For reals, 20 still finds a kind, 16, where the integer lookup gives -1.
    const std::pair<int, int> reals[] = {{2, 1}, {4, 2}, {6, 4}, {12, 8}, {19, 8}, {20, 16}};
    for (const auto& [p, kind] : reals) EXPECT_EQ(selectedRealKind(p), kind) << p;
}

}  // namespace
}  // namespace zolt
