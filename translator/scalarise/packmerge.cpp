/*
 * Turns one MERGE, PACK or UNPACK call into entries placed in front of statement S. The expanders
 * flatten the arguments to token strings, decide whether the result can be stored straight in the
 * left side or needs a temporary that replaces the call, and then emit element assignments, inside
 * a loop nest unless a MERGE is scalar. PACK and UNPACK keep a counter that is zeroed before the
 * nest and raised once per selected element. The shape words, the index variables in ASW.J and the
 * loop list in NEST are shared state, so shape results are copied before another analysis runs and
 * element forms are built after needIndexVariables.
 */
#include "scalarise/packmerge.h"

#include <algorithm>
#include <cstdlib>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symnames.h"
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
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

// Stays silent when the give-up flag is already set, so one failure is not reported again on the
// way out.
void failed(const char* name) {
    if (!RUN.GIVEUP) asMesout(MSG_T, 41, name, -1);
}

bool argString(int node, TokenString& s) {
    if (!isTreeNode(node) || !s.fromTree(argumentValue(node))) return false;
    s.end();
    return true;
}

// The element form of S on the index variables; S itself for a scalar.
int elementOf(TokenString& s, int rank) {
    // An empty string gives 0, which the callers treat as a failure.
    if (s.n < 1) return 0;
    s.end();
    static TokenString c;
    // ASC2SC gets the copy, so the caller's string keeps its array form; AST2PK makes two
    // different element forms from the same dest.
    c = s;
    if (rank < 1) return c.store();
    const int id = ASC2SC(c.tok, c.pnt, c.n, TREE.NODCNT);
    return RUN.GIVEUP ? 0 : id;
}


// The element form of S with index variable 1 standing for symbol V.
int elementAtRunning(TokenString& s, int rank, int V) {
    // With V in place of index variable 1, a reference T(1:n) comes out as T(V) instead of T(J1).
    // The old variable is put back at once, because the loops built later still run on it.
    const int saved = ASW.J[1];
    ASW.J[1] = V;
    const int id = elementOf(s, rank);
    ASW.J[1] = saved;
    return id;
}

// The comparison is by tokens, so two spellings of the same section count as different.
bool sameString(const TokenString& a, const TokenString& b) {
    if (a.n != b.n) return false;
    for (int k = 1; k <= a.n; ++k)
        if (a.tok[k] != b.tok[k] || a.pnt[k] != b.pnt[k]) return false;
    return true;
}

// Just a lone .TRUE. constant counts; a longer expression that happens to be true still gets its
// IF.
bool isTrueConstant(const TokenString& s) { return s.n == 1 && s.tok[1] == NCONST && s.pnt[1] == CT_TRUE; }

// The product of the constants the ASMIND words of the last analysis name
// over RANK dimensions; 0 when one is not known.
long long boundedSize(int rank) {
    long long size = 1;
    for (int d = 1; d <= rank; ++d) {
        const int c = std::abs(ASW.ASMIND[d]);
        // One unknown dimension makes the whole size unknown. An empty array gives 1 in the end,
        // which keeps it apart from the 0 for unknown.
        if (c == 0 || !ctIsInt(c)) return 0;
        size *= std::max(ctValue(c), 0);
        size = std::min(size, 1LL << 40);
    }
    return std::max(size, 1LL);
}

// The stride/offset entry of the one-token expression of symbol V.
int sotbOfSymbol(int V) {
    static TokenString s;
    s.n = 0;
    s.put(NIDENT, V);
    s.end();
    int n = s.n;
    return sotbKeepingTree(n, s.tok, s.pnt);
}

// V + 1 as a stride/offset entry, and N - V.
int sotbOfSum(int V, int N, bool difference) {
    static TokenString s, x;
    s.n = 0;
    // Operands come before their operator: N V - for the difference, V 1 + for the sum, where N is
    // not read.
    if (difference) {
        int m = 0;
        SOTGET(N, x.tok, x.pnt, m);
        x.n = m;
        if (m < 1 || !s.append(x) || !s.put(NIDENT, V) || !s.put(NMINUS, 0)) return 0;
    } else if (!s.put(NIDENT, V) || !s.put(NCONST, CT_INT_ONE) || !s.put(NPLUS, 0)) {
        return 0;
    }
    s.end();
    int n = s.n;
    return sotbKeepingTree(n, s.tok, s.pnt);
}

}  // namespace

void AST2MG(int H, int S, int LEFT, int, int& RESULT) {
    Trace trace{"AST2MG"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    const int R = shapeRank(H);
    // Later shape analyses can overwrite the ASW words and the shape table, so this call's values
    // are copied first.
    int asmind[SHAPE_RANK_MAX + 1] = {}, extexp[SHAPE_RANK_MAX + 1] = {}, extents[SHAPE_RANK_MAX + 1] = {};
    for (int d = 1; d <= R; ++d) {
        asmind[d] = ASW.ASMIND[d];
        extexp[d] = ASW.EXTEXP[d];
        extents[d] = SHP.SHXTNT[H][d];
    }
    if (!isTreeNode(call)) return failed("AST2MG");
    // The first argument hangs on the left; the link node on the right holds the second and the
    // third.
    const int right = TREE.RIGHT[call];
    if (!isTreeNode(right) || TREE.VARIETY[right] != TK_ARGLINK) return failed("AST2MG");
    static TokenString TS, FS, MS, dest;
    if (!argString(TREE.LEFT[call], TS) || !argString(TREE.LEFT[right], FS) || !argString(TREE.RIGHT[right], MS))
        return failed("AST2MG");
    const int type = TYPEXP(TS.n, TS.tok, TS.pnt);
    if (type < 1 || type == TDERIV) return failed("AST2MG");
    if (R > 0 && !needIndexVariables(R)) return failed("AST2MG");

    // An argument that names the left side's variable goes through a
    // temporary: in place its loops could read elements already replaced.
    bool direct = R > 0 && call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && dest.load(LEFT);
    if (direct) {
        const int B = dest.tok[1] == NIDENT ? dest.pnt[1] : 0;
        direct = B != 0 && !TS.names(B) && !FS.names(B) && !MS.names(B);
    }
    if (direct) {
        RESULT = AS_IN_PLACE_CHECK;
    } else if (R == 0) {
        // A scalar MERGE needs no loops: T is set by an IF in front of S and takes the call's
        // place.
        const int T = GETNID(-type);
        if (T >= 1 && !temporaryLength(T, TS)) return;
        const int leaf = T >= 1 ? newLeaf(NIDENT, T) : 0;
        if (leaf == 0) return failed("AST2MG");
        RESULT = replaceCall(call, leaf);
        if (RESULT == 0) return failed("AST2MG");
        dest.n = 0;
        dest.put(NIDENT, T);
    } else {
        for (int d = 1; d <= R; ++d)
            if (ASUNKN(extents[d])) return cannotSize();
        int pdim[SHAPE_RANK_MAX + 1] = {};
        if (!temporaryDims(R, asmind, extexp, pdim)) return;
        int T = GETNID(-type);
        if (T >= 1 && !temporaryLength(T, TS)) return;
        if (T < 1 || !declareArray(T, R, pdim)) return failed("AST2MG");
        // T may change here, so the reference below is built from the symbol that comes back.
        if (LEFT != 0 && !ASX.TMPREQ) T = ASRUTP(T, S);
        const int ref = ASBDTR(T, R, extents);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return failed("AST2MG");
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return failed("AST2MG");
    }
    // In-place and temporary results meet here: dest is the left side or the new reference, and
    // its element form is the target of both assignments.
    const int D = elementOf(dest, R), t = elementOf(TS, R), f = elementOf(FS, R), m = elementOf(MS, R);
    if (D == 0 || t == 0 || f == 0 || m == 0) return failed("AST2MG");
    int B = S;
    if (R > 0) {
        plainNest(S, R, extents);
        // CHNCNT counts the loops really built, so a value other than R means a dimension is
        // missing.
        if (RUN.GIVEUP || NEST.CHNCNT != R) return failed("AST2MG");
        markExpansionLoops(false);
        B = nestBody(S);
    }
    // The entries go in front of the same B, so call order is text order: IF (m) D = t ELSE D = f
    // END IF.
    if (!genIfBefore(B, XTHEN, m) || !genBefore(B, XASSGN, D, t) || !genIfBefore(B, XELSE, 0) ||
        !genBefore(B, XASSGN, D, f) || !genIfBefore(B, XENDIF, 0))
        failed("AST2MG");
}

// For ARRAY (5,6,7) and MASK (T,F,T) the counter goes from 0 to 1 to 2 and the result gets 5 and
// 7; a VECTOR of five elements then supplies positions 3 to 5.
void AST2PK(int H, int S, int LEFT, int code, int& RESULT) {
    Trace trace{"AST2PK"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    if (!isTreeNode(call)) return failed("AST2PK");
    const int right = TREE.RIGHT[call];
    // Without VECTOR the mask hangs directly on the right; code 731 has a link there that holds
    // the mask and VECTOR.
    int maskNode = right, vectorNode = 0;
    if (code == 731) {
        if (!isTreeNode(right) || TREE.VARIETY[right] != TK_ARGLINK) return failed("AST2PK");
        maskNode = TREE.LEFT[right];
        vectorNode = TREE.RIGHT[right];
    }
    // The result's extent with VECTOR, read before other analyses reuse
    // the shape table.
    const int n = vectorNode != 0 && shapeRank(H) == 1 ? SHP.SHXTNT[H][1] : 0;
    static TokenString A, M, V, dest;
    V.n = 0;
    if (!argString(TREE.LEFT[call], A) || !argString(maskNode, M) || (vectorNode != 0 && !argString(vectorNode, V)))
        return failed("AST2PK");
    const int type = TYPEXP(A.n, A.tok, A.pnt);
    // Derived-type arrays keep the statement as written.
    if (type == TDERIV) return asMessage(MSG_T, 49, 0);
    if (type < 1) return failed("AST2PK");

    const int HA = shapeOfString(A);
    const int RA = shapeRank(HA);
    int extentsA[SHAPE_RANK_MAX + 1] = {};
    if (HA < 1 || RA < 1) return failed("AST2PK");
    for (int d = 1; d <= RA; ++d) {
        extentsA[d] = SHP.SHXTNT[HA][d];
        if (ASUNKN(extentsA[d])) return cannotSize();
    }
    // boundedSize reads the ASMIND words of the latest analysis, so no other analysis may come
    // between. An unknown size is no failure yet: storing in place does not need it, and the mask
    // may still supply one.
    const long long sizeA = boundedSize(RA);
    if (!needIndexVariables(RA)) return failed("AST2PK");

    // VECTOR identical to the left side: its unselected tail stays as it is.
    bool direct = call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && dest.load(LEFT) &&
                  dest.tok[1] == NIDENT;
    bool vectorIsLeft = false;
    if (direct) {
        const int B = dest.pnt[1];
        vectorIsLeft = vectorNode != 0 && sameString(V, dest);
        // MASK is tested too: a mask on other elements of the left side
        // would be read after they were written.
        direct = !A.names(B) && !M.names(B) && (vectorNode == 0 || vectorIsLeft || !V.names(B));
    }
    // Through a temporary the tail must be copied even when VECTOR is the left side, since the
    // temporary does not hold those values.
    if (!direct) vectorIsLeft = false;
    const int pk = GETNID(-TINT);
    if (pk < 1) return failed("AST2PK");
    if (vectorNode != 0 && (n < 1 || ASUNKN(n))) return cannotSize();
    if (direct) {
        RESULT = AS_IN_PLACE;
    } else {
        // The temporary holds every packed element: VECTOR's extent with
        // VECTOR, else the smaller size of ARRAY and MASK.
        long long x = 0;
        if (vectorNode != 0) {
            const int HV = shapeOfString(V);
            if (HV < 1 || shapeRank(HV) != 1) return failed("AST2PK");
            const int c = std::abs(ASW.ASMIND[1]);
            if (c == 0 || !ctIsInt(c)) return cannotSize();
            x = std::max(ctValue(c), 1);
        } else {
            // A size of 0 means unknown: with 0 for ARRAY and 50 for MASK x becomes 50, and with
            // 100 and 50 it is 50 as well. A scalar mask has rank 0 and leaves x as it is.
            x = sizeA;
            const int HM = M.n > 0 ? shapeOfString(M) : -1;
            if (HM > 0 && shapeRank(HM) > 0) {
                const long long sizeM = boundedSize(shapeRank(HM));
                if (sizeM > 0 && (x == 0 || sizeM < x)) x = sizeM;
            }
        }
        // A size still unknown is 0 here and gives up together with one above a thousand million
        // elements.
        if (x < 1 || x > 1000000000LL) return cannotSize();
        int pdim[SHAPE_RANK_MAX + 1] = {};
        pdim[1] = ECINT(static_cast<int>(x));
        const int T = GETNID(-type);
        if (T >= 1 && !temporaryLength(T, A)) return;
        if (T < 1 || !declareArray(T, 1, pdim)) return failed("AST2PK");
        int extent[SHAPE_RANK_MAX + 1] = {};
        // Without VECTOR the reference is T(1:pk). S runs after the loops, when pk holds the
        // number of selected elements.
        extent[1] = vectorNode != 0 ? n : sotbOfSymbol(pk);
        if (extent[1] < 1) return failed("AST2PK");
        const int ref = ASBDTR(T, 1, extent);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return failed("AST2PK");
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return failed("AST2PK");
    }
    // The store target inside the nest is the same reference with pk as its subscript.
    const int Dpk = elementAtRunning(dest, 1, pk), a = elementOf(A, RA);
    const bool always = isTrueConstant(M);
    // A scalar mask has no element form and is tested as it stands.
    const int m = always ? 0 : elementOf(M, shapeRank(shapeOfString(M)) > 0 ? RA : 0);
    if (Dpk == 0 || a == 0 || (!always && m == 0)) return failed("AST2PK");
    const int pkid = oneToken(NIDENT, pk);
    // pk is zeroed ahead of the nest and raised before the store, so the first selected element
    // goes to position 1.
    if (!genBefore(S, XASSGN, pkid, oneToken(NCONST, CT_INT_ZERO))) return failed("AST2PK");
    plainNest(S, RA, extentsA);
    if (RUN.GIVEUP || NEST.CHNCNT != RA) return failed("AST2PK");
    // The passes depend on one another through pk; MERGE and the VECTOR tail, whose passes are
    // independent, hand over false.
    markExpansionLoops(true);
    const int B = nestBody(S);
    if ((!always && !genIfBefore(B, XTHEN, m)) ||
        !genBefore(B, XASSGN, pkid, binaryExpr(pkid, oneToken(NCONST, CT_INT_ONE), NPLUS)) ||
        !genBefore(B, XASSGN, Dpk, a) || (!always && !genIfBefore(B, XENDIF, 0)))
        return failed("AST2PK");
    if (vectorNode == 0 || vectorIsLeft) return;

    // The positions after the packed ones take VECTOR's elements.
    const int D1 = elementOf(dest, 1), v1 = elementOf(V, 1);
    if (D1 == 0 || v1 == 0) return failed("AST2PK");
    int extent[SHAPE_RANK_MAX + 1] = {};
    extent[1] = n;
    // Built to run from 1 to n, then changed below to start at pk + 1 and make n - pk passes. With
    // pk = 2 and n = 5 it covers 3, 4 and 5; with pk = n it makes no pass.
    plainNest(S, 1, extent);
    if (RUN.GIVEUP || NEST.CHNCNT != 1) return failed("AST2PK");
    markExpansionLoops(false);
    const int xdo = NEST.CHNXDO[1];
    const int loop = XIL.P1[xdo];
    const int start = sotbOfSum(pk, 0, false), trip = sotbOfSum(pk, n, true);
    if (!doSlot(loop) || start < 1 || trip < 1) return failed("AST2PK");
    DO(STR, loop) = start;
    // Both count words take the new trip count, because the loop was built for n passes.
    DO(VL, loop) = DO(DO_COUNT0, loop) = trip;
    int e = 0;
    // Inserting right after the XDO makes the assignment the body of the loop.
    XILINS(xdo, XASSGN, D1, v1, 0, 0, e);
    if (!xilSlot(e)) return failed("AST2PK");
}

// For VECTOR (1,2), MASK (F,T,T) and a scalar FIELD of 0 the result is 0, 1, 2: the counter moves
// at true positions and FIELD fills the others.
void AST2UP(int H, int S, int LEFT, int, int& RESULT) {
    Trace trace{"AST2UP"};
    RESULT = 0;
    const int call = ASW.PTR2SC;
    const int R = shapeRank(H);
    int extents[SHAPE_RANK_MAX + 1] = {};
    if (!isTreeNode(call) || R < 1) return failed("AST2UP");
    for (int d = 1; d <= R; ++d) {
        extents[d] = SHP.SHXTNT[H][d];
        if (ASUNKN(extents[d])) return cannotSize();
    }
    const int right = TREE.RIGHT[call];
    if (!isTreeNode(right) || TREE.VARIETY[right] != TK_ARGLINK) return failed("AST2UP");
    static TokenString V, M, F, dest, x;
    if (!argString(TREE.LEFT[call], V) || !argString(TREE.LEFT[right], M) || !argString(TREE.RIGHT[right], F))
        return failed("AST2UP");
    const int type = TYPEXP(V.n, V.tok, V.pnt);
    if (type == TDERIV) return asMessage(MSG_T, 49, 0);
    if (type < 1) return failed("AST2UP");
    if (!needIndexVariables(R)) return failed("AST2UP");

    bool direct = call == ASX.ROOT && LEFT > 0 && !ASX.TMPREQ && !NEST.MASKED && dest.load(LEFT) &&
                  dest.tok[1] == NIDENT;
    bool fieldIsLeft = false;
    if (direct) {
        const int B = dest.pnt[1];
        fieldIsLeft = sameString(F, dest);
        // FIELD may be the left side itself, since its unselected elements simply stay. Other uses
        // of B could read elements already replaced.
        direct = !V.names(B) && !M.names(B) && (fieldIsLeft || !F.names(B));
    }
    if (!direct) fieldIsLeft = false;
    if (direct) {
        RESULT = AS_IN_PLACE;
    } else {
        // Shaped like MASK and FIELD together.
        x = M;
        // This expression is built for its shape alone and enters no statement, so adding a
        // LOGICAL to a number does no harm.
        if (!x.append(F) || !x.put(NPLUS, 0)) return workStringFull("AST2UP");
        int HX = shapeOfString(x);
        if (HX < 1 || shapeRank(HX) != R) {
            // If the two give no usable shape together, one of them is analysed by itself. That
            // analysis has to be the last, because the ASW words copied below belong to it.
            HX = shapeOfString(shapeRank(shapeOfString(M)) == R ? M : F);
            if (HX < 1 || shapeRank(HX) != R) return cannotSize();
        }
        int asmind[SHAPE_RANK_MAX + 1] = {}, extexp[SHAPE_RANK_MAX + 1] = {}, pdim[SHAPE_RANK_MAX + 1] = {};
        for (int d = 1; d <= R; ++d) {
            asmind[d] = ASW.ASMIND[d];
            extexp[d] = ASW.EXTEXP[d];
        }
        if (!temporaryDims(R, asmind, extexp, pdim)) return;
        const int T = GETNID(-type);
        if (T >= 1 && !temporaryLength(T, V)) return;
        if (T < 1 || !declareArray(T, R, pdim)) return failed("AST2UP");
        const int ref = ASBDTR(T, R, extents);
        if (!isTreeNode(ref) || !dest.fromTree(ref)) return failed("AST2UP");
        RESULT = replaceCall(call, ref);
        if (RESULT == 0) return failed("AST2UP");
    }
    const int pk = GETNID(-TINT);
    if (pk < 1) return failed("AST2UP");
    const bool always = isTrueConstant(M);
    const int D = elementOf(dest, R), vpk = elementAtRunning(V, 1, pk);
    const int m = always ? 0 : elementOf(M, shapeRank(shapeOfString(M)) > 0 ? R : 0);
    // f stays 0 where no ELSE branch will be written.
    const int f = fieldIsLeft || always ? 0 : elementOf(F, shapeRank(shapeOfString(F)) > 0 ? R : 0);
    if (D == 0 || vpk == 0 || (!always && m == 0) || (!always && !fieldIsLeft && f == 0)) return failed("AST2UP");
    const int pkid = oneToken(NIDENT, pk);
    if (!genBefore(S, XASSGN, pkid, oneToken(NCONST, CT_INT_ZERO))) return failed("AST2UP");
    plainNest(S, R, extents);
    if (RUN.GIVEUP || NEST.CHNCNT != R) return failed("AST2UP");
    markExpansionLoops(true);
    const int B = nestBody(S);
    // The counter is raised before the fetch, so the first true position reads VECTOR(1).
    if ((!always && !genIfBefore(B, XTHEN, m)) ||
        !genBefore(B, XASSGN, pkid, binaryExpr(pkid, oneToken(NCONST, CT_INT_ONE), NPLUS)) ||
        !genBefore(B, XASSGN, D, vpk))
        return failed("AST2UP");
    // A constant .TRUE. mask opened no IF, so there is none to close, and FIELD is never used.
    if (always) return;
    if (!fieldIsLeft && (!genIfBefore(B, XELSE, 0) || !genBefore(B, XASSGN, D, f))) return failed("AST2UP");
    if (!genIfBefore(B, XENDIF, 0)) failed("AST2UP");
}

}  // namespace zolt
