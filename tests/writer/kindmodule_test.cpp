// Kind parameters: the symbols made per type, renames when a name is
// taken, the ONLY list and the module file written once.
#include "writer/kindmodule.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"
#include "core/symtab.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/exptab.h"
#include "writer/listwriter.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class KindModuleTest : public test::WriterTest {
protected:
    test::ScratchDir dir;
    void SetUp() override {
        WriterTest::SetUp();
        // Kind symbols and the ONLY list outlive a unit, so they are cleared before the options
        // that call for a kind module are set.
        resetKindUse();
        OPT.OLDNEWMODE = true;
        OPT.F90DECLS = true;
        OPT.COMMONMOD = true;
    }
    static std::string onlyList() {
        // EXPOUT fills the arrays from index 1, so 100 cells hold at most 99 tokens. A token that
        // is neither a name nor a comma is shown as the rename arrow.
        std::int32_t tok[100], pnt[100];
        int n = 0;
        EXPOUT(KNDUSE.KULIST, tok, pnt, n);
        std::string s;
        for (int k = 1; k <= n; ++k) s += tok[k] == NIDENT ? symName(pnt[k]) : tok[k] == NCOMMA ? "," : "=>";
        return s;
    }
};

TEST_F(KindModuleTest, OneKindSymbolPerTypeInOrderOfFirstUse) {
    var("I2", TINT2);
    var("D", TDBLPR);
    // J2 has the type of I2 and shares its symbol, so SHORT is listed once and stays ahead of
    // DOUBLE.
    var("J2", TINT2);
    var("R", TREAL);
    TDYNEWTY();
    EXPECT_EQ(symName(KNDSYM(TINT2)), "SHORT");
    EXPECT_EQ(symName(KNDSYM(TDBLPR)), "DOUBLE");
    EXPECT_EQ(KNDSYM(TREAL), 0);
    EXPECT_EQ(onlyList(), "SHORT,DOUBLE");
    EXPECT_TRUE(KNDUSE.KUUSED);
    EXPECT_TRUE(KNDUSE.KUONLY);
}

TEST_F(KindModuleTest, TakenNamesGetSuffixesAndRenames) {
    // SHORT and SHORT1 are both in use, so the kind becomes SHORT2. The ONLY list then needs a
    // rename, with the module's own name on the right.
    var("SHORT", TREAL);
    var("SHORT1", TREAL);
    var("I2", TINT2);
    var("B", TBYTE);
    var("I1", TINT1);
    TDYNEWTY();
    EXPECT_EQ(symName(KNDSYM(TINT2)), "SHORT2");
    EXPECT_EQ(symName(KNDSYM(TINT1)), "BYTE1") << "BYTE and INTEGER*1 share the name";
    EXPECT_EQ(onlyList(), "SHORT2=>SHORT,BYTE,BYTE1=>BYTE");
}

TEST_F(KindModuleTest, ModuleFileWrittenOnceAndListed) {
    // Free form makes the file name end in .f90; the fixed-form tests look for zoltkind.f.
    freeForm();
    var("I2", TINT2);
    TDYNEWTY();
    ASSERT_TRUE(dir.exists("zoltkind.f90"));
    const std::string text = dir.read("zoltkind.f90");
    EXPECT_EQ(text.substr(0, 30), "      module zolt_kind_param  ");
    std::size_t lines = 0;
    for (std::size_t p = 0; (p = text.find('\n', p)) != std::string::npos; ++p) ++lines;
    EXPECT_EQ(lines, 13u);
    EXPECT_EQ(text.find("\n"), 68u) << "six blanks and 62 characters";
    // The file is replaced by a marker and a new unit is started, so a second write would show as
    // a lost marker.
    dir.write("zoltkind.f90", "mine\n");
    kindUnitStart();
    TDYNEWTY();
    EXPECT_EQ(dir.read("zoltkind.f90"), "mine\n") << "an existing module file is left alone";
}

TEST_F(KindModuleTest, NothingWithoutFlaggedTypesOrModules) {
    var("R", TREAL);
    TDYNEWTY();
    EXPECT_FALSE(KNDUSE.KUUSED);
    EXPECT_FALSE(dir.exists("zoltkind.f"));
    // Without modules the kind symbol is still made, but there is no ONLY list and no file.
    OPT.COMMONMOD = false;
    var("D", TDBLPR);
    TDYNEWTY();
    EXPECT_GT(KNDSYM(TDBLPR), 0) << "kind symbols are made for the declarations";
    EXPECT_EQ(KNDUSE.KULIST, 0);
    EXPECT_FALSE(dir.exists("zoltkind.f"));
}

TEST_F(KindModuleTest, UnwritableDirectoryIsReported) {
    var("I2", TINT2);
    // The directory takes the file's name, so opening the file for writing fails and the system's
    // reason ends up in the message.
    std::filesystem::create_directory("zoltkind.f");  // a directory of the file's name
    TDYNEWTY();
    EXPECT_NE(TERMINAL.text().find(" zoltx:  cannot write zoltkind.f: Is a directory"), std::string::npos)
        << TERMINAL.text();
    EXPECT_TRUE(OUTF.FAILED);
}

}  // namespace
}  // namespace zolt
