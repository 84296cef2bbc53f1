#include "parser/chkbrc.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "parser/labels.h"

namespace zolt {

namespace {

inline constexpr int READ_LIST_OFFSET = 9000000;

// Control-list item codes of branch labels and formats.
inline constexpr int CL_ERR = 2, CL_FMT = 4, CL_END = 6, CL_EOR = 59, CL_POSFMT = 98;

// The work lists of one procedure.
struct Lists {
    std::vector<int> label, entry;   // LABL: label and its XLABEL entry
    std::unordered_map<int, int> where;  // label to its XLABEL entry
    std::vector<int> formats;        // FORMAT labels
    std::vector<int> assignLabel, assignVar;
    int first = 0, stop = 0;         // the procedure's entries: first up to stop (exclusive)
    int seqFirst = 0, seqLast = 0;

    int find(int l) const {
        const auto it = where.find(l);
        return it == where.end() ? 0 : it->second;
    }
    bool isFormat(int l) const {
        for (int f : formats)
            if (f == l) return true;
        return false;
    }
    bool assigned(int l) const {
        for (int a : assignLabel)
            if (a == l) return true;
        return false;
    }
};

int firstLoop() { return DO(NEXT, 1); }

template <class Visit>
void forEachLoop(Visit visit) {
    int steps = 0;
    for (int L = firstLoop(); doSlot(L) && steps <= DOTB_MAX; L = DO(NEXT, L), ++steps)
        if (!visit(L)) break;
}

// The loop's end entry, 0 when it was never found.
int loopEnd(int L) { return xilSlot(DO(XED, L)) ? DO(XED, L) : 0; }

// Some DO loop of the unit has that label.
int loopWithLabel(int l) {
    int found = 0;
    forEachLoop([&](int L) {
        if (l != 0 && DO(LABL, L) == l) found = L;
        return found == 0;
    });
    return found;
}

// Statement s lies inside loop L (from its XDO to its end).
bool insideLoop(int s, int L) {
    const int end = loopEnd(L);
    return end != 0 && xilSlot(DO(XST, L)) && SEQ(s) >= SEQ(DO(XST, L)) && SEQ(s) <= SEQ(end);
}

void missingLabel(int s, int l) {
    if (loopWithLabel(l) != 0)
        messageAt(s, MSG_T, 248, labelDigits(l), -2);
    else
        messageAt(s, MSG_S, 44, " ", 0);
}

// A list of target entries as a string of the expression table.
int storeTargets(const std::vector<std::int32_t>& targets) {
    if (targets.empty()) return 0;
    std::vector<std::int32_t> t{0};
    t.insert(t.end(), targets.begin(), targets.end());
    return EXPADD(static_cast<int>(targets.size()), t.data(), t.data());
}

// The tokens and pointer words of a stored string, read in place: tok[k]
// and pnt[k] for k from 1 below size. Entries never move, and nothing adds
// one while a string is read.
struct Stored {
    const std::int32_t* tok = nullptr;
    const std::int32_t* pnt = nullptr;
    std::size_t count = 1;
    explicit Stored(int id) {
        if (id < 1) return;
        int start = 0, len = 0;
        EXPGET(id, start, len);
        if (len < 1 || start < 1) return;
        tok = &EXPTAB.TOK[start - 1];
        pnt = &EXPTAB.PNT[start - 1];
        count = static_cast<std::size_t>(len) + 1;
    }
    std::size_t size() const { return count; }
};

bool collect(Lists& lists) {
    int steps = 0;
    for (int e = lists.first; xilSlot(e) && e != lists.stop && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op == XBINTF) {
            while (xilSlot(e) && XIL.OPR[e] != XEINTF && steps++ <= XILT_MAX) e = XIL.NXT[e];
            if (!xilSlot(e)) break;
            continue;
        }
        if (op == XLABEL) {
            const int l = XIL.P1[e];
            if (l != 0 && lists.find(l) != 0) {
                messageAt(e, MSG_S, 6, labelDigits(l), -2);
                continue;
            }
            if (static_cast<int>(lists.label.size()) >= CHKBRC_LABELS) {
                MESOUT(MSG_F, 11, "LABL", -1);
                if (OPT.DBGDMP) XILDMP();
                return false;
            }
            lists.label.push_back(l);
            lists.entry.push_back(e);
            lists.where.emplace(l, e);
        } else if (op == XFORMT) {
            const int f = XIL.P2[e];
            for (int earlier : lists.formats)
                if (earlier == f) messageAt(e, MSG_S, 6, labelDigits(f), -2);
            if (static_cast<int>(lists.formats.size()) >= CHKBRC_FORMATS) {
                MESOUT(MSG_F, 11, "LABL", -1);
                return false;
            }
            lists.formats.push_back(f);
        } else if (op == XASSNL) {
            if (static_cast<int>(lists.assignLabel.size()) >= CHKBRC_ASSIGNS) {
                MESOUT(MSG_F, 41, "CHKBRC-ASSIGN", -1);
                return false;
            }
            lists.assignLabel.push_back(XIL.P1[e]);
            lists.assignVar.push_back(XIL.P2[e]);
        }
    }
    return true;
}

bool xdoInRange(int L, const Lists& lists) {
    const int x = DO(XST, L);
    return xilSlot(x) && SEQ(x) > lists.seqFirst && SEQ(x) < lists.seqLast;
}

void checkLoops(const Lists& lists) {
    forEachLoop([&](int L) {
        if (!xdoInRange(L, lists)) return true;
        const int end = loopEnd(L);
        const int l = DO(LABL, L);
        if (end == 0) {
            messageAt(DO(XST, L), MSG_S, 44, labelDigits(l), -2);
            return true;
        }
        if (l == 0) return true;
        if (lists.find(l) != 0) messageAt(end, MSG_S, 6, labelDigits(l), -2);
        int steps = 0;
        for (int M = DO(NEXT, L); doSlot(M) && steps <= DOTB_MAX; M = DO(NEXT, M), ++steps) {
            const int mEnd = loopEnd(M);
            if (DO(LABL, M) == l && xdoInRange(M, lists) && mEnd != 0 && LIN(mEnd) != LIN(end))
                messageAt(mEnd, MSG_S, 6, labelDigits(l), -2);
        }
        return true;
    });
}

// Resolves the branches of one procedure.
class Resolver {
public:
    explicit Resolver(Lists& lists) : lists_(lists) {}

    void run() {
        int steps = 0;
        int e = lists_.first;
        while (xilSlot(e) && e != lists_.stop && steps++ <= XILT_MAX) {
            const int next = XIL.NXT[e];
            if (XIL.OPR[e] == XBINTF) {
                int f = e;
                while (xilSlot(f) && XIL.OPR[f] != XEINTF && steps++ <= XILT_MAX) f = XIL.NXT[f];
                e = xilSlot(f) ? XIL.NXT[f] : 0;
                continue;
            }
            statement(e);
            e = next;
        }
    }

private:
    Lists& lists_;

    void reach(int s, int target, int l) {
        BRN2DO(s, target, l);
        XIL.CD[target] = 1;
    }

    // Resolves label l of statement s into the target list; false when it
    // is missing.
    bool join(int s, int l, std::vector<std::int32_t>& targets) {
        const int t = lists_.find(l);
        if (t == 0) {
            missingLabel(s, l);
            return false;
        }
        reach(s, t, l);
        targets.push_back(t);
        return true;
    }

    void jump(int s, int l) {
        const int t = lists_.find(l);
        if (t == 0) {
            missingLabel(s, l);
            return;
        }
        if (!bitOn(XIL.BITS1[s], BITS1_FUNCREF) && XIL.NXT[s] == t) {
            if (OPT.COPYTHRU) {
                XIL.OPR[s] = XNOOP;
                XIL.P3[s] = -1;
            } else {
                XILDEL(s);
            }
            if (XIL.CD[t] == 0) XIL.CD[t] = 2;
            return;
        }
        reach(s, t, l);
        XIL.CD[s] = t;
    }

    void computed(int s) {
        std::vector<std::int32_t> targets;
        const Stored x(XIL.P1[s]);
        for (std::size_t k = 1; k < x.size(); ++k)
            if (x.tok[k] == NCONST && ctIsInt(x.pnt[k]) && !join(s, ctValue(x.pnt[k]), targets)) return;
        XIL.CD[s] = storeTargets(targets);
    }

    // Arithmetic IF: the labels of its (label, relation) pairs.
    void arithmetic(int s) {
        std::vector<std::int32_t> targets;
        const Stored x(XIL.P2[s]);
        for (std::size_t k = 1; k < x.size(); ++k)
            if (x.tok[k] != 0 && !join(s, x.tok[k], targets)) return;  // invented labels are negative
        XIL.CD[s] = storeTargets(targets);
    }

    // A label that is only a DO loop's label, accepted for a statement
    // inside that loop: the loop, else 0.
    int enclosingLoopOf(int s, int l) {
        int found = 0;
        forEachLoop([&](int L) {
            if (l != 0 && DO(LABL, L) == l && insideLoop(s, L)) found = L;
            return found == 0;
        });
        return found;
    }

    void assigned(int s) {
        std::vector<std::int32_t> targets;
        const int v = XIL.P1[s];
        for (std::size_t i = 0; i < lists_.assignVar.size(); ++i) {
            if (lists_.assignVar[i] != v) continue;
            const int l = lists_.assignLabel[i];
            if (lists_.find(l) != 0) {
                join(s, l, targets);
            } else if (const int L = enclosingLoopOf(s, l); L != 0) {
                targets.push_back(loopEnd(L));
            } else {
                missingLabel(s, l);
                return;
            }
        }
        const Stored x(XIL.P2[s]);
        for (std::size_t k = 1; k < x.size(); ++k) {
            if (x.tok[k] != NCONST || !ctIsInt(x.pnt[k])) continue;
            const int l = ctValue(x.pnt[k]);
            if (lists_.find(l) == 0 && loopWithLabel(l) == 0) messageAt(s, MSG_S, 692, " ", 0);
        }
        if (!targets.empty()) XIL.CD[s] = storeTargets(targets);
    }

    void call(int s) {
        std::vector<std::int32_t> targets;
        const Stored x(XIL.P2[s]);
        for (std::size_t k = 2; k < x.size(); ++k) {
            if (x.tok[k] != TK_ALTRET || x.tok[k - 1] != NCONST || !ctIsInt(x.pnt[k - 1])) continue;
            const int l = ctValue(x.pnt[k - 1]);
            if (lists_.find(l) != 0) {
                join(s, l, targets);
            } else if (enclosingLoopOf(s, l) == 0) {
                missingLabel(s, l);
                return;
            }
        }
        if (!targets.empty()) XIL.CD[s] = storeTargets(targets);
    }

    // The first ERR= item of a file statement's control list.
    void fileStatement(int s) {
        const Stored x(XIL.P1[s]);
        for (std::size_t k = 1; k < x.size(); ++k) {
            if (x.tok[k] != CL_ERR || x.pnt[k] == 0) continue;
            const int t = lists_.find(x.pnt[k]);
            if (t == 0) {
                missingLabel(s, x.pnt[k]);
                return;
            }
            reach(s, t, x.pnt[k]);
            XIL.CD[s] = t;
            return;
        }
    }

    // READ and WRITE: branch items join the target list; formats must be
    // FORMAT labels.
    void transfer(int s, int id) {
        std::vector<std::int32_t> targets;
        const Stored x(id);
        for (std::size_t k = 1; k < x.size(); ++k) {
            const int code = x.tok[k];
            const int l = x.pnt[k];
            if (l == 0) continue;
            if (code == CL_ERR || code == CL_END || code == CL_EOR) {
                if (!join(s, l, targets)) return;
            } else if (l > 0 && (code == CL_FMT || code == CL_POSFMT) && !lists_.isFormat(l)) {
                missingLabel(s, l);
                return;
            }
        }
        if (!targets.empty()) XIL.CD[s] = storeTargets(targets);
    }

    // DECODE and ENCODE: ERR= items from the third item on.
    void coded(int s) {
        std::vector<std::int32_t> targets;
        const Stored x(XIL.P1[s]);
        for (std::size_t k = 3; k < x.size() && k <= 5; ++k)
            if (x.tok[k] == CL_ERR && x.pnt[k] != 0 && !join(s, x.pnt[k], targets)) return;
        if (!targets.empty()) XIL.CD[s] = storeTargets(targets);
    }

    void statement(int s) {
        switch (XIL.OPR[s]) {
        case XGOTO:
            jump(s, XIL.P1[s]);
            break;
        case XIFGO:
            jump(s, XIL.P2[s]);
            break;
        case XCGOTO:
            computed(s);
            break;
        case XARTHF:
            arithmetic(s);
            break;
        case XAGOTO:
            assigned(s);
            break;
        case XCALL:
            call(s);
            break;
        case XBCKSP:
        case XENDFL:
        case XREWND:
        case XINQRE:
        case XOPEN:
        case XCLOSE:
            if (XIL.P1[s] > 0) fileStatement(s);
            break;
        case XREAD:
            if (XIL.P2[s] > READ_LIST_OFFSET) transfer(s, XIL.P2[s] - READ_LIST_OFFSET);
            break;
        case XWRITE:
            if (XIL.P2[s] > 0) transfer(s, XIL.P2[s]);
            break;
        case XDECOD:
        case XENCOD:
            coded(s);
            break;
        default:
            break;
        }
    }
};

// Output tidying: a direction word or an output form was given.
bool tidying() {
    return OPT.OLDOLDSEL || OPT.OLDNEWSEL || OPT.NEWNEWSEL || OPT.NEWOLDSEL || OPT.OLDNEWMODE ||
           OPT.NEWNEWMODE || OPT.NEWOLDMODE || OPT.FREEOUT_SET;
}

void cleanUp(const Lists& lists) {
    for (std::size_t i = 0; i < lists.label.size(); ++i) {
        const int e = lists.entry[i];
        const int l = lists.label[i];
        if (!xilSlot(e) || XIL.OPR[e] != XLABEL || lists.assigned(l)) continue;
        const int next = XIL.NXT[e];
        if (OPT.COPYTHRU && xilSlot(next) && XIL.OPR[next] == XDO && LIN(next) == LIN(e)) continue;
        if (XIL.CD[e] == 2) {
            XILDEL(e);
        } else if (tidying() && XIL.CD[e] < 1 && l != 0) {
            messageAt(e, MSG_N, 43, labelDigits(l), -2);
            XILDEL(e);
        }
    }
}

// True for the entries that end a procedure's statements.
bool endsProcedure(int op) { return op == XCONTS || op == XEPROC || op == XPROCD; }

// The procedure from entry first: its statements end before the first entry
// after it that ends a procedure, else with the list's last entry; known is
// that entry when the caller found it, -1 when not.
void checkProcedure(int first, int known) {
    Lists lists;
    lists.first = first;
    int stop = known;
    if (stop < 0) {
        stop = first;
        int steps = 0;
        while (xilSlot(stop) && steps++ <= XILT_MAX) {
            if (XIL.OPR[stop] == XBINTF)
                while (xilSlot(stop) && XIL.OPR[stop] != XEINTF && XIL.NXT[stop] != 0 && steps++ <= XILT_MAX)
                    stop = XIL.NXT[stop];
            else if (stop != first && endsProcedure(XIL.OPR[stop]))
                break;
            if (!xilSlot(stop) || XIL.NXT[stop] == 0) break;
            stop = XIL.NXT[stop];
        }
    }
    lists.stop = xilSlot(stop) && stop != first && endsProcedure(XIL.OPR[stop]) ? stop : 0;
    lists.seqFirst = SEQ(first);
    lists.seqLast = xilSlot(stop) ? SEQ(stop) + (lists.stop == 0 ? 1 : 0) : SEQ(first);
    if (!collect(lists)) return;
    checkLoops(lists);
    Resolver(lists).run();
    cleanUp(lists);
}

}  // namespace

void BRN2DO(int b, int target, int label) {
    Trace trace{"BRN2DO"};
    forEachLoop([&](int L) {
        const int start = DO(XST, L);
        const int end = loopEnd(L);
        if (!xilSlot(start)) return true;
        if (SEQ(target) < SEQ(start)) return false;
        if (end == 0 || SEQ(target) > SEQ(end)) return true;
        if (SEQ(b) > SEQ(start) && SEQ(b) < SEQ(end)) return true;
        messageAt(b, MSG_W, 168, labelDigits(label), -2);
        DO(PRB, L) = 1;
        BITSET(DO(DOBIT3, L), DOBIT3_NO_UNROLL);
        return true;
    });
}

void CHKBRC(int) {
    Trace trace{"CHKBRC", TraceClass::Major};
    // Procedures last to first: each XPROCD before the end, skipping
    // INTERFACE blocks; the whole list when there is none. The walk back
    // notes for each the entry that ends it: the nearest one after it that
    // ends a procedure outside INTERFACE blocks, else the last entry.
    std::vector<std::pair<int, int>> starts;  // first entry, the entry ending it
    const int tail = XIL.XILTAL;
    int after = xilSlot(tail) && XIL.NXT[tail] == 0 ? tail : -1;
    auto pass = [&after](int e) {
        if (endsProcedure(XIL.OPR[e])) after = e;
    };
    int steps = 0;
    int e = tail;
    for (; xilSlot(e) && e != 1 && steps++ <= XILT_MAX; e = XIL.LST[e]) {
        if (XIL.OPR[e] == XEINTF) {
            while (xilSlot(e) && XIL.OPR[e] != XBINTF && steps++ <= XILT_MAX) e = XIL.LST[e];
            if (!xilSlot(e)) break;
            continue;
        }
        if (XIL.OPR[e] == XPROCD) starts.emplace_back(e, after);
        pass(e);
    }
    const int afterFirst = e == 1 ? after : -1;
    // A unit whose heading made no XPROCD: its own statements from entry 1.
    for (int k = 1, n = 0; xilSlot(k) && n++ <= XILT_MAX; k = XIL.NXT[k]) {
        if (XIL.OPR[k] == XPROCD) break;
        if (XIL.OPR[k] == XEXEC || XIL.NXT[k] == 0) {
            starts.emplace_back(1, afterFirst);
            break;
        }
    }
    for (const auto& [first, stop] : starts) {
        checkProcedure(first, stop);
        if (RUN.ABANDON) return;
    }
}

}  // namespace zolt
