// Entity lists: type declarations read by FNDTYX and ESPLST into the
// symbol table, the array dimension table and the declaration entry.
#include "parser/entitylist.h"

#include <optional>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "parser/arraydecl.h"
#include "parser/decl_fixture.h"
#include "core/scope.h"
#include "parser/typespec.h"

namespace zolt {
namespace {

// Runs single declaration statements through the type specifier and the entity list, then checks
// what they leave in the symbol table, the dimension table and the newest declaration entry.
// declare() has FNDTYX read the type from the front of the text and passes ESPLST the position
// after it. Symbols last for the whole test, so later statements build on earlier ones, while
// startUnitMessages() begins a fresh message list between steps. The dummies A, N and C exist
// before the first statement, because some attributes and array forms depend on them.
class EsplstTest : public test::DeclTest {
protected:
    void SetUp() override {
        DeclTest::SetUp();
        // SUBROUTINE S(A, N, C): the dummies made by the heading.
        PSCOPE.CURUNIT = make("S");
        SYM.Kd[PSCOPE.CURUNIT] = KSUB;
        // Storage class 4 marks a dummy argument. OPTIONAL is accepted on N because of it and
        // refused on the local Q.
        for (const char* d : {"A", "N", "C"}) SYM.St[make(d)] = 4;
    }
    static int make(std::string_view name) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    }
    // One declaration statement through the type specifier and the list.
    static void declare(std::string_view text) {
        declaration(text);
        int type = 0, length = 0;
        FNDTYX(1, type, length);
        // A failed assertion leaves just this helper, and the calling test goes on. DIMENSION and
        // TARGET statements must also give a positive type to pass here.
        ASSERT_GT(type, 0) << text;
        // The length counts the characters taken by the specifier: in INTEGERN, 7 characters put
        // the list at position 8, the N.
        int position = 1 + length;
        ESPLST(position, type);
    }
    // Gives -1 for whatever is not an integer constant, including the negative references used for
    // expressions. It therefore suits values expected to be zero or more; boundOf() serves for
    // bounds, which may be -1.
    static int value(int ref) { return ref > 0 && ctInRange(ref) && ctIsInt(ref) ? ctValue(ref) : -1; }
};

// Expected bounds: a constant value, or kExpr for an expression, kStar for
// the assumed-size marker.
constexpr int kExpr = -1000, kStar = -2000;

// One expected row. Scalars leave lowers and extents empty, and their size is then not checked.
struct Entity {
    const char* name;
    int type;
    int length;  // character length, 0 for none
    std::vector<int> lowers, extents;
    int size;
    bool assumedSize = false;
};

// The marker is tested first, since it would otherwise be reported as an expression or a constant.
// A constant that is not an integer counts as kExpr too.
int boundOf(int ref) {
    if (ref == starMarker()) return kStar;
    if (ref < 0) return kExpr;
    return ctIsInt(ref) ? ctValue(ref) : kExpr;
}

TEST_F(EsplstTest, Fortran77TypesLengthsAndArrays) {
    const char* source[] = {
        "INTEGERN",
        "INTEGER*2I2(0:9)",
        "INTEGER*4I4",
        "REALA(N,*)",
        "REAL*8D(-1:1,2)",
        "DOUBLEPRECISIONDP(3)",
        "COMPLEXZ,ZZ(4)",
        "COMPLEX*16DZ",
        "LOGICALL(2:5)",
        "LOGICAL*1LB",
        "CHARACTER*8C8,C*(*)",
        "CHARACTERNAME*20,LINE(3)*10,ONE",
        "BYTEB",
    };
    // All the statements are read before anything is checked, and N gets its type before A uses it
    // as a bound.
    for (const char* s : source) declare(s);
    EXPECT_EQ(numbers(), std::vector<int>{});
    // An extent is upper - lower + 1, so I2(0:9) has 10 elements and D(-1:1,2) has 3 * 2 = 6. The
    // * of A(N,*) is stored as extent 1, with the marker as the size. A length on an entity
    // replaces the statement's, and CHARACTER without one means 1.
    const Entity expected[] = {
        {"N", TINT, 0, {}, {}, 0},
        {"I2", TINT2, 0, {0}, {10}, 10},
        {"I4", TINT, 0, {}, {}, 0},
        {"A", TREAL, 0, {1, 1}, {kExpr, 1}, kStar, true},
        {"D", TDBLPR, 0, {-1, 1}, {3, 2}, 6},
        {"DP", TDBLPR, 0, {1}, {3}, 3},
        {"Z", TCMPLX, 0, {}, {}, 0},
        {"ZZ", TCMPLX, 0, {1}, {4}, 4},
        {"DZ", TDBLCX, 0, {}, {}, 0},
        {"L", TLOGIC, 0, {2}, {4}, 4},
        {"LB", TBIT, 0, {}, {}, 0},
        {"C8", TCHAR, 8, {}, {}, 0},
        {"NAME", TCHAR, 20, {}, {}, 0},
        {"LINE", TCHAR, 10, {1}, {3}, 3},
        {"ONE", TCHAR, 1, {}, {}, 0},
        {"B", TBYTE, 0, {}, {}, 0},
    };
    for (const Entity& e : expected) {
        SCOPED_TRACE(e.name);
        const int s = symbol(e.name);
        ASSERT_GT(s, 0);
        EXPECT_EQ(SYM.Ty[s], e.type);
        EXPECT_TRUE(symBit(2, s, BS2TYPED));
        if (e.length != 0) {
            EXPECT_EQ(value(SYM.Dlen[s]), e.length);
        }
        // Checked on each row, so the flag must also be absent wherever the last bound is not *.
        EXPECT_EQ(symBit(2, s, BS2ASSZE), e.assumedSize);
        if (e.extents.empty()) {
            EXPECT_NE(SYM.Kd[s], KARRAY);
            continue;
        }
        ASSERT_EQ(SYM.Kd[s], KARRAY);
        const int p = SYM.Ptkd[s];
        ASSERT_EQ(NDIM(p), static_cast<int>(e.extents.size()));
        // The dimension table counts from 1 and the expected vectors from 0.
        for (std::size_t d = 1; d <= e.extents.size(); ++d) {
            EXPECT_EQ(boundOf(ADTAB.PSTRT[p + d]), e.lowers[d - 1]) << d;
            EXPECT_EQ(boundOf(ADTAB.PDIM[p + d]), e.extents[d - 1]) << d;
        }
        EXPECT_EQ(boundOf(SIZE(p)), e.size);
    }
    // The assumed-length dummy.
    const int c = symbol("C");
    // The length (*) is stored as a constant of type TCHAR, which tells it apart from an integer
    // length.
    EXPECT_EQ(ctType(SYM.Dlen[c]), TCHAR);
    // One declaration entry per statement, with the type and length.
    int entries = 0, last = 0;
    for (int e = 1; e <= xilCount(); ++e)
        if (XIL.OPR[e] == XDTYPE) ++entries, last = e;
    // Thirteen statements declare seventeen entities, so the entries follow the statements.
    EXPECT_EQ(entries, 13);
    EXPECT_EQ(XIL.P2[last], TBYTE);
}

TEST_F(EsplstTest, Fortran90Attributes) {
    declare("INTEGER,DIMENSION(3),SAVE::K,M(2)");
    EXPECT_EQ(numbers(), std::vector<int>{});
    EXPECT_EQ(SYM.St[symbol("K")], 3);
    // K takes its shape from the DIMENSION attribute, while M's own declarator (2) replaces it.
    EXPECT_EQ(NDIM(SYM.Ptkd[symbol("K")]), 1);
    EXPECT_EQ(value(ADTAB.PDIM[SYM.Ptkd[symbol("M")] + 1]), 2);
    const int e = XIL.XILTAL;
    EXPECT_EQ(XIL.OPR[e], XDTYPE);
    EXPECT_TRUE(bitOn(XIL.BITS2[e], BITS2_DCOLON));

    startUnitMessages();
    declare("TARGET::K");
    // Repeating the attribute gives the one message expected below; the first TARGET is accepted.
    declare("TARGET::K");
    EXPECT_EQ(numbers(), std::vector<int>{515});
    // TARGET names no type, so the INTEGER declared earlier must survive.
    EXPECT_EQ(SYM.Ty[symbol("K")], TINT);

    startUnitMessages();
    declare("INTEGER,INTENT(INOUT),OPTIONAL::N");
    EXPECT_EQ(numbers(), std::vector<int>{});
    // INOUT has no flag of its own here: it sets both the IN and the OUT bit.
    EXPECT_TRUE(symBit(1, symbol("N"), BS1IN));
    EXPECT_TRUE(symBit(1, symbol("N"), BS1OUT));
    EXPECT_TRUE(symBit(1, symbol("N"), BS1OPTN));

    startUnitMessages();
    declare("REAL,OPTIONAL::Q");
    EXPECT_EQ(numbers(), std::vector<int>{582});

    startUnitMessages();
    declare("REAL,ALLOCATABLE::A");
    EXPECT_EQ(numbers(), std::vector<int>{497});

    startUnitMessages();
    declare("INTEGER,PARAMETER::NP=5");
    EXPECT_EQ(numbers(), std::vector<int>{});
    const int np = symbol("NP");
    // The initial value turns the name into a constant, and Ptkd then refers to its value instead
    // of to dimensions.
    EXPECT_EQ(SYM.Kd[np], KCPARM);
    EXPECT_EQ(value(SYM.Ptkd[np]), 5);
    EXPECT_TRUE(symBit(2, np, BS2PRMAT));
    EXPECT_EQ(XIL.CD[XIL.XILTAL], 1);
}

TEST_F(EsplstTest, ListErrorsAndLengths) {
    struct Case {
        const char* text;
        std::vector<int> messages;
    };
    // The 2 and the =>Q draw a message without ending their lists; B1 and R, which follow them,
    // are looked up at the end of the test.
    const Case cases[] = {
        {"INTEGERX*3", {492}},
        {"INTEGERA1,2,B1", {32}},
        {"REAL,POINTER::P=>Q,R", {32}},
        {"CHARACTERW*N2", {492}},
        {"CHARACTER*(*)NP2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        startUnitMessages();
        declare(c.text);
        EXPECT_EQ(numbers(), c.messages);
    }
    // A length on a numeric or logical entity picks that size of the
    // statement's type.
    startUnitMessages();
    // K8*2 overrides the statement's *8, while I8 keeps it.
    declare("INTEGER*8I8,J8*8,K8*2");
    declare("REALR4,R8*8");
    declare("LOGICALL4,L1*1");
    EXPECT_EQ(MSG.NMSG, 0);
    const std::pair<const char*, int> sized[] = {{"I8", TINT8}, {"J8", TINT8}, {"K8", TINT2}, {"R4", TREAL},
                                                 {"R8", TDBLPR}, {"L4", TLOGIC}, {"L1", TBIT}};
    for (const auto& [name, type] : sized) EXPECT_EQ(SYM.Ty[symbol(name)], type) << name;
    // Lengths before and after declarators, admitted by the extensions.
    startUnitMessages();
    OPT.VENDOREXT = true;
    declare("INTEGERA4*4(10),B4(10)*4");
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_EQ(SYM.Kd[symbol("A4")], KARRAY);
    EXPECT_EQ(SYM.Kd[symbol("B4")], KARRAY);
    // Switched off again so that the remaining statements are read without the extensions.
    OPT.VENDOREXT = false;
    // Old-style values and a DIMENSION statement.
    startUnitMessages();
    declare("REALV1/1.0/,V2(2)/2*0.0/");
    EXPECT_EQ(MSG.NMSG, 0);
    EXPECT_TRUE(symBit(1, symbol("V1"), BS1DATA));
    // The sign tells the two forms apart: the single value of V1 gives a positive reference, the
    // repeated 2*0.0 of V2 a negative one.
    EXPECT_GT(SYM.Intvl[symbol("V1")], 0);
    EXPECT_LT(SYM.Intvl[symbol("V2")], 0);
    // As with a DATA statement, an old-style value leaves the storage class.
    EXPECT_EQ(SYM.St[symbol("V1")], 1);
    EXPECT_TRUE(bitOn(XIL.BITS2[XIL.XILTAL], BITS2_DCL_OLDVAL));
    declare("DIMENSIONW9(5)");
    EXPECT_EQ(SYM.Kd[symbol("W9")], KARRAY);
    // DIMENSION gives a shape but no type, so W9 must not count as explicitly typed.
    EXPECT_FALSE(symBit(2, symbol("W9"), BS2TYPED));
    // The list goes on after an error.
    EXPECT_EQ(SYM.Ty[symbol("B1")], TINT);
    EXPECT_EQ(SYM.Ty[symbol("R")], TREAL);
}

}  // namespace
}  // namespace zolt

namespace zolt {
namespace {

using ParameterValueTest = EsplstTest;

// Named constants' values go through the intrinsic normalisation before
// they are evaluated.
TEST_F(ParameterValueTest, IntrinsicCallsInValues) {
    struct Case {
        const char* decl;
        const char* name;
        int value;    // -1: none expected
        int message;  // 0: none
    };
    // MAX needs two arguments of one type, and a positional argument may not follow a keyword one.
    // A2=3 names the second argument, so N4 is 3. SIZE(B) is 10 * 20 = 200, and SIZE(B,2) is the
    // second extent, 20. N5 must pass without a message, but its value is not compared.
    const std::vector<Case> cases = {
        {"INTEGER,PARAMETER::N1=MAX(2)", "N1", -1, 16},
        {"INTEGER,PARAMETER::N2=MAX(2,3.0)", "N2", -1, 78},
        {"INTEGER,PARAMETER::N3=MAX(A=2,3)", "N3", -1, 463},
        {"INTEGER,PARAMETER::N4=MAX(2,A2=3)", "N4", 3, 0},
        {"INTEGER,PARAMETER::N5=ISHFTC(1,SIZE=8,SHIFT=2)", "N5", -1, 0},
        {"INTEGER,PARAMETER::N6=SIZE(B)", "N6", 200, 0},
        {"INTEGER,PARAMETER::N7=SIZE(B,2)", "N7", 20, 0},
    };
    // Declared first because the SIZE rows read B's dimensions.
    declare("INTEGERB(10,20)");
    for (const Case& c : cases) {
        startUnitMessages();
        // Cleared for each row so that an error in one does not affect the next.
        RUN.SYNERR = false;
        declare(c.decl);
        const std::vector<int> want =
            c.message == 0 ? std::vector<int>{} : std::vector<int>{c.message};
        EXPECT_EQ(numbers(), want) << c.decl;
        if (c.value >= 0) {
            EXPECT_EQ(value(SYM.Ptkd[symbol(c.name)]), c.value) << c.decl;
        }
    }
}

}  // namespace
}  // namespace zolt
