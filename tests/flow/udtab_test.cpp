// The use/definition table built after the blocks, and the tests over
// statement ranges that read it.
#include <string>
#include <vector>

#include "core/symbits.h"
#include "flow/flowquery.h"
#include "flow/udbuild.h"
#include "flow/udtab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "support/fixture.h"
#include "flow_fixture.h"

namespace zolt {
namespace {

using test::FlowTest;

class UdTest : public FlowTest {
protected:
    struct Ud {
        bool def;
        int sym;
        bool arg;
        bool operator==(const Ud&) const = default;
        friend void PrintTo(const Ud& u, std::ostream* os) {
            *os << (u.def ? "DEF " : "USE ") << symName(u.sym) << (u.arg ? " ARG" : "");
        }
    };
    // The entries made by the statement at that entry, in order.
    static std::vector<Ud> entriesOf(int e) {
        std::vector<Ud> out;
        for (int k = 1; k <= UDT.count; ++k)
            if (UDT.LINE[k] == SEQ(e)) out.push_back({UDT.LINK[k] < 0, UDT.SPNT[k], (UDT.ARG[k] & 2) != 0});
        return out;
    }
    Ud use(const char* n, bool arg = false) { return {false, sym(n), arg}; }
    Ud def(const char* n, bool arg = false) { return {true, sym(n), arg}; }
};

TEST_F(UdTest, ArgumentListOfNamesAndConstantsEntersEachVariableOnceAsActualArgument) {
    build("      PROGRAM P\n      REAL X, Y, Z\n      X = 1.0\n      Y = 2.0\n      Z = 3.0\n"
          "      CALL S(X, 2, Y, X)\n      CALL T(Z, 4)\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    EXPECT_EQ(entriesOf(entry(XCALL, 0)), (std::vector<Ud>{use("X", true), use("Y", true)}));
    EXPECT_EQ(entriesOf(entry(XCALL, 1)), (std::vector<Ud>{use("Z", true)}));
    for (const char* n : {"X", "Y", "Z"}) EXPECT_TRUE(symBit(3, sym(n), BS3ACTARG)) << n;
}

TEST_F(UdTest, EntriesOfOneStatementInOrder) {
    build("      PROGRAM P\n      REAL X, A(10)\n      INTEGER I, N\n      LOGICAL L\n      N = 4\n      I = 1\n"
          "      X = 0.0\n      A(I) = 0.0\n"
          "      X = X + 1\n      A(I) = A(I+1)\n      CALL S(X)\n      READ (5, *) (A(I), I = 1, N)\n"
          "      DO 10 I = 1, N\n   10 CONTINUE\n      DO WHILE (X .LT. 3.0)\n      X = X + 1\n      END DO\n"
          "      INQUIRE (FILE='F', EXIST=L)\n      WRITE (6, *) X, A, L\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    EXPECT_EQ(entriesOf(entry(XASSGN, 4)), (std::vector<Ud>{use("X"), def("X")}));
    EXPECT_EQ(entriesOf(entry(XASSGN, 5)), (std::vector<Ud>{use("A"), use("I"), def("A")}));
    EXPECT_EQ(entriesOf(entry(XCALL)), (std::vector<Ud>{use("X", true)}));
    EXPECT_TRUE(symBit(3, sym("X"), BS3ACTARG));
    EXPECT_EQ(entriesOf(entry(XREAD)), (std::vector<Ud>{use("N"), def("I"), use("I"), def("A", true)}));
    EXPECT_EQ(entriesOf(entry(XDO)), (std::vector<Ud>{use("N"), def("I")}));
    EXPECT_EQ(entriesOf(entry(XDOWHL)), (std::vector<Ud>{use("X")}));
    // The variable an inquiry specifier sets is defined, not read.
    EXPECT_EQ(entriesOf(entry(XINQRE)), (std::vector<Ud>{def("L")}));
    // Each block names its run of entries.
    const int b = block(entry(XCALL));
    EXPECT_EQ(BBT.NUD[b], 1);
    EXPECT_EQ(UDT.LINE[BBT.UDPNT[b]], SEQ(entry(XCALL)));
    // Chains are newest first from Globl.
    const int x = sym("X");
    int last = 0;
    for (int e = SYM.Globl[x]; e != 0; e = UDT.LINK[e] & 0xffff) {
        if (last != 0) {
            EXPECT_LT(e, last);
        }
        last = e;
    }
}

// A FORALL header reads its bounds and mask and sets its index: a value
// used only in the header is not dead.
TEST_F(UdTest, ForallHeaderUsesBoundsAndMask) {
    build("      PROGRAM P\n      REAL A(10), B(10)\n      INTEGER I, M, N\n      M = 2\n      N = 9\n"
          "      B = 1.0\n      FORALL (I = M:N, B(I) .GT. 0.0) A(I) = B(I)\n      WRITE (6, *) A\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    EXPECT_EQ(entriesOf(entry(XFORAL)), (std::vector<Ud>{use("M"), use("N"), def("I"), use("B"), use("I")}));
}

TEST_F(UdTest, DataInitialisesWithoutADefinition) {
    build("      PROGRAM P\n      INTEGER K\n      DATA K /3/\n      WRITE (6, *) K\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    int used = 0, defined = 0, argument = 0;
    UTHREF(sym("K"), used, defined, argument);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(defined, 0);
    EXPECT_EQ(argument, 0);
}

TEST_F(UdTest, RangesByModeWithAnEquivalencePartner) {
    build("      PROGRAM P\n      REAL A, B, C, X\n      EQUIVALENCE (A, B)\n      X = 1.0\n      C = X\n"
          "      CALL S(X)\n      B = 2.0\n      WRITE (6, *) A, C, X\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    const int first = entry(XASSGN, 1), last = entry(XASSGN, 2), call = entry(XCALL);
    const int x = sym("X"), a = sym("A"), c = sym("C");
    struct Case {
        const char* what;
        int sym, first, last, mode;
        bool want;
    };
    const Case cases[] = {
        {"X set only before the range", x, first, last, 1, false},
        {"X passed in the range", x, first, last, -1, true},
        {"X read in the range", x, first, last, 0, true},
        {"X over the whole unit", x, -1, -1, 1, true},
        {"C set at the range's start", c, first, last, 1, true},
        {"C not read from the call on", c, call, last, 0, false},
        {"A through B", a, first, last, 1, true},
        {"a first statement after the last", x, last, first, -1, false},
    };
    for (const Case& k : cases) EXPECT_EQ(UTISUD(k.sym, k.first, k.last, k.mode), k.want) << k.what;
    EXPECT_FALSE(UTISUD1(a, first, last, 1));
    // Over use/definition entries: X's definition alone.
    int xdef = 0;
    for (int e = SYM.Globl[x]; e != 0; e = UDT.LINK[e] & 0xffff) {
        if (UDT.LINK[e] < 0) xdef = e;
    }
    ASSERT_NE(xdef, 0);
    EXPECT_TRUE(UTISUD(-x, xdef, xdef, 1));
    EXPECT_FALSE(UTISUD(-x, xdef, xdef, 0));
}

TEST_F(UdTest, FullTableDropsTheFlowData) {
    std::string body;
    // Each statement makes three entries.
    for (int k = 0; k < UD_ENTRIES / 3 + 2; ++k) body += "      X = X + Y\n";
    build("      PROGRAM P\n      REAL X, Y\n      X = 0.0\n      Y = 1.0\n" + body + "      WRITE (6, *) X\n      END\n");
    EXPECT_EQ(FLW.BBCNT, 0);
    EXPECT_GE(count(30), 1);  // once per entry the last statement tried
    // Without a graph nothing can be told: the answer is "set".
    EXPECT_TRUE(UTISUD(sym("X"), -1, -1, 1));
}

// NOTDEF over chains primed by hand: the chain shapes (a definition, an
// argument use, a loop) are the point of the test.
class NotDefTest : public test::ZoltTest {
protected:
    void SetUp() override {
        test::ZoltTest::SetUp();
        resetSymtabUnit();
    }
    static int ref(const std::string& n) {
        return LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_REFERENCE, 0);
    }
};

TEST_F(NotDefTest, NotDefinedFollowsTheUseDefinitionChain) {
    int s = ref("U");
    EXPECT_TRUE(NOTDEF(NIDENT, s));  // empty chain
    EXPECT_FALSE(NOTDEF(NCONST, s));
    UDT.LINK[1] = 2;
    UDT.LINK[2] = 0;
    SYM.Globl[s] = 1;
    EXPECT_TRUE(NOTDEF(NIDENT, s));
    UDT.ARG[2] = 2;  // bit 1: an actual argument
    EXPECT_FALSE(NOTDEF(NIDENT, s));
    UDT.ARG[2] = 0;
    UDT.LINK[2] = static_cast<std::int32_t>(0x80000000u);  // a definition
    EXPECT_FALSE(NOTDEF(NIDENT, s));
    UDT.LINK[2] = 0;
    SYM.Kd[s] = KFUNC;
    EXPECT_FALSE(NOTDEF(NIDENT, s));
    SYM.Kd[s] = KARRAY;
    UDT.LINK[2] = 1;  // a chain that loops ends the walk
    EXPECT_TRUE(NOTDEF(NIDENT, s));
}

}  // namespace
}  // namespace zolt
