/*
 * Expands a RESHAPE call into a loop nest with one loop per result dimension, whose body copies
 * one element per pass. AST2RS reads the arguments from the call's tree, settles rank, extents and
 * dimension order, picks the left side or a temporary as destination, and then generates the nest
 * in front of the statement. One counter runs through the whole nest and numbers the SOURCE
 * elements; a second one cycles through PAD. The working token strings are static, so their
 * content lasts only until the next use. Index variables ASW.J must exist before an element is
 * subscripted.
 */
#include "scalarise/reshape.h"

#include <algorithm>

#include "core/ctab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/ctorshape.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/shaperule.h"
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

// Stays silent once GIVEUP is set, so a step further down that has already given up does not draw
// a second message.
void failed() {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, "AST2RS", -1);
}



bool argString(int node, TokenString& s) {
    if (!isTreeNode(node) || !s.fromTree(argumentValue(node))) return false;
    s.end();
    return true;
}

bool isConstructor(int node) { return isTreeNode(node) && TREE.VARIETY[argumentValue(node)] == TK_ARRCONS; }

// A string of several tokens is not folded: 2+1 counts as not constant. Callers must test ok and
// not the value, because a constant 0 also returns 0.
int constantOf(const TokenString& s, bool& ok) {
    int v = 0;
    ok = s.n == 1 && s.tok[1] == NCONST && UTISIC(1, s.tok, s.pnt, v);
    return v;
}


// Works on a copy, so the caller's string keeps its unsubscripted form for later use. The
// subscripts are taken from ASW.J, which lets AST2RS steer them by permuting J around the call.
int elementOf(const TokenString& s) {
    static TokenString c;
    c = s;
    c.end();
    const int id = ASC2SC(c.tok, c.pnt, c.n, TREE.NODCNT);
    return RUN.GIVEUP ? 0 : id;
}

// The element of argument X (shape entry HX) with running number L,
// placed before B.
int runningElement(const TokenString& x, int HX, int L, int B) {
    // The rank here is that of X, not of the result, so more index variables may be needed than
    // the nest has loops, as when a rank 3 SOURCE becomes a vector. A scalar argument gives 0,
    // which the caller takes as failure.
    const int r = shapeRank(HX);
    if (r < 1 || !needIndexVariables(r)) return 0;
    const int e = elementOf(x);
    static TokenString s;
    if (e == 0 || !s.load(e)) return 0;
    if (r == 1) return ASRSH1(s.n, s.tok, s.pnt, r, L);
    // Subscripts from the running number, so that every subscript stays
    // within its bounds.
    return ASRSH2(s.n, s.tok, s.pnt, HX, B, L);
}

// The size of the string as a stored expression.
int sizeOf(const TokenString& s) {
    static TokenString c;
    c = s;
    c.end();
    return ASSIZE(c.tok, c.pnt, c.n, TREE.NODCNT);
}

}  // namespace

void AST2RS(int, int S, int LEFT, int code, int& RESULT) {
    Trace trace{"AST2RS"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    if (!isTreeNode(call)) return failed();
    const int right = TREE.RIGHT[call];
    int shape = 0, pad = 0, order = 0;
    // For 734 the right child is SHAPE itself. The other codes hang their arguments on link nodes:
    // 735 is link(SHAPE, PAD), 736 is link(SHAPE, ORDER) and 737 is link(SHAPE, link(PAD, ORDER)).
    if (code == 734) {
        shape = right;
    } else {
        if (!isTreeNode(right) || TREE.VARIETY[right] != TK_ARGLINK) return failed();
        shape = TREE.LEFT[right];
        if (code == 735) pad = TREE.RIGHT[right];
        if (code == 736) order = TREE.RIGHT[right];
        if (code == 737) {
            const int second = TREE.RIGHT[right];
            if (!isTreeNode(second) || TREE.VARIETY[second] != TK_ARGLINK) return failed();
            pad = TREE.LEFT[second];
            order = TREE.RIGHT[second];
        }
    }
    static TokenString SRC, SHP_, PAD, ORD, dest;
    if (!argString(TREE.LEFT[call], SRC) || !argString(shape, SHP_) || (pad != 0 && !argString(pad, PAD)) ||
        (order != 0 && !argString(order, ORD)))
        return failed();
    shape = argumentValue(shape);
    order = order != 0 ? argumentValue(order) : 0;

    // A SHAPE that varies with an enclosing implied DO cannot be laid out here.
    ASCPRS(SHP_.tok, SHP_.pnt, SHP_.n);
    if (ASKEPT.count > 0) return cannotSize();
    // ORDER held in an array is not handled: the statement stays as written.
    if (order != 0 && !isConstructor(order)) return cannotSize();

    // R and the result's extents.
    int R = 0;
    int extent[SHAPE_RANK_MAX + 1] = {};   // stride/offset strings
    int value[SHAPE_RANK_MAX + 1] = {};    // constants, 0 when not one
    static TokenString x;
    if (isConstructor(shape)) {
        int items[SHAPE_RANK_MAX + 2];
        const int m = constructorElements(shape, items, SHAPE_RANK_MAX + 1);
        // A lone implied DO stands for a repeated extent: (4, I=1,3) gives R = 3 - 1 + 1 = 3 and
        // extent 4 in each dimension. Item and bounds must be constants and no step may be given,
        // since R has to be known here.
        if (m == 1 && isTreeNode(items[1]) && TREE.VARIETY[items[1]] == TK_IMPDOLIST) {
            int its[3], ctl = 0, start = 0, end = 0, step = 0;
            impliedDoItems(items[1], its, 2, ctl);
            impliedDoBounds(ctl, start, end, step);
            bool ok1 = false, ok2 = false, ok3 = false;
            if (!argString(its[1], x)) return failed();
            const int c = constantOf(x, ok1);
            if (!argString(start, x)) return failed();
            const int a = constantOf(x, ok2);
            if (!argString(end, x)) return failed();
            const int b = constantOf(x, ok3);
            if (!ok1 || !ok2 || !ok3 || step != 0 || b - a + 1 < 1 || b - a + 1 > SHAPE_RANK_MAX) return cannotSize();
            R = b - a + 1;
            for (int d = 1; d <= R; ++d) value[d] = c, extent[d] = constantExtentOf(c);
        } else {
            if (m < 1 || m > SHAPE_RANK_MAX) return cannotSize();
            R = m;
            for (int d = 1; d <= R; ++d) {
                if (!argString(items[d], x)) return failed();
                bool ok = false;
                const int v = constantOf(x, ok);
                value[d] = ok ? v : 0;
                int len = x.n;
                extent[d] = sotbKeepingTree(len, x.tok, x.pnt);
                if (extent[d] < 1) return failed();
            }
        }
    } else {
        // SHAPE held in an array: its element count is the result's rank and must be constant,
        // though the extents themselves may be run-time values. The entries of value stay 0 on
        // this path.
        const int size = sizeOf(SHP_);
        if (size == 0 || !x.load(size)) return cannotSize();
        bool ok = false;
        R = constantOf(x, ok);
        if (!ok || R < 1 || R > SHAPE_RANK_MAX || !needIndexVariables(1)) return cannotSize();
        const int e = elementOf(SHP_);
        static TokenString s;
        if (e == 0) return failed();
        for (int d = 1; d <= R; ++d) {
            // The stored element carries ASW.J[1] as subscript. It is reloaded on each pass
            // because the substitution overwrites that subscript; with SHAPE in N, d = 2 turns
            // N(J1) into N(2).
            if (!s.load(e)) return failed();
            for (int k = 1; k <= s.n; ++k)
                if (s.tok[k] == NIDENT && s.pnt[k] == ASW.J[1]) s.tok[k] = NCONST, s.pnt[k] = ECINT(d);
            s.end();
            int len = s.n;
            extent[d] = sotbKeepingTree(len, s.tok, s.pnt);
            if (extent[d] < 1) return failed();
        }
    }
    // ORDER: loop i runs over result dimension perm[i].
    int perm[SHAPE_RANK_MAX + 1] = {};
    for (int d = 1; d <= R; ++d) perm[d] = d;
    if (order != 0) {
        int items[SHAPE_RANK_MAX + 2];
        const int m = constructorElements(order, items, SHAPE_RANK_MAX + 1);
        bool seen[SHAPE_RANK_MAX + 2] = {};
        if (m != R) return cannotSize();
        for (int i = 1; i <= R; ++i) {
            bool ok = false;
            if (!argString(items[i], x)) return failed();
            const int v = constantOf(x, ok);
            // perm must be a true permutation of 1..R, otherwise one result dimension would get
            // two loops and another none.
            if (!ok || v < 1 || v > R || seen[v]) return cannotSize();
            seen[v] = true;
            perm[i] = v;
        }
    }
    const int type = TYPEXP(SRC.n, SRC.tok, SRC.pnt);
    if (type < 1 || type == TDERIV) return failed();
    if (!needIndexVariables(R)) return failed();

    // Destination.
    bool direct = call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && dest.load(LEFT) &&
                  dest.tok[1] == NIDENT && !SRC.names(dest.pnt[1]) && !(pad != 0 && PAD.names(dest.pnt[1]));
    // The left side is filled directly only when the call is the whole right side, no temporary or
    // mask is in force, and its name occurs in neither SOURCE nor PAD. A = RESHAPE(A, ...)
    // therefore goes through a temporary, since early stores could destroy elements still to be
    // read. Testing the condition has already loaded LEFT into dest.
    if (direct) {
        RESULT = AS_IN_PLACE;
    } else {
        if (!isConstructor(shape)) return cannotSize();
        int pdim[SHAPE_RANK_MAX + 1] = {};
        for (int d = 1; d <= R; ++d) {
            // A value of 0 means either not constant or a genuine zero extent, and the stored
            // string tells them apart. A zero extent is declared as 1, while the loop still uses
            // the real extent.
            if (value[d] == 0 && !(extent[d] > 0 && [&] {
                    int n = 0;
                    SOTGET(extent[d], x.tok, x.pnt, n);
                    return n == 1 && x.tok[1] == NCONST;
                }()))
                return cannotSize();
            pdim[d] = value[d] < 1 ? CT_INT_ONE : ECINT(value[d]);
        }
        int T = GETNID(-type);
        if (T >= 1 && !temporaryLength(T, SRC)) return;
        if (T < 1 || !declareArray(T, R, pdim)) return failed();
        if (LEFT != 0 && !ASX.TMPREQ) T = ASRUTP(T, S);
        const int ref = ASBDTR(T, R, extent);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return failed();
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return failed();
    }
    dest.end();
    // D subscripted so that its dimension perm[i] runs on index variable i.
    int D = 0;
    {
        // J is permuted just for this one call and must be restored before SOURCE and PAD are
        // subscripted. With SHAPE [2,3] and ORDER [2,1], perm is {2,1}: D gets subscripts (J2,
        // J1), and below loop 1 takes extent 3 and loop 2 extent 2.
        int saved[AS_INDEX_MAX + 1];
        std::copy(ASW.J, ASW.J + AS_INDEX_MAX + 1, saved);
        for (int i = 1; i <= R; ++i) ASW.J[perm[i]] = saved[i];
        D = elementOf(dest);
        std::copy(saved, saved + AS_INDEX_MAX + 1, ASW.J);
    }
    if (D == 0) return failed();

    const int HS = shapeOfString(SRC);
    const int HP = pad != 0 ? shapeOfString(PAD) : 0;
    if (HS <= 0 || (pad != 0 && HP <= 0)) return failed();
    for (int d = 1; d <= R; ++d)
        if (ASUNKN(extent[d])) return cannotSize();
    for (const int h : {HS, HP})
        for (int d = 1; d <= shapeRank(h); ++d)
            if (ASUNKN(SHP.SHXTNT[h][d])) return cannotSize();
    // k holds the number of SOURCE elements taken so far. It is zeroed ahead of the nest and
    // raised before each use, so the first pass takes element 1.
    const int k = GETNID(-TINT);
    if (k < 1) return failed();
    const int kid = oneToken(NIDENT, k), one = oneToken(NCONST, CT_INT_ONE);
    if (!genBefore(S, XASSGN, kid, oneToken(NCONST, CT_INT_ZERO))) return failed();
    int p = 0, pid = 0, ns = 0, np = 0;
    if (pad != 0) {
        p = GETNID(-TINT);
        // Both sizes are stored in variables ahead of the nest, so the body compares against them
        // without evaluating them on each pass.
        const int nsv = GETNID(-TINT), npv = GETNID(-TINT);
        const int sizeS = sizeOf(SRC), sizeP = sizeOf(PAD);
        if (p < 1 || nsv < 1 || npv < 1 || sizeS == 0 || sizeP == 0) return cannotSize();
        pid = oneToken(NIDENT, p);
        ns = oneToken(NIDENT, nsv);
        np = oneToken(NIDENT, npv);
        if (!genBefore(S, XASSGN, pid, oneToken(NCONST, CT_INT_ZERO)) || !genBefore(S, XASSGN, ns, sizeS) ||
            !genBefore(S, XASSGN, np, sizeP))
            return failed();
    }
    int loops[SHAPE_RANK_MAX + 1] = {};
    for (int i = 1; i <= R; ++i) loops[i] = extent[perm[i]];
    plainNest(S, R, loops);
    if (RUN.GIVEUP || NEST.CHNCNT != R) return failed();
    markExpansionLoops(true);
    const int B = nestBody(S);
    // The test comes before the increment, hence the strict comparison: with ns = 4, k = 0..3 pass
    // and take elements 1..4. Without PAD no test is generated, so SOURCE must hold at least as
    // many elements as the result.
    if (pad != 0 && !genIfBefore(B, XTHEN, binaryExpr(kid, ns, NLT))) return failed();
    if (!genBefore(B, XASSGN, kid, binaryExpr(kid, one, NPLUS))) return failed();
    // Must follow the increment, because for rank 2 and above the subscript computation is itself
    // placed before B and reads k.
    const int se = runningElement(SRC, HS, k, B);
    if (se == 0 || !genBefore(B, XASSGN, D, se)) return failed();
    if (pad != 0) {
        // Each statement lands directly before B, so the order of these calls is the order of the
        // generated code. With np = 2, p runs 1, 2, then 3 is set back to 1; k stays at ns.
        if (!genIfBefore(B, XELSE, 0) || !genBefore(B, XASSGN, pid, binaryExpr(pid, one, NPLUS)) ||
            !genIfBefore(B, XTHEN, binaryExpr(pid, np, NGT)) || !genBefore(B, XASSGN, pid, one) ||
            !genIfBefore(B, XENDIF, 0))
            return failed();
        const int pe = runningElement(PAD, HP, p, B);
        if (pe == 0 || !genBefore(B, XASSGN, D, pe) || !genIfBefore(B, XENDIF, 0)) return failed();
    }
}

}  // namespace zolt
