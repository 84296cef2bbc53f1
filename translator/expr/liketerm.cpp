/*
 * Merging runs in nested tree walks: TRCOLL picks a topmost sum and stores it in TREE.SUMTOP,
 * TRCLCT takes the terms of that sum in turn, and TRFNDP looks for a partner of the term held in
 * KEY. Products are compared factor by factor, through TRMFDP on the searching side and TRFDPM on
 * the searched side, and both bring the matching factor up to be a direct operand. merge relies on
 * that, since it takes a factor's sibling as the whole coefficient. The pair is merged only after
 * the walk that found it has stopped, and the search then starts afresh.
 */
#include "expr/liketerm.h"

#include <vector>

#include "core/msg.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/runstate.h"
#include "expr/clnsteps.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "expr/exprcmp.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"

namespace zolt {

namespace {

constexpr int MSG_INTERNAL = 41;
constexpr int RESTART_LIMIT = 1000;

// TRFDPM runs inside the walk of TRFNDP, which runs inside those of TRCLCT and TRCOLL, so nested
// walks must not share a stack.
WalkStack collStack;    // TRCOLL
WalkStack factorStack;  // TRFDPM
WalkStack termStack;    // TRMFDP

// The search key: the term being matched.
struct SearchKey {
    int term = 0;
    int variety = 0;
    int pointer = 0;  // a leaf's
    int leftVariety = 0, rightVariety = 0;
    bool leaf = false;
    bool hasRight = false;
} KEY;

// For a leaf, LEFT is compared as a plain number; for an operator the varieties of its operands
// are kept as a quick filter. A right operand that is not positive counts as absent.
void setKey(int term) {
    KEY.term = term;
    KEY.variety = TREE.VARIETY[term];
    KEY.leaf = isTreeLeaf(term);
    KEY.pointer = KEY.leaf ? TREE.LEFT[term] : 0;
    if (!KEY.leaf) {
        const int l = TREE.LEFT[term], r = TREE.RIGHT[term];
        KEY.leftVariety = isTreeNode(l) ? TREE.VARIETY[l] : 0;
        KEY.hasRight = r > 0;
        KEY.rightVariety = r > 0 ? TREE.VARIETY[r] : 0;
    }
}

// Cheap tests reject first and the full subtree comparison is left to TRCMPR. The key node itself
// never matches, so a term cannot be merged with itself.
bool keyMatch(int x) {
    if (x == KEY.term || TREE.VARIETY[x] != KEY.variety || isTreeLeaf(x) != KEY.leaf) return false;
    if (KEY.leaf) return TREE.LEFT[x] == KEY.pointer;
    const int l = TREE.LEFT[x], r = TREE.RIGHT[x];
    if (!isTreeNode(l) || TREE.VARIETY[l] != KEY.leftVariety) return false;
    if ((r > 0) != KEY.hasRight || (r > 0 && TREE.VARIETY[r] != KEY.rightVariety)) return false;
    return TRCMPR(KEY.term, x) != 0;
}


void walkFailed(const char* insert) { MESOUT(walkErrorType(), MSG_INTERNAL, insert, -1); }

// Brings the factor f of product up to be product's left operand.
void bringUp(int f, int product) {
    const int q = TREE.PARENT[f];
    if (q == product) return;
    // No node is allocated. With product (f * a) * b and q = f * a, a takes q's place, q is reused
    // for a * b, and product becomes f * (a * b).
    treeReplace(q, treeSibling(f));
    treeSet(q, NTIMES, TREE.LEFT[product], TREE.RIGHT[product]);
    treeSet(product, NTIMES, f, q);
}

// c op d for two coefficients: computed when both are INTEGER constants,
// else a new node in c's place. With d 0 the second coefficient is 1, and
// the node spare becomes that constant. False when the node does not fit.
bool combineCoefficient(int c, int op, int d, int spare) {
    int a = 0, b = 1;
    if (treeIntConst(c, a) && (d == 0 || treeIntConst(d, b))) {
        // long long keeps the sum of two int values from overflowing; when intConstant has no
        // constant for the result, an operator node is built instead. For 3 * x - x, c is 3 and b
        // stays 1, giving 2.
        const long long v = op == NPLUS ? static_cast<long long>(a) + b : static_cast<long long>(a) - b;
        if (const auto pos = intConstant(v)) {
            TREE.LEFT[c] = *pos;
            return true;
        }
    }
    if (!treeRoom(1)) return false;
    const int n = treeNode(op, 0, 0);
    // The new node takes over c's place before c is hung under it. In x * y + x, c is y and spare
    // the second x, giving x * (y + 1).
    treeReplace(c, n);
    if (spare != 0) treeBecomeLeaf(spare, NCONST, CT_INT_ONE);
    treeSet(n, op, c, spare != 0 ? spare : d);
    return true;
}

// Merges the like terms t and m of the sum at the sum top; false when the
// merge was not made.
bool merge(int t, int m) {
    // The term that remains keeps its own sign, so the other coefficient is added for equal signs
    // and subtracted for opposite ones: a - 5 * x + 2 * x becomes a - 3 * x.
    const int op = TRNEGP(t) == TRNEGP(m) ? NPLUS : NMINUS;
    const int tp = TREE.PARENT[t], mp = TREE.PARENT[m];
    const bool tProd = isOpNode(tp, NTIMES), mProd = isOpNode(mp, NTIMES);
    auto refuse = [] {
        MESOUT(walkErrorType(), MSG_INTERNAL, "TRCLCT", -1);
        return false;
    };
    if (!tProd && !mProd) {
        if (tp == mp) {
            // Both terms hang on one sum node, which itself turns into the result: x + x becomes x
            // * 2 in place, and x - x a constant of the sum's type.
            if (op == NPLUS) {
                TREE.VARIETY[tp] = NTIMES;
                treeBecomeLeaf(m, NCONST, CT_INT_TWO);
            } else {
                treeBecomeLeaf(tp, NCONST, GETONE(0, treeType(TREE.SUMTOP)));
            }
        } else if (op == NPLUS) {
            // Room is tested before the first edit, so a refusal here leaves the sum whole. Node m
            // is then reused as the product 2 * t in t's old place.
            if (!treeRoom(1)) return refuse();
            takeOutOfSum(m);
            treeReplace(t, m);
            treeSet(m, NTIMES, treeLeaf(NCONST, CT_INT_TWO), t);
        } else {
            // Opposite signs cancel, so both terms go: x + a - x leaves a.
            takeOutOfSum(m);
            takeOutOfSum(t);
        }
        return true;
    }
    if (tProd != mProd) {
        const int plain = tProd ? m : t;
        const int factor = tProd ? t : m;
        const int c = treeSibling(factor);
        if (!treeIntConst(c) && !treeRoom(1)) return refuse();
        // The plain term counts as coefficient 1; once out of the sum, its node is free to become
        // that constant if one is needed.
        takeOutOfSum(plain);
        return combineCoefficient(c, op, 0, plain) || refuse();
    }
    // cM is found through m's parent, so both siblings are read before mp is taken out of the sum.
    const int cM = treeSibling(m);
    const int cT = treeSibling(t);
    if (!(treeIntConst(cT) && treeIntConst(cM)) && !treeRoom(1)) return refuse();
    takeOutOfSum(mp);
    return combineCoefficient(cT, op, cM, 0) || refuse();
}

}  // namespace

int TRFDPM(int PRODUCT) {
    Trace trace{"TRFDPM"};
    int found = 0;
    bool own = false;
    const WalkEnd end = walkTree(
        PRODUCT, factorStack,
        [&](int n) {
            if (isOpNode(n, NTIMES)) return WALK_LEFT | WALK_RIGHT;
            if (n == KEY.term) {
                own = true;
                return -1;
            }
            // The walk goes on after a hit because the key itself may still turn up: in x * x the
            // other x can be found first, and own then makes the result 0.
            if (keyMatch(n)) found = n;
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) walkFailed("TRFDPM");
    if (own || found == 0) return 0;
    // Relinking waits until the walk is over, because it changes the nodes the walk passes
    // through.
    bringUp(found, PRODUCT);
    return found;
}

int TRFNDP(int TERM) {
    Trace trace{"TRFNDP"};
    setKey(TERM);
    int match = 0;
    const WalkEnd end = walkTree(
        TREE.SUMTOP, CLW.constStack,
        [&](int n) {
            if (isSumNode(n)) return WALK_LEFT | WALK_RIGHT;
            if (isOpNode(n, NTIMES)) {
                const int saved = KEY.term;
                match = TRFDPM(n);
                setKey(saved);
            } else if (!isConstLeaf(n) && keyMatch(n)) {
                match = n;
            }
            return match != 0 ? -1 : 0;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        walkFailed("TRFNDP");
        return 0;
    }
    return match;
}

void TRMFDP(int& TERM, int& MATCH) {
    Trace trace{"TRMFDP"};
    const int product = TERM;
    MATCH = 0;
    std::vector<int> factors;
    const WalkEnd end = walkTree(
        product, termStack,
        [&](int n) {
            if (isOpNode(n, NTIMES)) return WALK_LEFT | WALK_RIGHT;
            factors.push_back(n);
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        walkFailed("TRMFDP");
        return;
    }
    // TRFNDP can regroup products of the sum, so it is called on the finished list and not during
    // the walk. The first factor with a partner wins.
    for (const int f : factors) {
        const int m = TRFNDP(f);
        if (m != 0) {
            bringUp(f, product);
            TERM = f;
            MATCH = m;
            return;
        }
    }
}

void TRCLCT(int& FLAG) {
    Trace trace{"TRCLCT"};
    FLAG = 0;
    // Each pass makes one merge and searches again: x + x + x becomes x * 2 + x, then x * 3, where
    // the loop ends because no sum is left.
    for (int guard = 0; guard < RESTART_LIMIT && isSumNode(TREE.SUMTOP); ++guard) {
        int t = 0, m = 0;
        const WalkEnd end = walkTree(
            TREE.SUMTOP, TREE.SSTACK,
            [&](int n) {
                if (isSumNode(n)) return WALK_LEFT | WALK_RIGHT;
                int term = n, match = 0;
                if (isOpNode(n, NTIMES))
                    TRMFDP(term, match);
                else if (n != CLW.top && !isConstLeaf(n))
                    match = TRFNDP(n);
                if (match == 0) return 0;
                t = term;
                m = match;
                return -1;
            },
            [](int) { return true; }, [](int) { return true; });
        if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
            walkFailed("TRCLCT");
            return;
        }
        if (t == 0 || !merge(t, m)) return;
        cleanDump("CLCT");
        CLW.changed2 = true;
        CLW.collected = true;
        FLAG = 1;
    }
}

void TRCOLL(int MODE) {
    Trace trace{"TRCOLL"};
    CLW.collected = false;
    for (int restarts = 0; restarts < RESTART_LIMIT; ++restarts) {
        bool again = false;
        const WalkEnd end = walkTree(
            CLW.top, collStack,
            [&](int n) {
                if (isTreeLeaf(n)) return 0;
                const int p = TREE.PARENT[n];
                // A sum directly under another sum only supplies terms to it, so work starts at
                // the topmost node of such a chain.
                if (isSumNode(n) && (n == CLW.top || !isSumNode(p))) {
                    if (MODE <= 0 || treeBaseType(n) == TINT) {
                        TREE.SUMTOP = n;
                        int flag = 0;
                        TRCLCT(flag);
                        // After a merge the nodes on this walk's path may have changed, so it
                        // restarts from CLW.top. That also reaches new sums: x * y + x * y gives x
                        // * (y + y), whose inner sum is merged on a later walk.
                        if (flag != 0) {
                            again = true;
                            return -1;
                        }
                    }
                }
                return isTreeLeaf(n) ? 0 : WALK_LEFT | WALK_RIGHT;
            },
            [](int) { return true; }, [](int) { return true; });
        if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
            walkFailed("TRCOLL");
            return;
        }
        if (!again || RUN.GIVEUP) return;
    }
}

}  // namespace zolt
