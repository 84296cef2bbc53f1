/*
 * Shrinks and merges the synchronised regions, each running from an XAWAIT to its XADVCE, inside
 * the vector block between VCW.MARK and VCW.VBEND. MINIMZ drives the steps: MISYNC pairs waits and
 * advances in SYMZ, MIREDU moves statements out of each region and passes those it cannot place to
 * MISOMV, MISPLT merges what is left into sub-blocks, and MISVBD checks these against the inner
 * loops. SYMZ holds entry numbers, so MISYNC must run first; MISPLT zeroes a row's counter once it
 * is dealt with. REGION and MVW carry the current region. Failure travels through RUN.GIVEUP,
 * which MINIMZ turns into the loop's final state.
 */
#include "vector/minimz.h"

#include <cstdlib>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/dumpform.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/order.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/linform.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "loops/mvsafe.h"
#include "loops/scaldep.h"
#include "loops/condlink.h"
#include "vector/subscr.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

// COUNTER links a wait (BEGIN) to its advance (END); a row whose COUNTER is 0 is finished and
// later steps skip it.
SyncTable SYMZ;

void resetSyncTable() { SYMZ = SyncTable{}; }

namespace {

constexpr int PRB_NOT_CHOSEN = -10;

// Returns 0 for a number that is not a valid entry, as nextOf does, so the two can be chained
// without tests at the end of the list.
int opOf(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }
int nextOf(int e) { return xilSlot(e) ? XIL.NXT[e] : 0; }

// The first entry of the vector block, stepping over one no-op.
int firstOfBlock() {
    int e = nextOf(VCW.MARK);
    if (opOf(e) == XNOOP) e = nextOf(e);
    return e;
}

// Appends a list's expression id; false when the list is full.
bool listAdd(std::vector<int>& list, int expression) {
    // Id 0 means there is no expression: nothing is added, and that counts as success.
    if (expression == 0) return true;
    if (static_cast<int>(list.size()) >= SYNC_LIST_MAX) {
        RUN.GIVEUP = true;
        return false;
    }
    // Ids are kept without their sign, so -7 and 7 both enter the list as 7.
    list.push_back(std::abs(expression));
    return true;
}

// The token string of an expression, 1-based.
struct Tokens {
    // Slot 0 is a filler, so token k sits at index k and data() can be handed together with n() to
    // the 1-based expression routines.
    std::vector<std::int32_t> tok{0}, pnt{0};
    int n() const { return static_cast<int>(tok.size()) - 1; }
};

Tokens tokensOf(int id) {
    Tokens t;
    if (id <= 0) return t;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    // EXPGET gives the index of the first token itself, so k starts at 0 here although the copy is
    // 1-based.
    for (int k = 0; k < len; ++k) {
        t.tok.push_back(EXPTAB.TOK[start + k]);
        t.pnt.push_back(EXPTAB.PNT[start + k]);
    }
    return t;
}

// Whether the assignment's left side (as assigned) and right side (as used)
// may both move to the region's start (1) or end (2).
bool movable(int s, const Tokens& lhs, const Tokens& rhs, int direction) {
    // An empty left side refuses the move, while an empty right side further down is no obstacle.
    if (lhs.n() < 1) return false;
    if (MVSAFE(s, 1, direction, lhs.n(), lhs.tok.data(), lhs.pnt.data()) == 0) return false;
    return rhs.n() < 1 || MVSAFE(s, MV_EXPRESSION, direction, rhs.n(), rhs.tok.data(), rhs.pnt.data()) != 0;
}

}  // namespace

namespace {

constexpr int TREE_TOKENS = 1600;  // tokens of a subtree written back
constexpr int ITERATION = 1;       // NIDENT symbol of the iteration operand

// The region MIREDU and MISOMV work on.
struct Region {
    // Entry numbers of the region's wait and advance; MISOMV puts its new statements directly
    // before the wait.
    int wait = 0, advance = 0;
    int variable = 0;  // expression id of the synchronised variable
    // The variable's single token and its pointer; MIREDU sets up a region only when the variable
    // is exactly one token.
    int tok = 0, pnt = 0;
} REGION;

int storeTokens(const Tokens& t) { return t.n() >= 1 ? EXPADD(t.n(), t.tok.data(), t.pnt.data()) : 0; }

// The sign of the pointer tells the two kinds apart: temporary 5 is written as -5 when it is an
// array and as 5 when it is a scalar. holdsVector relies on the negative sign.
int tempExpression(int t, bool array) {
    const std::int32_t tok[2] = {0, NTEMP}, pnt[2] = {0, array ? -t : t};
    return EXPADD(1, tok, pnt);
}

int typeOf(const Tokens& t) { return t.n() >= 1 ? TYPEXP(t.n(), t.tok.data(), t.pnt.data()) : 0; }

// An operand counts as a vector when its token lies between NIDENT and NDUM3 and its pointer is
// negative, which includes array temporaries made by tempExpression.
bool holdsVector(const Tokens& t) {
    for (int k = 1; k <= t.n(); ++k)
        if (t.tok[k] == NVECC || (t.tok[k] >= NIDENT && t.tok[k] <= NDUM3 && t.pnt[k] < 0)) return true;
    return false;
}

bool holdsToken(const Tokens& t, int token) {
    for (int k = 1; k <= t.n(); ++k)
        if (t.tok[k] == token) return true;
    return false;
}

// A leaf keeps its token in VARIETY and its pointer in LEFT, so the test compares LEFT with the
// symbol number.
bool isIterationLeaf(int n) {
    return isTreeNode(n) && isTreeLeaf(n) && TREE.VARIETY[n] == NIDENT && TREE.LEFT[n] == ITERATION;
}

// Nodes that hold an expression together rather than compute a value. candidateFits refuses them
// both as the candidate and as its parent, so an argument or list element is not taken out by
// itself.
bool linkNode(int n) {
    const int v = TREE.VARIETY[n];
    return v == NRPRN || v == NCOMMA || v == TK_IGNORE || v == TK_ARGLINK;
}

Tokens subtreeTokens(int node) {
    Tokens t;
    // TRETRV fills these from index 1 up to the limit of TREE_TOKENS, hence the spare slots.
    std::vector<int> tok(TREE_TOKENS + 2, 0), pnt(TREE_TOKENS + 2, 0);
    int len = 0;
    TRETRV(node, tok.data(), pnt.data(), len, TREE_TOKENS);
    for (int k = 1; k <= len; ++k) {
        t.tok.push_back(tok[static_cast<std::size_t>(k)]);
        t.pnt.push_back(pnt[static_cast<std::size_t>(k)]);
    }
    return t;
}

// An array temporary of the type, in whole-nest mode with the order of the
// tokens; 0 when none can be made.
int arrayTemporary(int type, const Tokens& orderOf) {
    const int t = TMPENT(3, type, 0);
    if (t == 0) return 0;
    if (VCW.WHLNST && orderOf.n() >= 1) TMPTAB.ORDER[t] = CFFDOR(orderOf.n(), orderOf.tok.data(), orderOf.pnt.data(), 2);
    return t;
}

// Whether a candidate subtree of MISOMV may be computed before the region.
bool candidateFits(int s, int parent, int node, const Tokens& c) {
    if (linkNode(parent) || isTreeLeaf(node) || linkNode(node)) return false;
    const int v = TREE.VARIETY[node];
    if (v >= 139 && v <= 160) return false;
    // A sum, difference or product with the iteration operand directly under it stays where it is.
    if ((v == NPLUS || v == NMINUS || v == NTIMES) &&
        (isIterationLeaf(TREE.LEFT[node]) || isIterationLeaf(TREE.RIGHT[node])))
        return false;
    if (v == NUMNUS && isTreeLeaf(TREE.LEFT[node])) return false;
    // There must be a vector and something to compute: a lone operand, or a lone operand followed
    // by NUMNUS, is refused.
    if (!holdsVector(c) || c.n() <= 1 || (c.n() == 2 && c.tok[2] == NUMNUS)) return false;
    if (MVSAFE(s, MV_EXPRESSION, 1, c.n(), c.tok.data(), c.pnt.data()) == 0) return false;
    return !holdsToken(c, TK_LOOPIDX1);
}

// The candidate's value is a scalar: a reduction (maybe negated) or a
// product with a COUNT on the left.
bool scalarValue(int node, const Tokens& c) {
    int last = c.n();
    // Tokens are in postfix order, so a negation comes last. For a string ending in 145, NUMNUS
    // the test steps back to 145, which is within 139 to 160, and the value is a scalar.
    if (last >= 2 && c.tok[last] == NUMNUS && c.tok[last - 1] != TK_LOOPMARK) --last;
    if (last >= 1 && c.tok[last] >= 139 && c.tok[last] <= 160) return true;
    const int left = TREE.LEFT[node];
    return TREE.VARIETY[node] == NTIMES && isTreeNode(left) && TREE.VARIETY[left] == NRCNT;
}

}  // namespace

// Takes parts of a statement that must stay in the region out of its right side. It finds the
// region's variable in the expression tree and climbs to the root; each sibling subtree that fits
// is computed into a temporary before the wait. With variable V and right side V + A*B, A and B
// vectors, T = A*B goes before the wait and V + T remains. REGION and MVW must already be set by
// MIREDU.
void MISOMV(int statement) {
    Trace trace{"MISOMV"};
    if (!xilSlot(statement) || !xilSlot(REGION.wait)) return;
    const Tokens rhs = tokensOf(XIL.P2[statement]);
    // A right side of one token has no subtree beside the variable, so there is nothing to take
    // out.
    if (rhs.n() <= 1) return;
    TREBLD(rhs.tok.data(), rhs.pnt.data(), rhs.n(), 0);
    if (RUN.GIVEUP) return;
    FNDPVT(REGION.tok, REGION.pnt);
    // Without a usable pivot there is no path to climb; the statement stays whole, and this is not
    // reported as a failure.
    if (TREE.PIVSTS != 0) {
        VCW.FAILED = false;
        return;
    }
    if (OPT.ASSOC) {
        // SHUFFLE is shared state, so it is on for this one call only and goes off before the
        // give-up test can return.
        LINF.SHUFFLE = true;
        TRESHF();
        LINF.SHUFFLE = false;
        if (RUN.GIVEUP) return;
        // Reshaping changes the tree, so the node found earlier can no longer be used and the
        // variable is looked up again.
        if (TREE.PIVSTS == 0) FNDPVT(REGION.tok, REGION.pnt);
        if (TREE.PIVSTS != 0) {
            // Not linear in the variable: the tree as written.
            TREBLD(rhs.tok.data(), rhs.pnt.data(), rhs.n(), 0);
            if (RUN.GIVEUP) return;
            FNDPVT(REGION.tok, REGION.pnt);
            if (TREE.PIVSTS != 0) return;
        }
    }
    bool moved = false;
    for (int node = TREE.PIVNOD, guard = 0; isTreeNode(node) && guard <= TREE_MAX && !RUN.GIVEUP; ++guard) {
        const int parent = TREE.PARENT[node];
        if (!isTreeNode(parent)) break;
        const int other = TREE.LEFT[parent] == node ? TREE.RIGHT[parent] : TREE.LEFT[parent];
        // The climb advances before the tests below, so each continue goes on from the parent: a
        // sibling that does not fit does not stop a higher one from being taken out.
        node = parent;
        if (!isTreeNode(other)) continue;
        const Tokens c = subtreeTokens(other);
        if (RUN.GIVEUP) return;
        if (!candidateFits(statement, parent, other, c)) continue;
        // A scalar statement takes only a scalar value out.
        if (XIL.OPR[statement] == XASSGN && !scalarValue(other, c)) continue;
        const bool scalar = XIL.OPR[statement] == XASSGN || scalarValue(other, c);
        // In whole-nest mode even a scalar value can have an order above 0, and then it needs an
        // array temporary.
        const int order = VCW.WHLNST ? CFFDOR(c.n(), c.tok.data(), c.pnt.data(), 2) : 0;
        const bool array = !scalar || order > 0;
        const int t = array ? arrayTemporary(typeOf(c), c) : TMPENT(1, typeOf(c), 0);
        if (t == 0) return;
        const int value = storeTokens(c), target = tempExpression(t, array);
        int made = 0;
        // The new statement stands beside the wait and so takes the wait's CD, not that of the
        // statement it came from.
        XILBEF(REGION.wait, array ? XVASGN : XASSGN, target, value, 0, XIL.CD[REGION.wait], made);
        if (made == 0 || value == 0 || target == 0) {
            RUN.GIVEUP = true;
            return;
        }
        // The value now belongs to the new statement. The last argument follows the side
        // concerned: 2 goes with P2 expressions, 1 with P1 expressions.
        DDRELK(value, statement, made, 2);
        // The subtree's node becomes a leaf for the temporary in place, so reading the tree back
        // from its root yields the new right side.
        TREE.VARIETY[other] = NTEMP;
        TREE.LEFT[other] = array ? -t : t;
        TREE.RIGHT[other] = TREE_LEAF;
        moved = true;
    }
    // If nothing moved, the tree, possibly reshaped, is dropped and P2 keeps its expression.
    if (!moved) return;
    const Tokens fresh = subtreeTokens(TREE.ROOT);
    const int id = storeTokens(fresh);
    if (id > 0) XIL.P2[statement] = id;
}

// Empties each region as far as possible. An assignment is tried in a fixed order: whole before
// the wait, whole after the advance, right side computed before the wait, only the variable's copy
// kept inside, and last MISOMV for parts of the right side. Entries other than XASSGN and XVASGN
// stay where they are.
void MIREDU() {
    Trace trace{"MIREDU"};
    // MVW is overwritten for each region and put back at the end, also when the loops stop on
    // RUN.GIVEUP.
    const MoveWords saved = MVW;
    for (int k = 1; k <= SYMZ.count && !RUN.GIVEUP; ++k) {
        const int wait = SYMZ.BEGIN[k], advance = SYMZ.END[k];
        if (SYMZ.COUNTER[k] == 0 || !xilSlot(wait) || !xilSlot(advance)) continue;
        const int variable = std::abs(XIL.P2[wait]);
        const Tokens var = tokensOf(variable);
        if (variable == 0 || var.n() != 1) continue;
        REGION = Region{wait, advance, variable, var.tok[1], var.pnt[1]};
        // MVSAFE gets only a direction, so the region's ends and its variable are set in MVW
        // before the first statement is tested.
        MVW.BACK = wait;
        MVW.FWD = advance;
        MVW.EXTRA = variable;
        int below = advance;  // statements moved down keep their order
        for (int s = nextOf(wait), guard = 0; xilSlot(s) && s != advance && !RUN.GIVEUP && guard <= XILT_MAX;
             ++guard) {
            // Read before the statement is moved or deleted; afterwards its own link would lead
            // the walk out of the region or nowhere.
            const int next = nextOf(s);
            const int op = XIL.OPR[s];
            if (op == XASSGN || op == XVASGN) {
                const Tokens lhs = tokensOf(XIL.P1[s]), rhs = tokensOf(XIL.P2[s]);
                const bool lhsDown = lhs.n() >= 1 && MVSAFE(s, 1, 2, lhs.n(), lhs.tok.data(), lhs.pnt.data()) != 0;
                auto rhsMoves = [&](const Tokens& r, int direction) {
                    return r.n() >= 1 &&
                           MVSAFE(s, MV_EXPRESSION, direction, r.n(), r.tok.data(), r.pnt.data()) != 0;
                };
                if (movable(s, lhs, rhs, 1)) {
                    // LST[wait] is read afresh for each move. After S1 has gone up, it is the
                    // entry before the wait, so S2 lands behind it and the order is kept.
                    XILMOV(s, XIL.LST[wait]);
                } else if (movable(s, lhs, rhs, 2)) {
                    XILMOV(s, below);
                    // With S1 and S2 both going down, S1 lands after the advance and S2 after S1;
                    // inserting both at the advance would reverse them.
                    below = s;
                } else if (op == XVASGN && rhs.n() > 1 && rhsMoves(rhs, 1)) {
                    // The right side is computed before the region.
                    const int t = arrayTemporary(typeOf(lhs), rhs);
                    const int target = t != 0 ? tempExpression(t, true) : 0;
                    int made = 0;
                    if (target != 0) XILBEF(wait, XVASGN, target, XIL.P2[s], 0, XIL.CD[s], made);
                    // made stays 0 both when no temporary could be had and when the insertion
                    // failed, so one test covers both.
                    if (made == 0) {
                        RUN.GIVEUP = true;
                        break;
                    }
                    DDRELK(XIL.P2[s], s, made, 2);
                    // If the left side may go down too, the statement splits into T = right side
                    // before the wait and left side = T after the advance, and the original is
                    // deleted. Otherwise only the plain store of T remains in the region.
                    if (lhsDown) {
                        int store = 0;
                        XILINS(below, XVASGN, XIL.P1[s], target, 0, XIL.CD[below], store);
                        if (store == 0) {
                            RUN.GIVEUP = true;
                            break;
                        }
                        DDRELK(XIL.P1[s], s, store, 1);
                        below = store;
                        XILDEL(s);
                    } else {
                        XIL.P2[s] = target;
                    }
                } else if (op == XVASGN && lhsDown && rhs.n() >= 2 &&
                           !(REGION.tok == NIDENT && SYM.Kd[REGION.pnt] == KARRAY)) {
                    // Only the copy of the variable stays in the region.
                    Tokens held = rhs;
                    // The variable is masked by a dummy token for the move test, since its own
                    // presence would otherwise be tested along with the rest of the right side.
                    for (int m = 1; m <= held.n(); ++m)
                        if (held.tok[m] == REGION.tok && held.pnt[m] == REGION.pnt) {
                            held.tok[m] = NDUM2;
                            held.pnt[m] = 0;
                        }
                    if (rhsMoves(held, 2)) {
                        const int t = arrayTemporary(typeOf(var), var);
                        const int target = t != 0 ? tempExpression(t, true) : 0;
                        // The dummy tokens give way to the array temporary. For A = V*B with
                        // variable V, T = V stays in the region and A = T*B follows the advance.
                        for (int m = 1; m <= held.n(); ++m)
                            if (held.tok[m] == NDUM2 && held.pnt[m] == 0) {
                                held.tok[m] = NTEMP;
                                held.pnt[m] = -t;
                            }
                        const int value = target != 0 ? storeTokens(held) : 0;
                        int store = 0;
                        if (value != 0) XILINS(below, XVASGN, XIL.P1[s], value, 0, XIL.CD[below], store);
                        if (store == 0) {
                            RUN.GIVEUP = true;
                            break;
                        }
                        DDRELK(XIL.P1[s], s, store, 1);
                        DDRELK(value, s, store, 2);
                        below = store;
                        // The statement is turned into the copy only now, because its old left
                        // side was still needed for the new store and its relinking.
                        XIL.P1[s] = target;
                        XIL.P2[s] = variable;
                    } else {
                        MISOMV(s);
                    }
                } else {
                    MISOMV(s);
                }
            }
            s = next;
        }
    }
    MVW = saved;
    REGION = Region{};
}

// Builds SYMZ by one walk from VCW.MARK to VCW.COPYND. Rows come out in the order of the waits,
// which the merging in mergePairwise depends on.
void MISYNC() {
    Trace trace{"MISYNC"};
    resetSyncTable();
    for (int e = nextOf(VCW.MARK), guard = 0; xilSlot(e) && guard <= XILT_MAX; e = nextOf(e), ++guard) {
        const int op = XIL.OPR[e];
        if ((op == XAWAIT && XIL.P1[e] != 0) || op == XADVCE) {
            // A wait opens a new row, while an advance first looks for the row with its counter:
            // wait 3 and a later advance 3 share a row. An advance without such a row gets its own
            // with BEGIN 0, which later steps must allow for.
            int row = 0;
            if (op == XADVCE)
                for (int k = 1; k <= SYMZ.count && row == 0; ++k)
                    if (SYMZ.COUNTER[k] == XIL.P1[e]) row = k;
            if (row == 0) {
                if (SYMZ.count >= SYNC_MAX) {
                    AtEntry at{e};
                    MESOUT(MSG_T, 38, "SYMZ", -1);
                    return;
                }
                row = ++SYMZ.count;
                SYMZ.COUNTER[row] = XIL.P1[e];
                SYMZ.BEGIN[row] = SYMZ.END[row] = 0;
            }
            (op == XAWAIT ? SYMZ.BEGIN : SYMZ.END)[row] = e;
        }
        // Tested after the entry has been recorded, so COPYND itself is included.
        if (e == VCW.COPYND) break;
    }
    if (OPT.DBGDMP && OPT.DUMPX_Z) {
        dumpReserve(SYMZ.count + 3);
        dumpLine(" -- SYNC TABLE DUMP --");
        dumpLine("   NUMB COUNTER  BEGIN    END");
        dumpLine("");
        for (int k = 1; k <= SYMZ.count; ++k) dumpFmt("(4I7)", {k, SYMZ.COUNTER[k], SYMZ.BEGIN[k], SYMZ.END[k]});
    }
}

// Extends the statement's P2 to a comma list in postfix form: each added expression is followed by
// NCOMMA, except when it is the first. P2 = A with the list B, C gives A B , C , as tokens.
void MIXADD(int statement, int count, const int* list) {
    Trace trace{"MIXADD"};
    if (!xilSlot(statement) || count < 1) return;
    std::vector<std::int32_t> tok{0}, pnt{0};
    auto append = [&](int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        for (int k = 0; k < len; ++k) {
            tok.push_back(EXPTAB.TOK[start + k]);
            pnt.push_back(EXPTAB.PNT[start + k]);
        }
        return len;
    };
    const int before = XIL.P2[statement] > 0 ? append(XIL.P2[statement]) : 0;
    for (int k = 0; k < count; ++k) {
        int start = 0, len = 0;
        EXPGET(list[k], start, len);
        if (len < 1) continue;
        const int n = static_cast<int>(tok.size()) - 1;
        // A single token equal to the last one so far is not repeated: A extended by A stays A.
        if (len == 1 && n >= 1 && tok.back() == EXPTAB.TOK[start] && pnt.back() == EXPTAB.PNT[start]) continue;
        append(list[k]);
        if (n > 0) {
            tok.push_back(NCOMMA);
            pnt.push_back(0);
        }
    }
    const int n = static_cast<int>(tok.size()) - 1;
    // When nothing was added, no new expression is stored and P2 is left alone.
    if (n <= before) return;
    const int id = EXPADD(n, tok.data(), pnt.data());
    if (id > 0) XIL.P2[statement] = id;
}

namespace {

// Whether entry x comes after entry y: a later SEQ, or at the same SEQ
// found following NXT from y.
bool comesAfter(int x, int y) {
    // At equal SEQ the search starts behind y, so an entry does not come after itself.
    if (SEQ(x) != SEQ(y)) return SEQ(x) > SEQ(y);
    for (int e = nextOf(y), guard = 0; xilSlot(e) && SEQ(e) == SEQ(y) && guard <= XILT_MAX; e = nextOf(e), ++guard)
        if (e == x) return true;
    return false;
}

// Lifts the entry out of every block around it.
void liftOut(int e) {
    for (int guard = 0; xilSlot(e) && XIL.CD[e] != 0 && guard <= WHRSET_DEPTH && !RUN.GIVEUP; ++guard) {
        const int before = XIL.CD[e];
        IFCHOP(e);
        // If a call leaves CD as it was, further calls would gain nothing, so the loop ends early.
        if (XIL.CD[e] == before) break;
    }
}

// Makes the region wait..advance a sub-block and appends the lists.
void closeRegion(int wait, int advance, std::vector<int>& awaits, std::vector<int>& advances) {
    // Wait and advance may stay inside a block only if both share the same CD and neither has a
    // WHRNXT. Otherwise both are lifted out, so that the sub-block does not begin in one block and
    // end in another.
    const bool inIfBlock = XIL.CD[wait] == XIL.CD[advance] && WHRNXT(wait) == 0 && WHRNXT(advance) == 0;
    if (!inIfBlock) {
        liftOut(wait);
        liftOut(advance);
    }
    if (RUN.GIVEUP) return;
    VSPLIT(wait);
    int close = 0;
    // The sub-block ends right before the advance, which therefore stays outside it.
    XILBEF(advance, XENDSB, DOTB.DOCUR, 0, 0, XIL.CD[advance], close);
    if (close == 0) {
        RUN.GIVEUP = true;
        return;
    }
    // The expressions of the waits and advances deleted by merging are handed to the surviving
    // pair, so no variable loses its synchronisation. The lists are then emptied for the next
    // region.
    MIXADD(wait, static_cast<int>(awaits.size()), awaits.data());
    MIXADD(advance, static_cast<int>(advances.size()), advances.data());
    awaits.clear();
    advances.clear();
}

// Pairwise merging: overlapping regions become one; each region left
// becomes a sub-block of its own.
void mergePairwise() {
    const int L = DOTB.DOCUR;
    std::vector<int> awaits, advances;
    int start = 0, end = 0;
    for (int k = 1; k <= SYMZ.count && !RUN.GIVEUP; ++k) {
        if (SYMZ.COUNTER[k] == 0) continue;
        const int b = SYMZ.BEGIN[k], e = SYMZ.END[k];
        if (!xilSlot(b)) continue;
        // A wait without an advance is dropped when it falls within the open region, which covers
        // it; elsewhere it is left as it is.
        if (!xilSlot(e)) {
            if (start != 0 && !comesAfter(b, end)) {
                XILDEL(b);
                SYMZ.COUNTER[k] = 0;
            }
            continue;
        }
        if (start != 0) {
            if (!comesAfter(b, end)) {
                // The expression must be saved before the entry that holds it is deleted.
                if (!listAdd(awaits, XIL.P2[b])) return;
                XILDEL(b);
                if (comesAfter(e, end)) {
                    if (!listAdd(advances, XIL.P2[end])) return;
                    // The surviving advance must answer the wait that opened the region. For wait
                    // 1, wait 2, advance 1, advance 2, the second wait and the first advance go,
                    // and advance 2 takes counter 1.
                    XIL.P1[e] = XIL.P1[end];
                    XILDEL(end);
                    end = e;
                } else {
                    if (!listAdd(advances, XIL.P2[e])) return;
                    XILDEL(e);
                }
                SYMZ.COUNTER[k] = 0;
                continue;
            }
            // The new wait lies beyond the open region's end, so that region is complete and can
            // be closed.
            closeRegion(start, end, awaits, advances);
            if (RUN.GIVEUP) return;
        }
        if (doSlot(L) && BITTST(DO(DOBIT4, L), DOBIT4_STRICT_MERGE)) {
            RUN.GIVEUP = true;
            return;
        }
        start = b;
        end = e;
        SYMZ.COUNTER[k] = 0;
    }
    if (start == 0) return;
    closeRegion(start, end, awaits, advances);
    if (RUN.GIVEUP) return;
    // The region left open last is tested for covering the block from its first to its last entry,
    // as in MINIMZ, because merging can create such a region from smaller ones.
    if (!VCW.OUTER && DO(PDP, L) < 1 && firstOfBlock() == start && xilSlot(VCW.VBEND) && XIL.LST[VCW.VBEND] == end)
        RUN.GIVEUP = true;
}

}  // namespace

// Merges the regions in one of two ways. With both SYNCMERGE and ASSOC on, only overlapping
// regions are joined; otherwise all waits and advances are deleted and one pair with counter 1
// encloses the whole block.
void MISPLT() {
    Trace trace{"MISPLT"};
    if (OPT.SYNCMERGE && OPT.ASSOC) {
        mergePairwise();
        return;
    }
    // All regions become one region around the whole vector block.
    std::vector<int> awaits, advances;
    bool anyAwait = false, anyAdvance = false;
    for (int k = 1; k <= SYMZ.count; ++k) {
        if (SYMZ.COUNTER[k] == 0) continue;
        if (const int b = SYMZ.BEGIN[k]; xilSlot(b)) {
            if (!listAdd(awaits, XIL.P2[b])) return;
            XILDEL(b);
            anyAwait = true;
        }
        if (const int e = SYMZ.END[k]; xilSlot(e)) {
            if (!listAdd(advances, XIL.P2[e])) return;
            XILDEL(e);
            anyAdvance = true;
        }
        SYMZ.COUNTER[k] = 0;
    }
    SYMZ.count = 0;
    // One new pair is made only if the old rows supplied at least one wait and one advance.
    if (!anyAwait || !anyAdvance) return;
    const int L = DOTB.DOCUR;
    int wait = 0, advance = 0, close = 0;
    XILINS(VCW.MARK, XAWAIT, 1, 0, 0, 0, wait);
    VSPLIT(wait);
    XILBEF(VCW.VBEND, XADVCE, 1, 0, 0, 0, advance);
    // Inserted before the advance just placed, which gives the order statements, XENDSB, XADVCE,
    // VBEND.
    XILBEF(advance, XENDSB, L, 0, 0, 0, close);
    if (wait == 0 || advance == 0 || close == 0) {
        RUN.GIVEUP = true;
        return;
    }
    MIXADD(wait, static_cast<int>(awaits.size()), awaits.data());
    MIXADD(advance, static_cast<int>(advances.size()), advances.data());
    // The table now describes the new pair alone, so MISVBD finds it as a live row.
    SYMZ.count = 1;
    SYMZ.COUNTER[1] = 1;
    SYMZ.BEGIN[1] = wait;
    SYMZ.END[1] = advance;
}

// Checks that sub-blocks and inner loops nest properly, counting open loops for each sub-block
// level. If a loop crosses a sub-block's border, a region around the whole vector block is added.
// It acts only when a live row has a wait with a positive counter and the nest is deeper than one
// loop.
void MISVBD() {
    Trace trace{"MISVBD"};
    const int L = DOTB.DOCUR;
    int decider = 0;
    for (int k = 1; k <= SYMZ.count && decider == 0; ++k)
        if (SYMZ.COUNTER[k] != 0 && xilSlot(SYMZ.BEGIN[k]) && XIL.P1[SYMZ.BEGIN[k]] > 0) decider = k;
    if (decider == 0 || DO(NST, L) <= 1) return;
    // Indexed by depth: level 1 is the code outside any sub-block, and index 0 is unused.
    int counter[SUBBLOCK_LEVELS + 1] = {};
    int depth = 1;
    bool inconsistent = false;
    std::vector<int> starts, blocks;  // XBGNTR and XBGNVB of the open inner loops
    for (int e = nextOf(VCW.MARK), guard = 0; xilSlot(e) && e != VCW.VBEND && !inconsistent && guard <= XILT_MAX;
         ++guard) {
        const int next = nextOf(e);
        switch (XIL.OPR[e]) {
            case XBGNSB:
                if (depth >= SUBBLOCK_LEVELS) {
                    AtEntry at{e};
                    MESOUT(MSG_T, 38, "MISVBD", -1);
                    return;
                }
                counter[++depth] = 0;
                break;
            case XBGNTR:
                if (XIL.P1[e] > 0) {
                    ++counter[depth];
                    starts.push_back(e);
                }
                break;
            case XBGNVB:
                blocks.push_back(e);
                break;
            case XENDVB:
                if (!blocks.empty()) {
                    const int b = blocks.back();
                    blocks.pop_back();
                    // A block whose start and end lie under different CDs has both ends chopped;
                    // the inner loops below are treated alike.
                    if (XIL.CD[e] != XIL.CD[b]) {
                        IFCHOP(e);
                        IFCHOP(b);
                    }
                }
                break;
            case XENDTR:
                if (XIL.P1[e] > 0) {
                    --counter[depth];
                    if (!starts.empty()) {
                        const int b = starts.back();
                        starts.pop_back();
                        if (XIL.CD[e] != XIL.CD[b]) {
                            IFCHOP(e);
                            IFCHOP(b);
                        }
                    }
                    // An inner loop that ends in a sub-block but began outside it shows as a
                    // negative count: XBGNTR, XBGNSB, XENDTR leaves level 1 at 1 and level 2 at
                    // -1.
                    if (depth >= 2 && counter[depth] < 0) inconsistent = true;
                }
                break;
            case XENDSB:
                // The opposite case is a loop still open when its sub-block ends: XBGNSB, XBGNTR,
                // XENDSB finds level 2 at 1.
                if (depth < 2 || counter[depth] != 0)
                    inconsistent = true;
                else
                    --depth;
                break;
            default:
                break;
        }
        if (RUN.GIVEUP) return;
        e = next;
    }
    if (!inconsistent) return;
    // The whole vector block becomes one region.
    VSPLIT(VCW.MARK);
    // Takes the next unused counter number: with SYNCNT at 2 the new pair gets 3.
    const int n = ++VCW.SYNCNT;
    int wait = 0, close = 0, advance = 0;
    // Inserted after the split, so the wait stands directly behind VCW.MARK; the advance goes
    // behind the closing XENDSB in the same way.
    XILINS(VCW.MARK, XAWAIT, n, 0, 0, 0, wait);
    XILBEF(VCW.VBEND, XENDSB, L, 0, 0, 0, close);
    XILINS(close, XADVCE, n, 0, 0, 0, advance);
}

// Runs the steps for the current loop and records the outcome. Each step is entered only while
// nothing has given up, and a failure in any of them is handled once at the end.
void MINIMZ() {
    Trace trace{"MINIMZ"};
    const int L = DOTB.DOCUR;
    if (!doSlot(L)) return;
    const bool f90 = OPT.OLDNEWMODE;
    if (f90 && VCW.WHLNST && BITTST(DO(DOBITS, L), DOBITS_DESELECTED)) {
        VSPLIT(VCW.MARK);
        int close = 0;
        XILBEF(VCW.VBEND, XENDSB, L, 0, 0, 0, close);
        DO(PRB, L) = PRB_NOT_CHOSEN;
    }
    VCW.FAILED = false;
    // There is nothing to do without synchronisation, nor, outside OLDNEWMODE, for a loop already
    // marked as data dependent.
    bool done = VCW.SYNCNT < 1 || (DO(PRB, L) == PRB_DATADEP && !f90);
    if (!done) {
        MISYNC();
        done = RUN.GIVEUP;
    }
    // Must come before the test for a region filling the block: once a statement has moved before
    // the wait or after the advance, the region no longer spans it.
    if (!done && OPT.SYNCHOIST) {
        MIREDU();
        done = RUN.GIVEUP;
    }
    if (!done) {
        // A region from the first to the last statement of the block leaves
        // nothing to run as array statements.
        const int first = firstOfBlock(), last = xilSlot(VCW.VBEND) ? XIL.LST[VCW.VBEND] : 0;
        if (opOf(first) == XAWAIT && opOf(last) == XADVCE && XIL.P1[first] == XIL.P1[last] && !VCW.OUTER &&
            DO(PDP, L) < 1) {
            RUN.GIVEUP = true;
        } else {
            MISPLT();
            if (!RUN.GIVEUP && VCW.WHLNST) MISVBD();
        }
    }
    if (RUN.GIVEUP) {
        // A failed loop is marked as data dependent with DEPP at 100. For VCW.OUTER the flag is
        // then cleared, so only this attempt fails; otherwise RUN.GIVEUP stays set for the caller.
        DO(PRB, L) = PRB_DATADEP;
        DO(DEPP, L) = 100;
        if (VCW.OUTER) RUN.GIVEUP = false;
    }
}

}  // namespace zolt
