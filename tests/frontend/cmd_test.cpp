/*
 * Checks how option values become the translator's argument vector. SOptionVectors holds one value
 * per slot and, on CollectSwitches, lists the texts and ids of the slots that differ from their
 * defaults. SCommandMngr puts the executable in front of those switches on RebuildCommand, and the
 * source is added afterwards, because a rebuild discards the previous vector. The remaining tests
 * cover the growing null-terminated argument array, the splitting of free option text into words
 * and the preview line.
 */
#include "options/cmd.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zoltwin {
namespace {

// Copies the texts so that a whole vector can be compared in one step. Arg(i) must not be null for
// i below Count(), since a std::string cannot be built from a null pointer.
std::vector<std::string> args(const SCommand& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.Count(); ++i) out.push_back(c.Arg(i));
    return out;
}

// One slot set away from its default: the value(s) and the text expected.
struct SlotCase {
    int slot;
    int value;
    // The second number of a pair, such as the 10 in "-ZRENUMB=1000:10", or the justification code
    // that gives the L in "-ZLABELS=7:L". It is 0 in the rows of single-valued slots.
    int second;
    const char* text;  // null: the slot emits nothing even away from its default
    // The value that silences the slot again. For slot 51 both halves count: 5 with second 2 is
    // the default pair.
    int defValue;
    int defSecond;
};

// Written out from the switch table, independently of the model's own table.
const SlotCase kSlotCases[] = {
    {1, 0, 0, "-yd", 1, 0},   {2, 0, 0, "-ye", 1, 0},   {3, 0, 0, "-yf", 1, 0},
    {4, 0, 0, "-yg", 1, 0},   {5, 0, 0, "-yh", 1, 0},   {6, 1, 0, "-xi", 0, 0},
    {7, 1, 0, "-xj", 0, 0},   {8, 0, 0, "-yk", 1, 0},   {9, 0, 0, "-yl", 1, 0},
    {10, 0, 0, "-ym", 1, 0},  {11, 0, 0, "-yp", 1, 0},  {12, 1, 0, "-xr", 0, 0},
    {13, 0, 0, "-ys", 1, 0},  {14, 0, 0, "-yt", 1, 0},  {15, 0, 0, "-yv", 1, 0},
    {16, 0, 0, "-yx", 1, 0},  {17, 1, 0, "-x1", 0, 0},  {18, 0, 0, "-y2", 1, 0},
    {19, 1, 0, "-xn", 0, 0},  {20, 1, 0, "-xa", 0, 0},  {21, 0, 0, "-yb", 1, 0},
    {22, 1, 0, "-xc", 0, 0},  {23, 0, 0, "-na", 1, 0},  {24, 1, 0, "-rb", 0, 0},
    {25, 0, 0, "-nc", 1, 0},  {26, 1, 0, "-rd", 0, 0},  {27, 0, 0, "-ne", 1, 0},
    {28, 1, 0, "-rf", 0, 0},  {29, 1, 0, "-rg", 0, 0},  {30, 1, 0, "-rh", 0, 0},
    {31, 1, 0, "-ri", 0, 0},  {32, 1, 0, "-rj", 0, 0},  {33, 1, 0, "-rk", 0, 0},
    {34, 1, 0, "-rl", 0, 0},  {35, 0, 0, "-nm", 1, 0},  {36, 1, 0, "-rn", 0, 0},
    {37, 1, 0, "-ro", 0, 0},  {38, 0, 0, "-np", 1, 0},  {39, 0, 0, "-nq", 1, 0},
    {40, 1, 0, "-rr", 0, 0},  {41, 1, 0, "-rs", 0, 0},  {42, 1, 0, "-rt", 0, 0},
    {43, 1, 0, "-ru", 0, 0},  {44, 1, 0, "-rv", 0, 0},  {45, 1, 0, "-rw", 0, 0},
    {46, 1, 0, "-rx", 0, 0},  {47, 0, 0, "-nz", 1, 0},  {48, 0, 0, "-n1", 1, 0},
    {49, 1, 0, "-r2", 0, 0},
    {50, 1000, 10, "-ZRENUMB=1000:10", 0, 0},
    {51, 7, 1, "-ZLABELS=7:L", 5, 2},
    {52, 100, 5, "-ZFORMAT=100:5", 0, 0},
    {53, -1, 0, "-ZINDDO=-1", 3, 0},
    {54, -1, 0, "-ZINDIF=-1", 3, 0},
    {55, 2, 0, "-ZINDWH=2", 3, 0},
    {56, 6, 0, "-ZINDCN=6", 3, 0},
    {57, 4, 0, "-ZINDAL=4", 3, 0},
    {58, 40, 0, "-ZLSTCOL=40", 31, 0},
    {59, 0, 0, "-ZILCCOL=0", 50, 0},
    {60, '&', 0, "-ZCONCHR=&", '0', 0},
    {61, 80, 0, "-Zolen=80", 132, 0},
    {62, 0, 0, "-qb", 1, 0},  {63, 0, 0, "-qc", 1, 0},  {64, 1, 0, "-pd", 0, 0},
    {65, 0, 0, "-qe", 1, 0},  {66, 0, 0, "-qf", 1, 0},  {67, 0, 0, "-qg", 1, 0},
    {68, 0, 0, "-qh", 1, 0},  {69, 0, 0, "-qi", 1, 0},  {70, 1, 0, "-pl", 0, 0},
    {71, 1, 0, "-pm", 0, 0},  {72, 0, 0, "-qn", 1, 0},  {73, 1, 0, "-po", 0, 0},
    {74, 0, 0, "-qp", 1, 0},  {75, 0, 0, "-qr", 1, 0},  {76, 1, 0, "-ps", 0, 0},
    {77, 0, 0, "-qt", 1, 0},  {78, 0, 0, "-qu", 1, 0},  {79, 1, 0, "-pv", 0, 0},
    {80, 0, 0, "-qw", 1, 0},  {81, 0, 0, "-qy", 1, 0},  {82, 0, 0, "-qz", 1, 0},
    {83, 1, 0, "-f90type", 0, 0},
    {84, 1, 0, "-xz", 0, 0},
    {85, 60, 0, "-Ppage60", 31, 0},
    {86, 0, 0, nullptr, 1, 0},  // on is the default and off has no text
};

TEST(SwitchModel, EverySlotEmitsItsTextAwayFromDefaultAndNothingAtIt) {
    int covered = 0;
    for (const SlotCase& c : kSlotCases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        // A new model for each row, so a count of 1 can only come from the slot under test.
        SOptionVectors v;
        v.CollectSwitches();
        EXPECT_EQ(v.Count(), 0);

        EXPECT_TRUE(v.SetOptionById(c.slot, c.value, c.second));
        // Count, Texts and Ids describe the last collection, so it is repeated after each change
        // before they are read.
        v.CollectSwitches();
        if (c.text) {
            ASSERT_EQ(v.Count(), 1);
            EXPECT_EQ(v.Texts()[0], c.text);
            EXPECT_EQ(v.Ids()[0], c.slot);
        } else {
            EXPECT_EQ(v.Count(), 0);
        }

        // Back at its default value the switch is not emitted, although a
        // text has been composed for it.
        EXPECT_TRUE(v.SetOptionById(c.slot, c.defValue, c.defSecond));
        v.CollectSwitches();
        EXPECT_EQ(v.Count(), 0);
        ++covered;
    }
    // The table has one row for each of the slots 1 to 86, so a row lost from it shows up here.
    EXPECT_EQ(covered, 86);

    // The two string slots: present when set, gone when cleared.
    SOptionVectors v;
    // Slot 87 puts "-l" before its text, while slot 88 passes its text on as it is. At this level
    // "-xz -ZINDDO=2" is still one entry; the command manager splits it into words later.
    EXPECT_TRUE(v.SetStringOption(87, std::string("prog.lst")));
    EXPECT_TRUE(v.SetStringOption(88, std::string("-xz -ZINDDO=2")));
    v.CollectSwitches();
    ASSERT_EQ(v.Count(), 2);
    EXPECT_EQ(v.Texts()[0], "-lprog.lst");
    EXPECT_EQ(v.Texts()[1], "-xz -ZINDDO=2");
    EXPECT_EQ(v.Ids()[0], 87);
    EXPECT_EQ(v.Ids()[1], 88);
    EXPECT_TRUE(v.SetStringOption(87, std::nullopt));
    EXPECT_TRUE(v.SetStringOption(88, std::nullopt));
    v.CollectSwitches();
    EXPECT_EQ(v.Count(), 0);
}

// The slots are set from 88 down to 1 and must come out ascending, so the order of the calls has
// no influence on the command line.
TEST(SwitchModel, SwitchesAreCollectedInSlotOrder) {
    SOptionVectors v;
    v.SetStringOption(88, std::string("-extra"));
    v.SetOptionById(84, 1, 0);
    v.SetOptionById(53, 5, 0);
    v.SetOptionById(1, 0, 0);
    v.CollectSwitches();
    EXPECT_EQ(v.Texts(), (std::vector<std::string>{"-yd", "-ZINDDO=5", "-xz", "-extra"}));
    EXPECT_EQ(v.Ids(), (std::vector<std::uint8_t>{1, 53, 84, 88}));
    // The indexes in the display texts count from 0: entry 1 is the second switch, "-ZINDDO=5",
    // and id entry 2 is slot 84.
    EXPECT_NE(v.DisplayStrings().find("SOptionVectors::DisplayStrings: mpp_szOption[1] = -ZINDDO=5"),
              std::string::npos);
    EXPECT_NE(v.DisplayTokens().find("SOptionVectors::DisplayTokens: mp_optid[2] = 84"), std::string::npos);
}

TEST(SwitchModel, TogglesNormaliseAndFlip) {
    SOptionVectors v;
    EXPECT_TRUE(v.SetOptionById(6, 7, 0));  // any non-zero value is on
    v.CollectSwitches();
    EXPECT_EQ(v.Texts(), std::vector<std::string>{"-xi"});
    // Slot() hands out a more general type, so the cast yields null if slot 6 is not a toggle, and
    // the assertion stops the test before it is dereferenced.
    auto* t = dynamic_cast<SToggleOption*>(v.Slot(6));
    ASSERT_NE(t, nullptr);
    t->Flip();
    // Flipping an "on" that had been stored as 7 must give 0, the default of slot 6. This shows
    // that the 7 was reduced to 1 when it was set.
    v.CollectSwitches();
    EXPECT_EQ(v.Count(), 0);
    // A toggle whose value is neither 0 nor 1 has no text.
    t->SetToggle(5);
    // SetToggle stores the number unchanged, unlike SetOptionById, which is how a value without a
    // text can arise at all.
    EXPECT_FALSE(t->SwitchText().has_value());
}

TEST(SwitchModel, IdsOutsideTheSwitchSlotsChangeNothing) {
    SOptionVectors v;
    // 87 and 88 are string slots and refuse numbers. 257 and 1029 would become slots 1 and 5 if an
    // id were cut to eight bits, so the range has to be checked on the full integer.
    for (int id : {0, 87, 88, 89, 255, 256, 257, 1000, 1029, -1}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(v.SetOptionById(id, 1, 1));
    }
    // The reverse also holds: numeric slots refuse a string.
    EXPECT_FALSE(v.SetStringOption(86, std::string("x")));
    EXPECT_FALSE(v.SetStringOption(1, std::string("x")));
    v.CollectSwitches();
    EXPECT_EQ(v.Count(), 0);
}

TEST(SwitchModel, LabelJustification) {
    struct Case {
        int column, code;
        bool ok;
        std::vector<std::string> texts;
    } cases[] = {
        {7, 0, true, {"-ZLABELS=0:L"}},  // "None" ignores the column
        {7, 1, true, {"-ZLABELS=7:L"}},
        {9, 2, true, {"-ZLABELS=9:R"}},
        {5, 2, true, {}},  // right at column 5 is the default
        {7, 3, false, {}},  // unknown code: the composed text goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "/" + std::to_string(c.code));
        SOptionVectors v;
        // Starts from "-ZLABELS=8:L", so the two cases that expect no text prove that an earlier
        // text is removed and not merely that none was made.
        v.SetOptionById(51, 8, 1);
        EXPECT_EQ(v.SetOptionById(51, c.column, c.code), c.ok);
        v.CollectSwitches();
        EXPECT_EQ(v.Texts(), c.texts);
    }
}

TEST(CommandVector, AllDefaultsGiveTranslatorAndSource) {
    SCommandMngr m;
    EXPECT_FALSE(m.RebuildCommand());  // no translator path yet
    ASSERT_TRUE(m.SetExecutable("/opt/zolt/bin/zoltx"));
    // The second path is refused and the first one stays, as the argument list below shows.
    EXPECT_FALSE(m.SetExecutable("/other/zoltx"));
    ASSERT_TRUE(m.RebuildCommand());
    // AddArgument answers 0 on success, not the new index or count.
    ASSERT_EQ(m.AddArgument("/src/my prog.f", kArgIdSource), 0);
    EXPECT_EQ(args(m), (std::vector<std::string>{"/opt/zolt/bin/zoltx", "/src/my prog.f"}));
    EXPECT_EQ(m.ArgId(0), kArgIdExecutable);
    EXPECT_EQ(m.ArgId(1), kArgIdSource);
    EXPECT_EQ(m.Arg(2), nullptr);
    // The entry after the last argument is null, as the exec family of calls requires of an
    // argument vector.
    EXPECT_EQ(m.Argv()[2], nullptr);
}

TEST(CommandVector, RebuildReplacesTheVectorAndKeepsSwitchValues) {
    SCommandMngr m;
    m.SetExecutable("/z/bin/zoltx");
    m.SetOptionById(34, 1, 0);
    m.RebuildCommand();
    m.AddArgument("/a.f", kArgIdSource);
    m.SetOptionById(48, 0, 0);
    // The rebuild drops "/a.f" along with the old switches, but slot 34 keeps its value and gives
    // "-rl" again.
    ASSERT_TRUE(m.RebuildCommand());
    m.AddArgument("/b.f", kArgIdSource);
    EXPECT_EQ(args(m), (std::vector<std::string>{"/z/bin/zoltx", "-rl", "-n1", "/b.f"}));
}

TEST(CommandVector, OtherOptionsArriveWordByWordAndNeverAsAShellText) {
    SCommandMngr m;
    m.SetExecutable("/z/bin/zoltx");
    m.SetOptionById(84, 1, 0);
    // Double quotes group words and then vanish, even in the middle of a word: -P"a b"c becomes
    // "-Pa bc". The semicolon, $HOME and the backquotes have no meaning here and arrive as plain
    // characters.
    m.SetStringOption(88, std::string("-ZINDDO=2  \"-H/my dir\" ; rm -rf $HOME `x` -P\"a b\"c"));
    ASSERT_TRUE(m.RebuildCommand());
    m.AddArgument("/s/p.f", kArgIdSource);
    EXPECT_EQ(args(m), (std::vector<std::string>{"/z/bin/zoltx", "-xz", "-ZINDDO=2", "-H/my dir", ";", "rm", "-rf",
                                                 "$HOME", "`x`", "-Pa bc", "/s/p.f"}));
    // Index 0 is the executable and 1 is "-xz", so the eight words from slot 88 take 2 to 9. They
    // share one id, which links each word back to its slot.
    for (int i = 2; i <= 9; ++i) EXPECT_EQ(m.ArgId(i), kSlotOther);
}

TEST(CommandVector, BlankOtherOptionsAddNoArgument) {
    SCommandMngr m;
    m.SetExecutable("/z/bin/zoltx");
    m.SetStringOption(88, std::string("   "));
    ASSERT_TRUE(m.RebuildCommand());
    // Only the executable remains. Blank text yields no words, whereas a pair of quotes with
    // nothing between them yields one empty word, as the splitting cases show.
    EXPECT_EQ(m.Count(), 1);
}

TEST(CommandVector, SplitOptionText) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"-a -b", {"-a", "-b"}},
        {"  -a\t\t-b  ", {"-a", "-b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"x\"a b\"y", {"xa by"}},
        {"\"\"", {""}},
        {"-l \"\" -x", {"-l", "", "-x"}},
        {"\"unterminated text", {"unterminated text"}},
        {"a;b|c&&d", {"a;b|c&&d"}},
    };
    // Blanks and tabs separate words in runs of any length. A quote that is never closed takes in
    // the rest of the text and is not an error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitOptionText(c.text), c.words);
    }
}

TEST(CommandVector, GrowsInBlocksOf255AndKeepsTheNullEntry) {
    SCommand c;
    EXPECT_EQ(c.Capacity(), 0);
    // A null text is refused with -1 and takes up no entry.
    EXPECT_EQ(c.AddArgument(nullptr, 1), -1);
    EXPECT_EQ(c.Count(), 0);
    for (int i = 1; i <= 600; ++i) {
        std::string text = "arg" + std::to_string(i);
        ASSERT_EQ(c.AddArgument(text.c_str(), i), 0);
        EXPECT_EQ(c.Count(), i);
        EXPECT_EQ(c.Argv()[i], nullptr) << i;
        EXPECT_LT(c.Count(), c.Capacity());
        // The capacity stays at least two above the count: 253 arguments fit in 255, the 254th
        // makes it 510 and the 509th makes it 765.
        int expected = i <= 253 ? 255 : i <= 508 ? 510 : 765;  // the 254th argument grows both arrays
        EXPECT_EQ(c.Capacity(), expected) << i;
    }
    // Growth happened twice on the way to 600, so this checks that texts and ids were both carried
    // over into the larger arrays.
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(std::string(c.Arg(i)), "arg" + std::to_string(i + 1));
        EXPECT_EQ(c.ArgId(i), i + 1);
    }
    c.ClearArguments();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Capacity(), 0);
    EXPECT_EQ(c.Arg(0), nullptr);

    const char* texts[] = {"a", nullptr, "c"};
    const int ids[] = {1, 2, 3};
    // The result is the number actually added. The null in the middle is skipped and does not end
    // the run, so "c" still follows "a".
    EXPECT_EQ(c.AddArguments(texts, ids, 3), 2);
    EXPECT_EQ(c.AddArguments(texts, ids, 0), 0);
    EXPECT_EQ(c.AddArguments(nullptr, ids, 3), 0);
    EXPECT_EQ(args(c), (std::vector<std::string>{"a", "c"}));
}

TEST(CommandVector, PreviewText) {
    SCommandMngr m;
    m.SetExecutable("/opt/zolt/bin/zoltx");
    m.RebuildCommand();
    // The given name replaces the executable's path, and the line ends with a blank even when
    // nothing follows.
    EXPECT_EQ(m.PreviewText(nullptr, kPreviewName), "zoltx ");
    m.SetOptionById(20, 1, 0);
    m.SetOptionById(85, 66, 0);
    m.SetStringOption(87, std::string("<filename>"));
    m.RebuildCommand();
    EXPECT_EQ(m.PreviewText(nullptr, kPreviewName), "zoltx -xa -Ppage66 -l<filename> ");
    m.AddArgument("/src/heat.f", kArgIdSource);
    // The source path is put in quotes in the preview although it holds no blank. The vector
    // itself carries it without quotes.
    EXPECT_EQ(m.PreviewText(nullptr, kPreviewName), "zoltx -xa -Ppage66 -l<filename> \"/src/heat.f\" ");
    EXPECT_EQ(m.PreviewText("run:", nullptr),
              "run: /opt/zolt/bin/zoltx -xa -Ppage66 -l<filename> \"/src/heat.f\" ");
    // Preview() returns the text composed by the last PreviewText call, with its "run:" prefix.
    EXPECT_EQ(m.Preview(), "run: /opt/zolt/bin/zoltx -xa -Ppage66 -l<filename> \"/src/heat.f\" ");
}

TEST(CommandVector, JoinCommandLineSkipsMissingTexts) {
    const char* texts[] = {"zoltx", nullptr, "-xa", "/a b.f"};
    // This join adds no quotes and no trailing blank, so "/a b.f" can no longer be told from two
    // arguments.
    EXPECT_EQ(JoinCommandLine(texts, 4), std::optional<std::string>("zoltx -xa /a b.f"));
    EXPECT_EQ(JoinCommandLine(texts, 0), std::nullopt);
    EXPECT_EQ(JoinCommandLine(nullptr, 2), std::nullopt);
}

}  // namespace
}  // namespace zoltwin
