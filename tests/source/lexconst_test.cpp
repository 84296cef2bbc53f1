// Constants of the lexer: numeric constants with kinds and signs, logical,
// Hollerith, typeless and character constants, with their texts, types and
// messages.
#include <string>
#include <vector>

#include "core/symtab.h"
#include "core/types.h"
#include "source/lexer_fixture.h"

namespace zolt {
namespace {

using test::con;
using test::id;
using test::op;
using test::Tok;

class LexConstTest : public test::LexTest {
protected:
    // A named constant with an integer value.
    static int parameter(std::string_view name, int value) {
        const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
        SYM.Kd[s] = KCPARM;
        SYM.Ty[s] = TINT;
        SYM.Ptkd[s] = static_cast<std::int16_t>(test::enterInteger(value));
        return s;
    }
};

// One constant alone: its text and type, no message.
struct Single {
    const char* text;
    const char* stored;
    int type;
};

TEST_F(LexConstTest, NumericConstants) {
    const Single cases[] = {
        {"1.5", "1.5", TREAL},       {"1.", "1.", TREAL},         {".5", ".5", TREAL},
        {"1.E5", "1.E5", TREAL},     {"1.E+5", "1.E+5", TREAL},   {"1E-5", "1E-5", TREAL},
        {"1.5E10", "1.5E10", TREAL}, {"1.D0", "1.D0", TDBLPR},    {"1.5d-3", "1.5d-3", TDBLPR},
        {"1.Q0", "1.Q0", TEXTND},    {"2Q1", "2Q1", TEXTND},      {"1.5_8", "1.5D0", TDBLPR},
        {"1.5_4", "1.5", TREAL},     {"1_2", "1", TINT2},       {"777B", "777B", TBOOL},
        {"3HABC", "3HABC", THLRTH},  {"3hA b", "3hA b", THLRTH},  {"2RAB", "2RAB", THLRTH},
        {"2LAB", "2LAB", THLRTH},    {".TRUE._4", ".TRUE.", TLOGIC}, {".T.", ".T.", TLOGIC},
        {".FALSE._1", ".FALSE.", TBIT}, {".F.", ".F.", TLOGIC},
    };
    for (const Single& c : cases) {
        const auto t = lex(c.text);
        ASSERT_EQ(t.size(), 1u) << c.text;
        EXPECT_EQ(t[0].code, NCONST) << c.text;
        EXPECT_EQ(constType(1), c.type) << c.text;
        EXPECT_EQ(test::constantText(TKT.TKP[1]), c.stored) << c.text;
        EXPECT_TRUE(ended()) << c.text;
    }
    EXPECT_EQ(messageCount(), 0);
    // An INTEGER constant is entered by its value; a kind changes only its type.
    EXPECT_EQ(lex("42"), (std::vector<Tok>{con("42")}));
    EXPECT_EQ(constType(1), TINT);
}

TEST_F(LexConstTest, PeriodAfterDigitsMayBeginAnOperator) {
    EXPECT_EQ(lex("1.EQ.2"), (std::vector<Tok>{con("1"), op(NEQ), con("2")}));
    EXPECT_EQ(lex("1.AND.X"), (std::vector<Tok>{con("1"), op(NAND), id("X")}));
    EXPECT_EQ(lex("1.5.GT.X"), (std::vector<Tok>{con("1.5"), op(NGT), id("X")}));
    EXPECT_EQ(lex("A.EQ.1.OR.B"), (std::vector<Tok>{id("A"), op(NEQ), con("1"), op(NOR), id("B")}));
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexConstTest, NamedKinds) {
    parameter("K8", 8);
    parameter("K0", 0);
    // Double precision by its kind: spelled with the D exponent.
    EXPECT_EQ(lex("1.5_K8")[0], con("1.5D0"));
    EXPECT_EQ(constType(1), TDBLPR);
    lex("1.5_K0");  // no value: the type stays
    EXPECT_EQ(constType(1), TREAL);
    lex("1.5_R");   // no named constant
    EXPECT_EQ(constType(1), TREAL);
    parameter("K2", 2);
    lex("7_K2");
    EXPECT_EQ(constType(1), TINT2);
    lex(".TRUE._K2");
    EXPECT_EQ(constType(1), THALF);
    EXPECT_EQ(messageCount(), 0);

    // A kind whose type is not INTEGER.
    lex("7_AK");
    EXPECT_FALSE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 654, ""), 1);
    OPT.VENDOREXT = true;
    test::holdMessages();
    RUN.PHASE = PHASE_PARSE;
    lex("7_AK");
    EXPECT_TRUE(ended());
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexConstTest, KindOnANonEExponent) {
    lex("1.5D0_8");
    EXPECT_FALSE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 658, ""), 1);
    OPT.VENDOREXT = true;
    test::holdMessages();
    RUN.PHASE = PHASE_PARSE;
    lex("1.5D0_8");
    EXPECT_TRUE(ended());
    EXPECT_EQ(constType(1), TDBLPR);
    EXPECT_EQ(test::constantText(TKT.TKP[1]), "1.5D0");
}

// A statement that gives one message: its number, insert and whether the
// scan still reaches its end.
struct Bad {
    const char* text;
    int number;
    const char* insert;
    bool ends;
};

TEST_F(LexConstTest, ConstantMessages) {
    const std::string h600 = "600H" + std::string(600, 'X');
    const Bad cases[] = {
        {"1.A5", 277, "", true},        // the letter is read as an exponent letter
        {"12X", 277, "", true},
        {"1.5A2", 277, "", true},
        {"0HX", 7, "", false},
        {"510HX", 7, "510", false},
        {"5HAB", 7, "5", false},        // the count runs past the statement
        {"1$", 12, "", false},
        {"1.$", 12, "", false},
        {"1.5E2$", 12, "", false},
        {"1_+", 4, "_", false},
        {".TRUE._+", 4, "_", false},
        {"'ABC", 3, "ABC", false},
        {"B'0101'", 657, "", false},
    };
    for (const Bad& b : cases) {
        test::holdMessages();
        RUN.PHASE = PHASE_PARSE;
        lex(b.text);
        EXPECT_EQ(MSG.NMSG, 1) << b.text;
        EXPECT_EQ(test::heldCount(MSG_S, b.number, b.insert), 1) << b.text;
        EXPECT_EQ(ended(), b.ends) << b.text;
    }
    test::holdMessages();
    RUN.PHASE = PHASE_PARSE;
    lex("X=" + h600);
    EXPECT_EQ(test::heldCount(MSG_S, 7, "600"), 1);
    EXPECT_EQ(lex("1.A5")[0], con("1.A5"));
    EXPECT_EQ(constType(1), TREAL);
}

TEST_F(LexConstTest, HollerithLimits) {
    const std::string text = "X=509H" + std::string(509, 'A');
    const auto t = lex(text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(constType(3), THLRTH);
    EXPECT_EQ(test::constantText(TKT.TKP[3]).size(), 3u + 1 + 509);
    EXPECT_EQ(messageCount(), 0);
    // The scan goes on after the counted characters.
    EXPECT_EQ(lex("2H,,+1"), (std::vector<Tok>{con("2H,,"), op(NPLUS), con("1")}));
}

TEST_F(LexConstTest, HollerithOnlyWhereTheReaderKeptOne) {
    // DO 360 HELIX = KLOW, KUPP: blanks removed, never a Hollerith 360H.
    EXPECT_EQ(lex("DO360HELIX=KLOW,KUPP", 6),
              (std::vector<Tok>{id("HELIX"), op(NEQUAL), id("KLOW"), op(NCOMMA), id("KUPP")}));
    EXPECT_EQ(lex("DO360HELIX=KLOW,KUPP", 3),
              (std::vector<Tok>{con("360"), id("HELIX"), op(NEQUAL), id("KLOW"), op(NCOMMA), id("KUPP")}));
    // The length of a type: REAL*8 HVAR and LOGICAL*4 LVAR.
    RUN.PHASE = PHASE_SPEC;
    EXPECT_EQ(lex("REAL*8HVAR", 5), (std::vector<Tok>{op(NTIMES), con("8"), id("HVAR")}));
    EXPECT_EQ(lex("LOGICAL*4LVAR", 8), (std::vector<Tok>{op(NTIMES), con("4"), id("LVAR")}));
    // After a repeat count between the slashes of DATA it is one.
    LEXC.DATAST = true;
    EXPECT_EQ(lex("DATAX/2*4HAB C/", 5),
              (std::vector<Tok>{id("X"), op(NDIVID), con("2"), op(NTIMES), con("4HAB C"), op(NDIVID)}));
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexConstTest, CharacterConstants) {
    EXPECT_EQ(lex("'IT''S'"), (std::vector<Tok>{con("IT'S")}));
    EXPECT_EQ(constType(1), TCHAR);
    EXPECT_EQ(lex("\"say \"\"hi\"\"\""), (std::vector<Tok>{con("say \"hi\"")}));
    EXPECT_EQ(lex("'A\"B'"), (std::vector<Tok>{con("A\"B")}));
    lex("''");
    EXPECT_EQ(TKT.TKN[1], NCONST);
    EXPECT_EQ(TKT.TKP[1], CT_BLANK);
    lex("' '");
    EXPECT_EQ(TKT.TKP[1], CT_BLANK2);
    EXPECT_EQ(lex("NC'ABC'"), (std::vector<Tok>{con("ABC")}));
    EXPECT_EQ(constType(1), TNCHAR);
    EXPECT_EQ(lex("2_'ABC'"), (std::vector<Tok>{con("ABC")}));
    EXPECT_EQ(constType(1), GETLTY(TCHAR, 2));
    EXPECT_EQ(lex("A//'X'"), (std::vector<Tok>{id("A"), op(NCNCAT), con("X")}));
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexConstTest, NamedKindOfACharacterConstant) {
    parameter("KC", 1);
    EXPECT_EQ(lex("KC_'X'"), (std::vector<Tok>{con("X")}));
    EXPECT_EQ(constType(1), TCHAR);
    EXPECT_EQ(messageCount(), 0);
    // A negative kind: message 654, the constant is read all the same.
    parameter("KN", -1);
    EXPECT_EQ(lex("KN_'Y'"), (std::vector<Tok>{con("Y")}));
    EXPECT_TRUE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 654, ""), 1);
}

TEST_F(LexConstTest, TypelessConstants) {
    LEXC.DATAST = true;
    const Single cases[] = {
        {"B'0101'", "B'0101'", TBOOL}, {"O'17'", "O'17'", TBOOL},  {"Z'1F'", "Z'1F'", TBOOL},
        {"X'1F'", "X'1F'", TBOOL},     {"'1F'X", "'1F'X", TBOOL},  {"'17'O", "'17'O", TBOOL},
        {"Z\"FF\"", "Z\"FF\"", TBOOL},
    };
    for (const Single& c : cases) {
        const auto t = lex(c.text);
        ASSERT_EQ(t.size(), 1u) << c.text;
        EXPECT_EQ(test::constantText(TKT.TKP[1]), c.stored) << c.text;
        EXPECT_EQ(constType(1), c.type) << c.text;
    }
    EXPECT_EQ(messageCount(), 0);

    // Wrong digits: reported once, the constant still formed.
    const Bad bad[] = {{"B'0121'", 719, "", true}, {"O'18'", 720, "", true}, {"Z'1G'", 754, "", true}};
    for (const Bad& b : bad) {
        test::holdMessages();
        RUN.PHASE = PHASE_PARSE;
        EXPECT_EQ(lex(b.text)[0].code, NCONST) << b.text;
        EXPECT_EQ(MSG.NMSG, 1) << b.text;
        EXPECT_EQ(test::heldCount(MSG_S, b.number, b.insert), 1) << b.text;
        EXPECT_TRUE(ended()) << b.text;
    }
    // A lower-case letter before the quote is a name and a character constant.
    test::holdMessages();
    RUN.PHASE = PHASE_PARSE;
    LEXC.DATAST = false;
    EXPECT_EQ(lex("z'1F'"), (std::vector<Tok>{id("z"), con("1F")}));
}

TEST_F(LexConstTest, BozOutsideData) {
    lex("I=B'0101'");
    EXPECT_FALSE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 657, ""), 1);
    EXPECT_EQ(MSG.MSGBUF[1].value, symbol("I"));  // the lexer's current word
    // The extensions admit it anywhere.
    OPT.VENDOREXT = true;
    test::holdMessages();
    RUN.PHASE = PHASE_PARSE;
    EXPECT_EQ(lex("I=B'0101'")[2], con("B'0101'"));
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexConstTest, HexadecimalWithoutQuotes) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.DATAST = true;
    EXPECT_EQ(lex("DATAX/Z1F/", 5), (std::vector<Tok>{id("X"), op(NDIVID), con("Z1F"), op(NDIVID)}));
    EXPECT_EQ(constType(3), TBOOL);
    EXPECT_EQ(lex("DATAX/ZZ1/", 5), (std::vector<Tok>{id("X"), op(NDIVID), id("ZZ1"), op(NDIVID)}));
    // A named constant of that name stays a name.
    parameter("Z2A", 42);
    EXPECT_EQ(lex("DATAX/Z2A/", 5), (std::vector<Tok>{id("X"), op(NDIVID), id("Z2A"), op(NDIVID)}));
    // Outside the values, a name.
    EXPECT_EQ(lex("DATAZ1F/1/", 5), (std::vector<Tok>{id("Z1F"), op(NDIVID), con("1"), op(NDIVID)}));
    // The executable part needs the DATA flag.
    RUN.PHASE = PHASE_PARSE;
    LEXC.DATAST = false;
    EXPECT_EQ(lex("DATAX/Z1F/", 5)[2], id("Z1F"));
    // In a PARAMETER statement anywhere.
    LEXC.PARMST = true;
    EXPECT_EQ(lex("PARAMETER(M=ZFF)", 10)[3], con("ZFF"));
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexConstTest, OverlongTexts) {
    // Typeless text with its delimiters and letter past 3300 cells.
    lex("'" + std::string(3298, '1') + "'X");
    EXPECT_EQ(test::heldCount(MSG_S, 129, "LXLZ"), 1);
    // A character constant of more than 3300 characters.
    test::holdMessages();
    RUN.PHASE = PHASE_PARSE;
    lex("'" + std::string(3301, 'A') + "'");
    EXPECT_EQ(test::heldCount(MSG_S, 3, std::string(16, 'A')), 1);
    // 3300 are accepted.
    test::holdMessages();
    RUN.PHASE = PHASE_PARSE;
    lex("'" + std::string(3300, 'A') + "'");
    EXPECT_TRUE(ended());
    EXPECT_EQ(messageCount(), 0);
    // A digit string longer than the constant-text area.
    lex(std::string(3400, '1'));
    EXPECT_FALSE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 129, "LXLZ"), 1);
}

}  // namespace
}  // namespace zolt
