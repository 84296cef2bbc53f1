/*
 * Queries and edits on token strings of the expression table, which EXPGET locates by start and
 * length and EXPADD enters from 1-based arrays. The scans look for operands or replace them in
 * place, UTEXRF looks for calls among statements, and UTCMLST joins two comma lists. UTFUNCSP goes
 * further: it builds the tree of an expression, has moveOut put each function reference into an
 * assignment before the statement, and enters the shortened expression. If a step fails, the
 * assignments made so far are deleted again.
 */
#include "expr/listutil.h"

#include <algorithm>
#include <vector>

#include "core/bits.h"
#include "core/msg.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/tree.h"

namespace zolt {

// Here the caller's arrays count from 0, unlike those for EXPADD. Empty input gives 0.
int UTLSCS(int n, const std::int32_t* tokens, const std::int32_t* operands, int expr) {
    Trace trace{"UTLSCS"};
    if (n <= 0 || expr == 0) return 0;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    for (int k = 0; k < len; ++k) {
        const int t = EXPTAB.TOK[start + k], p = EXPTAB.PNT[start + k];
        // Only identifiers and temporaries can match, so a pair with another token in the caller's
        // list has no effect.
        if (t != NIDENT && t != NTEMP) continue;
        for (int i = 0; i < n; ++i)
            if (tokens[i] == t && operands[i] == p) return 1;
    }
    return 0;
}

// The table is changed in place, one token for one, so the length stays the same and whatever
// refers to this expression number sees the new operand.
void UTLSRP(int oldtok, int oldpnt, int newtok, int newpnt, int expr) {
    Trace trace{"UTLSRP"};
    if (expr < 1) return;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    for (int k = 0; k < len; ++k) {
        if (EXPTAB.TOK[start + k] == oldtok && EXPTAB.PNT[start + k] == oldpnt) {
            EXPTAB.TOK[start + k] = newtok;
            EXPTAB.PNT[start + k] = newpnt;
        }
    }
}

// found is only ever set to 1 and not cleared, so the caller has to set it to 0 first. The
// expression number comes back unchanged.
int UTSYMB(int expr, int&, int& symbol, int& found) {
    Trace trace{"UTSYMB"};
    if (expr < 1) return expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    for (int k = 0; k < len; ++k) {
        if (EXPTAB.TOK[start + k] == NIDENT && EXPTAB.PNT[start + k] == symbol) {
            found = 1;
            break;
        }
    }
    return expr;
}

bool UTEXRF(int seq1, int seq2) {
    Trace trace{"UTEXRF"};
    const int from = SQTOXL(-seq1), to = SQTOXL(-seq2);
    if (from == 0) return false;
    // The walk starts after the first statement and stops before the second, so calls in the two
    // end statements do not count. The step limit ends it even if the chain were to loop.
    for (int e = XIL.NXT[from], steps = 0; xilSlot(e) && e != to && steps < XILT_MAX; e = XIL.NXT[e], ++steps)
        if (BITTST(XIL.BITS1[e], BITS1_FUNCREF) || XIL.OPR[e] == XCALL) return true;
    return false;
}

void UTCMLST(int list1, int list2, int& result) {
    Trace trace{"UTCMLST", TraceClass::Major};
    if (list1 == 0) {
        result = list2;
        return;
    }
    if (list2 == 0 || list2 == list1) {
        result = list1;
        return;
    }
    int s1 = 0, n1 = 0, s2 = 0, n2 = 0;
    EXPGET(list1, s1, n1);
    EXPGET(list2, s2, n2);
    // Element 0 is a filler because EXPADD counts from 1, which is also why the length passed
    // below is size() - 1.
    std::vector<std::int32_t> tok{0}, pnt{0};
    for (int k = 0; k < n1; ++k) {
        tok.push_back(EXPTAB.TOK[s1 + k]);
        pnt.push_back(EXPTAB.PNT[s1 + k]);
    }
    // Joining a b , with c d , gives a b , c , d , so that the commas keep nesting to the left. In
    // the other case the joining comma goes last: a b , with c gives a b , c ,
    const bool commaInside = n2 >= 2 && EXPTAB.TOK[s2 + 1] == NIDENT && n1 > 1;
    for (int k = 0; k < n2; ++k) {
        if (commaInside && k == 1) {
            tok.push_back(NCOMMA);
            pnt.push_back(0);
        }
        tok.push_back(EXPTAB.TOK[s2 + k]);
        pnt.push_back(EXPTAB.PNT[s2 + k]);
    }
    if (!commaInside) {
        tok.push_back(NCOMMA);
        pnt.push_back(0);
    }
    const int id = EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data());
    // If the joined list cannot be entered, the result falls back to list1 and list2 is not
    // included.
    result = id > 0 ? id : list1;
}

namespace {

// A written-back tree takes at most two tokens a node.
constexpr int WRITE_MAX = 2 * TREE_MAX;

// Moves the function reference at node n out: a new variable of the
// function's type, an XASSGN of the reference to it before entry, and the
// node made a leaf of the variable. False when something failed.
bool moveOut(int n, int entry, std::vector<std::int32_t>& tok, std::vector<std::int32_t>& pnt,
             std::vector<int>& made) {
    int len = 0;
    TRETRV(n, tok.data(), pnt.data(), len, WRITE_MAX);
    if (RUN.GIVEUP || len < 1) return false;
    // The left operand of the reference is the name node, whose own LEFT is the function's symbol;
    // the new variable is derived from it.
    const int name = TREE.LEFT[n];
    const int fn = isTreeNode(name) ? TREE.LEFT[name] : 0;
    if (fn < 1) {
        MESOUT(MSG_T, 41, "UTFUNCSP", -1);
        return false;
    }
    const int v = GETNID(fn);
    if (v < 1 || RUN.GIVEUP) return false;
    SYM.Kd[v] = KSCA;
    const std::int32_t vt[2] = {0, NIDENT}, vp[2] = {0, v};
    const int lhs = EXPADD(1, vt, vp);
    const int rhs = lhs > 0 ? EXPADD(len, tok.data(), pnt.data()) : 0;
    if (lhs < 1 || rhs < 1) return false;
    int added = 0;
    XILBEF(entry, XASSGN, lhs, rhs, 0, 0, added);
    if (added == 0) return false;
    // Recorded at once, so that UTFUNCSP can delete the assignment if a later step fails.
    made.push_back(added);
    // The call now happens in the new statement, and the bit lets scans such as UTEXRF see it
    // there.
    BITSET(XIL.BITS1[added], BITS1_FUNCREF);
    // The node number stays the same, so the parent's link remains valid while the reference
    // becomes a leaf.
    TREE.VARIETY[n] = NIDENT;
    TREE.LEFT[n] = v;
    TREE.RIGHT[n] = TREE_LEAF;
    return true;
}

}  // namespace

int UTFUNCSP(int entry, int* tokens, int* operands, int& length, int cap) {
    Trace trace{"UTFUNCSP"};
    TREBLD(tokens, operands, length, 0);
    if (RUN.GIVEUP) return -1;
    std::vector<std::int32_t> tok(WRITE_MAX + 1), pnt(WRITE_MAX + 1);
    std::vector<int> made;
    bool failed = false;
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
        [&](int n) {
            if (TREE.VARIETY[n] != TK_FUNCREF || isTreeLeaf(n)) return true;
            failed = !moveOut(n, entry, tok, pnt, made);
            return !failed;
        });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(MSG_T, 41, "UTFUNCSP", -1);
        failed = true;
    }
    int len = 0, id = 0;
    if (!failed && !RUN.GIVEUP) {
        // The result must fit both the caller's arrays, given by cap, and the local buffers; a
        // negative cap counts as 0.
        TRETRV(TREE.ROOT, tok.data(), pnt.data(), len, std::min(std::max(cap, 0), WRITE_MAX));
        if (!RUN.GIVEUP) id = EXPADD(len, tok.data(), pnt.data());
    }
    if (failed || RUN.GIVEUP || id < 1) {
        // The statement keeps its references: take the assignments back so
        // that no function is called twice.
        for (auto k = made.rbegin(); k != made.rend(); ++k) XILDEL(*k);
        return -1;
    }
    // The shortened string and its length are handed back only now, when the expression has been
    // entered and nothing can fail any more.
    std::copy(tok.begin() + 1, tok.begin() + 1 + len, tokens + 1);
    std::copy(pnt.begin() + 1, pnt.begin() + 1 + len, operands + 1);
    length = len;
    // The references have moved to the new assignments, so the statement itself no longer counts
    // as one with a call.
    if (xilSlot(entry)) BITCLR(XIL.BITS1[entry], BITS1_FUNCREF);
    return id;
}

}  // namespace zolt
