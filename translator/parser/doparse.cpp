#include "parser/doparse.h"

#include <cstdint>

#include "core/bits.h"
#include "core/cells.h"
#include "core/constconv.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "parser/parse.h"
#include "parser/stmtexpr.h"

namespace zolt {

namespace {

// Room of one loop expression: a converted item, or the count made of
// items that passed the length checks, with the words a clean-up may add.
constexpr int PART_ROOM = 2 * RPN_MAX + 8;

// A token string of a loop expression, positions 1..n, in one of five
// rooms kept for the run: no allocation per DO statement.
struct Part {
    int n = 0;
    int* tok;
    int* pnt;
    explicit Part(int room) {
        static int words[5][2][PART_ROOM + 2];
        tok = words[room][0];
        pnt = words[room][1];
    }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    int size() const { return n; }
    void add(int t, int p) {
        if (n >= PART_ROOM) return;
        ++n;
        tok[n] = t;
        pnt[n] = p;
    }
    void append(const Part& o) {
        for (int k = 1; k <= o.size(); ++k) add(o.tok[k], o.pnt[k]);
    }
    bool oneToken() const { return size() == 1; }
    bool sameToken(const Part& o) const {
        return oneToken() && o.oneToken() && tok[1] == o.tok[1] && pnt[1] == o.pnt[1];
    }
    int type() const { return TYPEXP(size(), tok, pnt); }
    // Entered in the SOTB table; the part's own words are the work string,
    // so it is of no further use.
    int store() {
        tok[n + 1] = 0;
        pnt[n + 1] = 0;
        return ESOTEXT(n, tok, pnt);
    }
};

bool notNumeric(int base) { return base == TLOGIC || base == TCHAR || base == TCMPLX; }

// Clears the DO-control mode on every return.
struct ControlMode {
    ControlMode() { RPW.DOCTMD = true; }
    ~ControlMode() { RPW.DOCTMD = false; }
    ControlMode(const ControlMode&) = delete;
    ControlMode& operator=(const ControlMode&) = delete;
};

// The items of the control list (tokens 3..MT-1) split at the commas
// outside parentheses: first token and count of each.
int splitItems(int first[4], int count[4]) {
    int items = 0;
    int start = 3;
    int depth = 0;
    for (int k = 3; k <= TKT.MT; ++k) {
        const int t = TKT.TKN[k];
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
        const bool end = k == TKT.MT || (t == NCOMMA && depth == 0);
        if (!end) continue;
        if (items >= 3) return 4;
        first[items] = start;
        count[items] = k - start;
        ++items;
        start = k + 1;
    }
    return items;
}

// Converts one item into a part; false after an error.
bool convertItem(int first, int count, Part& part) {
    if (count < 1) return false;
    int n = count;
    int next = 0;
    convertTokens(first, n, next);
    if (RUN.GIVEUP || RPNBUF.RT < 1) return false;
    for (int k = 1; k <= RPNBUF.RT; ++k) part.add(RPNBUF.RPN[k], RPNBUF.RPP[k]);
    return true;
}

}  // namespace

void DOPSR(int cell, int& status) {
    Trace trace{"DOPSR"};
    ControlMode mode;
    status = 0;
    bool converted = false;

    int p = cell + 1;
    Cell digits[6] = {};
    int d = 0;
    while (d < 5 && cellIsDigit(p)) digits[++d] = stmtCell(p++);
    bool overflow = false;
    const int label = d > 0 ? CNVC2I(digits + 1, d, overflow) : 0;
    if (cellIs(p, ',')) ++p;
    if (!cellIsLetter(p)) return;
    LXANLZ(p);
    if (RUN.GIVEUP || TKT.TKN[1] != NIDENT || TKT.TKN[2] != NEQUAL) return;
    const int v = TKT.TKP[1];

    int first[4] = {}, count[4] = {};
    const int items = splitItems(first, count);
    if (items < 2 || items > 3) return;
    RPW.RPMODE = 1;
    RPW.WHOLEOK = true;
    RPW.ARRSX = false;
    Part parts[3] = {Part(0), Part(1), Part(2)};
    // Each conversion starts its array-syntax flag anew: the loop's is theirs together.
    bool arrays = false;
    for (int i = 0; i < items; ++i) {
        const int before = TKT.MT;
        const bool converted = convertItem(first[i], count[i], parts[i]);
        arrays = arrays || RPW.ARRSX;
        if (!converted) {
            RPW.WHOLEOK = false;
            // Counted as open, so that its end is not reported as well.
            if (RUN.GIVEUP) status = 2;
            return;
        }
        // A whole array written out as a section grows the tokens: the
        // items after it move along.
        for (int j = i + 1; j < items; ++j) first[j] += TKT.MT - before;
    }
    RPW.WHOLEOK = false;
    RPW.ARRSX = arrays;
    int total = 0;
    for (int i = 0; i < items; ++i) total += parts[i].size();
    if (total > DO_COUNT_MAX || parts[0].size() > DO_PART_MAX || parts[1].size() > DO_PART_MAX) {
        MESOUT(MSG_T, 48, " ", 0);
        status = 2;
        return;
    }

    const int t = SYM.Ty[v];
    const int base = baseType(t);
    if (t == TINT) {
        if (SYM.Kd[v] == KARRAY) {
            MESOUT(MSG_S, 766, " ", v);
            status = 2;
            return;
        }
    } else if (t == TREAL) {
        MESOUT(MSG_W, 148, "real DO control variable", -2);
    } else if (t == TDBLPR) {
        MESOUT(MSG_W, 148, "double precision DO control var", -2);
    } else if (notNumeric(base)) {
        MESOUT(MSG_S, 766, " ", v);
        status = 2;
        return;
    }
    const bool integerControl = base == TINT;

    Part& start = parts[0];
    Part& end = parts[1];
    Part inc(3);
    if (items == 2) {
        inc.add(NCONST, CT_INT_ONE);
    } else {
        for (int k = 1; k <= parts[2].size(); ++k)
            if (parts[2].tok[k] != NUPLUS) inc.add(parts[2].tok[k], parts[2].pnt[k]);
    }
    if (inc.oneToken() && inc.tok[1] == NCONST) {
        int asInteger = inc.pnt[1];
        if (integerControl && !ctIsInt(inc.pnt[1])) UTC2IN(inc.pnt[1], asInteger);
        if (asInteger == CT_INT_ZERO) {
            MESOUT(MSG_S, 224, " ", 0);
            status = 2;
            return;
        }
    }

    // Integer control: each expression typed, non-integer ones converted.
    if (integerControl) {
        for (Part* part : {&start, &end, &inc}) {
            const int b = baseType(part->type());
            if (notNumeric(b)) {
                MESOUT(MSG_S, 767, " ", 0);
                status = 2;
                return;
            }
            if (b != TINT) {
                part->add(NINTF, 0);
                converted = true;
            }
        }
    }
    Part trips(4);
    trips.append(end);
    if (!start.sameToken(inc)) {
        trips.append(start);
        trips.add(NMINUS, 0);
        trips.append(inc);
        trips.add(NPLUS, 0);
    }
    if (!(inc.oneToken() && inc.tok[1] == NCONST && inc.pnt[1] == CT_INT_ONE)) {
        trips.append(inc);
        trips.add(NDIVID, 0);
    }
    if (baseType(trips.type()) != TINT) {
        trips.add(NINTF, 0);
        converted = true;
    }
    if (trips.size() > DO_COUNT_MAX) {
        MESOUT(MSG_T, 48, " ", 0);
        status = 2;
        return;
    }

    const int startId = start.store();
    const int endId = end.store();
    const int incId = inc.store();
    const int tripsId = trips.store();
    const int L = DOENTR(label, v, startId, endId, incId, tripsId);
    if (L < 1) {
        status = 2;
        return;
    }
    if (converted) BITSET(&DO(DOBIT4, L), DOBIT4_INT_COUNT);
    if (RPW.ARRSX) BITSET(&DO(DOBIT4, L), DOBIT4_ARRAY_SYNTAX);
    status = 1;
}

}  // namespace zolt
