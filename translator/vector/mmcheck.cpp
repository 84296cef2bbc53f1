#include "vector/mmcheck.h"

#include <array>
#include <vector>

#include "core/scratch.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "flow/flowquery.h"
#include "vector/mmfactor.h"

namespace zolt {

namespace {

bool sameTokens(const ExprTokens& a, const ExprTokens& b) { return a.tok == b.tok && a.pnt == b.pnt; }

constexpr int RW_MATMUL = 13;  // the unit has its own symbol named MATMUL

// Accepted summand shapes. P stands for an array operand, s for a scalar
// part. Shapes that move a scalar out of a product need ASSOC; the rest
// only exchange the operands of one product.
constexpr std::array<MmShape, 7> kMmShapes = {{
    {NTIMES, 0, 0, false, false},  // P * P
    {NTIMES, 1, 0, false, true},   // (P * P) * s
    {NTIMES, 2, 0, false, true},   // s * (P * P)
    {NTIMES, 1, 1, true, true},    // (s * P) * P
    {NTIMES, 1, 2, true, true},    // (P * s) * P
    {NTIMES, 2, 1, true, true},    // P * (s * P)
    {NTIMES, 2, 2, true, true},    // P * (P * s)
}};

bool isRef(int n) {
    if (!isOpNode(n, NRPRN)) return false;
    const int name = TREE.LEFT[n];
    if (!isOpNode(name, NLPRN)) return false;
    const int leaf = TREE.LEFT[name];
    if (!isTreeNode(leaf) || !isTreeLeaf(leaf) || TREE.VARIETY[leaf] != NIDENT) return false;
    const int s = TREE.LEFT[leaf];
    return s >= 1 && s <= SYM_MAX && SYM.Kd[s] == KARRAY;
}

int refSymbol(int n) { return TREE.LEFT[TREE.LEFT[TREE.LEFT[n]]]; }

// A scalar part: constants, scalar variables and arithmetic on them.
bool isScalar(int n) {
    bool ok = true;
    const WalkEnd end = walkTree(
        n, TREE.SSTACK,
        [&](int m) {
            const int t = TREE.VARIETY[m];
            if (isTreeLeaf(m)) {
                if (t == NCONST) return 0;
                if (t == NIDENT && TREE.LEFT[m] > 1 && TREE.LEFT[m] <= SYM_MAX && SYM.Kd[TREE.LEFT[m]] == KSCA) return 0;
                ok = false;
                return -1;
            }
            if (tokenIn(t, {NPLUS, NMINUS, NTIMES, NDIVID, NUMNUS, TK_KEEPPAREN})) return WALK_LEFT | WALK_RIGHT;
            ok = false;
            return -1;
        },
        [](int) { return true; }, [](int) { return true; });
    return ok && end == WalkEnd::Done;
}

int child(int n, int side) { return side == 1 ? TREE.LEFT[n] : TREE.RIGHT[n]; }

bool matchShape(int e, const MmShape& s, MmParts& p) {
    if (!isOpNode(e, s.outer)) return false;
    if (s.innerSide == 0) {
        if (!isRef(TREE.LEFT[e]) || !isRef(TREE.RIGHT[e])) return false;
        p.first = TREE.LEFT[e];
        p.second = TREE.RIGHT[e];
        p.factor = 0;
        return true;
    }
    const int inner = child(e, s.innerSide), other = child(e, 3 - s.innerSide);
    if (!isOpNode(inner, NTIMES)) return false;
    if (s.scalarSide == 0) {
        if (!isRef(TREE.LEFT[inner]) || !isRef(TREE.RIGHT[inner]) || !isScalar(other)) return false;
        p.first = TREE.LEFT[inner];
        p.second = TREE.RIGHT[inner];
        p.factor = other;
        return true;
    }
    const int scalar = child(inner, s.scalarSide), ref = child(inner, 3 - s.scalarSide);
    if (!isScalar(scalar) || !isRef(ref) || !isRef(other)) return false;
    p.first = s.innerSide == 1 ? ref : other;
    p.second = s.innerSide == 1 ? other : ref;
    p.factor = scalar;
    return true;
}

// Tokens of a subtree.

// The loop indices in a subtree: loops[k] counts each loop; false for an
// index operand that cannot be taken.
bool indicesIn(int n, const IndexResolver* r, std::vector<int>& found) {
    bool ok = true;
    walkTree(
        n, TREE.SSTACK,
        [&](int m) {
            if (!isTreeLeaf(m)) return WALK_LEFT | WALK_RIGHT;
            const int l = mmLeafLoop(m, r);
            if (l < 0) {
                ok = false;
                return -1;
            }
            if (l > 0) found.push_back(l);
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    return ok;
}

// The leaf of the one loop index in a subscript, 0 none.
int indexLeaf(int sub, const IndexResolver* r) {
    return mmFindLeaf(sub, [r](int m) { return mmLeafLoop(m, r) > 0; });
}

// A subscript linear in its one index: index, c*index, index*c, with a
// term added (either side) or subtracted (right), the term free of indices.
// A reversed index ((-i) + t) is not taken: gfortran's MATMUL fails on a
// section with a negative stride.
bool linearSubscript(int sub, const IndexResolver* r) {
    auto idxTerm = [&](int n) {
        if (isTreeLeaf(n)) return mmLeafLoop(n, r) > 0;
        if (!isOpNode(n, NTIMES)) return false;
        const int a = TREE.LEFT[n], b = TREE.RIGHT[n];
        return (isTreeLeaf(a) && mmLeafLoop(a, r) > 0 && treeIntConst(b)) ||
               (isTreeLeaf(b) && mmLeafLoop(b, r) > 0 && treeIntConst(a));
    };
    if (idxTerm(sub)) return true;
    if (isOpNode(sub, NPLUS)) return idxTerm(TREE.LEFT[sub]) || idxTerm(TREE.RIGHT[sub]);
    if (isOpNode(sub, NMINUS)) return idxTerm(TREE.LEFT[sub]);
    return false;
}

// Dimension (from 1) of each wanted loop's index in a reference; every
// subscript holds at most one index, each of the wanted loops exactly
// once, and no other loop's index. 0 in dims for a loop not found.
bool placeIndices(int ref, const int* want, int nwant, int* dims, const IndexResolver* r) {
    for (int k = 0; k < nwant; ++k) dims[k] = 0;
    const std::vector<int> subs = mmSubscripts(ref);
    for (std::size_t d = 0; d < subs.size(); ++d) {
        std::vector<int> found;
        if (!indicesIn(subs[d], r, found)) return false;
        if (found.empty()) continue;
        if (found.size() > 1) return false;
        int k = 0;
        while (k < nwant && want[k] != found[0]) ++k;
        if (k == nwant || dims[k] != 0) return false;
        // t - i is brought to (-i) + t first.
        MMTINS(indexLeaf(subs[d], r));
        if (!linearSubscript(subs[d], r)) return false;
        dims[k] = static_cast<int>(d) + 1;
    }
    return true;
}

// The array references of a summand that stand in no other reference.
void outerRefs(int e, std::vector<int>& refs) {
    std::vector<int> stack{e};
    while (!stack.empty() && refs.size() < 3) {
        const int m = stack.back();
        stack.pop_back();
        if (!isTreeNode(m) || isTreeLeaf(m)) continue;
        if (isRef(m)) {
            refs.push_back(m);
            continue;
        }
        if (TREE.VARIETY[m] == NRPRN) {
            refs.push_back(0);  // a function reference or a scalar's element
            return;
        }
        stack.push_back(TREE.RIGHT[m]);
        stack.push_back(TREE.LEFT[m]);
    }
}

// Factor analysis of a summand that no shape of the table takes: the two
// array operands become placeholders, the scalar parts are grouped and
// brought together (under association) and split off as one factor.
bool factorSplit(int e, MmParts& p) {
    std::vector<int> refs;
    outerRefs(e, refs);
    if (refs.size() != 2 || refs[0] == 0 || refs[1] == 0 || !treeRoom(2)) return false;
    const int type = SYM.Ty[refSymbol(refs[0])];
    const int parent = TREE.PARENT[e];
    const bool leftOfParent = TREE.LEFT[parent] == e;
    int holders[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        holders[k] = treeLeaf(NVECC, MM_HOLD_SECOND);
        treeReplace(refs[k], holders[k]);
    }
    int summand = e, error = 0, work = 1;
    JXSCAT(summand, error);
    if (error == 0) JXOPTT(work, summand, error);
    const auto holder = [&](int n) { return n == holders[0] || n == holders[1]; };
    int inner = 0;
    if (error == 0 && isOpNode(summand, NTIMES)) {
        if (holder(TREE.LEFT[summand]) && holder(TREE.RIGHT[summand])) {
            inner = summand;
        } else {
            const int l = TREE.LEFT[summand];
            if (isOpNode(l, NTIMES) && holder(TREE.LEFT[l]) && holder(TREE.RIGHT[l])) inner = l;
        }
    }
    if (inner == 0) return false;
    int factor = 0;
    if (inner != summand) {
        // The product stands as one placeholder while the factor is split off.
        const int a = TREE.LEFT[inner], b = TREE.RIGHT[inner];
        treeBecomeLeaf(inner, NVECC, MM_HOLD_SECOND);
        SUMXOP(summand, type, factor);
        treeSet(inner, NTIMES, a, b);
        if (factor < 0) return false;
    } else {
        JXSCRM(summand, error);
        if (error != 0) return false;
    }
    // The operands go back in the placeholders' places.
    const int first = TREE.LEFT[inner] == holders[0] ? refs[0] : refs[1];
    const int second = first == refs[0] ? refs[1] : refs[0];
    treeReplace(holders[0], refs[0]);
    treeReplace(holders[1], refs[1]);
    if (isTreeNode(parent)) {
        if (leftOfParent)
            TREE.LEFT[parent] = summand;
        else
            TREE.RIGHT[parent] = summand;
        TREE.PARENT[summand] = parent;
    }
    p.first = first;
    p.second = second;
    p.factor = factor;
    return true;
}

bool acceptedType(int t) { return t == TINT || t == TREAL || t == TDBLPR || t == TCMPLX || t == TDBLCX; }

struct Check {
    int I = 0, S = 0;
    bool substitute = false;  // MVMCHK: a temporary defined before I may be replaced by its value
    int tempdef = -1;         // the definition whose value was put in
    const IndexResolver* resolver = nullptr;
    MmParts parts;
    int row = 0, col = 0;  // loops
};

int countPair(const ExprTokens& e, int tok, int pnt) {
    int n = 0;
    for (int k = 1; k <= e.n(); ++k)
        n += e.tok[static_cast<std::size_t>(k)] == tok && e.pnt[static_cast<std::size_t>(k)] == pnt ? 1 : 0;
    return n;
}

// A local scalar variable (no COMMON, EQUIVALENCE or dummy) whose value
// is never read after the loop O.
bool deadLocal(int v, int O) {
    if (v < 2 || v > SYM_MAX || SYM.Equv[v] != 0 || SYM.Commn[v] != 0 || SYM.St[v] != 1) return false;
    const int kd = SYM.Kd[v];
    if (kd != KSCA && kd != KCII && kd != KPRPSC && kd != KUSCA && kd != KCARRY) return false;
    const int xed = doSlot(O) ? DO(XED, O) : 0;
    const int block = xilSlot(xed) ? lowHalf(XIL.BB[xed]) : 0;
    return block >= 1 && GFDED2(1, v, -block);
}

// A value that I's loop cannot change and whose evaluation does nothing
// else: constants, scalars and elements of arrays other than S's target,
// arithmetic on them, no index of I.
bool steadyValue(const ExprTokens& e, int I, int S) {
    const ExprTokens c = exprTokens(XIL.P1[S]);
    if (e.n() < 1 || c.n() < 1) return false;
    for (int k = 1; k <= e.n(); ++k) {
        const int t = e.tok[static_cast<std::size_t>(k)], p = e.pnt[static_cast<std::size_t>(k)];
        if (t == NIDENT) {
            if (p < 2 || p > SYM_MAX || p == c.pnt[1] || p == DO(INDX, I)) return false;
            if (SYM.Kd[p] != KSCA && SYM.Kd[p] != KARRAY) return false;
        } else if (!tokenIn(t, {NCONST, NPLUS, NMINUS, NTIMES, NDIVID, NUMNUS, NLPRN, NRPRN, NCOMMA, TK_KEEPPAREN})) {
            return false;
        }
    }
    return true;
}

// The scalar T assigned by the entry just before I's loop and read once
// in S's right side, and nowhere else: the right side with T's value in
// its place, and the defining entry; 0 when there is none. T is a
// temporary, or, with O, a local variable dead after the loop O whose
// value I's loop cannot change.
int tempDefinition(int I, int S, ExprTokens& rhs, int O = 0) {
    const int P = XIL.LST[DO(XST, I)];
    int tok = 0, temp = 0;
    if (!xilSlot(P) || XIL.OPR[P] != XASSGN || XIL.CD[P] != XIL.CD[S]) return 0;
    if (!singleTokenOf(XIL.P1[P], tok, temp) || countPair(rhs, tok, temp) != 1) return 0;
    const ExprTokens value = exprTokens(XIL.P2[P]);
    if (tok == NIDENT) {
        if (O == 0 || XIL.CMCHN[P] != 0 || !deadLocal(temp, O) || !steadyValue(value, I, S)) return 0;
        if (countPair(exprTokens(XIL.P1[S]), tok, temp) != 0) return 0;
    } else if (tok != NTEMP || temp < 1) {
        return 0;
    }
    const int first = O != 0 ? DO(XST, O) : XIL.XRNGFS, last = O != 0 ? DO(XED, O) : XIL.XRNGND;
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (e != P && e != S)
            for (int id : {XIL.P1[e], XIL.P2[e]}) {
                int start = 0, len = 0;
                if (id < 1 || !liveExprSpan(id, start, len)) continue;
                for (int k = 0; k < len; ++k)
                    if (EXPTAB.TOK[start + k] == tok && EXPTAB.PNT[start + k] == temp) return 0;
            }
        if (e == last) break;
    }
    if (value.n() < 1) return 0;
    ExprTokens out;
    for (int k = 1; k <= rhs.n(); ++k) {
        const std::size_t u = static_cast<std::size_t>(k);
        if (rhs.tok[u] != tok || rhs.pnt[u] != temp) {
            out.add(rhs.tok[u], rhs.pnt[u]);
            continue;
        }
        // An operation keeps its parentheses: it was computed first.
        out.append(value);
        if (tokenIn(value.last(), {NPLUS, NMINUS, NTIMES, NDIVID, NUMNUS})) out.add(TK_KEEPPAREN, 0);
    }
    rhs = out;
    return P;
}

// The right side's tree with its accumulation split; C equal to the left side.
bool splitStatement(Check& c) {
    if (!xilSlot(c.S) || XIL.OPR[c.S] != XASSGN) return false;
    ExprTokens rhs = exprTokens(XIL.P2[c.S]);
    if (c.substitute) {
        const int P = tempDefinition(c.I, c.S, rhs);
        if (P > 0) c.tempdef = P;
    }
    const ExprTokens lhs = exprTokens(XIL.P1[c.S]);
    if (rhs.n() < 3 || lhs.n() < 3 || rhs.n() > 2400 || lhs.n() > 2400) return false;
    if (rhs.last() != NPLUS && rhs.last() != NMINUS && rhs.last() != NRSUM) return false;
    for (int k = 1; k <= rhs.n(); ++k)
        if (rhs.tok[static_cast<std::size_t>(k)] == TK_LOOPIDX2 || rhs.tok[static_cast<std::size_t>(k)] == TK_LOOPIDX3 ||
            rhs.tok[static_cast<std::size_t>(k)] == NMVMUL || rhs.tok[static_cast<std::size_t>(k)] == NMMMUL)
            return false;
    TREE.NODCNT = 0;
    TREBLD(rhs.tok.data(), rhs.pnt.data(), rhs.n(), 0);
    if (!isTreeNode(TREE.ROOT)) return false;
    if (!mmSplit(TREE.ROOT, c.parts, OPT.ASSOC)) return false;
    if (c.parts.accum == 0) {
        // The sum alone: the accumulator is the left side.
        const int root = TREE.ROOT;
        TREBLD(lhs.tok.data(), lhs.pnt.data(), lhs.n(), TREE.NODCNT);
        const int left = TREE.ROOT;
        TREE.ROOT = root;
        if (!isRef(left)) return false;
        c.parts.accum = left;
        return true;
    }
    if (!sameTokens(mmSubtree(c.parts.accum), lhs)) return false;
    return true;
}

bool typesAgree(int cSym, int aSym, int bSym, bool promoted) {
    if (promoted) {
        const int t = PROTYP(SYM.Ty[cSym]);
        return acceptedType(t) && PROTYP(SYM.Ty[aSym]) == t && PROTYP(SYM.Ty[bSym]) == t;
    }
    return acceptedType(PROTYP(SYM.Ty[cSym])) && SYM.Ty[aSym] == SYM.Ty[cSym] && SYM.Ty[bSym] == SYM.Ty[cSym];
}

int markedResult(const Check& c, int mark) {
    // summand: A B [*] [f] mark; then the loop mark, SUM, and the root.
    const MmParts& p = c.parts;
    const bool alone = p.root == p.sum;
    ExprTokens e;
    if (!alone) e.append(mmSubtree(p.scaled != 0 ? p.scaled : p.accum));
    e.append(mmSubtree(p.first));
    e.append(mmSubtree(p.second));
    int op = TREE.VARIETY[p.root];
    if (p.factor != 0) {
        e.add(NTIMES, 0);
        e.append(mmSubtree(p.factor));
    }
    e.add(mark, 0);
    e.add(TK_LOOPMARK, p.summed);
    e.add(NRSUM, 0);
    if (alone) return storeTokens(e);
    if (p.negated) op = flipSum(op);
    e.add(op, 0);
    return storeTokens(e);
}

// Matrix-vector: nest of I and O (I's enclosing loop), R one of them.
bool checkMv(Check& c) {
    const int I = c.I, O = DO(POU, I);
    if (!doSlot(O)) return false;
    if (!splitStatement(c)) return false;
    MmParts& p = c.parts;
    const int R = p.summed;
    if (R != I && R != O) return false;
    const int other = R == I ? O : I;
    // A holds O's and R's index; X only R's.
    int want[2] = {other, R}, dims[2] = {0, 0};
    int a = p.first, x = p.second;
    if (!placeIndices(a, want, 2, dims, c.resolver) || dims[0] == 0) std::swap(a, x);
    if (!placeIndices(a, want, 2, dims, c.resolver) || dims[0] == 0 || dims[1] == 0) return false;
    int xd[2] = {0, 0};
    if (!placeIndices(x, want, 2, xd, c.resolver) || xd[0] != 0 || xd[1] == 0) return false;
    int cd[2] = {0, 0};
    if (!placeIndices(p.accum, want, 2, cd, c.resolver) || cd[0] == 0 || cd[1] != 0) return false;
    // Neither operand stands inside another reference.
    if (MMFNDP(a) != a || MMFNDP(x) != x) return false;
    if (!typesAgree(refSymbol(p.accum), refSymbol(a), refSymbol(x), true)) return false;
    p.first = a;
    p.second = x;
    c.row = other;
    return true;
}

// Matrix-matrix: nest of three loops, R any of them.
bool checkMm(Check& c) {
    const int I = c.I, M = DO(POU, I), L = doSlot(M) ? DO(POU, M) : 0;
    if (!doSlot(M) || !doSlot(L)) return false;
    if (!splitStatement(c)) return false;
    MmParts& p = c.parts;
    const int R = p.summed;
    int others[2] = {0, 0}, n = 0;
    for (int l : {I, M, L})
        if (l != R) {
            if (n == 2) return false;
            others[n++] = l;
        }
    if (n != 2) return false;
    int cd[2] = {0, 0};
    if (!placeIndices(p.accum, others, 2, cd, c.resolver) || cd[0] == 0 || cd[1] == 0) return false;
    c.row = cd[0] < cd[1] ? others[0] : others[1];
    c.col = cd[0] < cd[1] ? others[1] : others[0];
    int wantA[2] = {c.row, R}, wantB[2] = {c.col, R}, ad[2] = {0, 0}, bd[2] = {0, 0};
    int a = p.first, b = p.second;
    if (!placeIndices(a, wantA, 2, ad, c.resolver) || ad[0] == 0) std::swap(a, b);
    if (!placeIndices(a, wantA, 2, ad, c.resolver) || ad[0] == 0 || ad[1] == 0) return false;
    if (!placeIndices(b, wantB, 2, bd, c.resolver) || bd[0] == 0 || bd[1] == 0) return false;
    if (MMFNDP(a) != a || MMFNDP(b) != b) return false;
    if (!typesAgree(refSymbol(p.accum), refSymbol(a), refSymbol(b), false)) return false;
    p.first = a;
    p.second = b;
    return true;
}

bool allowed() { return OPT.OLDNEWMODE && !bitOn(PHW.RWMASK, RW_MATMUL); }

}  // namespace

ExprTokens mmSubtree(int n) {
    ExprTokens out;
    ScratchInts tok(2600), pnt(2600);  // TRETRV writes 1..len
    int len = 0;
    TRETRV(n, tok.data(), pnt.data(), len, 2598);
    for (int k = 1; k <= len; ++k) out.add(tok[static_cast<std::size_t>(k)], pnt[static_cast<std::size_t>(k)]);
    return out;
}

std::vector<int> mmSubscripts(int ref) {
    std::vector<int> out;
    int n = TREE.RIGHT[ref];
    for (int g = 0; isOpNode(n, NCOMMA) && g < 64; ++g) {
        out.insert(out.begin(), TREE.RIGHT[n]);
        n = TREE.LEFT[n];
    }
    out.insert(out.begin(), n);
    return out;
}

int mmLeafLoop(int node, const IndexResolver* r) {
    if (!isTreeNode(node) || !isTreeLeaf(node)) return 0;
    const int t = TREE.VARIETY[node];
    if (t == TK_LOOPIDX1) return doSlot(TREE.LEFT[node]) ? TREE.LEFT[node] : -1;
    if (t == TK_LOOPIDX2 || t == TK_LOOPIDX3) return -1;
    if (t == NIDENT && r != nullptr)
        for (int l : r->loops)
            if (doSlot(l) && DO(INDX, l) == TREE.LEFT[node]) return l;
    return 0;
}

bool mmSplit(int root, MmParts& p, bool assoc) {
    p = MmParts{};
    int acc = 0, sum = root;
    // C*f: the accumulator scaled by its start.
    const auto isScaledRef = [](int n) { return isOpNode(n, NTIMES) && isRef(TREE.LEFT[n]) && isScalar(TREE.RIGHT[n]); };
    // A sum standing alone sets the left side (the accumulator starts at
    // zero); the caller supplies the accumulator.
    if (!isOpNode(root, NRSUM)) {
        if (!isSumNode(root)) return false;
        acc = TREE.LEFT[root];
        sum = TREE.RIGHT[root];
        if (TREE.VARIETY[root] == NPLUS && !isOpNode(acc, NRPRN) && !isScaledRef(acc)) std::swap(acc, sum);
        if (isScaledRef(acc)) {
            p.scaled = acc;
            acc = TREE.LEFT[acc];
        }
        if (!isRef(acc) || !isOpNode(sum, NRSUM)) return false;
    }
    p.root = root;
    const int mark = TREE.LEFT[sum];
    if (!isOpNode(mark, TK_LOOPMARK)) return false;
    const int leaf = TREE.LEFT[mark];
    if (!isTreeNode(leaf) || !isTreeLeaf(leaf) || !doSlot(TREE.LEFT[leaf])) return false;
    p.accum = acc;
    p.sum = sum;
    p.summed = TREE.LEFT[leaf];
    int e = TREE.RIGHT[mark];
    for (int g = 0; g < 8 && isTreeNode(e) && !isTreeLeaf(e); ++g) {
        if (TREE.VARIETY[e] == TK_KEEPPAREN) {
            e = TREE.LEFT[e];
        } else if (TREE.VARIETY[e] == NUMNUS) {
            p.negated = !p.negated;
            e = TREE.LEFT[e];
        } else {
            break;
        }
    }
    if (acc == 0 && p.negated) return false;
    for (const MmShape& s : kMmShapes) {
        if (s.assoc && !assoc) continue;
        if (matchShape(e, s, p)) return true;
    }
    return factorSplit(e, p);
}

int MMFNDP(int node) {
    if (!isTreeNode(node)) return 0;
    for (int n = TREE.PARENT[node], g = 0; isTreeNode(n) && g <= TREE_MAX; n = TREE.PARENT[n], ++g)
        if (TREE.VARIETY[n] == NRPRN) return n;
    return isOpNode(node, NRPRN) ? node : 0;
}

void MVMCHK(int I, int S, int& init, int& result, int& tempdef) {
    Trace trace{"MVMCHK"};
    init = 0;
    result = 0;
    tempdef = -1;
    if (!allowed()) return;
    Check c;
    c.I = I;
    c.S = S;
    c.substitute = true;
    if (!checkMv(c)) return;
    result = markedResult(c, NMVMUL);
    if (result > 0 && c.tempdef > 0) {
        // The definition leaves the list; it keeps its links' words cleared
        // and its fields, for the caller to put back.
        tempdef = c.tempdef;
        const int a = XIL.LST[tempdef], b = XIL.NXT[tempdef];
        if (xilSlot(a)) XIL.NXT[a] = b;
        if (xilSlot(b)) XIL.LST[b] = a;
        XIL.NXT[tempdef] = XIL.LST[tempdef] = 0;
    }
}

void MMCHEK(int I, int S, int& init, int& result) {
    Trace trace{"MMCHEK"};
    init = 0;
    result = 0;
    if (!allowed() || BITTST(XIL.BITS2[S], BITS2_KERNEL)) return;
    Check c;
    c.I = I;
    c.S = S;
    if (!checkMm(c)) return;
    result = markedResult(c, NMMMUL);
}

int substituteTemporary(int I, int S, int O) {
    Trace trace{"MVMCHK"};
    if (!allowed() || !doSlot(I) || !doSlot(O) || DO(POU, I) != O || !xilSlot(S) || XIL.OPR[S] != XASSGN) return 0;
    const int P = XIL.LST[DO(XST, I)];
    // O holds the assignment and I's loop alone.
    if (!xilSlot(P) || XIL.NXT[DO(XST, O)] != P || XIL.NXT[DO(XED, I)] != DO(XED, O)) return 0;
    ExprTokens rhs = exprTokens(XIL.P2[S]);
    if (rhs.n() < 1 || tempDefinition(I, S, rhs, O) != P) return 0;
    const int id = storeTokens(rhs);
    if (id < 1) return 0;
    XIL.P2[S] = id;
    const int a = XIL.LST[P], b = XIL.NXT[P];
    XIL.NXT[a] = b;
    XIL.LST[b] = a;
    XIL.NXT[P] = XIL.LST[P] = 0;
    return P;
}

bool mvOuterCandidate(int I, int S) {
    const int O = doSlot(I) ? DO(POU, I) : 0;
    if (!allowed() || !doSlot(O) || !xilSlot(S) || XIL.OPR[S] != XASSGN) return false;
    const ExprTokens lhs = exprTokens(XIL.P1[S]), rhs = exprTokens(XIL.P2[S]);
    if (lhs.n() < 3 || rhs.n() < 3 || rhs.n() > 2400 || (rhs.last() != NPLUS && rhs.last() != NMINUS)) return false;
    TREE.NODCNT = 0;
    TREBLD(rhs.tok.data(), rhs.pnt.data(), rhs.n(), 0);
    const int root = TREE.ROOT;
    if (!isSumNode(root)) return false;
    // C +- e or e + C: the sum over O that O's translation makes of e.
    int e = TREE.RIGHT[root];
    if (!sameTokens(mmSubtree(TREE.LEFT[root]), lhs)) {
        if (TREE.VARIETY[root] != NPLUS || !sameTokens(mmSubtree(TREE.RIGHT[root]), lhs)) return false;
        e = TREE.LEFT[root];
    }
    return summedCandidate(I, S, lhs, mmSubtree(e), O, TREE.VARIETY[root], 2);
}

bool summedCandidate(int I, int S, const ExprTokens& c, const ExprTokens& term, int loop, int op, int levels) {
    ExprTokens summed = c;
    summed.append(term);
    summed.add(TK_LOOPMARK, loop);
    summed.add(NRSUM, 0);
    summed.add(op, 0);
    const int id = storeTokens(summed);
    if (id < 1) return false;
    const int old = XIL.P2[S];
    XIL.P2[S] = id;
    const bool ok = mmCandidate(I, S, levels);
    XIL.P2[S] = old;
    return ok;
}

bool mmCandidate(int I, int S, int levels) {
    if (!allowed()) return false;
    Check c;
    c.I = I;
    c.S = S;
    IndexResolver r;
    r.loops[0] = I;
    r.loops[1] = DO(POU, I);
    r.loops[2] = doSlot(r.loops[1]) ? DO(POU, r.loops[1]) : 0;
    c.resolver = &r;
    return levels == 2 ? checkMv(c) : checkMm(c);
}

}  // namespace zolt
