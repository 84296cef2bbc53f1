// USE statements: the statement's forms and messages, the module name that
// must be a Fortran name before a file is looked for, where the module
// symbol file is looked for, and the item list.
#include "parser/usestmt.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "support/scratch_dir.h"
#include "parser/unit_fixture.h"
#include "support/messages.h"
#include "support/statement.h"

namespace zolt {
namespace {

// Tests USE statements in two ways. use() sends a small subroutine through the command line and
// the declaration parser, so that file lookup and options take part; other tests load statement
// text and call PRUSE, USESTMT or PRUSEAGN themselves. Results are read from the held messages and
// from the tables USEITM and USETAB, whose entries count from 1. Module files are written to the
// working directory before the statement is parsed.
class Use : public test::UnitTest {
protected:
    void use(const std::string& statement, const std::vector<std::string>& options = {}) {
        parse("SUBROUTINE S\n" + statement + "\nEND\n", options);
    }
};

struct UseCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and free of blanks and
    // punctuation.
    const char* name;
    const char* statement;
    int type;
    int number;
    const char* insert;
};

class UseMessages : public Use, public ::testing::WithParamInterface<UseCase> {};

TEST_P(UseMessages, Reported) {
    const UseCase& c = GetParam();
    use(c.statement);
    EXPECT_EQ(test::heldCount(c.type, c.number, c.insert), 1) << ::testing::PrintToString(messages());
    EXPECT_EQ(count(41), 0);  // no module file was read
}

// The number shows how far a statement got. Message 200 means that the name was accepted and its
// file, in lower case with ".zo", was not found; a path or a leading digit ends in 197 before
// that. LongName has 32 characters, one more than Fortran 90 allows.
INSTANTIATE_TEST_SUITE_P(
    Statements, UseMessages,
    ::testing::Values(UseCase{"NoFile", "USE NOSUCHMOD", MSG_W, 200, "nosuchmod.zo"},
                      UseCase{"RenameWithoutArrow", "USE M, A => B, C", MSG_S, 197, "Improper rename-"},
                      UseCase{"RenameWithoutUseName", "USE M, A =>", MSG_S, 197, "Improper rename-"},
                      UseCase{"NoModuleName", "USE, ONLY: X", MSG_S, 197, "NO MODULE NAME"},
                      UseCase{"PathAsModuleName", "USE ../../etc/x", MSG_S, 197, "Improper module"},
                      UseCase{"DigitFirst", "USE 9M", MSG_S, 197, "Improper module"},
                      UseCase{"NotAnOperator", "USE M, ONLY: OPERATOR(.NOT)", MSG_S, 8, ".NOT"},
                      UseCase{"OnlyTheModule", "USE M, ONLY: M", MSG_S, 706, "M"},
                      UseCase{"RenameToTheModule", "USE M, X => M", MSG_S, 707, "M"},
                      UseCase{"LongName", "USE ABCDEFGHIJKLMNOPQRSTUVWXYZ123456", MSG_S, 5, "abcdefghijklmnop"}),
    [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

TEST_F(Use, ANameThatIsAPathOpensNothing) {
    std::filesystem::create_directory("sub");
    // The file exists, so if the path were followed the reader would turn it away with message 41,
    // and 197 would not stand alone.
    test::ScratchDir::write("sub/x.zo", "module file\n");
    use("USE sub/x");
    EXPECT_EQ(messages(), (std::vector<int>{197}));
}

TEST_F(Use, FoundInTheSecondIncludeDirectory) {
    std::filesystem::create_directory("d1");
    std::filesystem::create_directory("d2");
    test::ScratchDir::write("d2/m.zo", "module file\n");
    // d1 holds no m.zo, so the search has to go on to d2.
    use("USE M", {"-H", "d1", "-H", "d2"});
    // The file was found and handed to the reader, which turns it away.
    EXPECT_EQ(count(200), 0);
    EXPECT_TRUE(test::held(41, "SYTABRED"));
    // A module whose file was turned away is not entered as used.
    EXPECT_EQ(USETAB.count, 0);
}

TEST_F(Use, FoundInTheCurrentDirectory) {
    test::ScratchDir::write("m.zo", "module file\n");
    use("USE M");
    EXPECT_TRUE(test::held(41, "SYTABRED"));
}

TEST_F(Use, ItemsRecorded) {
    use("USE M, ONLY: X => Y, Z, OPERATOR(+), ASSIGNMENT(=)");
    // A rename keeps both names, while Z has an empty local name. Operators and assignment are
    // stored as the bare symbol, without keyword or parentheses.
    ASSERT_EQ(USEITM.count, 4);
    EXPECT_EQ(USEITM.useName[1], "Y");
    EXPECT_EQ(USEITM.localName[1], "X");
    EXPECT_EQ(USEITM.useName[2], "Z");
    EXPECT_EQ(USEITM.localName[2], "");
    EXPECT_EQ(USEITM.useName[3], "+");
    EXPECT_EQ(USEITM.useName[4], "=");
}

TEST_F(Use, ItemListIsLimited) {
    test::holdMessages();
    std::string text = "USEM,ONLY:";
    // Builds "A1,A2,..." with one item more than the table holds; the last one is dropped with
    // message 195.
    for (int k = 1; k <= USEITEM_MAX + 1; ++k) text += (k > 1 ? ",A" : "A") + std::to_string(k);
    test::putStatement(text);
    PRUSE();
    EXPECT_EQ(USEITM.count, USEITEM_MAX);
    EXPECT_EQ(count(195), 1);
    EXPECT_EQ(count(200), 1);  // the statement goes on with the items kept
}

TEST_F(Use, StatementOrAssignment) {
    // Without blanks this is an assignment to a variable USEA. The "=" in "=>" must not lead to
    // the same answer.
    test::putStatement("USEA=1");
    EXPECT_FALSE(USESTMT());
    test::putStatement("USEM,X=>Y");
    EXPECT_TRUE(USESTMT());
    test::putStatement("USEM");
    EXPECT_TRUE(USESTMT());
}

TEST_F(Use, ModuleUsedAgainIsHookedInFront) {
    test::holdMessages();
    const int old = LKUPNM("A", 1, LK_ORDINARY, LK_NEW, 0);
    const int hidden = LKUPNM("B", 1, LK_ORDINARY, LK_NEW, 0);
    setSymBit(1, hidden, BS1NOTHR);
    LKUPNM("A", 1, LK_ORDINARY, LK_NEW, 0);  // a newer A hides the module's
    // Entered by hand as if module m had been read: its symbols run from old to hidden, and the
    // newer A lies outside them.
    USETAB.count = 1;
    USETAB.name[1] = SYMADD("m", 1);
    USETAB.length[1] = 1;
    USETAB.first[1] = old;
    USETAB.last[1] = hidden;
    // 0 says that the module has not been used before; 4 says that it was found and its symbols
    // hooked in again.
    EXPECT_EQ(PRUSEAGN("x", 1), 0);
    EXPECT_EQ(PRUSEAGN("m", 1), 4);
    EXPECT_EQ(LKUPNM("A", 1, LK_ORDINARY, LK_FIND, 0), old);
    // Hooking the symbols in again must not clear the mark on B.
    EXPECT_TRUE(symBit(1, hidden, BS1NOTHR));
}

TEST(FortranName, Forms) {
    EXPECT_TRUE(fortranName("M_1"));
    EXPECT_FALSE(fortranName(""));
    EXPECT_FALSE(fortranName("_M"));
    // Refusing "." and "/" keeps a path from passing as a module name.
    EXPECT_FALSE(fortranName("A.B"));
    EXPECT_FALSE(fortranName("A/B"));
}

}  // namespace
}  // namespace zolt
