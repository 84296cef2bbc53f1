#include "expr/sotb.h"

#include <vector>

#include "core/dotb.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "support/messages.h"
#include "core/tokens.h"
#include "support/fixture.h"

namespace zolt {
namespace {

// A token string with its pointer words, 1-based like the work strings.
struct Str {
    std::vector<int> tok{0}, pnt{0};
    Str& add(int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
        return *this;
    }
    int n() const { return static_cast<int>(tok.size()) - 1; }
};

Str ident(int sym) { return Str{}.add(NIDENT, sym); }
// sym + k - k: what the test clean-up reduces to sym.
Str plusMinus(int sym, int k) {
    return ident(sym).add(NCONST, k).add(NPLUS, 0).add(NCONST, k).add(NMINUS, 0);
}

// Test clean-up: drops a trailing "+ c - c"; records its calls.
int cleanCalls = 0;
bool cacheSeen = true;
void fakeClean(int* TOK, int* PNT, int& LEN, int) {
    ++cleanCalls;
    cacheSeen = CLW.cacheSwitch;
    CLW.changedAtAll = false;
    if (LEN >= 5 && TOK[LEN] == NMINUS && TOK[LEN - 2] == NPLUS && TOK[LEN - 1] == NCONST &&
        TOK[LEN - 3] == NCONST && PNT[LEN - 1] == PNT[LEN - 3]) {
        LEN -= 4;
        CLW.changedAtAll = true;
    }
}
// Test clean-up that rewrites nothing but says it did.
void claimingClean(int*, int*, int&, int) {
    ++cleanCalls;
    CLW.changedAtAll = true;
}

class SotbTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        ctabUnitStart();
        sotbUnitStart();
        cleanCalls = 0;
        sotbCleaner = fakeClean;
    }
    static int add(Str s) {
        int n = s.n();
        return SOTADD(n, s.tok.data(), s.pnt.data());
    }
    static Str get(int id) {
        Str s;
        s.tok.resize(200, -7);
        s.pnt.resize(200, -7);
        int n = -1;
        SOTGET(id, s.tok.data(), s.pnt.data(), n);
        if (n < 0) return Str{};
        s.tok.resize(n + 1);
        s.pnt.resize(n + 1);
        return s;
    }
    // A string of n tokens made unique by seed; with a loop index when asked.
    static Str filler(int n, int seed, bool loopIndex) {
        Str s;
        for (int k = 1; k <= n; ++k) s.add(NIDENT, seed * 1000 + k);
        if (loopIndex) s.tok[n / 2 + 1] = 201 + seed % 3;
        return s;
    }
};

TEST_F(SotbTest, EntryOneIsTheConstantOneInEveryUnit) {
    EXPECT_EQ(SOTB.count, 2);
    Str one = Str{}.add(NCONST, CT_INT_ONE);
    EXPECT_EQ(add(one), 1);
    EXPECT_EQ(SOTB.count, 2);
    EXPECT_EQ(add(ident(40)), 3);
    sotbUnitStart();
    EXPECT_EQ(SOTB.count, 2);
    EXPECT_EQ(add(one), 1);
    EXPECT_EQ(add(ident(41)), 3);
}

// The constant 1 is answered at entry 1 before the table is searched: the
// answer must be the one the search gives, whether the table is indexed or
// collected, and only for that one string.
TEST_F(SotbTest, OnlyTheConstantOneIsAnsweredAtEntryOneIndexedOrCollected) {
    const Str one = Str{}.add(NCONST, CT_INT_ONE);
    const std::vector<Str> others = {
        Str{}.add(NCONST, CT_INT_ZERO),
        Str{}.add(NIDENT, CT_INT_ONE),
        Str{}.add(NCONST, CT_INT_ONE).add(NUMNUS, 0),
        Str{}.add(NCONST, CT_INT_ONE).add(NCONST, CT_INT_ONE).add(NPLUS, 0),
    };
    DOTB.count = 0;
    const auto check = [&](const char* state) {
        const int count = SOTB.count;
        EXPECT_EQ(add(one), 1) << state;
        EXPECT_EQ(SOTB.count, count) << state;
        for (const Str& s : others) {
            const int id = add(s);
            EXPECT_GT(id, 2) << state << ": " << s.n() << " tokens";
            EXPECT_EQ(add(s), id) << state;
        }
    };
    check("indexed");
    for (int seed = 1; SOTB.count < SOTB_COLLECT_AT; ++seed) add(filler(99, seed, true));
    SOTGBC();
    ASSERT_TRUE(SOTB.collected);
    check("collected");
    sotbUnitStart();
    check("next unit");
}

TEST_F(SotbTest, EqualStringsShareOneEntry) {
    int a = add(ident(5).add(NCONST, 13).add(NTIMES, 0));
    int b = add(ident(5).add(NCONST, 13).add(NTIMES, 0));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(SOTB.count, 6);
    EXPECT_NE(add(ident(5).add(NCONST, 15).add(NTIMES, 0)), a);  // pointer words differ
    EXPECT_NE(add(ident(5).add(NCONST, 13).add(NPLUS, 0)), a);   // tokens differ
    EXPECT_NE(add(ident(5).add(NCONST, 13)), a);                 // length differs
    Str back = get(a);
    EXPECT_EQ(back.tok, (std::vector<int>{0, NIDENT, NCONST, NTIMES}));
    EXPECT_EQ(back.pnt, (std::vector<int>{0, 5, 13, 0}));
}

TEST_F(SotbTest, StringsOfAnEarlierUnitAreNotFoundInTheNext) {
    // The words of the earlier unit's strings stay past the count.
    EXPECT_EQ(add(ident(40)), 3);
    EXPECT_EQ(add(ident(41)), 5);
    sotbUnitStart();
    EXPECT_EQ(add(ident(42)), 3);
    EXPECT_EQ(add(ident(41)), 5);
    EXPECT_EQ(SOTB.count, 6);
    EXPECT_EQ(add(ident(40)), 7);
    EXPECT_EQ(add(ident(42)), 3);
}

TEST_F(SotbTest, ManyStringsAreEachFoundAtTheirOwnEntry) {
    // Strings alike but for one word, or for the order of two, in numbers
    // that make their hashes meet.
    std::vector<Str> strings;
    for (int k = 1; k <= 2000; ++k) {
        strings.push_back(ident(k).add(NCONST, 7).add(NPLUS, 0));
        strings.push_back(Str{}.add(NCONST, 7).add(NIDENT, k).add(NPLUS, 0));
        strings.push_back(ident(k));
    }
    std::vector<int> ids;
    for (const Str& s : strings) ids.push_back(add(s));
    const int count = SOTB.count;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(add(strings[i]), ids[i]) << i;
        EXPECT_EQ(get(ids[i]).pnt, strings[i].pnt) << i;
    }
    EXPECT_EQ(SOTB.count, count);
    EXPECT_EQ(count, 2 + 2000 * (4 + 4 + 2));
}

TEST_F(SotbTest, ShortStringsAreNeverSimplified) {
    int a = add(ident(5).add(NUMNUS, 0));
    EXPECT_EQ(cleanCalls, 0);
    EXPECT_EQ(SOTB.CLEAN(a), 0);
    add(ident(6));
    EXPECT_EQ(cleanCalls, 0);
}

TEST_F(SotbTest, AStringThatSimplifiesToAnExistingOneLinksToIt) {
    int clean = add(ident(7));
    Str raw = plusMinus(7, CT_INT_TWO);
    int n = raw.n();
    Str work = raw;
    int got = SOTADD(n, work.tok.data(), work.pnt.data());
    EXPECT_EQ(got, clean);
    EXPECT_EQ(n, 1);  // the caller's string is the simplified one
    EXPECT_EQ(work.tok[1], NIDENT);
    EXPECT_EQ(cleanCalls, 1);
    int rawId = clean + 2;
    EXPECT_EQ(SOTB.LEN(rawId), 5);
    EXPECT_EQ(SOTB.CLEAN(rawId), clean);

    // The raw string again: its clean copy at once.
    EXPECT_EQ(add(raw), clean);
    EXPECT_EQ(cleanCalls, 1);
}

TEST_F(SotbTest, AStringThatSimplifiesToANewOneGetsItsCleanCopyAdded) {
    int rawId = SOTB.count + 1;
    int got = add(plusMinus(8, CT_INT_THREE));
    EXPECT_EQ(got, rawId + 6);
    EXPECT_EQ(SOTB.CLEAN(rawId), got);
    EXPECT_EQ(SOTB.CLEAN(got), 0);
    EXPECT_EQ(get(got).tok, (std::vector<int>{0, NIDENT}));
    EXPECT_EQ(add(ident(8)), got);
}

TEST_F(SotbTest, AStringThatSimplifiesToItselfStaysClean) {
    sotbCleaner = claimingClean;
    Str s = ident(9).add(NCONST, 13).add(NPLUS, 0);
    int a = add(s);
    EXPECT_EQ(SOTB.CLEAN(a), 0);
    EXPECT_EQ(add(s), a);
}

TEST_F(SotbTest, TheCleanUpCacheIsOffOnlyForTheCall) {
    CLW.cacheSwitch = true;
    add(plusMinus(10, CT_INT_TWO));
    EXPECT_FALSE(cacheSeen);
    EXPECT_TRUE(CLW.cacheSwitch);
}

TEST_F(SotbTest, WithTheCleanUpSwitchOffStringsWaitToBeSimplified) {
    OPT.SIMPLIFY = false;
    Str raw = plusMinus(11, CT_INT_TWO);
    int a = add(raw);
    EXPECT_EQ(cleanCalls, 0);
    EXPECT_EQ(SOTB.CLEAN(a), SOTB_NOT_SIMPLIFIED);
    EXPECT_EQ(add(raw), a);
    EXPECT_EQ(add(ident(5).add(NUMNUS, 0)), a + 6);  // two tokens: not marked
    EXPECT_EQ(SOTB.CLEAN(a + 6), 0);

    OPT.SIMPLIFY = true;
    int clean = add(raw);
    EXPECT_EQ(cleanCalls, 1);
    EXPECT_NE(clean, a);
    EXPECT_EQ(SOTB.CLEAN(a), clean);
    EXPECT_EQ(get(clean).tok, (std::vector<int>{0, NIDENT}));
    EXPECT_EQ(add(raw), clean);
    EXPECT_EQ(cleanCalls, 1);

    // A string the clean-up leaves alone is marked clean when it is met again.
    OPT.SIMPLIFY = false;
    Str plain = ident(12).add(NCONST, 13).add(NPLUS, 0);
    int p = add(plain);
    OPT.SIMPLIFY = true;
    EXPECT_EQ(add(plain), p);
    EXPECT_EQ(SOTB.CLEAN(p), 0);
}

TEST_F(SotbTest, GetLeavesEverythingUnchangedForAnIdThatNamesNoEntry) {
    int tok[3] = {0, -5, -5};
    int pnt[3] = {0, -5, -5};
    int n = -5;
    SOTGET(0, tok, pnt, n);
    SOTGET(-3, tok, pnt, n);
    SOTGET(SOTB.count + 1, tok, pnt, n);
    EXPECT_EQ(n, -5);
    EXPECT_EQ(tok[1], -5);
    SOTGET(1, tok, pnt, n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(tok[1], NCONST);
    EXPECT_EQ(pnt[1], CT_INT_ONE);
    EXPECT_EQ(tok[2], -5);  // no end token appended
}

TEST_F(SotbTest, CollectionWaitsForSevenTenths) {
    int withIndex = add(filler(99, 1, true));
    while (SOTB.count + 100 < SOTB_COLLECT_AT) add(filler(99, SOTB.count, false));
    add(filler(SOTB_COLLECT_AT - SOTB.count - 2, 999999, false));
    ASSERT_EQ(SOTB.count, SOTB_COLLECT_AT - 1);
    SOTGBC();
    EXPECT_FALSE(SOTB.collected);
    EXPECT_NE(SOTB.TOK[withIndex + 1], SOTB_FREED);
    add(Str{});  // an empty string takes one word
    ASSERT_EQ(SOTB.count, SOTB_COLLECT_AT);
    SOTGBC();
    EXPECT_TRUE(SOTB.collected);
    EXPECT_EQ(SOTB.TOK[withIndex + 1], SOTB_FREED);
}

TEST_F(SotbTest, CollectionFreesLoopIndexStringsAndKeepsTheOthersReadable) {
    std::vector<int> freed, live, held;
    std::vector<Str> liveStr, heldStr;
    DOTB.count = 2;
    for (int seed = 1; SOTB.count < SOTB_COLLECT_AT; ++seed) {
        Str s = filler(99, seed, seed % 2 == 0);
        int id = add(s);
        if (seed % 2 == 1) {
            live.push_back(id);
            liveStr.push_back(s);
        } else if (seed == 10) {
            DO(STR, 2) = id;  // held by the DO-loop table
            held.push_back(id);
            heldStr.push_back(s);
        } else if (seed == 12) {
            DO(28, 2) = id;
            held.push_back(id);
            heldStr.push_back(s);
        } else {
            freed.push_back(id);
        }
    }
    int count = SOTB.count;
    SOTGBC();
    EXPECT_TRUE(SOTB.collected);
    EXPECT_EQ(SOTB.count, count);
    for (int id : freed) EXPECT_EQ(SOTB.TOK[id + 1], SOTB_FREED) << id;
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(get(live[i]).tok, liveStr[i].tok) << live[i];
        EXPECT_EQ(add(liveStr[i]), live[i]);
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(get(held[i]).tok, heldStr[i].tok);
        EXPECT_EQ(add(heldStr[i]), held[i]);
    }

    // A freed string is not found; a new string of its length takes the
    // first freed place, and the count stays.
    Str gone = filler(99, 2, true);
    int again = add(gone);
    EXPECT_EQ(again, freed[0]);
    EXPECT_EQ(SOTB.count, count);
    EXPECT_EQ(get(again).tok, gone.tok);
    EXPECT_EQ(add(filler(50, 99999, false)), count + 1);  // other lengths append
}

TEST_F(SotbTest, CollectionKeepsTheCleanCopyOfAHeldString) {
    Str raw = plusMinus(301, CT_INT_TWO);
    raw.tok[1] = 201;
    int rawId = SOTB.count + 1;
    int clean = add(raw);
    ASSERT_NE(clean, rawId);
    DOTB.count = 3;
    DO(VL, 3) = rawId;
    while (SOTB.count < SOTB_COLLECT_AT) add(filler(99, SOTB.count, false));
    SOTGBC();
    EXPECT_EQ(SOTB.TOK[rawId + 1], 201);
    EXPECT_EQ(SOTB.TOK[clean + 1], 201);
    EXPECT_EQ(add(raw), clean);
}

TEST_F(SotbTest, AFullTableGivesMessage11EvenWithAFreedPlace) {
    test::holdMessages();
    for (int seed = 1; SOTB.count < SOTB_COLLECT_AT; ++seed) add(filler(99, seed, true));
    SOTGBC();
    ASSERT_TRUE(SOTB.collected);
    // Fill up to 98 tokens of room: 99-token strings no longer fit.
    while (SOTB.count + 1000 + 99 <= SOTB_ADD_LIMIT) add(filler(999, SOTB.count, false));
    add(filler(SOTB_ADD_LIMIT - 98 - SOTB.count - 1, 777777, false));
    ASSERT_EQ(SOTB_ADD_LIMIT - SOTB.count, 98);
    int count = SOTB.count;

    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(add(filler(99, 123456, false)), -1);  // a freed 99-token place exists
    EXPECT_EQ(test::heldCount(MSG_T, 11, "SOTB"), 1);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_EQ(SOTB.count, count);
    EXPECT_EQ(add(filler(98, 654321, false)), count + 1);
    EXPECT_EQ(SOTB.count, SOTB_MAX);
}

TEST_F(SotbTest, TheLastTokensFitExactly) {
    test::holdMessages();
    while (SOTB.count + 1000 <= SOTB_ADD_LIMIT) add(filler(999, SOTB.count, false));
    int room = SOTB_ADD_LIMIT - SOTB.count;
    Str s = filler(room, 424242, false);
    int id = add(s);
    EXPECT_EQ(id, SOTB_ADD_LIMIT - room + 1);
    EXPECT_EQ(SOTB.count, SOTB_MAX);  // the entry ends on the last word
    EXPECT_EQ(add(Str{}.add(NCONST, 13)), -1);
    EXPECT_EQ(add(ident(77)), -1);
    EXPECT_EQ(test::heldCount(MSG_T, 11, "SOTB"), 2);
    EXPECT_EQ(add(s), id);  // present strings are still found
}

TEST_F(SotbTest, ESOTEXTGivesTheTableId) {
    Str s = ident(20).add(NCONST, 13).add(NPLUS, 0);
    int n = s.n();
    int id = ESOTEXT(n, s.tok.data(), s.pnt.data());
    EXPECT_EQ(id, 3);
    // A kept copy of the string in the expression table, linked negated.
    const int e = -SOTB.CLEAN(id);
    ASSERT_GT(e, 0);
    EXPECT_EQ(EXPTAB.DUM(e), DUM_KEPT);
    ASSERT_EQ(EXPTAB.LEN(e), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(EXPTAB.TOK[e + k], s.tok[static_cast<std::size_t>(k)]);
        EXPECT_EQ(EXPTAB.PNT[e + k], s.pnt[static_cast<std::size_t>(k)]);
    }
    // Added again: the same entry, no second copy.
    const int fill = EXPTAB.fill;
    EXPECT_EQ(ESOTEXT(n, s.tok.data(), s.pnt.data()), id);
    EXPECT_EQ(EXPTAB.fill, fill);
}

}  // namespace
}  // namespace zolt
