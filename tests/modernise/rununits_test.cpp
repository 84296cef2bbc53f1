// The scan of the run's unit headings: which procedures a unit ahead will
// give an interface file.
#include "modernise/rununits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolt {
namespace {

TEST(RunUnitsTest, HeadingsOfFixedAndFreeForm) {
    struct Case {
        std::string text;
        bool freeForm;
        std::vector<std::string> ahead, notAhead, assumed;
    } cases[] = {
        {"      SUBROUTINE S(A, N)\n      END\n      REAL FUNCTION F(X)\n      ENTRY E2(X)\n      END\n", false,
         {"S", "F", "E2"}, {"P", "X"}, {}},
        {"      CHARACTER*(*) FUNCTION CF(S)\n      END\n      CHARACTER*8 FUNCTION C8(S)\n      END\n", false,
         {"C8"}, {"CF"}, {"CF"}},
        {"      CHARACTER FUNCTION\n     &  CG*(*) (S)\n      END\n", false, {}, {"CG"}, {"CG"}},
        {"      BLOCK DATA BD\n      END\nC     SUBROUTINE COMMENTED\n      FUNCTIONX = 1\n", false, {},
         {"BD", "COMMENTED", "FUNCTIONX"}, {}},
        {"recursive subroutine r(n) ! SUBROUTINE Q\nend\ncharacter(len=*) function &\n  cz(s)\nend\n", true,
         {"R"}, {"Q", "CZ"}, {"CZ"}},
        {"      PROGRAM P\n      INTEGER*8 FUNCTION I8(K)\n      END\n", false, {"I8"}, {"P"}, {}},
        // Headings whose first word is split, spaced or continued; statements
        // that only begin like one, or not at all.
        {"      SUBROU\n     &TINE SPLIT(A)\n      END\n      D O U B L E   P R E C I S I O N   F U N C T I O N DP(X)\n"
         "      END\n      DOUBLE\n     &COMPLEX FUNCTION DZ(X)\n      END\n",
         false, {"SPLIT", "DP", "DZ"}, {}, {}},
        {"      CALL SUBROUTINEX(1)\n      X = 1\n     &  + 2\n      IF (L) ENTRY = 2\n      REAL = 5\n"
         "      REALFUNCTIONR(X)\n      END\n   10 ENTRY\n     & ELAB(Y)\n      END\n",
         false, {"R", "ELAB"}, {"SUBROUTINEX"}, {}},
        {"      CHARACTER*(*)\n     & FUNCTION\n     & CL(S)\n      END\n", false, {}, {"CL"}, {"CL"}},
        // Type statements passed by on their first words; type headings
        // longer than a short look would see.
        {"      REAL X, FUNCTIONY\n      DOUBLE PRECISION FUNCTION DPLONG(X)\n      END\n"
         "      COMPLEX(8) FUNCTION C8F(X)\n      END\n      LOGICAL LFUNCTION\n      INTEGER FUNC\n     &TION IF2(K)\n",
         false, {"DPLONG", "C8F", "IF2"}, {"X", "Y", "FUNCTIONY", "LFUNCTION"}, {}},
        // A start of fewer than four characters, a tab line, a quoted
        // heading word.
        {"      PU\n     &RE SUBROUTINE PS(X)\n      END\n\tSUBROUTINE TB(X)\n      END\n"
         "      PRINT *, 'SUBROUTINE NO(X)'\n      'SUBROUTINE' Q2(X)\n      END\n",
         false, {"PS", "TB"}, {"NO", "Q2"}, {}},
        // Headings indented deep or in lower case, or with one letter on
        // the first line; starts of two characters no heading has.
        {"              subroutine low(x)\n      end\n      S\n     &UBROUTINE ONE(X)\n      END\n"
         "         \t  SUBROUTINE TABIN(X)\n      END\n        FUNCTION AT8(X)\n      END\n"
         "      CALL SUBROUTINEC(1)\n      IF (FUNCTION(X)) Y = 1\n      E\n     &NTRY EONE(Y)\n      END\n",
         false, {"LOW", "ONE", "TABIN", "AT8", "EONE"}, {"SUBROUTINEC"}, {}},
        // Starts told apart by their third letter: words that share two
        // with a heading word, and headings whose third letter comes after
        // blanks or on the next line.
        {"      ENDFUNCTIONX = 1\n      COMMON /C/ FUNCTIONZ\n      DO 10 FUNCTIONW = 1, 2\n"
         "      PRINT *, 1\n      RE\n     &AL FUNCTION RF3(X)\n      END\n      E N TRY E3B(Y)\n"
         "      INTEGERFUNCTIONIF3(K)\n      END\n      MOD ULE PROCEDURE MP\n",
         false, {"RF3", "E3B", "IF3"}, {"X", "Z", "W", "FUNCTIONX", "FUNCTIONZ", "MP"}, {}},
        // A line blank up to column 72 with text after it still starts a
        // statement; text by column 72 after six blanks is read as a
        // plain line's.
        {"      SUBROU\n" + std::string(75, ' ') + "X\n     &TINE CUT(A)\n      END\n"
         "      SUBROUTINE" + std::string(50, ' ') + "EDGE\n      END\n"
         "      SUBROUTINE" + std::string(54, ' ') + "PAST\n      END\n"
         "      SUBROUTINE" + std::string(60, ' ') + "GONE\n      END\n",
         false, {"EDGE", "PA"}, {"CUT", "PAST", "GONE"}, {}},
        // Starts read from their first three letters or four characters:
        // lower case, two words that share their first four, a type word
        // and nothing more, statements that begin as a heading word does.
        {"      double complex function dcx(x)\n      end\n      byte function bf(x)\n      end\n"
         "      real*8 function r8(x)\n      end\n      READ (5, *) FUNCTIONR\n      REAL\n"
         "      DOUBLEPRECISIONX\n      INTRINSIC FUNCTIONI\n      BYTEX\n",
         false, {"DCX", "BF", "R8"}, {"FUNCTIONR", "X", "I", "FUNCTIONI", "BYTEX"}, {}},
        // Comment and debug lines of every first column hide the heading
        // they hold.
        {"c     SUBROUTINE LC(X)\n*     SUBROUTINE ST(X)\n!     SUBROUTINE BG(X)\nD     SUBROUTINE DU(X)\n"
         "d     SUBROUTINE DL(X)\n      SUBROUTINE KEPT(X)\n      END\n",
         false, {"KEPT"}, {"LC", "ST", "BG", "DU", "DL"}, {}},
        // Names with digits, "_" and "$"; an "=" inside parentheses only.
        {"      SUBROUTINE A_B$9(X)\n      END\n      INTEGER FUNCTION F2(K, L(1)=2)\n      END\n"
         "      SUBROUTINE Q = 3\n",
         false, {"A_B$9", "F2"}, {"A_B", "Q"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        resetRunUnits();
        scanUnitHeadings(c.text, c.freeForm);
        for (const std::string& n : c.ahead) EXPECT_TRUE(interfaceAhead(n)) << n;
        for (const std::string& n : c.notAhead) EXPECT_FALSE(interfaceAhead(n)) << n;
        for (const std::string& n : c.assumed) EXPECT_TRUE(assumedLengthFunction(n)) << n;
    }
}

// A unit the run has passed, or whose ENTRY's unit it has passed, wrote
// its file already or never will.
TEST(RunUnitsTest, PassedUnitsAndTheirEntries) {
    resetRunUnits();
    scanUnitHeadings("      SUBROUTINE S\n      ENTRY T\n      END\n      SUBROUTINE U\n      END\n", false);
    notePassedUnit("s");
    EXPECT_FALSE(interfaceAhead("S"));
    EXPECT_FALSE(interfaceAhead("T"));
    EXPECT_TRUE(interfaceAhead("u"));
}

}  // namespace
}  // namespace zolt
