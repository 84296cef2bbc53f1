// Callers of the lexer that borrow the statement buffer: directive lists
// name existing symbols even in the declaration part.
#include <string>

#include "core/symbits.h"
#include "core/symtab.h"
#include "driver/dirargs.h"
#include "source/lexer_fixture.h"

namespace zolt {
namespace {

class LexCallersTest : public test::LexTest {};

TEST_F(LexCallersTest, ElementalFunctionListRefersToDeclaredNames) {
    RUN.PHASE = PHASE_SPEC;
    const int f = LKUPNM("F", 1, LK_ORDINARY, LK_DECLARE, 0);
    setSymBit(2, f, BS2TYPED);  // INTEGER F was declared
    Cell cells[] = {cellOf('F'), cellOf(','), cellOf('G'), EOS_MARK};
    EVFUNC(1, cells, 4);
    EXPECT_EQ(SYM.Kd[f], KFUNC);
    EXPECT_EQ(symbol("F"), f);
    EXPECT_EQ(messageCount(), 0);
    EXPECT_FALSE(LEXC.REFONLY);
}

}  // namespace
}  // namespace zolt
