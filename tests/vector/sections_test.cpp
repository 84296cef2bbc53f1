// Array-table references written out as sections: omitted lower bounds,
// whole dimensions, strides, bound strings, strip-mined strips and the
// scalar form inside sub-blocks.
#include "vector/sections.h"

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/bits.h"
#include "core/artb.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/options.h"
#include "core/replwords.h"
#include "core/runstate.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/sotbtab.h"
#include "core/tokens.h"
#include "core/toktab.h"
#include "flow/udtab.h"
#include "expr/expcln.h"
#include "expr/linform.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "support/tables.h"
#include "core/vecwords.h"

namespace zolt {
namespace {

using test::TokPairs;

// The tests build array-table entries by hand with ref(), set the section length with length() and
// let REPLAR write the reference into RPNBUF, from which written() reads it back as pairs. LRPCPY,
// REPLIX and REPOUT are also called directly. The result depends on global state, namely the
// length in VCW, the switches in RPLW and the loop in DOTB, so a test sets these before it calls
// the rewriting.
class SectionTest : public test::UnitTablesTest {
protected:
    void SetUp() override {
        test::UnitTablesTest::SetUp();
        OPT.OLDNEWMODE = true;
        DOTB.count = 2;
        DOTB.DOCUR = 2;
        RPNBUF.RT = 0;
    }
    // Constants travel as table handles, not as values; evalRpn looks the value up again in CTAB.
    static int c(int v) { return ECINT(v); }
    static int sotb(const TokPairs& pairs) {
        return test::storeSotbPairs(pairs);
    }
    static void length(const TokPairs& pairs) {
        // Reset first, so that an empty argument leaves a length of no tokens.
        VCW.VLEN = 0;
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            ++VCW.VLEN;
            VCW.VTOK[VCW.VLEN] = pairs[k];
            VCW.VPNT[VCW.VLEN] = pairs[k + 1];
        }
    }
    // An array of the given extents (lower bounds 1 unless given).
    int array(const std::string& name, std::vector<std::int32_t> extents, std::vector<std::int32_t> lower = {}) {
        const int a = sym(name);
        const int n = static_cast<int>(extents.size());
        if (lower.empty()) lower.assign(extents.size(), CT_INT_ONE);
        // Slot 0 is filler, so dimension k sits in slot k. The sizes are extents, not upper
        // bounds: extent 10 with lower bound 2 declares 2:11.
        std::vector<std::int32_t> pdim{0}, pstrt{0}, pend(n + 2, 0);
        pdim.insert(pdim.end(), extents.begin(), extents.end());
        pstrt.insert(pstrt.end(), lower.begin(), lower.end());
        SYM.Ptkd[a] = static_cast<std::int16_t>(UTADAR(pdim.data(), pstrt.data(), pend.data(), n));
        return a;
    }
    // Appends an entry. The subscripts are stored strings and vd is the number of the varying
    // dimension, or 0 if none is set yet. A unit stride is the plain number 1; other strides are
    // passed as stored strings.
    static int ref(int a, std::vector<int> subscripts, int vd, int stride = 1) {
        const int e = ++ARTB.count;
        ARTB.PT[e] = a;
        ARTB.NS[e] = static_cast<int>(subscripts.size());
        for (std::size_t k = 0; k < subscripts.size(); ++k) ARTB.SS[k + 1][e] = subscripts[k];
        ARTB.VD[e] = vd;
        ARTB.ST[e] = stride;
        return e;
    }
    static TokPairs written(int e) {
        // Emptied so that just the tokens of this reference are read back.
        RPNBUF.RT = 0;
        REPLAR(e, 0);
        TokPairs out;
        for (int k = 1; k <= RPNBUF.RT; ++k) out.insert(out.end(), {RPNBUF.RPN[k], RPNBUF.RPP[k]});
        return out;
    }
};

TEST_F(SectionTest, SectionFormsOfTheVaryingSubscript) {
    const int x = array("X", {c(50)});
    const int y = array("Y", {c(50)});
    const int z = array("Z", {c(10)}, {c(0)});
    const int w = array("W", {c(10)}, {c(2)});
    const int b = array("B", {c(50), c(20)});
    const int j = sym("J", TINT);
    const int one = sotb({NCONST, CT_INT_ONE});
    struct Case {
        const char* what;
        int entry;
        int vlen;
        TokPairs out;
    };
    // The last element is first + (length - 1) * stride: 3 + 45 = 48 for length 46, and 1 + 24 * 2
    // = 49 for length 25 by 2. NDUM3 with -1 stands where a lower bound equal to the declared one
    // is left out. A whole dimension becomes TK_WHOLE if other subscripts remain, and a whole
    // one-dimensional array loses its parentheses.
    const Case cases[] = {
        {"X(1..50) is the whole array", ref(x, {one}, 1), 50, {NIDENT, x}},
        {"X(3..48)", ref(x, {sotb({NCONST, c(3)})}, 1), 46,
         {NIDENT, x, NLPRN, 0, NCONST, c(3), NCOLON, 0, NCONST, c(48), NRPRN, 0}},
        {"Y(1..46): the declared lower bound is left out", ref(y, {one}, 1), 46,
         {NIDENT, y, NLPRN, 0, NDUM3, -1, NCOLON, 0, NCONST, c(46), NRPRN, 0}},
        {"X(1..49) by 2", ref(x, {one}, 1, sotb({NCONST, c(2)})), 25,
         {NIDENT, x, NLPRN, 0, NDUM3, -1, NCOLON, 0, NCONST, c(49), NCOLON, 0, NCONST, c(2), NRPRN, 0}},
        {"B(1..50, J): one whole dimension", ref(b, {one, sotb({NIDENT, j})}, 1), 50,
         {NIDENT, b, NLPRN, 0, TK_WHOLE, 0, NCOMMA, 0, NIDENT, j, NRPRN, 0}},
        {"Z(0..9) declared 0:9", ref(z, {sotb({NCONST, CT_INT_ZERO})}, 1), 10, {NIDENT, z}},
        // W(2:11): a section ending at the extent 10 is not the whole array.
        {"W(2..10) declared 2:11", ref(w, {sotb({NCONST, c(2)})}, 1), 9,
         {NIDENT, w, NLPRN, 0, NDUM3, -1, NCOLON, 0, NCONST, c(10), NRPRN, 0}},
    };
    for (const Case& k : cases) {
        // Set for each case just before writing, because the upper bound is computed from it.
        length({NCONST, c(k.vlen)});
        EXPECT_EQ(written(k.entry), k.out) << k.what;
    }
}

// A unit-stride section over a length of one variable: its upper bound is
// what the clean-up makes of (V - 1) * 1 + s, the variable itself for an
// INTEGER V from subscript 1, whatever its type and first subscript.
TEST_F(SectionTest, UpperBoundOverALengthOfOneVariableIsItsCleanForm) {
    const int x = array("X", {c(50)});
    const int n = sym("N", TINT);
    const int r = sym("R", TREAL);
    const int d = sym("D", TDBLPR);
    for (const int first : {1, 3}) {
        const int sub = first == 1 ? CT_INT_ONE : c(first);
        for (const int v : {n, r, d}) {
            SCOPED_TRACE(testing::Message() << "first " << first << ", variable " << v);
            // (V - 1) * 1 + sub in postfix, seven tokens from slot 1 with NEOL after them. EXPCLN
            // shortens it in place, and the expected section is built around whatever remains.
            std::int32_t tok[] = {0, NIDENT, NCONST, NMINUS, NCONST, NTIMES, NCONST, NPLUS, NEOL};
            std::int32_t pnt[] = {0, v, CT_INT_ONE, 0, CT_INT_ONE, 0, sub, 0, 0};
            int len = 7;
            EXPCLN(tok, pnt, len, 0);
            TokPairs out{NIDENT, x, NLPRN, 0};
            if (first == 1)
                out.insert(out.end(), {NDUM3, -1});
            else
                out.insert(out.end(), {NCONST, sub});
            out.insert(out.end(), {NCOLON, 0});
            for (int k = 1; k <= len; ++k) out.insert(out.end(), {tok[k], pnt[k]});
            out.insert(out.end(), {NRPRN, 0});
            // Twelve numbers are six pairs: the array, the parenthesis, the omitted bound, the
            // colon, one token of upper bound and the closing parenthesis. This pins the bound to
            // V alone, which the comparison with EXPCLN would not do by itself.
            if (v == n && first == 1) {
                EXPECT_EQ(out.size(), 12u);
            }
            resetRewritingMemo();
            length({NIDENT, v});
            // A value other than 0, so that the check below sees the rewriting reset it.
            TREE.NODCNT = 9;
            EXPECT_EQ(written(ref(x, {sotb({NCONST, sub})}, 1)), out);
            // The tree is left at its base, as by the clean-up.
            EXPECT_EQ(TREE.NODCNT, 0);
        }
    }
}

TEST_F(SectionTest, BoundStringsAreTheDeclaredOnesOnlyWhenNeverAssigned) {
    const int n = sym("N", TINT);
    SYM.Kd[n] = KSCA;
    // The negated SFTADD handle makes the extent a string, here N, instead of a constant; the
    // assertion below checks that the upper bound is then stored as a negative number too.
    const int a = array("A", {-SFTADD(1, std::vector<int>{0, NIDENT}.data(), std::vector<int>{0, n}.data())});
    ASSERT_LT(ADTAB.PEND[SYM.Ptkd[a] + 1], 0);
    const int e = ref(a, {sotb({NCONST, CT_INT_ONE})}, 1);
    length({NIDENT, n});
    EXPECT_EQ(written(e), (TokPairs{NIDENT, a}));
    // N assigned somewhere: A(:N). The table changes only between two
    // rewritings, which start afresh.
    UDT.count = 1;
    UDT.LINK[1] = INT_MIN;
    SYM.Globl[n] = 1;
    resetRewritingMemo();
    // Once N may have been assigned, its present value need not be the one the array was declared
    // with, so a section up to N can no longer pass for the whole array.
    EXPECT_EQ(written(e), (TokPairs{NIDENT, a, NLPRN, 0, NDUM3, -1, NCOLON, 0, NIDENT, n, NRPRN, 0}));
}

// Evaluates a reverse Polish integer string of constants, temporaries and
// variables (by value: variable s under -s) and + - * and unary minus.
long evalRpn(const TokPairs& t, const std::map<int, long>& temps) {
    // Operands are pushed and an operator replaces the top two: 5 10 2 * + gives 25. The tests
    // compare values this way where the exact spelling of a simplified string does not matter.
    std::vector<long> st;
    for (std::size_t k = 0; k + 1 < t.size(); k += 2) {
        const int tok = t[k], p = t[k + 1];
        if (tok == NCONST) {
            st.push_back(CTAB.W[p + 1]);
        } else if (tok == NTEMP) {
            st.push_back(temps.at(p));
        } else if (tok == NIDENT) {
            // Variables are looked up under the negated number so that they cannot collide with a
            // temporary of the same number.
            st.push_back(temps.at(-p));
        } else if (tok == NUMNUS) {
            st.back() = -st.back();
        } else {
            // The right operand is on top, which matters for the minus. A token not handled above
            // and not NPLUS or NMINUS counts as a multiplication.
            const long r = st.back();
            st.pop_back();
            long& l = st.back();
            l = tok == NPLUS ? l + r : tok == NMINUS ? l - r : l * r;
        }
    }
    // A string that does not reduce to exactly one value, an empty one included, gives a number
    // that no test expects.
    return st.size() == 1 ? st[0] : -999999;
}

TEST_F(SectionTest, StripMinedStridedSectionEndsOneStripLengthOfStridesAfterItsStart) {
    const int x = array("X", {c(200)});
    RPLW.STRIP = true;
    // Temporary 3 holds the offset of the strip and temporary 4 its length; the values in temps
    // below are for these two.
    RPLW.STRIPIX = 3;
    RPLW.STRIPLN = 4;
    const std::map<int, long> temps{{3, 10}, {4, 7}};  // strip offset 10, strip length 7
    struct Case {
        int subscript, stride;
        long lower, upper;
    };
    // The lower bound is b + offset * stride and the upper one lies (strip length - 1) strides
    // further. For 5 by 2 that is 5 + 20 = 25 and 25 + 6 * 2 = 37.
    const Case cases[] = {
        {5, 2, 5 + 10 * 2, 5 + 10 * 2 + 6 * 2},
        {5, 3, 5 + 10 * 3, 5 + 10 * 3 + 6 * 3},
        {5, 1, 5 + 10, 5 + 10 + 6},
        {0, 2, 10 * 2, 10 * 2 + 6 * 2},
    };
    for (const Case& k : cases) {
        const int stride = k.stride == 1 ? 1 : sotb({NCONST, c(k.stride)});
        const int e = ref(x, {sotb({NCONST, k.subscript == 0 ? CT_INT_ZERO : c(k.subscript)})}, 1, stride);
        // The full length of 100 must not reach the bounds; the strip length takes its place.
        length({NCONST, c(100)});
        const TokPairs out = written(e);
        // X ( lower : upper [: stride] )
        std::vector<TokPairs> parts(1);
        // Starts behind the array name and the opening parenthesis, two pairs or four numbers, and
        // stops before the closing one. A colon begins the next part.
        for (std::size_t i = 4; i + 3 < out.size(); i += 2) {
            if (out[i] == NCOLON)
                parts.emplace_back();
            else
                parts.back().insert(parts.back().end(), {out[i], out[i + 1]});
        }
        // A unit stride is not written, so there are just two parts then.
        ASSERT_EQ(parts.size(), k.stride == 1 ? 2u : 3u) << k.stride;
        EXPECT_EQ(evalRpn(parts[0], temps), k.lower) << k.subscript << " by " << k.stride;
        EXPECT_EQ(evalRpn(parts[1], temps), k.upper) << k.subscript << " by " << k.stride;
        // The upper bound as the dependence verdicts and the unroller get it.
        std::int32_t tok[LRPCPY_MAX + 1], pnt[LRPCPY_MAX + 1];
        int n = 0;
        LRPCPY(ARTB.SS[1][e], stride, tok, pnt, n);
        TokPairs upper;
        for (int i = 1; i <= n; ++i) upper.insert(upper.end(), {tok[i], pnt[i]});
        EXPECT_EQ(evalRpn(upper, temps), k.upper);
    }
}

TEST_F(SectionTest, UpperBoundWithoutStripsAndInsideABracket) {
    length({NCONST, c(50)});
    std::int32_t tok[LRPCPY_MAX + 1], pnt[LRPCPY_MAX + 1];
    int n = 0;
    LRPCPY(sotb({NCONST, c(3)}), sotb({NCONST, c(2)}), tok, pnt, n);
    TokPairs t;
    for (int i = 1; i <= n; ++i) t.insert(t.end(), {tok[i], pnt[i]});
    // Last element of 50 from 3 by 2: 3 + 49 * 2 = 101.
    EXPECT_EQ(evalRpn(t, {}), 3 + 49 * 2);
    // A bracket with offset 5: the section ends 5 strides further.
    RPLW.BRACKET = true;
    RPLW.BRDEPTH = 1;
    RPLW.BRP1[1] = test::storeExpr({NCONST, c(5)});
    LRPCPY(sotb({NCONST, c(3)}), sotb({NCONST, c(2)}), tok, pnt, n);
    t.clear();
    for (int i = 1; i <= n; ++i) t.insert(t.end(), {tok[i], pnt[i]});
    // The bracket offset counts in strides, not in elements: 101 + 5 * 2 = 111.
    EXPECT_EQ(evalRpn(t, {}), 3 + 54 * 2);
    // A bound that does not fit is refused.
    length({});
    std::vector<int> big;
    // A sum of 250 constants takes 250 + 249 = 499 tokens.
    for (int k = 0; k < 250; ++k) big.insert(big.end(), {NCONST, c(k + 1)});
    for (int k = 0; k < 249; ++k) big.insert(big.end(), {NPLUS, 0});
    // A cleaner that does nothing, so that the sum is stored at its full size instead of being
    // simplified.
    sotbCleaner = [](int*, int*, int&, int) {};
    LRPCPY(sotb(big), 1, tok, pnt, n);
    // n was left positive by the call before, so the zero comes from this refusal.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(test::held(38, "LRPCPY"));
}

TEST_F(SectionTest, ScalarFormInsideASubBlock) {
    const int x = array("X", {c(50)});
    const int jj = sym("JJ", TINT);
    RPLW.SCALAR = true;
    RPLW.SBIDX = jj;
    length({NCONST, c(50)});
    struct Case {
        int subscript;
        TokPairs out;
    };
    // JJ counts from 1, so a section starting at b becomes the single element b + (JJ - 1): b = 1
    // gives JJ and b = 0 gives JJ - 1.
    const Case cases[] = {
        {CT_INT_ONE, {NIDENT, x, NLPRN, 0, NIDENT, jj, NRPRN, 0}},
        {CT_INT_ZERO, {NIDENT, x, NLPRN, 0, NIDENT, jj, NCONST, CT_INT_ONE, NMINUS, 0, NRPRN, 0}},
    };
    for (const Case& k : cases) EXPECT_EQ(written(ref(x, {sotb({NCONST, k.subscript})}, 1)), k.out);
    // b = 5: 5 + (JJ - 1) in some simplified form.
    const TokPairs five = written(ref(x, {sotb({NCONST, c(5)})}, 1));
    // Two pairs in front and one behind are cut off next, so fewer than six numbers would make the
    // iterators cross.
    ASSERT_GE(five.size(), 6u);
    const TokPairs sub(five.begin() + 4, five.end() - 2);
    // With JJ = 7 the subscript is 5 + 6 = 11, whatever order the simplified string has.
    EXPECT_EQ(evalRpn(sub, {{-jj, 7}}), 11);
}

TEST_F(SectionTest, IterationOperandBecomesTheSubstitutedIndex) {
    const int jj = sym("JJ", TINT);
    // One substitution is active: the index of loop 2 is replaced by JJ.
    RPLW.SBCNT = 1;
    RPLW.SBLOOP[1] = 2;
    RPLW.SBSUB[1] = jj;
    struct Case {
        const char* what;
        TokPairs before;  // output already written
        TokPairs input;   // from the iteration operand on
        TokPairs out;
        TokPairs rest;    // the input after it
    };
    // The operand k equals JJ - 1, and the -1 is folded into a neighbouring constant where there
    // is one. A constant behind k is cancelled in the input with TK_IGNORE, which keeps the
    // positions. One in front is already written, so it is changed in the output: 5 + k becomes 4
    // + JJ, and 5 - k becomes 6 - JJ because the minus turns the sign.
    const Case cases[] = {
        {"k alone is JJ - 1", {}, {NIDENT, 1}, {NIDENT, jj, NCONST, CT_INT_ONE, NMINUS, 0}, {}},
        {"k + 1 is JJ", {}, {NIDENT, 1, NCONST, CT_INT_ONE, NPLUS, 0}, {NIDENT, jj},
         {TK_IGNORE, CT_INT_ONE, TK_IGNORE, 0}},
        {"1 + k is JJ", {NCONST, CT_INT_ONE}, {NIDENT, 1, NPLUS, 0}, {NIDENT, jj}, {TK_IGNORE, 0}},
        {"5 + k is 4 + JJ", {NCONST, ECINT(5)}, {NIDENT, 1, NPLUS, 0}, {NCONST, ECINT(4), NIDENT, jj}, {NPLUS, 0}},
        {"5 - k is 6 - JJ", {NCONST, ECINT(5)}, {NIDENT, 1, NMINUS, 0}, {NCONST, ECINT(6), NIDENT, jj},
         {NMINUS, 0}},
    };
    for (const Case& c : cases) {
        RPNBUF.RT = 0;
        // Puts the tokens before k into the output, where REPLIX finds a constant it can adjust.
        for (std::size_t k = 0; k + 1 < c.before.size(); k += 2) {
            ++RPNBUF.RT;
            RPNBUF.RPN[RPNBUF.RT] = c.before[k];
            RPNBUF.RPP[RPNBUF.RT] = c.before[k + 1];
        }
        int n = 0;
        for (std::size_t k = 0; k + 1 < c.input.size(); k += 2) {
            ++n;
            TKT.TKN[n] = c.input[k];
            TKT.TKP[n] = c.input[k + 1];
        }
        // Ends the input, since REPLIX looks at the tokens behind the operand.
        TKT.TKN[n + 1] = NEOL;
        TKT.TKP[n + 1] = 0;
        int changed = 0;
        REPLIX(1, changed);
        EXPECT_EQ(changed, 1);
        TokPairs out, rest;
        for (int k = 1; k <= RPNBUF.RT; ++k) out.insert(out.end(), {RPNBUF.RPN[k], RPNBUF.RPP[k]});
        // Starts at 2 because position 1 was the operand itself.
        for (int k = 2; k <= n; ++k) rest.insert(rest.end(), {TKT.TKN[k], TKT.TKP[k]});
        EXPECT_EQ(out, c.out) << c.what;
        EXPECT_EQ(rest, c.rest) << c.what;
    }
    // Strip-mined, for a loop whose index needs no adjustment.
    BITSET(DO(DOBIT4, 2), 30);
    RPLW.STRIP = true;
    RPLW.STRIPIX = 6;
    RPNBUF.RT = 0;
    TKT.TKN[1] = NIDENT;
    TKT.TKP[1] = 1;
    TKT.TKN[2] = NEOL;
    int changed = 0;
    REPLIX(1, changed);
    TokPairs out;
    for (int k = 1; k <= RPNBUF.RT; ++k) out.insert(out.end(), {RPNBUF.RPN[k], RPNBUF.RPP[k]});
    // The strip offset in temporary 6 is added, and no 1 is subtracted for this loop.
    EXPECT_EQ(out, (TokPairs{NIDENT, jj, NTEMP, 6, NPLUS, 0}));
}

// A subscript in the index of an outer loop met again in one rewriting
// gives what a walk of its own gives: the section's offset and stride, the
// loop's count as it stands at that moment, or the give-up of a subscript
// that is not linear in the index.
TEST_F(SectionTest, OuterSubscriptMetAgainGivesWhatItsOwnWalkGives) {
    const int x = array("X", {c(50)});
    const int n = sym("N", TINT), m = sym("M", TINT);
    constexpr int L = 1;
    // Gathers what REPOUT leaves in the array table, DOTB, LINF, RUN and VCW. The comparison
    // covers all fields, so a remembered answer has to restore these side effects too, not just
    // the stride.
    struct Result {
        int subscript = 0, stride = 0, vd = 0, docur = 0, offLen = 0, strLen = 0;
        bool gaveUp = false;
        TokPairs length;
        bool operator==(const Result&) const = default;
    };
    const auto outer = [&](int s) {
        // A new entry with no varying dimension and stride 0, so that what is read back was
        // written by this call. DOCUR is put back to 2 because a linear subscript moves it to loop
        // L.
        const int e = ref(x, {s}, 0, 0);
        RUN.GIVEUP = false;
        DOTB.DOCUR = 2;
        REPOUT(s, e, 1);
        Result r{s, ARTB.ST[e], ARTB.VD[e], DOTB.DOCUR, LINF.OFFLEN, LINF.STRLEN, RUN.GIVEUP, {}};
        for (int k = 1; k <= VCW.VLEN; ++k) r.length.insert(r.length.end(), {VCW.VTOK[k], VCW.VPNT[k]});
        // Cleared again so that the give-up of i * i does not reach later calls.
        RUN.GIVEUP = false;
        return r;
    };
    const TokPairs lengths[] = {{NIDENT, n}, {NIDENT, m}};
    struct Case {
        const char* what;
        TokPairs subscript;
        bool linear;
    };
    const Case cases[] = {
        {"2 * i + 3", {NCONST, c(2), TK_LOOPIDX1, L, NTIMES, 0, NCONST, c(3), NPLUS, 0}, true},
        {"i - 1", {TK_LOOPIDX1, L, NCONST, CT_INT_ONE, NMINUS, 0}, true},
        {"i * i", {TK_LOOPIDX1, L, TK_LOOPIDX1, L, NTIMES, 0}, false},
    };
    for (const Case& k : cases) {
        const int s = sotb(k.subscript);
        DO(VL, L) = sotb(lengths[0]);
        resetRewritingMemo();
        // The memo has just been emptied, so this result comes from a walk of the subscript; the
        // second call follows without a reset and meets it again.
        const Result fresh = outer(s);
        EXPECT_EQ(fresh.gaveUp, !k.linear) << k.what;
        EXPECT_EQ(outer(s), fresh) << k.what << ": met again";
        // After a give-up there is no section whose length or loop could be checked.
        if (!k.linear) continue;
        EXPECT_EQ(fresh.vd, 1) << k.what;
        EXPECT_EQ(fresh.docur, L) << k.what;
        EXPECT_EQ(fresh.length, lengths[0]) << k.what;
        // The count is read as it stands when the subscript is met again.
        DO(VL, L) = sotb(lengths[1]);
        // No reset here on purpose: the subscript is still remembered while the count has changed
        // from N to M. The new length must appear.
        Result again = outer(s);
        EXPECT_EQ(again.length, lengths[1]) << k.what;
        // Levels out the one field that may differ, so that the comparison checks the rest.
        again.length = fresh.length;
        EXPECT_EQ(again, fresh) << k.what;
    }
}

}  // namespace
}  // namespace zolt
