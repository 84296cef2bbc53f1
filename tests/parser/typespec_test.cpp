// Type specifiers: the type, the characters taken, the statement marks,
// the CHARACTER length and the messages of FNDTYX.
#include "parser/typespec.h"

#include "core/tokens.h"
#include "parser/attrspec.h"
#include "parser/decl_fixture.h"

namespace zolt {
namespace {

// How the statement character length is expected: "" default 1, "*" the
// assumed length, else an integer value.
struct TypeCase {
    const char* text;
    int type;
    // Characters taken, counted from the start position: 9 for "INTEGER*2I". It is 0 where the
    // text is no type specifier, as in "REALX=1.0".
    int length;
    // Not the same as dcolon: "ALLOCATABLE::A(:)" sets this mark alone, while "REAL::X=1.0" sets
    // both.
    bool f90form;
    bool dcolon;
    const char* charlen;
    std::vector<int> messages;
    bool oldnew = false;  // the Fortran 77 to Fortran 90 direction
};

class FndtyxTest : public test::DeclTest {};

TEST_F(FndtyxTest, TypesLengthsAndMarks) {
    // The texts have no blanks, so the end of a keyword must be found from what follows it.
    // "REALIGN(10)" is REAL with an array IGN and takes 4 characters, but "REALIGNA(I)WITHT(I)" is
    // no type at all. A comma after a CHARACTER length is taken too: "CHARACTER*8,A" gives 12. In
    // "DOUBLEPRECISION*8D" the "*8" is reported and not taken, which leaves 15.
    const TypeCase cases[] = {
        {"INTEGER*2I", TINT2, 9, false, false, "", {}},
        {"INTEGER*04I", TINT, 10, false, false, "", {}},
        {"INTEGER*22I", 0, 0, false, false, "", {}},
        {"INTEGER*8K", TINT8, 9, false, false, "", {}},
        {"INTEGERI,J", TINT, 7, false, false, "", {}},
        {"REAL*16Q", TEXTND, 7, false, false, "", {}},
        {"REAL*6Q", 0, 0, false, false, "", {}},
        {"REALX=1.0", 0, 0, false, false, "", {}},
        {"REAL::X=1.0", TREAL, 6, true, true, "", {}},
        {"REAL,DIMENSION(10),SAVE::A", TREAL, 25, true, true, "", {}},
        {"REALIGN(10)", TREAL, 4, false, false, "", {}},
        {"REALIGNA(I)WITHT(I)", 0, 0, false, false, "", {}},
        {"DOUBLEX", TDBLPR, 6, false, false, "", {}},
        {"DOUBLEPRECISIONX", TDBLPR, 15, false, false, "", {}},
        {"DOUBLECOMPLEXZ", TDBLCX, 13, false, false, "", {}},
        {"DOUBLEPRECISION*8D", TDBLPR, 15, false, false, "", {111}},
        {"COMPLEX*32Z", TEXTCX, 10, false, false, "", {}},
        {"LOGICAL*8L", 0, 0, false, false, "", {}},
        {"LOGICAL*1L", TBIT, 9, false, false, "", {}},
        {"BYTEB", TBYTE, 4, false, false, "", {}},
        {"DIMENSIONA(10)", TYPE_ATTRONLY, 9, false, false, "", {}},
        {"ALLOCATABLE::A(:)", TYPE_ATTRONLY, 13, true, false, "", {}},
        {"INTENT(IN)X", TYPE_ATTRONLY, 10, true, false, "", {}},
        {"SAVEX", 0, 0, false, false, "", {}},
        {"CHARACTERX", TCHAR, 9, false, false, "", {}},
        {"CHARACTER*(*)S", TCHAR, 13, false, false, "*", {}},
        {"CHARACTER*8,A", TCHAR, 12, false, false, "8", {}},
        {"CHARACTER*NX", TCHAR, 10, false, false, "", {492}},
        {"CHARACTER(LEN=10,KIND=1)X", TCHAR, 24, false, false, "10", {}},
        {"CHARACTER(KIND=1,LEN=3)X", TCHAR, 23, false, false, "3", {}},
        {"CHARACTER(KIND=1,3)X", TCHAR, 19, false, false, "", {492}},
        {"TYPE(POINT)P", 0, 0, false, false, "", {}, true},
        {"TYPE(POINT)P", TDERIV, 11, false, false, "", {}},  // a specifier of a type named later
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.text);
        startUnitMessages();
        // Set for each case, since the two TYPE(POINT) cases have the same text and differ only in
        // this option.
        OPT.OLDNEWMODE = c.oldnew;
        declaration(c.text);
        // Copied before the call, to check below that FNDTYX leaves the statement keyword as it
        // was.
        const std::string keyword(STMT.keyword, 20);
        // Put back to the default so that a length read in an earlier case, such as 10, cannot be
        // taken for this one's.
        TSPW.CHARLEN = CT_INT_ONE;
        // No case expects a length of -1, so the 0 of a refused text must have been stored by the
        // call.
        int type = 0, length = -1;
        FNDTYX(1, type, length);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(TSPW.F90FORM, c.f90form);
        EXPECT_EQ(TSPW.DCOLON, c.dcolon);
        EXPECT_EQ(numbers(), c.messages);
        EXPECT_EQ(std::string(STMT.keyword, 20), keyword);
        const std::string want = c.charlen;
        if (want.empty()) {
            EXPECT_EQ(TSPW.CHARLEN, CT_INT_ONE);
        } else if (want == "*") {
            EXPECT_EQ(ctType(TSPW.CHARLEN), TCHAR);
            EXPECT_EQ(test::constantText(TSPW.CHARLEN), "*");
        } else {
            // Stops before ctValue is asked for the value of something that is not an integer
            // constant.
            ASSERT_TRUE(ctIsInt(TSPW.CHARLEN));
            EXPECT_EQ(ctValue(TSPW.CHARLEN), std::stoi(want));
        }
    }
}

TEST_F(FndtyxTest, AttributesOfTheStatementAreRead) {
    declaration("REAL,DIMENSION(10),SAVE::A,B(5)");
    int type = 0, length = 0;
    FNDTYX(1, type, length);
    EXPECT_TRUE(SATTR.SAVE);
    // DIMENSION(10) is written into the statement behind A, which has no bounds of its own; B
    // keeps its (5).
    EXPECT_EQ(text(), "REAL,DIMENSION(10),SAVE::A(10),B(5)");
    // The length, 25 here, must still point at the second colon after the text has been changed.
    EXPECT_EQ(charOf(STMT.TXT[length]), ':');
}

TEST_F(FndtyxTest, HeadingModeSetsNoMarks) {
    declaration("INTEGERFUNCTIONF(X)");
    // The type is also an input: -1 on entry asks for the reading of a function heading, where the
    // other tests pass 0.
    int type = -1, length = 0;
    FNDTYX(1, type, length);
    EXPECT_EQ(type, TINT);
    EXPECT_EQ(length, 7);
    declaration("RECURSIVEINTEGER*2FUNCTIONF(X)");
    // The first call has replaced the -1 by TINT, so it must be set again.
    type = -1;
    // RECURSIVE fills positions 1 to 9, so the type starts at 10. The length is counted from
    // there: "INTEGER*2" is 9.
    FNDTYX(10, type, length);
    EXPECT_EQ(type, TINT2);
    EXPECT_EQ(length, 9);
    EXPECT_FALSE(TSPW.F90FORM);
}

TEST_F(FndtyxTest, KindSelectors) {
    struct Case {
        const char* text;
        int type;
        std::vector<int> messages;
    };
    // The kind may be a plain number, follow KIND=, or come from an inquiry:
    // SELECTED_INT_KIND(R=3) selects the two-byte integer. When a kind cannot be used, the default
    // type is returned together with a message: 757 for INTEGER(16), and 467 for an empty
    // selector, a REAL value or a range of 25 digits.
    const Case cases[] = {
        {"INTEGER(KIND=2)I", TINT2, {}},
        {"INTEGER(8)I", TINT8, {}},
        {"INTEGER(KIND=8)I", TINT8, {}},
        {"INTEGER(16)I", TINT, {757}},
        {"REAL(KIND=8)X", TDBLPR, {}},
        {"REAL(8)::X", TDBLPR, {}},
        {"COMPLEX(KIND=4)Z", TCMPLX, {}},
        {"COMPLEX(8)Z", TDBLCX, {}},
        {"LOGICAL(1)L", TBIT, {}},
        {"INTEGER(SELECTED_INT_KIND(25))::K", TINT, {467}},
        {"INTEGER(SELECTED_INT_KIND(R=3))::K", TINT2, {}},
        {"REAL(SELECTED_REAL_KIND(P=12))::X", TDBLPR, {}},
        {"REAL(SELECTED_REAL_KIND(R=200))::X", TREAL, {}},
        {"REAL(KIND(0.0D0))::X", TDBLPR, {}},
        {"INTEGER()I", TINT, {467}},
        {"REAL(2.5)X", TREAL, {467}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared before the statement is loaded, so that the numbers compared below belong to
        // this case alone.
        startUnitMessages();
        declaration(c.text);
        int type = 0, length = 0;
        FNDTYX(1, type, length);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(numbers(), c.messages);
    }
}

}  // namespace
}  // namespace zolt
