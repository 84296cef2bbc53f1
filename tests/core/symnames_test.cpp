/*
 * Checks how new symbols get their names and attributes: numbered from a type, copied from another
 * symbol, renamed, given an integer companion, or joined from a structure and a component. Each
 * test makes its source symbols by lookup, sets fields of the shared SYM table directly, calls the
 * routine and reads the result's fields back by symbol number. The numbers in the expected names
 * depend on which names are already in the table and, for names made by type, on the counters in
 * NIDC. Both are therefore reset before each test.
 */
#include "core/symnames.h"

#include <gtest/gtest.h>

#include <string>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "support/fixture.h"

namespace zolt {
namespace {

class SymnamesTest : public test::ZoltTest {
protected:
    void SetUp() override {
        test::ZoltTest::SetUp();
        resetSymtabUnit();
        resetNameCounters();
    }
    // Makes the symbol when the name is not yet known, so the tests use it both to create sources
    // and to occupy a name.
    static int ref(const std::string& n, int block = 0) {
        return LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_REFERENCE, block);
    }
    // Makes nothing and gives 0 for an unknown name, which lets a test show that an old name is
    // gone.
    static int find(const std::string& n) { return LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_FIND, 0); }
    // A rank-1 entry of extent n with bounds 1..n.
    static int vector(int n) {
        // The single dimension sits at index 1; index 0 is filler.
        std::int32_t pdim[3] = {0, ECINT(n)}, pstrt[3] = {0, CT_INT_ONE}, pend[3] = {0, ECINT(n)};
        std::int32_t pcum[3] = {};
        return ADDARR(-1, pdim, pstrt, pend, pcum);
    }
};

TEST_F(SymnamesTest, NamesByTypeSkipNamesInUse) {
    ref("J1");
    // With the count at 0 the first candidate is J1, which is taken, so J2 is made and the count
    // becomes 1. The next candidate is again J2, so J3 follows and the count is 2, not 3.
    int a = GETNID(-TINT);
    EXPECT_EQ(symName(a), "J2");
    int b = GETNID(-TINT);
    EXPECT_EQ(symName(b), "J3");  // the counter counts names made: 2, and J2 is taken
    EXPECT_EQ(NIDC.NIDCNT[TINT], 2);
    EXPECT_EQ(SYM.Ty[a], TINT);
    EXPECT_EQ(SYM.Kd[a], KSCA);
    EXPECT_EQ(SYM.St[a], 1);
    EXPECT_TRUE(symBit(2, a, BS2NDDCL));
    EXPECT_TRUE(symBit(4, a, BS4ZLTID));
    struct Case {
        int type;
        const char* name;
    } cases[] = {{TREAL, "R1"}, {TLOGIC, "L1"}, {TCHAR, "A1"}, {TDBLCX, "X1"}, {TINT8, "G1"},
                 {TEXTCX, "W1"}};
    // Each of these types starts at 1 although two integer names were made before: the counters
    // are kept per type.
    for (const Case& c : cases) EXPECT_EQ(symName(GETNID(-c.type)), c.name);
    // Derived type: named U, not counted, no declaration mark.
    int u = GETNID(-TDERIV);
    EXPECT_EQ(symName(u), "U1");
    EXPECT_FALSE(symBit(2, u, BS2NDDCL));
    EXPECT_EQ(NIDC.NIDCNT[TDERIV], 0);
}

TEST_F(SymnamesTest, CopiesOfSymbols) {
    int a = ref("A", 2);
    SYM.Kd[a] = KARRAY;
    SYM.Ptkd[a] = 7;
    SYM.Dlen[a] = 3;
    setSymBit(1, a, BS1MODSY);
    setSymBit(1, a, BS1VOLAT);
    // A bit set only in the source: the copy's Bits4 must hold its own mark alone, so this word is
    // not inherited.
    SYM.Bits4[a] = 1 << 3;
    int c1 = GETNID(a);
    EXPECT_EQ(symName(c1), "A1");
    EXPECT_EQ(SYM.Kd[c1], KARRAY);
    EXPECT_EQ(SYM.Ptkd[c1], 7);
    // Ptsave comes from the source's Ptkd; the test never sets the source's Ptsave.
    EXPECT_EQ(SYM.Ptsave[c1], 7);
    EXPECT_EQ(SYM.Dlen[c1], 3);
    EXPECT_EQ(SYM.Block[c1], 2);
    EXPECT_FALSE(symBit(1, c1, BS1MODSY));
    EXPECT_TRUE(symBit(1, c1, BS1VOLAT));
    EXPECT_EQ(SYM.Bits4[c1], 1 << BS4ZLTID);
    EXPECT_EQ(symName(GETNID(a)), "A2");  // copies always start at 1
    // A component of a structure takes its type's letter.
    int comp = ref("B%C");
    SYM.Ty[comp] = TDERIV;
    SYM.Strcu[comp] = 2;
    SYM.Strcr[comp] = 3;
    EXPECT_EQ(symName(GETNID(comp)), "U1");
    SYM.Ty[comp] = TUNTYPED;
    EXPECT_EQ(symName(GETNID(comp)), "S1");
    // The current block serves a source of block 0.
    SYM.CURBLK = 4;
    int z = ref("Z", 0);
    EXPECT_EQ(SYM.Block[GETNID(z)], 4);
}

TEST_F(SymnamesTest, CandidateThatIsAnIntrinsicIsSkipped) {
    // MAX1 and AMIN1 are intrinsic names: the copies take the next numbers.
    EXPECT_EQ(symName(GETNID(ref("MAX"))), "MAX2");
    EXPECT_EQ(symName(GETNID(ref("AMIN"))), "AMIN2");
    EXPECT_EQ(symName(GETNID(ref("TAB"))), "TAB1");
}

TEST_F(SymnamesTest, FullTableGivesMinusOne) {
    SYM.SYMCNT = SYM_LAST;
    EXPECT_EQ(GETNID(-TINT), -1);
    EXPECT_TRUE(RUN.ABANDON);
    // A failed attempt uses up no number.
    EXPECT_EQ(NIDC.NIDCNT[TINT], 0);
}

TEST_F(SymnamesTest, RenamedSymbolIsFoundUnderItsNewNameOnly) {
    const int s = ref("SUM");
    ref("SUM1");
    const int b = ref("B");
    ASSERT_TRUE(renameWithNumber(s));
    EXPECT_EQ(symName(s), "SUM2") << "SUM1 is taken";
    EXPECT_EQ(find("SUM2"), s);
    EXPECT_EQ(find("SUM"), 0);
    EXPECT_EQ(find("B"), b);
    // An older symbol further down its name's chain: the newer keeps the name.
    const int older = ref("TOT");
    // LK_NEW forces a second TOT above the first, so the rename has to take a symbol out from
    // under the head of its chain.
    const int newer = LKUPNM("TOT", 3, LK_ORDINARY, LK_NEW, 0);
    ASSERT_NE(older, newer);
    ASSERT_TRUE(renameWithNumber(older));
    EXPECT_EQ(symName(older), "TOT1");
    EXPECT_EQ(find("TOT"), newer);
    EXPECT_EQ(find("TOT1"), older);
    EXPECT_LE(SYM.Actv[newer], 0) << "the old chain ends at the newer symbol";
    // Links that do not hold change nothing.
    SYM.Newer[b] = static_cast<std::int16_t>(s);
    EXPECT_FALSE(relinkSymbol(b, "C"));
    EXPECT_EQ(symName(b), "B");
}

TEST_F(SymnamesTest, IntegerCompanions) {
    int p = ref("PAD");
    SYM.Ty[p] = TREAL;
    // With all bits set in the source, any bit copied by mistake would show in the companion.
    SYM.Bits1[p] = SYM.Bits2[p] = -1;
    int is = GETNIDIS(p);
    EXPECT_EQ(SYM.Ty[is], TINT);
    EXPECT_EQ(SYM.Bits1[is], 0);
    EXPECT_EQ(SYM.Bits2[is], 1 << BS2NDDCL);
    EXPECT_EQ(SYM.Bits4[is], (1 << BS4ZLTID) | (1 << BS4PADIM18));

    int k = ref("ARR", 3);
    SYM.Kd[k] = KARRAY;
    int s = GETNIDS(k);
    EXPECT_EQ(symName(s), "ARR$");
    EXPECT_EQ(SYM.Block[s], 3);
    EXPECT_EQ(SYM.Kd[s], KSCA);
    EXPECT_TRUE(symBit(2, s, BS2PNTRD));
    EXPECT_EQ(SYM.Bits4[s], (1 << BS4ZLTID) | (1 << BS4F77PTR20));
    // A second call does not reuse the existing ARR$, so a caller that wants one companion per
    // array must keep the number it got.
    EXPECT_NE(GETNIDS(k), s);  // always a new symbol

    int ar = GETNIDAR(k);
    EXPECT_EQ(symName(ar), "ARR$$");
    EXPECT_EQ(SYM.Kd[ar], KARRAY);
    EXPECT_EQ(SYM.Ty[ar], TINT);
}

TEST_F(SymnamesTest, NameAsCells) {
    int s = ref("ABCDE");
    Cell cells[8];
    int len = 0;
    // The symbol is passed as a negative number. The cells after the fifth read as blanks, so the
    // end of the name is given by len.
    ADDNAM(-s, cells, len);
    EXPECT_EQ(len, 5);
    EXPECT_EQ(cells[0], cellOf('A'));
    EXPECT_EQ(cells[4], cellOf('E'));
    EXPECT_EQ(cells[5], cellOf(' '));
    EXPECT_EQ(cells[7], cellOf(' '));
}

TEST_F(SymnamesTest, JoinedSymbols) {
    int a = ref("REC");
    int b = ref("FLD");
    SYM.Ty[a] = TDERIV;
    SYM.St[a] = 2;
    SYM.Ty[b] = TDBLPR;
    SYM.Dlen[b] = 5;
    SYM.Intvl[b] = 44;
    setSymBit(3, a, BS3DCPRM);
    // Without a structure symbol the result is a negative code, not a symbol.
    EXPECT_EQ(UTCATSYM(0, b, LK_REFERENCE), -6);
    int n = UTCATSYM(a, b, LK_REFERENCE);
    EXPECT_EQ(symName(n), "REC%FLD");
    EXPECT_EQ(SYM.Ty[n], TDBLPR);
    EXPECT_EQ(SYM.Dlen[n], 5);
    // Type and length come from the component, but the storage class comes from the structure.
    EXPECT_EQ(SYM.St[n], 2);
    EXPECT_EQ(SYM.Strcu[n], a);
    EXPECT_EQ(SYM.Strcr[n], b);
    EXPECT_EQ(SYM.Intvl[n], 0);
    EXPECT_FALSE(symBit(1, n, BS1PRIVT));
    EXPECT_FALSE(symBit(3, n, BS3DCPRM));
    EXPECT_EQ(UTCATSYM(a, b, LK_REFERENCE), n);
    setSymBit(3, a, BS3VAXST);
    // Intvl is carried over only once the structure has this bit, even though the same call found
    // the joined symbol before.
    EXPECT_EQ(SYM.Intvl[UTCATSYM(a, b, LK_REFERENCE)], 44);
    // A PRIVATE part makes the joined symbol PRIVATE (and, outside a module,
    // hidden from the next lookup).
    setSymBit(1, b, BS1PRIVT);
    int p = UTCATSYM(a, b, LK_NEW);
    EXPECT_TRUE(symBit(1, p, BS1PRIVT));
    EXPECT_NE(UTCATSYM(a, b, LK_REFERENCE), p);
}

TEST_F(SymnamesTest, JoinedArrayHasComponentDimensionFirst) {
    int a = ref("A");
    int b = ref("B");
    SYM.Kd[a] = SYM.Kd[b] = KARRAY;
    SYM.Ptkd[a] = static_cast<std::int16_t>(vector(10));
    SYM.Ptkd[b] = static_cast<std::int16_t>(vector(3));
    int n = UTCATSYM(a, b, LK_REFERENCE);
    int e = SYM.Ptkd[n];
    ASSERT_GT(e, 0);
    EXPECT_EQ(SYM.Kd[n], KARRAY);
    EXPECT_EQ(NDIM(e), 2);
    EXPECT_EQ(ctValue(ADTAB.PDIM[e + 1]), 3);
    EXPECT_EQ(ctValue(ADTAB.PDIM[e + 2]), 10);
    // The 3 component elements lie together, so one step in the second dimension passes over 3,
    // and the whole is 3 * 10 = 30.
    EXPECT_EQ(ctValue(ADTAB.PCUM[e + 2]), 3);
    EXPECT_EQ(ctValue(SIZE(e)), 30);
    // Only the component an array: its dimensions.
    int c = ref("C");
    int n2 = UTCATSYM(c, b, LK_REFERENCE);
    // With a scalar structure no new entry is built: both symbols share one, and a change to it
    // would show in both.
    EXPECT_EQ(SYM.Ptkd[n2], SYM.Ptkd[b]);
    EXPECT_EQ(SYM.Kd[n2], KARRAY);
    // A pointer component of a pointer structure keeps the structure's shape.
    setSymBit(2, a, BS2ALLOC);
    setSymBit(2, b, BS2PNTRD);
    // LK_NEW is needed because A%B already exists from the first part with the two-dimensional
    // shape.
    int n3 = UTCATSYM(a, b, LK_NEW);
    EXPECT_EQ(SYM.Ptkd[n3], SYM.Ptkd[a]);
    EXPECT_TRUE(symBit(3, n3, BS3ASSSHP));
    EXPECT_TRUE(symBit(2, n3, BS2PNTRD));
    EXPECT_FALSE(symBit(3, n3, BS3PTSTR));
}

TEST_F(SymnamesTest, OverlongJoinedNameIsCut) {
    std::string longName(300, 'L');
    int a = ref(longName);
    int b = ref(std::string(300, 'M'));
    int n = UTCATSYM(a, b, LK_REFERENCE);
    // The full name would be 300 + 1 + 300 = 601 characters.
    EXPECT_EQ(SYM.Nlen[n], JOINED_NAME_MAX);
}

TEST_F(SymnamesTest, Lowercase) {
    std::string t = "AbC9_Z";
    // The count of 5 stops before the Z at index 5; the digit and the underscore stay as they are.
    MAKLOWER(t, 5);
    EXPECT_EQ(t, "abc9_Z");
}

}  // namespace
}  // namespace zolt
