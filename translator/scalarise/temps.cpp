/*
 * Builds the temporaries that array statements need and the token streams that refer to them.
 * ASGTLT makes a LOGICAL array shaped like a mask and ASGTTP one typed after a left side; both
 * size it with declaredDims and get its element reference through arrayElement and ASBDTR. ASIADP
 * moves references to the assigned array out of its own subscripts, while GETTMPAR derives a
 * temporary from an existing reference and drops the dimensions that stay constant. The first
 * three share the 1-based buffers w, r and t, so a helper call can overwrite what an earlier one
 * left there; GETTMPAR keeps buffers of its own.
 */
#include "scalarise/temps.h"

#include <cstdlib>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/adtab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "core/sftb.h"
#include "scalarise/ascf8x.h"
#include "scalarise/shape.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "scalarise/nest.h"

namespace zolt {

namespace {

bool symbolSlot(int s) { return s >= 1 && s <= SYM_LAST; }

}  // namespace

// True when two different arrays both carry a BS2PNTRD or BS2PTDAT flag and the combination lets
// one reach the other. Equal symbols give false, so a caller has to test for identity itself, as
// namesAssigned does.
bool ASSYPTTG(int A, int B) {
    if (A == B || !symbolSlot(A) || !symbolSlot(B)) return false;
    if (SYM.Kd[A] != KARRAY || SYM.Kd[B] != KARRAY) return false;
    const bool pa = symBit(2, A, BS2PNTRD), pb = symBit(2, B, BS2PNTRD);
    const bool ta = symBit(2, A, BS2PTDAT), tb = symBit(2, B, BS2PTDAT);
    if (!(pa || ta) || !(pb || tb)) return false;
    // After the test above, the one combination left out is both arrays having BS2PTDAT and
    // neither BS2PNTRD.
    return (pa && pb) || (pa && tb) || (ta && pb);
}

bool ASAUTO(int) { return false; }

namespace {

// Longest token string held. The buffers have two more slots: index 0 is unused, and index WORK +
// 1 takes the NEOL that follows a full string.
constexpr int WORK = 2500;

int w[WORK + 2], wp[WORK + 2];   // the left side being rewritten
int r[WORK + 2], rp[WORK + 2];   // one reference of it
int t[WORK + 2], tp[WORK + 2];   // tokens being built

// Position 1 is the assigned name itself, so the test starts at 2; otherwise ASIADP would replace
// the target of the assignment.
bool namesAssigned(int k, int n, int A) {
    return k >= 2 && k <= n && w[k] == NIDENT && (wp[k] == A || ASSYPTTG(wp[k], A));
}

// The last token of the reference that starts with the name at K.
int referenceEnd(int k, int n) {
    // A bare name ends where it starts. With a name at 3 followed by ( I ) in 4 to 6, the depth
    // returns to 0 at 6 and 6 is the result. Unbalanced parentheses give 0, which ASIADP detects
    // as an end before the start.
    if (k + 1 > n || w[k + 1] != NLPRN) return k;
    int depth = 0;
    for (int j = k + 1; j <= n; ++j) {
        if (w[j] == NLPRN) ++depth;
        else if (w[j] == NRPRN && --depth == 0) return j;
    }
    return 0;
}

// Replaces w[from..to] by t[1..len]; false when it does not fit.
bool splice(int& n, int from, int to, int len) {
    // With n = 10, from = 4, to = 7 and len = 1 the new length is 10 - 4 + 1 = 7. The size is
    // checked before anything is written, so a refusal leaves w and n as they were.
    const int grown = n - (to - from + 1) + len;
    if (grown > WORK) return false;
    // The tail is copied aside first because its old and new places overlap: a longer replacement
    // would overwrite tokens not yet moved.
    int tail[WORK + 2], tailp[WORK + 2];
    const int rest = n - to;
    for (int j = 1; j <= rest; ++j) {
        tail[j] = w[to + j];
        tailp[j] = wp[to + j];
    }
    for (int j = 1; j <= len; ++j) {
        w[from + j - 1] = t[j];
        wp[from + j - 1] = tp[j];
    }
    for (int j = 1; j <= rest; ++j) {
        w[from + len + j - 1] = tail[j];
        wp[from + len + j - 1] = tailp[j];
    }
    n = grown;
    return true;
}

bool put(int& len, int token, int operand) {
    // A full buffer leaves len unchanged, so every later put on it fails as well and a caller may
    // test just the last of a series.
    if (len >= WORK) return false;
    t[++len] = token;
    tp[len] = operand;
    return true;
}

}  // namespace

namespace {

int newNode(int token, int left, int right, int parent) {
    const int n = appendTreeNode(token, left, right, parent);
    // Running out of tree nodes is reported here; callers just pass the 0 upwards.
    if (n == 0) asMesout(MSG_F, 11, "TREE", -1);
    return n;
}

// The subtree 1:extent under PARENT; 0 when it cannot be built.
int rangeNode(int extent, int parent) {
    int n = 0;
    // The extent's tokens go through t, so whatever the caller had there is lost.
    SOTGET(extent, t, tp, n);
    if (n < 1 || n > WORK) return 0;
    const int colon = newNode(NCOLON, 0, 0, parent);
    const int one = colon ? newNode(NCONST, CT_INT_ONE, TREE_LEAF, colon) : 0;
    if (one == 0) return 0;
    // The extent tree is built behind the nodes already in use, which keeps the partly linked tree
    // of ASBDTR intact. TREBLD also moves TREE.ROOT to the extent, so ASBDTR sets it again at its
    // end.
    TREBLD(t, tp, n, TREE.NODCNT);
    const int e = TREE.ROOT;
    // A root at or before the leaf for 1 is not a freshly built node, so it counts as failure.
    if (!isTreeNode(e) || e <= one) return 0;
    // TREBLD knows nothing of the colon, so the two are linked by hand in both directions.
    TREE.PARENT[e] = colon;
    TREE.LEFT[colon] = one;
    TREE.RIGHT[colon] = e;
    return colon;
}

// The extents of the shape entry H as declared dimensions: the constant's
// position (0 made 1) or the negated statement-function entry of the extent
// expression; false when a dimension is not determinable.
bool declaredDims(int rank, std::int32_t* pdim, std::int32_t* pstrt, const int* asmind, const int* extexp) {
    for (int k = 1; k <= rank; ++k) {
        pstrt[k] = CT_INT_ONE;
        // An extent expression takes precedence over the constant; with neither, the dimension
        // cannot be declared and the whole attempt fails.
        if (asmind[k] == 0 && extexp[k] == 0) return false;
        if (extexp[k] == 0) {
            // The sign of ASMIND tells whether the constant is exact, as ASGTTP uses it; here just
            // the position counts, hence the absolute value.
            const int c = std::abs(asmind[k]);
            pdim[k] = ISZCNST(c) ? CT_INT_ONE : c;
            continue;
        }
        int n = 0, start = 0;
        // EXPGET supplies the length first, so an expression too long for t is refused before
        // EXPOUT copies it.
        EXPGET(extexp[k], start, n);
        if (n < 1 || n > WORK) return false;
        EXPOUT(extexp[k], t, tp, n);
        const int pos = SFTADD(n, t, tp);
        if (pos < 1) return false;
        // The minus sign tells an extent expression from a constant's position, which is positive.
        pdim[k] = -pos;
    }
    return true;
}

// T made an array of the dimensions; its element at the index variables
// from the bounds tree over EXTENTS; 0 when it cannot be made.
int arrayElement(int T, int rank, const int* extents, std::int32_t* pdim, std::int32_t* pstrt) {
    std::int32_t pend[SHAPE_RANK_MAX + 1] = {};
    const int entry = UTADAR(pdim, pstrt, pend, rank);
    if (entry < 1) return 0;
    // T has to be an array with its dimension entry before ASBDTR and ASC2SC deal with a
    // subscripted reference to it.
    SYM.Ptkd[T] = static_cast<std::int16_t>(entry);
    SYM.Kd[T] = KARRAY;
    const int root = ASBDTR(T, rank, extents);
    if (!isTreeNode(root)) return 0;
    int n = 0;
    // The tree for T(1:e1, ...) is flattened into r and closed with NEOL, then ASC2SC turns the
    // section into the element reference that is returned.
    TRETRV(root, r, rp, n, WORK);
    if (n < 1 || n > WORK) return 0;
    r[n + 1] = NEOL;
    rp[n + 1] = 0;
    return ASC2SC(r, rp, n, 0);
}

// The shape of expression ID; ASMIND and EXTEXP copied out.
int shapeWords(int id, int* asmind, int* extexp) {
    int n = 0, start = 0;
    EXPGET(id, start, n);
    // On this exit the caller's arrays keep their initial zeros, which declaredDims takes as
    // dimensions it cannot determine.
    if (n < 1 || n > WORK) return 0;
    EXPOUT(id, r, rp, n);
    int H = 0, status = 0;
    ASCF8X(r, rp, n, 0, H, status);
    // The words are copied out because the next ASCF8X call reuses ASW; ASGTTP needs those of both
    // sides at once.
    for (int k = 1; k <= SHAPE_RANK_MAX; ++k) {
        asmind[k] = ASW.ASMIND[k];
        extexp[k] = ASW.EXTEXP[k];
    }
    return H;
}

}  // namespace

// Builds the tree of T(1:e1, ..., 1:eR) from shape extents and leaves TREE.ROOT at it. The root is
// the closing parenthesis, with the opening one and the name on its left and the ranges on its
// right. Returns 0 for a rank out of range or a node that could not be made; nodes already
// appended then stay.
int ASBDTR(int T, int R, const int* EXTENTS) {
    Trace trace{"ASBDTR"};
    if (R < 1 || R > SHAPE_RANK_MAX) {
        asMesout(MSG_T, 41, "ASBDTR-RANK", -1);
        return 0;
    }
    const int root = newNode(NRPRN, 0, 0, TREE_ROOT_PARENT);
    const int open = root ? newNode(NLPRN, 0, 0, root) : 0;
    const int name = open ? newNode(NIDENT, T, TREE_LEAF, open) : 0;
    if (name == 0) return 0;
    TREE.LEFT[open] = name;
    TREE.LEFT[root] = open;
    if (R == 1) {
        const int range = rangeNode(EXTENTS[1], root);
        if (range == 0) return 0;
        TREE.RIGHT[root] = range;
        TREE.ROOT = root;
        return root;
    }
    // Commas leaning left: the i-th holds dimension R - i + 1 on its right.
    int parent = root, commas[SHAPE_RANK_MAX + 1] = {};
    // For R = 3 the first comma sits under the root and the second on the first one's left.
    for (int i = 1; i <= R - 1; ++i) {
        const int c = newNode(NCOMMA, 0, 0, parent);
        if (c == 0) return 0;
        if (i == 1) TREE.RIGHT[root] = c;
        else TREE.LEFT[parent] = c;
        commas[i] = c;
        parent = c;
    }
    // For R = 3 the first comma gets dimension 3 and the second dimension 2. Dimension 1 has no
    // comma of its own and goes on the left of the last one below.
    for (int i = 1; i <= R - 1; ++i) {
        const int range = rangeNode(EXTENTS[R - i + 1], commas[i]);
        if (range == 0) return 0;
        TREE.RIGHT[commas[i]] = range;
    }
    const int first = rangeNode(EXTENTS[1], commas[R - 1]);
    if (first == 0) return 0;
    TREE.LEFT[commas[R - 1]] = first;
    TREE.ROOT = root;
    return root;
}

// Makes a LOGICAL array temporary with the shape of MASK and returns its element reference for use
// inside the loops. The result is 0 for a scalar mask, an extent that cannot be declared or a
// failed allocation of T.
int ASGTLT(int MASK, int S) {
    Trace trace{"ASGTLT"};
    if (xilSlot(S)) XIL.XILCUR = S;
    int asmind[SHAPE_RANK_MAX + 1] = {}, extexp[SHAPE_RANK_MAX + 1] = {};
    const int H = shapeWords(MASK, asmind, extexp);
    const int rank = shapeRank(H);
    if (rank < 1) return 0;
    int extents[SHAPE_RANK_MAX + 1] = {};
    for (int k = 1; k <= rank; ++k) extents[k] = SHP.SHXTNT[H][k];
    std::int32_t pdim[SHAPE_RANK_MAX + 1] = {}, pstrt[SHAPE_RANK_MAX + 1] = {};
    if (!declaredDims(rank, pdim, pstrt, asmind, extexp)) {
        asMessage(MSG_S, 16, 0);
        return 0;
    }
    // A negated type asks for a symbol of that type, whereas GETTMPAR passes a model symbol as a
    // positive number.
    const int T = GETNID(-TLOGIC);
    if (T < 1) return 0;
    return arrayElement(T, rank, extents, pdim, pstrt);
}

// Makes a temporary of rank R with the type of statement S's left side and returns its element
// reference, or 0. The loop ranges come from the left side's extents; the right side can influence
// just the declared size.
int ASGTTP(int S, int R) {
    Trace trace{"ASGTTP"};
    if (!xilSlot(S) || R < 1 || R > SHAPE_RANK_MAX) return 0;
    XIL.XILCUR = S;
    const int left = XIL.P1[S], right = XIL.P2[S];
    int la[SHAPE_RANK_MAX + 1] = {}, le[SHAPE_RANK_MAX + 1] = {};
    const int HL = shapeWords(left, la, le);
    int extents[SHAPE_RANK_MAX + 1] = {};
    for (int k = 1; k <= R; ++k) extents[k] = HL >= 1 ? SHP.SHXTNT[HL][k] : 0;
    // Where the left side's extent is not exact, the right side's may be.
    bool inexact = false;
    // A negative word marks an exact constant extent; zero means no constant, and a positive one a
    // constant that is not exact.
    for (int k = 1; k <= R; ++k) inexact = inexact || la[k] >= 0;
    if (inexact) {
        int ra[SHAPE_RANK_MAX + 1] = {}, re[SHAPE_RANK_MAX + 1] = {};
        shapeWords(right, ra, re);
        for (int k = 1; k <= R; ++k) {
            if (la[k] < 0) continue;
            const int wr = ra[k];
            // An exact right extent wins outright; otherwise a right constant is taken when the
            // left has none or a larger one. With 100 on the left and 40 on the right, both
            // inexact, 40 is taken; with 200 on the right the left's 100 stays.
            const bool take = wr < 0 || (wr > 0 && (la[k] == 0 || ctValue(wr) < ctValue(la[k])));
            // Neither side has a constant and the left has no extent expression, so there is
            // nothing to size this dimension with.
            if (wr == 0 && la[k] == 0 && le[k] == 0) {
                asMessage(MSG_T, 16, 0);
                return 0;
            }
            if (take) {
                la[k] = wr;
                le[k] = re[k];
            }
        }
    }
    int n = 0, start = 0;
    EXPGET(left, start, n);
    if (n < 1 || n > WORK) return 0;
    EXPOUT(left, r, rp, n);
    const int type = TYPEXP(n, r, rp);
    // The left side must begin with a name, since a CHARACTER temporary takes its length from that
    // symbol below.
    const int named = r[1] == NIDENT ? rp[1] : 0;
    // A derived-type temporary cannot be typed here: the statement is given up.
    if (type < 1 || type == TDERIV || named == 0) {
        asMessage(MSG_T, 16, 0);
        return 0;
    }
    std::int32_t pdim[SHAPE_RANK_MAX + 1] = {}, pstrt[SHAPE_RANK_MAX + 1] = {};
    if (!declaredDims(R, pdim, pstrt, la, le)) {
        asMessage(MSG_T, 16, 0);
        return 0;
    }
    const int T = GETNID(-type);
    if (T < 1) return 0;
    // A CHARACTER temporary as long as the variable assigned.
    if (type == TCHAR) SYM.Dlen[T] = SYM.Dlen[named];
    return arrayElement(T, R, extents, pdim, pstrt);
}

// References to the assigned array inside its own subscripts are evaluated
// into temporaries first, innermost first, so that the loops of the
// statement do not read what they write.
void ASIADP(const int* TOK, const int* PNT, int N, int S, int& RESULT) {
    // RESULT stays AS_NOT_FOUND when the subscripts hold no such reference, is 0 when one was
    // found but could not be moved out, and otherwise is the id of the rewritten left side.
    // Assignments to the temporaries are placed ahead of S as the rounds go on.
    Trace trace{"ASIADP"};
    RESULT = AS_NOT_FOUND;
    if (N < 1 || N > WORK || TOK[1] != NIDENT) return;
    int n = N;
    for (int k = 1; k <= n; ++k) {
        w[k] = TOK[k];
        wp[k] = PNT[k];
    }
    const int A = wp[1];
    // Each round replaces one reference and searches afresh, since splice shifts the positions.
    // The original tokens hold at most N - 1 such names after the first, so N + 1 rounds leave
    // room for the search that finds none.
    for (int guard = 0; guard <= N; ++guard) {
        int p = 0;
        // Searching from the right finds the innermost first, because a nested reference starts
        // after the one around it. In A(A(A(I))) the names stand at 1, 3 and 5: the one at 5 goes
        // first, then the one at 3, whose subscript is by then a temporary.
        for (int k = n; k >= 2 && p == 0; --k)
            if (namesAssigned(k, n, A)) p = k;
        if (p == 0) break;
        RESULT = 0;
        const int q = referenceEnd(p, n);
        if (q < p) {
            asMesout(MSG_T, 41, "ASIADP", -1);
            return;
        }
        const int len = q - p + 1;
        // The reference is copied to r with its own NEOL so that shape, type and value can be
        // worked out from it apart from the rest of w.
        for (int j = 1; j <= len; ++j) {
            r[j] = w[p + j - 1];
            rp[j] = wp[p + j - 1];
        }
        r[len + 1] = NEOL;
        rp[len + 1] = 0;
        int H = 0, status = 0;
        ASCF8X(r, rp, len, 0, H, status);
        if (RUN.GIVEUP || status == SHAPE_ERROR || status == SHAPE_FAILED) return;
        const int rank = shapeRank(H);
        int extents[SHAPE_RANK_MAX + 1] = {};
        int pdim[SHAPE_RANK_MAX + 1] = {}, pstrt[SHAPE_RANK_MAX + 1] = {}, pend[SHAPE_RANK_MAX + 1] = {};
        for (int k = 1; k <= rank; ++k) {
            extents[k] = SHP.SHXTNT[H][k];
            // Only a constant extent sizes the temporary.
            if (ASW.ASMIND[k] == 0 || ASW.EXTEXP[k] != 0) {
                asMessage(MSG_T, 16, 0);
                return;
            }
            const int c = std::abs(ASW.ASMIND[k]);
            pdim[k] = ISZCNST(c) ? CT_INT_ONE : c;
            pstrt[k] = CT_INT_ONE;
        }
        const int type = TYPEXP(len, r, rp);
        if (type < 1 || type == TDERIV) return;
        const int T = GETNID(-type);
        if (T < 1) return;
        int tl = 0;
        int element = 0;
        if (rank < 1) {
            put(tl, NIDENT, T);
            element = EXPADD(tl, t, tp);
        } else {
            const int entry = UTADAR(pdim, pstrt, pend, rank);
            if (entry < 1) return;
            SYM.Ptkd[T] = static_cast<std::int16_t>(entry);
            SYM.Kd[T] = KARRAY;
            // T(J1, ..., Jr), its element in the loops.
            put(tl, NIDENT, T);
            put(tl, NLPRN, 0);
            for (int k = 1; k <= rank; ++k) {
                put(tl, NIDENT, indexVariable(k));
                if (k >= 2) put(tl, NCOMMA, 0);
            }
            // Testing this last put covers the ones before it, as a full buffer refuses every
            // further token.
            if (!put(tl, NRPRN, 0)) return;
            element = EXPADD(tl, t, tp);
        }
        // A scalar reference is stored as it stands; an array one first becomes its element at the
        // loop indices, to match the element of T.
        const int value = rank < 1 ? EXPADD(len, r, rp) : ASC2SC(r, rp, len, 0);
        if (element < 1 || value < 1 || RUN.GIVEUP) return;
        int at = S;
        if (rank >= 1) {
            // The nest that fills the temporary is made with NEST.MASKED off, and the flag is
            // restored afterwards for the statement itself.
            const bool masked = NEST.MASKED;
            NEST.MASKED = false;
            ASDOBK(S, rank, extents);
            NEST.MASKED = masked;
            if (NEST.CHNCNT > 0) {
                const int loop = XIL.P1[NEST.CHNXDO[NEST.CHNCNT]];
                // Placing the assignment before the innermost loop's XED puts it inside the body;
                // a scalar one goes directly before S.
                if (doSlot(loop)) at = DO(XED, loop);
            }
        }
        int made = 0;
        XILBEF(at, XASSGN, element, value, 0, 0, made);
        if (!xilSlot(made)) return;
        // The reference becomes T, or T's whole section T(1:e1, ...).
        tl = 0;
        put(tl, NIDENT, T);
        if (rank >= 1) {
            put(tl, NLPRN, 0);
            for (int k = 1; k <= rank; ++k) {
                int el = 0;
                SOTGET(extents[k], r, rp, el);
                // Besides its el tokens a dimension needs a 1, a colon and perhaps a comma, hence
                // the 3. An extent of 10 in rank 1 gives T ( 1 10 : ), with the colon after its
                // operands.
                if (el < 1 || tl + el + 3 > WORK) return;
                put(tl, NCONST, CT_INT_ONE);
                for (int j = 1; j <= el; ++j) put(tl, r[j], rp[j]);
                put(tl, NCOLON, 0);
                if (k >= 2) put(tl, NCOMMA, 0);
            }
            put(tl, NRPRN, 0);
        }
        if (!splice(n, p, q, tl)) return;
    }
    if (RESULT == 0) RESULT = EXPADD(n, w, wp);
}

}  // namespace zolt

namespace zolt {

namespace {

// An NIDENT with this symbol number stands for the index of the loop DOTB.DOCUR.
constexpr int CURRENT_LOOP_SYMBOL = 1;

// Decides a dimension's fate in GETTMPAR: Constant is dropped, Varying keeps its subscript, and
// NewLoop gets an index variable and a loop of its own.
enum class Subscript { Constant, Varying, NewLoop };

// The class of the subscript TOK/PNT[first..last] and the loop it varies
// with.
Subscript classify(const int* TOK, const int* PNT, int first, int last, int& loop) {
    // With one loop index I, the subscript I + 1 is Varying; I + J has two and needs a new loop,
    // and so does I + I, as occurrences are counted rather than distinct loops. A subscript
    // without a counted index is Constant.
    int depth = 0, indices = 0;
    loop = 0;
    for (int k = first; k <= last; ++k) {
        const int t = TOK[k];
        if (t == NLPRN || t == TK_SUBSTR) ++depth;
        else if (t == NRPRN) --depth;
        if (t == NVECC || t == TK_LOOPIDX2) return Subscript::NewLoop;
        int L = 0;
        if (t == TK_LOOPIDX1) L = PNT[k];
        else if (t == NIDENT && PNT[k] == CURRENT_LOOP_SYMBOL) L = DOTB.DOCUR;
        else continue;
        // An index inside nested parentheses, as in K(I), does not step evenly with its loop as
        // far as this test can tell, so it too asks for a new loop.
        if (depth > 0 || !doSlot(L) || bitOn(DO(DOBIT5, L), DOBIT5_OWN_LOOP)) return Subscript::NewLoop;
        if (bitOn(DO(DOBIT5, L), DOBIT5_CONSTANT)) continue;
        if (++indices > 1) return Subscript::NewLoop;
        loop = L;
    }
    return indices == 1 ? Subscript::Varying : Subscript::Constant;
}

}  // namespace

// Makes a temporary after MODEL and two references to it: PLAIN repeats the kept subscripts as
// written, LOOPREF expresses them through loop entries. Both stay 0 on an early return.
// SUBSCRIPTED is set but never cleared here, so the caller initialises it, and INDEXVARS must hold
// valid values on entry because positive ones are reused.
void GETTMPAR(const int* TOK, const int* PNT, int N, int MODEL, int& PLAIN, int& LOOPREF, int B, int A,
              bool& SUBSCRIPTED, int* INDEXVARS) {
    Trace trace{"GETTMPAR"};
    PLAIN = LOOPREF = 0;
    const int T = GETNID(MODEL);
    if (T < 1 || MODEL < 1) return;
    static int ptok[WORK + 2], ppnt[WORK + 2], ltok[WORK + 2], lpnt[WORK + 2];
    int pn = 0, ln = 0;
    const auto put = [](int* tok, int* pnt, int& n, int t, int p) {
        if (n >= WORK) return false;
        tok[++n] = t;
        pnt[n] = p;
        return true;
    };
    bool ok = put(ptok, ppnt, pn, NIDENT, T) && put(ptok, ppnt, pn, NLPRN, 0) && put(ltok, lpnt, ln, NIDENT, T) &&
              put(ltok, lpnt, ln, NLPRN, 0);
    int count = 0, first[ARRAY_RANK_MAX + 1] = {}, last[ARRAY_RANK_MAX + 1] = {};
    ARYSUBDL(N, TOK, count, first, last);
    const int P = SYM.Ptkd[MODEL];
    std::int32_t pdim[ARRAY_RANK_MAX + 1] = {}, pstrt[ARRAY_RANK_MAX + 1] = {}, pend[ARRAY_RANK_MAX + 1] = {};
    int rank = 0;
    for (int d = 1; d <= count && d <= ARRAY_RANK_MAX && ok; ++d) {
        int loop = 0;
        const Subscript kind = classify(TOK, PNT, first[d], last[d], loop);
        if (kind == Subscript::Constant) continue;
        const bool declared = P >= 1 && P + d <= ADTAB_MAX;
        if (rank > 0) ok = put(ptok, ppnt, pn, NCOMMA, 0) && put(ltok, lpnt, ln, NCOMMA, 0);
        for (int k = first[d]; k <= last[d] && ok; ++k) ok = put(ptok, ppnt, pn, TOK[k], PNT[k]);
        if (kind == Subscript::NewLoop) {
            SUBSCRIPTED = true;
            if (INDEXVARS[d] < 1) INDEXVARS[d] = GETNID(-TINT);
            static int etok[WORK + 2], epnt[WORK + 2];
            int en = 0;
            // The new loop's end is the declared extent of MODEL, so a dimension without a
            // declaration leaves en at 0 and ends the attempt.
            if (declared) ARDTKS(ADTAB.PDIM[P + d], etok, epnt, en);
            if (en < 1 || INDEXVARS[d] < 1) return;
            const int end = SOTADD(en, etok, epnt);
            loop = end > 0 ? DONSRT(0, -1, INDEXVARS[d], SOTB_ONE, end, SOTB_ONE, end, 0, 0) : -1;
            if (!doSlot(loop)) return;
            // In LOOPREF the original subscript gives way to the new loop's index plus 1, written
            // with the operator last; PLAIN has already received the original.
            ok = ok && put(ltok, lpnt, ln, TK_LOOPIDX1, loop) && put(ltok, lpnt, ln, NCONST, CT_INT_ONE) &&
                 put(ltok, lpnt, ln, NPLUS, 0);
        } else {
            for (int k = first[d]; k <= last[d] && ok; ++k) {
                // The symbol for the current loop is replaced by the loop's own number, so LOOPREF
                // no longer depends on what DOTB.DOCUR is later.
                const bool current = TOK[k] == NIDENT && PNT[k] == CURRENT_LOOP_SYMBOL;
                ok = current ? put(ltok, lpnt, ln, TK_LOOPIDX1, DOTB.DOCUR) : put(ltok, lpnt, ln, TOK[k], PNT[k]);
            }
        }
        ++rank;
        pstrt[rank] = declared ? ADTAB.PSTRT[P + d] : CT_INT_ONE;
        pdim[rank] = declared ? ADTAB.PDIM[P + d] : CT_INT_ONE;
        // For these loops the temporary's extent follows the loop's VL instead of MODEL's
        // declaration; when ARDNEW gives 0 the declared extent stays.
        if (doSlot(loop) && (bitOn(DO(DOBITS, loop), DOBITS_COLLAPSED) || symBit(5, MODEL, BS5CHMAX))) {
            static int vtok[WORK + 2], vpnt[WORK + 2];
            int vn = 0;
            SOTGET(DO(VL, loop), vtok, vpnt, vn);
            const int ref = vn > 0 ? ARDNEW(vn, vtok, vpnt) : 0;
            if (ref != 0) pdim[rank] = ref;
        }
    }
    if (!ok) {
        MESOUT(MSG_F, 11, "AS-WORK", -1);
        return;
    }
    // No dimension varies, so T is a scalar. Storing one token takes the name and leaves out the
    // opening parenthesis already in the buffer.
    if (rank == 0) {
        SYM.Kd[T] = KSCA;
        SYM.Ptkd[T] = 0;
        PLAIN = LOOPREF = EXPADD(1, ptok, ppnt);
        return;
    }
    put(ptok, ppnt, pn, NRPRN, 0);
    put(ltok, lpnt, ln, NRPRN, 0);
    PLAIN = EXPADD(pn, ptok, ppnt);
    LOOPREF = EXPADD(ln, ltok, lpnt);
    const int entry = UTADAR(pdim, pstrt, pend, rank);
    if (entry < 1) return;
    SYM.Kd[T] = KARRAY;
    SYM.Ptkd[T] = entry;
    // A size that is not positive gives no fixed amount of storage, so TPAUTALC is called for T
    // with the caller's B and A.
    if (SIZE(entry) <= 0) TPAUTALC(T, 0, B, A);
}

}  // namespace zolt
