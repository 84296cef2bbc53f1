// Delinearisation of array references in the transformation pipeline: a
// reference written with one long first subscript over an array of
// constant shape takes its real dimensions.
#include "vector/vcxfrm.h"

#include <vector>

#include "core/artb.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "expr/treeedit.h"
#include "loops/depstr.h"
#include "loops/depstr_fixture.h"
#include "parser/unit_fixture.h"

namespace zolt {
namespace {

using test::str;

class DelinearTest : public test::UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        parse("SUBROUTINE S(N, K, V)\nINTEGER N, K, NX\nPARAMETER (NX = 10)\n"
              "REAL A(10,20), B(NX,20,4), V(10,*)\nA(1,1) = 0.0\nEND\n");
        K = sym("K");
    }
    // An entry of the array with its subscripts; the rest as a loop-invariant
    // element unless vd and stride are given.
    int entry(const char* array, const std::vector<std::vector<int>>& subs, int vd = 0, int stride = 0) {
        const int e = ++ARTB.count;
        ARTB.PT[e] = sym(array);
        ARTB.NS[e] = static_cast<int>(subs.size());
        ARTB.VD[e] = vd;
        ARTB.ST[e] = stride;
        for (std::size_t d = 0; d < subs.size(); ++d) ARTB.SS[d + 1][e] = depToSotb(str(subs[d]));
        return e;
    }
    static DepStr slot(int e, int d) {
        DepStr s = depFromSotb(ARTB.SS[d][e]);
        depClean(s);
        return s;
    }
    int K = 0;
};

TEST_F(DelinearTest, ProductsOfColumnSizesMoveToTheirDimension) {
    const int ten = *intConstant(10), three = *intConstant(3), thirteen = *intConstant(13);
    // A(10*K + 3, 1) addresses A(3, K + 1).
    const int a = entry("A", {{NCONST, ten, NIDENT, K, NTIMES, 0, NCONST, three, NPLUS, 0}, {NCONST, CT_INT_ONE}});
    // A(13*K, 1): 10*K of it moves, 3*K stays.
    const int b = entry("A", {{NCONST, thirteen, NIDENT, K, NTIMES, 0}, {NCONST, CT_INT_ONE}});
    // A(3 - 10*K, 1): a subtracted product stays where it is.
    const int c = entry("A", {{NCONST, three, NCONST, ten, NIDENT, K, NTIMES, 0, NMINUS, 0}, {NCONST, CT_INT_ONE}});
    // A(10*K + 3, 2): the second subscript is not 1.
    const int d = entry("A", {{NCONST, ten, NIDENT, K, NTIMES, 0, NCONST, three, NPLUS, 0},
                              {NCONST, *intConstant(2)}});
    // V(10*K + 3, 1) of an assumed size: no constant size.
    const int v = entry("V", {{NCONST, ten, NIDENT, K, NTIMES, 0, NCONST, three, NPLUS, 0}, {NCONST, CT_INT_ONE}});
    const int before[] = {ARTB.SS[1][c], ARTB.SS[1][d], ARTB.SS[1][v]};
    VCDLAS();
    ASSERT_FALSE(RUN.GIVEUP);
    EXPECT_TRUE(depSame(slot(a, 1), str({NCONST, three})));
    EXPECT_TRUE(depSame(slot(a, 2), str({NIDENT, K, NCONST, CT_INT_ONE, NPLUS, 0})));
    EXPECT_TRUE(depSame(slot(b, 1), str({NCONST, three, NIDENT, K, NTIMES, 0})));
    EXPECT_TRUE(depSame(slot(b, 2), str({NIDENT, K, NCONST, CT_INT_ONE, NPLUS, 0})));
    EXPECT_EQ(ARTB.SS[1][c], before[0]);
    EXPECT_EQ(ARTB.SS[1][d], before[1]);
    EXPECT_EQ(ARTB.SS[1][v], before[2]);
    EXPECT_TRUE(depSame(slot(c, 2), str({NCONST, CT_INT_ONE})));
    EXPECT_TRUE(depSame(slot(d, 2), str({NCONST, *intConstant(2)})));
    EXPECT_TRUE(depSame(slot(v, 2), str({NCONST, CT_INT_ONE})));
}

TEST_F(DelinearTest, NamedConstantShapeAndAColumnStride) {
    const int two = *intConstant(2), fifty = *intConstant(200);
    // B(200*K + 2*K, 1, 1) of B(NX,20,4): a plane of 200 elements goes to
    // the third dimension.
    const int e = entry("B", {{NCONST, fifty, NIDENT, K, NTIMES, 0, NCONST, two, NIDENT, K, NTIMES, 0, NPLUS, 0},
                              {NCONST, CT_INT_ONE},
                              {NCONST, CT_INT_ONE}});
    // A vector reference A(x, 1) running with a stride of one column.
    const int s = entry("A", {{NCONST, *intConstant(3)}, {NCONST, CT_INT_ONE}}, 1,
                        depToSotb(str({NCONST, *intConstant(10)})));
    VCDLAS();
    EXPECT_TRUE(depSame(slot(e, 3), str({NIDENT, K, NCONST, CT_INT_ONE, NPLUS, 0})));
    EXPECT_TRUE(depSame(slot(e, 2), str({NCONST, CT_INT_ONE})));
    EXPECT_EQ(ARTB.VD[s], 2);
    EXPECT_EQ(ARTB.ST[s], 1);
}

}  // namespace
}  // namespace zolt
