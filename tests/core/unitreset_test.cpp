// Per-unit table resets clear only what was used since the last one: a
// table filled, its count dropped below what it used, reset and filled
// again must read as a fresh table.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "core/adtab.h"
#include "core/common.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/iftab.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/prswords.h"
#include "parser/contains.h"
#include "parser/equivalence.h"
#include "parser/records.h"
#include "scalarise/extcopy.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt {
namespace {

template <class T, std::size_t N>
bool same(const T (&a)[N], const T (&b)[N]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

class UnitResetTest : public test::ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        test::holdMessages();
    }
    static int ref(const std::string& n) {
        return LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_REFERENCE, 0);
    }
};

TEST_F(UnitResetTest, SymbolBucketsOfAUnitAreEmptyAtTheNext) {
    std::vector<int> buckets;
    for (int k = 0; k < 300; ++k) {
        const std::string name = "N" + std::to_string(k * 7919);
        ASSERT_GT(ref(name), 1);
        buckets.push_back(symHomeBucket(name, NBUCKET));
    }
    // A component name goes to the structure heads.
    SYM.NEWNAME = true;
    ASSERT_GT(ref("COMP"), 1);
    SYM.NEWNAME = false;
    ASSERT_NE(SYM.HEAD[HEAD_STRUCT][symHomeBucket("COMP", NBUCKET)], -1);
    resetSymtabUnit();
    EXPECT_EQ(SYM.BKUSEDN, 0);
    for (int b = 0; b <= NBUCKET; ++b) {
        ASSERT_EQ(SYM.BKPNT[b], 0) << b;
        ASSERT_EQ(SYM.BKLEN[b], 0) << b;
        ASSERT_EQ(headOf(HEAD_MAIN, b), -1) << b;
        ASSERT_EQ(headOf(HEAD_STRUCT, b), -1) << b;
        ASSERT_EQ(SYM.BKMARK[b], 0) << b;
    }
    // Filled again: a name of the last unit is a new symbol with no older
    // one of its name, and lands in its home bucket.
    const int again = ref("N0");
    EXPECT_EQ(again, 2);
    EXPECT_EQ(SYM.Actv[again], -1);
    EXPECT_EQ(SYM.Newer[again], -buckets[0]);
    EXPECT_EQ(ref("COMP"), 3);
}

TEST_F(UnitResetTest, LoopTableOfAUnitIsBlankAtTheNext) {
    XILADD(XNOOP, 0, 0, 0);
    for (int k = 0; k < 6; ++k) {
        const int l = DOENTR(0, 0, 11, 12, 13, 14);
        ASSERT_GT(l, 1);
        DO(DOBITU, l) = 5;  // kept by DOZERO
        DO(DO_CNAME, l) = 9;
    }
    // The count drops below the slots used.
    DOTB.count = 2;
    DOTB.DONEST = 4;
    DOTB.RWSWITCH = true;
    resetDotb();
    auto fresh = std::make_unique<Dotb>();
    (*fresh).C[1][NEXT] = -1;
    (*fresh).C[1][NXTP] = -1;
    for (int l = 0; l <= DOTB_MAX; ++l) ASSERT_TRUE(same(DOTB.C[l], fresh->C[l])) << l;
    EXPECT_TRUE(same(DOTB.DOST, fresh->DOST));
    EXPECT_EQ(DOTB.count, fresh->count);
    EXPECT_EQ(DOTB.depth, fresh->depth);
    EXPECT_EQ(DOTB.DOCUR, fresh->DOCUR);
    EXPECT_EQ(DOTB.DONEST, fresh->DONEST);
    EXPECT_EQ(DOTB.DONSTE, fresh->DONSTE);
    EXPECT_EQ(DOTB.RWSWITCH, fresh->RWSWITCH);
    // Slots taken by DOHOLE past the count are cleared too.
    DOTB.count = 3;
    const int l = DOHOLE();
    ASSERT_EQ(l, 4);
    DO(DOBITU, l) = 1;
    DOTB.count = 1;
    resetDotb();
    EXPECT_EQ(DO(DOBITU, 4), 0);
    EXPECT_EQ(DO(DOBITU, 2), 0);
}

TEST_F(UnitResetTest, ScalarDependencesOfAUnitAreBlankAtTheNext) {
    const int s = ref("S");
    for (int e = 1; e <= 5; ++e) {
        DSTB.BASE[e] = s;
        DSTB.FLG[e] = 3;
    }
    DSTB.NUMB = 5;
    DSTB.Dsent[s] = 5;
    for (int k = 1; k <= 40; ++k) DDL.POINT[k] = DDL.NEXT[k] = k;
    DDL.count = 40;
    // A loop's start drops the counts; what they held stays marked.
    startLoopScalarDeps();
    DSTB.Dsent[s] = 1;
    resetScalarDeps();
    auto fresh = std::make_unique<ScalarDepTable>();
    auto links = std::make_unique<DepLinks>();
    EXPECT_TRUE(same(DSTB.BASE, fresh->BASE));
    EXPECT_TRUE(same(DSTB.FLG, fresh->FLG));
    EXPECT_TRUE(same(DSTB.Dsent, fresh->Dsent));
    EXPECT_TRUE(same(DDL.POINT, links->POINT));
    EXPECT_TRUE(same(DDL.NEXT, links->NEXT));
    EXPECT_EQ(DSTB.NUMB, 0);
    EXPECT_EQ(DDL.count, 0);
    EXPECT_EQ(dsEntry(s), 0);
}

TEST_F(UnitResetTest, DimensionsCommonTemporariesInterfacesAndEquivalencesStartBlank) {
    std::int32_t pdim[4] = {0, ECINT(3), ECINT(4), ECINT(5)}, pstrt[4] = {0, CT_INT_ONE, CT_INT_ONE, CT_INT_ONE};
    std::int32_t pend[4] = {};
    ASSERT_GT(UTADAR(pdim, pstrt, pend, 3), 0);
    AUTOAR.count = 2;
    AUTOAR.ARRAY[2] = AUTOAR.IVAR[2] = 7;

    const int a = ref("A"), b = ref("B"), blk = ref("BLK");
    const int members[] = {a, b};
    ADDCMN(blk, 2, members);
    ASSERT_GT(cmnNext(), 1);
    CMN.OFF[cmnNext() - 1] = 8;
    CMN.W[0] = 1;  // a read-back drops the next free word again

    for (int k = 0; k < 4; ++k) ASSERT_GT(TMPENT(TMP_ARRAY_CLASS, TINT, a), 0);
    for (int k = 0; k < 3; ++k) ASSERT_GT(TMPENT(1, TREAL, 0), 0);
    TMPTAB.TCOUNT[2] = 4;
    TMPTAB.EXTLEN = 3;
    TMPTAB.EXTTXT[1] = cellOf('X');
    TMPTAB.acount = TMPTAB.scount = 1;

    IFTAB.count = 3;
    IFTAB.Type[3] = IF_GENERIC;
    IFTAB.Ptr[3] = a;

    EQVT.NEQ = 4;
    EQVT.high = 4;
    EQVT.SYM[4] = b;
    EQVT.CLASS[4] = 1;
    EQVT.NEQ = 2;  // an entry merged away
    EQVT.CLASSES = 1;

    resetAdtab();
    resetCommonTable();
    resetTmptab();
    resetInterfaceTable();
    resetEquivalenceTable();

    auto adtab = std::make_unique<Adtab>();
    auto autoar = std::make_unique<AutoArrays>();
    EXPECT_TRUE(same(ADTAB.PDIM, adtab->PDIM));
    EXPECT_TRUE(same(ADTAB.PSTRT, adtab->PSTRT));
    EXPECT_TRUE(same(ADTAB.PEND, adtab->PEND));
    EXPECT_TRUE(same(ADTAB.PCUM, adtab->PCUM));
    EXPECT_EQ(ADTAB.next, adtab->next);
    EXPECT_TRUE(same(AUTOAR.ARRAY, autoar->ARRAY));
    EXPECT_TRUE(same(AUTOAR.IVAR, autoar->IVAR));
    EXPECT_EQ(AUTOAR.count, 0);

    auto cmn = std::make_unique<CommonTable>();
    cmn->W[0] = 1;
    EXPECT_TRUE(same(CMN.W, cmn->W));
    EXPECT_TRUE(same(CMN.OFF, cmn->OFF));

    auto tmp = std::make_unique<Tmptab>();
    for (auto [got, want] : {std::pair{&TMPTAB.POINT, &tmp->POINT}, {&TMPTAB.TYPE, &tmp->TYPE},
                             {&TMPTAB.ORDER, &tmp->ORDER}, {&TMPTAB.TSYM, &tmp->TSYM}})
        EXPECT_TRUE(same(*got, *want));
    EXPECT_TRUE(same(TMPTAB.TYP, tmp->TYP));
    EXPECT_TRUE(same(TMPTAB.TCOUNT, tmp->TCOUNT));
    EXPECT_TRUE(same(TMPTAB.EXTTXT, tmp->EXTTXT));
    EXPECT_EQ(TMPTAB.acount, 0);
    EXPECT_EQ(TMPTAB.scount, 0);
    EXPECT_EQ(TMPTAB.MADE, 0);
    EXPECT_EQ(TMPTAB.EXTLEN, 0);

    auto iftab = std::make_unique<InterfaceTable>();
    EXPECT_TRUE(same(IFTAB.Type, iftab->Type));
    EXPECT_TRUE(same(IFTAB.Ptr, iftab->Ptr));
    EXPECT_EQ(IFTAB.count, 0);

    auto eqvt = std::make_unique<EquivalenceTable>();
    EXPECT_TRUE(same(EQVT.SYM, eqvt->SYM));
    EXPECT_TRUE(same(EQVT.CLASS, eqvt->CLASS));
    EXPECT_EQ(EQVT.NEQ, 0);
    EXPECT_EQ(EQVT.CLASSES, 0);

    // Filled again, the tables hand out their first entries.
    EXPECT_EQ(UTADAR(pdim, pstrt, pend, 3), 1);
    EXPECT_EQ(TMPENT(TMP_ARRAY_CLASS, TINT, a), 1);
    EXPECT_EQ(TMPTAB.MAP[1], 0);
    ADDCMN(blk, 2, members);
    EXPECT_EQ(CMN.W[1], blk);
}

// A table overflowing its interface count clears every entry.
TEST_F(UnitResetTest, AnOverflowedInterfaceTableIsBlankAfterTheReset) {
    for (int e = 1; e <= IFTAB_MAX; ++e) IFTAB.Ptr[e] = e;
    IFTAB.count = -99;
    resetInterfaceTable();
    auto iftab = std::make_unique<InterfaceTable>();
    EXPECT_TRUE(same(IFTAB.Ptr, iftab->Ptr));
}

// Lists whose counts drop within a unit (EQUIVALENCE lists read per call,
// the struct map restarted per structure, members of a closed inner
// structure, extent copies dropped) are blank at the next unit all the same.
TEST_F(UnitResetTest, ParserListsMembersAndExtentCopiesStartBlank) {
    for (int k = 1; k <= 5; ++k) {
        PRS.EQVCNT = PRS.SMCNT = k;
        PRS.EQVID[k] = PRS.EQVLIN[k] = PRS.SMCODE[k] = PRS.SMNUM[k] = 10 + k;
        if (k <= 3) {
            PRS.UNDEPTH = k;
            PRS.UNSMAP[k] = PRS.UNSNUM[k] = k;
        }
        markParserLists();
        PRS.MAXMINE[++PRS.MAXMIN] = 20 + k;
        CONTW.xexec[++CONTW.count] = 30 + k;
        ASSERT_TRUE(addMember(1, 40 + k));
    }
    PRS.EQVCNT = PRS.SMCNT = PRS.UNDEPTH = 0;
    PRS.WORK1[0] = 'X';
    PRS.ARRSYN = true;
    MEMB.count = 1;
    XCOPY.count = 2;
    XCOPY.high = 2;
    XCOPY.bound[2] = XCOPY.copy[2] = 9;
    XCOPY.count = 0;

    resetParserWords();
    resetContainsWords();
    resetMemberList();
    resetExtentCopies();

    auto prs = std::make_unique<ParserWords>();
    EXPECT_TRUE(same(PRS.EQVID, prs->EQVID));
    EXPECT_TRUE(same(PRS.EQVLIN, prs->EQVLIN));
    EXPECT_TRUE(same(PRS.SMCODE, prs->SMCODE));
    EXPECT_TRUE(same(PRS.SMNUM, prs->SMNUM));
    EXPECT_TRUE(same(PRS.UNSMAP, prs->UNSMAP));
    EXPECT_TRUE(same(PRS.UNSNUM, prs->UNSNUM));
    EXPECT_TRUE(same(PRS.MAXMINE, prs->MAXMINE));
    EXPECT_EQ(PRS.MAXMIN, 0);
    EXPECT_EQ(PRS.WORK1, prs->WORK1);
    EXPECT_FALSE(PRS.ARRSYN);
    auto contw = std::make_unique<ContainsWords>();
    EXPECT_TRUE(same(CONTW.xexec, contw->xexec));
    EXPECT_EQ(CONTW.count, 0);
    auto memb = std::make_unique<MemberList>();
    EXPECT_TRUE(same(MEMB.KIND, memb->KIND));
    EXPECT_TRUE(same(MEMB.SYMB, memb->SYMB));
    EXPECT_EQ(MEMB.count, 0);
    auto xcopy = std::make_unique<ExtentCopies>();
    EXPECT_TRUE(same(XCOPY.bound, xcopy->bound));
    EXPECT_TRUE(same(XCOPY.copy, xcopy->copy));

    // Filled again, the member list starts at its first entry.
    ASSERT_TRUE(addMember(2, 50));
    EXPECT_EQ(MEMB.count, 1);
    EXPECT_EQ(MEMB.SYMB[1], 50);
}

}  // namespace
}  // namespace zolt
