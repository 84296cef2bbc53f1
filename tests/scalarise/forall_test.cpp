// FORALL and WHERE turned into loops through whole runs: which nests are
// split through temporaries, where the masks go, and what stays as written.
#include "scalarise/forall.h"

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

class ForallLoopsTest : public test::FreeFormRunTest {
protected:
    struct Case {
        const char* what;
        const char* body;                  // between the declarations and the PRINT
        std::vector<std::string> present;  // statements written, each found once at least
        std::vector<std::string> absent;   // texts no statement holds
        int loops;                         // DO statements written
    };
    // The PRINT at the end names all three arrays, so what the body stores in them is still read
    // afterwards and cannot be dropped as a dead assignment.
    void check(const Case* cases, int n) {
        const std::string head = "program p\n  integer :: i, j\n  real :: a(6), b(6), m(5,4)\n";
        for (int k = 0; k < n; ++k) {
            const Case& c = cases[k];
            SCOPED_TRACE(c.what);
            EXPECT_EQ(run(head + c.body + "  print *, a, b, m\nend program p\n", {"-yv"}), 0);
            const std::vector<std::string> lines = statements("f_V.f90");
            // An empty output would pass every test for an absent text, so the case stops here.
            ASSERT_FALSE(lines.empty());
            for (const std::string& p : c.present) EXPECT_GE(count(lines, p), 1) << p;
            for (const std::string& a : c.absent) EXPECT_EQ(count(lines, a), 0) << a;
            // The blank after "do" keeps the END DO lines out of this count. Both counts must
            // agree with the case, so a split that adds or loses a nest shows up even when all the
            // expected texts are there.
            EXPECT_EQ(count(lines, "do "), c.loops);
            EXPECT_EQ(count(lines, "end do"), c.loops);
        }
    }
};

// A temporary is needed when a pass would read what an earlier pass has stored. In a(i) = a(i-1)
// pass 3 reads a(2), which pass 2 has just assigned, so one loop fills r1 and a second one stores
// from it. In a(i) = a(i+1) pass 1 reads a(2) before pass 2 assigns it, and one loop will do.
TEST_F(ForallLoopsTest, NestsAndSplits) {
    // Temporaries are subscripted from 1: the range 2:5 has 5 - 2 + 1 = 4 elements, and i-1 runs
    // from 1 to 4. The loop counts follow from the splits: a saved mask, a filled temporary and
    // the store make 3, and two assignments with a temporary each make 4.
    const Case cases[] = {
        {"two indices, the first innermost, no temporary", "  forall (i = 1:5, j = 1:4) m(i,j) = real(i+j)\n",
         {"do j = 1, 4", "do i = 1, 5", "m(i,j) = real(i + j)"}, {"forall", "r1"}, 2},
        {"every element read before any is written", "  forall (i = 2:5) a(i) = a(i-1)\n",
         {"real r1(4)", "r1(i-1) = a(i-1)", "a(i) = r1(i-1)"}, {"forall", "a(i) = a(i-1)"}, 2},
        {"a mask the body leaves alone is an IF in the loop", "  forall (i = 1:5, a(i) > 0.0) b(i) = a(i)\n",
         {"if (a(i) .gt. 0.0) b(i) = a(i)"}, {"forall", "l1"}, 1},
        {"a mask the body assigns only after reading it: one loop", "  forall (i = 1:4, a(i) > 0.0) a(i) = a(i+1)\n",
         {"if (a(i) .gt. 0.0) a(i) = a(i+1)"}, {"forall", "l1", "r1"}, 1},
        {"a mask a later pass would read assigned is saved first", "  forall (i = 2:5, a(i-1) > 0.0) a(i) = a(i-1)\n",
         {"l1(i-1) = a(i-1) .gt. 0.0", "if (l1(i-1)) r1(i-1) = a(i-1)", "if (l1(i-1)) a(i) = r1(i-1)"}, {"forall"}, 3},
        {"bounds naming an enclosing index: a triangular nest",
         "  forall (i = 1:3)\n    forall (j = 1:i) m(i,j) = 0.0\n  end forall\n",
         {"do i = 1, 3", "do j = 1, i", "m(i,j) = 0.0"}, {"forall", "r1"}, 2},
        {"a construct: each assignment through its own temporary",
         "  forall (i = 2:6)\n    b(i) = a(i-1)\n    a(i) = b(i) + b(i-1)\n  end forall\n",
         {"r1(i-1) = a(i-1)", "b(i) = r1(i-1)", "r2(i-1) = b(i) + b(i-1)", "a(i) = r2(i-1)"}, {"forall"}, 4},
    };
    check(cases, static_cast<int>(std::size(cases)));
}

// Here the generated index j1 counts from 1 whatever the section's lower bound, so a(2:6) becomes
// a(j1+1), while l1 and r1 take plain j1.
TEST_F(ForallLoopsTest, WhereConstructs) {
    // One mask value must govern all statements of a pass. With a(j1) = 2.0 the body stores -2.0
    // and then copies it to b(j1); testing a(j1) again after the negation would wrongly skip the
    // copy. In the last case pass 1 stores a(2), which the mask of pass 2 reads, so the mask goes
    // to l1 in a loop of its own.
    const Case cases[] = {
        {"ELSEWHERE is the ELSE of the mask's IF", "  where (a > 0.0)\n    b = 1.0\n  elsewhere\n    b = 2.0\n  end where\n",
         {"if (a(j1) .gt. 0.0) then", "else", "b(j1) = 2.0"}, {"where"}, 1},
        {"an empty ELSEWHERE leaves no ELSE", "  where (a > 0.5)\n    b = 3.0\n  elsewhere\n  end where\n",
         {"if (a(j1) .gt. 0.5) b(j1) = 3.0"}, {"where", "else"}, 1},
        {"the mask read by the body's later statement: one nest", "  where (a > 0.0)\n    a = -a\n    b = a\n  end where\n",
         {"a(j1) = -a(j1)", "b(j1) = a(j1)"}, {"where", "l1"}, 1},
        {"a mask over elements the body writes after reading them: one loop", "  where (a(2:6) > 0.0) a(1:5) = a(2:6)\n",
         {"if (a(j1+1) .gt. 0.0) a(j1) = a(j1+1)"}, {"where", "l1", "r1"}, 1},
        {"a mask over what the body writes before a later pass reads it is saved first",
         "  where (a(1:5) > 0.0) a(2:6) = a(1:5)\n",
         {"l1(j1) = a(j1) .gt. 0.0", "if (l1(j1)) r1(j1) = a(j1)", "if (l1(j1)) a(j1+1) = r1(j1)"}, {"where"}, 3},
    };
    check(cases, static_cast<int>(std::size(cases)));
}

// An extent known only at run time: an allocatable work array, allocated
// before the nests and released after them.
TEST_F(ForallLoopsTest, WorkArrayForAnExtentOfRunTime) {
    const std::string source = "subroutine s(a, n)\n  integer :: n, i\n  real :: a(n)\n"
                               "  forall (i = 2:n) a(i) = a(i-1) * 2.0\nend subroutine s\n";
    EXPECT_EQ(run(source, {"-yv"}), 0);
    const std::vector<std::string> lines = statements("f_V.f90");
    EXPECT_EQ(count(lines, "real r1(:)"), 1);
    EXPECT_EQ(count(lines, "allocatable r1"), 1);
    EXPECT_EQ(count(lines, "data r1_/ 0/"), 1);
    // The range 2:n has n - 2 + 1 = n-1 elements, which is an expression and not a constant, so
    // the size is set by the ALLOCATE.
    EXPECT_EQ(count(lines, "allocate (r1(n-1))"), 1);
    EXPECT_EQ(count(lines, "deallocate (r1)"), 1);
    // Two loops over the same range: one fills r1, the other stores from it into a.
    EXPECT_EQ(count(lines, "do i = 2, n"), 2);
    EXPECT_EQ(count(lines, "forall"), 0);

    // Fortran 77 output takes the same allocatable work array.
    EXPECT_EQ(run(source, {"-oldold", "-o", "f.f"}), 0);
    EXPECT_FALSE(told116());
    // The second run names its output with -o, so the statements come from f.f and not from
    // f_V.f90.
    const std::vector<std::string> f77 = statements("f.f");
    EXPECT_EQ(count(f77, "allocate (r1(n-1))"), 1);
    EXPECT_EQ(count(f77, "deallocate (r1)"), 1);
    EXPECT_EQ(count(f77, "do i = 2, n"), 2);
    EXPECT_EQ(count(f77, "forall"), 0);
}

// A triangular nest: the inner trip count names the outer index, so the
// temporary's extent comes from the target's declaration (the smaller
// constant of B(J,I) and B(J+1,I) along J, and N for the work array).
TEST_F(ForallLoopsTest, TriangularNestTakesDeclaredExtents) {
    const std::string source = "subroutine s(a, b, n)\n  integer :: n, i, j\n  real :: a(n,n), b(6,6)\n"
                               "  forall (i = 1:4)\n    forall (j = i:4) b(j,i) = b(i,j) + b(j+1,i)\n  end forall\n"
                               "  forall (i = 2:n)\n    forall (j = 1:i-1) a(i,j) = a(j,i)\n  end forall\n"
                               "end subroutine s\n";
    // The second set of arguments names f_V.f90 with -o, so the same reading and the same checks
    // serve both forms of output.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-yv"},
                                                 std::vector<std::string>{"-oldold", "-o", "f_V.f90"}}) {
        EXPECT_EQ(run(source, args), 0);
        EXPECT_FALSE(told116());
        const std::vector<std::string> lines = statements("f_V.f90");
        EXPECT_EQ(count(lines, "forall"), 0);
        // The second extent, 4, is the trip count of the outer index I, which is constant.
        EXPECT_EQ(count(lines, "r1(6,4)"), 1);
        // The inner loop starts at i, so j-i+1 brings the subscript back to 1: for i = 3, j runs
        // over 3 and 4 and the subscript over 1 and 2. The longest inner loop, at i = 1, uses 4 of
        // the 6 rows.
        EXPECT_EQ(count(lines, "r1(j-i+1,i) = b(i,j) + b(j+1,i)"), 1);
        EXPECT_EQ(count(lines, "b(j,i) = r1(j-i+1,i)"), 1);
        EXPECT_EQ(count(lines, "allocate (r2(n,n-1))"), 1);
        EXPECT_EQ(count(lines, "r2(j,i-1) = a(j,i)"), 1);
    }
}

}  // namespace
}  // namespace zolt
