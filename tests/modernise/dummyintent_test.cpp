// INTENT of dummy arguments from their uses and definitions.
#include <string>

#include "../flow/flow_fixture.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "modernise/dummyintent.h"

namespace zolt {
namespace {

class DummyIntentTest : public test::FlowTest {};

TEST_F(DummyIntentTest, FromUsesAndDefinitions) {
    build("      SUBROUTINE S(B, L, D, E, U, P, Q, R, C)\n      REAL B(10)\n      LOGICAL C\n      W = D + 1.0\n"
          "      B(1) = B(L) * W\n      E = W\n      CALL T(P)\n      IF (C) GO TO 10\n      Q = 1.0\n   10 R = 2.0\n"
          "      R = R + W\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    struct Case {
        const char* name;
        int want;
    };
    const Case cases[] = {
        {"B", INTENT_IS_INOUT},  // an element read
        {"L", INTENT_IS_IN},
        {"D", INTENT_IS_IN},
        {"E", INTENT_IS_OUT},
        {"U", INTENT_NONE},      // neither read nor written
        {"P", INTENT_NONE},      // passed on: the callee decides
        {"Q", INTENT_IS_INOUT},  // set on one path: the caller's value may come back
        {"R", INTENT_IS_OUT},    // read only after it is set on every path
        {"C", INTENT_IS_IN},
    };
    for (const Case& c : cases) EXPECT_EQ(dummyIntent(sym(c.name)), c.want) << c.name;
}

TEST_F(DummyIntentTest, WithoutAFlowGraphNothingIsClaimed) {
    build("      SUBROUTINE S(X, Y)\n      Y = X\n      END\n");
    FLW.BBCNT = 0;
    EXPECT_EQ(dummyIntent(sym("X")), INTENT_NONE);
    EXPECT_EQ(dummyIntent(sym("Y")), INTENT_NONE);
}

// The facts an IntentFacts keeps give every dummy the intent the walks
// give, and a later holder reads them afresh.
TEST_F(DummyIntentTest, KeptFactsAgreeWithTheWalks) {
    build("      SUBROUTINE S(N, A, X, Y, L, B, M)\n      INTEGER N, L, M\n      REAL A(N), B(L)\n"
          "      N = 5\n      A(1) = X\n      Y = X\n      M = 2\n      END\n");
    ASSERT_GT(FLW.BBCNT, 0);
    struct Case {
        const char* name;
        int want;
    };
    const Case cases[] = {
        {"N", INTENT_IS_INOUT},  // set, but a bound reads it on entry
        {"A", INTENT_IS_INOUT},  // an element set: the rest may come back
        {"X", INTENT_IS_IN},
        {"Y", INTENT_IS_OUT},
        {"L", INTENT_NONE},      // a bound names it, nothing sets it
        {"B", INTENT_NONE},
        {"M", INTENT_IS_OUT},    // set and named by no bound
    };
    for (const Case& c : cases) EXPECT_EQ(dummyIntent(sym(c.name)), c.want) << c.name << " walked";
    {
        const IntentFacts facts;
        const IntentFacts nested;
        for (int round = 0; round < 2; ++round)
            for (const Case& c : cases) EXPECT_EQ(dummyIntent(sym(c.name)), c.want) << c.name << " kept";
    }
    // A no longer an array: no bound names N, and a new holder sees it.
    SYM.Kd[sym("A")] = KSCA;
    EXPECT_EQ(dummyIntent(sym("N")), INTENT_IS_OUT);
    const IntentFacts facts;
    EXPECT_EQ(dummyIntent(sym("N")), INTENT_IS_OUT);
}

}  // namespace
}  // namespace zolt
