#include "core/symtab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/symbits.h"
#include "core/xil.h"
#include "source/infiles.h"
#include "core/options.h"
#include "source/srcread.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/strref.h"
#include "core/tokens.h"
#include "core/gendecl.h"
#include "core/scope.h"
#include "support/fixture.h"
#include "support/messages.h"
#include "writer/names.h"

namespace zolt {
namespace {

class SymtabTest : public test::ZoltTest {
protected:
    void SetUp() override {
        test::ZoltTest::SetUp();
        resetSymtabUnit();
        test::holdMessages();
    }
    static int ref(const std::string& n, int block = 0) {
        return LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_REFERENCE, block);
    }
    static int decl(const std::string& n, int block = 0) {
        return LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_DECLARE, block);
    }
    static int find(const std::string& n, int block = 0) {
        return LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_FIND, block);
    }
    // Puts an SFTB list of the given token (or pointer) words at the next
    // free position and returns it.
    static int sftList(std::initializer_list<int> words, bool pointers = false) {
        int p = SFTB.next;
        SFTB.TOK[p] = static_cast<int>(words.size());
        int i = 1;
        for (int w : words) {
            (pointers ? SFTB.PNT : SFTB.TOK)[p + i] = w;
            if (pointers) SFTB.TOK[p + i] = NIDENT;
            ++i;
        }
        SFTB.next = p + i;
        return p;
    }
};

TEST_F(SymtabTest, FirstSymbolAndNameOfUnit) {
    EXPECT_EQ(symName(1), "I$");
    int a = ref("ALPHA");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(SYM.Npnt[a], 2);
    EXPECT_EQ(SYM.Nlen[a], 5);
    EXPECT_EQ(SYM.POOLCT, 3);  // two words for five characters
    EXPECT_EQ(symName(a), "ALPHA");
    EXPECT_EQ(SYM.Kd[a], KSCA);
    EXPECT_EQ(SYM.St[a], 1);
    EXPECT_EQ(SYM.Newer[a], -symHomeBucket("ALPHA", NBUCKET));
    EXPECT_EQ(SYM.HEAD[HEAD_MAIN][symHomeBucket("ALPHA", NBUCKET)], a);
}

TEST_F(SymtabTest, NewSymbolTakesLineFileScopeAndBucket) {
    XIL.CURLIN = 12;
    INF.INCDEP = 2;
    INF.FILNUM[2] = 5;
    INF.FILNUM[3] = 7;
    int a = ref("A", 4);
    EXPECT_EQ(SYM.Dline[a], 12);
    EXPECT_EQ(SYM.File[a], 5);
    EXPECT_EQ(SYM.Block[a], 4);
    EXPECT_EQ(SYM.Globl[a], 0);
    EXPECT_FALSE(symBit(1, a, BS1INTPR));
    SRC.CLOSEDINC = true;  // filed under the include file that just ended
    PSCOPE.CONTAINSPART = true;
    GDS.BUCKETREC = true;
    int b = ref("B");
    EXPECT_EQ(SYM.File[b], 7);
    EXPECT_TRUE(symBit(1, b, BS1INTPR));
    EXPECT_EQ(SYM.Globl[b], symHomeBucket("B", NBUCKET));
}

TEST_F(SymtabTest, ImplicitTypesByFirstCharacter) {
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"I", TINT},   {"NX", TINT},   {"kount", TINT}, {"A", TREAL}, {"HOT", TREAL},
                 {"ozone", TREAL}, {"$V", TREAL}, {"_U", TREAL},   {"1X", TUNTYPED}, {"%Q", TUNTYPED}};
    for (const Case& c : cases) {
        int s = ref(c.name);
        ASSERT_GT(s, 1) << c.name;
        EXPECT_EQ(SYM.Ty[s], c.type) << c.name;
        EXPECT_EQ(SYM.Dlen[s], 0) << c.name;
        EXPECT_EQ(SYM.St[s], 1) << c.name;
    }
}

TEST_F(SymtabTest, ImplicitPairsAndStorageClasses) {
    SYM.IMPTYA[charClass('C')] = TCHAR;
    SYM.IMPLNA[charClass('C')] = 7;
    SYM.IMPST[charClass('C')] = 3;
    SYM.IMPTYB[charClass('C')] = TLOGIC;
    int c = ref("CVAR");
    EXPECT_EQ(SYM.Ty[c], TCHAR);
    EXPECT_EQ(SYM.Dlen[c], 7);
    EXPECT_EQ(SYM.St[c], 3);
    PSCOPE.INTFBODY = true;
    int d = ref("CDUM", 1);
    EXPECT_EQ(SYM.Ty[d], TLOGIC);
    // A derived type as implicit type: the length names the structure.
    SYM.IMPTYA[charClass('D')] = TDERIV;
    SYM.IMPLNA[charClass('D')] = 40;
    PSCOPE.INTFBODY = false;
    int e = ref("DREC");
    EXPECT_EQ(SYM.Strcu[e], 40);
    EXPECT_EQ(SYM.Dlen[e], 0);
    // The unit's start brings the run's defaults back.
    resetSymtabUnit();
    EXPECT_EQ(SYM.IMPTYA[charClass('C')], TREAL);
    EXPECT_EQ(SYM.IMPLNA[charClass('C')], 0);
}

TEST_F(SymtabTest, NameFoundAgainInSameAndOuterScope) {
    int x = ref("X");
    EXPECT_EQ(ref("X"), x);
    EXPECT_EQ(find("X"), x);
    EXPECT_EQ(decl("X"), x);          // declaring in its own block finds it
    EXPECT_EQ(ref("X", 3), x);        // block 0 is visible from every block
    EXPECT_EQ(find("Y"), 0);
    EXPECT_EQ(SYM.SYMCNT, 2);

    // A declaration in block 2 shadows it there only.
    int x2 = decl("X", 2);
    EXPECT_GT(x2, x);
    EXPECT_EQ(SYM.Block[x2], 2);
    EXPECT_EQ(SYM.Actv[x2], x);
    EXPECT_EQ(SYM.Newer[x], x2);
    EXPECT_EQ(ref("X", 2), x2);
    EXPECT_EQ(ref("X", 0), x);
    // One name, one pool copy.
    EXPECT_EQ(SYM.Npnt[x2], SYM.Npnt[x]);
}

TEST_F(SymtabTest, InternalProcedureFindsHostBlocks) {
    int h = decl("V", 5);
    PSCOPE.INTPROC = true;
    PSCOPE.HOSTBLK = 5;
    EXPECT_EQ(ref("V", 6), h);
    PSCOPE.INTPROC = false;
    int v6 = ref("V", 6);
    EXPECT_NE(v6, h);
    EXPECT_EQ(SYM.Block[v6], 6);
}

TEST_F(SymtabTest, ScratchScopeCountsDownFrom19999) {
    int a = ref("A");
    GDS.GENMODE = true;
    SYM.IMPTYB[charClass('S')] = TINT8;
    int s1 = ref("S1");
    int s2 = ref("S2");
    int a2 = ref("A");
    EXPECT_EQ(s1, 19999);
    EXPECT_EQ(s2, 19998);
    EXPECT_EQ(a2, 19997);  // the scratch table does not see the main table's A
    EXPECT_EQ(SYM.SYMTOP, 19997);
    EXPECT_EQ(SYM.Ty[s1], TINT8);
    EXPECT_EQ(SYM.HEAD[HEAD_SCRATCH][symHomeBucket("S1", NBUCKET)], s1);
    GDS.GENMODE = false;
    EXPECT_EQ(ref("A"), a);
    EXPECT_EQ(ref("B"), 3);
    // Dropping the scratch symbols empties their heads.
    SYDROP(19999, 0);
    EXPECT_EQ(SYM.SYMTOP, SYM_MAX);
    EXPECT_EQ(SYM.HEAD[HEAD_SCRATCH][symHomeBucket("S1", NBUCKET)], -1);
}

// symName reads the name's words; words past the pool read as blanks, and a
// bad pool pointer or a length below 1 gives no name.
TEST_F(SymtabTest, SymNameAtThePoolsEnd) {
    SYM.POOL[POOL_MAX - 1] = 0x44434241;  // "ABCD"
    SYM.POOL[POOL_MAX] = 0x48474645;      // "EFGH"
    const int s = 5;
    // Written past the fill marks: move them, so the next reset clears it.
    SYM.POOLHIGH = POOL_MAX;
    SYM.SYMHIGH = std::max(SYM.SYMHIGH, s);
    const struct {
        int pool, length;
        std::string name;
    } cases[] = {
        {POOL_MAX - 1, 8, "ABCDEFGH"},
        {POOL_MAX - 1, 6, "ABCDEF"},
        {POOL_MAX - 1, 11, "ABCDEFGH   "},
        {POOL_MAX, 3, "EFG"},
        {POOL_MAX, 9, "EFGH     "},
        {POOL_MAX, 0, ""},
        {POOL_MAX, -2, ""},
        {0, 4, ""},
    };
    for (const auto& c : cases) {
        SYM.Npnt[s] = static_cast<std::int16_t>(c.pool);
        SYM.Nlen[s] = static_cast<std::int16_t>(c.length);
        EXPECT_EQ(symName(s), c.name) << c.pool << " " << c.length;
    }
}

TEST_F(SymtabTest, FullPoolGivesMessage11AndWritesNothing) {
    SYM.POOLCT = POOL_MAX - 1;  // one word left
    EXPECT_EQ(SYMADD("ABCDE", 5), -1);
    EXPECT_EQ(SYM.POOLCT, POOL_MAX - 1);
    int one = ref("ABCD");  // exactly one word: fits
    EXPECT_GT(one, 1);
    EXPECT_EQ(SYM.POOLCT, POOL_MAX);
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_EQ(ref("EFGH"), -1);
    EXPECT_TRUE(RUN.ABANDON);  // fatal message 11
    EXPECT_TRUE(test::held(11, "SYMBOL TABLE"));
    EXPECT_EQ(SYM.POOLCT, POOL_MAX);
    EXPECT_EQ(SYM.BKPNT[0], 0);
    EXPECT_EQ(find("EFGH"), 0);  // the bucket stayed empty
}

TEST_F(SymtabTest, FullSymbolTableGivesMessage11) {
    SYM.SYMCNT = SYM_LAST - 1;
    EXPECT_EQ(ref("P"), SYM_LAST);
    EXPECT_FALSE(RUN.ABANDON);
    EXPECT_EQ(ref("Q"), -1);
    EXPECT_TRUE(RUN.ABANDON);
    EXPECT_TRUE(test::held(11, "SYMBOL TABLE"));
    EXPECT_EQ(SYM.SYMCNT, SYM_LAST);
    // The name went into the pool and its bucket, but no symbol heads it.
    EXPECT_EQ(find("Q"), 0);
}

TEST_F(SymtabTest, ScratchAndBottomSymbolsNeverMeet) {
    SYM.SYMCNT = 19996;
    GDS.GENMODE = true;
    EXPECT_EQ(ref("T1"), 19999);
    EXPECT_EQ(ref("T2"), 19998);
    EXPECT_EQ(ref("T3"), 19997);
    EXPECT_EQ(ref("T4"), -1);
    GDS.GENMODE = false;
    RUN.ABANDON = false;
    EXPECT_EQ(ref("B1"), -1);  // 19997 belongs to the scratch scope
    EXPECT_TRUE(RUN.ABANDON);
    EXPECT_EQ(SYM.SYMCNT, 19996);
    EXPECT_EQ(SYM.Nlen[19997], 2);
    EXPECT_EQ(symName(19997), "T3");
}

TEST_F(SymtabTest, FullBucketsGiveMessage11EvenFromBucketOne) {
    int pool = SYMADD("TAKEN", 5);
    for (int b = 1; b <= NBUCKET; ++b) {
        noteBucket(b);
        SYM.BKPNT[b] = pool;
        SYM.BKLEN[b] = 5;
    }
    EXPECT_EQ(ref("NEW"), -1);
    EXPECT_TRUE(RUN.ABANDON);
    EXPECT_TRUE(test::held(11, "SYMBOL TABLE"));
    EXPECT_EQ(SYM.SYMCNT, 1);

    // A name whose home bucket is 1 never comes back to it while probing.
    std::string home1;
    for (int a = 'A'; a <= 'Z' && home1.empty(); ++a)
        for (int b = 'A'; b <= 'Z' && home1.empty(); ++b)
            for (int c = 'A'; c <= 'Z' && home1.empty(); ++c)
                for (int d = 'A'; d <= 'Z' && home1.empty(); ++d) {
                    std::string n{char(a), char(b), char(c), char(d)};
                    if (symHomeBucket(n, NBUCKET) == 1) home1 = n;
                }
    ASSERT_FALSE(home1.empty());
    RUN.ABANDON = false;
    EXPECT_EQ(ref(home1), -1);
    EXPECT_TRUE(RUN.ABANDON);
    // With bucket 1 alone taken, such a name goes to bucket 2.
    resetSymtabUnit();
    noteBucket(1);
    SYM.BKPNT[1] = SYMADD("TAKEN", 5);
    SYM.BKLEN[1] = 5;
    int s = ref(home1);
    EXPECT_EQ(SYM.Newer[s], -2);
}

TEST_F(SymtabTest, HashUsesFirst32CharactersButNamesCompareInFull) {
    std::string a(32, 'K'), b(32, 'K');
    a += "A";
    b += "B";
    EXPECT_EQ(symHomeBucket(a, NBUCKET), symHomeBucket(b, NBUCKET));
    int sa = ref(a), sb = ref(b);
    EXPECT_NE(sa, sb);
    EXPECT_EQ(ref(a), sa);
    EXPECT_EQ(SYM.Newer[sb], -(symHomeBucket(a, NBUCKET) + 1));
    EXPECT_EQ(symName(sa), a);
}

TEST_F(SymtabTest, HashRule) {
    // "AB": group 1 = ('A' * 1) * 8 + 'B' * 2.
    EXPECT_EQ(symHomeBucket("AB", NBUCKET), (65 * 8 + 66 * 2) % NBUCKET);
    // A sum that is a multiple of the modulus lands in bucket 2.
    EXPECT_EQ(symHomeBucket("", NBUCKET), 2);
}

TEST_F(SymtabTest, CaseOfNames) {
    int lower = ref("x");
    int upper = ref("X");
    EXPECT_NE(lower, upper);
    resetSymtabUnit();
    OPT.INCDECLS = true;  // same bucket
    OPT.CASESET = OPT.LOWERCASE = true;  // equal comparison
    lower = ref("x");
    EXPECT_EQ(ref("X"), lower);
    resetSymtabUnit();
    OPT.KEEPCASE = true;  // case-sensitive names: different buckets again
    lower = ref("x");
    EXPECT_NE(ref("X"), lower);
}

TEST_F(SymtabTest, RedeclarationWarnsAndLaterReferencesFindNewer) {
    int a = decl("A");
    setSymBit(2, a, BS2TYPED);
    int a2 = decl("A");
    EXPECT_NE(a2, a);
    EXPECT_EQ(ref("A"), a2);
    EXPECT_FALSE(RUN.SYNERR);  // warning 448 only
    EXPECT_TRUE(test::held(448, "A"));
    // A derived-type name used again is a syntax error (577).
    int t = decl("T");
    SYM.Kd[t] = KSTRUC;
    setSymBit(2, t, BS2TYPED);
    setSymBit(1, t, BS1MODSY);
    int t2 = decl("T");
    EXPECT_NE(t2, t);
    EXPECT_TRUE(RUN.SYNERR);
    EXPECT_TRUE(test::held(577, "T"));
    EXPECT_TRUE(symBit(1, t, BS1CHANGE));
    // Functions, subroutines and result variables are found, not redeclared.
    int f = decl("F");
    SYM.Kd[f] = KFUNC;
    setSymBit(2, f, BS2TYPED);
    EXPECT_NE(decl("F"), f);  // a typed function declared again: new symbol, no message
    EXPECT_FALSE(RUN.ABANDON);
    int g = decl("G");
    EXPECT_EQ(decl("G"), g);  // untyped: found
    EXPECT_NE(LKUPNM("G", 1, LK_ORDINARY, LK_NEW, 0), g);
}

TEST_F(SymtabTest, StructureNamesAndComponents) {
    // Mode 2, find only: a known name without a structure symbol makes one.
    int plain = LKUPNM("PT", 2, LK_STRUCTURE, LK_REFERENCE, 0);
    SYM.Kd[plain] = KSCA;
    int st = LKUPNM("PT", 2, LK_STRUCTURE, LK_FIND, 0);
    EXPECT_GT(st, plain);
    SYM.Kd[st] = KSTRUC;
    EXPECT_EQ(LKUPNM("PT", 2, LK_STRUCTURE, LK_REFERENCE, 0), st);
    int v = LKUPNM("PT", 2, LK_STRUCTURE, LK_NEW, 0);
    EXPECT_GT(v, st);
    SYM.Kd[v] = KSCA;
    EXPECT_EQ(LKUPNM("PT", 2, LK_STRUCTURE, LK_FIND, 0), st);
    // The main table knows nothing of the structure table's names.
    EXPECT_EQ(find("PT"), 0);

    // Components of the current structure.
    int cx = LKUPNM("CX", 2, LK_COMPONENT, LK_DECLARE, 0);
    int other = LKUPNM("CX", 2, LK_COMPONENT, LK_DECLARE, 0);
    EXPECT_NE(other, cx);
    SYM.Dlen[st] = static_cast<std::int16_t>(sftList({cx}, true));
    SYM.CURSTR = st;
    EXPECT_EQ(LKUPNM("CX", 2, LK_COMPONENT, LK_REFERENCE, 0), cx);
    // The component-list flag reads Strls instead of Dlen.
    SREF.CMPLIST = true;
    EXPECT_EQ(LKUPNM("CX", 2, LK_COMPONENT, LK_REFERENCE, 0), 0);
    EXPECT_TRUE(RUN.SYNERR);  // 445: no list in Strls
    RUN.SYNERR = false;
    SYM.Strls[st] = static_cast<std::int16_t>(sftList({other}, true));
    EXPECT_EQ(LKUPNM("CX", 2, LK_COMPONENT, LK_REFERENCE, 0), other);
    SREF.CMPLIST = false;
    // A component not in the list: a new one is made.
    int cy = LKUPNM("CY", 2, LK_COMPONENT, LK_DECLARE, 0);
    int cy2 = LKUPNM("CY", 2, LK_COMPONENT, LK_REFERENCE, 0);
    EXPECT_GT(cy2, cy);
    // A chain that loops back is an internal error.
    SYM.Actv[cy] = cy2;
    RUN.ABANDON = false;
    EXPECT_EQ(LKUPNM("CY", 2, LK_COMPONENT, LK_REFERENCE, 0), 0);
    EXPECT_TRUE(RUN.ABANDON);  // 486
    SYM.CURSTR = 0;
    EXPECT_EQ(LKUPNM("CX", 2, LK_COMPONENT, LK_REFERENCE, 0), 0);
    EXPECT_TRUE(RUN.SYNERR);  // 445
}

TEST_F(SymtabTest, LexerNamesAndSymbolsOutOfScopeArePassedOver) {
    int k = ref("KEY");
    SYM.NEWNAME = true;
    int kw = ref("KEY");  // structure table, always new
    SYM.NEWNAME = false;
    EXPECT_NE(kw, k);
    EXPECT_EQ(SYM.HEAD[HEAD_STRUCT][symHomeBucket("KEY", NBUCKET)], kw);

    int a = ref("A");
    int a2 = LKUPNM("A", 1, LK_ORDINARY, LK_NEW, 0);
    SYM.Kd[a2] = 24;
    EXPECT_EQ(ref("A"), a);
    EXPECT_EQ(find("A"), a2);  // find only does not pass over kind 24

    int b = ref("B");
    int b2 = LKUPNM("B", 1, LK_ORDINARY, LK_NEW, 0);
    setSymBit(1, b2, BS1NOTHR);
    EXPECT_EQ(find("B"), b);
    EXPECT_TRUE(symBit(1, b2, BS1CHANGE));
    // Without an older symbol a symbol out of scope is not found.
    int c = ref("C");
    setSymBit(1, c, BS1NOTHR);
    EXPECT_EQ(find("C"), 0);
    int c2 = ref("C");
    EXPECT_NE(c2, c);
}

TEST_F(SymtabTest, PrivateModuleSymbolsOutsideTheirModule) {
    int u = ref("UNIT");
    int p = ref("P");
    setSymBit(1, p, BS1PRIVT);
    PSCOPE.CURUNIT = u;
    EXPECT_EQ(find("P"), 0);
    SYM.Kd[u] = KMODULE;
    EXPECT_EQ(find("P"), p);
}

TEST_F(SymtabTest, HeadOnlyReturnsTheCandidate) {
    int x = ref("X");
    SYM.HEADONLY = true;
    EXPECT_EQ(find("X"), x);
    EXPECT_EQ(find("NOPE"), 0);
    int s = LKUPNM("S", 1, LK_COMPONENT, LK_DECLARE, 0);
    EXPECT_GT(s, 0);
    EXPECT_EQ(find("S"), -1);  // known name, no symbol in the main table
    SYM.HEADONLY = false;
}

TEST_F(SymtabTest, UtulkpTellsNewSymbols) {
    int n = UTULKP("NEWV", 4);
    EXPECT_LT(n, 0);
    EXPECT_EQ(UTULKP("NEWV", 4), -n);
    EXPECT_EQ(FNDSYM("NEWV", 4), -n);
}

TEST_F(SymtabTest, BlocksAndBlockLists) {
    int s = ref("S", 4);
    int l1 = sftList({2, 4, 6});
    int l2 = sftList({1, 3});
    int l3 = sftList({3, 7});
    EXPECT_TRUE(SYINBL(s, 4));
    EXPECT_FALSE(SYINBL(s, 2));
    EXPECT_TRUE(SYINBL(s, -l1));
    EXPECT_FALSE(SYINBL(s, -l2));
    SYM.Block[s] = static_cast<std::int16_t>(-l2);
    EXPECT_TRUE(SYINBL(s, 3));
    EXPECT_FALSE(SYINBL(s, 4));
    EXPECT_TRUE(SYINBL(s, -l3));   // share 3
    EXPECT_FALSE(SYINBL(s, -l1));
}

TEST_F(SymtabTest, SymbolsLeaveTheScope) {
    int outer = ref("V");
    int inner = decl("V", 3);
    int w = decl("W", 3);
    int cmp = LKUPNM("V", 1, LK_COMPONENT, LK_DECLARE, 3);
    SYM.Block[cmp] = 3;
    ZFRMSYMS(3);
    EXPECT_EQ(SYM.Actv[inner], -1);
    EXPECT_EQ(SYM.Actv[w], -1);
    EXPECT_EQ(SYM.Actv[cmp], -1);
    EXPECT_EQ(SYM.Newer[outer], -symHomeBucket("V", NBUCKET));
    EXPECT_EQ(ref("V", 3), outer);
    EXPECT_EQ(find("W", 3), 0);
    EXPECT_EQ(SYM.Kd[inner], KSCA);  // not cleared with a positive block

    int y = decl("Y", 5);
    ZFRMSYMS(-5);
    EXPECT_EQ(SYM.Kd[y], 0);
    EXPECT_EQ(SYM.Bits1[y], 1 << BS1NOTHR);

    int z = ref("Z");
    SYUNHK(z);
    EXPECT_EQ(find("Z"), 0);
}

TEST_F(SymtabTest, LeavingTheScopeTakesBucketsInOrderWhateverOrderTheyWereFilled) {
    // Clearing a derived-type dummy spares its type, which must therefore be
    // met after it: the type is made first, in a higher bucket.
    const std::string type = "TYPA";
    std::string dummy;
    for (char c = 'A'; c <= 'Z' && dummy.empty(); ++c)
        if (symHomeBucket(std::string("D") + c, NBUCKET) < symHomeBucket(type, NBUCKET)) dummy = std::string("D") + c;
    ASSERT_FALSE(dummy.empty());
    const int t = decl(type, 5);
    SYM.Kd[t] = KSTRUC;
    const int d = decl(dummy, 5);
    SYM.St[d] = 4;
    SYM.Ty[d] = TDERIV;
    SYM.Strcu[d] = t;
    ZFRMSYMS(-5);
    EXPECT_EQ(SYM.Kd[t], KSTRUC);
    EXPECT_TRUE(symBit(1, t, BS1SCRTH));
    EXPECT_EQ(find(type, 5), 0);
    EXPECT_EQ(find(dummy, 5), 0);
}

// Names of one length that differ in one character are other names, the
// second lookup of each included: the remembered bucket is keyed by every
// character, whichever of the name's words holds it.
TEST_F(SymtabTest, NamesDifferingInOneCharacterStayApart) {
    for (int n = 1; n <= 17; ++n) {
        resetSymtabUnit();
        const std::string base(static_cast<std::size_t>(n), 'A');
        const int first = ref(base);
        std::vector<int> seen{first};
        for (int i = 0; i < n; ++i) {
            std::string other = base;
            other[static_cast<std::size_t>(i)] = 'B';
            const int s = ref(other);
            EXPECT_EQ(std::count(seen.begin(), seen.end(), s), 0) << n << " at " << i;
            seen.push_back(s);
            EXPECT_EQ(ref(other), s) << n << " at " << i;
            EXPECT_EQ(find(other), s) << n << " at " << i;
            EXPECT_EQ(ref(base), first) << n << " at " << i;
        }
    }
}

TEST_F(SymtabTest, NamesOfEveryLengthAcrossPoolWords) {
    const std::string letters = "ABCDEFGHIJKLMNOPQ";
    for (std::size_t n = 1; n < letters.size(); ++n) {
        const std::string name = letters.substr(0, n);
        const int s = ref(name);
        EXPECT_EQ(symName(s), name) << n;
        EXPECT_EQ(ref(name), s) << n;
        // One character more or less is another name.
        EXPECT_NE(find(letters.substr(0, n + 1)), s) << n;
        if (n > 1) {
            EXPECT_NE(find(name.substr(0, n - 1)), s) << n;
        }
    }
    // A length past the text looks up the blank-padded name.
    const int padded = LKUPNM("PAD", 5, LK_ORDINARY, LK_REFERENCE, 0);
    EXPECT_EQ(symName(padded), "PAD  ");
    EXPECT_EQ(find("PAD  "), padded);
    EXPECT_EQ(find("PAD"), 0);
    // Only the name's own characters of its last pool word count.
    const int s = ref("ABCDE");
    SYM.POOL[SYM.Npnt[s] + 1] = static_cast<std::int32_t>((static_cast<std::uint32_t>('#') << 8) | 'E');
    EXPECT_EQ(find("ABCDE"), s);
}

TEST_F(SymtabTest, ClearingKeepsDummyArgumentsAndMarksTheirTypes) {
    int t = ref("TYP");
    SYM.Kd[t] = KSTRUC;
    int d = ref("D");
    SYM.St[d] = 4;
    SYM.Ty[d] = TDERIV;
    SYM.Strcu[d] = t;
    SYCLEAR(d);
    EXPECT_EQ(SYM.Kd[d], KSCA);
    EXPECT_EQ(SYM.Ty[d], TDERIV);
    EXPECT_EQ(SYM.St[d], 4);
    EXPECT_TRUE(symBit(1, d, BS1NOTHR));
    EXPECT_TRUE(symBit(1, t, BS1SCRTH));

    int r = ref("R");
    SYM.St[r] = 7;
    SYCLEAR(r);
    EXPECT_EQ(SYM.St[r], 7);

    int v = ref("VV");
    SYM.Ptkd[v] = 3;
    SYM.Intvl[v] = 9;
    setSymBit(2, v, BS2TYPED);
    SYM.Bits4[v] = 5;
    SYCLEAR(v);
    EXPECT_EQ(SYM.Kd[v] | SYM.Ty[v] | SYM.St[v] | SYM.Ptkd[v] | SYM.Intvl[v] | SYM.Bits2[v], 0);
    EXPECT_EQ(SYM.Bits1[v], 1 << BS1NOTHR);
    EXPECT_EQ(SYM.Bits4[v], 5);
    EXPECT_EQ(symName(v), "VV");
}

TEST_F(SymtabTest, CopyKeepsTheTargetsNameAndChain) {
    int a = ref("A");
    int b = ref("B", 2);
    SYM.Kd[a] = KARRAY;
    SYM.Ptkd[a] = 4;
    SYM.Bits3[a] = 8;
    SYM.File[a] = 2;
    SYM.Commn[a] = 77;
    SYM.Block[a] = 1;
    SYCOPY(a, b);
    EXPECT_EQ(SYM.Kd[b], KARRAY);
    EXPECT_EQ(SYM.Ptkd[b], 4);
    EXPECT_EQ(SYM.Bits3[b], 8);
    EXPECT_EQ(SYM.File[b], 2);
    EXPECT_EQ(SYM.Commn[b], 0);
    EXPECT_EQ(SYM.Block[b], 2);
    EXPECT_EQ(symName(b), "B");
}

TEST_F(SymtabTest, NamesFromThePool) {
    int s = ref("ABCDEFG");
    std::string buf;
    int len = -5;
    EXPECT_EQ(SYMPGET(s, buf, len), 0);
    EXPECT_EQ(buf, "ABCDEFG");
    EXPECT_EQ(len, 7);
    EXPECT_EQ(SYMGET(SYM.Npnt[s], buf, 8), 0);
    EXPECT_EQ(buf, "ABCDEFG ");  // the pool's blank padding
    SYM.Npnt[s] = 0;
    buf = "keep";
    EXPECT_EQ(SYMPGET(s, buf, len), -1);
    EXPECT_EQ(len, 7);
    EXPECT_EQ(buf, "keep");
    EXPECT_EQ(SYMXGET(POOL_MAX + 1, 3, buf), -1);

    int t = ref("Xy");
    EXPECT_TRUE(SYMEQL(t, "Xy", 2));
    OPT.CASESET = OPT.LOWERCASE = true;
    EXPECT_FALSE(SYMEQL(t, "XY", 2));  // never folds case
    EXPECT_FALSE(SYMEQL(t, "Xy ", 3));
}

TEST_F(SymtabTest, BitNameTable) {
    EXPECT_EQ(BITNAME(1, BS1SCRTH), "BS1SCRTH ");
    EXPECT_EQ(BITNAME(1, 21), "BS1CHANGE");
    EXPECT_EQ(BITNAME(1, 4), "         ");
    EXPECT_EQ(BITNAME(2, 14), "Reserved ");
    EXPECT_EQ(BITNAME(2, BS2TYPED), "BS2TYPED ");
    EXPECT_EQ(BITNAME(3, BS3DUMAR), "BS3DUMAR ");
    EXPECT_EQ(BITNAME(3, 31), "BS3ARRAY ");
    EXPECT_EQ(BITNAME(4, 10), BITNAME(4, 18));
    EXPECT_EQ(BITNAME(4, 16), "BS4F77PTR");
    EXPECT_EQ(BITNAME(4, 20), "BS4F77PTR");
    EXPECT_EQ(BITNAME(4, 28), "BS4DECLD ");
    EXPECT_EQ(BITNAME(4, 31), "         ");
    EXPECT_EQ(BITNAME(5, 25), "BS5      ");
    EXPECT_EQ(BITNAME(5, BS5SCRCM), "BS5SCRCM ");
    EXPECT_EQ(BITNAME(6, 2), "BS6VDESC ");
    EXPECT_EQ(BITNAME(6, 31), "BS6      ");
    EXPECT_EQ(BITNAME(1, 0), "         ");
    EXPECT_EQ(BITNAME(7, 1), "         ");
}

// The whole reset clears only what was filled since the last one: symbols
// made before a unit reset moved the count back, scratch symbols from the
// top, and symbols a caller reached by setting the count itself.
TEST_F(SymtabTest, WholeResetClearsEverythingFilledSinceTheLast) {
    const int early = ref("EARLY");
    SYM.Bits6[early] = 7;
    SYM.Mapno[early] = 1002;
    GDS.GENMODE = true;
    const int scratch = ref("S1");
    SYM.Commn[scratch] = 5;
    GDS.GENMODE = false;
    resetSymtabUnit();  // the count goes back, the fields stay
    const int later = ref("L");
    EXPECT_EQ(later, 2);
    SYM.SYMCNT = 600;
    SYM.Strcu[600] = 9;
    SYM.IMPTYA[3] = TINT8;
    resetSymtab();
    for (int s : {early, scratch, 600}) {
        EXPECT_EQ(SYM.Bits6[s], 0) << s;
        EXPECT_EQ(SYM.Mapno[s], 0) << s;
        EXPECT_EQ(SYM.Commn[s], 0) << s;
        EXPECT_EQ(SYM.Strcu[s], 0) << s;
        EXPECT_EQ(SYM.Nlen[s], 0) << s;
        EXPECT_EQ(SYM.Npnt[s], 0) << s;
    }
    EXPECT_EQ(SYM.POOL[2], 0);
    EXPECT_EQ(SYM.SYMCNT, 1);
    EXPECT_EQ(SYM.SYMTOP, SYM_MAX);
    EXPECT_EQ(SYM.POOLCT, 1);
    EXPECT_EQ(SYM.IMPTYA[3], TREAL);
    EXPECT_EQ(SYM.HEAD[HEAD_SCRATCH][symHomeBucket("S1", NBUCKET)], -1);
    EXPECT_EQ(symName(1), "I$");
    EXPECT_EQ(SYM.Ty[1], TINT);
    // The table works as after a fresh start.
    EXPECT_EQ(find("EARLY"), 0);
    EXPECT_EQ(ref("NEXT"), 2);
    EXPECT_EQ(SYM.Ty[2], TINT);
}

// The whole reset empties the buckets and the three head tables through the
// lists of buckets written, whichever way they were filled: each case must
// leave them as the load state has them: no name, every head empty.
TEST_F(SymtabTest, WholeResetLeavesEveryBucketAndHeadAsLoaded) {
    struct Case {
        const char* what;
        void (*fill)();
    };
    const Case cases[] = {
        {"main names, one unit reset between", [] {
             ref("OLD");
             resetSymtabUnit();
             ref("NEW");
             decl("OTHER", 2);
         }},
        {"structure names and components", [] {
             LKUPNM("PT", 2, LK_STRUCTURE, LK_REFERENCE, 0);
             LKUPNM("X", 1, LK_COMPONENT, LK_NEW, 0);
         }},
        {"generated-declaration heads", [] {
             GDS.GENMODE = true;
             ref("S1");
             ref("S2");
             GDS.GENMODE = false;
         }},
        {"generated-declaration list overflowed", [] {
             GDS.GENMODE = true;
             ref("S3");
             GDS.GENMODE = false;
             SYM.HEAD[HEAD_SCRATCH][7] = 3;
             SYM.SCRUSEDN = NBUCKET + 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fill();
        resetSymtab();
        EXPECT_EQ(SYM.BKUSEDN, 0);
        EXPECT_EQ(SYM.SCRUSEDN, 0);
        int differing = 0;
        for (int b = 0; b <= NBUCKET; ++b) {
            bool same = SYM.BKPNT[b] == 0 && SYM.BKLEN[b] == 0 && SYM.BKMARK[b] == 0;
            same = same && headOf(HEAD_STRUCT, b) == -1 && headOf(HEAD_MAIN, b) == -1 &&
                   headOf(HEAD_SCRATCH, b) == -1;
            if (!same && ++differing <= 3) ADD_FAILURE() << "bucket " << b;
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(ref("AFTER"), 2);
        resetSymtab();
    }
}

// A find or reference of a name already looked up answers as the full
// lookup of the main table would, on the same state, and changes the
// table alike: each case sets up the newest symbol of the name's bucket.
// The first symbol of a bucket in each head table, and the first after a
// whole and a unit reset, has no older namesake (Actv -1) and heads its
// bucket; a name in the main table is not seen from the structure table.
TEST_F(SymtabTest, FirstSymbolOfABucketHasNoOlderInEveryHeadTable) {
    struct Case {
        const char* what;
        int table;
        int (*make)(const std::string& name);
    };
    const Case cases[] = {
        {"main, reference", HEAD_MAIN, [](const std::string& n) { return ref(n); }},
        {"main, declared", HEAD_MAIN, [](const std::string& n) { return decl(n); }},
        {"main, new", HEAD_MAIN,
         [](const std::string& n) { return LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_NEW, 0); }},
        {"main, renamed", HEAD_MAIN,
         [](const std::string& n) {
             const int s = ref("TEMPNAME");
             return relinkSymbol(s, n) ? s : -1;
         }},
        {"structure", HEAD_STRUCT,
         [](const std::string& n) {
             return LKUPNM(n, static_cast<int>(n.size()), LK_STRUCTURE, LK_REFERENCE, 0);
         }},
        {"component", HEAD_STRUCT,
         [](const std::string& n) {
             return LKUPNM(n, static_cast<int>(n.size()), LK_COMPONENT, LK_NEW, 0);
         }},
        {"generated declarations", HEAD_SCRATCH,
         [](const std::string& n) {
             GDS.GENMODE = true;
             const int s = ref(n);
             GDS.GENMODE = false;
             return s;
         }},
    };
    for (const char* reset : {"whole", "unit"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " after a " + reset + " reset");
            ref("SEEN");  // a bucket of the main table in use
            if (std::string(reset) == "whole") resetSymtab(); else resetSymtabUnit();
            const int b = symHomeBucket("SEEN", NBUCKET);
            EXPECT_EQ(headOf(c.table, b), -1);
            const int s = c.make("SEEN");
            ASSERT_GT(s, 1);
            EXPECT_EQ(SYM.Actv[s], -1);
            EXPECT_EQ(SYM.Newer[s], -b);
            EXPECT_EQ(headOf(c.table, b), s);
            EXPECT_EQ(headTable(c.table)[b], s);
            if (c.table != HEAD_MAIN) {
                EXPECT_EQ(headOf(HEAD_MAIN, b), -1);
            }
            // A second symbol of the name goes over the first.
            if (c.table == HEAD_MAIN) {
                const int t = LKUPNM("SEEN", 4, LK_ORDINARY, LK_NEW, 0);
                EXPECT_EQ(SYM.Actv[t], s);
                EXPECT_EQ(SYM.Newer[s], t);
            }
            resetSymtab();
        }
    }
}

TEST_F(SymtabTest, RememberedNameAnswersAsTheFullLookup) {
    struct Case {
        const char* what;
        void (*setUp)(int older);  // given the name's first symbol
        int action;
        int block;
    };
    const Case cases[] = {
        {"plain reference", [](int) {}, LK_REFERENCE, 0},
        {"plain find", [](int) {}, LK_FIND, 0},
        {"reference from an inner block", [](int) {}, LK_REFERENCE, 3},
        {"newest made in an inner block",
         [](int) { SYM.Block[LKUPNM("NM", 2, LK_ORDINARY, LK_NEW, 3)] = 3; }, LK_REFERENCE, 0},
        {"lexer name on top", [](int) { SYM.Kd[LKUPNM("NM", 2, LK_ORDINARY, LK_NEW, 0)] = KKEYWORD; },
         LK_REFERENCE, 0},
        {"lexer name on top, find", [](int) { SYM.Kd[LKUPNM("NM", 2, LK_ORDINARY, LK_NEW, 0)] = KKEYWORD; },
         LK_FIND, 0},
        {"out of scope over an older", [](int) { setSymBit(1, LKUPNM("NM", 2, LK_ORDINARY, LK_NEW, 0), BS1NOTHR); },
         LK_REFERENCE, 0},
        {"out of scope alone", [](int older) { setSymBit(1, older, BS1NOTHR); }, LK_FIND, 0},
        {"private outside its module", [](int older) { setSymBit(1, older, BS1PRIVT); }, LK_REFERENCE, 0},
        {"interface body, variable", [](int) { PSCOPE.INTFBODY = true; }, LK_REFERENCE, 0},
        {"interface body, function", [](int older) { PSCOPE.INTFBODY = true; SYM.Kd[older] = KFUNC; },
         LK_REFERENCE, 0},
        {"interface body, result", [](int older) { PSCOPE.INTFBODY = true; SYM.St[older] = 7; }, LK_REFERENCE,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetSymtabUnit();
        PSCOPE.INTFBODY = false;
        PSCOPE.CURUNIT = ref("UNIT");
        const int older = ref("NM");
        c.setUp(older);
        const auto before = std::make_unique<Symtab>(SYM);
        const int full = LKUPSY(HEAD_MAIN, NBUCKET, "NM", 2, LK_ORDINARY, c.action, c.block);
        const auto afterFull = std::make_unique<Symtab>(SYM);
        SYM = *before;
        EXPECT_EQ(LKUPNM("NM", 2, LK_ORDINARY, c.action, c.block), full);
        EXPECT_EQ(SYM.SYMCNT, afterFull->SYMCNT);
        const int b = symHomeBucket("NM", NBUCKET);
        EXPECT_EQ(SYM.HEAD[HEAD_MAIN][b], afterFull->HEAD[HEAD_MAIN][b]);
        for (int s = 1; s <= SYM.SYMCNT; ++s) EXPECT_EQ(SYM.Bits1[s], afterFull->Bits1[s]) << "symbol " << s;
    }
    PSCOPE.INTFBODY = false;
}

// A name looked up again takes the bucket its last probe found; each of
// these would give the old bucket's symbol if that were kept too long.
TEST_F(SymtabTest, RememberedBucketsGoWithTheUnitTheNamesAndTheCaseSwitches) {
    // A unit's reset: the next unit's first name takes the same pool word,
    // in a bucket now held by another name.
    const int alpha = ref("ALPHA");
    const int home = -SYM.Newer[alpha];
    resetSymtabUnit();
    noteBucket(home);
    SYM.BKPNT[home] = SYMADD("TAKEN", 5);
    SYM.BKLEN[home] = 5;
    const int again = ref("ALPHA");
    EXPECT_EQ(symName(again), "ALPHA");
    EXPECT_EQ(-SYM.Newer[again], home + 1);

    // Names put in lower case in place: the upper-case name is no more.
    resetSymtabUnit();
    const int upper = ref("ABC");
    EXPECT_EQ(find("ABC"), upper);
    OPT.LOWERCASE = true;
    TDYCNV();
    EXPECT_EQ(symName(upper), "abc");
    EXPECT_EQ(find("ABC"), 0);

    // Folded hashing puts Abc and ABC in one chain; the case-blind compare
    // then finds Abc for ABC, though ABC was found in the next bucket before.
    resetSymtabUnit();
    OPT.LOWERCASE = false;
    OPT.INCDECLS = true;
    const int mixed = ref("Abc");
    const int capital = ref("ABC");
    ASSERT_NE(mixed, capital);
    const int mixedBucket = -SYM.Newer[mixed];
    EXPECT_EQ(-SYM.Newer[capital], mixedBucket + 1 > NBUCKET ? 2 : mixedBucket + 1);
    EXPECT_EQ(find("ABC"), capital);
    OPT.CASESET = OPT.LOWERCASE = true;
    EXPECT_EQ(find("ABC"), mixed);
    OPT.CASESET = OPT.LOWERCASE = false;
    EXPECT_EQ(find("ABC"), capital);
}

// A name's home bucket outlives the unit, but only for the case folding it
// was hashed under: each unit's first lookup probes from the home of the
// switches in force.
TEST_F(SymtabTest, HomeBucketKeptAcrossUnitsFollowsTheCaseFolding) {
    struct State {
        bool incdecls, keepcase;
    };
    const State states[] = {{false, false}, {true, false}, {false, false}, {true, true}, {true, false}};
    OPT.INCDECLS = true;
    const int folded = symHomeBucket("abc", NBUCKET);
    OPT.INCDECLS = false;
    ASSERT_NE(folded, symHomeBucket("abc", NBUCKET));
    for (const State& st : states) {
        SCOPED_TRACE(testing::Message() << "INCDECLS " << st.incdecls << " KEEPCASE " << st.keepcase);
        resetSymtabUnit();
        OPT.INCDECLS = st.incdecls;
        OPT.KEEPCASE = st.keepcase;
        const int s = ref("abc");
        EXPECT_EQ(-SYM.Newer[s], symHomeBucket("abc", NBUCKET));
        EXPECT_EQ(find("abc"), s);
    }
    OPT.INCDECLS = OPT.KEEPCASE = false;
}

}  // namespace
}  // namespace zolt
