/*
 * Checks the two fixed-width message tables, MSGTXT and ASMSGT, slot by slot and against sample
 * wordings. A slot is a 63-character string: four columns for its right-aligned number, then 59
 * for text padded with blanks, unless the slot is wholly blank. Small helpers cut a slot into
 * those parts, and the loops over the tables assert the length first because the later checks read
 * fixed columns.
 */
#include "core/msgtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace zolt {
namespace {

// Right-aligns the number in four columns, so 36 becomes two blanks and 36. The number may have at
// most four digits, since the unsigned subtraction would wrap for a longer one.
std::string numberField(int n) {
    std::string s = std::to_string(n);
    return std::string(4 - s.size(), ' ') + s;
}

std::string slotOf(const char* slot) { return std::string(slot, MSG_SLOT_LEN); }

// For an all-blank slot find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
// empty. Only trailing blanks are cut; double blanks inside a text stay.
std::string textOf(const char* slot) {
    std::string t(slot + MSG_NUMBER_LEN, MSG_TEXT_LEN);
    return t.substr(0, t.find_last_not_of(' ') + 1);
}

bool allBlank(const char* slot) { return slotOf(slot) == std::string(MSG_SLOT_LEN, ' '); }

TEST(MsgText, EverySlotIsSixtyThreeCharactersWithItsNumber) {
    const std::set<int> blank = [] {
        // Four single numbers and the 30 from 361 to 390 make 34 blank slots, which with the 766
        // texts counted below account for 800 slots.
        std::set<int> s{150, 171, 180, 314};
        for (int n = 361; n <= 390; ++n) s.insert(n);
        return s;
    }();
    int texts = 0;
    for (int n = 1; n <= MSGTXT_SLOTS; ++n) {
        ASSERT_EQ(std::strlen(MSGTXT[n]), 63u) << n;  // a text never passes 59 characters
        if (blank.count(n)) {
            EXPECT_TRUE(allBlank(MSGTXT[n])) << n;
            continue;
        }
        EXPECT_EQ(std::string(MSGTXT[n], 4), numberField(n)) << n;
        // This one slot has a blank right after its number, where the other texts must begin at
        // once.
        if (n != MESONE_SLOT) {
            EXPECT_NE(MSGTXT[n][4], ' ') << n;
        }
        ++texts;
    }
    EXPECT_EQ(texts, 766);
}

TEST(MsgText, SampleTexts) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {
        {1, "Bad record on input file"},
        {11, "Too large to translate -- reduce program or loop size"},
        {36, "Potential feedback of array elements -- use directive if OK"},
        {41, "Internal error detected -- please report"},
        {87, "Error opening INCLUDEd file"},
        {149, "Assumed shape args require an interface in referencing proc"},
        {151, "No indexing done along this loop"},
        {360, "Table overflow"},
        {391, "Conformability problems"},
        {475, "Syntax error in FORALL statement"},
        {530, "Generated name is longer than allowed.  Ambiguity possible."},
        {579, "Number of interface blocks exceeds 1000.  Please reduce."},
        {680, "SAVE with no saved-entity-list overrides SAVE attribute.  ."},
        {799, "Cannot open input file."},
        {800, "Reserved."},
    };
    for (const Case& c : cases) EXPECT_EQ(textOf(MSGTXT[c.n]), c.text) << c.n;
}

TEST(MsgText, WorkSlotOfMesone) {
    EXPECT_EQ(slotOf(MSGTXT[MESONE_SLOT]),
              " 355 *** Feature dependent error message used by MESONE ***    ");
}

TEST(MsgText, ArraySyntaxTableLayout) {
    for (int n = 1; n <= ASMSGT_RECORDS; ++n) {
        ASSERT_EQ(std::strlen(ASMSGT[n]), 63u) << n;
        if (n >= 76 && n <= 90) {
            EXPECT_TRUE(allBlank(ASMSGT[n])) << n;
        } else {
            EXPECT_EQ(std::string(ASMSGT[n], 4), numberField(n)) << n;
            // Comparing two truth values checks both directions: records from 109 on have a number
            // but no text, and earlier numbered ones must have some.
            EXPECT_EQ(textOf(ASMSGT[n]).empty(), n >= 109) << n;
        }
    }
    struct Case {
        int n;
        const char* text;
    } cases[] = {
        {1, "Illegal statement in the range of a WHERE construct"},
        {47, "Redimensioning option may not be used with array syntax"},
        {56, "Size of ARRAY too small.  PAD parameter required."},
        {59, "Memory optimizations not allowed with internal procedures."},
        {75, "Static initialization of entire STRUCTURE is not allowed"},
        {91, "Inconsistent types among arguments"},
        {103, "Subscripts and strides in FORALL stmt must be integer type."},
        {108, "Rank of actual argument incompatible with that of dummy."},
    };
    for (const Case& c : cases) EXPECT_EQ(textOf(ASMSGT[c.n]), c.text) << c.n;
    // The record comes back whole, with its number and trailing blanks, while numbers outside the
    // table give an empty view.
    EXPECT_EQ(asmsgRecord(59), std::string_view(ASMSGT[59], 63));
    EXPECT_TRUE(asmsgRecord(0).empty());
    EXPECT_TRUE(asmsgRecord(121).empty());
}

}  // namespace
}  // namespace zolt
