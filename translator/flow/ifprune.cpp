/*
 * Removes IF branches whose outcome is already known, in two separate ways. LGPRUN simplifies the
 * conditions of a range into the shared COND; when a constant is left it deletes the dead branches
 * with the help of the links LGBLOK built beforehand, otherwise it may store a shorter condition
 * or turn a block around one GO TO into an IF-GOTO. pruneDecidedByConstruct keeps a stack of
 * conditions known from the enclosing block IFs and settles IF-GOTOs by comparing with them. Both
 * edit the list while walking it, so the next statement is read before the current one is changed.
 */
#include "flow/ifprune.h"

#include <cstdint>
#include <vector>

#include "core/ctab.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/flowwords.h"
#include "expr/expcln.h"
#include "expr/logsimp.h"
#include "flow/cprop.h"
#include "flow/flowgraph.h"
#include "flow/ifblock.h"
#include "flow/flowquery.h"
#include "flow/prune.h"

namespace zolt {

namespace {

// Tokens start at slot 1, so RPN_MAX of them leave slot 0 unused and one slot spare at the end.
constexpr int WORK = RPN_MAX + 2;

struct Condition {
    std::int32_t tok[WORK] = {};
    std::int32_t pnt[WORK] = {};
    int n = 0;
    // Token count before simplifying; a smaller n shows that the condition got shorter.
    int original = 0;
};

// Holds only the result of the latest call to simplified; the next call overwrites it.
Condition COND;

// The statement's condition simplified into COND; false when it cannot be read.
bool simplified(int id) {
    COND.n = COND.original = 0;
    if (id < 1) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > RPN_MAX - 10) return false;
    int n = 0;
    EXPOUT(id, COND.tok, COND.pnt, n);
    if (n != len) return false;
    COND.original = n;
    int m = n;
    EXPCLN(COND.tok, COND.pnt, m, 0);
    if (m >= 1 && m <= RPN_MAX) LGSMPL(m, COND.tok, COND.pnt);
    if (m < 1 || m > RPN_MAX) return false;
    COND.n = m;
    return true;
}

// Statements a..b along the list hold no label another branch may reach.
bool removable(int a, int b) {
    // Both ends are checked. Leaving the list without meeting b gives false, so a range that does
    // not join up is not deleted.
    for (int e = a, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XLABEL || XIL.OPR[e] == XENTRY) return false;
        if (e == b) return true;
    }
    return false;
}

bool within(int x, int a, int b) {
    for (int e = a, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        // x is tested before b, so b itself counts as inside.
        if (e == x) return true;
        if (e == b) return false;
    }
    return false;
}

// An entry outside the table gives 0, the same answer as an entry with no link.
int at(const std::vector<int>& v, int e) { return e >= 0 && e < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(e)] : 0; }

}  // namespace

// Open XTHENs sit on a stack, each with the tail of its own branch chain, so inner constructs do
// not disturb outer ones. For XTHEN 10, XELSIF 20, XELSE 30, XENDIF 40 the result is next[10] =
// 20, next[20] = 30, next[30] = 0 and endif = 40 for all three. A construct still open at last
// keeps endif 0, and LGPRUN then does not prune it.
void LGBLOK(int first, int last, IfLinks& links) {
    Trace trace{"LGBLOK"};
    links.next.assign(XILT_MAX + 1, 0);
    links.endif.assign(XILT_MAX + 1, 0);
    std::vector<int> open;
    std::vector<int> tail(XILT_MAX + 1, 0);  // the last member of each open construct's chain
    for (int e = xilSlot(first) ? first : 1, g = 0; e != 0; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e) || g > XILT_MAX) {
            MESOUT(MSG_T, 41, "LGBLOK", -1);
            return;
        }
        const int op = XIL.OPR[e];
        if (op == XTHEN) {
            open.push_back(e);
            tail[static_cast<std::size_t>(e)] = e;
        } else if ((op == XELSIF || op == XELSE) && !open.empty()) {
            const int t = open.back();
            links.next[static_cast<std::size_t>(tail[static_cast<std::size_t>(t)])] = e;
            tail[static_cast<std::size_t>(t)] = e;
        } else if (op == XENDIF && !open.empty()) {
            const int t = open.back();
            open.pop_back();
            for (int m = t; m != 0; m = links.next[static_cast<std::size_t>(m)]) {
                links.endif[static_cast<std::size_t>(m)] = e;
                if (m == tail[static_cast<std::size_t>(t)]) break;
            }
        }
        if (e == last) break;
    }
}

int LGPRUN(int first, int last) {
    Trace trace{"LGPRUN", TraceClass::Major};
    int status = -1;
    bool decided = false;
    const bool wholeUnit = first <= 1;
    IfLinks links;
    LGBLOK(first, last, links);
    int end = last;
    // Deletes a..b; the range end moves past them when they held it.
    auto cut = [&](int a, int b) {
        // The end has to move before the deletion, while the links through a..b are still intact;
        // otherwise the walk would never meet it and would run on past the range.
        if (end != 0 && within(end, a, b)) end = XIL.NXT[b];
        LGXDEL(a, b);
        status = 4;
    };
    auto drop = [&](int x) {
        if (x == end && end != 0) end = XIL.NXT[x];
        XILDEL(x);
        status = 4;
    };
    for (int e = xilSlot(first) ? first : 1, next = 0, g = 0; xilSlot(e) && g <= XILT_MAX; e = next, ++g) {
        next = XIL.NXT[e];
        // Taken now, because cut and drop may move end while e is being handled.
        const bool stopHere = e == end;
        const int op = XIL.OPR[e];
        const bool flagged = bitOn(XIL.BITS1[e], BITS1_CONSTANT);
        // P2 holds the index and P1 the label list. With labels 10, 20, 30 and index 2 the count
        // reaches 2 at label 20, and the statement becomes GO TO 20. An index below 1 or beyond
        // the list finds no label and leaves the statement alone.
        if (op == XCGOTO && simplified(XIL.P2[e])) {
            int k = 0;
            if (COND.n == 1 && COND.tok[1] == NCONST && ctIsInt(COND.pnt[1])) k = ctValue(COND.pnt[1]);
            std::int32_t lt[WORK], lp[WORK];
            int start = 0, len = 0, n = 0;
            EXPGET(XIL.P1[e], start, len);
            if (k >= 1 && len >= 1 && len < WORK - 2) {
                EXPOUT(XIL.P1[e], lt, lp, n);
                int count = 0, label = 0;
                for (int j = 1; j <= n; ++j)
                    if (lt[j] == NCONST && ++count == k) label = ctIsInt(lp[j]) ? ctValue(lp[j]) : 0;
                if (label != 0) {
                    XIL.OPR[e] = XGOTO;
                    XIL.P1[e] = label;
                    XIL.P2[e] = XIL.P3[e] = 0;
                    if (!flagged) {
                        int s = 0;
                        XILBEF(e, XBGNTR, 0, 0, 0, 0, s);
                        XILINS(e, XENDTR, 0, 0, 0, 0, s);
                        // s is the closing mark by now, so the walk goes on behind the new
                        // bracket.
                        next = XIL.NXT[s];
                    }
                    status = 4;
                }
            }
        } else if ((op == XIFGO || op == XTHEN || op == XELSIF) && simplified(XIL.P1[e])) {
            const bool constant = COND.n == 1 && COND.tok[1] == NCONST &&
                                  (COND.pnt[1] == CT_TRUE || COND.pnt[1] == CT_FALSE);
            if (constant && (!wholeUnit || flagged)) {
                const bool truth = COND.pnt[1] == CT_TRUE;
                const int br = at(links.next, e), endif = at(links.endif, e);
                bool done = false;
                if (op == XIFGO) {
                    if (truth) {
                        XIL.OPR[e] = XGOTO;
                        XIL.P1[e] = XIL.P2[e];
                        XIL.P2[e] = XIL.P3[e] = 0;
                        // Nothing falls into the statements after an unconditional jump. The loop
                        // stops at the first statement of another kind, such as a label that other
                        // branches may reach, and at the range end.
                        while (xilSlot(next) && (XIL.OPR[next] == XIFGO || XIL.OPR[next] == XASSGN ||
                                                 XIL.OPR[next] == XGOTO) && next != end) {
                            const int after = XIL.NXT[next];
                            drop(next);
                            next = after;
                        }
                        status = 4;
                    } else {
                        drop(e);
                    }
                    done = true;
                } else if (op == XTHEN && xilSlot(endif)) {
                    if (truth) {
                        // With no other branch the body stays and only loses its XTHEN and XENDIF.
                        if (br == 0) {
                            drop(endif);
                            drop(e);
                            done = true;
                        } else if (removable(br, endif)) {
                            // The first branch is the one that runs, so the later branches go
                            // together with the XENDIF, and then the head.
                            cut(br, endif);
                            drop(e);
                            done = true;
                        }
                    } else if (br == 0) {
                        if (removable(e, endif)) {
                            // Read before the cut, because the whole construct disappears, body
                            // included.
                            next = XIL.NXT[endif];
                            cut(e, endif);
                            done = true;
                        }
                    } else if (removable(e, XIL.LST[br])) {
                        cut(e, XIL.LST[br]);
                        // After an XELSE the body simply stands on its own. An XELSIF becomes the
                        // new head and is visited next, so its own condition is judged too: IF
                        // (.FALSE.) THEN, ELSE IF (B) THEN ends as IF (B) THEN. Its links still
                        // hold, as they are indexed by entry.
                        if (XIL.OPR[br] == XELSE) {
                            next = XIL.NXT[br];
                            drop(br);
                            drop(endif);
                        } else {
                            XIL.OPR[br] = XTHEN;
                            next = br;
                        }
                        done = true;
                    }
                } else if (op == XELSIF && xilSlot(endif)) {
                    if (truth) {
                        // A true ELSE IF takes whatever the earlier branches let through, so it
                        // acts as the ELSE and the branches after it go. The XENDIF stays for the
                        // earlier branches.
                        if (br == 0 || removable(br, XIL.LST[endif])) {
                            XIL.OPR[e] = XELSE;
                            XIL.P1[e] = 0;
                            if (br != 0) cut(br, XIL.LST[endif]);
                            status = 4;
                            done = true;
                        }
                    } else {
                        // The branch reaches up to the statement before the next branch, or before
                        // the XENDIF when it is the last one.
                        const int to = XIL.LST[br != 0 ? br : endif];
                        if (removable(e, to)) {
                            next = XIL.NXT[to];
                            cut(e, to);
                            done = true;
                        }
                    }
                }
                if (done) {
                    decided = true;
                    messageAt(xilSlot(e) ? e : next, MSG_N, 317, " ", 0);
                }
            } else if (COND.n > 1) {
                // Only a shorter condition is stored. When EXPADD gives no id, the statement keeps
                // its old one.
                if (COND.n < COND.original) {
                    const int id = EXPADD(COND.n, COND.tok, COND.pnt);
                    if (id >= 1) {
                        XIL.P1[e] = id;
                        status = 4;
                    }
                }
                // IF (A .OR. B) THEN, GO TO 10, END IF becomes IF (A .OR. B) GO TO 10. The label
                // moves from P1 of the XGOTO to P2 here, and next is read before the two
                // statements are dropped.
                const int g1 = XIL.NXT[e];
                const int g2 = xilSlot(g1) ? XIL.NXT[g1] : 0;
                if (op == XTHEN && xilSlot(g2) && XIL.OPR[g1] == XGOTO && XIL.OPR[g2] == XENDIF &&
                    at(links.endif, e) == g2 && g1 != end) {
                    XIL.OPR[e] = XIFGO;
                    XIL.P2[e] = XIL.P1[g1];
                    XIL.P3[e] = 0;
                    next = XIL.NXT[g2];
                    drop(g1);
                    drop(g2);
                }
            }
        }
        if (stopHere || (end != 0 && e == end)) break;
    }
    if (decided) flowPassDump(true);
    if (status == 4) {
        RUN.UNITCHG = true;
        // Only a whole-unit run rebuilds the flow graph here. A removed branch may have held
        // assignments that hid a constant, so propagation is tried again, and the graph is built
        // once more if GCPROP returns true.
        if (wholeUnit) {
            GFBUILD(2);
            if (decided && OPT.CONSTPROP && GCPROP(true)) GFBUILD(3);
        }
    }
    return status;
}

}  // namespace zolt

namespace zolt {

namespace {

// A condition known inside a branch of an enclosing block IF.
struct Fact {
    // Zero marks a fact that no longer says anything; the search passes over it.
    int cond = 0;       // expression id
    bool value = false;
    int from = 0;       // the statement from which it holds
    int level = 0;      // the construct depth it belongs to
    bool loop = false;  // a loop opened here: nothing outside reaches in
};

// Separate from COND because a comparison needs two conditions at the same time.
struct CondText {
    std::int32_t tok[WORK] = {};
    std::int32_t pnt[WORK] = {};
    int n = 0;
};

// Function references are refused, since two calls need not give the same value even when no
// variable has changed.
bool readCondition(int id, CondText& c) {
    c.n = 0;
    if (id < 1) return false;
    EXPOUT(id, c.tok, c.pnt, c.n);
    if (c.n < 1 || c.n >= RPN_MAX) return false;
    for (int k = 1; k <= c.n; ++k)
        if (c.tok[k] == TK_FUNCREF || c.tok[k] == TK_SFREF) return false;
    return true;
}

// No variable of the condition may change between the statements a and b.
bool steady(const CondText& c, int a, int b) {
    for (int k = 1; k <= c.n; ++k)
        if (c.tok[k] == NIDENT && UTISUD(c.pnt[k], a, b, -1)) return false;
    return true;
}

}  // namespace

bool pruneDecidedByConstruct() {
    Trace trace{"LGCTXT"};
    // Copy-through output keeps the statements as read.
    if (FLW.BBCNT < 1 || OPT.COPYTHRU) return false;
    // These two are shared by all calls, so the function must not be entered again while it runs.
    static CondText fact, here;
    std::vector<Fact> facts;
    std::vector<int> heads;  // open block IFs, with the loops opened inside them (-1)
    bool changed = false;
    std::vector<int> dropped;  // labels of the IF-GOTOs deleted
    for (int e = XIL.NXT[1], g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        const int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        // This is the depth before the statement acts. An XTHEN or a loop files its fact one level
        // deeper, while XELSIF, XELSE and the end statements already see the level of their own
        // construct.
        const int level = static_cast<int>(heads.size());
        auto dropLevel = [&](int l) {
            while (!facts.empty() && facts.back().level >= l) facts.pop_back();
        };
        if (op == XENDTK || op == XCONTS) break;
        switch (op) {
            case XTHEN:
                heads.push_back(e);
                facts.push_back({XIL.P1[e], true, e, level + 1});
                break;
            case XELSIF: case XELSE:
                if (heads.empty() || heads.back() < 0) return changed;
                // Every earlier branch of the construct was not taken.
                for (auto& f : facts)
                    if (f.level == level) {
                        // Moving from back to the XTHEN makes steady check everything from the top
                        // of the construct down to the use, not just the current branch.
                        f.value = false;
                        f.from = heads.back();
                    }
                if (op == XELSIF) facts.push_back({XIL.P1[e], true, e, level});
                break;
            case XENDIF:
                if (heads.empty() || heads.back() < 0) return changed;
                dropLevel(level);
                heads.pop_back();
                break;
            case XDO: case XDOWHL: case XDOUNT: case XDOFVR:
                // Facts do not reach into loops: the test may run again after a change.
                heads.push_back(-1);
                facts.push_back({0, false, e, level + 1, true});
                break;
            case XENDDO:
                if (heads.empty() || heads.back() >= 0) return changed;
                dropLevel(level);
                heads.pop_back();
                break;
            // The entries stay on the stack with cond 0 instead of being removed, so levels and
            // loop marks still line up.
            case XLABEL:
                // A label may be reached from outside: nothing is known past it.
                for (auto& f : facts) f.cond = 0;
                break;
            case XENTRY: case XPROCD:
                facts.clear();
                break;
            case XIFGO: {
                if (!readCondition(XIL.P1[e], here)) break;
                int decided = -1;
                // Inner facts are tried first. One that is unrelated, or whose variables may have
                // changed, is passed over, and an outer fact can still decide.
                for (auto it = facts.rbegin(); it != facts.rend() && decided < 0; ++it) {
                    if (it->loop) break;
                    if (it->cond == 0) continue;
                    if (!readCondition(it->cond, fact)) continue;
                    const int same = LOGCMP(fact.tok, fact.pnt, fact.n, here.tok, here.pnt, here.n);
                        if (same < 0 || !steady(here, it->from, e)) continue;
                    // An equal condition takes the value of the fact, an opposite one the reverse.
                    // In the ELSE part of IF (A) the fact is false: IF (A) GO TO 10 gives true ==
                    // false, so 0 and deletion, while IF (.NOT. A) GO TO 10 gives false == false,
                    // so 1 and a plain GO TO.
                    decided = (same == 1) == it->value ? 1 : 0;
                }
                if (decided < 0) break;
                if (decided == 1) {
                    XIL.OPR[e] = XGOTO;
                    XIL.P1[e] = XIL.P2[e];
                    XIL.P2[e] = 0;
                } else {
                    // The label has to be noted before XILDEL removes the statement that names it.
                    dropped.push_back(XIL.P2[e]);
                    XILDEL(e);
                }
                changed = true;
                break;
            }
            default: break;
        }
        e = next;
    }
    if (changed) {
        // The rebuild comes first, so that the labels are looked at once the deleted branches are
        // out of the graph.
        GFBUILD(3);
        for (int l : dropped) dropUnreachedLabel(l);
    }
    return changed;
}

}  // namespace zolt
