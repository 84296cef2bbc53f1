// Fixture of the unswitching, IF-simplification and fusion tests: a unit
// read and its flow graph built, the translator's label block picked, and
// a snapshot of the XIL and the DO table to show a refusal changed nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/dotb.h"
#include "core/xil.h"
#include "flow/flow_fixture.h"
#include "flow/restruct.h"

namespace zolt::test {

class LoopRewriteTest : public FlowTest {
protected:
    // Notes are kept so that the tests can see them.
    void prepare(const std::string& source) {
        build(source);
        OPT.MSGON_N = true;
        ASSERT_GT(FLW.BBCNT, 0);
        LABCNF();
    }
    struct Snapshot {
        std::vector<std::int64_t> words;
        bool operator==(const Snapshot&) const = default;
    };
    // Every XIL column of the entries in use and every DO-table column.
    static Snapshot snapshot() {
        Snapshot s;
        const int n = xilCount();
        s.words.push_back(n);
        for (int e = 1; e <= n; ++e) {
            for (const std::int32_t* col : {XIL.OPR, XIL.P1, XIL.P2, XIL.P3, XIL.CD, XIL.NXT, XIL.LST, XIL.DIRS,
                                            XIL.BITS1, XIL.BITS2})
                s.words.push_back(col[e]);
            s.words.push_back(XIL.LINSEQ[e]);
            s.words.push_back(XIL.ECRL[e]);
        }
        s.words.push_back(DOTB.count);
        for (int c = 0; c < DOTB_COLS; ++c)
            for (int l = 1; l <= DOTB.count; ++l) s.words.push_back(DO(c, l));
        return s;
    }
    // Opcodes along the list from entry 1, without no-ops.
    static std::vector<int> opcodes() {
        std::vector<int> out;
        for (int e = 1, g = 0; e != 0 && g <= XILT_MAX; e = XIL.NXT[e], ++g)
            if (XIL.OPR[e] != XNOOP) out.push_back(XIL.OPR[e]);
        return out;
    }
    static int countOf(int opcode) {
        int n = 0;
        for (int op : opcodes()) n += op == opcode;
        return n;
    }
    // Loops on the program-order chain that are not holes.
    static int liveLoops() {
        int n = 0;
        for (int L = DO(NEXT, 1), g = 0; doSlot(L) && g <= DOTB_MAX; L = DO(NEXT, L), ++g)
            n += DO(PRB, L) != PRB_HOLE;
        return n;
    }
    // The sequence of opcodes from the first entry with the opcode on.
    static std::vector<int> from(int opcode, int length) {
        std::vector<int> all = opcodes(), out;
        for (std::size_t k = 0; k < all.size(); ++k)
            if (all[k] == opcode) {
                for (std::size_t j = k; j < all.size() && static_cast<int>(out.size()) < length; ++j)
                    out.push_back(all[j]);
                break;
            }
        return out;
    }
};

}  // namespace zolt::test
