#include "core/sftb.h"

#include <vector>

#include "core/runstate.h"
#include "support/messages.h"
#include "core/tokens.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class SftbTest : public test::ZoltTest {
protected:
    // A string of n tokens, made unique by seed; 1-based.
    static std::vector<int> toks(int n, int seed) {
        std::vector<int> t(n + 1, 0);
        for (int k = 1; k <= n; ++k) t[k] = NIDENT + (seed + k) % 3;
        return t;
    }
    static std::vector<int> pnts(int n, int seed) {
        std::vector<int> p(n + 1, 0);
        for (int k = 1; k <= n; ++k) p[k] = seed * 100 + k;
        return p;
    }
    static int add(int n, int seed) { return SFTADD(n, toks(n, seed).data(), pnts(n, seed).data()); }
};

TEST_F(SftbTest, AnEqualStringIsReused) {
    EXPECT_EQ(add(3, 1), 1);
    EXPECT_EQ(add(2, 2), 5);
    EXPECT_EQ(add(3, 1), 1);
    EXPECT_EQ(add(2, 2), 5);
    EXPECT_EQ(SFTB.next, 8);
    EXPECT_EQ(SFTB.PNT[1], 0);  // header word
    // Equal tokens with other pointer words make a new entry.
    std::vector<int> t = toks(3, 1), p = pnts(3, 1);
    p[3] += 1;
    EXPECT_EQ(SFTADD(3, t.data(), p.data()), 8);
    // The header word the parser stores is not part of the string.
    SFTB.PNT[1] = 2;
    EXPECT_EQ(add(3, 1), 1);
}

TEST_F(SftbTest, AnEmptyStringMatchesOnItsLengthAlone) {
    int e = SFTADD(0, nullptr, nullptr);
    EXPECT_EQ(e, 1);
    EXPECT_EQ(SFTB.next, 2);
    EXPECT_EQ(SFTADD(0, nullptr, nullptr), e);
}

TEST_F(SftbTest, EntriesAppendedDirectlyAreFound) {
    add(4, 7);
    int p = SFTB.next;
    std::vector<int> t = toks(2, 9), q = pnts(2, 9);
    SFTB.TOK[p] = 2;
    SFTB.PNT[p] = 5;
    for (int k = 1; k <= 2; ++k) {
        SFTB.TOK[p + k] = t[k];
        SFTB.PNT[p + k] = q[k];
    }
    SFTB.next = p + 3;
    EXPECT_EQ(SFTADD(2, t.data(), q.data()), p);
}

TEST_F(SftbTest, GetCopiesAnEntry) {
    int p = add(3, 4);
    std::vector<int> t(5, -1), q(5, -1);
    int n = -1;
    SFTGET(p, t.data(), q.data(), n);
    EXPECT_EQ(n, 3);
    std::vector<int> want = toks(3, 4);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(t[k], want[k]);
    EXPECT_EQ(q[3], 403);
    EXPECT_EQ(t[4], -1);  // no end token appended
    for (int bad : {0, -1, SFTB.next, SFTB.next + 10}) {
        n = -1;
        SFTGET(bad, t.data(), q.data(), n);
        EXPECT_EQ(n, 0) << bad;
    }
}

TEST_F(SftbTest, AFullTableGivesMessage11AndStopsAtItsLimit) {
    test::holdMessages();
    int seed = 0;
    while (SFTB.next + 100 <= SFTB_ADD_LIMIT) add(99, ++seed);
    int room = SFTB_ADD_LIMIT - SFTB.next;  // n up to room still fits
    int next = SFTB.next;
    EXPECT_EQ(add(room + 1, 5000), 0);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "SFTB"), 1);
    EXPECT_TRUE(RUN.ABANDON);
    EXPECT_EQ(SFTB.next, next);
    int last = add(room, 5001);
    EXPECT_EQ(last, next);
    EXPECT_EQ(last + room, SFTB_ADD_LIMIT);  // no word past the limit
    EXPECT_EQ(SFTB.TOK[SFTB_ADD_LIMIT + 1], 0);
    EXPECT_EQ(add(1, 5002), 0);
    EXPECT_EQ(add(99, 1), 1);  // present strings are still found
}

TEST_F(SftbTest, EveryUnitStartsEmpty) {
    add(3, 1);
    sftbUnitStart();
    EXPECT_EQ(SFTB.next, 1);
    EXPECT_EQ(add(2, 2), 1);
}

TEST_F(SftbTest, DimensionReferenceComparison) {
    // A constant reference stands only for the one-token string of it.
    int tok1[2] = {0, NCONST}, pnt1[2] = {0, 13};
    EXPECT_EQ(SFDLCMPR(13, 1, tok1, pnt1), 4);
    EXPECT_EQ(SFDLCMPR(15, 1, tok1, pnt1), -1);
    int tok2[3] = {0, NCONST, NUMNUS}, pnt2[3] = {0, 13, 0};
    EXPECT_EQ(SFDLCMPR(13, 2, tok2, pnt2), -1);
    EXPECT_EQ(SFDLCMPR(0, 1, tok1, pnt1), -1);

    // A string reference: equal tokens and pointer words.
    int tok3[4] = {0, NCONST, NCONST, NPLUS}, pnt3[4] = {0, 13, 15, 0};
    int p = SFTADD(3, tok3, pnt3);
    EXPECT_EQ(SFDLCMPR(-p, 3, tok3, pnt3), 4);
    pnt3[2] = 11;
    EXPECT_EQ(SFDLCMPR(-p, 3, tok3, pnt3), -1);
    EXPECT_EQ(SFDLCMPR(-p, 2, tok3, pnt3), -1);
    EXPECT_EQ(SFDLCMPR(-(SFTB.next + 4), 3, tok3, pnt3), -1);

    // A variable that is not known to stay undefined never matches.
    int tok4[4] = {0, NIDENT, NCONST, NPLUS}, pnt4[4] = {0, 5, 13, 0};
    int q = SFTADD(3, tok4, pnt4);
    EXPECT_EQ(SFDLCMPR(-q, 3, tok4, pnt4), -1);
}

}  // namespace
}  // namespace zolt
