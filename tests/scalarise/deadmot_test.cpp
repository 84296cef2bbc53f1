// Dead array assignments inside generated loops, through whole runs: which
// go, which become scalars and which must stay.
#include "scalarise/deadmot.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/listing.h"
#include "driver/mainpg.h"
#include "support/freerun.h"

namespace zolt {
namespace {

class DeadStoreLoopsTest : public test::FreeFormRunTest {
protected:
    // Translates the free-form source f.f90 with -yv; the exit status.
    static int run(const std::string& source) { return FreeFormRunTest::run(source, {"-yv"}); }
    static std::vector<std::string> statements() { return FreeFormRunTest::statements("f_V.f90"); }
};

TEST_F(DeadStoreLoopsTest, Cases) {
    struct Case {
        const char* what;
        const char* body;                  // between the declarations and the PRINT
        std::vector<std::string> present;  // statements written
        std::vector<std::string> absent;   // texts no statement holds
    };
    const Case cases[] = {
        {"an array nothing reads goes", "  t = b * 2.0\n  a = b + 1.0\n", {"a(j1) = b(j1) + 1.0"}, {"t(j1)"}},
        {"an array read back at the same element becomes a scalar", "  t = b * 2.0\n  a = t + 1.0\n",
         {"t1 = b(j1)*2.0", "a(j1) = t1 + 1.0", "real t1"}, {"t(j1)"}},
        {"an array read after its loop stays", "  t = b * 2.0\n  a = t + 1.0\n  print *, t(2)\n",
         {"t(j1) = b(j1)*2.0", "a(j1) = t(j1) + 1.0"}, {"t1"}},
        {"an array read at another element in its loop stays", "  t = b * 2.0\n  a = t + t(1)\n",
         {"t(j1) = b(j1)*2.0"}, {"t1"}},
        {"an array read on the next pass of an outer loop stays",
         "  t = 0.0\n  do i = 1, 3\n    a = t + b\n    t = b * i\n  end do\n", {"t(j1) = b(j1)*i", "a(j1) = t(j1) + b(j1)"},
         {"t1"}},
        {"a saved array stays", "  s = b\n  a = s\n", {"s(j1) = b(j1)"}, {"s1"}},
    };
    const std::string head =
        "program p\n  real a(5), b(5), t(5)\n  real, save :: s(5)\n  integer i\n  do i = 1, 5\n    b(i) = i\n  end do\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(head + c.body + "  print *, a\nend program p\n"), 0);
        const std::vector<std::string> lines = statements();
        ASSERT_FALSE(lines.empty());
        for (const std::string& p : c.present) EXPECT_GE(count(lines, p), 1) << p;
        for (const std::string& a : c.absent) EXPECT_EQ(count(lines, a), 0) << a;
    }
}

// The flow graph does not see a read through a pointer: a TARGET array
// keeps its assignment.
TEST_F(DeadStoreLoopsTest, TargetArrayStays) {
    const std::string source =
        "program p\n  real, target :: g(5)\n  real, pointer :: q(:)\n  real a(5), b(5)\n  integer i\n  q => g\n"
        "  do i = 1, 5\n    b(i) = i\n  end do\n  g = b * 2.0\n  a = g + 1.0\n  print *, a\n  print *, q\nend program p\n";
    run(source);
    const std::vector<std::string> lines = statements();
    EXPECT_EQ(count(lines, "g(j1) = b(j1)*2.0"), 1);
    EXPECT_EQ(count(lines, "g1"), 0);
}

}  // namespace
}  // namespace zolt
