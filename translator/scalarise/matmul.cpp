/*
 * Turns matrix products, dot products and searches for the position of an extreme element into
 * explicit loops in front of statement S. Each expander takes the call from ASW.PTR2SC, flattens
 * its arguments into token strings, puts a reference to a result variable in the call's place and
 * then places initial values, a loop nest and the nest's body. The index variables in ASW.J must
 * be obtained before element forms are built, and the nest must exist before its body is asked
 * for. RESULT can already be nonzero when a later step fails, so it is no proof of success on its
 * own.
 */
#include "scalarise/matmul.h"

#include <algorithm>

#include "core/ctab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/intrcall.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ascf8x.h"
#include "scalarise/funcref.h"
#include "scalarise/nest.h"
#include "scalarise/shapecmb.h"
#include "scalarise/shape.h"
#include "scalarise/shaperule.h"
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

// Stays silent once a give-up is in force, so an earlier, more precise message is not followed by
// a general one.
void failed(const char* name) {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, name, -1);
}



// False when the argument cannot be flattened; s is closed only on success and must not be used
// otherwise.
bool argString(int node, TokenString& s) {
    if (!s.fromTree(argumentValue(node))) return false;
    s.end();
    return true;
}

// The element form of the string with index variable d of the element form
// taken from MAP[d] (0: left as it is).
int elementWith(const TokenString& s, const int* map, int count) {
    // ASC2SC takes its index variables from ASW.J, so the table is rearranged for one call and put
    // back afterwards. Reading from the saved copy lets a map swap two entries: with {0, 2, 1},
    // J[1] gets the old J[2] and J[2] the old J[1].
    int saved[AS_INDEX_MAX + 1];
    std::copy(ASW.J, ASW.J + AS_INDEX_MAX + 1, saved);
    for (int d = 1; d <= count; ++d)
        if (map[d] != 0) ASW.J[d] = saved[map[d]];
    static TokenString c;
    // The conversion runs on a copy, so the caller's string can be used again, for instance for
    // its type.
    c = s;
    c.end();
    const int id = ASC2SC(c.tok, c.pnt, c.n, TREE.NODCNT);
    std::copy(saved, saved + AS_INDEX_MAX + 1, ASW.J);
    return RUN.GIVEUP ? 0 : id;
}

// With a count of 0 the map is never read, so dimension d simply runs on index variable d.
int plainElement(const TokenString& s) {
    const int none[1] = {0};
    return elementWith(s, none, 0);
}


bool knownConstant(int extent, int& value) {
    static TokenString x;
    int n = 0;
    SOTGET(extent, x.tok, x.pnt, n);
    // Only a single constant token counts; an extent that is still an expression is reported as
    // not known, even if it would fold to a number.
    return n == 1 && x.tok[1] == NCONST && UTISIC(1, x.tok, x.pnt, value);
}

bool logicalType(int type) { return baseType(type) == TLOGIC; }

bool complexType(int type) { return type == TCMPLX || type == TDBLCX || type == TEXTCX; }

// The left side's first symbol when the call may be written straight into
// it: the call is the whole right side and the operands do not name it.
int directTarget(int call, int LEFT, TokenString& dest, const TokenString& a, const TokenString& b) {
    // Loading dest is a side effect the caller relies on: after a nonzero answer dest holds the
    // left side.
    if (call != ASX.ROOT || LEFT <= 0 || ASX.TMPREQ || NEST.MASKED || !dest.load(LEFT)) return 0;
    if (dest.tok[1] != NIDENT) return 0;
    const int s = dest.pnt[1];
    // For X = MATMUL(X, B), writing into X would destroy elements that later sums still read, so
    // such a call gets a temporary.
    return a.names(s) || b.names(s) ? 0 : s;
}


}  // namespace

// Builds D = D + A * B over rank + 1 loops, the summation loop being number 1. The result goes
// straight into the left side when directTarget allows it, else into a temporary that replaces the
// call.
void AST2MM(int, int S, int LEFT, int, int& RESULT) {
    Trace trace{"AST2MM"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    static TokenString A, B, dest;
    if (!isTreeNode(call) || !argString(TREE.LEFT[call], A) || !argString(TREE.RIGHT[call], B))
        return failed("AST2MM");
    const int sa = ASMMOP.A, sb = ASMMOP.B;
    const int ra = shapeRank(sa), rb = shapeRank(sb);
    int rank = 0;
    int extents[SHAPE_RANK_MAX + 1] = {}, result[SHAPE_RANK_MAX + 1] = {};
    // Extent 1 is the summed dimension and the rest are those of the result. For A of shape (2,3)
    // and B of shape (3,4), extents become 3, 2, 4 and the result is (2,4).
    if (ra == 2 && rb == 2) {
        rank = 2;
        extents[1] = SHP.SHXTNT[sa][2];
        extents[2] = SHP.SHXTNT[sa][1];
        extents[3] = SHP.SHXTNT[sb][2];
        result[1] = SHP.SHXTNT[sa][1];
        result[2] = SHP.SHXTNT[sb][2];
    } else if (ra == 2 && rb == 1) {
        rank = 1;
        extents[1] = SHP.SHXTNT[sa][2];
        extents[2] = SHP.SHXTNT[sa][1];
        result[1] = SHP.SHXTNT[sa][1];
    } else if (ra == 1 && rb == 2) {
        rank = 1;
        extents[1] = SHP.SHXTNT[sb][1];
        extents[2] = SHP.SHXTNT[sb][2];
        result[1] = SHP.SHXTNT[sb][2];
    } else {
        asMesout(MSG_T, 41, "AST2MM", -1);
        return;
    }
    // Loops cannot run to an extent known only as unknown.
    for (int d = 1; d <= rank + 1; ++d)
        if (ASUNKN(extents[d])) return cannotSize();
    const int ta = TYPEXP(A.n, A.tok, A.pnt), tb = TYPEXP(B.n, B.tok, B.pnt);
    int type = ta;
    bool promoted = false;
    // The result takes the operand type of higher priority. When that is B's type, the product
    // always goes through a temporary.
    if (tb != ta && typePriority(tb) > typePriority(ta)) {
        type = tb;
        promoted = true;
    }
    if (type < 1 || type == TDERIV) return failed("AST2MM");
    if (!needIndexVariables(rank + 1)) return failed("AST2MM");

    const int target = promoted ? 0 : directTarget(call, LEFT, dest, A, B);
    if (target != 0) {
        RESULT = AS_IN_PLACE;
    } else {
        // Declared extents: extent 1 of MATRIX_A, extent 2 of MATRIX_B.
        int asmind[SHAPE_RANK_MAX + 1] = {}, extexp[SHAPE_RANK_MAX + 1] = {}, n = 0;
        if (ra == 2) {
            if (shapeOfString(A) < 0) return failed("AST2MM");
            // Both calls of shapeOfString answer in the same ASW tables, so A's entries are copied
            // out before B is examined.
            asmind[++n] = ASW.ASMIND[1];
            extexp[n] = ASW.EXTEXP[1];
        }
        if (rb == 2) {
            if (shapeOfString(B) < 0) return failed("AST2MM");
            asmind[++n] = ASW.ASMIND[2];
            extexp[n] = ASW.EXTEXP[2];
        }
        int pdim[SHAPE_RANK_MAX + 1] = {};
        if (!temporaryDims(rank, asmind, extexp, pdim)) return;
        int T = GETNID(-type);
        if (T < 1 || !declareArray(T, rank, pdim)) return failed("AST2MM");
        if (LEFT != 0 && !ASX.TMPREQ) T = ASRUTP(T, S);
        const int ref = ASBDTR(T, rank, result);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return failed("AST2MM");
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return failed("AST2MM");
    }
    dest.end();
    // D(i[,j]) from A(i,k) and B(k[,j]): k on index variable 1.
    const int mapD[3] = {0, 2, 3};
    // With index variables J1 to J3 the full case gives D(J2,J3), A(J2,J1) and B(J1,J3). A vector
    // operand needs no map, since its only dimension is the summed one, and a vector times a
    // matrix uses B(J1,J2) with D(J2).
    const int D = elementWith(dest, mapD, 2);
    const int mapA2[3] = {0, 2, 1};
    const int Ae = ra == 2 ? elementWith(A, mapA2, 2) : plainElement(A);
    const int mapB22[3] = {0, 1, 3};
    const int Be = ra == 2 && rb == 2 ? elementWith(B, mapB22, 2) : plainElement(B);
    if (D == 0 || Ae == 0 || Be == 0) return failed("AST2MM");

    plainNest(S, rank + 1, extents);
    if (RUN.GIVEUP || NEST.CHNCNT != rank + 1) return failed("AST2MM");
    markExpansionLoops(false);
    const bool logical = logicalType(type);
    // Logical products use AND and OR starting from false; numeric ones use times and plus
    // starting from an integer zero, whatever the numeric type.
    const int zero = oneToken(NCONST, logical ? CT_FALSE : CT_INT_ZERO);
    int k = 0;
    const bool single = knownConstant(extents[1], k) && k == 1;
    const int body = nestBody(S);
    // The start value must be set once per result element, hence in front of the summation loop
    // and not inside it, where it would wipe the partial sum. With a single summation step it can
    // stand in the body, just ahead of the update.
    if (!genBefore(single ? body : nestInnermost(S), XASSGN, D, zero)) return failed("AST2MM");
    const int product = binaryExpr(Ae, Be, logical ? NAND : NTIMES);
    const int update = binaryExpr(D, product, logical ? NOR : NPLUS);
    if (product == 0 || update == 0 || !genBefore(body, XASSGN, D, update)) return failed("AST2MM");
}

// Accumulates into a new scalar that takes the call's place. H is the shape of the operands and
// must have rank 1.
void AST2DT(int H, int S, int, int, int& RESULT) {
    Trace trace{"AST2DT"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    static TokenString A, B, P;
    if (!isTreeNode(call) || !argString(TREE.LEFT[call], A) || !argString(TREE.RIGHT[call], B))
        return failed("AST2DT");
    const int ta = TYPEXP(A.n, A.tok, A.pnt);
    const bool logical = logicalType(ta);
    // Operands followed by their operator form the product in postfix order, so TYPEXP works out
    // the type of mixed operands, such as integer times real.
    P = A;
    if (!P.append(B) || !P.put(logical ? NAND : NTIMES, 0)) return failed("AST2DT");
    const int type = TYPEXP(P.n, P.tok, P.pnt);
    if (type < 1 || type == TDERIV || shapeRank(H) != 1) return failed("AST2DT");
    if (ASUNKN(SHP.SHXTNT[H][1])) return cannotSize();
    const int s = GETNID(-type);
    const int leaf = s >= 1 ? newLeaf(NIDENT, s) : 0;
    if (leaf == 0) return failed("AST2DT");
    RESULT = replaceCall(call, leaf);
    if (RESULT == 0 || !needIndexVariables(1)) return failed("AST2DT");
    int a = plainElement(A);
    const int b = plainElement(B);
    if (a == 0 || b == 0) return failed("AST2DT");
    // The Fortran dot product conjugates its first argument when that is complex: (1,2) with (3,4)
    // gives (1,-2)*(3,4) = (11,-2). Testing A's type is enough, because a real A has nothing to
    // conjugate.
    if (complexType(ta)) {
        static TokenString c;
        if (!c.load(a) || !c.put(NCONJG, 1)) return failed("AST2DT");
        a = c.store();
    }
    const int sid = oneToken(NIDENT, s);
    // Placed before the nest is built, so it runs once, and a vector of length zero leaves it as
    // the result.
    if (!genBefore(S, XASSGN, sid, oneToken(NCONST, logicalType(type) ? CT_FALSE : CT_INT_ZERO)))
        return failed("AST2DT");
    const int extents[2] = {0, SHP.SHXTNT[H][1]};
    plainNest(S, 1, extents);
    if (RUN.GIVEUP) return;
    markExpansionLoops(false);
    const int product = binaryExpr(a, b, logical ? NAND : NTIMES);
    const int update = binaryExpr(sid, product, logical ? NOR : NPLUS);
    if (product == 0 || update == 0 || !genBefore(nestBody(S), XASSGN, sid, update)) return failed("AST2DT");
}

// Searches the array in one nest, keeping the best value so far in x and its subscripts in an
// integer vector of R elements that replaces the call. Code 1764 looks for the largest element,
// other codes for the smallest.
void AST2ML(int H, int S, int, int code, int& RESULT) {
    Trace trace{"AST2ML"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    const int R = shapeRank(H);
    if (!isTreeNode(call) || R < 1) return failed("AST2ML");
    int slots[12] = {}, n = 0, err = 0;
    FXKYWD(call, n, slots, err);
    const int array = slots[1];
    int mask = n >= 2 ? slots[2] : 0;
    // An omitted argument can still occupy its slot as an NDUM3 leaf; it is treated as no mask.
    if (isTreeNode(mask) && isTreeLeaf(mask) && TREE.VARIETY[mask] == NDUM3) mask = 0;
    static TokenString A, M;
    if (err != 0 || !A.fromTree(array) || (mask != 0 && !M.fromTree(mask))) return failed("AST2ML");
    A.end();
    M.end();
    int extents[SHAPE_RANK_MAX + 1] = {};
    bool known = true;
    for (int d = 1; d <= R; ++d) {
        extents[d] = SHP.SHXTNT[H][d];
        if (ASUNKN(extents[d])) return cannotSize();
        int v = 0;
        // Stays true only if every extent is a positive constant, which proves that element
        // (1,...,1) exists and may be read in front of the loops.
        known = known && knownConstant(extents[d], v) && v > 0;
    }
    const int loc = GETNID(-TINT);
    int pdim[2] = {0, ECINT(R)};
    if (loc < 1 || !declareArray(loc, 1, pdim)) return failed("AST2ML");
    const int rext[2] = {0, constantExtentOf(R)};
    const int ref = ASBDTR(loc, 1, rext);
    if (!isTreeNode(ref)) return failed("AST2ML");
    RESULT = replaceCall(call, ref);
    if (RESULT == 0 || !needIndexVariables(R)) return failed("AST2ML");
    const int a = plainElement(A);
    const int m = mask != 0 ? plainElement(M) : 0;
    if (a == 0 || (mask != 0 && m == 0)) return failed("AST2ML");
    const int type = TYPEXP(A.n, A.tok, A.pnt);
    if (type < 1 || type == TDERIV) return failed("AST2ML");

    // The subscripts must start at 1: the unflagged search begins with the first element, which
    // never beats itself, and dimensions of constant extent 1 are not stored later.
    for (int d = 1; d <= R; ++d)
        if (!genBefore(S, XASSGN, elementAt(loc, d), oneToken(NCONST, CT_INT_ONE))) return failed("AST2ML");
    const int x = GETNID(-type);
    if (x < 1) return failed("AST2ML");
    const int xid = oneToken(NIDENT, x);
    // Without a mask the first element starts the search when the array is
    // known not to be empty; else the first hit does.
    const bool flagged = mask != 0 || !known;
    int start = 0;
    if (!flagged) {
        static TokenString s;
        if (!s.load(a)) return failed("AST2ML");
        // Index variables are replaced by 1 throughout the element form, so A(J1,J2) becomes
        // A(1,1) and subscript arithmetic around them still holds.
        for (int k = 1; k <= s.n; ++k)
            for (int d = 1; d <= R; ++d)
                if (s.tok[k] == NIDENT && s.pnt[k] == ASW.J[d]) s.tok[k] = NCONST, s.pnt[k] = CT_INT_ONE;
        start = s.store();
    } else {
        // The value does not decide anything, as the flag lets the first candidate through; x just
        // has to be defined when the comparison reads it.
        start = oneToken(NCONST, GETONE(0, type));
    }
    if (start == 0 || !genBefore(S, XASSGN, xid, start)) return failed("AST2ML");
    int f = 0, fid = 0;
    if (flagged) {
        f = GETNID(-TLOGIC);
        fid = f >= 1 ? oneToken(NIDENT, f) : 0;
        if (fid == 0 || !genBefore(S, XASSGN, fid, oneToken(NCONST, CT_TRUE))) return failed("AST2ML");
    }
    plainNest(S, R, extents);
    if (RUN.GIVEUP || NEST.CHNCNT != R) return failed("AST2ML");
    markExpansionLoops(true);
    const int B = nestBody(S);
    // The comparison is strict, so the first of equal elements wins: for 5, 2, 9, 9 and the
    // largest, x goes from 5 to 9 at subscript 3 and the last 9 changes nothing.
    int test = binaryExpr(a, xid, code == 1764 ? NGT : NLT);
    if (flagged) test = binaryExpr(test, fid, NOR);
    if (test == 0) return failed("AST2ML");
    // Everything from here on is placed in front of the same entry B, so the generated code runs
    // in the order of these calls. The mask gets its own outer IF, which keeps masked-out elements
    // from being taken as the first hit.
    if (mask != 0 && !genIfBefore(B, XTHEN, m)) return failed("AST2ML");
    if (!genIfBefore(B, XTHEN, test)) return failed("AST2ML");
    for (int d = 1; d <= R; ++d) {
        int v = 0;
        if (knownConstant(extents[d], v) && v == 1) continue;
        if (!genBefore(B, XASSGN, elementAt(loc, d), oneToken(NIDENT, ASW.J[d]))) return failed("AST2ML");
    }
    if (!genBefore(B, XASSGN, xid, a)) return failed("AST2ML");
    // Cleared at the first hit; from then on only the comparison with x decides.
    if (flagged && !genBefore(B, XASSGN, fid, oneToken(NCONST, CT_FALSE))) return failed("AST2ML");
    if (!genIfBefore(B, XENDIF, 0)) return failed("AST2ML");
    if (mask != 0 && !genIfBefore(B, XENDIF, 0)) return failed("AST2ML");
}

}  // namespace zolt
