// The COMMON table: runs, offsets, alignment and padding.
#include "core/common.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "support/messages.h"
#include "core/tokens.h"
#include "core/unitflags.h"
#include "support/fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

// Builds blocks and members directly in the symbol table and reads the COMMON table back as plain
// vectors. A run takes two words, the block and its member count, followed by one word per member,
// so n members need n + 2 words. The positions expected in the tests follow from that sum.
class CommonTest : public test::UnitTablesTest {
protected:
    static int block(const std::string& n) {
        const int s = sym(n, 0);
        SYM.Kd[s] = KCOMMN;
        return s;
    }
    // Makes an array of one dimension with lower bound 1. Entry 0 of the bound arrays is unused
    // because dimensions count from 1. Ptkd then holds the descriptor from which the array's size
    // is found, so it must be set for the offsets to come out right.
    static int array(const std::string& n, int extent, int type = TREAL) {
        const int s = sym(n, type);
        std::int32_t pdim[2] = {0, ECINT(extent)}, pstrt[2] = {0, CT_INT_ONE}, pend[2] = {};
        SYM.Ptkd[s] = static_cast<std::int16_t>(UTADAR(pdim, pstrt, pend, 1));
        SYM.Kd[s] = KARRAY;
        return s;
    }
    static void add(int b, std::vector<int> members) {
        ADDCMN(b, static_cast<int>(members.size()), members.data());
    }
    // A first position of 0 means that the block has no run, and the count must not be read then,
    // since countPos may be -1.
    static std::vector<int> members(int b) {
        int first = 0, countPos = 0;
        GETCMN(b, first, countPos);
        std::vector<int> out;
        if (first == 0) return out;
        for (int k = 0; k < CMN.W[countPos]; ++k) out.push_back(CMN.W[first + k]);
        return out;
    }
    // Offsets sit in a second array under the same index as the members, and they are meaningful
    // only after CMNOFF has run.
    static std::vector<int> offsets(int b) {
        int first = 0, countPos = 0;
        GETCMN(b, first, countPos);
        std::vector<int> out;
        if (first == 0) return out;
        for (int k = 0; k < CMN.W[countPos]; ++k) out.push_back(CMN.OFF[first + k]);
        return out;
    }
};

TEST_F(CommonTest, RunsGrowInPlaceOrMove) {
    const int w = block("/WORK/"), v = block("/V/"), z = block("/Z/");
    const int a = sym("A"), b = sym("B"), c = sym("C"), d = sym("D"), e = sym("E");
    add(w, {a});
    add(w, {b});  // the last run grows in place
    EXPECT_EQ(members(w), (std::vector<int>{a, b}));
    EXPECT_EQ(cmnNext(), 5);
    EXPECT_EQ(SYM.Commn[w], 1);
    EXPECT_EQ(SYM.Commn[b], 1);
    add(v, {c});
    // /WORK/ held words 1..4 and /V/ now holds 5..7, so the grown run goes to 8 and takes 3 + 2
    // words, up to 12. The old head is negated to mark the run as freed, and the members' own
    // Commn entries must follow to 8.
    add(w, {d});  // no longer the last: the run moves to the end
    EXPECT_EQ(CMN.W[1], -w);
    EXPECT_EQ(members(w), (std::vector<int>{a, b, d}));
    EXPECT_EQ(SYM.Commn[w], 8);
    EXPECT_EQ(SYM.Commn[a], 8);
    EXPECT_EQ(cmnNext(), 13);
    // The freed run (2 slots) is too small for a new one-member run.
    add(z, {e});
    EXPECT_EQ(SYM.Commn[z], 13);
    int first = 0, countPos = 0;
    // C is a member and not a block, so the lookup finds no run even though C belongs to /V/.
    GETCMN(c, first, countPos);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(countPos, -1);
}

TEST_F(CommonTest, FreedRunsAreReused) {
    const int big = block("/BIG/"), mid = block("/MID/"), s = block("/S/");
    std::vector<int> many;
    for (int k = 0; k < 6; ++k) many.push_back(sym("M" + std::to_string(k)));
    add(big, many);          // run at 1, 8 words
    add(mid, {sym("X")});    // run at 9
    add(big, {sym("Y")});    // BIG moves to 12; 1..8 freed with 6 slots
    ASSERT_LT(CMN.W[1], 0);
    ASSERT_EQ(CMN.W[2], 6);
    const int p = sym("P"), q = sym("Q");
    // Part of a freed run can be used if a head, a count and at least one slot remain for the
    // rest: 6 - 2 - 2 leaves 2 slots.
    add(s, {p, q});          // 2 + 2 < 6: placed in the freed run
    EXPECT_EQ(SYM.Commn[s], 1);
    EXPECT_EQ(members(s), (std::vector<int>{p, q}));
    EXPECT_LT(CMN.W[5], 0);  // the rest stays freed: 4 words, 2 slots
    EXPECT_EQ(CMN.W[6], 2);
    // /BIG/ moved to 12 with 7 members, 9 words in all, so the next free word is 21; placing /S/
    // in the freed run did not advance it.
    EXPECT_EQ(cmnNext(), 21);
    EXPECT_EQ(members(mid).size(), 1u);
}

TEST_F(CommonTest, ARunTakesTheFreedRunBehindIt) {
    const int a = block("/A/"), b = block("/B/"), c = block("/C/");
    add(a, {sym("A1")});     // 1..3
    add(b, {sym("B1"), sym("B2"), sym("B3")});  // 4..8
    // /C/ keeps /B/ from being the last run, which forces the move that opens a gap behind /A/.
    add(c, {sym("C1")});     // 9..11
    add(b, {sym("B4")});     // B moves: 4..8 freed with 3 slots
    ASSERT_LT(CMN.W[4], 0);
    const int x = sym("X"), y = sym("Y");
    add(a, {x, y});          // A grows into the freed run right behind it
    EXPECT_EQ(SYM.Commn[a], 1);
    EXPECT_EQ(members(a).size(), 3u);
    EXPECT_EQ(CMN.W[4], x);
    EXPECT_LT(CMN.W[6], 0);  // 3 words left, 1 slot
    EXPECT_EQ(CMN.W[7], 1);
}

TEST_F(CommonTest, InitialisedMembersAreRefused) {
    const int w = block("/W/");
    const int a = sym("A"), b = sym("B"), c = sym("C");
    SYM.Intvl[b] = 5;
    // The list is cut at the first refused member: C has no initial value yet, but it is not added
    // either.
    add(w, {a, b, c});
    EXPECT_EQ(members(w), (std::vector<int>{a}));
    EXPECT_EQ(cmnNext(), 4);
    EXPECT_EQ(test::heldCount(MSG_S, 595, ""), 1);
    EXPECT_EQ(MSG.MSGBUF[MSG.NMSG].value, b);
    // A pointer of the program is accepted; one the translator made is not.
    setSymBit(2, b, BS2PNTRD);
    add(w, {b});
    EXPECT_EQ(members(w), (std::vector<int>{a, b}));
    setSymBit(4, c, BS4ZLTID);
    setSymBit(3, c, BS3PTSTR);
    SYM.Intvl[c] = 1;
    add(w, {c});
    EXPECT_EQ(members(w).size(), 2u);
    // BLOCK DATA accepts initial values.
    PUF.BLKDATA = true;
    add(w, {c});
    EXPECT_EQ(members(w).size(), 3u);
}

TEST_F(CommonTest, AFullTableAbandonsTheUnit) {
    const int w = block("/W/");
    // Word 0 holds the next free position. Two members need 4 words and only 3 are left, so
    // nothing is stored; one member needs exactly 3 and still fits.
    CMN.W[0] = CMNTAB_SIZE - 3;
    const int a = sym("A"), b = sym("B");
    add(w, {a, b});
    EXPECT_EQ(cmnNext(), CMNTAB_SIZE - 3);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "ADDCMN"), 1);
    EXPECT_TRUE(RUN.ABANDON);
    add(w, {a});
    EXPECT_EQ(cmnNext(), CMNTAB_SIZE);
}

TEST_F(CommonTest, OffsetsAndSize) {
    const int w = block("/W/");
    // Members are laid end to end without alignment gaps: 2 bytes, then 40, then 8, so D stands at
    // 42 and the size is 50.
    const int i = sym("I", TINT2), x = array("X", 10), d = sym("D", TDBLPR);
    add(w, {i, x});
    add(w, {d});
    setSymBit(2, i, BS2LSINC);  // a stale mark
    CMNOFF();
    EXPECT_EQ(offsets(w), (std::vector<int>{0, 2, 42}));
    EXPECT_TRUE(symBit(2, d, BS2LSINC));
    EXPECT_FALSE(symBit(2, i, BS2LSINC));
    EXPECT_EQ(CMNSIZ(w), 50);
    EXPECT_EQ(CMNSIZ(i), 0);
}

TEST_F(CommonTest, MisalignedBlocksAreReordered) {
    const int w = block("/W/"), c = block("/C/"), ok = block("/OK/");
    const int h = sym("H", TINT2), r = sym("R", TREAL), d = sym("D", TDBLPR), l = sym("L", TLOGIC);
    // In this order D would stand at 10. Putting the widest members first brings it to 0 and the
    // 2-byte H to the end, while R and L, equally wide, keep their order.
    add(w, {h, r, l, d});
    const int ch = sym("CH", TCHAR), r2 = sym("R2", TREAL);
    SYM.Dlen[ch] = ECINT(3);
    add(c, {ch, r2});
    add(ok, {sym("R3", TREAL), sym("H3", TINT2)});
    SYM.Equv[r] = 1;
    CMNOFF();
    int status = -1;
    ALIGNMT(status);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(members(w), (std::vector<int>{d, r, l, h}));
    // The offsets are already those of the new order although CMNOFF was not called again, so
    // ALIGNMT renews them itself.
    EXPECT_EQ(offsets(w), (std::vector<int>{0, 8, 12, 16}));
    EXPECT_EQ(members(c), (std::vector<int>{ch, r2}));  // CHARACTER keeps the order
    EXPECT_EQ(test::heldCount(MSG_W, 599, ""), 1);
    EXPECT_EQ(MSG.MSGBUF[MSG.NMSG].value, w);
    // A second call finds nothing left to move, and status 0 tells this from the 4 of a changed
    // table.
    ALIGNMT(status);
    EXPECT_EQ(status, 0);
}

TEST_F(CommonTest, PaddingBetweenLargeArrays) {
    const int w = block("/WORK/"), n = block("/NEAR/"), blank = block("//");
    const int a = array("A", 5000), b = array("B", 10), c = sym("C");
    add(w, {a, b, c});  // A at 0, B at 20000, C at 20040
    add(n, {array("P", 4096), array("Q", 4096)});  // 16384 apart
    add(blank, {array("U", 5000), array("V", 4)});
    // /WORK/ and the blank block are both padded, yet one warning is expected: just /WORK/ has a
    // member with Equv set.
    SYM.Equv[c] = 1;
    CMNOFF();
    // Other runs lie behind /WORK/, so the extra member forces its run to move; the old position
    // is kept to check that it was freed.
    const int oldRun = SYM.Commn[w];
    int status = -1;
    PADBTWN(status);
    EXPECT_EQ(status, 4);
    const std::vector<int> m = members(w);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(symName(m[1]), "WORK_1");
    EXPECT_EQ(m[0], a);
    EXPECT_EQ(m[2], b);
    // The padding takes 24 bytes between A and B, so B moves from 20000 to 20024 and C from 20040
    // to 20064.
    EXPECT_EQ(offsets(w), (std::vector<int>{0, 20000, 20024, 20064}));
    EXPECT_EQ(SYM.Kd[m[1]], KARRAY);
    EXPECT_EQ(SYM.St[m[1]], 2);
    EXPECT_EQ(SYM.Ty[m[1]], TINT);
    EXPECT_EQ(ctValue(SIZE(SYM.Ptkd[m[1]])), PAD_ELEMENTS);
    EXPECT_FALSE(symBit(2, m[1], BS2NDDCL));
    EXPECT_EQ(CMN.W[oldRun], -w);
    EXPECT_GT(SYM.Commn[a], oldRun);
    EXPECT_EQ(members(n).size(), 2u);  // no padding
    EXPECT_EQ(symName(members(blank)[1]), "BLANK$_1");
    EXPECT_EQ(test::heldCount(MSG_W, 599, ""), 1);
}

TEST_F(CommonTest, PaddingRightAfterTheFirstArray) {
    OPT.PADAFTER = true;
    const int w = block("/W/");
    // S stands between the two arrays so that the place of the padding can be seen: it follows A
    // directly, and both S and B move up by 24 bytes.
    const int a = array("A", 5000), s = sym("S"), b = array("B", 10);
    add(w, {a, s, b});
    CMNOFF();
    int status = 0;
    PADBTWN(status);
    const std::vector<int> m = members(w);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0], a);
    EXPECT_EQ(symName(m[1]), "W_1");
    EXPECT_EQ(m[2], s);
    EXPECT_EQ(offsets(w), (std::vector<int>{0, 20000, 20024, 20028}));
}

}  // namespace
}  // namespace zolt
