#include "expr/clnsteps.h"

#include <map>
#include <string>
#include <vector>

#include "expr/expcln.h"
#include "expr/liketerm.h"
#include "expr/tree.h"
#include "expr_strings.h"
#include "int_eval.h"
#include "support/messages.h"

namespace zolt {
namespace {

using test::Toks;

class ClnstepsTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        i = var("I", TINT);
        j = var("J", TINT);
        m = var("M", TINT);
        x = var("X", TREAL);
        y = var("Y", TREAL);
        z = var("Z", TREAL);
    }

    // Builds s, makes its root the top, runs step and writes the tree back.
    template <class Step>
    static Toks after(const Toks& s, Step&& step) {
        TREBLD(s.T(), s.P(), s.n(), 0);
        CLW.top = TREE.ROOT;
        TREE.SUMTOP = TREE.ROOT;
        step();
        static int tok[3000], pnt[3000];
        int len = 0;
        TRETRV(CLW.top, tok, pnt, len, 2990);
        return Toks::of(tok, pnt, len);
    }

    int i = 0, j = 0, m = 0, x = 0, y = 0, z = 0;
};

struct Case {
    const char* what;
    Toks in, out;
};

TEST_F(ClnstepsTest, LikeTermsOfAnyTypeWithModeZero) {
    const int c2 = ic(2);
    const std::vector<Case> cases = {
        {"2 * J + M * J", {{NCONST, c2}, {NIDENT, j}, {NTIMES, 0}, {NIDENT, m}, {NIDENT, j}, {NTIMES, 0}, {NPLUS, 0}},
         {{NCONST, c2}, {NIDENT, m}, {NPLUS, 0}, {NIDENT, j}, {NTIMES, 0}}},
        {"X * Y + Y", {{NIDENT, x}, {NIDENT, y}, {NTIMES, 0}, {NIDENT, y}, {NPLUS, 0}},
         {{NIDENT, x}, {NCONST, 1}, {NPLUS, 0}, {NIDENT, y}, {NTIMES, 0}}},
        {"X * Y - Y", {{NIDENT, x}, {NIDENT, y}, {NTIMES, 0}, {NIDENT, y}, {NMINUS, 0}},
         {{NIDENT, x}, {NCONST, 1}, {NMINUS, 0}, {NIDENT, y}, {NTIMES, 0}}},
        {"X * Y + X * Z", {{NIDENT, x}, {NIDENT, y}, {NTIMES, 0}, {NIDENT, x}, {NIDENT, z}, {NTIMES, 0}, {NPLUS, 0}},
         {{NIDENT, x}, {NIDENT, y}, {NIDENT, z}, {NPLUS, 0}, {NTIMES, 0}}},
        {"X + Y + X", {{NIDENT, x}, {NIDENT, y}, {NPLUS, 0}, {NIDENT, x}, {NPLUS, 0}},
         {{NCONST, c2}, {NIDENT, x}, {NTIMES, 0}, {NIDENT, y}, {NPLUS, 0}}},
        {"X + Y - X", {{NIDENT, x}, {NIDENT, y}, {NPLUS, 0}, {NIDENT, x}, {NMINUS, 0}}, {{NIDENT, y}}},
        {"X - X is the real zero", {{NIDENT, x}, {NIDENT, x}, {NMINUS, 0}}, {{NCONST, CT_REAL_ZERO}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(after(c.in, [] { TRCOLL(0); }), c.out) << c.what << ": " << after(c.in, [] { TRCOLL(0); }).show();
    // With mode 1 a real sum is passed over.
    const Toks real{{NIDENT, x}, {NIDENT, x}, {NPLUS, 0}};
    EXPECT_EQ(after(real, [] { TRCOLL(1); }), real);
    EXPECT_FALSE(CLW.collected);
}

TEST_F(ClnstepsTest, TermsTakenOutOfSums) {
    // The term marked by its symbol is taken out; what is left keeps its value.
    struct Removal {
        const char* what;
        Toks in;
        int term;
        Toks out;
    };
    const int k = var("K", TINT);
    const std::vector<Removal> cases = {
        {"(K - J) + M without K", {{NIDENT, k}, {NIDENT, j}, {NMINUS, 0}, {NIDENT, m}, {NPLUS, 0}}, k,
         {{NIDENT, m}, {NIDENT, j}, {NMINUS, 0}}},
        {"(K - J) - M without K", {{NIDENT, k}, {NIDENT, j}, {NMINUS, 0}, {NIDENT, m}, {NMINUS, 0}}, k,
         {{NCONST, CT_INT_MINUS_ONE}, {NIDENT, j}, {NTIMES, 0}, {NIDENT, m}, {NMINUS, 0}}},
        {"M - (J - K) without K", {{NIDENT, m}, {NIDENT, j}, {NIDENT, k}, {NMINUS, 0}, {NMINUS, 0}}, k,
         {{NIDENT, m}, {NIDENT, j}, {NMINUS, 0}}},
        {"M - (K - J) without K", {{NIDENT, m}, {NIDENT, k}, {NIDENT, j}, {NMINUS, 0}, {NMINUS, 0}}, k,
         {{NIDENT, m}, {NIDENT, j}, {NPLUS, 0}}},
        {"K - J without K", {{NIDENT, k}, {NIDENT, j}, {NMINUS, 0}}, k,
         {{NCONST, CT_INT_MINUS_ONE}, {NIDENT, j}, {NTIMES, 0}}},
        {"K - 3 without K", {{NIDENT, k}, {NCONST, ic(3)}, {NMINUS, 0}}, k, {{NCONST, ic(-3)}}},
        {"K - (I - J) without K", {{NIDENT, k}, {NIDENT, i}, {NIDENT, j}, {NMINUS, 0}, {NMINUS, 0}}, k,
         {{NIDENT, j}, {NIDENT, i}, {NMINUS, 0}}},
    };
    const std::map<int, long long> at{{i, 2}, {j, 5}, {m, -7}, {k, 0}};
    for (const Removal& c : cases) {
        const Toks out = after(c.in, [&] {
            for (int q = 1; q <= TREE.NODCNT; ++q)
                if (isTreeLeaf(q) && TREE.VARIETY[q] == NIDENT && TREE.LEFT[q] == c.term) {
                    TRRMOV(q);
                    break;
                }
        });
        EXPECT_EQ(out, c.out) << c.what << ": " << out.show();
        EXPECT_EQ(test::evalInt(out, at), test::evalInt(c.in, at)) << c.what;
    }
}

TEST_F(ClnstepsTest, ASignMovesOutOfAProduct) {
    // J - (-2) * M: the sign goes to the sum.
    const Toks in{{NIDENT, j}, {NCONST, ic(-2)}, {NIDENT, m}, {NTIMES, 0}, {NMINUS, 0}};
    const Toks out = after(in, [] { TRCBCN(1); });
    EXPECT_EQ(out, (Toks{{NIDENT, j}, {NCONST, ic(2)}, {NIDENT, m}, {NTIMES, 0}, {NPLUS, 0}}));
    // (-1) * J in pass 2 is -J; under ABS the sign is dropped.
    EXPECT_EQ(after(Toks{{NCONST, CT_INT_MINUS_ONE}, {NIDENT, j}, {NTIMES, 0}}, [] { TRCBCN(2); }),
              (Toks{{NIDENT, j}, {NUMNUS, 0}}));
    EXPECT_EQ(after(Toks{{NCONST, CT_INT_MINUS_ONE}, {NIDENT, j}, {NTIMES, 0}, {NABS, 0}}, [] { TRCBCN(2); }),
              (Toks{{NIDENT, j}, {NABS, 0}}));
}

// TRCBCN's note says "unchanged" only when its walks left the tree as it
// was, whichever step changed it (the folds report through the changed
// flag, the reshaping of a - (b + c) and the negations of pass 2 do not);
// a second call on a tree so noted changes nothing.
TEST_F(ClnstepsTest, CombineNoteTellsAnUnchangedTree) {
    struct Note {
        const char* what;
        int pass;
        Toks in;
        bool unchanged;
    };
    const std::vector<Note> cases = {
        {"J + 1 stays", 1, {{NIDENT, j}, {NCONST, ic(1)}, {NPLUS, 0}}, true},
        {"J * M stays", 1, {{NIDENT, j}, {NIDENT, m}, {NTIMES, 0}}, true},
        {"2 * 3 folds", 1, {{NCONST, ic(2)}, {NCONST, ic(3)}, {NTIMES, 0}}, false},
        {"J + 2 + 3 folds", 1, {{NIDENT, j}, {NCONST, ic(2)}, {NPLUS, 0}, {NCONST, ic(3)}, {NPLUS, 0}}, false},
        {"J - (M + I) is reshaped", 1,
         {{NIDENT, j}, {NIDENT, m}, {NIDENT, i}, {NPLUS, 0}, {NMINUS, 0}}, false},
        {"MAX(2, 3) folds", 1, {{NCONST, ic(2)}, {NCONST, ic(3)}, {NMAX, 0}}, false},
        {"(-1) * J stays in pass 1", 1, {{NCONST, CT_INT_MINUS_ONE}, {NIDENT, j}, {NTIMES, 0}}, true},
        {"(-1) * J is negated in pass 2", 2, {{NCONST, CT_INT_MINUS_ONE}, {NIDENT, j}, {NTIMES, 0}}, false},
    };
    for (const Note& c : cases) {
        const int pass = c.pass;
        const Toks out = after(c.in, [pass] { TRCBCN(pass); });
        const CombineNote first = lastCombineNote();
        EXPECT_EQ(first.unchanged, c.unchanged) << c.what << ": " << out.show();
        if (first.unchanged) {
            EXPECT_EQ(out, c.in) << c.what;
        }
        // Once more on the result, in pass 1.
        const Toks again = after(out, [] { TRCBCN(1); });
        if (lastCombineNote().unchanged) {
            EXPECT_EQ(again, out) << c.what;
        }
        if (first.unchanged && pass == 1) {
            EXPECT_TRUE(lastCombineNote().unchanged) << c.what;
        }
    }
}

// The constants of a sum or product chain are gathered down to the depth a
// tree walk reaches; a chain one level deeper is an internal error, reported
// by each of the step's two looks at it.
TEST_F(ClnstepsTest, ConstantChainsCombineUpToTheWalkDepth) {
    const int c2 = ic(2), c3 = ic(3);
    struct Chain {
        const char* what;
        int op;
        void (*step)(int);
        const char* insert;
    };
    const Chain chains[] = {{"sum", NPLUS, TRCBAD, "TRCBAD"}, {"product", NTIMES, TRCBMU, "TRCBMU"}};
    for (const Chain& c : chains) {
        for (const int levels : {TREE_STACK - 1, TREE_STACK}) {
            // 2 op I op I ... op 3: the operator nodes lie one below the other.
            Toks s{{NCONST, c2}};
            for (int k = 1; k < levels; ++k) s.add(NIDENT, i).add(c.op);
            s.add(NCONST, c3).add(c.op);
            const Toks out = after(s, [&] { c.step(CLW.top); });
            if (levels == TREE_STACK) {
                EXPECT_EQ(test::heldCount(MSG_T, 41, c.insert), 2) << c.what;
            } else {
                EXPECT_EQ(MSG.NMSG, 0) << c.what;
                // The two constants became one.
                EXPECT_EQ(out.n(), s.n() - 2) << c.what;
                const std::map<int, long long> at{{i, 1}};
                EXPECT_EQ(test::evalInt(out, at), test::evalInt(s, at)) << c.what;
            }
            startUnitMessages();
        }
    }
}

TEST_F(ClnstepsTest, DistributionStopsAtItsNodeLimit) {
    // (I + J) * (I + J) * ... + M: deep enough to pass the limit.
    Toks s{{NIDENT, i}, {NIDENT, j}, {NPLUS, 0}};
    for (int q = 0; q < 14; ++q) s.add(NIDENT, i).add(NIDENT, j).add(NPLUS).add(NTIMES);
    s.add(NIDENT, m).add(NPLUS);
    TREBLD(s.T(), s.P(), s.n(), 0);
    CLW.top = TREE.ROOT;
    TRDSTB();
    EXPECT_LT(TREE.NODCNT, TREE_MAX);
    EXPECT_GE(TREE.NODCNT, CLN_DISTRIBUTE_NODES);
    EXPECT_FALSE(RUN.GIVEUP);
}

}  // namespace
}  // namespace zolt
