// Common subexpressions of an array block: repeats computed once into a
// temporary, every temporary assigned before it is read, and blocks that
// must stay as they were.
#include <algorithm>
#include <string>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/listing.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/types.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"
#include "vector/comsub.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

class ComsubTest : public test::UnitTablesTest {
protected:
    int first = 0, last = 0;

    void SetUp() override {
        UnitTablesTest::SetUp();
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XBGNVB, 0, 0, 0);
        first = XIL.XILTAL;
    }
    void close() {
        XILADD(XENDVB, 0, 0, 0);
        last = XIL.XILTAL;
        XILADD(XASSGN, test::storeExpr({NIDENT, sym("Q")}), test::storeExpr({NIDENT, sym("R")}), 0);
    }
    // An array-table entry for the symbol; varying: a subscript runs with the loop.
    int entry(const std::string& name, bool varying = false) {
        const int e = ++ARTB.count;
        ARTB.PT[e] = sym(name);
        if (varying) BITSET(ARTB.FG[e], 2);
        return e;
    }
    int vassign(const TokPairs& lhs, const TokPairs& rhs) {
        XILADD(XVASGN, test::storeExpr(lhs), test::storeExpr(rhs), 0);
        return XIL.XILTAL;
    }
    static std::vector<int> opsFrom(int e, int stop) {
        std::vector<int> ops;
        for (; e != 0 && e != stop; e = XIL.NXT[e]) ops.push_back(XIL.OPR[e]);
        return ops;
    }
    // Every temporary is assigned before any statement reads it.
    static void expectAssignedBeforeRead() {
        std::vector<int> assigned;
        for (int e : test::xilWalk()) {
            if (XIL.OPR[e] != XASSGN && XIL.OPR[e] != XVASGN && XIL.OPR[e] != XWHERE) continue;
            const int rhs = XIL.OPR[e] == XWHERE ? XIL.P1[e] : XIL.P2[e];
            const TokPairs t = test::exprTokens(rhs);
            for (std::size_t k = 0; k + 1 < t.size(); k += 2)
                if (t[k] == NTEMP) {
                    EXPECT_NE(std::find(assigned.begin(), assigned.end(), t[k + 1]), assigned.end())
                        << "temporary " << t[k + 1] << " read at entry " << e << " before it is assigned";
                }
            if (XIL.OPR[e] != XWHERE) {
                const TokPairs l = test::exprTokens(XIL.P1[e]);
                if (l.size() == 2 && l[0] == NTEMP) assigned.push_back(l[1]);
            }
        }
    }
};

TEST_F(ComsubTest, RepeatedArrayProductBecomesOneTemporary) {
    const int a = entry("A"), b = entry("B"), c = entry("C"), d = entry("D");
    const int one = ECINT(1);
    vassign({NVECC, a}, {NVECC, b, NVECC, c, NTIMES, 0, NCONST, one, NPLUS, 0});
    vassign({NVECC, d}, {NVECC, b, NVECC, c, NTIMES, 0, NCONST, one, NMINUS, 0});
    close();
    const int before = TMPTAB.acount;
    int done = 0;
    COMSUB(first, last, done);

    ASSERT_EQ(done, 1);
    ASSERT_EQ(TMPTAB.acount, before + 1);
    const int t = TMPTAB.acount;
    EXPECT_EQ(opsFrom(first, XIL.NXT[last]), (std::vector<int>{XBGNVB, XVASGN, XVASGN, XVASGN, XENDVB}));
    EXPECT_EQ(XIL.NXT[1], first);  // the new block stands in the list
    EXPECT_EQ(VCW.MARK, first);
    EXPECT_EQ(VCW.VBEND, last);
    const int tAssign = XIL.NXT[first], s1 = XIL.NXT[tAssign], s2 = XIL.NXT[s1];
    EXPECT_EQ(test::exprTokens(XIL.P1[tAssign]), (TokPairs{NTEMP, -t}));
    EXPECT_EQ(test::exprTokens(XIL.P2[tAssign]), (TokPairs{NVECC, b, NVECC, c, NTIMES, 0}));
    EXPECT_EQ(test::exprTokens(XIL.P1[s1]), (TokPairs{NVECC, a}));
    EXPECT_EQ(test::exprTokens(XIL.P2[s1]), (TokPairs{NTEMP, -t, NCONST, one, NPLUS, 0}));
    EXPECT_EQ(test::exprTokens(XIL.P2[s2]), (TokPairs{NTEMP, -t, NCONST, one, NMINUS, 0}));
    EXPECT_EQ(XIL.OPR[XIL.NXT[last]], XASSGN);
}

// The operations shared or not, as a table: the second statement's
// right-hand side, and whether a temporary is made.
TEST_F(ComsubTest, WhichOperationsAreShared) {
    struct Case {
        const char* what;
        bool crossed;     // Y+X after X+Y (else X-Y then Y-X)
        bool plus;
        bool assignX;     // X assigned between the two
        bool shared;
    };
    const std::vector<Case> cases{
        {"X+Y and Y+X", true, true, false, true},
        {"X-Y and Y-X", true, false, false, false},
        {"X+Y twice around an assignment to X", false, true, true, false},
        {"X+Y twice", false, true, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        const int x = entry("X"), y = entry("Y"), z = entry("Z"), w = entry("W");
        const int op = c.plus ? NPLUS : NMINUS;
        vassign({NVECC, z}, {NVECC, x, NVECC, y, op, 0, NVECC, w, NTIMES, 0});
        if (c.assignX) vassign({NVECC, x}, {NVECC, w});
        if (c.crossed)
            vassign({NVECC, w}, {NVECC, y, NVECC, x, op, 0, NVECC, z, NTIMES, 0});
        else
            vassign({NVECC, w}, {NVECC, x, NVECC, y, op, 0, NVECC, z, NTIMES, 0});
        close();
        const int oldFirst = first;
        const std::vector<int> ops = test::xilOpcodes();
        int done = 0;
        COMSUB(first, last, done);
        EXPECT_EQ(done, c.shared ? 1 : 0) << c.what;
        if (!c.shared) {
            EXPECT_EQ(first, oldFirst) << c.what;
            EXPECT_EQ(test::xilOpcodes(), ops) << c.what;
        }
        expectAssignedBeforeRead();
    }
}

TEST_F(ComsubTest, InvariantScalarGoesBeforeTheBlock) {
    const int a = entry("A"), d = entry("D");
    const int s = sym("S"), r = sym("R2");
    vassign({NVECC, a}, {NIDENT, s, NIDENT, r, NTIMES, 0, NVECC, d, NPLUS, 0});
    vassign({NVECC, d}, {NIDENT, r, NIDENT, s, NTIMES, 0, NVECC, a, NMINUS, 0});
    close();
    int done = 0;
    COMSUB(first, last, done);
    ASSERT_EQ(done, 1);
    const int hoisted = XIL.NXT[1];
    EXPECT_EQ(XIL.OPR[hoisted], XASSGN);
    EXPECT_EQ(XIL.NXT[hoisted], first);
    EXPECT_EQ(test::exprTokens(XIL.P2[hoisted]), (TokPairs{NIDENT, s, NIDENT, r, NTIMES, 0}));
    expectAssignedBeforeRead();
}

// A scalar reading a varying subexpression, and one whose operand is
// assigned inside the block: neither may go before the block. A scalar
// that varies with an enclosing loop keeps its operation (a translation of
// that loop would make its temporary an array of that loop alone).
TEST_F(ComsubTest, ScalarsReadingValuesOfTheBlockStayAfterThem) {
    const int y = entry("Y"), w = entry("W"), bk = entry("B", true), ck = entry("C", true);
    const int s = sym("S");
    vassign({NVECC, y}, {NIDENT, s, NARRCN, bk, NARRCN, ck, NPLUS, 0, NTIMES, 0});
    vassign({NVECC, w}, {NIDENT, s, NARRCN, bk, NARRCN, ck, NPLUS, 0, NTIMES, 0, NCONST, ECINT(1), NMINUS, 0});
    close();
    const int oldFirst = first;
    const std::vector<int> walk = test::xilWalk();
    int done = 0;
    COMSUB(first, last, done);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(first, oldFirst);
    EXPECT_EQ(test::xilWalk(), walk);
    expectAssignedBeforeRead();

    SetUp();
    const int a = entry("A"), d = entry("D");
    const int s2 = sym("S"), r = sym("R2");
    XILADD(XASSGN, test::storeExpr({NIDENT, s2}), test::storeExpr({NIDENT, r}), 0);
    vassign({NVECC, a}, {NIDENT, s2, NIDENT, r, NTIMES, 0, NVECC, d, NPLUS, 0});
    vassign({NVECC, d}, {NIDENT, s2, NIDENT, r, NTIMES, 0, NVECC, a, NMINUS, 0});
    close();
    COMSUB(first, last, done);
    ASSERT_EQ(done, 1);
    EXPECT_EQ(XIL.NXT[1], first);
    expectAssignedBeforeRead();
}

// Intrinsic functions are written back with their argument counts (the
// block was once written with empty right-hand sides), and a function
// reference ends sharing: it may change what later statements read.
TEST_F(ComsubTest, CallsInsideTheBlock) {
    constexpr int ABS = 1701, MAX = 1762, SQRT = 1795;
    struct Case {
        const char* what;
        TokPairs first, second;  // right-hand sides (A, B, C fill in below)
        TokPairs temp;           // the temporary's right-hand side; empty: nothing shared
        TokPairs secondAfter;    // the second right-hand side after, T standing for the temporary
    };
    const int a = entry("A"), b = entry("B"), c = entry("C"), x = entry("X"), y = entry("Y");
    const int two = ECINT(2), f = sym("F");
    constexpr int T = -999;
    const std::vector<Case> cases{
        {"SQRT(ABS(A*B)) + (A+B) after (A+B)*2",
         {NVECC, a, NVECC, b, NPLUS, 0, NCONST, two, NTIMES, 0},
         {NVECC, a, NVECC, b, NTIMES, 0, ABS, 1, SQRT, 1, NVECC, a, NVECC, b, NPLUS, 0, NPLUS, 0},
         {NVECC, a, NVECC, b, NPLUS, 0},
         {NVECC, a, NVECC, b, NTIMES, 0, ABS, 1, SQRT, 1, NTEMP, T, NPLUS, 0}},
        {"ABS(A) twice",
         {NVECC, a, ABS, 1, NCONST, two, NPLUS, 0},
         {NVECC, a, ABS, 1, NCONST, two, NMINUS, 0},
         {NVECC, a, ABS, 1},
         {NTEMP, T, NCONST, two, NMINUS, 0}},
        {"MAX(A,B) twice",
         {NVECC, a, NVECC, b, MAX, 2, NCONST, two, NPLUS, 0},
         {NVECC, b, NVECC, a, MAX, 2, NVECC, a, NVECC, b, MAX, 2, NTIMES, 0},
         {NVECC, a, NVECC, b, MAX, 2},
         {NVECC, b, NVECC, a, MAX, 2, NTEMP, T, NTIMES, 0}},
        {"A*C after a function reference",
         {NVECC, a, NVECC, c, NTIMES, 0, NVECC, b, TK_ARGCOUNT, 1, TK_FUNCREF, f, NPLUS, 0},
         {NVECC, a, NVECC, c, NTIMES, 0},
         {},
         {NVECC, a, NVECC, c, NTIMES, 0}},
    };
    for (const Case& k : cases) {
        SetUp();
        for (const char* n : {"A", "B", "C", "X", "Y"}) entry(n);
        vassign({NVECC, x}, k.first);
        const int second = vassign({NVECC, y}, k.second);
        close();
        const int arrays = TMPTAB.acount;
        int done = 0;
        COMSUB(first, last, done);
        expectAssignedBeforeRead();
        if (k.temp.empty()) {
            EXPECT_EQ(done, 0) << k.what;
            EXPECT_EQ(test::exprTokens(XIL.P2[second]), k.secondAfter) << k.what;
            continue;
        }
        ASSERT_EQ(done, 1) << k.what;
        ASSERT_EQ(TMPTAB.acount, arrays + 1) << k.what;
        const int t = TMPTAB.acount, assign = XIL.NXT[first];
        EXPECT_EQ(test::exprTokens(XIL.P1[assign]), (TokPairs{NTEMP, -t})) << k.what;
        EXPECT_EQ(test::exprTokens(XIL.P2[assign]), k.temp) << k.what;
        TokPairs want = k.secondAfter;
        for (int& w : want) w = w == T ? -t : w;
        const int newSecond = XIL.LST[last];
        EXPECT_EQ(test::exprTokens(XIL.P2[newSecond]), want) << k.what;
    }
}

// Inside another loop an invariant scalar keeps its operation (a later
// translation of the outer loop would make its temporary an array of that
// loop alone); an array repeat is still shared.
TEST_F(ComsubTest, InsideAnotherLoopOnlyArraysAreShared) {
    for (bool arrays : {false, true}) {
        SetUp();
        DOTB.count = 3;
        DO(POU, 3) = 2;
        DOTB.DOCUR = 3;
        const int a = entry("A"), d = entry("D"), b = entry("B");
        const int s = sym("S"), r = sym("R2");
        const TokPairs shared = arrays ? TokPairs{NVECC, b, NIDENT, r, NTIMES, 0} : TokPairs{NIDENT, s, NIDENT, r, NTIMES, 0};
        TokPairs first1 = shared, second = shared;
        first1.insert(first1.end(), {NVECC, d, NPLUS, 0});
        second.insert(second.end(), {NVECC, a, NMINUS, 0});
        vassign({NVECC, a}, first1);
        vassign({NVECC, d}, second);
        close();
        const std::vector<int> walk = test::xilWalk();
        int done = 0;
        COMSUB(first, last, done);
        EXPECT_EQ(done, arrays ? 1 : 0);
        if (!arrays) {
            EXPECT_EQ(test::xilWalk(), walk);
        }
        EXPECT_EQ(XIL.NXT[1], first);  // nothing before the block
        expectAssignedBeforeRead();
    }
}

// A repeat is shared with an earlier statement only when that one is not
// under an IF or WHERE part of its own, whatever the statements' condition
// words say (here all 0).
TEST_F(ComsubTest, ConditionalPartsOfTheBlock) {
    struct Case {
        const char* what;
        int head, end;    // the construct around one statement
        bool firstInside;  // the first use inside it, else the second
        bool shared;
    };
    const std::vector<Case> cases{
        {"IF part, then a use after it", XTHEN, XENDIF, true, false},
        {"WHERE part, then a use after it", XWHERE, XENDWH, true, false},
        {"a use, then one in an IF part", XTHEN, XENDIF, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        const int a = entry("A"), b = entry("B"), cc = entry("C"), d = entry("D");
        const int one = ECINT(1);
        const int mask = test::storeExpr({NIDENT, sym("L")});
        auto use = [&](int target, int op) {
            vassign({NVECC, target}, {NVECC, b, NVECC, cc, NTIMES, 0, NCONST, one, op, 0});
        };
        if (c.firstInside) XILADD(c.head, mask, 0, 0);
        use(a, NPLUS);
        if (c.firstInside) XILADD(c.end, 0, 0, 0);
        if (!c.firstInside) XILADD(c.head, mask, 0, 0);
        use(d, NMINUS);
        if (!c.firstInside) XILADD(c.end, 0, 0, 0);
        close();
        for (int e : test::xilWalk()) XIL.CD[e] = 0;
        const std::vector<int> walk = test::xilWalk();
        int done = 0;
        COMSUB(first, last, done);
        EXPECT_EQ(done, c.shared ? 1 : 0) << c.what;
        if (!c.shared) {
            EXPECT_EQ(test::xilWalk(), walk) << c.what;
        }
        expectAssignedBeforeRead();
    }
}

// Chains regrouped under association: B+C+D and B+D+S share B+D; without
// association no chain is regrouped, and a chain mixing types (B+N+D) is
// not taken apart.
TEST_F(ComsubTest, ChainsRegroupedUnderAssociation) {
    struct Case {
        const char* what;
        bool assoc;
        bool integerS;  // the second chain's last operand is an integer
        bool shared;
    };
    const std::vector<Case> cases{
        {"association on", true, false, true},
        {"association off", false, false, false},
        {"an integer operand inside the chain", true, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        OPT.ASSOC = c.assoc;
        const int a = entry("A"), b = entry("B"), cc = entry("C"), d = entry("D"), e = entry("E");
        const int s = sym(c.integerS ? "N" : "S");
        SYM.Ty[b] = SYM.Ty[cc] = SYM.Ty[d] = SYM.Ty[sym("S")] = TREAL;
        SYM.Ty[ARTB.PT[b]] = SYM.Ty[ARTB.PT[cc]] = SYM.Ty[ARTB.PT[d]] = TREAL;
        SYM.Ty[sym("N")] = TINT;
        vassign({NVECC, a}, {NVECC, b, NVECC, cc, NPLUS, 0, NVECC, d, NPLUS, 0});
        if (c.integerS)
            vassign({NVECC, e}, {NVECC, b, NIDENT, s, NPLUS, 0, NVECC, d, NPLUS, 0});
        else
            vassign({NVECC, e}, {NVECC, b, NVECC, d, NPLUS, 0, NIDENT, s, NPLUS, 0});
        close();
        int done = 0;
        COMSUB(first, last, done);
        EXPECT_EQ(done, c.shared ? 1 : 0) << c.what;
        if (c.shared) {
            const int t = TMPTAB.acount;
            const int tAssign = XIL.NXT[first], s1 = XIL.NXT[tAssign], s2 = XIL.NXT[s1];
            EXPECT_EQ(test::exprTokens(XIL.P2[tAssign]), (TokPairs{NVECC, b, NVECC, d, NPLUS, 0})) << c.what;
            EXPECT_EQ(test::exprTokens(XIL.P2[s1]), (TokPairs{NTEMP, -t, NVECC, cc, NPLUS, 0})) << c.what;
            EXPECT_EQ(test::exprTokens(XIL.P2[s2]), (TokPairs{NTEMP, -t, NIDENT, s, NPLUS, 0})) << c.what;
        }
        expectAssignedBeforeRead();
    }
    OPT.ASSOC = true;
}

// An omitted bound of a section (NDUM3 below 1) is no entry: it stays as it
// is when the statement is rewritten. With listing letter 9 each removed
// repeat is noted.
TEST_F(ComsubTest, SectionBoundsKeptAndRepeatsNoted) {
    OPT.MSGON_N = true;
    OPT.FLOWNOTES = true;
    const int a = entry("A"), b = entry("B"), d = entry("D");
    const int n = sym("N");
    // B*B + (:N), the range's lower bound omitted.
    vassign({NVECC, a}, {NVECC, b, NVECC, b, NTIMES, 0, NDUM3, -1, NIDENT, n, NCOLON, 0, NPLUS, 0});
    vassign({NVECC, d}, {NVECC, b, NVECC, b, NTIMES, 0, NCONST, ECINT(1), NMINUS, 0});
    close();
    int done = 0;
    COMSUB(first, last, done);
    ASSERT_EQ(done, 1);
    const int s1 = XIL.NXT[XIL.NXT[first]];
    const TokPairs rhs = test::exprTokens(XIL.P2[s1]);
    EXPECT_EQ(rhs.size(), 10u);
    EXPECT_EQ(std::count(rhs.begin(), rhs.end(), NDUM3), 1);
    EXPECT_EQ(std::count(rhs.begin(), rhs.end(), -1), 2);  // the array temporary and the omitted bound
    EXPECT_EQ(test::heldCount(MSG_N, 86, ""), 1);
    OPT.FLOWNOTES = false;
}

// An integer division that does not vary stays inside the block: before
// it, a zero divisor would trap where the block runs no iteration.
TEST_F(ComsubTest, IntegerDivisionStaysInsideTheBlock) {
    const int a = entry("IA"), b = entry("IB");
    const int k = sym("K", TINT), m = sym("M", TINT);
    SYM.Ty[ARTB.PT[a]] = SYM.Ty[ARTB.PT[b]] = TINT;
    vassign({NVECC, a}, {NVECC, b, NIDENT, k, NIDENT, m, NDIVID, 0, NPLUS, 0});
    vassign({NVECC, b}, {NVECC, a, NIDENT, k, NIDENT, m, NDIVID, 0, NMINUS, 0});
    close();
    int done = 0;
    COMSUB(first, last, done);
    ASSERT_EQ(done, 1);
    EXPECT_EQ(XIL.OPR[XIL.NXT[1]], XBGNVB);
    const int assign = XIL.NXT[first];
    EXPECT_EQ(XIL.OPR[assign], XASSGN);
    EXPECT_EQ(test::exprTokens(XIL.P2[assign]), (TokPairs{NIDENT, k, NIDENT, m, NDIVID, 0}));
    expectAssignedBeforeRead();
}

// With debugging dumps on, the tables are dumped when the analysis starts,
// after each change and at the end.
TEST_F(ComsubTest, TablesDumpedWithDebuggingDumps) {
    OPT.DBGDMP = true;
    LST.LSTLIN = 0;
    const int a = entry("A"), b = entry("B"), c = entry("C"), d = entry("D");
    vassign({NVECC, a}, {NVECC, b, NVECC, c, NTIMES, 0});
    vassign({NVECC, d}, {NVECC, c, NVECC, b, NTIMES, 0});
    close();
    int done = 0;
    COMSUB(first, last, done);
    OPT.DBGDMP = false;
    ASSERT_EQ(done, 1);
    const std::vector<std::string> out = listing();
    // start, the pass that removed the repeat, the end
    EXPECT_EQ(std::count(out.begin(), out.end(), " +++ COMMON SUBEXPRESSION TABLES +++"), 3);
}

TEST_F(ComsubTest, BlocksLeftAsTheyWere) {
    // No repeat; a vector-length bracket; a full table (note 11).
    for (int mode = 0; mode < 3; ++mode) {
        SetUp();
        OPT.MSGON_N = true;
        const int a = entry("A"), b = entry("B");
        if (mode == 1) XILADD(XVLSTR, 0, 0, 0);
        if (mode == 2) {
            for (int k = 0; k < 6; ++k) {
                TokPairs rhs{NVECC, b};
                for (int j = 0; j < 200; ++j) rhs.insert(rhs.end(), {NVECC, b, NPLUS, 0});
                vassign({NVECC, a}, rhs);
            }
        } else {
            vassign({NVECC, a}, {NVECC, b, NVECC, b, NTIMES, 0});
            vassign({NVECC, b}, {NVECC, a, NVECC, a, NPLUS, 0});
        }
        if (mode == 1) XILADD(XVLEND, 0, 0, 0);
        close();
        const int oldFirst = first, oldLast = last, arrays = TMPTAB.acount;
        const std::vector<int> walk = test::xilWalk();
        std::vector<int> rhs;
        for (int e : walk) rhs.push_back(XIL.P2[e]);
        int done = 0;
        COMSUB(first, last, done);
        EXPECT_EQ(done, 0) << mode;
        EXPECT_EQ(first, oldFirst);
        EXPECT_EQ(last, oldLast);
        EXPECT_EQ(test::xilWalk(), walk) << mode;
        std::vector<int> after;
        for (int e : walk) after.push_back(XIL.P2[e]);
        EXPECT_EQ(after, rhs) << mode;
        EXPECT_EQ(TMPTAB.acount, arrays);
        EXPECT_EQ(test::heldCount(MSG_N, 11, "COMSUB"), mode == 2 ? 1 : 0) << mode;
    }
}

}  // namespace
}  // namespace zolt
