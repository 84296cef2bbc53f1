// GOTO webs as block constructs: forward branches as block IF, branches in
// loops as CYCLE and EXIT, IF chains as SELECT CASE, and neighbouring IFs
// merged, through whole runs; refusals leave the statement list as it was.
#include <string>
#include <vector>

#include "core/exptab.h"
#include "core/dotb.h"
#include "flow/udtab.h"
#include "core/runstate.h"
#include "core/xil.h"
#include "flow/flow_fixture.h"
#include "flow/ifblock.h"
#include "support/freerun.h"
#include "support/scratch_dir.h"

namespace zolt {
namespace {

// Checks the rewriting of jumps at two levels. The GotoWebTest cases translate whole units and
// search the generated text for fragments in order and for fragments that must be absent. The
// classes on FlowTest stay inside the program: they build the flow graph, call IFG2TH and compare
// the statement list, blocks and tables left in the global tables. Each build overwrites those
// tables, so states are copied into vectors before the next one. The tests of skipped builds also
// set global switches and read global counters, so the order of their steps matters.
class GotoWebTest : public test::FilesTest {
protected:
    // Translates one source and returns the text of p.f90, whatever unit the source holds: the
    // name belongs to the run, not to the SUBROUTINE or FUNCTION inside. Tests that need another
    // output, such as a listing, call translate themselves and read that file.
    std::string run(const std::string& source, std::vector<std::string> options = {}) {
        translate(source, std::move(options));
        return test::ScratchDir::readCode("p.f90");
    }
    // The fragments are substrings, not whole lines. "END" is met by END IF, END DO or ENDIF
    // alike, and "10 " also by any other number ending in 10, so an absent entry has to be chosen
    // with the rest of the output in mind.
    struct Case {
        const char* what;
        std::string source;
        std::vector<std::string> want;    // in this order
        std::vector<std::string> absent;  // nowhere
        // Left out in most cases, which then run with the defaults. The refusals by option give a
        // letter here, such as -yX, and expect the jumps that the same kind of source loses
        // without it.
        std::vector<std::string> options = {};
    };
    // Looks for the wanted fragments one after another, each from where the last one ended, then
    // for the unwanted ones over the whole text. Order is thus part of the expectation for want
    // but not for absent.
    void check(const Case& c) {
        SCOPED_TRACE(c.what);
        const std::string out = run(c.source, c.options);
        std::size_t at = 0;
        for (const std::string& w : c.want) {
            const std::size_t found = out.find(w, at);
            // Fatal, because the later fragments have no starting point once one is missing. It
            // returns from this method only: the absent list of the case is skipped, while the
            // caller's loop goes on to the next case.
            ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << w << "\n" << out;
            // Steps past the match, so a fragment listed twice needs two places in the text. With
            // {"END", "END"} the second search starts three characters after the first match and
            // cannot find the same END again.
            at = found + w.size();
        }
        for (const std::string& a : c.absent) EXPECT_EQ(out.find(a), std::string::npos) << a << "\n" << out;
    }
};

// Makes a subroutine of the body. The declared types matter to the cases: a comparison of the
// integers N and K can be negated by turning its operator round, one of the reals X, Y and A
// cannot. The body must be fixed form, with labels in columns 1 to 5 and statements from column 7,
// and each line must end in a newline.
std::string sub(const std::string& body) {
    return "      SUBROUTINE S(X, Y, N, K, A)\n      INTEGER N, K\n      REAL X, Y, A(N)\n" + body +
           "      END\n";
}

// The integer test N .EQ. 3 is negated to N /= 3, but X .GT. 0.0 becomes .NOT.X>0.0 and not
// X<=0.0. For a NaN the branch is not taken and the statements after it run; .NOT.X>0.0 is true
// then and runs them too, while X<=0.0 would be false and skip them.
TEST_F(GotoWebTest, ForwardBranchesBecomeBlockIfs) {
    // In the ELSE form the statements at label 10 come first, since they are what runs when the
    // written condition holds; the condition then needs no negation. The refused cases list the
    // jump and its label among the wanted fragments, with the statements between them in their old
    // order, so a half-made conversion shows up as well as a complete one.
    const Case cases[] = {
        {"plain form: the label goes",
         sub("      Y = X\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n      Y = Y + 1.0\n   10 CONTINUE\n      X = Y\n"),
         {"Y = X", "IF (.NOT.X>0.0) THEN", "Y = -X", "END", "RETURN"},
         {"GO TO", "10 CONTINUE"}},
        {"ELSE form: both labels go",
         sub("      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n      N = 1\n      GOTO 20\n   10 Y = X\n      N = 2\n"
             "   20 CONTINUE\n"),
         {"IF (X > 0.0) THEN", "Y = X", "ELSE", "Y = -X", "END"},
         {"GO TO", "10 CONTINUE", "20 CONTINUE"}},
        {"empty THEN part: the condition as written",
         sub("      IF (X .GT. 0.0) GOTO 10\n      GOTO 20\n   10 Y = X\n      N = 2\n   20 CONTINUE\n      X = Y\n"),
         {"IF (X > 0.0) THEN", "Y = X", "END"},
         {"GO TO", "ELSE"}},
        {"label used from elsewhere: END IF before it, label kept",
         sub("      IF (N .EQ. 3) GOTO 10\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n      N = 1\n"
             "   10 Y = Y + 1.0\n"),
         {"IF (N /= 3) THEN", "IF (.NOT.X>0.0) THEN", "Y = -X", "END", "END", "Y = Y + 1.0"},
         {"GO TO"}},
        {"jump into the THEN part: refused",
         sub("      IF (N .EQ. 3) GOTO 5\n      IF (X .GT. 0.0) GOTO 10\n    5 Y = -X\n      N = 1\n"
             "   10 Y = Y + 1.0\n"),
         {"IF (X > 0.0) GO TO 10", "5 CONTINUE", "Y = -X", "10 CONTINUE", "Y = Y + 1.0"},
         {}},
        {"out of an ELSE part to the label after its END IF: the rest of the part, label gone",
         sub("      IF (N .EQ. 1) THEN\n      Y = 1.0\n      ELSE\n      Y = 2.0\n      IF (X .GT. 0.0) GOTO 10\n"
             "      Y = 3.0\n      RETURN\n      END IF\n   10 Y = Y + 1.0\n"),
         {"ELSE", "Y = 2.0", "IF (.NOT.X>0.0) THEN", "Y = 3.0", "RETURN", "END", "END", "Y = Y + 1.0"},
         {"GO TO", "10 "}},
        {"out of nested THEN parts past an ELSE part: converted",
         sub("      IF (N .GT. 1) THEN\n      IF (K .GT. 1) THEN\n      IF (X .GT. 0.0) GOTO 10\n      Y = 3.0\n"
             "      Y = Y * X\n      ELSE\n      Y = 4.0\n      END IF\n      END IF\n   10 Y = Y + 1.0\n"),
         {"IF (.NOT.X>0.0) THEN", "Y = 3.0", "Y = Y*X", "END", "ELSE", "Y = 4.0", "END", "END", "Y = Y + 1.0"},
         {"GO TO"}},
        {"a statement between the END IF and the label: refused",
         sub("      IF (N .EQ. 1) THEN\n      IF (X .GT. 0.0) GOTO 10\n      Y = 3.0\n      END IF\n      Y = 5.0\n"
             "   10 Y = Y + 1.0\n"),
         {"IF (X > 0.0) GO TO 10", "Y = 3.0", "Y = 5.0", "10 CONTINUE", "Y = Y + 1.0"},
         {}},
        {"GO TO closing a block IF in a part that leads to the label: the rest becomes ELSE",
         sub("      IF (N .GT. 1) THEN\n      IF (X .GT. 0.0) THEN\n      Y = 1.0\n      GOTO 10\n      END IF\n"
             "      Y = 2.0\n      ELSE\n      Y = 3.0\n      END IF\n   10 Y = Y + 1.0\n"),
         {"IF (X > 0.0) THEN", "Y = 1.0", "ELSE", "Y = 2.0", "END", "ELSE", "Y = 3.0", "END", "Y = Y + 1.0"},
         {"GO TO", "10 "}},
        {"the same with a statement after the enclosing END IF: refused",
         sub("      IF (N .GT. 1) THEN\n      IF (X .GT. 0.0) THEN\n      Y = 1.0\n      GOTO 10\n      END IF\n"
             "      Y = 2.0\n      END IF\n      Y = 5.0\n   10 Y = Y + 1.0\n"),
         {"Y = 1.0", "GO TO 10", "Y = 2.0", "Y = 5.0", "10 CONTINUE", "Y = Y + 1.0"},
         {}},
        {"branch out of a DO loop: refused (EXIT off)",
         sub("      DO 5 I = 1, N\n      IF (A(I) .GT. 0.0) GOTO 10\n      A(I) = 1.0\n    5 CONTINUE\n"
             "   10 Y = 1.0\n"),
         {"IF (A(I) > 0.0) GO TO 10", "END DO", "10 CONTINUE", "Y = 1.0"},
         {},
         {"-yX"}},
    };
    for (const Case& c : cases) check(c);
}

// A label that the statement just before it still names (an alternate
// return, ERR= or END=) stays after the construct the branch to it became.
TEST_F(GotoWebTest, LabelsNamedAtTheEndOfThePartStay) {
    // The alternate return is written out as a test of J1 after the CALL, which brings a GO TO 10
    // of its own; that is why this case forbids no GO TO. In the READ and OPEN cases the label is
    // named by ERR= or END= alone, so the jumps must be gone while the label still has to appear
    // after the END of the construct.
    const Case cases[] = {
        {"alternate return",
         sub("      IF (X .GT. 0.0) GOTO 10\n      N = 1\n      CALL T(N, *10)\n   10 N = N + 1\n"),
         {"IF (.NOT.X>0.0) THEN", "N = 1", "CALL T(N, J1)", "IF (J1 == 1) GO TO 10", "END", "10 CONTINUE",
          "N = N + 1"},
         {}},
        {"ERR= of a READ",
         sub("      IF (X .GT. 0.0) GOTO 10\n      N = 1\n      READ (5, *, ERR=10) N\n   10 N = N + 1\n"),
         {"IF (.NOT.X>0.0) THEN", "N = 1", "ERR=10", "END", "10 "},
         {"GO TO"}},
        {"ERR= of an OPEN",
         sub("      IF (X .GT. 0.0) GOTO 10\n      N = 1\n      OPEN (UNIT=7, FILE='A', ERR=10)\n"
             "   10 N = N + 1\n"),
         {"IF (.NOT.X>0.0) THEN", "N = 1", "ERR=10", "END", "10 "},
         {"GO TO"}},
        {"END= at the end of the first part of an IF-GOTO and GO TO pair",
         sub("      IF (X .GT. 0.0) GOTO 10\n      N = 1\n      GOTO 20\n   10 N = 2\n"
             "      READ (5, *, END=20) N\n   20 N = N + 1\n"),
         {"IF (X > 0.0) THEN", "N = 2", "END=20", "ELSE", "N = 1", "END", "20 "},
         {"GO TO"}},
    };
    for (const Case& c : cases) check(c);
}

// The branches nest: branch 1 comes first and its label last, while branch 501 is followed at once
// by Y = 1.0 and its own label. Each has the plain form that converts elsewhere, so their number
// is what sets this unit apart.
TEST_F(GotoWebTest, MoreThanFiveHundredBranchesConvertNothing) {
    std::string body;
    // The counter serves both as the constant compared with N and as the label, so every branch
    // has its own condition and its own target.
    for (int k = 1; k <= 501; ++k) body += "      IF (N .EQ. " + std::to_string(k) + ") GOTO " + std::to_string(k) + "\n";
    body += "      Y = 1.0\n";
    // Pads the label to five columns: four blanks for 7, three for 42, two for 501. The blank
    // before Y fills column 6, where any other character but zero would make the line a
    // continuation.
    for (int k = 501; k >= 1; --k) body += std::string(k < 10 ? "    " : k < 100 ? "   " : "  ") + std::to_string(k) +
                                           " Y = Y + 1.0\n";
    const std::string out = run(sub(body));
    // The first branch must stand as written, and the absence of any THEN shows that none of the
    // others was converted either: the refusal covers the unit as a whole and does not stop after
    // the first five hundred.
    EXPECT_NE(out.find("IF (N == 1) GO TO 1"), std::string::npos);
    EXPECT_EQ(out.find("THEN"), std::string::npos);
}

// In the nested case the jump to label 30 leaves both loops. A plain EXIT in the J loop would only
// end that loop and go on with WRITE (6, *) I, so the outer loop gets the name L20 and the EXIT
// uses it. The jump to label 10 is the next pass of the J loop itself and needs no name.
TEST_F(GotoWebTest, LoopBranchesBecomeCycleAndExit) {
    // The two closing block IFs differ only in the type compared. N .GT. 0 turns into the leading
    // test N <= 0. For A(I) .GT. 0.0 a leading test A(I) <= 0.0 would be false for a NaN, so the
    // assignment would run where the block IF skips it. "EXIT" and "L20" are separate fragments
    // because the spacing between them is not what is tested.
    const Case cases[] = {
        {"CYCLE of the inner loop, EXIT of the outer one by its name",
         sub("      DO 20 I = 1, N\n      DO 10 J = 1, N\n      IF (A(J) .GT. 5.0) GOTO 30\n"
             "      IF (A(J) .LT. 0.0) GOTO 10\n      A(J) = A(J) + 1.0\n      WRITE (6, *) J\n   10 CONTINUE\n"
             "      WRITE (6, *) I\n   20 CONTINUE\n   30 CONTINUE\n      Y = X\n"),
         {"L20: DO I = 1, N", "DO J = 1, N", "IF (A(J) > 5.0) EXIT", "L20", "IF (A(J) < 0.0) CYCLE",
          "END DO L20"},
         {"GO TO", "10 CONTINUE", "30 CONTINUE"}},
        {"a block IF closing the loop body becomes a leading CYCLE test",
         sub("      DO 40 I = 1, N\n      WRITE (6, *) I\n      IF (N .GT. 0) THEN\n      A(I) = 1.0\n"
             "      END IF\n   40 CONTINUE\n"),
         {"WRITE (6, *) I", "IF (N <= 0) CYCLE", "A(I) = 1.0", "END DO"},
         {}},
        {"a closing block IF on an ordering of reals stays: its negation would hide a NaN",
         sub("      DO 40 I = 1, N\n      WRITE (6, *) I\n      IF (A(I) .GT. 0.0) THEN\n      A(I) = 1.0\n"
             "      END IF\n   40 CONTINUE\n"),
         {"WRITE (6, *) I", "IF (A(I) > 0.0) A(I) = 1.0", "END DO"},
         {"CYCLE"}},
        {"letter X off: no CYCLE or EXIT",
         sub("      DO 20 I = 1, N\n      IF (A(I) .GT. 5.0) GOTO 30\n      WRITE (6, *) I\n   20 CONTINUE\n"
             "   30 CONTINUE\n      Y = X\n"),
         {"IF (A(I) > 5.0) GO TO 30"},
         {"EXIT"},
         {"-yX"}},
    };
    for (const Case& c : cases) check(c);
}

// A chain takes its first true test, while the cases of a SELECT CASE may not overlap. K .LE. 4
// followed by K .EQ. 3 therefore stays a chain: for K = 3 both hold, and only the order says that
// N becomes 1. All tests must also be on one selector, and two tests alone are not worth a SELECT
// CASE.
TEST_F(GotoWebTest, IfChainsBecomeSelectCase) {
    // Used twice, with the default options and with -yT, so that the two results differ by the
    // letter alone. Its last test is an open range, its ELSE the part for everything left over,
    // such as K = 3.
    const std::string chain =
        "      IF (K .EQ. 1) THEN\n      N = 10\n      ELSE IF (K .EQ. 2) THEN\n      N = 20\n"
        "      ELSE IF (K .GE. 5) THEN\n      N = 50\n      ELSE\n      N = 0\n      END IF\n";
    // Integer bounds move by one when a strict test becomes a range: K .GT. 5 gives 6: and K .LT.
    // 0 gives :(-1). For a computed GOTO the position in the list is the case value, so (10, 10,
    // 20) gives 1:2 and 3, and a K outside the list falls to the next statement, which becomes the
    // default. In (40, 50) label 40 is that next statement, so K = 1 and an outside K share the
    // default and only CASE (2) is written.
    const Case cases[] = {
        {"equal, equal, open range, default",
         sub(chain),
         {"SELECT CASE (K)", "CASE (1)", "N = 10", "CASE (2)", "CASE (5:)", "CASE DEFAULT", "N = 0", "END SELECT"},
         {"ELSE IF"}},
        {"disjoint open ranges at both ends",
         sub("      IF (K .GT. 5) THEN\n      N = 1\n      ELSE IF (K .LT. 0) THEN\n      N = 2\n"
             "      ELSE IF (K .EQ. 3) THEN\n      N = 3\n      END IF\n"),
         {"SELECT CASE (K)", "CASE (6:)", "CASE (:(-1))", "CASE (3)", "END SELECT"},
         {}},
        {"one ELSE IF only", sub("      IF (K .EQ. 1) THEN\n      N = 1\n      ELSE IF (K .EQ. 2) THEN\n      N = 2\n"
                                 "      END IF\n"),
         {"IF (K == 1) THEN", "ELSE IF (K == 2) THEN"}, {"SELECT"}},
        {"overlapping ranges", sub("      IF (K .LE. 4) THEN\n      N = 1\n      ELSE IF (K .EQ. 3) THEN\n      N = 2\n"
                                   "      ELSE IF (K .EQ. 9) THEN\n      N = 3\n      END IF\n"),
         {"IF (K <= 4) THEN", "ELSE IF (K == 3) THEN"}, {"SELECT"}},
        {"different selectors", sub("      IF (K .EQ. 1) THEN\n      N = 1\n      ELSE IF (N .EQ. 2) THEN\n      N = 2\n"
                                    "      ELSE IF (K .EQ. 9) THEN\n      N = 3\n      END IF\n"),
         {"IF (K == 1) THEN", "ELSE IF (N == 2) THEN"}, {"SELECT"}},
        {"letter T off", sub(chain), {"IF (K == 1) THEN"}, {"SELECT"}, {"-yT"}},
        {"computed GOTO: a run of positions, a default part",
         sub("      GOTO (10, 10, 20), K\n      N = 0\n      GOTO 30\n   10 N = 1\n      GOTO 30\n   20 N = 2\n"
             "   30 CONTINUE\n"),
         {"SELECT CASE (K)", "CASE DEFAULT", "N = 0", "CASE (1:2)", "N = 1", "CASE (3)", "N = 2", "END SELECT"},
         {"GO TO"}},
        {"computed GOTO: the label after it is the default",
         sub("      GOTO (40, 50), K\n   40 N = N + 10\n      GOTO 60\n   50 N = N + 20\n   60 CONTINUE\n"),
         {"SELECT CASE (K)", "CASE DEFAULT", "N = N + 10", "CASE (2)", "N = N + 20", "END SELECT"},
         {"GO TO"}},
        {"computed GOTO: a case falls into the next",
         sub("      GOTO (70, 80), K\n   70 N = N + 1\n   80 N = N + 2\n"), {"GO TO (70,80) K"}, {"SELECT"}},
        {"computed GOTO: a label repeated apart",
         sub("      GOTO (70, 80, 70), K\n      N = 0\n      GOTO 90\n   70 N = 1\n      GOTO 90\n   80 N = 2\n"
             "   90 CONTINUE\n"),
         {"SELECT CASE (K)", "CASE DEFAULT", "N = 0", "CASE (1, 3)", "N = 1", "CASE (2)", "N = 2", "END SELECT"},
         {"GO TO", "90 CONTINUE"}},
        {"letter S off",
         sub("      GOTO (40, 50), K\n   40 N = N + 10\n      GOTO 60\n   50 N = N + 20\n   60 CONTINUE\n"),
         {"GO TO (40,50) K"}, {"SELECT"}, {"-yS"}},
    };
    for (const Case& c : cases) check(c);
}

// Two IFs in a row may share one construct only if the second condition still has, after the first
// body, the value the first test implies. X = -X breaks that: from X = 2.0 the first test holds
// and the second no longer does. A function in the condition blocks it too, since merging would
// call F once instead of twice.
TEST_F(GotoWebTest, NeighbouringIfsMerge) {
    // N .GT. 1 and N .LE. 1 are exact opposites for integers and give IF and ELSE; for a real NaN
    // both are false, and an ELSE would run the second body. Joining two tests by .OR. runs the
    // assignment once where both hold. That is the same for K = 0, but K = K + 1 would add 1
    // instead of 2.
    const Case cases[] = {
        {"same condition", sub("      IF (X .GT. 0.0) Y = 1.0\n      IF (X .GT. 0.0) N = 2\n"),
         {"IF (X > 0.0) THEN", "Y = 1.0", "N = 2", "END"}, {}},
        {"negated condition", sub("      IF (N .GT. 1) Y = 1.0\n      IF (N .LE. 1) K = 2\n"),
         {"IF (N > 1) THEN", "Y = 1.0", "ELSE", "K = 2", "END"}, {}},
        {"opposite orderings of a real are no negation: a NaN passes both",
         sub("      IF (X .GT. 1.0) Y = 1.0\n      IF (X .LE. 1.0) N = 2\n"),
         {"IF (X > 1.0) Y = 1.0", "IF (X <= 1.0) N = 2"}, {"ELSE"}},
        {"the first changes the condition", sub("      IF (X .GT. 0.0) X = -X\n      IF (X .GT. 0.0) Y = 3.0\n"),
         {"IF (X > 0.0) X = -X", "IF (X > 0.0) Y = 3.0"}, {}},
        {"same assignment", sub("      IF (N .EQ. 1) K = 0\n      IF (Y .GT. 1.0) K = 0\n"),
         {"IF (N==1 .OR. Y>1.0) K = 0"}, {}},
        {"same assignment using its own variable", sub("      IF (N .EQ. 1) K = K + 1\n      IF (Y .GT. 1.0) K = K + 1\n"),
         {"IF (N == 1) K = K + 1", "IF (Y > 1.0) K = K + 1"}, {}},
        {"a function in the condition", sub("      IF (F(X) .GT. 0.0) Y = 1.0\n      IF (F(X) .GT. 0.0) N = 2\n"),
         {"IF (F(X) > 0.0) Y = 1.0", "IF (F(X) > 0.0) N = 2"}, {}},
    };
    for (const Case& c : cases) check(c);
}

std::string loops(const std::string& body) {
    return "      SUBROUTINE S(I, N, K, A, X, Y)\n      INTEGER I, N, K\n      REAL A(N), X, Y\n" + body +
           "      END\n";
}

// A test at the top may skip the body altogether, one at the bottom runs it at least once. The
// bottom-tested loop on X therefore gets a copy of its body in front of the DO WHILE, which is why
// X = X + 1.0 is wanted twice.
TEST_F(GotoWebTest, IfLoopsBecomeDoLoops) {
    // In a counted loop the index keeps its value from before the step, so a later use has to add
    // the step. With I = 10 on entry the jumps add 13 and then 16 to K. DO I = 10, 13, 3 passes 10
    // and 13, and K + I + 3 adds the same 13 and 16. The bound 13 comes from I .GE. 14, which
    // leaves the loop at 14.
    const Case cases[] = {
        {"top test, counter stepped by one: a counted loop",
         loops("   10 IF (I .GT. N) GOTO 20\n      A(I) = A(I-1) + 1.0\n      I = I + 1\n      GOTO 10\n"
               "   20 CONTINUE\n"),
         {"J1 = I", "DO I = J1, N", "A(I) = A(I-1) + 1.0", "END DO"},
         {"GO TO", "10 CONTINUE", "20 CONTINUE", "I = I + 1"}},
        {"uses after the step see the stepped counter",
         loops("   10 IF (I .GE. 14) GOTO 20\n      I = I + 3\n      K = K + I\n      GOTO 10\n   20 CONTINUE\n"),
         {"DO I = J1, 13, 3", "K = K + I + 3", "END DO"},
         {"GO TO"}},
        {"bottom test on a REAL: one iteration peeled, then DO WHILE",
         loops("   10 X = X + 1.0\n      IF (X .LT. Y) GOTO 10\n"),
         {"X = X + 1.0", "DO WHILE(X < Y)", "X = X + 1.0", "END DO"},
         {"GO TO"}},
        {"the unreached statement between the loop and its exit goes",
         loops("   10 IF (I .GT. N) GOTO 30\n      A(I) = A(I-1)\n      I = I + 1\n      GOTO 10\n   20 K = 1\n"
               "   30 K = K + 2\n"),
         {"DO I = J1, N", "END DO", "K = K + 2"},
         {"GO TO", "K = 1"}},
        {"READ in the body: no counted loop, a loop left by EXIT",
         loops("   10 IF (I .GT. N) GOTO 20\n      READ (5, *) A(I)\n      I = I + 1\n      GOTO 10\n"
               "   20 CONTINUE\n"),
         {"DO WHILE(.TRUE.)", "IF (I > N) EXIT", "READ (5, *) A(I)", "I = I + 1", "END DO"},
         {"GO TO", "CYCLE", "DO I"}},
        {"WRITE in the body: no counted loop, a loop left by EXIT",
         loops("   10 IF (I .GT. N) GOTO 20\n      WRITE (6, *) A(I)\n      I = I + 1\n      GOTO 10\n"
               "   20 CONTINUE\n"),
         {"DO WHILE(.TRUE.)", "IF (I > N) EXIT", "WRITE (6, *) A(I)", "END DO"},
         {"GO TO", "DO I"}},
        {"STOP in the body: the backward test becomes CYCLE, falling out EXIT",
         loops("   10 X = X + 1.0\n      IF (X .GT. 50.0) STOP\n      IF (X .LT. Y) GOTO 10\n"),
         {"DO WHILE(.TRUE.)", "X = X + 1.0", "IF (X > 50.0) STOP", "IF (X < Y) CYCLE", "EXIT", "END DO"},
         {"GO TO"}},
        {"a jump into the body from outside: unchanged",
         loops("      IF (N .EQ. 0) GOTO 15\n   10 IF (I .GT. N) GOTO 20\n      I = I + 1\n   15 A(1) = 0.0\n"
               "      GOTO 10\n   20 CONTINUE\n"),
         {"GO TO 15", "GO TO 10"},
         {"DO "}},
    };
    for (const Case& c : cases) check(c);
}

// Loops closed by backward branches, one after another in a unit: each
// label's region is judged on the statements as the loops before it left
// them.
TEST_F(GotoWebTest, LoopsClosedByBackwardBranchesOneAfterAnother) {
    const Case c{
        "plain, after a forward branch to the label, ASSIGNed, entered in the middle, holding a computed "
        "GO TO, named by a computed GO TO after it",
        loops("      IF (N .EQ. 0) GOTO 20\n"
              "   10 X = X + 1.0\n      IF (X .GT. 50.0) STOP\n      IF (X .LT. Y) GOTO 10\n"
              "   20 X = X + 2.0\n      IF (X .GT. 60.0) STOP\n      IF (X .LT. Y) GOTO 20\n"
              "      ASSIGN 30 TO I\n"
              "   30 X = X + 3.0\n      IF (X .GT. 70.0) STOP\n      IF (X .LT. Y) GOTO 30\n"
              "      IF (N .EQ. 1) GOTO 45\n"
              "   40 X = X + 4.0\n      IF (X .GT. 80.0) STOP\n   45 Y = Y - 1.0\n      IF (X .LT. Y) GOTO 40\n"
              "   50 X = X + 5.0\n      IF (X .GT. 90.0) STOP\n      GOTO (55, 56) K\n   55 Y = Y - 1.0\n"
              "   56 IF (X .LT. Y) GOTO 50\n"
              "   60 X = X + 6.0\n      IF (X .GT. 95.0) STOP\n      IF (X .LT. Y) GOTO 60\n"
              "      GOTO (60, 65) K\n"
              "   65 IF (K .EQ. 9) GOTO I\n"),
        {"IF (N /= 0) THEN", "DO WHILE(.TRUE.)", "X = X + 1.0", "IF (X < Y) CYCLE", "EXIT", "END DO", "ENDIF",
         "DO WHILE(.TRUE.)", "X = X + 2.0", "IF (X < Y) CYCLE", "END DO",
         "30 CONTINUE", "DO WHILE(.TRUE.)", "X = X + 3.0", "IF (X < Y) CYCLE", "END DO",
         "IF (N == 1) GO TO 45", "40 CONTINUE", "IF (X < Y) GO TO 40",
         "50 CONTINUE", "GO TO (55,56) K", "IF (X < Y) GO TO 50",
         "60 CONTINUE", "DO WHILE(.TRUE.)", "X = X + 6.0", "IF (X < Y) CYCLE", "END DO", "GO TO (60,65) K"},
        {"10 CONTINUE", "20 CONTINUE", "IF (X < Y) GO TO 10", "IF (X < Y) GO TO 20", "IF (X < Y) GO TO 30",
         "IF (X < Y) GO TO 60"}};
    check(c);
}

// The walks of IF-GOTO chains pass over the statements of a long unit by
// an index of them, made once the walks have gone that far: the chains of
// a long unit, each after walks over most of it, come out as they do alone.
TEST_F(GotoWebTest, IfChainsOfALongUnitComeOutAsAlone) {
    // The chains are put together into one unit, so their labels must differ from each other and
    // from the 900 added below. The last chain has to stay last: its final part runs off the end
    // into whatever follows, and other parts RETURN.
    const std::vector<std::string> chains = {
        // Parts holding a block IF with a label inside, an IF loop and a
        // FORMAT, joined at a label.
        "      IF (K .EQ. 1) GOTO 10\n      IF (K .EQ. 2) GOTO 20\n      Y = 0.0\n      GOTO 30\n"
        "   10 IF (A(1) .GT. 0.0) THEN\n        IF (Y .GT. 5.0) GOTO 15\n        Y = 5.0\n   15   Y = Y + 1.0\n"
        "      END IF\n   16 Y = Y * 2.0\n      IF (Y .GT. 6.0) GOTO 16\n  100 FORMAT (F8.2)\n      GOTO 30\n"
        "   20 Y = 2.0\n   30 CONTINUE\n",
        // In a loop, the last part ending at the END DO.
        "      DO I = 1, N\n        IF (A(I) .EQ. 1.0) GOTO 40\n        IF (A(I) .EQ. 2.0) GOTO 50\n"
        "        A(I) = 0.0\n        GOTO 60\n   40   A(I) = 4.0\n        GOTO 60\n   50   A(I) = 5.0\n"
        "        IF (A(I) .GT. X) THEN\n          A(I) = X\n        END IF\n   60   CONTINUE\n      END DO\n",
        // A label between the parts and the join reached from after it: refused.
        "      IF (K .EQ. 5) GOTO 110\n      IF (K .EQ. 6) GOTO 120\n      Y = 1.0\n      GOTO 130\n"
        "  110 Y = 2.0\n      GOTO 130\n  120 Y = 3.0\n      GOTO 130\n  125 Y = 4.0\n  130 CONTINUE\n"
        "      IF (K .EQ. 7) GOTO 125\n",
        // Parts that return, the last one running to the end of the unit.
        "      IF (K .EQ. 3) GOTO 70\n      IF (K .EQ. 4) GOTO 80\n      Y = 7.0\n      RETURN\n"
        "   70 Y = 8.0\n      RETURN\n   80 Y = 9.0\n      X = X + Y\n"};
    // Declares Z on top of the usual arguments. No chain uses it, so an assignment to Z can mark a
    // place in the output and be told from the statements under test.
    const std::string head = "      SUBROUTINE S(X, Y, N, K, A)\n      INTEGER N, K, I\n      REAL X, Y, Z, A(N)\n";
    // Puts an assignment to Z on each side of chain k: 20.0 before and 21.0 after for k = 2. Ten
    // numbers are set aside for each chain, so the markers of different chains cannot meet.
    auto marked = [&](std::size_t k) {
        return "      Z = " + std::to_string(10 * k) + ".0\n" + chains[k] + "      Z = " + std::to_string(10 * k + 1) +
               ".0\n";
    };
    // The lines between chain k's markers, blanks squeezed.
    auto chainLines = [](const std::string& out, std::size_t k) {
        // Stays empty if the opening marker is not found, and then the comparison below would hold
        // between two failures; the caller checks for that.
        std::vector<std::string> lines;
        bool inside = false;
        std::size_t at = 0;
        while (at < out.size()) {
            std::size_t end = out.find('\n', at);
            // The last line may lack a newline; it then ends with the text, and the next start
            // lies past the end and stops the loop.
            if (end == std::string::npos) end = out.size();
            std::string line;
            // Keeps one blank of each run and none at the start. Indentation depends on how deep a
            // chain is nested, and in the long unit it may stand inside constructs made from the
            // jumps to 900, so only the words of a line can be compared.
            for (std::size_t i = at; i < end; ++i)
                if (out[i] != ' ' || (!line.empty() && line.back() != ' ')) line += out[i];
            while (!line.empty() && line.back() == ' ') line.pop_back();
            at = end + 1;
            // Compares whole squeezed lines, so a marker is not taken for part of another
            // statement. Neither marker enters the result: the opening one only switches the
            // collecting on, the closing one ends the walk before anything is added.
            if (line == "Z = " + std::to_string(10 * k) + ".0") inside = true;
            else if (line == "Z = " + std::to_string(10 * k + 1) + ".0") break;
            else if (inside) lines.push_back(line);
        }
        return lines;
    };
    // Before each chain, two forward branches over the rest of the unit.
    std::string body;
    // Leaves the last chain out; it is added behind label 900. The constants make the conditions
    // of the branches differ, as in X .GT. 1.0 and X .LT. -1.0 for k = 1, and the assignments to Y
    // keep the branches apart, so they are not neighbouring IFs with a common condition.
    for (std::size_t k = 0; k + 1 < chains.size(); ++k)
        body += "      IF (X .GT. " + std::to_string(k) + ".0) GOTO 900\n      Y = 1.0\n      IF (X .LT. -" +
                std::to_string(k) + ".0) GOTO 900\n      Y = 2.0\n" + marked(k);
    // Three hundred plain assignments make the unit long without adding labels or branches. The
    // forward branches to 900 have to be followed over all of them before the chains are judged.
    // The subscripts go round, 1 to 50 on the left and 2 to 41 on the right, so the lines are not
    // all alike.
    for (int j = 0; j < 300; ++j)
        body += "      A(" + std::to_string(j % 50 + 1) + ") = A(" + std::to_string(j % 40 + 2) + ") + X\n";
    // Here the chain has the rest of the unit to itself, as it has in its own run, so its last
    // part ends at the same END in both.
    body += "  900 CONTINUE\n" + marked(chains.size() - 1);
    // One translation of the long unit serves all comparisons; each chain is then translated once
    // more in a unit of its own.
    const std::string whole = run(head + body + "      END\n");
    for (std::size_t k = 0; k < chains.size(); ++k) {
        SCOPED_TRACE(chains[k]);
        const std::vector<std::string> alone = chainLines(run(head + marked(k) + "      END\n"), k);
        // Two empty lists would be equal, so the lone run must have yielded lines for the
        // comparison to say anything.
        EXPECT_FALSE(alone.empty());
        EXPECT_EQ(chainLines(whole, k), alone);
    }
}

// The note is looked for in the listing t.lst that the options ask for, not in the generated code.
// The loop is the plain top-tested kind with a step of one, which is known from the cases above to
// become a counted loop.
TEST_F(GotoWebTest, ConvertedIfLoopIsNoted) {
    translate(loops("   10 IF (I .GT. N) GOTO 20\n      A(I) = 0.0\n      I = I + 1\n      GOTO 10\n   20 CONTINUE\n"),
              {"-l", "t.lst", "-pO"});
    EXPECT_NE(test::ScratchDir::read("t.lst").find("IF-loop converted to DO-loop"), std::string::npos);
}

// The loop is bottom-tested on reals, so it has no count and would come out as DO WHILE, a form
// that standard Fortran 77 lacks. With this option the result is read from Vp.f, and there the
// jump to label 10 must be back.
TEST_F(GotoWebTest, Fortran77OutputRestoresLoopsThatStayWhile) {
    translate(loops("   10 X = X + 1.0\n      IF (X .LT. Y) GOTO 10\n"), {"-oldold"});
    const std::string out = test::ScratchDir::read("Vp.f");
    EXPECT_NE(out.find("GO TO 10"), std::string::npos) << out;
    EXPECT_EQ(out.find("WHILE"), std::string::npos) << out;
}

// The number of passes must be known before the loop starts. The cases that keep DO WHILE take
// that away in different ways: the step is missing on some path or changes on the way, it leads
// away from the bound, or N can be stored by a READ, an IOSTAT= or a CALL inside the body.
TEST_F(GotoWebTest, DoWhileBecomesCountedWhenNothingElseChangesTheCondition) {
    // Closes the body with END DO inside the unit made by loops. The condition is pasted in as
    // given, so it has to be valid between the parentheses of DO WHILE.
    const auto loop = [](const std::string& cond, const std::string& body) {
        return loops("      DO WHILE(" + cond + ")\n" + body + "      END DO\n");
    };
    const Case cases[] = {
        {".LE., step 1: a new index counts the iterations",
         loop("I .LE. N", "      K = K + I\n      I = I + 1\n"), {"J1 = I", "DO J2 = 1, N - J1 + 1", "I = I + 1"}, {"WHILE"}},
        {".LT., step 2", loop("I .LT. N", "      K = K + I\n      I = I + 2\n"), {"DO J2 = 1, (N + 1 - J1)/2"}, {"WHILE"}},
        {".NE., step 2", loop("I .NE. N", "      K = K + I\n      I = I + 2\n"), {"DO J2 = 1, (N + 1 - J1)/2"}, {"WHILE"}},
        {"bound on the left, step -1", loop("0 .LT. I", "      K = K + I\n      I = I - 1\n"), {"DO J2 = 1"}, {"WHILE"}},
        {"coefficient 2: the last value rounded down for every sign of N",
         loop("2*I .LT. N", "      K = K + I\n      I = I + 1\n"), {"DO J2 = 1, (N - 1 - MOD(MOD(N - 1,2) + 2,2))/2"},
         {"WHILE"}},
        {"a variable step", loop("I .LE. N", "      K = K + I\n      I = I + N\n"), {"DO J2 = 1, (N - J1 + MAX0(IABS(N),1))/MAX0(IABS(N),1)", "I = I + N"},
         {"WHILE"}},
        {"step defined in the loop", loop("I .GT. 0", "      K = K + 1\n      I = I - K\n"), {"DO WHILE(I > 0)"}, {}},
        {".EQ.", loop("I .EQ. N", "      I = I + 1\n"), {"DO WHILE(I == N)"}, {}},
        {"step only on some paths", loop("I .LE. N", "      IF (K .GT. 0) THEN\n      I = I + 1\n      END IF\n"
                                              "      K = K - 1\n"),
         {"DO WHILE(I <= N)"}, {}},
        {"step the wrong way", loop("I .LE. N", "      I = I - 1\n"), {"DO WHILE(I <= N)"}, {}},
        {"bound read in the body", loop("I .LE. N", "      READ (5, *) N\n      I = I + 1\n"), {"DO WHILE(I <= N)"}, {}},
        {"bound stored by IOSTAT=", loop("I .LE. N", "      READ (5, *, IOSTAT=N) K\n      I = I + 1\n"),
         {"DO WHILE(I <= N)"}, {}},
        {"bound passed to a CALL", loop("I .LE. N", "      CALL T(N)\n      I = I + 1\n"), {"DO WHILE(I <= N)"}, {}},
    };
    for (const Case& c : cases) check(c);
    check({"a CALL and the counter in COMMON",
           "      SUBROUTINE S(N, K)\n      COMMON /C/ I\n      DO WHILE(I .LE. N)\n      CALL T(K)\n      I = I + 1\n"
           "      END DO\n      END\n",
           {"DO WHILE(I <= N)"},
           {}});
}

// The rebuild after the IF-GOTO rewrites, which may keep the blocks of
// their last build, leaves the same list, graph and use/definition table
// as a full rebuild would.
class RebuildAfterIfBlocksTest : public test::FlowTest {
protected:
    // Everything a build writes, target lists by their contents.
    static std::vector<long long> snapshot() {
        // Starts with the sizes, so two states that differ in the number of blocks or table
        // entries differ even if the shorter one is a prefix of the other. Everything goes into
        // one flat vector; a mismatch tells that the states differ, and its position has to be
        // traced back through the loops below.
        std::vector<long long> w{FLW.BBCNT, UDT.count, RUN.GIVEUP};
        // Follows the links from entry 1 instead of the slot numbers, so entries that are no
        // longer linked do not count, while the order of the linked ones does.
        for (int e = 1; xilSlot(e); e = XIL.NXT[e]) {
            const int op = XIL.OPR[e];
            for (long long v : {op, XIL.P1[e], XIL.P2[e], XIL.P3[e], XIL.BB[e], XIL.BITS2[e]}) w.push_back(v);
            w.push_back(static_cast<long long>(XIL.LINSEQ[e]));
            // For these four opcodes a positive CD stands for a list kept in EXPTAB. Two builds
            // may store the same list in different places, so comparing the index would report a
            // difference that means nothing; the tokens themselves are compared. Zero means that
            // there is no list to fetch, and it is recorded as it is below.
            if ((op == XCGOTO || op == XAGOTO || op == XARTHF || op == XCALL) && XIL.CD[e] > 0) {
                int start = 0, len = 0;
                EXPGET(XIL.CD[e], start, len);
                for (int k = 0; k < len; ++k) w.push_back(EXPTAB.TOK[start + k]);
            } else {
                w.push_back(XIL.CD[e]);
            }
        }
        // Blocks are numbered from 1 to BBCNT. Their bounds, successors and use/definition ranges
        // come first, then their predecessors in the order of the chain, since a rebuild that
        // linked them in another order would not be the same graph.
        for (int b = 1; b <= FLW.BBCNT; ++b) {
            for (long long v : {BBT.FIRST[b], BBT.LAST[b], BBT.SEQBG[b], BBT.SEQED[b], BBT.LSCSR[b], BBT.RSCSR[b],
                                BBT.XTRNL[b], BBT.UDPNT[b], BBT.NUD[b]})
                w.push_back(v);
            // The helper stops after 50 predecessors, which bounds the walk if a chain were ever
            // closed into a ring.
            for (int p : preds(b)) w.push_back(p);
        }
        for (int e = 1; e <= UDT.count; ++e)
            for (long long v : {UDT.LINK[e], UDT.ARG[e], UDT.LINE[e], UDT.BBLK[e], UDT.SPNT[e]}) w.push_back(v);
        // The walk starts at entry 2 and takes a single attribute of each loop; the rest of the
        // loop table is not part of the comparison.
        for (int L = 2; L <= DOTB.count; ++L) w.push_back(DO(DOBIT4, L));
        return w;
    }
    // The state after IFG2TH and the rebuild, kept blocks allowed or not;
    // asBuilt hands IFG2TH the list as the build left it.
    std::vector<long long> after(const std::string& source, bool keep, const std::vector<std::string>& options,
                                 bool asBuilt = false) {
        // Builds from the source again for each state, because IFG2TH changes the list in place
        // and a second conversion of the same list would start from another state.
        build(source, 1, options);
        // The checks inside build return from build alone, so a unit that failed to parse would go
        // on into the conversion; an empty graph is reported here.
        EXPECT_GT(FLW.BBCNT, 0);
        int status = 0;
        IFG2TH(status, asBuilt);
        // A status of 1 means that at least one branch was converted, 0 that the list was left
        // alone. Each source used with this method must therefore hold a branch that converts, or
        // the rebuild would have nothing to show.
        EXPECT_EQ(status, 1);
        // The only point at which the two ways part: rebuildAfterIfBlocks may reuse the last
        // blocks made during the rewrites, GFBUILD(3) makes them anew. All earlier steps are the
        // same, so a difference in the snapshots belongs to this step or to what was kept for it.
        if (keep)
            rebuildAfterIfBlocks();
        else
            GFBUILD(3);
        return snapshot();
    }
};

// The full rebuild sets the expected state and the kept one is held against it, so no block
// numbers are written into the test. A change to the layout of the tables needs no change here as
// long as both ways agree.
TEST_F(RebuildAfterIfBlocksTest, KeptBlocksEqualAFullRebuild) {
    const char* sources[] = {
        // plain form and ELSE form, one after the other
        "      SUBROUTINE S(X, Y, N)\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n   10 CONTINUE\n"
        "      IF (Y .GT. 1.0) GOTO 20\n      N = 1\n      GOTO 30\n   20 N = 2\n   30 X = Y + N\n      END\n",
        // a label that another branch still names, and a computed GO TO's target list
        "      SUBROUTINE S(X, Y, N)\n      GOTO (10, 40) N\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n"
        "   10 Y = Y + 1.0\n   40 X = Y\n      END\n",
        // a GO TO to the very next label, which the full rebuild drops
        "      SUBROUTINE S(X, Y, N)\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n      GOTO 20\n"
        "   20 CONTINUE\n   10 Y = Y + 1.0\n      END\n",
        // a branch out of a loop nest and a call between
        "      SUBROUTINE S(A, N, K)\n      REAL A(N)\n      DO 5 I = 1, N\n      IF (A(I) .GT. 0.0) GOTO 4\n"
        "      CALL T(A(I))\n    4 A(I) = A(I) + 1.0\n    5 CONTINUE\n      IF (K .EQ. 0) GOTO 9\n"
        "      K = K + 1\n    9 RETURN\n      END\n",
        // an IF-GOTO chain whose targets meet again
        "      SUBROUTINE S(X, Y, N)\n      IF (N .EQ. 1) GOTO 10\n      IF (N .EQ. 2) GOTO 20\n      Y = 0.0\n"
        "      GOTO 30\n   10 Y = X\n      GOTO 30\n   20 Y = -X\n   30 X = Y\n      END\n",
    };
    // Runs every source under each option set, one of them with pruning builds, as the choice
    // between keeping and rebuilding has to be right in each mode.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"-xon=.P"}, std::vector<std::string>{"-yd"}}) {
        for (const char* source : sources) {
            SCOPED_TRACE(source);
            // Taken first and held by value: the next call parses the source again and overwrites
            // the global tables it was read from.
            const std::vector<long long> full = after(source, false, options);
            EXPECT_EQ(after(source, true, options), full);
        }
    }
}

TEST_F(RebuildAfterIfBlocksTest, ListAsBuiltKeepsTheFirstBuildToo) {
    // Handed the list as the first build left it, IFG2TH keeps that graph
    // for its first in-place conversion: each kept build is made all the
    // same and compared, and the end state is a full rebuild's.
    struct Case {
        const char* what;
        const char* source;
        // Expected difference in the number of skipped builds between the run with the list as
        // built and the one without: one more if true, none if false. The skips of later
        // conversions occur in both runs and cancel out.
        bool firstKept;  // the first conversion keeps the blocks
    };
    const Case cases[] = {
        {"one plain form", "      SUBROUTINE S(X, Y)\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n   10 CONTINUE\n      END\n",
         true},
        {"two plain forms in a row",
         "      SUBROUTINE S(X, Y, N)\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n   10 IF (Y .GT. 0.0) GOTO 20\n"
         "      N = 1\n   20 X = Y\n      END\n",
         true},
        {"a computed GO TO's target list, stored again",
         "      SUBROUTINE S(X, Y, N)\n      GOTO (20, 40) N\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n"
         "   10 Y = Y + 1.0\n   20 N = 1\n   40 X = Y\n      END\n",
         true},
        {"a label another branch names too",
         "      SUBROUTINE S(X, Y, N)\n      GOTO (10, 40) N\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n"
         "   10 Y = Y + 1.0\n   40 X = Y\n      END\n",
         false},
        {"an ELSE form, which moves statements",
         "      SUBROUTINE S(X, Y, N)\n      IF (X .GT. 0.0) GOTO 10\n      Y = 1.0\n      GOTO 20\n"
         "   10 Y = 2.0\n   20 N = 1\n      END\n",
         false},
        {"the unit assigns labels",
         "      SUBROUTINE S(X, Y, N)\n      ASSIGN 40 TO M\n      IF (X .GT. 0.0) GOTO 10\n      Y = 1.0\n"
         "   10 N = 1\n   40 RETURN\n      END\n",
         false},
    };
    // The switches are global and outlast the test. Only this one is saved, since the loop itself
    // ends each case with SKIP_IN_PLACE_BUILDS set to true.
    const bool saved = CHECK_SKIPPED_BUILDS;
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"-yd"}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The reference state is made with both switches off, so each conversion is followed
            // by a real build and nothing is left to be kept.
            CHECK_SKIPPED_BUILDS = false;
            SKIP_IN_PLACE_BUILDS = false;
            const std::vector<long long> full = after(c.source, false, options);
            SKIP_IN_PLACE_BUILDS = true;
            // With checking on, a build that would be skipped is made after all and compared with
            // what was kept. Differences only raise a counter, so the counter has to be read
            // before and after.
            CHECK_SKIPPED_BUILDS = true;
            const int mismatches = SKIPPED_BUILD_MISMATCHES;
            int skipped = SKIPPED_BUILDS;
            // Run for its count alone; the state it returns is not needed. It shows how many
            // builds are skipped when IFG2TH is not told that the list is as built.
            after(c.source, true, options);
            const int withoutList = SKIPPED_BUILDS - skipped;
            skipped = SKIPPED_BUILDS;
            // The same source with asBuilt set, still under checking. The end state must match the
            // full rebuild, and the two counters below tell whether the skips were right and how
            // many there were.
            EXPECT_EQ(after(c.source, true, options, true), full);
            EXPECT_EQ(SKIPPED_BUILD_MISMATCHES, mismatches);
            // For one plain form firstKept is true, so this run must skip exactly one build more
            // than the run before. For the ELSE form, which moves statements, both counts must be
            // equal.
            EXPECT_EQ(SKIPPED_BUILDS - skipped, withoutList + (c.firstKept ? 1 : 0));
            CHECK_SKIPPED_BUILDS = false;
            // Once more with checking off. Now no build is made behind a skip, so the tables
            // compared are those the skip itself left and not ones refreshed by the check.
            EXPECT_EQ(after(c.source, true, options, true), full);
        }
    }
    CHECK_SKIPPED_BUILDS = saved;
}

// Stricter than the snapshot, which looks through the index at the tokens: here the indexes
// themselves must agree. Later code that stores expressions would otherwise get other entries
// depending on which way the rebuild went.
TEST_F(RebuildAfterIfBlocksTest, KeptBlocksStoreTheTargetListsAsAFullRebuild) {
    // Branches with target lists of every stored kind, and none: the lists
    // take the same expression entries as a full rebuild's, and the table
    // grows as much.
    const char* sources[] = {
        "      SUBROUTINE S(X, Y, N)\n      GOTO (10, 40) N\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n"
        "   10 Y = Y + 1.0\n   40 X = Y\n      END\n",
        "      SUBROUTINE S(X, Y, N, *)\n      CALL T(X, *40)\n      ASSIGN 10 TO M\n      IF (X .GT. 0.0) GOTO 10\n"
        "      Y = -X\n      GOTO M, (10, 40)\n   10 Y = Y + 1.0\n   40 X = Y\n      END\n",
        "      SUBROUTINE S(X, Y)\n      IF (X .GT. 0.0) GOTO 10\n      Y = -X\n   10 X = Y\n      END\n",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        // Indexed by the flag of the loop below: element 0 is the full rebuild, element 1 the one
        // that may keep its blocks.
        std::vector<int> cds[2];
        int fills[2] = {};
        for (const bool keep : {false, true}) {
            after(source, keep, {});
            // Takes CD of every linked entry and not only of the branches, so an expression index
            // shifted by an extra stored list shows up wherever it is used.
            for (int e = 1; xilSlot(e); e = XIL.NXT[e]) cds[keep].push_back(XIL.CD[e]);
            // Equal indexes do not rule out an unused entry stored at the end, so the fill of the
            // table is compared as well.
            fills[keep] = EXPTAB.fill;
        }
        EXPECT_EQ(cds[1], cds[0]);
        EXPECT_EQ(fills[1], fills[0]);
    }
}

// A build may itself change the list, as when it drops a dead statement and the jump that then
// leads to the next one. Blocks cut before such a change are not those a new build would cut, and
// blocksSettled has to tell the two situations apart.
TEST_F(RebuildAfterIfBlocksTest, BlocksSettleOnlyWhenABuildWouldChangeNothing) {
    // The GO TO falls through to its label once the dead statement is gone:
    // the first build makes it a no-op, so a second build cuts other blocks.
    build("      SUBROUTINE S(X, Y)\n      Y = X\n      GOTO 20\n      Y = 1.0\n   20 CONTINUE\n      X = Y\n"
          "      END\n",
          3);
    ASSERT_GT(FLW.BBCNT, 0);
    EXPECT_FALSE(blocksSettled());
    // Recorded before the second build, to prove that the answer false was right: the second build
    // does give another state. After it the answer is true, and the third build confirms that by
    // leaving the state as it was.
    const std::vector<long long> first = snapshot();
    GFBUILD(3);
    EXPECT_NE(snapshot(), first);
    EXPECT_TRUE(blocksSettled());
    const std::vector<long long> second = snapshot();
    GFBUILD(3);
    EXPECT_EQ(snapshot(), second);
    // A pruning build does not settle.
    OPT.CONSTPRUNE = true;
    // Calls the block step directly after setting the option in place, with no new parse. The list
    // is the settled one from above, so the answer can only have changed through the pruning mode.
    GFBBT(2);
    EXPECT_FALSE(blocksSettled());
}

// IFG2TH skips the block build after a conversion that leaves the blocks
// as they are (THEN for the IF-GOTO, END IF for its label): the list,
// graph, expression table and use/definition table it leaves equal those
// of a build after every conversion, and the build is still made where a
// dead-code walk, a loop's label or an ASSIGN could tell the difference.
TEST_F(RebuildAfterIfBlocksTest, SkippedBuildsEqualABuildAfterEveryConversion) {
    // The flag skips says whether any build is skipped, not how many; the exact number is left
    // open so that the cases do not depend on how the conversions are ordered.
    struct Case {
        const char* what;
        const char* source;
        bool skips;
    };
    // The cases without skips keep something in the list that a build might still act on: a STOP
    // inside each part, a GO TO with no label before the IF-GOTO, an assigned label. In the mixed
    // case the ELSE form moves statements and needs its build, while the plain forms after it can
    // still skip theirs, so the flag is true.
    const Case cases[] = {
        {"nested plain forms, innermost first, labels inside the outer one",
         "      SUBROUTINE S(X, Y, N)\n      IF (X .GT. 0.0) GOTO 30\n      IF (Y .GT. 0.0) GOTO 20\n"
         "      IF (N .GT. 0) GOTO 10\n      N = 1\n   10 Y = 2.0\n   20 X = 3.0\n   30 N = N + 1\n      END\n",
         true},
        {"plain forms one after the other around a loop and a block IF",
         "      SUBROUTINE S(A, N, K)\n      REAL A(N)\n      IF (K .EQ. 0) GOTO 10\n      DO 5 I = 1, N\n"
         "      A(I) = 0.0\n    5 CONTINUE\n   10 IF (K .GT. 1) THEN\n      K = 2\n      END IF\n"
         "      IF (N .EQ. 0) GOTO 20\n      K = K + N\n   20 RETURN\n      END\n",
         true},
        {"a STOP inside each part: a build after each",
         "      SUBROUTINE S(X, Y, N)\n      IF (X .GT. 0.0) GOTO 10\n      Y = 1.0\n      STOP\n"
         "   10 IF (Y .GT. 0.0) GOTO 20\n      X = 1.0\n      STOP\n   20 N = 1\n      END\n",
         false},
        {"a GO TO before the IF-GOTO with no label between",
         "      SUBROUTINE S(X, Y, N)\n      IF (N .GT. 5) THEN\n      GOTO 40\n      END IF\n"
         "      IF (X .GT. 0.0) GOTO 10\n      Y = 1.0\n   10 IF (Y .GT. 0.0) GOTO 20\n      X = 1.0\n"
         "   20 N = 1\n   40 RETURN\n      END\n",
         false},
        {"a computed GO TO and an alternate return: their target lists stored again",
         "      SUBROUTINE S(X, Y, N)\n      GOTO (30, 40) N\n      CALL T(N, *30, *40)\n"
         "      IF (X .GT. 0.0) GOTO 10\n      Y = 1.0\n   10 IF (Y .GT. 0.0) GOTO 20\n      X = 1.0\n"
         "   20 IF (N .GT. 0) GOTO 25\n      N = 2\n   25 N = 1\n   30 N = N + 1\n   40 RETURN\n      END\n",
         true},
        {"an ELSE form, which moves statements, then a plain form after it",
         "      SUBROUTINE S(X, Y, N)\n      IF (X .GT. 0.0) GOTO 10\n      Y = 1.0\n      GOTO 20\n"
         "   10 Y = 2.0\n   20 IF (N .GT. 0) GOTO 30\n      N = 1\n   30 X = Y\n      IF (Y .GT. X) GOTO 40\n"
         "      Y = X\n   40 N = N + 2\n      END\n",
         true},
        {"the unit assigns labels",
         "      SUBROUTINE S(X, Y, N)\n      ASSIGN 40 TO M\n      IF (X .GT. 0.0) GOTO 10\n      Y = 1.0\n"
         "   10 IF (Y .GT. 0.0) GOTO 20\n      X = 1.0\n   20 N = 1\n   40 RETURN\n      END\n",
         false},
    };
    // Beyond the snapshot: the expression table's fill and every CD as
    // stored, target lists by their ids.
    auto exact = [&](const Case& c, const std::vector<std::string>& options) {
        // Adds the raw indexes to the contents already in the snapshot. A skipped build must also
        // leave the expression table as filled as a real one, which the contents of the lists
        // alone would not show.
        std::vector<long long> w = after(c.source, true, options);
        w.push_back(EXPTAB.fill);
        for (int e = 1; xilSlot(e); e = XIL.NXT[e]) w.push_back(XIL.CD[e]);
        return w;
    };
    // Restored at the end together with SKIP_IN_PLACE_BUILDS, because both switches act on every
    // later conversion in the same process.
    const bool saved = CHECK_SKIPPED_BUILDS;
    // With pruning builds (-xon=.P) nothing is skipped.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"-yd"}, std::vector<std::string>{"-xon=.P"}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CHECK_SKIPPED_BUILDS = false;
            SKIP_IN_PLACE_BUILDS = false;
            // The counters are not reset between cases, so only their growth means anything; each
            // phase takes its own starting value.
            int skipped = SKIPPED_BUILDS;
            const std::vector<long long> full = exact(c, options);
            // Makes sure that the reference really had a build after every conversion. If the
            // switch had no effect, the comparison below would hold a skipped state against
            // another skipped state.
            EXPECT_EQ(SKIPPED_BUILDS, skipped);
            SKIP_IN_PLACE_BUILDS = true;
            // Read only after a run with these options, since the parse of the unit is what sets
            // OPT. With -xon=.P the flag is on and the expectation becomes false for all cases,
            // also for those marked true.
            const bool skips = c.skips && !OPT.CONSTPRUNE;
            CHECK_SKIPPED_BUILDS = true;  // every skipped build made and compared
            const int mismatches = SKIPPED_BUILD_MISMATCHES, checked = SKIPPED_BUILDS;
            // First pass with the check: its tables are ignored, and it must raise no mismatch.
            // The next line holds in both directions, so a case marked false fails as soon as one
            // build is skipped.
            after(c.source, true, options);
            EXPECT_EQ(SKIPPED_BUILD_MISMATCHES, mismatches);
            EXPECT_EQ(SKIPPED_BUILDS > checked, skips);
            CHECK_SKIPPED_BUILDS = false;
            skipped = SKIPPED_BUILDS;
            // Second pass with no check behind the skips, so nothing repairs the tables before
            // they are compared with the reference. The skip count is tested again, as turning the
            // check off must not change which builds are skipped.
            EXPECT_EQ(exact(c, options), full);
            EXPECT_EQ(SKIPPED_BUILDS > skipped, skips);
        }
    }
    CHECK_SKIPPED_BUILDS = saved;
    SKIP_IN_PLACE_BUILDS = true;
}

// Adds nothing to the fixture; it gives the refusals a name of their own and uses build without
// the snapshot of the rebuild tests.
class IfBlockRefusalTest : public test::FlowTest {};

// A refusal has to come before the first change to the list. If the entries for THEN were made
// before a jump into the part was noticed, the program would go on with a half-converted unit.
TEST_F(IfBlockRefusalTest, RefusedBranchesLeaveTheListAsItWas) {
    const char* sources[] = {
        // a jump into the future THEN part
        "      SUBROUTINE S(X, Y, N)\n      IF (N .EQ. 3) GOTO 5\n      IF (X .GT. 0.0) GOTO 10\n"
        "    5 Y = -X\n   10 Y = Y + 1.0\n      END\n",
        // the branch leaves a DO loop
        "      PROGRAM P\n      INTEGER I, N\n      REAL A(5)\n      N = 5\n      DO 5 I = 1, N\n"
        "      IF (A(I) .GT. 0.0) GOTO 10\n      A(I) = 1.0\n    5 CONTINUE\n   10 A(1) = 0.0\n      END\n",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        build(source);
        ASSERT_GT(FLW.BBCNT, 0);
        std::vector<int> before;
        // The links NXT and LST are compared along with the contents, so an entry taken out and
        // put back elsewhere counts as a change even if the statements read the same.
        for (int e = 1; xilSlot(e); e = XIL.NXT[e])
            for (int w : {XIL.OPR[e], XIL.P1[e], XIL.P2[e], XIL.P3[e], XIL.NXT[e], XIL.LST[e]}) before.push_back(w);
        int status = 0;
        IFG2TH(status);
        // Both sources hold no other branch that could be converted, so 0 stands for the whole
        // unit. The jump to label 5 in the first one is refused as well: its conversion would
        // enclose the second IF and leave that one's target outside.
        EXPECT_EQ(status, 0);
        std::vector<int> after;
        for (int e = 1; xilSlot(e); e = XIL.NXT[e])
            for (int w : {XIL.OPR[e], XIL.P1[e], XIL.P2[e], XIL.P3[e], XIL.NXT[e], XIL.LST[e]}) after.push_back(w);
        EXPECT_EQ(before, after);
    }
}

// Combines several of the rewrites on idioms of older programs, so a change to one rewrite may
// show here although its own cases still pass. The merged chain can be followed by hand: N = 1, K
// = 3 fails the first test and passes K .GT. 2, giving Y = 1.0; N = K = 3 goes to label 20 at
// once, giving Y = 2.0.
TEST_F(GotoWebTest, TestSuiteIdiomsComeOutStructured) {
    // In the arithmetic IF a NaN is neither negative nor zero and goes to the third label.
    // .NOT.X<=0.0 is true for it and gives K = 1, which X>0.0 would not. In the chain with
    // function calls F(Y) may be called only after F(X) has failed, so the tests may not be
    // swapped or joined.
    const Case cases[] = {
        {"three-way arithmetic IF whose blocks meet again: one IF / ELSE IF / ELSE, a NaN to the third",
         sub("      IF (X) 10, 20, 30\n   10 K = -1\n      GO TO 40\n   20 K = 0\n      GO TO 40\n   30 K = 1\n"
             "   40 Y = K\n"),
         {"IF (.NOT.X<=0.0) THEN", "K = 1", "ELSE IF (X == 0.0) THEN", "K = 0", "ELSE", "K = -1", "ENDIF",
          "Y = K"},
         {"GO TO", "40 CONTINUE"}},
        {"a test the enclosing construct decides is pruned",
         sub("      IF (N .EQ. 0) THEN\n      K = 1\n      ELSE\n      IF (N .EQ. 0) GO TO 50\n      K = 2\n"
             "      END IF\n      Y = 1.0\n   50 Y = Y + K\n"),
         {"IF (N == 0) THEN", "K = 1", "ELSE", "K = 2", "ENDIF", "Y = 1.0", "Y = Y + K"},
         {"GO TO", "50 CONTINUE"}},
        {"a chain of IF-GOTOs to one label merged into one block IF with ELSE",
         sub("      IF (N .EQ. K) GO TO 20\n      IF (N .GT. 2) GO TO 10\n      IF (K .GT. 2) GO TO 10\n"
             "      GO TO 20\n   10 Y = 1.0\n      GO TO 30\n   20 Y = 2.0\n   30 X = Y\n"),
         {"IF (N/=K .AND. (N>2 .OR. K>2)) THEN", "Y = 1.0", "ELSE", "Y = 2.0", "ENDIF", "X = Y"},
         {"GO TO", "CONTINUE"}},
        {"the tests of a chain keep their order when a function is called",
         sub("      IF (F(X) .GT. 0.0) GO TO 10\n      IF (F(Y) .GT. 0.0) GO TO 20\n      K = 0\n      GO TO 30\n"
             "   10 K = 1\n      GO TO 30\n   20 K = 2\n   30 Y = K\n"),
         {"IF (F(X) > 0.0) THEN", "K = 1", "ELSE IF (F(Y) > 0.0) THEN", "K = 2", "ELSE", "K = 0", "ENDIF"},
         {"GO TO"}},
        {"a label reached from elsewhere keeps the chain as it was",
         sub("      IF (N .EQ. 1) GO TO 10\n      IF (N .EQ. 2) GO TO 20\n      K = 0\n      GO TO 30\n"
             "   10 K = 1\n      GO TO 30\n   20 K = 2\n   30 Y = K\n      IF (Y .LT. 3.0) GO TO 20\n"),
         {"GO TO 20"}, {"ELSE IF"}},
    };
    for (const Case& c : cases) check(c);
}

// For the label named twice, take N = 3 and X = 1.0: the jumps reach label 20 before N .EQ. 3 is
// tested. The joined condition is false because of .NOT.X>0.0, so the ELSE IF gives K = 2 as
// before. Without that term the first part would give K = 1.
TEST_F(GotoWebTest, MoreLoopAndCaseForms) {
    // A range in a SELECT CASE includes its bounds, so .LE. 'A' can be written as :'A'. For .LT.
    // an integer bound could move by one, but a character string has no such neighbour to name, so
    // that chain stays. In the alternate returns J1 carries the number of the return, and a value
    // other than 1 or 2 goes on after the CALL.
    const Case cases[] = {
        {"a block IF that ends by jumping back to its own label: DO WHILE",
         loops("      I = 1\n   10 IF (A(I) .LT. X) THEN\n      I = I + 1\n      GO TO 10\n      END IF\n      K = I\n"),
         {"DO WHILE(A(I) < X)", "I = I + 1", "END DO", "K = I"},
         {"GO TO", "10 CONTINUE"}},
        {"tested at the bottom, not countable, an exit inside: DO WHILE (.TRUE.) left by EXIT",
         loops("   10 X = X + 1.0\n      IF (X .GT. Y) GO TO 20\n      Y = Y - 0.5\n      IF (X .LT. 2.0*Y) GO TO 10\n"
               "   20 K = 1\n"),
         {"DO WHILE(.TRUE.)", "X = X + 1.0", "IF (X > Y) EXIT", "Y = Y - 0.5", "EXIT", "END DO", "K = 1"},
         {"GO TO"}},
        {"an IF loop holding one inner loop becomes a counted loop",
         loops("      I = 1\n   10 DO 5 K = 1, N\n      A(K) = A(K) + I\n    5 CONTINUE\n      I = I + 1\n"
               "      IF (I .LE. N) GO TO 10\n"),
         {"DO I = J1, J2", "A = A + I", "END DO"},
         {"GO TO"}},
        {"a chain on a CHARACTER selector: SELECT CASE with open ranges",
         "      SUBROUTINE S(C, K)\n      CHARACTER*4 C\n      IF (C .EQ. 'AB') THEN\n      K = 1\n"
         "      ELSE IF (C .LE. 'A') THEN\n      K = 2\n      ELSE IF (C .GE. 'X') THEN\n      K = 3\n"
         "      ELSE\n      K = 4\n      END IF\n      END\n",
         {"SELECT CASE (C)", "CASE ('AB')", "CASE (:'A')", "CASE ('X':)", "CASE DEFAULT", "END SELECT"},
         {"ELSE IF"}},
        {"CHARACTER .LT. has no CASE form: the chain stays",
         "      SUBROUTINE S(C, K)\n      CHARACTER*4 C\n      IF (C .EQ. 'AB') THEN\n      K = 1\n"
         "      ELSE IF (C .LT. 'A') THEN\n      K = 2\n      ELSE IF (C .GE. 'X') THEN\n      K = 3\n"
         "      END IF\n      END\n",
         {"ELSE IF (C < 'A') THEN"},
         {"SELECT"}},
        {"a label named twice apart: its second test counts only when the one between fails",
         sub("      IF (N .EQ. 1) GO TO 10\n      IF (X .GT. 0.0) GO TO 20\n      IF (N .EQ. 3) GO TO 10\n"
             "      K = 0\n      GO TO 40\n   10 K = 1\n      GO TO 40\n   20 K = 2\n   40 Y = K\n"),
         {"IF (N==1 .OR. .NOT.X>0.0 .AND. N==3) THEN", "K = 1", "ELSE IF (X > 0.0) THEN", "K = 2", "ELSE",
          "K = 0", "ENDIF", "Y = K"},
         {"GO TO"}},
        {"alternate returns tested in a loop: one IF / ELSE IF / ELSE",
         "      SUBROUTINE S(N)\n      DO 99 M = 1, 3\n      CALL T(M, N, *95, *96)\n      N = N + 1\n      GO TO 99\n"
         "   95 N = N + 10\n      GO TO 99\n   96 N = N + 100\n   99 CONTINUE\n      END\n"
         "      SUBROUTINE T(M, N, *, *)\n      IF (M .EQ. 1) RETURN 1\n      IF (M .EQ. 2) RETURN 2\n      END\n",
         {"CALL T(M, N, J1)", "IF (J1 == 1) THEN", "N = N + 10", "ELSE IF (J1 == 2) THEN", "N = N + 100",
          "ELSE", "N = N + 1", "ENDIF", "END DO"},
         {"GO TO"}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(GotoWebTest, ComputedGotosInBothBranchesOfABlockIf) {
    // Each SELECT CASE ends at the ELSE or END IF of the branch it stands
    // in; the jumps past the END IF go.
    check({"computed GOTOs in the THEN and the ELSE part",
           sub("      IF (K .EQ. 1) THEN\n      GO TO (10, 20) N\n      X = -1.0\n      GO TO 90\n"
               "   10 X = 1.0\n      GO TO 90\n   20 X = 2.0\n      GO TO 90\n      ELSE\n"
               "      GO TO (30, 40) N\n      Y = -1.0\n      GO TO 90\n   30 Y = 3.0\n      GO TO 90\n"
               "   40 Y = 4.0\n      GO TO 90\n      END IF\n   90 CONTINUE\n"),
           {"IF (K == 1) THEN", "SELECT CASE (N)", "CASE DEFAULT", "X = -1.0", "CASE (1)", "X = 1.0", "CASE (2)",
            "X = 2.0", "END SELECT", "ELSE", "SELECT CASE (N)", "CASE DEFAULT", "Y = -1.0", "CASE (1)", "Y = 3.0",
            "CASE (2)", "Y = 4.0", "END SELECT", "ENDIF"},
           {"GO TO", "90 CONTINUE"}});
}

// An EXIT goes to the statement after the END DO, not to a label. It can replace the jump only if
// control from there reaches the label without doing anything on the way, as at the end of a THEN
// part, where the ELSE part is passed over.
TEST_F(GotoWebTest, ExitsToLabelsThatLeavingTheLoopReaches) {
    // In the second case the jump leaves the inner loop and the one made from label 20, so its
    // EXIT needs a name; only the L that begins it is checked. In the last case the ELSE branch
    // runs X = X + 2.0 and the THEN branch must not. Those statements cannot become an ELSE part,
    // and Y = X * X is no tail to copy, so the jump stays.
    const Case cases[] = {
        {"a loop in the THEN part left for the label after the END IF: EXIT past the ELSE part",
         sub("      IF (N .GT. 2) THEN\n      DO 10 K = 1, N\n      IF (A(K) .LT. 0.0) GO TO 50\n      X = X + A(K)\n"
             "   10 CONTINUE\n      ELSE\n      X = 0.0\n      END IF\n   50 Y = X\n"),
         {"IF (N > 2) THEN", "DO K = 1, N", "IF (A(K) < 0.0) EXIT", "END DO", "ELSE", "X = 0.0", "ENDIF", "Y = X"},
         {"GO TO", "50 "}},
        {"a GO TO right after the END DO names the label: an EXIT reaches it too",
         sub("      IF (N .EQ. 3) GO TO 40\n   20 CONTINUE\n      DO 30 K = 1, N\n      IF (A(K) .LT. X) GO TO 50\n"
             "   30 CONTINUE\n      X = X * 2.0\n      IF (X .LT. Y) GO TO 20\n      GO TO 50\n   40 X = 1.0\n"
             "   50 Y = X\n"),
         {"IF (N /= 3) THEN", "DO WHILE(.TRUE.)", "DO K = 1, N", "IF (A(K) < X) EXIT  L", "END DO", "X = X*2.0",
          "END DO", "ELSE", "X = 1.0", "ENDIF", "Y = X"},
         {"GO TO", "50 "}},
        {"a block IF ending in a jump past the statements after it: those become its ELSE part",
         sub("      IF (N .GT. K) THEN\n      X = 1.0\n      GO TO 50\n      ELSE IF (N .LT. 0) THEN\n      RETURN\n"
             "      END IF\n      X = 2.0\n      Y = 3.0\n   50 Y = X\n"),
         {"IF (N > K) THEN", "X = 1.0", "ELSE IF (N < 0) THEN", "RETURN", "ELSE", "X = 2.0", "Y = 3.0", "ENDIF",
          "Y = X"},
         {"GO TO", "50 "}},
        {"a label after the END IF that only those statements jump to moves into the ELSE part with them",
         sub("      IF (N .LT. 0) THEN\n      K = -1\n      GO TO 40\n      END IF\n      DO 5 K = 1, N\n"
             "      IF (A(K) .GT. X) GO TO 10\n    5 CONTINUE\n      K = 0\n      RETURN\n   10 CONTINUE\n"
             "      Y = A(K)\n   40 X = Y\n"),
         {"IF (N < 0) THEN", "K = -1", "ELSE", "DO K = 1, N", "GO TO 10", "END DO", "RETURN", "CONTINUE",
          "Y = A(K)", "ENDIF", "X = Y"},
         {"GO TO 40", "40 "}},
        {"a branch that falls into the statements after the END IF keeps the jump",
         sub("      IF (N .GT. K) THEN\n      X = 1.0\n      GO TO 50\n      ELSE\n      X = 4.0\n      END IF\n"
             "      X = X + 2.0\n   50 Y = X * X\n"),
         {"GO TO 50"}, {}},
    };
    for (const Case& c : cases) check(c);
}

// The target of a jump is followed through CONTINUEs until something happens. If that is a plain
// RETURN or the END of a subprogram, the jump itself can be a RETURN. The end of a DO loop stops
// the walk, as the next pass begins there.
TEST_F(GotoWebTest, GotosLeadingOnAreDropped) {
    // After label 20 in the ENTRY case control runs on past the ENTRY statement to Y = Y + 1.0,
    // which a RETURN at the jump would leave out. RETURN 1 hands the caller a number, so it is
    // written as J1 = 1 with a RETURN, and a bare RETURN in its place would lose that. Some absent
    // fragments span a line break to catch a RETURN just before END DO.
    const Case cases[] = {
        {"jumps to a labelled RETURN through CONTINUE: RETURN, the labels gone",
         sub("      IF (N .LT. 0) GO TO 90\n      DO 10 K = 1, N\n      IF (A(K) .LT. 0.0) GO TO 80\n"
             "      X = X + A(K)\n   10 CONTINUE\n      Y = X\n   80 CONTINUE\n   90 RETURN\n"),
         {"IF (N < 0) RETURN", "DO K = 1, N", "IF (A(K) < 0.0) RETURN", "END DO", "Y = X", "RETURN", "END"},
         {"GO TO", "80 ", "90 "}},
        {"a jump to the labelled END of a function",
         "      REAL FUNCTION F(X)\n      REAL X\n      F = 0.0\n      DO 10 K = 1, 3\n"
         "      IF (X .GT. K) GO TO 99\n      F = F + X\n   10 CONTINUE\n      F = -F\n   99 END\n",
         {"IF (X > K) RETURN", "F = -F", "RETURN", "END FUNCTION"},
         {"GO TO", "99 "}},
        {"RETURN 1 is no plain RETURN",
         "      SUBROUTINE S(X, *)\n      REAL X\n      DO 10 K = 1, 3\n      IF (X .GT. K) GO TO 20\n"
         "      X = X + 1.0\n   10 CONTINUE\n      X = -X\n   20 RETURN 1\n      END\n",
         {"DO K = 1, 3", "THEN", "J1 = 1", "RETURN", "END DO", "X = -X", "J1 = 1", "RETURN"},
         {"GO TO", "IF (X > K) RETURN"}},
        {"the label of a DO loop ends the walk: no RETURN for CYCLE",
         sub("      DO 10 K = 1, N\n      IF (A(K) .LT. 0.0) GO TO 10\n      WRITE (6, *) K\n   10 CONTINUE\n"),
         {"DO K = 1, N", "IF (A(K) < 0.0) CYCLE", "WRITE (6, *) K", "END DO"},
         {"RETURN\n      END DO", "IF (A(K) < 0.0) RETURN"}},
        {"an ENTRY after the label ends the walk",
         sub("      DO 10 K = 1, N\n      IF (A(K) .LT. 0.0) GO TO 20\n      X = X + A(K)\n   10 CONTINUE\n"
             "      Y = X\n   20 CONTINUE\n      ENTRY E(X, Y, N, K, A)\n      Y = Y + 1.0\n"),
         {"GO TO 20", "ENTRY E"},
         {"IF (A(K) < 0.0) RETURN"}},
        {"a main program keeps its jumps to the END",
         "      PROGRAM P\n      REAL A(3)\n      DATA A /1.0, -2.0, 3.0/\n      DO 10 K = 1, 3\n"
         "      IF (A(K) .LT. 0.0) GO TO 99\n      PRINT *, K\n   10 CONTINUE\n      PRINT *, 'all'\n   99 END\n",
         {"GO TO 99"},
         {"RETURN"}},
        {"a GO TO closing a part, its label after the END IFs: dropped",
         sub("      IF (N .GT. 0) THEN\n      IF (X .GT. 1.0) THEN\n      Y = 2.0\n      GO TO 40\n"
             "      ELSE IF (X .EQ. 1.0) THEN\n      Y = 1.0\n      GO TO 40\n      END IF\n      ELSE\n"
             "      Y = 3.0\n      GO TO 40\n      END IF\n   40 CONTINUE\n      X = Y\n"),
         {"IF (X > 1.0) THEN", "Y = 2.0", "ELSE IF (X == 1.0) THEN", "Y = 1.0", "ENDIF", "ELSE", "Y = 3.0",
          "ENDIF", "X = Y"},
         {"GO TO", "40 "}},
    };
    for (const Case& c : cases) check(c);
}

// Here the label is followed by an assignment or two and then the exit. Control does not come back
// from such a tail, so a copy of it with a RETURN can stand where the jump was, and once no jump
// is left the label goes too.
TEST_F(GotoWebTest, GotosToShortExitTailsCopyTheTail) {
    // In the first case the jump to 30 does N = K and then meets the RETURN at 40. The copy inside
    // the loop does the same, with K still at the value it had when the loop was left. The last
    // case keeps the tail in its old place as well, since the ELSE part falls into it; Y = X is
    // therefore wanted twice.
    const Case cases[] = {
        {"a jump out of a loop to CONTINUE, INFO = J, CONTINUE, RETURN: the tail copied in the loop",
         sub("      DO 10 K = 1, N\n      IF (A(K) .LE. 0.0) THEN\n      A(K) = -A(K)\n      GO TO 30\n"
             "      END IF\n      X = X + A(K)\n   10 CONTINUE\n      GO TO 40\n   30 CONTINUE\n      N = K\n"
             "   40 CONTINUE\n      RETURN\n"),
         {"DO K = 1, N", "A(K) = -A(K)", "N = K", "RETURN", "ENDIF", "X = X + A(K)", "END DO", "RETURN", "END"},
         {"GO TO", "30 ", "40 "}},
        {"an IF-GOTO to two assignments, a negated constant and a variable, before the END",
         sub("      IF (N .LT. 0) GO TO 80\n      X = 2.0\n      Y = X * X\n      RETURN\n"
             "   80 N = -1\n      Y = X\n"),
         {"IF (N < 0) THEN", "N = -1", "Y = X", "RETURN", "X = 2.0"},
         {"GO TO", "80 "}},
        {"a named constant in the tail of a function",
         "      INTEGER FUNCTION IF(N)\n      INTEGER N, NONE\n      PARAMETER (NONE = 7)\n      IF = 0\n"
         "      IF (N .LT. 0) GO TO 10\n      IF = N\n      RETURN\n   10 IF = NONE\n      END\n",
         {"IF (N < 0) THEN", "IF = NONE", "RETURN", "IF = N"},
         {"GO TO", "10 "}},
        {"a block IF part jumping past what the other part falls into",
         sub("      IF (N .GT. K) THEN\n      X = 1.0\n      GO TO 50\n      ELSE\n      X = 4.0\n      END IF\n"
             "      X = X + 2.0\n   50 Y = X\n"),
         {"IF (N > K) THEN", "X = 1.0", "Y = X", "RETURN", "ELSE", "X = 4.0", "ENDIF", "X = X + 2.0", "Y = X"},
         {"GO TO", "50 "}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(GotoWebTest, TailsThatAreNotPlainExitsKeepTheirJumps) {
    // Each jump leaves a DO loop for a label that does not follow it: only
    // the tail's copy would remove it.
    auto loopJump = [](const std::string& tail) {
        // The tail is pasted right behind label 50, so its first statement comes without leading
        // blanks and further lines bring their own. The RETURN before the label keeps normal flow
        // out, so the tail is reached by the jump alone.
        return sub("      DO 10 K = 1, N\n      IF (A(K) .LT. 0.0) GO TO 50\n      X = X + A(K)\n   10 CONTINUE\n"
                   "      Y = 1.0\n      RETURN\n   50 " + tail);
    };
    // Each tail breaks one condition for copying: no more than two assignments, to plain
    // variables, from constants or variables that the tail has not set. K = 0 would be a valid
    // tail outside the loop, but its copy would stand inside DO K, where the index may not be
    // redefined. An ENTRY may not stand inside a block IF, so the branch over it cannot become
    // one.
    const Case cases[] = {
        {"the tail reads what it assigned", loopJump("Y = X\n      X = Y\n"), {"GO TO 50", "50 CONTINUE", "Y = X", "X = Y"}, {}},
        {"three assignments", loopJump("Y = X\n      N = K\n      X = 0.0\n"), {"GO TO 50"}, {}},
        {"an array element", loopJump("A(1) = X\n"), {"GO TO 50"}, {}},
        {"a function value", loopJump("Y = ABS(X)\n"), {"GO TO 50"}, {}},
        {"an expression", loopJump("Y = X + 1.0\n"), {"GO TO 50"}, {}},
        {"the index of the loop the jump leaves: a copy would redefine it", loopJump("K = 0\n"), {"GO TO 50"},
         {"K = 0\n         RETURN"}},
        {"the label ends a DO loop: the jump is the next pass, not an exit",
         sub("      DO 10 K = 1, N\n      IF (A(K) .LT. 0.0) GO TO 10\n      X = X + A(K)\n   10 Y = X\n"),
         {"DO K = 1, N", "END DO"}, {"RETURN\n      END DO", "THEN\n         Y = X\n         RETURN"}},
        {"an ENTRY in the unit",
         loopJump("Y = X\n      RETURN\n      ENTRY E(X, Y, N, K, A)\n      Y = 2.0\n"), {"GO TO 50"}, {}},
        {"a main program",
         "      PROGRAM P\n      REAL A(3)\n      DATA A /1.0, -2.0, 3.0/\n      DO 10 K = 1, 3\n"
         "      IF (A(K) .LT. 0.0) GO TO 50\n      PRINT *, K\n   10 CONTINUE\n      STOP\n   50 K = -1\n"
         "      END\n",
         {"GO TO 50"}, {"RETURN"}},
        {"a forward branch over an ENTRY stays a jump",
         sub("      IF (N .GT. 1) GO TO 20\n      X = 1.0\n      RETURN\n      ENTRY E(X, Y, N, K, A)\n"
             "      X = 2.0\n   20 Y = X * X\n      X = Y * Y\n      Y = X + Y\n"),
         {"GO TO 20", "ENTRY E", "20 "}, {"THEN"}},
    };
    for (const Case& c : cases) check(c);
}

// Takes its run from the free-form fixture, which does not return the text, so the test reads the
// written Vf.f90 itself.
class FreeFormWebTest : public test::FreeFormRunTest {};

// The block IF holds only the jump, so the statements up to label 20 run just when n is not 0.
// They become the body under the negated test, and y = y + x at the label stays behind the
// construct.
TEST_F(FreeFormWebTest, FreeFormInputGetsTheRewritesOfEveryDirection) {
    // The block IF jumping past what follows it takes that as its body.
    run("subroutine s(x, y, n)\n  real :: x, y\n  integer :: n\n  if (n == 0) then\n    go to 20\n  end if\n"
        "  x = 1.0\n  y = 2.0\n20 y = y + x\nend subroutine s\n",
        {"-newnew"});
    const std::string out = test::ScratchDir::read("Vf.f90");
    // The position of the new head serves as the mark for the order: the first assignment must
    // come after it and the second before the endif, which places both inside the construct.
    const std::size_t head = out.find("if (n .ne. 0) then");
    ASSERT_NE(head, std::string::npos) << out;
    EXPECT_LT(head, out.find("x = 1.0")) << out;
    EXPECT_LT(out.find("y = 2.0"), out.find("endif")) << out;
    EXPECT_EQ(out.find("go to"), std::string::npos) << out;
}

}  // namespace
}  // namespace zolt
