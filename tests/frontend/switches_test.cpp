// The front end's switches against the real translator: every text the
// switch model can put on a command line is one the translator lists in
// its catalogue and accepts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "options/catalogue.h"
#include "options/cmd.h"
#include "tempdir.h"

namespace zoltwin {
namespace {

// Every text a slot can produce: both texts of a toggle, a set value of
// the others (each justification of the label pair), a listing name.
std::vector<std::string> slotTexts(int slot) {
    std::vector<std::string> out;
    auto add = [&out](const SOption* o) {
        if (std::optional<std::string> t = o->SwitchText()) out.push_back(*t);
    };
    const SwitchSlot& row = SwitchSlotTable()[static_cast<std::size_t>(slot - 1)];
    switch (row.kind) {
    case SlotKind::Toggle:
        for (int v : {0, 1}) {
            SOptionArray a;
            a.SetOptionById(slot, v, 0);
            add(a.Slot(slot));
        }
        break;
    case SlotKind::Integer: {
        SOptionArray a;
        a.SetOptionById(slot, slot == 61 ? 100 : 40, 0);
        add(a.Slot(slot));
        break;
    }
    case SlotKind::Char: {
        SOptionArray a;
        a.SetOptionById(slot, '*', 0);
        add(a.Slot(slot));
        break;
    }
    case SlotKind::Pair: {
        SOptionArray a;
        a.SetOptionById(slot, 100, 10);
        add(a.Slot(slot));
        break;
    }
    case SlotKind::LabelPair:
        for (int code : {0, 1, 2}) {
            SOptionArray a;
            a.SetOptionById(slot, 4, code);
            add(a.Slot(slot));
        }
        break;
    case SlotKind::String:
        if (slot == kSlotListing) {
            SOptionArray a;
            a.SetStringOption(slot, "prog.lst");
            add(a.Slot(slot));
        }
        break;
    }
    return out;
}

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult runZoltx(const std::string& dir, const std::string& switchText) {
    const std::string command =
        "cd '" + dir + "' && '" + std::string(REAL_ZOLTX) + "' '" + switchText + "' prog.f 2>&1";
    RunResult r;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p) != nullptr) r.output += buffer;
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The catalogue of the real translator, read once per test process.
const SSwitchCatalogue* realCatalogue() {
    static const std::optional<SSwitchCatalogue> catalogue = ReadSwitchCatalogue(REAL_ZOLTX);
    return catalogue ? &*catalogue : nullptr;
}

// One slot at a time, so that each stays short under the sanitizers.
class SlotSwitchTest : public ::testing::TestWithParam<int> {};

TEST_P(SlotSwitchTest, IsListedAndAccepted) {
    const int slot = GetParam();
    const SSwitchCatalogue* catalogue = realCatalogue();
    ASSERT_NE(catalogue, nullptr);
    test::TempDir dir;
    dir.write("prog.f", "      PROGRAM PROG\n      DO 10 I = 1, 3\n      X = I\n   10 CONTINUE\n      PRINT *, X\n      END\n");
    for (const std::string& text : slotTexts(slot)) {
        const SCatalogueEntry* e = catalogue->Find(text);
        ASSERT_NE(e, nullptr) << "slot " << slot << ": " << text;
        EXPECT_FALSE(e->help.empty()) << text;
        const RunResult r = runZoltx(dir.path(), text);
        EXPECT_EQ(r.status, 0) << text << "\n" << r.output;
        EXPECT_EQ(r.output.find("Switch error"), std::string::npos) << text << "\n" << r.output;
        EXPECT_EQ(r.output.find("Unknown option"), std::string::npos) << text << "\n" << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(EverySlot, SlotSwitchTest, ::testing::Range(1, kSwitchSlots + 1));

TEST(SwitchCatalogueTest, TheSlotsProduceEveryKindOfText) {
    int texts = 0;
    for (int slot = 1; slot <= kSwitchSlots; ++slot) texts += static_cast<int>(slotTexts(slot).size());
    // 71 toggles with two texts and two with the on text only, 12 numbers,
    // characters and pairs, three justifications, the listing name.
    EXPECT_EQ(texts, 2 * 71 + 2 + 12 + 3 + 1);
}

TEST(SwitchCatalogueTest, SwitchesFindTheirOwnEntry) {
    const SSwitchCatalogue* catalogue = realCatalogue();
    ASSERT_NE(catalogue, nullptr);
    struct Case {
        const char* text;
        const char* field;  // the option word of the entry found
    };
    const Case cases[] = {
        {"-xd", "F90DECLS"},        {"-yd", "F90DECLS"},         {"-rz", "WRITEOUT"},
        {"-qc", "MSGON_D"},      {"-ZRENUMB=100:10", "RENUMB"}, {"-Zolen=100", "MARGIN"},
        {"-ZCONCHR=*", "CONMRK"}, {"-Ppage40", "PAGE"},    {"-f90type", "F90TYPE"},
        {"-lprog.lst", "LISTING_G"},
    };
    for (const Case& c : cases) {
        const SCatalogueEntry* e = catalogue->Find(c.text);
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->field, c.field) << c.text;
    }
    EXPECT_EQ(catalogue->Find("-k"), nullptr);
    EXPECT_FALSE(SlotHelp(*catalogue, 1).empty());
    EXPECT_EQ(SlotHelp(*catalogue, kSlotOther), "");
}

TEST(SwitchCatalogueTest, ParseRefusesTextWithoutTheCatalogue) {
    SSwitchCatalogue c;
    EXPECT_FALSE(c.Parse("usage: zoltx ...\n"));
    EXPECT_FALSE(c.Parse("# on\toff\tscope\tdefault\tfield\thelp\n-xa\t-ya\trun\n"));
    EXPECT_TRUE(c.Parse("# on\toff\tscope\tdefault\tfield\thelp\n-xa\t-ya\trun\tF\tFREEIN_SET\tfree-form input\n"));
    ASSERT_EQ(c.Entries().size(), 1u);
    EXPECT_EQ(c.Entries()[0].off, std::vector<std::string>{"-ya"});
    EXPECT_FALSE(ReadSwitchCatalogue("/nonexistent/zoltx").has_value());
}

}  // namespace
}  // namespace zoltwin
