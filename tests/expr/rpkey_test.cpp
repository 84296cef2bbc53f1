/*
 * Checks how calls with keyword arguments are converted: which call token is chosen from the
 * arguments present, and whether keywords stay or give way to positional order. Most tests convert
 * source text through the fixture and compare the work string as text. Others fill the conversion
 * buffers by hand, or call RPNGEN on a part of the lexed statement. The last test goes on from the
 * work string to an expression tree and checks the type of its root.
 */
#include "expr/rpkey.h"

#include <vector>

#include "core/msg.h"
#include "rpn_fixture.h"

namespace zolt {
namespace {

using test::held;

class RpkeyTest : public test::RpnTest {
protected:
    void SetUp() override {
        RpnTest::SetUp();
        array("A", TREAL, {10, 10});
        array("M", TLOGIC, {10, 10});
    }
};

struct Case {
    const char* text;
    const char* keptKeywords;  // Fortran 77 input: keywords stay in place
    const char* rewritten;     // Fortran 90 input: positional order
};

TEST_F(RpkeyTest, ArrayIntrinsicsTakeTheirFormsAndPositionalOrder) {
    // A kept keyword argument takes three words: the keyword, the value and the mark key=. The
    // number after the call token counts arguments and not words, so SUM(A,MASK=M) ends in 2. The
    // token itself tells which arguments are there: 700 for the array alone, 701 with DIM, 702
    // with MASK, 703 with both. Rewriting also fills in the third argument of CSHIFT with 1, while
    // MAX keeps its keywords in both modes.
    const std::vector<Case> cases = {
        {"SUM(A)", "A #700:1", "A #700:1"},
        {"SUM(A,1)", "A 1 #701:2", "A 1 #701:2"},
        {"SUM(A,MASK=M)", "A #830:0 M key= #702:2", "A M #702:2"},
        {"SUM(MASK=M,DIM=2,ARRAY=A)", "#830:0 M key= #817:0 2 key= #807:0 A key= #703:3", "A 2 M #703:3"},
        {"ALL(M,1)", "M 1 #717:2", "M 1 #717:2"},
        {"PRODUCT(A,DIM=1,MASK=M)", "A #817:0 1 key= #830:0 M key= #707:3", "A 1 M #707:3"},
        {"SIZE(A,DIM=2)", "A #817:0 2 key= #740:2", "A 2 #740:2"},
        {"RESHAPE(A,S,ORDER=O)", "A S #836:0 O key= #736:3", "A S O #736:3"},
        {"RESHAPE(A,S,P,O)", "A S P O #737:4", "A S P O #737:4"},
        {"CSHIFT(A,1)", "A 1 #746:2", "A 1 1 #746:3"},
        // REAL and CMPLX as spelled in the source keep their ids.
        {"REAL(X,8)", "X 8 #1782:2", "X 8 #1782:2"},
        {"REAL(KIND=8,A=X)", "#827:0 8 key= #801:0 X key= #1782:2", "X 8 #1782:2"},
        {"CMPLX(X)", "X #1720:1", "X #1720:1"},
        {"CMPLX(X,KIND=8)", "X #827:0 8 key= #1720:2", "X 8 #1720:2"},
        {"CMPLX(X,Y,8)", "X Y 8 #1720:3", "X Y 8 #1720:3"},
        {"MAX(A1=X,A2=Y,A9=Z)", "#802:0 X key= #803:0 Y key= #1762:2 #802:9 Z key= #1762:2",
         "#802:0 X key= #803:0 Y key= #1762:2 #802:9 Z key= #1762:2"},
    };
    for (const Case& c : cases) {
        // The option outlives a conversion, so it is set before each of the two.
        OPT.NEWNEWMODE = false;
        EXPECT_EQ(convert(c.text), c.keptKeywords) << c.text;
        OPT.NEWNEWMODE = true;
        EXPECT_EQ(convert(c.text), c.rewritten) << c.text;
    }
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(RpkeyTest, Fortran77TokensOfOtherPassesTakeTheirKindForms) {
    const int x = scalar("X", TREAL);
    struct Case {
        int call, args, form;
    };
    // REAL(X, 8), CMPLX(X), CMPLX(X, X, 8) as other passes write them.
    for (const Case& c : std::vector<Case>{{NREAL, 2, 747}, {NCMPLX, 1, NCMPL1}, {NCMPLX, 3, 749}}) {
        // Builds by hand what a conversion would have left: the arguments from slot 1, one token
        // each, then the call token with the argument count as its pointer.
        RPNBUF.RT = 0;
        RPS.LLEVEL = 1;
        RPS.LCOUNT[1] = c.args;
        for (int k = 1; k <= c.args; ++k) {
            RPNBUF.RPN[k] = k == 1 || c.call == NCMPLX ? NIDENT : NCONST;
            RPNBUF.RPP[k] = RPNBUF.RPN[k] == NIDENT ? x : ECINT(8);
            RPS.LITEM[1][k] = k + 1;
        }
        // The loop has made all CMPLX arguments the variable X; the third has to be the kind, so
        // it is replaced by the constant 8.
        if (c.call == NCMPLX && c.args == 3) RPNBUF.RPN[3] = NCONST, RPNBUF.RPP[3] = ECINT(8);
        RPNBUF.RT = c.args + 1;
        RPNBUF.RPN[RPNBUF.RT] = c.call;
        RPNBUF.RPP[RPNBUF.RT] = c.args;
        RPKYC0();
        EXPECT_EQ(RPNBUF.RPN[RPNBUF.RT], c.form) << c.call << " " << c.args;
        EXPECT_EQ(RPNBUF.RPP[RPNBUF.RT], c.args);
    }
}

TEST_F(RpkeyTest, WrongArgumentFormsGiveMessage174) {
    // The texts have too many arguments, lack a required one, give one twice, or use an unknown
    // keyword. Either of two messages is accepted.
    for (const char* text : {"SUM(A,B,C,D)", "ALL(ARRAY=M)", "SUM(A,DIM=1,DIM=2)", "RESHAPE(A,S,PAD=P,PAD=Q)",
                             "MATMUL(A)", "CMPLX(Y=1.0)", "SIZE(A,FOO=1)"}) {
        // Restarted for each text, so that the message found belongs to this one.
        startUnitMessages();
        EXPECT_EQ(convert(text), "error") << text;
        EXPECT_TRUE(held(174, " ") || held(463, " ")) << text;
    }
    // With the array-extension option CSHIFT needs its third argument.
    OPT.EXTF77 = true;
    startUnitMessages();
    EXPECT_EQ(convert("CSHIFT(A,1)"), "error");
    EXPECT_TRUE(held(174, " "));
}

TEST_F(RpkeyTest, KeywordsOfUserProcedures) {
    // Without a known interface any keyword is taken.
    EXPECT_EQ(convert("F(X=1)"), "kw:X 1 key= args:1 call:F");
    // With one, the keyword must name a dummy argument.
    const int g = scalar("G", TREAL);
    SYM.Kd[g] = KFUNC;
    const int y = scalar("Y", TREAL);
    int tok[2] = {0, NIDENT}, pnt[2] = {0, y};
    // The interface is a stored string with one token for the dummy Y, and the symbol points to it
    // through Ptkd. Slot 0 is a filler because SFTADD counts from 1.
    SYM.Ptkd[g] = static_cast<std::int16_t>(SFTADD(1, tok, pnt));
    EXPECT_EQ(convert("G(Y=1)"), "kw:Y 1 key= args:1 call:G");
    EXPECT_EQ(convert("G(X=1)"), "error");
    EXPECT_TRUE(held(463, " "));
}

TEST_F(RpkeyTest, IntrinsicSubroutineKeywordsInCall) {
    RPW.LISTMD = RPW.CALLST = true;
    lex("RANDOM_SEED(SIZE=N)");
    RUN.GIVEUP = false;
    // n is a number of tokens and not an end position: conversion starts at token 3, behind the
    // name and the parenthesis, and covers three tokens.
    int n = 3, next = 0;  // SIZE=N
    // The CALL processor converts the argument list after the name.
    RPNGEN(3, n, next);
    EXPECT_FALSE(RUN.GIVEUP);
    EXPECT_EQ(RPNBUF.RPN[1], KEYWORD_BASE + KW_SIZE);
    EXPECT_EQ(RPNBUF.RPN[3], TK_KEYARG);
}

}  // namespace
}  // namespace zolt

#include "expr/tree.h"
#include "expr/typexp.h"

namespace zolt {
namespace {

TEST_F(RpkeyTest, IntrinsicsSpelledInTheSourceTypeLikeTheirFortran77Forms) {
    scalar("X", TREAL);
    scalar("I", TINT);
    struct Case {
        const char* text;
        int type;
    };
    const std::vector<Case> cases = {
        {"REAL(I,8)", TDBLPR}, {"REAL(I)", TREAL},     {"CMPLX(X)", TCMPLX},   {"DCMPLX(X)", TDBLCX},
        {"DFLOAT(I)", TDBLPR}, {"AMAX0(I,I,I)", TREAL}, {"MAX0(I,I,I)", TINT}, {"MIN1(X,X,X)", TINT},
    };
    for (const Case& c : cases) {
        // Must stop the test on failure, since the tree is built from whatever the work string
        // holds.
        ASSERT_NE(convert(c.text), "error") << c.text;
        // The result type need not follow the arguments: AMAX0 of integers is real and MIN1 of
        // reals is integer.
        TREBLD(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, 0);
        int type = 0, array = 0;
        TREETV(TREE.ROOT, type, array);
        EXPECT_EQ(type, c.type) << c.text;
    }
}

}  // namespace
}  // namespace zolt
