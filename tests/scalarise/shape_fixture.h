// Hand-made token strings over a few declared symbols, for the tests of the
// shape walk and of the routines the expansions share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/ctab.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "driver/mainpg.h"
#include "scalarise/shape.h"
#include "support/fixture.h"

namespace zolt::test {

// A token of a hand-made string.
struct T {
    int tok;
    int pnt;
};

class TokenStringTest : public ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        RTINIT();
        RUN.PHASE = PHASE_PASSES;
        SHP.count = SHAPE_KEPT;
    }

    static int declare(const std::string& name, int kind, int type) {
        const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
        SYM.Kd[s] = static_cast<std::int16_t>(kind);
        SYM.Ty[s] = static_cast<std::int16_t>(type);
        SYM.St[s] = 1;
        return s;
    }
    // An array with constant extents, each dimension from 1.
    static int array(const std::string& name, std::vector<int> extents, int type = TREAL) {
        const int s = declare(name, KARRAY, type);
        std::int32_t pdim[8] = {}, pstrt[8] = {}, pend[8] = {}, pcum[9] = {};
        const int n = static_cast<int>(extents.size());
        for (int d = 1; d <= n; ++d) {
            pdim[d] = ECINT(extents[d - 1]);
            pstrt[d] = CT_INT_ONE;
            pend[d] = ECINT(extents[d - 1]);
        }
        SYM.Ptkd[s] = static_cast<std::int16_t>(ADDARR(-n, pdim, pstrt, pend, pcum));
        return s;
    }
    static T id(int s) { return {NIDENT, s}; }
    static T c(int v) { return {NCONST, ECINT(v)}; }
    static T op(int t) { return {t, 0}; }
    static T omitted() { return {NDUM3, -1}; }
    // Tokens 1..N as text: names, constant values and operators.
    static std::string tokensText(const int* tok, const int* pnt, int n) {
        std::string out;
        for (int k = 1; k <= n; ++k) {
            if (!out.empty()) out += ' ';
            if (tok[k] == NIDENT) out += symName(pnt[k]);
            else if (tok[k] == NCONST) out += std::to_string(ctValue(pnt[k]));
            else if (tok[k] == NPLUS) out += '+';
            else if (tok[k] == NMINUS) out += '-';
            else if (tok[k] == NTIMES) out += '*';
            else if (tok[k] == NDIVID) out += '/';
            else if (tok[k] == NMOD) out += "MOD";
            else out += "?" + std::to_string(tok[k]);
        }
        return out;
    }
};

}  // namespace zolt::test
