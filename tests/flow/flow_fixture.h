// Fixture of the flow-graph tests: a unit read from fixed-form source
// through the parsing and checking phases, then the flow graph built.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "flow/bbtab.h"
#include "flow/udtab.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/xil.h"
#include "driver/phases.h"
#include "flow/flowgraph.h"
#include "parser/unit_fixture.h"

namespace zolt::test {

class FlowTest : public UnitTest {
protected:
    bool prune = false;  // the first build prunes unreached blocks

    // Reads the unit and builds its graph in the mode, each phase under
    // its own phase word as the driver runs it.
    void build(const std::string& source, int mode = 1, const std::vector<std::string>& options = {}) {
        parse(source, options);
        int status = 0;
        RUN.PHASE = PHASE_LAYOUT;
        SCPREPRS(status);
        ASSERT_EQ(status, 0);
        RUN.PHASE = PHASE_PARSE;
        SCPARSER(status);
        ASSERT_EQ(status, 0);
        RUN.PHASE = PHASE_CHECKS;
        SCPSTPRS(status);
        ASSERT_EQ(status, 0);
        MSG.NMSG = 0;
        OPT.EARLYPRUNE = prune;
        GFBUILD(mode);
    }
    // The k-th entry (from 0) of the opcode along the list.
    static int entry(int opcode, int k = 0) {
        for (int e = 1; e != 0; e = XIL.NXT[e])
            if (XIL.OPR[e] == opcode && k-- == 0) return e;
        return 0;
    }
    static int label(int l) {
        for (int e = 1; e != 0; e = XIL.NXT[e])
            if (XIL.OPR[e] == XLABEL && XIL.P1[e] == l) return e;
        return 0;
    }
    static int block(int e) { return lowHalf(XIL.BB[e]); }
    struct Edges {
        int left, right;
        bool operator==(const Edges&) const = default;
        friend void PrintTo(const Edges& e, std::ostream* os) { *os << "(" << e.left << ", " << e.right << ")"; }
    };
    static Edges succ(int b) { return {BBT.LSCSR[b], BBT.RSCSR[b]}; }
    static std::vector<int> preds(int b) {
        std::vector<int> out;
        if (BBT.NPRED[b] == 0) return out;
        for (int p = b; p != 0 && out.size() < 50; p = BBT.PNEXT[p]) out.push_back(BBT.PRDBLK[p]);
        return out;
    }
};

}  // namespace zolt::test
