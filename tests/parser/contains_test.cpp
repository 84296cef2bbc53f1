// The CONTAINS part of a unit: its procedures parsed one after another in
// scopes of their own, an inner CONTAINS part of a module procedure, the
// message for a statement where a heading is due, and SEQUENCE types
// shared with the host.
#include "parser/contains.h"

#include <string>
#include <vector>

#include "core/symbits.h"
#include "core/xil.h"
#include "source/srcread.h"
#include "core/tokens.h"
#include "parser/parse.h"
#include "core/scope.h"
#include "parser/unit_fixture.h"
#include "support/tables.h"

namespace zolt {
namespace {

class Contains : public test::UnitTest {
protected:
    // Reads the unit's heading (a SUBROUTINE or MODULE named by its second
    // word) and its CONTAINS statement, then the CONTAINS part.
    int run(const std::string& source, int kind, int startsBefore = 0) {
        open(source);
        CONTW.count = startsBefore;
        GETCRD();
        std::string name;
        for (int k = kind == KMODULE ? 7 : 11; k < STMT.NT; ++k) name.push_back(charOf(STMT.TXT[k]));
        const int unit = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, 0);
        SYM.Kd[unit] = static_cast<std::int16_t>(kind);
        PSCOPE.CURUNIT = unit;
        RUN.PHASE = PHASE_PARSE;
        SCNXEXEC();
        GETCRD();
        PARSE();
        EXPECT_TRUE(PSCOPE.CONTAINSPART);
        return F90INTPR();
    }
    // The P1 of every entry of the opcode, in list order.
    static std::vector<int> p1Of(int opcode) {
        std::vector<int> out;
        for (int e : test::xilWalk())
            if (XIL.OPR[e] == opcode) out.push_back(XIL.P1[e]);
        return out;
    }
};

TEST_F(Contains, StatementWhereAHeadingIsDue) {
    EXPECT_EQ(run("SUBROUTINE H\nCONTAINS\nX = 1\nY = 2\nEND\nSUBROUTINE NEXT\nEND\n", KSUB), -4);
    EXPECT_EQ(messages(), (std::vector<int>{165}));
    EXPECT_TRUE(RUN.ENDUNIT);  // read to the unit's END, not beyond
    EXPECT_EQ(std::string(STMT.keyword, 3), "END");
    EXPECT_FALSE(PSCOPE.CONTAINSPART);
    EXPECT_EQ(SYM.CURBLK, 0);
}

TEST_F(Contains, NothingContained) {
    EXPECT_EQ(run("SUBROUTINE H\nCONTAINS\nEND\n", KSUB), 0);
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
    EXPECT_FALSE(PSCOPE.CONTAINSPART);
    EXPECT_TRUE(RUN.ENDUNIT);
    EXPECT_TRUE(p1Of(XEPROC).empty());
}

TEST_F(Contains, ProceduresInTurn) {
    EXPECT_EQ(run("SUBROUTINE H\nCONTAINS\nSUBROUTINE A(X)\nX = 1\nEND SUBROUTINE\n"
                  "FUNCTION B(Y)\nB = Y\nEND FUNCTION B\nEND\n",
                  KSUB),
              0);
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
    const int a = sym("A"), b = sym("B");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(SYM.Block[a], 0);  // visible to the host
    EXPECT_EQ(p1Of(XEPROC), (std::vector<int>{a, b}));
    EXPECT_EQ(CONTW.count, 2);
    EXPECT_EQ(XIL.OPR[CONTW.xexec[1]], XEXEC);
    EXPECT_EQ(sym("X"), 0);  // the locals left the lookup
    EXPECT_FALSE(PSCOPE.CONTAINSPART);
}

TEST_F(Contains, InnerContainsOfAModuleProcedure) {
    EXPECT_EQ(run("MODULE M\nCONTAINS\nSUBROUTINE MP\nX = 1\nCONTAINS\nSUBROUTINE IP\nY = 2\n"
                  "END SUBROUTINE IP\nEND SUBROUTINE MP\nEND MODULE M\n",
                  KMODULE),
              0);
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
    EXPECT_EQ(p1Of(XEPROC), (std::vector<int>{sym("IP"), sym("MP")}));
    EXPECT_FALSE(PST.INNERCON);
}

TEST_F(Contains, ImplicitRulesOfTheProcedureKeptApart) {
    EXPECT_EQ(run("SUBROUTINE H\nCONTAINS\nSUBROUTINE A\nIMPLICIT NONE\nEND SUBROUTINE\nEND\n", KSUB), 0);
    EXPECT_EQ(SYM.IMPTYA[charClass('I')], TINT);  // the host's rules unchanged
    int procd = 0;
    for (int e : test::xilWalk())
        if (XIL.OPR[e] == XPROCD && XIL.P1[e] == sym("A")) procd = e;
    ASSERT_GT(procd, 0);
    const std::vector<int> lengths = list(XIL.CD[procd]);
    EXPECT_EQ(lengths.size(), static_cast<std::size_t>(NCLASS));
    EXPECT_EQ(SFTB.TOK[XIL.CD[procd] + charClass('I')], TUNTYPED);
}

TEST_F(Contains, ListOfExecutablePartsIsChecked) {
    EXPECT_EQ(run("SUBROUTINE H\nCONTAINS\nSUBROUTINE A\nEND SUBROUTINE\nEND\n", KSUB, XSTARTS_MAX), -6);
    EXPECT_TRUE(test::held(11, "executable-part"));
}

TEST_F(Contains, SequenceTypeSharedWithTheHost) {
    test::holdMessages();
    sftbUnitStart();
    auto make = [](const char* name) {
        return LKUPNM(name, static_cast<int>(std::string_view(name).size()), LK_ORDINARY, LK_NEW, 0);
    };
    const int hc = make("C"), pc = make("C");
    SYM.Ty[hc] = SYM.Ty[pc] = TREAL;
    int tok[2] = {0, NIDENT}, host[2] = {0, hc}, own[2] = {0, pc};
    const int h = make("T"), s = make("T"), obj = make("V");
    for (int t : {h, s}) {
        SYM.Kd[t] = KSTRUC;
        SYM.Ty[t] = TDERIV;
        setSymBit(4, t, BS4SQUEN);
    }
    SYM.Dlen[h] = static_cast<std::int16_t>(SFTADD(1, tok, host));
    SYM.Dlen[s] = static_cast<std::int16_t>(SFTADD(1, tok, own));
    SYM.Ty[obj] = TDERIV;
    SYM.Strcu[obj] = s;
    SYM.Dlen[obj] = SYM.Dlen[s];
    ASSERT_EQ(SYM.Actv[s], h);
    F90HOST(s, SYM.SYMCNT);
    EXPECT_EQ(SYM.Dlen[s], SYM.Dlen[h]);
    EXPECT_EQ(SYM.Dlen[obj], SYM.Dlen[h]);
    // Without SEQUENCE the type stays its own.
    const int u = make("T");
    SYM.Kd[u] = KSTRUC;
    SYM.Ty[u] = TDERIV;
    SYM.Dlen[u] = static_cast<std::int16_t>(SFTADD(1, tok, own));
    F90HOST(u, SYM.SYMCNT);
    EXPECT_NE(SYM.Dlen[u], SYM.Dlen[h]);
}

}  // namespace
}  // namespace zolt
