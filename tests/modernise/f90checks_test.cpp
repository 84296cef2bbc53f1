// CYCLE and EXIT of a DO WHILE loop written without its construct become
// jumps in Fortran 77 output; an unnamed EXIT outside every loop ends the
// walk.
#include "modernise/f90checks.h"

#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/xil.h"
#include "core/options.h"
#include "support/tables.h"

namespace zolt {
namespace {

class F90ChekTest : public test::ZoltTest {
protected:
    // XDOWHL, the statement, XENDDO, XSTOP of one loop marked to be written
    // without its construct; the statement's entry.
    static int loopAround(int opcode) {
        const int loop = DOENTR(0, -1, -1, -1, -1, -1);
        BITSET(DO(DOBIT4, loop), 19);
        XILADD(XDOWHL, loop, 0, 0);
        DO(XST, loop) = XIL.XILTAL;
        XILADD(opcode, 0, 0, 0);
        const int stmt = XIL.XILTAL;
        XILADD(XENDDO, loop, 0, 0);
        DO(XED, loop) = XIL.XILTAL;
        XILADD(XSTOP, 0, 0, 0);
        return stmt;
    }
};

TEST_F(F90ChekTest, ExitAndCycleBecomeJumpsInFortran77Output) {
    OPT.NEWOLDMODE = true;
    for (int opcode : {XLEAVE, XCYCLE}) {
        resetXil();
        const int stmt = loopAround(opcode);
        F90CHEK();
        EXPECT_EQ(XIL.OPR[stmt], XGOTO);
        const int label = XIL.P1[stmt];
        EXPECT_NE(label, 0);
        const std::vector<int> ops = test::xilOpcodes();
        const std::vector<int> want =
            opcode == XLEAVE
                ? std::vector<int>{XDOWHL, XBGNTR, XGOTO, XENDTR, XENDDO, XBGNTR, XLABEL, XENDTR, XSTOP}
                : std::vector<int>{XDOWHL, XBGNTR, XGOTO, XENDTR, XBGNTR, XLABEL, XENDTR, XENDDO, XSTOP};
        EXPECT_EQ(ops, want);
        for (int e : test::xilWalk()) {
            if (XIL.OPR[e] == XLABEL) {
                EXPECT_EQ(XIL.P1[e], label);
            }
        }
    }
}

TEST_F(F90ChekTest, LoopsStayInFortran90Output) {
    OPT.OLDNEWMODE = true;
    const int stmt = loopAround(XLEAVE);
    F90CHEK();
    EXPECT_EQ(XIL.OPR[stmt], XLEAVE);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(F90ChekTest, ExitWithoutALoop) {
    test::holdMessages();
    XILADD(XLEAVE, 0, 0, 0);
    F90CHEK();
    ASSERT_EQ(MSG.NMSG, 1);
    EXPECT_EQ(MSG.MSGBUF[1].number, 438);
}

}  // namespace
}  // namespace zolt
