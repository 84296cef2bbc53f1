// CHARACTER selectors: lengths and kinds CHARKIND reads in declarations
// and IMPLICIT statements, and its messages.
#include "parser/typeselect.h"

#include "core/symtab.h"
#include "core/ctab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/decl_fixture.h"
#include "core/scope.h"

namespace zolt {
namespace {

// Calls CHARKIND directly on statement text that declaration() has loaded, starting where the
// selector would begin. Lengths and kinds come back as references, so the tests turn them into
// values before comparing. Held messages build up between calls, and startUnitMessages() clears
// them where a test needs a fresh count.
class CharkindTest : public test::DeclTest {
protected:
    struct Sel {
        int length = 0, kind = 0, end = 0, status = 0;
    };
    // The selector at the first "(" of the text.
    static Sel read(std::string_view text, int context) {
        declaration(text);
        Sel s;
        const auto open = text.find('(');
        // Positions count from 1. In "CHARACTER(*)S" find gives 9, so the call starts at 10, the
        // parenthesis. Without one, 10 is the character after the nine letters of CHARACTER.
        const int at = open == std::string_view::npos ? 10 : static_cast<int>(open) + 1;
        CHARKIND(at, context, s.length, s.kind, s.end, s.status);
        return s;
    }
    // The sign is tested first because an automatic length is a negative reference, which is no
    // constant.
    static int value(int ref) { return ref > 0 && ctIsInt(ref) ? ctValue(ref) : -1; }
};

TEST_F(CharkindTest, Forms) {
    const int n = LKUPNM("N", 1, LK_ORDINARY, LK_DECLARE, 0);
    // N becomes a named constant of value 12, so LEN=N gives a constant length and not an
    // automatic one.
    SYM.Kd[n] = KCPARM;
    SYM.Intvl[n] = ECINT(12);
    struct Case {
        const char* text;
        int context;
        int length;  // a value, 0 for "*", -1 unread
        int kind;
        int status;
        int end;
    };
    const Case cases[] = {
        {"CHARACTER(LEN=*)S", CHARKIND_DECLARATION, 0, 1, 4, 16},
        {"CHARACTER(*)S", CHARKIND_DECLARATION, 0, 1, 4, 12},
        {"CHARACTER(len=N)S", CHARKIND_DECLARATION, 12, 1, 4, 16},
        {"CHARACTER(KIND=1,LEN=3)S", CHARKIND_DECLARATION, 3, 1, 4, 23},
        {"CHARACTER(7,KIND=1)S", CHARKIND_DECLARATION, 7, 1, 4, 19},
        {"CHARACTERS", CHARKIND_DECLARATION, 1, 1, 0, 10},
        {"IMPLICITCHARACTER(C)", CHARKIND_IMPLICIT, 1, 1, 0, 20},
        {"IMPLICITCHARACTER(LEN=5)(C)", CHARKIND_IMPLICIT, 5, 1, 4, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        startUnitMessages();
        const Sel s = read(c.text, c.context);
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.end, c.end);
        // "*" is held as a character constant, for which value() would give -1.
        if (c.length == 0) {
            EXPECT_EQ(ctType(s.length), TCHAR);
            EXPECT_EQ(test::constantText(s.length), "*");
        } else {
            EXPECT_EQ(value(s.length), c.length);
        }
        EXPECT_EQ(value(s.kind), c.kind);
        EXPECT_EQ(MSG.NMSG, 0);
    }
}

TEST_F(CharkindTest, AutomaticLengthsAndErrors) {
    // A variable length: an automatic length, refused in a main program.
    const Sel s = read("CHARACTER(LEN=M)S", CHARKIND_DECLARATION);
    EXPECT_EQ(s.status, 4);
    // The negated length is used as an index into SFTB next, so the test must stop here if it is
    // not negative.
    ASSERT_LT(s.length, 0);
    EXPECT_EQ(SFTB.TOK[-s.length], 1);
    EXPECT_EQ(numbers(), std::vector<int>{697});

    startUnitMessages();
    // With a subroutine as the current unit, the same text is accepted without message 697.
    PSCOPE.CURUNIT = LKUPNM("SUB", 3, LK_ORDINARY, LK_DECLARE, 0);
    SYM.Kd[PSCOPE.CURUNIT] = KSUB;
    read("CHARACTER(LEN=M)S", CHARKIND_DECLARATION);
    EXPECT_EQ(MSG.NMSG, 0);

    // A length without its keyword may not follow KIND=.
    read("CHARACTER(KIND=1,3)S", CHARKIND_DECLARATION);
    EXPECT_EQ(numbers(), std::vector<int>{492});
    startUnitMessages();
    read("CHARACTER(3,KIND=-1)S", CHARKIND_DECLARATION);
    EXPECT_EQ(numbers(), std::vector<int>{654});
}

}  // namespace
}  // namespace zolt
