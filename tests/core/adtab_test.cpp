// The array dimension table: entries, dimension references, subscript
// lists, linearised subscripts, redimensioning and automatic arrays.
#include "core/adtab.h"
#include "expr/treeedit.h"

#include <string>
#include <vector>

#include "core/common.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "support/messages.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "flow/udtab.h"
#include "core/artb.h"
#include "support/fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::exprTokens;
using Toks = test::TokPairs;

// Exercises the array dimension table and the routines that use it, from storing extents and
// bounds to rewriting subscripts, growing arrays and adding call arguments. A test fills the
// global tables through the helpers here, runs a routine and then reads the tables straight back.
// Token strings are 1-based, with a token and its pointer side by side in two arrays; the helpers
// flatten them into pair lists so that a whole result is compared at once. Derived fixtures reuse
// these helpers for redimensioning and for the expression tree. Order matters inside a test, since
// later calls see what earlier ones left in the tables.
class AdtabTest : public test::UnitTablesTest {
protected:
    // Gives the constant's table index, not its value. Expected lists compare c(5) with an index
    // the tested code produced, so equal constants have to share one index; plain values are read
    // back with ctValue.
    static int c(int v) { return ECINT(v); }
    // An entry for constant extents and lower bounds.
    static int entry(std::vector<int> extents, std::vector<int> lowers) {
        // Slot 0 is unused, so eight slots hold up to seven dimensions. The ends stay zero here
        // and UTADAR works them out: extent 10 from lower bound 0 ends at 9.
        std::int32_t pdim[8] = {}, pstrt[8] = {}, pend[8] = {};
        for (std::size_t d = 0; d < extents.size(); ++d) {
            pdim[d + 1] = c(extents[d]);
            pstrt[d + 1] = c(lowers[d]);
        }
        return UTADAR(pdim, pstrt, pend, static_cast<int>(extents.size()));
    }
    static int array(const std::string& n, std::vector<int> extents, int type = TREAL) {
        // Turns the symbol into an array by hand: the kind is set and Ptkd points to its dimension
        // entry. Lower bounds are all 1, so each extent is also the upper bound.
        const int s = sym(n, type);
        SYM.Kd[s] = KARRAY;
        SYM.Ptkd[s] = static_cast<std::int16_t>(entry(extents, std::vector<int>(extents.size(), 1)));
        return s;
    }
    // A 1-based token string from pairs, closed by NEOL.
    struct Str {
        // The leading zero fills slot 0, so the first token lands at index 1.
        std::vector<std::int32_t> tok{0}, pnt{0};
        explicit Str(const Toks& t) {
            for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
                tok.push_back(t[i]);
                pnt.push_back(t[i + 1]);
            }
            tok.push_back(NEOL);
            pnt.push_back(0);
            // Eight spare slots let a routine insert tokens in place without running past the
            // vectors; TKADSB, for one, lengthens a string by two.
            tok.resize(tok.size() + 8, 0);
            pnt.resize(pnt.size() + 8, 0);
        }
        // Counts the pairs only, leaving out the closing NEOL.
        int n(const Toks& t) const { return static_cast<int>(t.size() / 2); }
    };
    static Toks rpn() {
        Toks out;
        // RT is the index of the last token in use, so the loop includes it; an empty buffer has
        // RT 0 and gives an empty list.
        for (int k = 1; k <= RPNBUF.RT; ++k) {
            out.push_back(RPNBUF.RPN[k]);
            out.push_back(RPNBUF.RPP[k]);
        }
        return out;
    }
    static Toks sftb(int ref) {
        // With slot 0 unused, the stored string may have at most 63 tokens.
        std::int32_t t[64], p[64];
        int n = 0;
        ARDTKS(ref, t, p, n);
        Toks out;
        for (int k = 1; k <= n; ++k) {
            out.push_back(t[k]);
            out.push_back(p[k]);
        }
        return out;
    }
};

TEST_F(AdtabTest, EqualDimensionsShareAnEntry) {
    const int a = entry({10, 20}, {1, 1}), b = entry({10, 20}, {1, 1}), z = entry({10, 20}, {0, 1});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, z);
    EXPECT_EQ(NDIM(a), 2);
    EXPECT_EQ(ctValue(ADTAB.PEND[a + 1]), 10);
    EXPECT_EQ(ctValue(ADTAB.PEND[a + 2]), 20);
    // Same extents, other lower bound: 0 + 10 - 1 = 9, which is why z cannot share the entry of a.
    EXPECT_EQ(ctValue(ADTAB.PEND[z + 1]), 9);
    // PCUM holds the step of each dimension: 1 for the first, 10 for the second. The product of
    // all extents, 10 * 20 = 200, is the size.
    EXPECT_EQ(ADTAB.PCUM[a + 1], CT_INT_ONE);
    EXPECT_EQ(ctValue(ADTAB.PCUM[a + 2]), 10);
    EXPECT_EQ(ctValue(SIZE(a)), 200);
    // The slot after the last entry must show zero dimensions, which marks the end of the table.
    EXPECT_EQ(NDIM(ADTAB.next), 0);

    std::int32_t pdim[3] = {0, c(10), c(20)}, pstrt[3] = {0, c(1), c(1)}, pend[3] = {0, c(10), c(20)};
    // One slot more than the dimensions need, because the total size is returned behind the last
    // step, here in pcum[3].
    std::int32_t pcum[4] = {};
    EXPECT_EQ(ADDARR(-2, pdim, pstrt, pend, pcum), a);
    EXPECT_EQ(ctValue(pcum[3]), 200);
    // With a size of its own, only an entry of equal size is shared.
    EXPECT_NE(ADDARR2(2, pdim, pstrt, pend, pcum, c(7)), a);
    EXPECT_EQ(ADDARR2(2, pdim, pstrt, pend, pcum, c(200)), a);
}

TEST_F(AdtabTest, AdjustableExtentsBecomeStrings) {
    const int n = sym("N", TINT);
    std::int32_t t[2] = {0, NIDENT}, p[2] = {0, n};
    const int ref = ARDNEW(1, t, p);
    // Stored strings have negative references and constants do not, so one dimension slot can hold
    // either kind.
    ASSERT_LT(ref, 0);
    EXPECT_EQ(sftb(ref), (Toks{NIDENT, n}));
    std::int32_t pdim[3] = {0, ref, c(3)}, pstrt[3] = {0, c(0), c(1)}, pend[3] = {};
    const int e = UTADAR(pdim, pstrt, pend, 2);
    ASSERT_GT(e, 0);
    // Bounds and sizes come back cleaned: N + 0 - 1 is N - 1, N * 1 is N.
    EXPECT_EQ(sftb(ADTAB.PEND[e + 1]), (Toks{NIDENT, n, NCONST, CT_INT_ONE, NMINUS, 0}));
    EXPECT_EQ(ctValue(ADTAB.PEND[e + 2]), 3);
    EXPECT_EQ(sftb(ADTAB.PCUM[e + 2]), (Toks{NIDENT, n}));
    EXPECT_EQ(sftb(SIZE(e)), (Toks{NCONST, c(3), NIDENT, n, NTIMES, 0}));
    // Assumed size: the last extent is an expression of its own; the size too.
    std::int32_t t2[2] = {0, NDUM3}, p2[2] = {0, -2};
    std::int32_t pdim2[3] = {0, c(4), ARDNEW(1, t2, p2)}, pstrt2[3] = {0, c(1), c(1)}, pend2[3] = {};
    const int star = UTADAR(pdim2, pstrt2, pend2, 2);
    EXPECT_EQ(sftb(SIZE(star)), (Toks{NDUM3, -2, NCONST, c(4), NTIMES, 0}));

    std::int32_t tok[64], pnt[64];
    // Starts at -1 so that a call which leaves the length alone cannot pass for one that set it.
    int len = -1;
    ADEXTK(e, 1, tok, pnt, len);
    EXPECT_EQ(len, 1);
    EXPECT_EQ(tok[1], NIDENT);
    ADEXTK(e, 2, tok, pnt, len);
    EXPECT_EQ(len, 1);
    EXPECT_EQ(pnt[1], c(3));
    // The entry has two dimensions; asking for a third gives an empty string, not an error.
    ADEXTK(e, 3, tok, pnt, len);
    EXPECT_EQ(len, 0);

    const int a = sym("A");
    SYM.Ptkd[a] = static_cast<std::int16_t>(e);
    // Writes A(N,3) in source order, six tokens. These are the extents, not the upper bounds: the
    // first bound is N - 1 and would take three tokens instead of one.
    UTARD2EX(a, len, tok, pnt);
    ASSERT_EQ(len, 6);
    EXPECT_EQ(tok[1], NIDENT);
    EXPECT_EQ(pnt[1], a);
    EXPECT_EQ(tok[2], NLPRN);
    EXPECT_EQ(tok[3], NIDENT);
    EXPECT_EQ(tok[4], NCOMMA);
    EXPECT_EQ(tok[5], NCONST);
    EXPECT_EQ(tok[6], NRPRN);
}

TEST_F(AdtabTest, AFullTableGivesNoEntry) {
    // Moving the free position close to the end avoids filling the table first. The zero count
    // below marks the slot as the end, as the search for an equal entry expects.
    ADTAB.next = 995;
    NDIM(995) = 0;
    EXPECT_EQ(entry({5, 6, 7, 8, 9}, {1, 1, 1, 1, 1}), 0);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "ADTAB"), 1);
    std::int32_t pdim[2] = {0, c(5)}, pstrt[2] = {0, c(1)}, pend[2] = {0, c(5)}, pcum[3] = {};
    // Now even one dimension does not fit, and ADDARR reports it itself. The free position must
    // stay where it was after the refusal.
    ADTAB.next = 999;
    EXPECT_EQ(ADDARR(-1, pdim, pstrt, pend, pcum), 0);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "ADDARR"), 1);
    EXPECT_EQ(ADTAB.next, 999);
}

TEST_F(AdtabTest, SubscriptLists) {
    // A ( B ( 1 , 2 ) , 3 )
    const Toks list{NIDENT, 5, NLPRN, 0, NIDENT, 6, NLPRN, 0, NCONST, 1, NCOMMA, 0, NCONST, 1,
                    NRPRN, 0, NCOMMA, 0, NCONST, 1, NRPRN, 0};
    Str s(list);
    int count = 0, first[8], last[8];
    // The results are token positions. B(1,2) runs from 3 to 8, because the comma at 6 lies inside
    // inner parentheses and does not split the list; the second subscript is the single token 10.
    ARYSUBDL(s.n(list), s.tok.data(), count, first, last);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first[1], 3);
    EXPECT_EQ(last[1], 8);
    EXPECT_EQ(first[2], 10);
    EXPECT_EQ(last[2], 10);

    // The element ends: forward at ")" or ",", backward at "," or "(".
    const Toks elems{NIDENT, 1, NLPRN, 0, NIDENT, 2, NCOMMA, 0, NIDENT, 3, NRPRN, 0, NCOMMA, 0, NIDENT, 4};
    Str e(elems);
    // Over eight tokens both directions stop at the outer comma, position 7; the comma at 4 is
    // passed over, being inside parentheses. When no delimiter is found outside parentheses the
    // result is 0, as in the last two calls.
    EXPECT_EQ(FNDLMT(1, e.tok.data(), 8), 7);
    EXPECT_EQ(FNDLMT(-1, e.tok.data(), 8), 7);
    EXPECT_EQ(FNDLMT(-1, e.tok.data(), 6), 0);
    EXPECT_EQ(FNDLMT(1, e.tok.data(), 1), 0);
}

TEST_F(AdtabTest, TermAddedToTheFirstSubscript) {
    const int i = sym("I", TINT), k = sym("K", TINT);
    const Toks list{NIDENT, i, NLPRN, 0, NCONST, 1, NRPRN, 0, NCOMMA, 0, NIDENT, i, NRPRN, 0};
    Str s(list);
    int pos = 0;
    // The tokens are I(1),I) and the first subscript ends before the comma at 5, not at the inner
    // parenthesis. K and a plus go in there in postfix order, so the comma moves from 5 to 7,
    // which is the position returned.
    EXPECT_EQ(TKADSB(NIDENT, k, s.tok.data(), s.pnt.data(), 7, pos), 0);
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(s.tok[5], NIDENT);
    EXPECT_EQ(s.pnt[5], k);
    EXPECT_EQ(s.tok[6], NPLUS);
    EXPECT_EQ(s.tok[7], NCOMMA);
    EXPECT_EQ(s.tok[9], NRPRN);
    // Adding zero inserts nothing and returns 1; the position still names the comma. The length is
    // now 9 because of the two tokens added before.
    EXPECT_EQ(TKADSB(NCONST, CT_INT_ZERO, s.tok.data(), s.pnt.data(), 9, pos), 1);
    EXPECT_EQ(pos, 7);
    Str none(Toks{NIDENT, i, NPLUS, 0});
    // Without a delimiter there is no subscript to add to, and the result is -3.
    EXPECT_EQ(TKADSB(NIDENT, k, none.tok.data(), none.pnt.data(), 2, pos), -3);
}

TEST_F(AdtabTest, LinearisedSubscripts) {
    const int a = array("A", {5, 7}), i = sym("I", TINT), j = sym("J", TINT);
    const Toks subs{NIDENT, i, NCOMMA, 0, NIDENT, j, NRPRN, 0, NPLUS, 0};
    Str s(subs);
    int consumed = 0;
    bool done = false;
    LNSUBS(SYM.Ptkd[a], s.tok.data(), s.pnt.data(), consumed, done, false);
    EXPECT_TRUE(done);
    // Four tokens are used, up to and including the closing parenthesis; the plus after it belongs
    // to the surrounding expression.
    EXPECT_EQ(consumed, 4);
    // A((J-1)*5+I, 1), cleaned to A(J*5-5+I, 1)
    EXPECT_EQ(rpn(), (Toks{NLPRN, 0, NIDENT, j, NCONST, c(5), NTIMES, 0, NCONST, c(5), NMINUS, 0,
                           NIDENT, i, NPLUS, 0, NCOMMA, 0, NCONST, CT_INT_ONE, NRPRN, 0}));
    // With the last argument true only the linear subscript is written. With false, each further
    // dimension follows with its lower bound, which keeps the number of subscripts.
    LNSUBS(SYM.Ptkd[a], s.tok.data(), s.pnt.data(), consumed, done, true);
    EXPECT_EQ(rpn(), (Toks{NLPRN, 0, NIDENT, j, NCONST, c(5), NTIMES, 0, NCONST, c(5), NMINUS, 0,
                           NIDENT, i, NPLUS, 0, NRPRN, 0}));
    const int v = array("V", {9});
    // One dimension is linear already, so nothing is done and the flag says so.
    LNSUBS(SYM.Ptkd[v], s.tok.data(), s.pnt.data(), consumed, done, false);
    EXPECT_FALSE(done);

    // A zero lower bound is left out with its subtraction.
    std::int32_t pdim[4] = {0, c(2), c(3), c(4)}, pstrt[4] = {0, c(1), CT_INT_ZERO, c(2)}, pend[4] = {};
    const int e = UTADAR(pdim, pstrt, pend, 3);
    const int k = sym("K", TINT);
    Str s3(Toks{NIDENT, i, NCOMMA, 0, NIDENT, j, NCOMMA, 0, NIDENT, k, NRPRN, 0});
    // The lowest subscripts, I=1, J=0 and K=2, give 2*6 - 12 + 0*2 + 1 = 1, the first dimension's
    // own lower bound. The lower bounds 0 and 2 then fill the other two places.
    LNSUBS(e, s3.tok.data(), s3.pnt.data(), consumed, done, false);
    // ((K-2)*3+J)*2+I cleaned to K*6-12+J*2+I
    EXPECT_EQ(rpn(), (Toks{NLPRN, 0, NIDENT, k, NCONST, c(6), NTIMES, 0, NCONST, c(12), NMINUS, 0, NIDENT, j,
                           NCONST, c(2), NTIMES, 0, NPLUS, 0, NIDENT, i, NPLUS, 0, NCOMMA, 0, NCONST,
                           CT_INT_ZERO, NCOMMA, 0, NCONST, c(2), NRPRN, 0}));
}

TEST_F(AdtabTest, ElementOffsets) {
    const int a = array("A", {5, 7}), i = sym("I", TINT), j = sym("J", TINT);
    Str s(Toks{NIDENT, i, NCOMMA, 0, NIDENT, j, NRPRN, 0});
    // One token is in the buffer beforehand, to show that the offset is appended behind it and
    // does not replace it.
    RPNBUF.RT = 1;
    RPNBUF.RPN[1] = NIDENT;
    RPNBUF.RPP[1] = 99;
    int consumed = 0;
    // Unlike LNSUBS this counts from zero: I=1 and J=1 give 1*5 - 6 + 1 = 0.
    LNOFFS(a, s.tok.data(), s.pnt.data(), consumed);
    EXPECT_EQ(consumed, 4);
    // Appended: (J-1)*5 + (I-1), cleaned to J*5-6+I
    EXPECT_EQ(rpn(), (Toks{NIDENT, 99, NIDENT, j, NCONST, c(5), NTIMES, 0, NCONST, c(6), NMINUS, 0,
                           NIDENT, i, NPLUS, 0}));
    // A descriptor array given one subscript fewer: 1 goes in front.
    setSymBit(1, a, BS1DESCR);
    RPNBUF.RT = 0;
    Str one(Toks{NIDENT, j, NRPRN, 0});
    // The lone J is taken as the second subscript, so A(1,J) gives (J-1)*5 + (1-1), cleaned to J*5
    // - 5.
    LNOFFS(a, one.tok.data(), one.pnt.data(), consumed);
    EXPECT_EQ(rpn(), (Toks{NIDENT, j, NCONST, c(5), NTIMES, 0, NCONST, c(5), NMINUS, 0}));
}

TEST_F(AdtabTest, LinearisedReferencesInAnExpression) {
    const int a = array("A", {5, 7}), i = sym("I", TINT), j = sym("J", TINT);
    // The array token does not carry the symbol: its pointer is an index into ARTB, whose entry 1
    // names the array.
    ARTB.count = 1;
    ARTB.PT[1] = a;
    std::int32_t tok[8] = {0, NARRCN, NLPRN, NIDENT, NCOMMA, NIDENT, NRPRN, NIDENT};
    std::int32_t pnt[8] = {0, 1, 0, i, 0, j, 0, 9};
    const int e = EXPADD(7, tok, pnt);
    int result = 0;
    LNSUBA(e, result);
    // A rewritten expression is stored as a new one under another index, so the caller has to take
    // over the result.
    ASSERT_NE(result, e);
    const Toks t = exprTokens(result);
    EXPECT_EQ(t.front(), NARRCN);
    EXPECT_EQ(t[2], NLPRN);
    EXPECT_EQ(t[t.size() - 2], NIDENT);  // the rest of the expression follows
    EXPECT_EQ(t.back(), 9);
    int same = 0;
    std::int32_t plain[2] = {0, NIDENT}, pp[2] = {0, i};
    const int p = EXPADD(1, plain, pp);
    LNSUBA(p, same);
    // Without an array reference the same index comes back, and no copy is made.
    EXPECT_EQ(same, p);
}

class RedimTest : public AdtabTest {};

TEST_F(RedimTest, EvenLeadingExtentsGrowByOne) {
    const int x = array("X", {100, 50}), odd = array("Y", {99, 50}), v = array("V", {100});
    const int ch = array("S", {100, 50}, TCHAR), data = array("D", {100, 50});
    setSymBit(1, data, BS1DATA);
    // X, S and D have equal dimensions and so share this entry. Changing it in place would alter
    // the other two as well, which is why X must move to a new entry.
    const int old = SYM.Ptkd[x];
    int status = -1;
    REDIMEN(status);
    EXPECT_EQ(status, 4);
    const int e = SYM.Ptkd[x];
    EXPECT_NE(e, old);
    EXPECT_EQ(ctValue(ADTAB.PDIM[e + 1]), 101);
    EXPECT_EQ(ctValue(ADTAB.PDIM[e + 2]), 50);
    // The former entry stays reachable through Args, so the declared extents are not lost.
    EXPECT_EQ(SYM.Args[x], old);
    EXPECT_TRUE(symBit(2, x, BS2RDIM));
    EXPECT_EQ(ctValue(ADTAB.PDIM[old + 1]), 100);  // the shared entry is unchanged
    // Left alone are an odd leading extent, a single dimension, a character array and an array
    // with DATA; each array here has just one of these reasons.
    for (int s : {odd, v, ch, data}) EXPECT_FALSE(symBit(2, s, BS2RDIM)) << s;
    EXPECT_EQ(test::heldCount(MSG_W, 425, ""), 0);
}

// Redimensioning changes the layout even of arguments and equivalenced
// arrays; it warns about them.
TEST_F(RedimTest, ArgumentsAndEquivalencedArraysWarn) {
    const int x = array("X", {10, 5}), y = array("Y", {10, 5});
    // Sets up by hand what the check for arguments reads: a single unit entry that X points to
    // through Globl. Y needs only a nonzero Equv.
    UDT.count = 1;
    UDT.LINK[1] = 0;
    UDT.ARG[1] = 2;
    SYM.Globl[x] = 1;
    SYM.Equv[y] = 1;
    int status = 0;
    REDIMEN(status);
    EXPECT_TRUE(symBit(2, x, BS2RDIM));
    EXPECT_TRUE(symBit(2, y, BS2RDIM));
    // Each warning comes once, while both arrays are still redimensioned.
    EXPECT_EQ(test::heldCount(MSG_W, 425, ""), 1);
    EXPECT_EQ(test::heldCount(MSG_W, 426, ""), 1);
}

TEST_F(RedimTest, CommonOffsetsFollow) {
    const int w = LKUPNM("/W/", 3, LK_ORDINARY, LK_REFERENCE, 0);
    const int x = array("X", {10, 5}), z = sym("Z");
    SYM.St[x] = 2;
    int members[2] = {x, z};
    ADDCMN(w, 2, members);
    // The offsets are computed before the arrays grow, so the value checked below can be right
    // only if REDIMEN brings them up to date itself.
    CMNOFF();
    int status = 0;
    REDIMEN(status);
    // X grows from 10 by 5 to 11 by 5 with four bytes an element, so what follows it moves from
    // 200 to 220.
    EXPECT_EQ(CMN.OFF[SYM.Commn[w] + 3], 11 * 5 * 4);
}

TEST_F(RedimTest, WholeArraysInListsBecomeImpliedLoops) {
    const int x = array("X", {4, 3}), y = sym("Y");
    // Gives the chain a plain first entry, so a statement placed in front of the PRINT has
    // something to follow and the walk below can start at entry 1.
    XILADD(XNOOP, 0, 0, 0);
    std::int32_t tok[4] = {0, NIDENT, NCOMMA, NIDENT}, pnt[4] = {0, x, 0, y};
    XILADD(XPRINT, 0, 0, EXPADD(3, tok, pnt));
    const int pr = XIL.XILTAL;
    std::int32_t t2[2] = {0, NIDENT}, p2[2] = {0, y};
    XILADD(XWRITE, 0, 0, EXPADD(1, t2, p2));
    int status = 0;
    REDIMEN(status);
    // Has to come after REDIMEN: X now has 5 rows in storage but 4 declared ones, and printing the
    // whole array would include the extra row.
    REDIMIO();
    std::vector<int> ops;
    for (int e = 1; e != 0; e = XIL.NXT[e]) ops.push_back(XIL.OPR[e]);
    // Only the PRINT gets a bracket around it; the WRITE lists a scalar and is not touched.
    EXPECT_EQ(ops, (std::vector<int>{XNOOP, XBGNTR, XPRINT, XENDTR, XWRITE}));
    const Toks t = exprTokens(XIL.P3[pr]);
    ASSERT_GE(t.size(), 12u);
    EXPECT_EQ(t[0], NIDENT);
    EXPECT_EQ(t[1], x);
    EXPECT_EQ(t[2], NLPRN);
    // The list holds pairs, so the pointers of the third and fifth tokens, the two loop variables
    // in X(I1,I2), are at 5 and 9. The tail starts after six tokens, at 12.
    const int i1 = t[5], i2 = t[9];
    EXPECT_NE(i1, i2);
    // I1, 1, 4 (the declared bounds), 237, 238; then I2, 1, 3, 237, 238.
    const Toks tail{NIDENT, i1, NCONST, CT_INT_ONE, NCONST, c(4), TK_IMPDOCTL, 3, TK_IMPDOLIST, 2,
                    NIDENT, i2, NCONST, CT_INT_ONE, NCONST, c(3), TK_IMPDOCTL, 3, TK_IMPDOLIST, 2,
                    NCOMMA, 0, NIDENT, y};
    EXPECT_EQ(Toks(t.begin() + 12, t.end()), tail);

    // A DATA list: its last token is not scanned and stays last.
    std::int32_t t3[3] = {0, NIDENT, NCONST}, p3[3] = {0, x, CT_INT_ZERO};
    XILADD(XDATA3, EXPADD(2, t3, p3), 0, 0);
    const int data = XIL.XILTAL;
    REDIMIO();
    const Toks d = exprTokens(XIL.P1[data]);
    // Seventeen tokens, two numbers each: X and its opening parenthesis, four more to the closing
    // one, five for each of two loops, and the last constant.
    EXPECT_EQ(d.size(), 2u * (2 + 4 + 2 * 5 + 1));
    EXPECT_EQ(Toks(d.end() - 4, d.end()), (Toks{TK_IMPDOLIST, 2, NCONST, CT_INT_ZERO}));
    EXPECT_EQ(XIL.OPR[XIL.LST[data]], XBGNTR);
}

TEST_F(AdtabTest, AutomaticArrayListFull) {
    const int w = sym("W");
    // Pretends the list is full, so the next array has no place.
    AUTOAR.count = AUTOAR_MAX;
    UTALLOC(w);
    EXPECT_EQ(AUTOAR.count, AUTOAR_MAX);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "UTALLOC"), 1);
    // The mark must stay off: an array marked without a list entry would look recorded when it is
    // not.
    EXPECT_FALSE(symBit(2, w, BS2ALLOC));
}

TEST_F(AdtabTest, AutomaticArrayRecorded) {
    const int w = sym("W");
    setSymBit(3, w, BS3AUTOAR);
    XILADD(XNOOP, 0, 0, 0);
    XILADD(XNDDCL, 0, 0, 0);
    XILADD(XEXEC, 0, 0, 0);
    UTALLOC(w);
    EXPECT_EQ(AUTOAR.count, 1);
    EXPECT_TRUE(symBit(2, w, BS2ALLOC));
    // The request bit is cleared as the allocation bit is set, so the array no longer counts as
    // waiting.
    EXPECT_FALSE(symBit(3, w, BS3AUTOAR));
    // Entry 2 is the end of the declarations, so the new DATA statement stands between them and
    // the first executable statement, entry 3.
    const int data = XIL.NXT[2];
    EXPECT_EQ(XIL.OPR[data], XDATA3);
    EXPECT_EQ(exprTokens(XIL.P1[data]), (Toks{NIDENT, SYM.Intvl[w]}));
    // The value list is a zero between slashes, so the array's integer variable starts at 0.
    EXPECT_EQ(exprTokens(XIL.P2[data]), (Toks{NDIVID, 0, NCONST, CT_INT_ZERO, NDIVID, 0}));
    EXPECT_EQ(SYM.Ty[AUTOAR.IVAR[1]], TINT);
}

// Empty arguments added to function calls of the expression tree.
class AddArgTest : public AdtabTest {
protected:
    // The member c hides the fixture's function of that name, so in these tests c is a symbol and
    // not a constant maker.
    int f = 0, a = 0, b = 0, c = 0;
    void SetUp() override {
        // The base set-up has to run first, because the names entered below go into the symbol
        // table.
        AdtabTest::SetUp();
        f = sym("F");
        a = sym("A");
        b = sym("B");
        c = sym("C");
    }
    // The tree of F(args...); the call node.
    int call(const std::vector<int>& args) {
        Toks t;
        for (int s : args) t.insert(t.end(), {NIDENT, s});
        // Postfix order: the arguments, then their count, then the function, which is the form
        // TREBLD builds from.
        t.insert(t.end(), {TK_ARGCOUNT, static_cast<int>(args.size()), TK_FUNCREF, f});
        const Str s(t);
        TREBLD(s.tok.data(), s.pnt.data(), s.n(t), 0);
        return TREE.ROOT;
    }
    static int leaf(int sym) {
        for (int m = 1; m <= TREE.NODCNT; ++m)
            if (TREE.RIGHT[m] == TREE_LEAF && TREE.VARIETY[m] == NIDENT && TREE.LEFT[m] == sym) return m;
        return 0;
    }
    static Toks written(int root) {
        std::int32_t t[64], p[64];
        int n = 0;
        TRETRV(root, t, p, n, 63);
        Toks out;
        for (int k = 1; k <= n; ++k) out.insert(out.end(), {t[k], p[k]});
        return out;
    }
    // Every child of the subtree names its holder as parent.
    static bool parentsHold(int root) {
        std::vector<int> todo{root};
        while (!todo.empty()) {
            const int m = todo.back();
            todo.pop_back();
            // Must come before the children are read: LEFT of a leaf is a symbol index, and
            // following it as a node would lead to an unrelated one.
            if (TREE.RIGHT[m] == TREE_LEAF) continue;
            for (int ch : {TREE.LEFT[m], TREE.RIGHT[m]}) {
                // Values below 1 are no nodes, so an absent child is skipped.
                if (ch < 1) continue;
                if (TREE.PARENT[ch] != m) return false;
                todo.push_back(ch);
            }
        }
        return true;
    }
};

TEST_F(AddArgTest, EmptyArgumentGoesAfterTheGivenOne) {
    const int E = NDUM3, e = -1;
    struct Case {
        std::vector<int> args;
        int after;  // 0: in front
        Toks want;
    };
    const std::vector<Case> cases = {
        {{}, 0, {E, e, TK_ARGCOUNT, 1, TK_FUNCREF, f}},
        {{a}, 0, {E, e, NIDENT, a, TK_ARGCOUNT, 2, TK_FUNCREF, f}},
        {{a}, a, {NIDENT, a, E, e, TK_ARGCOUNT, 2, TK_FUNCREF, f}},
        {{a, b, c}, 0, {E, e, NIDENT, a, NIDENT, b, NIDENT, c, TK_ARGCOUNT, 4, TK_FUNCREF, f}},
        {{a, b, c}, a, {NIDENT, a, E, e, NIDENT, b, NIDENT, c, TK_ARGCOUNT, 4, TK_FUNCREF, f}},
        {{a, b, c}, b, {NIDENT, a, NIDENT, b, E, e, NIDENT, c, TK_ARGCOUNT, 4, TK_FUNCREF, f}},
        {{a, b, c}, c, {NIDENT, a, NIDENT, b, NIDENT, c, E, e, TK_ARGCOUNT, 4, TK_FUNCREF, f}},
    };
    for (const Case& k : cases) {
        // The tree is built anew for each case, because UTADFA changes it and leaf() searches the
        // nodes in use.
        const int node = call(k.args);
        const int before = TREE.NODCNT;
        int added = 0;
        UTADFA(node, k.after == 0 ? 0 : leaf(k.after), added);
        // Labels a failure with the case: three arguments with symbol 2 would show as 32.
        SCOPED_TRACE(k.args.size() * 10 + static_cast<std::size_t>(k.after));
        ASSERT_GT(added, 0);
        EXPECT_EQ(TREE.VARIETY[added], NDUM3);
        // In a call without arguments the empty one needs just its own leaf; otherwise a second
        // node is needed to join it to the arguments already there.
        EXPECT_EQ(TREE.NODCNT - before, k.args.empty() ? 1 : 2);
        EXPECT_EQ(UTNARG(node), static_cast<int>(k.args.size()) + 1);
        EXPECT_TRUE(parentsHold(node));
        EXPECT_EQ(written(node), k.want);
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(AddArgTest, BadNodesAndAFullTableChangeNothing) {
    int node = call({a, b});
    const Toks was = written(node);
    // Starts at 5, so the zeros checked below must have been written by the refused calls.
    int added = 5;
    UTADFA(TREE.LEFT[node], 0, added);  // the name leaf is no call
    EXPECT_EQ(added, 0);
    UTADFA(node, TREE.LEFT[node], added);  // the name is no argument
    EXPECT_EQ(added, 0);
    UTADFA(node, 9999, added);  // no node at all
    EXPECT_EQ(added, 0);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "UTADFA"), 3);

    // Two nodes wanted, one left: refused; one wanted, one left: made.
    TREE.NODCNT = TREE_MAX - 1;
    // Adding after B takes two nodes and one is free. The check has to come before the first node
    // is made, or the count and the tree would not be as they were.
    UTADFA(node, leaf(b), added);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(TREE.NODCNT, TREE_MAX - 1);
    EXPECT_EQ(written(node), was);
    EXPECT_EQ(test::heldCount(MSG_T, 11, "UTADFA"), 1);
    node = call({});
    // Set only after call(), which needs nodes itself to build the tree.
    TREE.NODCNT = TREE_MAX - 1;
    UTADFA(node, 0, added);
    // The last node number is TREE_MAX itself, so the table is usable from 1 up to and including
    // it.
    EXPECT_EQ(added, TREE_MAX);
    EXPECT_EQ(TREE.NODCNT, TREE_MAX);
}

}  // namespace
}  // namespace zolt
