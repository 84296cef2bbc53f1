// INCLUDE lines: interface files of referenced routines, and an INCLUDE
// statement written anew.
#include "writer/includes.h"

#include <gtest/gtest.h>

#include "core/symbits.h"
#include "parser/scope.h"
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

}  // namespace
}  // namespace zolt
