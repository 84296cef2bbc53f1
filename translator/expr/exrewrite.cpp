/*
 * Rewrites expressions, either by copying token runs into the shared work string with replacements
 * or by building a tree, editing it in place and writing it back. EXAMXP chains the steps for one
 * stored expression: character folding, removal of null strings, kinds, and the operand of LEN.
 * NEWEXP hands it to UTCHEX. The replacement routines return the given id when nothing matched or
 * the result could not be stored, so a caller can compare ids to detect a change. RPNBUF and TREE
 * are shared, and their contents do not survive these calls. The last part turns a tree into infix
 * tokens.
 */
#include "expr/exrewrite.h"

#include <cstdint>
#include <vector>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "expr/chfold.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/scratch.h"
#include "core/sftb.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "expr/typexp.h"
#include "expr/utchex.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_INTERNAL = 41;
constexpr int LEN_F90 = 1752;  // the Fortran 90 id of LEN

bool isLenToken(int t) { return t == LEN_F90 || t == NLEN; }
bool isCharType(int t) { return t == TCHAR || t == TNCHAR; }
// A walk that a callback ended on purpose is not a fault; just these two ends are reported.
bool walkFault(WalkEnd e) { return e == WalkEnd::TooDeep || e == WalkEnd::BadLink; }

// The Fortran 90 source word: free-form Fortran 90 input, also when it is
// turned into Fortran 77.
bool f90Source() { return OPT.NEWNEWMODE || OPT.NEWOLDMODE; }

// Post-order walk of the subtree at top: leave(n) after n's operands; false
// stops the walk.
template <class Leave>
WalkEnd postOrder(int top, Leave&& leave) {
    return walkTree(
        top, TREE.SSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
        std::forward<Leave>(leave));
}

bool workHolds(int tok) {
    for (int k = 1; k <= RPNBUF.RT; ++k)
        if (RPNBUF.RPN[k] == tok) return true;
    return false;
}

// The tree at root written back into the work string.
void treeToWork(int root) {
    int n = 0;
    TRETRV(root, RPNBUF.RPN, RPNBUF.RPP, n, RPN_MAX);
    RPNBUF.RT = n;
    // The end marker sits one past RT and is not counted in it, so it has to be written again
    // whenever the length changes.
    RPNBUF.RPN[n + 1] = NEOL;
    RPNBUF.RPP[n + 1] = 0;
}

int workToTable() { return EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP); }

// Entry tokens start .. start+len-1 (from EXPGET) into the work string, as
// EXPOUT writes them.
void spanToWork(int start, int len) {
    for (int k = 1; k <= len; ++k) {
        RPNBUF.RPN[k] = EXPTAB.TOK[start + k - 1];
        RPNBUF.RPP[k] = EXPTAB.PNT[start + k - 1];
    }
    RPNBUF.RPN[len + 1] = NEOL;
    RPNBUF.RPP[len + 1] = 0;
    RPNBUF.RT = len;
}

// True when EXAMXP would neither change TOK/PNT[1..len] nor report on it:
// nothing to check, no character constant to fold, no constant of another
// kind, no LEN to look into.
bool untouched(const int* tok, const int* pnt, int len) {
    // Passing 0 instead of the LEN token outside Fortran 90 source matches EXAMXP, which looks
    // into LEN for that source alone.
    return examineQuiet(tok, pnt, len, f90Source() ? LEN_F90 : 0);
}

void exprToWork(int id) {
    int n = 0;
    EXPOUT(id, RPNBUF.RPN, RPNBUF.RPP, n);
    RPNBUF.RT = n;
}

// A character variable leaf.
bool isCharVariable(int n) {
    return isTreeNode(n) && isTreeLeaf(n) && TREE.VARIETY[n] == NIDENT && TREE.LEFT[n] >= 1 &&
           TREE.LEFT[n] <= SYM_LAST && isCharType(SYM.Ty[TREE.LEFT[n]]);
}

// The integer value of a substring bound: an integer constant, 1 for an
// omitted start, or a subtree that cleans up to an integer constant.
bool boundValue(int n, bool start, int& value) {
    if (!isTreeNode(n)) return false;
    if (isTreeLeaf(n)) {
        // An omitted start counts as 1, so c(:0) is recognised as null; the same leaf in the end
        // position gets no such default.
        if (TREE.VARIETY[n] == NDUM3 && start) {
            value = 1;
            return true;
        }
        return treeIntConst(n, value);
    }
    ScratchInts tok(RPN_MAX + 2), pnt(RPN_MAX + 2);  // room for what TRETRV may write
    int len = 0;
    TRETRV(n, tok.data(), pnt.data(), len, RPN_MAX);
    if (len < 1) return false;
    // The node count is passed as base so that the clean-up builds above the tree that is still
    // being examined.
    EXPCLN(tok.data(), pnt.data(), len, TREE.NODCNT);
    if (len != 1 || tok[1] != NCONST || !ctIsInt(pnt[1])) return false;
    value = ctValue(pnt[1]);
    return true;
}

// A substring NRPRN(NLPRN(object), start:end) whose bounds are constants
// with end < start. elements: the object may be an element of a character
// array.
bool isNullSubstring(int n, bool elements) {
    if (!isOpNode(n, NRPRN)) return false;
    const int open = TREE.LEFT[n], range = TREE.RIGHT[n];
    if (!isOpNode(open, NLPRN) || !isOpNode(range, NCOLON)) return false;
    int object = TREE.LEFT[open];
    // For an element such as c(i)(5:3) the object is itself a parenthesised reference, so the name
    // lies two links further down, and it must be an array.
    if (elements && isOpNode(object, NRPRN) && isOpNode(TREE.LEFT[object], NLPRN)) {
        object = TREE.LEFT[TREE.LEFT[object]];
        if (!isCharVariable(object) || SYM.Kd[TREE.LEFT[object]] != KARRAY) return false;
    } else if (!isCharVariable(object) || SYM.Kd[TREE.LEFT[object]] == KARRAY) {
        // A range on an array name is a section, not a substring.
        return false;
    }
    int first = 0, last = 0;
    if (!boundValue(TREE.LEFT[range], true, first) || !boundValue(TREE.RIGHT[range], false, last)) return false;
    // c(5:3) gives 3 < 5 and is null, while c(3:3) holds one character and is not.
    return last < first;
}

// CT_BLANK serves in the tree as the mark of a null string. A blank that is really meant to be
// there is CT_BLANK2, and mixing the two would make later steps delete it.
bool isNullLeaf(int n) { return isConstLeaf(n) && TREE.LEFT[n] == CT_BLANK; }

bool isOutputStatement(int stmt) {
    return xilSlot(stmt) && (XIL.OPR[stmt] == XWRITE || XIL.OPR[stmt] == XPRINT);
}

// A lower bound as a subtree of the current tree; 0 when it cannot be made.
int boundSubtree(int ref) {
    // A positive reference is a constant and becomes one leaf; a negative one names a stored
    // string, which is fetched and built as a subtree.
    if (ref > 0) return treeRoom(1) ? treeLeaf(NCONST, ref) : 0;
    int tok[RPN_MAX + 2] = {}, pnt[RPN_MAX + 2] = {};
    int n = 0;
    SFTGET(-ref, tok, pnt, n);
    if (n < 1 || !treeRoom(2 * n)) return 0;
    // TREBLD sets TREE.ROOT to the new subtree. The root of the enclosing tree is put back,
    // because callers still work from it.
    const int saved = TREE.ROOT;
    TREBLD(tok, pnt, n, TREE.NODCNT);
    const int root = TREE.ROOT;
    TREE.ROOT = saved;
    if (!isTreeNode(root) || root == saved) return 0;
    // The subtree is detached here; the caller links it to its new parent.
    TREE.PARENT[root] = 0;
    return root;
}

}  // namespace

// ---------------------------------------------------------------------------

void ELEMNT(int node, int& changed) {
    Trace trace{"ELEMNT"};
    changed = 0;
    bool stop = false;
    const WalkEnd end = postOrder(node, [&](int n) {
        if (!isTreeLeaf(n) || TREE.VARIETY[n] != NIDENT) return true;
        const int parent = TREE.PARENT[n];
        // A name under NLPRN already has subscripts or a range and is left alone.
        if (isOpNode(parent, NLPRN)) return true;
        const int sym = TREE.LEFT[n];
        if (sym < 1 || sym > SYM_LAST || SYM.Kd[sym] != KARRAY || SYM.Ptkd[sym] < 1) return true;
        const int w = SYM.Ptkd[sym];
        const int rank = NDIM(w);
        // With constant bounds, rank leaves, rank - 1 commas and the two parenthesis nodes make 2
        // * rank + 1 new nodes, so rank 2 needs 5 and asks for 6. Longer bounds check their own
        // room in boundSubtree.
        if (!treeRoom(2 * rank + 2)) {
            MESOUT(MSG_F, MSG_TOO_LARGE, "ELEMNT-NODES", -1);
            stop = true;
            return false;
        }
        int list = 0;
        for (int d = 1; d <= rank; ++d) {
            const int ref = ADTAB.PSTRT[w + d];
            if (ref == 0) {
                MESOUT(MSG_F, MSG_INTERNAL, "ELEMNT", -1);
                stop = true;
                return false;
            }
            const int bound = boundSubtree(ref);
            if (bound == 0) {
                MESOUT(MSG_F, MSG_TOO_LARGE, "ELEMNT-NODES", -1);
                stop = true;
                return false;
            }
            if (list == 0) {
                list = bound;
            } else {
                // Commas nest to the left: bounds 1, 0 and 2 become ((1, 0), 2), the shape that
                // ELDF77 takes apart from the right.
                const int comma = treeNode(NCOMMA, 0, 0);
                treeSet(comma, NCOMMA, list, bound);
                list = comma;
            }
        }
        if (list == 0) return true;
        const int ref = treeNode(NRPRN, 0, list);
        // The reference takes over the place of the name before the name is hung below NLPRN.
        // After that step n's parent link would no longer lead to the old place. With lower bounds
        // 1 and 0, a becomes a(1, 0).
        treeReplace(n, ref);
        const int open = treeNode(NLPRN, n, 0);
        TREE.LEFT[ref] = open;
        TREE.PARENT[open] = ref;
        TREE.PARENT[n] = open;
        TREE.PARENT[list] = ref;
        changed = 4;
        return true;
    });
    if (!stop && walkFault(end)) {
        MESOUT(MSG_T, MSG_INTERNAL, "ELEMNT", -1);
        changed = 0;
    }
}

// Undoes the rewriting of ELEMNT: a reference whose subscripts all equal the declared lower bounds
// becomes the bare array name. The node is replaced after the last comparison has succeeded, so an
// early return leaves the reference as it was.
void ELDF77(int node) {
    Trace trace{"ELDF77"};
    if (!isOpNode(node, NRPRN)) return;
    const int open = TREE.LEFT[node];
    if (!isOpNode(open, NLPRN)) return;
    const int name = TREE.LEFT[open];
    if (!isTreeNode(name) || !isTreeLeaf(name) || TREE.VARIETY[name] != NIDENT) return;
    const int sym = TREE.LEFT[name];
    if (sym < 1 || sym > SYM_LAST || SYM.Kd[sym] != KARRAY || SYM.Ptkd[sym] < 1) return;
    const int w = SYM.Ptkd[sym];
    // Subscripts from the last dimension to the first.
    int list = TREE.RIGHT[node];
    for (int d = NDIM(w); d >= 1; --d) {
        int sub = list;
        if (d > 1) {
            // The right operand of the top comma is the subscript of dimension d, and the left one
            // holds those before it. Running out of commas early means too few subscripts, and a
            // comma left at dimension 1 means too many.
            if (!isOpNode(list, NCOMMA)) return;
            sub = TREE.RIGHT[list];
            list = TREE.LEFT[list];
        } else if (isOpNode(list, NCOMMA)) {
            return;
        }
        ScratchInts tok(RPN_MAX + 2), pnt(RPN_MAX + 2);  // room for what TRETRV may write
        int len = 0;
        TRETRV(sub, tok.data(), pnt.data(), len, RPN_MAX);
        if (len < 1) return;
        // Cleaning lets an expression such as 2 - 1 match a bound of 1; a single token is compared
        // as it stands.
        if (len > 1) EXPCLN(tok.data(), pnt.data(), len, TREE.NODCNT);
        if (SFDLCMPR(ADTAB.PSTRT[w + d], len, tok.data(), pnt.data()) != 4) return;
    }
    treeBecomeLeaf(node, NIDENT, sym);
}

void NULLSB(int node, int& changed) {
    Trace trace{"NULLSB"};
    changed = 0;
    const WalkEnd end = postOrder(node, [&](int n) {
        if (isNullSubstring(n, true)) {
            treeBecomeLeaf(n, NCONST, CT_BLANK);
            changed = 4;
        }
        return true;
    });
    if (walkFault(end)) MESOUT(MSG_T, MSG_INTERNAL, "NULLSB", -1);
}

void NULLSP(int expr, int& out, int stmt) {
    Trace trace{"NULLSP"};
    // Set first, so that a return without a change or after a failure hands back the given
    // expression.
    out = expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    if (len < 1) return;
    // Building a tree is costly, so strings with neither a character variable nor the null mark
    // are turned away by this scan.
    bool candidate = false;
    for (int k = start; k < start + len && !candidate; ++k) {
        const int t = EXPTAB.TOK[k], p = EXPTAB.PNT[k];
        candidate = (t == NIDENT && p >= 1 && p <= SYM_LAST && isCharType(SYM.Ty[p])) ||
                    (t == NCONST && p == CT_BLANK);
    }
    if (!candidate) return;
    std::vector<int> tok(static_cast<std::size_t>(len) + 2), pnt(static_cast<std::size_t>(len) + 2);
    int n = 0;
    EXPOUT(expr, tok.data(), pnt.data(), n);
    TREBLD(tok.data(), pnt.data(), n, 0);
    if (RUN.GIVEUP || !isTreeNode(TREE.ROOT)) return;
    bool changed = false;
    // For a LEN at the root, null substrings are marked beforehand with array elements included;
    // the walk below passes false and leaves those elements alone.
    if (!isTreeLeaf(TREE.ROOT) && isLenToken(TREE.VARIETY[TREE.ROOT])) {
        int c = 0;
        NULLSB(TREE.ROOT, c);
        changed = c == 4;
    }
    const bool output = isOutputStatement(stmt);
    bool vanished = false;
    // A null-string leaf where it stands: vanishes at the root of an output
    // statement, stays under a concatenation, else is one blank.
    // An item of an output list that is a null string is dropped from the
    // list: a blank in its place would be written.
    auto dropItem = [&](int x) {
        if (!output || x == TREE.ROOT) return false;
        for (int p = TREE.PARENT[x]; p != TREE.ROOT; p = TREE.PARENT[p])
            if (!isOpNode(p, NCOMMA)) return false;
        const int parent = TREE.PARENT[x];
        if (!isOpNode(parent, NCOMMA)) return false;
        // The comma gives way to its other operand, so the list a, '', b becomes a, b without
        // leaving a gap.
        treeReplace(parent, TREE.LEFT[parent] == x ? TREE.RIGHT[parent] : TREE.LEFT[parent]);
        changed = true;
        return true;
    };
    auto placeNull = [&](int leaf) {
        // The whole output item is null. Returning false ends the walk, and the caller sees out =
        // 0 as the sign that no expression is left.
        if (leaf == TREE.ROOT && output) {
            vanished = true;
            return false;
        }
        if (dropItem(leaf)) return true;
        // Under a concatenation it is left for the concatenation; under LEN
        // it is what LEN measures.
        const int parent = TREE.PARENT[leaf];
        if (leaf != TREE.ROOT && isTreeNode(parent) && !isTreeLeaf(parent) &&
            (TREE.VARIETY[parent] == NCNCAT || isLenToken(TREE.VARIETY[parent])))
            return true;
        TREE.LEFT[leaf] = CT_BLANK2;
        changed = true;
        return true;
    };
    const WalkEnd end = postOrder(TREE.ROOT, [&](int x) {
        if (isNullLeaf(x)) return placeNull(x);
        if (isOpNode(x, NCNCAT)) {
            const int l = TREE.LEFT[x], r = TREE.RIGHT[x];
            if (!isNullLeaf(l) && !isNullLeaf(r)) return true;
            // Joining a null string changes nothing, so a // '' becomes a. If both sides are null,
            // the right one is kept and still has to be dealt with.
            const int keep = isNullLeaf(l) ? r : l;
            treeReplace(x, keep);
            changed = true;
            // The kept leaf now stands where the concatenation stood, so the rules for its new
            // parent, or for the root, are applied afresh.
            if (isNullLeaf(keep)) return placeNull(keep);
            return true;
        }
        // A parenthesised node directly under NLPRN is the object of an outer range, not a
        // complete substring, and is passed over.
        if (isOpNode(x, NRPRN) && (x == TREE.ROOT || !isOpNode(TREE.PARENT[x], NLPRN)) &&
            isNullSubstring(x, false)) {
            changed = true;
            if (x == TREE.ROOT) {
                if (output) {
                    vanished = true;
                    return false;
                }
                treeBecomeLeaf(x, NCONST, CT_BLANK2);
            } else if (!dropItem(x)) {
                // Operands are visited before their parent, so a null mark left under a
                // concatenation is removed when the walk reaches that node. Elsewhere nothing
                // would pick it up, and a blank is stored instead.
                treeBecomeLeaf(x, NCONST, isOpNode(TREE.PARENT[x], NCNCAT) ? CT_BLANK : CT_BLANK2);
            }
        }
        return true;
    });
    if (vanished) {
        out = 0;
        return;
    }
    if (walkFault(end)) {
        MESOUT(MSG_T, MSG_INTERNAL, "NULLSP", -1);
        return;
    }
    if (!changed) return;
    int m = 0;
    std::vector<int> otok(RPN_MAX + 2), opnt(RPN_MAX + 2);
    TRETRV(TREE.ROOT, otok.data(), opnt.data(), m, RPN_MAX);
    if (m < 1) return;
    const int id = EXPADD(m, otok.data(), opnt.data());
    if (id > 0) out = id;
}

// Returns the id of the rewritten expression, the given id when nothing changed, or 0 when a null
// output item vanished. The called steps report a change as 4, which is collected in three marks;
// without a mark nothing is stored and the unit is not flagged as changed.
int EXAMXP(int expr, int& stmt, int*) {
    Trace trace{"EXAMXP"};
    const int given = expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    // Most expressions hold nothing that a step below changes or reports:
    // they are not copied into the work string.
    if (len >= 1 && untouched(EXPTAB.TOK + start - 1, EXPTAB.PNT + start - 1, len)) return given;
    spanToWork(start, len);
    if (RPNBUF.RT < 1) return given;
    bool charMark = false, lenMark = false, kindMark = false;
    EXPCHK();
    // The expression in P1 of an assignment is a variable being set, so it is not folded as a
    // character value. If P2 holds the same id, it is not treated as a target.
    const bool target = xilSlot(stmt) && (XIL.OPR[stmt] == XASSGN || XIL.OPR[stmt] == XVASGN) &&
                        XIL.P1[stmt] == given && XIL.P2[stmt] != given;
    int result = 0;
    bool vanished = false;
    if (!target) {
        int folded = 0;
        CHCNEX(folded);
        if (folded == 4) {
            charMark = true;
            const int id = workToTable();
            int out = id;
            // NULLSP reads its operand from the table, so the folded work string is stored first;
            // a different result is then loaded back for the steps that follow.
            if (id > 0) NULLSP(id, out, stmt);
            if (out == 0) {
                vanished = true;
            } else if (out != id) {
                exprToWork(out);
            }
        }
    }
    if (!vanished) {
        int flag = 0;
        KINDFX(stmt, flag);
        kindMark = flag == 4;
        if (f90Source() && workHolds(LEN_F90)) {
            TREBLD(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, 0);
            const int root = TREE.ROOT;
            if (isTreeNode(root) && !RUN.GIVEUP) {
                // This walk uses TSTACK because ELEMNT, called from inside it, runs its own walk
                // on SSTACK and would overwrite the outer position.
                const WalkEnd end = walkTree(
                    root, TREE.TSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
                    [&](int n) {
                        if (isTreeLeaf(n) || TREE.VARIETY[n] != LEN_F90) return true;
                        int f = 0;
                        // CHASLN comes first on the LEN node; ELEMNT then turns whole-array names
                        // still below it into elements. Either one marks the tree for writing
                        // back.
                        CHASLN(n, f);
                        lenMark = lenMark || f == 4;
                        ELEMNT(n, f);
                        lenMark = lenMark || f == 4;
                        return !RUN.ABANDON;
                    });
                if (walkFault(end)) MESOUT(MSG_T, MSG_INTERNAL, "EXAMXP", -1);
                if (lenMark) treeToWork(TREE.ROOT);
            }
        }
    }
    if (!(charMark || lenMark || kindMark)) return given;
    if (!vanished) {
        result = workToTable();
        if (result < 1) return given;
    }
    // Reached for changed expressions alone, so unchanged statements get no XBGNTR and XENDTR
    // markers.
    if (OPT.COPYTHRU && xilSlot(stmt)) {
        int bgn = 0, fin = 0;
        XILBEF(stmt, XBGNTR, 0, 0, 0, 0, bgn);
        XILINS(stmt, XENDTR, 0, 0, 0, 0, fin);
        if (xilSlot(bgn) && xilSlot(XIL.LST[bgn]) && XIL.OPR[XIL.LST[bgn]] == XEXEC) XIL.ECRL[stmt] = 0;
    }
    RUN.UNITCHG = true;
    return result;
}

void NEWEXP() {
    Trace trace{"NEWEXP"};
    int args[UTCHEX_ARGS + 1] = {};
    int status = 0;
    // EXAMXP ignores its third parameter, so the argument array is passed filled with zeros.
    UTCHEX(1, 0, EXAMXP, args, status);
}

// ---------------------------------------------------------------------------
// Replacements.

namespace {

// Shared between utrptempReplacement, which sets it, and UTRPTEMP, which reads it. It stays in
// force until set again, so it must be set before each use with other tokens.
TempReplacement TEMPREPL;

// Appends a token to the work string; false when it is full.
bool putWork(int t, int p) {
    // RT may reach RPN_MAX, and endWork then writes one position beyond it, which the work arrays
    // must provide.
    if (RPNBUF.RT >= RPN_MAX) return false;
    ++RPNBUF.RT;
    RPNBUF.RPN[RPNBUF.RT] = t;
    RPNBUF.RPP[RPNBUF.RT] = p;
    return true;
}

void endWork() {
    RPNBUF.RPN[RPNBUF.RT + 1] = NEOL;
    RPNBUF.RPP[RPNBUF.RT + 1] = 0;
}

// expr's tokens with every run equal to old replaced by repl, built in the
// work string; the new id, or expr when nothing matched.
int replaceRuns(int expr, const int* otok, const int* opnt, int olen, const int* ntok, const int* npnt,
                int nlen) {
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    if (len < 1 || olen < 1) return expr;
    RPNBUF.RT = 0;
    bool replaced = false;
    for (int k = 0; k < len;) {
        bool match = k + olen <= len;
        // Token and operand must both agree. The comparison knows nothing of operand boundaries,
        // so a run matches wherever its tokens stand in sequence.
        for (int j = 0; match && j < olen; ++j)
            match = EXPTAB.TOK[start + k + j] == otok[j + 1] && EXPTAB.PNT[start + k + j] == opnt[j + 1];
        if (match) {
            for (int j = 1; j <= nlen; ++j)
                if (!putWork(ntok[j], npnt[j])) return expr;
            replaced = true;
            // Matching resumes behind the run and never looks at inserted tokens, so a replacement
            // that contains the old run does not repeat. In x x x, the old run x x is found once
            // and the last x is copied. With nlen 0 the run is deleted.
            k += olen;
        } else {
            if (!putWork(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k])) return expr;
            ++k;
        }
    }
    if (!replaced) return expr;
    endWork();
    // otok and ntok may point into the expression table, as they do for UTRPLEX, so the new string
    // is stored after their last use.
    const int id = workToTable();
    return id > 0 ? id : expr;
}

}  // namespace

int UTRPLEX(int expr, int&, int* args) {
    Trace trace{"UTRPLEX"};
    int ostart = 0, olen = 0, nstart = 0, nlen = 0;
    EXPGET(args[1], ostart, olen);
    EXPGET(args[2], nstart, nlen);
    if (olen < 1) return expr;
    return replaceRuns(expr, &EXPTAB.TOK[ostart - 1], &EXPTAB.PNT[ostart - 1], olen, &EXPTAB.TOK[nstart - 1],
                       &EXPTAB.PNT[nstart - 1], nlen);
}

int UTEXRPLC(int expr, const int* oldtoks, const int* oldopnds, int oldlen, const int* newtoks,
             const int* newopnds, int newlen) {
    Trace trace{"UTEXRPLC"};
    return replaceRuns(expr, oldtoks, oldopnds, oldlen, newtoks, newopnds, newlen);
}

void utrptempReplacement(const TempReplacement& r) { TEMPREPL = r; }

int UTRPTEMP(int expr, int&, int* args) {
    Trace trace{"UTRPTEMP"};
    const int temp = args[1];
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    if (len < 1) return expr;
    RPNBUF.RT = 0;
    bool replaced = false;
    for (int k = start; k < start + len; ++k) {
        if (EXPTAB.TOK[k] != NTEMP || EXPTAB.PNT[k] != temp) {
            if (!putWork(EXPTAB.TOK[k], EXPTAB.PNT[k])) return expr;
            continue;
        }
        for (int j = 1; j <= TEMPREPL.n; ++j)
            if (!putWork(TEMPREPL.toks[j], TEMPREPL.opnds[j])) return expr;
        replaced = true;
        // A parenthesised list behind the temporary goes with it. For T ( i ( 1 ) ) the depth runs
        // 1, 2, 1, 0, and the break leaves k on the last parenthesis, which the outer loop then
        // steps over.
        if (k + 1 < start + len && EXPTAB.TOK[k + 1] == NLPRN) {
            int depth = 0;
            for (++k; k < start + len; ++k) {
                if (EXPTAB.TOK[k] == NLPRN) ++depth;
                if (EXPTAB.TOK[k] == NRPRN && --depth == 0) break;
            }
        }
    }
    if (!replaced) return expr;
    endWork();
    const int id = workToTable();
    return id > 0 ? id : expr;
}

int UTRPLTOK(int expr, int&, int* args) {
    Trace trace{"UTRPLTOK"};
    // Wraps one token and its operand in arrays counted from 1, so that a single-token exchange
    // can use the general routine.
    const int otok[2] = {0, args[1]}, opnt[2] = {0, args[2]};
    const int ntok[2] = {0, args[3]}, npnt[2] = {0, args[4]};
    return replaceRuns(expr, otok, opnt, 1, ntok, npnt, 1);
}

int UTRPLPEX(int expr, int&, int* args) {
    Trace trace{"UTRPLPEX"};
    const int loop = args[1], sot = args[2];
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    if (len < 1) return expr;
    int stok[RPN_MAX + 2] = {}, spnt[RPN_MAX + 2] = {};
    int slen = 0;
    SOTGET(sot, stok, spnt, slen);
    RPNBUF.RT = 0;
    bool changed = false;
    for (int k = start; k < start + len; ++k) {
        const int t = EXPTAB.TOK[k], p = EXPTAB.PNT[k];
        // The strings are postfix, so the stored value needs no parentheses: with j 1 + for i, i 2
        // * becomes j 1 + 2 *. An empty value leaves the index in place.
        if (isLoopIndexToken(t) && p == loop && slen > 0) {
            for (int j = 1; j <= slen; ++j)
                if (!putWork(stok[j], spnt[j])) return expr;
            changed = true;
            continue;
        }
        if (t == NTEMP) {
            // Temporaries for which a symbol is found are replaced by its name, which counts as a
            // change even if the loop index does not occur.
            const int sym = UTTMPSY(p, 0);
            if (sym > 0) {
                if (!putWork(NIDENT, sym)) return expr;
                changed = true;
                continue;
            }
        }
        if (!putWork(t, p)) return expr;
    }
    if (!changed) return expr;
    endWork();
    int n = RPNBUF.RT;
    // Cleans up the inserted value together with its surroundings. The length can change, so RT
    // and the end marker are set again before storing.
    EXPCLN(RPNBUF.RPN, RPNBUF.RPP, n, 0);
    RPNBUF.RT = n;
    endWork();
    const int id = workToTable();
    return id > 0 ? id : expr;
}

// ---------------------------------------------------------------------------
// Tree to infix tokens.

namespace {

// A higher number binds more tightly. Zero means that the token is no infix operator, and
// wrapOperand then adds no parentheses.
int infixPriority(int t) {
    switch (t) {
        case NEQV: case NNEQV: return 1;
        case NOR: return 2;
        case NAND: case NNOT: case NCNCAT: return 3;
        case NPLUS: case NMINUS: case NUMNUS: case NUPLUS: return 4;
        case NTIMES: case NDIVID: return 5;
        case NEXPON: return 6;
        default: return t >= NLT && t <= NGE ? 3 : 0;
    }
}

bool isInfixBinary(int t) {
    return (t >= NPLUS && t <= NCNCAT) || (t >= NLT && t <= NGE) || (t >= NAND && t <= NNEQV) || t == NCOMMA ||
           t == NCOLON;
}

bool isIntrinsicNode(int t) {
    return isF77IntrinsicToken(t) || isArrayFormToken(t) || (t >= 1701 && t <= 1899);
}

// Whether operand child of parent p needs parentheses.
bool wrapOperand(int p, int child, bool right) {
    if (!isTreeNode(child) || isTreeLeaf(child)) return false;
    const int cp = infixPriority(TREE.VARIETY[child]), pp = infixPriority(TREE.VARIETY[p]);
    if (cp == 0 || pp == 0) return false;
    // A looser operator below a tighter one needs them: the sum in a * (b + c) has 4 against 5.
    if (cp < pp) return true;
    if (cp > pp) return false;
    const int t = TREE.VARIETY[p];
    // At equal priority the side decides. a - (b - c) needs parentheses on the right and (a ** b)
    // ** c on the left, while a - b - c needs none. A minus sign or NNOT wraps an operand of its
    // own level, as in -(a + b).
    return (right && (t == NMINUS || t == NDIVID)) || (!right && t == NEXPON) || t == NUMNUS || t == NNOT;
}

}  // namespace

void TRESCR(int node, int* toks, int* opnds, int& len) {
    Trace trace{"TRESCR"};
    len = 0;
    if (!isTreeNode(node)) {
        MESOUT(MSG_F, MSG_INTERNAL, "TRESCR", -1);
        return;
    }
    // Work items: a node to write (positive) or a token to emit (negated).
    constexpr int ITEMS = 4 * TREE_STACK;
    // Items are pushed in reverse of the order in which they are written. For a * (b + c) the
    // stack gets the closing parenthesis, the sum, the opening parenthesis, the operator and a,
    // and popping gives a first. An explicit stack also keeps deep trees from using recursion.
    std::vector<int> stack;
    stack.reserve(ITEMS);
    bool failed = false;
    auto push = [&](int item) {
        if (static_cast<int>(stack.size()) >= ITEMS) failed = true;
        else stack.push_back(item);
    };
    auto pushWrapped = [&](int parent, int child, bool right) {
        if (wrapOperand(parent, child, right)) {
            push(-NRPRN);
            push(child);
            push(-NLPRN);
        } else {
            push(child);
        }
    };
    // The arguments of a call in order: operand and argument links.
    auto pushArgs = [&](int first, int rest) {
        std::vector<int> args;
        if (first > 0) args.push_back(first);
        // The arguments hang on a chain of TK_ARGLINK nodes, one in each left link and the rest to
        // the right; the last may stand without a link. The guard ends the loop if the chain runs
        // in a circle.
        for (int k = rest, guard = 0; k > 0 && guard < TREE_MAX; ++guard) {
            if (TREE.VARIETY[k] == TK_ARGLINK && !isTreeLeaf(k)) {
                args.push_back(TREE.LEFT[k]);
                k = TREE.RIGHT[k];
            } else {
                args.push_back(k);
                break;
            }
        }
        push(-NRPRN);
        // For x and y this pushes the closing parenthesis, y, a comma, x and the opening one,
        // which come off as ( x , y ).
        for (std::size_t i = args.size(); i-- > 0;) {
            push(args[i]);
            if (i > 0) push(-NCOMMA);
        }
        push(-NLPRN);
    };
    push(node);
    while (!stack.empty() && !failed) {
        const int item = stack.back();
        stack.pop_back();
        if (item < 0) {
            ++len;
            toks[len] = -item;
            opnds[len] = 0;
            continue;
        }
        if (!isTreeNode(item)) {
            failed = true;
            break;
        }
        const int t = TREE.VARIETY[item], l = TREE.LEFT[item], r = TREE.RIGHT[item];
        if (isTreeLeaf(item)) {
            ++len;
            toks[len] = t;
            opnds[len] = l;
        } else if (t == NRPRN && isOpNode(l, NLPRN)) {
            push(-NRPRN);
            push(r);
            push(-NLPRN);
            // The array or function name lies below the NLPRN node, and being pushed last it is
            // written before the parentheses.
            push(TREE.LEFT[l]);
        } else if (t == NLPRN || t == NUPLUS || t == TK_KEEPPAREN) {
            // NLPRN standing alone and NUPLUS leave just their operand; TK_KEEPPAREN writes its
            // parentheses whatever the priorities say.
            if (t == TK_KEEPPAREN) push(-NRPRN);
            push(l);
            if (t == TK_KEEPPAREN) push(-NLPRN);
        } else if (t == NUMNUS || t == NNOT) {
            pushWrapped(item, l, false);
            push(-t);
        } else if (isInfixBinary(t)) {
            pushWrapped(item, r, true);
            push(-t);
            pushWrapped(item, l, false);
        } else if (isIntrinsicNode(t)) {
            pushArgs(l, r);
            push(-t);
        } else if (t == TK_FUNCREF) {
            // The left link holds the function itself, so no first argument is passed and the
            // whole list comes from the right link.
            pushArgs(0, r);
            push(l);
        } else if (t == TK_KEYARG) {
            push(r);
            push(-NEQUAL);
            push(l);
        } else {
            failed = true;
        }
    }
    // After a failure len counts the tokens written so far, which are no complete expression.
    if (failed) MESOUT(MSG_F, MSG_INTERNAL, "TRESCR", -1);
}

}  // namespace zolt
