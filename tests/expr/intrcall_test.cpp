// Intrinsic call normalisation with its argument checks and defaults, on
// hand-built token strings as the declaration processor hands them over.
#include "expr/intrcall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/symbits.h"
#include "core/symtab.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "expr/intrargs.h"
#include "core/intrtab.h"
#include "core/sftb.h"
#include "expr_strings.h"
#include "support/messages.h"

namespace zolt::test {
namespace {

// These stand as the token of the pair that closes an intrinsic call, with the number of arguments
// written beside it, as in {MAX90, 2}.
constexpr int MAX90 = 1762, ISHFTC = 1749, SRK = 1861, INDEX90 = 1745, MOD90 = 1771, INT90 = 1746;
constexpr int SUM90 = 1796, ALLOCATED = 1709, LEN_TRIM = 1753;

// The token of an intrinsic's keyword. In a string it comes before its value, and TK_KEYARG after
// the value joins the two.
int kw(int k) { return KEYWORD_BASE + k; }

// Each case goes through run, which stores the string, passes its number to FXINFC and reads back
// the string under the number returned. Tests compare either that string or the first message.
class IntrCallTest : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        holdMessages();  // as while the declaration part is read
    }
    static int store(const Toks& s) { return EXPADD(s.n(), s.T(), s.P()); }
    static Toks fetch(int id) {
        // EXPOUT is given no array size, so 3000 entries have to be enough for the longest result
        // of a test.
        std::vector<std::int32_t> tok(3000), pnt(3000);
        int n = 0;
        EXPOUT(id, tok.data(), pnt.data(), n);
        return Toks::of(tok.data(), pnt.data(), n);
    }
    // The normalised form of s, or the message number when one was given.
    struct Outcome {
        Toks result;
        int message = 0;
    };
    static Outcome run(const Toks& s) {
        // Messages and the give-up flag are cleared for every string, because the table-driven
        // tests call run repeatedly and a message from one case would be taken for the next one's.
        startUnitMessages();
        RUN.GIVEUP = false;
        const int id = store(s);
        const int out = FXINFC(id, 0);
        Outcome o;
        // Only the first message counts. A refused call must also come back under the number it
        // was stored with, so the caller goes on with the string as written.
        if (MSG.NMSG > 0) {
            o.message = MSG.MSGBUF[1].number;
            EXPECT_EQ(out, id);
        }
        o.result = fetch(out);
        return o;
    }
};

TEST_F(IntrCallTest, MaxAndMinArguments) {
    const int two = ic(2), three = ic(3), real3 = rc("3.0");
    struct Case {
        Toks in, out;
        int message;
    };
    // MAX(2) has too few arguments, MAX(2, 3.0) mixes types, and the keyword A names no slot. A2=3
    // in second place is accepted and loses its keyword, giving MAX(2, 3).
    const std::vector<Case> cases = {
        {Toks{{NCONST, two}, {MAX90, 1}}, Toks{}, 16},
        {Toks{{NCONST, two}, {NCONST, real3}, {MAX90, 2}}, Toks{}, 78},
        {Toks{{kw(KW_A), 0}, {NCONST, two}, {TK_KEYARG, 0}, {NCONST, three}, {MAX90, 2}}, Toks{}, 463},
        {Toks{{NCONST, two}, {kw(KW_A2), 0}, {NCONST, three}, {TK_KEYARG, 0}, {MAX90, 2}},
         Toks{{NCONST, two}, {NCONST, three}, {MAX90, 2}}, 0},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.in);
        EXPECT_EQ(o.message, c.message) << c.in.show() << " " << MSG.MSGBUF[1].insert;
        // Refused cases carry an empty output as a filler, so the strings are compared only when
        // no message is expected.
        if (c.message == 0) {
            EXPECT_EQ(o.result.show(), c.out.show()) << c.in.show();
        }
        if (c.message != 0) {
            EXPECT_TRUE(RUN.SYNERR);
        }
    }
}

TEST_F(IntrCallTest, KeywordsGoToTheirPositionsAndDefaultsFillOmissions) {
    const int i = var("I", TINT);
    // The second integer kind is needed for the default SIZE: it must follow the argument and come
    // out as 16, which a fixed default for plain integers would not show.
    const int k2 = var("K2", TINT2);
    const int s = chars("S", 4), t = chars("T", 2);
    const int two = ic(2), eight = ic(8), thirty = ic(30);
    struct Case {
        Toks in, out;
        int message;
    };
    // Keyworded input keeps the order of writing, while the output has slot order and no keywords.
    // The count beside the intrinsic must grow with each default filled in: SELECTED_REAL_KIND
    // goes from 1 to 2 when the zero is put in front of 30.
    const std::vector<Case> cases = {
        // ISHFTC(I, SIZE=8, SHIFT=2)
        {Toks{{NIDENT, i}, {kw(KW_SIZE), 0}, {NCONST, eight}, {TK_KEYARG, 0}, {kw(KW_SHIFT), 0}, {NCONST, two},
              {TK_KEYARG, 0}, {ISHFTC, 3}},
         Toks{{NIDENT, i}, {NCONST, two}, {NCONST, eight}, {ISHFTC, 3}}, 0},
        // ISHFTC(K2, 3) gets the bit size of its first argument's kind.
        {Toks{{NIDENT, k2}, {NCONST, ic(3)}, {ISHFTC, 2}},
         Toks{{NIDENT, k2}, {NCONST, ic(3)}, {NCONST, ic(16)}, {ISHFTC, 3}}, 0},
        // SELECTED_REAL_KIND(R=30)
        {Toks{{kw(KW_R), 0}, {NCONST, thirty}, {TK_KEYARG, 0}, {SRK, 1}},
         Toks{{NCONST, CT_INT_ZERO}, {NCONST, thirty}, {SRK, 2}}, 0},
        // INDEX(S, T) is the Fortran 77 INDEX.
        {Toks{{NIDENT, s}, {NIDENT, t}, {INDEX90, 2}}, Toks{{NIDENT, s}, {NIDENT, t}, {NINDEX, 0}}, 0},
        // INT(I) keeps its form: an omitted KIND stays omitted.
        {Toks{{NIDENT, i}, {INT90, 1}}, Toks{{NIDENT, i}, {INT90, 1}}, 0},
        // ISHFTC(I, SHIFT=2, 8)
        {Toks{{NIDENT, i}, {kw(KW_SHIFT), 0}, {NCONST, two}, {TK_KEYARG, 0}, {NCONST, eight}, {ISHFTC, 3}}, Toks{},
         693},
        // INDEX(S, T, BACK=.TRUE., X): four arguments
        {Toks{{NIDENT, s}, {NIDENT, t}, {kw(KW_BACK), 0}, {NCONST, CT_TRUE}, {TK_KEYARG, 0}, {NIDENT, i},
              {INDEX90, 4}},
         Toks{}, 16},
        // MOD(I, 2.0)
        {Toks{{NIDENT, i}, {NCONST, rc("2.0")}, {MOD90, 2}}, Toks{}, 78},
        // ISHFTC(I, UNKNOWN=2): a keyword of no slot
        {Toks{{NIDENT, i}, {kw(KW_MASK), 0}, {NCONST, two}, {TK_KEYARG, 0}, {ISHFTC, 2}}, Toks{}, 463},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.in);
        EXPECT_EQ(o.message, c.message) << c.in.show() << " " << MSG.MSGBUF[1].insert;
        if (c.message == 0) {
            EXPECT_EQ(o.result.show(), c.out.show()) << c.in.show();
        }
    }
}

TEST_F(IntrCallTest, ArgumentClassesOfFixedPositions) {
    // A REAL array is a valid first argument of SUM in all three cases, so a message can only come
    // from the keyword argument: DIM must be an integer and MASK a logical value.
    const int a = var("A", TREAL, KARRAY);
    struct Case {
        Toks in;
        int message;
    };
    const std::vector<Case> cases = {
        {Toks{{NIDENT, a}, {kw(KW_DIM), 0}, {NCONST, rc("1.0")}, {TK_KEYARG, 0}, {SUM90, 2}}, 78},
        {Toks{{NIDENT, a}, {kw(KW_MASK), 0}, {NCONST, ic(1)}, {TK_KEYARG, 0}, {SUM90, 2}}, 78},
        {Toks{{NIDENT, a}, {kw(KW_DIM), 0}, {NCONST, ic(1)}, {TK_KEYARG, 0}, {SUM90, 2}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.in).message, c.message) << c.in.show();
}

TEST_F(IntrCallTest, UserFunctionsWithoutInterfaceTakeNoKeywords) {
    const int f = var("F", TREAL, KFUNC);
    const int x = var("X", TINT);
    const Toks call{{kw(0), 0}, {NCONST, ic(1)}, {TK_KEYARG, 0}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}};
    // A user function call ends in two pairs, the argument count and then the function symbol. The
    // keyword is a symbol here, not a number above KEYWORD_BASE.
    Toks user{{TK_USERKEY, x}, {NCONST, ic(1)}, {TK_KEYARG, 0}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}};
    EXPECT_EQ(run(user).message, 535);
    Toks plain{{NCONST, ic(1)}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}};
    EXPECT_EQ(run(plain).message, 0);
    (void)call;
}

TEST_F(IntrCallTest, UserFunctionsWithAnInterface) {
    const int f = var("F", TREAL, KFUNC);
    const int a = var("A", TINT), b = var("B", TINT);
    // Only B is optional, so F(1) is complete while F(B=2) is not.
    setSymBit(1, b, BS1OPTN);
    // The list counts from 1 and entry 0 is a filler. The number SFTADD returns goes into Ptkd,
    // which is what gives F an interface; the previous test leaves it out.
    const int tok[3] = {0, NIDENT, NIDENT}, pnt[3] = {0, a, b};
    SYM.Ptkd[f] = static_cast<std::int16_t>(SFTADD(2, tok, pnt));
    const int one = ic(1), two = ic(2);
    struct Case {
        Toks in, out;
        int message;
    };
    const std::vector<Case> cases = {
        // F(1, 2) as written.
        {Toks{{NCONST, one}, {NCONST, two}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, f}},
         Toks{{NCONST, one}, {NCONST, two}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, f}}, 0},
        // F(B=2, A=1) becomes F(1, 2).
        {Toks{{TK_USERKEY, b}, {NCONST, two}, {TK_KEYARG, 0}, {TK_USERKEY, a}, {NCONST, one}, {TK_KEYARG, 0},
              {TK_ARGCOUNT, 2}, {TK_FUNCREF, f}},
         Toks{{NCONST, one}, {NCONST, two}, {TK_ARGCOUNT, 2}, {TK_FUNCREF, f}}, 0},
        // F(B=2) leaves out the required A.
        {Toks{{TK_USERKEY, b}, {NCONST, two}, {TK_KEYARG, 0}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}}, Toks{}, 466},
        // F(C=2): no dummy of that name.
        {Toks{{NCONST, one}, {TK_USERKEY, var("C", TINT)}, {NCONST, two}, {TK_KEYARG, 0}, {TK_ARGCOUNT, 2},
              {TK_FUNCREF, f}},
         Toks{}, 466},
        // F(1, 2, 1): too many.
        {Toks{{NCONST, one}, {NCONST, two}, {NCONST, one}, {TK_ARGCOUNT, 3}, {TK_FUNCREF, f}}, Toks{}, 16},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.in);
        EXPECT_EQ(o.message, c.message) << c.in.show();
        if (c.message == 0) {
            EXPECT_EQ(o.result.show(), c.out.show()) << c.in.show();
        }
    }
    // F(1): the optional B is padded with a placeholder of the function's type.
    const Outcome o = run(Toks{{NCONST, one}, {TK_ARGCOUNT, 1}, {TK_FUNCREF, f}});
    EXPECT_EQ(o.message, 0);
    // Stops the test before the second pair is read from a result that is too short.
    ASSERT_GE(o.result.n(), 2);
    EXPECT_EQ(o.result.t(2), NDUM2);
}

// Keyword arguments after omitted optional ones go straight to their slots:
// G(1, D=4, C=3) with B left out becomes G(1, placeholder, 3, 4).
TEST_F(IntrCallTest, KeywordsPastOmittedOptionalArguments) {
    const int g = var("G", TREAL, KFUNC);
    const int a = var("A", TINT), b = var("B", TINT), c = var("C", TINT), d = var("D", TINT);
    // A stays required, while leaving out any of the others is allowed.
    for (int o : {b, c, d}) setSymBit(1, o, BS1OPTN);
    const int tok[5] = {0, NIDENT, NIDENT, NIDENT, NIDENT}, pnt[5] = {0, a, b, c, d};
    SYM.Ptkd[g] = static_cast<std::int16_t>(SFTADD(4, tok, pnt));
    const int one = ic(1), three = ic(3), four = ic(4);
    const Outcome o = run(Toks{{NCONST, one}, {TK_USERKEY, d}, {NCONST, four}, {TK_KEYARG, 0}, {TK_USERKEY, c},
                               {NCONST, three}, {TK_KEYARG, 0}, {TK_ARGCOUNT, 3}, {TK_FUNCREF, g}});
    EXPECT_EQ(o.message, 0);
    // Four argument pairs, then the argument count and the function reference. The omitted B has
    // to take up a place, or 3 and 4 would each move one slot to the left.
    ASSERT_EQ(o.result.n(), 6) << o.result.show();
    EXPECT_EQ(o.result.t(1), NCONST);
    EXPECT_EQ(o.result.p(1), one);
    EXPECT_EQ(o.result.t(2), NDUM2);
    EXPECT_EQ(o.result.p(3), three);
    EXPECT_EQ(o.result.p(4), four);
}

TEST_F(IntrCallTest, AllocatedAndSubstituteNames) {
    const int x = var("X", TREAL, KARRAY);
    // The same string is refused while X lacks the allocatable bit and accepted once it is set, so
    // the attribute alone decides.
    EXPECT_EQ(run(Toks{{NIDENT, x}, {ALLOCATED, 1}}).message, 493);
    setSymBit(2, x, BS2ALLOC);
    EXPECT_EQ(run(Toks{{NIDENT, x}, {ALLOCATED, 1}}).message, 0);
    const int s = chars("S", 4);
    EXPECT_EQ(run(Toks{{NIDENT, s}, {LEN_TRIM, 1}}).message, 0);
    // The lookup only searches, so the substitute's name must already have been entered by the
    // LEN_TRIM call just run. 12 is the length of the name.
    const int sub = LKUPNM("LEN_TRIM_F90", 12, LK_ORDINARY, LK_FIND, 0);
    ASSERT_GT(sub, 0);
    EXPECT_EQ(SYM.Ty[sub], TINT);
    EXPECT_TRUE(symBit(1, sub, BS1NOSPC));
}

}  // namespace
}  // namespace zolt::test
