// Attribute, dummy-argument and INTENT checks over hand-set symbols.
#include "parser/chkattrb.h"

#include <functional>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/sftb.h"
#include "expr/tree.h"
#include "parser/exec_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::ExecTest;
using test::held;

// Sets kinds, storage classes and attribute bits straight in the symbol table, runs CHKATTRB,
// CHKF77 or CHKINTNT over it and looks for the message numbers held. The INTENT checks of actual
// arguments go through the parser instead: a statement is parsed with RPNGEN as the token
// converter, and CHKINTN2 gets the P2 of its entry. MSG.NMSG is shared by all of them and goes
// back to 0 between checks, so that an earlier message cannot satisfy a later expectation.
class AttributeCheckTest : public ExecTest {
protected:
    // A rank-1 array whose upper bound is the string of the tokens.
    int array(const char* name, const std::vector<int>& upper) {
        const int s = declare(name, TREAL);
        SYM.Kd[s] = KARRAY;
        int tok[8] = {}, pnt[8] = {};
        int n = 0;
        // The list is flat, a token and then its pointer. Slot 0 stays unused, so the arrays of 8
        // hold at most seven tokens.
        for (std::size_t i = 0; i + 1 < upper.size(); i += 2) {
            tok[++n] = upper[i];
            pnt[n] = upper[i + 1];
        }
        // The lower bound is a CTAB position and the upper one a negated SFTB position; the sign
        // keeps the two forms apart. Index 0 is unused here too.
        std::int32_t pdim[3] = {}, pstrt[3] = {0, ECINT(1)}, pend[3] = {0, -SFTADD(n, tok, pnt)}, pcum[3] = {};
        SYM.Ptkd[s] = static_cast<std::int16_t>(ADDARR(1, pdim, pstrt, pend, pcum));
        return s;
    }

    // A procedure whose interface gives it one INTENT(OUT) dummy.
    void withOutDummy(const char* name, int kind, int type) {
        const int s = declare(name, type);
        SYM.Kd[s] = kind;
        const int d = declare("DOUT", TINT);
        setSymBit(1, d, BS1OUT);
        // The dummy list of a procedure is a token string of names, reached through Ptkd.
        int tok[2] = {0, NIDENT}, pnt[2] = {0, d};
        SYM.Ptkd[s] = static_cast<std::int16_t>(SFTADD(1, tok, pnt));
        setSymBit(3, s, BS3INTFC);
    }

    // A dummy of INTENT(IN).
    void inDummy(const char* name) {
        const int k = declare(name, TINT);
        // Storage class 4 marks a dummy argument; 2, used further down, marks a COMMON member.
        SYM.St[k] = 4;
        setSymBit(1, k, BS1IN);
    }

    struct IntentCase {
        std::string text;
        int message;  // 0 for none
    };

    // The INTENT checks of the actual arguments of one statement.
    void checkIntents(const IntentCase& c, bool functions = false) {
        // Cleared before the parse, not after it, so a case expecting no message also requires the
        // statement to parse without one.
        MSG.NMSG = 0;
        parse(c.text);
        int stmt = newest();
        if (functions) {
            // The parse must have flagged the entry as holding a function reference before the
            // check is run on it.
            ASSERT_TRUE(bitOn(XIL.BITS1[stmt], BITS1_FUNCREF)) << c.text;
        }
        int args[6] = {};
        CHKINTN2(XIL.P2[stmt], stmt, args);
        if (c.message == 0) EXPECT_EQ(MSG.NMSG, 0) << c.text;
        else EXPECT_TRUE(held(c.message, "")) << c.text;
    }
};

TEST_F(AttributeCheckTest, AttributeCombinations) {
    struct Case {
        std::string name;
        std::function<void(int)> set;
        int message;
    };
    // T1 to T4 set two bits that exclude each other, T5 sets one bit alone, and T6 and T7 set a
    // bit that does not go with the kind or the storage class.
    const std::vector<Case> cases = {
        {"T1", [](int s) { setSymBit(2, s, BS2PRMAT); setSymBit(2, s, BS2PTDAT); }, 651},
        {"T2", [](int s) { setSymBit(2, s, BS2PNTRD); setSymBit(1, s, BS1IN); }, 519},
        {"T3", [](int s) { setSymBit(2, s, BS2PNTRD); setSymBit(2, s, BS2PTDAT); }, 520},
        {"T4", [](int s) { setSymBit(2, s, BS2PNTRD); setSymBit(2, s, BS2ALLOC); }, 520},
        {"T5", [](int s) { setSymBit(3, s, BS3ASSSHP); }, 496},
        {"T6", [](int s) { SYM.Kd[s] = KSUB; setSymBit(1, s, BS1OUT); }, 733},
        {"T7", [](int s) { SYM.St[s] = 2; setSymBit(2, s, BS2ALLOC); }, 531},
    };
    for (const Case& c : cases) {
        MSG.NMSG = 0;
        const int s = declare(c.name, TREAL);
        c.set(s);
        CHKATTRB();
        EXPECT_TRUE(held(c.message, "")) << c.name;
        // The first message has to name the symbol of this case.
        EXPECT_EQ(MSG.MSGBUF[1].value, s) << c.name;
        // CHKATTRB takes no argument and finds the symbols itself, so a symbol left with its bad
        // attributes would be reported again in the next case and take the first place in the
        // buffer.
        SYM.Bits1[s] = SYM.Bits2[s] = SYM.Bits3[s] = 0;
        SYM.St[s] = 0;
        SYM.Kd[s] = KSCA;
    }
}

TEST_F(AttributeCheckTest, DeferredShapeOfPointers) {
    // P is a pointer with the fixed bound 10, Q one with a colon for its bound. Only P may be
    // reported, hence the count of exactly one below, while Q loses its BS3ASSSHP bit.
    const int p = array("P", {NCONST, ECINT(10)});
    setSymBit(2, p, BS2PNTRD);
    setSymBit(3, p, BS3ASSSHP);
    const int q = array("Q", {NCOLON, 0});
    setSymBit(2, q, BS2PNTRD);
    setSymBit(3, q, BS3ASSSHP);
    CHKATTRB();
    EXPECT_TRUE(held(546, ""));
    EXPECT_EQ(test::heldCount(MSG_S, 546, ""), 1);
    EXPECT_FALSE(symBit(3, q, BS3ASSSHP));
}

TEST_F(AttributeCheckTest, NamesInBounds) {
    const int n = declare("N", TINT);
    array("A", {NIDENT, n});
    CHKATTRB();
    ASSERT_TRUE(held(10, ""));
    // The message names N, the variable in the bound, and not the array A.
    EXPECT_EQ(MSG.MSGBUF[1].value, n);
    MSG.NMSG = 0;
    // As a dummy argument the same N is allowed in the bound.
    SYM.St[n] = 4;
    CHKATTRB();
    EXPECT_FALSE(held(10, ""));
}

TEST_F(AttributeCheckTest, AssumedSizeOutsideDummies) {
    const int a = declare("AS", TREAL);
    SYM.Kd[a] = KARRAY;
    setSymBit(3, a, BS3ADJDM);
    CHKF77();
    EXPECT_TRUE(held(447, ""));
}

TEST_F(AttributeCheckTest, IntentOnNonDummy) {
    const int v = declare("V", TREAL);
    setSymBit(1, v, BS1IN);
    CHKINTNT();
    EXPECT_TRUE(held(518, ""));
}

TEST_F(AttributeCheckTest, ActualArgumentsOfIntentOutDummies) {
    tokenConverter = RPNGEN;
    withOutDummy("SUBX", KSUB, 0);
    inDummy("KIN");
    // The constant 1 cannot receive a value, and KIN is itself INTENT(IN). M is a plain variable,
    // so it passes.
    for (const IntentCase& c : std::vector<IntentCase>{{"CALLSUBX(1)", 765}, {"CALLSUBX(KIN)", 777}, {"CALLSUBX(M)", 0}})
        checkIntents(c);
}

// Function references are checked wherever they stand in the statement;
// a function without a dummy list is not.
TEST_F(AttributeCheckTest, ActualArgumentsOfIntentOutFunctionDummies) {
    tokenConverter = RPNGEN;
    withOutDummy("FUNX", KFUNC, TREAL);
    // FUNY gets a kind but no dummy list, so a message in the cases below can come only from a
    // reference to FUNX, even one nested in FUNY's argument.
    SYM.Kd[declare("FUNY", TREAL)] = KFUNC;
    inDummy("KIN");
    declare("Y", TREAL);
    for (const IntentCase& c : std::vector<IntentCase>{{"Y=FUNX(1)", 765},
                                                       {"Y=2.0*FUNY(1.0)+FUNX(KIN)", 777},
                                                       {"Y=FUNY(FUNX(2))", 765},
                                                       {"Y=FUNY(1)", 0},
                                                       {"Y=FUNX(M)", 0}})
        checkIntents(c, true);
}

}  // namespace
}  // namespace zolt
