/*
 * Turns a statement marked as a matrix product into an assignment of a MATMUL form over array
 * sections. KRNMMM and KRNMM2 let readMarked take the statement apart, find the dimension each
 * loop index stands in, have MMARRF section the references and give the resulting token lists to
 * MMGEN. The node numbers passed along point into the one global TREE, so no other tree may be
 * built over them before MMGEN has copied the factors out. The statement's own fields are written
 * last, after both new sides are stored, so a refusal leaves them as they were.
 */
#include "vector/mmgen.h"

#include <vector>

#include "core/adtab.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/scratch.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "vector/kernels.h"
#include "vector/mmcheck.h"
#include "vector/vecline.h"

namespace zolt {

namespace {

constexpr int TK_TRANSPOSE_FORM = 728;  // TRANSPOSE(a)
constexpr int TK_MATMUL_FORM = 729;     // MATMUL(a, b)

// Steps from the NRPRN node to its NLPRN node to the name leaf, whose left word is the symbol.
// Nothing is checked here: n must be a reference, which readMarked ensures for its operands.
int refSymbol(int n) { return TREE.LEFT[TREE.LEFT[TREE.LEFT[n]]]; }

// The loop whose index stands in a subscript (0 none).
int loopOf(int sub) {
    int found = 0;
    walkTree(
        sub, TREE.SSTACK,
        [&](int m) {
            if (!isTreeLeaf(m)) return WALK_LEFT | WALK_RIGHT;
            if (TREE.VARIETY[m] == TK_LOOPIDX1) found = TREE.LEFT[m];
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    return found;
}

// Dimension (from 1) of the loop's index in a reference, 0 none.
int dimOf(int ref, int loop) {
    // A result of 0 makes the kernel routines give up, since the index order of the operand is
    // then unknown.
    const std::vector<int> subs = mmSubscripts(ref);
    for (std::size_t d = 0; d < subs.size(); ++d)
        if (loopOf(subs[d]) == loop) return static_cast<int>(d) + 1;
    return 0;
}

// stride * iteration + rest.
struct Linear {
    int stride = 1;     // integer value
    ExprTokens rest;    // empty: 0
    bool ok = false;
};

// Accepts i, i*c and c*i with an integer constant c, alone or in term+rest, rest+term and
// term-rest; anything else, rest-term included, leaves ok false. For 2*i-n the stride is 2 and the
// rest is n negated.
Linear decompose(int sub) {
    Linear l;
    auto term = [&](int n) {
        if (isTreeLeaf(n)) {
            if (TREE.VARIETY[n] != TK_LOOPIDX1) return false;
            l.stride = 1;
            return true;
        }
        if (!isOpNode(n, NTIMES)) return false;
        const int a = TREE.LEFT[n], b = TREE.RIGHT[n];
        int v = 0;
        if (isTreeLeaf(a) && TREE.VARIETY[a] == TK_LOOPIDX1 && treeIntConst(b, v)) {
            l.stride = v;
            return true;
        }
        if (isTreeLeaf(b) && TREE.VARIETY[b] == TK_LOOPIDX1 && treeIntConst(a, v)) {
            l.stride = v;
            return true;
        }
        return false;
    };
    if (term(sub)) {
        l.ok = true;
    } else if (isOpNode(sub, NPLUS) && term(TREE.LEFT[sub])) {
        l.rest = mmSubtree(TREE.RIGHT[sub]);
        l.ok = true;
    } else if (isOpNode(sub, NPLUS) && term(TREE.RIGHT[sub])) {
        l.rest = mmSubtree(TREE.LEFT[sub]);
        l.ok = true;
    } else if (isOpNode(sub, NMINUS) && term(TREE.LEFT[sub])) {
        l.rest = mmSubtree(TREE.RIGHT[sub]);
        // Tokens are in postfix order, so a minus added at the end negates the whole rest.
        l.rest.add(NUMNUS, 0);
        l.ok = true;
    }
    return l;
}

// Runs the list through EXPCLN, which works in place and updates n. The list goes into scratch
// arrays with a zero entry before and after it; one that is empty or too long for them, or that
// comes back empty, is returned as it was.
ExprTokens cleaned(const ExprTokens& s) {
    int n = s.n();
    if (n < 1 || n > EXPCLN_MAX - 2) return s;
    ScratchInts tok(EXPCLN_MAX + 2), pnt(EXPCLN_MAX + 2);
    tok[0] = pnt[0] = 0;
    tok[static_cast<std::size_t>(n) + 1] = pnt[static_cast<std::size_t>(n) + 1] = 0;
    for (int k = 1; k <= n; ++k) {
        tok[static_cast<std::size_t>(k)] = s.tok[static_cast<std::size_t>(k)];
        pnt[static_cast<std::size_t>(k)] = s.pnt[static_cast<std::size_t>(k)];
    }
    EXPCLN(tok.data(), pnt.data(), n, TREE.NODCNT);
    ExprTokens out;
    for (int k = 1; k <= n; ++k) out.add(tok[static_cast<std::size_t>(k)], pnt[static_cast<std::size_t>(k)]);
    return out.n() >= 1 ? out : s;
}

// Only the compare result 4 counts as a match with the declared bound; with any other the bound is
// written out in full.
bool declared(int ref, const ExprTokens& s) {
    return ref != 0 && s.n() >= 1 && SFDLCMPR(ref, s.n(), s.tok.data(), s.pnt.data()) == 4;
}

bool mmSection(int sym, int dim, int sub, ExprTokens& out, int& whole);

}  // namespace

void MMREPS(int sym, int sub, int dim, ExprTokens& out, int& result) {
    result = MMREPS_FAILED;
    int whole = 0;
    const std::size_t before = out.tok.size();
    if (!mmSection(sym, dim, sub, out, whole)) {
        out.tok.resize(before);
        out.pnt.resize(before);
        return;
    }
    result = whole != 0 ? MMREPS_WHOLE : out.tok.size() > before && out.tok[before] == NDUM3 ? MMREPS_NO_LOWER : MMREPS_BOUNDS;
}

namespace {

// The section of one subscript; whole counts ":" dimensions.
bool mmSection(int sym, int dim, int sub, ExprTokens& out, int& whole) {
    const int loop = loopOf(sub);
    const Linear lin = decompose(sub);
    // A zero stride would name one element over and over, which no section can express.
    if (!doSlot(loop) || !lin.ok || lin.stride == 0) return false;
    const TokenCopy vl = sotbCopy(DO(VL, loop));
    if (vl.n < 1) return false;
    ExprTokens lower = lin.rest;
    // An empty rest means zero, but a bound needs a token of its own.
    if (lower.n() == 0) lower.add(NCONST, CT_INT_ZERO);
    lower = cleaned(lower);
    // upper = rest + (VL - 1) * stride
    ExprTokens upper = lin.rest;
    // For 2*i+3 and a length of 10 the tokens become 3 10 1 - 2 * +, which is 3+9*2 = 21, so the
    // section is 3:21:2. A negative stride works alike: 10-i, written as -1*i+10, gives 10:1:-1.
    for (int k = 1; k <= vl.n; ++k) upper.add(vl.tok[static_cast<std::size_t>(k)], vl.pnt[static_cast<std::size_t>(k)]);
    upper.add(NCONST, CT_INT_ONE);
    upper.add(NMINUS, 0);
    if (lin.stride != 1) {
        const auto c = intConstant(lin.stride);
        if (!c) return false;
        upper.add(NCONST, *c);
        upper.add(NTIMES, 0);
    }
    // Joins the rest, put first, to the product; without a rest there is only one operand and a
    // plus would unbalance the list.
    if (lin.rest.n() > 0) upper.add(NPLUS, 0);
    upper = cleaned(upper);
    const int w = SYM.Ptkd[sym];
    // Without a table entry for this dimension no bound can be matched with a declared one, so
    // both are written.
    const bool table = w >= 1 && w + dim <= ADTAB_MAX && dim <= NDIM(w);
    const bool lowOmitted = table && declared(ADTAB.PSTRT[w + dim], lower);
    if (lowOmitted && lin.stride == 1 && table && declared(ADTAB.PEND[w + dim], upper)) {
        out.add(TK_WHOLE, 0);
        ++whole;
        return true;
    }
    if (lowOmitted)
        out.add(NDUM3, -1);
    else
        out.append(lower);
    out.append(upper);
    out.add(NCOLON, 0);
    if (lin.stride != 1) {
        out.add(NCONST, *intConstant(lin.stride));
        out.add(NCOLON, 0);
    }
    return true;
}

}  // namespace

bool MMARRF(int ref, const int* loops, int nloops, ExprTokens& out) {
    const int sym = refSymbol(ref);
    const std::vector<int> subs = mmSubscripts(ref);
    // Built apart from out, so a subscript that fails leaves the caller's list untouched.
    ExprTokens s;
    s.add(NIDENT, sym);
    s.add(NLPRN, 0);
    int whole = 0;
    for (std::size_t d = 0; d < subs.size(); ++d) {
        const int l = loopOf(subs[d]);
        bool kernel = false;
        for (int k = 0; k < nloops; ++k) kernel |= l != 0 && l == loops[k];
        // A subscript in the index of a loop outside the kernel stays.
        if (kernel) {
            int result = 0;
            MMREPS(sym, subs[d], static_cast<int>(d) + 1, s, result);
            if (result == MMREPS_FAILED) return false;
            if (result == MMREPS_WHOLE) ++whole;
        } else {
            s.append(mmSubtree(subs[d]));
        }
        if (d + 1 < subs.size()) s.add(NCOMMA, 0);
    }
    s.add(NRPRN, 0);
    const int w = SYM.Ptkd[sym];
    // The bare name needs every declared dimension to be ":", so A(:,:) becomes A while A(:,j)
    // keeps its subscripts.
    if (whole == static_cast<int>(subs.size()) && w >= 1 && NDIM(w) == whole) {
        out = ExprTokens{};
        out.add(NIDENT, sym);
    } else {
        out = s;
    }
    return true;
}

namespace {

bool readMarked(int S, int want, MmMarked& m) {
    const ExprTokens rhs = exprTokens(XIL.P2[S]);
    if (rhs.n() < 3 || rhs.n() > 2400) return false;
    TREE.NODCNT = 0;
    TREBLD(rhs.tok.data(), rhs.pnt.data(), rhs.n(), 0);
    const int root = TREE.ROOT;
    int sum = root;
    m.root = root;
    if (isOpNode(root, NRSUM)) {
        // The sum alone: the accumulator is the left side.
        const ExprTokens lhs = exprTokens(XIL.P1[S]);
        if (lhs.n() < 3 || lhs.n() > 2400) return false;
        // Numbering goes on after the right side's nodes, so both trees stay readable at once; the
        // root is then set back to the right side.
        TREBLD(lhs.tok.data(), lhs.pnt.data(), lhs.n(), TREE.NODCNT);
        m.accum = TREE.ROOT;
        TREE.ROOT = root;
        m.alone = true;
    } else {
        if (!isSumNode(root)) return false;
        m.op = TREE.VARIETY[root];
        m.accum = TREE.LEFT[root];
        sum = TREE.RIGHT[root];
        // The accumulator has to be the left operand, either C or C*f with the reference first; f
        // is remembered so that MMGEN can put it back.
        if (isOpNode(m.accum, NTIMES) && isOpNode(TREE.LEFT[m.accum], NRPRN)) {
            m.scale = TREE.RIGHT[m.accum];
            m.accum = TREE.LEFT[m.accum];
        }
    }
    if (!isOpNode(m.accum, NRPRN) || !isOpNode(sum, NRSUM)) return false;
    const int lm = TREE.LEFT[sum];
    if (!isOpNode(lm, TK_LOOPMARK)) return false;
    m.summed = TREE.LEFT[TREE.LEFT[lm]];
    m.mark = TREE.RIGHT[lm];
    if (!isOpNode(m.mark, want)) return false;
    // The mark has two shapes: with a product on its left, that product holds the two arrays and
    // the right operand is the extra factor; otherwise its operands are the arrays themselves.
    const int left = TREE.LEFT[m.mark];
    if (isOpNode(left, NTIMES)) {
        m.a = TREE.LEFT[left];
        m.b = TREE.RIGHT[left];
        m.factor = TREE.RIGHT[m.mark];
    } else {
        m.a = left;
        m.b = TREE.RIGHT[m.mark];
    }
    return isOpNode(m.a, NRPRN) && isOpNode(m.b, NRPRN);
}

}  // namespace

bool MMGEN(int S, const MmMarked& m, int kase, bool plain, const ExprTokens& c, const ExprTokens& a,
              const ExprTokens& b, bool vector) {
    ExprTokens prod;
    // A vector has no second dimension, so instead of transposing the matrix the operands change
    // places. The pointer word of the MATMUL and TRANSPOSE tokens is their operand count.
    if (vector && kase == MM_TRANSPOSE_A) {
        prod.append(b);
        prod.append(a);
        prod.add(TK_MATMUL_FORM, 2);
    } else if (kase == MM_PLAIN_CASE) {
        prod.append(a);
        prod.append(b);
        prod.add(TK_MATMUL_FORM, 2);
    } else if (kase == MM_TRANSPOSE_A) {
        prod.append(a);
        prod.add(TK_TRANSPOSE_FORM, 1);
        prod.append(b);
        prod.add(TK_MATMUL_FORM, 2);
    } else if (kase == MM_TRANSPOSE_B) {
        prod.append(a);
        prod.append(b);
        prod.add(TK_TRANSPOSE_FORM, 1);
        prod.add(TK_MATMUL_FORM, 2);
    } else {
        // Uses the identity that the transpose of B times A equals transposed A times transposed
        // B, so one TRANSPOSE does instead of two.
        prod.append(b);
        prod.append(a);
        prod.add(TK_MATMUL_FORM, 2);
        prod.add(TK_TRANSPOSE_FORM, 1);
    }
    if (m.factor != 0) {
        prod.append(mmSubtree(m.factor));
        prod.add(NTIMES, 0);
    }
    ExprTokens rhs;
    if (plain) {
        rhs = prod;
        // C starts at zero here, so subtracting the product leaves its negative.
        if (m.op == NMINUS) rhs.add(NUMNUS, 0);
    } else {
        rhs = c;
        if (m.scale != 0) {
            rhs.append(mmSubtree(m.scale));
            rhs.add(NTIMES, 0);
        }
        rhs.append(prod);
        rhs.add(m.op, 0);
    }
    // Indices of loops that stay around the statement: kept-loop list.
    KEPT.count = 0;
    ExprTokens left = c;
    // Kernel subscripts are sections by now, so an index leaf still found belongs to a loop that
    // stays. Each is retagged as TK_LOOPIDX3 and its loop listed once; a full list refuses the
    // statement.
    for (ExprTokens* s : {&rhs, &left})
        for (int k = 1; k <= s->n(); ++k) {
            const std::size_t u = static_cast<std::size_t>(k);
            if (s->tok[u] != TK_LOOPIDX1) continue;
            s->tok[u] = TK_LOOPIDX3;
            bool listed = false;
            for (int j = 0; j < KEPT.count; ++j) listed |= KEPT.loop[j] == s->pnt[u];
            if (listed) continue;
            if (KEPT.count == KEPT_LOOPS_MAX) return false;
            KEPT.loop[KEPT.count++] = s->pnt[u];
        }
    // Both sides are stored before either field changes, so S never ends up half rewritten.
    const int l = storeTokens(left), r = storeTokens(rhs);
    if (l < 1 || r < 1) return false;
    XIL.P1[S] = l;
    XIL.P2[S] = r;
    return true;
}


int mmCase(int aRowDim, int aSumDim, int bColDim, int bSumDim) {
    // For A(i,k)*B(k,j) the dimensions are 1<2 and 1<2, the plain case; for A(k,i)*B(j,k) both
    // tests fail and both operands count as transposed.
    const bool aRowFirst = aRowDim < aSumDim, bSumFirst = bSumDim < bColDim;
    if (aRowFirst && bSumFirst) return MM_PLAIN_CASE;
    if (!aRowFirst && bSumFirst) return MM_TRANSPOSE_A;
    if (aRowFirst) return MM_TRANSPOSE_B;
    return MM_TRANSPOSE_BOTH;
}

bool KRNMMM(int S, int L, int J, int I) {
    Trace trace{"KRNMMM"};
    MmMarked m;
    if (!xilSlot(S) || !readMarked(S, NMMMUL, m)) return false;
    const int K = m.summed;
    int others[2] = {0, 0}, n = 0;
    for (int l : {L, J, I})
        if (l != K && n < 2) others[n++] = l;
    if (n != 2) return false;
    const int d0 = dimOf(m.accum, others[0]), d1 = dimOf(m.accum, others[1]);
    if (d0 == 0 || d1 == 0) return false;
    // The order of subscripts in C decides which loop is the row, not the nesting: the index in
    // the earlier dimension is the row, the other the column.
    const int row = d0 < d1 ? others[0] : others[1], col = d0 < d1 ? others[1] : others[0];
    const int aRow = dimOf(m.a, row), aSum = dimOf(m.a, K), bCol = dimOf(m.b, col), bSum = dimOf(m.b, K);
    if (aRow == 0 || aSum == 0 || bCol == 0 || bSum == 0) return false;
    const int kase = mmCase(aRow, aSum, bCol, bSum);
    const int cl[2] = {row, col}, al[2] = {row, K}, bl[2] = {col, K};
    ExprTokens c, a, b;
    if (!MMARRF(m.accum, cl, 2, c) || !MMARRF(m.a, al, 2, a) || !MMARRF(m.b, bl, 2, b)) return false;
    // C may be left out of the right side only when it is known to start at zero: the sum stands
    // alone, or an unscaled C was zeroed by a start that matches its section.
    const bool plain = m.alone || (m.scale == 0 && BITTST(DO(DOBIT5, I), DOBIT5_ZEROED) && zeroStartMatches(L, c));
    return MMGEN(S, m, kase, plain, c, a, b, false);
}

bool KRNMM2(int S, int O, int I) {
    Trace trace{"KRNMM2"};
    MmMarked m;
    if (!xilSlot(S) || !readMarked(S, NMVMUL, m)) return false;
    const int K = m.summed;
    // The loop that is not summed runs over the result vector, whether it is the outer or the
    // inner one.
    const int row = K == I ? O : I;
    const int aRow = dimOf(m.a, row), aSum = dimOf(m.a, K);
    if (aRow == 0 || aSum == 0 || dimOf(m.accum, row) == 0 || dimOf(m.b, K) == 0) return false;
    const int kase = aRow < aSum ? MM_PLAIN_CASE : MM_TRANSPOSE_A;
    const int cl[1] = {row}, al[2] = {row, K}, bl[1] = {K};
    ExprTokens c, a, b;
    if (!MMARRF(m.accum, cl, 1, c) || !MMARRF(m.a, al, 2, a) || !MMARRF(m.b, bl, 1, b)) return false;
    return MMGEN(S, m, kase, m.alone, c, a, b, true);
}

}  // namespace zolt
