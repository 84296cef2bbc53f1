// The declaration text buffer: entities with their bounds and lengths, and
// long declarations broken into continuation lines.
#include "writer/declbuf.h"

#include <gtest/gtest.h>

#include <string>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/sftb.h"
#include "writer/opndtext.h"
#include "writer/writerwords.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Checks the text that DCRENT builds in DCLBUF for one declared entity, the bounds text on its
// own, and the lines DCRLIN makes of a full buffer. The helpers put bounds into ADTAB and
// expressions into SFTB, so that a test can state an array by its bound words. Text gathers in the
// buffer until resetDeclBuf, which therefore comes before each new declaration.
class DeclBufTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetDeclBuf();
    }
    // An array with the given (lower, upper) bound words.
    static int dims(const std::string& name, int type, std::vector<std::pair<int, int>> bounds) {
        const int s = var(name, type, KARRAY);
        // The block starts at the next free ADTAB word: the number of dimensions at w, then one
        // word per dimension from w + 1. Two dimensions fill w to w + 2.
        const int w = ADTAB.next;
        NDIM(w) = static_cast<int>(bounds.size());
        for (std::size_t d = 0; d < bounds.size(); ++d) {
            ADTAB.PSTRT[w + 1 + static_cast<int>(d)] = bounds[d].first;
            ADTAB.PEND[w + 1 + static_cast<int>(d)] = bounds[d].second;
        }
        // Moves past the block, w + 3 for two dimensions; otherwise the next array would overwrite
        // these bounds.
        ADTAB.next = w + static_cast<int>(bounds.size()) + 1;
        SYM.Ptkd[s] = static_cast<std::int16_t>(w);
        return s;
    }
    // A stored expression N+1 (negated SFTB position).
    static int nPlusOne(int n) {
        // Operands come before their operator, and slot 0 is unused, so the count is 3 although
        // the arrays have four elements.
        int tok[4] = {0, NIDENT, NCONST, NPLUS}, pnt[4] = {0, n, ic(1), 0};
        return -SFTADD(3, tok, pnt);
    }
    // The text of one entity alone. With m = 0 it has bounds and length, with 1 just the name, and
    // with 2 the bounds without the character length.
    static std::string entity(int s, int m = 0) {
        resetDeclBuf();
        DCRENT(s, m);
        // DCLTXT is filled from index 1 and DCLCNT is the next free position: "D, " leaves it at
        // 4, for a text of 3 characters. The closing comma and blank are part of the result.
        return std::string(DCLBUF.DCLTXT + 1, static_cast<std::size_t>(DCLBUF.DCLCNT - 1));
    }
};

TEST_F(DeclBufTest, EntityTexts) {
    const int n = var("N", TINT);
    const int a = dims("A", TINT, {{ic(1), ic(10)}, {ic(0), nPlusOne(n)}});
    const int b = dims("B", TREAL, {{ic(-2), ic(3)}});
    const int c = chars("C", 8);
    const int d = chars("D", 1);
    const int e = var("E", TCHAR);
    SYM.Dlen[e] = static_cast<std::int16_t>(nPlusOne(n));
    const int f = dims("F", TREAL, {{ic(1), ic(4)}, {ic(1), ic(5)}});
    // With this bit the stored bounds 4 and 5 are not written; each dimension becomes a colon.
    setSymBit(2, f, BS2ALLOC);
    // A lower bound of 1 is left out, so (1,10) gives "10", while a lower bound of 0 is written
    // with its colon.
    EXPECT_EQ(entity(a), "A(10,0:N+1), ");
    EXPECT_EQ(entity(b), "B((-2):3), ");
    EXPECT_EQ(entity(c), "C*8, ");
    EXPECT_EQ(entity(d), "D, ");
    EXPECT_EQ(entity(e), "E*(N+1), ") << "an expression length is never length 1";
    EXPECT_EQ(entity(f), "F(:,:), ");
    EXPECT_EQ(entity(a, 1), "A, ");
    const int g = dims("G", TCHAR, {{ic(1), ic(3)}});
    // A length of 4 would be written as "*4", so its absence below comes from m = 2 and not from
    // the rule that drops length 1.
    SYM.Dlen[g] = static_cast<std::int16_t>(ic(4));
    EXPECT_EQ(entity(g, 2), "G(3), ");
}

// Bounds stored as expressions: a lower one with its colon; an upper one
// that starts with a colon of its own adds nothing after the lower's.
TEST_F(DeclBufTest, ExpressionBounds) {
    const int n = var("N", TINT);
    int tok[3] = {0, NCOLON, NIDENT}, pnt[3] = {0, 0, n};
    const int colonFirst = -SFTADD(1, tok, pnt);
    const int h = dims("H", TREAL, {{nPlusOne(n), nPlusOne(n)}, {nPlusOne(n), colonFirst}, {ic(2), nPlusOne(n)}});
    EXPECT_EQ(entity(h), "H(N+1:N+1,N+1:,2:N+1), ");
    // The upper bound of the last dimension gives way to "*", so "2:N+1" becomes "2:*"; the
    // dimensions before it are unchanged.
    EXPECT_EQ(assumedSizeBoundsText(h), "(N+1:N+1,N+1:,2:*)");
}

// A bound stored as one name or one constant is spelled as the
// expression writer spells it, in and out of a bare-constant list.
TEST_F(DeclBufTest, OneTokenBoundsAsTheExpressionWriterSpellsThem) {
    struct Case {
        const char* what;
        int tok, pnt;
        // Null where the spelling is not fixed here; such a case is still compared with
        // sourceText.
        const char* want;  // the text out of a bare list, when fixed here
    };
    const Case cases[] = {
        {"name", NIDENT, var("NMAX", TINT), "(NMAX)"},
        {"long name", NIDENT, var("A_RATHER_LONG_BOUND_NAME", TINT), "(A_RATHER_LONG_BOUND_NAME)"},
        {"one letter", NIDENT, var("Q", TINT), "(Q)"},
        {"one pool word", NIDENT, var("ABCD", TINT), "(ABCD)"},
        {"lower case", NIDENT, var("nlow5", TINT), nullptr},
        {"integer", NCONST, ic(12), "(12)"},
        {"negative integer", NCONST, ic(-3), "((-3))"},
        {"real", NCONST, rc("-2.5"), nullptr},
        {"character", NCONST, cc("'ab'"), nullptr},
    };
    int k = 0;
    for (const Case& c : cases) {
        int tok[2] = {0, c.tok}, pnt[2] = {0, c.pnt};
        const int word = -SFTADD(1, tok, pnt);
        const int a = dims("Z" + std::to_string(++k), TREAL, {{ic(1), word}});
        if (c.want != nullptr) {
            EXPECT_EQ(boundsText(a, false, false), c.want) << c.what;
        }
        for (const bool bare : {false, true}) {
            WRITER.noParen = bare;
            // Both sides are spelled under the same noParen setting, so the comparison holds
            // whether or not a negative constant is wrapped.
            EXPECT_EQ(boundsText(a, false, false), "(" + sourceText(tok, pnt, 1) + ")") << c.what << (bare ? " bare" : "");
        }
        // The same word as the lower bound, before its colon.
        const int both = dims("Y" + std::to_string(k), TREAL, {{word, word}});
        const std::string text = sourceText(tok, pnt, 1);
        EXPECT_EQ(boundsText(both, false, false), "(" + text + ":" + text + ")") << c.what;
        // The loop above leaves noParen true. The fixed texts of the next case are those outside a
        // bare list, such as "((-3))", so it must be off again.
        WRITER.noParen = false;
    }
}

TEST_F(DeclBufTest, FixedFormLinesOf72AndContinuationsOf66) {
    resetDeclBuf();
    dclPut(1, "      INTEGER ");
    while (DCLBUF.DCLCNT <= 150) DCRENT(var("V" + std::to_string(DCLBUF.DCLCNT), TINT), 0);
    // DCLCNT is one past the text, which ends in a comma and a blank. Taking off 3 gives the
    // position of the last character to keep, which is what DCRLIN expects.
    const int total = DCLBUF.DCLCNT - 3;
    DCLBUF.DCLCNT = total;
    DCRLIN();
    const auto out = output();
    // At least 148 characters remain, and two lines hold only 72 + 66 = 138.
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[0].size(), 72u);
    EXPECT_EQ(out[1].substr(0, 6), "     .");
    EXPECT_EQ(out[1].size(), 72u);
    std::size_t chars = out[0].size();
    // The six columns before the text of a continuation line are not part of the declaration.
    for (std::size_t k = 1; k < out.size(); ++k) chars += out[k].size() - 6;
    EXPECT_EQ(chars, static_cast<std::size_t>(total)) << "nothing is lost";
}

TEST_F(DeclBufTest, RegenerationBreaksAtTopLevelCommasInFreeForm) {
    freeForm();
    resetDeclBuf();
    DCLBUF.REGEN = true;
    dclPut(1, "      REAL ");
    for (int k = 0; k < 30; ++k) DCRENT(dims("ARR" + std::to_string(k), TREAL, {{ic(1), ic(100)}, {ic(1), ic(100)}}), 0);
    DCLBUF.DCLCNT -= 3;
    DCRLIN();
    const auto out = output();
    ASSERT_GE(out.size(), 2u);
    for (std::size_t k = 0; k + 1 < out.size(); ++k) {
        EXPECT_EQ(out[k].back(), '&');
        // The line is broken right after a comma, which stays in front of the "&".
        EXPECT_EQ(out[k][out[k].size() - 2], ',') << out[k];
    }
    for (std::size_t k = 1; k < out.size(); ++k) EXPECT_EQ(out[k].substr(0, 8), "     &  ");
}

}  // namespace
}  // namespace zolt
