// Generated DO nests in front of a statement, the DO-check list and the
// construct ends the scalarisation passes look for.
#include "scalarise/nest.h"

#include <string>
#include <vector>

#include "core/bits.h"
#include "core/symbits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "core/tokens.h"
#include "scalarise/shape.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

// Each test starts with an entry list holding one no-op, the index variables J1 to J3 in ASW.J and
// messages held back, so that heldCount can look for them afterwards. The numbers 101 and up
// passed as extents are only marks: the tests check that they turn up in the right loop, not what
// they stand for.
class NestTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        test::holdMessages();
        OPT.LISTING_U = true;
        XILADD(XNOOP, 0, 0, 0);
        // Index variables exist for dimensions 1 to 3 only; the masked test relies on there being
        // none for dimension 4.
        for (int k = 1; k <= 3; ++k) {
            const std::string name = "J" + std::to_string(k);
            ASW.J[k] = LKUPNM(name, 2, LK_ORDINARY, LK_DECLARE, 0);
        }
    }
    // Appends an entry on its own source line.
    static int add(int opr, int p1 = 0) {
        XILADD(opr, p1, 0, 0);
        const int e = XIL.XILTAL;
        // Each entry gets a different line word, so a generated entry whose LIN equals that of the
        // statement must have taken it from that statement.
        XIL.LINSEQ[e] = packHalves(e, 10 * e);
        return e;
    }
    // The opcodes from the first entry on.
    static std::vector<int> opcodes() {
        std::vector<int> out;
        // The limit of 100 ends the loop should a pass leave the links in a circle, so the test
        // fails instead of hanging.
        for (int e = XIL.NXT[1]; xilSlot(e) && out.size() < 100; e = XIL.NXT[e]) out.push_back(XIL.OPR[e]);
        return out;
    }
};

TEST_F(NestTest, OneLoopPerDimensionOutermostLast) {
    const int s = add(XASSGN);
    add(XENDTK);
    // Slot 0 is unused, so the subscript is the dimension: 101 belongs to dimension 1, 103 to
    // dimension 3.
    const int ext[8] = {0, 101, 102, 103};
    ASDOBK(s, -3, ext);
    // The nest is opened and closed in front of the statement, which stays behind it unchanged;
    // the loops are empty until ASXILI puts something in.
    EXPECT_EQ(opcodes(), (std::vector<int>{XDO, XDO, XDO, XENDDO, XENDDO, XENDDO, XASSGN, XENDTK}));
    ASSERT_EQ(NEST.CHNCNT, 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const int xdo = NEST.CHNXDO[i], loop = XIL.P1[xdo];
        // The chain runs from the outermost loop inwards while dimensions run the other way: i = 1
        // gives k = 3 with mark 103, i = 3 gives k = 1 with mark 101.
        const int k = 4 - i;  // dimension of the loop
        EXPECT_EQ(DO(INDX, loop), ASW.J[k]);
        EXPECT_EQ(DO(END, loop), ext[k]);
        EXPECT_EQ(DO(VL, loop), ext[k]);
        EXPECT_EQ(DO(STR, loop), 1);
        EXPECT_EQ(DO(INC, loop), 1);
        // XST and XED lead from the DO table to the two entries, and P1 of both entries leads back
        // to the table; later deletions find a loop through these links.
        EXPECT_EQ(DO(XST, loop), xdo);
        EXPECT_EQ(XIL.P1[DO(XED, loop)], loop);
        EXPECT_TRUE(bitOn(DO(DOBITS, loop), DOBITS_GENERATED));
        EXPECT_EQ(LIN(xdo), LIN(s));
        EXPECT_EQ(LIN(DO(XED, loop)), LIN(s));
    }
    EXPECT_EQ(ASW.INDEXCOUNT, 3);
    // The statement's element goes at the end of the innermost loop.
    int fresh = 0;
    ASXILI(s, XASSGN, 7, 8, 0, 0, fresh);
    // The successor of the new entry must be the XENDDO of the third loop in the chain, so a
    // second element would be added behind the first.
    EXPECT_EQ(XIL.NXT[fresh], DO(XED, XIL.P1[NEST.CHNXDO[3]]));
    EXPECT_EQ(LIN(fresh), LIN(s));
}

TEST_F(NestTest, MaskedNestAndMissingIndexVariable) {
    NEST.MASKED = true;
    NEST.MASK = 55;
    const int s = add(XASSGN);
    add(XENDTK);
    const int ext[8] = {0, 101};
    // With no dimensions and a mask, only the IF block is made, and ASXILI then puts the statement
    // directly in front of its XENDIF.
    ASDOBK(s, 0, ext);
    EXPECT_EQ(opcodes(), (std::vector<int>{XTHEN, XENDIF, XASSGN, XENDTK}));
    EXPECT_EQ(NEST.CHNCNT, 0);
    int fresh = 0;
    ASXILI(s, XASSGN, 7, 8, 0, 0, fresh);
    EXPECT_EQ(XIL.OPR[XIL.NXT[fresh]], XENDIF);
    // No index variable 4: that dimension gets no loop.
    const int t = add(XASSGN);
    add(XENDTK);
    const int ext4[8] = {0, 101, 102, 103, 104};
    // Cleared so that the second nest is opened without a mask.
    NEST.MASKED = false;
    ASDOBK(t, 4, ext4);
    EXPECT_EQ(NEST.CHNCNT, 3);
    EXPECT_EQ(test::heldCount(MSG_W, 41, "ASDOBK"), 1);
}

TEST_F(NestTest, DoCheckListHoldsEachLoopOnce) {
    // Loop 11 comes twice within one call and loop 12 again in the next; both are kept once, in
    // the order of first arrival.
    const int first[] = {0, 11, 12, 11};
    ASDOCK(first, 3);
    const int again[] = {0, 12, 13};
    ASDOCK(again, 2);
    EXPECT_EQ(NEST.CHEKNO, 3);
    EXPECT_EQ((std::vector<int>(NEST.DOCK + 1, NEST.DOCK + 4)), (std::vector<int>{11, 12, 13}));
    std::vector<int> many{0};
    // The numbers 101 to 220 are all new, so the list fills up to DOCK_MAX; the loops beyond it
    // are dropped with a single message, not one for each.
    for (int k = 1; k <= 120; ++k) many.push_back(100 + k);
    ASDOCK(many.data(), 120);
    EXPECT_EQ(NEST.CHEKNO, DOCK_MAX);
    EXPECT_EQ(test::heldCount(MSG_T, 11, "DOCK"), 1);
}

TEST_F(NestTest, ConstructEnds) {
    const int then1 = add(XTHEN);
    const int a = add(XASSGN);
    const int then2 = add(XTHEN);
    const int b = add(XASSGN);
    add(XENDIF);
    const int els = add(XELSE);
    const int c = add(XASSGN);
    const int endif1 = add(XENDIF);
    const int where = add(XWHERE);
    const int d = add(XVASGN);
    const int endwh = add(XENDWH);
    const int last = add(XASSGN);
    add(XENDTK);
    // The search counts nesting: the XENDIF that closes then2 lies in between and must be passed
    // over.
    EXPECT_EQ(ASNXBL(then1, XTHEN), endif1);
    EXPECT_EQ(ASNXED(a), endif1);
    EXPECT_EQ(ASNXED(c), endif1);
    EXPECT_EQ(ASNXEW(where), endwh);
    EXPECT_EQ(ASNXEW(d), endwh);
    // The search begins behind the entry it is given, so endif1 does not find itself.
    EXPECT_EQ(ASNXED(endif1), AS_NOT_FOUND);
    // An opcode that opens no block is its own end.
    EXPECT_EQ(ASNXBL(last, XASSGN), last);
    EXPECT_EQ(ASLSTH(b), then2);
    // Backwards, the inner IF is already closed at the ELSE and is skipped, so the ELSE branch
    // belongs to then1.
    EXPECT_EQ(ASLSTH(els), then1);
    EXPECT_EQ(ASLSTH(c), then1);
    EXPECT_EQ(ASLSTH(then1), AS_NOT_FOUND);
    EXPECT_EQ(UTDOPT(c), 1);
}

TEST_F(NestTest, SplitNestAndRangeDeletion) {
    const int s = add(XASSGN);
    add(XENDTK);
    const int ext[8] = {0, 101, 102};
    ASDOBK(s, 2, ext);
    // Loop numbers are saved here because ASDONS puts the new inner loop into the same chain slot.
    const int outer = XIL.P1[NEST.CHNXDO[1]], inner = XIL.P1[NEST.CHNXDO[2]];
    // The inner loop gets a nest of its own inside the outer loop.
    ASDONS(2, s);
    // The old inner loop stays as an empty pair, and its replacement follows it inside the outer
    // loop.
    EXPECT_EQ(opcodes(), (std::vector<int>{XDO, XDO, XENDDO, XDO, XENDDO, XENDDO, XASSGN, XENDTK}));
    const int fresh = XIL.P1[NEST.CHNXDO[2]];
    EXPECT_NE(fresh, inner);
    EXPECT_EQ(DO(INDX, fresh), DO(INDX, inner));
    EXPECT_EQ(DO(END, fresh), 101);
    EXPECT_EQ(XIL.P1[NEST.CHNXDO[1]], outer);
    // Deleting the whole nest takes its loops out of the DO table.
    const int first = DO(XST, outer), end = DO(XED, outer);
    ASXLDL(first, end);
    EXPECT_EQ(opcodes(), (std::vector<int>{XASSGN, XENDTK}));
    EXPECT_EQ(DO(PRB, outer), PRB_HOLE);
    EXPECT_EQ(DO(PRB, fresh), PRB_HOLE);
    // Brackets go, the rest stays.
    const int b = add(XBGNTR);
    add(XASSGN);
    add(XENDTR);
    const int stop = add(XASSGN);
    ASBERD(b, stop);
    // The first two entries are left from the nest above; of the four added since, just the two
    // bracket entries are gone.
    EXPECT_EQ(opcodes(), (std::vector<int>{XASSGN, XENDTK, XASSGN, XASSGN}));
}

}  // namespace
}  // namespace zolt
