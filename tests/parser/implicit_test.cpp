// IMPLICIT statements: the implicit tables, the letter marks left in the
// token table, retyped dummies and the messages of CHDTYP.
#include "parser/implicit.h"

#include "core/symbits.h"
#include "core/symtab.h"
#include "source/lexer.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "parser/decl_fixture.h"
#include "parser/typeselect.h"

namespace zolt {
namespace {

// Runs CHDTYP on one statement and reads the outcome by letter, from the implicit tables and from
// the marks it leaves in the token table.
class ChdtypTest : public test::DeclTest {
protected:
    struct Result {
        bool special = false, none = false;
    };
    static Result implicit(std::string_view text) {
        declaration(text);
        Result r;
        CHDTYP(r.special, r.none);
        return r;
    }
    // Letters are numbered from 1: A is 1 and Z is 26.
    static int cls(char c) { return c - 'A' + 1; }
    static int type(char c) { return SYM.IMPTYA[cls(c)]; }
    // A pointer of -1 means that the statement left the letter untouched.
    static bool marked(char c) { return TKT.TKP[cls(c)] != -1; }
};

TEST_F(ChdtypTest, TypesRangesAndMarks) {
    implicit("IMPLICITREAL(A-H),INTEGER(I-N)");
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(type('A'), TREAL);
    EXPECT_EQ(type('H'), TREAL);
    EXPECT_EQ(type('I'), TINT);
    EXPECT_EQ(type('N'), TINT);
    EXPECT_TRUE(marked('C'));
    EXPECT_FALSE(marked('Z'));
    // The token cell of a marked letter holds its new type.
    EXPECT_EQ(TKT.TKN[cls('B')], TREAL);

    implicit("IMPLICITDOUBLEPRECISION(D),COMPLEX*16(Z)");
    EXPECT_EQ(type('D'), TDBLPR);
    EXPECT_EQ(type('Z'), TDBLCX);
    implicit("IMPLICITINTEGER(KIND=2)(P-Q)");
    // The kind selector picks the type, so KIND=2 gives TINT2, and KINDSPEC records that a
    // selector was used.
    EXPECT_EQ(type('P'), TINT2);
    EXPECT_TRUE(PRS.KINDSPEC);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(ChdtypTest, BadStatements) {
    struct Case {
        const char* text;
        // Each letter lies where a wrongly accepted statement could retype it: B is inside the
        // reversed range H-A.
        char letter;  // its type must stay REAL
    };
    const Case cases[] = {
        {"IMPLICITREAL(H-A)", 'B'},
        {"IMPLICITNONEX", 'X'},
        {"IMPLICITTYPE(_P)(P)", 'P'},
        {"IMPLICITFOO(A)", 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        startUnitMessages();
        implicit(c.text);
        // Exactly one message may come, and no other number beside it.
        EXPECT_EQ(numbers(), std::vector<int>{526});
        EXPECT_EQ(type(c.letter), TREAL);
    }
    // A range of one letter is reported and still sets its letter.
    startUnitMessages();
    implicit("IMPLICITINTEGER(A-A)");
    EXPECT_EQ(numbers(), std::vector<int>{526});
    EXPECT_EQ(type('A'), TINT);
}

TEST_F(ChdtypTest, NoneStorageAndDerivedTypes) {
    const Result r = implicit("IMPLICITNONE");
    // NONE sets both flags; the TYPE(POINT) statement further down sets special alone.
    EXPECT_TRUE(r.none && r.special);
    EXPECT_EQ(type('Q'), IMPLICIT_NONE_TYPE);

    implicit("IMPLICITSTATIC(A-H)");
    // A storage class goes into IMPST instead of the type table, and a statement with nothing else
    // leaves all letters unmarked.
    EXPECT_EQ(SYM.IMPST[cls('C')], 3);
    for (int c = 1; c <= NCLASS; ++c) EXPECT_EQ(TKT.TKP[c], -1) << c;

    implicit("IMPLICITAUTOMATIC(A),REAL(B)");
    EXPECT_EQ(SYM.IMPST[cls('A')], 10);
    // Here the letter with the storage class is marked, unlike in the STATIC statement above.
    EXPECT_TRUE(marked('A'));
    EXPECT_EQ(type('B'), TREAL);

    const Result t = implicit("IMPLICITTYPE(POINT)(P)");
    EXPECT_TRUE(t.special);
    EXPECT_FALSE(t.none);
    EXPECT_EQ(type('P'), TDERIV);
    // TDERIV alone does not tell which type is meant, so IMPLNA keeps the symbol of its name.
    EXPECT_EQ(symName(SYM.IMPLNA[cls('P')]), "POINT");
}

TEST_F(ChdtypTest, HeadingDummiesAreRetyped) {
    const int x = LKUPNM("X", 1, LK_ORDINARY, LK_DECLARE, 0);
    // Storage class 4 makes the symbol a dummy.
    SYM.St[x] = 4;
    const int y = LKUPNM("Y", 1, LK_ORDINARY, LK_DECLARE, 0);
    SYM.St[y] = 4;
    // Y counts as explicitly typed, so the later IMPLICIT must leave it REAL while X turns
    // INTEGER.
    setSymBit(2, y, BS2TYPED);
    SYM.HDRSYM = 2;
    implicit("IMPLICITINTEGER(X-Y)");
    EXPECT_EQ(SYM.Ty[x], TINT);
    EXPECT_EQ(SYM.Ty[y], TREAL);
}

}  // namespace
}  // namespace zolt
