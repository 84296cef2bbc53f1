// Procedure ends and the PRINT, READ and OPEN adjustments of the Fortran 90
// rewrites, through whole runs.
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace zolt {
namespace {

// Runs small fixed-form Fortran programs through the whole translator and checks the text of the
// file it writes. Each test passes its source to the run helper, which translates it and returns
// the generated code as one string. The tests then search that string for statements that must or
// must not appear, or count a keyword with the count helper. Failed checks print the generated
// code, so a mismatch can be read straight from the log.
class EndsAndIoTest : public test::FilesTest {
protected:
    std::string run(const std::string& source, int* status = nullptr) {
        const int s = translate(source);
        // Callers that pass no pointer drop the status, so those tests notice a failed translation
        // only through the text that comes back.
        if (status != nullptr) *status = s;
        return test::ScratchDir::readCode("p.f90");
    }
    static int count(const std::string& out, const std::string& what) {
        int n = 0;
        // Matches are plain substrings, so a keyword inside a longer word counts too. The search
        // resumes one character on, which also counts overlaps: "AA" occurs twice in "AAA".
        for (std::size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(EndsAndIoTest, PrintBecomesWriteAndTheProgramStops) {
    // Starts nonzero so that the 0 expected below can only come from the translation.
    int status = -1;
    const std::string out = run(
        "      PROGRAM P\n      X = 1.5\n      PRINT 100, X\n      PRINT *, X\n  100 FORMAT (F5.2)\n      END\n",
        &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("WRITE (6, 100) X"), std::string::npos) << out;
    EXPECT_NE(out.find("WRITE (6, *) X"), std::string::npos) << out;
    EXPECT_EQ(out.find("PRINT"), std::string::npos) << out;
    EXPECT_EQ(count(out, "STOP"), 1) << out;
    EXPECT_LT(out.find("STOP"), out.find("END PROGRAM")) << out;
}

TEST_F(EndsAndIoTest, ExplicitEndsAreNotRepeated) {
    struct Case {
        const char* what;
        const char* source;
        const char* word;
        // Total occurrences in the output, whether copied from the source or added: a subroutine
        // gives 1 RETURN with or without its own.
        int times;
    };
    const Case cases[] = {
        {"program ending in STOP", "      PROGRAM P\n      X = 1.0\n      STOP\n      END\n", "STOP", 1},
        {"subroutine ending in RETURN", "      SUBROUTINE S(X)\n      X = 1.0\n      RETURN\n      END\n", "RETURN", 1},
        {"subroutine without RETURN", "      SUBROUTINE S(X)\n      X = 1.0\n      END\n", "RETURN", 1},
        {"function without RETURN", "      REAL FUNCTION F(X)\n      F = X\n      END\n", "RETURN", 1},
        {"main program without heading", "      X = 1.0\n      WRITE (6, *) X\n      END\n", "STOP", 0},
    };
    for (const Case& c : cases) {
        const std::string out = run(c.source);
        EXPECT_EQ(count(out, c.word), c.times) << c.what << "\n" << out;
    }
}

TEST_F(EndsAndIoTest, OpenStatesItsPositionOnlyWhenSequentialForCertain) {
    struct Case {
        const char* open;
        const char* written;
    };
    const Case cases[] = {
        {"OPEN (10, FILE='x')", "OPEN(10, FILE='x', POSITION='asis')"},
        {"OPEN (10, ACCESS='sequential')", "OPEN(10, ACCESS='sequential', POSITION='asis')"},
        {"OPEN (10, ACCESS='DIRECT', RECL=4)", "OPEN(10, ACCESS='DIRECT', RECL=4)"},
        {"OPEN (10, POSITION='APPEND')", "OPEN(10, POSITION='APPEND')"},
        {"OPEN (10, ACCESS='SEQUENTIALX')", "OPEN(10, ACCESS='SEQUENTIALX')"},
        // A variable may say DIRECT at run time.
        {"OPEN (10, ACCESS=C)", "OPEN(10, ACCESS=C)"},
    };
    for (const Case& c : cases) {
        const std::string out =
            run(std::string("      PROGRAM P\n      CHARACTER*10 C\n      C = 'DIRECT'\n      ") + c.open +
                "\n      END\n");
        // The expected text runs to the closing parenthesis, so an unwanted POSITION after
        // ACCESS=C would break the match.
        EXPECT_NE(out.find(c.written), std::string::npos) << c.open << "\n" << out;
    }
}

TEST_F(EndsAndIoTest, ReadWithoutUnitReadsUnitFive) {
    const std::string out = run("      PROGRAM P\n      READ *, K\n      READ 10, X\n   10 FORMAT (F5.1)\n"
                                "      WRITE (6, *) K, X\n      END\n");
    EXPECT_NE(out.find("READ (5, *) K"), std::string::npos) << out;
    // A labelled format keeps the short form.
    EXPECT_NE(out.find("READ 10, X"), std::string::npos) << out;
}

}  // namespace
}  // namespace zolt
