// Array statements turned into DO loops, through whole runs: what the loops
// look like, which statements share a nest, and which stay as written.
#include "scalarise/asblok.h"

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

class LoopsTest : public test::FreeFormRunTest {
protected:
    // Statements holding TEXT; ":" counts sections only (not "::").
    static int count(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        for (std::string l : lines) {
            if (text == ":")
                for (auto at = l.find("::"); at != std::string::npos; at = l.find("::")) l.erase(at, 2);
            n += l.find(text) != std::string::npos;
        }
        return n;
    }
};

TEST_F(LoopsTest, StructuralCases) {
    struct Case {
        const char* what;
        const char* body;                  // between the declarations and END
        std::vector<std::string> present;  // statements written, each found once at least
        std::vector<std::string> absent;   // texts no statement holds
        int loops;                         // DO statements written
    };
    const Case cases[] = {
        {"a section of one element loses its loop", "  a(3:3) = 5.0\n", {"a(3) = 5.0"}, {"do "}, 0},
        {"a whole array", "  a = 1.0\n", {"do j1 = 1, 5", "a(j1) = 1.0"}, {"a = 1.0"}, 1},
        {"conformable statements share one nest", "  a(1:4) = 1.0\n  b(2:5) = a(1:4) + 2.0\n",
         {"do j1 = 1, 4", "a(j1) = 1.0", "b(j1+1) = a(j1) + 2.0"}, {":"}, 1},
        {"statements of different extents get a nest each", "  a(1:4) = 1.0\n  b(1:2) = 2.0\n",
         {"do j1 = 1, 4", "do j1 = 1, 2"}, {":"}, 2},
        {"a scalar statement ends the nest", "  a = 1.0\n  x = 3.0\n  b = x\n", {"x = 3.0", "b(j1) = x"}, {":"}, 2},
        {"a stride and a reversed section", "  a(1:5:2) = 1.0\n  b(5:1:-1) = a\n",
         {"a(j1*2-1) = 1.0", "b(6-j1) = a(j1)"}, {":"}, 2},
        {"rank 2: the last dimension outermost", "  m(2:3,:) = 1.0\n", {"do j2 = 1, 4", "do j1 = 1, 2", "m(j1+1,j2) = 1.0"},
         {":"}, 2},
        {"an assigned array read at another element goes through a temporary", "  a(2:5) = a(1:4)\n",
         {"r1(j1) = a(j1)", "a(j1+1) = r1(j1)"}, {":"}, 2},
        {"CHARACTER stays as written, REAL becomes loops", "  s = 'ab'\n  a = 1.0\n  s(2) = 'cd'\n",
         {"s = 'ab'", "a(j1) = 1.0", "s(2) = 'cd'"}, {"s(j1)"}, 1},
        {"a WHERE joins the nest as an IF on the mask", "  a = 1.0\n  where (a > 0.5) b = 2.0\n",
         {"a(j1) = 1.0", "if (a(j1) .gt. 0.5) b(j1) = 2.0"}, {"where"}, 1},
    };
    const std::string head = "program p\n  real a(5), b(5), m(3,4), x\n  character(len=4) :: s(3)\n  x = 0.0\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(head + c.body + "  print *, a(1), b(1), x, m(1,1), s(1)\nend program p\n", {"-yv"}), 0);
        const std::vector<std::string> lines = statements("f_V.f90");
        ASSERT_FALSE(lines.empty());
        for (const std::string& p : c.present) EXPECT_GE(count(lines, p), 1) << p;
        for (const std::string& a : c.absent) EXPECT_EQ(count(lines, a), 0) << a;
        EXPECT_EQ(count(lines, "do j"), c.loops);
        EXPECT_EQ(count(lines, "end do"), c.loops);
    }
}

// The default Fortran 90 output brings the scalariser's loops back as array
// syntax; -yv and Fortran 77 output keep them as loops.
TEST_F(LoopsTest, WhichOutputGetsLoops) {
    const std::string source = "program p\n  real a(4,3), b(4,3)\n  b = 2.0\n  a(2:4,:) = b(1:3,:) * 3.0 + 1.0\n"
                               "  a(1,:) = 0.0\n  print *, a\nend program p\n";
    EXPECT_EQ(run(source, {}), 0);
    const std::vector<std::string> f90 = statements("f_V.f90");
    EXPECT_EQ(count(f90, "do "), 0);
    EXPECT_EQ(count(f90, "b = 2.0"), 1);
    EXPECT_EQ(count(f90, "a(2:4,:) = b(:3,:)*3.0 + 1.0"), 1);
    EXPECT_EQ(count(f90, "a(1,:) = 0.0"), 1);

    EXPECT_EQ(run(source, {"-oldold", "-o", "f.f"}), 0);
    EXPECT_FALSE(told116());
    const std::vector<std::string> f77 = statements("f.f");
    EXPECT_EQ(count(f77, ":"), 0);
    EXPECT_EQ(count(f77, "b = 2.0"), 0);
    EXPECT_EQ(count(f77, "do j2 = 1, 3"), 2);
    EXPECT_EQ(count(f77, "a(j1+1,j2) = b(j1,j2)*3.0 + 1.0"), 1);
    EXPECT_EQ(count(f77, "a(1,j1) = 0.0"), 1);
    // The index variables are declared once.
    EXPECT_EQ(count(f77, "integer j1, j2"), 1);
}

// Nests the scalariser made from array syntax of rank 2 and 3 come back
// over every dimension; a whole array is written by its name. With -eC
// (asked for by name) only the chosen loop of a nest is array syntax, but
// a collapsed whole array is still written by its name.
TEST_F(LoopsTest, NestsOfHigherRankComeBackWhole) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::string source =
        "program st\n  real t(8,8), o(8,8), m(3,4,5)\n  t = 0.0\n  t(1,:) = 100.0\n  o = t\n"
        "  t(2:7,2:7) = 0.25*(o(1:6,2:7)+o(3:8,2:7)+o(2:7,1:6)+o(2:7,3:8))\n  m = 1.0\n"
        "  m(2:3,:,1:4) = m(1:2,:,2:5) + 1.0\n  print *, t, m\nend program st\n";
    const Case cases[] = {
        {"default strategy",
         {},
         {"t = 0.0", "t(1,:) = 100.0", "o = t", "t(2:7,2:7) = 0.25*(o(:6,2:7)+o(3:8,2:7)+o(2:7,:6)+o(2:7,3:8))",
          "m = 1.0", "m(2:3,:,:4) = m(:2,:,2:5) + 1.0"},
         {"do ", "(:,:"}},
        {"restructuring strategy asked for", {"-eC"}, {"t = 0.0", "o = t", "m = 1.0", "do j2 = 1, 6"}, {"(:,:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(source, c.args), 0);
        const std::vector<std::string> lines = statements("f_V.f90");
        ASSERT_FALSE(lines.empty());
        for (const std::string& p : c.present) EXPECT_EQ(count(lines, p), 1) << p;
        for (const std::string& a : c.absent) EXPECT_EQ(count(lines, a), 0) << a;
    }
}

// The assigned array in its own subscripts: the section is copied into a
// temporary array by a nest of its own before the statement's nest.
TEST_F(LoopsTest, SelfReferenceGoesThroughATemporary) {
    const std::string source = "program p\n  integer k(6), i\n  do i = 1, 6\n    k(i) = 7 - i\n  end do\n"
                               "  k(k(4:6)) = 0\n  print *, k\nend program p\n";
    EXPECT_EQ(run(source, {"-yv"}), 0);
    const std::vector<std::string> lines = statements("f_V.f90");
    EXPECT_EQ(count(lines, "integer j2(3)"), 1);
    EXPECT_EQ(count(lines, "j2(j1) = k(j1+3)"), 1);
    EXPECT_EQ(count(lines, "k(j2(j1)) = 0"), 1);
    EXPECT_EQ(count(lines, "do j1 = 1, 3"), 2);
}

// The comment lines of a statement go with the loops that replace it.
TEST_F(LoopsTest, CommentsStayBeforeTheLoops) {
    const std::string source = "program p\n  real a(3)\n  ! set them all\n  a = 2.0\n  print *, a\nend program p\n";
    EXPECT_EQ(run(source, {"-yv"}), 0);
    const std::string text = test::ScratchDir::read("f_V.f90");
    const auto comment = text.find("! set them all"), loop = text.find("do j1 = 1, 3");
    ASSERT_NE(comment, std::string::npos) << text;
    ASSERT_NE(loop, std::string::npos) << text;
    EXPECT_LT(comment, loop);
}

// Index variables take new names: a J1 of the program keeps its own.
TEST_F(LoopsTest, IndexVariablesAreNewNames) {
    const std::string source =
        "program p\n  integer j1\n  real a(3)\n  j1 = 7\n  a = real(j1)\n  print *, a, j1\nend program p\n";
    EXPECT_EQ(run(source, {"-yv"}), 0);
    const std::vector<std::string> lines = statements("f_V.f90");
    EXPECT_EQ(count(lines, "integer j2"), 1);
    EXPECT_EQ(count(lines, "a(j2) = real(j1)"), 1);
}

// A statement the scalariser leaves in array syntax stays as written in
// Fortran 77 output; the rest of its unit is translated.
TEST_F(LoopsTest, ArraySyntaxLeftStaysInItsTranslatedUnit) {
    // A strided section of unknown size has no temporary to pass.
    const std::string source = "program p\n  real a(5)\n  integer n\n  n = 5\n  a = 1.0\n  call s(a(1:n:2))\n"
                               "  print *, a\nend program p\n"
                               "subroutine s(b)\n  real b(3)\n  b = 0.0\nend subroutine s\n";
    EXPECT_EQ(run(source, {"-oldold", "-o", "f.f"}), 0);
    EXPECT_FALSE(told116());
    const std::vector<std::string> lines = statements("f.f");
    EXPECT_EQ(count(lines, "call s(a(1:n:2))"), 1);
    EXPECT_EQ(count(lines, "a(j1) = 1.0"), 1);
    EXPECT_EQ(count(lines, "b(j1) = 0.0"), 1);
}

// Fortran 77 output passes an array section: one block by its first
// element, a strided section through a temporary copied in and back, an
// expression through a temporary copied in only. Fortran 90 output keeps
// the arguments as written.
TEST_F(LoopsTest, ArraySectionArgumentsForFortran77) {
    const std::string source = "program p\n  real a(6)\n  integer k\n  k = 2\n  a = 1.0\n"
                               "  call s(a(k:k+2))\n  call s(a(1:6:2))\n  call s(a(4:6) + 1.0)\n"
                               "  print *, a\nend program p\n"
                               "subroutine s(b)\n  real b(3)\n  print *, b\nend subroutine s\n";
    EXPECT_EQ(run(source, {"-oldold", "-o", "f.f"}), 0);
    EXPECT_FALSE(told116());
    const std::vector<std::string> lines = statements("f.f");
    EXPECT_EQ(count(lines, "call s(a(1-1+k))"), 1);
    EXPECT_EQ(count(lines, "r1(j2) = a(j1*2-1)"), 1);
    EXPECT_EQ(count(lines, "call s(r1)"), 1);
    EXPECT_EQ(count(lines, "a(j1*2-1) = r1(j1)"), 1);
    EXPECT_EQ(count(lines, "r2(j3) = a(j1+3) + 1.0"), 1);
    EXPECT_EQ(count(lines, "call s(r2)"), 1);
    EXPECT_EQ(count(lines, "a(j1+3) + 1.0 = r2(j1)"), 0);
    EXPECT_EQ(run(source, {"-nv"}), 0);
    EXPECT_EQ(count(statements("f_V.f90"), "call s(a(1:6:2))"), 1);
}

// Fortran 77 output scalarises character array syntax, shifts and PACK
// included, and lists a character section through an implied DO; Fortran
// 90 output keeps such statements as written.
TEST_F(LoopsTest, CharacterArraySyntaxIntoLoopsForFortran77) {
    const std::string source = "program p\n  character(len=2) s(3), t(3)\n  logical m(3)\n  s = 'ab'\n"
                               "  m = .true.\n  t = cshift(s, 1)\n  t = eoshift(s, 1)\n  print *, pack(s, m)\n"
                               "  print *, t(1:2)\nend program p\n";
    EXPECT_EQ(run(source, {"-oldold", "-o", "f.f"}), 0);
    EXPECT_FALSE(told116());
    const std::string text = test::ScratchDir::read("f.f");
    for (const char* kept : {"cshift", "eoshift", "pack", "t(1:2)", "s = 'ab'"})
        EXPECT_EQ(text.find(kept), std::string::npos) << kept << "\n" << text;
    EXPECT_NE(text.find("(t(j1),j1=1,2)"), std::string::npos) << text;
    EXPECT_EQ(run(source, {"-yv"}), 0);
    EXPECT_NE(test::ScratchDir::read("f_V.f90").find("t = cshift(s,1,1)"), std::string::npos);
}

}  // namespace
}  // namespace zolt
