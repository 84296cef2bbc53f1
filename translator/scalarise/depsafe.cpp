#include "scalarise/depsafe.h"

#include <vector>

#include "core/dotb.h"
#include "core/exptab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "scalarise/temps.h"

namespace zolt {

namespace {

bool symbolSlot(int s) { return s >= 1 && s <= SYM_LAST; }

struct Assigned {
    int symbol;
    int element;  // expression id of the element assigned
};

// The expressions of entry E that may read or write an array.
int expressionsOf(int e, int* ids) {
    switch (XIL.OPR[e]) {
        case XASSGN: case XVASGN:
            ids[0] = XIL.P1[e];
            ids[1] = XIL.P2[e];
            return 2;
        case XTHEN: case XELSIF: case XIFGO: case XWHERE:
            ids[0] = XIL.P1[e];
            return 1;
        case XCALL:
            ids[0] = XIL.P2[e];
            return 1;
        default: return 0;
    }
}

bool sameRun(int start, int len, int element) {
    int es = 0, el = 0;
    EXPGET(element, es, el);
    if (el > len) return false;
    for (int k = 0; k < el; ++k)
        if (EXPTAB.TOK[start + k] != EXPTAB.TOK[es + k] || EXPTAB.PNT[start + k] != EXPTAB.PNT[es + k]) return false;
    return true;
}

// True when S may share storage with the assigned array A without being A.
bool mayAlias(int s, int a) {
    if (s == a || !symbolSlot(s) || !symbolSlot(a)) return false;
    if (ASSYPTTG(s, a)) return true;
    return SYM.Kd[s] == KARRAY && SYM.Equv[s] != 0 && SYM.Equv[a] != 0;
}

}  // namespace

// An array assigned in the loops is dependent as soon as the loops name it
// (or storage it may share) other than as the very element assigned.
int ASBNLZ(const int* LIST, int N) {
    Trace trace{"ASBNLZ"};
    std::vector<int> entries;
    for (int i = 1; i <= N; ++i) {
        const int xdo = LIST[i];
        if (!xilSlot(xdo) || XIL.OPR[xdo] != XDO) return 1;
        const int loop = XIL.P1[xdo];
        if (!doSlot(loop)) return 1;
        const int xed = DO(XED, loop);
        for (int e = xdo, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            entries.push_back(e);
            if (e == xed) break;
        }
    }
    std::vector<Assigned> assigned;
    for (const int e : entries) {
        if (XIL.OPR[e] != XASSGN && XIL.OPR[e] != XVASGN) continue;
        int start = 0, len = 0;
        EXPGET(XIL.P1[e], start, len);
        if (len > 0 && EXPTAB.TOK[start] == NIDENT) assigned.push_back({EXPTAB.PNT[start], XIL.P1[e]});
    }
    if (assigned.empty()) return 0;
    for (const int e : entries) {
        int ids[2] = {};
        const int n = expressionsOf(e, ids);
        for (int k = 0; k < n; ++k) {
            int start = 0, len = 0;
            EXPGET(ids[k], start, len);
            for (int t = 0; t < len; ++t) {
                if (EXPTAB.TOK[start + t] != NIDENT) continue;
                const int s = EXPTAB.PNT[start + t];
                for (const Assigned& a : assigned) {
                    if (mayAlias(s, a.symbol)) return 1;
                    if (s == a.symbol && !sameRun(start + t, len - t, a.element)) return 1;
                }
            }
        }
    }
    return 0;
}

// The saved statements stand again as written: nothing is redone yet.
void ASBKDD(int, int, int, int) {}

}  // namespace zolt
