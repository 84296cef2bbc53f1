// The least expression writer: pieces that may break across lines never
// split an operator or an exponent.
#include "writer/tdyout.h"

#include <gtest/gtest.h>

#include "writer_fixture.h"

namespace zolt {
namespace {

using ExpressionWriterTest = test::WriterTest;

TEST_F(ExpressionWriterTest, OperatorsAndExponentsStayWhole) {
    freeForm();
    startStatement();
    const int a = var(repeat('A', 60), TREAL), b = var("B", TREAL);
    const test::Toks s{{NIDENT, a}, {NIDENT, b}, {NEXPON, 0}, {NCONST, rc("1.5E-3")}, {NTIMES, 0}};
    tdyToken(repeat('X', 8) + " = ");
    TDYSCR(s.T(), s.P(), s.n());
    const auto out = flushed();
    ASSERT_EQ(out.size(), 2u);
    std::string joined;
    for (const auto& l : out) {
        std::string t = l.substr(l.find_first_not_of(' '));
        if (t.back() == '&') t.pop_back();
        joined += t;
    }
    EXPECT_EQ(joined, "XXXXXXXX = " + repeat('A', 60) + "**B*1.5E-3");
    EXPECT_EQ(out[1].substr(out[1].find_first_not_of(' ')), "B*1.5E-3") << "the break falls after the operator";
}

}  // namespace
}  // namespace zolt
