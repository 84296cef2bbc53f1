/*
 * Recognises statements of the form S = S op e and replaces the operand beside S by a reduction
 * over the loop, or by a multiple of the trip count when e does not vary. REDUCT runs one
 * Reduction, which builds the right side in the global TREE and chooses a path by its operands and
 * root operator. A path sets token_, place inserts the reduction node, finish deals with
 * surrounding conditions, and writeBack stores the string under cd_. Refusal reaches the caller as
 * RDW.SKIP. REDUNGUARDED later decides whether a sum that lost its zero assignment may go without
 * a guard.
 */
#include "parser/stmtexpr.h"
#include "vector/reduct.h"

#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/loopwords.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/phasewords.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/rwnames.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/linform.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "expr/typexp.h"
#include "flow/deadarr.h"
#include "loops/reroll.h"
#include "loops/scaldep.h"
#include "loops/condlink.h"
#include "vector/ixtb.h"
#include "vector/redmask.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

// Carries the record of an unguarded sum from inPlace to REDUNGUARDED, and REDUCT's refusal to its
// caller.
ReductWords RDW;

void resetReductWords() { RDW = ReductWords{}; }

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_ASSOC = 108;
constexpr int MSG_TYPE = 279;
constexpr int ITERATION = 1;         // NIDENT symbol of the iteration operand
// These are reduction tokens less 144, the same value nameClash computes: SUM is 152 and gives 8,
// MINLOC 145 gives 1, MAXLOC 146 gives 2.
constexpr int RW_COUNT = 3, RW_SUM = 8, RW_MINLOC = 1, RW_MAXLOC = 2;
constexpr int F90_MAX = 1762, F90_MIN = 1767;

using Str = ExprTokens;

// An empty string has type 0, which the dot-product test rejects.
int typeOf(const Str& s) { return s.n() < 1 ? 0 : TYPEXP(s.n(), s.tok.data(), s.pnt.data()); }
int typeOf(const int* tok, const int* pnt, int n) { return n < 1 ? 0 : TYPEXP(n, tok, pnt); }

// The unit's own variable of the intrinsic's name blocks it, unless it can
// take another name.
bool reserved(int bit) { return !freeReservedName(bit); }
int loop() { return DOTB.DOCUR; }

// The range test relies on the tokens of the MAX names lying together between NMAX and NMAX1.
bool isMaxToken(int t) { return t == F90_MAX || (t >= NMAX && t <= NMAX1); }
bool isMinToken(int t) { return t == F90_MIN || (t >= NMIN && t <= NMIN1); }
bool isWhereEntry(int e) { return xilSlot(e) && (XIL.OPR[e] == XWHERE || XIL.OPR[e] == XOTHRW); }

// A vector operand of the vectorised right side.
bool vectorOperand(int t, int p, int kind, int v) {
    if (t == NVECC || (t == NIDENT && p == ITERATION)) return true;
    if (t >= NIDENT && t <= NTEMP && p < 0) return true;
    // A KCARRY symbol varies from one iteration to the next. The reduced variable itself is
    // exempt, since otherwise it alone would send an invariant increment down the vector path.
    if (t == NIDENT && p >= 1 && p <= SYM_MAX && SYM.Kd[p] == KCARRY && !(kind == NIDENT && p == v)) return true;
    if (t == NARRCN && p >= 1 && p <= ARTB.count && p <= ARTB_MAX && ARTB.KD[p] == KCARRY &&
        !(kind == NARRCN && p == v))
        return true;
    return false;
}

// A vector operand in the narrow sense of the dot-product test.
bool narrowVector(const std::int32_t* tok, const std::int32_t* pnt, int n) {
    for (int k = 1; k <= n; ++k)
        if (tok[k] == NVECC || (tok[k] >= NIDENT && tok[k] <= NTEMP && pnt[k] < 0)) return true;
    // In postfix form the last token is an operand only when it is the whole string, so the
    // iteration operand counts alone but not inside i + 1.
    return n >= 1 && tok[n] == NIDENT && pnt[n] == ITERATION;
}

// The subtree of n written out.
Str subtree(int n) {
    Str s;
    static std::int32_t tok[LINFORM_MAX + 2], pnt[LINFORM_MAX + 2];
    int len = 0;
    if (isTreeNode(n)) TRETRV(n, tok, pnt, len, LINFORM_MAX);
    for (int k = 1; k <= len; ++k) {
        s.tok.push_back(tok[k]);
        s.pnt.push_back(pnt[k]);
    }
    return s;
}

int symbolOf(int kind, int v) {
    if (kind == NIDENT) return v;
    if (kind == NARRCN && v >= 1 && v <= ARTB.count && v <= ARTB_MAX) return ARTB.PT[v];
    return 0;
}

// Serves one attempt at one statement. The node numbers it keeps refer to the global tree, which
// REDUCT empties afterwards, so an object must not be run again.
class Reduction {
public:
    Reduction(int kind, int v, int statement) : kind_(kind), v_(v), s_(statement) {}

    bool run();

private:
    int kind_, v_, s_;
    // Types of the variable and of the whole right side. The scalar, division and MAX/MIN paths
    // need them equal, while generalCase looks at the type of the operand beside the variable.
    int vt_ = 0, rt_ = 0;
    int cd_ = 0;        // the statement's condition after the rewrite
    int var_ = 0;       // the variable's node
    int red_ = 0;       // the reduction node
    int token_ = 0;     // its token
    // Set by countPath; it exempts the statement from writeBack's nest test.
    bool counting_ = false;
    // Says that the operand still needs a type conversion under the SUM. inPlace inserts none and
    // therefore refuses.
    bool converted_ = false;

    // The unit has its own symbol of the reduction's name.
    bool nameClash() const {
        if (!fortran90Output()) return false;
        if (reserved(token_ - 144)) return true;
        const int L = loop();
        // With LV or NST above 1 a dot product needs the name SUM free as well as its own.
        return token_ == NRDOT && doSlot(L) && (DO(LV, L) > 1 || DO(NST, L) > 1) && reserved(RW_SUM);
    }

    // Returns false so that a path can report and refuse in one return.
    bool typeMismatch() {
        AtEntry at{s_};
        MESOUT(MSG_W, MSG_TYPE, " ", symbolOf(kind_, v_));
        return false;
    }

    // Sums and products combine their terms in another order, which can change a floating-point
    // result, so they need OPT.ASSOC. Without it the loop is marked and the user told. MAX, MIN,
    // ANY, ALL and COUNT do not depend on the order and do not ask.
    bool needAssoc() {
        if (OPT.ASSOC) return true;
        if (doSlot(loop())) BITSET(DO(DOBIT4, loop()), DOBIT4_REDUCTION);
        AtEntry at{s_};
        LPW.DEPLN1 = LPW.DEPLN2 = LIN(s_);
        MESOUT(MSG_D, MSG_ASSOC, " ", kind_ == NIDENT ? v_ : 0);
        return false;
    }

    bool room(int k) {
        if (treeRoom(k)) return true;
        MESOUT(MSG_T, MSG_TOO_LARGE, "RDND", -1);
        return false;
    }

    bool build(const Str& r) {
        // Starting at node 0 replaces the tree that was there; countPath appends its mask at
        // NODCNT instead.
        TREBLD(r.tok.data(), r.pnt.data(), r.n(), 0);
        return !RUN.GIVEUP && isTreeNode(TREE.ROOT);
    }

    // The variable found once and the tree in the form V + e (or V * e).
    bool split(int& form) {
        FNDPVT(kind_, v_);
        if (TREE.PIVSTS != 0 || TREE.PIVNOD < 1) return false;
        var_ = TREE.PIVNOD;
        LINF.SHUFFLE = false;
        TRESHF();
        // The reshaping can fail by itself, so the status is tested again after it.
        if (TREE.PIVSTS != 0 || RUN.GIVEUP) return false;
        form = LINF.FORM;
        return true;
    }

    // The operand of the root other than the variable; 0 when the variable
    // is not a direct child of the root.
    int other() const {
        const int root = TREE.ROOT;
        if (isTreeLeaf(root)) return 0;
        if (TREE.LEFT[root] == var_) return TREE.RIGHT[root];
        if (TREE.RIGHT[root] == var_) return TREE.LEFT[root];
        return 0;
    }

    // S + (-e) and (-e) + S become S - e.
    void negationToRoot() {
        const int root = TREE.ROOT;
        const int e = other();
        if (!isOpNode(root, NPLUS) || !isOpNode(e, NUMNUS)) return;
        const int inner = TREE.LEFT[e];
        // The variable becomes the left operand even if it stood on the right, because subtraction
        // does not commute.
        treeSet(root, NMINUS, var_, inner);
    }

    // The enclosing blocks along the CD chain, innermost first (a middle
    // branch stands for its construct).
    std::vector<int> blocks() const {
        std::vector<int> out;
        for (int c = XIL.CD[s_], g = 0; xilSlot(c) && g <= XILT_MAX; ++g) {
            out.push_back(c);
            c = XIL.CD[constructHead(c)];
        }
        return out;
    }

    bool scalarPath();
    bool countPath(const std::vector<int>& chain, int e);
    bool vectorPath();
    bool generalCase();
    bool place();
    bool finish();
    bool maskedLogical(const std::vector<int>& chain);
    bool inPlace();
    bool aloneInCopy() const;
    bool writeBack();
};

// The statement is the only one of the working copy's vector block.
bool aloneIn(int s, int from, int to) {
    int seen = 0;
    for (int e = from, g = 0; e != to; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e) || g > XILT_MAX) return false;
        // No-ops and the entries that open or close blocks do no work of their own, so they may
        // stand beside the statement.
        const int op = XIL.OPR[e];
        if (e == s) ++seen;
        else if (op != XNOOP && op != XBGNVB && op != XENDVB && op != XBGNTR && op != XENDTR) return false;
    }
    return seen == 1;
}

// Starting at 1 leaves out the innermost block, which the caller handles itself.
bool anyWhere(const std::vector<int>& chain, std::size_t from) {
    for (std::size_t k = from; k < chain.size(); ++k)
        if (isWhereEntry(chain[k])) return true;
    return false;
}

bool Reduction::run() {
    // Rerolling comes before XILGET, so the fields are read as they stand afterwards.
    if (OPT.ROLLBACK && OPT.ASSOC) {
        REROLL(2);
        if (RUN.GIVEUP) return false;
    }
    if (!xilSlot(s_)) return false;
    int opr = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
    XILGET(s_, opr, p1, p2, p3, cd, nxt);
    if (opr != XASSGN && opr != XVASGN) return false;
    cd_ = cd;
    const Str r = exprTokens(p2);
    if (r.n() < 1) return false;
    vt_ = GETTYP(kind_, v_);
    rt_ = typeOf(r);
    // S = S has no operand to reduce.
    if (r.n() == 1 && r.tok[1] == kind_ && r.pnt[1] == v_) return false;
    bool vector = false;
    // One varying operand is enough for the vector path; the scalar path needs the whole increment
    // to be invariant.
    for (int k = 1; k <= r.n() && !vector; ++k) vector = vectorOperand(r.tok[k], r.pnt[k], kind_, v_);
    if (!build(r)) return false;
    return vector ? vectorPath() : scalarPath();
}

// An element of the increment that a store of the loop may change: the
// increment then varies although no operand carries the loop index.
bool storedElement(const Str& s) {
    for (int k = 1; k <= s.n(); ++k) {
        const int p = s.pnt[static_cast<std::size_t>(k)];
        if (s.tok[static_cast<std::size_t>(k)] != NARRCN || p < 1 || p > ARTB.count || p > ARTB_MAX) continue;
        const int array = ARTB.PT[p];
        // Arrays with the same nonzero Equv number count as one, so a store made under an
        // equivalenced name is found too.
        const int equiv = array >= 1 && array <= SYM_MAX ? SYM.Equv[array] : 0;
        for (int j = 1; j <= ARTB.count && j <= ARTB_MAX; ++j) {
            const int pj = ARTB.PT[j];
            const bool same = pj == array || (equiv >= 1 && pj >= 1 && pj <= SYM_MAX && SYM.Equv[pj] == equiv);
            // Subscripts are not compared: a store to A(5) also rules out the increment A(3).
            if (same && ddlSlot(ARTB.LH[j])) return true;
        }
    }
    return false;
}

// An increment that does not vary in the loop.
bool Reduction::scalarPath() {
    int form = 0;
    if (!split(form) || form != LF_PLUS) return false;
    if (rt_ != vt_) return typeMismatch();
    const int e = other();
    if (!isTreeNode(e)) return false;
    if (storedElement(subtree(e))) return false;
    const std::vector<int> chain = blocks();
    // Under a WHERE the increment is added once for each true mask element and not once per trip,
    // so the trip count would be wrong here.
    if (!chain.empty() && isWhereEntry(chain.front())) return countPath(chain, e);
    if (anyWhere(chain, 0)) return false;
    if (!needAssoc()) return false;
    if (!room(1)) return false;
    int n = e;
    // Adding an invariant e on each trip equals one addition of trips * e: S = 2, e = 3 and 10
    // trips give 32. writeBack fills in which loop the count belongs to.
    TREINS(n, NTRIPS);
    token_ = NTRIPS;
    red_ = n;
    return writeBack();
}

// N = N + e inside a WHERE block: N + COUNT(mask) [* e].
bool Reduction::countPath(const std::vector<int>& chain, int e) {
    if (anyWhere(chain, 1)) return false;
    if (fortran90Output() && reserved(RW_COUNT)) return false;
    // No-op entries directly before the statement go.
    for (int b = XIL.LST[s_], g = 0; xilSlot(b) && XIL.OPR[b] == XNOOP && g <= XILT_MAX; b = XIL.LST[s_], ++g)
        XILDEL(b);
    const int block = chain.front();
    // The neighbours are read after the no-ops are gone, as a no-op in between would hide that the
    // statement fills its block.
    const int before = XIL.LST[s_], after = XIL.NXT[s_];
    int mask = 0;
    if (XIL.OPR[block] == XWHERE && before == block && xilSlot(after) && XIL.OPR[after] == XENDWH) {
        const Str m = exprTokens(XIL.P1[block]);
        if (m.n() < 1 || !room(m.n() + 4)) return false;
        const int root = TREE.ROOT;
        // The mask is appended behind the statement's tree, and the root is put back because
        // TREBLD moves it.
        TREBLD(m.tok.data(), m.pnt.data(), m.n(), TREE.NODCNT);
        if (RUN.GIVEUP || !isTreeNode(TREE.ROOT)) return false;
        mask = TREE.ROOT;
        TREE.ROOT = root;
        XILDEL(after);
        const int maskExpr = XIL.P1[block];
        XIL.OPR[block] = XNOOP;
        cd_ = XIL.CD[block];
        DDRELK(maskExpr, block, s_, 2);
    } else {
        // Walks back to the opening of the block and refuses if a vector block begins in between
        // or the chain ends.
        for (int b = XIL.LST[s_], g = 0;; b = XIL.LST[b], ++g) {
            if (!xilSlot(b) || g > XILT_MAX || XIL.OPR[b] == XBGNVB) return false;
            if (b == block) break;
        }
        int t = 0, expr = 0;
        // The mask is saved in a temporary before the statement is chopped out, because the
        // block's other statements still need it.
        IFSTMP(block, t, expr);
        if (t == 0 || RUN.GIVEUP) return false;
        IFCHOP(s_);
        if (RUN.GIVEUP) return false;
        const int reopened = XIL.NXT[s_];
        // The WHERE that follows the statement after the chop tests the saved mask and does not
        // evaluate its condition again.
        if (xilSlot(reopened) && XIL.OPR[reopened] == XWHERE) XIL.P1[reopened] = expr;
        if (!room(3)) return false;
        mask = treeLeaf(NTEMP, t);
        cd_ = XIL.CD[constructHead(block)];
    }
    if (!room(3)) return false;
    // A factor of one is dropped: N + 1 becomes N + COUNT(mask), whereas N + 3 becomes N +
    // COUNT(mask) * 3, which adds 12 for four true elements.
    const bool one = isConstLeaf(e) && (TREE.LEFT[e] == CT_INT_ONE || TREE.LEFT[e] == CT_REAL_ONE);
    const int count = treeNode(NRCNT, mask, 0);
    treeAdopt(mask, count);
    if (one) {
        treeReplace(e, count);
    } else {
        const int root = TREE.ROOT;
        // The side is noted so that the product lands where e stood; in N - e the operands must
        // not change places.
        const bool left = TREE.LEFT[root] == e;
        const int times = treeNode(NTIMES, count, e);
        treeAdopt(count, times);
        treeAdopt(e, times);
        if (left) TREE.LEFT[root] = times;
        else TREE.RIGHT[root] = times;
        TREE.PARENT[times] = root;
    }
    token_ = NRCNT;
    red_ = count;
    counting_ = true;
    return writeBack();
}

bool Reduction::vectorPath() {
    const int root = TREE.ROOT;
    const int op = TREE.VARIETY[root];
    // S .OR. x over the loop equals S .OR. ANY(x), and .AND. goes with ALL in the same way.
    if ((op == NOR || op == NAND) && vt_ == TLOGIC && !isTreeLeaf(root)) {
        FNDPVT(kind_, v_);
        if (TREE.PIVSTS != 0) return false;
        var_ = TREE.PIVNOD;
        token_ = op == NOR ? NRANY : NRALL;
        return place() && finish();
    }
    // Integer division truncates, so it is kept out: S / 2 as S * (1 / 2) would be 0.
    if (op == NDIVID && baseType(vt_) != TINT && !isTreeLeaf(root)) {
        if (rt_ != vt_) return typeMismatch();
        const int l = TREE.LEFT[root], r = TREE.RIGHT[root];
        FNDPVT(kind_, v_);
        if (TREE.PIVSTS != 0) return false;
        var_ = TREE.PIVNOD;
        if (l == var_) {
            // S / e is S * PRODUCT(1. / e).
            if (!needAssoc() || !room(2)) return false;
            // With S = 8 and divisors 2 and 4 the product is 1/2 * 1/4 = 1/8, and S becomes 1 just
            // as by dividing twice.
            const int one = treeLeaf(NCONST, CT_REAL_ONE);
            const int inv = treeNode(NDIVID, one, r);
            treeAdopt(one, inv);
            treeAdopt(r, inv);
            treeSet(root, NTIMES, var_, inv);
            token_ = NRPROD;
            return place() && finish();
        }
        if (isOpNode(l, NTIMES) && (TREE.LEFT[l] == var_ || TREE.RIGHT[l] == var_)) {
            // (S * x) / e is S * (x / e).
            if (!needAssoc()) return false;
            const int x = TREE.LEFT[l] == var_ ? TREE.RIGHT[l] : TREE.LEFT[l];
            // Both nodes are reused with new operators, so this form needs no extra tree room.
            treeSet(l, NDIVID, x, r);
            treeSet(root, NTIMES, var_, l);
            token_ = NRPROD;
            return place() && finish();
        }
        return generalCase();
    }
    if (isF77IntrinsicToken(op) || isF90IntrinsicToken(op)) {
        const bool max = isMaxToken(op), min = isMinToken(op);
        if (!max && !min) return false;
        if (rt_ != vt_) return typeMismatch();
        // place replaces the single operand beside the variable, so MAX(S, a, b) is refused.
        if (UTNARG(root) != 2) return false;
        FNDPVT(kind_, v_);
        if (TREE.PIVSTS != 0) return false;
        var_ = TREE.PIVNOD;
        // The names MINLOC and MAXLOC have to be free in addition to the reduction's own name,
        // which nameClash tests.
        if (min && reserved(RW_MINLOC)) return false;
        if (max && reserved(RW_MAXLOC)) return false;
        token_ = max ? NRMAXV : NRMINV;
        // The specific names the parser chose by type (MAX0, AMAX1, DMAX1)
        // take the same operands as the generic one, which a reduction's
        // result is written with whatever the type.
        if (fortran90Output() && (op == NMAX0 || op == NAMAX1 || op == NDMAX1) && !reserved(RW_MAX))
            TREE.VARIETY[root] = NMAX;
        if (fortran90Output() && (op == NMIN0 || op == NAMIN1 || op == NDMIN1) && !reserved(RW_MIN))
            TREE.VARIETY[root] = NMIN;
        return place() && finish();
    }
    return generalCase();
}

bool Reduction::generalCase() {
    if (fortran90Output()) {
        const Str r = subtree(TREE.ROOT);
        for (int k = 1; k <= r.n(); ++k)
            if (r.tok[k] == TK_FUNCREF) return false;
    }
    int form = 0;
    if (!split(form) || form == LF_BOTH || form == LF_ALONE) return false;
    if (!needAssoc()) return false;
    if (form == LF_TIMES) {
        token_ = NRPROD;
        return place() && finish();
    }
    token_ = NRSUM;
    const int ot = typeOf(LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN);
    int conversion = 0;
    // For S = 5 and e = -0.5 the statement gives INT(4.5) = 4, but 5 + INT(-0.5) would give 5.
    if (baseType(vt_) == TINT && baseType(ot) != TINT) {
        // INT(S + e) differs from S + INT(e) when the signs differ.
        return false;
    } else if (vt_ == TDBLPR && ot != TDBLPR) {
        // The terms are widened before they are summed; converting the finished sum would be too
        // late to recover the lost precision.
        conversion = NDBLE;
    } else if (vt_ == TREAL && baseType(ot) == TINT) {
        // Integer terms are converted one by one, since their sum in integer arithmetic could
        // overflow.
        conversion = NREAL;
    }
    negationToRoot();
    // A dot product has no form under a WHERE here, and Fortran's DOT_PRODUCT conjugates a complex
    // first argument, so these cases stay with SUM.
    if (conversion == 0 && cd_ == 0 && vt_ != TCMPLX && vt_ != TDBLCX) {
        const int e = other();
        if (isOpNode(e, NTIMES)) {
            const int x = TREE.LEFT[e], y = TREE.RIGHT[e];
            const Str xs = subtree(x), ys = subtree(y);
            const int xt = typeOf(xs), yt = typeOf(ys);
            const bool excluded = xt == TDBLCX || xt == TNCHAR || xt == TCHAR || xt == TBYTE || xt == TLOGIC ||
                                  xt == TCMPLX || xt == 0;
            // Both factors must be vectors of one type; a scalar a in a * x(i) leaves the
            // statement a SUM.
            if (!excluded && xt == yt && narrowVector(xs.tok.data(), xs.pnt.data(), xs.n()) &&
                narrowVector(ys.tok.data(), ys.pnt.data(), ys.n()))
                token_ = NRDOT;
        }
    }
    converted_ = conversion != 0;
    // The name is tested ahead of inPlace, which does not test it and can already drop the zero
    // assignment.
    if (nameClash()) return false;
    if (inPlace()) return writeBack();
    if (!place()) return false;
    if (conversion != 0) {
        if (!room(1)) return false;
        // place left the operand directly below the reduction, so the conversion goes between
        // them, as in SUM(DBLE(e)).
        int arg = TREE.LEFT[red_];
        TREINS(arg, conversion);
    }
    return finish();
}

// The reduction node takes the place of the operand beside the variable.
bool Reduction::place() {
    if (nameClash()) return false;
    // Without the variable as a direct child of the root, other gives 0 and the statement is
    // refused.
    const int e = other();
    if (!isTreeNode(e) || !room(2)) return false;
    if (token_ == NRDOT) {
        // The multiplication node itself becomes the dot product with its two factors as
        // arguments; other reductions get a new node above the operand.
        TREE.VARIETY[e] = NRDOT;
        red_ = e;
    } else {
        int n = e;
        TREINS(n, token_);
        red_ = n;
    }
    return true;
}

// Inside blocks: the masked form, then the write-back.
bool Reduction::finish() {
    if (fortran90Output() && cd_ != 0) {
        const std::vector<int> chain = blocks();
        if (token_ == NRMINV || token_ == NRMAXV || token_ == NRSUM || token_ == NRPROD) {
            MSKRDC(s_, 0, 0, red_);
            if (RUN.GIVEUP) return false;
            // MSKRDC may have taken the statement out of its blocks, and writeBack would restore
            // the old condition if cd_ were not read again.
            cd_ = XIL.CD[s_];
        } else if (anyWhere(chain, 0)) {
            // ANY and ALL go through a temporary; another reduction under a WHERE, such as a dot
            // product, is refused.
            if ((token_ != NRANY && token_ != NRALL) || !maskedLogical(chain)) return false;
        }
    }
    return writeBack();
}

// ANY or ALL inside a WHERE block: its argument goes into a temporary,
// set under the block's mask and to .FALSE. (ANY) or .TRUE. (ALL)
// elsewhere, and the statement leaves the block.
bool Reduction::maskedLogical(const std::vector<int>& chain) {
    // Just the innermost block may be a WHERE, because the statement is moved out of that one
    // block alone.
    if (anyWhere(chain, 1) || !isWhereEntry(chain.front())) return false;
    const int block = chain.front();
    const int outer = XIL.CD[constructHead(block)];
    const int arg = TREE.LEFT[red_];
    const Str x = subtree(arg);
    if (x.n() < 1 || !room(1)) return false;
    int where = 0;
    const int before = XIL.LST[s_], after = XIL.NXT[s_];
    if (XIL.OPR[block] == XWHERE && before == block && xilSlot(after) && XIL.OPR[after] == XENDWH) {
        // The WHERE entry is used again without its old end. New entries go in before the
        // statement, so the new XENDWH closes the block ahead of it.
        XILDEL(after);
        where = block;
    } else {
        const int mask = WHRTMP(block);
        if (mask == 0 || RUN.GIVEUP) return false;
        IFCHOP(-s_);
        if (RUN.GIVEUP) return false;
        XILBEF(s_, XWHERE, mask, 0, 0, outer, where);
        if (!xilSlot(where)) return false;
    }
    const int t = TMPENT(TMP_ARRAY_CLASS, vt_, 0);
    if (t < 1 || RUN.GIVEUP) return false;
    if (VCW.WHLNST) TMPTAB.ORDER[t] = CFFDOR(x.n(), x.tok.data(), x.pnt.data(), 2);
    Str target;
    target.add(NTEMP, -t);
    Str other;
    // The filler must not affect the result: for x = T F and mask F T the ANY temporary is F F, so
    // the masked-out T does not count.
    other.add(NCONST, token_ == NRANY ? CT_FALSE : CT_TRUE);
    const int xExpr = EXPADD(x.n(), x.tok.data(), x.pnt.data());
    const int tExpr = EXPADD(target.n(), target.tok.data(), target.pnt.data());
    const int oExpr = EXPADD(other.n(), other.tok.data(), other.pnt.data());
    if (xExpr < 1 || tExpr < 1 || oExpr < 1) return false;
    int set = 0, elsewhere = 0, rest = 0, end = 0;
    // Each entry is inserted directly before the statement, so the calls have to run in the order
    // the block is to be read.
    XILBEF(s_, XIL.OPR[s_], tExpr, xExpr, 0, where, set);
    XILBEF(s_, XOTHRW, 0, 0, 0, where, elsewhere);
    XILBEF(s_, XVASGN, tExpr, oExpr, 0, elsewhere, rest);
    XILBEF(s_, XENDWH, 0, 0, 0, where, end);
    if (!xilSlot(set) || !xilSlot(elsewhere) || !xilSlot(rest) || !xilSlot(end)) return false;
    // P2 leads from the WHERE to its ELSEWHERE and from there to the end of the block.
    XIL.P2[where] = elsewhere;
    XIL.P2[elsewhere] = end;
    // The assignment to the temporary now reads x, so the dependences move there from the
    // statement.
    DDRELK(XIL.P2[s_], s_, set, 2);
    treeReplace(arg, treeLeaf(NTEMP, -t));
    cd_ = outer;
    return true;
}

// S = 0 before the loop and S = S + e in it: S = SUM(e), the zero
// assignment deleted with the loop's translation. Where the block needs
// a zero-trip guard, only when the sum is alone in it: the guard is then
// left out (REDUNGUARDED), since S must stay 0 when the loop runs no time.
// Never in a whole nest, which may still be put back as written after the
// zero assignment is gone.
bool Reduction::inPlace() {
    const int L = loop();
    if (!fortran90Output() || VCW.WHLNST || cd_ != 0 || converted_ || !doSlot(L)) return false;
    if (token_ != NRSUM && token_ != NRDOT) return false;
    if (!OPT.DEADNOLAST || BITTST(DO(DODIRS, L), DODIRS_IF_LOOP) || kind_ != NIDENT) return false;
    // A constant positive count, the one-trip option or a test at the bottom means the body runs
    // at least once, so S is always set.
    const bool noGuard = (BITTST(DO(DOBIT4, L), DOBIT4_CONST_COUNT) && DO(DO_KCNT, L) > 0) || OPT.ONETRIP ||
                         BITTST(DO(DODIRS, L), DODIRS_BOTTOM_TEST);
    const bool bare = !noGuard && aloneInCopy();
    if (!noGuard && !bare) return false;
    if (!OPT.AGGRVECTOR && DO(NST, L) > 1) return false;
    const int root = TREE.ROOT;
    // S has to be the left operand, which keeps out S = e - S, whose sign alternates.
    if (!isSumNode(root) || TREE.LEFT[root] != var_) return false;
    const int e = TREE.RIGHT[root];
    if (!isTreeNode(e) || !room(2)) return false;
    // GFRDCT adds the assignments it drops to DROPPED_INITS; the old size marks where this call's
    // entries begin.
    const std::size_t before = DROPPED_INITS.size();
    // This is the last test because it has effects: the checks and the tree room above come first,
    // so no later step refuses.
    if (!GFRDCT(1, v_, s_)) return false;
    for (std::size_t k = before; k < DROPPED_INITS.size(); ++k)
        if (VCW.NDEFER < DEFERRED_MAX) VCW.DEFER[++VCW.NDEFER] = DROPPED_INITS[k];
    if (bare) {
        // Keeps the statement, loop, working copy and dropped zero assignments, so that
        // REDUNGUARDED can check them again once the block is final.
        RDW.BARE = s_;
        RDW.BARELOOP = L;
        RDW.BAREMARK = VCW.MARK;
        RDW.NBAREINIT = 0;
        for (std::size_t k = before; k < DROPPED_INITS.size() && RDW.NBAREINIT < 4; ++k)
            RDW.BAREINIT[RDW.NBAREINIT++] = DROPPED_INITS[k];
    }
    const bool minus = TREE.VARIETY[root] == NMINUS;
    int n = e;
    if (token_ == NRDOT && isOpNode(e, NTIMES)) {
        TREE.VARIETY[e] = NRDOT;
    } else {
        TREINS(n, token_);
    }
    red_ = n;
    if (minus) {
        // With the zero start gone, S - e becomes -SUM(e): 0 - 2 - 3 is -(2 + 3). The old root
        // turns into the unary minus.
        treeSet(root, NUMNUS, n, 0);
    } else {
        TREE.PARENT[n] = TREE_ROOT_PARENT;
        TREE.ROOT = n;
    }
    return true;
}

bool Reduction::aloneInCopy() const {
    if (OPT.ALTCODE || !xilSlot(VCW.MARK) || !xilSlot(VCW.VBEND)) return false;
    // The end of the range is exclusive, so the entry after VBEND is passed to include VBEND.
    return aloneIn(s_, VCW.MARK, XIL.NXT[VCW.VBEND]);
}

bool Reduction::writeBack() {
    const int L = loop();
    if (!counting_ && fortran90Output() && !OPT.AGGRVECTOR && doSlot(L)) {
        if (DO(NST, L) > 1) return false;
        // When a whole nest is being vectorised, the loops around this one are marked as not
        // chosen.
        if (VCW.WHLNST)
            for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(PRB, o) = PRB_NOTCHOSEN;
    }
    Str r = subtree(TREE.ROOT);
    if (r.n() < 1) return false;
    // The count multiplying an invariant increment is this loop's: the
    // token names the loop for the pass that writes it out.
    for (int k = 1; k <= r.n(); ++k)
        if (r.tok[static_cast<std::size_t>(k)] == NTRIPS) r.pnt[static_cast<std::size_t>(k)] = L;
    const int id = EXPADD(r.n(), r.tok.data(), r.pnt.data());
    if (id < 1) return false;
    XILMOD(s_, XIL.OPR[s_], XIL.P1[s_], id, 0, cd_);
    // REDUNGUARDED looks for this bit to confirm that the statement is still a reduction.
    BITSET(XIL.BITS1[s_], BITS1_REDUCTION);
    return true;
}

}  // namespace

// The record serves one call: BARE is cleared before the answer, so a second call gives false. A
// record from another loop or working copy is dropped without touching the deferred list.
bool REDUNGUARDED(int first, int end) {
    const int s = RDW.BARE;
    const bool mine = s != 0 && RDW.BARELOOP == DOTB.DOCUR && RDW.BAREMARK == VCW.MARK;
    RDW.BARE = 0;
    if (!mine) return false;
    // The conditions are checked anew, because the block may have gained statements since inPlace
    // recorded it.
    if (VCW.PEELVL == 0 && xilSlot(s) && XIL.OPR[s] == XVASGN && BITTST(XIL.BITS1[s], BITS1_REDUCTION) &&
        aloneIn(s, first, end))
        return true;
    // Guarded after all: the zero stores stay.
    for (int k = 0; k < RDW.NBAREINIT; ++k) {
        int kept = 0;
        // The list is closed up in place: 4 7 9 without 7 becomes 4 9 and NDEFER 2. The write
        // index never passes the read index.
        for (int d = 1; d <= VCW.NDEFER && d <= DEFERRED_MAX; ++d)
            if (VCW.DEFER[d] != RDW.BAREINIT[k]) VCW.DEFER[++kept] = VCW.DEFER[d];
        VCW.NDEFER = kept;
    }
    return false;
}

void REDUCT(int kind, int operand, int statement) {
    Trace trace{"REDUCT"};
    RDW.SKIP = false;
    Reduction r{kind, operand, statement};
    const bool done = r.run();
    // The tree is emptied after success and refusal alike, since the result lives in the
    // expression table.
    TREE.NODCNT = 0;
    TREE.ROOT = 0;
    if (xilSlot(VCW.MARK) && xilSlot(VCW.VBEND)) {
        const bool gaveUp = RUN.GIVEUP;
        // The conditions of the working copy are set again even after a refusal, because a path
        // may have moved or split blocks before refusing.
        WHRSET(VCW.MARK, XIL.NXT[VCW.VBEND], XIL.CD[VCW.MARK]);
        // A give-up raised by the rewriting is kept whatever WHRSET leaves in the flag.
        RUN.GIVEUP = RUN.GIVEUP || gaveUp;
    }
    if (!done) RDW.SKIP = true;
}

}  // namespace zolt
