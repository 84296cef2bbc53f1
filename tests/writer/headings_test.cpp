// Unit headings and the END of contained procedures, EXIT and CYCLE,
// INTERFACE and derived-type blocks.
#include "writer/headings.h"

#include <gtest/gtest.h>

#include "core/dotb.h"
#include "core/symbits.h"
#include "expr/sotb.h"
#include "parser/forall.h"
#include "core/scope.h"
#include "core/unitflags.h"
#include "writer/kindmodule.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

// Feeds single XIL entries to TDYF90 and checks the statement text, the returned status and the
// indentation left behind. The helper written() stores an entry, has it written, reads the buffer
// and starts a new statement, so one test can chain many headings. Indentation, options and the
// current unit live in globals that carry over from call to call, so the order of calls within a
// test matters. FORALL tests use a helper of their own, because the body entries must already
// follow the header when it is written.
class HeadingsTest : public test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        resetHeadingWords();
        resetKindUse();
    }
    static std::string written(int opr, int p1, int p2 = 0, int p3 = 0, int expected = 0) {
        const int e = entry(opr, p1, p2, p3);
        // The start value 9 is none of the expected results, so a call that leaves the status
        // unset fails the check.
        int status = 9;
        TDYF90(e, opr, p1, p2, p3, 0, status);
        EXPECT_EQ(status, expected);
        std::string s = built();
        // Drops the text just read; otherwise the next call would add to it.
        startStatement();
        return s;
    }
    static int unit(const std::string& name, int kind, int type = 0) {
        const int s = var(name, type, kind);
        return s;
    }
    static int args(std::vector<int> syms) {
        test::TokPairs t;
        for (std::size_t k = 0; k < syms.size(); ++k) {
            // The comma goes before each symbol but the first, so {a, b} is stored as a, comma, b.
            if (k > 0) t.insert(t.end(), {NCOMMA, 0});
            t.insert(t.end(), {NIDENT, syms[k]});
        }
        return test::storeExpr(t);
    }
};

TEST_F(HeadingsTest, UnitHeadings) {
    const int a = var("A", TREAL), b = var("B", TINT);
    const int sub = unit("SUB", KSUB);
    const int noargs = unit("NOARGS", KSUB);
    const int f = unit("F", KFUNC, TREAL);
    const int g = unit("G", KFUNC, TINT);
    const int c = unit("CF", KFUNC, TCHAR);
    // A length of -1 marks an assumed length and is written as *(*).
    SYM.Dlen[c] = -1;
    EXPECT_EQ(written(XPROCD, sub, args({a, b})), "SUBROUTINE SUB(A, B)");
    EXPECT_EQ(written(XPROCD, noargs), "SUBROUTINE NOARGS");
    EXPECT_EQ(written(XPROCD, f, args({a})), "REAL FUNCTION F (A)");
    // A function without arguments still gets empty parentheses, while a subroutine such as NOARGS
    // gets none.
    EXPECT_EQ(written(XPROCD, g), "INTEGER FUNCTION G ()");
    EXPECT_EQ(written(XPROCD, c), "CHARACTER*(*) FUNCTION CF ()");
    EXPECT_EQ(written(XPROCD, unit("MAIN", KPROG)), "PROGRAM MAIN");
    EXPECT_EQ(written(XPROCD, unit("M", KMODULE)), "MODULE M");
    // The unit may arrive as a negated symbol number; the name is still found.
    EXPECT_EQ(written(XPROCD, -unit("BD", KBLOCKDATA)), "BLOCK DATA BD");
}

// A RECURSIVE unit keeps its prefix whatever the source form.
TEST_F(HeadingsTest, RecursiveFromEitherSourceForm) {
    const int r = unit("R", KSUB);
    const int f = unit("F", KFUNC, TINT);
    setSymBit(1, r, BS1RECUR);
    setSymBit(1, f, BS1RECUR);
    for (bool free : {false, true}) {
        OPT.FREEIN = free;
        EXPECT_EQ(written(XPROCD, r), "recursive SUBROUTINE R");
        EXPECT_EQ(written(XPROCD, f), "RECURSIVE INTEGER FUNCTION F ()");
    }
}

TEST_F(HeadingsTest, MainProgramWithoutHeadingEntry) {
    const int m = unit("MAIN", KPROG);
    // With no symbol in the entry, the heading takes its unit from CURUNIT. If that is 0 as well,
    // nothing is built, yet the status stays 0.
    PSCOPE.CURUNIT = m;
    EXPECT_EQ(written(XPROCD, 0), "PROGRAM MAIN");
    PSCOPE.CURUNIT = 0;
    EXPECT_EQ(written(XPROCD, 0), "");
}

TEST_F(HeadingsTest, TwoEmptyLinesBetweenUnits) {
    OPT.OLDNEWMODE = true;
    // OUTCNT decides whether the separator is written: at 0 the heading comes first and gets no
    // empty lines, at 5 it gets two. The heading text itself never reaches output(), since
    // written() discards it from the buffer.
    WRITER.OUTCNT = 0;
    written(XPROCD, unit("ONE", KSUB));
    EXPECT_TRUE(output().empty());
    WRITER.OUTCNT = 5;
    written(XPROCD, unit("TWO", KSUB));
    EXPECT_EQ(output(), (std::vector<std::string>{"", ""}));
}

TEST_F(HeadingsTest, EndOfContainedProcedures) {
    OPT.OLDNEWMODE = true;
    const int p = unit("INNER", KSUB);
    // X is the newest symbol, so SYMCNT is its number in the check below. That check has to come
    // before PRG is created. Writing the END clears the declared bit that was set here.
    setSymBit(1, var("X", TREAL), BS1DCLRD);
    EXPECT_EQ(written(XEPROC, p), "END SUBROUTINE INNER");
    EXPECT_FALSE(symBit(1, SYM.SYMCNT, BS1DCLRD));
    EXPECT_EQ(written(XEPROC, unit("PRG", KPROG)), "END PROGRAM PRG");
    // Without this option the END carries neither the unit kind nor the name.
    OPT.OLDNEWMODE = false;
    EXPECT_EQ(written(XEPROC, p), "END ");
}

TEST_F(HeadingsTest, Fortran90Statements) {
    const int loop = 3;
    // EXIT and CYCLE take the construct name from the DO table row given by p1. Row 4 has no name
    // set, so only the keyword is written.
    DO(DO_CNAME, loop) = var("OUTER", TINT, KCONSTRUCT);
    EXPECT_EQ(written(XLEAVE, loop), "EXIT  OUTER");
    EXPECT_EQ(written(XCYCLE, loop), "CYCLE  OUTER");
    EXPECT_EQ(written(XLEAVE, 4), "EXIT ");
    EXPECT_EQ(written(XCONTS, 0), "CONTAINS");
    EXPECT_EQ(written(XBINTF, 0), "INTERFACE");
    // The sign of p1 selects the form: 0 gives a bare INTERFACE, the positive code 8 gives the
    // assignment form, and a negated symbol number gives a generic name.
    EXPECT_EQ(written(XBINTF, 8), "INTERFACE ASSIGNMENT (=)");
    EXPECT_EQ(written(XBINTF, -var("SWAP", 0)), "INTERFACE SWAP");
    EXPECT_EQ(written(XEINTF, 0), "END INTERFACE ");
    // An assignment is not handled by TDYF90: it reports -1 and builds nothing.
    EXPECT_EQ(written(XASSGN, 0, 0, 0, -1), "");
}

TEST_F(HeadingsTest, DerivedTypeBlockIndents) {
    const int t = var("POINT", TDERIV, KSTRUC);
    const int indent = TDYBUF.INDENT;
    EXPECT_EQ(written(XBDERT, t), "TYPE POINT");
    // The level rises by INDIF once the TYPE line is built, and END TYPE takes it back, so the
    // pair leaves the indentation unchanged.
    EXPECT_EQ(TDYBUF.INDENT, indent + OPT.INDIF);
    EXPECT_EQ(written(XEDERT, t), "END TYPE POINT");
    EXPECT_EQ(TDYBUF.INDENT, indent);
}

TEST_F(HeadingsTest, NullifyList) {
    const int p = var("P", TREAL), q = var("Q", TREAL);
    EXPECT_EQ(written(XNLIFY, args({p, q})), "NULLIFY  (P, Q)");
    TDYBUF.KWCASE = 2;
    EXPECT_EQ(written(XNLIFY, args({p})), "NULLIFY  (P)");
}

class ForallHeadingTest : public HeadingsTest {
protected:
    void SetUp() override {
        HeadingsTest::SetUp();
        resetForallTable();
    }
    static int sotb(int sym) {
        // Slot 0 of both arrays is a filler: the tokens start at index 1 and NEOL closes them.
        int tok[3] = {0, NIDENT, NEOL}, pnt[3] = {0, sym, 0};
        int n = 1;
        return SOTADD(n, tok, pnt);
    }
    // A row I = 1:N (with stride S when s is given); returns the fill before it.
    static int row(int index, int last, int stride = 0) {
        // The fill before the new row is what a header stores as p1; its rows are p1 + 1 up to p1
        // + p2. With first = 0 and two rows, these are rows 1 and 2, which explains the names L1
        // and L2.
        const int before = F4LSTK.count;
        const int r = ++F4LSTK.count;
        F4LSTK.index[r] = index;
        F4LSTK.lower[r] = sotb(var("L" + std::to_string(r), TINT));
        F4LSTK.upper[r] = sotb(last);
        // A row without a stride holds 1 here, and the header then leaves the stride out.
        F4LSTK.stride[r] = stride == 0 ? 1 : sotb(stride);
        return before;
    }
    // Takes an existing entry instead of adding one, because TDYF90 must find the body behind the
    // header. An expected status of 0 means a block, 1 a header that shares its line with the
    // statement.
    static std::string forall(int e, int p1, int p2, int p3, int expected) {
        int status = 9, q = p1;
        TDYF90(e, XFORAL, q, p2, p3, 0, status);
        EXPECT_EQ(status, expected);
        std::string s = built();
        startStatement();
        return s;
    }
};

TEST_F(ForallHeadingTest, BlockHeaderRaisesTheIndentation) {
    const int i = var("I", TINT), j = var("J", TINT), n = var("N", TINT), s = var("S", TINT);
    const int first = row(i, n);
    row(j, n, s);
    const int header = entry(XFORAL, first, 2, 0);
    // Two body statements force the block form; with one, the header would stay open for it.
    entry(XASSGN);
    entry(XASSGN);
    const int end = entry(XE4ALL);
    const int indent = TDYBUF.INDENT;
    EXPECT_EQ(forall(header, first, 2, 0, 0), "FORALL(I=L1:N,J=L2:N:S) ");
    EXPECT_EQ(TDYBUF.INDENT, indent + OPT.INDDO);
    int status = 9, p1 = 0;
    TDYF90(end, XE4ALL, p1, 0, 0, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TDYBUF.INDENT, indent);
    // The buffer was started at the raised level, so cutting at indent - 1 proves that END FORALL
    // has moved back to the outer one.
    EXPECT_EQ(std::string(lineText(1)).substr(static_cast<std::size_t>(indent - 1)), "END FORALL");
}

TEST_F(ForallHeadingTest, OneStatementStaysOnTheHeaderLine) {
    const int i = var("I", TINT), n = var("N", TINT), m = var("M", TLOGIC);
    const int first = row(i, n);
    // The mask travels in p3 and is written after the last index range.
    const int header = entry(XFORAL, first, 1, expr({{NIDENT, m}}));
    entry(XASSGN);
    const int end = entry(XE4ALL);
    const int indent = TDYBUF.INDENT;
    EXPECT_EQ(forall(header, first, 1, XIL.P3[header], 1), "FORALL(I=L1:N,M) ");
    EXPECT_EQ(TDYBUF.INDENT, indent);
    int status = 9, p1 = 0;
    TDYF90(end, XE4ALL, p1, 0, 0, 0, status);
    // The header raised no level and opened no block, so its end reports 1 where a block's end
    // reports 0.
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace zolt
