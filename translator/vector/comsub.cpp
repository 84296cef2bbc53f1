#include "vector/comsub.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/dumps.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/looprange.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "loops/arref.h"
#include "loops/condlink.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

CseTables CSE;

void resetCseTables() { CSE = CseTables{}; }

namespace {

// The list leads from entry from to entry to.
bool reaches(int from, int to) {
    for (int e = from, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (e == to) return true;
    return false;
}

constexpr int MARK_RUN_A = 1, MARK_RUN_B = 2, MARK_COMMON = 3;
constexpr int NOTE_ELIMINATED = 86;
constexpr int NO_ENTRY = -1;
constexpr int TOKEN_CAP = 2500;
constexpr int ITERATION_SYMBOL = 1;  // (NIDENT, 1): the iteration number
constexpr int LOOP_INDEX_FIRST = 201, LOOP_INDEX_LAST = 203;

bool tableFull = false;
int blockFirst = 0;  // the block's XBGNVB: invariant scalars go before it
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

// An operand standing for the value of an entry; NDUM3 with a pointer
// below 1 is an omitted bound of a section.
bool isEntryRef(int operand) {
    return operand >= 1 && std::abs(CSE.TOK[operand]) == NDUM3 && CSE.PNT[operand] >= 1;
}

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

// Where each entry numbered by the reduction stands after CMSSHF moves:
// the copy's statements keep the numbers of the reduction.
int position[CSE_ENTRIES + 2];

// Per-entry words of CMSALL and COMSBR.
struct EntryWords {
    int temp[CSE_ENTRIES + 2];
    bool array[CSE_ENTRIES + 2], varying[CSE_ENTRIES + 2], inside[CSE_ENTRIES + 2], afterKill[CSE_ENTRIES + 2];
};
EntryWords words;

bool assocOn() { return OPT.ASSOC; }

int statementOf(int e) { return cseStatement(CSE.XT[e]); }
int conditionOf(int e) {
    const auto it = conditions.find(statementOf(e));
    return it == conditions.end() ? 0 : it->second;
}
bool chainOperator(int op) { return op == NPLUS || op == NTIMES; }
bool isRunMark(int m) { return m == MARK_RUN_A || m == MARK_RUN_B; }
bool refersTo(int operand, int e) { return isEntryRef(operand) && CSE.PNT[operand] == e; }

// Type of a leaf operand; 0 (unknown) for an entry reference.
int operandType(int operand) {
    if (operand < 1 || isEntryRef(operand)) return 0;
    const int t = std::abs(CSE.TOK[operand]), p = CSE.PNT[operand];
    if (t == NIDENT && p == ITERATION_SYMBOL) return TINT;
    return GETTYP(t, p);
}

// First entry of the run holding e (e itself outside a run).
int runStart(int e) {
    const int m = mark(e);
    if (!isRunMark(m)) return e;
    while (e > 1 && mark(e - 1) == m) --e;
    return e;
}

// No operand of e reads an entry from `from` up to e: e may move to `from`.
bool movable(int e, int from) {
    for (int operand : {CSE.LEFT[e], CSE.RITE[e]})
        if (isEntryRef(operand) && CSE.PNT[operand] >= from && CSE.PNT[operand] < e) return false;
    return true;
}

// Position of p after CMSSHF(from, to).
int shifted(int p, int from, int to) {
    if (p == from) return to;
    return p >= to && p < from ? p + 1 : p;
}

void dumpTables(int count) {
    if (!OPT.DBGDMP) return;
    XILDMP();
    EXPDMP(0, 99999);
    DMPCSE(count);
}

// Marks the runs: chains of one statement's NPLUS or NTIMES entries, each
// reading the one before; adjacent runs get different marks.
void markRuns(int count) {
    int current = MARK_RUN_A;
    bool inRun = false;
    for (int i = 2; i <= count; ++i) {
        const bool continues = CSE.OP[i] == CSE.OP[i - 1] && chainOperator(CSE.OP[i]) &&
                               statementOf(i) == statementOf(i - 1) &&
                               (refersTo(CSE.LEFT[i], i - 1) || refersTo(CSE.RITE[i], i - 1));
        if (!continues) {
            inRun = false;
            continue;
        }
        if (!inRun) {
            current = 3 - current;
            setMark(i - 1, current);
            inRun = true;
        }
        setMark(i, current);
    }
}

// A run whose operands are not all of one type is not regrouped.
void checkRunTypes(int count) {
    for (int c = CMSMIX(1, count); c > 0;) {
        const int n = CMSRUN(c, count);
        if (n > 1) {
            const int l = CSE.LEFT[c], r = CSE.RITE[c];
            if (isEntryRef(l) || isEntryRef(r) || operandType(l) != operandType(r)) {
                CMSCLR(c, count);
            } else {
                const int type = operandType(l);
                for (int e = c + 1; e < c + n; ++e) {
                    bool ok = true;
                    for (int operand : {CSE.LEFT[e], CSE.RITE[e]})
                        if (!isEntryRef(operand) && operandType(operand) != type) ok = false;
                    if (ok) continue;
                    CMSCLR(e == c + 1 ? c : e, count);
                    break;
                }
            }
        }
        c = CMSMIX(c + n, count);
    }
}

// One elimination pass: each repeat of an earlier operation forwards to it.
bool eliminationPass(int count) {
    const bool assoc = assocOn();
    bool removed = false;
    for (int i = 2; i <= count; ++i) {
        if (CSE.OP[i] == 0) continue;
        for (int j = i - 1; j >= 1; --j) {
            if (CSE.OP[j] != CSE.OP[i]) continue;
            const bool same = CSE.LEFT[j] == CSE.LEFT[i] && CSE.RITE[j] == CSE.RITE[i];
            const bool cross = chainOperator(CSE.OP[i]) && CSE.LEFT[j] == CSE.RITE[i] && CSE.RITE[j] == CSE.LEFT[i];
            if (!same && !cross) continue;
            const int cj = conditionOf(j);
            if (cj != 0 && cj != conditionOf(i)) continue;
            int ii = i, jj = j;
            if (assoc) {
                // Both move to the start of their runs (operands permitting).
                const int ri = runStart(ii);
                if (ri < ii && jj < ri && movable(ii, ri)) {
                    CMSSHF(ii, ri);
                    jj = shifted(jj, ii, ri);
                    ii = ri;
                }
                const int rj = runStart(jj);
                if (jj > 1 && rj < jj && movable(jj, rj)) {
                    CMSSHF(jj, rj);
                    ii = shifted(ii, jj, rj);
                    jj = rj;
                }
            }
            CSE.OP[ii] = 0;
            CSE.LEFT[ii] = 0;
            CSE.RITE[ii] = jj;
            setMark(ii, 0);
            setMark(jj, MARK_COMMON);
            // Later entries read jj where they read ii.
            const int from = CMSPAIR(NDUM3, ii), to = CMSPAIR(NDUM3, jj);
            if (from > 0 && to > 0)
                for (int k = ii + 1; k <= count; ++k) {
                    if (CSE.OP[k] == 0) continue;
                    if (CSE.LEFT[k] == from) CSE.LEFT[k] = to;
                    if (CSE.RITE[k] == from) CSE.RITE[k] = to;
                }
            removed = true;
            break;
        }
    }
    return removed;
}

// Operand slot of a run's entries, in order (left before right).
struct RunSlot {
    int entry = 0;
    bool right = false;
};
int& slotWord(const RunSlot& s) { return s.right ? CSE.RITE[s.entry] : CSE.LEFT[s.entry]; }

// An operand that may be shared between two runs: not a link of either.
bool shareable(int operand, int q, int nq, int p, int np) {
    if (operand < 1) return false;
    if (!isEntryRef(operand)) return true;
    const int e = CSE.PNT[operand];
    return !(e >= q && e < q + nq) && !(e >= p && e < p + np);
}

// Makes the earlier of the two entries holding the shared operands compute
// exactly them (first, second as they stand in q); false when they already
// stand in one entry.
bool gather(RunSlot a, RunSlot b, int first, int second) {
    if (a.entry == b.entry) return false;
    if (b.entry < a.entry) std::swap(a, b);
    // The earlier entry's other operand takes the later entry's shared slot.
    const int other = a.right ? CSE.LEFT[a.entry] : CSE.RITE[a.entry];
    slotWord(b) = other;
    CSE.LEFT[a.entry] = first;
    CSE.RITE[a.entry] = second;
    return true;
}

// Tries to regroup the runs at q and p around two operands they share.
bool regroupPair(int q, int nq, int p, int np) {
    RunSlot hitQ[2], hitP[2];
    int hits = 0;
    for (int e = p; e < p + np && hits < 2; ++e)
        for (bool right : {false, true}) {
            if (hits == 2) break;
            const RunSlot ps{e, right};
            const int operand = slotWord(ps);
            if (!shareable(operand, q, nq, p, np)) continue;
            for (int f = q; f < q + nq && hits < 2; ++f) {
                bool taken = false;
                for (bool fr : {false, true}) {
                    const RunSlot qs{f, fr};
                    if (slotWord(qs) != operand) continue;
                    // A second hit in another slot of q; in the same q entry only its other operand.
                    if (hits == 1 && hitQ[0].entry == f && hitQ[0].right == fr) continue;
                    hitQ[hits] = qs;
                    hitP[hits] = ps;
                    ++hits;
                    taken = true;
                    break;
                }
                if (taken) break;
            }
        }
    if (hits < 2) return false;
    // The two shared operands in the order they stand in q.
    const bool inOrder = hitQ[0].entry * 2 + (hitQ[0].right ? 1 : 0) < hitQ[1].entry * 2 + (hitQ[1].right ? 1 : 0);
    const int first = slotWord(inOrder ? hitQ[0] : hitQ[1]), second = slotWord(inOrder ? hitQ[1] : hitQ[0]);
    const bool movedQ = gather(hitQ[0], hitQ[1], first, second);
    const bool movedP = gather(hitP[0], hitP[1], first, second);
    return movedQ || movedP;
}

constexpr int EMIT_NAME = 1 << 20;   // work item: the NLPRN of a reference
constexpr int EMIT_ENTRY = 1 << 21;  // work item: an entry to expand

struct Emit {
    std::vector<std::int32_t> tok{0}, pnt{0};
    void put(int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
    }
    int n() const { return static_cast<int>(tok.size()) - 1; }
};

// Writes the entry (or the operand, when operand is true): a reference to
// an entry expands into its operation unless the entry holds a temporary.
void emitValue(int start, bool operand, Emit& out) {
    // Pending work: operands to write (positive), entries to expand,
    // operators to close (negative entry).
    std::vector<int> work{operand ? start : EMIT_ENTRY + start};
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
        if (w == EMIT_NAME) {
            out.put(NLPRN, 0);
            continue;
        }
        int raw = 0;
        if (w >= EMIT_ENTRY) {
            raw = w - EMIT_ENTRY;
        } else if (!isEntryRef(w)) {
            out.put(std::abs(CSE.TOK[w]), CSE.PNT[w]);
            continue;
        } else {
            raw = CSE.PNT[w];
        }
        if (raw >= 1 && raw <= CSE.count && CSE.OP[raw] == 0 && CSE.RITE[raw] == 0) {
            out.put(NIDENT, ITERATION_SYMBOL);  // an empty entry
            continue;
        }
        const int e = resolve(raw);
        if (e < 1 || e > CSE.count || CSE.OP[e] == 0) {
            out.put(NIDENT, ITERATION_SYMBOL);
            continue;
        }
        if (words.temp[e] != 0) {
            out.put(NTEMP, words.array[e] ? -words.temp[e] : words.temp[e]);
            continue;
        }
        work.push_back(-e);
        if (CSE.RITE[e] != 0) work.push_back(CSE.RITE[e]);
        if (CSE.OP[e] == CSE_REFERENCE) work.push_back(EMIT_NAME);
        work.push_back(CSE.LEFT[e]);
    }
}

// An expression of the copy with its entry leaves written out; 0 on failure.
int rewrite(int id) {
    std::vector<std::int32_t> t(TOKEN_CAP + 2, 0), p(TOKEN_CAP + 2, 0);
    int n = 0, start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > TOKEN_CAP) return id;
    EXPOUT(id, t.data(), p.data(), n);
    bool any = false;
    for (int k = 1; k <= n; ++k) any = any || (t[k] == NDUM3 && p[k] >= 1);
    if (!any) return id;
    Emit out;
    for (int k = 1; k <= n; ++k) {
        if (t[k] != NDUM3 || p[k] < 1) {
            out.put(t[k], p[k]);
            continue;
        }
        if (p[k] > CSE.count) return 0;
        emitValue(position[p[k]], false, out);
    }
    if (out.n() > TOKEN_CAP) return 0;
    return EXPADD(out.n(), out.tok.data(), out.pnt.data());
}

bool arrayTemporariesAllowed() { return !(OPT.OLDNEWMODE && !OPT.AGGRVECTOR); }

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
    position[e] = e;
    return e;
}

int CMSRUN(int entry, int count) {
    const int m = mark(entry);
    if (!isRunMark(m)) return 1;
    int n = 1;
    while (entry + n <= count && mark(entry + n) == m) ++n;
    return n;
}

int CMSCLR(int entry, int count) {
    const int m = mark(entry);
    int e = entry;
    for (; e <= count && mark(e) == m; ++e) setMark(e, 0);
    return e;
}

namespace {

// An entry that takes part in regrouping: a marked NPLUS or NTIMES, or an
// unmarked one whose operands agree in type.
bool candidate(int e) {
    if (!chainOperator(CSE.OP[e])) return false;
    if (mark(e) != 0) return true;
    for (int operand : {CSE.LEFT[e], CSE.RITE[e]}) {
        if (!isEntryRef(operand)) continue;
        const int r = CSE.PNT[operand];
        if (r > CSE.count || (mark(r) != MARK_COMMON && CSE.OP[r] != 0)) return false;
    }
    const int l = operandType(CSE.LEFT[e]), r = operandType(CSE.RITE[e]);
    return l == 0 || r == 0 || l == r;
}

}  // namespace

int CMSMIX(int start, int count) {
    for (int e = std::max(start, 1); e <= count; ++e)
        if (candidate(e)) return e;
    return NO_ENTRY;
}

int CMSPRV(int position) {
    for (int e = std::min(position, CSE.count + 1) - 1; e >= 1; --e) {
        if (!candidate(e)) continue;
        return isRunMark(mark(e)) ? runStart(e) : e;
    }
    return NO_ENTRY;
}

void CMSSHF(int from, int to) {
    if (to < 1 || from <= to || from > CSE.count) return;
    const int op = CSE.OP[from], left = CSE.LEFT[from], rite = CSE.RITE[from], xt = CSE.XT[from];
    for (int e = from; e > to; --e) {
        CSE.OP[e] = CSE.OP[e - 1];
        CSE.LEFT[e] = CSE.LEFT[e - 1];
        CSE.RITE[e] = CSE.RITE[e - 1];
        CSE.XT[e] = CSE.XT[e - 1];
    }
    CSE.OP[to] = op;
    CSE.LEFT[to] = left;
    CSE.RITE[to] = rite;
    CSE.XT[to] = xt;
    // Entry references, forwarding links and the copy's numbering follow.
    for (int k = 1; k <= CSE_OPERANDS && (CSE.TOK[k] != 0 || CSE.PNT[k] != 0); ++k)
        if (isEntryRef(k)) CSE.PNT[k] = shifted(CSE.PNT[k], from, to);
    for (int e = 1; e <= CSE.count; ++e)
        if (CSE.OP[e] == 0 && CSE.RITE[e] > 0) CSE.RITE[e] = shifted(CSE.RITE[e], from, to);
    for (int e = 1; e <= CSE.count; ++e) position[e] = shifted(position[e], from, to);
}

void CMSTBO(int& count, int& status) {
    status = 0;
    for (int k = 1; k <= CSE_OPERANDS && (CSE.TOK[k] != 0 || CSE.PNT[k] != 0); ++k)
        if (CSE.TOK[k] < 0) CSE.TOK[k] = -CSE.TOK[k];
    count = 0;
    while (count < CSE_ENTRIES && (CSE.OP[count + 1] != 0 || CSE.LEFT[count + 1] != 0 || CSE.RITE[count + 1] != 0))
        ++count;
    const bool assoc = assocOn();
    if (assoc) {
        markRuns(count);
        checkRunTypes(count);
    }
    // Each regrouping makes two entries equal, removed by the next pass; the
    // bound only guards against a regrouping that a pass cannot use.
    for (int round = 0; round <= count; ++round) {
        if (eliminationPass(count)) {
            status = 1;
            dumpTables(count);
            continue;
        }
        int regrouped = 0;
        if (assoc) CMSTBA(count, regrouped);
        if (regrouped != 1) break;
        dumpTables(count);
    }
}

void CMSTBA(int& count, int& status) {
    status = 0;
    const int head = CMSMIX(1, count);
    if (head < 0) return;
    for (int p = CMSMIX(head + CMSRUN(head, count), count); p > 0;) {
        const int np = CMSRUN(p, count);
        for (int q = CMSPRV(p); q > 0; q = CMSPRV(q)) {
            const int nq = CMSRUN(q, count);
            if (CSE.OP[q] != CSE.OP[p] || (np < 2 && nq < 2)) continue;
            const int cq = conditionOf(q);
            if (cq != 0 && cq != conditionOf(p)) continue;
            if (regroupPair(q, nq, p, np)) {
                status = 1;
                return;
            }
        }
        p = CMSMIX(p + np, count);
    }
}

void CMSALL(int& count, int& status) {
    status = 0;
    const int rollBack = blockFirst;
    const bool nested = doSlot(DOTB.DOCUR) && doSlot(DO(POU, DOTB.DOCUR));
    const bool arraysAllowed = arrayTemporariesAllowed();
    for (int e = 1; e <= count; ++e) {
        words.temp[e] = 0;
        words.array[e] = words.varying[e] = words.inside[e] = words.afterKill[e] = false;
    }
    for (int e = 1; e <= count; ++e) {
        if (isRunMark(mark(e))) setMark(e, 0);
        if (CSE.OP[e] == 0) continue;
        bool isArray = CSE.OP[e] == CSE_REFERENCE, varies = false, readsInside = false, killed = false;
        for (int operand : {CSE.LEFT[e], CSE.RITE[e]}) {
            if (operand <= 0) continue;
            const int t = std::abs(CSE.TOK[operand]), p = CSE.PNT[operand];
            if (isEntryRef(operand)) {
                const int r = resolve(p);
                if (r < 1 || r > count || CSE.OP[r] == 0) {
                    isArray = true;  // the iteration number
                    continue;
                }
                isArray = isArray || words.array[r];
                varies = varies || words.varying[r];
                readsInside = readsInside || words.inside[r];
                killed = killed || words.afterKill[r];
                continue;
            }
            killed = killed || CSE.FRESH[operand];
            if (t == NVECC || (t == NTEMP && p < 0) || (t == NIDENT && p == ITERATION_SYMBOL)) isArray = true;
            if (t == NARRCN && p >= 1 && artbSlot(p) && BITTST(ARTB.FG[p], AF_OUTER)) varies = true;
            if (t >= LOOP_INDEX_FIRST && t <= LOOP_INDEX_LAST) varies = true;
        }
        words.array[e] = isArray;
        words.varying[e] = varies;
        words.afterKill[e] = killed;
        words.inside[e] = readsInside;
        // Inside another loop a scalar keeps its operation: when that loop
        // is translated too, a scalar temporary of the block would become
        // an array of that loop alone, unfit for the statements reading it.
        // Where the output may hold no array temporary an array keeps it too.
        if (mark(e) != MARK_COMMON || (!isArray && (varies || nested)) || (isArray && !arraysAllowed)) continue;
        const int s = statementOf(e);
        Emit sub;
        emitValue(e, false, sub);
        std::vector<int> tk(sub.tok.begin(), sub.tok.end()), pt(sub.pnt.begin(), sub.pnt.end());
        const int type = TYPEXP(sub.n(), tk.data(), pt.data());
        if (type <= 0 || type == TCHAR) continue;  // no temporary of an unknown or character type
        const int t = TMPENT(isArray ? TMP_ARRAY_CLASS : 0, type, 0);
        if (t <= 0 || RUN.GIVEUP || RUN.ABANDON) {
            status = -1;
            return;
        }
        std::int32_t lhsTok[2] = {0, NTEMP}, lhsPnt[2] = {0, isArray ? -t : t};
        const int lhs = EXPADD(1, lhsTok, lhsPnt);
        const int rhs = EXPADD(sub.n(), sub.tok.data(), sub.pnt.data());
        // A scalar that does not vary goes before the block, unless it reads
        // a value computed inside it or an operand assigned inside it, or
        // is integer arithmetic that may trap (a division by zero) where the
        // block may run no iteration.
        bool traps = false;
        if (baseType(type) == TINT)
            for (int k = 1; k <= sub.n(); ++k) {
                const int tk = sub.tok[static_cast<std::size_t>(k)];
                traps = traps || tk == NDIVID || tk == NEXPON || isF77IntrinsicToken(tk) || isF90IntrinsicToken(tk);
            }
        const bool hoist = !isArray && !varies && !readsInside && !killed && !traps;
        int made = 0;
        XILBEF(hoist ? rollBack : s, isArray ? XVASGN : XASSGN, lhs, rhs, 0, XIL.CD[s], made);
        if (made <= 0 || RUN.GIVEUP || RUN.ABANDON) {
            status = -1;
            return;
        }
        XIL.CD[made] = XIL.CD[s];
        XIL.P3[made] = 0;
        words.temp[e] = t;
        words.inside[e] = !hoist;
        CSE.XT[e] = csePack(isArray ? 1 : 0, t);
    }
}

void COMSBR(int first, int last) {
    for (int k = 1; k <= CSE_OPERANDS && (CSE.TOK[k] != 0 || CSE.PNT[k] != 0); ++k)
        if (CSE.TOK[k] < 0) CSE.TOK[k] = -CSE.TOK[k];
    for (int s = first, g = 0; xilSlot(s) && s != last && g <= XILT_MAX; s = XIL.NXT[s], ++g) {
        const int op = XIL.OPR[s];
        if (op != XVASGN && op != XWHERE) continue;
        const int id = rewrite(op == XVASGN ? XIL.P2[s] : XIL.P1[s]);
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
    blockFirst = first;
    resetCseTables();
    tableFull = barrierSeen = false;
    killedSymbols.clear();
    killedPairs.clear();

    // Each statement's operations become entries.
    bool anyChange = false;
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
    dumpTables(CSE.count);

    int count = 0, status = 0;
    CMSTBO(count, status);
    if (status != 1) return;

    // Temporaries for the common entries, in evaluation order.
    CMSALL(count, status);
    if (status < 0) {
        MESOUT(MSG_T, 41, "COMSUB", 0);
        return;
    }
    bool anyTemp = false;
    for (int e = 1; e <= count; ++e) anyTemp = anyTemp || words.temp[e] != 0;
    if (!anyTemp) return;  // every repeat keeps its operation: the block stays

    COMSBR(copyFirst, copyLast);
    if (RUN.GIVEUP) return;

    // The copy takes the block's place.
    const int before = XIL.LST[first], after = XIL.NXT[last];
    if (xilSlot(before)) XIL.NXT[before] = copyFirst;
    XIL.LST[copyFirst] = before;
    if (xilSlot(after)) XIL.LST[after] = copyLast;
    XIL.NXT[copyLast] = after;
    // The array table is rebuilt over the loop's range: one that named the
    // block's ends names the copy's, and one left from another block (whose
    // end its start no longer reaches) becomes the copy's.
    if (LRANGE.BEFORE == first) LRANGE.BEFORE = copyFirst;
    if (LRANGE.END == last) LRANGE.END = copyLast;
    if (!reaches(xilSlot(LRANGE.BEFORE) ? XIL.NXT[LRANGE.BEFORE] : 0, LRANGE.END)) {
        LRANGE.BEFORE = copyFirst;
        LRANGE.END = copyLast;
    }
    first = copyFirst;
    last = copyLast;
    VCW.MARK = copyFirst;
    VCW.VBEND = copyLast;
    WHRSET(copyFirst, XIL.NXT[copyLast], XIL.CD[copyFirst]);
    XDORST(copyFirst, XIL.NXT[copyLast]);
    ARDBLD();
    done = 1;
    // One note for each repeat whose value is now read from a temporary.
    if (OPT.FLOWNOTES)
        for (int e = 1; e <= count; ++e) {
            if (CSE.OP[e] != 0 || CSE.RITE[e] < 1 || words.temp[resolve(e)] == 0) continue;
            const int at = statementOf(e);
            AtEntry line{xilSlot(at) ? at : copyFirst};
            MESOUT(MSG_N, NOTE_ELIMINATED, " ", 0);
        }
    dumpTables(count);
}

}  // namespace zolt
