// Derived-type definitions, TYPE(name) objects and their qualified
// component symbols.
#include "parser/dertype.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/symbits.h"
#include "core/ctab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/f90struc.h"
#include "parser/declpart_fixture.h"
#include "support/constants.h"

namespace zolt {
namespace {

// Parses small Fortran sources with derived types switched on, then checks the symbols, component
// lists and messages that result. define() runs a whole source through the fixture's parser; after
// that sym() finds plain names, qualified() finds component symbols such as A%P1%X, and sftNames()
// turns a stored list into names. Some tests go on to pass those symbols straight to F90CHKDT,
// F90XPLST or F90DRTSP, so the source must be parsed before a symbol is looked up.
void derivedTypes() { OPT.F90TYPE = true; }

class DerivedTypeTest : public test::DeclPart {
protected:
    void define(const std::string& source) { parse(source, derivedTypes); }
    // Scans the whole symbol table and takes the first symbol with this name whose Strcr is
    // positive, so a match on the name alone is not enough. The result is 0 when there is none,
    // which is why callers assert a positive index before using it.
    static int qualified(const std::string& name) {
        for (int s = 2; s <= SYM.SYMCNT; ++s)
            if (symName(s) == name && SYM.Strcr[s] > 0) return s;
        return 0;
    }
    // Reads the extents from ADTAB, where dimension k of an array sits at d + k, counted from 1. A
    // symbol that is not an array gives an empty list. The bounds must be constants, since each
    // one goes through ctValue.
    static std::vector<int> extents(int s) {
        std::vector<int> out;
        const int d = SYM.Kd[s] == KARRAY ? SYM.Ptkd[s] : 0;
        for (int k = 1; d > 0 && k <= NDIM(d); ++k) out.push_back(ctValue(ADTAB.PDIM[d + k]));
        return out;
    }
};

// Left without its END so that each test can append declarations before closing the program. LINE
// holds two POINTs of two REALs, hence four leaves.
constexpr const char* LINE_TYPES =
    "PROGRAM P\nTYPE POINT\nREAL X, Y\nEND TYPE POINT\nTYPE LINE\nTYPE(POINT) P1, P2\nEND TYPE\n";

TEST_F(DerivedTypeTest, ComponentAndLeafLists) {
    define(std::string(LINE_TYPES) + "END\n");
    const int point = sym("POINT"), line = sym("LINE");
    EXPECT_EQ(SYM.Kd[point], KSTRUC);
    EXPECT_EQ(sftNames(SYM.Dlen[point]), (std::vector<std::string>{"X", "Y"}));
    // With no nested structure the components are the leaves, so both fields hold the same list
    // id, not just equal lists.
    EXPECT_EQ(SYM.Strls[point], SYM.Dlen[point]);
    EXPECT_EQ(sftNames(SYM.Dlen[line]), (std::vector<std::string>{"P1", "P2"}));
    // Strls goes down to the leaves, while Dlen above stops at the direct components P1 and P2.
    EXPECT_EQ(sftNames(SYM.Strls[line]), (std::vector<std::string>{"P1%X", "P1%Y", "P2%X", "P2%Y"}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(DerivedTypeTest, NestedObjectGetsQualifiedSymbols) {
    define(std::string(LINE_TYPES) + "TYPE(LINE) :: A\nEND\n");
    const int a = sym("A");
    EXPECT_EQ(sftNames(SYM.Strls[a]), (std::vector<std::string>{"A%P1%X", "A%P1%Y", "A%P2%X", "A%P2%Y"}));
    const int p1 = qualified("A%P1");
    ASSERT_GT(p1, 0);
    // An intermediate structure has a leaf list of its own, covering just its part of the object.
    EXPECT_EQ(sftNames(SYM.Strls[p1]), (std::vector<std::string>{"A%P1%X", "A%P1%Y"}));
    const int x = qualified("A%P1%X");
    ASSERT_GT(x, 0);
    // Strcu leads to the immediate parent, so the chain climbs from A%P1%X to A%P1 and then to A.
    EXPECT_EQ(SYM.Strcu[x], p1);
    EXPECT_EQ(SYM.Ty[x], TREAL);
    EXPECT_EQ(SYM.Strcu[p1], a);
    EXPECT_EQ(SYM.Ty[p1], TDERIV);
}

TEST_F(DerivedTypeTest, ShapesOfArrayObjects) {
    define("PROGRAM P\nTYPE T\nREAL S\nREAL W(3)\nEND TYPE\nTYPE(T) :: V(10)\nTYPE(T) :: U\n"
           "DIMENSION U(4)\nEND\n");
    EXPECT_EQ(extents(qualified("V%S")), (std::vector<int>{10}));
    // The component's own dimensions come first and the object's follow: W(3) inside V(10) gives
    // 3, 10.
    EXPECT_EQ(extents(qualified("V%W")), (std::vector<int>{3, 10}));
    // U is declared as a scalar and gets its shape from the later DIMENSION statement, which must
    // still reach its component symbols.
    EXPECT_EQ(extents(qualified("U%S")), (std::vector<int>{4}));
    EXPECT_EQ(extents(qualified("U%W")), (std::vector<int>{3, 4}));
}

TEST_F(DerivedTypeTest, ObjectDeclaredBeforeItsType) {
    // NEXT names NODE while NODE is still being defined. POINTER is what makes this legal; the
    // same component without it draws message 441 in the Faults test.
    define("MODULE M\nTYPE NODE\nINTEGER V\nTYPE(NODE), POINTER :: NEXT\nEND TYPE\nTYPE(NODE) :: H\nEND\n");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(sftNames(SYM.Strls[sym("H")]), (std::vector<std::string>{"H%V", "H%NEXT"}));  // a pointer stays a leaf
}

TEST_F(DerivedTypeTest, Faults) {
    // Each source is paired with the full list of messages it must give: a wrong name after END
    // TYPE, a type containing itself, SAVE on a type, an intrinsic type's name, a repeated
    // component, and a definition inside another.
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
    // An object also matches the symbol of its type, not just another object of that type.
    EXPECT_TRUE(F90CHKDT(sym("A"), sym("LINE")));
    EXPECT_FALSE(F90CHKDT(sym("A"), sym("C")));
    EXPECT_FALSE(F90CHKDT(sym("A"), 0));
}

TEST_F(DerivedTypeTest, StructureConstantsGiveTheirLeavesValues) {
    define(std::string(LINE_TYPES) +
           "TYPE(POINT) Q\nPARAMETER (Q = POINT(1.5, 2.5))\n"
           "TYPE(LINE) L\nPARAMETER (L = LINE(POINT(3.5, 4.5), Q))\n"
           "TYPE(POINT), PARAMETER :: R = POINT(5.5, 6.5)\nEND\n");
    EXPECT_TRUE(messages().empty());
    struct Leaf {
        const char* name;
        const char* value;  // the constant, or "" for a stored expression
    };
    // The rows cover a PARAMETER statement, a constructor nested in another, and the PARAMETER
    // attribute.
    for (const Leaf& l : std::vector<Leaf>{{"Q%X", "1.5"}, {"Q%Y", "2.5"}, {"L%P1%X", "3.5"}, {"L%P1%Y", "4.5"},
                                           {"R%X", "5.5"}, {"R%Y", "6.5"}}) {
        const int s = qualified(l.name);
        ASSERT_GT(s, 0) << l.name;
        EXPECT_EQ(SYM.Kd[s], KCPARM) << l.name;
        EXPECT_TRUE(symBit(2, s, BS2PRMAT)) << l.name;
        ASSERT_GT(SYM.Ptkd[s], 0) << l.name;
        EXPECT_EQ(SYM.Intvl[s], SYM.Ptkd[s]) << l.name;
        // Three characters are compared, so whatever follows them in the constant's text does not
        // matter.
        EXPECT_EQ(test::constantText(SYM.Ptkd[s]).substr(0, 3), l.value) << l.name;
    }
    // A structure constant inside a constructor stands for its leaves.
    const int x = qualified("L%P2%X");
    ASSERT_GT(x, 0);
    // A negative Ptkd is a negated list id instead of a constant, so the sign is flipped before
    // reading. L's second argument is Q, so this leaf refers to Q%X and does not hold 1.5
    // directly.
    ASSERT_LT(SYM.Ptkd[x], 0);
    EXPECT_EQ(sftNames(-SYM.Ptkd[x]), (std::vector<std::string>{"Q%X"}));
}

TEST_F(DerivedTypeTest, StructureOperandsExpandToTheirLeaves) {
    define(std::string(LINE_TYPES) + "TYPE(LINE) :: A\nREAL Z\nEND\n");
    const int a = sym("A"), z = sym("Z"), p1 = qualified("A%P1");
    auto names = [](const TokenList& l) {
        std::vector<std::string> out;
        for (int j = 0; j < l.size(); ++j)
            out.push_back(l.tok[static_cast<std::size_t>(j)] == NCOMMA ? "," : symName(l.pnt[static_cast<std::size_t>(j)]));
        return out;
    };
    // Entry 0 is padding, because F90XPLST counts tokens from 1.
    const std::int32_t tok[] = {0, NIDENT, NCOMMA, NIDENT, NCOMMA, NIDENT};
    const std::int32_t pnt[] = {0, z, 0, p1, 0, a};
    TokenList out;
    // With a last argument of 1 the leaves of one operand are separated by commas, so each becomes
    // a list item of its own.
    F90XPLST(tok, pnt, 5, out, 1);
    EXPECT_EQ(names(out), (std::vector<std::string>{"Z", ",", "A%P1%X", ",", "A%P1%Y", ",", "A%P1%X", ",", "A%P1%Y",
                                                    ",", "A%P2%X", ",", "A%P2%Y"}));
    // Moving both arrays by 2 puts P1 at index 1 and makes the comma before it the unused entry 0.
    // With a last argument of 0 the leaves follow each other without commas.
    F90XPLST(tok + 2, pnt + 2, 1, out, 0);
    EXPECT_EQ(names(out), (std::vector<std::string>{"A%P1%X", "A%P1%Y"}));
}

TEST_F(DerivedTypeTest, ObjectThatAReferenceDesignates) {
    define(std::string(LINE_TYPES) + "TYPE(LINE) :: A(3)\nREAL Z\nEND\n");
    const int a = sym("A"), z = sym("Z"), p1 = qualified("A%P1");
    const int one = ECINT(1);
    struct Case {
        std::vector<int> tokens;  // token, pointer pairs
        int designated;
    };
    // The component selector comes after its operands, as in postfix order. A(1) designates A,
    // while A(1)%P1 and A%P1(1) both designate P1; the sum 1 + 1 designates no object and gives 0.
    for (const Case& c : std::vector<Case>{
             {{NIDENT, z}, z},
             {{NIDENT, a, NLPRN, 0, NCONST, one, NRPRN, 0}, a},
             {{NIDENT, a, NLPRN, 0, NCONST, one, NRPRN, 0, NIDENT, p1, TK_COMPSEL, 0}, p1},
             {{NIDENT, a, NIDENT, p1, NLPRN, 0, NCONST, one, NRPRN, 0, TK_COMPSEL, 0}, p1},
             {{NCONST, one, NCONST, one, NPLUS, 0}, 0},
         }) {
        // Both arrays start with a dummy entry so that the tokens begin at index 1; the count
        // passed on is therefore size() - 1.
        std::vector<std::int32_t> tok{0}, pnt{0};
        for (std::size_t i = 0; i + 1 < c.tokens.size(); i += 2) {
            tok.push_back(c.tokens[i]);
            pnt.push_back(c.tokens[i + 1]);
        }
        EXPECT_EQ(F90DRTSP(tok.data(), pnt.data(), static_cast<int>(tok.size()) - 1), c.designated);
    }
}

TEST_F(DerivedTypeTest, StructureConstantOfTheWrongShape) {
    // POINT has two components, and one value too few gets the same message as one too many.
    expectMessages({
        {"PROGRAM P\nTYPE POINT\nREAL X, Y\nEND TYPE\nTYPE(POINT) Q\nPARAMETER (Q = POINT(1.0))\nEND\n", {468}},
        {"PROGRAM P\nTYPE POINT\nREAL X, Y\nEND TYPE\nTYPE(POINT) Q\n"
         "PARAMETER (Q = POINT(1.0, 2.0, 3.0))\nEND\n", {468}},
    }, derivedTypes);
}

}  // namespace
}  // namespace zolt
