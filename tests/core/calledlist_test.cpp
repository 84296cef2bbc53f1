// The called-routine list: each routine once, in order of first call,
// never more than 200.
#include "core/calledlist.h"

#include <gtest/gtest.h>

#include "writer/tdyout.h"
#include "writer/writer_fixture.h"

namespace zolt {
namespace {

using CalledListTest = test::WriterTest;

TEST_F(CalledListTest, EachRoutineOnceInOrderOfFirstCall) {
    const int f = var("F", TREAL, KFUNC), s = var("SUB", 0, KSUB);
    for (int k = 0; k < 10; ++k) {
        TDYART(s);
        TDYART(f);
    }
    ASSERT_EQ(CALLED.count, 2);
    EXPECT_EQ(CALLED.SYMS[1], s);
    EXPECT_EQ(CALLED.SYMS[2], f);
}

TEST_F(CalledListTest, LongNames) {
    TDYART(var("EIGHTCHR", 0, KSUB));
    EXPECT_FALSE(CALLED.LONGNM);
    TDYART(var("NINECHARS", 0, KSUB));
    EXPECT_TRUE(CALLED.LONGNM);
}

TEST_F(CalledListTest, FullListStaysAt200) {
    OPT.ROUTINELIST = true;
    for (int k = 0; k < 200; ++k) TDYART(var("R" + std::to_string(k), 0, KSUB));
    EXPECT_EQ(CALLED.count, 200);
    EXPECT_FALSE(test::held(41, "TDYART"));
    const int extra = var("EXTRA", 0, KSUB);
    TDYART(extra);
    TDYART(var("MORE", 0, KSUB));
    EXPECT_EQ(CALLED.count, 200) << "the count never passes the list";
    EXPECT_TRUE(test::held(41, "TDYART"));
    EXPECT_FALSE(OPT.ROUTINELIST) << "the callers stop collecting";
    // The next unit starts with an empty list.
    resetWriterUnitWords();
    EXPECT_EQ(CALLED.count, 0);
    EXPECT_FALSE(CALLED.LONGNM);
}

// A unit's list is gone at the next: a routine listed before is listed
// again, in the new order, and no long name is remembered.
TEST_F(CalledListTest, ResetStartsAnEmptyList) {
    const int s = var("SUB", 0, KSUB), f = var("LONGFUNCTION", TREAL, KFUNC);
    TDYART(s);
    TDYART(f);
    resetCalledRoutines();
    EXPECT_EQ(CALLED.count, 0);
    EXPECT_FALSE(CALLED.LONGNM);
    TDYART(var("G", TREAL, KFUNC));
    TDYART(s);
    ASSERT_EQ(CALLED.count, 2);
    EXPECT_EQ(CALLED.SYMS[2], s);
    EXPECT_FALSE(CALLED.LONGNM);
}

}  // namespace
}  // namespace zolt
