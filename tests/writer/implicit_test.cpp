// IMPLICIT statements from letter maps: default letters left out, runs of
// letters, NONE, derived types and CHARACTER lengths.
#include "writer/implicit.h"

#include <gtest/gtest.h>

#include "writer_fixture.h"

namespace zolt {
namespace {

class ImplicitTest : public test::WriterTest {
protected:
    // A letter map: every letter its default type, then the changes.
    static int letterMap(std::vector<std::tuple<char, char, int, int>> runs) {
        test::TokPairs toks;
        for (int k = 1; k <= 28; ++k) toks.insert(toks.end(), {k >= 9 && k <= 14 ? TINT : TREAL, 0});
        for (auto [from, to, type, p] : runs)
            for (char c = from; c <= to; ++c) {
                // The pair of letter c starts at cell 2 * (c - 'A'), so C takes cells 4 and 5. A
                // later run overwrites an earlier one. The parameter depends on the type: a symbol
                // for TDERIV, a constant's index for TCHAR.
                toks[static_cast<std::size_t>(2 * (c - 'A'))] = type;
                toks[static_cast<std::size_t>(2 * (c - 'A') + 1)] = p;
            }
        return test::storeExpr(toks);
    }
    static std::vector<std::string> written(int map) {
        // The cases share one output buffer, so it is emptied first and the result holds just this
        // call's lines.
        OUTUNIT.clearText();
        TDYIMPLC(map, 0, 0);
        return output();
    }
};

TEST_F(ImplicitTest, Statements) {
    const int point = var("POINT", TDERIV, KSTRUC);
    struct Case {
        std::vector<std::tuple<char, char, int, int>> runs;
        std::vector<std::string> lines;
    };
    // X as TREAL repeats its default and is left out, while X as TDBLPR differs and is written. An
    // unchanged map gives no line.
    const Case cases[] = {
        {{}, {}},
        {{{'A', 'H', TINT, 0}}, {"      IMPLICIT INTEGER(A-H)"}},
        {{{'A', 'C', TINT, 0}, {'X', 'X', TREAL, 0}}, {"      IMPLICIT INTEGER(A-C)"}},
        {{{'A', 'C', TINT, 0}, {'X', 'X', TDBLPR, 0}}, {"      IMPLICIT INTEGER(A-C), DOUBLE PRECISION(X)"}},
        {{{'P', 'Q', TDERIV, point}}, {"      IMPLICIT TYPE(POINT)(P-Q)"}},
        {{{'C', 'C', TCHAR, ic(8)}}, {"      IMPLICIT CHARACTER*8(C)"}},
    };
    for (const Case& k : cases) EXPECT_EQ(written(letterMap(k.runs)), k.lines);
}

TEST_F(ImplicitTest, NoneAlone) {
    test::TokPairs toks;
    for (int k = 1; k <= 28; ++k) toks.insert(toks.end(), {TUNTYPED, 0});
    EXPECT_EQ(written(test::storeExpr(toks)), std::vector<std::string>{"      IMPLICIT NONE"});
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(written(test::storeExpr(toks)), std::vector<std::string>{"      implicit none"});
}

}  // namespace
}  // namespace zolt
