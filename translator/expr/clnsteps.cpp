/*
 * Simplifies the expression tree under CLW.top by rewriting its nodes in place: constants are
 * merged, products spread over sums, quotients and functions of constants folded. TRCBCN walks the
 * tree and hands products to TRCBMU and sums to TRCBAD, which drops merged terms through
 * takeOutOfSum; TRMUDV uses TRDSTB to spread a sign it takes out of a divisor. Edits are reported
 * through CLW.changed, which a step lowers to see its own edits and then merges with the earlier
 * state. A walk whose node has left the tree is started again, up to RESTART_LIMIT times.
 */
#include "expr/clnsteps.h"

#include <cstdlib>
#include <vector>

#include "core/constconv.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "expr/exprcmp.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"

namespace zolt {

namespace {

constexpr int MSG_INTERNAL = 41;
constexpr int MSG_DIVIDE_BY_ZERO = 266;
constexpr int RESTART_LIMIT = 1000;  // sweeps started again within one step


// True while n hangs in the tree under the top.
bool attached(int n) {
    if (n == CLW.top) return true;
    const int p = TREE.PARENT[n];
    return isTreeNode(p) && (TREE.LEFT[p] == n || TREE.RIGHT[p] == n);
}


// Widened before abs, because the magnitude of -2147483648 does not fit an int. A constant at or
// above the limit is not collected and stays an ordinary operand.
bool smallTerm(int n, int& v) { return treeIntConst(n, v) && std::abs(static_cast<long long>(v)) < CLN_SUM_LIMIT; }

// The operands below the chain of nodes at top that chain() accepts, left
// before right, those that keep() accepts put in out. False on a link to no
// node or a chain deeper than a tree walk goes, where walkTree stops.
template <class Chain, class Keep>
bool chainOperands(int top, std::vector<int>& out, Chain chain, Keep keep) {
    out.clear();
    if (!isTreeNode(top)) return false;
    // A right operand waits on the stack while the left one is taken apart:
    // at most two entries per level.
    static int node[2 * TREE_STACK + 2], level[2 * TREE_STACK + 2];
    int sp = 1;
    node[1] = top;
    level[1] = 1;
    while (sp > 0) {
        const int n = node[sp], d = level[sp];
        --sp;
        if (!chain(n)) {
            if (keep(n)) out.push_back(n);
            continue;
        }
        // The right child is pushed first, so the left one is popped first: (a + b) + c gives a,
        // b, c.
        for (const int c : {TREE.RIGHT[n], TREE.LEFT[n]}) {
            if (c < 1) continue;
            if (!isTreeNode(c) || d == TREE_STACK) return false;
            node[++sp] = c;
            level[sp] = d + 1;
        }
    }
    return true;
}

// The terms of the sum at top that are INTEGER constants below 2**29, in
// walk order.
bool constantTerms(int top, std::vector<int>& terms) {
    if (!chainOperands(top, terms, isSumNode, [](int n) {
            int v = 0;
            return smallTerm(n, v);
        })) {
        MESOUT(walkErrorType(), MSG_INTERNAL, "TRCBAD", -1);
        return false;
    }
    return true;
}

// The INTEGER constant factors of the product at top, in walk order.
bool constantFactors(int top, std::vector<int>& factors) {
    if (!chainOperands(top, factors, [](int n) { return isOpNode(n, NTIMES); },
                       [](int n) { return treeIntConst(n); })) {
        MESOUT(walkErrorType(), MSG_INTERNAL, "TRCBMU", -1);
        return false;
    }
    return true;
}

int decimalExponent(long long v) {
    int e = 0;
    for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++e;
    return e;
}

// Constant factors combine while the product stays within nine digits.
bool combinable(long long k, long long c) {
    const long long ak = k < 0 ? -k : k, ac = c < 0 ? -c : c;
    if (k == 0 || c == 0) return true;
    if (ak <= 32768 && ac <= 32768) return true;
    // The product is below 10 to the power of this sum, so 9 or less means at most nine digits.
    // 99999 * 1000 passes with 4 + 3 + 2 = 9; 100000 * 1000 comes to 10 and is refused, though its
    // product has nine digits.
    return decimalExponent(k) + decimalExponent(c) + 2 <= 9;
}

void setConstant(int n, int pos) {
    if (TREE.LEFT[n] != pos) {
        TREE.LEFT[n] = pos;
        CLW.changed = true;
    }
}

// Node n takes the place of its parent, which was the step's own node
// (kept in place) or lies below it (relinked).
void liftInto(int parent, int child, int keepInPlace) {
    // The step and the walk hold the step's own node by number, so it takes over the child's
    // contents and keeps that number. Another parent can be unlinked and replaced by the child.
    if (parent == keepInPlace)
        treeBecome(parent, child);
    else
        treeReplace(parent, child);
}

// a ** b for integers; none when it does not fit or has no value.
std::optional<long long> power(long long a, long long b) {
    if (b < 0) {
        if (a == 1) return 1;
        if (a == -1) return b % 2 == 0 ? 1 : -1;
        if (a == 0) return std::nullopt;
        return 0;
    }
    long long r = 1;
    for (long long k = 0; k < b; ++k) {
        // r is within 32 bits before each multiplication, so the 64-bit product with a 32-bit a
        // cannot overflow. With |a| of 2 or more the range test ends the loop within 32 rounds,
        // however large b is.
        r *= a;
        if (r > 2147483647LL || r < -2147483648LL) return std::nullopt;
        if (r == 0 || r == 1) break;
        // Reached only for a = -1 after the first factor, with b - k - 1 factors to go: b = 4
        // leaves 3, an odd number, so the result is 1.
        if (r == -1) return (b - k - 1) % 2 == 0 ? -1 : 1;
    }
    return r;
}

}  // namespace

// Takes NODE out of its sum and gives the node now standing in the place of
// NODE's parent (0 when nothing was done).
int takeOutOfSum(int NODE) {
    // NODE leaves together with its parent P, while S, the other operand of P, stays. The value of
    // NODE is lost here, so a caller merging constants has to add it to another term first.
    if (NODE == CLW.top || !isTreeNode(NODE)) return 0;
    const int P = TREE.PARENT[NODE];
    if (!isSumNode(P)) return 0;
    const bool nodeLeft = TREE.LEFT[P] == NODE;
    const int S = nodeLeft ? TREE.RIGHT[P] : TREE.LEFT[P];
    const int G = P == CLW.top ? 0 : TREE.PARENT[P];
    int result = 0;
    if (isSumNode(G)) {
        const bool pLeft = TREE.LEFT[G] == P;
        const int O = pLeft ? TREE.RIGHT[G] : TREE.LEFT[G];
        const bool gMinus = TREE.VARIETY[G] == NMINUS;
        // ps and po are 1 where S and O count as subtracted in the whole sum. In O - (NODE - S)
        // the two minus signs on S cancel, so both are 0 and G becomes O + S.
        const int ps = ((!pLeft && gMinus) ? 1 : 0) ^ ((nodeLeft && TREE.VARIETY[P] == NMINUS) ? 1 : 0);
        const int po = (pLeft && gMinus) ? 1 : 0;
        // Here S would be a subtracted first operand, which a sum node cannot express. (NODE - S)
        // + O turns into O - S; in (NODE - S) - O the sign goes into a factor of -1.
        if (pLeft && nodeLeft && TREE.VARIETY[P] == NMINUS) {
            if (!gMinus) {
                treeSet(G, NMINUS, O, S);  // other - S
                result = S;
            } else {
                if (!treeRoom(1)) return 0;
                treeSet(P, NTIMES, treeLeaf(NCONST, CT_INT_MINUS_ONE), S);  // (-1 * S) - other
                result = P;
            }
        } else {
            treeReplace(P, S);
            TREE.VARIETY[G] = ps == po ? NPLUS : NMINUS;
            result = S;
        }
    } else if (TREE.VARIETY[P] == NPLUS || !nodeLeft) {
        treeBecome(P, S);
        result = P;
    } else {
        int v = 0;
        std::optional<int> neg;
        // NODE - S leaves -S. A negated constant is tried first, then a swapped difference, as -(b
        // - c) is c - b; only the product with -1 needs a new leaf.
        if (treeIntConst(S, v)) neg = intConstant(-static_cast<long long>(v));
        if (neg) {
            treeBecomeLeaf(P, NCONST, *neg);
        } else if (isOpNode(S, NMINUS)) {
            treeSet(P, NMINUS, TREE.RIGHT[S], TREE.LEFT[S]);
        } else {
            if (!treeRoom(1)) return 0;
            treeSet(P, NTIMES, treeLeaf(NCONST, CT_INT_MINUS_ONE), S);
        }
        result = P;
    }
    cleanDump("RMOV");
    return result;
}

void TRRMOV(int NODE) {
    Trace trace{"TRRMOV"};
    takeOutOfSum(NODE);
}

// Merges the small INTEGER constants of the sum at NODE: the first one absorbs the next, which is
// taken out, until no two are left to merge. The remaining constant is then tidied, a zero being
// dropped where possible and a minus sign moved into the sum. (x + 3) - 4 becomes x + -1 and then
// x - 1.
void TRCBAD(int NODE) {
    Trace trace{"TRCBAD"};
    if (!isSumNode(NODE)) return;
    const bool wasChanged = CLW.changed;
    CLW.changed = false;
    int a = 0, b = 0;
    if (smallTerm(TREE.LEFT[NODE], a) && smallTerm(TREE.RIGHT[NODE], b)) {
        const long long r = TREE.VARIETY[NODE] == NPLUS ? static_cast<long long>(a) + b
                                                        : static_cast<long long>(a) - b;
        treeBecomeLeaf(NODE, NCONST, *intConstant(r));
        cleanDump("CBAD");
        CLW.changed = true;
        return;
    }
    int sumTop = NODE;
    // SUMTOP follows the root of the sum when a removal replaces it; TRCBCN passes its last value
    // on in combineNote.
    TREE.SUMTOP = sumTop;
    // One list serves every call: the step calls nothing that comes back here.
    static std::vector<int> terms;
    // The terms found last still stand while the tree is as it was then.
    bool termsStand = false;
    for (int guard = 0; guard < RESTART_LIMIT; ++guard) {
        if (!constantTerms(sumTop, terms)) break;
        termsStand = true;
        if (terms.size() < 2) break;
        const int K = terms[0], c = terms[1];
        const long long vk = treeIntValue(K), vc = treeIntValue(c);
        // Constants of equal sign in the sum add up, others subtract, and K keeps its own sign: x
        // - 3 - 4 gives K = 7 under its minus, x + 3 - 4 gives K = -1 under its plus.
        const long long nv = TRNEGP(K) == TRNEGP(c) ? vk + vc : vk - vc;
        const auto pos = intConstant(nv);
        if (!pos) break;
        termsStand = false;
        // The terms are gathered anew after this edit, so a merged constant that has grown to
        // CLN_SUM_LIMIT drops out and later terms merge without it.
        TREE.LEFT[K] = *pos;
        CLW.changed = true;
        // Asked before c is unlinked: when c hangs directly under the root, its removal puts r in
        // the root's place.
        const bool underTop = TREE.PARENT[c] == sumTop;
        const int r = takeOutOfSum(c);
        if (r == 0) break;
        if (underTop) sumTop = r;
        TREE.SUMTOP = sumTop;
    }
    if (!(termsStand || constantTerms(sumTop, terms)) || terms.empty()) {
        if (CLW.changed) cleanDump("CBAD");
        CLW.changed = CLW.changed || wasChanged;
        return;
    }
    const int K = terms[0];
    long long v = treeIntValue(K);
    const int P = TREE.PARENT[K];
    if (v == 0) {
        if (K != sumTop) {
            takeOutOfSum(K);
            CLW.changed = true;
        } else if (K != CLW.top && isTreeNode(P)) {
            const int t = TREE.VARIETY[P];
            // The whole sum has come to 0, so the operator above decides: 0 * y, y * 0 and 0 / y
            // are zero, while y / 0 is kept as it stands.
            const bool zeroes = t == NTIMES || (t == NDIVID && TREE.LEFT[P] == K);
            if (P == CLW.top) {
                if (zeroes) {
                    treeBecomeLeaf(P, NCONST, GETONE(0, treeType(P)));
                    CLW.changed = true;
                } else if (t == NPLUS || (t == NMINUS && TREE.RIGHT[P] == K)) {
                    treeBecome(P, treeSibling(K));
                    CLW.changed = true;
                } else {
                    setConstant(K, CT_INT_ZERO);
                }
            } else if (zeroes && isSumNode(TREE.PARENT[P])) {
                takeOutOfSum(P);
                CLW.changed = true;
            } else {
                setConstant(K, CT_INT_ZERO);
            }
        } else {
            setConstant(K, CT_INT_ZERO);
        }
    } else {
        // x + -3 and -3 + x both become x - 3. In -3 - x the constant keeps its sign, as neither a
        // flip nor a swap would absorb it.
        if (v < 0 && K != sumTop && isSumNode(P)) {
            if (TREE.RIGHT[P] == K) {
                TREE.VARIETY[P] = flipSum(TREE.VARIETY[P]);
                v = -v;
                CLW.changed = true;
            } else if (TREE.VARIETY[P] == NPLUS) {
                treeSet(P, NMINUS, TREE.RIGHT[P], K);
                v = -v;
                CLW.changed = true;
            }
        }
        setConstant(K, *intConstant(v));
    }
    if (CLW.changed) cleanDump("CBAD");
    CLW.changed = CLW.changed || wasChanged;
}

// Merges the INTEGER constant factors of the product at NODE, then settles the result: a zero
// wipes out the product, a minus sign is handed to a sum above, and a factor 1 is dropped. NODE
// keeps its number, though it may end as a leaf.
void TRCBMU(int NODE) {
    Trace trace{"TRCBMU"};
    if (!isOpNode(NODE, NTIMES)) return;
    const bool wasChanged = CLW.changed;
    CLW.changed = false;
    static std::vector<int> factors;  // reused as in TRCBAD
    int K = 0;
    // The factors found last still stand while the tree is as it was then.
    bool factorsStand = false;
    for (int guard = 0; guard < RESTART_LIMIT; ++guard) {
        if (!constantFactors(NODE, factors)) break;
        factorsStand = true;
        if (factors.empty()) break;
        K = factors[0];
        const long long k = treeIntValue(K);
        int c = 0;
        // Takes the first later factor that combines with K, not always the next one. With 40000,
        // 30000 and 2 the first pair is refused (4 + 4 + 2 = 10), 40000 * 2 is accepted, and 80000
        // and 30000 remain.
        for (std::size_t i = 1; i < factors.size() && c == 0; ++i)
            if (combinable(k, treeIntValue(factors[i]))) c = factors[i];
        if (c == 0) break;
        factorsStand = false;
        TREE.LEFT[K] = *intConstant(k * treeIntValue(c));
        CLW.changed = true;
        const int Q = TREE.PARENT[c];
        const int O = treeSibling(c);
        if (Q == NODE) {
            treeBecome(NODE, O);
            // NODE has taken over the contents of O. If that was K, the constant now lives in
            // NODE: 3 * 4 ends as NODE holding 12, with no product left to search.
            if (O == K) K = NODE;
            if (isTreeLeaf(NODE)) break;
        } else {
            treeReplace(Q, O);
        }
    }
    if (isTreeLeaf(NODE)) {
        K = treeIntConst(NODE) ? NODE : 0;
    } else if ((factorsStand || constantFactors(NODE, factors)) && !factors.empty()) {
        K = factors[0];
    } else {
        K = 0;
    }
    if (K == 0) {
        if (CLW.changed) cleanDump("CBMU");
        CLW.changed = CLW.changed || wasChanged;
        return;
    }
    long long k = treeIntValue(K);
    // A zero factor makes the whole product zero, in the type of the product and not of K, since
    // the other factors may have another type.
    if (k == 0 && K != NODE) {
        const int type = treeType(NODE);
        if (baseType(type) != TCHAR) {
            treeBecomeLeaf(NODE, NCONST, GETONE(0, type));
            CLW.changed = true;
            cleanDump("CBMU");
            return;
        }
    }
    if (k < 0 && NODE != CLW.top && K != NODE) {
        // Climbs through enclosing products and quotients to the nearest sum, which can take the
        // minus sign, as in a + (x * -3) / y. The top or another operator ends the climb.
        int cur = NODE, A = 0;
        for (int guard = 0; guard <= TREE_MAX; ++guard) {
            if (cur == CLW.top) break;
            const int p = TREE.PARENT[cur];
            if (isSumNode(p)) {
                A = p;
                break;
            }
            if (!isOpNode(p, NTIMES) && !isOpNode(p, NDIVID)) break;
            cur = p;
        }
        if (A != 0) {
            const int C = cur;
            bool moved = false;
            if (TREE.RIGHT[A] == C) {
                TREE.VARIETY[A] = flipSum(TREE.VARIETY[A]);
                moved = true;
            } else if (TREE.VARIETY[A] == NPLUS) {
                // x * -3 + a becomes a - x * 3. The operands change sides under a walk in
                // progress, so restart tells TRCBCN to begin the sweep again.
                treeSet(A, NMINUS, TREE.RIGHT[A], C);
                CLW.restart = true;
                // As left operand of a difference, x * -3 - a becomes (x * 3) * -1 - a. With K =
                // -1 directly under NODE that form is already reached, and building it again would
                // bring back the same tree each time.
                moved = true;
            } else if (!(k == -1 && TREE.PARENT[K] == NODE) && treeRoom(2)) {
                // inner takes over the operator and operands of C, so C can become the outer
                // product and keep its number and its place in the sum.
                const int inner = treeNode(TREE.VARIETY[C], TREE.LEFT[C], TREE.RIGHT[C]);
                if (!isTreeLeaf(inner)) {
                    treeAdopt(TREE.LEFT[inner], inner);
                    if (TREE.RIGHT[inner] > 0) treeAdopt(TREE.RIGHT[inner], inner);
                }
                treeSet(C, NTIMES, inner, treeLeaf(NCONST, CT_INT_MINUS_ONE));
                if (C != NODE) CLW.restart = true;
                moved = true;
            }
            if (moved) {
                k = -k;
                CLW.changed = true;
            }
        }
    }
    if (k == 1 && K != NODE) {
        liftInto(TREE.PARENT[K], treeSibling(K), NODE);
        CLW.changed = true;
    } else {
        setConstant(K, *intConstant(k));
    }
    if (CLW.changed) cleanDump("CBMU");
    CLW.changed = CLW.changed || wasChanged;
}

namespace {
// Reset at the start of each TRCBCN run and filled at its end, so a run cut short by a walk error
// or the give-up flag leaves it as CombineNote{}.
CombineNote combineNote;
}  // namespace

const CombineNote& lastCombineNote() { return combineNote; }

// Combines constants over the whole tree in two sweeps, products first so that their results can
// join the sums: 2 * 3 + 4 becomes 6 + 4 and then 10. The first callback merges and regroups at a
// node, the last one folds MAX, MIN and ABS of constants and handles grouping nodes.
void TRCBCN(int PASS) {
    Trace trace{"TRCBCN"};
    combineNote = CombineNote{};
    const int messagesBefore = cleanMessagesHeld();
    // Every step that changes the tree sets edited; the sum and product steps
    // report theirs through the changed flag, read here around each call.
    bool edited = false, sumTouched = false;
    for (int sweep = 0; sweep < 2; ++sweep) {
        const bool products = sweep == 0;
        for (int restarts = 0; restarts < RESTART_LIMIT; ++restarts) {
            bool again = false;
            const WalkEnd end = walkTree(
                CLW.top, TREE.SSTACK,
                [&](int n) {
                    if (isTreeLeaf(n)) return 0;
                    const int t = TREE.VARIETY[n];
                    auto member = [&](int k) {
                        return isConstLeaf(k) || (products ? isOpNode(k, NTIMES) : isSumNode(k));
                    };
                    const bool ofSweep = products ? t == NTIMES : isSumToken(t);
                    if (ofSweep && (member(TREE.LEFT[n]) || member(TREE.RIGHT[n]))) {
                        const bool wasChanged = CLW.changed;
                        CLW.changed = false;
                        if (products) {
                            CLW.restart = false;
                            TRCBMU(n);
                        } else {
                            TRCBAD(n);
                            sumTouched = true;
                        }
                        edited = edited || CLW.changed;
                        CLW.changed = CLW.changed || wasChanged;
                        if (products) {
                            // The walk cannot go on from a node that has left the tree or whose
                            // surroundings were rearranged, so the sweep starts afresh from
                            // CLW.top.
                            if (CLW.restart || !attached(n)) {
                                again = true;
                                return -1;
                            }
                        } else {
                            if (!attached(n)) {
                                again = true;
                                return -1;
                            }
                        }
                    }
                    // TRCBMU may have turned n into something else, hence the second test. Outside
                    // pass 2 the -1 stays a factor, which can still merge with other constants.
                    if (products && PASS == 2 && isOpNode(n, NTIMES)) {
                        int v = 0, other = 0;
                        if (isConstLeaf(TREE.LEFT[n])) {
                            if (treeIntConst(TREE.LEFT[n], v) && v == -1) other = TREE.RIGHT[n];
                        } else if (treeIntConst(TREE.RIGHT[n], v) && v == -1) {
                            other = TREE.LEFT[n];
                        }
                        if (other != 0) {
                            edited = true;
                            treeSet(n, NUMNUS, other, 0);
                            const int p = TREE.PARENT[n];
                            if (isOpNode(p, NABS) || isOpNode(p, 1701)) treeBecome(n, other);
                        }
                    }
                    if (isOpNode(n, NMINUS) && isSumNode(TREE.RIGHT[n])) {
                        // a - (b + c) is (a - c) - b; a - (b - c) is (a + c) - b.
                        const int r = TREE.RIGHT[n];
                        // The operands are read before treeSet overwrites the links of r, which is
                        // reused as the inner sum. 10 - (x - 3) becomes (10 + 3) - x, bringing the
                        // constants together.
                        const int a = TREE.LEFT[n], b = TREE.LEFT[r], c = TREE.RIGHT[r];
                        edited = true;
                        treeSet(r, flipSum(TREE.VARIETY[r]), a, c);
                        treeSet(n, NMINUS, r, b);
                    }
                    return isTreeLeaf(n) ? 0 : WALK_LEFT | WALK_RIGHT;
                },
                [](int) { return true; },
                [&](int n) {
                    if (isTreeLeaf(n)) return true;
                    const int t = TREE.VARIETY[n];
                    const int l = TREE.LEFT[n], r = TREE.RIGHT[n];
                    int a = 0, b = 0;
                    if ((t == NMAX || t == NMIN) && treeIntConst(l, a) && treeIntConst(r, b)) {
                        const bool first = t == NMAX ? a >= b : a <= b;
                        treeBecomeLeaf(n, NCONST, first ? TREE.LEFT[l] : TREE.LEFT[r]);
                        CLW.changed = true;
                        edited = true;
                    } else if ((t == NABS || t == 1701) && r == 0 && treeIntConst(l, a)) {
                        if (const auto c = intConstant(std::abs(static_cast<long long>(a)))) {
                            treeBecomeLeaf(n, NCONST, *c);
                            CLW.changed = true;
                            edited = true;
                        }
                    } else if (PASS == 2 && CLW.collected && t == NDIVID &&
                               (n == CLW.top || TREE.VARIETY[TREE.PARENT[n]] != TK_KEEPPAREN)) {
                        // A quotient already under a grouping node is not wrapped twice. The
                        // wrapper stands above n, so CLW.top has to move up when n was the top.
                        int wrapped = n;
                        edited = true;
                        TREINS(wrapped, TK_KEEPPAREN);
                        if (n == CLW.top && wrapped != n) CLW.top = wrapped;
                    } else if (t == TK_KEEPPAREN && isTreeNode(l) && isTreeLeaf(l)) {
                        edited = true;
                        treeBecome(n, l);
                    }
                    return true;
                });
            if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
                MESOUT(MSG_T, MSG_INTERNAL, "TRCBCN", -1);
                return;
            }
            if (RUN.GIVEUP) return;
            if (!again) break;
            edited = true;
        }
    }
    // A run that held a message does not count as unchanged, even if the tree came through as it
    // was.
    combineNote.unchanged = !edited && cleanMessagesHeld() == messagesBefore;
    combineNote.sumTopSet = sumTouched;
    combineNote.sumTop = TREE.SUMTOP;
}

// Multiplies out INTEGER products over sums, (a + b) * c to a * c + b * c, pass after pass until
// one changes nothing. It stops once the node count reaches CLN_DISTRIBUTE_NODES, keeping the
// splits made so far.
void TRDSTB() {
    Trace trace{"TRDSTB"};
    const int top = CLW.top;
    if (isOpNode(top, NTIMES)) {
        const int l = TREE.LEFT[top], r = TREE.RIGHT[top];
        if (isOpNode(r, NTIMES) && isOpNode(TREE.RIGHT[r], NTIMES)) return;
        if (!isOpNode(r, NTIMES) && isOpNode(l, NTIMES) && isOpNode(TREE.LEFT[l], NTIMES)) return;
    }
    for (int pass = 0; pass < RESTART_LIMIT; ++pass) {
        bool changed = false;
        bool failed = false;
        // Uses a stack of its own, because quotient runs this step from inside the walk of TRMUDV,
        // which is still using TREE.SSTACK.
        const WalkEnd end = walkTree(
            top, CLW.constStack,
            [&](int n) {
                if (TREE.NODCNT >= CLN_DISTRIBUTE_NODES) return -1;
                if (isTreeLeaf(n)) return 0;
                if (TREE.VARIETY[n] == NUMNUS && treeBaseType(n) == TINT) {
                    const int p = TREE.PARENT[n];
                    const bool keep = isOpNode(p, NEXPON) || (isOpNode(p, NDIVID) && TREE.RIGHT[p] == n);
                    if (!keep && treeRoom(1)) {
                        // -(a + b) turns into (a + b) * -1, which the product rule below splits in
                        // the same visit into a * -1 + b * -1.
                        treeSet(n, NTIMES, TREE.LEFT[n], treeLeaf(NCONST, CT_INT_MINUS_ONE));
                        changed = true;
                    }
                }
                if (isOpNode(n, NUPLUS)) {
                    treeBecome(n, TREE.LEFT[n]);
                    changed = true;
                    if (isTreeLeaf(n)) return 0;
                }
                if (isOpNode(n, NTIMES) && (isSumNode(TREE.LEFT[n]) || isSumNode(TREE.RIGHT[n])) &&
                    treeBaseType(n) == TINT) {
                    const bool sumLeft = isSumNode(TREE.LEFT[n]);
                    const int S = sumLeft ? TREE.LEFT[n] : TREE.RIGHT[n];
                    const int F = sumLeft ? TREE.RIGHT[n] : TREE.LEFT[n];
                    if (!treeRoom(1)) return -1;
                    int copy = 0;
                    const bool wasGivenUp = RUN.GIVEUP;
                    TRCOPY(F, copy);
                    // TRCOPY may use up nodes, so room for M is tested again. S and n are not
                    // touched before this point, so a failed copy leaves the product whole.
                    if (copy == 0 || (RUN.GIVEUP && !wasGivenUp) || !treeRoom(1)) {
                        failed = true;
                        return -1;
                    }
                    const int op = TREE.VARIETY[S], a = TREE.LEFT[S], b = TREE.RIGHT[S];
                    const int M = treeNode(NTIMES, 0, 0);
                    if (sumLeft) {
                        // S is reused for the first product and M holds the second. F can hang
                        // under one parent only, so the other product gets the copy.
                        treeSet(S, NTIMES, a, F);
                        treeSet(M, NTIMES, b, copy);
                    } else {
                        treeSet(S, NTIMES, copy, a);
                        treeSet(M, NTIMES, F, b);
                    }
                    treeSet(n, op, S, M);
                    changed = true;
                    cleanDump("DSTB");
                }
                return WALK_LEFT | WALK_RIGHT;
            },
            [](int) { return true; }, [](int) { return true; });
        if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
            MESOUT(walkErrorType(), MSG_INTERNAL, "TRDSTB", -1);
            return;
        }
        if (changed) CLW.changed = true;
        // A split can put a sum under a product the walk has already passed: in (a * (b + c)) * d
        // the inner split gives the top a sum to multiply out in the next pass.
        if (!changed || failed || end == WalkEnd::Stopped) return;
    }
}

namespace {

// Runs the distribution with n as the top.
void distributeAt(int n) {
    const int saved = CLW.top;
    CLW.top = n;
    TRDSTB();
    CLW.top = saved;
}

// The quotient rules at an NDIVID node n; true when n was rewritten.
bool quotient(int n) {
    const int a = TREE.LEFT[n], b = TREE.RIGHT[n];
    if (isConstLeaf(a) && (TREE.LEFT[a] == CT_INT_ZERO || TREE.LEFT[a] == CT_REAL_ZERO)) {
        treeBecomeLeaf(n, NCONST, TREE.LEFT[a]);
        return true;
    }
    if (isOpNode(a, NTIMES)) {
        for (const int o : {TREE.RIGHT[a], TREE.LEFT[a]}) {
            if (TRCMPR(o, b) != 0) {
                const int other = o == TREE.LEFT[a] ? TREE.RIGHT[a] : TREE.LEFT[a];
                // (x * b) / b becomes x only if x has the type of b; with an INTEGER x and a REAL
                // b the result would change type.
                if (treeType(other) == treeType(b)) {
                    treeBecome(n, other);
                    return true;
                }
                break;
            }
        }
    }
    int v = 0, u = 0;
    if (treeIntConst(b, v)) {
        if (v == 1) {
            treeBecome(n, a);
            return true;
        }
        if (v == -1) {
            if (isOpNode(a, NMINUS)) {
                treeSet(n, NMINUS, TREE.RIGHT[a], TREE.LEFT[a]);
                return true;
            }
            if (!treeRoom(1)) return false;
            treeSet(n, NTIMES, a, treeLeaf(NCONST, CT_INT_MINUS_ONE));
            distributeAt(n);
            return true;
        }
        if (v != 0 && treeIntConst(a, u)) {
            // v is not 0, 1 or -1 here, so the quotient fits an int; it truncates toward zero, -7
            // / 2 giving -3.
            treeBecomeLeaf(n, NCONST, ECINT(u / v));
            return true;
        }
        return false;
    }
    if (isOpNode(b, NUMNUS)) {
        const int e = TREE.LEFT[b];
        // a / (-e) becomes (-a) / e. Moving e up to n first frees node b to hold a * -1.
        TREE.RIGHT[n] = e;
        treeAdopt(e, n);
        if (isOpNode(a, NMINUS)) {
            treeSet(a, NMINUS, TREE.RIGHT[a], TREE.LEFT[a]);
        } else {
            if (!treeRoom(1)) return true;
            treeSet(b, NTIMES, a, treeLeaf(NCONST, CT_INT_MINUS_ONE));
            TREE.LEFT[n] = b;
            treeAdopt(b, n);
            distributeAt(b);
        }
        return true;
    }
    return false;
}

}  // namespace

// Applies the quotient rules throughout the tree and folds NCMPLX nodes of constants. A cancelled
// divisor takes its node out of the tree, so the walk starts again until one gets through without
// a cancellation.
void TRMUDV() {
    Trace trace{"TRMUDV"};
    for (int restarts = 0; restarts < RESTART_LIMIT; ++restarts) {
        bool again = false;
        const WalkEnd end = walkTree(
            CLW.top, TREE.SSTACK,
            [&](int n) {
                if (isTreeLeaf(n)) return 0;
                if (isOpNode(n, NDIVID) && quotient(n)) CLW.changed = true;
                if (isTreeLeaf(n)) return 0;
                // Cancels (x / o) * o to x. Integer division does not give that in general, as 7 /
                // 2 * 2 is 6, so it happens only while CLW.divisorCancel is set.
                if (CLW.divisorCancel && isOpNode(n, NDIVID) && n != CLW.top) {
                    const int p = TREE.PARENT[n];
                    if (isOpNode(p, NTIMES)) {
                        const int o = TREE.LEFT[p] == n ? TREE.RIGHT[p] : TREE.LEFT[p];
                        if (TRCMPR(o, TREE.RIGHT[n]) != 0) {
                            liftInto(p, TREE.LEFT[n], CLW.top);
                            CLW.changed = true;
                            again = true;
                            return -1;
                        }
                    }
                }
                if (isOpNode(n, TK_KEEPPAREN) && treeBaseType(CLW.top) == TINT) {
                    treeBecome(n, TREE.LEFT[n]);
                    CLW.changed = true;
                }
                return isTreeLeaf(n) ? 0 : WALK_LEFT | WALK_RIGHT;
            },
            [](int) { return true; },
            [](int n) {
                if (!isOpNode(n, NCMPLX)) return true;
                const int l = TREE.LEFT[n], r = TREE.RIGHT[n];
                auto numeric = [](int k) {
                    if (!isConstLeaf(k) || !ctInRange(TREE.LEFT[k])) return false;
                    const int b = baseType(ctType(TREE.LEFT[k]));
                    return b == TINT || b == TREAL || b == TDBLPR;
                };
                if (numeric(l) && (r == 0 || numeric(r))) {
                    treeBecomeLeaf(n, NCONST, GETCC(TREE.LEFT[l], r == 0 ? 0 : TREE.LEFT[r]));
                    CLW.changed = true;
                }
                return true;
            });
        if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
            MESOUT(MSG_W, MSG_INTERNAL, "TRMUDV", -1);
            return;
        }
        if (!again || RUN.GIVEUP) return;
    }
}

namespace {


// The value of a function node of constants; none when it does not fold.
std::optional<long long> foldFunction(int n) {
    const int t = TREE.VARIETY[n];
    const int l = TREE.LEFT[n], r = TREE.RIGHT[n];
    int a = 0, b = 0;
    const bool one = r == 0 && treeIntConst(l, a);
    // A right operand that is an argument link makes both conditions false, so such a node is left
    // unfolded.
    const bool two = r > 0 && !isOpNode(r, TK_ARGLINK) && treeIntConst(l, a) && treeIntConst(r, b);
    if (tokenIn(t, {NIABS, NABS, 1701, 1842}) && one) return std::abs(static_cast<long long>(a));
    if (tokenIn(t, {NMOD, 1771}) && two) {
        if (b == 0) {
            MESOUT(MSG_S, MSG_DIVIDE_BY_ZERO, "MOD", -1);
            return std::nullopt;
        }
        // The case of -1 is split off because -2147483648 % -1 overflows in C++. Otherwise the
        // sign follows the dividend: -7 and 3 give -1.
        return b == -1 ? 0 : a % b;
    }
    if (tokenIn(t, {NISIGN, NSIGN, 1789, 1847}) && two) {
        const long long m = std::abs(static_cast<long long>(a));
        return b < 0 ? -m : m;
    }
    if (tokenIn(t, {NMAX, NMAX0, 1762, 1848}) && two) return a >= b ? a : b;
    if (tokenIn(t, {NMIN, NMIN0}) && two) return a <= b ? a : b;
    if (t == NEXPON && two) {
        if (a == 0 && b == 0) return 1;
        return power(a, b);
    }
    // A length folds only in PHASE_SPEC. For an identifier, Dlen has to be the position of an
    // INTEGER constant; another length leaves the node unfolded.
    if (tokenIn(t, {NLEN, 1752}) && r == 0 && RUN.PHASE == PHASE_SPEC && isTreeNode(l) && isTreeLeaf(l)) {
        const int p = TREE.LEFT[l];
        if (TREE.VARIETY[l] == NIDENT && p >= 1 && p <= SYM_LAST && baseType(SYM.Ty[p]) == TCHAR) {
            const int d = SYM.Dlen[p];
            if (d > 0 && ctInRange(d) && ctIsInt(d)) return ctValue(d);
        } else if (TREE.VARIETY[l] == NCONST && ctInRange(p) && baseType(ctType(p)) == TCHAR) {
            return CHARCNT(p);
        }
    }
    return std::nullopt;
}

}  // namespace

// Folds functions of constants from the innermost outwards: MOD(ABS(-7), 4) becomes MOD(7, 4) and
// then 3. A value for which intConstant gives no position leaves its node as it was.
void TRFUNC() {
    Trace trace{"TRFUNC"};
    const WalkEnd end = walkTree(
        CLW.top, TREE.SSTACK, [](int n) { return isTreeLeaf(n) ? 0 : WALK_LEFT | WALK_RIGHT; },
        [](int) { return true; },
        [](int n) {
            if (isTreeLeaf(n)) return true;
            const auto v = foldFunction(n);
            if (!v) return true;
            const auto pos = intConstant(*v);
            if (!pos) return true;
            treeBecomeLeaf(n, NCONST, *pos);
            if (*v != 0) CLW.changed = true;
            return true;
        });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) MESOUT(MSG_T, MSG_INTERNAL, "TRFUNC", -1);
}

}  // namespace zolt
