/*
 * Checks what type, rank and character length an expression has, whether operands suit their
 * operators, and the rewrites that build on this. TYPEXP reads the token string and leaves its
 * result in entry 1 of TYSTK, while TREETV reads the tree that TREBLD built; some rules are tried
 * on both. EXPCHK and KINDFX take their string from the shared RPN buffer, so a test fills it with
 * toRpn before the call. KINDFX also links new statements into the list in XIL. The quiet tests
 * tell beforehand whether such a pass can be spared.
 */
#include "expr/typexp.h"

#include <string>
#include <vector>

#include "core/msg.h"
#include "core/tmptab.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/intrtab.h"
#include "expr/chfold.h"
#include "core/sftb.h"
#include "expr/tree.h"
#include "expr_strings.h"
#include "core/iftab.h"
#include "support/messages.h"

namespace zolt {
namespace {

// A keyword in an argument list is a token of its own, the keyword's number added to KEYWORD_BASE.
// It stands before its value, and TK_KEYARG after the value joins the two.
constexpr int KW_TOKEN_KIND = KEYWORD_BASE + KW_KIND;
constexpr int KW_TOKEN_A = KEYWORD_BASE + KW_A;

// The members are symbol numbers of variables of different types; a test puts them into NIDENT
// tokens to choose its operand types.
class TypexpTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        i = var("I", TINT);
        j = var("J", TINT);
        x = var("X", TREAL);
        y = var("Y", TREAL);
        l = var("L", TLOGIC);
        m = var("M", TLOGIC);
        z = var("Z", TCMPLX);
        zd = var("ZD", TDBLCX);
        i2 = var("I2", TINT2);
        i1 = var("I1", TINT1);
    }

    static int typeOf(const test::Toks& s) { return TYPEXP(s.n(), s.T(), s.P()); }
    // Builds the tree first and types it from the root, so the current tree is replaced. Both
    // results start as -1, which no case expects, so a value TREETV fails to set shows up.
    static int treeType(const test::Toks& s, int* array = nullptr) {
        TREBLD(s.T(), s.P(), s.n(), 0);
        int type = -1, arr = -1;
        TREETV(TREE.ROOT, type, arr);
        if (array != nullptr) *array = arr;
        return type;
    }
    static int length(const test::Toks& s) { return UTCHRLEN(s.T(), s.P(), s.n()); }
    // Counts the operand messages, number 106, of this string alone, since the buffer is emptied
    // first. Messages of another number, such as those of the tree build, stay in the buffer but
    // are not in the result.
    static int check(const test::Toks& s) {
        test::holdMessages();
        s.toRpn();
        EXPCHK();
        return test::heldCount(MSG_S, 106, "");
    }

    int i = 0, j = 0, x = 0, y = 0, l = 0, m = 0, z = 0, zd = 0, i2 = 0, i1 = 0;
};

// The result need not be the type of either operand: a TCMPLX with a TDBLPR gives TDBLCX, complex
// with parts of the longer kind, whichever comes first. Comparisons give TLOGIC whatever they
// compare.
TEST_F(TypexpTest, MixedOperandsTakeTheTypeOfHigherPriority) {
    const int d = enter("2.0D0", TDBLPR);
    const int cx = enter("(1.0,2.0)", TCMPLX);
    const int c1 = cc("A"), c2 = cc("B");
    struct Case {
        test::Toks s;
        int type;
    };
    const std::vector<Case> cases = {
        {{{NIDENT, i}, {NCONST, d}, {NPLUS, 0}}, TDBLPR},
        {{{NCONST, cx}, {NCONST, d}, {NTIMES, 0}}, TDBLCX},
        {{{NCONST, d}, {NCONST, cx}, {NMINUS, 0}}, TDBLCX},
        {{{NIDENT, i2}, {NIDENT, i1}, {NPLUS, 0}}, TINT2},
        {{{NIDENT, i1}, {NIDENT, i2}, {NPLUS, 0}}, TINT2},
        {{{NIDENT, i}, {NIDENT, x}, {NEXPON, 0}}, TREAL},
        {{{NIDENT, l}, {NIDENT, m}, {NAND, 0}}, TLOGIC},
        {{{NCONST, c1}, {NCONST, c2}, {NLT, 0}}, TLOGIC},
        {{{NIDENT, x}, {NIDENT, y}, {NGE, 0}, {NNOT, 0}}, TLOGIC},
        {{{NIDENT, x}, {NUMNUS, 0}}, TREAL},
        {{{NCONST, c1}, {NCONST, c2}, {NCNCAT, 0}}, TCHAR},
        {{{TK_LOOPIDX1, i}, {NIDENT, x}, {NTIMES, 0}}, TREAL},
    };
    // The string walk and the tree walk are separate routes to a type and must agree on these
    // cases.
    for (const Case& c : cases) {
        EXPECT_EQ(typeOf(c.s), c.type) << c.s.show();
        EXPECT_EQ(treeType(c.s), c.type) << c.s.show();
    }
    // Equal priorities keep the left operand's type.
    const int h = var("H", THALF);
    // TLOGIC and THALF share a priority, so swapping the operands changes the result.
    EXPECT_EQ(typeOf({{NIDENT, l}, {NIDENT, h}, {NOR, 0}}), TLOGIC);
    EXPECT_EQ(typeOf({{NIDENT, h}, {NIDENT, l}, {NOR, 0}}), THALF);
    EXPECT_EQ(typePriority(TVECTR), 19);
    // Priority 0 is the lowest of those checked here, for types that take no part in the ranking
    // of numbers.
    EXPECT_EQ(typePriority(TDERIV), 0);
    EXPECT_EQ(typePriority(TUNTYPED), 0);
}

TEST_F(TypexpTest, IntrinsicsTakeTheirRecordsResult) {
    struct Case {
        test::Toks s;
        int type;
    };
    // The numbered tokens carry their argument count in the pointer, the named ones have 0 there.
    // The magnitude of a complex value has the type of its parts, so NABS gives TREAL for z and
    // TDBLPR for zd, while NCONJG keeps the complex type.
    const std::vector<Case> cases = {
        {{{NIDENT, z}, {NABS, 0}}, TREAL},
        {{{NIDENT, zd}, {NABS, 0}}, TDBLPR},
        {{{NIDENT, x}, {NABS, 0}}, TREAL},
        {{{NIDENT, zd}, {NCABS, 0}}, TDBLPR},
        {{{NIDENT, zd}, {NCONJG, 0}}, TDBLCX},
        {{{NIDENT, i}, {NIDENT, i2}, {NMOD, 0}}, TINT2},
        {{{NIDENT, x}, {NINTF, 0}}, TINT},
        {{{NIDENT, i2}, {NIDENT, i2}, {NIAND, 0}}, TINT2},  // typeless: the argument's type
        {{{NIDENT, x}, {NIDENT, y}, {NDBLCX, 0}}, TDBLCX},
        {{{NIDENT, zd}, {1701, 1}}, TDBLPR},
        {{{NIDENT, z}, {1701, 1}}, TREAL},
        {{{NIDENT, x}, {1795, 1}}, TREAL},
        {{{NIDENT, x}, {1762, 1}}, TREAL},
        {{{NIDENT, i}, {1782, 1}}, TREAL},
        {{{NIDENT, i}, {1860, 1}}, TINT},
    };
    for (const Case& c : cases) EXPECT_EQ(typeOf(c.s), c.type) << c.s.show();
    // The tree walk must also follow the argument: of two results for the same zd, the conjugate
    // stays complex and the others take the type of the parts.
    EXPECT_EQ(treeType({{NIDENT, zd}, {NCONJG, 0}}), TDBLCX);
    EXPECT_EQ(treeType({{NIDENT, zd}, {1706, 1}}), TDBLPR);
    EXPECT_EQ(treeType({{NIDENT, zd}, {1782, 1}}), TDBLPR);
}

// With the option on, the string walk raises the result of 1782 to TDBLPR and that of 1720 to
// TDBLCX, but leaves 1795 on a TREAL argument as it is. The tree walk raises none of those tried,
// so the two routes differ here and callers cannot swap one for the other.
TEST_F(TypexpTest, TheDefaultDoubleOptionPromotesTableResultsOfTheStringWalk) {
    OPT.PROMOTEREAL = true;
    const test::Toks sqrt{{NIDENT, x}, {1795, 1}};
    const test::Toks real{{NIDENT, x}, {1782, 1}};
    const test::Toks cmplx{{NIDENT, x}, {1720, 1}};
    EXPECT_EQ(typeOf(sqrt), TREAL);
    EXPECT_EQ(typeOf(real), TDBLPR);
    EXPECT_EQ(typeOf(cmplx), TDBLCX);
    EXPECT_EQ(treeType(sqrt), TREAL);
    EXPECT_EQ(treeType(real), TREAL);
}

TEST_F(TypexpTest, SubscriptsCloseDimensionsAndSectionsKeepThem) {
    // The list gives the declared lower bounds, one entry for each dimension, with 0 where none is
    // declared; two entries make A an array of rank 2.
    const int a = array("A", TREAL, {0, 0});
    const test::Toks element{{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NCOMMA, 0}, {NIDENT, j}, {NRPRN, 0}};
    EXPECT_EQ(typeOf(element), TREAL);
    EXPECT_EQ(TYSTK.rank[1], 0);
    const test::Toks row{{NIDENT, a}, {NLPRN, 0}, {NIDENT, i}, {NCOMMA, 0}, {NDUM3, -1}, {NCOLON, 0}, {NDUM3, -1},
                         {NRPRN, 0}};
    // Called for what it leaves in TYSTK; the type itself is of no interest here.
    typeOf(row);
    EXPECT_EQ(TYSTK.rank[1], 1);
    const test::Toks whole{{NIDENT, a}, {NLPRN, 0}, {NDUM3, -1}, {NCOLON, 0}, {NDUM3, -1}, {NCOMMA, 0},
                           {NDUM3, -1}, {NCOLON, 0}, {NDUM3, -1}, {NRPRN, 0}};
    typeOf(whole);
    EXPECT_EQ(TYSTK.rank[1], 2);
    typeOf({{NIDENT, a}});
    EXPECT_EQ(TYSTK.rank[1], 2);
    // For a bare name the entry also keeps the symbol, not just its type and rank.
    EXPECT_EQ(TYSTK.sym[1], a);
    // Subscripts of another type add nothing.
    const int ia = array("IA", TINT, {0});
    EXPECT_EQ(typeOf({{NIDENT, ia}, {NLPRN, 0}, {NIDENT, x}, {NRPRN, 0}}), TINT);
    EXPECT_EQ(treeType({{NIDENT, ia}, {NLPRN, 0}, {NIDENT, x}, {NRPRN, 0}}), TINT);
    // The real subscript X must not leak out of the parentheses, but the real Y added outside them
    // does raise the integer element to TREAL.
    EXPECT_EQ(treeType({{NIDENT, ia}, {NLPRN, 0}, {NIDENT, x}, {NRPRN, 0}, {NIDENT, y}, {NPLUS, 0}}), TREAL);
}

TEST_F(TypexpTest, CallsListsAndKeywords) {
    const int f = var("F", TINT, KFUNC);
    const int r = var("R", TDBLPR);
    // The function F is entered as TINT, but Equv leads to its result variable R. The type of a
    // call is that of R, so TDBLPR; G has no such link and answers with its own type.
    SYM.Equv[f] = static_cast<std::int16_t>(r);
    const int g = var("G", TREAL, KFUNC);
    EXPECT_EQ(typeOf({{NIDENT, i}, {NIDENT, x}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, f}}), TDBLPR);
    EXPECT_EQ(typeOf({{TK_ARGCOUNT, 0}, {TK_FUNCREF, g}}), TREAL);
    // The call has to take both of its arguments off the stack, or the plus would meet the wrong
    // left operand.
    EXPECT_EQ(typeOf({{NIDENT, i}, {NIDENT, x}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, g}, {NIDENT, i}, {NPLUS, 0}}), TREAL);
    EXPECT_EQ(treeType({{NIDENT, i}, {NIDENT, x}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, f}}), TDBLPR);

    const int sf = var("SF", TLOGIC, KSTMFN);
    const int body[2] = {0, NIDENT};
    const int bpnt[2] = {0, l};
    SYM.Ptkd[sf] = static_cast<std::int16_t>(SFTADD(1, body, bpnt));
    // The word at the start of the stored body is the number of dummies. With 2 the walk takes X
    // and Y off before it puts the function's result in their place.
    SFTB.PNT[SYM.Ptkd[sf]] = 2;
    EXPECT_EQ(typeOf({{NIDENT, x}, {NIDENT, y}, {TK_SFREF, sf}}), TLOGIC);

    // A keyword and its value are one argument of the value's type.
    EXPECT_EQ(typeOf({{NIDENT, x}, {KW_TOKEN_KIND, 0}, {NIDENT, i2}, {TK_KEYARG, 0}, {1746, 2}}), TINT);
    // The keyword token must not count as an operand: the single argument is ZD, and its double
    // complex type decides the result.
    EXPECT_EQ(typeOf({{KW_TOKEN_A, 0}, {NIDENT, zd}, {TK_KEYARG, 0}, {1701, 1}}), TDBLPR);
    // Array constructor, implied DO, array forms.
    EXPECT_EQ(typeOf({{NIDENT, x}, {NIDENT, i}, {TK_ARRCONS, 2}}), TREAL);
    const int a = array("A", TREAL, {0});
    EXPECT_EQ(typeOf({{NIDENT, a}, {700, 1}}), TREAL);
    EXPECT_EQ(typeOf({{NIDENT, l}, {720, 1}}), TINT);
    // An integer and a real among the arguments give TREAL in either order.
    EXPECT_EQ(typeOf({{NIDENT, i}, {NIDENT, x}, {722, 2}}), TREAL);
    EXPECT_EQ(typeOf({{NIDENT, x}, {NIDENT, i}, {722, 2}}), TREAL);
    // An implied DO control yields no value, so its type is 0.
    EXPECT_EQ(typeOf({{NIDENT, x}, {NIDENT, x}, {NIDENT, i}, {TK_IMPDOCTL, 3}}), 0);
    // An omitted bound adds nothing to the type of the operand beside it. Alone it counts as TINT
    // in this walk, while the tree walk further down gives it type 0.
    EXPECT_EQ(typeOf({{NIDENT, i}, {NDUM3, -1}, {NPLUS, 0}}), TINT);
    EXPECT_EQ(typeOf({{NDUM3, -1}}), TINT);
}

// When the kind argument is a literal constant its value picks the type, as 8 gives TINT8 and 2
// gives TINT2 for 1746; without one the default type stays. The argument may come by position or
// by keyword, and with keywords in either order.
TEST_F(TypexpTest, TheKindArgumentChoosesTheType) {
    const int k8 = ic(8), k2 = CT_INT_TWO, k1 = CT_INT_ONE;
    // K is a named constant with the value 8. As the kind argument of 1782 it leaves the default
    // TREAL, in contrast to the literal 16 in the case after it.
    const int knc = param("K", TINT, k8);
    const int d = enter("1.0D0", TDBLPR);
    struct Case {
        test::Toks s;
        int type;
    };
    const std::vector<Case> cases = {
        {{{NIDENT, x}, {NCONST, k8}, {1746, 2}}, TINT8},
        {{{NIDENT, x}, {NCONST, k2}, {1746, 2}}, TINT2},
        {{{NIDENT, x}, {NCONST, k1}, {1746, 2}}, TINT1},
        {{{KW_TOKEN_KIND, 0}, {NCONST, k2}, {TK_KEYARG, 0}, {KW_TOKEN_A, 0}, {NIDENT, x}, {TK_KEYARG, 0}, {1746, 2}},
         TINT2},
        {{{NIDENT, x}, {1746, 1}}, TINT},
        {{{NIDENT, x}, {NIDENT, y}, {NCONST, k8}, {1720, 3}}, TDBLCX},
        {{{NIDENT, x}, {NIDENT, y}, {KW_TOKEN_KIND, 0}, {NCONST, k8}, {TK_KEYARG, 0}, {1720, 3}}, TDBLCX},
        {{{NIDENT, x}, {NIDENT, y}, {1720, 2}}, TCMPLX},
        {{{NIDENT, x}, {NCONST, d}, {1750, 1}, {1782, 2}}, TDBLPR},
        {{{NIDENT, x}, {NIDENT, knc}, {1782, 2}}, TREAL},
        {{{NIDENT, x}, {NCONST, ic(16)}, {1782, 2}}, TEXTND},
        {{{NIDENT, l}, {NCONST, k1}, {1760, 2}}, TBIT},
        {{{NIDENT, l}, {NCONST, k2}, {1760, 2}}, TLOGIC},
        {{{NIDENT, i}, {NCONST, k8}, {1719, 2}}, TCHAR},
        // The kind of a default COMPLEX value is the kind of its parts.
        {{{NIDENT, x}, {NIDENT, y}, {NIDENT, z}, {1750, 1}, {1720, 3}}, TCMPLX},
        {{{NIDENT, x}, {NIDENT, y}, {NIDENT, zd}, {1750, 1}, {1720, 3}}, TDBLCX},
        {{{NIDENT, x}, {NIDENT, z}, {1750, 1}, {1782, 2}}, TREAL},
    };
    for (const Case& c : cases) EXPECT_EQ(treeType(c.s), c.type) << c.s.show();
    // The kind of a complex type is counted by one part, not by the pair, so TCMPLX gives 4 like a
    // default real and TDBLCX gives 8.
    EXPECT_EQ(defaultKind(TCMPLX), 4);
    EXPECT_EQ(defaultKind(TDBLCX), 8);
    EXPECT_EQ(defaultKind(TNULL), 1);  // the declarations' kind table
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(TypexpTest, ArrayValuedTrees) {
    const int a = array("A", TREAL, {0});
    int arr = -1;
    EXPECT_EQ(treeType({{NIDENT, a}}, &arr), TREAL);
    EXPECT_EQ(arr, 1);
    // One array operand is enough to make the whole sum an array.
    treeType({{NIDENT, a}, {NCONST, CT_INT_ONE}, {NPLUS, 0}}, &arr);
    EXPECT_EQ(arr, 1);
    treeType({{NIDENT, a}, {152, 0}}, &arr);  // SUM(a): a scalar
    EXPECT_EQ(arr, 0);
    treeType({{NIDENT, x}, {NIDENT, y}, {NPLUS, 0}}, &arr);
    EXPECT_EQ(arr, 0);
    // A temporary is named by the negative of its table index, so pointer -3 means entry 3. Its
    // type has to be set there, as it has no symbol. With a subscript it is an element, without
    // one the whole array.
    TMPTAB.TYPE[3] = TREAL;
    treeType({{NTEMP, -3}, {NLPRN, 0}, {NIDENT, i}, {NRPRN, 0}}, &arr);
    EXPECT_EQ(arr, 0);
    treeType({{NTEMP, -3}}, &arr);
    EXPECT_EQ(arr, 1);
}

TEST_F(TypexpTest, StacksAreBoundChecked) {
    test::Toks wide;
    // The loop runs to TYPEXP_STACK inclusive, which gives one operand more than the stack holds,
    // and no operator takes any of them away. The walk must give type 0 and one message.
    for (int k = 0; k <= TYPEXP_STACK; ++k) wide.add(NIDENT, i);
    EXPECT_EQ(typeOf(wide), 0);
    EXPECT_EQ(test::heldCount(MSG_W, 41, "TYPEXP"), 1);

    // A call of 100 arguments needs 101 entries of the tree walk.
    const int f = var("F", TINT, KFUNC);
    test::Toks call;
    for (int k = 0; k < TREETV_STACK; ++k) call.add(NIDENT, x);
    call.add(TK_ARGCOUNT, TREETV_STACK).add(TK_FUNCREF, f);
    test::holdMessages();
    treeType(call);
    EXPECT_EQ(test::heldCount(MSG_W, 41, "TREETV"), 1);
    test::Toks fits;
    // 99 arguments and the one further entry a call needs fill the 100 places exactly, so nothing
    // is reported.
    for (int k = 0; k < TREETV_STACK - 1; ++k) fits.add(NIDENT, x);
    fits.add(TK_ARGCOUNT, TREETV_STACK - 1).add(TK_FUNCREF, f);
    test::holdMessages();
    EXPECT_EQ(treeType(fits), TINT);
    EXPECT_EQ(MSG.NMSG, 0);
}

// UTCHRLEN gives the exact length where it can and the declared one where it cannot, and -1 when
// even that is unknown.
TEST_F(TypexpTest, CharacterLengths) {
    const int c = chars("C", 5);
    const int star = chars("D", 1);
    // Length 0 marks a length that is set by the caller of the routine. One such operand makes the
    // whole concatenation unknown, although 'X' alone has length 1.
    SYM.Dlen[star] = 0;  // CHARACTER*(*)
    // The length 10 belongs to an element; being an array decides whether a range in parentheses
    // is a section or a substring.
    const int ca = chars("CA", 10, KARRAY);
    const int two = CT_INT_TWO, four = ic(4), three = CT_INT_THREE;
    struct Case {
        test::Toks s;
        int length;
    };
    // 'AB' // C is 2 + 5 = 7. C(2:4) is 4 - 2 + 1 = 3 and C(3:2) is empty, so 0. With a bound that
    // is not a constant, as in C(I:I+2), or is left out, the declared 5 is given. CA(2:4) is a
    // section whose elements keep length 10. The constant written A\\tB is four characters in
    // memory, and the backslash pair counts as one, so 3. A numeric operand of // adds nothing.
    const std::vector<Case> cases = {
        {{{NCONST, cc("AB")}, {NIDENT, c}, {NCNCAT, 0}}, 7},
        {{{NIDENT, c}, {TK_SUBSTR, 0}, {NCONST, two}, {NCOLON, 0}, {NCONST, four}, {NRPRN, 0}}, 3},
        {{{NIDENT, c}, {NLPRN, 0}, {NCONST, two}, {NCOLON, 0}, {NCONST, four}, {NRPRN, 0}}, 3},
        {{{NIDENT, c}, {TK_SUBSTR, 0}, {NIDENT, i}, {NCOLON, 0}, {NIDENT, i}, {NCONST, two}, {NPLUS, 0}, {NRPRN, 0}}, 5},
        {{{NIDENT, c}, {TK_SUBSTR, 0}, {NDUM3, -1}, {NCOLON, 0}, {NCONST, three}, {NRPRN, 0}}, 5},
        {{{NIDENT, c}, {TK_SUBSTR, 0}, {NCONST, three}, {NCOLON, 0}, {NCONST, two}, {NRPRN, 0}}, 0},
        {{{NIDENT, ca}, {NLPRN, 0}, {NCONST, two}, {NRPRN, 0}}, 10},
        {{{NIDENT, ca}, {NLPRN, 0}, {NCONST, two}, {NCOLON, 0}, {NCONST, four}, {NRPRN, 0}}, 10},
        {{{NIDENT, ca}, {NLPRN, 0}, {NCONST, two}, {NRPRN, 0}, {TK_SUBSTR, 0}, {NCONST, two}, {NCOLON, 0},
          {NCONST, four}, {NRPRN, 0}},
         10},
        {{{NCONST, cc("A\\tB")}}, 3},
        {{{NIDENT, i}, {NIDENT, c}, {NCNCAT, 0}}, 5},
        {{{NIDENT, star}, {NCONST, cc("X")}, {NCNCAT, 0}}, -1},
    };
    for (const Case& cs : cases) EXPECT_EQ(length(cs.s), cs.length) << cs.s.show();
}

TEST_F(TypexpTest, OperandTypeChecks) {
    const int byte = var("BY", TBYTE);
    const int a = cc("A");
    const int one = CT_INT_ONE;
    struct Case {
        test::Toks s;
        int plain, extensions;  // messages without and with the extensions option
    };
    // L .EQ. 'A' draws two messages without the extensions and one with them, so the option
    // removes one complaint and not the other. In ('A' + 1) + 1 both plus signs are reported,
    // because the inner sum is still no number.
    const std::vector<Case> cases = {
        {{{NCONST, a}, {NCONST, one}, {NPLUS, 0}}, 1, 1},
        {{{NIDENT, l}, {NUMNUS, 0}}, 1, 1},
        {{{NIDENT, l}, {NIDENT, m}, {NLT, 0}}, 1, 1},
        {{{NIDENT, z}, {NIDENT, x}, {NGT, 0}}, 1, 1},
        {{{NIDENT, byte}, {NCONST, a}, {NCNCAT, 0}}, 1, 0},
        {{{NIDENT, i}, {NCONST, a}, {NCNCAT, 0}}, 1, 1},
        {{{NIDENT, l}, {NIDENT, m}, {NEQ, 0}}, 1, 0},
        {{{NCONST, a}, {NCONST, one}, {NNE, 0}}, 1, 1},
        {{{NIDENT, byte}, {NCONST, a}, {NEQ, 0}}, 1, 0},
        {{{NIDENT, l}, {NCONST, a}, {NEQ, 0}}, 2, 1},
        {{{NIDENT, i}, {NIDENT, x}, {NPLUS, 0}, {NIDENT, z}, {NTIMES, 0}}, 0, 0},
        {{{NCONST, a}, {NCONST, cc("B")}, {NLE, 0}}, 0, 0},
        {{{NIDENT, l}, {NIDENT, m}, {NAND, 0}}, 0, 0},
        {{{NCONST, a}, {NCONST, one}, {NPLUS, 0}, {NCONST, one}, {NPLUS, 0}}, 2, 2},
    };
    for (const Case& c : cases) {
        // Set in every round, since the round before left the option on.
        OPT.VENDOREXT = false;
        EXPECT_EQ(check(c.s), c.plain) << c.s.show();
        OPT.VENDOREXT = true;
        EXPECT_EQ(check(c.s), c.extensions) << c.s.show();
    }
    OPT.VENDOREXT = false;

    // An operator given an interface is the user's business.
    IFTAB.count = 1;
    IFTAB.Type[1] = IF_OPERATOR;
    IFTAB.Ptr[1] = NPLUS;
    EXPECT_EQ(check({{NCONST, a}, {NCONST, one}, {NPLUS, 0}}), 0);
    EXPECT_EQ(check({{NCONST, a}, {NCONST, one}, {NMINUS, 0}}), 1);
}

TEST_F(TypexpTest, OperatorsAnywhereInAStringAreChecked) {
    // Lists, subscripts and substrings around the operator, the first and
    // last operator codes checked, strings past the short ones; strings
    // with no operator give no message.
    const int a = cc("A");
    const int one = CT_INT_ONE;
    const int arr = array("ARR", TREAL, {0});
    const test::Toks bad{{NCONST, a}, {NCONST, one}, {NPLUS, 0}};
    test::Toks longList{{NIDENT, x}};
    // Outside parentheses a comma follows its two operands like an operator, so the list grows by
    // two tokens a round and ends at 1 + 40 * 2 = 81.
    for (int k = 0; k < 40; ++k) longList.add(NIDENT, y).add(NCOMMA, 0);
    test::Toks longBad = longList;
    // The first element is spelled as a pair so that the type of the list can be deduced; the bare
    // braces after it take the same type. The last comma ties the faulty sum to the long list.
    for (const auto& [t, p] : {std::pair{NCONST, a}, {NCONST, one}, {NPLUS, 0}, {NCOMMA, 0}}) longBad.add(t, p);
    struct Case {
        test::Toks s;
        int messages;
    };
    // A faulty sum must be found behind a list, inside a subscript and at the end of a long string
    // alike, and be counted once. A search that gave up early would miss the last case.
    const std::vector<Case> cases = {
        {{{NIDENT, x}, {NIDENT, y}, {NCOMMA, 0}, {NIDENT, z}, {NCOMMA, 0}}, 0},
        {{{NIDENT, arr}, {NLPRN, 0}, {NIDENT, i}, {NRPRN, 0}}, 0},
        {longList, 0},
        {{{NIDENT, x}, {NCONST, a}, {NCONST, one}, {NPLUS, 0}, {NCOMMA, 0}}, 1},
        {{{NIDENT, arr}, {NLPRN, 0}, {NCONST, a}, {NCONST, one}, {NPLUS, 0}, {NRPRN, 0}}, 1},
        {{{NIDENT, x}, {NIDENT, l}, {NIDENT, m}, {NGE, 0}, {NCOMMA, 0}}, 1},
        {longBad, 1},
    };
    // In strings without an arithmetic, comparison or concatenation operator there is nothing to
    // report, whatever types stand side by side in the list.
    for (const Case& c : cases) EXPECT_EQ(check(c.s), c.messages) << c.s.show();
    EXPECT_EQ(check(bad), 1);
}

// An operand that is itself an expression has to be typed by a walk below it, because its leaves
// can mislead: I .LT. J has two integer leaves but is a logical value, and CA(I) has an integer
// subscript but is a character.
TEST_F(TypexpTest, OperandsThatAreSubtreesAreTypedByTheirWalk) {
    const int ca = var("CA", TCHAR, KARRAY), ra = var("RA", TREAL, KARRAY);
    const int one = CT_INT_ONE;
    const struct {
        test::Toks s;
        int messages;
    } cases[] = {
        // (I .LT. J) .LT. X: a logical left operand.
        {{{NIDENT, i}, {NIDENT, j}, {NLT, 0}, {NIDENT, x}, {NLT, 0}}, 1},
        // (I + J) .LT. X: numeric on both sides.
        {{{NIDENT, i}, {NIDENT, j}, {NPLUS, 0}, {NIDENT, x}, {NLT, 0}}, 0},
        // X + (L .AND. M): a logical right operand.
        {{{NIDENT, x}, {NIDENT, l}, {NIDENT, m}, {NAND, 0}, {NPLUS, 0}}, 1},
        // CA(I) + 1: a character element; RA(I+1) * 2: numbers only.
        {{{NIDENT, ca}, {NLPRN, 0}, {NIDENT, i}, {NRPRN, 0}, {NCONST, one}, {NPLUS, 0}}, 1},
        {{{NIDENT, ra}, {NLPRN, 0}, {NIDENT, i}, {NCONST, one}, {NPLUS, 0}, {NRPRN, 0}, {NCONST, one}, {NTIMES, 0}}, 0},
        // -L and I - (L): a logical under a unary and a binary operator.
        {{{NIDENT, l}, {NUMNUS, 0}}, 1},
        {{{NIDENT, i}, {NIDENT, l}, {NMINUS, 0}}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(check(c.s), c.messages) << c.s.show();
}

// The promise runs one way: where expchkQuiet holds, EXPCHK has nothing to say and can be spared.
// A false answer merely means that the full check has to run, so the test may be cautious but must
// not be too generous.
TEST_F(TypexpTest, TheQuietTestHoldsOnlyWhereTheCheckReportsNothing) {
    // A string that draws a message, from the check or from its build, is
    // never quiet; numbers under arithmetic only are.
    const int a = cc("A"), one = CT_INT_ONE;
    const int ra = var("RA", TREAL, KARRAY);
    test::Toks deep;
    // Opens one parenthesis level more than TREE_PAREN_LEVELS, with an array before each one, so
    // all the operand types are good and the depth alone spoils the string.
    for (int k = 0; k <= TREE_PAREN_LEVELS; ++k) deep.add(NIDENT, ra).add(NLPRN, 0);
    deep.add(NIDENT, i);
    for (int k = 0; k <= TREE_PAREN_LEVELS; ++k) deep.add(NRPRN, 0);
    const struct {
        test::Toks s;
        bool quiet;
    } cases[] = {
        {{{NIDENT, i}, {NIDENT, j}, {NLT, 0}, {NIDENT, x}, {NLT, 0}}, false},
        {{{NIDENT, x}, {NIDENT, l}, {NIDENT, m}, {NAND, 0}, {NPLUS, 0}}, false},
        {{{NIDENT, z}, {NIDENT, x}, {NGT, 0}}, false},
        {{{NIDENT, ra}, {NLPRN, 0}, {NCONST, a}, {NCONST, one}, {NPLUS, 0}, {NRPRN, 0}}, false},
        {deep, false},
        {{{NIDENT, i}, {NIDENT, x}, {NPLUS, 0}, {NIDENT, z}, {NTIMES, 0}}, true},
        {{{NIDENT, ra}, {NLPRN, 0}, {NIDENT, i}, {NCONST, one}, {NMINUS, 0}, {NRPRN, 0}, {NIDENT, x}, {NUMNUS, 0},
          {NEXPON, 0}},
         true},
        {{{NIDENT, l}}, true},
        // Comparisons of numbers, complex ones for equality only.
        {{{NIDENT, ra}, {NLPRN, 0}, {NIDENT, i}, {NRPRN, 0}, {NIDENT, x}, {NIDENT, y}, {NPLUS, 0}, {NGE, 0}}, true},
        {{{NIDENT, z}, {NIDENT, x}, {NEQ, 0}}, true},
        {{{NIDENT, z}, {NIDENT, x}, {NTIMES, 0}, {NCONST, one}, {NLE, 0}}, false},
        {{{NIDENT, l}, {NIDENT, m}, {NEQ, 0}}, false},
        {{{NIDENT, i}, {NIDENT, j}, {NEQ, 0}, {NUMNUS, 0}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expchkQuiet(c.s.T(), c.s.P(), c.s.n()), c.quiet) << c.s.show();
        // Strings that are not quiet are left out, as nothing is promised about them.
        if (!c.quiet) continue;
        check(c.s);
        // The full count is read and not just number 106, so a message from the tree build would
        // be caught too.
        EXPECT_EQ(MSG.NMSG, 0) << c.s.show();
    }
}

// examineQuiet has to give in one pass the same answer as expchkQuiet, chcnexQuiet and kindfxQuiet
// together, and turn down the banned token besides. A rule changed in one of the three must be
// changed in examineQuiet as well, or the second expectation below fails.
TEST_F(TypexpTest, TheOnePassQuietTestAgreesWithTheThreeItJoins) {
    // Each string fails one of the joined tests, or none; a banned token
    // fails on its own; one token is never checked for operands.
    const int a = cc("A"), one = CT_INT_ONE, k2 = enter("5_2", TINT2);
    const int named = param("C", TCHAR, cc("HELLO"));
    const int ra = var("RA", TREAL, KARRAY);
    constexpr int BANNED = 1752;
    const struct {
        test::Toks s;
        bool quiet;
    } cases[] = {
        {{{NIDENT, i}, {NIDENT, j}, {NLT, 0}, {NIDENT, x}, {NLT, 0}}, false},  // a logical compared
        {{{NIDENT, z}, {NIDENT, x}, {NGT, 0}}, false},                         // complex ordered
        {{{NIDENT, i}, {NCONST, a}, {NCNCAT, 0}}, false},                      // a character constant
        {{{NIDENT, named}, {NIDENT, i}, {NCOMMA, 0}}, false},                  // a named one
        {{{NCONST, CT_BLANK}}, false},                                         // the blank, alone
        {{{NIDENT, i}, {NCONST, k2}, {NPLUS, 0}}, false},                      // a constant of kind 2
        {{{NCONST, k2}}, false},
        {{{NIDENT, i}, {BANNED, 1}}, false},
        {{{NIDENT, l}, {NUMNUS, 0}}, false},
        {{{NIDENT, l}}, true},
        {{{NIDENT, ra}, {NLPRN, 0}, {NIDENT, i}, {NCONST, one}, {NMINUS, 0}, {NRPRN, 0}, {NIDENT, x}, {NPLUS, 0}},
         true},
        {{{NIDENT, z}, {NIDENT, x}, {NEQ, 0}}, true},
        {{{NIDENT, i}, {NIDENT, x}, {NGE, 0}}, true},
    };
    for (const auto& c : cases) {
        const bool joined = expchkQuiet(c.s.T(), c.s.P(), c.s.n()) && chcnexQuiet(c.s.T(), c.s.P(), c.s.n()) &&
                            kindfxQuiet(c.s.T(), c.s.P(), c.s.n());
        // In this table the banned token, where it occurs, stands in place 2, so looking there is
        // enough; the length is tested first so that a string of one token is not read past its
        // end.
        const bool banned = c.s.n() >= 2 && c.s.T()[2] == BANNED;
        EXPECT_EQ(examineQuiet(c.s.T(), c.s.P(), c.s.n(), BANNED), c.quiet) << c.s.show();
        // With 0 as the banned token none is turned down, and what is left must equal the three
        // tests joined.
        EXPECT_EQ(examineQuiet(c.s.T(), c.s.P(), c.s.n(), 0), joined) << c.s.show();
        EXPECT_EQ(joined && !banned, c.quiet) << c.s.show();
    }
}

TEST_F(TypexpTest, AStringWithNoCheckedOperatorStillReportsATreeItCannotBuild) {
    // No operator to check, but more parenthesis levels than the build
    // takes: the build's own message, as when every string was built.
    test::Toks deep;
    for (int k = 0; k <= TREE_PAREN_LEVELS; ++k) deep.add(NIDENT, x).add(NLPRN, 0);
    deep.add(NIDENT, i);
    for (int k = 0; k <= TREE_PAREN_LEVELS; ++k) deep.add(NRPRN, 0);
    // The count of operand messages is dropped here, as the message expected comes from the build
    // and has another number.
    check(deep);
    EXPECT_EQ(test::heldCount(MSG_S, 11, "TREBLD-NODES"), 1);
    // Within the levels nothing is reported.
    test::Toks fits;
    fits.add(NIDENT, x).add(NLPRN, 0).add(NIDENT, i).add(NRPRN, 0);
    check(fits);
    EXPECT_EQ(test::heldCount(MSG_S, 11, "TREBLD-NODES"), 0);
}

// Typed walks of a real and a logical come before the omitted bound, so a type left over from them
// would show up in place of 0. The helper starts its own result at -1, so the 0 must have been set
// by TREETV.
TEST_F(TypexpTest, AnOmittedBoundHasNoTypeWhateverTheWalkBeforeLeft) {
    EXPECT_EQ(treeType({{NIDENT, x}}), TREAL);
    EXPECT_EQ(treeType({{NDUM3, 0}}), 0);
    EXPECT_EQ(treeType({{NIDENT, l}}), TLOGIC);
    EXPECT_EQ(treeType({{NDUM3, 0}}), 0);
}

// EXPCHK needs a tree of its own, but callers may be in the middle of working on theirs. Root,
// count and the nodes themselves must read the same after the check, even when it reports
// something.
TEST_F(TypexpTest, TheCheckLeavesTheCallersTree) {
    const test::Toks sum{{NIDENT, x}, {NIDENT, y}, {NPLUS, 0}};
    TREBLD(sum.T(), sum.P(), sum.n(), 0);
    const int root = TREE.ROOT, count = TREE.NODCNT;
    // The faulty sum makes sure that the check really goes through a tree and does not turn back
    // early.
    check({{NCONST, cc("A")}, {NCONST, CT_INT_ONE}, {NPLUS, 0}});
    EXPECT_EQ(TREE.ROOT, root);
    EXPECT_EQ(TREE.NODCNT, count);
    EXPECT_EQ(TREE.VARIETY[root], NPLUS);
    EXPECT_EQ(TREE.LEFT[TREE.LEFT[root]], x);

    // A single token is not checked; a tree too deep is reported.
    EXPECT_EQ(check({{NCONST, cc("A")}}), 0);
    test::Toks deep;
    deep.add(NIDENT, x);
    // One leaf under TREE_STACK signs is one level more than the walk of the check can stack.
    for (int k = 0; k < TREE_STACK; ++k) deep.add(NUMNUS, 0);
    check(deep);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "EXPCHK"), 1);
}

// CHASLN replaces a section in the argument of 1752 by one element, as each element of a character
// array has the same length. A range gives its lower bound, so 2:5 becomes 2, and an empty range
// gives the declared lower bound of its dimension, here 3. The flag is 4 when the tree was changed
// and 0 when not.
TEST_F(TypexpTest, SectionsInsideLenBecomeElements) {
    const int low = CT_INT_THREE;
    // The first dimension has no declared lower bound, the second starts at 3.
    const int c = array("C", TCHAR, {0, low});
    const int two = CT_INT_TWO, five = ic(5);
    const test::Toks s{{NIDENT, c}, {NLPRN, 0}, {NCONST, two}, {NCOLON, 0}, {NCONST, five}, {NCOMMA, 0},
                       {NDUM3, -1}, {NCOLON, 0}, {NDUM3, -1}, {NRPRN, 0}, {1752, 1}};
    TREBLD(s.T(), s.P(), s.n(), 0);
    int flag = -1;
    CHASLN(TREE.ROOT, flag);
    EXPECT_EQ(flag, 4);
    // Two words more than the limit of 38 passed below: index 0 is unused and one word is spare.
    std::vector<int> tok(40), pnt(40);
    int len = 0;
    TRETRV(TREE.ROOT, tok.data(), pnt.data(), len, 38);
    EXPECT_EQ(test::Toks::of(tok.data(), pnt.data(), len),
              (test::Toks{{NIDENT, c}, {NLPRN, 0}, {NCONST, two}, {NCOMMA, 0}, {NCONST, low}, {NRPRN, 0}, {1752, 1}}));

    // Without a declared lower bound the element is at 1.
    const int d = array("D", TCHAR, {0});
    const test::Toks t{{NIDENT, d}, {NLPRN, 0}, {NDUM3, -1}, {NCOLON, 0}, {NDUM3, -1}, {NRPRN, 0}, {1752, 1}};
    TREBLD(t.T(), t.P(), t.n(), 0);
    CHASLN(TREE.ROOT, flag);
    EXPECT_EQ(flag, 4);
    TRETRV(TREE.ROOT, tok.data(), pnt.data(), len, 38);
    EXPECT_EQ(test::Toks::of(tok.data(), pnt.data(), len),
              (test::Toks{{NIDENT, d}, {NLPRN, 0}, {NCONST, CT_INT_ONE}, {NRPRN, 0}, {1752, 1}}));

    // A substring of a scalar is no section.
    const int e = chars("E", 8);
    // The same parentheses and colon as above, but E is a scalar, so 2:5 picks characters.
    // Reducing it to one subscript would change the length, so the tree must stay as it is.
    const test::Toks u{{NIDENT, e}, {NLPRN, 0}, {NCONST, two}, {NCOLON, 0}, {NCONST, five}, {NRPRN, 0}, {1752, 1}};
    TREBLD(u.T(), u.P(), u.n(), 0);
    CHASLN(TREE.ROOT, flag);
    EXPECT_EQ(flag, 0);
    TRETRV(TREE.ROOT, tok.data(), pnt.data(), len, 38);
    EXPECT_EQ(test::Toks::of(tok.data(), pnt.data(), len), u);
    EXPECT_EQ(MSG.NMSG, 0);
}

TEST_F(TypexpTest, InsertingTokensAfterAnOperand) {
    const test::Toks s{{NIDENT, i}, {NIDENT, j}, {NPLUS, 0}, {NIDENT, i}, {NTIMES, 0}};
    const int id = EXPADD(s.n(), s.T(), s.P());
    // The tokens to insert are numbered from 1, like the strings, so word 0 is a filler and the
    // count passed is 2.
    const int ins[3] = {0, NCONST, NPLUS};
    const int insp[3] = {0, CT_INT_ONE, 0};
    const int out = EXINTK(id, NIDENT, i, ins, insp, 2);
    EXPECT_NE(out, id);
    int start = 0, len = 0;
    EXPGET(out, start, len);
    // EXPGET gives the place of the first token itself, while Toks::of counts from 1, so it is
    // handed the word before it.
    EXPECT_EQ(test::Toks::of(&EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1], len),
              (test::Toks{{NIDENT, i}, {NCONST, CT_INT_ONE}, {NPLUS, 0}, {NIDENT, j}, {NPLUS, 0}, {NIDENT, i},
                          {NCONST, CT_INT_ONE}, {NPLUS, 0}, {NTIMES, 0}}));
    // When the operand does not occur, or there is nothing to insert, the old number comes back
    // and no copy is needed. Expression 0 stays 0.
    EXPECT_EQ(EXINTK(id, NIDENT, x, ins, insp, 2), id);
    EXPECT_EQ(EXINTK(id, NIDENT, i, ins, insp, 0), id);
    EXPECT_EQ(EXINTK(0, NIDENT, i, ins, insp, 2), 0);

    // A copy that would not fit the work string.
    test::Toks many;
    // Every one of the 900 operands would grow by three tokens, to 3600 in all. The old number
    // comes back with a message, so the caller goes on with the expression unchanged.
    for (int k = 0; k < 900; ++k) many.add(NIDENT, i);
    const int big = EXPADD(many.n(), many.T(), many.P());
    const int three[4] = {0, NIDENT, NIDENT, NIDENT};
    const int threep[4] = {0, j, j, j};
    EXPECT_EQ(EXINTK(big, NIDENT, i, three, threep, 3), big);
    EXPECT_EQ(test::heldCount(MSG_T, 41, "EXINTK"), 1);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

// Sets up a statement list for KINDFX, which works on the RPN buffer and may add assignments
// before the statement it is given.
class KindfxTest : public test::ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        test::holdMessages();
        i = var("I", TINT);
        // This becomes statement 1, so that every statement under test has one before it in the
        // list.
        XILADD(XPROCD, 0, 0, 0);
    }
    // A new statement goes to the end of the table, so the count is also its number.
    static int stmt(int opr) {
        XILADD(opr, 0, 0, 0);
        return xilCount();
    }
    // The one-token expression id's token and pointer.
    static std::pair<int, int> single(int id) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        return len == 1 ? std::pair{EXPTAB.TOK[start], EXPTAB.PNT[start]} : std::pair{-1, -1};
    }
    int i = 0;
};

TEST_F(KindfxTest, ATypedConstantBecomesAVariableAssignedBeforeTheStatement) {
    const int s = stmt(XASSGN);
    const int c2 = enter("5_2", TINT2);
    // The string is (I + 5_2) * 2, so the typed constant is token 2 and the default one token 4.
    test::Toks{{NIDENT, i}, {NCONST, c2}, {NPLUS, 0}, {NCONST, CT_INT_TWO}, {NTIMES, 0}}.toRpn();
    int flag = -1;
    KINDFX(s, flag);
    // The flag is 4 when the buffer was changed.
    EXPECT_EQ(flag, 4);
    const int v = RPNBUF.RPP[2];
    ASSERT_EQ(RPNBUF.RPN[2], NIDENT);
    EXPECT_EQ(SYM.Ty[v], TINT2);
    EXPECT_EQ(RPNBUF.RPP[4], CT_INT_TWO);  // a default constant stays

    // LST leads to the statement before and NXT to the one after. The assignment was added last
    // and has the highest number, yet it runs first: the order lies in the links, not in the
    // numbers.
    const int a = XIL.LST[s];
    ASSERT_EQ(XIL.OPR[a], XASSGN);
    EXPECT_EQ(XIL.NXT[a], s);
    EXPECT_EQ(XIL.NXT[1], a);
    // P1 is the expression of the variable assigned to, P2 that of the value, which is the very
    // constant taken out of the string.
    EXPECT_EQ(single(XIL.P1[a]), (std::pair{NIDENT, v}));
    EXPECT_EQ(single(XIL.P2[a]), (std::pair{NCONST, c2}));
    EXPECT_EQ(MSG.NMSG, 0);
}

// The same constant 7_8 stands in the string twice and still gets two variables, so as arguments
// of a call the two do not share storage.
TEST_F(KindfxTest, EachOccurrenceGetsItsOwnVariable) {
    const int s = stmt(XCALL);
    const int c8 = enter("7_8", TINT8);
    const int l1 = enter(".TRUE._1", TBIT);
    test::Toks{{NCONST, c8}, {NCONST, c8}, {NCONST, l1}, {TK_ARGCOUNT, 3}}.toRpn();
    int flag = 0;
    KINDFX(s, flag);
    EXPECT_EQ(flag, 4);
    const int v1 = RPNBUF.RPP[1], v2 = RPNBUF.RPP[2], v3 = RPNBUF.RPP[3];
    EXPECT_NE(v1, v2);
    EXPECT_EQ(SYM.Ty[v3], TBIT);
    // In the order of the string, just before the statement.
    const int a3 = XIL.LST[s], a2 = XIL.LST[a3], a1 = XIL.LST[a2];
    EXPECT_EQ(single(XIL.P1[a1]).second, v1);
    EXPECT_EQ(single(XIL.P1[a2]).second, v2);
    EXPECT_EQ(single(XIL.P1[a3]).second, v3);
    // The first assignment follows statement 1 directly, so exactly three were put in between.
    EXPECT_EQ(a1, XIL.NXT[1]);
}

// An assignment placed just before the ELSE IF would belong to the branch above it and be passed
// by when the condition is evaluated. It therefore goes before the XTHEN that opens the construct.
// The search back has to step over the nested XTHEN and its XENDIF, or it would stop at the wrong
// head.
TEST_F(KindfxTest, AnElseIfConditionIsAssignedBeforeTheConstructsHead) {
    const int head = stmt(XTHEN);
    stmt(XTHEN);  // a nested construct in the first branch
    stmt(XASSGN);
    stmt(XENDIF);
    const int elsif = stmt(XELSIF);
    const int c2 = enter("1_2", TINT2);
    test::Toks{{NIDENT, i}, {NCONST, c2}, {NEQ, 0}}.toRpn();
    int flag = 0;
    KINDFX(elsif, flag);
    EXPECT_EQ(flag, 4);
    const int a = XIL.LST[head];
    EXPECT_EQ(XIL.OPR[a], XASSGN);
    EXPECT_EQ(XIL.NXT[a], head);
    // The statements are numbered head, XTHEN, XASSGN, XENDIF, so head + 3 is the XENDIF, and
    // nothing was put between it and the ELSE IF.
    EXPECT_EQ(XIL.LST[elsif], head + 3);

    // Without a head the constant is kept.
    const int count = xilCount();
    XIL.OPR[head] = XNOOP;
    test::Toks{{NIDENT, i}, {NCONST, c2}, {NEQ, 0}}.toRpn();
    KINDFX(elsif, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(RPNBUF.RPN[2], NCONST);
    EXPECT_EQ(xilCount(), count);
}

// A CASE value must be a constant, so a variable cannot take its place: the string, the list and
// the flag all show that nothing was done.
TEST_F(KindfxTest, ACaseValueKeepsItsConstant) {
    stmt(XSLCT);
    const int c = stmt(XCASE);
    const int c2 = enter("3_2", TINT2);
    const test::Toks s{{NCONST, c2}};
    s.toRpn();
    const int count = xilCount();
    int flag = -1;
    KINDFX(c, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(test::Toks::fromRpn(), s);
    EXPECT_EQ(xilCount(), count);
}

// The word in ECRL ties the comments to the statement they precede. The assignment is now the
// first of the two, so it takes the word over, and the statement's own is set to 0 so that the
// comments are not attached twice.
TEST_F(KindfxTest, TheCommentsBeforeTheStatementMoveToTheAssignment) {
    const int s = stmt(XASSGN);
    XIL.ECRL[s] = packWide(12, 3);
    test::Toks{{NCONST, enter("9_2", TINT2)}}.toRpn();
    int flag = 0;
    KINDFX(s, flag);
    const int a = XIL.LST[s];
    EXPECT_EQ(XIL.ECRL[a], packWide(12, 3));
    EXPECT_EQ(XIL.ECRL[s], 0);
}

TEST_F(KindfxTest, AFullStatementListKeepsTheConstant) {
    const int s = stmt(XASSGN);
    while (xilCount() < XILT_MAX) XILADD(XNOOP, 0, 0, 0);
    // Emptied after the filling, so the one message counted below comes from KINDFX.
    test::holdMessages();
    test::Toks{{NCONST, enter("9_2", TINT2)}}.toRpn();
    int flag = -1;
    KINDFX(s, flag);
    EXPECT_EQ(flag, 0);
    // Without room for the assignment the variable would have no value, so the constant has to
    // stay in the string.
    EXPECT_EQ(RPNBUF.RPN[1], NCONST);
    EXPECT_EQ(test::heldCount(MSG_F, 11, "XILT"), 1);
}

// Here the quiet test has to be exact in both directions: where it holds KINDFX leaves flag 0, and
// where it does not KINDFX really replaces something and leaves 4.
TEST_F(KindfxTest, TheQuietTestHoldsOnlyWhereNoConstantIsReplaced) {
    const int s = stmt(XASSGN);
    const struct {
        test::Toks s;
        bool quiet;
    } cases[] = {
        {{{NIDENT, i}, {NCONST, enter("5_2", TINT2)}, {NPLUS, 0}}, false},
        {{{NCONST, enter("1_1", TINT1)}}, false},
        {{{NIDENT, i}, {NCONST, CT_INT_TWO}, {NTIMES, 0}, {NCONST, rc("1.5")}, {NPLUS, 0}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kindfxQuiet(c.s.T(), c.s.P(), c.s.n()), c.quiet) << c.s.show();
        // KINDFX changes the buffer, so the string is loaded again for every case; the quiet test
        // reads the string itself and needs no buffer.
        c.s.toRpn();
        int flag = -1;
        KINDFX(s, flag);
        EXPECT_EQ(flag, c.quiet ? 0 : 4) << c.s.show();
    }
}

}  // namespace
}  // namespace zolt
