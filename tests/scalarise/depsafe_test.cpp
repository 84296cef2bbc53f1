// The dependence test of generated loops: the alias check between POINTER
// and TARGET arrays, and a list longer than the loop work list.
#include "scalarise/depsafe.h"

#include <string>
#include <vector>

#include "core/exptab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "support/tables.h"

namespace zolt {
namespace {

class DepsafeTest : public test::UnitTablesTest {
protected:
    int j1 = 0;
    void SetUp() override {
        UnitTablesTest::SetUp();
        XILADD(XNOOP, 0, 0, 0);
        j1 = sym("J1", TINT);
        ASW.J[1] = j1;
    }
    // An array symbol with the attribute bits of Bits2.
    int array(const std::string& name, bool pointer, bool target) {
        const int s = sym(name);
        SYM.Kd[s] = KARRAY;
        if (pointer) setSymBit(2, s, BS2PNTRD);
        if (target) setSymBit(2, s, BS2PTDAT);
        return s;
    }
    // A(J1), or A(J1 - 1) when shifted.
    int element(int a, bool shifted = false) {
        std::vector<int> t{0, NIDENT, NLPRN, NIDENT}, p{0, a, 0, j1};
        if (shifted) {
            t.insert(t.end(), {NCONST, NMINUS});
            p.insert(p.end(), {CT_INT_ONE, 0});
        }
        t.push_back(NRPRN);
        p.push_back(0);
        return EXPADD(static_cast<int>(t.size()) - 1, t.data(), p.data());
    }
    // A loop over J1 holding LEFT = RIGHT in front of a new statement; its XDO.
    int loop(int left, int right) {
        XILADD(XVASGN, 0, 0, 0);
        const int s = XIL.XILTAL;
        const int ext[2] = {0, 1};
        ASDOBK(s, 1, ext);
        int made = 0;
        ASXILI(s, XASSGN, left, right, 0, 0, made);
        return NEST.CHNXDO[1];
    }
};

TEST_F(DepsafeTest, AliasTestByAttributes) {
    struct Case {
        const char* what;
        bool sp, st, tp, tt;
        bool conflict;
    };
    const Case cases[] = {
        {"two POINTER arrays", true, false, true, false, true},
        {"TARGET written, POINTER read", false, true, true, false, true},
        {"POINTER written, TARGET read", true, false, false, true, true},
        {"two TARGET arrays", false, true, false, true, false},
        {"a plain array written", false, false, true, false, false},
        {"a plain array read", true, false, false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int S = array("S" + std::to_string(++n), c.sp, c.st);
        const int T = array("T" + std::to_string(n), c.tp, c.tt);
        EXPECT_EQ(ASPTFEST(S, element(T)), c.conflict);
        // The array itself is no alias of itself.
        EXPECT_FALSE(ASPTFEST(S, element(S)));
    }
}

// Forty loops, more than the work list holds: the list is tested in slices
// and the position found is the loop's in the whole list.
TEST_F(DepsafeTest, ManyLoopsAreTestedInSlices) {
    const int b = array("B", false, false), c = array("C", false, false);
    const int p = array("P", true, false), q = array("Q", true, false);
    std::vector<int> list{0};
    for (int k = 1; k <= 40; ++k) {
        const bool alias = k == 35;
        list.push_back(alias ? loop(element(p), element(q)) : loop(element(b), element(c)));
    }
    EXPECT_EQ(ASBNLZ(list.data(), 40), 35);
    EXPECT_LE(DEPW.COUNT, DEP_WORK_MAX);
    EXPECT_FALSE(DEPW.TESTING);
    // The first thirty alone carry no dependence.
    EXPECT_EQ(ASBNLZ(list.data(), 30), 0);
    // An assigned array read at its own element is no dependence either.
    std::vector<int> same{0, loop(element(b), element(b))};
    EXPECT_EQ(ASBNLZ(same.data(), 1), 0);
    int position = 0;
    const int loops[] = {0, XIL.P1[list[34]], XIL.P1[list[35]]};
    EXPECT_TRUE(ASPTRCFL(2, loops, position));
    EXPECT_EQ(position, 2);
}

}  // namespace
}  // namespace zolt
