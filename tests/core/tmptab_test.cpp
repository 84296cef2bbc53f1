// Temporaries: made, counted, copied, named, laid out and written.
#include "core/tmptab.h"
#include "core/upcalls.h"

#include <string>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "support/messages.h"
#include "core/tokens.h"
#include "core/order.h"
#include "core/tmpwords.h"
#include "support/fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

// The sign of an operand picks the table: t is scalar temporary t, while -a is array temporary a.
// The helpers run a writer into a local buffer and return its text, so the tests can compare plain
// strings.
class TmptabTest : public test::UnitTablesTest {
protected:
    static std::string text(const Cell* cells, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += charOf(cells[k]);
        return s;
    }
    static std::string written(int operand) {
        Cell cells[80];
        int n = 0;
        ADDTMP(operand, cells, n, 80);
        return text(cells, n);
    }
    static std::string constant(int operand) {
        Cell cells[80];
        int n = 0;
        ADDCST(operand, cells, n, 80);
        return text(cells, n);
    }
    // Names scalar temporary t with the number k, as the writer does.
    static std::string scalarName(int t, int k) {
        // TMPUNM takes the number from SMAP, so it must be set before the call: with t = 1 and k =
        // 2 the name is R2S.
        TMPTAB.SMAP[t] = k;
        TMPUNM(t);
        return written(t);
    }
};

TEST_F(TmptabTest, MakingTemporaries) {
    const int a = TMPENT(TMP_ARRAY_CLASS, TUNTYPED, 7);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(TMPTAB.TYPE[a], TINT);  // type 90 is taken as 1
    EXPECT_EQ(TMPTAB.POINT[a], 7);
    const int b = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(TMPTAB.MADE, 2);
    // Scalars are numbered apart from arrays, so the first one gets 1 although two arrays exist.
    const int s = TMPENT(1, TLOGIC, 0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(TMPTAB.TYP[s], TLOGIC);
    EXPECT_EQ(TMPTAB.acount, 2);
    EXPECT_EQ(TMPTAB.scount, 1);
}

TEST_F(TmptabTest, AFullTableGivesUpTheLoopOnly) {
    // Setting the count to its maximum stands in for filling the table. The refused request
    // returns 0, which is no temporary's number, and leaves the count alone.
    TMPTAB.acount = TMPARR_MAX;
    EXPECT_EQ(TMPENT(TMP_ARRAY_CLASS, TREAL, 0), 0);
    EXPECT_EQ(TMPTAB.acount, TMPARR_MAX);
    EXPECT_EQ(test::heldCount(MSG_T, 38, "TMPTAB"), 1);
    EXPECT_FALSE(OPT.VECTORDIR);
    EXPECT_TRUE(RUN.GIVEUP);
    EXPECT_FALSE(RUN.ABANDON);
    TMPTAB.scount = TMPSCL_MAX - 1;
    EXPECT_EQ(TMPENT(1, TREAL, 0), TMPSCL_MAX);
    EXPECT_EQ(TMPENT(1, TREAL, 0), 0);  // the 599th
    EXPECT_EQ(TMPTAB.scount, TMPSCL_MAX);
    EXPECT_EQ(test::heldCount(MSG_T, 38, "TMPTAB"), 2);
}

TEST_F(TmptabTest, ScalarNamesAvoidSymbols) {
    const int t = TMPENT(1, TREAL, 0);
    EXPECT_EQ(scalarName(t, 1), "R1S");
    sym("R1S");
    TMPTAB.SNAME1[t] = TMPTAB.SNAME2[t] = 0;
    TMPTAB.SMAP[t] = 1;
    TMPUNM(t);
    // Blanks mark the clash with the symbol. TMPUNM does not move on to another number, so the
    // caller has to supply 2.
    EXPECT_EQ(TMPTAB.SNAME1[t], 0x20202020);  // taken
    EXPECT_EQ(scalarName(t, 2), "R2S");
}

TEST_F(TmptabTest, ArrayNames) {
    const int alpha = sym("ALPHA");
    const int a = TMPENT(TMP_ARRAY_CLASS, TREAL, alpha), b = TMPENT(TMP_ARRAY_CLASS, TREAL, alpha);
    const int j = TMPENT(TMP_ARRAY_CLASS, TINT, 0), r = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
    // TMPINT names the run of array temporaries from a to r. One made for a symbol takes the
    // symbol's first four characters, a number and U; one without a symbol takes a type letter, a
    // number and V.
    TMPINT(a, r);
    EXPECT_EQ(written(-a), "ALPH1U");
    EXPECT_EQ(written(-b), "ALPH2U");
    EXPECT_EQ(written(-j), "J1V");
    EXPECT_EQ(written(-r), "R1V");
    EXPECT_TRUE(TMPTAB.TYPFLG[TREAL]);
    EXPECT_FALSE(TMPTAB.TYPFLG[TINT]);
}

// Names are cut to eight characters when written: uniqueness is tested on
// what is written.
TEST_F(TmptabTest, NamesAreUniqueAsWritten) {
    const int beta = sym("BETA"), betax = sym("BETAX");
    // Args holds the last number used for a symbol's temporaries, so both symbols go on from 1000,
    // and both share the stem BETA.
    SYM.Args[beta] = SYM.Args[betax] = 999;
    const int a = TMPENT(TMP_ARRAY_CLASS, TREAL, beta), b = TMPENT(TMP_ARRAY_CLASS, TREAL, betax);
    sym("BETA1000");
    TMPINT(a, b);
    EXPECT_EQ(written(-a), "BETA1001");  // BETA1000U would be written BETA1000
    EXPECT_EQ(written(-b), "BETA1002");  // BETA1001U too, as the other one
}

TEST_F(TmptabTest, LayoutOfTheWorkArea) {
    const int a = TMPENT(TMP_ARRAY_CLASS, TREAL, 0), b = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
    const int d = TMPENT(TMP_ARRAY_CLASS, TDBLPR, 0), c = TMPENT(TMP_ARRAY_CLASS, TCHAR, 0);
    const int e = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
    TMPTAB.SIZE[a] = 5;
    TMPTAB.SIZE[b] = 4;
    TMPTAB.SIZE[d] = 3;
    TMPTAB.SIZE[c] = 6;
    TMPTAB.SIZE[e] = 2;
    // SIZE goes in as a number of elements and comes out as the starting unit, counted from 1. Odd
    // counts are rounded up to even: a has 5, kept in LSIZE as 6, and fills units 1 to 6. So b
    // starts at 7, fills 4 units, and d starts at 11.
    TMPINE(a, e);
    EXPECT_EQ(TMPTAB.SIZE[a], 1);
    EXPECT_EQ(TMPTAB.LSIZE[a], 6);
    EXPECT_EQ(TMPTAB.SIZE[b], 7);
    EXPECT_EQ(TMPTAB.SIZE[d], 11);  // 4 elements of double size take 8 units
    EXPECT_EQ(TMPTAB.SIZE[c], 19);  // 6 bytes take 2 units
    EXPECT_EQ(TMPTAB.SIZE[e], 21);
    EXPECT_NE(TMPTAB.NAME1[a], 0);

    const int u = TMPENT(TMP_ARRAY_CLASS, TDERIV, 0);
    TMPTAB.SIZE[u] = 2;
    TMPINE(u, u);
    EXPECT_EQ(test::heldCount(MSG_T, 309, ""), 1);
}

TEST_F(TmptabTest, WrittenForms) {
    const int owner = TMPENT(TMP_ARRAY_CLASS, TREAL, 0), shared = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
    const int ext = TMPENT(TMP_ARRAY_CLASS, TREAL, 0), s = TMPENT(1, TINT, 0);
    TMPINT(owner, ext);
    scalarName(s, 1);
    // STOR packs the owner's number from bit 22 up and the slot from bit 18, here owner 1 and slot
    // 2. The shift is unsigned so that a large number cannot overflow a signed value.
    TMPTAB.STOR[shared] = static_cast<std::int32_t>((static_cast<std::uint32_t>(owner) << 22) | (2u << 18));
    EXPECT_EQ(written(-shared), "R1V");  // its owner's name
    WTW.STORSECT = true;
    // The extent is held as text from index 1, here N2. Slot 2 moves the section 1:N2 to 3:N2+2.
    TMPTAB.EXTLEN = 2;
    TMPTAB.EXTTXT[1] = cellOf('N');
    TMPTAB.EXTTXT[2] = cellOf('2');
    EXPECT_EQ(written(-shared), "R1V(3:N2+2)");
    EXPECT_EQ(written(-owner), "R1V");  // not shared: no section
    // An extent set in EXTT is used in place of the text N2; a positive value is a scalar
    // temporary.
    TMPTAB.EXTT[ext] = s;
    EXPECT_EQ(written(-ext), "R3V(1:J1S)");

    // With the section flag: the loop indices of its order.
    const int i = sym("I", TINT);
    // An order is a length followed by that many loop indices, here 5 and 6. Index 6 gets a
    // replacement below and is written as its value; 5 has none and becomes a colon.
    ORDT.W[1] = 2;
    ORDT.W[2] = 5;
    ORDT.W[3] = 6;
    ORDT.fill = 3;
    TMPTAB.ORDER[owner] = 1;
    TMPTAB.SECTION = true;
    EXPECT_EQ(written(-owner), "R1V");  // no replacement: the name alone
    TMPTAB.NREPL = 1;
    TMPTAB.RIDX[1] = 6;
    TMPTAB.RVAL[1] = i;
    EXPECT_EQ(written(-owner), "R1V(:,I)");
    // In RVAL a negative value is a scalar temporary and a positive one a symbol, unlike the
    // operands of ADDTMP.
    TMPTAB.RVAL[1] = -s;
    EXPECT_EQ(written(-owner), "R1V(:,J1S)");
    // A shared temporary's subscript is shifted by its slot.
    TMPTAB.ORDER[shared] = 1;
    EXPECT_EQ(written(-shared), "R1V(:,J1S+2)");
    // Nothing is written past the buffer.
    Cell small[4];
    int n = 0;
    // The full text R1V(:,J1S) has ten characters, so the limit cuts it and n ends at 4.
    ADDTMP(-owner, small, n, 4);
    EXPECT_EQ(n, 4);
}

TEST_F(TmptabTest, ConstantsAndPackedNames) {
    EXPECT_EQ(constant(-12), "12");
    EXPECT_EQ(constant(ECINT(-7)), "(-7)");
    const std::string it = "IT'S";
    for (int k = 0; k < 4; ++k) CTEXT[k + 1] = cellOf(it[static_cast<std::size_t>(k)]);
    int pos = 0;
    ECTAB(4, TCHAR, pos);
    EXPECT_EQ(constant(pos), "'IT''S'");
    const std::string real = "2.5E0";
    for (int k = 0; k < 5; ++k) CTEXT[k + 1] = cellOf(real[static_cast<std::size_t>(k)]);
    ECTAB(5, TREAL, pos);
    EXPECT_EQ(constant(pos), "2.5E0");

    Cell cells[8];
    int n = 0;
    // The first character sits in the low byte, so 0x31306261 reads a, b, 0, 1. Trailing blanks
    // are dropped.
    ADDNM8(0x3130'6261, 0x2020'2053, cells, n);  // "ab01S   "
    EXPECT_EQ(text(cells, n), "AB01S");
    WTW.CASEWD = 2;
    // The count n is still 5 here, yet the result is five characters long: ADDNM8 starts at the
    // front of the buffer and does not append.
    ADDNM8(0x3130'6241, 0x2020'2053, cells, n);
    EXPECT_EQ(text(cells, n), "ab01s");
}

TEST_F(TmptabTest, CopyForACopiedNest) {
    const int t = TMPENT(TMP_ARRAY_CLASS, TREAL, 4);
    TMPTAB.SIZE[t] = 10;
    TMPTAB.EXTT[t] = 3;
    TMPTAB.REFW[t] = 8;
    // The copy is a new entry with the same values. MAP leads from the original to it, while its
    // own MAP stays 0.
    TMPCPY(t);
    const int c = TMPTAB.MAP[t];
    EXPECT_EQ(c, 2);
    EXPECT_EQ(TMPTAB.POINT[c], 4);
    EXPECT_EQ(TMPTAB.SIZE[c], 10);
    EXPECT_EQ(TMPTAB.EXTT[c], 3);
    EXPECT_EQ(TMPTAB.REFW[c], 8);
    EXPECT_EQ(TMPTAB.MAP[c], 0);
}

TEST_F(TmptabTest, AutomaticArrayAllocation) {
    const int w = sym("W");
    std::int32_t pdim[2] = {0, ECINT(8)}, pstrt[2] = {0, CT_INT_ONE}, pend[2] = {};
    SYM.Ptkd[w] = static_cast<std::int16_t>(UTADAR(pdim, pstrt, pend, 1));
    SYM.Kd[w] = KARRAY;
    XILADD(XNOOP, 0, 0, 0);
    XILADD(XNDDCL, 0, 0, 0);
    XILADD(XCALL, 0, 0, 0);
    // XILTAL is the statement just added, so b and a mark the two calls around which code may be
    // placed.
    const int b = XIL.XILTAL;
    XILADD(XCALL, 0, 0, 0);
    const int a = XIL.XILTAL;
    // Extents that no statement changes (here a constant): an automatic array.
    TPAUTALC(w, 0, b, a);
    std::vector<int> ops;
    for (int e = 1; e != 0; e = XIL.NXT[e]) ops.push_back(XIL.OPR[e]);
    EXPECT_EQ(ops, (std::vector<int>{XNOOP, XNDDCL, XCALL, XCALL}));
    EXPECT_EQ(SYM.St[w], 10);
    EXPECT_TRUE(symBit(3, w, BS3AUTOAR));
    // Extents the unit may change: allocated before and freed after.
    SYM.St[w] = 0;
    const auto saved = UPCALL.UTISUDEX;
    // The stub answers true whatever the extents, which forces the allocating path even for a
    // constant. The saved function is put back after the call so the replacement does not outlast
    // it.
    UPCALL.UTISUDEX = [](int, const std::int32_t*, const std::int32_t*, int, int, int) { return true; };
    TPAUTALC(w, 0, b, a);
    UPCALL.UTISUDEX = saved;
    ops.clear();
    for (int e = 1; e != 0; e = XIL.NXT[e]) ops.push_back(XIL.OPR[e]);
    // XALLC2 stands before b and XFREE2 after a, so the storage lasts through both calls.
    EXPECT_EQ(ops, (std::vector<int>{XNOOP, XNDDCL, XDATA3, XALLC2, XCALL, XCALL, XFREE2}));
    EXPECT_EQ(AUTOAR.count, 1);
    EXPECT_EQ(AUTOAR.ARRAY[1], w);
    EXPECT_GT(SYM.Intvl[w], 0);
}

TEST_F(TmptabTest, RetiringTemporaries) {
    const int t = TMPENT(TMP_ARRAY_CLASS, TREAL, 0), s = TMPENT(1, TINT, 0);
    // UTTMPSY puts a symbol in the temporary's place: the entry's type drops to 0 and TSYM keeps
    // the symbol, an array of one dimension.
    const int sy = UTTMPSY(-t, ECINT(50));
    ASSERT_GT(sy, 0);
    EXPECT_EQ(TMPTAB.TYPE[t], 0);
    EXPECT_EQ(TMPTAB.TSYM[t], sy);
    EXPECT_EQ(SYM.Kd[sy], KARRAY);
    EXPECT_EQ(SYM.Ty[sy], TREAL);
    EXPECT_EQ(NDIM(SYM.Ptkd[sy]), 1);
    EXPECT_EQ(UTTMPSY(s, 0), TMPTAB.SSYM[s]);

    const int u = TMPENT(TMP_ARRAY_CLASS, TREAL, 9), v = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
    std::int32_t tok[4] = {0, NTEMP, NTEMP, NTEMP}, pnt[4] = {0, -u, -v, s};
    const int e = EXPADD(3, tok, pnt);
    int all = 0;
    // With all at 0, v and s are retired, but u is kept because it was made for a symbol. With all
    // at 1, u goes too.
    EXPECT_EQ(UTTMPCL(e, all), e);
    EXPECT_EQ(TMPTAB.TYPE[u], TREAL);  // it stands for a symbol
    EXPECT_EQ(TMPTAB.TYPE[v], 0);
    EXPECT_EQ(TMPTAB.TYP[s], 0);
    all = 1;
    UTTMPCL(e, all);
    EXPECT_EQ(TMPTAB.TYPE[u], 0);
}

}  // namespace
}  // namespace zolt
