// The list writer: infix lists with the optional blanks of the spacing
// letters, and the retry from the checkpoint at the 100-line limit.
#include "writer/listwriter.h"

#include <gtest/gtest.h>

#include <functional>

#include "writer_fixture.h"

namespace zolt {
namespace {

using test::Toks;

class ListWriterTest : public test::WriterTest {
protected:
    int a = 0, b = 0, x = 0, y = 0, i = 0;
    void SetUp() override {
        WriterTest::SetUp();
        a = var("A", TREAL, KARRAY);
        b = var("B", TREAL);
        x = var("X", TREAL);
        y = var("Y", TREAL, KARRAY);
        i = var("I", TINT);
        // The spacing options start switched off, so a case shows the effect of just the ones it
        // turns on.
        OPT.SUBSCOMMA = OPT.ARGCOMMA = OPT.SPACEASSIGN = OPT.SPACEPOWCAT = OPT.SPACELOGICAL = false;
        OPT.SPACEPARENS = OPT.SPACERELOPS = OPT.SPACEADD = OPT.SPACEIFREL = OPT.SPACESUBSOPS = OPT.SPACEMUL = false;
    }
    static std::string list(const Toks& s) {
        TDYLST(s.T(), s.P(), s.n());
        return built();
    }
};

// The parameters are created before SetUp runs, when the symbols do not exist yet. Options and
// tokens are therefore given as functions, which the test body calls with the symbol numbers.
struct ListCase {
    const char* name;
    std::function<void()> letters;
    std::function<Toks(int a, int b, int x, int y, int i)> tokens;
    const char* text;
};

class ListCases : public ListWriterTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListCases, Writes) {
    GetParam().letters();
    EXPECT_EQ(list(GetParam().tokens(a, b, x, y, i)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Spacing, ListCases,
    ::testing::Values(
        ListCase{"CommaInsideSubscriptStaysBare", [] { OPT.ARGCOMMA = true; },
                 [](int a, int b, int, int, int) {
                     // ARGCOMMA spaces the comma at depth zero; the one inside the subscript
                     // belongs to SUBSCOMMA.
                     return Toks{{NIDENT, a}, {NLPRN, 0}, {NCONST, test::enterInteger(1)}, {NCOMMA, 0},
                                 {NCONST, test::enterInteger(2)}, {NRPRN, 0}, {NCOMMA, 0}, {NIDENT, b}};
                 }, "A(1,2), B"},
        ListCase{"LetterBSpacesInsideToo", [] { OPT.ARGCOMMA = OPT.SUBSCOMMA = true; },
                 [](int a, int b, int, int, int) {
                     return Toks{{NIDENT, a}, {NLPRN, 0}, {NCONST, test::enterInteger(1)}, {NCOMMA, 0},
                                 {NCONST, test::enterInteger(2)}, {NRPRN, 0}, {NCOMMA, 0}, {NIDENT, b}};
                 }, "A(1, 2), B"},
        ListCase{"OperatorsSpacedAtDepthZeroOnly", [] { OPT.SPACEADD = OPT.ARGCOMMA = true; },
                 [](int, int, int x, int y, int i) {
                     // The same plus sign is spaced in X + 1 but bare in I+1, because SPACEADD
                     // alone does not reach into parentheses.
                     return Toks{{NIDENT, x}, {NPLUS, 0}, {NCONST, test::enterInteger(1)}, {NCOMMA, 0}, {NIDENT, y},
                                 {NLPRN, 0}, {NIDENT, i}, {NPLUS, 0}, {NCONST, test::enterInteger(1)}, {NRPRN, 0}};
                 }, "X + 1, Y(I+1)"},
        ListCase{"LetterSSpacesOperatorsInside", [] { OPT.SPACEADD = OPT.SPACESUBSOPS = true; },
                 [](int, int, int, int y, int i) {
                     return Toks{{NIDENT, y}, {NLPRN, 0}, {NIDENT, i}, {NMINUS, 0}, {NCONST, test::enterInteger(1)},
                                 {NRPRN, 0}};
                 }, "Y(I - 1)"},
        ListCase{"NegativeIntegerFirstAndAfterComma", [] {},
                 [](int, int, int, int, int) {
                     // The first constant gets parentheses, but after a comma the minus sign
                     // stands bare.
                     return Toks{{NCONST, test::enterInteger(-1)}, {NCOMMA, 0}, {NCONST, test::enterInteger(-1)}};
                 }, "(-1),-1"},
        ListCase{"NegativeIntegerAfterAnOperator", [] {},
                 [](int, int, int x, int, int) {
                     // Without the parentheses two operators would stand side by side, as in X*-3,
                     // which standard Fortran does not allow.
                     return Toks{{NIDENT, x}, {NTIMES, 0}, {NCONST, test::enterInteger(-3)}};
                 }, "X*(-3)"},
        ListCase{"GroupingParenthesisAfterComma", [] { OPT.ARGCOMMA = OPT.SPACEPARENS = true; },
                 [](int, int b, int x, int, int) {
                     // Two blanks follow the first comma, one from the comma and one from the
                     // parenthesis. The inner comma is spaced although SUBSCOMMA is off, since
                     // this parenthesis groups and is no subscript.
                     return Toks{{NIDENT, b}, {NCOMMA, 0}, {NLPRN, 0}, {NIDENT, x}, {NCOMMA, 0}, {NIDENT, b},
                                 {NRPRN, 0}};
                 }, "B,  ( X, B ) "},
        ListCase{"RelationalAndLogicalWords", [] { OPT.SPACERELOPS = OPT.SPACELOGICAL = true; TDYBUF.KWCASE = 2; },
                 [](int, int b, int x, int, int) {
                     // KWCASE lowers the operator words but leaves the names as they are.
                     return Toks{{NIDENT, x}, {NLT, 0}, {NIDENT, b}, {NAND, 0}, {NIDENT, x}};
                 }, "X .lt. B .and. X"},
        ListCase{"EqualsAndPowers", [] { OPT.SPACEASSIGN = OPT.SPACEPOWCAT = true; },
                 [](int, int b, int x, int, int) {
                     return Toks{{NIDENT, x}, {NEQUAL, 0}, {NIDENT, b}, {NEXPON, 0}, {NCONST, test::enterInteger(2)}};
                 }, "X = B ** 2"},
        ListCase{"DataSlashesAndIntrinsic", [] { OPT.ARGCOMMA = true; },
                 [](int, int b, int x, int, int) {
                     // ARGCOMMA also puts a blank after each slash, while none comes before it
                     // because SPACEMUL is off. NSQRT is written as a name without needing a
                     // symbol.
                     return Toks{{NIDENT, b}, {NDIVID, 0}, {NCONST, test::enterInteger(1)}, {NDIVID, 0},
                                 {NIDENT, x}, {NCOMMA, 0}, {NSQRT, 0}};
                 }, "B/ 1/ X, SQRT"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(ListWriterTest, OverflowWritesTheListAgainWithoutBlanks) {
    OPT.ARGCOMMA = true;
    Toks s;
    // "B, " is three characters: 21 to a continuation line, about 119
    // lines; "B," fits in about 81.
    for (int k = 0; k < 2500; ++k) s.add(NIDENT, b).add(NCOMMA, 0);
    s.add(NIDENT, b);
    // This text is in the buffer before the list starts, so going back to the checkpoint must not
    // drop it.
    tdyToken("DATA ");
    TDYLST(s.T(), s.P(), s.n());
    EXPECT_TRUE(TDYBUF.REDOFL) << "the list was written again";
    EXPECT_FALSE(TDYBUF.SPCOK);
    const auto out = flushed();
    EXPECT_LT(out.size(), 100u);
    EXPECT_EQ(out[0].substr(0, 13), "      DATA B,") << "the text before the list survives the retry";
    std::string joined;
    // Column 6 and the indentation are cut from each line before joining. A comma followed by a
    // blank can then come only from the list itself, not from a line break.
    for (const auto& l : out) joined += l.substr(l.find_first_not_of(' ', 6));
    EXPECT_EQ(joined.find(", "), std::string::npos);
    EXPECT_FALSE(test::held(129, " "));
    // The retry may have changed the indentation words, so INDCN is checked after this call.
    TDYRFM(0);
    EXPECT_EQ(OPT.INDCN, 3);
}

TEST_F(ListWriterTest, TooLongEvenWithoutIndentationGivesMessage129) {
    Toks s;
    // Even with 66 columns to a line, 33 pairs of "B," fit, so 4000 pairs need about 122 lines.
    // Dropping both blanks and indentation cannot bring that under the limit.
    for (int k = 0; k < 4000; ++k) s.add(NIDENT, b).add(NCOMMA, 0);
    s.add(NIDENT, b);
    TDYLST(s.T(), s.P(), s.n());
    EXPECT_TRUE(test::held(129, " "));
    EXPECT_EQ(OPT.INDCN, 3) << "the indentation words come back";
}

}  // namespace
}  // namespace zolt
