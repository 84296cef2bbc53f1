// Statement assembly: source lines read from files become statements in
// the statement buffer.
#include "source/srcread.h"

#include <string>
#include <vector>

#include "core/dirwords.h"
#include "core/gendecl.h"
#include "core/listing.h"
#include "core/xil.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/readwords.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "source/reader_fixture.h"

namespace zolt {
namespace {

using test::HeldMessage;

// One statement as GETCRD returns it.
struct Stmt {
    std::string text;  // cells, end mark as "$"
    int label = 0;
    bool eq = false;
    bool comma = false;
    int curlin = 0;
    bool operator==(const Stmt&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stmt& s) {
    return os << "{\"" << s.text << "\" label " << s.label << " eq " << s.eq << " comma " << s.comma << " line "
              << s.curlin << "}";
}

struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<Stmt> statements;  // up to and with the END (or the end of input)
    std::vector<int> messages;
    bool freeForm = false;
};

class GetcrdTest : public test::ReaderTest {
protected:
    void freeForm() {
        OPT.FREEIN = true;
        OPT.LINWID = 132;
        OPT.RDFMT = "(A132)";
    }

    // Reads statements until the end of the unit or of the input.
    std::vector<Stmt> readUnit(int limit = 50) {
        std::vector<Stmt> out;
        for (int n = 0; n < limit && !RUN.ENDUNIT && !RUN.ENDINPUT; ++n) {
            GETCRD();
            out.push_back({statement(), STMT.label, STMT.zeroEquals, STMT.zeroComma, XIL.CURLIN});
        }
        return out;
    }
};

const std::string SEQ_COLS = "SEQ00010";

// Pads a fixed-form line to 72 columns.
std::string col72(std::string s) {
    s.resize(72, ' ');
    return s;
}

const Case CASES[] = {
    {"ContinuationInColumnSix",
     {"      X = 1", "     + + 2", "      END"},
     {{"X=1+2$", 0, true, false, 1}, {"END$", 0, false, false, 3}},
     {}},
    {"ContinuationMarkOtherThanPlus",
     {"      X = 1", "     1 + 2", "     A + 3", "      END"},
     {{"X=1+2+3$", 0, true, false, 1}, {"END$", 0, false, false, 4}},
     {}},
    {"CommentLinesOfEveryKind",
     {"C comment", "c comment", "* comment", "", "   ! comment", "      X = 1", "      END"},
     {{"X=1$", 0, true, false, 6}, {"END$", 0, false, false, 7}},
     {}},
    {"ExclamationMarkInColumnSixIsAContinuation",
     {"      X = 1", "     ! + 2", "      END"},
     {{"X=1+2$", 0, true, false, 1}, {"END$", 0, false, false, 3}},
     {}},
    {"DInColumnOneIsNoComment",
     {"D     X = 1", "      END"},
     {{"X=1$", 0, true, false, 1}, {"END$", 0, false, false, 2}},
     {2}},
    {"SequenceNumbersInColumns73To80AreIgnored",
     {col72("      X = 1") + SEQ_COLS, col72("      Y = 2") + SEQ_COLS, col72("      END") + SEQ_COLS},
     {{"X=1$", 0, true, false, 1}, {"Y=2$", 0, true, false, 2}, {"END$", 0, false, false, 3}},
     {}},
    {"StatementFieldRunsToColumn72",
     {"      X = " + std::string(61, '1') + "9" + SEQ_COLS, "      END"},
     {{"X=" + std::string(61, '1') + "9$", 0, true, false, 1}, {"END$", 0, false, false, 2}},
     {}},
    {"TabForms",
     {"10\tX = 1", "\t1+ 2", "\tEND"},
     {{"X=1+2$", 10, true, false, 1}, {"END$", 0, false, false, 3}},
     {}},
    {"LabelsAndTheLabelField",
     {"   10 X = 1", "00020 Y = 2", "      END"},
     {{"X=1$", 10, true, false, 1}, {"Y=2$", 20, true, false, 2}, {"END$", 0, false, false, 3}},
     {}},
    {"IllegalLabelCharacters",
     {"   1A X = 1", "      END"},
     {{"X=1$", 0, true, false, 1}, {"END$", 0, false, false, 2}},
     {2}},
    {"LabelZero",
     {"    0 X = 1", "      Y = 2", "      END"},
     {{"Y=2$", 0, true, false, 2}, {"END$", 0, false, false, 3}},
     {656}},
    {"SemicolonSplitsALine",
     {"      A = 1; B = 2", "      END"},
     {{"A=1$", 0, true, false, 1}, {"B=2$", 0, true, false, 1}, {"END$", 0, false, false, 2}},
     {}},
    {"HollerithOverAContinuation",
     {col72("      CALL F(" + std::string(53, ' ') + "12HABC"), "     +DEFGHIJKL)", "      END"},
     {{"CALLF(12HABCDEFGHIJKL)$", 0, false, false, 1}, {"END$", 0, false, false, 3}},
     {}},
    {"HollerithKeepsBlanksAndCase",
     {"      DATA X/2*4Hab c/", "      FORMAT(3HA B)", "      REAL*8 HX", "      END"},
     {{"DATAX/2*4Hab c/$", 0, false, false, 1},
      {"FORMAT(3HA B)$", 0, false, false, 2},
      {"REAL*8HX$", 0, false, false, 3},
      {"END$", 0, false, false, 4}},
     {}},
    {"HollerithPaddedAtANewInitialLine",
     {col72("      CALL F(" + std::string(56, ' ') + "4HA"), "      END"},
     {{"CALLF(4HA   $", 0, false, false, 1}, {"END$", 0, false, false, 2}},
     {}},
    {"QuotesOverAContinuation",
     {"      X = 'AB", "     +CD'", "      END"},
     {{"X='AB" + std::string(59, ' ') + "CD'$", 0, true, false, 1}, {"END$", 0, false, false, 3}},
     {}},
    // The columns of a shorter line hold blanks, not what a longer line
    // before it left there.
    {"ConstantContinuedAfterALongerLine",
     {"      Y = " + std::string(62, 'Z'), "      X = 'AB", "     +CD'", "      END"},
     {{"Y=" + std::string(62, 'Z') + "$", 0, true, false, 1},
      {"X='AB" + std::string(59, ' ') + "CD'$", 0, true, false, 2},
      {"END$", 0, false, false, 4}},
     {}},
    {"ConstantContinuedAfterATabbedLine",
     {"\tY = " + std::string(60, 'Z'), "      X = 'AB", "     +CD'", "      END"},
     {{"Y=" + std::string(60, 'Z') + "$", 0, true, false, 1},
      {"X='AB" + std::string(59, ' ') + "CD'$", 0, true, false, 2},
      {"END$", 0, false, false, 4}},
     {}},
    {"ConstantsKeepBlanksAndCaseLettersOutsideAreRaised",
     {"      x = 'a b' // \"c\"\"d\"", "      end"},
     {{"X='a b'//\"c\"\"d\"$", 0, true, false, 1}, {"END$", 0, false, false, 2}},
     {}},
    {"UnterminatedConstant",
     {"      X = 'AB", "      Y = 1", "      END"},
     {{"Y=1$", 0, true, false, 2}, {"END$", 0, false, false, 3}},
     {3}},
    {"ZeroLevelFlags",
     {"      IF (A .EQ. B) X = 1", "      CALL S(A, K=1)", "      DO 10 I = 1, 10", "      X(I,J) = 1", "      END"},
     {{"IF(A.EQ.B)X=1$", 0, true, false, 1},
      {"CALLS(A,K=1)$", 0, false, false, 2},
      {"DO10I=1,10$", 0, true, true, 3},
      {"X(I,J)=1$", 0, true, false, 4},
      {"END$", 0, false, false, 5}},
     {}},
    {"RecordFormOfReadAndFind",
     {"      READ(5'N) X", "      READ(5,'(A)') X", "      FIND(1'N)", "      END"},
     {{"READ(5,REC=N)X$", 0, false, false, 1},
      {"READ(5,'(A)')X$", 0, false, false, 2},
      {"FIND(1'N)$", 0, false, false, 3},
      {"END$", 0, false, false, 4}},
     {}},
    {"EndDetection",
     {"      ENDIF", "      END DO", "      ENDFILE 1", "      END SUBROUTINE FOO"},
     {{"ENDIF$", 0, false, false, 1},
      {"ENDDO$", 0, false, false, 2},
      {"ENDFILE1$", 0, false, false, 3},
      {"ENDSUBROUTINEFOO$", 0, false, false, 4}},
     {}},
    {"EndFunctionEndsTheUnit",
     {"      END FUNCTION"},
     {{"ENDFUNCTION$", 0, false, false, 1}},
     {}},
    {"EndFollowedByAContinuation",
     {"      END", "     +X"},
     {{"END$", 0, false, false, 1}},
     {}},
    {"MissingEnd",
     {"      X = 1", "      Y = 2"},
     {{"X=1$", 0, true, false, 1}, {"Y=2$", 0, true, false, 2}},
     {79}},
    {"NonBlankLabelFieldOnAContinuation",
     {"      X = 1", "    5+ 2", "      END"},
     {{"END$", 0, false, false, 3}},
     {80}},
    {"ContinuationBeforeAnInitialLine",
     {"     + 2", "      END"},
     {{"END$", 0, false, false, 2}},
     {81}},
    {"LabelledBlankLine",
     {"   10", "      X = 1", "      END"},
     {{"X=1$", 0, true, false, 2}, {"END$", 0, false, false, 3}},
     {184}},
    {"InputWithoutStatements",
     {"C only a comment"},
     {{"$%", 0, false, false, 1}},
     {}},
    // Free form.
    {"FreeFormAmpersandContinuation",
     {"x = 1 + &", "    2", "end"},
     {{"X=1+2$", 0, true, false, 1}, {"END$", 0, false, false, 3}},
     {},
     true},
    {"FreeFormConstantOverAContinuation",
     {"x = 'abc&", "&def'", "end"},
     {{"X='abcdef'$", 0, true, false, 1}, {"END$", 0, false, false, 3}},
     {},
     true},
    {"FreeFormConstantWithoutFinalAmpersand",
     {"x = 'abc", "def'", "end"},
     {{"X='abcdef'$", 0, true, false, 1}, {"END$", 0, false, false, 3}},
     {185},
     true},
    {"FreeFormSemicolon",
     {"a = 1; b = 2", "c = 3;  ! note", "end"},
     {{"A=1$", 0, true, false, 1}, {"B=2$", 0, true, false, 1}, {"C=3$", 0, true, false, 2},
      {"END$", 0, false, false, 3}},
     {},
     true},
    {"FreeFormLabels",
     {"10 x = 1", "  20   continue", "end"},
     {{"X=1$", 10, true, false, 1}, {"CONTINUE$", 20, false, false, 2}, {"END$", 0, false, false, 3}},
     {},
     true},
    {"FreeFormLabelAlone",
     {"10", "x = 1", "end"},
     {{"X=1$", 0, true, false, 2}, {"END$", 0, false, false, 3}},
     {184},
     true},
    {"FreeFormTextAfterAmpersand",
     {"x = 1 + & junk", "2", "end"},
     {{"X=1+2$", 0, true, false, 1}, {"END$", 0, false, false, 3}},
     {183},
     true},
    {"FreeFormAmpersandThenExclamation",
     {"x = 1 + &", "&! note", "end"},
     {{"END$", 0, false, false, 3}},
     {792},
     true},
    {"FreeFormTabs",
     {"x\t= 1", "end"},
     {{"X=1$", 0, true, false, 1}, {"END$", 0, false, false, 2}},
     {},
     true},
};

class GetcrdCases : public GetcrdTest, public ::testing::WithParamInterface<Case> {};

TEST_P(GetcrdCases, Statements) {
    const Case& c = GetParam();
    if (c.freeForm) freeForm();
    source(c.lines);
    EXPECT_EQ(readUnit(), c.statements);
    EXPECT_EQ(messageNumbers(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(Lines, GetcrdCases, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The keyword text: the first 20 stored cells, blank padded, the end mark
// showing as "$".
TEST_F(GetcrdTest, KeywordText) {
    source({"      SUBROUTINE LONGNAME(ALPHA, BETA)", "      X=1", "      END"});
    GETCRD();
    EXPECT_EQ(std::string(STMT.keyword, 20), "SUBROUTINELONGNAME(A");
    GETCRD();
    EXPECT_EQ(std::string(STMT.keyword, 20), "X=1$                ");
}

// Statements whose text ends near the sixteenth and twentieth cells, each
// after a longer one: no cell of the one before shows through the blanks.
TEST_F(GetcrdTest, KeywordTextBlankPastShortStatements) {
    source({"      SUBROUTINE LONGNAME(ALPHA, BETA, GAMMA)", "      ABCDEFGHIJKL=1", "      QQQQQQQQQQQQQQQQQQQQQQ=1",
            "      ABCDEFGHIJKLM=1", "      QQQQQQQQQQQQQQQQQQQQQQ=1", "      ABCDEFGHIJKLMN=1",
            "      QQQQQQQQQQQQQQQQQQQQQQ=1", "      ABCDEFGHIJKLMNOPQ=1", "      QQQQQQQQQQQQQQQQQQQQQQ=1",
            "      ABCDEFGHIJKLMNOP=1", "      END"});
    const std::string expected[] = {"SUBROUTINELONGNAME(A", "ABCDEFGHIJKL=1$     ", "QQQQQQQQQQQQQQQQQQQQ",
                                    "ABCDEFGHIJKLM=1$    ", "QQQQQQQQQQQQQQQQQQQQ", "ABCDEFGHIJKLMN=1$   ",
                                    "QQQQQQQQQQQQQQQQQQQQ", "ABCDEFGHIJKLMNOPQ=1$", "QQQQQQQQQQQQQQQQQQQQ",
                                    "ABCDEFGHIJKLMNOP=1$ "};
    for (const std::string& e : expected) {
        GETCRD();
        EXPECT_EQ(std::string(STMT.keyword, 20), e);
    }
}

TEST_F(GetcrdTest, MessagesStandAtTheStatementsFirstLine) {
    source({"      X = 1", "C", "    5+ 2", "   1A Y = 1", "      END"});
    readUnit();
    // The continuation line belongs to the statement of line 1.
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_S, 80, "", 1}, {MSG_S, 2, "1A", 4}}));
}

TEST_F(GetcrdTest, AfterTheEndOfInputEveryCallReturnsTheEndOfInputStatement) {
    source({"      END"});
    GETCRD();
    EXPECT_TRUE(RUN.ENDUNIT);
    GETCRD();  // the unit's END is returned again until the unit is over
    EXPECT_EQ(statement(), "END$");
    RUN.ENDUNIT = false;
    startUnitReader();
    GETCRD();
    EXPECT_EQ(statement(), "$%");
    EXPECT_TRUE(RUN.ENDINPUT);
    GETCRD();
    EXPECT_EQ(statement(), "$%");
}

// Nothing is read after an END: a continuation line after it belongs to
// the next unit, where it meets message 81.
TEST_F(GetcrdTest, ContinuationAfterEndBelongsToTheNextUnit) {
    source({"      END", "     +X", "      Y = 1", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "END$");
    EXPECT_EQ(SRC.LINCNT, 1);
    RUN.ENDUNIT = false;
    startUnitReader();
    GETCRD();
    EXPECT_EQ(statement(), "Y=1$");
    EXPECT_EQ(XIL.CURLIN, 2);
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_S, 81, "", 1}}));
}

TEST_F(GetcrdTest, MissingEndMakesAnEndLineInTheEchoStore) {
    source({"      X = 1"});
    GETCRD();
    EXPECT_EQ(statement(), "X=1$");
    EXPECT_TRUE(RUN.ENDUNIT);
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_W, 79, "", 1}}));
    std::string text;
    ASSERT_EQ(EKO.EKOCNT, 2);
    EXPECT_EQ(EKOGET(2, text, 9), 9);
    EXPECT_EQ(text, "      END");
    // The next unit meets the end of the input again.
    RUN.ENDUNIT = false;
    startUnitReader();
    GETCRD();
    EXPECT_EQ(statement(), "$%");
    EXPECT_TRUE(RUN.ENDINPUT);
}

TEST_F(GetcrdTest, StatementCapacity) {
    freeForm();
    // "X=" and 6597 more characters: 6599 characters and the end mark.
    auto lines = [](int letters) {
        std::vector<std::string> out{"x = &"};
        for (; letters > 100; letters -= 100) out.push_back(std::string(100, 'a') + "&");
        out.push_back(std::string(static_cast<std::size_t>(letters), 'a'));
        out.push_back("end");
        return out;
    };
    source(lines(6597));
    GETCRD();
    EXPECT_EQ(STMT.NT, 6600);
    EXPECT_EQ(STMT.TXT[6600], EOS_MARK);
    EXPECT_TRUE(messageNumbers().empty());

    resetProcessState();
    SetUp();
    freeForm();
    source(lines(6598));
    GETCRD();
    EXPECT_EQ(messageNumbers(), std::vector<int>{129});
}

// A constant or a Hollerith field on the last line stores several cells at
// once; the cells after it are still counted against the room.
TEST_F(GetcrdTest, StatementCapacityWithACellGroupOnTheLastLine) {
    struct Group {
        const char* name;
        std::string before, group;
    };
    const Group groups[] = {
        {"constant first", "", "'bcd'"},
        {"constant inside", std::string(40, 'a'), "'bcd'"},
        {"hollerith inside", "callf(", "3hbcd"},
    };
    // "X=", 65 lines of 100 letters, and a last line of `length` cells.
    auto lines = [](const Group& g, int length) {
        std::vector<std::string> out{"x = &"};
        for (int k = 0; k < 65; ++k) out.push_back(std::string(100, 'a') + "&");
        const int after = length - static_cast<int>(g.before.size() + g.group.size());
        out.push_back(g.before + g.group + std::string(static_cast<std::size_t>(after), 'e'));
        out.push_back("end");
        return out;
    };
    for (const Group& g : groups) {
        for (const int length : {97, 98}) {
            resetProcessState();
            SetUp();
            freeForm();
            source(lines(g, length));
            GETCRD();
            if (length == 97) {
                EXPECT_EQ(STMT.NT, 6600) << g.name;
                EXPECT_EQ(STMT.TXT[6600], EOS_MARK) << g.name;
                EXPECT_TRUE(messageNumbers().empty()) << g.name;
            } else {
                EXPECT_EQ(messageNumbers(), std::vector<int>{129}) << g.name;
            }
        }
    }
}

// Loading the reader's words anew leaves the line cells zero: the next
// short line still reads blanks past its text.
TEST_F(GetcrdTest, ShortLineAfterTheReaderIsLoadedAnew) {
    source({"      Y = " + std::string(62, 'Z'), "      END"});
    readUnit();
    resetProcessState();
    SetUp();
    source({"      X = 'AB", "     +CD'", "      END"});
    const std::vector<Stmt> expected{{"X='AB" + std::string(59, ' ') + "CD'$", 0, true, false, 1},
                                     {"END$", 0, false, false, 3}};
    EXPECT_EQ(readUnit(), expected);
}

TEST_F(GetcrdTest, HollerithCountLimit) {
    auto unit = [](int count) {
        std::vector<std::string> out{"      CALL F(" + std::to_string(count) + "H" + std::string(53, 'A')};
        int left = count - 53;
        for (; left > 66; left -= 66) out.push_back("     +" + std::string(66, 'A'));
        out.push_back("     +" + std::string(static_cast<std::size_t>(left), 'A') + ")");
        out.push_back("      END");
        return out;
    };
    source(unit(1353));
    GETCRD();
    EXPECT_EQ(STMT.NT, 7 + 5 + 1353 + 2);
    EXPECT_TRUE(messageNumbers().empty());

    resetProcessState();
    SetUp();
    source(unit(1354));
    GETCRD();
    EXPECT_EQ(messageNumbers().front(), 7);
}

TEST_F(GetcrdTest, LabelZeroIsAdmittedUnderF90Z) {
    OPT.VENDOREXT = true;
    source({"    0 X = 1", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "X=1$");
    EXPECT_TRUE(STMT.labelFlag);
    EXPECT_EQ(STMT.label, 0);
}

TEST_F(GetcrdTest, InlineComment) {
    source({"      X = 1 ! set x", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "X=1$");
    EXPECT_EQ(SRC.ICLIN, 1);
    EXPECT_EQ(SRC.ICCOL, 13);
}

TEST_F(GetcrdTest, FixedFormSemicolonGivesTheCommentToTheNextStatement) {
    source({"      A = 1; B = 2 ! note", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "A=1$");
    EXPECT_EQ(SRC.ICLIN, 0);
    GETCRD();
    EXPECT_EQ(statement(), "B=2$");
    EXPECT_EQ(SRC.ICLIN, 2);  // the echo line of the split remainder
    EXPECT_EQ(SRC.ICCOL, 14);
    std::string text;
    EKOGET(1, text, 20);
    EXPECT_EQ(text, "      A = 1         ");
    EKOGET(2, text, 20);
    EXPECT_EQ(text, "       B = 2 ! note ");
}

// A remainder taken leaves nothing behind: a shorter one after a longer
// one holds its own text only, in either form.
TEST_F(GetcrdTest, SplitRemaindersFollowingEachOtherKeepTheirOwnText) {
    source({"      A = 1; BBBBBB = 22222 + 33333", "      C = 3; D = 4", "      E = 5", "      END"});
    EXPECT_EQ(readUnit(), (std::vector<Stmt>{{"A=1$", 0, true, false, 1},
                                             {"BBBBBB=22222+33333$", 0, true, false, 1},
                                             {"C=3$", 0, true, false, 2},
                                             {"D=4$", 0, true, false, 2},
                                             {"E=5$", 0, true, false, 3},
                                             {"END$", 0, false, false, 4}}));
    std::string text;
    EKOGET(4, text, 40);
    EXPECT_EQ(text, "       D = 4" + std::string(28, ' '));

    resetProcessState();
    SetUp();
    freeForm();
    source({"a = 1; bbbbbb = 22222 + 33333", "c = 3; d = 4", "e = 5", "end"});
    std::vector<std::string> got;
    for (const Stmt& s : readUnit()) got.push_back(s.text);
    EXPECT_EQ(got, (std::vector<std::string>{"A=1$", "BBBBBB=22222+33333$", "C=3$", "D=4$", "E=5$", "END$"}));
    EKOGET(4, text, 40);
    EXPECT_EQ(text, " d = 4" + std::string(34, ' '));
}

TEST_F(GetcrdTest, FreeFormSemicolonBeforeACommentDoesNotSplit) {
    freeForm();
    source({"a = 1;  ! note", "end"});
    GETCRD();
    EXPECT_EQ(statement(), "A=1$");
    EXPECT_EQ(SRC.ICLIN, 1);
    EXPECT_EQ(SRC.ICCOL, 9);
    EXPECT_EQ(EKO.EKOCNT, 2);
}

TEST_F(GetcrdTest, FreeFormLinesEndingInCarriageReturnContinue) {
    freeForm();
    source({"x = 1 + &\r", "    2\r", "end\r"});
    GETCRD();
    EXPECT_EQ(statement(), "X=1+2$");
    EXPECT_TRUE(messages().empty());
}

TEST_F(GetcrdTest, LetterCounts) {
    source({"      Real x", "      X = 'abc'", "      END"});
    readUnit();
    EXPECT_EQ(SRC.UPCNT, 1 + 1 + 3);
    EXPECT_EQ(SRC.LOCNT, 3 + 1);
}

TEST_F(GetcrdTest, ReadFormatA80CutsTheRecord) {
    OPT.RDFMT = "(A80)";
    OPT.WIDEFIXED = true;
    OPT.LINWID = 132;
    source({"      X = 1" + std::string(69, ' ') + "+2", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "X=1$");
}

// Comment lines before a statement wait in the comments-before count and
// are attached to its first XIL entry; blank lines count as comments.
TEST_F(GetcrdTest, CommentsBeforeAStatementAreAttached) {
    source({"      X = 1", "C one", "", "      Y = 2", "      END"});
    GETCRD();
    XILADD(XASSGN, 0, 0, 0);
    ADDCOM(1);
    GETCRD();
    EXPECT_EQ(statement(), "Y=2$");
    XILADD(XASSGN, 0, 0, 0);
    ADDCOM(1);
    EXPECT_EQ(wideHigh(XIL.ECRL[2]), 2);  // ECR: the first comment line
    EXPECT_EQ(wideLow(XIL.ECRL[2]), 2);   // ECL: two lines
}

TEST_F(GetcrdTest, CommentsOnTheFirstLinesOfTheUnit) {
    source({"C one", "C two", "      X = 1", "      END"});
    GETCRD();
    XILADD(XASSGN, 0, 0, 0);
    ADDCOM(0);
    EXPECT_EQ(wideHigh(XIL.ECRL[1]), 1);
    EXPECT_EQ(wideLow(XIL.ECRL[1]), 2);
}

// A comment line between an initial line and its continuation stays with
// the statement: it follows the statement's first entry on a kept no-op.
TEST_F(GetcrdTest, CommentInsideAStatementIsCarried) {
    source({"      X = 1", "C inside", "     + + 2", "      Y = 3", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "X=1+2$");
    XILADD(XASSGN, 0, 0, 0);
    const int entry = XIL.XILCUR;
    ADDCOM(1);
    EXPECT_EQ(XIL.XILCUR, entry);
    ASSERT_EQ(xilCount(), 2);
    EXPECT_EQ(XIL.OPR[2], XNOOP);
    EXPECT_EQ(XIL.P3[2], -1);
    EXPECT_EQ(wideHigh(XIL.ECRL[2]), 2);
    EXPECT_EQ(wideLow(XIL.ECRL[2]), 1);
    EXPECT_EQ(wideLow(XIL.ECRL[1]), 0);
    // The next statement has no comment lines of its own.
    GETCRD();
    EXPECT_EQ(statement(), "Y=3$");
    XILADD(XASSGN, 0, 0, 0);
    ADDCOM(1);
    EXPECT_EQ(wideLow(XIL.ECRL[3]), 0);
}

TEST_F(GetcrdTest, LinesAreKeptInTheEchoStoreAndCounted) {
    source({"C head", "      X = 1", "      END"});
    readUnit();
    EXPECT_EQ(EKO.EKOCNT, 3);
    EXPECT_EQ(SRC.LINCNT, 3);
    std::string text;
    EKOGET(1, text, 6);
    EXPECT_EQ(text, "C head");
}

// A unit of more than 5000 lines: the lines beyond 5000 go to the scratch
// file and are read back from it.
TEST_F(GetcrdTest, UnitOfMoreThan5000Lines) {
    std::vector<std::string> lines;
    for (int k = 1; k <= 5001; ++k) lines.push_back("C comment " + std::to_string(k));
    lines.push_back("      X = 1");
    lines.push_back("      END");
    source(lines);
    GETCRD();
    EXPECT_EQ(statement(), "X=1$");
    EXPECT_EQ(XIL.CURLIN, 5002);
    GETCRD();
    EXPECT_TRUE(RUN.ENDUNIT);
    EXPECT_EQ(EKO.EKOCNT, 5003);
    EXPECT_EQ(echoScratchRecords(), 3);
    std::string text;
    EXPECT_EQ(EKOGET(5000, text, 20), 14);
    EXPECT_EQ(text, "C comment 5000      ");
    EKOGET(5001, text, 20);
    EXPECT_EQ(text, "C comment 5001      ");
    EKOGET(5002, text, 20);
    EXPECT_EQ(text, "      X = 1         ");
}

// An INCLUDE line with a label is reported and still carried out; the
// included lines are read, marked as included, and the file is entered.
TEST_F(GetcrdTest, IncludeWithALabel) {
    writeFile("defs.inc", {"      INTEGER N", "      PARAMETER (N = 10)"});
    source({"   10 INCLUDE 'defs.inc'", "      X = N", "      END"});
    std::vector<std::string> got;
    for (int n = 0; n < 6 && !RUN.ENDUNIT; ++n) {
        GETCRD();
        got.push_back(statement());
    }
    EXPECT_EQ(got, (std::vector<std::string>{"INTEGERN$", "PARAMETER(N=10)$", "X=N$", "END$"}));
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_S, 341, "", 1}}));
    EXPECT_EQ(INF.FILCNT, 2);
    EXPECT_EQ(INF.FILNAM[2].substr(0, 8), "defs.inc");
    // The INCLUDE line is marked as replaced, the included lines as included.
    EXPECT_EQ(EKO.FLAGS[1], 1 << EKO_INCLINE);
    EXPECT_EQ(EKO.FLAGS[2], 1 << EKO_INCLUDED);
    EXPECT_EQ(EKO.FLAGS[3], 1 << EKO_INCLUDED);
    EXPECT_EQ(EKO.FLAGS[4], 0);
    // An XINCLD entry for the INCLUDE line, an XNDINC at the return.
    ASSERT_GE(xilCount(), 2);
    EXPECT_EQ(XIL.OPR[1], XINCLD);
    EXPECT_EQ(XIL.P1[1], 1);
    EXPECT_EQ(XIL.OPR[2], XNDINC);
    // Lines of the included file are numbered within it.
    EXPECT_EQ(SRC.INCOFF[2], -1);
}

TEST_F(GetcrdTest, IncludeFollowedByAnotherStatementOnItsLine) {
    writeFile("defs.inc", {"      INTEGER N"});
    source({"      INCLUDE 'defs.inc'; X = 1", "      Y = 2", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "Y=2$");
    EXPECT_EQ(messageNumbers(), std::vector<int>{85});
    EXPECT_EQ(INF.INCDEP, 1);
    EXPECT_EQ(xilCount(), 0);
}

TEST_F(GetcrdTest, MalformedIncludeIsReportedAtTheNextInitialLine) {
    source({"      INCLUDE defs", "      X = 1", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "X=1$");
    EXPECT_EQ(messageNumbers(), std::vector<int>{87});
}

TEST_F(GetcrdTest, MissingIncludeFile) {
    source({"      INCLUDE 'none.inc'", "      X = 1", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "INCLUDE'none.inc'$");
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_S, 87, "none.inc", 1}}));
}

// Directive lines: one with no statement open is carried out at once; one
// that ends a statement waits for the next call.
TEST_F(GetcrdTest, DirectiveLines) {
    source({"CZD$ FROBNICATE", "      X = 1", "CZD$R NOVECTOR", "      Y = 2", "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "X=1$");
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_W, 58, "", 1}}));
    EXPECT_TRUE(OPT.VECTORDIR_U);
    GETCRD();
    EXPECT_EQ(statement(), "Y=2$");
    EXPECT_FALSE(OPT.VECTORDIR_U);
}

// Which lines are directives, in either case and form: a NOVECTOR
// directive line before the statement turns vectorisation off; any other
// line leaves it on (a comment, or text that only looks like one).
struct DirectiveRow {
    bool free;
    const char* line;
    bool directive;
};

const DirectiveRow DIRECTIVE_ROWS[] = {
    {false, "CZD$R NOVECTOR", true},
    {false, "czd$r novector", true},
    {false, "cZd$R NOVECTOR", true},
    {false, "CZX$R NOVECTOR", false},
    {false, "C ZD$R NOVECTOR", false},
    {false, "*ZD$R NOVECTOR", false},
    {false, " CZD$R NOVECTOR", false},
    {true, "!ZD$R NOVECTOR", true},
    {true, "   !zd$r novector", true},
    {true, "!ZX$R NOVECTOR", false},
    {true, "! ZD$R NOVECTOR", false},
};

class GetcrdDirectives : public GetcrdTest, public ::testing::WithParamInterface<DirectiveRow> {};

TEST_P(GetcrdDirectives, TakenOnlyWhenTheLineIsOne) {
    const DirectiveRow& r = GetParam();
    if (r.free) freeForm();
    OPT.VECTORDIR_U = true;
    source({r.line, r.free ? "X = 1" : "      X = 1", r.free ? "END" : "      END"});
    GETCRD();
    EXPECT_EQ(statement(), "X=1$");
    EXPECT_EQ(OPT.VECTORDIR_U, !r.directive);
}

INSTANTIATE_TEST_SUITE_P(Lines, GetcrdDirectives, ::testing::ValuesIn(DIRECTIVE_ROWS));

TEST_F(GetcrdTest, DebugDumpOfEveryStatement) {
    OPT.DBGDMP = OPT.DUMPX_G = true;
    source({"      X = 1", "      END"});
    GETCRD();
    EXPECT_EQ(listing().back(), " DBG-GETCRD   4  X=1$");
}

// Messages of the harness cases, as printed under the unit.
TEST_F(GetcrdTest, PrintedMessages) {
    source({"   1A X = 1", "      Y = 1", "    5+ 2", "      A = 1; B = 2"});
    readUnit();
    MESVOT();
    const std::string out = LSTUNIT.text();
    EXPECT_NE(out.find("Illegal characters in columns 1-5 (1A)"), std::string::npos) << out;
    EXPECT_NE(out.find("Non-blank characters in columns 1-5 of continuation line"), std::string::npos);
    EXPECT_NE(out.find("No END statement found"), std::string::npos);
}

TEST(GetfnbTest, FirstNonBlankColumn) {
    EXPECT_EQ(GETFNB("      ", 6), 0);
    EXPECT_EQ(GETFNB("  X", 132), 3);
    EXPECT_EQ(GETFNB("\t X", 132), 3);
    EXPECT_EQ(GETFNB("    X", 4), 4);  // none among 1..n-1
    EXPECT_EQ(GETFNB("  \t\tX", 132), 5);  // blanks, then tabs
    EXPECT_EQ(GETFNB("  \t", 132), 132);    // tabs only after the blanks
    // Indentation of whole words of blanks and more.
    for (std::size_t blanks : {7u, 8u, 9u, 15u, 16u, 17u, 40u}) {
        const std::string line = std::string(blanks, ' ') + "X" + std::string(131 - blanks, ' ');
        EXPECT_EQ(GETFNB(line, 132), static_cast<int>(blanks) + 1) << blanks;
    }
    EXPECT_EQ(GETFNB(std::string(132, ' '), 132), 0);
    EXPECT_EQ(GETFNB(std::string(9, ' ') + "\t\tY", 132), 12);
}

// The length of a fixed-form line: its last character that is not blank
// up to the line width, or the width when a character constant is left
// open; runs of letters and operators, quotes and marks among them.
TEST_F(GetcrdTest, FixedFormLineLength) {
    struct Case {
        bool open;  // a constant of the line before is still open
        std::string line;
        int length;
    } cases[] = {
        {false, "      X = 1", 11},
        {false, "      X = 1      ", 11},
        {false, "      X = 'A B'   ", 15},
        {false, "      CALL F(A,B) !", 19},
        {false, "      AB &", 10},
        {false, "      ABC", 9},
        {false, "      X = 1" + std::string(61, ' ') + "ZZZ", 11},  // past column 72
        {false, "      " + std::string(66, 'A'), 72},
        {false, "      A = 'XYZ", 72},                         // left open
        {true, "     1AB'CD", 11},                             // closed on this line
        {true, "     1AB CD", 72},
    };
    OPT.LINWID = 72;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (int k = 1; k <= LINE_REC_LEN; ++k)
            SRC.LCELL[k] = cellOf(k <= static_cast<int>(c.line.size()) ? c.line[static_cast<std::size_t>(k - 1)] : ' ');
        bool open = c.open, changed = true;
        int shift = -9;
        Cell quote = cellOf('\'');
        GETTAB(open, changed, shift, quote);
        EXPECT_EQ(LREC.LENGTH, c.length);
        EXPECT_FALSE(changed);
        EXPECT_EQ(shift, 0);
    }
}

// Lines with and without quotes, tabs or marks: the statements are the
// same either way, and the echo of each line keeps its text up to column
// 72, the sequence field and trailing blanks gone.
TEST_F(GetcrdTest, EchoedLinesEndAtTheirLastColumn) {
    const std::vector<std::string> lines = {
        col72("      X = 1") + SEQ_COLS, col72("      Y = 'A B'") + SEQ_COLS, col72("   10 Z = X") + SEQ_COLS,
        col72("     1  + Y") + SEQ_COLS,  col72("      W = 2 $") + SEQ_COLS,   "      END      "};
    source(lines);
    const std::vector<Stmt> read = readUnit();
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[0].text, "X=1$");
    EXPECT_EQ(read[1].text, "Y='A B'$");
    EXPECT_EQ(read[2].text, "Z=X+Y$");
    EXPECT_EQ(read[2].label, 10);
    EXPECT_EQ(read[3].text, "W=2$$");
    EXPECT_EQ(read[4].text, "END$");
    const std::string expected[] = {"      X = 1", "      Y = 'A B'", "   10 Z = X", "     1  + Y", "      W = 2 $",
                                    "      END"};
    for (int k = 1; k <= 6; ++k) {
        std::string text;
        EKOGET(k, text, LINE_REC_LEN);
        EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), expected[k - 1]) << k;
        EXPECT_EQ(text.find("SEQ"), std::string::npos) << k;
    }
}

// A quote, tab or control character anywhere in the first 72 columns
// sends the line through the full scan, wherever it falls among the
// characters taken together; past column 72 none of them counts.
TEST_F(GetcrdTest, MarksAnywhereInTheStatementField) {
    struct Case {
        std::string line;
        std::string statement;
    };
    std::vector<Case> cases;
    for (int col : {9, 15, 16, 17, 31, 32, 33, 48, 49, 64, 65, 71, 72}) {
        const std::size_t at = static_cast<std::size_t>(col - 1);
        // A constant opened there is left open: it runs to column 72.
        std::string open = "      X=" + std::string(at - 8, 'A');
        open += "'";
        cases.push_back({open, "X=" + std::string(at - 8, 'A') + "'" + std::string(72 - col, ' ') + "'$"});
        // A form feed there is a blank.
        std::string feed = "      Y=" + std::string(at - 8, 'B') + "\f" + "C";
        cases.push_back({feed, "Y=" + std::string(at - 8, 'B') + (col < 72 ? "C" : "") + "$"});
    }
    // Past column 72: a quote, a tab and a form feed are nothing.
    cases.push_back({col72("      Z = 1") + "'SEQ\t\f", "Z=1$"});
    std::vector<std::string> lines;
    std::vector<Stmt> want;
    int line = 0;
    for (const Case& c : cases) {
        lines.push_back(c.line);
        ++line;
        if (c.statement.find('\'') != std::string::npos && c.statement[0] == 'X') {
            lines.push_back("     +'");  // closes the open constant
            want.push_back({c.statement, 0, true, false, line});
            ++line;
        } else {
            want.push_back({c.statement, 0, true, false, line});
        }
    }
    lines.push_back("      END");
    want.push_back({"END$", 0, false, false, line + 1});
    source(lines);
    EXPECT_EQ(readUnit(100), want);
    EXPECT_EQ(messageNumbers(), std::vector<int>{});
}

// The inline comment character is the option's, whichever character it
// is; a change of it takes effect at the next statement.
TEST_F(GetcrdTest, InlineCommentCharacterOfTheOption) {
    struct Case {
        char mark;
        const char* line;
        const char* statement;
        int column;  // of the inline comment, 0 when none
    } cases[] = {
        {'!', "      X = 1 ! A", "X=1$", 13},
        {'#', "      X = 1 # A", "X=1$", 13},
        {'#', "      X = 1 ! A", "X=1!A$", 0},
        {'Q', "      X = 1 Q A", "X=1$", 13},
        {'(', "      CALL F(X)", "CALLF$", 13},
        {'=', "      X = 1", "X$", 9},
        {'!', "      X = '!' ! A", "X='!'$", 15},
    };
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    source(lines);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        OPT.INLCHR = c.mark;
        GETCRD();
        EXPECT_EQ(statement(), c.statement);
        EXPECT_EQ(SRC.ICCOL, c.column);
    }
}

// Letters are counted only while no generated file is read or written.
TEST_F(GetcrdTest, LettersOfGeneratedFilesAreNotCounted) {
    source({"      Real x", "      X = 'abc'", "      END"});
    GDS.GENWRITE = true;
    GETCRD();
    EXPECT_EQ(SRC.UPCNT + SRC.LOCNT, 0);
    GDS.GENWRITE = false;
    GETCRD();
    EXPECT_EQ(SRC.UPCNT, 1);
    EXPECT_EQ(SRC.LOCNT, 0);
}

TEST(GeteolTest, TrailingCarriageReturnsAndFormFeeds) {
    Cell cells[5] = {0, cellOf('A'), cellOf('\r'), cellOf('\f'), cellOf('\r')};
    EXPECT_EQ(GETEOL(cells, 4), 1);
    EXPECT_EQ(cells[2], cellOf(' '));
    Cell blank[3] = {0, cellOf('\r'), cellOf('\f')};
    EXPECT_EQ(GETEOL(blank, 2), 0);
}

}  // namespace
}  // namespace zolt
