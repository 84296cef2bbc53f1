// The end of the declaration part: type statements for the symbols that
// still need one, the generated variables of a copied declaration part,
// and the comments of the end-of-declarations entry.
#include "writer/enddecl.h"

#include <gtest/gtest.h>

#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "modernise/declpart.h"
#include "modernise/tmpdecl.h"
#include "core/scope.h"
#include "writer/declbuf.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Checks the two ways in which declarations are added at the end of a declaration part. TDYDCM,
// given an XNDDCL entry, writes type statements for symbols marked as needing one; DCLIDO does so
// for variables the translator made. The helpers set the marks in the symbol table that decide
// which symbols appear, so a test is mostly a list of marked names.
class EndDeclTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetDeclBuf();
        resetDeclPartWords();
        resetNameCounters();
    }
    // A symbol that needs a declaration.
    static int needs(const std::string& name, int type) {
        const int s = var(name, type);
        SYM.St[s] = 1;
        setSymBit(2, s, BS2NDDCL);
        return s;
    }
    // A variable the translator made.
    static int generated(const std::string& name, int type) {
        const int s = needs(name, type);
        setSymBit(1, s, BS1INF90);
        // Made by hand, the variable must also be added to the count for its type.
        NIDC.NIDCNT[type] += 1;
        return s;
    }
};

TEST_F(EndDeclTest, TypeStatementPerTypeThatNeedsOne) {
    needs("K", TINT);
    needs("X", TREAL);
    needs("J", TINT);
    const int hidden = needs("H", TINT);
    setSymBit(4, hidden, BS4NODCL);
    var("Y", TREAL);  // declared in the source
    TDYDCM(entry(XNDDCL));
    // Names are grouped by type in the order they were made, so J joins K although X came between
    // them. H is held back by BS4NODCL, and Y was never marked.
    EXPECT_EQ(output(), (std::vector<std::string>{"      INTEGER K, J", "      REAL X"}));
}

TEST_F(EndDeclTest, NothingWhenNoSymbolNeedsADeclaration) {
    var("Y", TREAL);
    TDYDCM(entry(XNDDCL));
    EXPECT_TRUE(output().empty());
}

TEST_F(EndDeclTest, RegeneratedDeclarationPartOnlyCarriesItsComments) {
    needs("K", TINT);
    // Suppresses the type statement that K would otherwise get.
    DPW.DCLRGN = true;
    TDYDCM(entry(XNDDCL));
    EXPECT_TRUE(output().empty());
}

TEST_F(EndDeclTest, GeneratedVariablesDeclaredOnce) {
    const int a = generated("I1", TINT);
    generated("I2", TINT);
    generated("R1", TREAL);
    const int declared = generated("I3", TINT);
    // Already marked as declared, I3 must not appear.
    setSymBit(1, declared, BS1DCLRD);
    DCLIDO();
    EXPECT_EQ(output(), (std::vector<std::string>{"      INTEGER I1, I2", "      REAL R1"}));
    EXPECT_TRUE(symBit(1, a, BS1DCLRD));
    OUTUNIT.clearText();
    // The first call marked what it wrote, so nothing is left for a second one.
    DCLIDO();
    EXPECT_TRUE(output().empty());
}

TEST_F(EndDeclTest, GeneratedVariablesOfAModuleArePrivate) {
    const int m = var("M", 0, KMODULE);
    // With a module as the current unit, a PRIVATE statement follows the type statement.
    PSCOPE.CURUNIT = m;
    generated("I1", TINT);
    TDYBUF.KWCASE = 2;
    DCLIDO();
    EXPECT_EQ(output(), (std::vector<std::string>{"      integer I1", "      private I1"}));
    // Keeps M from staying the current unit after this test.
    PSCOPE.CURUNIT = 0;
}

TEST_F(EndDeclTest, LongListsStartAgainWithTheKeyword) {
    for (int k = 0; k < 120; ++k) generated("VARIABLE" + std::to_string(k), TINT);
    DCLIDO();
    int statements = 0;
    for (const std::string& l : output())
        if (l.rfind("      INTEGER ", 0) == 0) ++statements;
    EXPECT_EQ(statements, 2);
}

TEST_F(EndDeclTest, CategoryBelowOneIsAnInternalError) {
    // The category is the last argument, 0.
    TMPDIN(TINT, 7, 0);
    EXPECT_TRUE(test::held(41, "TMPDIN-FLAG"));
}

}  // namespace
}  // namespace zolt
