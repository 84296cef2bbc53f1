/*
 * Fills the interface table by hand and checks which entry F90XTFND returns as the current unit
 * changes, 0 meaning none.
 */
#include "core/iftab.h"

#include "core/tokens.h"
#include "core/scope.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using IftabTest = test::ZoltTest;

TEST_F(IftabTest, OnlyTheFirstEntryOfTypeAndPointerCounts) {
    // Appends without looking for an equal entry, so one type and pointer can occur several times.
    auto add = [](int type, int ptr, int owner) {
        const int e = ++IFTAB.count;
        IFTAB.Type[e] = type;
        IFTAB.Ptr[e] = ptr;
        IFTAB.Private[e] = owner;
        return e;
    };
    const int privateOther = add(IF_GENERIC, 40, 7);
    add(IF_GENERIC, 40, 9);
    add(IF_GENERIC, 40, 0);
    const int mine = add(IF_GENERIC, 41, 9);
    const int op = add(IF_OPERATOR, NPLUS, -1);
    // The first entry is private to unit 7: later ones are not looked at.
    PSCOPE.CURUNIT = 9;
    // Unit 9 owns the second entry for 40, yet the first one, owned by 7, already decides the
    // answer.
    EXPECT_EQ(F90XTFND(IF_GENERIC, 40), 0);
    EXPECT_EQ(F90XTFND(IF_GENERIC, 41), mine);
    PSCOPE.CURUNIT = 3;
    EXPECT_EQ(F90XTFND(IF_GENERIC, 40), 0);
    PSCOPE.CURUNIT = 7;
    EXPECT_EQ(F90XTFND(IF_GENERIC, 40), privateOther);
    EXPECT_EQ(F90XTFND(IF_OPERATOR, NPLUS), op);
    EXPECT_EQ(F90XTFND(IF_OPERATOR, NMINUS), 0);
    EXPECT_EQ(F90XTFND(IF_USEROP, 40), 0);
}

}  // namespace
}  // namespace zolt
