// Shape rules of RESHAPE, TRANSPOSE and SPREAD through whole runs: the
// messages of their argument checks, and the calls they resolve by
// re-indexing the loops.
#include "scalarise/shaperule.h"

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

// Compiles whole small free-form programs and checks what the run leaves behind. run comes from
// the base class and has to be called first: told then searches the terminal output for a message,
// and statements reads the written f_V.f90. One test pairs faulty calls with the message each must
// draw, the other pairs valid calls with the element assignment they become. Both wrap a statement
// from a table in a fixed program text.
class ShapeRuleTest : public test::FreeFormRunTest {
protected:
    // Counts lines, not occurrences: a line holding the text twice adds 1, and a text broken over
    // two lines adds 0.
    static int told(const std::string& text) {
        int n = 0;
        for (const std::string& l : terminal()) n += l.find(text) != std::string::npos;
        return n;
    }
    static std::vector<std::string> statements() {
        std::vector<std::string> out;
        // A run that wrote no output gives an empty list, so the caller's count is 0 and its check
        // fails cleanly.
        if (!test::ScratchDir::exists("f_V.f90")) return out;
        std::istringstream in(test::ScratchDir::read("f_V.f90"));
        for (std::string l; std::getline(in, l);) {
            const auto b = l.find_first_not_of(' ');
            // The npos test has to come before l[b], which would index with it on a blank line.
            // Comment lines are dropped so that an element quoted in one is not counted.
            if (b == std::string::npos || l[b] == '!') continue;
            out.push_back(l.substr(b));
        }
        return out;
    }
};

TEST_F(ShapeRuleTest, ArgumentMessages) {
    struct Case {
        const char* statement;
        const char* message;
    };
    const Case cases[] = {
        {"c = transpose(v)", "Input to TRANSPOSE must have rank two"},
        {"c = transpose(x)", "Input to transformational func. not an array expression"},
        {"c = spread(v, 3, 5)", "DIM parameter has illegal value"},
        {"c = spread(v, 1.0, 3)", "DIM parameter must be of integer type"},
        {"c = spread(v, 1, iv)", "Illegal NCOPIES parameter"},
        {"c = spread(v, 1, 2.5)", "Only constant integer NCOPIES parameter handled"},
        {"c = spread(v, iv, 3)", "Illegal DIM parameter"},
        {"c = spread(r7, 1, 2)", "Rank of SOURCE array cannot exceed 6"},
        {"c = reshape(v, n)", "SHAPE must be rank one array"},
        {"c = reshape(v, s8)", "Size of SHAPE must be constant between 1 and 7"},
        {"c = reshape(v, s2, order=c)", "ORDER must be rank one array"},
        {"c = reshape(v, s2, order=o3)", "ORDER must be same size as SHAPE"},
        {"c = reshape(v, s2, order=o8)", "Size of ORDER must be constant between 1 and 7"},
        {"c = reshape(v, s2, pad=x)", "PAD must be an array"},
        {"c = reshape(x, s2)", "SOURCE must be an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const std::string source = std::string("program p\n  real c(3,5), v(3), x, r7(2,2,2,2,2,2,2)\n") +
                                   "  integer iv(3), n, s2(2), s8(8), o3(3), o8(8)\n  " +
                                   c.statement + "\n  print *, c\nend program p\n";
        EXPECT_EQ(run(source, {"-newnew"}), 16);
        // Exactly 1, so a message printed twice fails as well as a missing one.
        EXPECT_EQ(told(std::string("Syntax, line 4: ") + c.message), 1);
    }
}

// The re-indexed calls disappear from the loops' statements.
TEST_F(ShapeRuleTest, ReindexedCalls) {
    struct Case {
        const char* statement;
        const char* element;
    };
    // The index order follows from the shapes: v has 3 elements, so spreading along dimension 2
    // into w(3,5) leaves v indexed by j1, and along dimension 1 into u(5,3) by j2. In the double
    // transpose the two swaps cancel.
    const Case cases[] = {
        {"t = transpose(a)", "t(j1,j2) = a(j2,j1)"},
        {"t = 2.0 * transpose(a + 1.0)", "t(j1,j2) = 2.0*(a(j2,j1)+1.0)"},
        {"a = transpose(transpose(a) * 2.0)", "a(j1,j2) = a(j1,j2)*2.0"},
        {"w = spread(v, 2, 5)", "w(j1,j2) = v(j1)"},
        {"u = spread(v, 1, 5)", "u(j1,j2) = v(j2)"},
        {"v = spread(x, 1, 3)", "v(j1) = x"},
        // SHAPE held in an array: the loops run over its elements, ORDER's
        // first dimension innermost.
        {"t = reshape(a, s2, order=(/2, 1/))", "t(j2,j1) = a(j4,j5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const std::string source = std::string("program p\n  real a(3,4), t(4,3), v(3), w(3,5), u(5,3), x\n") +
                                   "  integer s2(2)\n  x = 1.0\n  " + c.statement +
                                   "\n  print *, a, t, v, w, u\nend program p\n";
        EXPECT_EQ(run(source, {"-yv"}), 0);
        const std::vector<std::string> lines = statements();
        int n = 0;
        // The element is matched as part of a line, blanks included, so a change in how the writer
        // spaces expressions breaks these cases too.
        for (const std::string& l : lines) n += l.find(c.element) != std::string::npos;
        EXPECT_EQ(n, 1);
    }
}

}  // namespace
}  // namespace zolt
