/*
 * Tests the conversion of lexed statements from infix to postfix order. Each test sets up the
 * symbols and mode switches it needs, converts a text through the fixture and compares the work
 * string as words. Symbols and switches persist from one conversion to the next within a test, so
 * the order of the checks often matters. Later tests look at the state the converter keeps between
 * calls, and at the routines that build on it to store expressions or expand statement functions.
 */
#include "expr/rpngen.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/msg.h"
#include "expr/chtoex.h"
#include "core/exptab.h"
#include "expr/rpnconv.h"
#include "rpn_fixture.h"

namespace zolt {
namespace {

using test::held;

class RpngenTest : public test::RpnTest {};

struct Case {
    const char* text;
    const char* rpn;
};

TEST_F(RpngenTest, OperatorsComeAfterTheirOperandsByPriority) {
    // Operators of equal rank group from the left, except **, where A**B**C takes B**C first. The
    // word {} marks parentheses that must be remembered: A-(B-C) and A*(B/C) have it, while
    // A+(B*C) and (A+B)*C do not, as the order of the operators already says everything there.
    const std::vector<Case> cases = {
        {"A*B+C", "A B * C +"},
        {"A+B*C", "A B C * +"},
        {"A**B**C", "A B C ** **"},
        {"A-B-C", "A B - C -"},
        {"A/B*C", "A B / C *"},
        {"-A**2", "A 2 ** neg"},
        {"-A+B", "A neg B +"},
        {"A.LT.B.AND..NOT.C", "A B .LT. C .NOT. .AND."},
        {"A.OR.B.AND.C", "A B C .AND. .OR."},
        {"A-(B-C)", "A B C - {} -"},
        {"A+(B*C)", "A B C * +"},
        {"A*(B/C)", "A B C / {} *"},
        {"(A+B)*C", "A B + C *"},
        {"(-2)**K", "2 neg K **"},
        {"(-2.5)**K", "2.5 neg K **"},
        {"(2)**K", "2 K **"},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.text), c.rpn) << c.text;
    EXPECT_EQ(MSG.NMSG, 0);

    // Only the mark goes away; B - C is still computed first, so the value keeps its grouping.
    OPT.DROPPARENS = true;  // no kept parentheses
    EXPECT_EQ(convert("A-(B-C)"), "A B C - -");
}

TEST_F(RpngenTest, SubscriptsSectionsAndSubstrings) {
    array("A", TREAL, {10, 10});
    array("V", TREAL, {10});
    scalar("C", TCHAR);
    array("CA", TCHAR, {5});
    // A bound left out is written as ~-1, so each colon has something on both sides. For a
    // substring the word substr stands in place of the opening parenthesis, but the closing one
    // stays. CA(I)(2:3) shows both forms in a row: element first, then the cut.
    const std::vector<Case> cases = {
        {"A(I,J)", "A ( I , J )"},
        {"A(I+1,J)*2", "A ( I 1 + , J ) 2 *"},
        {"A(:,N)", "A ( ~-1 : ~-1 , N )"},
        {"A(2:,:N)", "A ( 2 : ~-1 , ~-1 : N )"},
        {"V(1:N:2)", "V ( 1 : N : 2 )"},
        {"C(1:3)", "C substr 1 : 3 )"},
        {"C(:K)", "C substr ~-1 : K )"},
        {"CA(I)(2:3)", "CA ( I ) substr 2 : 3 )"},
        {"'ABCDE'(2:3)", "ABCDE substr 2 : 3 )"},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.text), c.rpn) << c.text;
    EXPECT_EQ(MSG.NMSG, 0);
    // V occurs only in V(1:N:2), so that section is what must have set the bit.
    EXPECT_TRUE(symBit(3, sym("V"), BS3ARRSX));
}

TEST_F(RpngenTest, NamesFollowedByAListBecomeFunctions) {
    const int x = scalar("X", TREAL);
    // Converting also changes the symbol: X starts as a scalar and is a function with one argument
    // afterwards.
    EXPECT_EQ(convert("X(Y)+1"), "Y args:1 call:X 1 +");
    EXPECT_EQ(SYM.Kd[x], KFUNC);
    EXPECT_EQ(SYM.Args[x], 1);
    EXPECT_TRUE(RPW.UFREF);
    EXPECT_EQ(convert("G(A,B,C)"), "A B C args:3 call:G");
    EXPECT_EQ(convert("G()"), "args:0 call:G");
    // An argument left out still counts, with ~-1 in its place.
    EXPECT_EQ(convert("G(,B)"), "~-1 B args:2 call:G");
    EXPECT_EQ(convert("G(A+B,,C)"), "A B + ~-1 C args:3 call:G");
    // A CHARACTER scalar with a colon in its parentheses is cut, without
    // one it is called.
    scalar("S", TCHAR);
    // This has to come before the call below, which turns S into a function just as happened to X.
    // The last check then depends on that change.
    EXPECT_EQ(convert("S(1:2)"), "S substr 1 : 2 )");
    EXPECT_EQ(convert("S(2)"), "2 args:1 call:S");
    // The value of a CHARACTER function is cut like a variable.
    EXPECT_EQ(convert("S(2)(1:3)"), "2 args:1 call:S substr 1 : 3 )");
}

TEST_F(RpngenTest, IntrinsicCallsTakeTheirTokens) {
    // MAX and MIN with more than two arguments become a chain of two-argument steps, so four
    // arguments need three tokens. In AMAX0 and MIN1 only the last step has a different token, and
    // the steps before it use the common one. DCMPLX takes a different token for one argument than
    // for two.
    const std::vector<Case> cases = {
        // Fortran 77 positions, and Fortran 90 ids with their argument count.
        {"SQRT(X)", "X #1795:1"},
        {"MOD(I,J)", "I J #1771:2"},
        {"MAX(A,B)", "A B #1762:2"},
        {"MAX(A,B,C,D)", "A B #1762:2 C #1762:2 D #1762:2"},
        {"AMAX0(I,J,K)", "I J #1762:2 K #1808:2"},
        {"MIN1(X,Y,Z)", "X Y #1767:2 Z #1851:2"},
        {"DCMPLX(X)", "X #445:0"},
        {"DCMPLX(X,Y)", "X Y #401:0"},
        {"DFLOAT(I)", "I #125:0"},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.text), c.rpn) << c.text;
    EXPECT_EQ(MSG.NMSG, 0);

    EXPECT_EQ(convert("DFLOAT(I,J)"), "error");
    EXPECT_TRUE(held(16, " "));
    EXPECT_EQ(convert("DCMPLX(X,Y,Z)"), "error");
}

TEST_F(RpngenTest, ASubroutinesArgumentsStayAList) {
    const int sub = scalar("SUB", TREAL);
    SYM.Kd[sub] = KSUB;
    // In this mode commas and parentheses stay in the work string, and the list may also be
    // converted without a name in front of it.
    RPW.LISTMD = true;
    EXPECT_EQ(convert("SUB(A,B+1)"), "SUB ( A , B 1 + )");
    EXPECT_EQ(convert("A,,B"), "A , ~-1 , B");
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(RpngenTest, DoControlAndCaseRanges) {
    RPW.DOCTMD = true;  // the items are told apart by their starts
    // The commas are gone from the result, so the starts in LITEM are the only way to tell the
    // items apart. N+1 takes words 2 to 4, which puts the third item at 5.
    EXPECT_EQ(convert("1,N+1,2"), "1 N 1 + 2");
    EXPECT_EQ(RPS.LCOUNT[1], 3);
    EXPECT_EQ(RPS.LITEM[1][2], 2);
    EXPECT_EQ(RPS.LITEM[1][3], 5);
    // Switched off before the other mode is tried, as conversions do not reset it.
    RPW.DOCTMD = false;
    RPW.CASEMD = true;
    // The colon acts as an operator behind its two bounds, and an open end is ~0 here, not the ~-1
    // used in sections.
    EXPECT_EQ(convert("1:5"), "1 5 :");
    EXPECT_EQ(convert(":5"), "~0 5 :");
    EXPECT_EQ(convert("1:"), "1 ~0 :");
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(RpngenTest, ComplexConstantsAgainstParenthesisedPairs) {
    // The whole pair becomes one constant token, which is why its type can be read from the first
    // word. A leading plus is dropped, a minus is kept, and an integer part stays as written.
    EXPECT_EQ(convert("(1.0,-2.0)"), "(1.0,-2.0)");
    EXPECT_EQ(ctType(RPNBUF.RPP[1]), TCMPLX);
    EXPECT_EQ(convert("(+1.0,2)"), "(1.0,2)");
    EXPECT_EQ(convert("(1.0D0,1.0D0)"), "(1.0D0,1.0D0)");
    EXPECT_EQ(ctType(RPNBUF.RPP[1]), TDBLCX);
    EXPECT_EQ(convert("2*(-1.5,-2.)"), "2 (-1.5,-2.) *");
    EXPECT_EQ(MSG.NMSG, 0);

    scalar("X", TREAL);
    // A variable cannot be part of a complex constant, and outside an I/O list the pair has no
    // other meaning.
    EXPECT_EQ(convert("(X,1.0)"), "error");
    EXPECT_TRUE(held(585, " "));
}

TEST_F(RpngenTest, StatementModeStopsAtTheEqualsSign) {
    array("A", TREAL, {10});
    EXPECT_EQ(convert("A(I)=B+1", 0), "A ( I )");
    // next must point behind the equals sign, at the first token of the right side, so that the
    // caller can go on from there.
    EXPECT_EQ(TKT.TKN[next], NIDENT);
    EXPECT_EQ(symName(TKT.TKP[next]), "B");
    // In expression mode the sign is an error.
    EXPECT_EQ(convert("A(I)=B", 1), "error");
    EXPECT_TRUE(held(12, " "));
}

TEST_F(RpngenTest, ImpliedDoLists) {
    array("A", TREAL, {10});
    array("B", TREAL, {10, 10});
    RPW.IOLMD = true;  // an I/O list
    // The items come first, then the loop variable and its bounds. The number after #237 counts
    // the variable and its bounds, 3 or 4 with a step; the number after #238 counts the items plus
    // one for the control. An inner loop counts as a single item of the outer one, hence 2 in the
    // nested case.
    EXPECT_EQ(convert("(A(I),I=1,N)"), "A ( I ) I 1 N #237:3 #238:2");
    EXPECT_EQ(convert("X,(A(I),B(I,J),I=1,N,2),Y"),
              "X , A ( I ) B ( I , J ) I 1 N 2 #237:4 #238:3 , Y");
    EXPECT_EQ(convert("((B(I,J),I=1,N),J=1,M)"),
              "B ( I , J ) I 1 N #237:3 #238:2 J 1 M #237:3 #238:2");
    EXPECT_EQ(MSG.NMSG, 0);
    // A constructor allows an implied loop without the I/O switch. The whole loop counts as one
    // element there, so #763 has 1, against 3 for three constants.
    RPW.IOLMD = false;
    EXPECT_EQ(convert("(/(I,I=1,3)/)"), "I I 1 3 #237:3 #238:2 #763:1");
    EXPECT_EQ(convert("(/1,2,3/)"), "1 2 3 #763:3");
}

// Each conversion clears only the stack levels the one before it reached:
// after a deep conversion the state must still come back whole.
TEST_F(RpngenTest, AClearAfterADeepConversionLeavesNothingBehind) {
    array("A", TREAL, {10, 10});
    const std::string shallow = convert("A(I,J)*2");
    RPW.IOLMD = true;
    convert("((A(I,J),I=1,N),J=1,M)");
    RPW.IOLMD = false;
    // Nests calls, a constructor and parentheses to reach several stack levels at once. The short
    // conversion that follows must look as it did before.
    convert("F(G(H(X,Y,(/1,2,3/)),Z),(((W+1)*2)-3),K)");
    EXPECT_EQ(convert("A(I,J)*2"), shallow);
    convert("F(G(H(X,Y),Z),(((W+1)*2)-3))");
    clearConversionState();
    // A value-initialized state is the reference, so a field that the clearing leaves out shows up
    // as a difference.
    const ConversionState fresh{};
    const auto same = [](const auto& a, const auto& b) { return std::equal(std::begin(a), std::end(a), std::begin(b)); };
    EXPECT_TRUE(same(RPS.PKIND, fresh.PKIND) && same(RPS.PCOMMA, fresh.PCOMMA) && same(RPS.PSYM, fresh.PSYM) &&
                same(RPS.PSTART, fresh.PSTART));
    EXPECT_TRUE(same(RPS.OPTOK, fresh.OPTOK) && same(RPS.OPPNT, fresh.OPPNT));
    EXPECT_TRUE(same(RPS.LCOUNT, fresh.LCOUNT) && same(RPS.LSTART, fresh.LSTART) && same(RPS.LKEY, fresh.LKEY) &&
                same(RPS.LPAREN, fresh.LPAREN) && same(RPS.LCONS, fresh.LCONS));
    // LITEM has two dimensions and is compared row by row, including row 0 and the one above
    // RPN_LISTS.
    for (int l = 0; l <= RPN_LISTS + 1; ++l) EXPECT_TRUE(same(RPS.LITEM[l], fresh.LITEM[l])) << l;
    EXPECT_TRUE(same(RPS.IDLEVEL, fresh.IDLEVEL) && same(RPS.IDCOUNT, fresh.IDCOUNT));
    EXPECT_EQ(RPS.PLEVEL + RPS.LLEVEL + RPS.OPTOP + RPS.IDTOP, 0);
}

// A conversion starts from the levels an earlier one left behind, cleared
// only where it reads them before writing: each string converts as it does
// from the load state.
TEST_F(RpngenTest, AConversionReadsNothingAnEarlierOneLeftBehind) {
    array("A", TREAL, {10, 10});
    const std::vector<const char*> probes = {
        "A(I,J)*2", "F(G(X),Y+1)", "(/1,2,3/)", "(A(I,J)+1)*(B-C)", "A(1:N,J)", "A+B)", "F(X,,Y)",
    };
    std::vector<std::string> fresh;
    for (const char* p : probes) {
        // The reference results need a full reset before each text; without it they could already
        // contain the influence of the text before.
        resetConversionState();
        fresh.push_back(convert(p));
    }
    RPW.IOLMD = true;
    convert("((A(I,J),I=1,N),J=1,M)");
    RPW.IOLMD = false;
    convert("F(G(H(X,Y,(/1,2,3/)),Z),(((W+1)*2)-3),K)");
    convert("(/(I,I=1,3)/)");
    convert("F((/1,2/),(/(A(I,I),I=1,2)/),P,Q,R)");
    // No reset happens in this loop, so each probe also runs on what the previous probe left,
    // including the one that ends in an error.
    for (std::size_t k = 0; k < probes.size(); ++k) EXPECT_EQ(convert(probes[k]), fresh[k]) << probes[k];
}

TEST_F(RpngenTest, ErrorCasesAndTheirMessages) {
    array("A", TREAL, {10, 10});
    const int sub = scalar("SUB", TREAL);
    // A subroutine name used as an operand is what brings message 167. Message 40 comes from one
    // subscript for the two dimensions of A.
    SYM.Kd[sub] = KSUB;
    struct ErrorCase {
        const char* text;
        int message;
    };
    const std::vector<ErrorCase> cases = {
        {"A+*B", 106},
        {"A++B", 106},
        {"(A+B", 13},
        {"A+B)", 13},
        {"A(1)", 40},
        {"SUB+1", 167},
        {"A'X'", 106},
    };
    for (const ErrorCase& c : cases) {
        // Several texts expect the same number, so messages are restarted to tie each one to its
        // own text.
        startUnitMessages();
        convert(c.text);
        EXPECT_TRUE(RUN.GIVEUP) << c.text;
        EXPECT_TRUE(held(c.message, " ")) << c.text << " " << c.message;
    }
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

TEST_F(RpngenTest, TextsAreLexedConvertedAndStored) {
    Cell cells[16];
    const std::string text = "N*2+1";
    for (std::size_t k = 0; k < text.size(); ++k) cells[k] = cellOf(text[k]);
    // The characters are passed as cells from index 0 with their count, while the stored tokens
    // are found through EXPGET. N*2+1 becomes N 2 * 1 +, which puts the operators at offsets 2 and
    // 4 from the start.
    const int id = CHTOEX(cells, static_cast<int>(text.size()));
    ASSERT_GT(id, 0);
    int start = 0, len = 0;
    EXPGET(id, start, len);
    ASSERT_EQ(len, 5);
    EXPECT_EQ(EXPTAB.TOK[start + 2], NTIMES);
    EXPECT_EQ(EXPTAB.TOK[start + 4], NPLUS);
    EXPECT_EQ(STMT.NT, 0);

    const std::string bad = "(N";
    for (std::size_t k = 0; k < bad.size(); ++k) cells[k] = cellOf(bad[k]);
    // Failure is signalled twice: an id of 0 and the statement's error flag.
    EXPECT_EQ(CHTOEX(cells, 2), 0);
    EXPECT_TRUE(RUN.GIVEUP);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

TEST_F(RpngenTest, TheTokenTableIsGivenBackAfterAnExpansion) {
    // F(X) = X*X, expanded in place while converting.
    statementFunction("F", TREAL, 1, {{TK_SFDUMMY, 1}, {NTIMES, 0}, {TK_SFDUMMY, 1}});
    lex("A+F(B)");
    const int mt = TKT.MT;
    std::vector<int> before(TKT.TKN + 1, TKT.TKN + mt + 1);
    // RPNGN1 is called directly, so the test itself has to lay down the copy of the tokens at
    // TKT_COPY_AT, including the one behind the expression.
    for (int k = 1; k <= mt; ++k) {
        TKT.TKN[TKT_COPY_AT + k - 1] = TKT.TKN[k];
        TKT.TKP[TKT_COPY_AT + k - 1] = TKT.TKP[k];
    }
    RPW.RPMODE = 1;
    int next = 0;
    RPNGN1(1, mt - 1, next, 1);
    EXPECT_EQ(shown(), "A B B * +");
    // The expansion needs extra tokens while it runs; afterwards the length and token codes must
    // be those from before.
    EXPECT_EQ(TKT.MT, mt);
    EXPECT_EQ(std::vector<int>(TKT.TKN + 1, TKT.TKN + mt + 1), before);
}

TEST_F(RpngenTest, SplicedStringsAreStored) {
    const int x = scalar("X", TREAL), y = scalar("Y", TREAL), z = scalar("Z", TREAL);
    const std::int32_t a[4] = {0, NIDENT, NIDENT, NPLUS}, ap[4] = {0, x, y, 0};
    const std::int32_t b[2] = {0, NIDENT}, bp[2] = {0, z};
    // The second operand of X + Y is replaced by Z, so X and the operator around the splice must
    // keep their order. The arrays count from 1, with a filler in front.
    const int id = UTJOIN(a, ap, 3, 2, b, bp, 1, 1);
    ASSERT_GT(id, 0);
    int start = 0, len = 0;
    EXPGET(id, start, len);
    ASSERT_EQ(len, 3);
    EXPECT_EQ(EXPTAB.PNT[start], x);
    EXPECT_EQ(EXPTAB.PNT[start + 1], z);
    EXPECT_EQ(EXPTAB.TOK[start + 2], NPLUS);
}

}  // namespace
}  // namespace zolt
