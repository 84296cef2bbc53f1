// The expression writer: operators, inserted parentheses, spacing letters,
// signed constants, intrinsic names and MAX/MIN chains.
#include "writer/exprwriter.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/xil.h"
#include "core/sftb.h"
#include "expr/tree.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class ExprWriterTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetExprWriter();
        OPT.OLDNEWMODE = true;
        OPT.SPACEADD = true;
        OPT.SPACEMUL = OPT.SPACERELOPS = OPT.SPACELOGICAL = OPT.SPACEPARENS = OPT.SUBSPARENS = OPT.SPACESUBSOPS = false;
        OPT.SPACEIFREL = true;
        OPT.SUBSCOMMA = false;
        TDYBUF.KWCASE = 1;
        a = var("A", TREAL), b = var("B", TREAL), c = var("C", TREAL), d = var("D", TREAL), x = var("X", TREAL);
        i = var("I", TINT), j = var("J", TINT), k = var("K", TINT);
        xa = array("XA", TREAL, {1});
    }
    static std::string text(const test::Toks& s) {
        startStatement();
        TDYSCR(s.T(), s.P(), s.n());
        return built();
    }
    static std::pair<int, int> id(int s) { return {NIDENT, s}; }
    static std::pair<int, int> op(int t) { return {t, 0}; }
    int a = 0, b = 0, c = 0, d = 0, x = 0, i = 0, j = 0, k = 0, xa = 0;
};

TEST_F(ExprWriterTest, ParenthesesFollowTheTreeNotTheSource) {
    struct Case {
        test::Toks s;
        const char* want;
    };
    const Case cases[] = {
        {{id(a), id(b), id(c), op(NMINUS), op(NMINUS)}, "A - (B - C)"},
        {{id(a), id(b), id(c), op(NMINUS), op(NPLUS)}, "A + B - C"},
        {{id(a), id(b), id(c), op(NTIMES), op(NTIMES)}, "A*B*C"},
        {{id(a), id(b), op(NTIMES), id(c), op(NTIMES)}, "A*B*C"},
        {{id(i), id(j), op(NDIVID), id(k), op(NTIMES)}, "(I/J)*K"},
        {{id(a), id(b), op(NDIVID), id(c), op(NTIMES)}, "A/B*C"},
        {{id(a), id(b), id(c), op(NTIMES), op(NDIVID)}, "A/(B*C)"},
        {{id(a), id(b), id(c), op(NDIVID), op(NTIMES)}, "A*(B/C)"},
        {{id(a), id(b), op(NEXPON), id(c), op(NEXPON)}, "(A**B)**C"},
        {{id(a), id(b), op(NPLUS), op(NUMNUS)}, "-(A + B)"},
        {{id(x), id(a), id(b), op(NPLUS), op(NUMNUS), op(NTIMES)}, "X*(-(A + B))"},
        {{id(a), id(b), op(NPLUS), op(TK_SQUARE)}, "(A + B)**2"},
        {{id(x), op(TK_SQUARE)}, "X**2"},
    };
    for (const Case& t : cases) EXPECT_EQ(text(t.s), t.want) << t.want;
}

TEST_F(ExprWriterTest, RelationalSpellingByDirectionAndLetters) {
    const test::Toks cond{id(a), id(b), op(NLT), id(c), id(d), op(NGT), op(NAND)};
    EXPECT_EQ(text(cond), "A<B .AND. C>D");
    const test::Toks alone{id(a), id(b), op(NLT)};
    EXPECT_EQ(text(alone), "A < B");
    OPT.SPACERELOPS = true;
    EXPECT_EQ(text(cond), "A < B .AND. C > D");
    OPT.SPACERELOPS = false;
    OPT.OLDNEWMODE = false;
    EXPECT_EQ(text(cond), "A.LT.B .AND. C.GT.D");
    // Arithmetic blanks stop after the first dotted operator.
    OPT.SPACEIFREL = false;
    const test::Toks sums{id(a), id(b), op(NPLUS), id(c), id(d), op(NPLUS), op(NGT)};
    EXPECT_EQ(text(sums), "A + B.GT.C+D");
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(text(alone), "A.lt.B");
}

TEST_F(ExprWriterTest, SignedConstants) {
    EXPECT_EQ(text({id(x), {NCONST, ic(-2)}, op(NEXPON)}), "X**(-2)");
    EXPECT_EQ(text({{NCONST, ic(-1)}}), "-1");
    EXPW.STMOPR = XTHEN;
    EXPECT_EQ(text({{NCONST, ic(-1)}, id(k), op(NLT)}), "(-1) < K");
}

TEST_F(ExprWriterTest, SubscriptsKeepArithmeticTight) {
    const test::Toks s{id(xa), op(NLPRN), id(i), {NCONST, ic(1)}, op(NPLUS), op(NRPRN)};
    EXPECT_EQ(text(s), "XA(I+1)");
    OPT.SPACESUBSOPS = true;
    EXPECT_EQ(text(s), "XA(I + 1)");
}

TEST_F(ExprWriterTest, IntrinsicNamesAndChains) {
    EXPECT_EQ(text({id(x), op(NSIN)}), "SIN(X)");
    OPT.SPACEPARENS = true;
    EXPECT_EQ(text({id(x), op(NSIN)}), "SIN ( X ) ");
    OPT.SPACEPARENS = false;
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(text({id(x), op(NABS)}), "abs(X)");
    TDYBUF.KWCASE = 1;
    EXPECT_EQ(text({id(a), id(b), op(NMAX), id(c), op(NMAX)}), "MAX(A,B,C)");
    EXPECT_EQ(text({id(a), id(b), op(NMIN), id(c), id(d), op(NMIN), op(NMIN)}), "MIN(A,B,MIN(C,D))");
    EXPECT_EQ(text({id(a), id(b), op(NMAX), id(c), op(NMIN)}), "MIN(MAX(A,B),C)");
    EXPECT_EQ(text({id(i), id(j), op(NAMAX0), id(x), op(NMAX)}), "MAX(AMAX0(I,J),X)");
}

TEST_F(ExprWriterTest, NodesAreReleased) {
    const int before = TREE.NODCNT;
    text({id(a), id(b), op(NPLUS)});
    EXPECT_EQ(TREE.NODCNT, before);
}

// A record whose UNION holds two MAPs: a component of a map is reached
// through the map that holds it; names outside every map stay as they are.
TEST_F(ExprWriterTest, ComponentChainsThroughUnionMaps) {
    auto list = [](std::vector<std::pair<int, int>> items) {
        std::vector<int> tok{0}, pnt{0};
        for (auto [t, p] : items) {
            tok.push_back(t);
            pnt.push_back(p);
        }
        return static_cast<std::int16_t>(SFTADD(static_cast<int>(items.size()), tok.data(), pnt.data()));
    };
    const int shape = var("SHAPE", TDERIV), outer = var("OUTER", TDERIV);
    const int kind = var("KIND", TCHAR), sides = var("SIDES", TINT), radius = var("RADIUS", TREAL);
    const int map1 = var("MAP1", TDERIV), map2 = var("MAP2", TDERIV), other = var("OTHER", TREAL);
    SYM.Dlen[shape] = list({{NIDENT, kind}});
    // A marker entry of the union layout comes first: it names no map.
    SYM.Equv[shape] = list({{-3, 1001}, {NIDENT, map1}, {NIDENT, map2}});
    SYM.Dlen[map1] = list({{NIDENT, sides}});
    SYM.Dlen[map2] = list({{NIDENT, radius}});
    SYM.Dlen[outer] = list({{NIDENT, shape}});
    struct Case {
        std::vector<int> chain, want;
    };
    const Case cases[] = {
        {{shape, radius}, {map2, radius}},
        {{shape, sides}, {map1, sides}},
        {{shape, kind}, {shape, kind}},
        {{shape, other}, {shape, other}},
        {{outer, shape, radius}, {outer, map2, radius}},
        {{radius}, {radius}},
    };
    for (const Case& c : cases) {
        std::vector<int> chain = c.chain;
        TDYVAXST(chain.data(), static_cast<int>(chain.size()));
        EXPECT_EQ(chain, c.want);
    }
}

}  // namespace
}  // namespace zolt
