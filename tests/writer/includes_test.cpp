// INCLUDE lines: interface files of referenced routines, and an INCLUDE
// statement written anew.
#include "writer/includes.h"

#include <gtest/gtest.h>

#include "core/symbits.h"
#include "core/xil.h"
#include "source/infiles.h"
#include "core/scope.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class IncludesTest : public test::WriterTest {};

TEST_F(IncludesTest, InterfaceIncludesOfExternalRoutinesOnly) {
    const int self = var("SELF", 0, KSUB);
    PSCOPE.CURUNIT = self;
    var("SUB", 0, KSUB);
    const int f = var("F", TREAL, KFUNC);
    SYM.Globl[f] = 1;
    const int sq = var("SQRT", TREAL, KFUNC);
    SYM.Globl[sq] = 1;
    setSymBit(1, sq, BS1INTRN);
    const int d = var("DF", TREAL, KFUNC);
    SYM.Globl[d] = 1;
    SYM.St[d] = 4;
    TDINCI();
    EXPECT_EQ(output(), (std::vector<std::string>{"      INCLUDE 'SUB.inf'", "      INCLUDE 'F.inf'"}));
}

TEST_F(IncludesTest, IncludeStatementWrittenAnew) {
    const std::string name = "defs.h";
    const int pos = SYMADD(name, static_cast<int>(name.size()));
    const int e = entry(XINCLD, 0, static_cast<int>(name.size()), pos);
    TDYINC(e, XINCLD, static_cast<int>(name.size()), pos);
    EXPECT_EQ(output(), std::vector<std::string>{"      INCLUDE 'defs.h'"});
}

// An include in a fixed-form unit written from its entries stands as its
// INCLUDE line only when the file holds nothing the unit writes itself.
TEST_F(IncludesTest, IncludeKeptAsItsLineOnlyForDeclarations) {
    OPT.OLDNEWMODE = OPT.COPYTHRU = OPT.TRACEMODE = OPT.FREEIN = false;
    INF.FILCNT = 2;
    INF.FILNAM[1] = "p.f";
    INF.FILNAM[2] = "defs.inc";
    // INCLUDE, the file's statements (inner, an opcode), END of include.
    auto span = [&](int inner) {
        const int e = entry(XINCLD);
        const int first = entry(XDTYPE);
        XIL.FLLN[first] = packWide(2, 0);
        entry(inner);
        const int end = entry(XNDINC);
        entry(XEXEC);
        return std::pair<int, int>{e, end};
    };
    struct Case {
        int inner;
        bool freeOut, kept;
    };
    const Case cases[] = {
        {XCOMMN, false, true}, {XDECLR, false, true}, {XIMPLC, false, false},
        {XFORMT, false, false}, {XENTRY, false, false}, {XASSGN, false, false},
        {XCOMMN, true, false},
    };
    for (const Case& c : cases) {
        const auto [e, end] = span(c.inner);
        OPT.FREEOUT = c.freeOut;
        EXPECT_EQ(includeSpanEnd(e), end);
        EXPECT_EQ(keptIncludeLine(e), c.kept) << c.inner << " " << c.freeOut;
    }
    OPT.FREEOUT = false;
    // A nested include ends at the outer file's end.
    const int outer = entry(XINCLD);
    XIL.FLLN[entry(XINCLD)] = packWide(2, 0);
    entry(XNDINC);
    const int end = entry(XNDINC);
    EXPECT_EQ(includeSpanEnd(outer), end);
    const int open = entry(XINCLD);
    entry(XENDTK);
    EXPECT_EQ(includeSpanEnd(open), 0);
    EXPECT_FALSE(keptIncludeLine(open));
    formIncludeLine(outer);
    EXPECT_EQ(flushed(), std::vector<std::string>{"      INCLUDE 'defs.inc'"});
}

}  // namespace
}  // namespace zolt
