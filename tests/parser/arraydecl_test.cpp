// Array declarators: bounds, extents, sizes and marks entered by EARDCL
// and EARDIM, their messages, and the AUTOMATIC statement.
#include "parser/arraydecl.h"

#include "core/adtab.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "parser/decl_fixture.h"
#include "core/scope.h"

namespace zolt {
namespace {

class EardclTest : public test::DeclTest {
protected:
    // A symbol made ahead of the statement, of storage class st.
    static int make(std::string_view name, int st) {
        // The storage class is written straight into the symbol, because EARDCL judges variable
        // bounds by the class of the array and of the names in its bounds.
        const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
        SYM.St[s] = static_cast<std::int16_t>(st);
        return s;
    }
    // Lexes the statement from start and reads every declarator in it;
    // the results in order.
    static std::vector<int> declare(std::string_view text, int start) {
        lex(text, start);
        std::vector<int> results;
        for (int k = 1; k < TKT.MT; ++k) {
            // A declarator is a name with a left parenthesis right after it; k + 1 hands EARDCL
            // the position of that parenthesis.
            if (TKT.TKN[k] != NIDENT || TKT.TKN[k + 1] != NLPRN) continue;
            int result = 0;
            EARDCL(TKT.TKP[k], k + 1, result, 0);
            results.push_back(result);
            // A failed declarator gives no length to step over, so the scan stops with the -1 as
            // its last result.
            if (result < 1) break;
            // The result counts the tokens from "(" through ")", so k lands on the ")" and names
            // inside the bounds are not taken for declarators. A(10) gives 3 and B(0:N) gives 5.
            k += result;
        }
        return results;
    }
    // Makes S the current unit. Variable bounds need this: with CURUNIT at 0 the same kind of
    // declarator is refused.
    static void subroutine() {
        PSCOPE.CURUNIT = make("S", 1);
        SYM.Kd[PSCOPE.CURUNIT] = KSUB;
    }
    static int entryOf(std::string_view name) { return SYM.Ptkd[symbol(name)]; }
    // A reference that is not a positive integer constant yields -999999, so a comparison fails
    // plainly instead of ctValue reading a token string, whose reference is negative.
    static int value(int ref) { return ref > 0 && ctIsInt(ref) ? ctValue(ref) : -999999; }
};

TEST_F(EardclTest, DummyArgumentForms) {
    subroutine();
    for (const char* n : {"A", "B", "C", "D", "E", "F", "N", "X", "Y"}) make(n, 4);
    EXPECT_EQ(declare("DIMENSIONA(10),B(0:N),C(*),D(N,*),E(:),F(2:),X(1),Y(N,1)", 10),
              (std::vector<int>{3, 5, 3, 5, 3, 4, 3, 5}));
    EXPECT_EQ(numbers(), std::vector<int>{});
    const int a = entryOf("A");
    EXPECT_EQ(SYM.Kd[symbol("A")], KARRAY);
    EXPECT_EQ(NDIM(a), 1);
    EXPECT_EQ(value(ADTAB.PDIM[a + 1]), 10);
    EXPECT_EQ(value(SIZE(a)), 10);
    const int b = entryOf("B");
    EXPECT_EQ(value(ADTAB.PSTRT[b + 1]), 0);
    // The extent of 0:N depends on N, so PDIM holds a negated string number instead of a constant.
    EXPECT_LT(ADTAB.PDIM[b + 1], 0);
    EXPECT_TRUE(symBit(3, symbol("B"), BS3ADJDM));
    EXPECT_TRUE(symBit(1, symbol("N"), BS1DIMSN));
    // A star as last upper bound leaves the total unknown, so SIZE returns the star marker.
    for (const char* n : {"C", "D"}) {
        EXPECT_TRUE(symBit(2, symbol(n), BS2ASSZE)) << n;
        EXPECT_EQ(SIZE(entryOf(n)), starMarker()) << n;
    }
    // A colon with no upper bound marks the array assumed-shape, which excludes the assumed-size
    // mark.
    for (const char* n : {"E", "F"}) {
        EXPECT_TRUE(symBit(3, symbol(n), BS3ASSSHP)) << n;
        EXPECT_FALSE(symBit(2, symbol(n), BS2ASSZE)) << n;
    }
    EXPECT_EQ(value(ADTAB.PSTRT[entryOf("F") + 1]), 2);
    EXPECT_EQ(ADTAB.PEND[entryOf("F") + 1], colonMarker());
    // A dummy whose last extent is the constant 1 is marked assumed-size too, though no star is
    // written.
    for (const char* n : {"X", "Y"}) EXPECT_TRUE(symBit(2, symbol(n), BS2ASSZE)) << n;
}

TEST_F(EardclTest, ExtentsSizesAndSharing) {
    EXPECT_EQ(declare("DIMENSIONA(2:5),B(3,4,0:1),C(2:5)", 10), (std::vector<int>{5, 9, 5}));
    const int a = entryOf("A");
    // The extent is upper minus lower plus one: 5 - 2 + 1 = 4.
    EXPECT_EQ(value(ADTAB.PDIM[a + 1]), 4);
    EXPECT_EQ(value(ADTAB.PEND[a + 1]), 5);
    // Equal bounds share one table entry, so changing the entry of A in place would change C as
    // well.
    EXPECT_EQ(entryOf("C"), a);
    const int b = entryOf("B");
    EXPECT_EQ(NDIM(b), 3);
    // PCUM is the product of the extents before the dimension: 1, then 3, then 3 * 4 = 12. The
    // last extent, 0:1, is 2, which makes the size 24.
    EXPECT_EQ(value(ADTAB.PCUM[b + 1]), 1);
    EXPECT_EQ(value(ADTAB.PCUM[b + 2]), 3);
    EXPECT_EQ(value(ADTAB.PCUM[b + 3]), 12);
    EXPECT_EQ(value(SIZE(b)), 24);
    // Slot 0 of PSTRT links an evaluated twin to the entry as written; with literal bounds there
    // is no twin and it stays 0.
    EXPECT_EQ(ADTAB.PSTRT[b], 0);
}

TEST_F(EardclTest, Errors) {
    struct Case {
        const char* text;
        std::vector<int> messages;
    };
    // Too many dimensions, a star before the last dimension and a missing right parenthesis share
    // message 10.
    const Case cases[] = {
        {"DIMENSIONA(1,2,3,4,5,6,7,8)", {10}},
        {"DIMENSIONA(*,3)", {10}},
        {"DIMENSIONA(10",  {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        startUnitMessages();
        EXPECT_EQ(declare(c.text, 10), std::vector<int>{-1});
        EXPECT_EQ(numbers(), c.messages);
    }
    startUnitMessages();
    // The second declarator for A is refused because A already has dimensions; the first one had
    // succeeded.
    EXPECT_EQ(declare("DIMENSIONA(20),A(10)", 10), (std::vector<int>{3, -1}));
    EXPECT_EQ(numbers(), std::vector<int>{515});
}

TEST_F(EardclTest, LocalArraysWithVariableBounds) {
    // A subroutine: W becomes automatic, M in COMMON bounds nothing local.
    subroutine();
    make("N", 4);
    make("C", 2);
    // Both declarators are read to their end, result 3 each, so message 101 does not make a
    // declarator fail.
    EXPECT_EQ(declare("DIMENSIONW(N),C(N)", 10), (std::vector<int>{3, 3}));
    EXPECT_TRUE(symBit(3, symbol("W"), BS3AUTOAR));
    EXPECT_FALSE(symBit(3, symbol("W"), BS3ADJDM));
    EXPECT_EQ(numbers(), std::vector<int>{101});
    EXPECT_TRUE(symBit(3, symbol("C"), BS3ADJDM));

    // The main program: the bound and the automatic array are refused.
    startUnitMessages();
    // N keeps its class from above; the change of unit alone turns the bound into an error.
    PSCOPE.CURUNIT = 0;
    EXPECT_EQ(declare("DIMENSIONV(N)", 10), std::vector<int>{-1});
    // The order matters for the buffer checks below: the message on the bound N comes first, the
    // one on the array V second.
    ASSERT_EQ(numbers(), (std::vector<int>{672, 743}));
    EXPECT_EQ(MSG.MSGBUF[1].value, symbol("N"));
    EXPECT_EQ(MSG.MSGBUF[2].value, symbol("V"));
}

TEST_F(EardclTest, AutomaticStatement) {
    subroutine();
    make("N", 4);
    make("Q", 2);
    statement("AUTOMATICX,Y(N)");
    EAUTO();
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(SYM.St[symbol("X")], 10);
    EXPECT_EQ(SYM.St[symbol("Y")], 10);
    EXPECT_EQ(SYM.Kd[symbol("Y")], KARRAY);
    EXPECT_TRUE(symBit(2, symbol("Y"), BS2ARNPD));
    statement("AUTOMATICQ");
    // Q already has a storage class, so AUTOMATIC refuses it, whereas X and Y had none and
    // received 10.
    EAUTO();
    EXPECT_EQ(numbers(), std::vector<int>{188});
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

TEST_F(EardclTest, ExpressionExtentsAreCleaned) {
    subroutine();
    make("N", 4);
    make("B", 4);
    make("C", 4);
    // As written the extents are N - 0 + 1 and 5 - N + 1.
    EXPECT_EQ(declare("DIMENSIONB(0:N),C(N:5)", 10), (std::vector<int>{5, 5}));
    std::vector<int> t(SFTB_MAX + 1), p(t.size());
    int n = 0;
    // PDIM holds the string number negated, so it is negated back here. SFTGET fills the arrays
    // from index 1, which is why slot 0 is skipped below.
    SFTGET(-ADTAB.PDIM[entryOf("B") + 1], t.data(), p.data(), n);
    std::vector<int> got(t.begin() + 1, t.begin() + 1 + n);
    // The strings are postfix. Subtracting the lower bound 0 has disappeared, leaving name,
    // constant, plus.
    EXPECT_EQ(got, (std::vector<int>{NIDENT, NCONST, NPLUS}));
    SFTGET(-ADTAB.PDIM[entryOf("C") + 1], t.data(), p.data(), n);
    got.assign(t.begin() + 1, t.begin() + 1 + n);
    // The constants on both sides of N are merged, 5 + 1 = 6, so 6 - N remains.
    EXPECT_EQ(got, (std::vector<int>{NCONST, NIDENT, NMINUS}));
    EXPECT_EQ(value(p[1]), 6);
}

}  // namespace
}  // namespace zolt

#include "parser/unit_fixture.h"

namespace zolt {
namespace {

// The evaluated twin of a declarator with named-constant bounds: each
// bound given its value, a bound that stands twice (upper bound and extent
// of N) as well as one that stands once. The symbol names the twin, the
// twin the entry as written.
class EvaluatedTwin : public test::UnitTest {
protected:
    static int value(int ref) { return ref > 0 && ctIsInt(ref) ? ctValue(ref) : -999999; }
};

TEST_F(EvaluatedTwin, EveryBoundValued) {
    // With N = 4 and M = 3, A is (1:4, 0:3) and B is (4:7, 1:4), so all four extents come to 4.
    parse("SUBROUTINE S(A, B)\nINTEGER N, M\nPARAMETER (N = 4, M = 3)\nREAL A(N, 0:M), B(N:M+N, N)\nA(1,0) = 1\n"
          "END\n");
    EXPECT_EQ(messages(), std::vector<int>{});
    const int ta = SYM.Ptkd[sym("A")], tb = SYM.Ptkd[sym("B")];
    ASSERT_GT(ta, 0);
    ASSERT_GT(tb, 0);
    // As written: the bounds stay strings.
    const int a = ADTAB.PSTRT[ta];
    ASSERT_GT(a, 0);
    // Negative references are token strings: the upper bound N, and the extent that depends on M.
    EXPECT_LT(ADTAB.PEND[a + 1], 0);
    EXPECT_LT(ADTAB.PDIM[a + 2], 0);
    ASSERT_GT(ADTAB.PSTRT[tb], 0);
    EXPECT_EQ(value(ADTAB.PSTRT[ta + 1]), 1);
    EXPECT_EQ(value(ADTAB.PEND[ta + 1]), 4);
    EXPECT_EQ(value(ADTAB.PDIM[ta + 1]), 4);
    EXPECT_EQ(value(ADTAB.PSTRT[ta + 2]), 0);
    EXPECT_EQ(value(ADTAB.PEND[ta + 2]), 3);
    EXPECT_EQ(value(ADTAB.PDIM[ta + 2]), 4);
    EXPECT_EQ(value(ADTAB.PSTRT[tb + 1]), 4);
    // M+N is evaluated as 3 + 4 = 7, and the extent below as 7 - 4 + 1 = 4.
    EXPECT_EQ(value(ADTAB.PEND[tb + 1]), 7);
    EXPECT_EQ(value(ADTAB.PDIM[tb + 1]), 4);
    EXPECT_EQ(value(ADTAB.PEND[tb + 2]), 4);
    EXPECT_EQ(value(ADTAB.PDIM[tb + 2]), 4);
}

}  // namespace
}  // namespace zolt
