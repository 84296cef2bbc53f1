// Checks and rewrites after parsing, through whole runs: assignment types,
// CYCLE and EXIT, passed procedures, untyped symbols and bound types, and
// the EQUIVALENCE fold with the copy-through word it clears.
#include <string>
#include <utility>
#include <vector>

#include "driver/reset.h"
#include "core/units.h"
#include "driver/cmdline.h"
#include "driver/mainpg.h"
#include "core/options.h"
#include "support/scratch_dir.h"
#include "modernise/eqremove.h"

namespace zolt {
namespace {

class AfterParseTest : public test::FilesTest {
protected:
    // The terminal's message lines of a run over the fixed-form source.
    std::vector<std::string> run(const std::string& source, std::vector<std::string> options = {}) {
        status = translate(source, std::move(options));
        std::vector<std::string> out;
        for (const std::string& l : terminal())
            if (l.find("Syntax,") != std::string::npos || l.find("Warning,") != std::string::npos)
                out.push_back(l.substr(l.find(':') + 2));
        return out;
    }
    int status = 0;
};

TEST_F(AfterParseTest, MessagesOfTheChecks) {
    struct Case {
        const char* source;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"      PROGRAM P\n      CHARACTER*4 C\n      C = 'AB' // 'CD'\n      C = 1\n      END\n",
         {"Conversion between these two data types is not possible"}},
        {"      PROGRAM P\n      LOGICAL L\n      INTEGER I\n      I = .TRUE.\n      L = I .GT. 0\n      END\n",
         {"Error in logical expression"}},
        // Hollerith and typeless values go anywhere.
        {"      PROGRAM P\n      CHARACTER*4 C\n      C = 4HABCD\n      END\n", {"Variable defined but never used (C)"}},
        {"      SUBROUTINE S\n      IMPLICIT NONE\n      REAL Y\n      Y = F(1) + SIN(1.0)\n      END\n",
         {"No implicit data type given for this symbol (F)"}},
        {"      SUBROUTINE S(A, N, M)\n      REAL N\n      INTEGER M\n      DIMENSION A(N, M)\n      A(1,1) = 0\n"
         "      END\n",
         {"Illegal array dimensions (N)"}},
        {"      SUBROUTINE S\n      IMPLICIT NONE\n      CALL T\n      END\n", {}},
        // MAX is generic; SIN is a specific name that may be passed.
        {"      PROGRAM P\n      INTRINSIC MAX, SIN\n      Y = F(MAX)\n      Y = F(SIN)\n      END\n",
         {"Generic names cannot be used as actual arguments. (MAX)"}},
        // A function reference in a READ list, but not in an implied-DO bound.
        {"      PROGRAM P\n      REAL A(5)\n      READ (5,*) A(1), F(Y)\n      READ (5,*) (A(I), I=1,INT(F(Y)))\n"
         "      END\n",
         {"May not have constant or function on lhs of assignment"}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.source), c.messages) << c.source;
}

TEST_F(AfterParseTest, FoldedArrayRefsUseTheRepresentative) {
    const std::vector<std::string> shown =
        run("      PROGRAM P\n      REAL A(10), B(20)\n      EQUIVALENCE (A(1), B(3))\n      A(2) = 1.0\n"
            "      PRINT *, B(4)\n      END\n",
            {"-gq"});
    EXPECT_TRUE(shown.empty());
    const std::string out = test::ScratchDir::read("p.f90");
    EXPECT_EQ(out.find("EQUIVALENCE"), std::string::npos) << out;
    EXPECT_NE(out.find("B(4) = 1.0"), std::string::npos) << out;
    EXPECT_EQ(out.find("A(2)"), std::string::npos) << out;
}

TEST_F(AfterParseTest, WholeArrayInAnOutputListIsNotFolded) {
    // B printed as a whole: folding A into B and keeping PRINT *, A would
    // print storage no longer shared.
    run("      PROGRAM P\n      REAL A(4), B(4)\n      EQUIVALENCE (A, B)\n      B(1) = 1.0\n"
        "      PRINT *, A\n      END\n",
        {"-gq"});
    const std::string out = test::ScratchDir::read("p.f90");
    EXPECT_NE(out.find("EQUIVALENCE"), std::string::npos) << out;
}

TEST_F(AfterParseTest, FoldOutsideTheRepresentativeIsRefused) {
    // A starts two elements before B: its storage would not fit into B.
    EXPECT_EQ(run("      PROGRAM P\n      REAL A(4), B(8)\n      EQUIVALENCE (A(3), B(1))\n      A(1) = 1.0\n"
                  "      PRINT *, B(1)\n      END\n",
                  {"-gq"}),
              (std::vector<std::string>{"EQUIVALENCE not removed because of array dimensions (A)"}));
    EXPECT_NE(test::ScratchDir::read("p.f90").find("EQUIVALENCE (A(3), B(1))"), std::string::npos);
}

TEST_F(AfterParseTest, CopyThroughWordComesBackAfterTheUnit) {
    run("      PROGRAM P\n      REAL A(4), B(4)\n      EQUIVALENCE (A(1), B(1))\n      A(1) = 1.0\n"
        "      PRINT *, B(1)\n      END\n",
        {"-gq", "-ry"});
    EXPECT_TRUE(OPT.COPYTHRU);
    EXPECT_FALSE(EQRM.cleared);
}

}  // namespace
}  // namespace zolt
