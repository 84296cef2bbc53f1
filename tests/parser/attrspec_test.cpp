// Attribute lists: the words ATTRBT sets, its messages and the position it
// returns; DIMPRO's copies of a DIMENSION declarator.
#include "parser/attrspec.h"

#include "core/symtab.h"
#include "core/tokens.h"
#include "parser/decl_fixture.h"
#include "core/scope.h"
#include "core/unitflags.h"

namespace zolt {
namespace {

class AttrbtTest : public test::DeclTest {
protected:
    // Reads the list after the first "," and returns the position.
    static int readList(std::string_view text) {
        declaration(text);
        // find counts from 0 and statement positions from 1, so adding 2 gives the character after
        // the comma: in "REAL,SAVE" the comma is at index 4 and reading starts at 6.
        int p = static_cast<int>(text.find(',')) + 2;
        ATTRBT(p);
        return p;
    }
    // Makes M the current unit as a module, the scope in which PUBLIC and PRIVATE raise no
    // message.
    static void module() {
        PSCOPE.CURUNIT = LKUPNM("M", 1, LK_ORDINARY, LK_DECLARE, 0);
        SYM.Kd[PSCOPE.CURUNIT] = KMODULE;
    }
};

TEST_F(AttrbtTest, ConflictsAreCheckedFromTheAttributeRead) {
    struct Case {
        const char* text;
        const char* insert;  // "" for none
    };
    // The check belongs to the attribute read second, so order matters: EXTERNAL after TARGET
    // conflicts, TARGET after EXTERNAL does not. The insert names the earlier attribute first and
    // is cut to 16 characters, as in "ALLOCATABLE/POIN".
    const Case cases[] = {
        {"INTEGER,POINTER,ALLOCATABLE::P", "POINTER/ALLOCATA"},
        {"INTEGER,ALLOCATABLE,POINTER::P", "ALLOCATABLE/POIN"},
        {"REAL,TARGET,EXTERNAL::F", "TARGET/EXTERNAL"},
        {"REAL,EXTERNAL,TARGET::F", ""},
        {"REAL,DIMENSION(2),INTRINSIC::F", "DIMENSION/INTRIN"},
        {"REAL,PARAMETER,POINTER::X", "PARAMETER/POITNE"},
        {"REAL,OPTIONAL,SAVE::X", "OPTIONAL/SAVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        startUnitMessages();
        declaration(c.text);
        const int start = std::string_view(c.text).find(',') + 2;
        int p = start;
        ATTRBT(p);
        if (*c.insert == '\0') {
            EXPECT_EQ(MSG.NMSG, 0);
            // A list read to its end leaves the position on a colon of the "::".
            EXPECT_EQ(stmtCharAt(p), ':');
        } else {
            ASSERT_EQ(numbers(), std::vector<int>{520});
            EXPECT_EQ(insertOf(1), c.insert);
            // After a conflict the position is back where the caller started, which tells it apart
            // from a completed list.
            EXPECT_EQ(p, start);
        }
    }
    // The conflicting attribute is not set, the earlier ones stay.
    startUnitMessages();
    readList("REAL,POINTER,ALLOCATABLE::P");
    EXPECT_TRUE(SATTR.POINTER);
    EXPECT_FALSE(SATTR.ALLOCATABLE);
}

TEST_F(AttrbtTest, RepeatsUnknownsAndScopes) {
    // A repeated SAVE is reported, but reading goes on to the "::".
    EXPECT_EQ(stmtCharAt(readList("REAL,SAVE,SAVE::X")), ':');
    EXPECT_EQ(numbers(), std::vector<int>{515});
    EXPECT_EQ(insertOf(1), "SAVE");
    EXPECT_TRUE(SATTR.SAVE);

    startUnitMessages();
    module();
    // A repeated PRIVATE ends the reading instead: the position is still the start, 6, and the
    // SAVE after it is not set.
    EXPECT_EQ(readList("REAL,PRIVATE,PRIVATE,SAVE::X"), 6);
    EXPECT_EQ(numbers(), std::vector<int>{515});
    EXPECT_FALSE(SATTR.SAVE);

    startUnitMessages();
    // An unknown word is reported and passed over, so the SAVE behind it still counts.
    readList("REAL,FOO,SAVE::X");
    EXPECT_EQ(numbers(), std::vector<int>{524});
    EXPECT_TRUE(SATTR.SAVE);

    startUnitMessages();
    readList("REAL,SAVE,FOO::X");
    EXPECT_EQ(numbers(), std::vector<int>{524});

    startUnitMessages();
    PSCOPE.CURUNIT = 0;
    readList("REAL,PUBLIC::X");
    EXPECT_EQ(numbers(), std::vector<int>{469});
    // The message does not hold the attribute back; PUBLIC is set although the unit is no module.
    EXPECT_TRUE(SATTR.PUBLIC);

    startUnitMessages();
    module();
    readList("REAL,PUBLIC::X");
    EXPECT_EQ(MSG.NMSG, 0);

    startUnitMessages();
    PUF.BLKDATA = true;
    readList("REAL,EXTERNAL::F");
    EXPECT_EQ(numbers(), std::vector<int>{734});
    // EXTERNAL in a block data unit is likewise reported and still set.
    EXPECT_TRUE(SATTR.EXTERNAL);
}

TEST_F(AttrbtTest, IntentForms) {
    readList("INTEGER,INTENT(INOUT)::N");
    EXPECT_EQ(SATTR.INTENT, INTENT_INOUT);
    readList("INTEGER,INTENT(IO)::N");
    // IO is no known intent. The value is 0, not the INOUT of the list before, and no message is
    // raised.
    EXPECT_EQ(SATTR.INTENT, 0);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(AttrbtTest, AttributeStatementTest) {
    declaration("SAVEX=1");
    int p = 1;
    ATTRBT(p);
    // The text begins with the letters of SAVE but is an assignment; position 0 tells the caller
    // that no attribute was read.
    EXPECT_EQ(p, 0);
    EXPECT_FALSE(SATTR.SAVE);

    declaration("ALLOCATABLE::A(:)");
    p = 1;
    ATTRBT(p);
    EXPECT_TRUE(SATTR.ALLOCATABLE);
    // ALLOCATABLE fills positions 1 to 11 and the colons 12 and 13, so the position rests on the
    // second colon, just before A.
    EXPECT_EQ(p, 13);
}

TEST_F(AttrbtTest, DimensionCopies) {
    struct Case {
        const char* text;
        const char* result;
    };
    // The bounds are copied behind each name that has none of its own, ahead of any initial value.
    // Commas inside parentheses or between slashes do not start a new name, and without "::" the
    // text stays as it was.
    const Case cases[] = {
        {"REAL,DIMENSION(10)::A,B(5),C", "REAL,DIMENSION(10)::A(10),B(5),C(10)"},
        {"REAL,DIMENSION(2)::X=(/1.0,2.0/),Y/3.0,4.0/", "REAL,DIMENSION(2)::X(2)=(/1.0,2.0/),Y(2)/3.0,4.0/"},
        {"REAL,DIMENSION(10)A", "REAL,DIMENSION(10)A"},
        {"REAL,DIMENSION(10)::B(MAX(1,N),2),C", "REAL,DIMENSION(10)::B(MAX(1,N),2),C(10)"},
        {"REAL,DIMENSION(3)::S=F(1,2),T", "REAL,DIMENSION(3)::S(3)=F(1,2),T(3)"},
    };
    for (const Case& c : cases) {
        declaration(c.text);
        int p = 6;
        ATTRBT(p);
        EXPECT_EQ(text(), c.result);
        EXPECT_EQ(MSG.NMSG, 0) << c.text;
    }
    startUnitMessages();
    // The DIMENSION parenthesis is never closed, so there is no complete declarator to copy.
    declaration("REAL,DIMENSION(10::A");
    int p = 6;
    ATTRBT(p);
    EXPECT_EQ(numbers(), std::vector<int>{10});
}

}  // namespace
}  // namespace zolt
