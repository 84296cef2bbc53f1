// The lexer's token loop: operators and punctuation, dotted words, the end
// of the scan, the token table's capacity, the context words and the
// token dump.
#include "source/lexer.h"

#include <string>
#include <vector>

#include "core/listing.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "source/lexer_fixture.h"
#include "core/sftb.h"
#include "core/scope.h"

namespace zolt {
namespace {

using test::con;
using test::id;
using test::op;
using test::Tok;

class LexerTest : public test::LexTest {};

struct Case {
    const char* text;
    std::vector<Tok> tokens;
};

TEST_F(LexerTest, OperatorsAndPunctuation) {
    const Case cases[] = {
        {"A.EQ.B", {id("A"), op(NEQ), id("B")}},
        {"A==B", {id("A"), op(NEQ), id("B")}},
        {"A.NE.B", {id("A"), op(NNE), id("B")}},
        {"A/=B", {id("A"), op(NNE), id("B")}},
        {"A<>B", {id("A"), op(NNE), id("B")}},
        {"A.LT.B<C", {id("A"), op(NLT), id("B"), op(NLT), id("C")}},
        {"A.LE.B<=C", {id("A"), op(NLE), id("B"), op(NLE), id("C")}},
        {"A.GT.B>C", {id("A"), op(NGT), id("B"), op(NGT), id("C")}},
        {"A.GE.B>=C", {id("A"), op(NGE), id("B"), op(NGE), id("C")}},
        {".NOT.A.AND.B.OR.C", {op(NNOT), id("A"), op(NAND), id("B"), op(NOR), id("C")}},
        {"A.EQV.B.NEQV.C.XOR.D", {id("A"), op(NEQV), id("B"), op(NNEQV), id("C"), op(NNEQV), id("D")}},
        {"A//B", {id("A"), op(NCNCAT), id("B")}},
        {"A**B*C/D", {id("A"), op(NEXPON), id("B"), op(NTIMES), id("C"), op(NDIVID), id("D")}},
        {"A+B-C", {id("A"), op(NPLUS), id("B"), op(NMINUS), id("C")}},
        {"P=>Q", {id("P"), op(NPOINT), id("Q")}},
        {"X=(/1,2/)", {id("X"), op(NEQUAL), op(TK_LCONS), con("1"), op(NCOMMA), con("2"), op(TK_RCONS)}},
        {"A(1:N)", {id("A"), op(NLPRN), con("1"), op(NCOLON), id("N"), op(NRPRN)}},
        {"CALLS(A,&100)", {id("CALLS"), op(NLPRN), id("A"), op(NCOMMA), op(TK_AMPER), con("100"), op(NRPRN)}},
        {"A$", {id("A$")}},
        {"$", {op(NDLSGN)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lex(c.text), c.tokens) << c.text;
        EXPECT_TRUE(ended()) << c.text;
    }
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexerTest, SignsAreUnaryOrBinaryByWhatPrecedes) {
    const Case cases[] = {
        {"A-1", {id("A"), op(NMINUS), con("1")}},
        {"-1", {con("-1")}},
        {"X*-1", {id("X"), op(NTIMES), con("-1")}},
        {"-2**2", {op(NUMNUS), con("2"), op(NEXPON), con("2")}},
        {"(-5)", {op(NLPRN), op(NUMNUS), con("5"), op(NRPRN)}},
        {"A(-5)", {id("A"), op(NLPRN), op(NUMNUS), con("5"), op(NRPRN)}},
        {"A(1,-5)", {id("A"), op(NLPRN), con("1"), op(NCOMMA), con("-5"), op(NRPRN)}},
        {"-2.0*X", {op(NUMNUS), con("2.0"), op(NTIMES), id("X")}},
        {"-2.0/X", {op(NUMNUS), con("2.0"), op(NDIVID), id("X")}},
        {"-2.0+X", {con("-2.0"), op(NPLUS), id("X")}},
        {"-2*X", {con("-2"), op(NTIMES), id("X")}},
        {"-.5", {con("-.5")}},
        {"-A", {op(NUMNUS), id("A")}},
        {"+1", {op(NUPLUS), con("1")}},
        {"A*+1", {id("A"), op(NTIMES), op(NUPLUS), con("1")}},
        {"(A)+1", {op(NLPRN), id("A"), op(NRPRN), op(NPLUS), con("1")}},
        {"(/1/)-1", {op(TK_LCONS), con("1"), op(TK_RCONS), op(NMINUS), con("1")}},
    };
    for (const Case& c : cases) EXPECT_EQ(lex(c.text), c.tokens) << c.text;
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexerTest, PlusAfterARepeatCountOfData) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.DATAST = true;
    EXPECT_EQ(lex("DATAX/3*+1/", 5),
              (std::vector<Tok>{id("X"), op(NDIVID), con("3"), op(NTIMES), op(NUPLUS), con("1"), op(NDIVID)}));
}

TEST_F(LexerTest, NegativeStartStopsAtTheClosingParenthesis) {
    // IF(A.GT.0)X=1 from just after "IF(".
    EXPECT_EQ(lex("IF(A.GT.0)X=1", -4), (std::vector<Tok>{id("A"), op(NGT), con("0")}));
    EXPECT_TRUE(ended());
    EXPECT_EQ(TKT.LXSTOP, 10);
    // Inner parentheses are tokens; ELSE IF starts at 8.
    EXPECT_EQ(lex("ELSEIF((A))THEN", -8), (std::vector<Tok>{op(NLPRN), id("A"), op(NRPRN)}));
    EXPECT_EQ(TKT.LXSTOP, 11);
    // A positive start reads on.
    EXPECT_EQ(lex("A)+B", 1), (std::vector<Tok>{id("A"), op(NRPRN), op(NPLUS), id("B")}));
    EXPECT_EQ(TKT.LXSTOP, 5);
}

TEST_F(LexerTest, EndOfTheScan) {
    lex("A", 5);
    EXPECT_EQ(TKT.MT, 1);
    EXPECT_EQ(TKT.TKN[1], NEOL);
    EXPECT_EQ(TKT.TKP[1], 0);

    // A backslash ends the statement without a message.
    EXPECT_EQ(lex("A=B\\C#"), (std::vector<Tok>{id("A"), op(NEQUAL), id("B")}));
    EXPECT_TRUE(ended());
    EXPECT_EQ(TKT.LXSTOP, 4);
    EXPECT_EQ(messageCount(), 0);

    // A statement ending in a component separator has no NEOL.
    lex("X%");
    EXPECT_FALSE(ended());
    EXPECT_TRUE(test::held(12, " "));
}

TEST_F(LexerTest, TheScanEndsAtTheFirstEndMarkWhereverItLies) {
    // One-letter names joined by "+", cut by a mark at each "+" in turn;
    // the cells after the mark are never read.
    const std::string text = "A+B+C+D+E+F+G+H+I+J+K+L";
    for (const Cell mark : {EOS_MARK, EOI_MARK}) {
        for (int at = 2; at <= static_cast<int>(text.size()); at += 2) {
            statement(text);
            STMT.TXT[at] = mark;
            RUN.GIVEUP = false;
            LXANLZ(1);
            ASSERT_TRUE(ended()) << at;
            EXPECT_EQ(TKT.MT, at) << at;
            EXPECT_EQ(TKT.LXSTOP, at) << at;
            EXPECT_EQ(tok(at - 1), id(std::string(1, text[static_cast<std::size_t>(at - 2)]))) << at;
        }
    }
}

TEST_F(LexerTest, IllegalCharacters) {
    struct Bad {
        const char* text;
        int number;
        const char* insert;
    };
    const Bad cases[] = {
        {"A=B#C", 4, "#"}, {"A=B;C", 4, ";"}, {"A=B?", 4, "?"}, {"A=B!", 4, "!"},
        {"A=[1]", 4, "["}, {"A=_B", 249, "_"}, {"A=B@", 4, "@"},
    };
    for (const Bad& b : cases) {
        test::holdMessages();
        RUN.PHASE = PHASE_PARSE;
        lex(b.text);
        EXPECT_FALSE(ended()) << b.text;
        EXPECT_EQ(MSG.NMSG, 1) << b.text;
        EXPECT_EQ(test::heldCount(MSG_S, b.number, b.insert), 1) << b.text;
        EXPECT_TRUE(RUN.GIVEUP);
        EXPECT_TRUE(RUN.SYNERR);
    }
}

TEST_F(LexerTest, BracketsAreConstructorsWithTheExtension) {
    OPT.EXTF77 = true;
    EXPECT_EQ(lex("X=[1,2]"), (std::vector<Tok>{id("X"), op(NEQUAL), op(TK_LCONS), con("1"), op(NCOMMA), con("2"),
                                                op(TK_RCONS)}));
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexerTest, DottedWords) {
    // A word that is no operator, and a component followed by a subscript,
    // are separators; the letters are read again as a name.
    EXPECT_EQ(lex("A.E.B"), (std::vector<Tok>{id("A"), op(TK_COMPSEL), id("E"), op(TK_COMPSEL), id("B")}));
    EXPECT_EQ(lex("R.F(1)"), (std::vector<Tok>{id("R"), op(TK_COMPSEL), id("F"), op(NLPRN), con("1"), op(NRPRN)}));
    EXPECT_EQ(lex("X%Y"), (std::vector<Tok>{id("X"), op(TK_COMPSEL), id("Y")}));
    EXPECT_EQ(lex("S.G"), (std::vector<Tok>{id("S"), op(TK_COMPSEL), id("G")}));
    // Only the whole word matches: .EQV. is not .EQ. followed by V.
    EXPECT_EQ(lex("A.EQV.B")[1], op(NEQV));
    EXPECT_EQ(lex("A.NEQV.B")[1], op(NNEQV));
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexerTest, DefinedOperators) {
    const int binary = LKUPNM(".CROSS.", 7, LK_ORDINARY, LK_DECLARE, 0);
    const int either = LKUPNM(".PLUS.", 6, LK_ORDINARY, LK_DECLARE, 0);
    SYM.Kd[binary] = SYM.Kd[either] = 18;
    SYM.Args[binary] = 2;
    EXPECT_EQ(lex("A.CROSS.B"), (std::vector<Tok>{id("A"), {TK_BINDEFOP, ".CROSS."}, id("B")}));
    EXPECT_EQ(TKT.TKP[2], binary);
    EXPECT_EQ(lex(".CROSS.B")[0], (Tok{TK_BINDEFOP, ".CROSS."}));
    // Without an operand count, binary after an operand or ")".
    EXPECT_EQ(lex("A.PLUS.B")[1], (Tok{TK_BINDEFOP, ".PLUS."}));
    EXPECT_EQ(lex("(A).PLUS.B")[3], (Tok{TK_BINDEFOP, ".PLUS."}));
    EXPECT_EQ(lex(".PLUS.B")[0], (Tok{TK_UNDEFOP, ".PLUS."}));
    SYM.Args[either] = 1;
    EXPECT_EQ(lex("A.PLUS.B")[1], (Tok{TK_UNDEFOP, ".PLUS."}));
    EXPECT_EQ(messageCount(), 0);

    // A name of another kind between periods.
    LKUPNM(".FOO.", 5, LK_ORDINARY, LK_DECLARE, 0);
    lex("A.FOO.B");
    EXPECT_FALSE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 8, "FOO"), 1);
}

TEST_F(LexerTest, UnknownDottedWordInTheFortran90ToFortran77Direction) {
    OPT.NEWOLDMODE = true;
    lex("A.FOO.B");
    EXPECT_EQ(test::heldCount(MSG_S, 8, "FOO"), 1);
    EXPECT_FALSE(ended());
}

TEST_F(LexerTest, PeriodAtTheEndOfATextWithoutEndMark) {
    // Texts built by callers may lack the end mark.
    statement("A.");
    STMT.NT -= 1;
    LXANLZ(1);
    EXPECT_TRUE(test::held(242, " "));

    test::holdMessages();
    statement("A.B");
    STMT.NT -= 1;
    RUN.GIVEUP = false;
    LXANLZ(1);
    EXPECT_EQ(test::heldCount(MSG_S, 8, "B"), 1);
}

TEST_F(LexerTest, CaseSensitiveModeStillKnowsOperatorsAndLogicalConstants) {
    OPT.KEEPCASE = true;
    EXPECT_EQ(lex("a.eq.b"), (std::vector<Tok>{id("a"), op(NEQ), id("b")}));
    EXPECT_EQ(lex("A.EQ.B"), (std::vector<Tok>{id("A"), op(NEQ), id("B")}));
    EXPECT_EQ(lex("a.Xor.b")[1], op(NNEQV));
    EXPECT_EQ(lex(".not.x.and.y"), (std::vector<Tok>{op(NNOT), id("x"), op(NAND), id("y")}));
    EXPECT_EQ(lex("x.eqv..true.")[2], con(".true."));
    EXPECT_EQ(constType(3), TLOGIC);
    EXPECT_EQ(lex(".TRUE.")[0], con(".TRUE."));
    EXPECT_EQ(TKT.TKP[1], CT_TRUE);
    EXPECT_EQ(lex(".f.")[0], con(".f."));
    EXPECT_EQ(messageCount(), 0);

    // Without the mode only upper-case words are operators.
    OPT.KEEPCASE = false;
    EXPECT_EQ(lex("a.eq.b"), (std::vector<Tok>{id("a"), op(TK_COMPSEL), id("eq"), op(TK_COMPSEL), id("b")}));
}

TEST_F(LexerTest, TokenTableHolds2500Tokens) {
    // (1,1,...,1 without its closing parenthesis: 2500 tokens.
    std::string text = "(1";
    for (int k = 0; k < 1249; ++k) text += ",1";
    lex(text);
    EXPECT_TRUE(ended());
    EXPECT_EQ(TKT.MT, TKT_MAX);
    EXPECT_EQ(messageCount(), 0);

    // One token more.
    lex(text + ",");
    EXPECT_FALSE(ended());
    EXPECT_EQ(TKT.MT, TKT_MAX);
    EXPECT_EQ(TKT.TKN[TKT_MAX], NCOMMA);
    EXPECT_EQ(test::heldCount(MSG_S, 129, "LXLZ"), 1);
}

TEST_F(LexerTest, SplitSignAtTheLastSlotStaysInsideTheTable) {
    // 2500 tokens, then -2**2: the unary minus takes the last slot and its
    // constant finds none.
    std::string text = "(1";
    for (int k = 0; k < 1248; ++k) text += ",1";
    text += ",(-2**2";
    lex(text);
    EXPECT_FALSE(ended());
    EXPECT_EQ(TKT.MT, TKT_MAX);
    EXPECT_EQ(TKT.TKN[TKT_MAX - 1], NLPRN);
    EXPECT_EQ(TKT.TKN[TKT_MAX], NUMNUS);
    EXPECT_EQ(test::heldCount(MSG_S, 129, "LXLZ"), 1);
}

TEST_F(LexerTest, DeepNestingAndLongDottedWords) {
    // Parentheses beyond the 50 levels of the kind stack.
    const std::string deep = std::string(60, '(') + "/1/" + std::string(60, ')');
    const auto t = lex(deep);
    EXPECT_TRUE(ended());
    EXPECT_EQ(t.size(), 59u + 1 + 1 + 1 + 59);
    EXPECT_EQ(t[59], op(TK_LCONS));
    EXPECT_EQ(messageCount(), 0);
    // A dotted word longer than the 250 name cells.
    lex("A." + std::string(251, 'W') + ".B");
    EXPECT_FALSE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 8, std::string(16, 'W')), 1);
}

TEST_F(LexerTest, EqualsMarksTheControlVariableOfAnImpliedDo) {
    lex("(A(I),I=1,3)");
    const int i = symbol("I");
    ASSERT_GT(i, 0);
    EXPECT_TRUE(symBit(5, i, BS5IMPDO));
    EXPECT_FALSE(symBit(5, symbol("A"), BS5IMPDO));
    // Not at depth 0.
    lex("J=1");
    EXPECT_FALSE(symBit(5, symbol("J"), BS5IMPDO));
}

TEST_F(LexerTest, IoKeywordFlagEndsWithTheControlList) {
    LEXC.IOKEY = true;
    lex("READ(6,FMT=100)X", 5);
    EXPECT_FALSE(LEXC.IOKEY);
    LEXC.IOKEY = true;
    lex("READ(6", 5);
    EXPECT_TRUE(LEXC.IOKEY);
}

TEST_F(LexerTest, SpecificationPartDeclaresOrReferences) {
    RUN.PHASE = PHASE_SPEC;
    // N and X exist in the unit's block; the statement is in block 1, so a
    // declaration makes a new symbol and a reference finds the old one.
    const int n = LKUPNM("N", 1, LK_ORDINARY, LK_DECLARE, 0);
    const int x = LKUPNM("X", 1, LK_ORDINARY, LK_DECLARE, 0);
    const int y = LKUPNM("Y", 1, LK_ORDINARY, LK_DECLARE, 0);
    SYM.CURBLK = 1;

    // CHARACTER*(N) X: N inside the length is referenced, X after it declared.
    lex("CHARACTER*(N)X", 10);
    EXPECT_EQ(TKT.TKP[3], n);
    EXPECT_NE(TKT.TKP[5], x);
    EXPECT_EQ(SYM.Block[TKT.TKP[5]], 1);

    // With the reference-only flag every name is a reference.
    LEXC.REFONLY = true;
    lex("SAVEY", 5);
    EXPECT_EQ(TKT.TKP[1], y);
}

TEST_F(LexerTest, InitialValueEndsAtTheComma) {
    RUN.PHASE = PHASE_SPEC;
    const int b = LKUPNM("B", 1, LK_ORDINARY, LK_DECLARE, 0);
    const int c = LKUPNM("C", 1, LK_ORDINARY, LK_DECLARE, 0);
    SYM.CURBLK = 1;
    // REAL :: A = C, B: C is a reference, B is declared again.
    lex("REAL::A=C,B", 7);
    EXPECT_EQ(TKT.TKP[3], c);
    EXPECT_NE(TKT.TKP[5], b);
    EXPECT_EQ(SYM.Block[TKT.TKP[5]], 1);
}

TEST_F(LexerTest, StatementFunctionDummiesHaveABlockOfTheirOwn) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.REFONLY = true;
    const int x = LKUPNM("X", 1, LK_ORDINARY, LK_DECLARE, 0);
    lex("F(X)=X+Y");
    ASSERT_TRUE(ended());
    const int dummy = TKT.TKP[3];
    EXPECT_NE(dummy, x);
    EXPECT_EQ(SYM.Block[dummy], 1);
    EXPECT_EQ(TKT.TKP[6], dummy);                  // X in the body: the dummy
    EXPECT_EQ(SYM.Block[TKT.TKP[8]], 0);           // Y: the enclosing block
    EXPECT_EQ(SYM.CURBLK, 0);
    EXPECT_EQ(symbol("X"), x);                     // the dummy has left the chains

    // No statement function without the reference-only flag, or for an array.
    LEXC.REFONLY = false;
    lex("G(X)=X");
    EXPECT_EQ(TKT.TKP[3], x);
    LEXC.REFONLY = true;
    const int h = LKUPNM("H", 1, LK_ORDINARY, LK_DECLARE, 0);
    SYM.Kd[h] = KARRAY;
    lex("H(X)=X");
    EXPECT_EQ(TKT.TKP[3], x);
}

TEST_F(LexerTest, ComponentSeparatorSetsTheStructure) {
    // Type T with the component C; V of type T, completed at its first
    // reference in the executable part.
    const int t = LKUPNM("T", 1, LK_ORDINARY, LK_DECLARE, 0);
    const int v = LKUPNM("V", 1, LK_ORDINARY, LK_DECLARE, 0);
    const int comp = LKUPNM("C", 1, LK_COMPONENT, LK_DECLARE, 0);
    const int tok[2] = {0, 0};
    const int pnt[2] = {0, comp};
    SYM.Kd[t] = KSTRUC;
    SYM.Ty[t] = TDERIV;
    SYM.Dlen[t] = static_cast<std::int16_t>(SFTADD(1, tok, pnt));
    SYM.Ty[v] = TDERIV;
    SYM.Strcu[v] = t;
    lex("V%C=1");
    ASSERT_TRUE(ended());
    EXPECT_EQ(SYM.Dlen[v], SYM.Dlen[t]);
    EXPECT_TRUE(symBit(2, v, BS2NDDCL));
    EXPECT_EQ(SYM.CURSTR, v);
    EXPECT_EQ(TKT.TKN[2], TK_COMPSEL);
    EXPECT_EQ(TKT.TKP[3], comp);
}

TEST_F(LexerTest, SlashesAroundValuesSuspendTheVendorStructure) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.VSTRUC = 0;
    LEXC.VFLIST[0] = true;
    SYM.CURSTR = 77;
    // INTEGER A /N/ inside a structure: A is a field, N is no field.
    lex("INTEGERA/N/", 8);
    ASSERT_TRUE(ended());
    EXPECT_EQ(SYM.Kd[TKT.TKP[1]], KSCA);
    EXPECT_EQ(symbol("A"), 0);   // a component, in the structure head table
    EXPECT_EQ(symbol("N"), TKT.TKP[3]);
    EXPECT_EQ(LEXC.VSTRUC, 0);   // back after the closing slash
    EXPECT_EQ(SYM.CURSTR, 77);
}

TEST_F(LexerTest, StructureStatementSetsTheFieldListFlag) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.VSTRUC = 2;
    lex("STRUCTURE/POINT/", 10);
    ASSERT_TRUE(ended());
    EXPECT_TRUE(LEXC.VFLIST[2]);
    EXPECT_FALSE(LEXC.VFLIST[0]);
}

TEST_F(LexerTest, TokenDump) {
    OPT.DBGDMP = OPT.DUMP_X = true;
    LSTUNIT.clearText();
    lex("A=B+C*D-E/F");  // 11 tokens and NEOL: two lines
    const auto out = listing();
    ASSERT_GE(out.size(), 2u);
    const std::string& first = out[out.size() - 2];
    const std::string& second = out[out.size() - 1];
    EXPECT_EQ(first.substr(0, 9), " DBG-LEX ");
    EXPECT_EQ(first.size(), 9u + 7 * 11);
    EXPECT_EQ(first.substr(9, 4), "   1");
    EXPECT_EQ(first.substr(20, 11), "   8     0 ");
    EXPECT_EQ(second.size(), 5u * 11);
    EXPECT_EQ(second.substr(44, 11), "  14     0 ");
}

TEST_F(LexerTest, CallKeywordsAreFreshNames) {
    const int key = LKUPNM("KEY", 3, LK_ORDINARY, LK_DECLARE, 0);
    LEXC.CALLKEY = true;
    lex("CALLS(A,KEY=1)", 6);
    const int k = TKT.TKP[4];
    EXPECT_NE(k, key);
    EXPECT_EQ(SYM.Kd[k], KKEYWORD);
    EXPECT_TRUE(symBit(1, k, BS1NOSPC));
    EXPECT_FALSE(SYM.NEWNAME);
    // A comparison is no keyword.
    lex("CALLS(A,KEY==1)", 6);
    EXPECT_EQ(TKT.TKP[4], key);
    // Inside an array constructor neither.
    lex("CALLS(A,(/KEY=1/))", 6);
    EXPECT_EQ(TKT.TKP[5], key);
}

}  // namespace
}  // namespace zolt
