// The least expression writer: pieces that may break across lines never
// split an operator or an exponent.
#include "writer/tdyout.h"

#include <gtest/gtest.h>

#include "core/dotb.h"
#include "source/echo.h"
#include "expr/sotb.h"
#include "modernise/declpart.h"
#include "core/scope.h"
#include "writer/kindmodule.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

using ExpressionWriterTest = test::WriterTest;

// The expected text is 81 characters, 11 of heading, 60 of A and 10 for **B*1.5E-3, enough to
// force one continuation. Joining the pieces again shows that nothing was lost or doubled at the
// break.
TEST_F(ExpressionWriterTest, OperatorsAndExponentsStayWhole) {
    freeForm();
    startStatement();
    const int a = var(repeat('A', 60), TREAL), b = var("B", TREAL);
    // Operators follow their operands: A B ** gives the power, then the constant and NTIMES
    // multiply it, which is written as A**B*1.5E-3.
    const test::Toks s{{NIDENT, a}, {NIDENT, b}, {NEXPON, 0}, {NCONST, rc("1.5E-3")}, {NTIMES, 0}};
    // The left side goes into the statement first, so its 11 characters count towards the place
    // where the expression breaks.
    tdyToken(repeat('X', 8) + " = ");
    TDYSCR(s.T(), s.P(), s.n());
    const auto out = flushed();
    // Exactly two lines are required before out[1] is read below.
    ASSERT_EQ(out.size(), 2u);
    std::string joined;
    for (const auto& l : out) {
        std::string t = l.substr(l.find_first_not_of(' '));
        // A trailing & is the continuation mark of the free form and no part of the expression, so
        // it is taken off before joining.
        if (t.back() == '&') t.pop_back();
        joined += t;
    }
    EXPECT_EQ(joined, "XXXXXXXX = " + repeat('A', 60) + "**B*1.5E-3");
    EXPECT_EQ(out[1].substr(out[1].find_first_not_of(' ')), "B*1.5E-3") << "the break falls after the operator";
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// A unit whose source lines are in the echo store and whose executable
// statements are in the XIL: the declaration part and END are copied,
// the statements between are written.
class UnitWriterTest : public test::WriterTest {
protected:
    // The base fixture runs first, then the options are set on top of it. Echo store, label map
    // and output text start empty because the tests compare the whole output.
    void SetUp() override {
        WriterTest::SetUp();
        clearEchoStore();
        resetLabelMap();
        resetExprWriter();
        OPT.OLDNEWMODE = false;
        OPT.OLDOLDSEL = true;
        OPT.RENUMLAB = OPT.RENUMFMT = OPT.COPYTHRU = false;
        OPT.CASESET = OPT.CASESET_G = false;
        // Statements start at level 1; the block test checks that the writer comes back to this
        // value.
        TDYBUF.INDENT = 1;
        OUTUNIT.clearText();
    }
    static void source(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            int n = 0;
            EKOPUT(n, l);
        }
    }
    // An entry at source line, with comment lines from first (count n).
    static int at(int e, int line, int first = 0, int n = 0) {
        XIL.LINSEQ[e] = line;
        XIL.ECRL[e] = packWide(first, n);
        return e;
    }
};

// The source is spaced differently from the writer's own style, so the output shows which lines
// were written: A=1.0 becomes A = 1.0 and GOTO becomes GO TO, while the first two lines and END
// stay as read.
TEST_F(UnitWriterTest, StatementsBetweenTheCopiedDeclarationsAndEnd) {
    source({"      PROGRAM T", "      REAL A", "C     note", "      A=1.0", "      IF (A .LT. 2.0) GOTO 10",
            "   10 CONTINUE", "      END"});
    const int a = var("A", TREAL);
    entry(XNDDCL);
    entry(XEXEC);
    at(entry(XASSGN, expr({NIDENT, a}), expr({NCONST, rc("1.0")})), 4, 3, 1);
    // The condition is in operand order, A 2.0 .LT., and the second operand is the target label
    // itself, not a table index.
    at(entry(XIFGO, expr({NIDENT, a, NCONST, rc("2.0"), NLT, 0}), 10), 5);
    at(entry(XLABEL, 10), 6);
    at(entry(XEPROC), 7);
    entry(XENDTK, 1, 7);
    TDYOUT(1, 99999);
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      REAL A", "C     note", "      A = 1.0",
                                                  "      IF (A .LT. 2.0) GO TO 10", "   10 CONTINUE", "      END"}));
}

TEST_F(UnitWriterTest, BlocksIndentAndLoopsEnd) {
    source({"      PROGRAM T", "      DO 10 I = 1, 3", "      IF (I .GT. 1) THEN", "      K = 1", "      ELSE",
            "      K = 2", "      END IF", "   10 CONTINUE", "      STOP ", "      END"});
    const int i = var("I", TINT), k = var("K", TINT);
    // With these two options the loop ends in its labelled CONTINUE, not in END DO.
    OPT.USEENDDO = false;
    OPT.OWNCONTINUE = true;
    // Token arrays count from 1, so slot 0 is filler; the token in slot 1 is followed by NEOL, and
    // the second array holds the matching pointers.
    int one[3] = {0, NCONST, NEOL}, three[3] = {0, NCONST, NEOL}, p1[3] = {0, ic(1), 0}, p3[3] = {0, ic(3), 0};
    int n = 1;
    // Row 1 of the loop table describes DO 10 I = 1, 3. Start and end are expressions stored by
    // SOTADD; with INC at 1 the line is written without a step.
    DO(LABL, 1) = 10;
    DO(INDX, 1) = i;
    DO(STR, 1) = SOTADD(n, one, p1);
    DO(END, 1) = SOTADD(n, three, p3);
    DO(INC, 1) = 1;
    entry(XNDDCL);
    entry(XEXEC);
    // The operand is the row of the loop table, not the label. XENDDO below names the same row,
    // and the writer takes label 10 from there.
    at(entry(XDO, 1), 2);
    at(entry(XTHEN, expr({NIDENT, i, NCONST, ic(1), NGT, 0})), 3);
    at(entry(XASSGN, expr({NIDENT, k}), expr({NCONST, ic(1)})), 4);
    at(entry(XELSE), 5);
    at(entry(XASSGN, expr({NIDENT, k}), expr({NCONST, ic(2)})), 6);
    at(entry(XENDIF), 7);
    at(entry(XENDDO, 1), 8);
    at(entry(XSTOP), 9);
    at(entry(XEPROC), 10);
    entry(XENDTK, 1, 10);
    TDYOUT(1, 99999);
    // Each level moves the text three columns: the IF inside the loop has 9 blanks, its
    // assignments 12. ELSE and ENDIF go back to the IF's level, and CONTINUE to the loop's. ENDIF
    // in place of the source's END IF shows that the line was written.
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      DO 10 I = 1, 3", "         IF (I .GT. 1) THEN",
                                                  "            K = 1", "         ELSE", "            K = 2",
                                                  "         ENDIF", "   10 CONTINUE", "      STOP ", "      END"}));
    // A block left open in the count would shift the statements of a following unit.
    EXPECT_EQ(TDYBUF.INDENT, 1);
}

// Block structure, END and line numbers are all in order here, so XIDNT2 alone decides: one
// statement that cannot be written sends the whole unit to the copy path, not just its own line.
TEST_F(UnitWriterTest, AStatementWithoutAWriterCopiesTheUnit) {
    source({"      PROGRAM T", "      IDENTIFY (T(I1) = A(I1), I1 = 1:N)", "      END"});
    entry(XNDDCL);
    entry(XEXEC);
    at(entry(XIDNT2, 0), 2);
    at(entry(XEPROC), 3);
    entry(XENDTK, 1, 3);
    TDYOUT(1, 99999);
    EXPECT_EQ(output(),
              (std::vector<std::string>{"      PROGRAM T", "      IDENTIFY (T(I1) = A(I1), I1 = 1:N)", "      END"}));
}

// A unit the writer cannot lay out is copied as read, and the user is told
// why (warning 116).
TEST_F(UnitWriterTest, UnitWithoutItsLayoutIsCopiedWithAMessage) {
    // The flags say which entries the unit gets, lastLine goes into XENDTK, and why is text that
    // warning 116 must contain.
    struct Case {
        bool exec, close, end;
        int lastLine;
        const char* why;
    };
    const int a = var("A", TREAL);
    // Each row spoils one thing only. The first, for example, has XEXEC, END and the right last
    // line but no XENDIF, so the block opened by XTHEN is never closed.
    const Case cases[] = {
        {true, false, true, 4, "open block"},
        {false, true, true, 4, "no statements"},
        {true, true, false, 4, "no END"},
        {true, true, true, 9, "source lines"},
    };
    // Entries, echo lines, messages and output start anew for each case, so no case can pass on
    // what an earlier one left behind.
    for (const Case& c : cases) {
        resetXil();
        clearEchoStore();
        startUnitMessages();
        OUTUNIT.clearText();
        source({"      PROGRAM T", "      IF (A .GT. 1) THEN", "      END IF", "      END"});
        entry(XNDDCL);
        if (c.exec) entry(XEXEC);
        at(entry(XTHEN, expr({NIDENT, a, NCONST, ic(1), NGT, 0})), 2);
        if (c.close) at(entry(XENDIF), 3);
        if (c.end) at(entry(XEPROC), 4);
        entry(XENDTK, 1, c.lastLine);
        TDYOUT(1, 99999);
        // END IF with its blank is the sign of a copy, since the writer would produce ENDIF.
        EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      IF (A .GT. 1) THEN", "      END IF",
                                                      "      END"}))
            << c.why;
        EXPECT_TRUE(test::held(116, c.why)) << c.why;
    }
}

TEST_F(UnitWriterTest, ControlAndPrintStatements) {
    source({"      SUBROUTINE S(K, X)", "      GOTO (10,20,30) K", "      PRINT *, X", "      CALL F(X, K)",
            "      PRINT 40", "      RETURN", "      END"});
    const int k = var("K", TINT), x = var("X", TREAL), f = var("F", TINT, KSUB);
    entry(XNDDCL);
    entry(XEXEC);
    // The labels are constants in one expression, each comma coming after the two items it joins:
    // 10 20 , 30 , is written as (10,20,30). The selector K is a separate operand.
    at(entry(XCGOTO, expr({NCONST, ic(10), NCONST, ic(20), NCOMMA, 0, NCONST, ic(30), NCOMMA, 0}), expr({NIDENT, k})),
       2);
    at(entry(XPRINT, 0, 0, expr({NIDENT, x})), 3);
    at(entry(XCALL, f, expr({NIDENT, x, NIDENT, k, NCOMMA, 0})), 4);
    at(entry(XPRINT, 0, 40, 0), 5);
    at(entry(XRETRN), 6);
    at(entry(XEPROC), 7);
    entry(XENDTK, 1, 7);
    // This is set before TDYOUT runs and makes the argument list X,K without a blank. The heading
    // keeps its blank because it is copied.
    OPT.ARGCOMMA = false;
    TDYOUT(1, 99999);
    EXPECT_EQ(output(), (std::vector<std::string>{"      SUBROUTINE S(K, X)", "      GO TO (10,20,30) K",
                                                  "      PRINT *,X", "      CALL F(X,K)", "      PRINT 40",
                                                  "      RETURN ", "      END"}));
}

// Statement labels and FORMAT labels are counted separately: 7 becomes 100 in GO TO and at its
// definition, 5 becomes 900 in PRINT and FORMAT.
TEST_F(UnitWriterTest, RenumberedLabelsFollowEveryReference) {
    source({"      PROGRAM T", "      GOTO 7", "    7 PRINT 5", "    5 FORMAT (I5)", "      END"});
    OPT.RENUMLAB = OPT.RENUMFMT = true;
    OPT.RENUMB = 100;
    OPT.FORMAT = 900;
    OPT.RENUMB_STEP = OPT.FORMAT_STEP = 10;
    OPT.OWNCONTINUE = false;
    entry(XNDDCL);
    entry(XEXEC);
    at(entry(XGOTO, 7), 2);
    at(entry(XLABEL, 7), 3);
    at(entry(XPRINT, 0, 5, 0), 3);
    at(entry(XFORMT, 0, 5, expr({901, 9, NCONST, ic(5)})), 4);
    at(entry(XEPROC), 5);
    entry(XENDTK, 1, 5);
    TDYOUT(1, 99999);
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      GO TO 100", "  100 CONTINUE", "      PRINT 900",
                                                  "  900 FORMAT(I5)", "      END"}));
}

// From Fortran 77 to Fortran 90 the heading, the declaration part and END
// are written from the tables, the declaration part in its boxes.
class DeclarationPartTest : public UnitWriterTest {
protected:
    // The base fixture chooses the old to old direction, so its SetUp must run before the
    // direction is turned round here.
    void SetUp() override {
        UnitWriterTest::SetUp();
        OPT.OLDOLDSEL = false;
        OPT.OLDNEWMODE = true;
        OPT.F90DECLS = true;
        OPT.BANNERS = false;  // no banner
        resetDeclPartWords();
        resetKindUse();
    }
    void TearDown() override {
        // CURUNIT holds a symbol number of this test and must not outlive it.
        PSCOPE.CURUNIT = 0;
        UnitWriterTest::TearDown();
    }
    // PROGRAM T with a REAL A set to 1.0, and a comment before the assignment.
    int program() {
        source({"      PROGRAM T", "      REAL A", "C     note", "      A=1.0", "      END"});
        const int t = var("T", 0, KPROG);
        PSCOPE.CURUNIT = t;
        const int a = var("A", TREAL);
        SYM.St[a] = 1;
        // Unlike the units above, this one has an entry for its heading and carries the unit's
        // symbol on XEPROC, so both lines can be written from the tables.
        at(entry(XPROCD, t), 1);
        at(entry(XBDECL), 2);
        at(entry(XDECLR), 2);
        at(entry(XDTYPE, expr({NIDENT, a}), TREAL), 2);
        at(entry(XNDDCL), 4);
        at(entry(XEXEC), 4);
        at(entry(XASSGN, expr({NIDENT, a}), expr({NCONST, rc("1.0")})), 4, 3, 1);
        at(entry(XEPROC, t), 5);
        entry(XENDTK, 1, 5);
        return a;
    }
};

TEST_F(DeclarationPartTest, WholeUnitWrittenWithItsDeclarationsRegenerated) {
    program();
    TDYOUT(1, 99999);
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      IMPLICIT NONE",
                                                  "C-----------------------------------------------",
                                                  "C   L o c a l   V a r i a b l e s",
                                                  "C-----------------------------------------------",
                                                  "      REAL :: A",
                                                  "C-----------------------------------------------",
                                                  "C     note", "      A = 1.0", "      END PROGRAM T"}));
    // The flag must be down once the unit is done, so that it does not carry over to the next one.
    EXPECT_FALSE(DPW.DCLRGN);
}

TEST_F(DeclarationPartTest, UnitThatWouldLoseADeclarationIsCopiedWithAMessage) {
    program();
    const int k = var("K", TINT, KCPARM);  // a named constant whose value was not recorded
    SYM.St[k] = 1;
    // A declaration that cannot be written costs the unit its whole regeneration: REAL A and A=1.0
    // come back exactly as read, and no declaration is dropped silently.
    TDYOUT(1, 99999);
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      REAL A", "C     note", "      A=1.0",
                                                  "      END"}));
    EXPECT_TRUE(test::held(116, "PARAMETER value"));
}

// An INCLUDE before the declarations no longer sends the unit to the copy
// path; with COMMON blocks to modules it writes no line of its own.
TEST_F(DeclarationPartTest, IncludeBeforeTheDeclarationsIsRegenerated) {
    program();
    int n = 0;
    XILBEF(3, XINCLD, 0, 0, 0, 0, n);
    TDYOUT(1, 99999);
    // Ten lines are what the same unit gives without the INCLUDE; a copied unit would have five.
    EXPECT_EQ(output().size(), 10u);
    EXPECT_EQ(output()[1], "      IMPLICIT NONE");
    EXPECT_FALSE(test::held(116, "INCLUDE line"));
}

// In the other directions the declarations are written from their entries.
TEST_F(DeclarationPartTest, OldoldWritesTheDeclarationEntries) {
    program();
    // The entries are the same as before and only the direction changes, which must happen before
    // TDYOUT. REAL A now comes without :: and boxes, and END without the unit's name.
    OPT.OLDNEWMODE = false;
    OPT.OLDOLDSEL = true;
    TDYOUT(1, 99999);
    EXPECT_EQ(output(), (std::vector<std::string>{"      PROGRAM T", "      REAL A", "C     note", "      A = 1.0",
                                                  "      END "}));
}

}  // namespace
}  // namespace zolt
