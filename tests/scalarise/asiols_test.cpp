// Items of a list held as one token string.
#include "scalarise/asiols.h"

#include <utility>
#include <vector>

#include "core/msg.h"
#include "core/tokens.h"
#include "core/exptab.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "scalarise/shape_fixture.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

using ItemsTest = test::ZoltTest;

// First and last token and array flag of every item of the list.
std::vector<std::vector<int>> items(const std::vector<std::pair<int, int>>& list) {
    // Index 0 is a filler in both arrays: token positions count from 1, so the first token of the
    // list lands at position 1.
    std::vector<int> tok{0}, pnt{0};
    for (const auto& [t, p] : list) tok.push_back(t), pnt.push_back(p);
    std::vector<std::vector<int>> out;
    int position = 0, end = 0, array = 0;
    // A list ends long before 50 calls. The bound keeps a position that never turns negative from
    // hanging the test.
    for (int guard = 0; guard < 50; ++guard) {
        // The three variables carry over from call to call. ASIOLS starts from position 0 and
        // moves them on to the next item. The count passed leaves out the filler at index 0.
        ASIOLS(tok.data(), pnt.data(), static_cast<int>(list.size()), position, end, array);
        // Tested before the push, so the call that finds no further item adds nothing to the
        // result.
        if (position < 0) break;
        out.push_back({position, end, array});
    }
    return out;
}

TEST_F(ItemsTest, ItemsAndTheirArrayFlag) {
    const int a = 7, x = 8;
    // X, A(1:3), A(X, 2), SUM(A), (A(I), I = 1, 3)
    const std::vector<std::pair<int, int>> list{
        {NIDENT, x}, {NCOMMA, 0},
        {NIDENT, a}, {NLPRN, 0}, {NCONST, 1}, {NCOLON, 0}, {NCONST, 15}, {NRPRN, 0}, {NCOMMA, 0},
        {NIDENT, a}, {NLPRN, 0}, {NIDENT, x}, {NCOMMA, 0}, {NCONST, 13}, {NRPRN, 0}, {NCOMMA, 0},
        {NIDENT, a}, {700, 1}, {NCOMMA, 0},
        {NIDENT, a}, {NLPRN, 0}, {NIDENT, 9}, {NRPRN, 0}, {NIDENT, 9}, {NCONST, 1}, {NCONST, 15},
        {TK_IMPDOCTL, 3}, {TK_IMPDOLIST, 2}};
    // Positions count every token, so X is 1 to 1 and the comma after it is 2. The comma at 13
    // stands inside the parentheses of A(X, 2) and does not split that item, which runs from 10 to
    // 15. The implied DO is one item from 20 to 28, its control tokens included.
    const std::vector<std::vector<int>> expected{{1, 1, 0}, {3, 8, 1}, {10, 15, 0}, {17, 18, 1}, {20, 28, 0}};
    EXPECT_EQ(items(list), expected);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ItemsTest, UnbalancedListEnds) {
    test::holdMessages();
    const std::vector<std::pair<int, int>> list{{NIDENT, 7}, {NLPRN, 0}, {NCONST, 1}, {NCOMMA, 0}, {NIDENT, 8}};
    // The parenthesis opened at position 2 is never closed, so the comma at 4 cannot end an item.
    // The first call already reports this and returns a negative position, hence no item at all
    // and a single message.
    EXPECT_TRUE(items(list).empty());
    EXPECT_EQ(test::heldCount(MSG_T, 41, "ASIOLS"), 1);
}

// Implied DOs split into their items and bounds, and constructors into
// their elements, over hand-made token strings.
class ImpliedDoTest : public test::TokenStringTest {
protected:
    int A = 0, X = 0, I = 0, N = 0;

    void SetUp() override {
        TokenStringTest::SetUp();
        A = array("A", {10});
        X = declare("X", KSCA, TREAL);
        I = declare("I", KSCA, TINT);
        N = declare("N", KSCA, TINT);
    }
    // Puts the tokens behind the filler at index 0 and an NEOL after them. The length handed to
    // EXPADD counts neither of the two.
    static int stored(const std::vector<test::T>& s) {
        std::vector<int> tok{0}, pnt{0};
        for (const test::T& t : s) tok.push_back(t.tok), pnt.push_back(t.pnt);
        tok.push_back(NEOL);
        pnt.push_back(0);
        return EXPADD(static_cast<int>(s.size()), tok.data(), pnt.data());
    }
    // An id of zero or less is no stored expression, so it is answered before EXPGET. That way a
    // step of 0 or the end mark -1 can be printed too.
    static std::string text(int id) {
        if (id <= 0) return "(none)";
        int start = 0, n = 0;
        EXPGET(id, start, n);
        std::vector<int> tok(n + 2), pnt(n + 2);
        EXPOUT(id, tok.data(), pnt.data(), n);
        return tokensText(tok.data(), pnt.data(), n);
    }
};

TEST_F(ImpliedDoTest, SplitIntoItemsAndBounds) {
    // (A(I), X, I = 1, N, 2)
    const int list = stored({id(A), op(NLPRN), id(I), op(NRPRN), id(X), id(I), c(1), id(N), c(2), {TK_IMPDOCTL, 4},
                           {TK_IMPDOLIST, 3}});
    // Room for the unused index 0, IO_ITEMS_MAX items and the -1 that follows the last one.
    int items[IO_ITEMS_MAX + 2] = {}, index = 0, start = 0, end = 0, step = 0;
    ASIOID(list, items, IO_ITEMS_MAX, index, start, end, step);
    EXPECT_EQ(text(items[1]), "A ?9 I ?10");
    EXPECT_EQ(text(items[2]), "X");
    EXPECT_EQ(items[3], -1);
    EXPECT_EQ(index, I);
    EXPECT_EQ(text(start), "1");
    EXPECT_EQ(text(end), "N");
    EXPECT_EQ(text(step), "2");

    // Without a step; one item.
    const int plain = stored({id(X), id(I), c(1), c(3), {TK_IMPDOCTL, 3}, {TK_IMPDOLIST, 2}});
    // The same array is passed again: items[2] held X from the first list and must now be the end
    // mark. An omitted step comes back as 0, not as an expression for 1.
    ASIOID(plain, items, IO_ITEMS_MAX, index, start, end, step);
    EXPECT_EQ(text(items[1]), "X");
    EXPECT_EQ(items[2], -1);
    EXPECT_EQ(step, 0);
    EXPECT_EQ(text(end), "3");
}

TEST_F(ImpliedDoTest, TooManyItemsOrNoImpliedDoIsRefused) {
    test::holdMessages();
    RUN.PHASE = PHASE_PASSES;
    int items[IO_ITEMS_MAX + 2] = {}, index = 0, start = 0, end = 0, step = 0;
    const int two = stored({id(X), id(N), id(I), c(1), c(3), {TK_IMPDOCTL, 3}, {TK_IMPDOLIST, 3}});
    // Room for one item, but the list has two: the result is empty, not cut down to the first
    // item.
    ASIOID(two, items, 1, index, start, end, step);
    EXPECT_EQ(items[1], -1);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "ASIOID"), 1);
    // Cleared so that the second refusal does not start with what the first may have left in the
    // flag.
    RUN.GIVEUP = false;
    ASIOID(stored({id(X)}), items, IO_ITEMS_MAX, index, start, end, step);
    EXPECT_EQ(items[1], -1);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "ASIOID"), 2);
}

// (/ X, (I, I = 1, 3) /): the elements one after the other, the implied
// DO's index a new variable inside it only.
TEST_F(ImpliedDoTest, ConstructorElementsWithANewIndex) {
    std::vector<int> tok{0, NIDENT, NIDENT, NIDENT, NCONST, NCONST, TK_IMPDOCTL, TK_IMPDOLIST, TK_ARRCONS, NEOL},
        pnt{0, X, I, I, ECINT(1), ECINT(3), 3, 2, 2, 0};
    // The string is rewritten in place, so both arrays get room beyond their present tokens. Index
    // 0 and the limit of 38 fit inside the 40 entries.
    tok.resize(40);
    pnt.resize(40);
    int len = 8;
    ASIOAC(tok.data(), pnt.data(), len, 38);
    // The length stays 8 only because a comma comes in between the two elements while TK_ARRCONS
    // goes. The comma moves the implied DO's item to position 3, where the new index is read.
    ASSERT_EQ(len, 8);
    const int fresh = pnt[3];
    EXPECT_NE(fresh, I);
    EXPECT_EQ(tokensText(tok.data(), pnt.data(), len),
              "X ?11 " + symName(fresh) + " " + symName(fresh) + " 1 3 ?237 ?238");
}

}  // namespace
}  // namespace zolt
