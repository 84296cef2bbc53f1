/*
 * Finds the shape of an array expression by walking its tree depth first, children before parents.
 * A shaped operand leaves one word on the stack W.st, 0 for a scalar or an SHP entry with rank and
 * extents, and its parent combines or replaces the words of its operands. ASCF8X drives the walk,
 * process picks the rule for a node, and completion turns the last word into the result. In
 * rewrite mode the same walk replaces array names and triplets by elements in the index variables,
 * which ASC2SC returns as an expression. ASRANK reuses the walk for the rank alone. The walk state
 * W and the bound buffers are shared globals, so one walk must finish before the next begins.
 */
#include "scalarise/ascf8x.h"

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/tokens.h"
#include "expr/treedump.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/sftb.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/ctorshape.h"
#include "scalarise/extcopy.h"
#include "scalarise/shape.h"
#include "scalarise/shapecmb.h"
#include "scalarise/shaperule.h"
#include "scalarise/xframe.h"

namespace zolt {

// Implied DO loops that enclose the node being walked: impliedDo pushes on the first visit of the
// list, process pops once its body and control are done.
ImpliedDoStack ASIMPDO;
// Nodes that count as shaped operands whatever their token is. ASXFMD searches the list, and
// ASCF8X empties it when a walk starts.
MarkedList ASMARKED;

namespace {

// Longest token string handled. Strings are 1-based, so arrays of WORK + 2 words have room for the
// unused word 0 and an end token after a full string.
constexpr int WORK = 2500;
constexpr int SUBSCRIPTS_MAX = 64;

// Codes of the calls the walk meets.
constexpr int CODE_TRANSPOSE = 728, CODE_SPREAD = 733, CODE_RESHAPE = 734;
constexpr int CODE_REAL_KIND = 747, CODE_CMPLX_KIND = 748, CODE_CMPLX2_KIND = 749;
constexpr int CODE_DOT_PRODUCT = 722;
constexpr int F90_LEN = 1752, F90_TRIM = 1802, F90_SET_EXPONENT = 1862;
constexpr int F90_MAXLOC = 1764, F90_MINLOC = 1769, F90_TRANSFER = 1800;

// State of the one walk in progress. ASCF8X resets it field by field, so a new field needs its
// reset there too.
struct WalkState {
    int node[AS_LEVELS_MAX + 2] = {};
    // 1 means the node is not yet entered, 2 that its left child is done, 3 that both are done and
    // the node can be processed.
    int state[AS_LEVELS_MAX + 2] = {};
    int colon[AS_LEVELS_MAX + 2] = {};  // shape-stack depth at a triplet's first visit
    int level = 0;
    ShapeStack st;
    // On while the arguments of codes 739, 740 and 750 to 753 are walked. An upper bound that
    // cannot be determined is then filled in instead of ending the walk.
    bool inquiry = false;
    // Set by functionCall and read by completion, because whether the call forces an expansion
    // depends on the shape of the whole expression.
    bool funcCall = false;
    bool stop = false;
    int status = 0;
    bool resultSet = false;  // a find-call stop names the result word
    int result = 0;
};

WalkState W;

// Work strings of the walk.
int wt[WORK + 2], wp[WORK + 2];

// Ends the walk at the next loop test. Callers still have to return at once, since the stack may
// no longer match the tree.
void stopWith(int status) {
    W.status = status;
    W.stop = true;
}

void tableFull(const char* name) {
    MESOUT(MSG_T, 11, name, -1);
    stopWith(SHAPE_FAILED);
}

void brokenTree() {
    MESOUT(MSG_F, 41, "ASCF8X", -1);
    W.stop = true;
}

void syntaxError(int number, int value) {
    asMesout(MSG_S, number, " ", value);
    stopWith(SHAPE_ERROR);
}

void recordError(int record) {
    asMessage(MSG_S, record, 0);
    stopWith(SHAPE_ERROR);
}

// The shape of this expression cannot be told here: the checks pass over
// the statement, a scalarising pass leaves it as written.
void cannotTell() {
    ASW.STOPPED = true;
    // Only a real scalarising pass gives up. W.status stays as it was, so callers learn of this
    // stop from ASW.STOPPED, as ASRANK does.
    if (!ASW.CHECKPASS && !ASW.RANKONLY) RUN.GIVEUP = true;
    W.stop = true;
}

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

int f90Class(int t) {
    const int row = f90Row(t);
    return row >= 1 && row <= F90_ROWS ? F90TAB[row].cls : ' ';
}

bool isElementalCode(int t) {
    // These ranges overlap the 1701 to 1899 range that process gives to arrayIntrinsic, so process
    // has to ask this test first.
    if ((t >= NPLUS && t <= 184) || (t >= F77_SECOND_FIRST && t <= F77_SECOND_LAST)) return true;
    if ((t >= 1806 && t <= 1852) || t == F90_SET_EXPONENT || t == F90_TRIM) return true;
    if (t >= 1701 && t <= 1805) return f90Class(t) == 'E' || f90Class(t) == 'I';
    return false;
}

bool isUserCall(int t) { return t == TK_FUNCREF || t == TK_SFREF || t == TK_BINDEFOP || t == TK_UNDEFOP; }

// An array name standing alone for the whole array: not the base of a
// reference, nor the name or an argument of a user procedure's call.
bool wholeArrayLeaf(int node) {
    if (TREE.VARIETY[node] != NIDENT || !isTreeLeaf(node)) return false;
    const int s = TREE.LEFT[node];
    if (!validSym(s) || (SYM.Kd[s] != KARRAY && !symBit(3, s, BS3ARRAY))) return false;
    if (isIndexVariable(s)) return false;
    int p = TREE.PARENT[node];
    if (!isTreeNode(p)) return true;
    // In A(I) the leaf A hangs below an NLPRN. Its shape comes from reference, so counting it here
    // as well would leave a word too many on the stack.
    if (TREE.VARIETY[p] == NLPRN) return false;
    // Climbs over argument links and keyword arguments to the call itself, however far down the
    // argument list the name stands.
    for (int guard = 0; isTreeNode(p) && guard <= TREE_MAX; ++guard) {
        const int t = TREE.VARIETY[p];
        if (t != TK_ARGLINK && t != TK_KEYARG) break;
        p = TREE.PARENT[p];
    }
    return !(isTreeNode(p) && isUserCall(TREE.VARIETY[p]));
}

int argValue(int node) {
    return isTreeNode(node) && TREE.VARIETY[node] == TK_KEYARG ? TREE.RIGHT[node] : node;
}

bool isLeafOf(int node, int token) {
    return isTreeNode(node) && isTreeLeaf(node) && TREE.VARIETY[node] == token;
}

bool omitted(int node) { return !isTreeNode(node) || isLeafOf(node, NDUM3); }

// The token string of a subtree, 1-based, and its length. A missing node and a string longer than
// WORK both give 0, so a caller must treat 0 as "no string".
int subtree(int node, int* tok, int* pnt) {
    int n = 0;
    if (isTreeNode(node)) TRETRV(node, tok, pnt, n, WORK);
    return n > WORK ? 0 : n;
}

bool intConstantLeaf(int node, int& value) {
    if (!isLeafOf(node, NCONST)) return false;
    int tok[2] = {0, NCONST}, pnt[2] = {0, TREE.LEFT[node]};
    return UTISIC(1, tok, pnt, value);
}

int baseTypeOf(int node) {
    int type = 0, array = 0;
    if (isTreeNode(node)) TREETV(node, type, array);
    return baseType(type);
}

// Runs f and puts TREE.ROOT back, because building a tree moves the root while the walk still
// works on the old one. What f needs from the new root it must copy inside f.
void keepRoot(auto&& f) {
    const int root = TREE.ROOT;
    f();
    TREE.ROOT = root;
}

void clean(int* tok, int* pnt, int& n) {
    if (n > 1) keepRoot([&] { EXPCLN(tok, pnt, n, TREE.NODCNT); });
}

// Replaces the subtree at old by the tree of TOK/PNT[1..n].
void splice(int old, int* tok, int* pnt, int n) {
    const int parent = TREE.PARENT[old];
    int fresh = 0;
    keepRoot([&] {
        TREBLD(tok, pnt, n, TREE.NODCNT);
        fresh = TREE.ROOT;
    });
    if (RUN.ABANDON || !isTreeNode(fresh)) {
        stopWith(SHAPE_FAILED);
        return;
    }
    // The replaced node may be the root of the walk. ASW.ROOT then moves to the new tree, because
    // completion flattens the rewritten expression from there.
    if (old == ASW.ROOT || !isTreeNode(parent)) {
        ASW.ROOT = fresh;
        TREE.PARENT[fresh] = TREE_ROOT_PARENT;
    } else {
        // The parent takes over the new subtree in the same slot. It is processed later and reads
        // its children afresh, so it sees the replacement.
        if (TREE.LEFT[parent] == old) TREE.LEFT[parent] = fresh;
        else TREE.RIGHT[parent] = fresh;
        TREE.PARENT[fresh] = parent;
    }
    RUN.UNITCHG = true;
}

bool append(int* tok, int* pnt, int& n, int t, int p) {
    if (n >= WORK) return false;
    ++n;
    tok[n] = t;
    pnt[n] = p;
    return true;
}

bool appendString(int* tok, int* pnt, int& n, const int* t, const int* p, int len) {
    for (int k = 1; k <= len; ++k)
        if (!append(tok, pnt, n, t[k], p[k])) return false;
    return true;
}

// Drops the four tokens "1 - 1 +" that a lower bound 1 leaves at the end.
void dropUnitLower(const int* tok, const int* pnt, int& n) {
    // Something must remain before the four tokens. For bounds 1:N the string "N 1 - 1 +" has five
    // tokens and shrinks to "N"; four tokens or fewer are left alone.
    if (n <= 4) return;
    const auto one = [&](int k) { return tok[k] == NCONST && pnt[k] == CT_INT_ONE; };
    if (one(n - 3) && tok[n - 2] == NMINUS && one(n - 1) && tok[n] == NPLUS) n -= 4;
}

// ---------------------------------------------------------------------------
// Declared bounds.

struct Bound {
    // A postfix token string of n tokens, held in words 1 to n.
    int n = 0;
    int tok[WORK + 2] = {};
    int pnt[WORK + 2] = {};
};

// Filled by boundsOf and read by tripletExtent, rewriteTriplet and wholeArray. They hold one
// dimension at a time, so they must be used up before boundsOf is called for the next one.
Bound UPPER, LOWER, STRIDE;

// Tells whether ASRSET may work on a declared bound string. It is skipped in rank-only walks, for
// symbols marked BS2ALLOC, and for BS2PNTRD or BS3PTSTR symbols without BS4ZLTID.
bool substituted(int s) {
    if (ASW.RANKONLY) return false;
    if (symBit(2, s, BS2ALLOC)) return false;
    if ((symBit(2, s, BS2PNTRD) || symBit(3, s, BS3PTSTR)) && !symBit(4, s, BS4ZLTID)) return false;
    return true;
}

void constantBound(Bound& b, int position) {
    b.n = 1;
    b.tok[1] = NCONST;
    b.pnt[1] = position;
}

// A declared bound word into b: a constant position, or a negated SFTB
// entry.
void declaredBound(Bound& b, int word, int s) {
    // Word 0 means the bound 1, a positive word is a constant's position, and a negative one such
    // as -12 names SFTB entry 12.
    if (word >= 0) {
        constantBound(b, word == 0 ? CT_INT_ONE : word);
        return;
    }
    SFTGET(-word, b.tok, b.pnt, b.n);
    if (b.n > 0 && substituted(s)) ASRSET(b.n, b.tok, b.pnt);
}

enum class Undetermined { No, Star, Other };

void undetermined(Undetermined why) {
    // The check pass reports the case, and for one other than a star leaves RUN.GIVEUP off; other
    // passes give up silently. In both, W.status is not touched and ASW.STOPPED carries the news.
    if (ASW.CHECKPASS) {
        asMessage(why == Undetermined::Star ? MSG_S : MSG_T, 46, 0);
        if (why != Undetermined::Star) RUN.GIVEUP = false;
    } else {
        RUN.GIVEUP = true;
    }
    ASW.STOPPED = true;
    W.stop = true;
}

// The bounds of a triplet (lower, upper and stride nodes, each 0 or an
// NDUM3 leaf when omitted) at subscript position d into UPPER, LOWER and
// STRIDE; false when the walk stopped.
bool boundsOf(int lo, int up, int stn, int s, int P, int d) {
    // A length of 0 means that no stride was written, which tripletExtent and rewriteTriplet test
    // to choose the shorter formula.
    STRIDE.n = omitted(stn) ? 0 : subtree(stn, STRIDE.tok, STRIDE.pnt);
    const bool declared = P >= 1 && P + d <= ADTAB_MAX;
    if (!omitted(up)) {
        UPPER.n = subtree(up, UPPER.tok, UPPER.pnt);
    } else {
        Undetermined why = Undetermined::Other;
        const int word = declared ? ADTAB.PEND[P + d] : 0;
        if (word != 0) {
            declaredBound(UPPER, word, s);
            // A declared bound that is a lone NTIMES or NCOLON token has no value to compute with.
            // Anything else that is not empty is accepted as an expression.
            if (UPPER.n == 1 && (UPPER.tok[1] == NTIMES || UPPER.tok[1] == NCOLON))
                why = UPPER.tok[1] == NTIMES ? Undetermined::Star : Undetermined::Other;
            else
                why = UPPER.n > 0 ? Undetermined::No : Undetermined::Other;
        }
        if (why != Undetermined::No) {
            // The rank does not depend on this value, so the walk can go on with a constant. With
            // lower bound 1 the extent comes out as -1, which tripletExtent turns into 0.
            if (W.inquiry || ASW.RANKONLY) {
                constantBound(UPPER, CT_INT_MINUS_ONE);
            } else {
                undetermined(why);
                return false;
            }
        }
    }
    if (!omitted(lo)) {
        LOWER.n = subtree(lo, LOWER.tok, LOWER.pnt);
    } else if (declared) {
        // An omitted lower bound is the declared one, not 1: for an array declared (0:9), the
        // triplet :4 starts at 0.
        declaredBound(LOWER, ADTAB.PSTRT[P + d], s);
    } else {
        constantBound(LOWER, CT_INT_ONE);
    }
    if (UPPER.n < 1 || LOWER.n < 1) {
        brokenTree();
        return false;
    }
    return true;
}

bool tripletBounds(int t, int s, int P, int d) {
    int lo = TREE.LEFT[t], up = TREE.RIGHT[t], stn = 0;
    // A stride makes a second colon on the left: a:b:c is stored as (a:b):c, so the right child is
    // the stride and the upper bound sits one level down.
    if (isTreeNode(lo) && !isTreeLeaf(lo) && TREE.VARIETY[lo] == NCOLON) {
        stn = TREE.RIGHT[t];
        up = TREE.RIGHT[lo];
        lo = TREE.LEFT[lo];
    }
    return boundsOf(lo, up, stn, s, P, d);
}

// The extent of the triplet whose bounds are in UPPER, LOWER and STRIDE:
// a stride/offset entry, 0 when none could be made.
int tripletExtent() {
    static int tok[WORK + 2], pnt[WORK + 2];
    int n = 0;
    bool ok = appendString(tok, pnt, n, UPPER.tok, UPPER.pnt, UPPER.n) &&
              appendString(tok, pnt, n, LOWER.tok, LOWER.pnt, LOWER.n) && append(tok, pnt, n, NMINUS, 0);
    // Without a stride the extent is upper - lower + 1, otherwise (upper - lower + stride) /
    // stride. For 2:10:3 that is (10 - 2 + 3) / 3 = 3, the elements 2, 5 and 8.
    if (STRIDE.n == 0) {
        ok = ok && append(tok, pnt, n, NCONST, CT_INT_ONE) && append(tok, pnt, n, NPLUS, 0);
    } else {
        ok = ok && appendString(tok, pnt, n, STRIDE.tok, STRIDE.pnt, STRIDE.n) && append(tok, pnt, n, NPLUS, 0) &&
             appendString(tok, pnt, n, STRIDE.tok, STRIDE.pnt, STRIDE.n) && append(tok, pnt, n, NDIVID, 0);
    }
    if (!ok) {
        tableFull("AS-WORK");
        return 0;
    }
    dropUnitLower(tok, pnt, n);
    clean(tok, pnt, n);
    int value = 0;
    // An empty section has extent 0, not a negative one: 5:2 gives 2 - 5 + 1 = -2 and becomes 0.
    // Only an extent known as a constant can be corrected here.
    if (UTISIC(n, tok, pnt, value) && value < 0) {
        n = 1;
        tok[1] = NCONST;
        pnt[1] = CT_INT_ZERO;
    }
    // The end token is not counted in n; a string of WORK tokens still leaves room for it.
    tok[n + 1] = NEOL;
    pnt[n + 1] = 0;
    const int e = sotbKeepingTree(n, tok, pnt);
    if (e <= 0) stopWith(SHAPE_FAILED);
    return e > 0 ? e : 0;
}

// The element index lower + (J(r) - 1) * stride in place of the triplet.
void rewriteTriplet(int t, int r) {
    const int j = indexVariable(r);
    if (j == 0) {
        MESOUT(MSG_T, 41, "ASCF8X", -1);
        stopWith(SHAPE_FAILED);
        return;
    }
    int n = 0;
    // Builds "J 1 - stride * lower +" in postfix. For 3:9:2 the second element, J = 2, gives (2 -
    // 1) * 2 + 3 = 5.
    bool ok = append(wt, wp, n, NIDENT, j) && append(wt, wp, n, NCONST, CT_INT_ONE) && append(wt, wp, n, NMINUS, 0);
    if (STRIDE.n > 0) ok = ok && appendString(wt, wp, n, STRIDE.tok, STRIDE.pnt, STRIDE.n) && append(wt, wp, n, NTIMES, 0);
    ok = ok && appendString(wt, wp, n, LOWER.tok, LOWER.pnt, LOWER.n) && append(wt, wp, n, NPLUS, 0);
    if (!ok) {
        tableFull("AS-WORK");
        return;
    }
    const int before = n;
    // With lower bound 1 and no stride the whole index shrinks to J itself, and there is nothing
    // left to simplify.
    dropUnitLower(wt, wp, n);
    if (n == before) clean(wt, wp, n);
    splice(t, wt, wp, n);
}

// The best known constant extent of result dimension r, fed by subscript
// position d of the n subscripts of array s (entry P) with extent x.
void ASMNDM(int r, int x, int s, int P, int d, int n) {
    const int m = ASW.ASMIND[r];
    // ASMIND[r] is 0 while nothing is known, positive for the smallest declared extent met so far,
    // and negative for an exact constant extent. The exact one is final, so later operands cannot
    // change it.
    if (m < 0) return;
    static int tok[WORK + 2], pnt[WORK + 2];
    int len = 0;
    SOTGET(x, tok, pnt, len);
    int position = 0, value = 0;
    if (!ASUNKN(x) && len > 0 && ASEVCP(len, tok, pnt, position)) {
        int one[2] = {0, NCONST}, onep[2] = {0, position};
        if (UTISIC(1, one, onep, value)) {
            ASW.ASMIND[r] = -position;
            // EXTEXP keeps the expression behind the constant, or 0 when the extent was already a
            // plain constant.
            ASW.EXTEXP[r] = len == 1 && tok[1] == NCONST ? 0 : EXPADD(len, tok, pnt);
            return;
        }
    }
    // The extent itself is not constant, so the declared size of the dimension serves as a bound,
    // provided it is a positive integer constant.
    const bool array = SYM.Kd[s] == KARRAY || symBit(3, s, BS3ARRAY);
    if (!array || P < 1 || P + d > ADTAB_MAX) return;
    const int v = ADTAB.PDIM[P + d];
    if (v <= 0 || !ctInRange(v) || !ctIsInt(v)) return;
    const bool dummy = SYM.St[s] == 4 || symBit(3, s, BS3DUMAR);
    // A dummy array whose last dimension is declared 1 is the old Fortran way to leave the size
    // open, so that 1 must not be taken as a bound.
    if (dummy && d == n && v == CT_INT_ONE) return;
    // A deferred or assumed extent is entered as 1: it bounds nothing.
    if (runTimeExtents(s)) return;
    // The smallest declared size wins: operands declared 100 and 50 leave 50, in whichever order
    // they come.
    if (m == 0 || (ctInRange(m) && ctIsInt(m) && ctValue(v) < ctValue(m))) {
        ASW.ASMIND[r] = v;
        ASW.EXTEXP[r] = 0;
    }
}

// ---------------------------------------------------------------------------
// Subscripted reference.

int subscriptsOf(int list, int* subs) {
    int n = 0, rev[SUBSCRIPTS_MAX + 1];
    int x = list;
    while (isTreeNode(x) && !isTreeLeaf(x) && TREE.VARIETY[x] == NCOMMA && n < SUBSCRIPTS_MAX) {
        rev[++n] = TREE.RIGHT[x];
        x = TREE.LEFT[x];
    }
    if (isTreeNode(x) && n < SUBSCRIPTS_MAX) rev[++n] = x;
    for (int k = 1; k <= n; ++k) subs[k] = rev[n + 1 - k];
    return n;
}

void reference(int node) {
    // A reference is an NRPRN node with the subscript list on its right and, on its left, an NLPRN
    // node that holds the base.
    const int lp = TREE.LEFT[node];
    const int base = isTreeNode(lp) ? TREE.LEFT[lp] : 0;
    int subs[SUBSCRIPTS_MAX + 1];
    const int n = subscriptsOf(TREE.RIGHT[node], subs);
    int m = 0;
    // Counts the words the subscripts left on the stack. It must be taken before the loop below,
    // as must subs, because rewriting replaces subscript nodes.
    for (int k = 1; k <= n; ++k) m += isShapedOperand(subs[k]) ? 1 : 0;

    // The base is not a plain name. The subscript words go, and a shaped base keeps its own word
    // as the result, otherwise a scalar word is pushed so that the node still leaves exactly one.
    if (!isLeafOf(base, NIDENT) || !validSym(TREE.LEFT[base])) {
        W.st.pop(m);
        if (!(isTreeNode(base) && isShapedOperand(base))) W.st.push(0);
        return;
    }
    const int s = TREE.LEFT[base];
    // Parentheses after a character name that is no array select a substring, which is scalar
    // whatever its bounds are.
    if ((SYM.Ty[s] == TCHAR || SYM.Ty[s] == TNCHAR) && SYM.Kd[s] != KARRAY) {
        W.st.pop(m);
        W.st.push(0);
        return;
    }
    const bool structure = SYM.Kd[s] == KSTRUC;
    if (n > SHAPE_RANK_MAX && !(structure && SYM.Ty[s] == TDERIV)) {
        syntaxError(71, 0);
        return;
    }
    int P = 0;
    if (!structure) {
        P = declaredEntry(s);
        const int declared = P >= 1 ? NDIM(P) : 0;
        // The number of subscripts must match the declared rank, except for a symbol marked
        // BS1DESCR.
        if (declared != n && !symBit(1, s, BS1DESCR)) {
            syntaxError(40, s);
            return;
        }
    }
    const int E = newShapeEntry();
    if (E == 0) {
        stopWith(SHAPE_FAILED);
        return;
    }
    int r = 0, shaped = 0;
    // The m subscript words lie on top in source order, so the first shaped subscript owns word
    // firstWord + 1. They are read in place and popped together after the loop.
    const int firstWord = W.st.depth - m;
    for (int d = 1; d <= n && !W.stop; ++d) {
        const int sub = subs[d];
        if (isShapedOperand(sub)) {
            const int w = W.st.w[firstWord + (++shaped)];
            // A scalar subscript fixes one position and adds no dimension: A(3,:) has rank 1.
            if (w == 0) continue;
            if (structure && !ASW.RANKONLY) {
                recordError(57);
                return;
            }
            if (structure) continue;
            // The string in wt and wp is used again by the rewrite below, so nothing called in
            // between may write these arrays; ASMNDM has its own for that reason.
            const int len = subtree(sub, wt, wp);
            // A vector subscript may have rank 1 at most, as it supplies just one dimension of the
            // result. That it is an integer is tested in the check pass only.
            if (shapeRank(w) > 1 ||
                (ASW.CHECKPASS && shapeRank(w) == 1 && baseType(TYPEXP(len, wt, wp)) != TINT)) {
                recordError(9);
                return;
            }
            ++r;
            SHP.SHRANK[E] = r;
            SHP.SHXTNT[E][r] = SHP.SHXTNT[w][1];
            ASMNDM(r, SHP.SHXTNT[E][r], s, P, d, n);
            // The subscript was rewritten on its own, so it runs over index variable 1. As
            // dimension r of this reference it must run over variable r: in A(:,V(:)) the element
            // of V changes from J1 to J2.
            if (ASW.REWRITE && r != 1) {
                for (int k = 1; k <= len; ++k)
                    if (wt[k] == NIDENT && wp[k] == indexVariable(1)) wp[k] = indexVariable(r);
                splice(sub, wt, wp, len);
            }
        } else if (isTreeNode(sub) && !isTreeLeaf(sub) && TREE.VARIETY[sub] == NCOLON) {
            // The extent comes first, then the rewrite, since both read the bounds this call puts
            // in the shared buffers.
            if (!tripletBounds(sub, s, P, d)) return;
            const int x = tripletExtent();
            if (W.stop) return;
            ++r;
            SHP.SHRANK[E] = r;
            SHP.SHXTNT[E][r] = x;
            ASMNDM(r, x, s, P, d, n);
            if (ASW.REWRITE) rewriteTriplet(sub, r);
        }
    }
    if (W.stop) return;
    W.st.pop(m);
    // No dimension was left, as in A(I,J), so the result is scalar. The shape entry is handed back
    // if no later one was made on top of it.
    if (SHP.SHRANK[E] == 0 || structure) {
        if (SHP.count == E) --SHP.count;
        W.st.push(0);
    } else {
        W.st.push(E);
    }
}

// An array named without subscripts: the whole array, its extents from
// its declared bounds; in rewrite mode its element in the index variables.
void wholeArray(int node) {
    const int s = TREE.LEFT[node];
    const int P = declaredEntry(s);
    const int rank = P >= 1 ? NDIM(P) : 0;
    // A name without a usable declared rank counts as a scalar, but still has to leave its word.
    if (rank < 1 || rank > SHAPE_RANK_MAX) {
        W.st.push(0);
        return;
    }
    const int E = newShapeEntry();
    if (E == 0) {
        stopWith(SHAPE_FAILED);
        return;
    }
    int n = 0;
    // The element reference grows in wt and wp across all dimensions, hence the separate arrays it
    // and ip for one subscript.
    bool ok = append(wt, wp, n, NIDENT, s) && append(wt, wp, n, NLPRN, 0);
    for (int d = 1; d <= rank; ++d) {
        if (!boundsOf(0, 0, 0, s, P, d)) return;
        const int x = tripletExtent();
        if (W.stop) return;
        SHP.SHRANK[E] = d;
        SHP.SHXTNT[E][d] = x;
        ASMNDM(d, x, s, P, d, rank);
        if (!ASW.REWRITE) continue;
        const int j = indexVariable(d);
        if (j == 0) {
            MESOUT(MSG_T, 41, "ASCF8X", -1);
            stopWith(SHAPE_FAILED);
            return;
        }
        static int it[WORK + 2], ip[WORK + 2];
        int m = 0;
        // Declared lower bounds need not be 1: for A(0:9) the subscript becomes J - 1 + 0, so J =
        // 1 reaches A(0).
        ok = ok && append(it, ip, m, NIDENT, j) && append(it, ip, m, NCONST, CT_INT_ONE) && append(it, ip, m, NMINUS, 0) &&
             appendString(it, ip, m, LOWER.tok, LOWER.pnt, LOWER.n) && append(it, ip, m, NPLUS, 0);
        const int before = m;
        dropUnitLower(it, ip, m);
        if (m == before) clean(it, ip, m);
        ok = ok && appendString(wt, wp, n, it, ip, m) && append(wt, wp, n, d < rank ? NCOMMA : NRPRN, 0);
    }
    if (ASW.REWRITE) {
        if (!ok) {
            tableFull("AS-WORK");
            return;
        }
        splice(node, wt, wp, n);
    }
    W.st.push(E);
}

// ---------------------------------------------------------------------------
// Reductions.

enum class Form { NoDim1, NoDim2, Dim, DimMask, None };

Form reductionForm(int t) {
    // The form says which arguments follow the array: none, a second array or mask, DIM, or DIM
    // and mask. It fixes where reduction finds them in the tree.
    switch (t) {
        case 700: case 704: case 708: case 712: case 716: case 718: case 720: return Form::NoDim1;
        case 702: case 706: case 710: case 714: case 722: return Form::NoDim2;
        case 701: case 705: case 709: case 713: case 717: case 719: case 721: return Form::Dim;
        case 703: case 707: case 711: case 715: return Form::DimMask;
        default: return Form::None;
    }
}

bool maskFirst(int t) { return t >= 716 && t <= 721; }
bool maskedSecond(int t) { return t == 702 || t == 706 || t == 710 || t == 714; }

// The entry of A with dimension DIM removed.
int reducedEntry(int A, int dim) {
    const int rank = shapeRank(A) - 1;
    // Reducing a rank 1 array leaves a scalar, which is word 0 and needs no entry.
    if (rank < 1) return 0;
    const int E = newShapeEntry();
    if (E == 0) {
        stopWith(SHAPE_FAILED);
        return 0;
    }
    SHP.SHRANK[E] = rank;
    bool same = true;
    // Compares extent entries, not their values, so equal extents held in different entries count
    // as different.
    for (int d = 2; d <= shapeRank(A); ++d) same = same && SHP.SHXTNT[A][d] == SHP.SHXTNT[A][1];
    int value = 0;
    const bool constant = intConstantLeaf(dim, value);
    // DIM is known only at run time and the extents differ, so it is open which one disappears.
    // The rank is still certain, and the extents are marked unknown.
    if (!same && !constant) {
        const int u = unknownExtent();
        for (int d = 1; d <= rank; ++d) SHP.SHXTNT[E][d] = u;
        return E;
    }
    // With all extents the same it does not matter which is dropped, so the last one goes even
    // when DIM is not constant. Otherwise extents (5,3) with DIM = 1 leave (3). A constant DIM
    // must have passed dimChecks, or too many extents would be copied.
    const int k = same ? shapeRank(A) : value;
    int d = 0;
    for (int a = 1; a <= shapeRank(A); ++a)
        if (a != k) SHP.SHXTNT[E][++d] = SHP.SHXTNT[A][a];
    return E;
}

// DIM checks: false after the message.
bool dimChecks(int dim, int A) {
    int value = 0;
    // The range can be tested only when DIM is a constant; the type test below applies in either
    // case.
    if (intConstantLeaf(dim, value)) {
        if (value > shapeRank(A)) {
            recordError(13);
            return false;
        }
        if (value < 1) {
            recordError(30);
            return false;
        }
    }
    if (baseTypeOf(dim) != TINT) {
        recordError(12);
        return false;
    }
    return true;
}

void reduction(int node, Form form) {
    const int t = TREE.VARIETY[node];
    ASW.EXPANSION = true;
    // The arguments may be written with keywords, so each goes through argValue. What the right
    // child means depends on the form.
    int a1 = argValue(TREE.LEFT[node]), a2 = 0, a3 = 0;
    if (form == Form::NoDim2 || form == Form::Dim) a2 = argValue(TREE.RIGHT[node]);
    if (form == Form::DimMask) {
        const int link = TREE.RIGHT[node];
        if (!isTreeNode(link) || TREE.VARIETY[link] != TK_ARGLINK) {
            brokenTree();
            return;
        }
        a2 = argValue(TREE.LEFT[link]);
        a3 = argValue(TREE.RIGHT[link]);
    }
    if (form == Form::NoDim1 || form == Form::NoDim2) {
        // Combines the array with its mask or second operand into one word on top of the stack; 0
        // stands for no second operand.
        ASCFND(form == Form::NoDim1 ? 0 : a2, a1, W.st, W.status);
        if (W.status == SHAPE_ERROR) {
            W.stop = true;
            return;
        }
        const int combined = W.st.top();
        if (t == CODE_DOT_PRODUCT &&
            (!isShapedOperand(a1) || !isShapedOperand(a2) || shapeRank(combined) != 1)) {
            recordError(17);
            return;
        }
        if (!isShapedOperand(a1) || combined == 0) {
            recordError(11);
            return;
        }
        if ((maskFirst(t) && baseTypeOf(a1) != TLOGIC) || (maskedSecond(t) && baseTypeOf(a2) != TLOGIC)) {
            recordError(58);
            return;
        }
        // A find-call wants the shape that the reduction runs over, not that of its result, so the
        // word is saved before it is replaced.
        if (ASW.FINDCALL) W.result = combined, W.resultSet = true;
        if (W.st.depth >= 1) W.st.w[W.st.depth] = 0;
        return;
    }
    if (form == Form::Dim) {
        if (!isShapedOperand(a1)) {
            recordError(11);
            return;
        }
        // DIM was walked after the array, so a word it left lies on top and must go before the
        // array's word can be read.
        if (W.st.depth > 0 && isShapedOperand(a2)) W.st.pop();
        const int A = W.st.top();
        if (A == 0) {
            recordError(11);
            return;
        }
        if (!dimChecks(a2, A)) return;
        if (maskFirst(t) && baseTypeOf(a1) != TLOGIC) {
            recordError(58);
            return;
        }
        const int E = reducedEntry(A, a2);
        if (W.stop) return;
        if (ASW.FINDCALL) W.result = A, W.resultSet = true;
        W.st.w[W.st.depth] = E;
        return;
    }
    if (!isShapedOperand(a1) || !isShapedOperand(a3)) {
        recordError(11);
        return;
    }
    if (isShapedOperand(a2)) {
        // The stack holds array, DIM, mask from the bottom up. DIM must be scalar, so its word has
        // to be 0.
        if (W.st.depth < 2 || W.st.w[W.st.depth - 1] != 0) {
            recordError(30);
            return;
        }
        // Moves the mask's word down over that of DIM, so that ASCFND finds the array and mask
        // words side by side.
        W.st.w[W.st.depth - 1] = W.st.w[W.st.depth];
        W.st.pop();
    }
    ASCFND(a3, a1, W.st, W.status);
    if (W.status == SHAPE_ERROR) {
        W.stop = true;
        return;
    }
    const int A = W.st.top();
    if (A == 0) {
        recordError(11);
        return;
    }
    if (!dimChecks(a2, A)) return;
    if (baseTypeOf(a3) != TLOGIC) {
        recordError(58);
        return;
    }
    const int E = reducedEntry(A, a2);
    if (W.stop) return;
    if (ASW.FINDCALL) W.result = A, W.resultSet = true;
    W.st.w[W.st.depth] = E;
}

// Calls whose shape rule sets the expansion flag first.
bool expandsFirst(int t) {
    return t == 727 || t == 729 || t == F90_MAXLOC || t == F90_MINLOC || t == 730 || t == 731 || t == 732 ||
           t == 738 || t == 739 || t == 740 || (t >= 744 && t <= 746) || (t >= 750 && t <= 753) ||
           t == F90_TRANSFER;
}

void arrayIntrinsic(int node) {
    const int t = TREE.VARIETY[node];
    const Form form = reductionForm(t);
    if (form != Form::None) {
        reduction(node, form);
    } else if (t == CODE_SPREAD || (t >= CODE_RESHAPE && t <= CODE_RESHAPE + 3)) {
        int result = 0;
        if (t == CODE_SPREAD) ASCFSP(node, W.st, result, W.status);
        else ASCFRS(node, W.st, result, W.status);
        if (W.status == SHAPE_ERROR || W.status == SHAPE_FAILED) {
            W.stop = true;
            return;
        }
        if (ASW.FINDCALL && ASW.EXPANSION) W.result = result, W.resultSet = true;
    } else {
        if (expandsFirst(t)) ASW.EXPANSION = true;
        // The arguments are done, so bounds that cannot be determined stop the walk again from
        // here on.
        if (t == 739 || t == 740 || (t >= 750 && t <= 753)) W.inquiry = false;
        // Remembers the flag so that only a stop raised by the shape rule itself ends the walk
        // below.
        const bool stopped = ASW.STOPPED;
        int result = 0;
        if (t == TK_ARRCONS) ASCFAC(node, W.st, result, W.status);
        else if (!ASCFXR(node, W.st, result, W.status)) return cannotTell();
        if (W.status == SHAPE_ERROR || W.status == SHAPE_FAILED || W.st.overflow || (ASW.STOPPED && !stopped)) {
            W.stop = true;
            return;
        }
        if (ASW.FINDCALL && ASW.EXPANSION) W.result = result, W.resultSet = true;
    }
    if (W.stop) return;
    // Operands are processed before the call that uses them, so a find-call stops at an inner call
    // before the one around it. PTR2SC hands that node to the caller.
    if (ASW.FINDCALL && ASW.EXPANSION) {
        ASW.PTR2SC = node;
        W.stop = true;
    }
}

// ---------------------------------------------------------------------------

int argumentNodes(int first, int* args, int max) {
    int n = 0;
    int x = first;
    // Arguments hang on a chain of links to the right, link(a, link(b, c)); the last one is not
    // wrapped in a link and is added after the loop.
    for (int guard = 0; isTreeNode(x) && TREE.VARIETY[x] == TK_ARGLINK && guard <= TREE_MAX; ++guard) {
        if (n < max && isTreeNode(TREE.LEFT[x])) args[++n] = TREE.LEFT[x];
        x = TREE.RIGHT[x];
    }
    if (isTreeNode(x) && n < max) args[++n] = x;
    return n;
}

void functionCall(int node) {
    // An array-valued function: its result's extents name its dummies, so
    // the statement is left as written.
    const int name = TREE.LEFT[node];
    if (TREE.VARIETY[node] == TK_FUNCREF && isTreeNode(name) && isTreeLeaf(name) && TREE.VARIETY[name] == NIDENT &&
        validSym(TREE.LEFT[name]) && symBit(3, TREE.LEFT[name], BS3ARRAY)) {
        cannotTell();
        return;
    }
    int args[SUBSCRIPTS_MAX + 1];
    const int n = argumentNodes(TREE.RIGHT[node], args, SUBSCRIPTS_MAX);
    // Words are popped from the last argument back, as the last one lies on top. Whole array names
    // passed as arguments left no word, and isShapedOperand passes over them too.
    for (int k = n; k >= 1; --k) {
        if (!isShapedOperand(argValue(args[k]))) continue;
        const int w = W.st.top();
        W.st.pop();
        if (w == 0) continue;
        // A word other than 0 means an argument is an array expression, not a scalar or a bare
        // name.
        ASW.EXPANSION = true;
        if (shapeRank(w) > 0) asMessage(MSG_T, 49, 0);
    }
    // An array-valued function was turned away above, so the call counts as a scalar operand.
    W.st.push(0);
    W.funcCall = true;
    if (ASW.FINDCALL) {
        ASW.PTR2SC = node;
        W.stop = true;
    }
}

// An elemental operation. A call of more than two arguments combines the
// words of all its shaped arguments into one, from the last one down.
void elemental(int node) {
    const int t = TREE.VARIETY[node];
    const int right = TREE.RIGHT[node], left = TREE.LEFT[node];
    if (isTreeNode(right) && TREE.VARIETY[right] == TK_ARGLINK) {
        int args[SUBSCRIPTS_MAX + 2];
        int n = 0;
        args[++n] = argValue(left);
        int more[SUBSCRIPTS_MAX + 1];
        const int m = argumentNodes(right, more, SUBSCRIPTS_MAX);
        for (int k = 1; k <= m; ++k) args[++n] = argValue(more[k]);
        int shaped[SUBSCRIPTS_MAX + 2], c = 0;
        for (int k = 1; k <= n; ++k)
            if (isShapedOperand(args[k])) shaped[++c] = args[k];
        // The call itself counts as a shaped operand, so it must leave a word even when no
        // argument did.
        if (c == 0) W.st.push(0);
        // Each step merges the two topmost words into one. With three shaped arguments the third
        // joins the second, and the outcome joins the first.
        for (int j = c; j >= 2 && W.status != SHAPE_ERROR; --j) ASCFND(shaped[j], shaped[j - 1], W.st, W.status);
    } else {
        ASCFND(isTreeNode(right) ? right : 0, left, W.st, W.status);
    }
    if (W.status == SHAPE_ERROR || W.status == SHAPE_FAILED) {
        W.stop = true;
        return;
    }
    // The length of a character array is a single number, so the argument's shape is dropped.
    if (t == F90_LEN && W.st.depth >= 1) W.st.w[W.st.depth] = 0;
}

void componentSelection(int node) {
    // The node must leave exactly one word. Two are merged by keeping the right one, a single word
    // stays as it is, and with none a scalar word is pushed.
    const bool ls = isShapedOperand(TREE.LEFT[node]), rs = isShapedOperand(TREE.RIGHT[node]);
    if (ls && rs) {
        const int w = W.st.top();
        W.st.pop();
        if (W.st.depth >= 1) W.st.w[W.st.depth] = w;
    } else if (!ls && !rs) {
        W.st.push(0);
    }
}

// ---------------------------------------------------------------------------
// First visits.

bool computedBound(int b) {
    // Names, constants and missing bounds are no computation. An element of an array marked
    // BS4ZLTID does not count as one either.
    if (!isTreeNode(b) || isTreeLeaf(b)) return false;
    if (TREE.VARIETY[b] == NRPRN) {
        const int lp = TREE.LEFT[b];
        const int base = isTreeNode(lp) ? TREE.LEFT[lp] : 0;
        if (isLeafOf(base, NIDENT) && validSym(TREE.LEFT[base]) && symBit(4, TREE.LEFT[base], BS4ZLTID)) return false;
    }
    return true;
}

void impliedDo(int list) {
    // Runs on the first visit, before the body is walked, so the loop is already on the stack when
    // its body is reached. The control node is at the end of the right links.
    int ctl = list;
    for (int guard = 0; isTreeNode(ctl) && TREE.VARIETY[ctl] != TK_IMPDOCTL && guard <= TREE_MAX; ++guard)
        ctl = TREE.RIGHT[ctl];
    if (!isTreeNode(ctl) || TREE.VARIETY[ctl] != TK_IMPDOCTL) {
        brokenTree();
        return;
    }
    if (ASIMPDO.depth >= AS_IMPDO_MAX) {
        tableFull("AS-IMPDO");
        return;
    }
    const int k = ++ASIMPDO.depth;
    ASIMPDO.var[k] = TREE.LEFT[ctl];
    const int link = TREE.RIGHT[ctl];
    ASIMPDO.first[k] = isTreeNode(link) ? TREE.LEFT[link] : 0;
    const int rest = isTreeNode(link) ? TREE.RIGHT[link] : 0;
    // The values are stored as link(first, link(last, step)), or link(first, last) when no step
    // was written; step is then 0.
    if (isTreeNode(rest) && TREE.VARIETY[rest] == TK_ARGLINK) {
        ASIMPDO.last[k] = TREE.LEFT[rest];
        ASIMPDO.step[k] = TREE.RIGHT[rest];
    } else {
        ASIMPDO.last[k] = rest;
        ASIMPDO.step[k] = 0;
    }
    // Bounds that are expressions call for an expansion. A find-call stops here, and since process
    // will not reach the list any more, the loop is popped at once.
    if (computedBound(ASIMPDO.first[k]) || computedBound(ASIMPDO.last[k]) || computedBound(ASIMPDO.step[k])) {
        ASW.EXPANSION = true;
        if (ASW.FINDCALL) {
            --ASIMPDO.depth;
            ASW.PTR2SC = ctl;
            W.stop = true;
        }
    }
}

void firstVisit(int node, int level) {
    const int t = TREE.VARIETY[node];
    // Words pushed by the bounds of a triplet must not reach the enclosing reference, so the depth
    // is noted here and restored in process. The node has the same level at both visits, which
    // makes level a sound index.
    if (t == NCOLON) W.colon[level] = W.st.depth;
    else if (t == 739 || t == 740 || (t >= 750 && t <= 753)) W.inquiry = true;
    else if (t == TK_IMPDOLIST) impliedDo(node);
}

void process(int node, int level) {
    // Other leaves, such as scalars and constants, leave no word, and isShapedOperand says the
    // same of them.
    if (isTreeLeaf(node)) {
        if (wholeArrayLeaf(node)) wholeArray(node);
        return;
    }
    const int t = TREE.VARIETY[node];
    if (t == NCOLON) {
        // Checks the bounds while their words are still on the stack; the reset below then
        // discards them.
        ASCFCOLN(node, W.st, W.status);
        if (W.status == SHAPE_ERROR) {
            W.stop = true;
            return;
        }
        W.st.depth = W.colon[level];
        return;
    }
    if (t == NRPRN) return reference(node);
    if (t == TK_COMPSEL) return componentSelection(node);
    if (t == TK_IMPDOLIST) {
        if (ASIMPDO.depth > 0) --ASIMPDO.depth;
        return;
    }
    if (t == CODE_TRANSPOSE) {
        ASCFTP(node, W.st, W.result, W.status);
        if (W.status == SHAPE_ERROR || W.status == SHAPE_FAILED) W.stop = true;
        return;
    }
    if (t == CODE_REAL_KIND || t == CODE_CMPLX_KIND || t == CODE_CMPLX2_KIND) {
        ASW.ELEMRW = true;
        // ASCFRL returns no status, so an error shows only as a change in the count of serious
        // errors.
        const int before = ASW.SERRORS;
        ASCFRL(node, W.st);
        if (ASW.SERRORS != before) stopWith(SHAPE_ERROR);
        return;
    }
    if (isUserCall(t)) return functionCall(node);
    if (isElementalCode(t)) return elemental(node);
    // Tokens that match no rule, such as commas and argument links, leave the stack as it is; the
    // node above them reads the operands' words.
    if ((t >= FORM_FIRST && t <= FORM_LAST) || t == TK_ARRCONS || (t >= 1701 && t <= 1899)) return arrayIntrinsic(node);
}

void completion(int& RESULT) {
    if (!W.stop) {
        // An empty stack means that the expression held no shaped operand at all, which is a
        // scalar.
        int result = W.st.depth < 1 ? 0 : W.st.top();
        if (shapeRank(result) == 0) result = 0;
        RESULT = result;
        // The tree has been rewritten piece by piece, so it is flattened from ASW.ROOT, which may
        // differ from the root the walk began with.
        if (ASW.REWRITE) {
            int n = subtree(ASW.ROOT, wt, wp);
            if (n > 0) {
                ASW.RWRESULT = EXPADD(n, wt, wp);
                EXPMARK(ASW.RWRESULT);
            }
        }
    } else if (W.resultSet) {
        RESULT = W.result;
    }
    const int stmt = ASW.CURSTMT;
    // A user function call inside an array expression, or in an XVASGN statement, needs an
    // expansion. This can be decided only now, when the shape of the whole is known.
    if (W.funcCall && xilSlot(stmt) && (RESULT != 0 || XIL.OPR[stmt] == XVASGN)) ASW.EXPANSION = true;
}

}  // namespace

bool ASXFMD(int NODE) {
    for (int k = 1; k <= ASMARKED.count; ++k)
        if (ASMARKED.node[k] == NODE) return true;
    return false;
}

bool isShapedOperand(int node) {
    // Must agree with process: true exactly for nodes that leave a word on the stack. If the two
    // differ, parents pop words that belong to other operands.
    if (!isTreeNode(node)) return false;
    const int t = TREE.VARIETY[node];
    if (isTreeLeaf(node))
        return (t == NIDENT && isIndexVariable(TREE.LEFT[node])) || wholeArrayLeaf(node) || ASXFMD(node);
    if (t == NRPRN || isUserCall(t) || t == TK_ARRCONS || t == TK_COMPSEL) return true;
    if ((t >= NPLUS && t <= 184) || (t >= 400 && t <= 460) || (t >= FORM_FIRST && t <= FORM_LAST) ||
        (t >= 1701 && t <= 1899))
        return true;
    return ASXFMD(node);
}

void ASCF8X(int* TOK, int* PNT, int LEN, int TREENODE, int& RESULT, int& STATUS) {
    Trace trace{"ASCF8X"};
    STATUS = SHAPE_OK;
    if (ASW.OPEN) {
        // A walk is under way: its state is not to be shared.
        if (!ASW.RANKONLY) MESOUT(MSG_T, 41, "ASCF8X", -1);
        STATUS = SHAPE_FAILED;
        return;
    }
    // Index 0 is not used; result dimensions run from 1.
    for (int r = 1; r <= SHAPE_RANK_MAX; ++r) ASW.ASMIND[r] = ASW.EXTEXP[r] = 0;
    ASW.EXPANSION = false;
    ASW.STOPPED = false;
    ASIMPDO.depth = 0;
    ASMARKED.count = 0;
    W.inquiry = W.funcCall = W.stop = W.resultSet = false;
    W.status = SHAPE_OK;
    W.result = 0;
    W.st.depth = 0;
    W.st.overflow = false;
    int root = 0;
    // TREENODE of 0 or more asks for a new tree from the token string; a negative one names an
    // existing tree whose root is -TREENODE.
    if (TREENODE >= 0) {
        if (LEN < 1) return;
        keepRoot([&] {
            TREBLD(TOK, PNT, LEN, TREENODE);
            root = TREE.ROOT;
        });
        if (OPT.DBGMODE && OPT.DUMP_B) TREDMP();
        if (RUN.ABANDON || !isTreeNode(root)) {
            STATUS = SHAPE_FAILED;
            return;
        }
    } else {
        root = -TREENODE;
        if (!isTreeNode(root)) {
            brokenTree();
            STATUS = SHAPE_FAILED;
            return;
        }
    }
    // Set only after the early returns above, so that none of them can leave the walk marked as
    // open.
    ASW.OPEN = true;
    ASW.ROOT = root;
    W.level = 1;
    W.node[1] = root;
    // A leaf starts in state 3, because its LEFT holds a symbol or constant position and must not
    // be followed as a child.
    W.state[1] = isTreeLeaf(root) ? 3 : 1;
    while (!W.stop && W.level >= 1) {
        const int L = W.level;
        const int n = W.node[L];
        int child = 0;
        if (W.state[L] == 1) {
            // May stop the walk before a child is entered, as a find-call does on computed implied
            // DO bounds.
            firstVisit(n, L);
            if (W.stop) break;
            W.state[L] = 2;
            child = TREE.LEFT[n];
        } else if (W.state[L] == 2) {
            W.state[L] = 3;
            child = TREE.RIGHT[n];
        } else {
            // Both children are finished and their words lie on top of the stack. The level drops
            // afterwards, so the parent resumes in its next state.
            process(n, L);
            if (W.st.overflow) tableFull("AS-SHAPES");
            --W.level;
            continue;
        }
        // Unary operators have an empty side; the node stays on its level and the next turn moves
        // it on.
        if (child == 0) continue;
        if (!isTreeNode(child)) {
            brokenTree();
            break;
        }
        if (W.level >= AS_LEVELS_MAX) {
            tableFull("AS-LEVELS");
            break;
        }
        ++W.level;
        W.node[W.level] = child;
        W.state[W.level] = isTreeLeaf(child) ? 3 : 1;
    }
    // Runs after a stop too, since a find-call hands over its result word that way.
    completion(RESULT);
    STATUS = W.status;
    ASW.OPEN = false;
}

bool ASNAKD(int NODE) {
    // True when a subscripted reference covers the whole array in each dimension. For A declared
    // (5,10), A(:,1:10) can qualify while A(1:3,:) does not.
    if (!isTreeNode(NODE) || isTreeLeaf(NODE) || TREE.VARIETY[NODE] != NRPRN) return false;
    const int lp = TREE.LEFT[NODE];
    if (!isTreeNode(lp) || isTreeLeaf(lp) || TREE.VARIETY[lp] != NLPRN) return false;
    const int base = TREE.LEFT[lp];
    if (!isLeafOf(base, NIDENT) || !validSym(TREE.LEFT[base])) return false;
    const int s = TREE.LEFT[base];
    if (SYM.Kd[s] != KARRAY) return false;
    const int P = declaredEntry(s);
    int subs[SUBSCRIPTS_MAX + 1];
    const int n = subscriptsOf(TREE.RIGHT[NODE], subs);
    if (P < 1 || n < 1 || n != NDIM(P)) return false;
    // A bound omitted, or the declared one: a constant by its position, an
    // expression by its simplified string's statement-function entry.
    const auto declared = [](int bound, int word) {
        if (!isTreeNode(bound)) return false;
        if (isTreeLeaf(bound) && TREE.VARIETY[bound] == NDUM3) return true;
        if (isTreeLeaf(bound) && TREE.VARIETY[bound] == NCONST) return TREE.LEFT[bound] == word;
        static TokenString b;
        return simplifiedSubtree(bound, b) && -SFTADD(b.n, b.tok, b.pnt) == word;
    };
    for (int d = 1; d <= n; ++d) {
        const int t = subs[d];
        if (!isTreeNode(t) || isTreeLeaf(t) || TREE.VARIETY[t] != NCOLON) return false;
        const int lo = TREE.LEFT[t];
        // A stride makes a second NCOLON on the left.
        if (isTreeNode(lo) && !isTreeLeaf(lo) && TREE.VARIETY[lo] == NCOLON) return false;
        if (!declared(lo, ADTAB.PSTRT[P + d]) || !declared(TREE.RIGHT[t], ADTAB.PEND[P + d])) return false;
    }
    return true;
}

int ASC2SC(int* TOK, int* PNT, int LEN, int TREENODE) {
    Trace trace{"ASC2SC"};
    int result = 0, status = 0;
    // REWRITE is on for this one walk only; left on, a later shape query would change the tree it
    // merely inspects.
    ASW.REWRITE = true;
    ASCF8X(TOK, PNT, LEN, TREENODE, result, status);
    ASW.REWRITE = false;
    return ASW.RWRESULT;
}

int ASRANK(int* TOK, int* PNT, int LEN, int TREENODE, int& STATUS) {
    Trace trace{"ASRANK"};
    STATUS = SHAPE_OK;
    int leafTok = 0, leafPnt = 0;
    bool leaf = false;
    if (TREENODE >= 0 && LEN == 1) {
        leaf = true;
        leafTok = TOK[1];
        leafPnt = PNT[1];
    } else if (TREENODE < 0 && isTreeNode(-TREENODE) && isTreeLeaf(-TREENODE)) {
        leaf = true;
        leafTok = TREE.VARIETY[-TREENODE];
        leafPnt = TREE.LEFT[-TREENODE];
    }
    // A lone name or constant is answered from the symbol table. This needs no walk, so it works
    // even while another one is open.
    if (leaf) {
        if (leafTok != NIDENT || !validSym(leafPnt)) return 0;
        const int s = leafPnt;
        if (SYM.Kd[s] != KARRAY && !symBit(3, s, BS3ARRAY)) return 0;
        const int w = symBit(3, s, BS3ARRAY) ? SYM.Commn[s] : SYM.Ptkd[s];
        return w >= 1 && w <= ADTAB_MAX ? NDIM(w) : 0;
    }
    if (ASW.OPEN) {
        STATUS = SHAPE_FAILED;
        return 0;
    }
    const int count = SHP.count;
    // Entries made by this walk go above the SHAPE_KEPT range and are released below by restoring
    // the count. The result word is invalid after that, so the rank is read first.
    if (SHP.count < SHAPE_KEPT) SHP.count = SHAPE_KEPT;
    const bool giveUp = RUN.GIVEUP;
    int result = 0;
    ASW.RANKONLY = true;
    ASCF8X(TOK, PNT, LEN, TREENODE, result, STATUS);
    ASW.RANKONLY = false;
    const int rank = shapeRank(result);
    // A walk that stopped without an error status still has no reliable rank, so it is reported as
    // failed.
    if (ASW.STOPPED && STATUS == SHAPE_OK) STATUS = SHAPE_FAILED;
    // A give-up raised before this query must survive it, whatever the walk did to the flag.
    RUN.GIVEUP = RUN.GIVEUP || giveUp;
    SHP.count = count;
    return STATUS == SHAPE_OK || STATUS == SHAPE_UNPROVED ? rank : 0;
}

bool runTimeExtents(int s) {
    // Extents of such symbols are set while the program runs, so ASMNDM must not take their
    // declared words as sizes.
    return symBit(2, s, BS2ALLOC) || symBit(2, s, BS2PNTRD) || symBit(3, s, BS3PTSTR) || symBit(3, s, BS3ASSSHP);
}

int declaredEntry(int s) {
    int P = symBit(3, s, BS3ARRAY) && SYM.Kd[s] != KARRAY ? SYM.Commn[s] : SYM.Ptkd[s];
    // A positive PSTRT at the entry itself points to another entry that holds the dimensions, and
    // one such step is followed. The result is 0 when no entry lies within the table, so callers
    // test P >= 1 before they index by it.
    if (P >= 1 && P <= ADTAB_MAX && ADTAB.PSTRT[P] > 0) P = ADTAB.PSTRT[P];
    return P >= 1 && P <= ADTAB_MAX ? P : 0;
}

}  // namespace zolt
