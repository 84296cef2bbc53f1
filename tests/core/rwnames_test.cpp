/*
 * Checks how a variable that clashes with a reserved word is renamed to free the word. Each case
 * builds a fresh unit with one variable SUM, sets the word's bit in PHW.RWMASK and queues a
 * warning that refers to the symbol. The call must then either rename the variable, clear the bit
 * and save the old name in the warning, or return false with name and bit unchanged.
 */
#include "core/rwnames.h"

#include <gtest/gtest.h>

#include <string>

#include "core/msg.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "support/fixture.h"

namespace zolt {
namespace {

constexpr int RW_SUM = 8;

class RwNamesTest : public test::ZoltTest {
protected:
    // Resetting the name counters along with the symbols makes the first generated name SUM1 in
    // each case.
    void SetUp() override {
        test::ZoltTest::SetUp();
        resetSymtabUnit();
        resetNameCounters();
        OPT.OLDNEWMODE = true;
    }
    static int variable(const std::string& n, int storage) {
        const int s = LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_REFERENCE, 0);
        SYM.Kd[s] = KSCA;
        SYM.St[s] = static_cast<std::int16_t>(storage);
        return s;
    }
};

TEST_F(RwNamesTest, LocalVariableNamedLikeAReductionIsRenamed) {
    struct Case {
        const char* what;
        int storage;   // 1 local, 2 COMMON, 4 dummy
        int kind;
        bool include;  // the unit has an INCLUDE
        bool f77Out;   // Fortran 77 output
        bool renamed;
    };
    for (const Case c : {Case{"local", 1, KSCA, false, false, true},
                         Case{"local carried by the loop pass", 1, KCARRY, false, false, true},
                         Case{"COMMON member", 2, KSCA, false, false, false},
                         Case{"dummy argument", 4, KSCA, false, false, false},
                         Case{"named constant", 1, KCPARM, false, false, false},
                         Case{"unit with an INCLUDE", 1, KSCA, true, false, false},
                         Case{"not into Fortran 90", 1, KSCA, false, true, false}}) {
        // All cases run inside one test, so the tables are emptied by hand; a SUM left by the case
        // before would disturb the next. OLDNEWMODE has to be set after this call, which turns it
        // on.
        SetUp();
        OPT.OLDNEWMODE = !c.f77Out;
        const int s = variable("SUM", c.storage);
        SYM.Kd[s] = static_cast<std::int16_t>(c.kind);
        if (c.include) XILADD(XINCLD, 0, 0, 0);
        PHW.RWMASK = 0;
        setBit(PHW.RWMASK, RW_SUM);
        MSG.NMSG = 1;
        MSG.MSGBUF[1].number = 172;
        MSG.MSGBUF[1].value = s;
        EXPECT_EQ(freeReservedName(RW_SUM), c.renamed) << c.what;
        EXPECT_EQ(bitOn(PHW.RWMASK, RW_SUM), !c.renamed) << c.what;
        EXPECT_EQ(symName(s), c.renamed ? "SUM1" : "SUM") << c.what;
        if (c.renamed) {
            // The warning referred to the symbol by number, which now leads to SUM1, so the old
            // name is carried in the insert instead.
            EXPECT_EQ(MSG.MSGBUF[1].value, MSG_NAME_IN_INSERT) << c.what << ": the warning keeps the name";
            EXPECT_EQ(std::string(MSG.MSGBUF[1].insert, 4), "SUM ") << c.what;
        }
    }
    SetUp();
    PHW.RWMASK = 0;
    // With no bit set there is nothing to free, and that counts as success.
    EXPECT_TRUE(freeReservedName(RW_SUM)) << "no clash";
    setBit(PHW.RWMASK, RW_MAX);
    variable("MAX", 1);
    EXPECT_FALSE(freeReservedName(RW_MAX)) << "MIN and MAX keep their names";
}

}  // namespace
}  // namespace zolt
