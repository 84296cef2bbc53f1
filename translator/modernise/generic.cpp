/*
 * Resolves generic names, defined operators and overloaded intrinsic operators to specific
 * procedures and rewrites expressions to call them. F90XREPL turns an expression into a tree,
 * visits it children first, asks F90XFACE for the specific behind each reference and stores the
 * changed tree as a new expression. F90XFACE describes the actual arguments through GETTDR and
 * compares them with the dummies of each specific in list order, going to F90XFAC2 when an
 * argument has a keyword. The passes share the global TREE tables, so a tree must stay in place
 * until its walk has ended and TRETRV has read it back.
 */
#include "modernise/generic.h"

#include <array>
#include <vector>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "expr/rpnconv.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "core/iftab.h"
#include "scalarise/ascf8x.h"
#include "modernise/rewrites.h"

namespace zolt {

namespace {

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

// Relies on the operator tokens from NPLUS to NNEQV having consecutive codes.
bool intrinsicOperator(int t) { return t >= NPLUS && t <= NNEQV; }

// The dummy list of a specific: tokens and symbols from 1.
struct Dummies {
    int n = 0;
    int tok[SFTB_MAX + 1];
    int pnt[SFTB_MAX + 1];
    Dummies(int proc, bool original) {
        // Without an original list the current one serves. firstMatch asks for the original list,
        // F90XFAC2 for the current one.
        const int list = original && SYM.Orgarl[proc] > 0 ? SYM.Orgarl[proc] : SYM.Ptkd[proc];
        if (list > 0) SFTGET(list, tok, pnt, n);
    }
    // Gives 0 for a position outside the list and for an entry that is not an identifier. Callers
    // pass the result to validSym or fits, which reject 0, so such an entry can neither take an
    // argument nor count as optional.
    int symbol(int k) const { return k >= 1 && k <= n && tok[k] == NIDENT ? pnt[k] : 0; }
};

// A dummy whose kind is not KARRAY can still carry the array bit; its Commn word is then an index
// into ADTAB, checked against the table's range before use. Anything else has rank 0.
int dummyRank(int d) {
    if (SYM.Kd[d] == KARRAY) return symbolRank(d);
    const int a = SYM.Commn[d];
    if (symBit(3, d, BS3ARRAY) && a >= 1 && a <= ADTAB_MAX) return NDIM(a);
    return 0;
}

// The actual argument's derived type is the dummy's type.
bool sameDerived(int derived, int d) {
    // Two different symbols still name the same type when their Dlen words are equal. A Dlen of 0
    // is excluded, or two symbols without that word would pass as one type.
    const int t = SYM.Strcu[d];
    if (derived == t) return true;
    return validSym(derived) && validSym(t) && SYM.Dlen[derived] != 0 && SYM.Dlen[derived] == SYM.Dlen[t];
}

// The match is exact: no type conversion is tried, and an array does not fit a scalar dummy. The
// derived type counts only for TDERIV.
bool fits(int d, int type, int derived, int rank) {
    if (!validSym(d) || SYM.Ty[d] != type || dummyRank(d) != rank) return false;
    return type != TDERIV || sameDerived(derived, d);
}

// The specifics of an interface entry.
struct Specifics {
    // Stays 0 for an entry outside IFTAB or without a list, so loops over the specifics then do
    // nothing.
    int n = 0;
    int tok[SFTB_MAX + 1];
    int pnt[SFTB_MAX + 1];
    explicit Specifics(int entry) {
        if (entry >= 1 && entry <= IFTAB_MAX && IFTAB.Lst[entry] > 0) SFTGET(IFTAB.Lst[entry], tok, pnt, n);
    }
};

// The argument descriptions of one reference.
struct Args {
    int n = 0;
    // Parallel arrays from index 0, cleared at the start because GETTDR leaves its outputs alone
    // when the node is not valid.
    std::array<int, XFACE_ARGS> type{}, derived{}, rank{}, keyword{};
    bool keywords = false;
    bool full = false;
    void add(int node, int key) {
        // Further arguments are dropped and the message is given once. F90XFACE tests full and
        // gives up, so a cut-off list is not matched.
        if (n >= XFACE_ARGS) {
            if (!full) MESOUT(MSG_F, 11, "F90XFACE-ARGS", -1);
            full = true;
            return;
        }
        GETTDR(-node, type[n], derived[n], rank[n]);
        keyword[n] = key;
        if (key != 0) keywords = true;
        ++n;
    }
    // An argument node: a keyword form is described by its value.
    void argument(int node) {
        // The left child holds the keyword and the right one the value. A keyword that is not a
        // leaf yields key 0, which makes the argument positional.
        if (TREE.VARIETY[node] == TK_KEYARG && isTreeNode(TREE.LEFT[node]) && isTreeNode(TREE.RIGHT[node])) {
            const int key = TREE.LEFT[node];
            add(TREE.RIGHT[node], isTreeLeaf(key) ? TREE.LEFT[key] : 0);
            return;
        }
        add(node, 0);
    }
};

// The arguments under a call's RIGHT: none, one, or a chain of links.
void chainArguments(int node, Args& a) {
    // A link holds one argument on the left and the rest on the right, and the last right child
    // may be an argument itself: link(a, link(b, c)) gives a, b, c. The step count ends the loop
    // should the links form a cycle.
    for (int steps = 0; isTreeNode(node) && steps <= TREE_MAX; ++steps) {
        if (TREE.VARIETY[node] != TK_ARGLINK) {
            a.argument(node);
            return;
        }
        if (isTreeNode(TREE.LEFT[node])) a.argument(TREE.LEFT[node]);
        node = TREE.RIGHT[node];
    }
}

void describe(int node, Args& a) {
    const int t = TREE.VARIETY[node];
    // A unary operator has its operand on the left and no right child, so it gives one argument. A
    // call keeps its name on the left, hence only the right side is described below.
    if (intrinsicOperator(t)) {
        if (isTreeNode(TREE.LEFT[node])) a.argument(TREE.LEFT[node]);
        if (TREE.RIGHT[node] >= 1) a.argument(TREE.RIGHT[node]);
    } else if (t == TK_BINDEFOP || t == TK_UNDEFOP || t == TK_FUNCREF) {
        chainArguments(TREE.RIGHT[node], a);
    }
}

// The first specific that fits wins, so the order of the interface list decides between several
// candidates.
int firstMatch(const Specifics& sp, int count, const int* types, const int* derived, const int* ranks) {
    for (int i = 1; i <= sp.n; ++i) {
        const int proc = sp.pnt[i];
        if (sp.tok[i] != NIDENT || !validSym(proc)) continue;
        const Dummies d(proc, true);
        if (d.n < count) continue;
        bool ok = true;
        for (int k = 0; ok && k < count; ++k) ok = fits(d.symbol(k + 1), types[k], derived[k], ranks[k]);
        // Dummies beyond the arguments must be optional. With count 2 and three dummies, the loop
        // above checks dummies 1 and 2, and this one starts at k = 3.
        for (int k = count + 1; ok && k <= d.n; ++k) ok = validSym(d.symbol(k)) && symBit(1, d.symbol(k), BS1OPTN);
        if (ok) return proc;
    }
    return 0;
}

}  // namespace

// A negative ARG is a node of the tree now in TREE, a positive one an expression id for which a
// tree is built here. The outputs stay unset when ARG is 0 or yields no valid node, so callers
// must give them values first.
void GETTDR(int ARG, int& TYPE, int& DERIVED, int& RANK) {
    if (ARG == 0) return;
    int node = -ARG;
    const int root = TREE.ROOT, count = TREE.NODCNT;
    if (ARG > 0) {
        int tok[RPN_MAX + 2], pnt[RPN_MAX + 2], n = 0;
        EXPOUT(ARG, tok, pnt, n);
        if (n < 1) return;
        TREBLD(tok, pnt, n, -count);
        node = TREE.ROOT;
    }
    if (!isTreeNode(node)) return;
    int array = 0;
    TREETV(node, TYPE, array);
    DERIVED = 0;
    RANK = 0;
    // A named operand gives its derived type and its rank.
    int leaf = node;
    while (TREE.VARIETY[leaf] == TK_KEEPPAREN && isTreeNode(TREE.LEFT[leaf])) leaf = TREE.LEFT[leaf];
    if (isTreeLeaf(leaf) && TREE.VARIETY[leaf] == NIDENT && validSym(TREE.LEFT[leaf])) {
        const int s = TREE.LEFT[leaf];
        // DERIVED is known only for a named operand; for any other expression it stays 0, even
        // when TYPE is TDERIV.
        if (TYPE == TDERIV) DERIVED = SYM.Strcu[s];
        RANK = symbolRank(s);
    } else {
        int status = 0;
        RANK = ASRANK(nullptr, nullptr, 0, -node, status);
        if (status != SHAPE_OK && status != SHAPE_UNPROVED) RANK = 0;
        // The walk takes function results for scalars: an array-valued
        // operand it cannot rank counts as rank 1.
        if (RANK == 0 && array != 0) RANK = 1;
    }
    // The caller may be walking a tree of its own: its root is put back, and resetting the node
    // count gives up the nodes built for an expression id.
    TREE.ROOT = root;
    if (ARG > 0) TREE.NODCNT = count;
}

// Positional arguments take the dummy at their own position, keyword arguments the free dummy of
// that name. A specific is chosen when each argument has found a dummy and the dummies left over
// are optional.
int F90XFAC2(const int* TYPES, const int* DERIVED, const int* RANKS, const int* KEYWORDS, int COUNT, int ENTRY) {
    Trace trace{"F90XFAC2"};
    const Specifics sp(ENTRY);
    for (int i = 1; i <= sp.n; ++i) {
        const int proc = sp.pnt[i];
        if (sp.tok[i] != NIDENT || !validSym(proc)) continue;
        const Dummies d(proc, false);
        if (d.n < COUNT) continue;
        // Ends the whole search rather than skipping this specific, since used has slots only up
        // to XFACE_USED.
        if (d.n > XFACE_USED) {
            MESOUT(MSG_F, 11, "F90XFAC2-USED", -1);
            return 0;
        }
        // Indexed by dummy position from 1; holds the number of the argument that took the dummy,
        // 0 while it is free.
        std::array<int, XFACE_USED + 1> used{};
        bool ok = true;
        for (int k = 0; ok && k < COUNT; ++k) {
            if (KEYWORDS[k] == 0) {
                const int dm = d.symbol(k + 1);
                // The slot may already belong to an earlier keyword argument; taking it twice
                // would give one dummy two values.
                ok = used[k + 1] == 0 && fits(dm, TYPES[k], DERIVED[k], RANKS[k]);
                if (ok) used[k + 1] = k + 1;
                continue;
            }
            ok = false;
            for (int j = 1; j <= d.n && !ok; ++j) {
                const int dm = d.symbol(j);
                // Names are compared through Npnt because the keyword and the dummy may be
                // different symbols. A taken dummy is passed over, so a repeated keyword finds no
                // place and the specific is rejected.
                if (used[j] != 0 || !validSym(dm) || !validSym(KEYWORDS[k]) || SYM.Npnt[dm] != SYM.Npnt[KEYWORDS[k]] ||
                    SYM.Ty[dm] != TYPES[k])
                    continue;
                // The name and type already agree here, so a wrong rank settles it: leaving the
                // loop with ok false rejects this specific.
                if (dummyRank(dm) != RANKS[k]) break;
                if (TYPES[k] == TDERIV && (!validSym(DERIVED[k]) || SYM.Dlen[DERIVED[k]] != SYM.Dlen[SYM.Strcu[dm]])) break;
                used[j] = k + 1;
                ok = true;
            }
        }
        // For a positional first argument and a second whose keyword names dummy 3 of 3, used[1]
        // is 1, used[2] is 0 and used[3] is 2, so dummy 2 must be optional.
        for (int j = 1; ok && j <= d.n; ++j)
            if (used[j] == 0) ok = validSym(d.symbol(j)) && symBit(1, d.symbol(j), BS1OPTN);
        if (ok) return proc;
    }
    return 0;
}

int F90XFACE(int ENTRY, int NODE, const int* TYPES, const int* DERIVED, const int* RANKS) {
    Trace trace{"F90XFACE"};
    const Specifics sp(ENTRY);
    if (sp.n == 0) return 0;
    // The described form. NODE 0 means no arguments: the three arrays are not read, and a specific
    // matches if all its dummies are optional.
    if (NODE <= 0) return firstMatch(sp, -NODE, TYPES, DERIVED, RANKS);
    Args a;
    describe(NODE, a);
    if (a.full) return 0;
    if (a.keywords) return F90XFAC2(a.type.data(), a.derived.data(), a.rank.data(), a.keyword.data(), a.n, ENTRY);
    const int found = firstMatch(sp, a.n, a.type.data(), a.derived.data(), a.rank.data());
    // Without keywords, a failed match is reported only if some argument has a derived type; the
    // first such argument supplies the symbol for the message.
    if (found == 0) {
        for (int k = 0; k < a.n; ++k) {
            if (a.type[k] != TDERIV) continue;
            MESOUT(MSG_S, 445, " ", a.derived[k]);
            break;
        }
    }
    return found;
}

namespace {

// The post-order of the tree under ROOT; false when deeper than the walk
// allows or a link is broken.
bool postOrder(std::vector<int>& order) {
    // An explicit stack used from index 1. The state tells how far a node has come: 0 before its
    // left child, 1 before its right child, 2 when it is ready to be listed.
    std::array<int, XREPL_STACK + 1> node{}, state{};
    int depth = 1;
    node[1] = TREE.ROOT;
    state[1] = 0;
    while (depth > 0) {
        const int n = node[depth];
        if (!isTreeNode(n)) return false;
        const bool leaf = isTreeLeaf(n);
        int child = 0;
        if (!leaf && state[depth] == 0) {
            state[depth] = 1;
            child = TREE.LEFT[n];
        } else if (!leaf && state[depth] == 1) {
            state[depth] = 2;
            child = TREE.RIGHT[n];
        } else {
            order.push_back(n);
            --depth;
            continue;
        }
        // An absent child pushes nothing; the node stays on top and its advanced state moves it on
        // in the next round.
        if (child < 1) continue;
        if (++depth > XREPL_STACK) return false;
        node[depth] = child;
        state[depth] = 0;
    }
    return true;
}

// Puts NODE where its kept-parentheses parent stood.
void dropParentheses(int node) {
    // A function reference needs no parentheses to keep its operands together: (a+b)*c becomes
    // f(a,b)*c. Only the nearest enclosing pair is removed.
    const int p = TREE.PARENT[node];
    if (!isTreeNode(p) || TREE.VARIETY[p] != TK_KEEPPAREN) return;
    const int g = TREE.PARENT[p];
    if (g == TREE_ROOT_PARENT || !isTreeNode(g)) {
        TREE.ROOT = node;
        TREE.PARENT[node] = TREE_ROOT_PARENT;
    } else {
        if (TREE.LEFT[g] == p) TREE.LEFT[g] = node;
        if (TREE.RIGHT[g] == p) TREE.RIGHT[g] = node;
        TREE.PARENT[node] = g;
    }
    // The parent comes later in the post-order list, and F90XREPL skips nodes whose VARIETY is 0.
    TREE.VARIETY[p] = 0;
}

// A generic call left unresolved becomes the intrinsic of its name.
bool toIntrinsic(int node, int name) {
    const int code = INTRNF(name);
    if (code == 0) return false;
    // Codes up to 165 are translated by f77Token; higher ones already serve as the token.
    const int token = code <= 165 ? f77Token(code) : code;
    if (token == 0) return false;
    const int args = TREE.RIGHT[node];
    TREE.VARIETY[node] = token;
    if (!isTreeNode(args)) {
        TREE.LEFT[node] = 0;
        TREE.RIGHT[node] = 0;
    } else if (TREE.VARIETY[args] == TK_ARGLINK) {
        TREE.LEFT[node] = TREE.LEFT[args];
        TREE.RIGHT[node] = TREE.RIGHT[args];
        TREE.PARENT[TREE.LEFT[args]] = node;
        if (isTreeNode(TREE.RIGHT[args])) TREE.PARENT[TREE.RIGHT[args]] = node;
        TREE.VARIETY[args] = 0;
    } else {
        TREE.LEFT[node] = args;
        TREE.RIGHT[node] = 0;
    }
    return true;
}

bool hasFunctionReference(const int* tok, int n) {
    for (int k = 1; k <= n; ++k)
        if (tok[k] == TK_FUNCREF) return true;
    return false;
}

// Replaces the references of node n; false after a fatal message.
bool replaceNode(int n, int& status) {
    const int t = TREE.VARIETY[n];
    int entry = 0, nameLeaf = 0;
    if (intrinsicOperator(t)) {
        entry = F90XTFND(IF_OPERATOR, t);
    } else if (t == TK_BINDEFOP || t == TK_UNDEFOP || t == TK_FUNCREF) {
        nameLeaf = TREE.LEFT[n];
        if (!isTreeNode(nameLeaf)) return true;
        const int name = TREE.LEFT[nameLeaf];
        if (!validSym(name)) return true;
        // A function name without the generic bit already stands for one procedure.
        if (t == TK_FUNCREF && !symBit(1, name, BS1GENRC)) return true;
        entry = F90XTFND(t == TK_FUNCREF ? IF_GENERIC : IF_USEROP, name);
    }
    if (entry == 0) return true;
    // With a positive node F90XFACE describes the arguments itself and does not read the three
    // arrays.
    const int specific = F90XFACE(entry, n, nullptr, nullptr, nullptr);
    // An operator with no matching specific keeps its form. A generic function may still be an
    // intrinsic of that name; failing that, a warning is given and the reference stays.
    if (specific <= 0) {
        if (t == TK_FUNCREF) {
            const int name = TREE.LEFT[nameLeaf];
            if (!toIntrinsic(n, name)) MESOUT(MSG_W, 476, " ", name);
        }
        return true;
    }
    if (t == TK_FUNCREF || t == TK_BINDEFOP || t == TK_UNDEFOP) {
        TREE.VARIETY[n] = TK_FUNCREF;
        TREE.LEFT[nameLeaf] = specific;
        // A defined operator's operands: whole arrays as their names.
        if (t != TK_FUNCREF && UTCLSTMY(TREE.RIGHT[n]) != 0) status = -1;
    } else {
        const bool binary = TREE.RIGHT[n] >= 1;
        // Tested before any link changes: a binary operator needs a name leaf and an argument
        // link, a unary one only the leaf.
        if (TREE.NODCNT + (binary ? 2 : 1) > TREE_MAX) {
            MESOUT(MSG_F, 11, "F90XREPL", 0);
            status = -6;
            return false;
        }
        const int leaf = ++TREE.NODCNT;
        TREE.VARIETY[leaf] = NIDENT;
        TREE.LEFT[leaf] = specific;
        TREE.RIGHT[leaf] = TREE_LEAF;
        TREE.PARENT[leaf] = n;
        // For a+b the node becomes a reference with the leaf on its left and link(a, b) on its
        // right. The operands must be copied into the link before the node's own LEFT and RIGHT
        // are overwritten.
        if (binary) {
            const int link = ++TREE.NODCNT;
            TREE.VARIETY[link] = TK_ARGLINK;
            TREE.LEFT[link] = TREE.LEFT[n];
            TREE.RIGHT[link] = TREE.RIGHT[n];
            TREE.PARENT[link] = n;
            TREE.PARENT[TREE.LEFT[n]] = link;
            TREE.PARENT[TREE.RIGHT[n]] = link;
            TREE.RIGHT[n] = link;
        } else {
            TREE.RIGHT[n] = TREE.LEFT[n];
            if (UTCLSTMY(TREE.RIGHT[n]) != 0) status = -1;
        }
        TREE.LEFT[n] = leaf;
        TREE.VARIETY[n] = TK_FUNCREF;
    }
    dropParentheses(n);
    return true;
}

// Whether the expression holds something to replace.
bool candidates(const int* tok, const int* pnt, int n) {
    // A test on the token string alone, which spares building a tree when nothing can change. It
    // may say yes too often: a defined operator counts without a look at its interface.
    for (int k = 1; k <= n; ++k) {
        const int t = tok[k];
        if (intrinsicOperator(t) && F90XTFND(IF_OPERATOR, t) != 0) return true;
        if (t == TK_BINDEFOP || t == TK_UNDEFOP) return true;
        if (t == TK_FUNCREF && validSym(pnt[k]) && symBit(1, pnt[k], BS1GENRC)) return true;
    }
    return false;
}

}  // namespace

// The stored expression EXPR is not altered: a change yields a new id, and every failure returns
// EXPR itself, so the caller can use the result in either case.
int F90XREPL(int EXPR, int& STMT, int* args) {
    Trace trace{"F90XREPL"};
    int status = 0;
    auto done = [&](int id) {
        if (args != nullptr) args[1] = status;
        return id;
    };
    // Messages of later phases stand on the line of the current entry.
    if (xilSlot(STMT)) {
        XIL.CURLIN = LIN(STMT);
        XIL.XILCUR = STMT;
    }
    // Kept from call to call: EXPOUT and TRETRV fill what they give back.
    static std::array<int, RPN_MAX + 2> tok, pnt;
    int n = 0;
    EXPOUT(EXPR, tok.data(), pnt.data(), n);
    if (n < 1 || !candidates(tok.data(), pnt.data(), n)) return done(EXPR);
    TREBLD(tok.data(), pnt.data(), n, 0);
    if (RUN.ABANDON) {
        status = -6;
        return done(EXPR);
    }
    if (RUN.SYNERR) {
        status = -4;
        return done(EXPR);
    }
    // The order is fixed before any rewriting, because replacements relink nodes and add new ones,
    // which need no visit. Children come first so that the type of an inner call is that of its
    // chosen specific when the outer reference is matched.
    std::vector<int> order;
    if (!postOrder(order)) {
        MESOUT(MSG_T, 41, "F90XREPL", -2);
        status = -3;
        return done(EXPR);
    }
    for (int node : order) {
        if (TREE.VARIETY[node] == 0) continue;
        if (!replaceNode(node, status)) return done(EXPR);
    }
    int m = 0;
    TRETRV(TREE.ROOT, tok.data(), pnt.data(), m, RPN_MAX);
    if (m < 1) return done(EXPR);
    const int id = EXPADD(m, tok.data(), pnt.data());
    if (id <= 0) return done(EXPR);
    if (xilSlot(STMT)) {
        // The bit can change either way: an overloaded operator turns into a function reference,
        // while a generic name turned into an intrinsic stops being one.
        if (hasFunctionReference(tok.data(), m))
            setBit(XIL.BITS1[STMT], BITS1_FUNCREF);
        else
            clearBit(XIL.BITS1[STMT], BITS1_FUNCREF);
    }
    return done(id);
}

}  // namespace zolt
