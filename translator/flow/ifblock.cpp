#include "flow/ifblock.h"

#include <cstdint>
#include <vector>

#include "core/bbtab.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/logsimp.h"
#include "flow/flowgraph.h"
#include "flow/whiledo.h"

namespace zolt {

int negatedCondition(int id) {
    static std::int32_t tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    if (n < 1) return 0;
    if (n >= RPN_MAX) return 0;  // no room for the negation
    LOGNOT(n, tok, pnt);
    return EXPADD(n, tok, pnt);
}

namespace {

constexpr bool loopHead(int op) { return op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR; }

int blockOf(int e) { return xilSlot(e) ? lowHalf(XIL.BB[e]) : 0; }

// The first and last statement of every block of the last build.
void blockEnds(std::vector<int>& first, std::vector<int>& last) {
    first.assign(static_cast<std::size_t>(FLW.BBCNT) + 2, 0);
    last.assign(static_cast<std::size_t>(FLW.BBCNT) + 2, 0);
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int b = blockOf(e);
        if (b < 1 || b > FLW.BBCNT) continue;
        if (first[b] == 0 && SEQ(e) == BBT.SEQBG[b]) first[b] = e;
        if (SEQ(e) == BBT.SEQED[b]) last[b] = e;
    }
}

template <class F>
void forPreds(int b, F f) {
    if (b < 1 || b > FLW.BBCNT || BBT.NPRED[b] == 0) return;
    for (int p = b, g = 0; p != 0 && g <= PRED_MAX; p = BBT.PNEXT[p], ++g) f(BBT.PRDBLK[p]);
}

// Loops opened less loops closed from a up to (not including) b.
int loopBalance(int a, int b) {
    int n = 0;
    for (int e = a, g = 0; xilSlot(e) && e != b && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (loopHead(XIL.OPR[e])) ++n;
        else if (XIL.OPR[e] == XENDDO) --n;
    }
    return n;
}

// Every predecessor of every block strictly between lo and hi lies in [lo, hi).
bool closedRange(int lo, int hi) {
    for (int k = lo + 1; k < hi; ++k) {
        bool ok = true;
        forPreds(k, [&](int p) { ok = ok && p >= lo && p < hi; });
        if (!ok) return false;
    }
    return true;
}

// The statement before e, passing over no-ops.
int before(int e) {
    int p = XIL.LST[e];
    for (int g = 0; xilSlot(p) && XIL.OPR[p] == XNOOP && g <= XILT_MAX; ++g) p = XIL.LST[p];
    return p;
}

void moveComments(int from) {
    const int to = XIL.NXT[from];
    if (!xilSlot(to) || (XIL.ECRL[from] == 0 && XIL.CMCHN[from] == 0)) return;
    if (XIL.ECRL[to] != 0 || XIL.CMCHN[to] != 0) return;
    XIL.ECRL[to] = XIL.ECRL[from];
    XIL.CMCHN[to] = XIL.CMCHN[from];
    XIL.ECRL[from] = 0;
    XIL.CMCHN[from] = 0;
}

// A label statement turned into the END IF of a construct.
void labelToEndif(int t) {
    moveComments(t);
    XILMOD(t, XENDIF, 0, 0, 0, 0);
}

int insertEndifBefore(int t) {
    int n = 0;
    XILBEF(t, XENDIF, 0, 0, 0, 0, n);
    return n;
}

// In copy-through mode the construct head..end is bracketed as a
// translated region, unless it already stands inside one.
void bracket(int head, int end) {
    const int after = XIL.NXT[end];
    if (xilSlot(after) && XIL.OPR[after] == XENDTR) {
        bool passedHead = false;
        int mark = 0;
        for (int e = end, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
            if (e == head) passedHead = true;
            if (XIL.OPR[e] == XBGNTR) {
                mark = e;
                break;
            }
        }
        if (mark != 0 && passedHead) return;
        if (mark != 0) {
            XILDEL(mark);
            XILDEL(after);
        }
    }
    int n = 0;
    XILBEF(head, XBGNTR, 0, 0, 0, 0, n);
    XILINS(end, XENDTR, 0, 0, 0, 0, n);
}

bool endsBlockOrLoop(int op) { return op == XDO || op == XTHEN || op == XELSE; }

// Tries the IF-GOTO at s (last statement of block i) whose target label
// statement is t; true when it became a block IF.
bool convert(int s, int i, const std::vector<int>& last) {
    const int T = XIL.CD[s];
    if (!xilSlot(T) || XIL.OPR[T] != XLABEL) return false;
    const int t = blockOf(T);
    if (t <= i || t > FLW.BBCNT) return false;
    if (loopBalance(s, T) != 0) return false;
    if (!closedRange(i, t)) return false;
    const int tl = t - 1;
    if (BBT.RSCSR[tl] != 0 && (BBT.RSCSR[tl] <= i || BBT.RSCSR[tl] > t)) return false;
    if (BBT.LSCSR[tl] != 0 && BBT.LSCSR[tl] <= i) return false;
    const bool pastLabel = BBT.LSCSR[tl] > t;
    bool elsewhere = false, bad = false;
    forPreds(t, [&](int p) {
        if (p < 1) bad = true;
        else if (p < i || p >= t) elsewhere = true;
        else if (p > i && p < tl && !endsBlockOrLoop(XIL.OPR[last[p]])) elsewhere = true;
        else if (p == tl && XIL.OPR[before(T)] == XCGOTO) elsewhere = true;
    });
    if (bad) return false;

    int head = s, end = 0;
    int G = 0, E2 = 0, e = 0;
    bool elseForm = false, elsewhere2 = false, keepLabel = elsewhere;
    if (pastLabel) {
        if (elsewhere) return false;
        G = before(T);
        if (xilSlot(G) && XIL.OPR[G] == XGOTO) {
            E2 = XIL.CD[G];
            e = blockOf(E2);
            const int g = blockOf(G);
            bool refuse = !xilSlot(E2) || XIL.OPR[E2] != XLABEL || e <= t || loopBalance(T, E2) != 0 ||
                          !closedRange(t, e);
            if (!refuse) {
                forPreds(e, [&](int p) {
                    if (p < 1 || (p >= i && p < e && p < g)) refuse = true;
                    else if (p < i || p >= e) elsewhere2 = true;
                    else if (p > g && p < e - 1 && !endsBlockOrLoop(XIL.OPR[last[p]])) elsewhere2 = true;
                });
            }
            if (refuse) keepLabel = elsewhere2;
            elseForm = !refuse;
        }
    }
    if (elseForm) {
        const bool emptyThen = before(G) == s;
        int cond = XIL.P1[s];
        if (!emptyThen) {
            cond = negatedCondition(cond);
            if (cond < 1) return false;
        }
        XILMOD(s, XTHEN, cond, 0, 0, T);
        XIL.CD[s] = T;
        XILDEL(T);
        if (emptyThen) {
            XILDEL(G);
        } else {
            XILMOD(G, XELSE, 0, 0, 0, 0);
        }
        if (elsewhere2) {
            end = insertEndifBefore(E2);
            if (!emptyThen) XIL.CD[G] = end;
        } else {
            labelToEndif(E2);
            end = E2;
        }
        XIL.CD[s] = emptyThen ? end : G;
    } else {
        const int cond = negatedCondition(XIL.P1[s]);
        if (cond < 1) return false;
        XILMOD(s, XTHEN, cond, 0, 0, T);
        if (keepLabel) {
            end = insertEndifBefore(T);
        } else {
            labelToEndif(T);
            end = T;
        }
        XIL.CD[s] = end;
    }
    if (OPT.COPYTHRU) bracket(head, end);
    return true;
}

struct Candidate {
    int stmt, label, depth;
};

}  // namespace

void IFG2TH(int& status) {
    Trace trace{"IFG2TH", TraceClass::Major};
    if (FLW.BBCNT < 1) return;
    bool changed = false;
    std::vector<int> first, last;
    std::vector<Candidate> cand;
    std::vector<int> open;
    for (int scan = 0; scan <= XILT_MAX && FLW.BBCNT > 0; ++scan) {
        blockEnds(first, last);
        cand.clear();
        open.clear();
        for (int b = 1; b <= FLW.BBCNT; ++b) {
            const int f = first[b];
            if (xilSlot(f) && XIL.OPR[f] == XLABEL) {
                for (std::size_t k = open.size(); k-- > 0;)
                    if (cand[static_cast<std::size_t>(open[k])].label == XIL.P1[f])
                        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
            }
            const int s = last[b];
            if (!xilSlot(s)) continue;
            const int op = XIL.OPR[s];
            const bool forward = (op == XIFGO && BBT.RSCSR[b] > b) || (op == XGOTO && BBT.LSCSR[b] > b);
            if (!forward || (OPT.COPYTHRU && UTFENC(s, 0) == 0)) continue;
            if (static_cast<int>(cand.size()) >= IFG2TH_CANDIDATES ||
                static_cast<int>(open.size()) >= IFG2TH_CANDIDATES)
                goto done;
            cand.push_back({s, op == XIFGO ? XIL.P2[s] : XIL.P1[s], 0});
            open.push_back(static_cast<int>(cand.size()) - 1);
            cand.back().depth = static_cast<int>(open.size());
        }
        if (!open.empty()) goto done;
        for (;;) {
            int pick = -1;
            for (std::size_t k = 0; k < cand.size(); ++k)
                if (cand[k].depth > 0 && (pick < 0 || cand[k].depth > cand[static_cast<std::size_t>(pick)].depth))
                    pick = static_cast<int>(k);
            if (pick < 0) goto done;
            Candidate& c = cand[static_cast<std::size_t>(pick)];
            c.depth = 0;
            if (XIL.OPR[c.stmt] != XIFGO) continue;
            if (convert(c.stmt, blockOf(c.stmt), last)) break;
        }
        changed = true;
        status = 1;
        GFBBT(2);
    }
done:
    if (changed && OPT.COPYTHRU) {
        int st = 0;
        CNSLD8TR(st, 1, 0);
    }
}

void CNSLD8TR(int& status, int first, int last) {
    Trace trace{"CNSLD8TR"};
    status = 0;
    const int stop = xilSlot(last) ? XIL.NXT[last] : 0;
    int depth = 0, lastSeen = first;
    for (int e = first, g = 0; xilSlot(e) && e != stop && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        lastSeen = e;
        if (XIL.OPR[e] == XBGNTR) ++depth;
        else if (XIL.OPR[e] == XENDTR && --depth < 0) return;
    }
    if (depth != 0) {
        if (xilSlot(lastSeen)) XIL.CURLIN = LIN(lastSeen);
        MESOUT(MSG_W, 41, "CNSLD8TR", -1);
        return;
    }
    for (int e = first, g = 0; xilSlot(e) && e != stop && g <= XILT_MAX; ++g) {
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XBGNTR) {
            ++depth;
            if (depth >= 2 && XIL.P1[e] == 0) {
                XILDEL(e);
                status = 4;
            }
        } else if (XIL.OPR[e] == XENDTR) {
            --depth;
            if (depth >= 1 && XIL.P1[e] == 0) {
                XILDEL(e);
                status = 4;
            }
        }
        e = next;
    }
}

int FNELSE(int head) {
    Trace trace{"FNELSE"};
    if (!xilSlot(head)) return 0;
    const int part = XIL.P2[head];
    if (!xilSlot(part)) return 0;
    const int op = XIL.OPR[part];
    if (op == XELSE || op == XOTHRW) return part;
    if (op != XENDIF && op != XENDWH) return 0;
    int n = 0;
    XILBEF(part, XIL.OPR[head] == XWHERE ? XOTHRW : XELSE, part, 0, 0, head, n);
    if (!xilSlot(n)) return 0;
    XIL.P2[head] = n;
    return n;
}

}  // namespace zolt
