#include "core/routines.h"

#include <gtest/gtest.h>

#include <string>

#include "core/symtab.h"
#include "core/runstate.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

class RoutinesTest : public test::ZoltTest {};

TEST_F(RoutinesTest, NamesAreUpperCaseAndSixteenCharacters) {
    int k = LKUPRTN("sub1");
    EXPECT_EQ(k, 1);
    EXPECT_EQ(LKUPRTN("SUB1"), k);
    EXPECT_EQ(routineName(k), "SUB1" + std::string(28, ' '));
    EXPECT_EQ(RTNTAB.ArgIndex[k], -1);
    EXPECT_EQ(RTNTAB.CallIndx[k], 0);
    int l = LKUPRTN("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(LKUPRTN("abcdefghijklmnopXYZ"), l);
    EXPECT_EQ(LKUPRTN("ABCDEFGHIJKLMNO"), 3);
    // The table lives across units.
    resetSymtabUnit();
    EXPECT_EQ(LKUPRTN("SUB1"), k);

    int s = LKUPNM("Sub1", 4, LK_ORDINARY, LK_REFERENCE, 0);
    EXPECT_EQ(LKUPRT2(s), k);
}

// A full table is a capacity limit of the run, reported as such.
TEST_F(RoutinesTest, FullTableRefusesNewNamesOnly) {
    test::holdMessages();
    for (int i = 1; i <= RTN_MAX; ++i) ASSERT_EQ(LKUPRTN("R" + std::to_string(i)), i);
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_EQ(LKUPRTN("ONEMORE"), -1);
    EXPECT_TRUE(RUN.ABANDON);
    EXPECT_TRUE(test::held(11, "RTNTAB"));
    EXPECT_FALSE(test::held(41, "LKUPRTN-RTNMAX"));
    EXPECT_EQ(RTNTAB.count, RTN_MAX);
    EXPECT_EQ(LKUPRTN("ONEMORE"), -1);
    EXPECT_EQ(LKUPRTN("r77"), 77);
    for (int i = RTN_MAX; i >= 1; --i) ASSERT_EQ(LKUPRTN("r" + std::to_string(i)), i);
}

// Names that share a bucket of the index are still told apart, and the
// index is emptied with the table.
TEST_F(RoutinesTest, IndexKeepsEveryNameAndIsResetWithTheTable) {
    for (int i = 1; i <= RTN_MAX; ++i) ASSERT_EQ(LKUPRTN("NAME" + std::to_string(i * RTN_BUCKETS)), i);
    for (int i = 1; i <= RTN_MAX; ++i) ASSERT_EQ(LKUPRTN("name" + std::to_string(i * RTN_BUCKETS)), i);
    resetRoutines();
    EXPECT_EQ(RTNTAB.count, 0);
    EXPECT_EQ(LKUPRTN("NAME" + std::to_string(7 * RTN_BUCKETS)), 1);
    EXPECT_EQ(LKUPRTN("SUB1"), 2);
}

}  // namespace
}  // namespace zolt
