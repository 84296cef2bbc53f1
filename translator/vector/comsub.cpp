#include "vector/comsub.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "loops/arref.h"
#include "vector/condlink.h"
#include "vector/vecwords.h"

namespace zolt {

CseTables CSE;

void resetCseTables() { CSE = CseTables{}; }

namespace {

constexpr int MARK_COMMON = 3;
constexpr int TOKEN_CAP = 2500;
constexpr int ITERATION_SYMBOL = 1;  // (NIDENT, 1): the iteration number
constexpr int LOOP_INDEX_FIRST = 201, LOOP_INDEX_LAST = 203;
constexpr int O1_VARIES = 2;  // ARTB flag: a subscript depends on a loop index

bool tableFull = false;
bool barrierSeen = false;
std::vector<int> killedSymbols;               // symbols assigned so far in the block
std::vector<std::pair<int, int>> killedPairs;  // other operands assigned so far
std::unordered_map<int, int> conditions;     // statement: the IF or WHERE part it stands in, 0 none

int mark(int e) { return cseTemp(CSE.XT[e]); }
void setMark(int e, int m) { CSE.XT[e] = csePack(cseStatement(CSE.XT[e]), m); }

// A function reference is never shared: it may have effects.
constexpr bool isCall(int tok) { return tok == 186 || tok == 199 || tok == 212 || tok == 213; }

// Operations that become entries: the arithmetic, relational and logical
// operators (not concatenation: a character temporary has no length here)
// and the intrinsic functions; each is written back from its token alone.
constexpr bool isSharedOperator(int tok) {
    return (tok >= NPLUS && tok <= NNEQV && tok != NCNCAT) || isF77IntrinsicToken(tok) || isF90IntrinsicToken(tok);
}

// The pointer word an operator is written with: an intrinsic function
// carries its argument count.
constexpr int operatorPointer(int tok, bool binary) { return isF90IntrinsicToken(tok) ? (binary ? 2 : 1) : 0; }

bool isEntryRef(int operand) { return operand >= 1 && std::abs(CSE.TOK[operand]) == NDUM3; }

// The entry a forwarding chain ends at.
int resolve(int e) {
    for (int guard = 0; e >= 1 && e <= CSE.count && CSE.OP[e] == 0 && CSE.RITE[e] > 0 && guard <= CSE_ENTRIES; ++guard)
        e = CSE.RITE[e];
    return e;
}

// The symbol an operand names, 0 for none.
int operandSymbol(int tok, int pnt) {
    if (tok == NIDENT && pnt > ITERATION_SYMBOL && pnt <= SYM_MAX) return pnt;
    if ((tok == NVECC || tok == NARRCN) && pnt >= 1 && artbSlot(pnt)) return ARTB.PT[pnt];
    return 0;
}

// After an assignment every operand naming the assigned object is new: the
// slots of its symbol (whatever the array-table entry) are killed, all of
// them for an object in COMMON or EQUIVALENCE.
void killTarget(int tok, int pnt) {
    DELCSE(tok, pnt);
    const int s = operandSymbol(tok, pnt);
    if (s >= 1)
        killedSymbols.push_back(s);
    else
        killedPairs.emplace_back(tok, pnt);
    const bool shared = s >= 1 && BITTST(SYM.Bits3[s], BS3CMNEQV);
    for (int k = 1; k <= CSE_OPERANDS && (CSE.TOK[k] != 0 || CSE.PNT[k] != 0); ++k) {
        if (CSE.TOK[k] <= 0) continue;
        const int o = operandSymbol(CSE.TOK[k], CSE.PNT[k]);
        if (o == 0) continue;
        if (o == s || (shared && BITTST(SYM.Bits3[o], BS3CMNEQV))) CSE.TOK[k] = -CSE.TOK[k];
    }
}

void killAll() {
    barrierSeen = true;
    for (int k = 1; k <= CSE_OPERANDS && (CSE.TOK[k] != 0 || CSE.PNT[k] != 0); ++k)
        if (CSE.TOK[k] > 0 && CSE.TOK[k] != NDUM3) CSE.TOK[k] = -CSE.TOK[k];
}

// Reduces one statement's expression to entries; its new id, the old one
// when nothing changed, 0 on failure (message issued).
int reduce(int id, int statement, bool& changed) {
    changed = false;
    std::vector<int> tok(TOKEN_CAP + 2, 0), pnt(TOKEN_CAP + 2, 0);
    int n = 0;
    {
        std::vector<std::int32_t> t(TOKEN_CAP + 2, 0), p(TOKEN_CAP + 2, 0);
        int start = 0, len = 0;
        EXPGET(id, start, len);
        if (len < 2) return id;
        if (len > TOKEN_CAP) return id;
        EXPOUT(id, t.data(), p.data(), n);
        for (int k = 1; k <= n; ++k) tok[k] = t[k], pnt[k] = p[k];
    }
    TREBLD(tok.data(), pnt.data(), n, 0);
    if (RUN.GIVEUP || RUN.ABANDON || !isTreeNode(TREE.ROOT)) {
        MESOUT(MSG_T, 41, "COMSUB", 0);
        return 0;
    }
    const int root = TREE.ROOT;
    // Post-order walk on an explicit stack.
    std::vector<int> stack{root}, state{0};
    while (!stack.empty()) {
        if (static_cast<int>(stack.size()) > CSE_DEPTH) {
            MESOUT(MSG_T, 41, "COMSUB", 0);
            return 0;
        }
        const int node = stack.back();
        const int tk = TREE.VARIETY[node];
        if (isTreeLeaf(node) || (tk >= 139 && tk <= 160) || tk == NCOMMA || tk == TK_ARGLINK || isCall(tk)) {
            stack.pop_back();
            state.pop_back();
            continue;
        }
        const int st = state.back();
        if (st == 0) {
            state.back() = 1;
            if (isTreeNode(TREE.LEFT[node])) {
                stack.push_back(TREE.LEFT[node]);
                state.push_back(0);
            }
            continue;
        }
        if (st == 1) {
            state.back() = 2;
            if (TREE.RIGHT[node] > 0 && isTreeNode(TREE.RIGHT[node])) {
                stack.push_back(TREE.RIGHT[node]);
                state.push_back(0);
            }
            continue;
        }
        stack.pop_back();
        state.pop_back();
        const int l = TREE.LEFT[node], r = TREE.RIGHT[node];
        int op = tk, lt = 0, lp = 0, rt = 0, rp = 0;
        bool enter = false, binary = false;
        if (tk == NRPRN) {
            if (isTreeNode(l) && TREE.VARIETY[l] == NLPRN && isTreeNode(TREE.LEFT[l]) && isTreeLeaf(TREE.LEFT[l]) &&
                isTreeNode(r) && isTreeLeaf(r)) {
                op = CSE_REFERENCE;
                lt = TREE.VARIETY[TREE.LEFT[l]];
                lp = TREE.LEFT[TREE.LEFT[l]];
                rt = TREE.VARIETY[r];
                rp = TREE.LEFT[r];
                enter = binary = true;
            }
        } else if (isSharedOperator(tk) && isTreeNode(l) && isTreeLeaf(l) &&
                   (r == 0 || (isTreeNode(r) && isTreeLeaf(r)))) {
            lt = TREE.VARIETY[l];
            lp = TREE.LEFT[l];
            if (r != 0) {
                rt = TREE.VARIETY[r];
                rp = TREE.LEFT[r];
                binary = true;
            }
            enter = true;
        }
        if (!enter) continue;
        const int left = CMSPAIR(lt, lp);
        const int right = binary ? CMSPAIR(rt, rp) : 0;
        const int e = left < 0 || right < 0 ? -1 : CMSNXT(op, left, right, statement);
        if (e < 0) {
            tableFull = true;
            return 0;
        }
        TREE.VARIETY[node] = NDUM3;
        TREE.LEFT[node] = e;
        TREE.RIGHT[node] = TREE_LEAF;
        changed = true;
    }
    if (!changed) return id;
    int len = 0;
    TRETRV(root, tok.data(), pnt.data(), len, TOKEN_CAP);
    if (RUN.GIVEUP || len < 1) {
        MESOUT(MSG_T, 41, "COMSUB", 0);
        return 0;
    }
    std::vector<std::int32_t> t(tok.begin(), tok.begin() + len + 1), p(pnt.begin(), pnt.begin() + len + 1);
    return EXPADD(len, t.data(), p.data());
}

// Elimination passes: each repeat of an earlier operation forwards to it.
bool eliminate() {
    bool removed = false;
    for (bool again = true; again;) {
        again = false;
        for (int i = 2; i <= CSE.count; ++i) {
            if (CSE.OP[i] == 0) continue;
            const int si = cseStatement(CSE.XT[i]);
            for (int j = i - 1; j >= 1; --j) {
                if (CSE.OP[j] != CSE.OP[i]) continue;
                const bool same = CSE.LEFT[j] == CSE.LEFT[i] && CSE.RITE[j] == CSE.RITE[i];
                const bool cross = (CSE.OP[i] == NPLUS || CSE.OP[i] == NTIMES) && CSE.LEFT[j] == CSE.RITE[i] &&
                                   CSE.RITE[j] == CSE.LEFT[i];
                if (!same && !cross) continue;
                const int sj = cseStatement(CSE.XT[j]);
                const int cj = conditions[sj];
                if (cj != 0 && cj != conditions[si]) continue;
                // i forwards to j; its uses read j.
                CSE.OP[i] = 0;
                CSE.LEFT[i] = 0;
                CSE.RITE[i] = j;
                setMark(i, 0);
                setMark(j, MARK_COMMON);
                const int from = CMSPAIR(NDUM3, i), to = CMSPAIR(NDUM3, j);
                if (from > 0 && to > 0) {
                    for (int k = i + 1; k <= CSE.count; ++k) {
                        if (CSE.OP[k] == 0) continue;
                        if (CSE.LEFT[k] == from) CSE.LEFT[k] = to;
                        if (CSE.RITE[k] == from) CSE.RITE[k] = to;
                    }
                }
                removed = again = true;
                break;
            }
        }
    }
    return removed;
}

struct Emit {
    std::vector<std::int32_t> tok{0}, pnt{0};
    void put(int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
    }
    int n() const { return static_cast<int>(tok.size()) - 1; }
};

// Writes the operand; an entry reference expands into its operation
// unless the entry holds a temporary (tempNumber/array per entry).
void emitOperand(int operand, Emit& out, const std::vector<int>& temp, const std::vector<bool>& array) {
    // Pending work: operands to write (positive) or operators to close (negative entry).
    std::vector<int> work{operand};
    while (!work.empty()) {
        const int w = work.back();
        work.pop_back();
        if (w < 0) {
            const int e = -w;
            if (CSE.OP[e] == CSE_REFERENCE)
                out.put(NRPRN, 0);
            else
                out.put(CSE.OP[e], operatorPointer(CSE.OP[e], CSE.RITE[e] != 0));
            continue;
        }
        if (w >= (1 << 20)) {
            // The name part of a reference.
            out.put(NLPRN, 0);
            continue;
        }
        if (!isEntryRef(w)) {
            out.put(std::abs(CSE.TOK[w]), CSE.PNT[w]);
            continue;
        }
        const int raw = CSE.PNT[w];
        const int e = resolve(raw);
        if (e < 1 || e > CSE.count || (CSE.OP[e] == 0 && CSE.RITE[e] == 0)) {
            out.put(NIDENT, ITERATION_SYMBOL);
            continue;
        }
        if (temp[static_cast<std::size_t>(e)] != 0) {
            const int t = temp[static_cast<std::size_t>(e)];
            out.put(NTEMP, array[static_cast<std::size_t>(e)] ? -t : t);
            continue;
        }
        work.push_back(-e);
        if (CSE.RITE[e] != 0) work.push_back(CSE.RITE[e]);
        if (CSE.OP[e] == CSE_REFERENCE) work.push_back(1 << 20);
        work.push_back(CSE.LEFT[e]);
    }
}

// Rewrites an expression of the copy with NDUM3 leaves.
int rewrite(int id, const std::vector<int>& temp, const std::vector<bool>& array) {
    std::vector<std::int32_t> t(TOKEN_CAP + 2, 0), p(TOKEN_CAP + 2, 0);
    int n = 0, start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > TOKEN_CAP) return id;
    EXPOUT(id, t.data(), p.data(), n);
    bool any = false;
    for (int k = 1; k <= n; ++k) any = any || t[k] == NDUM3;
    if (!any) return id;
    Emit out;
    for (int k = 1; k <= n; ++k) {
        if (t[k] != NDUM3) {
            out.put(t[k], p[k]);
            continue;
        }
        const int slot = CMSPAIR(NDUM3, p[k]);
        if (slot < 0) return 0;
        emitOperand(slot, out, temp, array);
    }
    if (out.n() > TOKEN_CAP) return 0;
    return EXPADD(out.n(), out.tok.data(), out.pnt.data());
}

}  // namespace

int CMSPAIR(int tok, int pnt) {
    for (int k = 1; k <= CSE_OPERANDS; ++k) {
        if (CSE.TOK[k] == tok && CSE.PNT[k] == pnt) return k;
        if (CSE.TOK[k] == 0 && CSE.PNT[k] == 0) {
            CSE.TOK[k] = tok;
            CSE.PNT[k] = pnt;
            // An operand assigned earlier in the block may not be read before it.
            const int s = operandSymbol(tok, pnt);
            const bool shared = s >= 1 && BITTST(SYM.Bits3[s], BS3CMNEQV);
            bool killedBefore = barrierSeen;
            for (int o : killedSymbols)
                killedBefore = killedBefore || o == s || (shared && BITTST(SYM.Bits3[o], BS3CMNEQV));
            for (const auto& pr : killedPairs) killedBefore = killedBefore || (pr.first == tok && pr.second == pnt);
            CSE.FRESH[k] = killedBefore;
            return k;
        }
    }
    return -1;
}

void DELCSE(int tok, int pnt) {
    for (int k = 1; k <= CSE_OPERANDS && (CSE.TOK[k] != 0 || CSE.PNT[k] != 0); ++k)
        if (CSE.TOK[k] == tok && CSE.PNT[k] == pnt) {
            CSE.TOK[k] = -tok;
            return;
        }
}

int CMSNXT(int op, int left, int right, int statement) {
    if (CSE.count >= CSE_ENTRIES) return -1;
    const int e = ++CSE.count;
    CSE.OP[e] = op;
    CSE.LEFT[e] = left;
    CSE.RITE[e] = right;
    CSE.XT[e] = csePack(statement, 0);
    return e;
}

void COMSUB(int& first, int& last, int& done) {
    Trace trace{"COMSUB"};
    done = 0;
    for (int e = first, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XVLSTR) return;
        if (e == last) break;
    }
    int copyFirst = 0, copyLast = 0;
    XILCPY(first, last, copyFirst, copyLast);
    if (!xilSlot(copyFirst) || !xilSlot(copyLast)) return;
    XIL.LST[copyFirst] = 0;
    XIL.NXT[copyLast] = 0;
    const int arrays = TMPTAB.acount;
    resetCseTables();
    tableFull = barrierSeen = false;
    killedSymbols.clear();
    killedPairs.clear();

    // Each statement's operations become entries.
    bool anyChange = false;
    std::vector<int> statements;
    std::vector<int> open{XIL.CD[copyFirst]};  // the open IF and WHERE parts
    conditions.clear();
    for (int s = copyFirst, g = 0; xilSlot(s) && s != copyLast && g <= XILT_MAX; s = XIL.NXT[s], ++g) {
        const int op = XIL.OPR[s];
        conditions[s] = open.back();
        if (op == XTHEN || op == XWHERE) {
            open.push_back(s);
        } else if ((op == XELSE || op == XELSIF || op == XOTHRW) && open.size() > 1) {
            open.back() = s;
        } else if ((op == XENDIF || op == XENDWH) && open.size() > 1) {
            open.pop_back();
        }
        if (op == XVASGN || op == XWHERE) {
            const int id = op == XVASGN ? XIL.P2[s] : XIL.P1[s];
            bool changed = false;
            const int reduced = reduce(id, s, changed);
            if (tableFull) {
                MESOUT(MSG_N, 11, "COMSUB", 0);
                TMPTAB.acount = arrays;
                return;
            }
            if (reduced == 0 || RUN.GIVEUP || RUN.ABANDON) {
                if (!RUN.GIVEUP) MESOUT(MSG_T, 41, "COMSUB", 0);
                return;
            }
            if (changed) {
                anyChange = true;
                if (op == XVASGN)
                    XILMOD(s, XVASGN, XIL.P1[s], reduced, XIL.P3[s], XIL.CD[s]);
                else
                    XILMOD(s, XWHERE, reduced, XIL.P2[s], XIL.P3[s], XIL.CD[s]);
            }
            statements.push_back(s);
            if (op == XVASGN) {
                int start = 0, len = 0;
                EXPGET(XIL.P1[s], start, len);
                if (len >= 1) killTarget(EXPTAB.TOK[start], EXPTAB.PNT[start]);
            }
            // A function reference may change what later statements read.
            int start = 0, len = 0;
            EXPGET(id, start, len);
            for (int k = 0; k < len; ++k)
                if (isCall(EXPTAB.TOK[start + k])) killAll();
        } else if (op == XASSGN) {
            int start = 0, len = 0;
            EXPGET(XIL.P1[s], start, len);
            if (len >= 1) killTarget(EXPTAB.TOK[start], EXPTAB.PNT[start]);
            EXPGET(XIL.P2[s], start, len);
            for (int k = 0; k < len; ++k)
                if (isCall(EXPTAB.TOK[start + k])) killAll();
        } else if (op != XBGNVB && op != XENDVB && op != XNOOP && op != XOTHRW && op != XENDWH && op != XTHEN &&
                   op != XELSE && op != XENDIF && op != XBGNTR && op != XENDTR) {
            killAll();
        }
    }
    if (!anyChange) return;
    for (int k = 1; k <= CSE_OPERANDS; ++k)
        if (CSE.TOK[k] < 0) CSE.TOK[k] = -CSE.TOK[k];

    if (!eliminate()) return;

    // Temporaries for the common entries, in evaluation order.
    std::vector<int> temp(static_cast<std::size_t>(CSE.count) + 1, 0);
    std::vector<bool> array(static_cast<std::size_t>(CSE.count) + 1, false), varying(array), inside(array);
    const int rollBack = first;
    const bool nested = doSlot(DOTB.DOCUR) && doSlot(DO(POU, DOTB.DOCUR));
    std::vector<bool> afterKill(array);
    for (int e = 1; e <= CSE.count; ++e) {
        if (CSE.OP[e] == 0) continue;
        const std::size_t ue = static_cast<std::size_t>(e);
        bool isArray = CSE.OP[e] == CSE_REFERENCE, varies = false, readsInside = false, killed = false;
        for (int operand : {CSE.LEFT[e], CSE.RITE[e]}) {
            if (operand <= 0) continue;
            const int t = std::abs(CSE.TOK[operand]), p = CSE.PNT[operand];
            if (t == NDUM3) {
                const int r = resolve(p);
                if (r < 1 || r > CSE.count) {
                    isArray = true;  // the iteration number
                    continue;
                }
                const std::size_t ur = static_cast<std::size_t>(r);
                isArray = isArray || array[ur];
                varies = varies || varying[ur];
                readsInside = readsInside || inside[ur];
                killed = killed || afterKill[ur];
                continue;
            }
            killed = killed || CSE.FRESH[operand];
            if (t == NVECC || (t == NTEMP && p < 0) || (t == NIDENT && p == ITERATION_SYMBOL)) isArray = true;
            if (t == NARRCN && p >= 1 && artbSlot(p) && BITTST(ARTB.FG[p], O1_VARIES)) varies = true;
            if (t >= LOOP_INDEX_FIRST && t <= LOOP_INDEX_LAST) varies = true;
        }
        array[ue] = isArray;
        varying[ue] = varies;
        afterKill[ue] = killed;
        inside[ue] = readsInside;
        // Inside another loop a scalar keeps its operation: when that loop
        // is translated too, a scalar temporary of the block would become
        // an array of that loop alone, unfit for the statements reading it.
        if (mark(e) != MARK_COMMON || (!isArray && (varies || nested))) continue;
        const int s = cseStatement(CSE.XT[e]);
        Emit sub;
        emitOperand(CMSPAIR(NDUM3, e), sub, temp, array);
        std::vector<int> tk(sub.tok.begin(), sub.tok.end()), pt(sub.pnt.begin(), sub.pnt.end());
        const int type = TYPEXP(sub.n(), tk.data(), pt.data());
        if (type <= 0 || type == TCHAR) continue;  // no temporary of an unknown or character type
        const int t = TMPENT(isArray ? TMP_ARRAY_CLASS : 0, type, 0);
        if (t <= 0 || RUN.GIVEUP || RUN.ABANDON) {
            MESOUT(MSG_T, 41, "COMSUB", 0);
            return;
        }
        std::int32_t lhsTok[2] = {0, NTEMP}, lhsPnt[2] = {0, isArray ? -t : t};
        const int lhs = EXPADD(1, lhsTok, lhsPnt);
        const int rhs = EXPADD(sub.n(), sub.tok.data(), sub.pnt.data());
        // A scalar that does not vary goes before the block, unless it reads
        // a value computed inside it or an operand assigned inside it.
        const bool hoist = !isArray && !varies && !readsInside && !killed;
        int made = 0;
        XILBEF(hoist ? rollBack : s, isArray ? XVASGN : XASSGN, lhs, rhs, 0, XIL.CD[s], made);
        if (made <= 0 || RUN.GIVEUP || RUN.ABANDON) {
            MESOUT(MSG_T, 41, "COMSUB", 0);
            return;
        }
        XIL.CD[made] = XIL.CD[s];
        XIL.P3[made] = 0;
        temp[ue] = t;
        inside[ue] = !hoist;
        CSE.XT[e] = csePack(isArray ? 1 : 0, t);
    }

    bool anyTemp = false;
    for (int e = 1; e <= CSE.count; ++e) anyTemp = anyTemp || temp[static_cast<std::size_t>(e)] != 0;
    if (!anyTemp) return;  // every repeat keeps its operation: the block stays

    // The copy's statements read the temporaries.
    for (int s : statements) {
        const int op = XIL.OPR[s];
        const int id = rewrite(op == XVASGN ? XIL.P2[s] : XIL.P1[s], temp, array);
        if (id <= 0) {
            MESOUT(MSG_T, 41, "COMSBR", 0);
            return;
        }
        if (op == XVASGN) {
            XILMOD(s, XVASGN, XIL.P1[s], id, XIL.P3[s], XIL.CD[s]);
        } else {
            const int keep = XIL.P3[s] > 0 && UTEXIDN(id, XIL.P3[s]) == 1 ? XIL.P3[s] : id;
            XILMOD(s, XWHERE, keep, XIL.P2[s], XIL.P3[s], XIL.CD[s]);
        }
    }

    // The copy takes the block's place.
    const int before = XIL.LST[first], after = XIL.NXT[last];
    if (xilSlot(before)) XIL.NXT[before] = copyFirst;
    XIL.LST[copyFirst] = before;
    if (xilSlot(after)) XIL.LST[after] = copyLast;
    XIL.NXT[copyLast] = after;
    first = copyFirst;
    last = copyLast;
    VCW.MARK = copyFirst;
    VCW.VBEND = copyLast;
    WHRSET(copyFirst, XIL.NXT[copyLast], XIL.CD[copyFirst]);
    XDORST(copyFirst, XIL.NXT[copyLast]);
    ARDBLD();
    done = 1;
}

}  // namespace zolt
