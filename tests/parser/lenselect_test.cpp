// Length selectors of entities: the length and token count GETLEN reads
// and the automatic-length message.
#include "parser/lenselect.h"

#include "core/symtab.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "parser/decl_fixture.h"
#include "core/scope.h"

namespace zolt {
namespace {

class GetlenTest : public test::DeclTest {
protected:
    struct Read {
        int length = 0, count = 0;
    };
    // Lexes the list and reads the selector at its first "*".
    static Read read(std::string_view text) {
        lex(text);
        // Stops at the last token if there is no "*", so k stays within the statement.
        int k = 1;
        while (TKT.TKN[k] != NTIMES && k < TKT.MT) ++k;
        Read r;
        GETLEN(k, r.length, r.count);
        return r;
    }
    static void subroutine() {
        PSCOPE.CURUNIT = LKUPNM("S", 1, LK_ORDINARY, LK_DECLARE, 0);
        SYM.Kd[PSCOPE.CURUNIT] = KSUB;
    }
};

TEST_F(GetlenTest, ConstantsNamedConstantsAndAssumedLengths) {
    const int eight = LKUPNM("L8", 2, LK_ORDINARY, LK_DECLARE, 0);
    SYM.Kd[eight] = KCPARM;
    // A named constant holds the id of its value's constant, not the number 8 itself.
    SYM.Ptkd[eight] = static_cast<std::int16_t>(ECINT(8));
    struct Case {
        const char* text;
        int length;  // a value; LEN_ASSUMED; 0 nothing read
        int count;
        std::vector<int> messages;
    };
    // The count covers the selector from its "*" on: 2 for *20, where the (3) is left for the
    // caller, and 4 for *(*). A refused length gives -1; the variable N also brings message 697,
    // while 2.5 brings none.
    const Case cases[] = {
        {"NAME*20,B", 20, 2, {}},
        {"NAME*20(3)", 20, 2, {}},
        {"S*(*)", LEN_ASSUMED, 4, {}},
        {"A*L8", 8, 2, {}},
        {"A*2.5", 0, -1, {}},
        {"A*N", 0, -1, {697}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        startUnitMessages();
        const Read r = read(c.text);
        EXPECT_EQ(r.count, c.count);
        // A positive length is a constant's id and has to be decoded; the other results are
        // compared as they stand.
        if (c.length > 0) {
            ASSERT_GT(r.length, 0);
            EXPECT_EQ(ctValue(r.length), c.length);
        } else {
            EXPECT_EQ(r.length, c.length);
        }
        EXPECT_EQ(numbers(), c.messages);
    }
}

TEST_F(GetlenTest, AutomaticLengthsOnlyInProcedures) {
    EXPECT_EQ(read("A*N").count, -1);
    EXPECT_EQ(numbers(), std::vector<int>{697});
    startUnitMessages();
    OPT.VENDOREXT = true;
    read("A*N");
    EXPECT_EQ(MSG.NMSG, 0);
    // Switched off again, so that the silence that follows is due to the subroutine alone.
    OPT.VENDOREXT = false;
    subroutine();
    read("A*N");
    EXPECT_EQ(MSG.NMSG, 0);
    const Read r = read("S*(*)");
    EXPECT_EQ(r.length, LEN_ASSUMED);
}

}  // namespace
}  // namespace zolt
