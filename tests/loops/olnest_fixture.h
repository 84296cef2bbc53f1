// A bracketed nest as the vectoriser leaves it in whole-nest mode: each
// loop between XBGNTR/XBGNVB and XENDVB/XENDTR, the DO table's chain,
// levels and nest sizes filled in.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/bits.h"
#include "core/adtab.h"
#include "core/ctab.h"
#include "core/options.h"
#include "core/types.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/pairmap.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "loops/olwork.h"
#include "support/tables.h"

namespace zolt::test {

// Builds a loop nest by hand in the statement list and the DO table, so that a transformation can
// be run on it directly. A test makes its loops from the outside in with loop, then writes the
// program in order: open, statements through assign, close. The helpers append to the global
// tables that SetUp resets, so the order of the calls is the order of the program.
class BracketedNestTest : public UnitTablesTest {
protected:
    void SetUp() override {
        UnitTablesTest::SetUp();
        resetDotb();
        resetXil();
        LPM.count = 0;
        // Slot 1 is kept back and the first loop gets slot 2. The test l > 2 in loop relies on
        // this to leave the first loop without a predecessor.
        DOTB.count = 1;
        XILADD(XNOOP, 0, 0, 0);
        head = XIL.XILTAL;
        OPT.MSGON_N = true;
    }
    // A two-dimensional REAL array of extents n and m.
    static int array(const std::string& name, int n, int m) {
        const int a = sym(name);
        std::int32_t pdim[3] = {0, ECINT(n), ECINT(m)}, pstrt[3] = {0, ECINT(1), ECINT(1)}, pend[3] = {};
        SYM.Ptkd[a] = static_cast<std::int16_t>(UTADAR(pdim, pstrt, pend, 2));
        SYM.Kd[a] = KARRAY;
        return a;
    }
    int head = 0;

    static int constString(int value) {
        int tok[3] = {0, NCONST, NEOL}, pnt[3] = {0, ECINT(value), 0};
        int n = 1;
        return SOTADD(n, tok, pnt);
    }
    // A loop inside outer (0: a root) with VECTOR in force.
    int loop(int outer, int trip = 10) {
        const int l = ++DOTB.count;
        DO(DODIRS, l) = 1 << DIR_VECTOR;
        DO(INC, l) = 1;
        DO(INDX, l) = sym("I" + std::to_string(l), TINT);
        DO(VL, l) = constString(trip);
        DO(NST, l) = 1;
        DO(POU, l) = outer;
        DO(LV, l) = outer > 0 ? DO(LV, outer) + 1 : 1;
        // Every loop around the new one grows by one: a root, its child and a grandchild end with
        // sizes 3, 2 and 1.
        for (int o = outer; o > 0; o = DO(POU, o)) DO(NST, o) += 1;
        DO(NEXT, l) = 0;
        // The chain follows the order of creation, so loops must be made in program order.
        if (l > 2) {
            DO(NEXT, l - 1) = l;
            DO(LAST, l) = l - 1;
        }
        if (DOTB.DONEST <= 1) DOTB.DONEST = l;
        DOTB.DONSTE = l;
        return l;
    }
    void open(int l) {
        XILADD(XBGNTR, l, 0, 0);
        // The region runs from the XBGNTR entry to the XENDTR entry, so the XBGNVB and XENDVB
        // entries lie inside it.
        DO(XST, l) = XIL.XILTAL;
        XILADD(XBGNVB, l, 0, 0);
    }
    void close(int l) {
        XILADD(XENDVB, l, 0, 0);
        XILADD(XENDTR, l, 0, 0);
        DO(XED, l) = XIL.XILTAL;
    }
    // An array reference name(idx loops...) as a token list.
    static TokPairs ref(int array, std::initializer_list<int> loops) {
        TokPairs t{NIDENT, array, NLPRN, 0};
        bool first = true;
        for (int l : loops) {
            if (!first) t.insert(t.end(), {NCOMMA, 0});
            t.insert(t.end(), {TK_LOOPIDX1, l});
            first = false;
        }
        t.insert(t.end(), {NRPRN, 0});
        return t;
    }
    int assign(const TokPairs& lhs, const TokPairs& rhs) {
        XILADD(XASSGN, storeExpr(lhs), storeExpr(rhs), 0);
        return XIL.XILTAL;
    }
    static bool bit(int col, int l, int b) { return BITTST(DO(col, l), b); }
    static void set(int col, int l, int b) { BITSET(DO(col, l), b); }
    static std::vector<int> chain() {
        std::vector<int> out;
        // The limit of 50 ends the walk if a broken chain runs in a circle.
        for (int l = DOTB.DONEST; doSlot(l) && out.size() < 50; l = DO(NEXT, l)) {
            out.push_back(l);
            if (l == DOTB.DONSTE) break;
        }
        return out;
    }
};

}  // namespace zolt::test
