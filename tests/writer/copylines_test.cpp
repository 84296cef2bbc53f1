// Free-form copies of echo-store lines (TDYFCP): what a fixed-form unit
// becomes when it is copied to free-form output.
#include "writer/copylines.h"

#include <string>
#include <vector>

#include "core/bits.h"
#include "source/echo.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "support/fixture.h"
#include "writer/writerwords.h"

namespace zolt {
namespace {

// Checks how stored source lines are copied to the output, by comparing the text caught in memory
// with the expected lines. A test puts its input into the EKO store, has TDYFCP copy a range of
// line numbers, and splits OUTUNIT.text() into lines. EKO, OPT and OUTUNIT are shared globals, so
// options and flag words are set before the copy, and a second copy in one test needs the output
// cleared first. The last test goes the other way, from free form to fixed form, through
// copyFreeAsFixed.
class CopyLinesTest : public test::ZoltTest {
protected:
    // The output unit is kept in memory so that copyAll can read back what was written. The
    // listing stays off unless a test turns it on.
    void SetUp() override {
        ZoltTest::SetUp();
        OUTUNIT.toMemory();
        OPT.LISTING = false;
    }
    // Appends to the store. The flag word is set again before each EKOPUT, so all lines of one
    // call carry the same flags; the line number that comes back in n is not needed, since copyAll
    // works from the count.
    static void store(const std::vector<std::string>& lines, std::int32_t flags = 0) {
        for (const std::string& l : lines) {
            EKO.EKOFLG = flags;
            int n = 0;
            EKOPUT(n, l);
        }
    }
    static std::vector<std::string> copyAll() {
        // The first pair of arguments is the start and count of the comment lines before a
        // statement, here none; the second pair is the first line and the count, here the whole
        // store.
        TDYFCP(0, 0, 1, EKO.EKOCNT);
        return lines(OUTUNIT.text());
    }
    static std::string at73(std::string text) {
        text.resize(72, ' ');
        return text + "&";
    }
};

struct CopyCase {
    // Becomes the test's name through the generator at the end of the table, so it must be unique
    // and made of letters and digits.
    const char* name;
    std::vector<std::string> in;
    std::vector<std::string> out;
};

class CopyCases : public CopyLinesTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyCases, FixedToFree) {
    store(GetParam().in);
    EXPECT_EQ(copyAll(), GetParam().out);
}

// Fills a line with blanks up to column 72, so that whatever is appended starts in column 73. A
// longer text would be cut to 72.
std::string pad72(std::string s) {
    s.resize(72, ' ');
    return s;
}

// A continued line gets "&" in column 73, which fixed form ignores and free form reads as a
// continuation; the next line has "&" in column 6 for both. In CharacterConstantAcrossLines the 18
// characters of the first line are followed by 54 blanks, which belong to the constant in fixed
// form and so must stay. Where an inline comment follows, "&" goes before the "!", or it would be
// part of the comment.
INSTANTIATE_TEST_SUITE_P(
    Lines, CopyCases,
    ::testing::Values(
        CopyCase{"Comments",
                 {"C upper", "c lower", "* star", "! bang", "", "      X = 1"},
                 {"! upper", "! lower", "! star", "! bang", "", "      X = 1"}},
        CopyCase{"SequenceNumbersAreNoCode",
                 {pad72("      X = 1") + "SEQ00010", pad72("      Y = 2") + "SEQ00020"},
                 {"      X = 1", "      Y = 2"}},
        CopyCase{"Continuation",
                 {"      X = 1 +", "     1    2 +", "     $    3"},
                 {pad72("      X = 1 +") + "&", pad72("     &    2 +") + "&", "     &    3"}},
        CopyCase{"ContinuationAcrossCommentLines",
                 {"      CALL S(A,", "C between", "", "     &       B)"},
                 {pad72("      CALL S(A,") + "&", "! between", "", "     &       B)"}},
        CopyCase{"ContinuationWithSequenceNumbers",
                 {pad72("      X = 1 +") + "SEQ00010", pad72("     &    2") + "SEQ00020"},
                 {pad72("      X = 1 +") + "&", "     &    2"}},
        CopyCase{"CharacterConstantAcrossLines",
                 {"      PRINT *, 'AB", "     &CD'"},
                 {pad72("      PRINT *, 'AB") + "&", "     &CD'"}},
        CopyCase{"InlineCommentOfAContinuedLine",
                 {"      X = 1 +   ! one", "     &    2"},
                 {"      X = 1 +   &! one", "     &    2"}},
        CopyCase{"ExclamationInsideConstants",
                 {"      PRINT *, 'A!B',", "     &  2", "  100 FORMAT (3HA!B,", "     &  I5)"},
                 {pad72("      PRINT *, 'A!B',") + "&", "     &  2", pad72("  100 FORMAT (3HA!B,") + "&",
                  "     &  I5)"}},
        CopyCase{"ZeroInColumnSixStartsALine",
                 {"     0X = 1"},
                 {"      X = 1"}},
        // Comment lines as the reader sees them: "!" first in any column
        // but 6 (there it marks a continuation line).
        CopyCase{"BangCommentLinesBetweenAStatementsLines",
                 {"      X = 1 +", "   ! note", "     &    2 +", "     !    3"},
                 {pad72("      X = 1 +") + "&", "   ! note", pad72("     &    2 +") + "&", "     &    3"}},
        CopyCase{"ContinuationWithTextInColumnsOneToFive",
                 {"      X = 1 +", "   12+    2"},
                 {pad72("      X = 1 +") + "&", "   12&    2"}},
        CopyCase{"FirstLineOfTheRangeIsAContinuation",
                 {"     +    2", "      Y = 3"},
                 {"     +    2", "      Y = 3"}},
        CopyCase{"LabelsStay",
                 {"   10 CONTINUE", "99999 STOP"},
                 {"   10 CONTINUE", "99999 STOP"}},
        // Preprocessor line markers, which compilers skip, continue nothing
        // and do not stop a continuation across them.
        CopyCase{"LineMarkersBecomeComments",
                 {"# 1 \"a.F\"", "      X = 1 +", "# 3 \"a.F\" 2", "     &    2"},
                 {"!# 1 \"a.F\"", pad72("      X = 1 +") + "&", "!# 3 \"a.F\" 2", "     &    2"}},
        // A label of zeros, which fixed-form compilers ignore.
        CopyCase{"ZeroLabelIsLeftOut",
                 {"0     X = 1", "  00  Y = 2"},
                 {"      X = 1", "      Y = 2"}}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST_F(CopyLinesTest, FreeFormInputIsCopiedAsItStands) {
    OPT.FREEIN = true;
    OPT.LINWID = 132;
    // Read as fixed form, the "C" in column 1 would turn the first line into a comment, so getting
    // it back unchanged shows that FREEIN is obeyed.
    store({"C = 1  ! not a comment line in free form", "x = 1 + &", "    2"});
    EXPECT_EQ(copyAll(), (std::vector<std::string>{"C = 1  ! not a comment line in free form", "x = 1 + &", "    2"}));
}

TEST_F(CopyLinesTest, IncludeLinesFollowTheFlagWords) {
    // By default the INCLUDE line whose file was read gives way to the
    // included lines; under KEEPINCLUDE the INCLUDE line stays instead.
    store({"      INCLUDE 'a.inc'"}, 1 << EKO_INCLINE);
    store({"      Y = 2"}, 1 << EKO_INCLUDED);
    // Stored with flag word 0, this line appears under both settings. The EKO_ names above are bit
    // numbers, hence the shifts.
    store({"      Z = 3"});
    EXPECT_EQ(copyAll(), (std::vector<std::string>{"      Y = 2", "      Z = 3"}));
    // Only the output is emptied; the same three stored lines are copied again under the other
    // setting.
    OUTUNIT.clearText();
    OPT.KEEPINCLUDE = true;
    EXPECT_EQ(copyAll(), (std::vector<std::string>{"      INCLUDE 'a.inc'", "      Z = 3"}));
}

TEST_F(CopyLinesTest, CommentLinesBeforeTheStatement) {
    store({"C first", "C second", "      X = 1"});
    TDYFCP(1, 2, 3, 1);
    EXPECT_EQ(lines(OUTUNIT.text()), (std::vector<std::string>{"! first", "! second", "      X = 1"}));
    EXPECT_EQ(WRITER.OUTCNT, 3);
}

TEST_F(CopyLinesTest, ListedUnderLstonN) {
    OPT.LISTING = true;
    OPT.LISTCOPIED = true;
    store({"      X = 1"});
    copyAll();
    // The listing shows the line one column further right, with seven blanks instead of six.
    EXPECT_NE(LSTUNIT.text().find("       X = 1"), std::string::npos);
}

// A free-form unit copied into fixed-form output: comments marked C, labels
// in columns 1 to 5, free-form continuations joined, the text cut at
// column 72 so that a character constant goes on unchanged.
TEST_F(CopyLinesTest, FreeFormLinesLaidOutInFixedForm) {
    const std::string longText(70, 'x');
    // The constant 'ab& and &cd' joins to 'abcd', and the "!" in 'e!f' starts no comment. The
    // comment between the continued lines comes out ahead of the joined statement, and "! note" is
    // dropped.
    store({"program p  ! note", "  ! a comment", "", "10 continue", "  s = 'ab&", "      &cd' // &",
           "  ! between", "    'e!f'", "  print *, '" + longText + "'"});
    copyFreeAsFixed(1, EKO.EKOCNT);
    const std::string print = "print *, '" + longText + "'";
    // The print statement has 10 + 70 + 1 = 81 characters: 66 fill columns 7 to 72, and the other
    // 15 follow the "&" in column 6.
    EXPECT_EQ(lines(OUTUNIT.text()),
              (std::vector<std::string>{"      program p", "C a comment", "", "10    continue", "C between",
                                        "      s = 'abcd' // 'e!f'", "      " + print.substr(0, 66),
                                        "     &" + print.substr(66)}));
}

}  // namespace
}  // namespace zolt
