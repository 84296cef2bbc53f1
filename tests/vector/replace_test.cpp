// The final rewriting of one stored expression: array-table references as
// sections, the vector-length and strip-offset placeholders, iteration
// values as array constructors, reductions in scalar statements as their
// element form, and the forms that are not rewritten, which give the loop
// up.
#include "vector/replace.h"

#include <map>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/order.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/replwords.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/toktab.h"
#include "expr/sotb.h"
#include "support/tables.h"
#include "vector/codegen.h"
#include "vector/replrm.h"
#include "vector/replvs.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

class ReplaceTest : public test::UnitTablesTest {
protected:
    void SetUp() override {
        test::UnitTablesTest::SetUp();
        OPT.OLDNEWMODE = true;
        DOTB.count = 2;
        DOTB.DOCUR = 2;
        RUN.GIVEUP = false;
        length({NCONST, ECINT(50)});
    }
    // A region and the vector block of loop 2, statements to follow.
    static void openBlock() {
        XILADD(XNOOP, 0, 0, 0);
        XILADD(XBGNTR, 2, 0, 0);
        VCW.COPYST = XIL.XILTAL;
        XILADD(XBGNVB, 2, 0, 0);
        VCW.MARK = XIL.XILTAL;
    }
    // Closes them; with INNER first an empty inner block of loop 3 whose
    // length uses the iteration (N - iteration).
    static void closeBlock(int inner = 0) {
        if (inner != 0) {
            XILADD(XBGNVB, 3, test::storeExpr({NIDENT, inner, NIDENT, 1, NMINUS, 0}), 0);
            XILADD(XENDVB, 3, 0, 0);
        }
        XILADD(XENDVB, 2, 0, 0);
        VCW.VBEND = XIL.XILTAL;
        XILADD(XENDTR, 2, 0, 0);
        VCW.COPYND = XIL.XILTAL;
    }
    static void length(const TokPairs& pairs) {
        VCW.VLEN = 0;
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            ++VCW.VLEN;
            VCW.VTOK[VCW.VLEN] = pairs[k];
            VCW.VPNT[VCW.VLEN] = pairs[k + 1];
        }
    }
    int array(const std::string& name, int extent) {
        const int a = sym(name);
        std::vector<std::int32_t> pdim{0, ECINT(extent)}, pstrt{0, CT_INT_ONE}, pend(3, 0);
        SYM.Ptkd[a] = static_cast<std::int16_t>(UTADAR(pdim.data(), pstrt.data(), pend.data(), 1));
        return a;
    }
    static int ref(int a, int first) {
        std::vector<int> tok{0, NCONST}, pnt{0, first};
        int n = 1;
        const int s = SOTADD(n, tok.data(), pnt.data());
        const int e = ++ARTB.count;
        ARTB.PT[e] = a;
        ARTB.NS[e] = 1;
        ARTB.SS[1][e] = s;
        ARTB.VD[e] = 1;
        ARTB.ST[e] = 1;
        return e;
    }
    // The pairs as reverse Polish text: integer constants by value, known
    // symbols by name, other symbols (made by the rewriting) as "s".
    static std::string text(const TokPairs& pairs, const std::map<int, std::string>& names) {
        static const std::map<int, std::string> ops{
            {NPLUS, "+"},      {NMINUS, "-"},       {NTIMES, "*"},        {NUMNUS, "neg"},
            {NLPRN, "("},      {NRPRN, ")"},        {NCOLON, ":"},        {TK_IMPDOCTL, "do"},
            {TK_IMPDOLIST, "list"}, {TK_ARRCONS, "(/)"}, {NRSUM, "sum"}, {NRCNT, "count"}};
        std::string out;
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            const int t = pairs[k], p = pairs[k + 1];
            if (!out.empty()) out += ' ';
            if (t == NCONST && ctIsInt(p)) {
                out += std::to_string(CTAB.W[p + 1]);
            } else if (t == NIDENT) {
                const auto n = names.find(p);
                out += n != names.end() ? n->second : "s";
            } else if (t == TK_IMPDOCTL) {
                out += "do" + std::to_string(p);
            } else if (ops.count(t) != 0) {
                out += ops.at(t);
            } else {
                out += "?" + std::to_string(t);
            }
        }
        return out;
    }
    static TokPairs rewritten(const TokPairs& in, int& result) {
        const int e = test::storeExpr(in);
        REPLAY(e, result);
        return result == e ? TokPairs{} : test::exprTokens(result);
    }
};

TEST_F(ReplaceTest, ReferencesAndPlaceholdersAreWrittenOut) {
    const int x = array("X", 50);
    const int y = array("Y", 50);
    int r = 0;
    // X(1..50) * Y(3..52 of 50)? Y from 3 over 46 elements: Y(3:48).
    length({NCONST, ECINT(46)});
    EXPECT_EQ(rewritten({NVECC, ref(x, CT_INT_ONE), NVECC, ref(y, ECINT(3)), NTIMES, 0}, r),
              (TokPairs{NIDENT, x, NLPRN, 0, NDUM3, -1, NCOLON, 0, NCONST, ECINT(46), NRPRN, 0, NIDENT, y, NLPRN,
                        0, NCONST, ECINT(3), NCOLON, 0, NCONST, ECINT(48), NRPRN, 0, NTIMES, 0}));
    EXPECT_FALSE(RUN.GIVEUP);
    // The vector length placeholder becomes the list, the strip offset 0.
    const int n = sym("N", TINT);
    length({NIDENT, n});
    EXPECT_EQ(rewritten({TK_STRIPLEN, 0}, r), (TokPairs{NIDENT, n}));
    EXPECT_EQ(rewritten({TK_STRIPOFF, 0}, r), (TokPairs{NCONST, CT_INT_ZERO}));
    // Nothing to rewrite: the same expression comes back.
    const int plain = test::storeExpr({NIDENT, n, NCONST, CT_INT_ONE, NPLUS, 0});
    REPLAY(plain, r);
    EXPECT_EQ(r, plain);
    REPLAY(0, r);
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(RUN.GIVEUP);
}

TEST_F(ReplaceTest, ListedReferencesMoveIntoIdentifiedTemporaries) {
    const int x = array("X", 50);
    const int y = array("Y", 50);
    openBlock();
    const int e = ref(x, CT_INT_ONE);
    const int f = ref(y, CT_INT_ONE);
    const int stmt = XIL.XILTAL + 1;
    XILADD(XVASGN, test::storeExpr({NVECC, f}), test::storeExpr({NVECC, e, NCONST, CT_INT_ONE, NPLUS, 0}), 0);
    closeBlock();
    // X's reference is listed with the subscript it had before conversion.
    const int k = ECINT(7);
    std::vector<int> tok{0, NCONST}, pnt{0, k};
    int n = 1;
    const int saved = SOTADD(n, tok.data(), pnt.data());
    VCW.NLISTED = 1;
    VCW.LISTSYM[1] = x;
    VCW.LISTENT[1] = e;
    for (int d = 1; d <= LISTED_SLOTS; ++d) VCW.LISTSLOT[d][1] = d == 1 ? saved : 0;
    const int temporaries = TMPTAB.acount;
    REDIAG();
    ASSERT_EQ(TMPTAB.acount, temporaries + 1);
    const int t = TMPTAB.acount;
    EXPECT_EQ(TMPTAB.POINT[t], x);
    // The statement reads the temporary; an IDENTIFY after the roll-back
    // mark names what it stands for.
    EXPECT_EQ(test::exprTokens(XIL.P2[stmt]), (TokPairs{NTEMP, -t, NCONST, CT_INT_ONE, NPLUS, 0}));
    const int id = XIL.NXT[VCW.MARK];
    ASSERT_EQ(XIL.OPR[id], XIDTFY);
    EXPECT_EQ(test::exprTokens(XIL.P1[id]), (TokPairs{NTEMP, -t}));
    EXPECT_EQ(test::exprTokens(XIL.P2[id]), (TokPairs{NVECC, e}));
    // The entry is an element again with its saved subscript.
    EXPECT_EQ(ARTB.VD[e], 0);
    EXPECT_EQ(ARTB.SS[1][e], saved);
    // In whole-nest mode only the entry is given back.
    VCW.WHLNST = true;
    ARTB.VD[e] = 1;
    REDIAG();
    VCW.WHLNST = false;
    EXPECT_EQ(TMPTAB.acount, temporaries + 1);
    EXPECT_EQ(ARTB.VD[e], 0);
}

TEST_F(ReplaceTest, FormsNotRewrittenGiveTheLoopUp) {
    struct Case {
        const char* what;
        TokPairs in;
    };
    const Case cases[] = {
        {"an indirect reference", {NARRCN, -3}},
    };
    for (const Case& c : cases) {
        RUN.GIVEUP = false;
        int r = 0;
        const int e = test::storeExpr(c.in);
        REPLAY(e, r);
        EXPECT_TRUE(RUN.GIVEUP) << c.what;
        EXPECT_EQ(r, e) << c.what;
    }
}

// Plain tokens, those numbered past the internal forms among them, are
// copied as they stand around the forms written anew; an internal form no
// rule writes out gives the loop up.
TEST_F(ReplaceTest, PlainTokensAreCopiedAroundTheFormsWrittenAnew) {
    const int n = sym("N", TINT), s = sym("S", TINT);
    struct Case {
        const char* what;
        TokPairs in;
        TokPairs out;  // empty: the expression comes back as it was
        bool givenUp;
    };
    const Case cases[] = {
        {"an ignored token", {NIDENT, s, TK_IGNORE, 0, NIDENT, n, NPLUS, 0}, {NIDENT, s, NIDENT, n, NPLUS, 0}, false},
        {"an operand times the trip count", {NIDENT, s, NTRIPS, 0}, {NIDENT, s, NCONST, ECINT(50), NTIMES, 0}, false},
        {"the vector length in a sum",
         {NIDENT, s, TK_STRIPLEN, 0, NPLUS, 0},
         {NIDENT, s, NCONST, ECINT(50), NPLUS, 0},
         false},
        {"operators numbered high", {NIDENT, s, TK_SQUARE, 0, NIDENT, n, TK_CUBE, 0, NPLUS, 0}, {}, false},
        {"a reduction of an array statement", {NIDENT, s, NRSUM, 0}, {}, false},
        {"a loop mark left over", {NIDENT, s, TK_LOOPMARK, 2}, {}, true},
    };
    for (const Case& c : cases) {
        RUN.GIVEUP = false;
        int r = 0;
        EXPECT_EQ(rewritten(c.in, r), c.out) << c.what;
        EXPECT_EQ(RUN.GIVEUP, c.givenUp) << c.what;
    }
}

// The iteration operand (0-based) used as a value: its linear integer
// context becomes (/ (s, s = first, last[, step]) /) over the 50 elements.
TEST_F(ReplaceTest, IterationValuesBecomeArrayConstructors) {
    const int n = sym("N", TINT);
    const int it = 1;
    struct Case {
        const char* what;
        TokPairs in;
        const char* out;  // empty: the loop is given up
        bool strip = false;
        int bracketOffset = 0;
    };
    const Case cases[] = {
        {"alone", {NIDENT, it}, "s s 0 49 do3 list (/)"},
        {"plus one", {NIDENT, it, NCONST, CT_INT_ONE, NPLUS, 0}, "s s 1 50 do3 list (/)"},
        {"twice plus one", {NCONST, ECINT(2), NIDENT, it, NTIMES, 0, NCONST, CT_INT_ONE, NPLUS, 0},
         "s s 1 99 2 do4 list (/)"},
        {"subtracted from five", {NCONST, ECINT(5), NIDENT, it, NMINUS, 0}, "s s 5 -44 -1 do4 list (/)"},
        {"an invariant offset", {NIDENT, it, NIDENT, n, NPLUS, 0}, "s s N 49 N + do3 list (/)"},
        // A variable factor stays outside: only the operand is a sequence.
        {"times a variable", {NIDENT, it, NIDENT, n, NTIMES, 0}, "s s 0 49 do3 list (/) N *"},
        // The second operand is not taken into the first one's context.
        {"two operands",
         {NIDENT, it, NIDENT, it, NCONST, ECINT(3), NTIMES, 0, NPLUS, 0},
         "s s 0 49 do3 list (/) s s 0 147 3 do4 list (/) +"},
        // Inside a bracket whose sections start 10 elements on.
        {"in an offset bracket", {NIDENT, it, NCONST, CT_INT_ONE, NPLUS, 0}, "s s 11 60 do3 list (/)", false, 10},
        {"strip-mined", {NIDENT, it}, "", true},
    };
    for (const Case& c : cases) {
        RUN.GIVEUP = false;
        RPLW.STRIP = c.strip;
        RPLW.STRIPIX = c.strip ? 1 : 0;
        RPLW.BRACKET = c.bracketOffset != 0;
        RPLW.BRDEPTH = RPLW.BRACKET ? 1 : 0;
        RPLW.BRP1[1] = RPLW.BRACKET ? test::storeExpr({NCONST, ECINT(c.bracketOffset)}) : 0;
        RPLW.BRP2[1] = 0;
        int r = 0;
        const int e = test::storeExpr(c.in);
        REPLAY(e, r);
        if (c.out[0] == '\0') {
            EXPECT_TRUE(RUN.GIVEUP) << c.what;
            continue;
        }
        ASSERT_FALSE(RUN.GIVEUP) << c.what;
        EXPECT_EQ(text(test::exprTokens(r), {{n, "N"}}), c.out) << c.what;
    }
    RPLW.STRIP = false;
    RPLW.BRACKET = false;
    RPLW.BRDEPTH = 0;
    RUN.GIVEUP = false;
    // Each constructor has its own INTEGER variable, to be declared.
    int r = 0;
    REPLAY(test::storeExpr({NIDENT, it, NIDENT, it, NPLUS, 0}), r);
    const TokPairs out = test::exprTokens(r);
    ASSERT_EQ(out.size(), 2u * 15);
    const int s1 = out[1], s2 = out[15];
    EXPECT_NE(s1, s2);
    for (const int s : {s1, s2}) {
        EXPECT_EQ(SYM.Ty[s], TINT);
        EXPECT_EQ(SYM.Kd[s], KSCA);
    }
    // In scalar-statement mode the string is left as it is.
    RPLW.SCALAR = true;
    TKT.TKN[1] = NIDENT;
    TKT.TKP[1] = it;
    TKT.TKN[2] = NEOL;
    TKT.MT = 2;
    REPLVS();
    EXPECT_EQ(TKT.MT, 2);
    EXPECT_EQ(TKT.TKN[1], NIDENT);
    EXPECT_EQ(TKT.TKP[1], it);
    RPLW.SCALAR = false;
    EXPECT_FALSE(RUN.GIVEUP);
}

// An inner block whose length runs with the iteration: a length is one
// number, never a constructor, so the loop is given up.
TEST_F(ReplaceTest, IterationInAnInnerBlockLengthGivesTheLoopUp) {
    const int n = sym("N", TINT);
    exptabUnitStart();
    DOTB.count = 3;
    openBlock();
    closeBlock(n);
    ORDT.NESTPASS = false;
    REPLAC();
    EXPECT_TRUE(RUN.GIVEUP);
}

TEST_F(ReplaceTest, ReductionsStayForArrayStatements) {
    const int x = array("X", 50);
    RUN.GIVEUP = false;
    int r = 0;
    const int e = test::storeExpr({NVECC, ref(x, CT_INT_ONE), NRSUM, 0});
    REPLAY(e, r);
    EXPECT_FALSE(RUN.GIVEUP);
    int start = 0, len = 0;
    EXPGET(r, start, len);
    ASSERT_EQ(len, 2);
    EXPECT_EQ(EXPTAB.TOK[start], NIDENT);
    EXPECT_EQ(EXPTAB.TOK[start + 1], NRSUM);
}

// Inside a scalar sub-block of the loop a reduction is written as the
// element operation of one iteration.
TEST_F(ReplaceTest, ReductionsInScalarStatementsTakeTheirElementForm) {
    const int x = array("X", 50);
    const int y = array("Y", 50);
    const int s = sym("S");
    const int k = sym("K", TINT);
    const int c = sym("C");
    exptabUnitStart();
    RPLW.SCALAR = true;
    XILADD(XNOOP, 0, 0, 0);
    XILADD(XASSGN, test::storeExpr({NIDENT, s}), 0, 0);
    const int statement = XIL.XILTAL;
    XIL.XILCUR = statement;
    const int xr = ref(x, CT_INT_ONE), yr = ref(y, CT_INT_ONE);
    const std::map<int, std::string> names{{x, "X"}, {y, "Y"}, {s, "S"}, {k, "K"}, {c, "C"}};
    // The element X(..) and Y(..) as this mode writes them.
    int r = 0;
    REPLAY(test::storeExpr({NVECC, xr}), r);
    const std::string xe = text(test::exprTokens(r), names);
    REPLAY(test::storeExpr({NVECC, yr}), r);
    const std::string ye = text(test::exprTokens(r), names);
    ASSERT_FALSE(RUN.GIVEUP);
    ASSERT_EQ(xe.substr(0, 3), "X (");
    struct Case {
        const char* what;
        TokPairs in;
        std::string out;  // empty: the loop is given up
    };
    const Case cases[] = {
        {"a sum", {NIDENT, s, NVECC, xr, NRSUM, 0, NPLUS, 0}, "S " + xe + " +"},
        {"a sum subtracted", {NIDENT, s, NVECC, xr, NRSUM, 0, NMINUS, 0}, "S " + xe + " -"},
        {"a sum on the left", {NVECC, xr, NRSUM, 0, NIDENT, s, NPLUS, 0}, xe + " S +"},
        {"a dot product", {NIDENT, s, NVECC, xr, NVECC, yr, NRDOT, 0, NPLUS, 0}, "S " + xe + " " + ye + " * +"},
        {"a product", {NIDENT, s, NVECC, xr, NRPROD, 0, NTIMES, 0}, "S " + xe + " *"},
        {"an invariant times the count", {NIDENT, s, NIDENT, c, NTRIPS, 0, NPLUS, 0}, "S C +"},
        // S = SUM(X) has lost its zero assignment before the loop.
        {"a sum standing alone", {NVECC, xr, NRSUM, 0}, ""},
        {"a sum negated alone", {NVECC, xr, NRSUM, 0, NUMNUS, 0}, ""},
        {"a count standing alone", {NVECC, xr, NCONST, CT_INT_ZERO, NGT, 0, NRCNT, 0}, ""},
        {"an invariant times the count alone", {NIDENT, c, NTRIPS, 0}, ""},
        // A location needs the element's position in the loop.
        {"a maximum location", {NVECC, xr, NRMAXL, 0}, ""},
    };
    for (const Case& cs : cases) {
        RUN.GIVEUP = false;
        r = 0;
        const int e = test::storeExpr(cs.in);
        REPLAY(e, r);
        if (cs.out.empty()) {
            EXPECT_TRUE(RUN.GIVEUP) << cs.what;
            continue;
        }
        ASSERT_FALSE(RUN.GIVEUP) << cs.what;
        EXPECT_EQ(text(test::exprTokens(r), names), cs.out) << cs.what;
    }
    // K = K + COUNT(X > 0): IF (X(..) > 0) K = K + 1.
    RUN.GIVEUP = false;
    XIL.P1[statement] = test::storeExpr({NIDENT, k});
    const TokPairs mask{NVECC, xr, NCONST, CT_INT_ZERO, NGT, 0};
    TokPairs count{NIDENT, k};
    count.insert(count.end(), mask.begin(), mask.end());
    count.insert(count.end(), {NRCNT, 0, NPLUS, 0});
    REPLAY(test::storeExpr(count), r);
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(text(test::exprTokens(r), names), "K 1 +");
    const int open = XIL.LST[statement], close = XIL.NXT[statement];
    ASSERT_EQ(XIL.OPR[open], XTHEN);
    EXPECT_EQ(XIL.OPR[close], XENDIF);
    EXPECT_EQ(text(test::exprTokens(XIL.P1[open]), names), xe + " 0 ?" + std::to_string(NGT));
    RPLW.SCALAR = false;
}

// Temporaries are declared and allocated around the block: a loop that
// keeps one goes on; a matrix-product kernel has no code and is refused.
TEST_F(ReplaceTest, LoopsWithLiveTemporariesGoOnKernelsAreRefused) {
    OPT.FOLDVECTEMPS = false;  // no copy to set WHERE links in
    VCW.FIRSTAT = TMPTAB.acount + 1;
    VCW.FIRSTST = TMPTAB.scount + 1;
    int status = -1;
    VCCGEN(status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(RUN.GIVEUP);
    const int t = TMPENT(2, TREAL, 0);
    ASSERT_GT(t, 0);
    VCCGEN(status);
    EXPECT_FALSE(RUN.GIVEUP);
    BITSET(DO(DOBIT3, DOTB.DOCUR), 29);
    VCCGEN(status);
    EXPECT_TRUE(RUN.GIVEUP);
    BITCLR(DO(DOBIT3, DOTB.DOCUR), 29);
}

TEST_F(ReplaceTest, GathersThroughAnIndexVectorAreRewrittenScattersRefused) {
    const int a = array("A", 50);
    const int ix = array("IX", 50);
    exptabUnitStart();
    const int ar = ref(a, CT_INT_ONE), ixr = ref(ix, CT_INT_ONE);
    ARTB.VD[ar] = -1;  // indirect in its first subscript
    const TokPairs element{NARRCN, ar, NLPRN, 0, NVECC, ixr, NRPRN, 0};
    openBlock();
    XILADD(XVASGN, test::storeExpr({NVECC, ar}), test::storeExpr(element), 0);
    const int gather = XIL.XILTAL;
    closeBlock();
    ARTB.VD[ar] = 1;
    REPLAC();
    ASSERT_FALSE(RUN.GIVEUP);
    // A(IX): IX's section is the whole array.
    EXPECT_EQ(test::exprTokens(XIL.P2[gather]), (TokPairs{NIDENT, a, NLPRN, 0, NIDENT, ix, NRPRN, 0}));
    // The same element stored into gives the loop up.
    XIL.P1[gather] = test::storeExpr(element);
    REPLAC();
    EXPECT_TRUE(RUN.GIVEUP);
}

TEST_F(ReplaceTest, WholeNestCopyBecomesScalarStatementsOverLoopIndices) {
    const int x = array("X", 50);
    const int y = array("Y", 50);
    const int n = sym("N", TINT);
    exptabUnitStart();
    DOTB.count = 3;
    DO(POU, 2) = 3;
    openBlock();
    const int xr = ref(x, CT_INT_ONE), yr = ref(y, ECINT(3));
    XILADD(XVASGN, test::storeExpr({NVECC, xr}), test::storeExpr({NVECC, yr, NIDENT, 1, NTIMES, 0}), 0);
    const int assign = XIL.XILTAL;
    XILADD(XWHERE, test::storeExpr({NVECC, yr, NCONST, CT_INT_ZERO, NGT, 0}), 0, 7);
    const int where = XIL.XILTAL;
    XILADD(XVASGN, test::storeExpr({NVECC, xr}), test::storeExpr({NCONST, CT_INT_ONE}), 0);
    XILADD(XOTHRW, 0, 0, 7);
    const int other = XIL.XILTAL;
    XILADD(XVASGN, test::storeExpr({NVECC, xr}), test::storeExpr({NCONST, CT_INT_ZERO}), 0);
    XILADD(XENDWH, 0, 0, 0);
    // The vector block of an inner loop 3 whose length uses the iteration.
    closeBlock(n);
    VCW.WHLNST = true;
    VCW.OUTER = true;
    ORDT.NESTPASS = false;

    REPLAC();
    VCW.WHLNST = false;
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(XIL.OPR[assign], XASSGN);
    const TokPairs xi{NIDENT, x, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, CT_INT_ONE, NPLUS, 0, NRPRN, 0};
    const TokPairs yi{NIDENT, y, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, ECINT(3), NPLUS, 0, NRPRN, 0};
    EXPECT_EQ(test::exprTokens(XIL.P1[assign]), xi);
    TokPairs right = yi;
    right.insert(right.end(), {TK_LOOPIDX2, 2, NTIMES, 0});
    EXPECT_EQ(test::exprTokens(XIL.P2[assign]), right);
    // The WHERE block is an IF block; the kept condition temporaries go.
    EXPECT_EQ(XIL.OPR[where], XTHEN);
    EXPECT_EQ(XIL.P3[where], 0);
    EXPECT_EQ(XIL.OPR[other], XELSE);
    EXPECT_EQ(XIL.P3[other], 0);
    EXPECT_EQ(XIL.OPR[XIL.NXT[XIL.NXT[other]]], XENDIF);
    // The inner block's length is rewritten into its loop's VL.
    int vs = 0, vn = 0;
    (void)vs;
    std::int32_t vt[8] = {}, vp[8] = {};
    SOTGET(DO(VL, 3), vt, vp, vn);
    ASSERT_EQ(vn, 3);
    EXPECT_EQ(vt[2], TK_LOOPIDX2);
    EXPECT_EQ(vp[2], 2);
}

TEST_F(ReplaceTest, WholeNestReductionsCarryTheirLoopMark) {
    const int x = array("X", 50);
    const int y = array("Y", 50);
    VCW.WHLNST = true;
    int r = 0;
    const TokPairs xi{NIDENT, x, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, CT_INT_ONE, NPLUS, 0, NRPRN, 0};
    const TokPairs yi{NIDENT, y, NLPRN, 0, TK_LOOPIDX1, 2, NCONST, CT_INT_ONE, NPLUS, 0, NRPRN, 0};
    TokPairs dot = xi;
    dot.insert(dot.end(), yi.begin(), yi.end());
    dot.insert(dot.end(), {NTIMES, 0, TK_LOOPMARK, 2, NRSUM, 0});
    EXPECT_EQ(rewritten({NVECC, ref(x, CT_INT_ONE), NVECC, ref(y, CT_INT_ONE), NRDOT, 0}, r), dot);
    // A reduction already marked with its loop keeps that mark.
    TokPairs sum = xi;
    sum.insert(sum.end(), {TK_LOOPMARK, 3, NRSUM, 0});
    EXPECT_EQ(rewritten({NVECC, ref(x, CT_INT_ONE), TK_LOOPMARK, 3, NRSUM, 0}, r), sum);
    VCW.WHLNST = false;
    EXPECT_FALSE(RUN.GIVEUP);
}

// In whole-nest mode a string without a reference, iteration operand,
// reduction or ignored token comes back as the same expression; any of
// those makes a new one.
TEST_F(ReplaceTest, WholeNestRewritesOnlyStringsHoldingItsForms) {
    const int s = sym("S", TINT), x = array("X", 50);
    const int L = DOTB.DOCUR;
    struct Case {
        const char* what;
        TokPairs in;
        TokPairs out;  // empty: the expression comes back as it was
    };
    const Case cases[] = {
        {"plain arithmetic", {NIDENT, s, NCONST, CT_INT_ONE, NPLUS, 0}, {}},
        {"a loop index already written", {NIDENT, x, NLPRN, 0, TK_LOOPIDX2, L, NRPRN, 0}, {}},
        {"a reduction to mark", {NIDENT, s, NRSUM, 0}, {NIDENT, s, TK_LOOPMARK, L, NRSUM, 0}},
        {"an ignored token", {NIDENT, s, TK_IGNORE, 0, NUMNUS, 0}, {NIDENT, s, NUMNUS, 0}},
    };
    VCW.WHLNST = true;
    for (const Case& c : cases) {
        RUN.GIVEUP = false;
        int r = 0;
        EXPECT_EQ(rewritten(c.in, r), c.out) << c.what;
        EXPECT_FALSE(RUN.GIVEUP) << c.what;
    }
    VCW.WHLNST = false;
}

// Vector-length brackets: a statement inside one counts over the bracket's
// own length, the enclosing one's comes back when an inner bracket closes,
// and the loop's list when the last one does, even after a longer list.
TEST_F(ReplaceTest, BracketLengthsHoldInsideAndTheLoopListComesBackAfter) {
    const int n = sym("N", TINT), m = sym("M", TINT), k = sym("K", TINT), s = sym("S", TINT);
    length({NIDENT, n});
    openBlock();
    const auto count = [s] {
        XILADD(XASSGN, test::storeExpr({NIDENT, s}), test::storeExpr({TK_STRIPLEN, 0}), 0);
        return XIL.XILTAL;
    };
    XILADD(XVLSTR, 0, test::storeExpr({NIDENT, m}), 0);
    const int outer = count();
    XILADD(XVLSTR, 0, test::storeExpr({NIDENT, m, NIDENT, k, NPLUS, 0}), 0);
    const int inner = count();
    XILADD(XVLEND, 0, 0, 0);
    const int outerAgain = count();
    XILADD(XVLEND, 0, 0, 0);
    const int after = count();
    closeBlock();
    REPLAC();
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(test::exprTokens(XIL.P2[outer]), (TokPairs{NIDENT, m}));
    const TokPairs both = test::exprTokens(XIL.P2[inner]);
    const std::map<int, std::string> names{{m, "M"}, {k, "K"}};
    EXPECT_TRUE(text(both, names) == "M K +" || text(both, names) == "K M +") << text(both, names);
    EXPECT_EQ(test::exprTokens(XIL.P2[outerAgain]), (TokPairs{NIDENT, m}));
    EXPECT_EQ(test::exprTokens(XIL.P2[after]), (TokPairs{NIDENT, n}));
    EXPECT_EQ(VCW.VLEN, 1);
    EXPECT_EQ(VCW.VTOK[1], NIDENT);
    EXPECT_EQ(VCW.VPNT[1], n);
}

}  // namespace
}  // namespace zolt
