/*
 * Simplifies, negates and compares logical conditions held as postfix strings indexed from 1.
 * Where structure matters, build() turns the string into the shared global TREE, a walk rewrites
 * its nodes in place, and writeBack() flattens the outcome into the caller's arrays; simpler cases
 * edit or compare the tokens directly. LGSMP2 and TRDUPE take node numbers, so they work on
 * whichever tree was built last. LGSMPL and LOGNOT flip an ordering such as .LT. only when its
 * operands cannot be NaN, because .NOT.(X .LT. Y) and X .GE. Y differ for a NaN.
 */
#include "expr/logsimp.h"

#include <cstdlib>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/exprcmp.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "expr/typexp.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_INTERNAL = 41;

// Kept apart from TREE.SSTACK because TRDUPE runs inside the LGSMPL walk, which is still using
// that stack; sharing it would disturb the outer walk's pending nodes.
WalkStack dupeStack;  // TRDUPE

bool isRel(int n) { return isTreeNode(n) && !isTreeLeaf(n) && isRelationalToken(TREE.VARIETY[n]); }
// In a constant leaf TREE.LEFT is a constant-table position, so positions are compared, not
// values; a zero stored at another position is not recognised.
bool isZero(int n) {
    return isConstLeaf(n) && (TREE.LEFT[n] == CT_INT_ZERO || TREE.LEFT[n] == CT_REAL_ZERO);
}
bool isTrue(int n) { return isConstLeaf(n) && CT_TRUE != 0 && TREE.LEFT[n] == CT_TRUE; }
bool isFalse(int n) { return isConstLeaf(n) && CT_FALSE != 0 && TREE.LEFT[n] == CT_FALSE; }
bool isLogicalConst(int n) { return isTrue(n) || isFalse(n); }

// A value of this type is never a NaN: it equals itself and is ordered
// against every other value.
bool nanFreeType(int type) {
    // Types not listed, such as TCMPLX, count as possibly NaN. Leaving a type out merely blocks
    // rewrites, while adding one that can hold a NaN would change results.
    switch (type) {
        case TINT: case TINT1: case TINT2: case TINT8: case TLOGIC: case TCHAR: case TNCHAR:
        case TBOOL: case TBIT: case TBYTE: case THLRTH:
            return true;
        default:
            return false;
    }
}

bool nanFree(int n) {
    if (!isTreeNode(n)) return false;
    int type = 0, array = 0;
    TREETV(n, type, array);
    return nanFreeType(type);
}

// The relation at n is the exact negation of its complement: the operands
// cannot be NaN (or the relation is .EQ./.NE., which a NaN keeps opposite).
bool exactComplement(int n) {
    // With X a NaN, .NOT.(X .LT. 1.0) is true but X .GE. 1.0 is false, which is why the four
    // orderings need the type test.
    if (!isRel(n)) return false;
    const int op = TREE.VARIETY[n];
    return op == NEQ || op == NNE || (nanFree(TREE.LEFT[n]) && nanFree(TREE.RIGHT[n]));
}

int complement(int t) {
    // The relational tokens are consecutive in the order LT, LE, EQ, NE, GT, GE, so the two tokens
    // of a negated pair add up to 51: 23 and 28, 24 and 27, 25 and 26. Renumbering them would
    // break this line and the table in truth().
    if (isRelationalToken(t)) return 51 - t;
    if (t == NAND) return NOR;
    if (t == NOR) return NAND;
    if (t == NEQV) return NNEQV;
    if (t == NNEQV) return NEQV;
    return t;
}

// Swaps the sides of a relation and does not negate it: 5 .LT. X reads X .GT. 5, where
// complement() would give .GE. instead.
int mirror(int t) {
    switch (t) {
        case NLT: return NGT;
        case NGT: return NLT;
        case NLE: return NGE;
        case NGE: return NLE;
        default: return t;
    }
}

// Truth of c1 op c2 by the sign of c1 - c2.
bool truth(int op, int sign) {
    static constexpr bool table[6][3] = {
        {true, false, false},  // LT
        {true, true, false},   // LE
        {false, true, false},  // EQ
        {true, false, true},   // NE
        {false, false, true},  // GT
        {false, true, true},   // GE
    };
    // Signs -1, 0 and 1 select columns 0, 1 and 2: 3 .LE. 7 has sign -1 and reads table[1][0],
    // which is true.
    return table[op - NLT][sign + 1];
}

void setTruth(int n, bool value) { treeBecomeLeaf(n, NCONST, value ? CT_TRUE : CT_FALSE); }

// An INTEGER constant factor c of a product with |c| >= 1: the product is
// c * X for every X, and c * X = 0 only when X = 0.
bool nonzeroIntFactor(int n) {
    int v = 0;
    return treeIntConst(n, v) && v != 0;
}

// The operand of product p that is not its nonzero integer constant factor.
int otherFactor(int p) {
    if (!isOpNode(p, NTIMES)) return 0;
    if (nonzeroIntFactor(TREE.LEFT[p])) return TREE.RIGHT[p];
    if (nonzeroIntFactor(TREE.RIGHT[p])) return TREE.LEFT[p];
    return 0;
}

bool sameTree(int a, int b) { return isTreeNode(a) && isTreeNode(b) && TRCMPR(a, b) != 0; }

// A relational read as X op c with c an INTEGER constant on the right.
struct Comparison {
    int x = 0, c = 0, op = 0;
    long long value = 0;
};

bool readComparison(int rel, Comparison& out) {
    // NaN-free operands let LGSMP2 rely on exactly one of X < c, X = c and X > c being true. A
    // constant on the left is moved over with mirror(), so 5 .LT. X is reported as X .GT. 5 with
    // value 5.
    if (!isRel(rel) || !nanFree(TREE.LEFT[rel]) || !nanFree(TREE.RIGHT[rel])) return false;
    int v = 0;
    const int l = TREE.LEFT[rel], r = TREE.RIGHT[rel];
    if (treeIntConst(r, v)) {
        out = {l, r, TREE.VARIETY[rel], v};
        return true;
    }
    if (treeIntConst(l, v)) {
        out = {r, l, mirror(TREE.VARIETY[rel]), v};
        return true;
    }
    return false;
}


// The relational rules at node n (L, R its operands).
void relational(int n) {
    int l = TREE.LEFT[n], r = TREE.RIGHT[n];
    const int op = TREE.VARIETY[n];
    // Two integer constants are decided by value. Others are decided only when they share a table
    // position or are both zero, since their values are not read here; 1.5 .LT. 2.5 stays as it
    // is.
    if (isConstLeaf(l) && isConstLeaf(r)) {
        int a = 0, b = 0;
        if (treeIntConst(l, a) && treeIntConst(r, b)) {
            setTruth(n, truth(op, a < b ? -1 : a == b ? 0 : 1));
        } else if (TREE.LEFT[l] == TREE.LEFT[r] || (isZero(l) && isZero(r))) {
            setTruth(n, truth(op, 0));
        }
        return;
    }
    // X .LE. X becomes .TRUE. and X .LT. X becomes .FALSE.; types with NaN are excluded because a
    // NaN is not even equal to itself.
    if (sameTree(l, r) && nanFree(l)) {
        setTruth(n, op == NEQ || op == NLE || op == NGE);
        return;
    }
    if (op == NEQ) {
        const int zeroSide = isZero(l) ? l : isZero(r) ? r : 0;
        const int product = zeroSide == l ? r : l;
        // 3 * X .EQ. 0 becomes X .EQ. 0: the product node takes over its other factor and the zero
        // stays on its side.
        if (zeroSide != 0) {
            if (const int x = otherFactor(product); x != 0) treeBecome(product, x);
        }
    } else if (op == NGE) {
        if (isOpNode(l, NABS)) {
            const int p = TREE.LEFT[l];
            if (isOpNode(p, NTIMES) && nonzeroIntFactor(TREE.LEFT[p]) && sameTree(TREE.RIGHT[p], r)) {
                setTruth(n, true);
                return;
            }
        }
    } else if (isOpNode(l, NMINUS) && isZero(r)) {
        treeSet(n, op, TREE.LEFT[l], TREE.RIGHT[l]);
    }
    // Read again because the step before may have replaced both children: X - Y .LT. 0 is now X
    // .LT. Y, and the steps below must see X and Y.
    l = TREE.LEFT[n];
    r = TREE.RIGHT[n];
    // Constant shift: c1 op X + c2 is c1 - c2 op X.
    int c1 = 0, c2 = 0;
    // Looks for the constant on the left first, then on the right. 5 .LT. X + 2 becomes 3 .LT. X;
    // the operator stays because the same amount leaves both sides. The sum is formed in 64 bits
    // so it cannot overflow, and when intConstant yields no position the step is skipped.
    for (int side = 0; side < 2; ++side) {
        const int cside = side == 0 ? l : r;
        const int sum = side == 0 ? r : l;
        if (!treeIntConst(cside, c1)) continue;
        if (!(isOpNode(sum, NPLUS) || isOpNode(sum, NMINUS)) || !treeIntConst(TREE.RIGHT[sum], c2)) continue;
        const long long v = TREE.VARIETY[sum] == NPLUS ? static_cast<long long>(c1) - c2
                                                       : static_cast<long long>(c1) + c2;
        const auto pos = intConstant(v);
        if (!pos) continue;
        TREE.LEFT[cside] = *pos;
        treeBecome(sum, TREE.LEFT[sum]);
        break;
    }
    // Negated side: c op -X is -c mirror(op) X.
    for (int side = 0; side < 2; ++side) {
        const int cside = side == 0 ? TREE.LEFT[n] : TREE.RIGHT[n];
        const int neg = side == 0 ? TREE.RIGHT[n] : TREE.LEFT[n];
        if (!treeIntConst(cside, c1) || !isOpNode(neg, NUMNUS)) continue;
        const auto pos = intConstant(-static_cast<long long>(c1));
        if (!pos) continue;
        TREE.LEFT[cside] = *pos;
        treeBecome(neg, TREE.LEFT[neg]);
        TREE.VARIETY[n] = mirror(TREE.VARIETY[n]);
        break;
    }
}

// The rules at an .AND., .OR., .EQV. or .NEQV. node; true when the walk
// ends here.
bool connective(int n) {
    const int op = TREE.VARIETY[n];
    const int l = TREE.LEFT[n], r = TREE.RIGHT[n];
    if (isLogicalConst(l) && isLogicalConst(r)) {
        const bool a = isTrue(l), b = isTrue(r);
        setTruth(n, op == NAND ? a && b : op == NOR ? a || b : op == NEQV ? a == b : a != b);
        return false;
    }
    if (isLogicalConst(l) || isLogicalConst(r)) {
        const int k = isLogicalConst(l) ? l : r;
        const int x = k == l ? r : l;
        // X .AND. .TRUE. becomes X, and X .OR. .TRUE. becomes .TRUE.. Where the outcome would be a
        // negation, as in X .NEQV. .TRUE. or X .EQV. .FALSE., the node is left unchanged.
        if (isTrue(k)) {
            if (op == NAND || op == NEQV) treeBecome(n, x);
            if (op == NOR) setTruth(n, true);
        } else {
            if (op == NAND) setTruth(n, false);
            if (op == NOR || op == NNEQV) treeBecome(n, x);
        }
        return false;
    }
    if (sameTree(l, r)) {
        if (op == NEQV || op == NNEQV)
            setTruth(n, op == NEQV);
        else
            treeBecome(n, l);
        // At the root the whole expression has collapsed to one operand or a constant; the true
        // returned here makes LGSMPL end its walk.
        return n == TREE.ROOT;
    }
    if (op != NAND && op != NOR) return false;
    if (n == TREE.ROOT) {
        LGSMP2(n);
        return false;
    }
    if (TREE.VARIETY[TREE.PARENT[n]] != op) return false;
    // Climbs to the top of the unbroken chain of op, then looks for r or l elsewhere in it. In (A
    // .AND. B) .AND. A the inner node finds its A again under top and shrinks to B, leaving B
    // .AND. A.
    int top = TREE.PARENT[n];
    while (top != TREE.ROOT && isOpNode(TREE.PARENT[top], op)) top = TREE.PARENT[top];
    if (TRDUPE(r, top, op) != 0) {
        treeBecome(n, l);
    } else if (TRDUPE(l, top, op) != 0) {
        treeBecome(n, r);
    }
    return false;
}

bool writeBack(int root, int& LEN, int* TOK, int* PNT, int CAP) {
    // TRETRV reads back only what it wrote in this call: no clearing.
    static std::vector<int> tok, pnt;
    // The scratch arrays keep the caller's string intact when reading back fails. They are indexed
    // from 1, hence the extra room, and being static they grow to the largest CAP seen.
    if (tok.size() < static_cast<std::size_t>(CAP) + 2) {
        tok.resize(static_cast<std::size_t>(CAP) + 2);
        pnt.resize(tok.size());
    }
    int n = 0;
    const bool wasGivenUp = RUN.GIVEUP;
    TRETRV(root, tok.data(), pnt.data(), n, CAP);
    // Only a flag raised during this call counts as failure. If it was already set, an empty
    // result is the one remaining sign.
    if ((RUN.GIVEUP && !wasGivenUp) || n < 1) return false;
    for (int k = 1; k <= n; ++k) {
        TOK[k] = tok[static_cast<std::size_t>(k)];
        PNT[k] = pnt[static_cast<std::size_t>(k)];
    }
    LEN = n;
    return true;
}

bool build(const int* TOK, const int* PNT, int LEN) {
    // An empty string is refused before TREE is touched. Callers must test the result, since on
    // failure TREE.ROOT may not be a usable node.
    if (LEN < 1) return false;
    const bool wasGivenUp = RUN.GIVEUP;
    TREBLD(TOK, PNT, LEN, 0);
    return !(RUN.GIVEUP && !wasGivenUp) && isTreeNode(TREE.ROOT);
}

}  // namespace

void LGSMPL(int& LEN, int* TOK, int* PNT, int CAP) {
    Trace trace{"LGSMPL"};
    if (!build(TOK, PNT, LEN)) return;
    // The first callback sends the walk into both children of inner nodes and the last one does
    // the rewriting. A false from the last one ends the walk early, which is not an error: the
    // tree is still written back.
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK, [](int n) { return isTreeLeaf(n) ? 0 : WALK_LEFT | WALK_RIGHT; },
        [](int) { return true; },
        [](int n) {
            const int t = TREE.VARIETY[n];
            if (isTreeLeaf(n)) {
                const int s = TREE.LEFT[n];
                // A named constant is replaced by its value so that the constant rules can apply;
                // Ptkd is used here as its constant-table position. Values of types other than
                // TINT and TLOGIC keep their name.
                if (t == NIDENT && s >= 1 && s <= SYM_LAST && SYM.Ptkd[s] > 0 &&
                    (SYM.Kd[s] == KCPARM || symBit(2, s, BS2PRMAT))) {
                    const int v = SYM.Ptkd[s];
                    if (ctInRange(v) && (ctType(v) == TINT || ctType(v) == TLOGIC)) treeBecomeLeaf(n, NCONST, v);
                }
                return true;
            }
            // A kept parenthesis is dropped directly under .NOT., .AND., .OR. or a relation, where
            // it would hide the operand from the rules; under arithmetic it stays. The root is
            // skipped because the test needs a parent.
            if (t == TK_KEEPPAREN && n != TREE.ROOT) {
                const int p = TREE.PARENT[n];
                if (isOpNode(p, NNOT) || isOpNode(p, NAND) || isOpNode(p, NOR) || isRel(p)) {
                    treeBecome(n, TREE.LEFT[n]);
                    return true;
                }
            }
            if (t == NNOT) {
                const int c = TREE.LEFT[n];
                // .NOT.(A .AND. B) becomes .NOT.A .OR. .NOT.B when A and B are each a relation,
                // .AND. or .OR.. Node c is reused for the first negation, so one new node is
                // enough, and room for it is checked before anything changes.
                if ((isOpNode(c, NAND) || isOpNode(c, NOR)) && treeRoom(1)) {
                    auto negatable = [](int k) { return isRel(k) || isOpNode(k, NAND) || isOpNode(k, NOR); };
                    const int a = TREE.LEFT[c], b = TREE.RIGHT[c];
                    if (negatable(a) && negatable(b)) {
                        const int op = complement(TREE.VARIETY[c]);
                        treeSet(c, NNOT, a, 0);
                        const int nb = treeNode(NNOT, 0, 0);
                        treeSet(nb, NNOT, b, 0);
                        treeSet(n, op, c, nb);
                        return true;
                    }
                } else if (exactComplement(c)) {
                    treeSet(n, complement(TREE.VARIETY[c]), TREE.LEFT[c], TREE.RIGHT[c]);
                } else if (isLogicalConst(c)) {
                    setTruth(n, isFalse(c));
                    return true;
                }
            }
            // Tests the node itself, not t, since the .NOT. branch may just have made n a
            // relation: .NOT.(I .LT. J) is by now I .GE. J.
            if (isRel(n)) {
                relational(n);
                return true;
            }
            if (t == NAND || t == NOR || t == NEQV || t == NNEQV) return !connective(n);
            return true;
        });
    // A broken walk can leave TREE half rewritten, so it is not written back and the caller keeps
    // the old string.
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(MSG_T, MSG_INTERNAL, "LGSMPL", -1);
        return;
    }
    writeBack(TREE.ROOT, LEN, TOK, PNT, CAP);
}

void LGSMP2(int NODE) {
    Trace trace{"LGSMP2"};
    if (!isOpNode(NODE, NAND) && !isOpNode(NODE, NOR)) return;
    const bool isAnd = TREE.VARIETY[NODE] == NAND;
    const int first = TREE.LEFT[NODE], second = TREE.RIGHT[NODE];
    Comparison p, q;
    if (!readComparison(first, p) || !readComparison(second, q) || !sameTree(p.x, q.x)) return;
    const int a = p.op, b = q.op;
    enum { Stay, KeepFirst, KeepSecond, True, False, New } result = Stay;
    int newOp = 0;
    // The codes 1 and 0 mean .TRUE. and .FALSE.; another number is the relational token to use,
    // which works because those tokens are neither 0 nor 1.
    auto give = [&](int orResult, int andResult) {
        const int r = isAnd ? andResult : orResult;
        if (r == 1) {
            result = True;
        } else if (r == 0) {
            result = False;
        } else {
            result = New;
            newOp = r;
        }
    };
    if (p.value == q.value) {
        if (a == b) {
            result = KeepFirst;
        } else {
            // Equal constants: the pair matches in either order, and give() takes the .OR. result
            // first. X .LT. 5 with X .EQ. 5 gives X .LE. 5 under .OR. and .FALSE. under .AND..
            auto pair = [&](int u, int v) { return (a == u && b == v) || (a == v && b == u); };
            if (pair(NGT, NGE)) give(NGE, NGT);
            else if (pair(NGT, NNE)) give(NNE, NGT);
            else if (pair(NLT, NLE)) give(NLE, NLT);
            else if (pair(NLT, NNE)) give(NNE, NLT);
            else if (pair(NEQ, NLE)) give(NLE, NEQ);
            else if (pair(NEQ, NGE)) give(NGE, NEQ);
            else if (pair(NLT, NEQ)) give(NLE, 0);
            else if (pair(NLT, NGT)) give(NNE, 0);
            else if (pair(NEQ, NGT)) give(NGE, 0);
            else if (pair(NLE, NNE)) give(1, NLT);
            else if (pair(NLE, NGE)) give(1, NEQ);
            else if (pair(NNE, NGE)) give(1, NGT);
            else give(1, 0);  // EQ and NE, LT and GE, LE and GT
        }
    } else if (q.value < p.value) {
        // The second constant is the smaller one. In order, the cases are: first implies second (X
        // > 7, X > 3), second implies first (X < 7, X < 3), no common value (X > 7, X < 3), and
        // both together covering all values (X < 7, X > 3). Under an implication .AND. keeps the
        // narrower relation and .OR. the wider.
        if (tokenIn(a, {NGE, NGT, NEQ}) && tokenIn(b, {NGT, NNE, NGE})) {
            result = isAnd ? KeepFirst : KeepSecond;
        } else if (tokenIn(a, {NLE, NLT, NNE}) && tokenIn(b, {NLE, NLT, NEQ})) {
            result = isAnd ? KeepSecond : KeepFirst;
        } else if (tokenIn(a, {NGE, NGT, NEQ}) && tokenIn(b, {NEQ, NLE, NLT})) {
            result = isAnd ? False : Stay;
        } else {
            result = isAnd ? Stay : True;
        }
    } else {
        // The same four cases with the larger constant second: X < 3 implies X < 7, so .AND. keeps
        // the first and .OR. the second.
        if (tokenIn(a, {NLE, NLT, NEQ}) && tokenIn(b, {NLT, NLE, NNE})) {
            result = isAnd ? KeepFirst : KeepSecond;
        } else if (tokenIn(a, {NGT, NNE, NGE}) && tokenIn(b, {NGT, NEQ, NGE})) {
            result = isAnd ? KeepSecond : KeepFirst;
        } else if (tokenIn(a, {NLE, NLT, NEQ}) && tokenIn(b, {NGE, NGT, NEQ})) {
            result = isAnd ? False : Stay;
        } else {
            result = isAnd ? Stay : True;
        }
    }
    switch (result) {
        case Stay: return;
        case KeepFirst: treeBecome(NODE, first); return;
        case KeepSecond: treeBecome(NODE, second); return;
        case True: setTruth(NODE, true); return;
        case False: setTruth(NODE, false); return;
        // New arises only for equal constants, so p.c serves for both. 5 .LT. X .OR. X .EQ. 5
        // becomes X .GE. 5, with the constant now on the right.
        case New: treeSet(NODE, newOp, p.x, p.c); return;
    }
}

int TRDUPE(int NODE, int TOP, int OP) {
    Trace trace{"TRDUPE"};
    const int tok = TREE.VARIETY[NODE];
    const bool leaf = isTreeLeaf(NODE);
    auto childTok = [](int n, bool left) {
        const int c = left ? TREE.LEFT[n] : TREE.RIGHT[n];
        return c > 0 && isTreeNode(c) ? TREE.VARIETY[c] : 0;
    };
    int found = 0;
    const WalkEnd end = walkTree(
        TOP, dupeStack,
        [&](int n) {
            // OP nodes are entered and what hangs below them is compared, so a NODE that is itself
            // an OP node finds no match. Operands under other operators are compared whole and not
            // entered.
            if (isOpNode(n, OP)) return WALK_LEFT | WALK_RIGHT;
            if (n == NODE || TREE.VARIETY[n] != tok || isTreeLeaf(n) != leaf) return 0;
            bool match = false;
            if (leaf) {
                match = TREE.LEFT[n] == TREE.LEFT[NODE];
            } else {
                // A cheap look at the child tokens, also crosswise for commutative operators,
                // screens out mismatches before the full comparison by TRCMPR.
                const bool straight = childTok(n, true) == childTok(NODE, true) &&
                                      childTok(n, false) == childTok(NODE, false);
                const bool crossed = tokenIn(tok, {NEQ, NNE, NPLUS, NTIMES}) &&
                                     childTok(n, true) == childTok(NODE, false) &&
                                     childTok(n, false) == childTok(NODE, true);
                match = (straight || crossed) && TRCMPR(NODE, n) != 0;
            }
            if (!match) return 0;
            found = n;
            return -1;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(walkErrorType(), MSG_INTERNAL, "TRDUPE", -1);
        return 0;
    }
    return found;
}

void LOGNOT(int& LEN, int* TOK, int* PNT, int CAP) {
    Trace trace{"LOGNOT"};
    if (LEN < 1) return;
    const int last = TOK[LEN];
    // In postfix a trailing .NOT. applies to the whole string, so dropping it negates the string.
    if (last == NNOT) {
        --LEN;
        return;
    }
    // .EQ. and .NE. are flipped without a tree; an ordering needs one to prove its operands
    // NaN-free. If that proof fails, control reaches the end, where .NOT. is appended.
    if (isRelationalToken(last) && (last == NEQ || last == NNE || (build(TOK, PNT, LEN) && exactComplement(TREE.ROOT)))) {
        TOK[LEN] = complement(last);
        return;
    }
    if ((last == NAND || last == NOR) && build(TOK, PNT, LEN)) {
        const int root = TREE.ROOT;
        const int l = TREE.LEFT[root], r = TREE.RIGHT[root];
        // A .LT. 1 .AND. B .EQ. 2 becomes A .GE. 1 .OR. B .NE. 2 without growing. Both operands
        // must be exactly negatable relations; otherwise .NOT. is appended.
        if (exactComplement(l) && exactComplement(r)) {
            TREE.VARIETY[l] = complement(TREE.VARIETY[l]);
            TREE.VARIETY[r] = complement(TREE.VARIETY[r]);
            TREE.VARIETY[root] = complement(TREE.VARIETY[root]);
            writeBack(root, LEN, TOK, PNT, CAP);
            return;
        }
    }
    if (LEN + 1 > CAP) {
        MESOUT(MSG_T, MSG_TOO_LARGE, "LOGNOT", -1);
        return;
    }
    ++LEN;
    TOK[LEN] = NNOT;
    PNT[LEN] = 0;
}

// Unlike complement(), this leaves .EQ. and .NE. as they are.
int LOGREL(int OP) {
    switch (OP) {
        case NGT: return NLE;
        case NLE: return NGT;
        case NGE: return NLT;
        case NLT: return NGE;
        default: return OP;
    }
}

int LOGCMP(const int* TOK1, const int* PNT1, int LEN1, const int* TOK2, const int* PNT2, int LEN2) {
    Trace trace{"LOGCMP"};
    // Two empty strings count as equal. Otherwise a difference is accepted only at the last token,
    // the operator over the whole string: I J .LT. against I J .GE. can give 2, but I J .AND.
    // against I J .OR. gives -1, as negating those would change the operands too.
    if (LEN1 == LEN2) {
        for (int k = 1; k <= LEN1; ++k) {
            if (TOK1[k] == TOK2[k] && PNT1[k] == PNT2[k]) continue;
            const int t = TOK1[k];
            const bool negatable = isRelationalToken(t) || t == NEQV || t == NNEQV;
            if (k != LEN1 || !negatable || complement(t) != TOK2[k]) return -1;
            // Opposite orderings of values that may be NaN are not negations.
            const bool exact = !isRelationalToken(t) || t == NEQ || t == NNE ||
                               (build(TOK1, PNT1, LEN1) && exactComplement(TREE.ROOT));
            return exact ? 2 : -1;
        }
        return 1;
    }
    const bool firstLonger = LEN1 == LEN2 + 1 && LEN1 >= 1 && TOK1[LEN1] == NNOT;
    const bool secondLonger = LEN2 == LEN1 + 1 && LEN2 >= 1 && TOK2[LEN2] == NNOT;
    if (!firstLonger && !secondLonger) return -1;
    const int n = firstLonger ? LEN2 : LEN1;
    for (int k = 1; k <= n; ++k)
        if (TOK1[k] != TOK2[k] || PNT1[k] != PNT2[k]) return -1;
    return 2;
}

void TRLOGC(int& LEN, int* TOK, int* PNT) {
    Trace trace{"TRLOGC"};
    if (!build(TOK, PNT, LEN)) return;
    bool changed = false;
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK, [](int n) { return isTreeLeaf(n) ? 0 : WALK_LEFT | WALK_RIGHT; },
        [](int) { return true; },
        [&](int n) {
            if (!isOpNode(n, NAND) && !isOpNode(n, NOR)) return true;
            const int l = TREE.LEFT[n], r = TREE.RIGHT[n];
            if (!isOpNode(l, NNOT) || !isOpNode(r, NNOT)) return true;
            // Node l is reused for the joined condition. A .NOT. B .NOT. .AND. becomes A B .OR.
            // .NOT., one token shorter, which is why LEN suffices as the capacity for writeBack.
            treeSet(l, complement(TREE.VARIETY[n]), TREE.LEFT[l], TREE.LEFT[r]);
            treeSet(n, NNOT, l, 0);
            changed = true;
            return true;
        });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(walkErrorType(), MSG_INTERNAL, "TRLOGC", -1);
        return;
    }
    if (changed) writeBack(TREE.ROOT, LEN, TOK, PNT, LEN);
}

int BNCXIOMD(int ID) {
    Trace trace{"BNCXIOMD"};
    int start = 0, len = 0;
    EXPGET(ID, start, len);
    if (len < 1 || start < 1) return ID;
    bool hasAimag = false;
    // Without an NAIMAG token no match is possible, so this scan saves building a tree.
    for (int k = 0; k < len; ++k) hasAimag = hasAimag || EXPTAB.TOK[start + k] == NAIMAG;
    if (!hasAimag) return ID;
    // Copies the expression from base start to base 1, as build() expects; the rewrite works on
    // this copy, and a changed expression is stored through EXPADD under the id returned.
    std::vector<int> tok(static_cast<std::size_t>(len) + 2), pnt(tok.size());
    for (int k = 0; k < len; ++k) {
        tok[static_cast<std::size_t>(k) + 1] = EXPTAB.TOK[start + k];
        pnt[static_cast<std::size_t>(k) + 1] = EXPTAB.PNT[start + k];
    }
    if (!build(tok.data(), pnt.data(), len)) return ID;
    bool changed = false;
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK, [](int n) { return isTreeLeaf(n) ? 0 : WALK_LEFT | WALK_RIGHT; },
        [](int) { return true; },
        [&](int n) {
            if (!isOpNode(n, NCMPLX)) return true;
            const int re = TREE.LEFT[n], im = TREE.RIGHT[n];
            // A REAL with a second operand is left alone, and TRCMCX must accept the two parts
            // before Z may replace the node.
            if (!isOpNode(re, NREAL) || !isOpNode(im, NAIMAG) || TREE.RIGHT[re] != 0) return true;
            const int z = TREE.LEFT[re];
            // Only a single-precision Z is what CMPLX gives back.
            if (treeType(z) != TCMPLX || TRCMCX(re, im) == 0) return true;
            treeBecome(n, z);
            changed = true;
            return true;
        });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(MSG_T, MSG_INTERNAL, "BNCXIOMD", -1);
        return ID;
    }
    if (!changed || RUN.ABANDON) return ID;
    int n = 0;
    if (!writeBack(TREE.ROOT, n, tok.data(), pnt.data(), len)) return ID;
    const int id = EXPADD(n, tok.data(), pnt.data());
    return id > 0 ? id : ID;
}

}  // namespace zolt
