// Derived-type definitions, TYPE(name) objects and their qualified
// component symbols.
#include "parser/dertype.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/symbits.h"
#include "expr/ctab.h"
#include "expr/sftb.h"
#include "expr/tokens.h"
#include "parser/f90struc.h"
#include "parser/declpart_fixture.h"

namespace zolt {
namespace {

void derivedTypes() { OPT.F90TYPE = true; }

class DerivedTypeTest : public test::DeclPart {
protected:
    void define(const std::string& source) { parse(source, derivedTypes); }
    static int qualified(const std::string& name) {
        for (int s = 2; s <= SYM.SYMCNT; ++s)
            if (symName(s) == name && SYM.Strcr[s] > 0) return s;
        return 0;
    }
    static std::vector<int> extents(int s) {
        std::vector<int> out;
        const int d = SYM.Kd[s] == KARRAY ? SYM.Ptkd[s] : 0;
        for (int k = 1; d > 0 && k <= NDIM(d); ++k) out.push_back(ctValue(ADTAB.PDIM[d + k]));
        return out;
    }
};

constexpr const char* LINE_TYPES =
    "PROGRAM P\nTYPE POINT\nREAL X, Y\nEND TYPE POINT\nTYPE LINE\nTYPE(POINT) P1, P2\nEND TYPE\n";

TEST_F(DerivedTypeTest, ComponentAndLeafLists) {
    define(std::string(LINE_TYPES) + "END\n");
    const int point = sym("POINT"), line = sym("LINE");
    EXPECT_EQ(SYM.Kd[point], KSTRUC);
    EXPECT_EQ(sftNames(SYM.Dlen[point]), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(SYM.Strls[point], SYM.Dlen[point]);
    EXPECT_EQ(sftNames(SYM.Dlen[line]), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(sftNames(SYM.Strls[line]), (std::vector<std::string>{"P1%X", "P1%Y", "P2%X", "P2%Y"}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(DerivedTypeTest, NestedObjectGetsQualifiedSymbols) {
    define(std::string(LINE_TYPES) + "TYPE(LINE) :: A\nEND\n");
    const int a = sym("A");
    EXPECT_EQ(sftNames(SYM.Strls[a]), (std::vector<std::string>{"A%P1%X", "A%P1%Y", "A%P2%X", "A%P2%Y"}));
    const int p1 = qualified("A%P1");
    ASSERT_GT(p1, 0);
    EXPECT_EQ(sftNames(SYM.Strls[p1]), (std::vector<std::string>{"A%P1%X", "A%P1%Y"}));
    const int x = qualified("A%P1%X");
    ASSERT_GT(x, 0);
    EXPECT_EQ(SYM.Strcu[x], p1);
    EXPECT_EQ(SYM.Ty[x], TREAL);
    EXPECT_EQ(SYM.Strcu[p1], a);
    EXPECT_EQ(SYM.Ty[p1], TDERIV);
}

TEST_F(DerivedTypeTest, ShapesOfArrayObjects) {
    define("PROGRAM P\nTYPE T\nREAL S\nREAL W(3)\nEND TYPE\nTYPE(T) :: V(10)\nTYPE(T) :: U\n"
           "DIMENSION U(4)\nEND\n");
    EXPECT_EQ(extents(qualified("V%S")), (std::vector<int>{10}));
    EXPECT_EQ(extents(qualified("V%W")), (std::vector<int>{3, 10}));
    EXPECT_EQ(extents(qualified("U%S")), (std::vector<int>{4}));
    EXPECT_EQ(extents(qualified("U%W")), (std::vector<int>{3, 4}));
}

TEST_F(DerivedTypeTest, ObjectDeclaredBeforeItsType) {
    define("MODULE M\nTYPE NODE\nINTEGER V\nTYPE(NODE), POINTER :: NEXT\nEND TYPE\nTYPE(NODE) :: H\nEND\n");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(sftNames(SYM.Strls[sym("H")]), (std::vector<std::string>{"H%V", "H%NEXT"}));  // a pointer stays a leaf
}

TEST_F(DerivedTypeTest, Faults) {
    expectMessages({
        {"MODULE M\nTYPE POINT\nREAL X\nEND TYPE OTHER\nEND\n", {444}},
        {"MODULE M\nTYPE NODE\nTYPE(NODE) :: NEXT\nEND TYPE\nEND\n", {441}},
        {"MODULE M\nTYPE, SAVE :: T\nEND\n", {442}},
        {"MODULE M\nTYPE REAL\nEND\n", {661}},
        {"MODULE M\nTYPE T\nINTEGER N, N\nEND TYPE\nEND\n", {549}},
        {"MODULE M\nTYPE A\nTYPE B\nEND TYPE\nEND\n", {473, 522}},
    }, derivedTypes);
    define("MODULE M\nTYPE, PRIVATE :: T\nINTEGER N\nEND TYPE\nEND\n");
    EXPECT_TRUE(symBit(1, sym("T"), BS1PRIVT));
}

TEST_F(DerivedTypeTest, SameTypeByNameAndComponents) {
    define(std::string(LINE_TYPES) + "TYPE(LINE) A, B\nTYPE(POINT) C\nEND\n");
    EXPECT_TRUE(F90CHKDT(sym("A"), sym("B")));
    EXPECT_TRUE(F90CHKDT(sym("A"), sym("LINE")));
    EXPECT_FALSE(F90CHKDT(sym("A"), sym("C")));
    EXPECT_FALSE(F90CHKDT(sym("A"), 0));
}

}  // namespace
}  // namespace zolt
