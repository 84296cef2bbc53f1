// Module symbol files: how many records each section takes at the record
// edges, a module written and read back by a USE, the files the reader
// turns away before it merges anything, and the index maps.
#include "modernise/modsymfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/ctab.h"
#include "core/iftab.h"
#include "core/runfiles.h"
#include "core/runstate.h"
#include "core/units.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "driver/reset.h"
#include "modernise/genfiles.h"
#include "parser/unit_fixture.h"
#include "parser/usestmt.h"
#include "source/infiles.h"
#include "source/outfiles.h"
#include "support/messages.h"

namespace zolt {
namespace {

class ModuleImage : public test::ZoltTest {};

struct SectionCase {
    const char* name;
    int section;
    int units;    // units the table holds
    int records;  // records the section takes
};

class SectionRecords : public ModuleImage, public ::testing::WithParamInterface<SectionCase> {};

// Fills the table of a section with the given number of units.
void fill(int section, int units) {
    switch (section) {
        case ZO_STRINGS: SFTB.next = units + 1; break;
        case ZO_ARRAYS: ADTAB.next = units; break;  // positions 1..next
        case ZO_IFACE:
            IFTAB.count = units;
            for (int e = 1; e <= units; ++e) IFTAB.Type[e] = IF_PLAIN;
            break;
        case ZO_NAMES: SYM.POOLCT = units; break;
        case ZO_SYMBOLS:
            SYM.SYMCNT = units + 1;  // symbols 2..count
            for (int s = 2; s <= SYM.SYMCNT; ++s) SYM.Npnt[s] = SYM.Nlen[s] = 1;
            break;
        default: break;
    }
}

TEST_P(SectionRecords, Counted) {
    const SectionCase& c = GetParam();
    fill(c.section, c.units);
    const ZoImage image = moduleImage();
    EXPECT_EQ(static_cast<int>(image[static_cast<std::size_t>(c.section)].size()), c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SectionRecords,
    ::testing::Values(SectionCase{"NoStrings", ZO_STRINGS, 0, 1}, SectionCase{"NoInterfaces", ZO_IFACE, 0, 1},
                      SectionCase{"ArraysFillOne", ZO_ARRAYS, 262, 1}, SectionCase{"ArraysSpill", ZO_ARRAYS, 263, 2},
                      SectionCase{"InterfacesSpill", ZO_IFACE, 263, 2}, SectionCase{"NamesFillOne", ZO_NAMES, 1050, 1},
                      SectionCase{"SymbolsFillOne", ZO_SYMBOLS, 50, 1}, SectionCase{"SymbolsSpill", ZO_SYMBOLS, 51, 2}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

TEST_F(ModuleImage, RecordTailsFilled) {
    fill(ZO_SYMBOLS, 51);
    fill(ZO_ARRAYS, 263);
    SYM.POOLCT = 3;
    const ZoImage image = moduleImage();
    // The second symbol record: one symbol, then 1029 zero words.
    const ZoRecord& sym2 = image[ZO_SYMBOLS][1];
    EXPECT_EQ(sym2[0], 1);
    for (int w = ZO_SYMBOL_WORDS; w < ZO_WORDS; ++w) ASSERT_EQ(sym2[static_cast<std::size_t>(w)], 0) << w;
    // Words 1049 and 1050 of an array record are never data.
    ADTAB.PDIM[262] = 5;
    const ZoImage again = moduleImage();
    EXPECT_EQ(again[ZO_ARRAYS][0][1044], 5);
    EXPECT_EQ(again[ZO_ARRAYS][0][1048], 0);
    EXPECT_EQ(again[ZO_ARRAYS][0][1049], 0);
    // Names are filled with blanks.
    EXPECT_EQ(image[ZO_NAMES][0][3], ZO_BLANKS);
    EXPECT_EQ(image[ZO_NAMES][0][ZO_WORDS - 1], ZO_BLANKS);
}

TEST_F(ModuleImage, WrittenAndReadAlike) {
    test::ScratchDir dir;
    fill(ZO_SYMBOLS, 51);
    const ZoImage image = moduleImage();
    ASSERT_TRUE(writeModuleImage("x.zo", image));
    // Each section: a count record (4 + 4 + 4 bytes) and records of 4200
    // bytes between two length words.
    EXPECT_EQ(std::filesystem::file_size("x.zo"), 6u * 12u + 7u * 4208u);
    ZoImage back;
    ASSERT_TRUE(readModuleImage("x.zo", back));
    EXPECT_EQ(back, image);
}

// The names in the directory, sorted.
std::vector<std::string> dirNames() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(".")) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A module written twice for one input (a module defined twice): the second
// image stands, no temporary is left, and the file is still the run's own,
// removed if the input's list is never written. A file that was there
// before the run keeps its mode when it is replaced.
TEST_F(ModuleImage, WrittenAgainInPlace) {
    test::ScratchDir dir;
    INF.CURNAM = "a.f";
    fill(ZO_SYMBOLS, 51);
    const ZoImage first = moduleImage();
    ASSERT_TRUE(writeModuleImage("twice.zo", first));
    EXPECT_TRUE(madeAndUnlisted("twice.zo"));
    fill(ZO_SYMBOLS, 80);
    const ZoImage second = moduleImage();
    ASSERT_NE(first, second);
    ASSERT_TRUE(writeModuleImage("twice.zo", second));
    ZoImage back;
    ASSERT_TRUE(readModuleImage("twice.zo", back));
    EXPECT_EQ(back, second);
    EXPECT_EQ(dirNames(), std::vector<std::string>{"twice.zo"});
    EXPECT_TRUE(madeAndUnlisted("twice.zo"));
    removeMadeFiles();
    EXPECT_FALSE(std::filesystem::exists("twice.zo"));

    // Not made by the run: replaced whole, its mode kept.
    { std::ofstream("old.zo") << "old"; }
    std::filesystem::permissions("old.zo", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    forgetPathStatus("old.zo");
    ASSERT_TRUE(writeModuleImage("old.zo", second));
    ASSERT_TRUE(readModuleImage("old.zo", back));
    EXPECT_EQ(back, second);
    EXPECT_EQ(std::filesystem::status("old.zo").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(madeAndUnlisted("old.zo"));
    EXPECT_EQ(dirNames(), std::vector<std::string>{"old.zo"});
}

// A file of more than one read block (1,000 symbols: 20 records of the
// symbol section, about 105 KB) comes back whole.
TEST_F(ModuleImage, LargeFileReadWhole) {
    test::ScratchDir dir;
    fill(ZO_SYMBOLS, 1000);
    for (int s = 2; s <= SYM.SYMCNT; ++s) SYM.Dlen[s] = static_cast<std::int16_t>(s);
    const ZoImage image = moduleImage();
    ASSERT_EQ(image[ZO_SYMBOLS].size(), 20u);
    ASSERT_TRUE(writeModuleImage("x.zo", image));
    ASSERT_GT(std::filesystem::file_size("x.zo"), 65536u);
    ZoImage back;
    ASSERT_TRUE(readModuleImage("x.zo", back));
    EXPECT_EQ(back, image);
    // The same file cut at the end of a read block is refused.
    std::filesystem::resize_file("x.zo", 65536);
    EXPECT_FALSE(readModuleImage("x.zo", back));
}

TEST_F(ModuleImage, FailedWriteReported) {
    test::ScratchDir dir;
    test::holdMessages();
    // A device in the file's place is not written to, nor taken away.
    std::filesystem::create_symlink("/dev/full", "m.zo");
    SYTABDMP("m.zo", 4);
    EXPECT_NE(TERMINAL.text().find(" zoltx:  cannot write m.zo: not a regular file"), std::string::npos)
        << TERMINAL.text();
    EXPECT_TRUE(std::filesystem::is_symlink("m.zo"));
}

TEST_F(ModuleImage, MissReturnsTheKey) {
    resetModuleMaps();
    EXPECT_EQ(SYTMPC(17), 17);
    EXPECT_EQ(SYTMPE(3), 3);
    EXPECT_EQ(SYTMPX(0), 0);
}

// A module made by parsing its text and written, then read by a USE.
class ModuleRead : public test::UnitTest {
protected:
    void writeModule(const std::string& text) {
        parse(text);
        SYTABDMP("m.zo", 4);
        ASSERT_TRUE(std::filesystem::exists("m.zo"));
        resetProcessState();
    }
    void use(const std::string& statement) { parse("SUBROUTINE S\n" + statement + "\nEND\n"); }
};

TEST_F(ModuleRead, SymbolsComeBack) {
    writeModule("MODULE M\nINTEGER, PARAMETER :: K = 3\nREAL X(5)\nCHARACTER*6 T\nEND MODULE\n");
    use("USE M");
    EXPECT_EQ(count(41), 0) << ::testing::PrintToString(messages());
    const int k = sym("K"), x = sym("X"), t = sym("T");
    ASSERT_GT(k, 0);
    ASSERT_GT(x, 0);
    ASSERT_GT(t, 0);
    EXPECT_EQ(SYM.Kd[k], KCPARM);
    EXPECT_TRUE(symBit(1, x, BS1MODSY));
    EXPECT_EQ(SYM.Kd[x], KARRAY);
    EXPECT_EQ(ctValue(SYM.Ptkd[k]), 3);
    // The array's descriptor came with it: one dimension of extent 5.
    EXPECT_EQ(NDIM(SYM.Ptkd[x]), 1);
    EXPECT_EQ(ctValue(ADTAB.PDIM[SYM.Ptkd[x] + 1]), 5);
    EXPECT_EQ(SYM.Ty[t], TCHAR);
    EXPECT_EQ(ctValue(SYM.Dlen[t]), 6);
}

TEST_F(ModuleRead, OnlyHidesTheRest) {
    writeModule("MODULE M\nREAL X, Y\nEND MODULE\n");
    use("USE M, ONLY: Z => X");
    EXPECT_GT(sym("Z"), 0);
    EXPECT_EQ(USEITM.symbol[1], sym("Z"));
    EXPECT_EQ(sym("Y"), 0);
}

// A directory in the module file's place is read as nothing, not sized by
// the huge length its end seeks to.
TEST_F(ModuleImage, DirectoryRefused) {
    test::ScratchDir dir;
    std::filesystem::create_directory("d.zo");
    ZoImage back;
    EXPECT_FALSE(readModuleImage("d.zo", back));
}

// Damage done to a good file: the byte offset and what is put there, or a
// new length.
struct Damage {
    const char* name;
    long at;        // byte to overwrite (-1: none)
    std::int32_t word;
    long keep;      // bytes kept (-1: all)
};

class Rejected : public ModuleRead, public ::testing::WithParamInterface<Damage> {};

constexpr long RECORD = 4208, COUNT = 12;
// Start of the symbol section: five sections of one record each.
constexpr long SYMBOLS = 5 * (COUNT + RECORD);

TEST_P(Rejected, NothingMerged) {
    const Damage& d = GetParam();
    writeModule("MODULE M\nREAL X\nEND MODULE\n");
    {
        std::fstream f("m.zo", std::ios::in | std::ios::out | std::ios::binary);
        if (d.at >= 0) {
            f.seekp(d.at);
            for (int k = 0; k < 4; ++k) f.put(static_cast<char>((static_cast<std::uint32_t>(d.word) >> (8 * k)) & 0xff));
        }
    }
    if (d.keep >= 0) std::filesystem::resize_file("m.zo", static_cast<std::uintmax_t>(d.keep));
    use("USE M");
    EXPECT_TRUE(test::held(41, "SYTABRED")) << ::testing::PrintToString(messages());
    EXPECT_EQ(sym("X"), 0);
    EXPECT_EQ(USETAB.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Rejected,
    ::testing::Values(
        Damage{"Truncated", -1, 0, SYMBOLS + COUNT + 100},
        Damage{"EmptyFile", -1, 0, 0},
        // Four bytes past the last section.
        Damage{"TrailingBytes", -1, 0, SYMBOLS + COUNT + RECORD + 4},
        Damage{"CountPastEnd", SYMBOLS + 4, 7, -1},
        Damage{"CountZero", 4, 0, -1},
        Damage{"LengthWordWrong", COUNT, 4196, -1},
        // Strcu (word 11) of the first symbol names symbol 9999.
        Damage{"SymbolLinkOutOfRange", SYMBOLS + COUNT + 4 + 10 * 4, 9999, -1},
        // Npnt of the first symbol past the name section.
        Damage{"NamePastPool", SYMBOLS + COUNT + 4, 5000, -1},
        // The first descriptor of the array section claims rank 9.
        Damage{"RankTooHigh", 2 * (COUNT + RECORD) + COUNT + 4, 9, -1}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolt
