// ALLOCATE, DEALLOCATE and FORALL statements.
#include "parser/allocate.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "parser/exec_fixture.h"
#include "parser/forall.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::held;

// Declares the names before any test parses, so that kind, type and rank are known: A has rank 1
// and B rank 2, both allocatable, while PLAIN is an array without that bit. K2 differs from K in
// type, and the tests rely on it: STAT=K2 is accepted in ALLOCATE and refused in DEALLOCATE.
class AllocateTest : public ExecTest {
protected:
    void SetUp() override {
        ExecTest::SetUp();
        tokenConverter = RPNGEN;
        allocatable("A", 1);
        allocatable("B", 2);
        declare("K", TINT);
        declare("K2", TINT2);
        declare("N", TINT);
        declare("M", TINT);
        declare("I", TINT);
        declare("J", TINT);
        declare("R", TREAL);
        SYM.Kd[declare("PLAIN", TREAL)] = KARRAY;
    }

    // A deferred-shape ALLOCATABLE array of the rank.
    int allocatable(const char* name, int rank) {
        const int s = declare(name, TREAL);
        SYM.Kd[s] = KARRAY;
        setSymBit(2, s, BS2ALLOC);
        // The bounds are all zero, so the rank is what tells the entries of A and B apart.
        std::int32_t pdim[8] = {}, pstrt[8] = {}, pend[8] = {}, pcum[8] = {};
        SYM.Ptkd[s] = static_cast<std::int16_t>(ADDARR(rank, pdim, pstrt, pend, pcum));
        return s;
    }
};

TEST_F(AllocateTest, AcceptedStatements) {
    EXPECT_EQ(parse("ALLOCATE(A(10),B(N,M))"), std::vector<int>{XALLC2});
    // P1 holds the STAT= variable and is 0 when the statement has none.
    EXPECT_EQ(XIL.P1[newest()], 0);
    EXPECT_TRUE(bitOn(XIL.BITS2[newest()], 15));
    EXPECT_EQ(parse("ALLOCATE(A(10),STAT=K2)"), std::vector<int>{XALLC2});
    EXPECT_EQ(XIL.P1[newest()], symbol("K2"));
    EXPECT_TRUE(symBit(3, symbol("STAT"), BS3KYWRD));
    EXPECT_EQ(parse("DEALLOCATE(A,B,STAT=K)"), std::vector<int>{XFREE2});
    EXPECT_EQ(XIL.P1[newest()], symbol("K"));
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(AllocateTest, RefusedStatements) {
    struct Case {
        std::string text;
        int message;
        std::string value;  // name of the message's symbol, empty for none
    };
    // The subscript count must equal the declared rank: A(10,10) gives two for rank 1, B(5) one
    // for rank 2.
    const std::vector<Case> cases = {
        {"ALLOCATE()", 459, ""},
        {"ALLOCATE(A(10,10))", 459, "A"},
        {"ALLOCATE(B(5))", 459, "B"},
        {"ALLOCATE(PLAIN(5))", 525, "PLAIN"},
        {"ALLOCATE(A(5),STAT=R)", 459, ""},
        {"DEALLOCATE(A,STAT=K2)", 461, ""},
        {"DEALLOCATE(A(1))", 461, ""},
        {"DEALLOCATE(PLAIN)", 461, ""},
    };
    for (const Case& c : cases) {
        // The count restarts for each case, so MSGBUF[1] below is this case's own message.
        MSG.NMSG = 0;
        const std::vector<int> ops = parse(c.text);
        EXPECT_TRUE(ops.empty() || ops == std::vector<int>{XTEXT}) << c.text;
        ASSERT_TRUE(held(c.message, "")) << c.text;
        if (!c.value.empty()) {
            EXPECT_EQ(MSG.MSGBUF[1].value, symbol(c.value)) << c.text;
        }
    }
}

class ForallTest : public AllocateTest {};

TEST_F(ForallTest, StatementWithMask) {
    EXPECT_EQ(parse("FORALL(I=1:N,J=1:M:2,B(I,J)>0)B(I,J)=0"), (std::vector<int>{XFORAL, XASSGN, XE4ALL}));
    // Three entries were made and newest() is the last, so two back is the XFORAL.
    const int e = newest() - 2;
    EXPECT_EQ(XIL.P1[e], 0);
    // P2 counts the indices and P3 refers to the mask.
    EXPECT_EQ(XIL.P2[e], 2);
    EXPECT_GT(XIL.P3[e], 0);
    EXPECT_EQ(F4LSTK.count, 2);
    EXPECT_EQ(F4LSTK.index[1], symbol("I"));
    // I=1:N has no stride and gets 1; J is written with one.
    EXPECT_EQ(F4LSTK.stride[1], 1);
    EXPECT_NE(F4LSTK.stride[2], 1);
}

TEST_F(ForallTest, ConstructAndItsEnd) {
    EXPECT_EQ(parse("FORALL(I=1:N)"), std::vector<int>{XFORAL});
    EXPECT_EQ(parse("ENDFORALL"), std::vector<int>{XE4ALL});
    parse("FORALL(J=1:M)");
    EXPECT_EQ(XIL.P1[newest()], 1);  // the count before it
}

TEST_F(ForallTest, MalformedHeaders) {
    // In order: a mask with no index, no lower bound, a mask that is not last, no upper bound, and
    // a trailing comma.
    for (const std::string text : {"FORALL(B(I,1)>0)", "FORALL(I=:N)", "FORALL(I=1:N,M,J=1:2)", "FORALL(I=1:)",
                                   "FORALL(I=1:N,)"}) {
        MSG.NMSG = 0;
        parse(text);
        EXPECT_TRUE(held(475, "")) << text;
    }
    EXPECT_EQ(F4LSTK.count, 0);
}

}  // namespace
}  // namespace zolt
