// Array syntax in input/output lists, control lists and formats, through
// whole runs with the array syntax turned into loops.
#include "scalarise/iolist90.h"

#include <string>
#include <vector>

#include "support/freerun.h"

namespace zolt {
namespace {

class IoListsTest : public test::FreeFormRunTest {};

TEST_F(IoListsTest, ListsBecomeImpliedDos) {
    struct Case {
        const char* what;
        const char* body;
        std::vector<std::string> present;  // statements written, each found once at least
        std::vector<std::string> absent;   // texts no statement holds
    };
    const Case cases[] = {
        {"a strided section read", "  read (5, *) a(2:6:2)\n", {"read (5, *) (a(j1*2),j1=1,3)"}, {"a(2:6:2)"}},
        {"a rank-2 section, dimension 1 innermost", "  print *, b(:, :)\n",
         {"write (6, *) ((b(j1,j2),j1=1,3),j2=1,4)"}, {"b(:"}},
        {"a section inside the program's implied DO", "  write (*, *) (b(1:2, j), j = 1, 3)\n",
         {"write (*, *) ((b(j1,j),j1=1,2),j=1,3)"}, {"b(1:2"}},
        {"a constructor's implied DO gets its own index", "  print *, (/ 1, (i, i = 1, 3) /), i\n",
         {"write (6, *) 1, (i1,i1=1,3), i"}, {"(/"}},
        {"a reduction over the implied DO's variable goes into a temporary", "  print *, (sum(b(:, j)), j = 1, 4)\n",
         {"r1(4)", "r1(j) = r2", "write (6, *) (r1(j),j=1,4)"}, {"sum("}},
        {"a reduction not using it is evaluated once", "  print *, (sum(a), j = 1, 2)\n",
         {"write (6, *) (r1,j=1,2)"}, {"sum("}},
        {"a reduction over an implied DO of unknown trip count stays; the other items do not",
         "  print *, (sum(b(:, j)), j = 1, n), a(1:2)\n", {"write (6, *) (sum(b(:,j)),j=1,n), (a(j1),j1=1,2)"},
         {"r2 = "}},
        {"a CHARACTER array item leaves the list as written", "  print *, s(1:2), a(1:2)\n",
         {"write (6, *) s(1:2), a(1:2)"}, {"j1=1"}},
    };
    const std::string head = "program p\n  real a(6), b(3,4)\n  character(len=4) :: s(3)\n  integer i, j, n\n"
                             "  n = 4\n  a = 1.0\n  b = 2.0\n  s(1) = 'x'\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(head + c.body + "end program p\n", {"-yv"}), 0);
        EXPECT_FALSE(told116());
        const std::vector<std::string> lines = statements("f_V.f90");
        ASSERT_FALSE(lines.empty());
        for (const std::string& p : c.present) EXPECT_GE(count(lines, p), 1) << p;
        for (const std::string& a : c.absent) EXPECT_EQ(count(lines, a), 0) << a;
    }
}

// Internal files given as sections go through a rank-1 temporary: copied
// in before a READ, back after a WRITE; a format given as a character array
// section is joined into one temporary, unless its length is not known.
TEST_F(IoListsTest, InternalFilesAndFormats) {
    const std::string source =
        "program p\n  real a(4)\n  character(len=10) :: s(5)\n  character(len=4) :: f(3)\n  integer n\n"
        "  n = 2\n  a = 1.0\n  s(1) = ' 1.5'\n  f(1) = '(f6.'\n  f(2) = '2)'\n"
        "  read (s(2:4), '(f4.1)') a(1:3)\n"
        "  write (s(1:2), '(f4.1)') a(1:2)\n"
        "  write (*, f(1:2)) a(1:2)\nend program p\n";
    EXPECT_EQ(run(source, {"-oldold", "-o", "f.f"}), 0);
    EXPECT_FALSE(told116());
    const std::vector<std::string> lines = statements("f.f");
    const std::string text = test::ScratchDir::read("f.f");
    // READ: the copy into the temporary comes first.
    const auto copyIn = text.find("a1(j2) = s(j1+1)"), read = text.find("read (a1, '(F4.1)')");
    ASSERT_NE(copyIn, std::string::npos) << text;
    ASSERT_NE(read, std::string::npos) << text;
    EXPECT_LT(copyIn, read);
    // WRITE: the copy back follows it.
    const auto write = text.find("write (a2, '(F4.1)')"), copyBack = text.find("s(j1) = a2(j3)");
    ASSERT_NE(write, std::string::npos) << text;
    ASSERT_NE(copyBack, std::string::npos) << text;
    EXPECT_LT(write, copyBack);
    EXPECT_EQ(count(lines, "character a3*8, a1(3)*10, a2(2)*10"), 1);
    // The format of two constant elements: an 8-character temporary.
    EXPECT_EQ(count(lines, "a3(j4:j4+3) = f(j1)"), 1);
    EXPECT_EQ(count(lines, "write (*, a3) (a(j1),j1=1,2)"), 1);

    // A section of unknown extent: the array's declared size bounds the
    // temporary (three elements of 4 characters).
    const std::string unknown = "program p\n  real a(4)\n  character(len=4) :: f(3)\n  integer n\n  n = 2\n"
                                "  a = 1.0\n  f(1) = '(f6.'\n  f(2) = '2)'\n  write (*, f(1:n)) a(3:4)\nend program p\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-yv"},
                                                 std::vector<std::string>{"-oldold", "-o", "f_V.f90"}}) {
        EXPECT_EQ(run(unknown, args), 0);
        EXPECT_FALSE(told116());
        const std::vector<std::string> out = statements("f_V.f90");
        EXPECT_EQ(count(out, "character a1*12"), 1);
        EXPECT_EQ(count(out, "do j1 = 1, n"), 1);
        EXPECT_EQ(count(out, "a1(j2:j2+3) = f(j1)"), 1);
        EXPECT_EQ(count(out, "write (*, a1) (a(j1+2),j1=1,2)"), 1);
    }

    // An assumed-size format array gives no bound: the format stays as
    // written, its list scalarised.
    const std::string assumed = "subroutine s(a, f, n)\n  real a(4)\n  character(len=4) :: f(*)\n  integer n\n"
                                "  write (*, f(1:n)) a(3:4)\nend subroutine s\n";
    EXPECT_EQ(run(assumed, {"-oldold", "-o", "f.f"}), 0);
    EXPECT_FALSE(told116());
    EXPECT_EQ(count(statements("f.f"), "write (*, f(1:n)) (a(j1+2),j1=1,2)"), 1);
}

}  // namespace
}  // namespace zolt
