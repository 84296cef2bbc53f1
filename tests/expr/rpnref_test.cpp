// Component references of derived-type objects flattened to one name.
#include "expr/rpnref.h"

#include <vector>

#include "core/msg.h"
#include "core/iftab.h"
#include "rpn_fixture.h"

namespace zolt {
namespace {

using test::held;

class RpnrefTest : public test::RpnTest {
protected:
    void SetUp() override {
        RpnTest::SetUp();
        // TYPE T: B(5), C, P (POINTER), Q (PRIVATE); A of type T, AA(4) of type T.
        b = array("B", TREAL, {5});
        c = scalar("C", TREAL);
        p = scalar("P", TREAL);
        setSymBit(2, p, BS2PNTRD);
        q = scalar("Q", TREAL);
        setSymBit(1, q, BS1PRIVT);
        int tok[5] = {0, NIDENT, NIDENT, NIDENT, NIDENT}, pnt[5] = {0, b, c, p, q};
        const int list = SFTADD(4, tok, pnt);
        a = scalar("A", TDERIV);
        SYM.Dlen[a] = static_cast<std::int16_t>(list);
        aa = array("AA", TDERIV, {4});
        SYM.Dlen[aa] = static_cast<std::int16_t>(list);
        for (const char* flat : {"A%B", "A%C", "AA%B", "AA%C"}) scalar(flat, TREAL);
    }

    // Converts the tokens given as they stand in the token table.
    std::string tokens(std::initializer_list<std::pair<int, int>> items) {
        TKT.MT = 0;
        for (auto [t, v] : items) {
            ++TKT.MT;
            TKT.TKN[TKT.MT] = t;
            TKT.TKP[TKT.MT] = v;
        }
        TKT.TKN[++TKT.MT] = NEOL;
        TKT.TKP[TKT.MT] = 0;
        RUN.GIVEUP = false;
        RPW.RPMODE = 1;
        int n = TKT.MT - 1, next = 0;
        RPNGEN(1, n, next);
        return RUN.GIVEUP ? "error" : shown();
    }
    static constexpr std::pair<int, int> SEL{TK_COMPSEL, 0};
    static constexpr std::pair<int, int> LP{NLPRN, 0};
    static constexpr std::pair<int, int> RP{NRPRN, 0};
    static constexpr std::pair<int, int> COLON{NCOLON, 0};
    std::pair<int, int> id(int s) const { return {NIDENT, s}; }
    std::pair<int, int> k(int v) const { return {NCONST, ECINT(v)}; }

    int a = 0, aa = 0, b = 0, c = 0, p = 0, q = 0;
};

TEST_F(RpnrefTest, ChainsBecomeOneIdentifierWithTheSubscriptsGathered) {
    EXPECT_EQ(tokens({id(a), SEL, id(c)}), "A%C");
    EXPECT_EQ(tokens({id(a), SEL, id(b), LP, k(2), RP}), "A%B ( 2 )");
    EXPECT_EQ(tokens({id(a), SEL, id(c), {NPLUS, 0}, id(a), SEL, id(b), LP, k(2), RP}), "A%C A%B ( 2 ) +");
    // The last component's subscripts come first.
    EXPECT_EQ(tokens({id(aa), LP, k(3), RP, SEL, id(b), LP, k(2), RP}), "AA%B ( 2 , 3 )");
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(RpnrefTest, IllegalChainsAndRanks) {
    struct Case {
        std::vector<std::pair<int, int>> toks;
        int message;
    };
    const std::vector<Case> cases = {
        {{id(a), LP, k(1), RP, SEL, id(c)}, 555},                  // a scalar base with subscripts
        {{id(a), SEL, id(c), LP, k(1), RP}, 555},                  // subscripts on a scalar component
        {{id(a), SEL, id(q)}, 555},                                // PRIVATE outside its module
        {{id(aa), LP, k(1), COLON, k(2), RP, SEL, id(b), LP, k(1), COLON, k(3), RP}, 529},
        {{id(aa), LP, k(1), COLON, k(2), RP, SEL, id(p)}, 538},
        {{id(a), {NPLUS, 0}, id(a)}, 445},                         // no interface for +
    };
    for (const Case& cs : cases) {
        startUnitMessages();
        TKT.MT = 0;
        for (auto [t, v] : cs.toks) TKT.TKN[++TKT.MT] = t, TKT.TKP[TKT.MT] = v;
        TKT.TKN[++TKT.MT] = NEOL;
        RUN.GIVEUP = false;
        RPW.RPMODE = 1;
        int n = TKT.MT - 1, next = 0;
        RPNGEN(1, n, next);
        EXPECT_TRUE(held(cs.message, " ")) << cs.message;
    }
    // An array base without subscripts and a section of its component pass.
    startUnitMessages();
    EXPECT_EQ(tokens({id(aa), SEL, id(b), LP, k(1), COLON, k(3), RP}), "AA%B ( 1 : 3 )");
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(RpnrefTest, ChainsSplitAtPointerComponents) {
    // TYPE T2: D; T gets a POINTER component PT of type T2.
    const int d = scalar("D", TREAL);
    int tok[2] = {0, NIDENT}, pnt[2] = {0, d};
    const int pt = scalar("PT", TDERIV);
    setSymBit(2, pt, BS2PNTRD);
    SYM.Dlen[pt] = static_cast<std::int16_t>(SFTADD(1, tok, pnt));
    int tok2[3] = {0, NIDENT, NIDENT}, pnt2[3] = {0, pt, p};
    const int list = SFTADD(2, tok2, pnt2);
    const int x = scalar("X", TDERIV);
    SYM.Dlen[x] = static_cast<std::int16_t>(list);
    const int xs = array("XS", TDERIV, {4});
    SYM.Dlen[xs] = static_cast<std::int16_t>(list);
    scalar("X%PT", TDERIV);
    scalar("XS%P", TREAL);
    // X%PT%D: the segments X%PT and PT%D, joined by the selector.
    EXPECT_EQ(tokens({id(x), SEL, id(pt), SEL, id(d)}), "X%PT PT%D #242:0");
    const int ptd = sym("PT%D");
    EXPECT_TRUE(symBit(2, ptd, BS2NDDCL));
    // An array base before a POINTER component: the chain ends in it.
    EXPECT_EQ(tokens({id(xs), SEL, id(p)}), "XS%P P #242:0");
    EXPECT_EQ(SYM.Ty[sym("XS%P")], TINT);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(RpnrefTest, AnOperatorInterfaceAdmitsDerivedOperands) {
    IFTAB.count = 1;
    IFTAB.Type[1] = IF_OPERATOR;
    IFTAB.Ptr[1] = NMINUS;
    EXPECT_EQ(tokens({{NUMNUS, 0}, id(a)}), "A neg");
    EXPECT_EQ(MSG.NMSG, 0);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

TEST_F(RpnrefTest, ChainsInsideListsCallsAndImpliedDoLists) {
    const int i = scalar("I", TINT), nn = scalar("NN", TINT), x = scalar("X", TREAL);
    RPW.IOLMD = true;
    EXPECT_EQ(tokens({LP, id(a), SEL, id(b), LP, id(i), RP, {NCOMMA, 0}, id(i), {NEQUAL, 0}, k(1), {NCOMMA, 0},
                      id(nn), RP, {NCOMMA, 0}, id(x)}),
              "A%B ( I ) I 1 NN #237:3 #238:2 , X");
    RPW.IOLMD = false;
    EXPECT_EQ(tokens({id(x), LP, id(a), SEL, id(c), {NCOMMA, 0}, id(a), SEL, id(b), LP, k(1), RP, RP}),
                     "A%C A%B ( 1 ) args:2 call:X");
    EXPECT_EQ(tokens({id(sym("SUM")), LP, id(aa), SEL, id(c), {NCOMMA, 0}, id(sym("DIM")), {NEQUAL, 0}, k(1), RP}),
              "AA%C #817:0 1 key= #701:2");
    const int s = scalar("S", TCHAR);
    // Written back from the tree, a substring reads as a parenthesised range.
    EXPECT_EQ(tokens({id(s), LP, k(1), COLON, k(2), RP, {NCNCAT, 0}, id(a), SEL, id(c)}), "S ( 1 : 2 ) A%C //");
    EXPECT_EQ(MSG.NMSG, 0);
}

}  // namespace
}  // namespace zolt
