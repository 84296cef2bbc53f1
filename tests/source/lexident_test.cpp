// Identifiers of the lexer: name reading and length, names between
// slashes, lookup modes, keyword names, names used as functions, contained
// procedures, derived types and the give-up flag.
#include <string>
#include <utility>
#include <vector>

#include "core/symbits.h"
#include "core/symtab.h"
#include "source/lexer_fixture.h"
#include "core/scope.h"

namespace zolt {
namespace {

using test::con;
using test::id;
using test::op;
using test::Tok;

class LexIdentTest : public test::LexTest {
protected:
    static int declare(std::string_view name, int block = 0) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, block);
    }
};

TEST_F(LexIdentTest, NameCharacters) {
    EXPECT_EQ(lex("NAME$1+A_B"), (std::vector<Tok>{id("NAME$1"), op(NPLUS), id("A_B")}));
    EXPECT_EQ(lex("abc+Abc"), (std::vector<Tok>{id("abc"), op(NPLUS), id("Abc")}));
    EXPECT_EQ(lex("CALLS(%VAL(X))", 6), (std::vector<Tok>{op(NLPRN), id("%VAL"), op(NLPRN), id("X"), op(NRPRN),
                                                        op(NRPRN)}));
    EXPECT_EQ(messageCount(), 0);
}

TEST_F(LexIdentTest, NameLength) {
    const std::string n31(31, 'A');
    EXPECT_EQ(lex("X=" + n31), (std::vector<Tok>{id("X"), op(NEQUAL), id(n31)}));
    EXPECT_EQ(messageCount(), 0);

    const std::string n32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF";
    lex("X=" + n32 + "+1");
    EXPECT_FALSE(ended());
    ASSERT_EQ(MSG.NMSG, 1);
    EXPECT_EQ(MSG.MSGBUF[1].number, 5);
    EXPECT_EQ(MSG.MSGBUF[1].value, -2);
    EXPECT_TRUE(test::held(5, n32));

    // The extensions allow 250.
    OPT.VENDOREXT = true;
    test::holdMessages();
    RUN.PHASE = PHASE_PARSE;
    lex(std::string(250, 'B'));
    EXPECT_TRUE(ended());
    EXPECT_EQ(messageCount(), 0);
    lex(std::string(251, 'C'));
    EXPECT_FALSE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 5, std::string(16, 'C')), 1);
}

TEST_F(LexIdentTest, CommonBlockNames) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.SLASHNM = true;
    EXPECT_EQ(lex("COMMON/BLK/A,B//C", 7),
              (std::vector<Tok>{id("/BLK/"), id("A"), op(NCOMMA), id("B"), id("//"), id("C")}));
    const int blk = TKT.TKP[1];
    EXPECT_EQ(SYM.Kd[blk], KCOMMN);
    EXPECT_TRUE(symBit(1, blk, BS1COMNM));
    EXPECT_TRUE(symBit(1, blk, BS1NOSPC));
    EXPECT_EQ(SYM.Kd[TKT.TKP[5]], KCOMMN);
    EXPECT_EQ(messageCount(), 0);

    // A 31-character block name: its slashes do not count.
    const std::string n31(31, 'Q');
    EXPECT_EQ(lex("COMMON/" + n31 + "/X", 7), (std::vector<Tok>{id("/" + n31 + "/"), id("X")}));
    EXPECT_EQ(messageCount(), 0);

    lex("COMMON/BLK", 7);
    EXPECT_FALSE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 8, "/"), 1);
}

TEST_F(LexIdentTest, NamelistGroups) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.SLASHNM = true;
    LEXC.REFONLY = true;
    EXPECT_EQ(lex("NAMELIST/GRP/A,B", 9), (std::vector<Tok>{id("/GRP/"), id("A"), op(NCOMMA), id("B")}));
    EXPECT_EQ(SYM.Kd[TKT.TKP[1]], KCOMMN);
    const int grp = symbol("GRP");
    ASSERT_GT(grp, 0);
    EXPECT_EQ(SYM.Kd[grp], KNLMN);
    EXPECT_EQ(SYM.Ty[grp], TINT);
    EXPECT_TRUE(symBit(1, grp, BS1NOSPC));
    // In COMMON (start 7) the plain name is not made.
    lex("COMMON/CB/X", 7);
    EXPECT_EQ(symbol("CB"), 0);
}

TEST_F(LexIdentTest, SlashWithoutTheSlashNameFlag) {
    EXPECT_EQ(lex("A/B//C"), (std::vector<Tok>{id("A"), op(NDIVID), id("B"), op(NCNCAT), id("C")}));
}

TEST_F(LexIdentTest, NameUsedAsAFunction) {
    const int x = declare("X");
    const int c = declare("C");
    const int y = declare("Y");
    SYM.Ty[c] = TCHAR;
    lex("Z=X(1)+C(1:2)");
    EXPECT_EQ(SYM.Kd[x], KFUNC);
    EXPECT_EQ(SYM.Kd[c], KSCA);  // a substring
    EXPECT_EQ(messageCount(), 0);

    // In COMMON also message 28.
    SYM.St[y] = 2;
    lex("Z=Y(1)");
    EXPECT_EQ(SYM.Kd[y], KFUNC);
    EXPECT_TRUE(ended());
    EXPECT_EQ(MSG.NMSG, 1);
    EXPECT_EQ(MSG.MSGBUF[1].number, 28);
    EXPECT_EQ(MSG.MSGBUF[1].value, y);

    // An array stays one.
    const int a = declare("A");
    setSymBit(3, a, BS3ARRAY);
    lex("Z=A(1)");
    EXPECT_EQ(SYM.Kd[a], KSCA);
}

TEST_F(LexIdentTest, FunctionsInTheSpecificationPartOnlyInValues) {
    RUN.PHASE = PHASE_SPEC;
    const int f = declare("F");
    const int g = declare("G");
    // DIMENSION G(10): a declarator.
    lex("DIMENSIONG(10)", 10);
    EXPECT_EQ(SYM.Kd[g], KSCA);
    // An initial value: a function, with BS1NOSPC.
    lex("INTEGER::K=F(2)", 10);
    EXPECT_EQ(SYM.Kd[f], KFUNC);
    EXPECT_TRUE(symBit(1, f, BS1NOSPC));
}

TEST_F(LexIdentTest, DerivedTypeNameAsAReference) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.REFONLY = true;
    const int t = declare("T");
    SYM.Kd[t] = KSTRUC;
    SYM.Ty[t] = TDERIV;
    lex("SAVET", 5);
    EXPECT_TRUE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 445, ""), 1);
    // Not in TYPE, VOLATILE or END TYPE statements.
    const std::pair<const char*, int> others[] = {{"TYPE(T)X", 5}, {"VOLATILET", 9}, {"ENDTYPET", 8}};
    for (const auto& [text, start] : others) {
        test::holdMessages();
        lex(text, start);
        EXPECT_EQ(TKT.TKN[start == 5 ? 2 : 1], NIDENT) << text;
        EXPECT_EQ(messageCount(), 0) << text;
    }
}

TEST_F(LexIdentTest, VendorStructureNamesAreUnique) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.VSTRUC = 0;
    const int s = LKUPNM("POINT", 5, LK_STRUCTURE, LK_DECLARE, 0);
    SYM.Kd[s] = KSTRUC;
    lex("STRUCTURE/POINT/", 10);
    EXPECT_FALSE(ended());  // the message gives the statement up
    ASSERT_EQ(MSG.NMSG, 1);
    EXPECT_EQ(MSG.MSGBUF[1].number, MESONE_SLOT);
    EXPECT_EQ(MSG.MSGBUF[1].value, s);
    EXPECT_NE(std::string(MSG.MSGBUF[1].text, MSG_SLOT_LEN).find("STRUCTURE name is not unique"), std::string::npos);
}

TEST_F(LexIdentTest, FieldsOfAVendorStructure) {
    RUN.PHASE = PHASE_SPEC;
    LEXC.VSTRUC = 1;
    LEXC.VFLIST[1] = true;
    // INTEGER A(N): A is a field, N inside the parentheses an ordinary name.
    lex("INTEGERA(N)", 8);
    ASSERT_TRUE(ended());
    EXPECT_EQ(symbol("A"), 0);
    EXPECT_EQ(symbol("N"), TKT.TKP[3]);
    EXPECT_EQ(LKUPNM("A", 1, LK_COMPONENT, LK_FIND, 0), TKT.TKP[1]);
}

TEST_F(LexIdentTest, ComponentsOfATypeBeingDefined) {
    RUN.PHASE = PHASE_SPEC;
    SYM.STRDEF = 5;
    lex("INTEGER::X", 10);
    EXPECT_EQ(symbol("X"), 0);  // in the structure head table
    LEXC.REFONLY = true;
    lex("INTEGER::Y", 10);
    EXPECT_EQ(symbol("Y"), TKT.TKP[1]);
}

TEST_F(LexIdentTest, ContainedProcedureNamesAreRedeclared) {
    RUN.PHASE = PHASE_SPEC;
    PSCOPE.CONTAINSPART = true;
    LEXC.REFONLY = true;
    const int host = declare("EXT");
    SYM.CURBLK = 2;
    // EXTERNAL EXT in an internal procedure: a symbol of its own block.
    lex("EXTERNALEXT", 9);
    ASSERT_TRUE(ended());
    EXPECT_NE(TKT.TKP[1], host);
    EXPECT_EQ(SYM.Block[TKT.TKP[1]], 2);
    // Inside parentheses it stays the host's.
    const int n = declare("N");
    lex("DIMENSIONQ(N)", 10);
    EXPECT_EQ(TKT.TKP[3], n);
}

TEST_F(LexIdentTest, ProcedureHeadingInAContainsPart) {
    RUN.PHASE = PHASE_SPEC;
    PSCOPE.CONTAINSPART = true;
    PSCOPE.PROCHEAD = true;
    LEXC.REFONLY = true;
    // A name of the unit in COMMON is a new symbol of the procedure's block.
    const int c = declare("CV");
    SYM.St[c] = 2;
    SYM.CURBLK = 3;
    lex("SUBROUTINESUB(CV)", 14);
    EXPECT_NE(TKT.TKP[2], c);
    EXPECT_EQ(SYM.Block[TKT.TKP[2]], 3);
}

TEST_F(LexIdentTest, GiveUpFlagEndsTheScanAtTheNextName) {
    // Message 277 goes on with the constant; the next name ends the scan.
    lex("X=1.A5+Y");
    EXPECT_FALSE(ended());
    EXPECT_EQ(test::heldCount(MSG_S, 277, ""), 1);
    EXPECT_EQ(TKT.TKN[3], NCONST);
    EXPECT_EQ(TKT.TKN[4], NPLUS);
    EXPECT_EQ(TKT.MT, 5);
}

TEST_F(LexIdentTest, KeywordNamesOfIoStatements) {
    LEXC.IOKEY = true;
    const int unit = declare("UNIT");
    lex("READ(UNIT=5,FMT=*)X", 5);
    EXPECT_NE(TKT.TKP[2], unit);
    EXPECT_EQ(SYM.Kd[TKT.TKP[2]], KKEYWORD);
    EXPECT_EQ(SYM.Kd[TKT.TKP[6]], KKEYWORD);
    // After the control list X is a plain reference.
    EXPECT_EQ(symbol("X"), TKT.TKP[10]);
    EXPECT_FALSE(LEXC.IOKEY);
}

}  // namespace
}  // namespace zolt
