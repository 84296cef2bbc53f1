// IF / ELSE IF chains into SELECT CASE: which chains are taken, and that a
// refused chain is left as it was.
#include <string>
#include <vector>

#include "core/msg.h"
#include "flow/casegen.h"
#include "flow_fixture.h"

namespace zolt {
namespace {

using test::FlowTest;

// The opcodes along the list, the list head left out.
std::vector<int> opcodes() {
    std::vector<int> out;
    // The limit of 500, far above the size of these units, ends the walk even if a conversion
    // linked the list into a ring.
    for (int e = XIL.NXT[1]; e != 0 && out.size() < 500; e = XIL.NXT[e]) out.push_back(XIL.OPR[e]);
    return out;
}

TEST_F(FlowTest, IfChainsTakenAsSelectCaseByTheirShape) {
    struct Case {
        const char* what;
        const char* chain;  // the parts after IF (K .EQ. 1) THEN; K = 10
        // What CSCSTH returns: 1 when the chain became a SELECT CASE, -1 when it was refused.
        int result;
    };
    // A chain needs at least two ELSE IFs to be taken, and a closing ELSE does not count as one.
    // All conditions must test the same variable, and their ranges must be disjoint: 1, 2 and 5
    // upwards pass, while K .LE. 4 already covers both 1 and 3.
    const Case cases[] = {
        {"no ELSE IF", "      END IF\n", -1},
        {"ELSE alone", "      ELSE\n      K = 20\n      END IF\n", -1},
        {"one ELSE IF", "      ELSE IF (K .EQ. 2) THEN\n      K = 20\n      END IF\n", -1},
        {"one ELSE IF and ELSE", "      ELSE IF (K .EQ. 2) THEN\n      K = 20\n      ELSE\n      K = 30\n      END IF\n",
         -1},
        {"two ELSE IFs",
         "      ELSE IF (K .EQ. 2) THEN\n      K = 20\n      ELSE IF (K .GE. 5) THEN\n      K = 30\n      END IF\n", 1},
        {"two ELSE IFs and ELSE",
         "      ELSE IF (K .EQ. 2) THEN\n      K = 20\n      ELSE IF (K .EQ. 3) THEN\n      K = 30\n      ELSE\n"
         "      K = 40\n      END IF\n",
         1},
        {"two ELSE IFs, one on another selector",
         "      ELSE IF (K .EQ. 2) THEN\n      K = 20\n      ELSE IF (N .EQ. 3) THEN\n      K = 30\n      END IF\n", -1},
        {"two ELSE IFs whose ranges meet",
         "      ELSE IF (K .LE. 4) THEN\n      K = 20\n      ELSE IF (K .EQ. 3) THEN\n      K = 30\n      END IF\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(std::string("      PROGRAM P\n      INTEGER K, N\n      K = 2\n      N = 3\n") +
              "      IF (K .EQ. 1) THEN\n      K = 10\n" + c.chain + "      WRITE (6, *) K, N\n      END\n");
        ASSERT_GT(FLW.BBCNT, 0);
        const std::vector<int> before = opcodes();
        const int head = entry(XTHEN);
        const int messages = MSG.NMSG;
        EXPECT_EQ(CSCSTH(head), c.result);
        // Neither outcome may add a message.
        EXPECT_EQ(MSG.NMSG, messages);
        if (c.result == 1) {
            // The conversion rewrites the IF entry in place, so the index taken before the call
            // now names the SELECT CASE.
            EXPECT_EQ(XIL.OPR[head], XSLCT);
            EXPECT_NE(entry(XNSLCT), 0);
        } else {
            EXPECT_EQ(opcodes(), before);
        }
    }
}

}  // namespace
}  // namespace zolt
