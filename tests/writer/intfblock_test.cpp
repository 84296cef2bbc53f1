// INTERFACE blocks of a declaration part: the block written whole with
// each body's heading, declarations and END, where it ends, and which
// blocks cannot be written.
#include "writer/intfblock.h"

#include <gtest/gtest.h>

#include "core/symbits.h"
#include "modernise/declpart.h"
#include "writer/headings.h"
#include "writer/kindmodule.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class InterfaceBlockTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetHeadingWords();
        resetKindUse();
        resetDeclPartWords();
    }
    static int names(std::vector<int> syms) {
        test::TokPairs t;
        for (std::size_t k = 0; k < syms.size(); ++k) {
            if (k > 0) t.insert(t.end(), {NCOMMA, 0});
            t.insert(t.end(), {NIDENT, syms[k]});
        }
        return test::storeExpr(t);
    }
    // INTERFACE; REAL FUNCTION F(A) with REAL A; SUBROUTINE S(B) with
    // INTEGER B; END INTERFACE. Returns the INTERFACE entry.
    static int twoBodies(int f, int a, int s, int b) {
        const int first = entry(XBINTF);
        entry(XPROCD, f, names({a}));
        entry(XDTYPE, names({a}), TREAL);
        entry(XEPROC, f);
        entry(XPROCD, s, names({b}));
        entry(XDTYPE, names({b}), TINT);
        entry(XEPROC, s);
        entry(XEINTF);
        return first;
    }
};

TEST_F(InterfaceBlockTest, BodiesWrittenWithTheirDeclarationsWhereTheUnitsAreRegenerated) {
    // The unit's declarations are regenerated from the symbol table: the
    // bodies' are still written from their statements, with no blank lines
    // before their headings, and the unit's declared marks survive.
    OPT.OLDNEWMODE = true;
    OPT.F90DECLS = true;
    DPW.DCLRGN = true;
    WRITER.OUTCNT = 10;
    const int f = var("F", TREAL, KFUNC), a = var("A", TREAL), s = var("S", 0, KSUB), b = var("B", TINT);
    const int kept = var("KEPT", TINT);
    setSymBit(1, kept, BS1DCLRD);
    const int first = twoBodies(f, a, s, b);
    OUTUNIT.clearText();
    const int end = writeInterfaceBlock(first);
    EXPECT_EQ(end, XIL.XILTAL);
    EXPECT_EQ(output(), (std::vector<std::string>{"      INTERFACE", "      REAL FUNCTION F (A)", "      REAL :: A",
                                                  "      END FUNCTION F", "      SUBROUTINE S(B)", "      INTEGER :: B",
                                                  "      END SUBROUTINE S", "      END INTERFACE "}));
    EXPECT_TRUE(symBit(1, kept, BS1DCLRD));
    EXPECT_TRUE(DPW.DCLRGN);
    EXPECT_FALSE(HDW.INBODY);
}

TEST_F(InterfaceBlockTest, FunctionTypedInItsBodyIsTypedOnce) {
    OPT.OLDNEWMODE = true;
    OPT.F90DECLS = true;
    const int f = var("F", TREAL, KFUNC), a = var("A", TREAL);
    setSymBit(2, f, BS2TYPED);
    const int first = entry(XBINTF);
    entry(XPROCD, f, names({a}));
    entry(XDTYPE, names({f, a}), TREAL);
    entry(XEPROC, f);
    entry(XEINTF);
    OUTUNIT.clearText();
    writeInterfaceBlock(first);
    const auto out = output();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[1], "      FUNCTION F (A)");
    EXPECT_EQ(out[2], "      REAL :: F, A");
    // Outside a body the heading carries the type (the unit's own
    // declarations leave it out).
    int p1 = f, status = 9;
    TDYF90(entry(XPROCD, f), XPROCD, p1, 0, 0, 0, status);
    EXPECT_EQ(built(), "REAL FUNCTION F ()");
}

TEST_F(InterfaceBlockTest, WhereABlockEndsAndWhichBlocksAreRefused) {
    const int f = var("F", TREAL, KFUNC), a = var("A", TREAL), s = var("S", 0, KSUB), b = var("B", TINT);
    struct Case {
        const char* what;
        std::vector<int> inside;  // opcodes between the two bodies
        bool closed;
        const char* refusal;
    };
    const Case cases[] = {
        {"plain block", {}, true, ""},
        {"comment and IMPLICIT entries", {XCMMNT, XIMPLC, XNOOP}, true, ""},
        {"a nested block of a dummy procedure", {XBINTF, XPROCD, XEPROC, XEINTF}, true, ""},
        {"a PARAMETER in a body", {XPARAM}, true, "INTERFACE block"},
        {"a DATA statement in a body", {XDATA3}, true, "INTERFACE block"},
        {"no END INTERFACE", {}, false, "INTERFACE block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetXil();
        const int first = entry(XBINTF);
        entry(XPROCD, f, names({a}));
        for (int op : c.inside) entry(op, op == XPROCD ? s : 0, op == XPROCD ? names({b}) : 0);
        entry(XEPROC, f);
        const int end = c.closed ? entry(XEINTF) : 0;
        entry(XNDDCL);
        EXPECT_EQ(interfaceBlockEnd(first), end);
        EXPECT_EQ(interfaceBlockRefusal(first), c.refusal);
    }
}

}  // namespace
}  // namespace zolt
