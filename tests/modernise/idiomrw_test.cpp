// The Fortran 77 idiom rewrites through whole runs: real DO loops counted
// by an integer, ASSIGN and assigned GO TO, PAUSE, alternate returns on
// both sides of a call, and the FORMAT and I/O rewrites.
#include <string>
#include <utility>
#include <vector>

#include "driver/reset.h"
#include "core/options.h"
#include "support/scratch_dir.h"
#include "modernise/fmtrw.h"

namespace zolt {
namespace {

class IdiomTest : public test::FilesTest {
protected:
    // The translated program of a run over the fixed-form source.
    std::string run(const std::string& source, std::vector<std::string> options = {},
                    const std::string& output = "p.f90") {
        translate(source, std::move(options));
        return test::ScratchDir::readCode(output);
    }
    // Each expected line is in the output, in this order.
    static void inOrder(const std::string& out, const std::vector<std::string>& want) {
        std::size_t at = 0;
        for (const std::string& w : want) {
            const std::size_t found = out.find(w, at);
            ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << w << "\n" << out;
            at = found + w.size();
        }
    }
    static int count(const std::string& out, const std::string& what) {
        int n = 0;
        for (std::size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(IdiomTest, RealLoopsAreCountedByAnInteger) {
    const std::string out = run(
        "      PROGRAM P\n      REAL X, D\n      DO 10 X = 1.0, 2.5, 0.5\n      PRINT *, X\n   10 CONTINUE\n"
        "      PRINT *, X\n      D = 0.3\n      DO 20 X = D, 2.0, D\n      D = D + 1.0\n   20 CONTINUE\n"
        "      PRINT *, X\n      END\n");
    // x starts at s itself and is stepped before every pass but the first
    // and once after the last, as the Fortran 77 loop stepped it.
    inOrder(out, {"X = 1.0", "DO J1 = 1, INT((2.5 - 1.0 + 0.5)/0.5)", "IF (J1 > 1) X = X + 0.5", "WRITE (6, *) X",
                  "END DO", "IF (J1 > 1) X = X + 0.5", "WRITE (6, *) X"});
    // A variable increment is taken once, before the loop.
    inOrder(out, {"R1 = D", "X = D", "DO J2 = 1, INT((2.0 - D + D)/D)", "IF (J2 > 1) X = X + R1",
                  "D = D + 1.0", "END DO", "IF (J2 > 1) X = X + R1"});
    EXPECT_EQ(out.find("X - "), std::string::npos) << out;
}

TEST_F(IdiomTest, RealLoopsLeftAlone) {
    struct Case {
        const char* what;
        const char* source;
        std::vector<std::string> options;
        const char* kept;
    };
    const Case cases[] = {
        {"the end names the variable",
         "      PROGRAM P\n      X = 1.0\n      DO 10 X = 1.0, X + 2.0\n      PRINT *, X\n   10 CONTINUE\n      END\n",
         {}, "DO X = 1.0, X + 2.0"},
        {"declarations copied as read",
         "      PROGRAM P\n      DO 10 X = 1.0, 2.0, 0.5\n      PRINT *, X\n   10 CONTINUE\n      END\n", {"-yd"},
         "DO X = 1.0, 2.0, 0.5"},
    };
    for (const Case& c : cases) {
        const std::string out = run(c.source, c.options);
        EXPECT_NE(out.find(c.kept), std::string::npos) << c.what << "\n" << out;
    }
}

TEST_F(IdiomTest, AssignedGotoBecomesIfGotoChains) {
    const std::string out = run(
        "      PROGRAM P\n      INTEGER K\n      ASSIGN 10 TO K\n      ASSIGN 20 TO K\n      ASSIGN 30 TO K\n"
        "      GO TO K, (10, 20)\n   10 PRINT *, 10\n   20 PRINT *, 20\n   30 PRINT *, 30\n      END\n");
    // Every label assigned to K, its own list not consulted.
    inOrder(out, {"K = 10", "K = 20", "K = 30", "IF (K == 10) GO TO 10", "IF (K == 20) GO TO 20",
                  "IF (K == 30) GO TO 30"});
    EXPECT_EQ(out.find("ASSIGN"), std::string::npos) << out;
}

TEST_F(IdiomTest, AssignedFormatsBecomeOneStatementPerFormat) {
    const std::string out = run(
        "      PROGRAM P\n      INTEGER L\n      X = 1.5\n      ASSIGN 100 TO L\n      WRITE (6, L) X\n"
        "      PRINT L, X\n      ASSIGN 200 TO L\n      WRITE (6, FMT=L) X\n"
        "  100 FORMAT (1X, F6.2)\n  200 FORMAT (1X, F8.3)\n      END\n");
    inOrder(out, {"L = 100", "IF (L == 100) WRITE (6, 100) X", "IF (L == 200) WRITE (6, 200) X",
                  "IF (L == 100) WRITE (6, 100) X", "IF (L == 200) WRITE (6, 200) X", "L = 200",
                  "IF (L == 100) WRITE (6, FMT=100) X", "IF (L == 200) WRITE (6, FMT=200) X"});
    // FORMAT labels are no GO TO targets.
    EXPECT_EQ(out.find("GO TO"), std::string::npos) << out;
}

TEST_F(IdiomTest, TooManyAssignsLeaveTheVariableAsRead) {
    std::string source = "      PROGRAM P\n      INTEGER K\n";
    for (int k = 1; k <= 501; ++k) source += "      ASSIGN " + std::to_string(k) + " TO K\n";
    source += "      GO TO K\n";
    for (int k = 1; k <= 501; ++k) source += std::string(k < 10 ? "    " : k < 100 ? "   " : "  ") +
                                              std::to_string(k) + " CONTINUE\n";
    source += "      END\n";
    const std::string out = run(source);
    // Half a rewrite would leave GO TO K through a variable no longer ASSIGNed.
    EXPECT_EQ(count(out, "ASSIGN "), 501) << out.substr(0, 2000);
    EXPECT_NE(out.find("GO TO K"), std::string::npos);
}

TEST_F(IdiomTest, PauseBecomesWriteAndRead) {
    const std::string out =
        run("      PROGRAM P\n      PAUSE\n      PAUSE 12345\n      PAUSE 'WAIT'\n      PAUSE 7\n      END\n");
    inOrder(out, {"WRITE (*, '(A)') 'PAUSE '", "READ *", "WRITE (*, '(A,I5)') 'PAUSE ', 12345", "READ *",
                  "WRITE (*, '(2A)') 'PAUSE ', 'WAIT'", "READ *", "WRITE (*, '(A,I1)') 'PAUSE ', 7", "READ *"});
    EXPECT_EQ(out.find("      PAUSE"), std::string::npos) << out;
}

TEST_F(IdiomTest, AlternateReturnsPassAnInteger) {
    const std::string out = run(
        "      PROGRAM P\n      CALL S(1.0, *10, 2.0, *20)\n      PRINT *, 0\n   10 PRINT *, 1\n   20 PRINT *, 2\n"
        "      END\n      SUBROUTINE S(A, *, B, *)\n      IF (A .GT. B) RETURN 2\n      RETURN\n      END\n"
        "      SUBROUTINE T(*)\n      RETURN 1\n      END\n");
    // The tests of the returned code, restructured like any IF-GOTO.
    inOrder(out, {"CALL S(1.0, 2.0, J1)", "IF (J1 /= 1) THEN", "IF (J1 == 2) GO TO 20", "WRITE (6, *) 0", "ENDIF",
                  "WRITE (6, *) 1", "20 CONTINUE", "WRITE (6, *) 2"});
    inOrder(out, {"SUBROUTINE S(A, B, J1)", "J1 = 0", "J1 = 2", "RETURN", "END SUBROUTINE S"});
    // A RETURN 1 first of all leaves only J1 = 1 before it.
    const std::string t = out.substr(out.find("SUBROUTINE T"));
    inOrder(t, {"SUBROUTINE T(J1)", "J1 = 1", "RETURN"});
    EXPECT_EQ(t.find("J1 = 0"), std::string::npos) << t;
    EXPECT_EQ(out.find("RETURN 2"), std::string::npos) << out;
}

TEST_F(IdiomTest, ReturnThroughSeveralEntriesSetsTheCallersCode) {
    const std::string out = run(
        "      SUBROUTINE S(K, *)\n      GO TO 5\n      ENTRY T(K, *)\n    5 IF (K .GT. 0) RETURN 1\n      END\n");
    // Only the return code of the head the call came in by is set: the
    // other is no argument of this call.
    inOrder(out, {"SUBROUTINE S(K, J1)", "J3 = 1", "J1 = 0", "ENTRY T (K, J2)", "J3 = 2", "J2 = 0",
                  "IF (J3 == 1) J1 = 1", "IF (J3 == 2) J2 = 1", "RETURN"});
}

TEST_F(IdiomTest, AlternateReturnsKeptWhereHeadingsAreCopied) {
    const std::string source =
        "      PROGRAM P\n      CALL S(*10)\n   10 CONTINUE\n      END\n      SUBROUTINE S(*)\n      RETURN 1\n"
        "      END\n";
    for (const char* option : {"-yd", "-oldold"}) {
        const std::string out = run(source, {option}, option == std::string("-oldold") ? "Vp.f" : "p.f90");
        EXPECT_NE(out.find("CALL S(*10)"), std::string::npos) << option << "\n" << out;
        EXPECT_NE(out.find("RETURN 1"), std::string::npos) << option << "\n" << out;
    }
}

TEST_F(IdiomTest, InterfaceFileTakesTheReturnCode) {
    run("      SUBROUTINE S(A, *)\n      RETURN 1\n      END\n      PROGRAM P\n      CALL S(1.0, *10)\n"
        "   10 CONTINUE\n      END\n");
    const std::string iface = test::ScratchDir::read("s_I.f90");
    inOrder(iface, {"SUBROUTINE s (A, J1)", "INTEGER :: J1"});
    EXPECT_EQ(iface.find('*'), std::string::npos) << iface;
}

TEST_F(IdiomTest, FormatsAndUnits) {
    const std::string out = run(
        "      PROGRAM P\n      INTEGER*2 IU\n      IU = 6\n      WRITE (IU, 10) 1\n      PRINT '(i5,3habc)', 4\n"
        "      REWIND X\n   10 FORMAT (5HIT'S , I5)\n      END\n");
    inOrder(out, {"IU = 6", "J1 = IU", "WRITE (J1, 10) 1", "WRITE (6, '(I5,''abc'')') 4", "J2 = X", "REWIND J2",
                  "10 FORMAT('IT''S ',I5)"});
    // With -y5 nothing changes and the writer reports the Hollerith item.
    const std::string kept = run(
        "      PROGRAM P\n      WRITE (6, 10) 1\n   10 FORMAT (5HIT'S , I5)\n      END\n", {"-y5"});
    EXPECT_NE(kept.find("FORMAT(5HIT'S ,I5)"), std::string::npos) << kept;
}

// The text of a character-constant format in each direction.
TEST(FormatText, RewritesByDirection) {
    struct Case {
        bool toF90;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {true, "(i5,3habc)", "(I5,'abc')"},
        {true, "(1x,4hit's)", "(1X,'it''s')"},
        {true, "(I5//F8.2)", "(I5,2/F8.2)"},
        {true, "(//I5)", "(2/I5)"},
        {true, "(I5,///A)", "(I5,3/A)"},
        {true, "('a//b', i2)", "('a//b', I2)"},
        {true, "(2x,en12.3)", "(2X,EN12.3)"},
        {false, "(3/)", "(///)"},
        {false, "(ES12.3)", "(1P,E12.3,0P)"},
        {false, "(2P,3EN12.3)", "(2P,3(1P,E12.3,2P))"},
        {false, "(3habc)", "(3Habc)"},
    };
    for (const Case& c : cases) {
        resetProcessState();
        OPT.OLDNEWMODE = c.toF90;
        OPT.NEWOLDMODE = !c.toF90;
        EXPECT_EQ(formatText(c.in), c.out) << c.in;
    }
    resetProcessState();
}

}  // namespace
}  // namespace zolt
