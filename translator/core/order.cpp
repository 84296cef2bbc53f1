/*
 * Builds, enters and compares loop orders kept in one shared table. An order is composed in
 * ORDT.WORK or a local list and handed to CFENOR, which returns the position of an equal entry or
 * appends a new one, so a position stays good until the table is cleared. CFORAW lengthens an
 * order by one loop this way; CFFDAO and CFFDOR use it to gather the loops of array references and
 * token strings, while CFAROR also derives an index pattern. WORK is shared, so its content must
 * be entered before another of these functions composes there.
 */
#include "core/order.h"

#include <algorithm>
#include <iterator>

#include "core/artb.h"
#include "core/colclear.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/pairmap.h"
#include "core/replwords.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"

namespace zolt {

OrderTable ORDT;

void resetOrderTable() {
    static const OrderTable fresh{};
    ORDT = fresh;
}

void clearOrderTableUnit() {
    // Entries are only appended up to fill: the words past it are clear.
    clearUnitFront(ORDT.W, ORDT.fill);
    // Zeroed only after the clear above, which takes its extent from the old fill.
    ORDT.fill = 0;
    ORDT.cap = ORDT_CAPACITY;
    std::fill(std::begin(ORDT.WORK), std::end(ORDT.WORK), 0);
    ORDT.NESTPASS = false;
}

// Lets callers run over loops 1..n without checks of their own: 0, CFORRV's -1 and a position past
// fill all read as an empty order. It cannot tell the middle of an entry from its start, so pass
// only positions CFENOR gave.
int orderLength(int p) {
    if (p < 1 || p > ORDT.fill || p > ORDT_MAX) return 0;
    const int n = ORDT.W[p];
    if (n < 1 || n > ORDER_LOOPS_MAX || p + n > ORDT_MAX) return 0;
    return n;
}

namespace {

// Loop k (1..n) of the order at p.
int loopAt(int p, int k) { return ORDT.W[p + k]; }

// Compares loop numbers exactly; unlike CFIPOS, it does not count a partner from the loop-pair
// map.
bool holds(int p, int loop) {
    const int n = orderLength(p);
    for (int k = 1; k <= n; ++k)
        if (loopAt(p, k) == loop) return true;
    return false;
}

bool paired(int loop) { return doSlot(loop) && BITTST(DO(DOBITS, loop), DOBITS_PAIRED); }

// The order work list 1..n entered.
int enterWork(int n) { return CFENOR(&ORDT.WORK[1], n); }

// A number outside the DO table reads as state 0, so CFORCL keeps such a loop and CFORRV drops it.
int loopState(int loop) { return doSlot(loop) ? DO(PRB, loop) : 0; }

}  // namespace

// Hops from length word to length word and appends only when no entry has the same loops in the
// same sequence. With [4,7] and [5] entered, W begins 2,4,7,1,5 and fill is 5; [7,4] matches
// neither, goes to position 6 and makes fill 8.
int CFENOR(const std::int32_t* loops, int count) {
    Trace trace{"CFENOR"};
    if (count > ORDER_LOOPS_MAX) {
        MESOUT(MSG_T, 38, "ORDT", -1);
        return 0;
    }
    if (count < 1) return 0;
    for (int p = 1; p <= ORDT.fill;) {
        const int n = orderLength(p);
        // Without a usable length the start of the next entry is unknown, so the search ends.
        if (n < 1) break;
        if (n == count) {
            bool equal = true;
            for (int k = 1; k <= n && equal; ++k) equal = loopAt(p, k) == loops[k - 1];
            if (equal) return p;
        }
        p += n + 1;
    }
    // The second test counts the length word too, so that the last loop still lands inside W.
    if (ORDT.fill + count > ORDT.cap || ORDT.fill + count + 1 > ORDT_MAX) {
        MESOUT(MSG_T, 38, "ORDT", -1);
        return 0;
    }
    const int p = ORDT.fill + 1;
    ORDT.W[p] = count;
    for (int k = 1; k <= count; ++k) ORDT.W[p + k] = loops[k - 1];
    ORDT.fill = p + count;
    return p;
}

int CFENOR(int loop) {
    if (loop < 1) return 0;
    const std::int32_t one[1] = {loop};
    return CFENOR(one, 1);
}

// Since entries never change, a longer order is a new entry and other holders of the old position
// are unaffected. Position becomes 0 if CFENOR finds no room.
void CFORAW(int& position, int loop) {
    Trace trace{"CFORAW"};
    if (position < 1) {
        position = CFENOR(loop);
        return;
    }
    const int n = orderLength(position);
    // Copied before the tests below, so WORK is overwritten even when the order stays as it is.
    for (int k = 1; k <= n; ++k) ORDT.WORK[k] = loopAt(position, k);
    if (holds(position, loop)) return;
    if (paired(loop)) {
        // The pair is tried in both directions: with 9 paired to 7, adding 9 to [4,7] or 7 to
        // [4,9] changes nothing.
        for (int k = 1; k <= LPM.count && k <= LOOPPAIR_MAX; ++k) {
            if (LPM.LATER[k] == loop && holds(position, LPM.PARTNER[k])) return;
            if (LPM.PARTNER[k] == loop && holds(position, LPM.LATER[k])) return;
        }
    }
    if (n + 1 > ORDER_LOOPS_MAX) {
        const int L = DOTB.DOCUR;
        MESOUT(MSG_W, 56, doSlot(L) ? symName(DO(INDX, L)) : " ", 0);
        RUN.GIVEUP = true;
        return;
    }
    ORDT.WORK[n + 1] = loop;
    position = enterWork(n + 1);
}

int CFIPOS(int position, int loop) {
    if (position < 1 || position > ORDT_MAX) return 0;
    const int n = orderLength(position);
    auto place = [&](int l) {
        for (int k = 1; k <= n; ++k)
            if (loopAt(position, k) == l) return k;
        return 0;
    };
    // The loop itself wins over a partner, even when the partner stands earlier in the order.
    if (const int k = place(loop); k > 0) return k;
    if (!paired(loop)) return 0;
    for (int j = 1; j <= LPM.count && j <= LOOPPAIR_MAX; ++j) {
        if (LPM.LATER[j] == loop)
            if (const int k = place(LPM.PARTNER[j]); k > 0) return k;
        if (LPM.PARTNER[j] == loop)
            if (const int k = place(LPM.LATER[j]); k > 0) return k;
    }
    return 0;
}

// The loops left keep their relative sequence.
int CFORCL(int position) {
    Trace trace{"CFORCL"};
    const int n = orderLength(position);
    int m = 0;
    for (int k = 1; k <= n; ++k)
        if (loopState(loopAt(position, k)) != PRB_COLLAPSED) ORDT.WORK[++m] = loopAt(position, k);
    return m == 0 ? 0 : enterWork(m);
}

int CFORRE(int position, int oldLoop, int newLoop) {
    Trace trace{"CFORRE", TraceClass::Major};
    if (!holds(position, oldLoop)) return position;
    const int n = orderLength(position);
    for (int k = 1; k <= n; ++k) {
        const int l = loopAt(position, k);
        ORDT.WORK[k] = l == oldLoop ? newLoop : l;
    }
    return enterWork(n);
}

int CFORRV(int position) {
    Trace trace{"CFORRV"};
    const int n = orderLength(position);
    int m = 0;
    for (int k = 1; k <= n; ++k) {
        const int s = loopState(loopAt(position, k));
        if (s == PRB_OPTIMIZED || s == PRB_COLLAPSED) ORDT.WORK[++m] = loopAt(position, k);
    }
    if (m == 0) return -1;
    // Here 0 means that nothing was dropped, not that there is no order; the caller goes on with
    // its own position.
    if (m == n) return 0;
    return enterWork(m);
}

int CFDOCP(int position) {
    Trace trace{"CFDOCP"};
    if (position < 1) return 0;
    const int n = orderLength(position);
    if (n < 1) return 0;
    for (int k = 1; k <= n; ++k) {
        const int l = loopAt(position, k);
        ORDT.WORK[k] = doSlot(l) && DO(DO_PARTNER, l) > 0 ? DO(DO_PARTNER, l) : l;
    }
    return enterWork(n);
}

// The first pass asks whether B has all of A's loops, the second whether they come in A's
// sequence. For A = [3,5], B = [5,3] gives 2, [3,7,5] gives 4 and [5,7,3] gives 6.
int CFORDX(int a, int b) {
    if (a == b) return 1;
    const int la = orderLength(a), lb = orderLength(b);
    if (lb < la) return 0;
    bool used[ORDER_LOOPS_MAX + 1] = {};
    bool same = la == lb;
    for (int i = 1; i <= la; ++i) {
        same = same && loopAt(a, i) == loopAt(b, i);
        int found = 0;
        for (int j = 1; j <= lb && found == 0; ++j)
            if (!used[j] && loopAt(b, j) == loopAt(a, i)) found = j;
        if (found == 0) return 0;
        // Each place in B answers for one loop of A only, so a loop listed twice in A needs two
        // places in B.
        used[found] = true;
    }
    if (la == lb) {
        if (same) return 1;  // an order entered twice by hand
        return la == 2 ? 2 : 3;
    }
    int from = 1;
    for (int i = 1; i <= la; ++i) {
        int found = 0;
        for (int j = from; j <= lb && found == 0; ++j)
            if (loopAt(b, j) == loopAt(a, i)) found = j;
        if (found == 0) return la == 2 ? 6 : 5;
        // Searching on from behind the last match is what makes this pass test the sequence.
        from = found + 1;
    }
    return 4;
}

void CFNXFS(int a, int b, int& permutations, int& addedDims, int& swaps, int& failed) {
    const int extra = orderLength(b) - orderLength(a);
    switch (CFORDX(a, b)) {
        case 0: failed = 1; break;
        case 2: swaps += 1; break;
        case 3: permutations += 1; break;
        case 4: addedDims += extra; break;
        case 5: permutations += 1; addedDims += extra; break;
        case 6: swaps += 1; addedDims += extra; break;
        default: break;
    }
}

namespace {

// Goes through CFORAW, so loops already in the target, or paired with one there, are not added
// again.
void appendOrder(int& to, int from) {
    const int n = orderLength(from);
    for (int k = 1; k <= n; ++k) CFORAW(to, loopAt(from, k));
}

// The word at id is the string's length and its tokens follow from id + 1; an empty string counts
// as none.
bool sotbString(int id, int& start, int& len) {
    if (id < 1 || id > SOTB_MAX) return false;
    len = SOTB.TOK[id];
    start = id + 1;
    return len >= 1 && id + len <= SOTB_MAX;
}

bool artbEntry(int e) { return e >= 1 && e <= ARTB.count && e <= ARTB_MAX; }

}  // namespace

// Walks nested references depth first on its own stack instead of by recursion. A frame keeps the
// subscript and token it has reached, so the outer reference resumes where it stopped. The depth
// limit also ends a chain of references that leads back to itself.
int CFFDAO(int entry) {
    Trace trace{"CFFDAO"};
    if (!artbEntry(entry)) return 0;
    struct Frame {
        int ref = 0, order = 0, sub = 1, tok = 1;
    };
    Frame stack[CFFDAO_DEPTH + 1];
    int top = 1;
    stack[1] = Frame{entry};
    while (top >= 1) {
        Frame& f = stack[top];
        const int ns = std::min<int>(ARTB.NS[f.ref], ARTB_DIMS);
        bool pushed = false;
        for (; f.sub <= ns && !pushed; ++f.sub, f.tok = 1) {
            int start = 0, len = 0;
            if (!sotbString(ARTB.SS[f.sub][f.ref], start, len)) continue;
            for (; f.tok <= len && !pushed; ++f.tok) {
                const int t = SOTB.TOK[start + f.tok - 1], p = SOTB.PNT[start + f.tok - 1];
                if (isLoopIndexToken(t)) {
                    CFORAW(f.order, p);
                } else if (t == NTEMP && p < 0 && -p <= TMPARR_MAX) {
                    if (TMPTAB.ORDER[-p] != 0) appendOrder(f.order, TMPTAB.ORDER[-p]);
                } else if ((t == NVECC || t == NARRCN) && artbEntry(p)) {
                    if (top >= CFFDAO_DEPTH) {
                        MESOUT(MSG_T, 38, "CFFDAO", -1);
                        return 0;
                    }
                    stack[++top] = Frame{p};
                    pushed = true;
                }
            }
            // Leaves before the outer loop's step, which would move to the next subscript and
            // reset tok. The inner step has already passed the nested reference, so it is not
            // entered twice.
            if (pushed) break;
        }
        if (pushed) continue;
        const int done = f.order;
        --top;
        if (top == 0) return done;
        // The finished inner order joins the outer one before later tokens are read, which puts
        // its loops where the reference stood.
        if (done > 0) appendOrder(stack[top].order, done);
    }
    return 0;
}

int CFFDOR(int n, const std::int32_t* tokens, const std::int32_t* pointers, int mode) {
    Trace trace{"CFFDOR", TraceClass::Major};
    const int L = DOTB.DOCUR;
    int cur = 0;
    // Merges the order's loops; false when the loop was given up meanwhile.
    auto merge = [&](int from) {
        // Only a give-up raised during this merge stops the scan; one already set beforehand does
        // not.
        const bool before = RUN.GIVEUP;
        const int m = orderLength(from);
        for (int k = 1; k <= m; ++k) {
            const int l = loopAt(from, k);
            // Mode 0 skips the current loop only here; a loop index token naming it directly is
            // still added below.
            if (mode == 0 && l == L) continue;
            CFORAW(cur, l);
            if (!before && RUN.GIVEUP) return false;
        }
        return true;
    };
    for (int i = 1; i <= n; ++i) {
        const int t = tokens[i], p = pointers[i];
        if (t == NTEMP && p < 0 && -p <= TMPARR_MAX) {
            const int o = TMPTAB.ORDER[-p];
            if (o > 0 && o != cur && !merge(o)) return cur;
        } else if (isLoopIndexToken(t)) {
            CFORAW(cur, p);
        } else if (t == NIDENT && p == 1) {
            if (mode == 2) CFORAW(cur, L);
        } else if (t == TK_SEQNODE) {
            // Follows the LST links to the nearest XBGNVB whose loop is optimized or blank,
            // passing over those in other states; guard bounds the walk.
            int e = XIL.XILCUR;
            for (int guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.LST[e], ++guard) {
                if (XIL.OPR[e] != XBGNVB) continue;
                const int s = loopState(XIL.P1[e]);
                if (s == PRB_OPTIMIZED || s == PRB_BLANK) break;
            }
            if (xilSlot(e) && XIL.OPR[e] == XBGNVB) CFORAW(cur, XIL.P1[e]);
        } else if (t == TK_LOOPMARK) {
            const int m = orderLength(cur);
            if (m >= 1) {
                int r = 0;
                // Takes loop p out of what has been gathered so far; a later token may add it
                // again.
                for (int k = 1; k <= m; ++k)
                    if (loopAt(cur, k) != p) ORDT.WORK[++r] = loopAt(cur, k);
                if (r != m) cur = r == 0 ? 0 : enterWork(r);
            }
        } else if ((t == NVECC || t == NARRCN) && artbEntry(p)) {
            if (mode == 2 && t == NVECC && (!ORDT.NESTPASS || OPT.LOOPOPTFIRST)) CFORAW(cur, L);
            const int o = CFFDAO(p);
            if (o > 0 && o != cur && !merge(o)) return cur;
        } else if (t == NIDENT && p >= 1 && p <= SYM_MAX && SYM.Kd[p] == KCARRY) {
            if (mode == 2) CFORAW(cur, L);
        }
    }
    // Has no effect on the sequence if the current loop, or its partner, was already gathered.
    if (mode == 1) CFORAW(cur, L);
    return cur;
}

// Maps one way only, from the later loop to its partner; an earlier loop comes back unchanged.
int CFIMAP(int loop) {
    for (int k = 1; k <= LPM.count && k <= 11; ++k)
        if (LPM.LATER[k] == loop) return LPM.PARTNER[k];
    return loop;
}

int CFNONAGR(int left, int right) {
    Trace trace{"CFNONAGR"};
    int ls = 0, ln = 0, rs = 0, rn = 0;
    EXPGET(left, ls, ln);
    if (ln == 1 && EXPTAB.TOK[ls] == NIDENT) return 0;
    // CFFDOR counts from 1, so both pointers are set one before the first token.
    const int lorder = ln >= 1 ? CFFDOR(ln, &EXPTAB.TOK[ls - 1], &EXPTAB.PNT[ls - 1], 2) : 0;
    EXPGET(right, rs, rn);
    if (lorder == 0 || rn < 1) return 0;
    if (rn == 1 && (EXPTAB.TOK[rs] == NIDENT || EXPTAB.TOK[rs] == NCONST)) return 0;
    const int la = orderLength(lorder), first = loopAt(lorder, 1);
    for (int k = 0; k < rn; ++k) {
        const int t = EXPTAB.TOK[rs + k], p = EXPTAB.PNT[rs + k];
        if ((t != NVECC && t != NARRCN) || !artbEntry(p)) continue;
        int r = CFFDAO(p);
        if (t == NVECC) CFORAW(r, DOTB.DOCUR);
        if (r <= 0) continue;
        const int lr = orderLength(r);
        // With [4,7] on the left, a reference of order [4] is too short and [5,7] lacks the first
        // loop 4; both fail. A longer order passes without a look at its loops.
        if (lr < la || (lr == la && !holds(r, first))) {
            RUN.GIVEUP = true;
            return -1;
        }
    }
    return 0;
}

int CFSPLT(int position) {
    const int n = orderLength(position);
    if (n < 1) return 0;
    int m = 0;
    for (int k = 1; k <= n; ++k) {
        const int l = loopAt(position, k);
        bool open = false;
        // Entries of SBLOOP can be negative, so the loop number is compared with the sign removed.
        for (int j = 1; j <= RPLW.SBCNT && j <= REPL_SUBBLOCKS && !open; ++j) open = std::abs(RPLW.SBLOOP[j]) == l;
        if (!open) ORDT.WORK[++m] = l;
    }
    if (m == n) return position;
    return m == 0 ? 0 : enterWork(m);
}

namespace {

// CFAROR's list of loops, each with the subscript it was first met in, and
// its pattern code.
struct RefLoops {
    int n = 0;
    std::int32_t loop[ORDER_LOOPS_MAX + 2] = {};
    int sub[ORDER_LOOPS_MAX + 2] = {};
    int code = PAT_ALONE;
    bool full = false;
};

// CFARPL: adds the loop met in subscript k.
void CFARPL(RefLoops& r, int loop, int k) {
    // A repeated loop makes the code shared, or irregular once a vector operand is involved,
    // except that under PAT_VECTOR a repeat within the subscript where it was first met changes
    // nothing.
    for (int i = 1; i <= r.n; ++i) {
        if (r.loop[i] != loop) continue;
        if (r.code == PAT_VECTOR && r.sub[i] == k) return;
        if (r.code == PAT_ALONE || r.code == PAT_SHARED)
            r.code = PAT_SHARED;
        else
            r.code = PAT_IRREGULAR;
        return;
    }
    // The list takes 20 loops, one more than an order may have, so that CFENOR turns down the
    // 20th; a 21st sets full.
    if (r.n > ORDER_LOOPS_MAX) {
        r.full = true;
        return;
    }
    ++r.n;
    r.loop[r.n] = loop;
    r.sub[r.n] = k;
}

}  // namespace

// Loops are listed in the order first met across the subscripts, while the code builds up over the
// whole reference. The list is local because CFSPLT composes in WORK during the scan.
void CFAROR(int entry, int& order, int& pattern) {
    Trace trace{"CFAROR"};
    order = 0;
    pattern = PAT_ALONE;
    if (!artbSlot(entry)) return;
    RefLoops r;
    const int ns = std::min<int>(ARTB.NS[entry], ARTB_DIMS);
    for (int k = 1; k <= ns; ++k) {
        int last = 0;
        bool vector = false;
        int start = 0, len = 0;
        if (!sotbString(ARTB.SS[k][entry], start, len)) len = 0;
        for (int i = 0; i < len; ++i) {
            const int t = SOTB.TOK[start + i], p = SOTB.PNT[start + i];
            if (t == TK_LOOPIDX1) {
                // A second index in the same subscript: adding 1 turns alone into shared and
                // vector into both.
                if (last != 0 && (r.code == PAT_ALONE || r.code == PAT_VECTOR)) r.code += 1;
                if (vector) r.code = PAT_IRREGULAR;
                CFARPL(r, p, k);
                last = p;
            } else if (t == TK_LOOPIDX2) {
                if (last != 0 && last != p) r.code = PAT_IRREGULAR;
                vector = true;
                // Adding 2 brings in the vector part and keeps the shared part: 0 becomes 2 and 1
                // becomes 3.
                if (r.code < PAT_VECTOR) r.code += 2;
                CFARPL(r, p, k);
                last = p;
            } else if (t == NVECC || (t == NTEMP && p < 0 && -p <= TMPARR_MAX)) {
                int o = 0;
                if (t == NVECC) {
                    o = artbSlot(p) ? ARTB.OP[p] : 0;
                } else {
                    o = TMPTAB.ORDER[-p];
                    if (RPLW.SBCNT > 0) o = CFSPLT(o);
                    // A temporary with no loops left is passed over before it can mark the
                    // subscript as vector; an NVECC without an order still does.
                    if (o <= 0) continue;
                }
                const int m = orderLength(o);
                if (m >= 2) r.code = PAT_IRREGULAR;
                if (m == 1 && last != 0 && last != loopAt(o, 1)) r.code = PAT_IRREGULAR;
                vector = true;
                if (r.code <= PAT_SHARED) r.code += 2;
                for (int j = 1; j <= m; ++j) CFARPL(r, loopAt(o, j), k);
                if (m >= 1) last = loopAt(o, 1);
            }
        }
        if (vector && r.code <= PAT_SHARED) r.code += 2;
    }
    if (r.full) {
        MESOUT(MSG_T, 38, "ORDT", -1);
        return;
    }
    order = r.n == 0 ? 0 : CFENOR(&r.loop[1], r.n);
    pattern = r.code;
}

}  // namespace zolt
