// Generated variables no statement names: their stores go, their
// declarations are no longer asked for; everything a statement, a bound or
// the storage layout still needs stays.
#include "modernise/gendrop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/options.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "support/tables.h"

namespace zolt {
namespace {

class GenDropTest : public test::UnitTablesTest {
protected:
    int x = 0;
    void SetUp() override {
        UnitTablesTest::SetUp();
        resetSftb();
        resetAdtab();
        XILADD(XNOOP, 0, 0, 0);
        x = sym("X");
        SYM.CHKSYM = SYM.SYMCNT;
    }
    static int generated(int type = TINT) { return GETNID(-type); }
    static int name(int s) { return test::storeExpr({NIDENT, s}); }
    int assign(int left, const test::TokPairs& right) {
        XILADD(XASSGN, name(left), test::storeExpr(right), 0);
        return XIL.XILTAL;
    }
    static void end() { XILADD(XENDTK, 0, 0, 0); }
    static bool declared(int s) { return symBit(2, s, BS2NDDCL) && !symBit(4, s, BS4NODCL); }
    static bool listed(int e) {
        const std::vector<int> walk = test::xilWalk();
        return std::find(walk.begin(), walk.end(), e) != walk.end();
    }
};

TEST_F(GenDropTest, StoreOnlyCounterAndUnnamedIndexGo) {
    const int counter = generated(), index = generated(), read = generated(TLOGIC);
    const int store = assign(counter, {NCONST, CT_INT_ONE});
    const int use = assign(x, {NIDENT, read});
    end();
    EXPECT_EQ(DRPSTORE(), 1);
    EXPECT_FALSE(listed(store));
    EXPECT_TRUE(listed(use));
    EXPECT_EQ(DRPGNDCL(), 2);
    EXPECT_FALSE(declared(counter));
    EXPECT_FALSE(declared(index));
    EXPECT_TRUE(declared(read));
}

TEST_F(GenDropTest, StoreKeptWhenReadOrCalling) {
    const int counter = generated(), called = generated();
    const int f = sym("F");
    SYM.Kd[f] = KFUNC;
    const int first = assign(counter, {NCONST, CT_INT_ONE});
    const int again = assign(counter, {NIDENT, counter, NCONST, CT_INT_ONE, NPLUS, 0});
    const int call = assign(called, {TK_ARGCOUNT, 0, TK_FUNCREF, f});
    end();
    EXPECT_EQ(DRPSTORE(), 0);
    for (int e : {first, again, call}) EXPECT_TRUE(listed(e));
    DRPGNDCL();
    EXPECT_TRUE(declared(counter));
    EXPECT_TRUE(declared(called));
}

// The scan may stop once every droppable variable is named; a name met
// twice counts once, and names met only late in the list or only in a
// bound still keep their variable.
TEST_F(GenDropTest, NamesMetTwiceLateOrInBoundsAllCount) {
    const int early = generated(), late = generated(), bound = generated(), unread = generated();
    assign(x, {NIDENT, early});
    assign(x, {NIDENT, early, NIDENT, early, NPLUS, 0});
    const int store = assign(unread, {NCONST, CT_INT_ONE});
    for (int k = 0; k < 3; ++k) assign(x, {NCONST, CT_INT_ONE});
    assign(x, {NIDENT, late});
    const int tok[2] = {0, NIDENT}, pnt[2] = {0, bound};
    SFTADD(1, tok, pnt);
    end();
    EXPECT_EQ(DRPSTORE(), 1);
    EXPECT_FALSE(listed(store));
    EXPECT_EQ(DRPGNDCL(), 1);
    EXPECT_FALSE(declared(unread));
    for (int s : {early, late, bound}) EXPECT_TRUE(declared(s)) << symName(s);
}

TEST_F(GenDropTest, LayoutAndSourceVariablesStay) {
    struct Case {
        const char* what;
        void (*set)(int);
    };
    const Case cases[] = {
        {"in COMMON", [](int s) { SYM.St[s] = 2; }},
        {"in EQUIVALENCE", [](int s) { SYM.Equv[s] = 1; }},
        {"with an initial value", [](int s) { SYM.Intvl[s] = 5; }},
        {"ALLOCATABLE", [](int s) { setSymBit(2, s, BS2ALLOC); }},
        {"POINTER", [](int s) { setSymBit(2, s, BS2PNTRD); }},
        {"not made by the translator", [](int s) { clearSymBit(4, s, BS4ZLTID); }},
    };
    std::vector<int> made;
    for (const Case& c : cases) {
        made.push_back(generated());
        c.set(made.back());
    }
    // A bound of an array declaration names one more.
    const int bound = generated();
    const int tok[2] = {0, NIDENT}, pnt[2] = {0, bound};
    SFTADD(1, tok, pnt);
    end();
    EXPECT_EQ(DRPGNDCL(), 0);
    for (std::size_t k = 0; k < made.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        EXPECT_TRUE(symBit(2, made[k], BS2NDDCL));
    }
    EXPECT_TRUE(declared(bound));
}

TEST_F(GenDropTest, IndexOfATranslatedLoopGoesWhenNothingNamesIt) {
    // Four user variables declared in one type statement, each the index
    // of a loop that became array syntax; one is still read after, one is
    // in COMMON, one has a SAVE.
    OPT.OLDNEWMODE = true;
    const int gone = sym("I", TINT), read = sym("J", TINT), common = sym("K", TINT), saved = sym("L", TINT);
    for (int s : {gone, read, common, saved}) SYM.Kd[s] = KSCA, SYM.St[s] = 1;
    SYM.St[common] = 2;
    SYM.St[saved] = 3;
    DOTB.count = 5;
    int loop = 2;
    for (int s : {gone, read, common, saved}) {
        DO(INDX, loop) = s;
        DO(PRB, loop++) = PRB_OPTIMIZED;
    }
    XILADD(XDTYPE, test::storeExpr({NIDENT, gone, NCOMMA, 0, NIDENT, read, NCOMMA, 0, NIDENT, common, NCOMMA, 0,
                                    NIDENT, saved}),
           TINT, 0);
    assign(x, {NIDENT, read});
    end();
    DRPGNDCL();
    EXPECT_TRUE(symBit(4, gone, BS4NODCL));
    for (int s : {read, common, saved}) EXPECT_FALSE(symBit(4, s, BS4NODCL)) << symName(s);
    // Without Fortran 90 output the declarations are left alone.
    clearSymBit(4, gone, BS4NODCL);
    OPT.OLDNEWMODE = false;
    DRPGNDCL();
    EXPECT_FALSE(symBit(4, gone, BS4NODCL));
}

}  // namespace
}  // namespace zolt
