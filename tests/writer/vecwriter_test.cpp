// Vector blocks on hand-built statement lists: empty blocks, ALLOCATE and
// DEALLOCATE of temporaries, fill assignments, strip loops, PACK/UNPACK,
// IDENTIFY and the final names of temporaries.
#include "writer/vecwriter.h"

#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/tmptab.h"
#include "expr/sotb.h"
#include "core/order.h"
#include "writer/allocwriter.h"
#include "writer/identify.h"
#include "writer/tmpnames.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Fixture that fills the loop, order and temporary tables by hand. The helpers build on one
// another: loop() gives a loop its length, run() lists loops, and temp() makes an array whose
// extents come from such a run.
class VectorWriterTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetTmptab();
        resetOrderTable();
        resetTempNames();
        resetVectorWriter();
        OUTUNIT.clearText();
    }
    // Turns a flat list of token and pointer pairs into the 1-based arrays SOTADD takes. Position
    // 0 stays unused, which leaves room for 15 tokens.
    static int sotb(const test::TokPairs& toks) {
        int tok[16] = {}, pnt[16] = {};
        int n = 0;
        for (std::size_t i = 0; i + 1 < toks.size(); i += 2) {
            tok[++n] = toks[i];
            pnt[n] = toks[i + 1];
        }
        return SOTADD(n, tok, pnt);
    }
    // A loop whose vector length is the variable.
    static void loop(int L, int length) {
        DO(VL, L) = sotb({NIDENT, length});
        DO(PRB, L) = 0;
        // The count is only ever raised, so loops may be defined in any order.
        if (DOTB.count < L) DOTB.count = L;
    }
    // An order run of the loops; its position.
    static int run(const std::vector<int>& loops) {
        // A run is its length followed by the loop numbers. With fill at 0, run({1, 2}) stores 2,
        // 1, 2 in words 1 to 3, sets fill to 3 and returns 1.
        const int p = ORDT.fill + 1;
        ORDT.W[p] = static_cast<int>(loops.size());
        for (std::size_t k = 0; k < loops.size(); ++k) ORDT.W[p + 1 + static_cast<int>(k)] = loops[k];
        ORDT.fill = p + static_cast<int>(loops.size());
        return p;
    }
    // A named REAL array temporary over the run.
    static int temp(int order) {
        const int t = TMPENT(TMP_ARRAY_CLASS, TREAL, 0);
        TMPTAB.ORDER[t] = order;
        TMPTAB.MAP[t] = t;
        TMPUNM(-t);
        return t;
    }
    static std::vector<std::string> trimmed() {
        std::vector<std::string> out;
        // Leading blanks go, so the expected texts do not depend on the statement column. A line
        // of blanks alone would make substr throw, as there is no first character to find.
        for (const std::string& l : output()) out.push_back(l.substr(l.find_first_not_of(' ')));
        return out;
    }
};

// A directive does not count as content: VCNULL then returns the closing entry, so the caller can
// go on from there. With an assignment in the block it returns 0.
TEST_F(VectorWriterTest, BlockOfDirectivesOnlyIsSkipped) {
    const int b = entry(XBGNVB, 1);
    entry(XDIREC);
    const int e = entry(XENDVB, 1);
    EXPECT_EQ(VCNULL(b), e);
    const int b2 = entry(XBGNVB, 2);
    entry(XASSGN);
    entry(XENDVB, 2);
    EXPECT_EQ(VCNULL(b2), 0);
}

// The vector length of an opened block is rendered where the debug
// listing shows it; otherwise nothing of it is listed.
TEST_F(VectorWriterTest, VectorLengthListedInDebuggingModeOnly) {
    const int n = var("NLEN", TINT);
    loop(1, n);
    // A length of more than one token is rendered through its tree.
    DO(VL, 1) = sotb({NIDENT, n, NCONST, ic(1), NPLUS, 0});
    for (const bool debug : {false, true}) {
        resetVectorWriter();
        LSTUNIT.clearText();
        OPT.DBGMODE = OPT.LISTING = debug;
        const int b = entry(XBGNVB, 1);
        entry(XASSGN);
        entry(XENDVB, 1);
        // The cursor starts at the entry after the opener, here the assignment.
        int cursor = XIL.NXT[b];
        writeVectorEntry(b, XBGNVB, 1, 0, 0, 0, cursor);
        OPT.DBGMODE = OPT.LISTING = false;
        EXPECT_EQ(LSTUNIT.text().find(" DBG-SCB NLEN") != std::string::npos, debug);
        // The block must open in both rounds; the debug switches affect the listing and not the
        // state.
        EXPECT_TRUE(VWW.OPEN);
    }
}

// The two switches always hold opposite values, so a word tied to the wrong switch would fail in
// both rounds.
TEST_F(VectorWriterTest, AllocationAndBlockWordsFollowTheirSwitchesAtEachUnit) {
    for (const bool on : {true, false}) {
        OPT.ALLOCTEMPS = on;      // -ew
        OPT.LOOPOPTFIRST = !on;     // -ec
        resetVectorWriterUnit();
        EXPECT_EQ(VWW.ALLOCATE, on);
        EXPECT_EQ(VWW.EC, !on);
    }
}

// A unit left with blocks, strip blocks and vector lengths open: the next
// unit starts with every word fresh but the count of block temporaries.
TEST_F(VectorWriterTest, UnitStartClearsTheWordsALastUnitLeftOpen) {
    // With both switches off the reset leaves ALLOCATE and EC at their default values, which lets
    // the table below compare them with a fresh object.
    OPT.ALLOCTEMPS = false;
    OPT.LOOPOPTFIRST = false;
    VectorWriterWords& w = VWW;
    w.ALLOCATE = w.EC = w.ALLOCATED = w.VLACTIVE = w.OPEN = w.BLOCKOPERAND = true;
    w.CURLOOP = 3;
    w.DEPTH = 2;
    w.STACK[1] = 7;
    w.STACK[2] = 9;
    w.TFIRST = 4;
    w.TLAST = 5;
    w.BLOCKTEMPS = 6;
    w.STRIPOWNER = 2;
    w.STRIPLABEL = -1;
    w.SBDEPTH = 1;
    w.SBLABEL[1] = 100;
    w.INBLOCK = -1;
    w.VLTEXT = "N";
    w.VLSAVED = "M";
    w.VLDEPTH = 1;
    w.VLP2[1] = 8;
    resetVectorWriterUnit();
    const VectorWriterWords fresh{};
    // Flags and counts are all held as int so that one loop can compare them. The stacks are
    // covered through their depth words, and BLOCKTEMPS is the one row that expects the old value,
    // 6.
    const struct {
        const char* word;
        int now, expected;
    } words[] = {
        {"ALLOCATE", w.ALLOCATE, fresh.ALLOCATE},     {"EC", w.EC, fresh.EC},
        {"ALLOCATED", w.ALLOCATED, fresh.ALLOCATED},  {"CURLOOP", w.CURLOOP, fresh.CURLOOP},
        {"DEPTH", w.DEPTH, fresh.DEPTH},              {"TFIRST", w.TFIRST, fresh.TFIRST},
        {"TLAST", w.TLAST, fresh.TLAST},              {"BLOCKTEMPS", w.BLOCKTEMPS, 6},
        {"STRIPOWNER", w.STRIPOWNER, fresh.STRIPOWNER}, {"STRIPLABEL", w.STRIPLABEL, fresh.STRIPLABEL},
        {"SBDEPTH", w.SBDEPTH, fresh.SBDEPTH},        {"INBLOCK", w.INBLOCK, fresh.INBLOCK},
        {"VLDEPTH", w.VLDEPTH, fresh.VLDEPTH},        {"VLACTIVE", w.VLACTIVE, fresh.VLACTIVE},
        {"OPEN", w.OPEN, fresh.OPEN},                 {"BLOCKOPERAND", w.BLOCKOPERAND, fresh.BLOCKOPERAND},
    };
    for (const auto& c : words) EXPECT_EQ(c.now, c.expected) << c.word;
    EXPECT_TRUE(w.VLTEXT.empty());
    EXPECT_TRUE(w.VLSAVED.empty());
}

TEST_F(VectorWriterTest, AllocateOfTwoTemporaries) {
    const int n = var("N", TINT), m = var("M", TINT);
    loop(1, n);
    loop(2, m);
    // Extents follow the order run: loops 1 and 2 give (N,M), loop 1 alone gives (N).
    const int t1 = temp(run({1, 2})), t2 = temp(run({1}));
    VWW.ALLOCATE = true;
    int first = t1, last = t2;
    TDYALL(first, last);
    EXPECT_EQ(trimmed(), std::vector<std::string>{"ALLOCATE (R1V(N,M), R2V(N))"});
    OUTUNIT.clearText();
    // TDYDAL takes no arguments and finds the temporaries to free through TFIRST and TLAST.
    VWW.TFIRST = t1;
    VWW.TLAST = t2;
    TDYDAL();
    EXPECT_EQ(trimmed(), std::vector<std::string>{"DEALLOCATE (R1V, R2V)"});
}

// A block that ends under the zero-trip guard frees its temporaries only
// when its ALLOCATE ran; one that ends at its region's end frees them
// plainly.
TEST_F(VectorWriterTest, BlockEndFreesTemporariesOnlyWhereAllocated) {
    const int n = var("N", TINT);
    loop(1, n);
    const int t = temp(run({1}));
    VWW.ALLOCATE = true;
    for (const bool guarded : {true, false}) {
        OUTUNIT.clearText();
        // P3 carries two temporary numbers in one word, the first multiplied by 65536. Both are t
        // here, matching the range of one temporary set in TFIRST and TLAST.
        const int opener = entry(XBGNVB, 1, 0, t * 65536 + t);
        VWW.STACK[1] = opener;
        VWW.TFIRST = VWW.TLAST = t;
        entry(XENDVB, 1);
        // The XENDIF between the block's end and the region's end is what makes the block count as
        // guarded, and so brings in the ALLOCATED test.
        if (guarded) entry(XENDIF);
        int end = entry(XENDTR, 1);
        int a1 = 0, a2 = 0, allocated = 1, depth = 1, endop = 1, next = 0;
        TDYETB(a1, a2, allocated, depth, endop, end, next);
        EXPECT_EQ(trimmed(), std::vector<std::string>{guarded ? "IF (ALLOCATED(R1V)) DEALLOCATE (R1V)"
                                                              : "DEALLOCATE (R1V)"});
    }
}

TEST_F(VectorWriterTest, SkippedLoopHasNoExtent) {
    const int n = var("N", TINT), m = var("M", TINT);
    loop(1, n);
    loop(2, m);
    // This value takes loop 1 out of the shape: the run still names loops 1 and 2, but the array
    // is allocated as (M) instead of (N,M).
    DO(PRB, 1) = -10;
    const int t = temp(run({1, 2}));
    int first = t, last = t;
    TDYALL(first, last);
    EXPECT_EQ(trimmed(), std::vector<std::string>{"ALLOCATE (R1V(M))"});
}

TEST_F(VectorWriterTest, MembersGrowTheirOwnerAndAreFilled) {
    const int n = var("N", TINT), x = var("X", TREAL), y = var("Y", TREAL);
    loop(1, n);
    const int owner = temp(run({1}));
    // STOR packs the owner from bit 22 up, a number from bit 18 and a symbol in the low bits. For
    // the owner the number is the growth, so 11 turns the extent N into N+11.
    TMPTAB.STOR[owner] = (owner << 22) | (11 << 18);
    const int a = temp(run({1})), b = temp(run({1}));
    // For a member the number is its offset in the owner, and the fill goes to offset + 1: offset
    // 0 gives R1V(1) = X and offset 10 gives R1V(11) = Y.
    TMPTAB.STOR[a] = (owner << 22) | (0 << 18) | x;
    TMPTAB.STOR[b] = (owner << 22) | (10 << 18) | y;
    TMPTAB.REFW[a] = TMPTAB.REFW[b] = 1;
    int first = owner, last = b;
    TDYALL(first, last);
    EXPECT_EQ(trimmed(), (std::vector<std::string>{"ALLOCATE (R1V(N+11))", "R1V(1) = X", "R1V(11) = Y"}));
}

TEST_F(VectorWriterTest, PackAndUnpack) {
    const int a = var("A", TREAL, KARRAY), v = var("V", TREAL, KARRAY), k = var("MK", TLOGIC, KARRAY);
    TDYPCK(expr({NIDENT, v}), expr({NIDENT, a}), expr({NIDENT, k}));
    EXPECT_EQ(built(), "V = PACK(A, MASK=MK)");
    startStatement();
    // The target also appears as FIELD, because UNPACK takes the elements where the mask is false
    // from there. A therefore keeps its old values at those places.
    TDYUPK(expr({NIDENT, a}), expr({NIDENT, v}), expr({NIDENT, k}));
    EXPECT_EQ(built(), "A = UNPACK(V, MASK=MK, FIELD=A)");
}

TEST_F(VectorWriterTest, IdentifyOverSwappedLoops) {
    const int n = var("N", TINT), m = var("M", TINT);
    loop(1, n);
    loop(2, m);
    // Index names belong to loops and not to subscript positions. The runs {1, 2} and {2, 1}
    // therefore give (J1S,J2S) and (J2S,J1S), with J1S bounded by N in both.
    const int t1 = temp(run({1, 2})), t2 = temp(run({2, 1}));
    TMPTAB.IDRANK = 2;
    const int id = entry(XIDTFY, expr({NTEMP, -t1}), expr({NTEMP, -t2}));
    TMPPRE(id, id);
    TDYOID(id);
    EXPECT_EQ(built(), "IDENTIFY (R1V(J1S,J2S)=R2V(J2S,J1S), J1S=1:N, J2S=1:M)");
}

// Numbers run on across blocks: a belongs to block 1 and b to block 2, yet they get 2 and 3.
// Number 1 is passed over because the program already declares R1S.
TEST_F(VectorWriterTest, ScalarTemporariesNumberedPerType) {
    var("R1S", TREAL);
    const int a = TMPENT(1, TREAL, 0), b = TMPENT(1, TREAL, 0);
    DO(DO_TMPFST, 1) = a;
    DO(DO_TMPLST, 1) = a;
    DO(DO_TMPFST, 2) = b;
    DO(DO_TMPLST, 2) = b;
    DOTB.count = 2;
    const int first = entry(XBGNVB, 1);
    entry(XENDVB, 1);
    entry(XBGNVB, 2);
    const int last = entry(XENDVB, 2);
    TMPPRE(first, last);
    EXPECT_EQ(TMPTAB.SMAP[a], 2);  // R1S is a program name
    EXPECT_EQ(TMPTAB.SMAP[b], 3);
    EXPECT_EQ(TNW.THREE, "QQQ");
    // Once QQQ is a program name, the next TMPPRE has to move on to the following free one, QQR.
    var("QQQ", TINT);
    TMPPRE(first, first);
    EXPECT_EQ(TNW.THREE, "QQR");
}

}  // namespace
}  // namespace zolt
