// Token strings for the dependence tests, written as (token, pointer) pairs.
#pragma once

#include <cstddef>
#include <vector>

#include "core/dotb.h"
#include "core/looprange.h"
#include "core/options.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "loops/depstr.h"
#include "support/tables.h"

namespace zolt::test {

inline DepStr str(const std::vector<int>& pairs) {
    std::vector<int> tok{0}, pnt{0};
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        tok.push_back(pairs[i]);
        pnt.push_back(pairs[i + 1]);
    }
    return depFromTokens(tok.data(), pnt.data(), static_cast<int>(tok.size()) - 1);
}

// One loop DO I = 1, N over a REAL array A, holding one assignment (stmt),
// with the loop range set.
class OneLoopTest : public UnitTablesTest {
protected:
    void SetUp() override {
        UnitTablesTest::SetUp();
        OPT.LISTING_U = true;
        sotbUnitStart();
        XILADD(XNOOP, 0, 0, 0);
        A = sym("A");
        SYM.Kd[A] = KARRAY;
        I = sym("I", TINT);
        N = sym("N", TINT);
        loop = DOENTR(0, I, 1, 1, 1, 1);
        DOTB.DOCUR = loop;
        DO(VL, loop) = depToSotb(str({NIDENT, N}));
        DO(INC, loop) = 1;
        DO(NST, loop) = 1;
        XILADD(XDO, loop, 0, 0);
        DO(XST, loop) = XIL.XILTAL;
        LRANGE.BEFORE = XIL.XILTAL;
        XILADD(XASSGN, 0, 0, 0);
        stmt = XIL.XILTAL;
        XILADD(XENDDO, loop, 0, 0);
        LRANGE.END = XIL.XILTAL;
    }
    int A = 0, I = 0, N = 0, loop = 0, stmt = 0;
};

}  // namespace zolt::test
