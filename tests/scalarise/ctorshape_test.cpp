// Array constructors through whole runs: the form of one implied DO over a
// plain item becomes the element of the statement's loop; every other
// constructor is stored element by element in front of the statement.
#include "scalarise/ctorshape.h"

#include <string>
#include <vector>

#include "support/freerun.h"

namespace zolt {
namespace {

class ConstructorTest : public test::FreeFormRunTest {
protected:
    static std::vector<std::string> translate(const std::string& statement) {
        const std::string source = std::string("program p\n  real v(5), x\n  integer iv(5), k, i\n  x = 1.0\n  ") +
                                   statement + "\n  print *, v, iv, k\nend program p\n";
        EXPECT_EQ(run(source, {"-yv"}), 0);
        return statements("f_V.f90");
    }
};

TEST_F(ConstructorTest, ImpliedDoBecomesTheLoopsElement) {
    struct Case {
        const char* statement;
        const char* element;
    };
    const Case cases[] = {
        {"v = (/ (k, k = 1, 5) /)", "v(j1) = j1"},
        {"v = (/ (x, k = 3, 11, 2) /)", "v(j1) = x"},
        {"iv = (/ (i, i = 5, 1, -1) /)", "iv(j1) = 6 - j1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const std::vector<std::string> lines = translate(c.statement);
        EXPECT_EQ(count(lines, c.element), 1);
        EXPECT_EQ(count(lines, "(/"), 0);
    }
}

TEST_F(ConstructorTest, ElementsStoredInFront) {
    struct Case {
        const char* statement;
        std::vector<const char*> stores;
    };
    const Case cases[] = {
        // Straight into the left side, constant subscripts folded.
        {"v(2:4) = (/ x, 2.0, x /)", {"v(2) = x", "v(3) = 2.0", "v(4) = x"}},
        // Through a temporary when the left side is among the elements.
        {"v = (/ v(5), v(4), v(3), v(2), v(1) /)", {"r1(1) = v(5)", "r1(5) = v(1)", "v(j1) = r1(j1)"}},
        // A counter over an implied DO whose item is an expression; the
        // program's K keeps its value.
        {"iv = (/ (2*k, k = 1, 5) /)", {"j2 = 0", "j2 = j2 + 1", "iv(j2) = 2*j3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const std::vector<std::string> lines = translate(c.statement);
        for (const char* s : c.stores) EXPECT_EQ(count(lines, s), 1) << s;
        EXPECT_EQ(count(lines, "(/"), 0);
    }
}

}  // namespace
}  // namespace zolt
