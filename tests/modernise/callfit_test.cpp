// Calls against the dummies of an interface file: the shapes a file gives,
// and which calls an interface would reject.
#include "modernise/callfit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/units.h"
#include "modernise/rununits.h"

namespace zolt {
namespace {

using A = ArgShape;
using D = DummyShape;

TEST(CallFitTest, DummiesOfGeneratedFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zolt-callfit-test";
    std::filesystem::create_directories(dir);
    struct Case {
        std::string text;
        bool body;
        std::vector<D> dummies;
    } cases[] = {
        {"      MODULE s_I\n      INTERFACE\n!...Generated\n      SUBROUTINE s (N, X, F, INFO)\n"
         "      INTEGER, INTENT(IN) :: N\n      REAL(DOUBLE), DIMENSION(N,*), INTENT(INOUT) :: X\n"
         "      EXTERNAL F\n      INTEGER, INTENT(OUT) :: INFO\n      END SUBROUTINE \n      END INTERFACE\n"
         "      END MODULE\n",
         true, {D::Scalar, D::ArrayWritten, D::Other, D::ScalarWritten}},
        // A heading continued over lines, an alternate return.
        {"      MODULE t_I\n      INTERFACE\n      DOUBLE PRECISION FUNCTION t (A, &\n         B, *)\n"
         "      REAL, DIMENSION(*) :: A\n      CHARACTER (LEN = *) :: B\n      END FUNCTION \n"
         "      END INTERFACE\n      END MODULE\n",
         true, {D::Array, D::Scalar, D::Other}},
        // Written in lower case: read as upper case.
        {"      module v_i\n      interface\n      subroutine v (n, x)\n      integer, intent(in) :: n\n"
         "      real, dimension(*), intent(inout) :: x\n      end subroutine\n      end interface\n"
         "      end module\n",
         true, {D::Scalar, D::ArrayWritten}},
        // A file without a body checks nothing.
        {"      MODULE u_I\n!...Called with arguments an interface would reject\n      REAL, EXTERNAL :: u\n"
         "      END MODULE\n",
         false, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string file = (dir / ("f" + std::to_string(++n) + ".f90")).string();
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(c.text.c_str(), f);
        std::fclose(f);
        std::vector<DummyShape> dummies;
        EXPECT_EQ(interfaceFileDummies(file, dummies), c.body);
        EXPECT_EQ(dummies, c.dummies);
    }
    std::filesystem::remove_all(dir);
}

// A file is read once for the run; a file the run makes again (its status
// forgotten, as every file written through the output units is) is read
// again.
TEST(CallFitTest, InterfaceFileReadAgainOnlyOnceRewritten) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zolt-callfit-reread";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "r_I.f90").string();
    auto write = [&](const char* dummies) {
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "      INTERFACE\n      SUBROUTINE r (%s)\n      REAL, DIMENSION(*) :: A\n"
                        "      END SUBROUTINE \n      END INTERFACE\n", dummies);
        std::fclose(f);
    };
    resetRunUnits();
    forgetPathStatus(file);
    write("A");
    std::vector<DummyShape> dummies;
    ASSERT_TRUE(interfaceFileDummies(file, dummies));
    EXPECT_EQ(dummies, std::vector<D>{D::Array});
    write("A, B");
    ASSERT_TRUE(interfaceFileDummies(file, dummies));
    EXPECT_EQ(dummies, std::vector<D>{D::Array});
    forgetPathStatus(file);
    ASSERT_TRUE(interfaceFileDummies(file, dummies));
    EXPECT_EQ(dummies, (std::vector<D>{D::Array, D::Other}));
    resetRunUnits();
    forgetPathStatus(file);
    std::filesystem::remove_all(dir);
}

TEST(CallFitTest, CallsAnInterfaceWouldReject) {
    const std::vector<D> dummies{D::Scalar, D::Array, D::Other, D::ScalarWritten};
    struct Case {
        CallList calls;
        bool fits;
    } cases[] = {
        {{}, true},
        {{{A::Value, A::Array, A::Other, A::Scalar}, {A::Element, A::Element, A::Scalar, A::Element}}, true},
        // CHARACTER sequence association reaches an array dummy.
        {{{A::Scalar, A::Character, A::Other, A::Scalar}}, true},
        // A scalar for the array, a whole array for the scalar.
        {{{A::Scalar, A::Scalar, A::Other, A::Scalar}}, false},
        {{{A::Scalar, A::Array, A::Other, A::Scalar}, {A::Array, A::Array, A::Other, A::Scalar}}, false},
        // A constant for a dummy the callee may set.
        {{{A::Scalar, A::Array, A::Other, A::Value}}, false},
        // Another number of arguments.
        {{{A::Scalar, A::Array, A::Other}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(callsFit(c.calls, dummies), c.fits);
}

}  // namespace
}  // namespace zolt
