// Assignment statements from XIL entries: operators, aligned "=", whole
// arrays without sections, and the vectoriser's last-value forms.
#include "writer/assign.h"

#include <gtest/gtest.h>

#include "core/dotb.h"
#include "core/tmptab.h"
#include "expr/sotb.h"
#include "core/order.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Eight characters packed into two name words, blank-padded.
std::int32_t packed(const std::string& s, int word) {
    // The word is built unsigned, so that shifting a character into the top byte cannot overflow a
    // signed integer.
    std::uint32_t w = 0;
    for (int k = 0; k < 4; ++k) {
        // Word 0 takes characters 0 to 3 and word 1 characters 4 to 7. Positions past the end of
        // the name become blanks.
        const std::size_t at = static_cast<std::size_t>(4 * word + k);
        const char c = at < s.size() ? s[at] : ' ';
        // The first character goes into the lowest byte: "T" in word 0 gives 0x20202054.
        w |= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << (8 * k);
    }
    return static_cast<std::int32_t>(w);
}

// Builds XIL assignment entries from small expressions, writes them through TDYASG and compares
// the resulting text. The helpers fill the tables that last-value forms read: names and loop
// orders of array temporaries, and vector lengths of loops.
class AssignTest : public test::WriterTest {
protected:
    // Writes the assignment at entry e and flushes it.
    static std::string written(int e) {
        startStatement();
        TDYASG(XIL.OPR[e], XIL.P1[e], XIL.P2[e], e);
        const auto out = flushed();
        // Just the first line is returned, which is enough for the short statements here; nothing
        // flushed gives an empty string.
        return out.empty() ? std::string() : out[0];
    }
    int assign(int opr, const std::string& left, int value) {
        return entry(opr, expr({NIDENT, var(left, TREAL)}), expr({NCONST, ic(value)}));
    }
    // Array temporary t named name.
    static void temporary(int t, const std::string& name, std::vector<int> loops) {
        TMPTAB.NAME1[t] = packed(name, 0);
        TMPTAB.NAME2[t] = packed(name, 1);
        // An order record is the number of loops followed by the loops themselves. With fill 0 and
        // loops {2, 3, 4}, W[1] is 3, W[2] to W[4] are 2, 3, 4, fill becomes 4 and ORDER[t] is 1.
        const int o = ORDT.fill + 1;
        ORDT.W[o] = static_cast<int>(loops.size());
        for (std::size_t k = 0; k < loops.size(); ++k) ORDT.W[o + 1 + static_cast<int>(k)] = loops[k];
        ORDT.fill = o + static_cast<int>(loops.size());
        TMPTAB.ORDER[t] = o;
    }
    // Loop L with vector length the symbol named vl.
    void loop(int L, const std::string& vl) {
        int tok[3] = {0, NIDENT, NEOL}, pnt[3] = {0, var(vl, TINT), 0};
        int n = 1;
        DO(VL, L) = SOTADD(n, tok, pnt);
    }
};

TEST_F(AssignTest, AlignedEqualsOfARun) {
    OPT.ALIGNASSIGN = true;
    entry(XCALL);
    // The three neighbours form one run, whose widest left side, CCC, sets the column of the "=".
    // The calls bound the run, so D is not padded.
    const int a = assign(XASSGN, "A", 1), bb = assign(XASSGN, "BB", 2), ccc = assign(XASSGN, "CCC", 3);
    entry(XCALL);
    const int d = assign(XASSGN, "D", 4);
    EXPECT_EQ(written(a), "      A   = 1");
    EXPECT_EQ(written(bb), "      BB  = 2");
    EXPECT_EQ(written(ccc), "      CCC = 3");
    EXPECT_EQ(written(d), "      D = 4") << "after a CALL a new run measures again";
    // Without spaces around "=" the padding to the widest name stays: A, two blanks, then "=1".
    OPT.SPACEASSIGN = false;
    EXPECT_EQ(written(a), "      A  =1");
}

TEST_F(AssignTest, MeasuringKeepsTheLabel) {
    OPT.ALIGNASSIGN = true;
    const int a = assign(XASSGN, "A", 1);
    assign(XASSGN, "LONGER", 2);
    startStatement();
    // The label is in place before TDYASG has to look ahead at LONGER for the width. Measuring
    // that neighbour must not wipe the label field of the statement being written.
    std::copy_n("   10", 5, TDYBUF.LBLFLD);
    TDYASG(XASSGN, XIL.P1[a], XIL.P2[a], a);
    EXPECT_EQ(flushed(), (std::vector<std::string>{"   10 A      = 1"}));
}

TEST_F(AssignTest, PointerAssignment) {
    const int e = entry(XPASGN, expr({NIDENT, var("P", TREAL)}), expr({NIDENT, var("Q", TREAL)}));
    EXPECT_EQ(written(e), "      P => Q");
    OPT.SPACEASSIGN = false;
    EXPECT_EQ(written(e), "      P=>Q");
}

TEST_F(AssignTest, RealConstantGetsItsLeadingZero) {
    EXPECT_EQ(written(entry(XASSGN, expr({NIDENT, var("X", TREAL)}), expr({NCONST, rc(".5")}))), "      X = 0.5");
}

TEST_F(AssignTest, WholeArraysLoseTheirFullSections) {
    const int a = var("A", TREAL, KARRAY), b = var("B", TREAL, KARRAY), c = var("C", TREAL, KARRAY);
    const int n = var("N", TINT);
    // Both dimensions are sections whose bounds are NDUM3 operands, which print as nothing, so the
    // text is (:,:). C(1:N) below has written bounds and keeps its section.
    const test::TokPairs full = {NLPRN, 0, NDUM3, -2, NCOLON, 0, NDUM3, -1, NCOMMA, 0, NDUM3, -1, NCOLON, 0, NDUM3, -1, NRPRN, 0};
    test::TokPairs left{NIDENT, a};
    left.insert(left.end(), full.begin(), full.end());
    test::TokPairs right{NIDENT, b};
    right.insert(right.end(), full.begin(), full.end());
    const test::TokPairs part = {NIDENT, c, NLPRN, 0, NCONST, ic(1), NCOLON, 0, NIDENT, n, NRPRN, 0, NPLUS, 0};
    right.insert(right.end(), part.begin(), part.end());
    const int e = entry(XVASGN, expr(left), expr(right));
    EXPECT_EQ(written(e), "      A = B + C(1:N)");
    OPT.COPYTHRU = true;
    EXPECT_EQ(written(e), "      A(:,:) = B(:,:) + C(1:N)");
}

TEST_F(AssignTest, LastValueOfAnArrayTemporary) {
    OPT.OLDNEWMODE = true;
    loop(2, "N1");
    loop(3, "N2");
    loop(4, "N3");
    temporary(7, "T", {2, 3, 4});
    // The marks name loops 2 and 4, so those dimensions take their last index, the vector lengths
    // N1 and N3. Loop 3 has no mark and stays a full section.
    const int e = entry(XASSGN, expr({NIDENT, var("S", TREAL)}),
                        expr({NTEMP, -7, TK_LOOPMARK, 2, TK_LOOPMARK, 4, TK_LASTVALUE, 0}));
    OPT.SUBSCOMMA = false;
    EXPECT_EQ(written(e), "      S = T(N1,:,N3)");
    OPT.SUBSCOMMA = true;
    EXPECT_EQ(written(e), "      S = T(N1, :, N3)");
    DO(PRB, 4) = PRB_NOTCHOSEN;
    EXPECT_EQ(written(e), "      S = T(N1, :)") << "a loop left out leaves no comma behind";
}

TEST_F(AssignTest, LastValueOutsideTheOldNewDirection) {
    loop(2, "NV");
    // With no loop marks in the string, the current loop 2 supplies the subscript NV.
    DOTB.DOCUR = 2;
    temporary(7, "T", {2});
    const int e = entry(XASSGN, expr({NIDENT, var("S", TREAL)}), expr({NTEMP, -7, TK_LASTVALUE, 0}));
    EXPECT_EQ(written(e), "      S = T(NV)");
}

TEST_F(AssignTest, LastTrueIndex) {
    // The empty loop list stores a record of count 0; the subscript comes from the mask instead.
    temporary(7, "T", {});
    const int mask = var("MASK", TLOGIC);
    const int e = entry(XASSGN, expr({NIDENT, var("S", TREAL)}), expr({NTEMP, -7, NIDENT, mask, TK_LASTTRUE, 0}));
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(written(e), "      S = T(ilast(MASK)+1)");
    OPT.SPACEADD = OPT.SPACESUBSOPS = true;
    TDYBUF.KWCASE = 1;
    EXPECT_EQ(written(e), "      S = T(ILAST(MASK) + 1)");
}

TEST_F(AssignTest, MarkerWithoutArrayTemporaryWritesTheFirstToken) {
    // The marker follows X + Y, in which there is no array temporary to subscript. What gets
    // written is the first token, X, and not the sum.
    const int e = entry(XASSGN, expr({NIDENT, var("S", TREAL)}),
                        expr({NIDENT, var("X", TREAL), NIDENT, var("Y", TREAL), NPLUS, 0, TK_LASTVALUE, 0}));
    EXPECT_EQ(written(e), "      S = X");
}

}  // namespace
}  // namespace zolt
