#include "modernise/f90data.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/adtab.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/toktab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/rpngen.h"

namespace zolt {

namespace {

bool symbolOk(int s) { return s >= 1 && s <= SYM_LAST; }

// The value of a repeat count: an integer constant or a named integer
// constant; 0 otherwise.
int repeatCount(int tok, int pnt) {
    if (tok == NCONST && pnt >= 1 && pnt < CTAB.count && ctIsInt(pnt)) return ctValue(pnt);
    if (tok == NIDENT && symbolOk(pnt) && SYM.Kd[pnt] == KCPARM) {
        const int v = SYM.Ptkd[pnt];
        if (v >= 1 && v < CTAB.count && ctIsInt(v)) return ctValue(v);
    }
    return 0;
}

bool opens(int t) { return t == NLPRN || t == TK_LCONS; }
bool closes(int t) { return t == NRPRN || t == TK_RCONS; }

// The statement needs a converted list: an array constructor among its
// objects, or "(/", ":" or a whole array among its values.
bool needsList(const ExprTokens& objects, const ExprTokens& values) {
    for (int k = 1; k <= objects.n(); ++k)
        if (objects.tok[k] == TK_ARRCONS || objects.tok[k] == TK_LCONS) return true;
    for (int k = 1; k <= values.n(); ++k) {
        const int t = values.tok[k], p = values.pnt[k];
        if (t == TK_LCONS || t == NCOLON) return true;
        const bool followed = k < values.n() && values.tok[k + 1] == NLPRN;
        if (t == NIDENT && symbolOk(p) && SYM.Kd[p] == KARRAY && !followed) return true;
    }
    return false;
}

// The values without their slashes, every repeat r*v written as r copies
// of v; false when a repeat count is no positive constant or the list
// grows past F90DATA_TOKENS.
bool expandRepeats(const ExprTokens& values, ExprTokens& out, int& count) {
    int first = 1, last = values.n();
    if (first <= last && values.tok[first] == NDIVID) ++first;
    if (last >= first && values.tok[last] == NDIVID) --last;
    count = 0;
    for (int a = first; a <= last;) {
        int b = a, depth = 0;
        for (; b <= last; ++b) {
            if (opens(values.tok[b])) ++depth;
            if (closes(values.tok[b])) --depth;
            if (values.tok[b] == NCOMMA && depth == 0) break;
        }
        // The item is a..b-1.
        int reps = 1, v = a;
        if (b - a >= 3 && values.tok[a + 1] == NTIMES) {
            reps = repeatCount(values.tok[a], values.pnt[a]);
            if (reps < 1) return false;
            v = a + 2;
        }
        const int length = b - v;
        if (length < 1) return false;
        if (static_cast<long long>(reps) * (length + 1) + out.n() > F90DATA_TOKENS) return false;
        for (int r = 0; r < reps; ++r) {
            if (out.n() > 0) out.add(NCOMMA, 0);
            for (int k = v; k < b; ++k) out.add(values.tok[k], values.pnt[k]);
        }
        count += reps;
        a = b + 1;
    }
    return count > 0;
}

// The expanded list in reverse Polish form in RPNBUF, the statement's
// token table and the conversion's words left as they were; false when the
// conversion refused it.
bool convert(const ExprTokens& list) {
    static TokenTable saved;
    saved = TKT;
    const int n = list.n();
    for (int k = 1; k <= n; ++k) {
        TKT.TKN[k] = list.tok[static_cast<std::size_t>(k)];
        TKT.TKP[k] = list.pnt[static_cast<std::size_t>(k)];
    }
    TKT.TKN[n + 1] = NEOL;
    TKT.TKP[n + 1] = 0;
    TKT.MT = n + 1;
    const bool giveUp = RUN.GIVEUP;
    const ConversionWords words = RPW;
    RUN.GIVEUP = false;
    RPW.RPMODE = 1;
    RPW.DATAMD = true;
    int count = n, next = 0;
    RPNGEN(1, count, next);
    const bool ok = !RUN.GIVEUP && RPNBUF.RT >= 1;
    RPW = words;
    RUN.GIVEUP = giveUp;
    TKT = saved;
    return ok;
}

// The first object's extents when it is an array of rank 2 or more whose
// extents are all constants; empty otherwise.
std::vector<int> constantShape(const ExprTokens& objects) {
    int s = 0;
    for (int k = 1; k <= objects.n() && s == 0; ++k)
        if (objects.tok[k] == NIDENT) s = objects.pnt[k];
    if (!symbolOk(s) || SYM.Kd[s] != KARRAY) return {};
    const int w = SYM.Ptkd[s];
    if (w < 1 || w >= ADTAB_MAX) return {};
    const int rank = NDIM(w);
    if (rank < 2 || rank > ARRAY_RANK_MAX) return {};
    std::vector<int> extents;
    for (int d = 1; d <= rank; ++d) {
        std::int32_t tok[ADTAB_WORK_MAX + 1], pnt[ADTAB_WORK_MAX + 1];
        int length = 0;
        ADEXTK(w, d, tok, pnt, length);
        if (length != 1 || tok[1] != NCONST || pnt[1] < 1 || !ctIsInt(pnt[1])) return {};
        extents.push_back(pnt[1]);
    }
    return extents;
}

}  // namespace

int f90DataValues(int e) {
    if (e < 1 || e > XILT_MAX || XIL.OPR[e] != XDATA3) return 0;
    const ExprTokens objects = exprTokens(XIL.P1[e]);
    const ExprTokens values = exprTokens(XIL.P2[e]);
    if (!needsList(objects, values)) return 0;
    ExprTokens list;
    int count = 0;
    if (!expandRepeats(values, list, count) || !convert(list)) return 0;

    ExprTokens out;
    for (int k = 1; k <= RPNBUF.RT; ++k)
        if (RPNBUF.RPN[k] != NCOMMA) out.add(RPNBUF.RPN[k], RPNBUF.RPP[k]);
    if (count > 1) out.add(TK_ARRCONS, count);
    const std::vector<int> shape = constantShape(objects);
    if (!shape.empty()) {
        for (int c : shape) out.add(NCONST, c);
        out.add(TK_ARRCONS, static_cast<int>(shape.size()));
        out.add(FORM_RESHAPE, 2);
    }
    return storeTokens(out);
}

void F90DATA() {
    Trace trace{"F90DATA"};
    for (int e = 1, guard = 0; e >= 1 && e <= XILT_MAX && guard <= XILT_MAX; e = XIL.NXT[e], ++guard)
        if (XIL.OPR[e] == XDATA3) f90DataValues(e);
}

}  // namespace zolt
