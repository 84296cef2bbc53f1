/*
 * Puts whole I/O statements through the processors of their keywords and checks the entries left
 * in the XIL table. A test declares its names, hands a statement to run() and gets the index of
 * the entry made, or 0. It then looks at the operator in OPR and has expression() and items() turn
 * the ids in P1, P2 and P3 back into text. Messages gather in MSG over several runs, so
 * startUnitMessages() has to come between checks that expect different ones.
 */
#include <gtest/gtest.h>

#include "core/options.h"
#include "parser/io_fixture.h"
#include "parser/iostmt.h"

namespace zolt::test {
namespace {

class IostmtTest : public IoTest {
protected:
    // Runs the processor of the statement's keyword; the entry made, 0 none.
    int run(std::string_view text) {
        statement(text);
        RUN.GIVEUP = false;
        // Taken after the lexing, so that only entries added by the processor count. If a
        // statement adds several, the last is returned.
        const int before = XIL.XILTAL;
        // A value neither outcome uses: the tests expect 0 from an accepted statement and 1 from a
        // refused one, so -1 shows that the processor set nothing.
        status = -1;
        // The last argument is the 1-based position just after the keyword: 5 for the four letters
        // of READ, 8 for INQUIRE.
        if (text.starts_with("READ")) PRREAD(status, 5);
        else if (text.starts_with("WRITE")) PRWRIT(status, 6);
        else if (text.starts_with("PRINT")) PRPRNT(status, XPRINT, 6);
        else if (text.starts_with("TYPE")) PRPRNT(status, XTYPEX, 5);
        else if (text.starts_with("ACCEPT")) PRPRNT(status, XACCPT, 7);
        else if (text.starts_with("REWIND")) PRFILE(status, XREWND, 7);
        else if (text.starts_with("OPEN")) PRFILE(status, XOPEN, 5);
        else if (text.starts_with("CLOSE")) PRFILE(status, XCLOSE, 6);
        else if (text.starts_with("INQUIRE")) PRFILE(status, XINQRE, 8);
        return XIL.XILTAL != before ? XIL.XILTAL : 0;
    }
    int status = 0;
};

TEST_F(IostmtTest, ReadForms) {
    scalar("A", TREAL);
    scalar("B", TREAL);
    scalar("FMTVAR", TCHAR);
    int e = run("READ(5,100)A,B");
    ASSERT_NE(e, 0);
    EXPECT_EQ(XIL.OPR[e], XREAD);
    // P2 of a READ tells its forms apart by range: above READ_LIST_OFFSET a control list's id plus
    // that offset, otherwise a positive format label, 0 for "*", or the negated id of a format
    // expression.
    ASSERT_GT(XIL.P2[e], READ_LIST_OFFSET);
    EXPECT_EQ(items(XIL.P2[e] - READ_LIST_OFFSET), "99:[5] 98:100");
    EXPECT_EQ(expression(XIL.P3[e]), "A , B");
    e = run("READ100,A");
    EXPECT_EQ(XIL.P2[e], 100);
    EXPECT_EQ(expression(XIL.P3[e]), "A");
    e = run("READ*,A");
    EXPECT_EQ(XIL.P2[e], 0);
    e = run("READFMTVAR,A");
    ASSERT_LT(XIL.P2[e], 0);
    EXPECT_EQ(expression(-XIL.P2[e]), "FMTVAR");
    e = run("READ(5,*)");
    EXPECT_EQ(XIL.P3[e], 0);
    EXPECT_EQ(MSG.NMSG, 0);
}

// A format without control list that holds parentheses: the list starts
// after the comma, not after the format's closing parenthesis.
TEST_F(IostmtTest, ReadFormatElementOrSection) {
    // F is an array, so F(1) is an element and F(2:3) a section. In READF(K),X,Y the first comma
    // ends the format and the second belongs to the list.
    array("F", TCHAR, {3});
    scalar("X", TINT);
    scalar("Y", TINT);
    scalar("K", TINT);
    const struct {
        std::string_view text, format, list;
    } cases[] = {
        {"READF(1),X", "F ( 1 )", "X"},
        {"READF(K),X,Y", "F ( K )", "X , Y"},
        {"READF(2:3),X,Y", "F ( 2 : 3 )", "X , Y"},
    };
    for (const auto& c : cases) {
        const int e = run(c.text);
        ASSERT_NE(e, 0) << c.text;
        ASSERT_LT(XIL.P2[e], 0) << c.text;
        EXPECT_EQ(expression(-XIL.P2[e]), c.format) << c.text;
        EXPECT_EQ(expression(XIL.P3[e]), c.list) << c.text;
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(IostmtTest, WriteWithImpliedDoAndQuotedParentheses) {
    array("A", TREAL, {10});
    scalar("I", TINT);
    scalar("N", TINT);
    scalar("X", TREAL);
    int e = run("WRITE(6,*)(A(I),I=1,N)");
    ASSERT_NE(e, 0);
    EXPECT_EQ(XIL.OPR[e], XWRITE);
    // WRITE keeps the control list's id in P2 without the offset that READ adds. Codes 99 and 98
    // are the unit and format given by position.
    EXPECT_EQ(items(XIL.P2[e]), "99:[6] 98:0");
    EXPECT_EQ(expression(XIL.P3[e]), "A ( I ) I 1 N #237:3 #238:2");
    // The ")" inside the quotes must not close the control list. The constant format is stored
    // negated, which keeps it apart from a label.
    e = run("WRITE(6,'(A,\")\")')X");
    ASSERT_NE(e, 0);
    EXPECT_EQ(items(XIL.P2[e]), "99:[6] 98:-[(A,\")\")]");
    EXPECT_EQ(expression(XIL.P3[e]), "X");
    EXPECT_EQ(MSG.NMSG, 0);
}

// The list after a control list in parentheses comes out as a scan of
// the list alone makes it, whatever token it starts with: a sign that
// follows the ")" in the statement's scan starts the list.
TEST_F(IostmtTest, ListAsScannedOnItsOwn) {
    array("A", TREAL, {10});
    scalar("I", TINT);
    scalar("X", TREAL);
    scalar("Y", TREAL);
    // Operators follow their operands in the stored list: -1.5*X negates the whole product, while
    // -1 becomes a single constant. In the last case the control list ends at the second ")" after
    // the quotes, since the first belongs to "/)".
    const struct {
        std::string_view text, list;
    } cases[] = {
        {"WRITE(6,*)X,Y", "X , Y"},
        {"WRITE(6,*)-X,Y", "X neg , Y"},
        {"WRITE(6,*)+X", "X pos"},
        {"WRITE(6,*)-1", "-1"},
        {"WRITE(6,*)-1.5*X", "1.5 X * neg"},
        {"READ(5,*)(A(I),I=1,3)", "A ( I ) I 1 3 #237:3 #238:2"},
        {"WRITE(6,*)(/X,Y/)", "X Y #763:2"},
        {"WRITE(6,'(F5.1)')X", "X"},
        {"WRITE(6,FMT=(/'(F5.1)'/))X", "X"},
    };
    for (const auto& c : cases) {
        startUnitMessages();
        const int e = run(c.text);
        ASSERT_NE(e, 0) << c.text;
        EXPECT_EQ(expression(XIL.P3[e]), c.list) << c.text;
        EXPECT_EQ(MSG.NMSG, 0) << c.text;
    }
}

TEST_F(IostmtTest, PrintTypeAndAccept) {
    scalar("X", TREAL);
    const int p = run("PRINT*,X");
    const int t = run("TYPE*,X");
    const int a = run("ACCEPT100,X");
    EXPECT_EQ(XIL.OPR[p], XPRINT);
    EXPECT_EQ(XIL.OPR[t], XTYPEX);
    EXPECT_EQ(XIL.OPR[a], XACCPT);
    // TYPE differs from PRINT in its operator alone. The lists are compared as text, so their ids
    // may differ.
    EXPECT_EQ(XIL.P2[p], XIL.P2[t]);
    EXPECT_EQ(expression(XIL.P3[p]), expression(XIL.P3[t]));
    EXPECT_EQ(XIL.P2[a], 100);
    const int bare = run("PRINT100");
    EXPECT_EQ(XIL.P2[bare], 100);
    EXPECT_EQ(XIL.P3[bare], 0);
}

TEST_F(IostmtTest, FormatOfTheWrongType) {
    const int r = scalar("R", TREAL);
    scalar("X", TREAL);
    // The message stops the statement at the conversion of its list.
    EXPECT_EQ(run("PRINTR,X"), 0);
    ASSERT_TRUE(held(686, " "));
    EXPECT_EQ(MSG.MSGBUF[1].value, r);
    startUnitMessages();
    EXPECT_EQ(run("READR,X"), 0);
    ASSERT_TRUE(held(686, " "));
    // READ gives the same message as PRINT but without the symbol: 0 here, R's index above.
    EXPECT_EQ(MSG.MSGBUF[1].value, 0);
    startUnitMessages();
    scalar("H", TBOOL);
    OPT.VENDOREXT = true;
    EXPECT_NE(run("READH,X"), 0);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(IostmtTest, NamelistWithAList) {
    const int nl = scalar("NL", 0);
    // Makes the symbol a namelist by hand, so that no NAMELIST statement has to be parsed first.
    SYM.Kd[nl] = KNLMN;
    scalar("X", TREAL);
    for (bool xz : {false, true}) {
        OPT.VENDOREXT = xz;
        startUnitMessages();
        run("WRITE(6,NML=NL)X");
        EXPECT_TRUE(held(690, "NML")) << xz;
        startUnitMessages();
        run("READ(5,NML=NL)X");
        // The extensions permit a list after a namelist in READ only; WRITE is refused with either
        // setting.
        EXPECT_EQ(held(690, "NML"), !xz) << xz;
    }
}

TEST_F(IostmtTest, UnclosedControlList) {
    scalar("X", TREAL);
    EXPECT_EQ(run("WRITE(6,100"), 0);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(held(65, " "));
}

TEST_F(IostmtTest, InputItems) {
    const int n = scalar("N", TINT);
    // Bit and kind together make N a named constant, which cannot be read into. The bad item
    // stands second in each list, so the check has to go past X.
    setSymBit(2, n, BS2PRMAT);
    SYM.Kd[n] = KCPARM;
    scalar("X", TREAL);
    run("READ(5,*)X,N");
    ASSERT_TRUE(held(771, " "));
    EXPECT_EQ(MSG.MSGBUF[1].value, n);
    startUnitMessages();
    run("READ(5,*)X,3");
    EXPECT_TRUE(held(771, " "));
    startUnitMessages();
    const int big = array("BIG", TREAL, {10});
    setSymBit(2, big, BS2ASSZE);
    run("READ(5,*)X,BIG");
    ASSERT_TRUE(held(770, " "));
    EXPECT_EQ(MSG.MSGBUF[1].value, big);
}

TEST_F(IostmtTest, FileStatements) {
    scalar("IOS", TINT);
    int e = run("REWIND5");
    ASSERT_NE(e, 0);
    EXPECT_EQ(XIL.OPR[e], XREWND);
    // A bare unit goes to P2 and leaves P1 at 0; a control list goes to P1.
    EXPECT_EQ(XIL.P1[e], 0);
    EXPECT_EQ(expression(XIL.P2[e]), "5");
    e = run("REWIND(UNIT=5,IOSTAT=IOS)");
    EXPECT_EQ(items(XIL.P1[e]), "1:[5] 3:[IOS]");
    e = run("OPEN(UNIT=1,FILE='a.dat',ACCESS='DIRECT',RECL=8)");
    ASSERT_NE(e, 0);
    EXPECT_EQ(XIL.OPR[e], XOPEN);
    // Items keep the order of the source, not that of their codes. UNIT= gives code 1, a unit by
    // position 99.
    EXPECT_EQ(items(XIL.P1[e]), "1:[1] 10:[a.dat] 8:[DIRECT] 12:[8]");
    e = run("CLOSE(1,STATUS='DELETE')");
    EXPECT_EQ(items(XIL.P1[e]), "99:[1] 7:[DELETE]");
    EXPECT_EQ(MSG.NMSG, 0);
    run("OPEN(FILE='a.dat')");
    EXPECT_TRUE(held(768, "UNIT"));
    startUnitMessages();
    // INQUIRE by output list: the list goes in P2.
    e = run("INQUIRE(IOLENGTH=IOS)X");
    ASSERT_NE(e, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(XIL.OPR[e], XINQRE);
    EXPECT_EQ(items(XIL.P1[e]), "61:[IOS]");
    EXPECT_EQ(expression(XIL.P2[e]), "X");
    EXPECT_EQ(MSG.NMSG, 0);
    // No other statement of the kind takes a list after its control list.
    EXPECT_EQ(run("OPEN(UNIT=1)X"), 0);
    EXPECT_EQ(status, 1);
}

TEST_F(IostmtTest, CombinationsOfSpecifiers) {
    scalar("X", TREAL);
    run("READ(5,REC=3,END=10)X");
    EXPECT_TRUE(held(690, "END"));
    startUnitMessages();
    OPT.VENDOREXT = true;
    run("READ(5,REC=3,END=10)X");
    EXPECT_EQ(MSG.NMSG, 0);
    // VENDOREXT is still on: it permits END with REC in a READ, but not END in a WRITE.
    run("WRITE(6,*,END=10)X");
    EXPECT_TRUE(held(690, "END"));
    startUnitMessages();
    // The format is given twice, once by position and once by keyword.
    run("WRITE(6,*,FMT=1)X");
    EXPECT_TRUE(held(689, " "));
}

}  // namespace
}  // namespace zolt::test
