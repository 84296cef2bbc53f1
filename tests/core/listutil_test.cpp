// Leaf searches and replacement, the symbol search callback, calls between
// statements, and joined comma lists.
#include "core/listutil.h"

#include <vector>

#include "core/xil.h"
#include "expr/exptab.h"
#include "expr/tokens.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using Toks = std::vector<int>;

// Turns flat lists of token and pointer pairs into stored expressions and back, so a test can
// compare them as plain numbers.
class ListutilTest : public test::ZoltTest {
protected:
    static int expr(const Toks& toks) {
        // The arrays start with an unused cell because EXPADD counts tokens from 1. The count
        // passed is therefore the vector size less one.
        std::vector<std::int32_t> tok{0}, pnt{0};
        for (std::size_t i = 0; i + 1 < toks.size(); i += 2) {
            tok.push_back(toks[i]);
            pnt.push_back(toks[i + 1]);
        }
        return EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data());
    }
    static Toks tokens(int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        Toks out;
        for (int k = 0; k < len; ++k) {
            out.push_back(EXPTAB.TOK[start + k]);
            out.push_back(EXPTAB.PNT[start + k]);
        }
        return out;
    }
};

TEST_F(ListutilTest, LeafSearchAndReplacement) {
    // Operands come before their operator, so this is the sum of symbol 4 and temporary -2,
    // multiplied by constant 4.
    const int e = expr({NIDENT, 4, NTEMP, -2, NPLUS, 0, NCONST, 4, NTIMES, 0});
    const std::int32_t t1[2] = {NCONST, NIDENT}, p1[2] = {4, 5};
    // The pair of constant and 4 does occur in the expression but is no leaf for this search, and
    // symbol 5 does not occur, so the answer is 0.
    EXPECT_EQ(UTLSCS(2, t1, p1, e), 0);  // a constant leaf does not count
    const std::int32_t t2[2] = {NIDENT, NTEMP}, p2[2] = {5, -2};
    EXPECT_EQ(UTLSCS(2, t2, p2, e), 1);
    EXPECT_EQ(UTLSCS(0, t2, p2, e), 0);
    EXPECT_EQ(UTLSCS(2, t2, p2, 0), 0);

    UTLSRP(NIDENT, 4, NTEMP, 3, e);  // in place: the same expression
    EXPECT_EQ(tokens(e), (Toks{NTEMP, 3, NTEMP, -2, NPLUS, 0, NCONST, 4, NTIMES, 0}));
}

// The callback a walker over the statements' expressions calls.
TEST_F(ListutilTest, SymbolSearchCallback) {
    const int e = expr({NIDENT, 4, NIDENT, 6, NPLUS, 0});
    int word = 0, symbol = 6, found = 0;
    EXPECT_EQ(UTSYMB(e, word, symbol, found), e);
    EXPECT_EQ(found, 1);
    symbol = 7;
    found = 0;
    EXPECT_EQ(UTSYMB(e, word, symbol, found), e);
    EXPECT_EQ(found, 0);
    // The constant's pointer equals the symbol number 7. The token kind has to be compared too, or
    // this would count as a hit.
    const int c = expr({NCONST, 7});
    symbol = 7;
    UTSYMB(c, word, symbol, found);
    EXPECT_EQ(found, 0);
    found = 1;  // a found flag stays set over the walk
    UTSYMB(c, word, symbol, found);
    EXPECT_EQ(found, 1);
}

TEST_F(ListutilTest, CallsBetweenStatements) {
    XILADD(XNOOP, 0, 0, 0);
    XIL.CURSEQ = 10;
    XILADD(XASSGN, 0, 0, 0);
    XIL.CURSEQ = 11;
    XILADD(XASSGN, 0, 0, 0);
    XIL.CURSEQ = 12;
    XILADD(XCALL, 0, 0, 0);
    XIL.CURSEQ = 13;
    XILADD(XASSGN, 0, 0, 0);
    // The call at sequence 12 is outside the range from 10 to 12, because the end statement is not
    // examined; with 13 as the end it is inside.
    EXPECT_FALSE(UTEXRF(10, 12));
    EXPECT_TRUE(UTEXRF(10, 13));
    // The flag on entry 3, the assignment at sequence 11, makes the range count as holding a call.
    // A start that does not exist, such as 99, gives false.
    XIL.BITS1[3] = 2;
    EXPECT_TRUE(UTEXRF(10, 12));
    EXPECT_FALSE(UTEXRF(99, 12));
}

TEST_F(ListutilTest, JoinedLists) {
    const int a = expr({NIDENT, 1, NIDENT, 2, NCOMMA, 0}), b = expr({NIDENT, 3, NIDENT, 4, NCOMMA, 0});
    int r = 0;
    UTCMLST(0, b, r);
    EXPECT_EQ(r, b);
    UTCMLST(a, 0, r);
    EXPECT_EQ(r, a);
    UTCMLST(a, a, r);
    EXPECT_EQ(r, a);
    // Joining takes the shape of the first list into account. After a list, the elements of b
    // follow one by one with a comma after each; after the single symbol below, b is kept whole
    // and one comma joins it. An empty side, or the same list twice, gives back an existing
    // expression.
    UTCMLST(a, b, r);
    EXPECT_EQ(tokens(r), (Toks{NIDENT, 1, NIDENT, 2, NCOMMA, 0, NIDENT, 3, NCOMMA, 0, NIDENT, 4, NCOMMA, 0}));
    const int one = expr({NIDENT, 1});
    UTCMLST(one, b, r);
    EXPECT_EQ(tokens(r), (Toks{NIDENT, 1, NIDENT, 3, NIDENT, 4, NCOMMA, 0, NCOMMA, 0}));
}

}  // namespace
}  // namespace zolt
