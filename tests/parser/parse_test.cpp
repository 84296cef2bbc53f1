// The executable-statement classifier: which processor a statement reaches,
// the construct stacks and the short statements it handles itself.
#include "parser/parse.h"

#include <string>
#include <vector>

#include "core/bits.h"
#include "core/symbits.h"
#include "core/options.h"
#include "parser/exec_fixture.h"
#include "core/scope.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::held;

// A run of statements: the entries the last one made and the messages of
// the whole run.
struct ClassCase {
    // Also becomes the test's name through the lambda at the end of the suite, so it must be
    // unique in the table and hold only characters that GoogleTest accepts in a name.
    const char* name;
    // Opens the constructs that the tested statement needs, for example the loop that an ENDDO
    // closes.
    std::vector<std::string> before;  // statements parsed first
    std::string text;
    int label;
    std::vector<int> entries;
    std::vector<int> messages;
};

// Runs the one test body below once per table row, with the tables set up afresh by ExecTest for
// each row.
class Classifier : public ExecTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(Classifier, MakesItsEntries) {
    const ClassCase& c = GetParam();
    parseAll(c.before);
    // The order matters: the preceding statements must already have filled the construct stacks,
    // and parse returns only the entries of this last statement. The messages compared afterwards
    // include those of the preceding statements too.
    EXPECT_EQ(parse(c.text, c.label), c.entries);
    EXPECT_EQ(messageNumbers(), c.messages);
}

// Statement texts are written without blanks, so a keyword has to be told from a name by what
// follows it: DO10I=1.5 assigns to a variable DO10I, while the comma in DO10I=1,5 makes it a loop.
// A logical IF is normally expanded to its statement between XTHEN and XENDIF, whereas one with
// GOTO becomes the single entry XIFGO. Some statements are copied as XTEXT without a message,
// others as XTEXT with message 127. An empty entry list means the statement added nothing, which
// can be an error or, for CONTINUE, normal.
INSTANTIATE_TEST_SUITE_P(
    Statements, Classifier,
    ::testing::Values(
        ClassCase{"DoWithPeriodIsAnAssignment", {}, "DO10I=1.5", 0, {XASSGN}, {}},
        ClassCase{"DoWithCommaIsALoop", {}, "DO10I=1,5", 0, {XDO}, {}},
        ClassCase{"ArrayNamedIf", {}, "IF(K)=3", 0, {XASSGN}, {}},
        ClassCase{"ArithmeticIf", {}, "IF(K)10,20,30", 0, {XARTHF, XNOOP, XNOOP}, {148}},
        ClassCase{"ArithmeticIfOneTarget", {}, "IF(K)10,10,10", 0, {XGOTO}, {}},
        ClassCase{"BlockIf", {}, "IF(L)THEN", 0, {XTHEN}, {}},
        ClassCase{"LabelledEndIfPutsItsLabelAfter", {"IF(L)THEN"}, "ENDIF", 10, {XENDIF, XLABEL}, {148}},
        ClassCase{"LogicalIfWithGoto", {}, "IF(L)GOTO10", 0, {XIFGO}, {}},
        ClassCase{"LogicalIfWithContinue", {}, "IF(L)CONTINUE", 0, {XTHEN, XLABEL, XENDIF}, {}},
        ClassCase{"LogicalIfWithStop", {}, "IF(L)STOP", 0, {XTHEN, XSTOP, XENDIF}, {}},
        ClassCase{"LogicalIfWithElseIsUnidentified", {}, "IF(L)ELSE", 0, {XTHEN, XTEXT, XENDIF}, {127}},
        ClassCase{"DoWhile", {}, "DOWHILE(L)", 0, {XDOWHL}, {}},
        ClassCase{"LabelledDoWhile", {}, "DO10,WHILE(L)", 0, {XDOWHL}, {}},
        ClassCase{"DoForever", {}, "DO", 0, {XDOWHL}, {}},
        ClassCase{"DoubleIsNoDo", {}, "DOUBLEPRECISIONX", 0, {XTEXT}, {127}},
        ClassCase{"NamedBlockIf", {}, "CHECK:IF(L)THEN", 0, {XTHEN}, {}},
        ClassCase{"NamedDo", {}, "OUTER:DOI=1,10", 0, {XDO}, {}},
        ClassCase{"NamedWhereRefused", {}, "NAME:WHERE(L)X=1", 0, {}, {436}},
        ClassCase{"ExitByName", {"OUTER:DOI=1,10", "DOJ=1,10", "DOK=1,10"}, "EXITOUTER", 0, {XLEAVE}, {}},
        ClassCase{"CycleInnermost", {"DOI=1,10"}, "CYCLE", 0, {XCYCLE}, {}},
        ClassCase{"ExitOutsideLoops", {}, "EXIT", 0, {}, {438}},
        ClassCase{"ExitUnknownName", {"DOI=1,10"}, "EXITNONE", 0, {}, {439}},
        ClassCase{"EndDoClosesTheLoop", {"DOI=1,10"}, "ENDDO", 0, {XENDDO}, {}},
        ClassCase{"EndDoNameMismatch", {"OUTER:DOI=1,10"}, "ENDDOINNER", 0, {XENDDO, XTEXT}, {437}},
        ClassCase{"EndDoWithoutDo", {}, "ENDDO", 0, {}, {235}},
        ClassCase{"EndDoAfterRejectedDo", {"DOI=1,10,0"}, "ENDDO", 0, {}, {224}},
        ClassCase{"EndIfWithoutIf", {}, "ENDIF", 0, {XTEXT}, {155}},
        ClassCase{"EndIfNameMismatch", {"CHECK:IF(L)THEN"}, "ENDIF", 0, {XTEXT}, {437}},
        ClassCase{"ElseIf", {"IF(L)THEN"}, "ELSEIF(M)THEN", 0, {XELSIF}, {}},
        ClassCase{"ElseIfWithoutThen", {"IF(L)THEN"}, "ELSEIF(M)X", 0, {}, {22}},
        ClassCase{"Stop99999", {}, "STOP99999", 0, {XSTOP}, {}},
        ClassCase{"Stop100000", {}, "STOP100000", 0, {}, {169}},
        ClassCase{"StopWithText", {}, "STOP'DONE'", 0, {XSTOP}, {}},
        ClassCase{"Pause", {}, "PAUSE", 0, {XPAUSE}, {148}},
        ClassCase{"Assign", {}, "ASSIGN10TOK", 0, {XASSNL}, {148}},
        ClassCase{"AssignSixDigits", {}, "ASSIGN123456TOK", 0, {XTEXT}, {127}},
        ClassCase{"RewindShortForm", {}, "REWIND5", 0, {XREWND}, {}},
        ClassCase{"Continue", {}, "CONTINUE", 0, {}, {}},
        ClassCase{"UnbalancedParentheses", {}, "X=(1", 0, {}, {13}},
        ClassCase{"NotYetReadIsCopiedQuietly", {}, "FIND(1)", 0, {XTEXT}, {}},
        ClassCase{"SelectCase", {}, "SELECTCASE(K)", 0, {XSLCT}, {}},
        ClassCase{"PrintStatement", {}, "PRINT*,X", 0, {XPRINT}, {}},
        ClassCase{"WriteStatement", {}, "WRITE(6,100)X", 0, {XWRITE}, {}},
        ClassCase{"ReadStatement", {}, "READ(5,*,END=10)X", 0, {XREAD}, {}},
        ClassCase{"OpenStatement", {}, "OPEN(UNIT=1,FILE='A')", 0, {XOPEN}, {}},
        ClassCase{"TypeAsOutput", {}, "TYPE*,X", 0, {XTYPEX}, {}},
        ClassCase{"InquireByOutputList", {}, "INQUIRE(IOLENGTH=L)X", 0, {XINQRE}, {}},
        ClassCase{"Unknown", {}, "FROBNICATEX", 0, {XTEXT}, {127}},
        // Every first letter of the keyword chain reaches its own words.
        ClassCase{"GoTo", {}, "GOTO10", 0, {XGOTO}, {}},
        ClassCase{"Call", {}, "CALLSUB(X)", 0, {XCALL}, {}},
        ClassCase{"ReadWithoutControlList", {}, "READ10,X", 0, {XREAD}, {}},
        ClassCase{"Backspace", {}, "BACKSPACE5", 0, {XBCKSP}, {}},
        ClassCase{"Endfile", {}, "ENDFILE5", 0, {XENDFL}, {}},
        ClassCase{"Close", {}, "CLOSE(5)", 0, {XCLOSE}, {}},
        ClassCase{"Accept", {}, "ACCEPT*,X", 0, {XACCPT}, {}},
        ClassCase{"TypeStatementIsCopiedQuietly", {}, "TYPEX", 0, {XTEXT}, {}},
        ClassCase{"DefineFileIsCopiedQuietly", {}, "DEFINEFILE1(10,20,U,IV)", 0, {XTEXT}, {}},
        ClassCase{"CaseDefaultBeforeCase", {"SELECTCASE(K)"}, "CASEDEFAULT", 0, {XDFLT}, {}},
        ClassCase{"EndSelect", {"SELECTCASE(K)", "CASE(1)"}, "ENDSELECT", 0, {XNSLCT}, {}},
        ClassCase{"ElsewhereBeforeElse", {"WHERE(L)"}, "ELSEWHERE", 0, {XOTHRW}, {}},
        ClassCase{"EndWhere", {"WHERE(L)"}, "ENDWHERE", 0, {XENDWH}, {}},
        ClassCase{"DataInTheExecutablePart", {}, "DATAX/1.0/", 0, {XDATA3}, {}}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

TEST_F(ExecTest, DoStatementEntersTheLoop) {
    EXPECT_EQ(parse("DO10I=1,5"), std::vector<int>{XDO});
    ASSERT_EQ(DOTB.depth, 1);
    // The stack holds loop numbers, not entry numbers. The same number is in P1 of the XDO entry,
    // which is how the entry finds its label and index variable in the loop table.
    const int loop = DOTB.DOST[1];
    EXPECT_EQ(XIL.P1[newest()], loop);
    EXPECT_EQ(DO(LABL, loop), 10);
    EXPECT_EQ(DO(INDX, loop), symbol("I"));
}

// Follows two nested constructs, a loop and a block IF. Closing the IF must leave the loop open,
// because EXITOUTER at the end still has to find it by name.
TEST_F(ExecTest, NamedConstructsCarryTheirNames) {
    parse("OUTER:DOI=1,10");
    const int loop = DOTB.DOST[1];
    EXPECT_EQ(DO(DO_CNAME, loop), symbol("OUTER"));
    EXPECT_TRUE(bitOn(XIL.BITS2[newest()], 15));
    parse("CHECK:IF(L)THEN");
    EXPECT_EQ(XIL.P3[newest()], symbol("CHECK"));
    EXPECT_TRUE(bitOn(XIL.BITS2[newest()], 19));
    // The stacks are counted from 1, so depth is also the index of the innermost open IF.
    EXPECT_EQ(IFSTAK.depth, 1);
    EXPECT_EQ(IFSTAK.name[1], symbol("CHECK"));
    EXPECT_EQ(SYM.Kd[symbol("CHECK")], KCONSTRUCT);
    parse("ENDIFCHECK");
    EXPECT_EQ(XIL.OPR[newest()], XENDIF);
    EXPECT_EQ(XIL.P1[newest()], symbol("CHECK"));
    EXPECT_EQ(IFSTAK.depth, 0);
    parse("EXITOUTER");
    EXPECT_EQ(XIL.P1[newest()], loop);
}

TEST_F(ExecTest, ExitNamesTheMiddleLoop) {
    parseAll({"DOI=1,10", "OUTER:DOJ=1,10", "DOK=1,10"});
    parse("EXITOUTER");
    // With three loops open, OUTER is the second one entered and thus DOST[2]. Taking the
    // innermost loop, DOST[3], would be the result for an EXIT without a name.
    EXPECT_EQ(XIL.P1[newest()], DOTB.DOST[2]);
}

// The missing name is reported, but the construct is popped all the same. If it stayed on the
// stack, a later ENDIF would be matched against the wrong IF.
TEST_F(ExecTest, EndIfWithoutNamePopsANamedConstruct) {
    parse("CHECK:IF(L)THEN");
    parse("ENDIF");
    EXPECT_EQ(IFSTAK.depth, 0);
    EXPECT_TRUE(held(437, "IF construct"));
}

TEST_F(ExecTest, DuplicateConstructName) {
    // The name is taken by a variable first, so its use as a construct name is a conflict rather
    // than a new symbol.
    declare("X", TREAL);
    parse("X:DOI=1,10");
    EXPECT_EQ(messageNumbers(), std::vector<int>{446});
}

// Filling the stack to exactly IFSTAK_MAX must be silent. One more IF is reported and abandons the
// run, and depth stays at the limit so that nothing is stored past the end.
TEST_F(ExecTest, IfStackIsBounded) {
    for (int k = 0; k < IFSTAK_MAX; ++k) parse("IF(L)THEN");
    EXPECT_EQ(IFSTAK.depth, IFSTAK_MAX);
    EXPECT_EQ(MSG.NMSG, 0);
    parse("IF(L)THEN");
    EXPECT_EQ(IFSTAK.depth, IFSTAK_MAX);
    EXPECT_TRUE(held(11, " IFSTAK"));
    EXPECT_TRUE(RUN.ABANDON);
}

TEST_F(ExecTest, ErrorCountsAgainstOpenLoopsAndDropsTheLabel) {
    parse("DO20I=1,10");
    const int loop = DOTB.DOST[1];
    // The label 10 is still a possible branch target, so the rejected statement leaves an XNOOP in
    // its place; without a label the same text leaves no entry. The error is also counted in PRB
    // of the enclosing loop.
    EXPECT_EQ(parse("X=(1", 10), std::vector<int>{XNOOP});
    EXPECT_EQ(DO(PRB, loop), 1);
    EXPECT_TRUE(RUN.GIVEUP);
}

TEST_F(ExecTest, StopCodes) {
    // Builds a named constant by hand, without parsing a PARAMETER statement: the kind, the bit
    // that marks it as a constant and the position of its value 7 must all be set before STOPN can
    // use it.
    const int n = declare("N", TINT);
    SYM.Kd[n] = KCPARM;
    setSymBit(2, n, BS2PRMAT);
    SYM.Ptkd[n] = static_cast<std::int16_t>(ECINT(7));
    parse("STOPN");
    EXPECT_EQ(XIL.OPR[newest()], XSTOP);
    EXPECT_EQ(XIL.P1[newest()], ECINT(7));
    parse("STOP'A'");
    EXPECT_EQ(ctType(XIL.P1[newest()]), TCHAR);
    // M was never made a constant, so the statement is not accepted as a STOP and is copied as
    // text.
    EXPECT_EQ(parse("STOPM"), std::vector<int>{XTEXT});  // not a named constant
}

TEST_F(ExecTest, AssignToANamedConstant) {
    const int k = declare("K", TINT);
    // Only the constant bit is set, which is enough for ASSIGN to refuse K as its target. Message
    // 148 accompanies an ASSIGN to an ordinary variable as well; 763 is the one added here.
    setSymBit(2, k, BS2PRMAT);
    parse("ASSIGN10TOK");
    EXPECT_EQ(messageNumbers(), (std::vector<int>{148, 763}));
}

TEST_F(ExecTest, ReturnOutsideASubprogram) {
    parse("RETURN");
    EXPECT_EQ(messageNumbers(), std::vector<int>{688});
    // With the vendor extension on, the same statement is accepted and makes an entry. The message
    // count is cleared first, because the message of the refused RETURN would otherwise still be
    // counted.
    OPT.VENDOREXT = true;
    MSG.NMSG = 0;
    EXPECT_EQ(parse("RETURN"), std::vector<int>{XRETRN});
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ExecTest, EndStatementMustFitTheUnit) {
    const int s = declare("SOLVE", TREAL);
    SYM.Kd[s] = KSUB;
    // The END statement is compared with the current unit, so CURUNIT must name a symbol of kind
    // KSUB for ENDSUBROUTINESOLVE to fit. A fitting END makes no entry; it only sets ENDUNIT.
    PSCOPE.CURUNIT = s;
    EXPECT_EQ(parse("ENDSUBROUTINESOLVE"), std::vector<int>{});
    EXPECT_TRUE(RUN.ENDUNIT);
    EXPECT_EQ(MSG.NMSG, 0);
    // Cleared by hand, since the flag of the first END is still set and the unit is used again for
    // the END that does not fit.
    RUN.ENDUNIT = false;
    parse("ENDPROGRAM");
    EXPECT_EQ(messageNumbers(), std::vector<int>{440});
}

TEST_F(ExecTest, ContainsOpensTheContainsPart) {
    EXPECT_EQ(parse("CONTAINS"), std::vector<int>{XCONTS});
    EXPECT_TRUE(PSCOPE.CONTAINSPART);
    // The position of the CONTAINS entry is remembered in the parser state, and a second CONTAINS
    // in the same unit is reported.
    EXPECT_EQ(PST.CONTSE, newest());
    parse("CONTAINS");
    EXPECT_EQ(messageNumbers(), std::vector<int>{746});
}

TEST_F(ExecTest, WhereStatementIsClosed) {
    // A WHERE with its assignment on the same statement is closed at once by XENDWH. Under a
    // logical IF the three entries are wrapped once more, giving five. WHERE(M) alone stays open
    // until its own ENDWHERE.
    EXPECT_EQ(parse("WHERE(M)A=B"), (std::vector<int>{XWHERE, XASSGN, XENDWH}));
    EXPECT_EQ(parse("IF(L)WHERE(M)A=B"), (std::vector<int>{XTHEN, XWHERE, XASSGN, XENDWH, XENDIF}));
    EXPECT_EQ(parse("WHERE(M)"), std::vector<int>{XWHERE});
    EXPECT_EQ(parse("ELSEWHERE"), std::vector<int>{XOTHRW});
    EXPECT_EQ(parse("ENDWHERE"), std::vector<int>{XENDWH});
}

TEST_F(ExecTest, ScnxexecOpensTheExecutablePartOnce) {
    EXPECT_EQ(listAfterExec(), std::vector<int>{});
    SCNXEXEC();
    int execs = 0;
    // Walks the list from entry 1 along NXT until the end mark 0. The extra SCNXEXEC call must not
    // have added a second XEXEC.
    for (int e = 1; e != 0; e = XIL.NXT[e]) execs += XIL.OPR[e] == XEXEC;
    EXPECT_EQ(execs, 1);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// A unit of many assignments: 6000 fit the statement list, 10100 do not.
TEST_F(ExecTest, StatementListCapacity) {
    for (const int count : {6000, 10100}) {
        // The fixture is set up again for each count, since both runs share one test and the
        // second must start from an empty list.
        SetUp();
        // Stops as soon as the run is abandoned, so the overflow is reported once and not again
        // for the remaining statements.
        for (int k = 0; k < count && !RUN.ABANDON; ++k) parse("X=1");
        const bool full = count > XILT_MAX;
        EXPECT_EQ(RUN.ABANDON, full) << count;
        EXPECT_EQ(test::heldCount(MSG_F, 11, "XILT"), full ? 1 : 0) << count;
        EXPECT_LE(xilCount(), XILT_MAX);
    }
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// The statement's trailing comment goes to its entry; an unlabelled
// CONTINUE, which makes no entry, drops the comments before it.
TEST_F(ExecTest, CommentsOfTheStatement) {
    SRC.ICLIN = 5;
    SRC.ICCOL = 40;
    parse("X=1");
    EXPECT_EQ(XIL.ICRS[newest()], packWide(5, 40));
    EXPECT_EQ(SRC.ICLIN, 0);
    SRC.COMBEF = 2;
    parse("CONTINUE");
    EXPECT_EQ(SRC.COMBEF, 0);
}

}  // namespace
}  // namespace zolt
