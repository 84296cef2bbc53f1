// The statement checks of a unit with array syntax: what each check
// reports, and what becomes of the unit, through whole runs.
#include "scalarise/as8xsx.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/listing.h"
#include "driver/mainpg.h"
#include "support/scratch_dir.h"

namespace zolt {
namespace {

class ChecksTest : public test::FilesTest {
protected:
    // Translates the free-form source f.f90 with the options; the exit status.
    static int run(const std::string& source, std::vector<std::string> options = {}) {
        resetProcessState();
        TERMINAL.toMemory();
        LSTUNIT.toMemory();
        // Interface files of an earlier case would be compared with this one's.
        std::error_code ignored;
        for (const auto& e : std::filesystem::directory_iterator(".", ignored))
            if (e.path().string().ends_with("_I.f90")) std::filesystem::remove(e.path(), ignored);
        test::ScratchDir::write("f.f90", source);
        options.insert(options.begin(), "zoltx");
        options.push_back("f.f90");
        setProcessArguments(options);
        return runTranslator();
    }
    // Terminal lines of messages (" Syntax, line ...", " Warning, line ...").
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const std::string& l : terminal())
            if (l.find(", line ") != std::string::npos) out.push_back(l);
        return out;
    }
    static std::string output() {
        return test::ScratchDir::exists("f_V.f90") ? test::ScratchDir::read("f_V.f90") : std::string{};
    }
};

TEST_F(ChecksTest, MessageTable) {
    struct Case {
        const char* what;
        const char* source;
        std::vector<std::string> lines;
        int status;
    };
    const Case cases[] = {
        {"sections of different extents assigned",
         "program p\n  real a(10), b(20)\n  a(1:10) = b(1:20)\nend program p\n",
         {" Syntax, line 3: Left and right side expressions are non-conformable"}, 16},
        {"operands of different extents",
         "program p\n  real a(10), b(11), c(10)\n  c = a(1:10) + b(1:11)\nend program p\n",
         {" Syntax, line 3: Cannot combine array sections with unequal extents"}, 16},
        {"scalar assignment inside WHERE",
         "program p\n  real a(10), x\n  a = 1.0\n  where (a > 0.0)\n    x = 1.0\n  end where\nend program p\n",
         {" Syntax, line 5: Assignment statement must be conformable with WHERE clause."}, 16},
        {"operands of different ranks",
         "program p\n  real a(10), m(10, 10)\n  a(:) = m(:, :) + a(:)\nend program p\n",
         {" Syntax, line 3: Cannot combine array sections with unequal ranks"}, 16},
        {"array condition of an IF",
         "program p\n  real a(10)\n  a = 0.0\n  if (a(1:3) > 0.0) then\n    a(1) = 1.0\n  end if\nend program p\n",
         {" Syntax, line 4: Rank of expression cannot be greater than zero"}, 16},
        {"REAL vector subscript",
         "program p\n  real a(10), r(3)\n  r = 1.0\n  a(1:3) = a(r(1:3))\nend program p\n",
         {" Syntax, line 4: Vector subscript must be an INTEGER type array of rank 1."}, 16},
        {"FORALL stride 0", "program p\n  integer i, a(10)\n  forall (i = 1:10:0) a(i) = i\nend program p\n",
         {" Syntax, line 3: Syntax error in FORALL statement"}, 16},
        {"REAL FORALL index",
         "program p\n  real x\n  integer a(10)\n  forall (x = 1:10) a(int(x)) = 1\nend program p\n",
         {" Syntax, line 4: Illegal index in FORALL statement."}, 16},
        {"FORALL bound naming an index",
         "program p\n  integer i, j, a(10,10)\n  forall (i = 1:10, j = 1:i) a(i,j) = 1\nend program p\n",
         {" Syntax, line 3: Illegal index in FORALL statement."}, 16},
        {"function not PURE in FORALL",
         "program p\n  integer i, a(10)\n  forall (i = 1:10) a(i) = f(i)\ncontains\n  integer function f(k)\n"
         "    integer k\n    f = k\n  end function f\nend program p\n",
         {" Syntax, line 3: Function references in FORALL block must be PURE. (F)"}, 16},
        {"array DO parameter",
         "program p\n  integer i, n(2), a(10)\n  n = 2\n  do i = 1, n(1:2)\n    a(i) = 1\n  end do\nend program p\n",
         {" Syntax, line 4: DO parameters must be scalar valued."}, 16},
        {"PRINT inside WHERE",
         "program p\n  real a(10)\n  a = 1.0\n  where (a > 0.0)\n    a = 2.0\n    print *, a(1)\n  end where\n"
         "end program p\n",
         {" Syntax, line 6: Illegal statement in the range of a WHERE construct"}, 16},
        // Left as written: told in the listing only.
        {"CHARACTER array syntax",
         "program p\n  character(len=4) c(3), d(3)\n  d = 'ab'\n  c(1:3) = d(1:3)\n  print *, c\nend program p\n", {}, 0},
        {"extents the translator cannot compare",
         "subroutine s(a, n, m)\n  integer n, m\n  real a(100)\n  a(1:n) = a(2:m)\nend subroutine s\n",
         {" Warning, line 4: Corresponding extents may differ - assumed equal"}, 0},
        // The bound N has a copy (the unit may assign N): the extents are
        // told apart, on the statement's own line.
        {"whole array against a section",
         "subroutine s(a, n, m)\n  integer n, m\n  real a(n)\n  a = a(1:m)\nend subroutine s\n",
         {" Warning, line 4: Corresponding extents may differ - assumed equal"}, 0},
        {"conformable statements",
         "subroutine s(a, b, n)\n  integer n\n  real a(n), b(n + 1), c(10)\n  a(1:n) = b(2:n + 1) * 2.0\n"
         "  c(2:10:2) = 1.0\n  c(:) = sum(c)\n  where (c > 0.0)\n    c = -c\n  elsewhere\n    c = 0.0\n  end where\n"
         "end subroutine s\n",
         {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.source), c.status);
        EXPECT_EQ(messages(), c.lines);
    }
}

// A unit with an error from the checks is copied as read; a correct one is
// written as before, its array syntax as written.
TEST_F(ChecksTest, WhatBecomesOfTheUnit) {
    const std::string bad = "program p\n  real a(10), b(20)\n  a(1:10) = b(1:20)\n  print *, a(1)\nend program p\n";
    EXPECT_EQ(run(bad), 16);
    EXPECT_EQ(output(), bad);

    const std::string good =
        "subroutine s(x, n, lo)\n  integer :: n\n  real :: x(n), lo\n  x(1:n) = x(n:1:-1)\n  where (x < lo)\n"
        "    x = lo\n  end where\nend subroutine s\n";
    EXPECT_EQ(run(good), 0);
    const std::string written = output();
    EXPECT_NE(written.find("x(1:n) = x(n:1:(-1))"), std::string::npos) << written;
    EXPECT_NE(written.find("where (x .lt. lo)"), std::string::npos) << written;
    // No copy of N is left behind.
    EXPECT_EQ(written.find("N1"), std::string::npos) << written;

    // Fortran 77 output: the unit is translated; the statements that need
    // a temporary of N elements stay as written.
    EXPECT_EQ(run(good, {"-oldold"}), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    const std::string f77 = output();
    EXPECT_NE(f77.find("x(1:n) = x(n:1:(-1))"), std::string::npos) << f77;
    EXPECT_NE(f77.find("return"), std::string::npos) << f77;
}

}  // namespace
}  // namespace zolt
