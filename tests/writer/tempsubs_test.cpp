// Temporaries under their final names with the subscripts of their loops,
// lower bounds with offsets and strips, and full sections removed.
#include "writer/tempsubs.h"

#include <gtest/gtest.h>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/tmptab.h"
#include "expr/sotb.h"
#include "core/order.h"
#include "writer/vecblock.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Packs four characters into one word, the first in the lowest byte, with blanks after the end of
// the name. Word 0 takes characters 0 to 3 and word 1 characters 4 to 7: S12345678 gives S123 and
// 4567, and the ninth character is not stored.
std::int32_t packed(const std::string& s, int word) {
    std::uint32_t w = 0;
    for (int k = 0; k < 4; ++k) {
        const std::size_t at = static_cast<std::size_t>(4 * word + k);
        const char c = at < s.size() ? s[at] : ' ';
        // The cast to unsigned char keeps a character above 127 from spreading its sign into the
        // other bytes, and the unsigned word allows the shift by 24.
        w |= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << (8 * k);
    }
    return static_cast<std::int32_t>(w);
}

// The tests share array temporary 5, named T, with one dimension over loop 2 of length N and one
// over loop 3 of length M. Each test changes one condition and reads the text again.
class TempSubsTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        OPT.ALLOCTEMPS = false;
        loop(2, "N");
        loop(3, "M");
        array(5, "T", {2, 3});
    }
    // The vector length is stored as an expression of one token and the loop table keeps its
    // index; arrays count from 1.
    void loop(int L, const std::string& vl) {
        int tok[3] = {0, NIDENT, NEOL}, pnt[3] = {0, var(vl, TINT), 0};
        int n = 1;
        DO(VL, L) = SOTADD(n, tok, pnt);
    }
    // The loop list goes behind the used part of ORDT as a count followed by the loops. In an
    // empty table {2, 3} is stored as 2, 2, 3 in words 1 to 3, ORDER is 1 and fill ends at 3, so
    // the next list starts at 4.
    static void array(int t, const std::string& name, std::vector<int> loops) {
        TMPTAB.NAME1[t] = packed(name, 0);
        TMPTAB.NAME2[t] = packed(name, 1);
        const int o = ORDT.fill + 1;
        ORDT.W[o] = static_cast<int>(loops.size());
        for (std::size_t k = 0; k < loops.size(); ++k) ORDT.W[o + 1 + static_cast<int>(k)] = loops[k];
        ORDT.fill = o + static_cast<int>(loops.size());
        TMPTAB.ORDER[t] = o;
    }
    static void scalar(int s, const std::string& name) {
        TMPTAB.SNAME1[s] = packed(name, 0);
        TMPTAB.SNAME2[s] = packed(name, 1);
    }
    // A positive number means a scalar temporary and a negative one an array temporary: 3 reads
    // SNAME1 and SNAME2 of 3, -5 the names and loops of 5.
    static std::string atm(int t) {
        TDYATM(t);
        return {TDYBUF.ATMTXT, static_cast<std::size_t>(TDYBUF.ATMLEN)};
    }
    static std::string bound(int b, int r, int L, bool one) {
        // The length is set to zero first so that only the text of this bound is returned.
        TDYBUF.ATMLEN = 0;
        TDYBND(b, r, L, one);
        return {TDYBUF.ATMTXT, static_cast<std::size_t>(TDYBUF.ATMLEN)};
    }
};

TEST_F(TempSubsTest, ScalarWrittenAsOneElementArrayAfterItsFirstUse) {
    scalar(3, "T");
    // With this bit set the form depends on the calls made before: the first gives T and the later
    // ones T(1). The order of the three checks therefore matters.
    BITSET(TMPTAB.SFLAG[3], 1);
    EXPECT_EQ(atm(3), "T");
    EXPECT_EQ(atm(3), "T(1)");
    EXPECT_EQ(atm(3), "T(1)");
    scalar(4, "S12345678");
    EXPECT_EQ(atm(4), "S1234567") << "eight characters at most";
}

TEST_F(TempSubsTest, LengthTemporary) {
    scalar(3, "NL");
    // The extent of temporary 5 is now scalar 3, so a single section 1:NL replaces the sections of
    // both loops.
    TMPTAB.EXTT[5] = 3;
    EXPECT_EQ(atm(-5), "T(1:NL)");
}

TEST_F(TempSubsTest, SectionsOfTheLoops) {
    // This switch decides whether a lower bound of 1 is written: 1:N with it, :N without.
    VBS.SECSYN = true;
    EXPECT_EQ(atm(-5), "T(1:N,1:M)");
    VBS.SECSYN = false;
    EXPECT_EQ(atm(-5), "T(:N,:M)");
    // A member r elements into its group starts at element r + 1.
    TMPTAB.STOR[5] = 2 << 18;
    // The offset 2 moves both ends and applies to every dimension. The start is no longer 1, so it
    // is written although SECSYN is off.
    EXPECT_EQ(atm(-5), "T(3:N+2,3:M+2)");
    // The offset starts at bit 18 and the number of a shared name at bit 22, so 12 fits while 16
    // would already count as a name.
    TMPTAB.STOR[5] = 12 << 18;
    EXPECT_EQ(atm(-5), "T(13:N+12,13:M+12)") << "offsets above 9 as whole numbers";
    // Only the name is wanted here, and this wins over the offset still set from above.
    VBS.NAMONL = true;
    EXPECT_EQ(atm(-5), "T");
}

TEST_F(TempSubsTest, ShortSectionsLeaveTheBareName) {
    // Both sections cover their whole loops, so with this option the list is left out whatever
    // SECSYN says.
    OPT.ALLOCTEMPS = true;
    VBS.SECSYN = true;
    EXPECT_EQ(atm(-5), "T");
    VBS.SECSYN = false;
    EXPECT_EQ(atm(-5), "T");
    OPT.CASESET = OPT.LOWERCASE = true;
    EXPECT_EQ(atm(-5), "t");
}

TEST_F(TempSubsTest, ExcludedLoopsAndSharedNames) {
    VBS.SECSYN = true;
    // A loop that was not chosen loses its dimension: loop 3 goes and only 1:N of loop 2 remains.
    // The second setting, a data dependence with DEPP 100, has the same effect.
    DO(PRB, 3) = PRB_NOTCHOSEN;
    EXPECT_EQ(atm(-5), "T(1:N)");
    DO(PRB, 3) = PRB_DATADEP;
    DO(DEPP, 3) = 100;
    EXPECT_EQ(atm(-5), "T(1:N)");
    array(6, "W", {2});
    TMPTAB.STOR[5] = 6 << 22;  // uses W's name
    EXPECT_EQ(atm(-5), "W(1:N)");
}

TEST_F(TempSubsTest, SubBlockIndex) {
    VBS.SECSYN = true;
    OPT.ALLOCTEMPS = true;
    VBS.SBCNT = 1;
    // Loop 3 is run by index J, so its dimension becomes the single subscript J. The list can then
    // not be dropped, and the full section of loop 2 is written as a bare colon.
    VBS.SB[1] = SubBlock{3, 0, var("J", TINT)};
    EXPECT_EQ(atm(-5), "T(:,J)");
}

TEST_F(TempSubsTest, StripOffsets) {
    const int k = var("K", TINT);
    VBS.STRPON = true;
    VBS.STRDEP = 1;
    struct Case {
        test::TokPairs offset;
        const char* text;
    };
    // The lower bound is the offset plus one, folded into the constant: K-1 gives K, K+1 gives
    // K+2, and K alone gives K+1.
    const Case cases[] = {
        {{NIDENT, k, NCONST, ic(1), NMINUS, 0}, "K"},
        {{NIDENT, k, NCONST, ic(1), NPLUS, 0}, "K+2"},
        {{NIDENT, k}, "K+1"},
    };
    for (const Case& c : cases) {
        VBS.STRIP[1] = Strip{expr(c.offset), 1, 2};
        EXPECT_EQ(bound(0, 0, 2, false), c.text);
        // The strip names loop 2, so loop 3 gets its plain lower bound.
        EXPECT_EQ(bound(0, 0, 3, true), "1") << "the strip belongs to another loop";
    }
    // The current entry changes the result: the same offset K-1 that gave K above is now written
    // unchanged.
    XIL.XILCUR = entry(XASSGN);
    VBS.STRIP[1] = Strip{expr({NIDENT, k, NCONST, ic(1), NMINUS, 0}), 1, 2};
    EXPECT_EQ(bound(0, 0, 2, false), "K-1") << "inside an assignment the offset stays";
}

TEST_F(TempSubsTest, FullSectionsRemoved) {
    const int a = var("A", TREAL, KARRAY), n = var("N2", TINT);
    // The first reference has only full sections and loses its whole list; the second ends at N2
    // and keeps all its tokens. Seventeen tokens become eight.
    const test::Toks in{{NIDENT, a}, {NLPRN, 0}, {NDUM3, -2}, {NCOLON, 0}, {NDUM3, -1}, {NCOMMA, 0}, {NDUM3, -1},
                        {NCOLON, 0}, {NDUM3, -1}, {NRPRN, 0}, {NIDENT, a}, {NLPRN, 0}, {NDUM3, -2},
                        {NCOLON, 0}, {NIDENT, n}, {NRPRN, 0}, {NPLUS, 0}};
    int tok[40] = {}, pnt[40] = {}, on = 0;
    TDRMCL(in.T(), in.P(), in.n(), tok, pnt, on);
    const test::Toks out = test::Toks::of(tok, pnt, on);
    EXPECT_EQ(out, (test::Toks{{NIDENT, a}, {NIDENT, a}, {NLPRN, 0}, {NDUM3, -2}, {NCOLON, 0}, {NIDENT, n},
                               {NRPRN, 0}, {NPLUS, 0}}));
}

// The check that lets a caller skip TDRMCL answers yes exactly when TDRMCL
// would remove something.
TEST_F(TempSubsTest, FullSectionsFoundExactlyWhereRemoved) {
    const int a = var("A", TREAL, KARRAY), n = var("N2", TINT);
    struct Case {
        test::Toks in;
        bool found;
    };
    const Case cases[] = {
        {{{NIDENT, a}, {NLPRN, 0}, {NDUM3, -2}, {NCOLON, 0}, {NDUM3, -1}, {NRPRN, 0}}, true},
        {{{NIDENT, n}, {NIDENT, a}, {NLPRN, 0}, {NDUM3, -2}, {NCOLON, 0}, {NDUM3, -1}, {NCOMMA, 0}, {NDUM3, -1},
          {NCOLON, 0}, {NDUM3, -1}, {NRPRN, 0}, {NPLUS, 0}},
         true},
        // A bound of its own, a first group without the declared bound, a
        // list cut short, the name's own token: nothing removed.
        {{{NIDENT, a}, {NLPRN, 0}, {NDUM3, -2}, {NCOLON, 0}, {NIDENT, n}, {NRPRN, 0}}, false},
        {{{NIDENT, a}, {NLPRN, 0}, {NDUM3, -1}, {NCOLON, 0}, {NDUM3, -1}, {NRPRN, 0}}, false},
        {{{NIDENT, a}, {NLPRN, 0}, {NDUM3, -2}, {NCOLON, 0}, {NDUM3, -1}, {NCOMMA, 0}, {NIDENT, n}, {NRPRN, 0}},
         false},
        {{{NIDENT, a}, {NLPRN, 0}, {NDUM3, -2}, {NCOLON, 0}, {NDUM3, -1}}, false},
        {{{NLPRN, 0}, {NDUM3, -2}, {NCOLON, 0}, {NDUM3, -1}, {NRPRN, 0}}, false},
        {{{NIDENT, a}, {NIDENT, n}, {NPLUS, 0}}, false},
    };
    for (const Case& c : cases) {
        int tok[40] = {}, pnt[40] = {}, on = 0;
        TDRMCL(c.in.T(), c.in.P(), c.in.n(), tok, pnt, on);
        // Removal is recognised by comparing output with input. TDRMCL and fullSectionsIn are each
        // held against the expected answer, so they cannot pass by sharing the same mistake.
        const bool removed = !(test::Toks::of(tok, pnt, on) == c.in);
        EXPECT_EQ(removed, c.found) << c.in.show();
        EXPECT_EQ(fullSectionsIn(c.in.T(), c.in.P(), c.in.n()), c.found) << c.in.show();
    }
}

}  // namespace
}  // namespace zolt
