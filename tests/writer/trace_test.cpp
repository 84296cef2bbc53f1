// Trace statements of the trace option and the statements of constructs
// without a Fortran 77 form, written by the unit writer.
#include "writer/trace.h"

#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/symbits.h"
#include "source/echo.h"
#include "expr/sotb.h"
#include "core/scope.h"
#include "writer/labelmap.h"
#include "writer/tdyout.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Tests call unit, add their statements with at and end with finish, which closes the unit and
// runs the writer. The output is read only after that.
class UnitOutputTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        clearEchoStore();
        resetLabelMap();
        resetExprWriter();
        OPT.OLDNEWMODE = false;
        OPT.OLDOLDSEL = true;
        OPT.RENUMLAB = OPT.RENUMFMT = OPT.COPYTHRU = false;
        OPT.CASESET = OPT.CASESET_G = false;
        TDYBUF.INDENT = 1;
        OUTUNIT.clearText();
    }
    void TearDown() override {
        // The option would add PRINT lines to the output of every later test, so it is turned off
        // even after a failed assertion.
        OPT.TRACEMODE = false;
        WriterTest::TearDown();
    }
    // The source lines, then the entries each on its line from 2 on.
    static void unit(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            int n = 0;
            EKOPUT(n, l);
        }
        // These two entries separate the copied lines from the statements the test adds next, so
        // they must be made before any statement.
        entry(XNDDCL);
        entry(XEXEC);
    }
    static int at(int e, int line) {
        XIL.LINSEQ[e] = line;
        return e;
    }
    // END and the end of the unit both get the last source line, and nothing may be added
    // afterwards because TDYOUT runs here.
    static void finish(int line) {
        at(entry(XEPROC), line);
        entry(XENDTK, 1, line);
        TDYOUT(1, 99999);
    }
    // Turns token and pointer pairs into the two parallel arrays SOTADD takes. Slot 0 stays
    // unused, so 15 pairs are the most that fit.
    static int sotb(const test::TokPairs& toks) {
        int tok[16] = {}, pnt[16] = {};
        int n = 0;
        for (std::size_t i = 0; i + 1 < toks.size(); i += 2) {
            tok[++n] = toks[i];
            pnt[n] = toks[i + 1];
        }
        return SOTADD(n, tok, pnt);
    }
};

// The value of N is printed twice: before the assignment, because the right side reads a dummy
// argument, and after it with the new value. The trace lines begin one column further right than
// the statement they surround.
TEST_F(UnitOutputTest, TracePrintsAroundAnAssignmentOfADummy) {
    unit({"      SUBROUTINE SUB1(N)", "      N = N + 1", "      END"});
    const int s = var("SUB1", 0, KSUB);
    const int n = var("N", TINT);
    SYM.St[n] = 4;
    // The trace takes the unit name in its text from here, filled with blanks to eight characters.
    PSCOPE.CURUNIT = s;
    OPT.TRACEMODE = true;
    at(entry(XASSGN, expr({NIDENT, n}), expr({NIDENT, n, NCONST, ic(1), NPLUS, 0})), 2);
    finish(3);
    EXPECT_EQ(output(), (std::vector<std::string>{
                            "      SUBROUTINE SUB1(N)",
                            "       PRINT *, ' SUB1    , Line     2 *  dummy argument  N=', N",
                            "      N = N + 1",
                            "       PRINT *, ' SUB1    , Line     2 *  N=', N",
                            "      END",
                        }));
}

// Only values that can vary are printed. Of the subscripts I, 3 and J+1 the constant is passed
// over, and of the call's arguments only X gets a line, which gives three prints for the
// assignment and two for the call.
TEST_F(UnitOutputTest, TraceOfSubscriptsAndCalls) {
    unit({"      SUBROUTINE T", "      A(I, 3, J+1) = X", "      CALL S(X, A(1), 2)", "      END"});
    PSCOPE.CURUNIT = var("T", 0, KSUB);
    const int a = var("A", TREAL, KARRAY), i = var("I", TINT), j = var("J", TINT), x = var("X", TREAL);
    const int sub = var("S", 0, KSUB);
    OPT.TRACEMODE = true;
    // Inside the parentheses the subscripts are separated by commas, and each one is in operand
    // order, so J 1 + is J+1.
    at(entry(XASSGN,
             expr({NIDENT, a, NLPRN, 0, NIDENT, i, NCOMMA, 0, NCONST, ic(3), NCOMMA, 0, NIDENT, j, NCONST, ic(1),
                   NPLUS, 0, NRPRN, 0}),
             expr({NIDENT, x})),
       2);
    at(entry(XCALL, sub,
             expr({NIDENT, x, NCOMMA, 0, NIDENT, a, NLPRN, 0, NCONST, ic(1), NRPRN, 0, NCOMMA, 0, NCONST, ic(2)})),
       3);
    finish(4);
    const std::vector<std::string> out = output();
    std::vector<std::string> prints;
    // The search for the asterisk starts at PRINT, and adding 2 skips the asterisk and its comma,
    // leaving just the printed items.
    for (const std::string& l : out)
        if (l.find("PRINT") != std::string::npos) prints.push_back(l.substr(l.find('*', l.find("PRINT")) + 2));
    ASSERT_EQ(prints.size(), 5u);
    EXPECT_NE(prints[0].find("subscript  I=', I"), std::string::npos);
    // A subscript printed by itself has blanks around the plus; within the full reference checked
    // next it has none.
    EXPECT_NE(prints[1].find("subscript  J + 1=', J + 1"), std::string::npos);
    EXPECT_NE(prints[2].find("*  A(I,3,J+1)=', A(I,3,J+1)"), std::string::npos);
    EXPECT_NE(prints[3].find("CALL S'"), std::string::npos);
    EXPECT_NE(prints[4].find("argument  X= ', X"), std::string::npos);
}

TEST_F(UnitOutputTest, SelectCaseConstruct) {
    unit({"      PROGRAM P", "      SELECT CASE (K)", "      CASE (1:5, 7)", "      K = 1", "      CASE DEFAULT",
          "      K = 2", "      END SELECT", "      END"});
    PSCOPE.CURUNIT = var("P", 0, KPROG);
    const int k = var("K", TINT);
    at(entry(XSLCT, expr({NIDENT, k})), 2);
    // The colon follows its two bounds, while the comma stands between the items: 1 5 : , 7 is
    // written as 1:5, 7.
    at(entry(XCASE, expr({NCONST, ic(1), NCONST, ic(5), NCOLON, 0, NCOMMA, 0, NCONST, ic(7)}), 1), 3);
    at(entry(XASSGN, expr({NIDENT, k}), expr({NCONST, ic(1)})), 4);
    at(entry(XDFLT, 0, 1), 5);
    at(entry(XASSGN, expr({NIDENT, k}), expr({NCONST, ic(2)})), 6);
    at(entry(XNSLCT), 7);
    finish(8);
    // The CASE lines stay level with SELECT CASE and only the statements under them move in, to 9
    // blanks.
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM P", "      SELECT CASE (K) ", "      CASE (1:5, 7) ",
                                                  "         K = 1", "      CASE DEFAULT", "         K = 2",
                                                  "      END SELECT", "      END"}));
}

TEST_F(UnitOutputTest, DoWhileWithExitAndAllocate) {
    unit({"      PROGRAM P", "      ALLOCATE (A(N), STAT=K)", "      DO WHILE (K .LT. 3)", "      EXIT",
          "      END DO", "      DEALLOCATE (A)", "      END"});
    PSCOPE.CURUNIT = var("P", 0, KPROG);
    OPT.NEWNEWMODE = true;
    const int a = var("A", TREAL, KARRAY), n = var("N", TINT), k = var("K", TINT);
    // For DO WHILE the END field of the loop's row holds the condition K .LT. 3, not an upper
    // bound.
    DO(END, 1) = sotb({NIDENT, k, NCONST, ic(3), NLT, 0});
    DOTB.count = 1;
    // The first operand is the STAT variable; the DEALLOCATE entry has 0 there and is written
    // without STAT.
    at(entry(XALLC2, k, expr({NIDENT, a, NLPRN, 0, NIDENT, n, NRPRN, 0})), 2);
    at(entry(XDOWHL, 1), 3);
    at(entry(XLEAVE, 1), 4);
    at(entry(XENDDO, 1, 1), 5);
    at(entry(XFREE2, 0, expr({NIDENT, a})), 6);
    finish(7);
    // The mode goes back before the checks, because a failing ASSERT_EQ leaves the test at once.
    OPT.NEWNEWMODE = false;
    const std::vector<std::string> out = output();
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[1], "      ALLOCATE (A(N), STAT=K)");
    EXPECT_EQ(out[2], "      DO WHILE(K .LT. 3)");
    EXPECT_EQ(out[3], "         EXIT ");
    // Back at 6 blanks after the EXIT at 9, which shows that XENDDO closed the loop's level.
    EXPECT_EQ(out[5], "      DEALLOCATE (A)");
}

}  // namespace
}  // namespace zolt
