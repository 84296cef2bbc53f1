// The converted value lists of DATA statements: repeats expanded, an array
// constructor of the values, RESHAPE to a constant shape of rank 2 or more;
// the DATA entry keeps the list it was given.
#include "modernise/f90data.h"

#include <string>
#include <vector>

#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "parser/declpart_fixture.h"
#include "support/constants.h"

namespace zolt {
namespace {

using test::TokPairs;

class F90Data : public test::DeclPart {
protected:
    TokPairs given;  // the value list of the entry as parsed

    // The converted list of the unit's first DATA entry, as token and
    // pointer pairs. The entry keeps its own lists, and the conversion
    // adds no message.
    TokPairs converted(const std::string& source) {
        parse(source);
        const int e = first(XDATA3);
        EXPECT_GT(e, 0) << source;
        if (e == 0) return {};
        const int objects = XIL.P1[e], values = XIL.P2[e];
        given = test::exprTokens(values);
        const int held = MSG.NMSG;
        const int id = f90DataValues(e);
        EXPECT_EQ(MSG.NMSG, held) << source;
        EXPECT_EQ(XIL.P1[e], objects);
        EXPECT_EQ(XIL.P2[e], values);
        EXPECT_EQ(test::exprTokens(XIL.P2[e]), given);
        return id > 0 ? test::exprTokens(id) : TokPairs{};
    }
    // The constant of the k-th NCONST (from 1) of the given value list.
    int value(int k) const {
        for (std::size_t j = 0; j + 1 < given.size(); j += 2)
            if (given[j] == NCONST && --k == 0) return given[j + 1];
        return 0;
    }
};

// Repeats are expanded, the values become one array constructor of their
// count; an inner constructor counts as one item.
TEST_F(F90Data, RepeatsExpandedIntoAConstructor) {
    const TokPairs list = converted("SUBROUTINE S\nREAL A(4)\nDATA A /(/1.0, 2.0/), 2*3.0/\nEND\n");
    const int one = value(1), two = value(2), three = value(4);
    EXPECT_EQ(list, (TokPairs{NCONST, one, NCONST, two, TK_ARRCONS, 2, NCONST, three, NCONST, three, TK_ARRCONS, 3}));

    // A named constant as the repeat count.
    const TokPairs named = converted(
        "SUBROUTINE S\nINTEGER N\nPARAMETER (N=3)\nREAL A(5)\nDATA A /N*1.0, (/2.0,3.0/)/\nEND\n");
    const int v = value(1);
    EXPECT_EQ(named, (TokPairs{NCONST, v, NCONST, v, NCONST, v, NCONST, value(2), NCONST, value(3), TK_ARRCONS, 2,
                               TK_ARRCONS, 4}));
}

// A first object of rank 2 with constant extents gets RESHAPE to its
// shape; a single value gets no constructor of its own.
TEST_F(F90Data, ReshapedToTheFirstObject) {
    const TokPairs list = converted("SUBROUTINE S\nREAL A(2,3), B(2,3)\nDATA A /B/\nEND\n");
    const int b = sym("B");
    EXPECT_EQ(list, (TokPairs{NIDENT, b, NCONST, ECINT(2), NCONST, ECINT(3), TK_ARRCONS, 2, 734, 2}));

    // Extents that are not constants: no RESHAPE.
    const TokPairs dummy = converted("SUBROUTINE S(A, B, N)\nREAL A(N,3), B(N,3)\nDATA A /B/\nEND\n");
    EXPECT_EQ(dummy, (TokPairs{NIDENT, sym("B")}));
}

// Statements that need no Fortran 90 list, and lists that cannot be
// converted, enter nothing.
TEST_F(F90Data, NothingEntered) {
    const char* sources[] = {
        "SUBROUTINE S\nREAL A(4)\nDATA A /2*1.0, 2*2.0/\nEND\n",
        "SUBROUTINE S\nREAL A(3)\nDATA A(1), A(2), A(3) /1.0, 2.0, 3.0/\nEND\n",
        "SUBROUTINE S\nREAL A(4)\nDATA A /(/1.0, 2.0/), K*3.0/\nEND\n",          // a count that is no constant
        "SUBROUTINE S\nREAL A(9000)\nDATA A /(/1.0, 2.0/), 8998*3.0/\nEND\n",   // too long to convert
    };
    for (const char* source : sources) EXPECT_EQ(converted(source), TokPairs{}) << source;
}

}  // namespace
}  // namespace zolt
