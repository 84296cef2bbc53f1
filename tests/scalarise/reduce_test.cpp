// Reductions and function references in array statements, through whole
// runs with -yv: the loops and temporaries they become, the left side
// written in place, and what stays as written.
#include "scalarise/reduce.h"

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

// The tests translate a complete program, read the written file back as statements and search them
// for pieces of text, so they depend on the spelling of the output and on how temporaries are
// numbered.
class ExpandTest : public test::FreeFormRunTest {};

TEST_F(ExpandTest, ReductionForms) {
    struct Case {
        const char* what;
        const char* body;
        std::vector<std::string> present;  // in this order
        // Looked for in all statements of the output, regardless of order.
        std::vector<std::string> absent;
    };
    // In maxval(a(2:5)) the loop runs 5-2+1 = 4 times with subscript j1+1, and the start a(1+1) is
    // the element for j1 = 1. Starting that way needs an element that surely takes part. A mask
    // may reject the first one and a(1:n) may be empty, so those forms start from HUGE instead.
    // Along DIM, the left side itself can collect the sum only if nothing but an addition
    // surrounds it; the factor 2.0 forces a temporary.
    const Case cases[] = {
        {"SUM starts from 0 and the statement takes the scalar", "  x = sum(a)\n",
         {"r1 = 0", "do j1 = 1, 5", "r1 = r1 + a(j1)", "x = r1"}, {"sum("}},
        {"MAXVAL starts from the first element", "  x = maxval(a(2:5))\n",
         {"r1 = a(1+1)", "do j1 = 1, 4", "r1 = max(r1,a(j1+1))", "x = r1"}, {"maxval", "huge"}},
        {"MAXVAL with MASK: -HUGE and a first-hit flag", "  x = maxval(a, mask=q)\n",
         {"r1 = -huge(r1)", "l1 = .TRUE.", "if (q(j1)) then", "if (l1) then", "r1 = a(j1)", "l1 = .FALSE.",
          "r1 = max(r1,a(j1))", "x = r1"},
         {"maxval"}},
        {"MINVAL of a section of unknown extent: +HUGE", "  x = minval(a(1:n))\n",
         {"r1 = huge(r1)", "do j1 = 1, n", "r1 = min(r1,a(j1))"}, {"minval", "-huge"}},
        {"COUNT adds one under its mask", "  n = count(q)\n", {"j2 = 0", "if (q(j1)) j2 = j2 + 1", "n = j2"}, {"count"}},
        {"ALL and ANY start from .TRUE. and .FALSE.", "  l = all(q)\n  l = any(q)\n",
         {"l1 = .TRUE.", "l1 = l1 .and. q(j1)", "l2 = .FALSE.", "l2 = l2 .or. q(j1)"}, {"all(", "any("}},
        {"SUM along DIM straight into the left side", "  b = sum(m, dim=2)\n",
         {"do j2 = 1, 4", "b(j2) = 0", "do j1 = 1, 3", "b(j2) = b(j2) + m(j2,j1)"}, {"sum(", "r1"}},
        {"the other operand of + is the start", "  b = sum(m, dim=2) + c(1:4)\n", {"b(j2) = c(j2)", "b(j2) = b(j2) + m(j2,j1)"},
         {"sum(", "b(j2) = 0"}},
        {"the left side as the other operand: no start", "  b = sum(m, dim=2) + b\n", {"b(j2) = b(j2) + m(j2,j1)"},
         {"sum(", "b(j2) = 0"}},
        {"inside a larger expression: a temporary", "  b = 2.0 * sum(m, dim=2)\n",
         {"real r1(4)", "r1(j2) = 0", "r1(j2) = r1(j2) + m(j2,j1)", "b(j1) = 2.0*r1(j1)"}, {"sum("}},
        {"DIM known at run time: one branch per dimension", "  b = 2.0 * product(m, dim=k)\n",
         {"real r1(4)", "if (k .eq. 1) then", "r1(j2) = r1(j2)*m(j1,j2)", "else if (k .eq. 2) then",
          "r1(j2) = r1(j2)*m(j2,j1)", "endif", "b(j1) = 2.0*r1(j1)"},
         {"product("}},
        {"a reduction in an IF condition goes in front of the IF", "  if (any(q)) then\n    x = 1.0\n  end if\n",
         {"l1 = .FALSE.", "l1 = l1 .or. q(j1)", "if (l1) x = 1.0"}, {"any("}},
        {"a function is called once, before the loop", "  a(1:5) = c(1:5) * f(x)\n",
         {"r1 = f(x)", "do j1 = 1, 5", "a(j1) = c(j1)*r1"}, {}},
    };
    // m is 4 by 3, so a reduction along dimension 2 leaves four elements, which fits b. k is a
    // variable, so DIM=k counts as unknown although it is set to 1 just above.
    const std::string head = "program p\n  real a(5), b(4), c(5), m(4,3), x, f\n  integer n, k\n  logical q(5), l\n"
                             "  external f\n  n = 3\n  k = 1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(head + c.body + "  print *, a(1), b(1), x, n, l\nend program p\n", {"-yv"}), 0);
        const std::vector<std::string> lines = statements("f_V.f90");
        // Without this stop, an empty output would pass every check for absent text.
        ASSERT_FALSE(lines.empty());
        // The search for each text begins on the statement behind the previous match, so the order
        // is tested and one statement cannot serve two texts. A text that is missing leaves the
        // position alone, and the remaining ones are still looked for.
        std::size_t at = 0;
        for (const std::string& p : c.present) {
            bool found = false;
            for (std::size_t i = at; i < lines.size() && !found; ++i)
                if (lines[i].find(p) != std::string::npos) found = true, at = i + 1;
            EXPECT_TRUE(found) << p;
        }
        for (const std::string& a : c.absent) EXPECT_EQ(count(lines, a), 0) << a;
    }
}

// The function is referenced once in the whole translation.
TEST_F(ExpandTest, FunctionCalledOnce) {
    const std::string source = "program p\n  real a(10), b(10), x, f\n  external f\n  x = 1.0\n  b = 2.0\n"
                               "  a(1:10) = b(1:10) * f(x)\n  print *, a\nend program p\n";
    EXPECT_EQ(run(source, {"-yv"}), 0);
    // The declarations name f without an argument list, so only real references are counted.
    EXPECT_EQ(count(statements("f_V.f90"), "f(x)"), 1);
}

// MAX and MIN named by the unit itself: the specific names, never the
// unit's own.
TEST_F(ExpandTest, ShadowedMaxUsesSpecificNames) {
    // max and min are integer variables here, so a generic max(...) in the output would no longer
    // mean the intrinsic. The type of the array picks the specific name: amax1 for REAL, max0 and
    // min0 for INTEGER, dmax1 for DOUBLE PRECISION.
    const std::string source = "program p\n  real a(4), x\n  integer iv(4), k, max, min\n  double precision d(4), y\n"
                               "  a = 1.0\n  iv = 2\n  d = 3.0d0\n  max = 1\n  min = 2\n"
                               "  x = maxval(a)\n  k = maxval(iv)\n  y = maxval(d)\n  k = minval(iv)\n"
                               "  print *, x, k, y, max, min\nend program p\n";
    EXPECT_EQ(run(source, {"-yv"}), 0);
    const std::vector<std::string> lines = statements("f_V.f90");
    EXPECT_EQ(count(lines, "amax1("), 1);
    EXPECT_EQ(count(lines, "max0("), 1);
    EXPECT_EQ(count(lines, "dmax1("), 1);
    EXPECT_EQ(count(lines, "min0("), 1);
    // With the equals sign in front, this matches a call of the generic name but not the
    // assignment max = 1.
    EXPECT_EQ(count(lines, "= max("), 0);
    EXPECT_EQ(count(lines, "= min("), 0);
}

// A temporary whose extent is not known: the statement stays as written
// and nothing is left of its expansion.
TEST_F(ExpandTest, UnknownExtentLeavesTheStatement) {
    // The factor 2.0 calls for a temporary of n elements, and n is a dummy argument, so no
    // constant size can be declared.
    const std::string source = "subroutine s(z, b, n)\n  integer n\n  real z(n,n), b(n)\n  z = 1.0\n"
                               "  b = 2.0 * sum(z, dim=1)\nend subroutine s\n";
    EXPECT_EQ(run(source, {"-yv"}), 0);
    const std::vector<std::string> lines = statements("f_V.f90");
    // The statement is written back from its tokens, which is why dim=1 appears as a plain second
    // argument.
    EXPECT_EQ(count(lines, "b = 2.0*sum(z,1)"), 1);
    // Giving up concerns one statement only: the assignment before it still becomes loops.
    EXPECT_EQ(count(lines, "z(j1,j2) = 1.0"), 1);
    EXPECT_EQ(count(lines, "real r1"), 0);
}

}  // namespace
}  // namespace zolt
