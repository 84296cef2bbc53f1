#include "loops/cleanmemo.h"

#include <gtest/gtest.h>

#include <vector>

#include "expr/expcln.h"
#include "expr/expr_strings.h"
#include "expr/tree.h"
#include "support/messages.h"

namespace zolt {
namespace {

using test::Toks;

class CleanMemoTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        n = var("N", TINT);
        m = var("M", TINT);
        x = var("X", TREAL);
    }

    // The string after a clean-up through the memo (or EXPCLN itself), with
    // the node count the call left.
    static Toks run(CleanMemo* memo, const Toks& s, int base, int& nodes) {
        std::vector<int> tok(EXPCLN_MAX + 4), pnt(EXPCLN_MAX + 4);
        for (int k = 1; k <= s.n(); ++k) {
            tok[static_cast<std::size_t>(k)] = s.t(k);
            pnt[static_cast<std::size_t>(k)] = s.p(k);
        }
        int len = s.n();
        // Nodes of an earlier tree above the base: EXPCLN drops them.
        TREE.NODCNT = base + 17;
        if (memo != nullptr)
            memo->clean(tok.data(), pnt.data(), len, base);
        else
            EXPCLN(tok.data(), pnt.data(), len, base);
        nodes = TREE.NODCNT;
        return Toks::of(tok.data(), pnt.data(), len);
    }

    int n = 0, m = 0, x = 0;
};

// Every string comes back as EXPCLN makes it, the first time and from the
// kept result, with the node count where EXPCLN leaves it; the divisor
// switch keeps results of its own.
TEST_F(CleanMemoTest, RepeatsGiveWhatTheCleanUpGives) {
    const int c1 = ic(1), c2 = ic(2), c4 = ic(4);
    const std::vector<Toks> strings = {
        // (N - 1) * 1 + 1: a section's upper bound
        {{NIDENT, n}, {NCONST, c1}, {NMINUS, 0}, {NCONST, c1}, {NTIMES, 0}, {NCONST, c1}, {NPLUS, 0}},
        // (N - 1) * 2 + M
        {{NIDENT, n}, {NCONST, c1}, {NMINUS, 0}, {NCONST, c2}, {NTIMES, 0}, {NIDENT, m}, {NPLUS, 0}},
        // N * 4 / 2 / M * M
        {{NIDENT, n}, {NCONST, c4}, {NTIMES, 0}, {NCONST, c2}, {NDIVID, 0}, {NIDENT, m}, {NDIVID, 0},
         {NIDENT, m}, {NTIMES, 0}},
        // X + 1 - 1: REAL
        {{NIDENT, x}, {NCONST, c1}, {NPLUS, 0}, {NCONST, c1}, {NMINUS, 0}},
        // N - 1 (short: left as given)
        {{NIDENT, n}, {NCONST, c1}, {NMINUS, 0}},
        // a temporary: cleaned, never kept
        {{NTEMP, 3}, {NCONST, c1}, {NMINUS, 0}, {NCONST, c1}, {NPLUS, 0}},
    };
    CleanMemo memo;
    for (const bool cancel : {false, true, false}) {
        CLW.divisorCancel = cancel;
        for (const Toks& s : strings) {
            for (const int base : {0, 40}) {
                int wantNodes = 0, gotNodes = 0;
                const Toks want = run(nullptr, s, base, wantNodes);
                for (int round = 0; round < 2; ++round) {
                    const Toks got = run(&memo, s, base, gotNodes);
                    EXPECT_EQ(got, want) << s.show() << " cancel " << cancel << " round " << round;
                    EXPECT_EQ(gotNodes, wantNodes) << s.show();
                }
            }
        }
    }
    CLW.divisorCancel = false;
}

// A kept result stands until the memo is cleared: a pass clears it where the
// words the clean-up reads may change (here N becomes a named constant).
TEST_F(CleanMemoTest, ClearingForgetsKeptResults) {
    const int c1 = ic(1), c7 = ic(7);
    const Toks bound = {{NIDENT, n}, {NCONST, c1}, {NMINUS, 0}, {NCONST, c1}, {NTIMES, 0}, {NCONST, c1}, {NPLUS, 0}};
    CleanMemo memo;
    int nodes = 0;
    EXPECT_EQ(run(&memo, bound, 0, nodes), (Toks{{NIDENT, n}}));
    SYM.Kd[n] = KCPARM;
    SYM.Ptkd[n] = static_cast<std::int16_t>(c7);
    SYM.Intvl[n] = c7;
    EXPECT_EQ(run(&memo, bound, 0, nodes), (Toks{{NIDENT, n}}));
    memo.clear();
    EXPECT_EQ(run(&memo, bound, 0, nodes), run(nullptr, bound, 0, nodes));
    EXPECT_EQ(run(&memo, bound, 0, nodes), (Toks{{NCONST, c7}}));
}

}  // namespace
}  // namespace zolt
