/*
 * Turns the statement in TKT into a tree, replaces iteration operands there, and writes the tree
 * back as tokens. REPLVS drives two stages. In the first, ZLTPSH runs until nothing is left: it
 * finds an operand through ZLTPLO, widens it to the linear expression around it, and has ZLTPTB
 * swap that expression for a sequence node holding first value, last value and step. In the
 * second, ZLTF8X expands the sequence nodes into array constructors. The steps share SQ, the
 * current tree in TREE and the linear form in LINF, so their order matters. Failure travels
 * through RUN.GIVEUP, not through return values.
 */
#include "vector/replvs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/replwords.h"
#include "core/runstate.h"
#include "core/scratch.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/toktab.h"
#include "core/trace.h"
#include "expr/expcln.h"
#include "expr/linform.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "core/vecwords.h"
#include "vector/sections.h"

namespace zolt {

namespace {

constexpr int ITERATION = 1;    // NIDENT symbol of the iteration operand
constexpr int STRING_MAX = 2048;  // tokens of a bound string

// State of one REPLVS call.
struct SeqState {
    // Set by fail() and cleared only by a new REPLVS call; once set, ZLTPSH starts no further
    // replacement.
    bool failed = false;
    // replaceNode updates this when the replaced node is the statement's root, so the new root is
    // not lost when TREE.ROOT is put back.
    int realRoot = 0;  // the statement's root while a context is the root
    int loop = 0;      // loop of the operand being replaced
};
SeqState SQ;

// Room for a string, borrowed from the run's pool: every reader takes only
// the positions written, so the room is not cleared.
struct StrColumn {
    ScratchInts cells{STRING_MAX + 2};
    int* data() { return cells.data(); }
    const int* data() const { return cells.data(); }
    int& operator[](std::size_t i) { return cells[i]; }
    int operator[](std::size_t i) const { return cells[i]; }
};

// Postfix token string, 1-based, with tok and pnt running in parallel; only positions 1..n hold
// meaningful values, which is why the copy constructor copies just those.
struct Str {
    StrColumn tok, pnt;
    int n = 0;
    Str() = default;
    Str(const Str& o) : n(o.n) {
        std::copy_n(o.tok.data() + 1, n, tok.data() + 1);
        std::copy_n(o.pnt.data() + 1, n, pnt.data() + 1);
    }
    Str& operator=(const Str&) = delete;
    bool add(int t, int p) {
        if (n >= STRING_MAX) return false;
        ++n;
        tok[n] = t;
        pnt[n] = p;
        return true;
    }
    // When the room runs out, the tokens already added stay in the string, so a false result means
    // the string must be dropped.
    bool append(const int* t, const int* p, int len) {
        for (int k = 1; k <= len; ++k)
            if (!add(t[k], p[k])) return false;
        return true;
    }
    bool append(const Str& s) { return append(s.tok.data(), s.pnt.data(), s.n); }
};

// Selects how the operand is spelled: true means the NIDENT leaf with symbol ITERATION, false
// means a TK_LOOPIDX2 leaf whose LEFT is its loop number.
bool valueMode() { return !ORDT.NESTPASS || OPT.LOOPOPTFIRST; }

bool isOperand(int n) {
    if (!isTreeNode(n) || !isTreeLeaf(n)) return false;
    if (valueMode()) return TREE.VARIETY[n] == NIDENT && TREE.LEFT[n] == ITERATION;
    return TREE.VARIETY[n] == TK_LOOPIDX2;
}

// The message is issued only if the loop was not already given up, so a follow-on failure adds no
// second one.
void internalError(const char* where, int type) {
    if (!RUN.GIVEUP) MESOUT(type, 41, where, -1);
    RUN.GIVEUP = true;
}

void fail() {
    SQ.failed = true;
    RUN.GIVEUP = true;
}

// A leaf the context may take in: an INTEGER constant, scalar or scalar
// temporary, never the operand of another iteration, an array, or (under a
// product) a variable.
bool acceptableLeaf(int n, bool product) {
    const int t = TREE.VARIETY[n], p = TREE.LEFT[n];
    if (t == NVECC || p < 0) return false;
    if (treeBaseType(n) != TINT) return false;
    if (t == NCONST) return true;
    // Only constants may multiply the operand: 3 * i is taken in, while K * i ends the context at
    // i.
    if (product) return false;
    if (t == NIDENT) return p != ITERATION && p <= SYM_LAST && SYM.Kd[p] == KSCA;
    return t == NTEMP;
}

// Every leaf of the subtree acceptable, every inner node integer arithmetic.
bool acceptableOperand(int top, bool product) {
    // Returning -1 stops the walk at the first unsuitable node, and ok then stays false. Sequence
    // nodes are refused here too, so one sequence never ends up inside the context of another.
    bool ok = true;
    const WalkEnd end = walkTree(
        top, TREE.SSTACK,
        [&](int n) {
            if (isTreeLeaf(n)) {
                ok = acceptableLeaf(n, product);
                return ok ? 0 : -1;
            }
            if (!tokenIn(TREE.VARIETY[n], {NPLUS, NMINUS, NTIMES, NUMNUS})) {
                ok = false;
                return -1;
            }
            return WALK_LEFT | WALK_RIGHT;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep) internalError("ZLTPSH", walkErrorType());
    return ok && end == WalkEnd::Done;
}

// The subtree of n as a token string.
bool subtreeString(int n, Str& s) {
    s.n = 0;
    // RUN.GIVEUP may already be set on entry, so only a change during TRETRV counts as its
    // failure.
    const bool before = RUN.GIVEUP;
    TRETRV(n, s.tok.data(), s.pnt.data(), s.n, STRING_MAX);
    return !(RUN.GIVEUP && !before) && s.n >= 1;
}

// The vector length of the operand's loop: the list, or in the nest pass
// without an open length bracket the loop's VL.
bool lengthString(Str& s) {
    s.n = 0;
    // An open bracket with its own length takes precedence over the loop's VL even in the nest
    // pass; the length is then read from the VCW list.
    const bool bracketLength = RPLW.BRACKET && RPLW.BRDEPTH >= 1 && RPLW.BRDEPTH <= REPL_BRACKETS &&
                               RPLW.BRP2[RPLW.BRDEPTH] > 0;
    if (!bracketLength && !valueMode()) {
        if (!doSlot(SQ.loop) || DO(VL, SQ.loop) < 1) return false;
        int n = 0;
        ScratchInts t(STRING_MAX + 2), p(STRING_MAX + 2);
        SOTGET(DO(VL, SQ.loop), t.data(), p.data(), n);
        return n >= 1 && n <= STRING_MAX && s.append(t.data(), p.data(), n);
    }
    for (int k = 1; k <= VCW.VLEN && k <= VLIST_MAX; ++k)
        if (!s.add(VCW.VTOK[k], VCW.VPNT[k])) return false;
    return s.n >= 1;
}

bool appendExpression(Str& s, int e) {
    int start = 0, len = 0;
    EXPGET(e, start, len);
    if (len < 1) return false;
    for (int k = 0; k < len; ++k)
        if (!s.add(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k])) return false;
    return true;
}

// Recognises a single constant token only; an unfolded expression such as 2 - 1 does not match
// until it has been cleaned.
bool isIntConst(const Str& s, int value) {
    return s.n == 1 && s.tok[1] == NCONST && ctIsInt(s.pnt[1]) && CTAB.W[s.pnt[1] + 1] == value;
}

// Cleans s with the statement's tree kept.
void clean(Str& s) {
    // Cleaning only simplifies, so a string too long for it is kept as written. The clean-up gets
    // the current node count as its base and the root and count are restored afterwards, which
    // keeps the statement's nodes intact.
    if (s.n < 1 || s.n > EXPCLN_MAX) return;
    const int root = TREE.ROOT, count = TREE.NODCNT;
    rewritingMemo().clean(s.tok.data(), s.pnt.data(), s.n, count);
    TREE.ROOT = root;
    TREE.NODCNT = count;
}

// Builds the string after the current nodes and puts its root in place of
// node old; false when the tree is full.
bool replaceNode(int old, Str& s) {
    const int root = TREE.ROOT, count = TREE.NODCNT;
    // The room is checked before building, with a margin of three nodes per token plus eight, so
    // that the tree is not left half changed.
    if (count + 3 * s.n + 8 > TREE_MAX) {
        if (!RUN.GIVEUP) MESOUT(MSG_T, 11, "NODE", -1);
        fail();
        return false;
    }
    const bool before = RUN.GIVEUP;
    TREBLD(s.tok.data(), s.pnt.data(), s.n, count);
    const int fresh = TREE.ROOT;
    TREE.ROOT = root;
    // A root at or below the old count would be one of the statement's own nodes, not the newly
    // built string, and linking it in would corrupt the tree.
    if ((RUN.GIVEUP && !before) || !isTreeNode(fresh) || fresh <= count) {
        fail();
        return false;
    }
    // The statement's root has no parent link to redirect, so the new node gets the root marker
    // and SQ.realRoot follows it. For other nodes the parent's matching side is redirected.
    if (old == SQ.realRoot) {
        SQ.realRoot = fresh;
        TREE.PARENT[fresh] = TREE_ROOT_PARENT;
    } else {
        const int parent = TREE.PARENT[old];
        if (TREE.LEFT[parent] == old)
            TREE.LEFT[parent] = fresh;
        else
            TREE.RIGHT[parent] = fresh;
        TREE.PARENT[fresh] = parent;
    }
    TREE.ROOT = old == root ? fresh : root;
    return true;
}

}  // namespace

void ZLTPLO(int& node) {
    Trace trace{"ZLTPLO"};
    node = -1;
    if (!isTreeNode(TREE.ROOT)) return;
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK,
        [&](int n) {
            if (isOperand(n)) {
                node = n;
                return -1;
            }
            return isTreeLeaf(n) ? 0 : (WALK_LEFT | WALK_RIGHT);
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        node = -1;
        internalError("ZLTPLO", walkErrorType());
    }
}

void ZLTPSH(int& node) {
    Trace trace{"ZLTPSH"};
    if (SQ.failed || RUN.GIVEUP) {
        node = -1;
        return;
    }
    int x = -1;
    ZLTPLO(x);
    if (x < 1 || RUN.GIVEUP) {
        node = -1;
        return;
    }
    // Must be set before ZLTPTB runs, because lengthString looks up the vector length through it.
    SQ.loop = valueMode() ? DOTB.DOCUR : TREE.LEFT[x];
    int context = x;
    // Climbs while the parent is +, - or * and the other side is acceptable. For 2 * i + K with K
    // an INTEGER scalar, the context grows from i to 2 * i, then to the whole sum. In i + i it
    // stays at one i, since the other side is an iteration operand, and each gets its own
    // sequence. The guard bounds the climb if parent links form a cycle.
    for (int guard = 0; guard <= TREE_MAX; ++guard) {
        if (context == TREE.ROOT) break;
        const int parent = TREE.PARENT[context];
        if (!isTreeNode(parent) || isTreeLeaf(parent)) break;
        const int op = TREE.VARIETY[parent];
        if (op != NPLUS && op != NMINUS && op != NTIMES) break;
        const int other = TREE.LEFT[parent] == context ? TREE.RIGHT[parent] : TREE.LEFT[parent];
        if (!isTreeNode(other) || !acceptableOperand(other, op == NTIMES)) break;
        context = parent;
    }
    if (RUN.GIVEUP) {
        node = -1;
        return;
    }
    SQ.realRoot = TREE.ROOT;
    // The context becomes the root for a while so that TRESHF reshapes only this part. Status and
    // form are reset first, so a result left from an earlier operand cannot pass the test below.
    TREE.ROOT = context;
    TREE.PIVNOD = x;
    TREE.PIVSTS = 0;
    LINF.SHUFFLE = false;
    LINF.FORM = 0;
    TRESHF();
    if (RUN.GIVEUP || TREE.PIVSTS == -1 || LINF.FORM < LF_PLUS || LINF.FORM > LF_ALONE) {
        fail();
    } else {
        ZLTPTB();
    }
    // Restored after failure as well; replaceNode may have changed SQ.realRoot meanwhile.
    TREE.ROOT = SQ.realRoot;
    // The operand returned has already been cut out of the tree; to REPLVS it only means that
    // another round is needed.
    node = RUN.GIVEUP ? -1 : x;
}

void ZLTPTB() {
    Trace trace{"ZLTPTB"};
    const int context = TREE.ROOT;
    if (RPLW.STRIP) {  // the strip's offset would be left out of the values
        fail();
        return;
    }
    Str step, offset, length;
    // A form without a factor gets step 1 and one without an addend gets offset 0, so the code
    // below handles a single shape, A x i + B.
    const bool stepped = LINF.FORM == LF_TIMES || LINF.FORM == LF_BOTH;
    const bool offsetGiven = LINF.FORM == LF_PLUS || LINF.FORM == LF_BOTH;
    if (stepped) {
        if (!step.append(LINF.STRTOK, LINF.STRPNT, LINF.STRLEN)) return fail();
    } else if (!step.add(NCONST, CT_INT_ONE)) {
        return fail();
    }
    if (offsetGiven) {
        if (!offset.append(LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN)) return fail();
    } else if (!offset.add(NCONST, CT_INT_ZERO)) {
        return fail();
    }
    if (step.n < 1 || offset.n < 1 || !lengthString(length)) return fail();
    // Judged on the step before cleaning; a step that only folds to 1 later is written out
    // explicitly, which gives the same values.
    const bool unit = isIntConst(step, 1);
    // First value: B, plus S x A inside a bracket with offset S.
    Str first;
    bool ok = first.append(offset);
    const int bracket = bracketOffset();
    if (bracket > 0) {
        ok = ok && appendExpression(first, bracket);
        if (!unit) ok = ok && first.append(step) && first.add(NTIMES, 0);
        ok = ok && first.add(NPLUS, 0);
    }
    // Last value: (length [+ S] - 1) x A + B.
    Str last;
    // The operand counts from 0, hence the - 1. For 2 * i + 5 with length 10 and no bracket, the
    // first value is 5 and the last (10 - 1) * 2 + 5 = 23, giving ten values.
    ok = ok && last.append(length);
    if (bracket > 0) ok = ok && appendExpression(last, bracket) && last.add(NPLUS, 0);
    ok = ok && last.add(NCONST, CT_INT_ONE) && last.add(NMINUS, 0);
    if (!unit) ok = ok && last.append(step) && last.add(NTIMES, 0);
    ok = ok && last.append(offset) && last.add(NPLUS, 0);
    if (!ok) return fail();
    clean(first);
    clean(last);
    if (RUN.GIVEUP) return fail();
    Str seq;
    Str cleanStep = step;
    clean(cleanStep);
    // An implied DO may not have a zero increment, so no sequence node is built in this case.
    if (isIntConst(cleanStep, 0)) {
        // Every value the same: the first.
        ok = seq.append(first);
    } else {
        ok = seq.append(first) && seq.append(last);
        if (!unit) ok = ok && seq.append(cleanStep);
        // A unit step is left out: the node then has two operands and pointer 0, otherwise three
        // operands and pointer 1.
        ok = ok && seq.add(TK_SEQNODE, unit ? 0 : 1);
    }
    if (!ok) return fail();
    replaceNode(context, seq);
}

void ZLTF8X() {
    Trace trace{"ZLTF8X"};
    if (!isTreeNode(TREE.ROOT)) return;
    // Nodes are collected first and replaced afterwards, because replacing relinks the tree that
    // the walk is following.
    std::vector<int> found;
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK,
        [&](int n) {
            if (isTreeLeaf(n)) return 0;
            if (TREE.VARIETY[n] == TK_SEQNODE) {
                found.push_back(n);
                return 0;
            }
            return WALK_LEFT | WALK_RIGHT;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        internalError("ZLTF8X", MSG_T);
        return;
    }
    SQ.realRoot = TREE.ROOT;
    for (const int n : found) {
        if (RUN.GIVEUP) return;
        Str first, last, step;
        const int right = TREE.RIGHT[n];
        // With a step, the right child is a link node holding last and step; without one it is the
        // last value itself.
        const bool stepped = isOpNode(right, TK_ARGLINK);
        if (!subtreeString(TREE.LEFT[n], first) || !subtreeString(stepped ? TREE.LEFT[right] : right, last) ||
            (stepped && !subtreeString(TREE.RIGHT[right], step)))
            return fail();
        const int s = GETNID(-TINT);
        if (s < 1) return fail();
        Str c;
        // The new variable appears twice, as the value listed and as the control variable. The
        // operators then take their operand counts: for first 5, last 23 and step 2, the control
        // takes four (s, 5, 23, 2), the list two and the constructor one, giving (/ (s, s = 5, 23,
        // 2) /).
        bool ok = c.add(NIDENT, s) && c.add(NIDENT, s) && c.append(first) && c.append(last);
        if (stepped) ok = ok && c.append(step);
        ok = ok && c.add(TK_IMPDOCTL, stepped ? 4 : 3) && c.add(TK_IMPDOLIST, 2) && c.add(TK_ARRCONS, 1);
        if (!ok) return fail();
        if (!replaceNode(n, c)) return;
        TREE.ROOT = SQ.realRoot;
    }
}

void REPLVS() {
    Trace trace{"REPLVS"};
    if (RPLW.SCALAR) return;
    SQ = SeqState{};
    int len = 0;
    while (len + 1 < TKT.MT && TKT.TKN[len + 1] != NEOL) ++len;
    if (len < 1) return;
    const bool before = RUN.GIVEUP;
    TREBLD(TKT.TKN, TKT.TKP, len, 0);
    if (RUN.GIVEUP && !before) return;
    for (int round = 0; round <= TREE_MAX; ++round) {
        int node = 0;
        ZLTPSH(node);
        // A negative node means either finished or given up; the test of RUN.GIVEUP after the loop
        // tells them apart.
        if (node < 0) break;
    }
    if (RUN.GIVEUP) return;
    ZLTF8X();
    if (RUN.GIVEUP) return;
    int n = 0;
    // TKT is overwritten only here, after both stages have succeeded. The limit of TKT_MAX - 1
    // leaves a position for the closing NEOL.
    TRETRV(TREE.ROOT, TKT.TKN, TKT.TKP, n, TKT_MAX - 1);
    if (RUN.GIVEUP || n < 1) {
        RUN.GIVEUP = true;
        return;
    }
    TKT.MT = n + 1;
    TKT.TKN[TKT.MT] = NEOL;
    TKT.TKP[TKT.MT] = 0;
}

}  // namespace zolt
