#include "core/ctab.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/options.h"
#include "core/runstate.h"
#include "core/types.h"
#include "core/exptab.h"
#include "support/messages.h"
#include "core/tokens.h"
#include "support/constants.h"

namespace zolt {
namespace {

class CtabTest : public test::ConstantsTest {
protected:
    // Integers until the count passes the hash threshold.
    static void fillPastHashThreshold() {
        for (int v = 1000; CTAB.count <= CTAB_HASH_FROM; ++v) enterInt(v);
    }
};

TEST_F(CtabTest, PresetsSitAtTheirFixedPositions) {
    struct Int { int pos, value; };
    for (Int c : {Int{CT_INT_ONE, 1}, Int{CT_INT_ZERO, 0}, Int{CT_INT_MINUS_ONE, -1}, Int{CT_INT_TWO, 2},
                  Int{CT_INT_THREE, 3}}) {
        EXPECT_EQ(ctType(c.pos), TINT) << c.pos;
        EXPECT_EQ(ctValue(c.pos), c.value) << c.pos;
    }
    EXPECT_EQ(CT_INT_ONE, 1);
    EXPECT_EQ(CT_INT_ZERO, 3);
    EXPECT_EQ(CT_REAL_ONE, 5);
    EXPECT_EQ(CT_REAL_ZERO, 8);
    EXPECT_EQ(ctType(5), TREAL);
    EXPECT_EQ(textOf(5), "1.");
    EXPECT_EQ(ctType(8), TREAL);
    EXPECT_EQ(textOf(8), "0.");
    EXPECT_EQ(ctLength(8), 2);
}

TEST_F(CtabTest, UnitStartEntersLogicalsAndTwoBlanksAfterThePresets) {
    EXPECT_EQ(CT_TRUE, 17);
    EXPECT_EQ(CT_FALSE, 21);
    EXPECT_EQ(CT_BLANK, 25);
    EXPECT_EQ(CT_BLANK2, 28);
    EXPECT_EQ(CTAB.count, 30);
    EXPECT_EQ(ctType(CT_TRUE), TLOGIC);
    EXPECT_EQ(textOf(CT_TRUE), ".TRUE.");
    EXPECT_EQ(textOf(CT_FALSE), ".FALSE.");
    EXPECT_EQ(ctType(CT_BLANK), TCHAR);
    EXPECT_EQ(textOf(CT_BLANK2), " ");

    // The next unit starts from the presets again.
    int mine = enter("'abc'", TCHAR);
    EXPECT_EQ(mine, 31);
    ctabUnitStart();
    EXPECT_EQ(CTAB.count, 30);
    EXPECT_EQ(CT_BLANK2, 28);
    EXPECT_EQ(enter("X", TCHAR), 31);
}

TEST_F(CtabTest, UnitStartEntersItsConstantsEvenWhileConstantsAreNotKept) {
    OPT.CTKEEP = false;
    ctabUnitStart();
    EXPECT_EQ(CT_BLANK, 25);
    EXPECT_EQ(CT_BLANK2, 28);
    EXPECT_FALSE(OPT.CTKEEP);
}

TEST_F(CtabTest, EqualConstantsShareOnePosition) {
    struct Case { std::string_view text; int type; int preset; };
    const Case cases[] = {
        {"1.", TREAL, CT_REAL_ONE},     {"0.", TREAL, CT_REAL_ZERO}, {"0", TINT, CT_INT_ZERO},
        {"1", TINT, CT_INT_ONE},        {"-1", TINT, CT_INT_MINUS_ONE}, {"+3", TINT, CT_INT_THREE},
        {".TRUE.", TLOGIC, 17},         {".FALSE.", TLOGIC, 21},
        {"2.5", TREAL, 0},              {"1.5D2", TDBLPR, 0},        {"'it''s'", TCHAR, 0},
        {"16 characters ab", TCHAR, 0}, {"(1.,2.)", TCMPLX, 0},      {"", TCHAR, 0},
    };
    for (const Case& c : cases) {
        int first = enter(c.text, c.type);
        int count = CTAB.count;
        int second = enter(c.text, c.type);
        EXPECT_EQ(first, second) << c.text;
        EXPECT_EQ(CTAB.count, count) << c.text;
        if (c.preset != 0) {
            EXPECT_EQ(first, c.preset) << c.text;
        }
        EXPECT_EQ(ctType(first), c.type) << c.text;
    }
    EXPECT_EQ(enterInt(0), CT_INT_ZERO);
    EXPECT_EQ(enterInt(2), CT_INT_TWO);
    int big = enterInt(123456);
    EXPECT_EQ(enterInt(123456), big);
    EXPECT_EQ(enter("123456", TINT), big);
    EXPECT_EQ(enter("123456_4", TINT), big);  // the kind suffix is no digit
    EXPECT_EQ(ECINT(123456), big);
}

// A literal of a four-byte kind under eight-byte default integers has an
// entry of its own; plain literals of its value still find the plain one,
// also when the four-byte one came first, and a unit start forgets it.
TEST_F(CtabTest, FourByteLiteralsHaveEntriesOfTheirOwn) {
    for (int value : {0, 77, -5}) {
        const int four = ECINT4(value);
        EXPECT_TRUE(ctFourByte(four)) << value;
        EXPECT_EQ(ctValue(four), value);
        const int plain = enterInt(value);
        EXPECT_NE(plain, four) << value;
        EXPECT_FALSE(ctFourByte(plain)) << value;
        EXPECT_EQ(ECINT(value), plain) << value;
        EXPECT_EQ(ECINT4(value), four) << value;
    }
    ctabUnitStart();
    EXPECT_TRUE(CTAB.FOURBYTE.empty());
    EXPECT_FALSE(ctFourByte(enterInt(77)));
}

// The look-ups follow the table as a unit start cuts it back and other
// constants take the same positions: nothing of the last unit is found.
TEST_F(CtabTest, ConstantsOfTheLastUnitAreNotFoundAfterAUnitStart) {
    const int i = enterInt(4242), t = enter("'abc'", TCHAR), r = enter("2.75", TREAL);
    ctabUnitStart();
    const int j = enterInt(5353), u = enter("'xyz'", TCHAR), q = enter("7.25", TREAL);
    EXPECT_EQ(j, i);
    EXPECT_EQ(u, t);
    EXPECT_EQ(q, r);
    const int count = CTAB.count;
    EXPECT_GT(enterInt(4242), count);  // entered anew, past the others
    EXPECT_GT(enter("'abc'", TCHAR), count);
    EXPECT_EQ(enterInt(5353), j);
    EXPECT_EQ(enter("'xyz'", TCHAR), u);
    EXPECT_EQ(enter("7.25", TREAL), q);
    // Many constants: each found at its first position.
    std::vector<int> at;
    for (int v = 0; v < 2000; ++v) at.push_back(enterInt(70000 + v));
    for (int v = 0; v < 2000; ++v) EXPECT_EQ(enterInt(70000 + v), at[static_cast<std::size_t>(v)]) << v;
}

TEST_F(CtabTest, ManyShortTextsAreEachFoundAtTheirFirstPosition) {
    // Texts of every short length, alike but for one character or their
    // type, many enough that their places in the walk's index meet.
    std::vector<std::string> texts;
    for (int k = 0; k < 800; ++k) {
        std::string t = std::to_string(k) + ".";
        t.resize(std::max(t.size(), static_cast<std::size_t>(2 + k % 15)), '0');
        texts.push_back(t);
    }
    std::vector<int> reals, doubles;
    for (const std::string& t : texts) reals.push_back(enter(t, TREAL));
    for (const std::string& t : texts) doubles.push_back(enter(t, TDBLPR));
    const int count = CTAB.count;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        EXPECT_EQ(enter(texts[k], TREAL), reals[k]) << texts[k];
        EXPECT_EQ(enter(texts[k], TDBLPR), doubles[k]) << texts[k];
        EXPECT_NE(reals[k], doubles[k]);
        EXPECT_EQ(textOf(reals[k]), texts[k]);
    }
    EXPECT_EQ(CTAB.count, count);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "CTAB-2"), 0);
}

TEST_F(CtabTest, IntegersAndTextsEnteredInTurnAreEachFoundAtTheirFirstPosition) {
    // Each new entry is noted in the walk's index where its look-up
    // missed; integers, texts and blanks in turn must not take one
    // another's places, also while the index grows.
    std::vector<int> ints, texts, chars;
    for (int k = 0; k < 700; ++k) {
        ints.push_back(enterInt(5000 + 7 * k));
        texts.push_back(enter(std::to_string(k) + ".5", TREAL));
        if (k % 50 == 0) enter(" ", TCHAR);
        chars.push_back(enter("'" + std::to_string(k % 97) + "'", TCHAR));
    }
    const int count = CTAB.count;
    for (int k = 699; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(enterInt(5000 + 7 * k), ints[i]) << k;
        EXPECT_EQ(enter(std::to_string(k) + ".5", TREAL), texts[i]) << k;
        EXPECT_EQ(enter("'" + std::to_string(k % 97) + "'", TCHAR), chars[i]) << k;
        EXPECT_EQ(ctValue(ints[i]), 5000 + 7 * k);
    }
    EXPECT_EQ(CTAB.count, count);
}

TEST_F(CtabTest, TypeAndLengthSeparateEqualTexts) {
    int real = enter("2.", TREAL);
    int dbl = enter("2.", TDBLPR);
    int chr = enter("2.", TCHAR);
    EXPECT_NE(real, dbl);
    EXPECT_NE(real, chr);
    EXPECT_NE(dbl, chr);
    EXPECT_NE(enter("2.0", TREAL), real);
    // The text "1" of a CHARACTER constant is not the integer 1.
    EXPECT_NE(enter("1", TCHAR), CT_INT_ONE);
}

TEST_F(CtabTest, TextEntriesArePackedFourToAWordWithBlankPadding) {
    int pos = enter("ABCDE", TCHAR);
    EXPECT_EQ(ctLength(pos), 5);
    EXPECT_EQ(CTAB.count, pos + 3);  // type, length, two text words
    EXPECT_EQ(static_cast<std::uint32_t>(CTAB.W[pos + 2]), 0x44434241u);
    EXPECT_EQ(static_cast<std::uint32_t>(CTAB.W[pos + 3]), 0x20202045u);
    // The caller's text area is padded to the word.
    EXPECT_EQ(CTEXT[6], cellOf(' '));
    EXPECT_EQ(CTEXT[8], cellOf(' '));

    int empty = enter("", TCHAR);
    EXPECT_EQ(ctLength(empty), 0);
    EXPECT_EQ(CTAB.count, empty + 1);
}

TEST_F(CtabTest, ANegativeTypeAlwaysMakesATwoWordIntegerEntry) {
    int pos = -99;
    ECTAB(77, -TINT2, pos);
    EXPECT_EQ(ctType(pos), TINT);
    EXPECT_EQ(CTAB.count, pos + 1);
    // The walk over the table still finds later entries.
    int chr = enter("'x'", TCHAR);
    EXPECT_EQ(enter("'x'", TCHAR), chr);
    EXPECT_EQ(enterInt(77), pos);
}

TEST_F(CtabTest, TheFirstBlankConstantIsNeverFound) {
    EXPECT_EQ(enter(" ", TCHAR), CT_BLANK2);
    EXPECT_NE(CT_BLANK, CT_BLANK2);

    // Nor through the hash index.
    fillPastHashThreshold();
    EXPECT_EQ(enter(" ", TCHAR), CT_BLANK2);
    EXPECT_TRUE(CTAB.indexBuilt);
    EXPECT_EQ(enter(" ", TCHAR), CT_BLANK2);
}

TEST_F(CtabTest, LongTextsAreSharedOnlyThroughTheIndex) {
    const std::string_view text = "twenty characters!!!";
    int a = enter(text, TCHAR);
    int b = enter(text, TCHAR);
    EXPECT_NE(a, b);  // small table: no index, no walk for 17 characters and more

    fillPastHashThreshold();
    EXPECT_FALSE(CTAB.indexBuilt);
    int c = enter(text, TCHAR);
    EXPECT_TRUE(CTAB.indexBuilt);
    EXPECT_EQ(enter(text, TCHAR), c);
    // A text first entered after the index was built is inserted in it.
    int d = enter("another long text of 30 chars.", TCHAR);
    EXPECT_EQ(enter("another long text of 30 chars.", TCHAR), d);
    EXPECT_GT(CTABLKUP(ctEntry(d), 0), 0);

    // The next unit builds its index again when it needs it.
    ctabUnitStart();
    EXPECT_FALSE(CTAB.indexBuilt);
    EXPECT_TRUE(CTAB.hashing);
}

TEST_F(CtabTest, HashSlotsFollowTheGroupSumsAndProbeOnward) {
    // Expected slots computed independently from the cell values.
    int a = enter("A", TCHAR);         // sum 538976321
    int abcd = enter("ABCD", TCHAR);   // sum wraps to -741070248
    int z1 = enter("0U", TCHAR);       // sum 1094795818, a multiple of 1409
    int z2 = enter("1Q", TCHAR);       // the same sum
    CTABHASH();
    EXPECT_TRUE(CTAB.hashing);
    Cell t[5];
    auto key = [&t](std::string_view s) {
        int n = 0;
        for (char c : s) t[++n] = cellOf(c);
        return ctText(t, n, TCHAR);
    };
    EXPECT_EQ(CTABLKUP(key("A"), 0), 5);
    EXPECT_EQ(CTAB.HASH[5], a);
    EXPECT_EQ(CTABLKUP(key("ABCD"), 0), 1062);
    EXPECT_EQ(CTAB.HASH[1062], abcd);
    EXPECT_EQ(CTABLKUP(key("0U"), 0), 2);
    EXPECT_EQ(CTAB.HASH[2], z1);
    EXPECT_EQ(CTABLKUP(key("1Q"), 0), 3);  // slot 2 taken: the next one
    EXPECT_EQ(CTAB.HASH[3], z2);
    EXPECT_EQ(CTABLKUP(key("Q1"), 0), 0);  // absent
    CtKey real = key("A");
    real.type = TREAL;
    EXPECT_EQ(CTABLKUP(real, 0), 0);      // same characters, other type
    EXPECT_EQ(CTABLKUP(key("A"), 1), -1);  // only entries are inserted
}

TEST_F(CtabTest, TheProbeGivesUpJustBeforeItsStartSlot) {
    Cell t[2] = {0, cellOf('A')};
    int a = enter("A", TCHAR);
    // Every slot occupied by an entry that is not "A".
    for (auto& s : CTAB.HASH) s = CT_REAL_ONE;
    CTAB.HASH[4] = 0;  // the slot just before the start slot 5 is never examined
    EXPECT_EQ(CTABLKUP(ctText(t, 1, TCHAR), 0), -1);
    EXPECT_EQ(CTABLKUP(ctEntry(a), 1), -1);
    CTAB.HASH[3] = 0;
    EXPECT_EQ(CTABLKUP(ctEntry(a), 1), 3);
    EXPECT_EQ(CTAB.HASH[3], a);
}

TEST_F(CtabTest, AFullIndexEndsHashingForTheRun) {
    // More text entries than slots.
    std::string s = "AAAA";
    for (int i = 0; i < 1500; ++i) {
        s[0] = static_cast<char>('A' + i % 26);
        s[1] = static_cast<char>('A' + (i / 26) % 26);
        s[2] = static_cast<char>('A' + (i / 676) % 26);
        enter(s, TCHAR);
    }
    fillPastHashThreshold();
    const std::string_view text = "twenty characters!!!";
    int a = enter(text, TCHAR);
    EXPECT_FALSE(CTAB.hashing);
    EXPECT_NE(enter(text, TCHAR), a);
    EXPECT_EQ(enter("ZZAA", TCHAR), enter("ZZAA", TCHAR));  // the walk still works
    ctabUnitStart();
    EXPECT_FALSE(CTAB.hashing);
    fillPastHashThreshold();
    int b = enter(text, TCHAR);
    EXPECT_NE(enter(text, TCHAR), b);
    EXPECT_FALSE(CTAB.indexBuilt);
}

TEST_F(CtabTest, RealAndCharacterConstantsAreNotEnteredWhileNotKept) {
    OPT.CTKEEP = false;
    int count = CTAB.count;
    struct Case { std::string_view text; int type; };
    for (Case c : {Case{"2.5", TREAL}, Case{"2.5D0", TDBLPR}, Case{"'ab'", TCHAR}, Case{"(1.,2.)", TCMPLX},
                   Case{"(1.D0,2.D0)", TDBLCX}, Case{"NC'ab'", TNCHAR}, Case{"2.5Q0", TEXTND}}) {
        EXPECT_EQ(enter(c.text, c.type), CT_REAL_ONE) << c.text;
    }
    EXPECT_EQ(CTAB.count, count);
    int i = enterInt(4711);
    EXPECT_EQ(ctValue(i), 4711);
    int l = enter(".true.", TLOGIC);
    EXPECT_EQ(ctType(l), TLOGIC);
    int h = enter("2HAB", THLRTH);
    EXPECT_EQ(ctType(h), THLRTH);
}

TEST_F(CtabTest, AFullTableGivesMessage11AndWritesNothing) {
    test::holdMessages();
    for (int v = 100000; CTAB.count + 2 <= CTAB_MAX; ++v) enterInt(v);
    EXPECT_EQ(CTAB.count, CTAB_MAX);  // the last integer filled it exactly
    EXPECT_EQ(MSG.NMSG, 0);
    int pos = -99;
    ECTAB(-5, -1, pos);
    EXPECT_EQ(pos, -99);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "CTAB-1"), 1);
    EXPECT_TRUE(RUN.ABANDON);
    EXPECT_EQ(ECINT(-5), 1);
    EXPECT_EQ(enterInt(100000), 31);  // present constants are still found

    EXPECT_EQ(enter("'text'", TCHAR), -99);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "CTAB-2"), 1);
    EXPECT_EQ(CTAB.count, CTAB_MAX);
    EXPECT_EQ(MSG.MSGBUF[1].value, -1);
}

TEST_F(CtabTest, TextCapacityCountsCharactersNotWords) {
    test::holdMessages();
    while (CTAB.count + 2 <= CTAB_MAX - 6) enterInt(200000 + CTAB.count);
    int room = CTAB_MAX - CTAB.count;  // 6 or 7 words left
    // A text of room - 2 characters fits; one more does not, although its
    // packed words would.
    std::string fits(room - 2, 'x');
    std::string over(room - 1, 'y');
    EXPECT_EQ(enter(over, TCHAR), -99);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "CTAB-2"), 1);
    int p = enter(fits, TCHAR);
    EXPECT_GT(p, 0);
    EXPECT_LE(CTAB.count, CTAB_MAX);
}

TEST_F(CtabTest, ALengthOutsideTheTextAreaIsRefused) {
    test::holdMessages();
    int pos = -99;
    ECTAB(CTEXT_MAX + 1, TCHAR, pos);
    EXPECT_EQ(pos, -99);
    EXPECT_EQ(test::heldCount(MSG_F, 41, "ECTAB"), 1);
    ECTAB(-3, TCHAR, pos);
    EXPECT_EQ(pos, -99);
    int count = CTAB.count;
    for (int k = 1; k <= CTEXT_MAX; ++k) CTEXT[k] = cellOf('q');
    ECTAB(CTEXT_MAX, TCHAR, pos);
    EXPECT_EQ(ctLength(pos), CTEXT_MAX);
    EXPECT_EQ(CTAB.count, count + 2 + CTEXT_MAX / 4);
}

TEST_F(CtabTest, ZeroTest) {
    EXPECT_TRUE(ISZCNST(CT_INT_ZERO));
    EXPECT_TRUE(ISZCNST(CT_REAL_ZERO));
    EXPECT_FALSE(ISZCNST(CT_INT_ONE));
    EXPECT_FALSE(ISZCNST(CT_REAL_ONE));
    struct Case { std::string_view text; int type; bool zero; };
    const Case cases[] = {
        {"0.0E5", TREAL, true},  {"0.5", TREAL, false},     {"(0.,0.)", TCMPLX, true},
        {".E", TREAL, false},    {"-0.0", TREAL, true},     {"0.0D0", TDBLPR, true},
        {"0.0E1", TREAL, true},  {"00.10", TREAL, false},   {"(0.,1.)", TCMPLX, false},
        {"0", TCHAR, false},     {".FALSE.", TLOGIC, false}, {"0", TBOOL, false},
        {"1H0", THLRTH, false},  {"0", TNCHAR, false},      {"0", TBYTE, false}, {"0", TBIT, false},
        {"0", TUNTYPED, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ISZCNST(enter(c.text, c.type)), c.zero) << c.text;
    EXPECT_FALSE(ISZCNST(0));
    EXPECT_FALSE(ISZCNST(CTAB.count + 5));
}

TEST_F(CtabTest, OneDigitEquality) {
    EXPECT_TRUE(UTCSTEQ(CT_INT_ONE, 1, '1'));
    EXPECT_FALSE(UTCSTEQ(CT_INT_TWO, 1, '1'));
    EXPECT_TRUE(UTCSTEQ(CT_REAL_ONE, 1, '1'));
    struct Case { std::string_view text; int type; char digit; bool equal; };
    const Case cases[] = {
        {"1.00", TREAL, '1', true},   {"(1.,0.)", TCMPLX, '1', true}, {"10.", TREAL, '1', false},
        {"1.5", TREAL, '1', false},   {"1.E0", TREAL, '1', true},     {"1.E5", TREAL, '1', false},
        {"2.0D0", TDBLPR, '2', true}, {"(10.,0.)", TCMPLX, '1', false}, {"(1.,2.)", TCMPLX, '1', false},
        {"-1.", TREAL, '1', false},   {"1", TCHAR, '1', false},       {"0.", TREAL, '0', true},
    };
    for (const Case& c : cases) EXPECT_EQ(UTCSTEQ(enter(c.text, c.type), 0, c.digit), c.equal) << c.text;
}

TEST_F(CtabTest, SingleIntegerConstantString) {
    int tok[3] = {0, NCONST, NEOL};
    int pnt[3] = {0, CT_INT_TWO, 0};
    int value = -7;
    EXPECT_TRUE(UTISIC(1, tok, pnt, value));
    EXPECT_EQ(value, 2);
    value = -7;
    pnt[1] = CT_REAL_ONE;
    EXPECT_FALSE(UTISIC(1, tok, pnt, value));
    pnt[1] = CT_INT_TWO;
    EXPECT_FALSE(UTISIC(2, tok, pnt, value));
    tok[1] = NIDENT;
    EXPECT_FALSE(UTISIC(1, tok, pnt, value));
    EXPECT_EQ(value, -7);
}

TEST_F(CtabTest, KeptExpressionsOfOneMinusOneAndZero) {
    EXPTRUE = 71;
    EXPFALSE = 72;
    CTAB.ONEX[1][3] = 31;  // one of TDBLPR
    CTAB.ONEX[2][1] = 21;  // minus one of TINT
    CTAB.ONEX[3][1] = 11;  // zero of TINT
    CTAB.ONEX[3][5] = 15;  // zero of TDBLCX
    EXPECT_EQ(GETONEX(1, TDBLPR), 31);
    EXPECT_EQ(GETONEX(0, TDBLCX), 15);
    EXPECT_EQ(GETONEX(1, TLOGIC), 71);
    EXPECT_EQ(GETONEX(0, TLOGIC), 72);
    EXPECT_EQ(GETONEX(-1, TLOGIC), 21);
    EXPECT_EQ(GETONEX(1, TCHAR), 11);  // other types: the integer zero
    ctabUnitStart();
    EXPECT_EQ(GETONEX(1, TDBLPR), 0);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

TEST_F(CtabTest, OneExpressionsPerTypeHoldTheTypesOwnOne) {
    exptabUnitStart();
    SETONEX();
    for (int type : {TINT, TREAL, TDBLPR, TCMPLX, TDBLCX}) {
        int id = GETONEX(1, type);
        ASSERT_GT(id, 0) << type;
        int tok[4] = {}, pnt[4] = {}, n = 0;
        EXPOUT(id, tok, pnt, n);
        EXPECT_EQ(n, 1);
        EXPECT_EQ(tok[1], NCONST);
        EXPECT_EQ(pnt[1], GETONE(1, type)) << type;
    }
    // Kept: a collection does not free them.
    int id = GETONEX(1, TDBLPR);
    EXPGBC();
    int tok[4] = {}, pnt[4] = {}, n = 0;
    EXPOUT(id, tok, pnt, n);
    EXPECT_EQ(pnt[1], GETONE(1, TDBLPR));
}


// What a unit start leaves in the constant and expression tables, and in
// the constant-text cells it used.
struct UnitStartState {
    std::vector<std::int32_t> words, tok, pnt;
    std::vector<int> onex, cache, text;
    int ctTrue, ctFalse, ctBlank, ctBlank2, expTrue, expFalse, fill, highWater, cacheSlot;
    unsigned answers;
    bool operator==(const UnitStartState&) const = default;

    static UnitStartState now(unsigned answersBefore) {
        UnitStartState s{};
        s.words.assign(CTAB.W + 1, CTAB.W + CTAB.count + 1);
        s.tok.assign(EXPTAB.TOK + 1, EXPTAB.TOK + EXPTAB.fill + 1);
        s.pnt.assign(EXPTAB.PNT + 1, EXPTAB.PNT + EXPTAB.fill + 1);
        s.onex.assign(&CTAB.ONEX[0][0], &CTAB.ONEX[0][0] + 4 * 6);
        s.cache.assign(std::begin(EXPTAB.EXCACH), std::end(EXPTAB.EXCACH));
        s.text.assign(CTEXT + 1, CTEXT + 17);
        s.ctTrue = CT_TRUE;
        s.ctFalse = CT_FALSE;
        s.ctBlank = CT_BLANK;
        s.ctBlank2 = CT_BLANK2;
        s.expTrue = EXPTRUE;
        s.expFalse = EXPFALSE;
        s.fill = EXPTAB.fill;
        s.highWater = EXPTAB.highWater;
        s.cacheSlot = EXPTAB.EXCHPP;
        s.answers = ctabUnitAnswers() - answersBefore;
        return s;
    }
};

// A unit's own work: constants of every kind, four-byte literals and
// one-token expressions that fill the cache ring past its end.
void unitWork(int seed) {
    for (int k = 0; k < 40; ++k) {
        const int pos = test::enterConstant("'T" + std::to_string(seed + k) + "'", TCHAR);
        const std::int32_t tok[2] = {0, NCONST}, pnt[2] = {0, pos};
        EXPADD(1, tok, pnt);
        test::enterInteger(seed * 100 + k);
    }
    ECINT4(seed + 7);
    test::enterConstant("1.5D0", TDBLPR);
}

TEST_F(CtabTest, AUnitStartLaidAgainEqualsOneMadeAfresh) {
    // The first start is made and kept; every later one is laid by a copy.
    // Each is compared with a start made afresh after the same unit work.
    struct Case {
        const char* name;
        bool keep;  // the constant-keeping word at the start
    };
    for (Case c : {Case{"constants kept", true}, Case{"real constants dropped", false}}) {
        SCOPED_TRACE(c.name);
        resetCtab();
        resetExptab();
        OPT.CTKEEP = c.keep;
        startUnitConstants();
        ASSERT_TRUE(ctabUnitStartKept());
        ASSERT_TRUE(exptabUnitStartKept());
        for (int unit = 1; unit <= 3; ++unit) {
            unitWork(unit);
            const int epochBefore = static_cast<int>(ctabEpoch());
            unsigned before = ctabUnitAnswers();
            startUnitConstants();  // laid again
            const UnitStartState laid = UnitStartState::now(before);
            EXPECT_NE(static_cast<int>(ctabEpoch()), epochBefore);

            unitWork(unit);
            before = ctabUnitAnswers();
            ctabUnitStart();
            exptabUnitStart();
            SETONEX();
            const UnitStartState fresh = UnitStartState::now(before);
            EXPECT_EQ(laid, fresh) << "unit " << unit;
            const int types[3] = {TDBLPR, TCMPLX, TDBLCX};
            int ones[3];
            for (int i = 0; i < 3; ++i) ones[i] = GETONE(1, types[i]);

            // The walk's index finds the laid entries, and a new one goes last.
            unitWork(unit);
            startUnitConstants();
            const int count = CTAB.count;
            EXPECT_EQ(test::enterConstant(".TRUE.", TLOGIC), CT_TRUE);
            EXPECT_EQ(test::enterConstant(".FALSE.", TLOGIC), CT_FALSE);
            EXPECT_EQ(test::enterInteger(-1), CT_INT_MINUS_ONE);
            if (c.keep) {
                EXPECT_EQ(test::enterConstant(" ", TCHAR), CT_BLANK2);
            }
            for (int i = 0; i < 3; ++i) EXPECT_EQ(GETONE(1, types[i]), ones[i]) << types[i];
            EXPECT_EQ(CTAB.count, count);
            EXPECT_EQ(test::enterInteger(987654), count + 1);
        }
    }
}

TEST_F(CtabTest, AStartUnderAnotherConstantWordIsMadeAfresh) {
    resetCtab();
    resetExptab();
    OPT.CTKEEP = true;
    startUnitConstants();
    const int doubleOne = GETONE(1, TDBLPR);
    EXPECT_GT(doubleOne, CTAB_PRESET_END);
    // Not kept: the start's double precision one is not entered.
    OPT.CTKEEP = false;
    EXPECT_FALSE(ctabUnitStartKept());
    startUnitConstants();
    EXPECT_EQ(CTAB.ONEX[1][3], GETONEX(1, TDBLPR));
    int tok[3], pnt[3], n = 0;  // the end mark follows the token
    EXPOUT(GETONEX(1, TDBLPR), tok, pnt, n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(pnt[1], CT_REAL_ONE);
    OPT.CTKEEP = true;
}

}  // namespace
}  // namespace zolt
