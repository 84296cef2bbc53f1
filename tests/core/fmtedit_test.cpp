/*
 * Checks how values become text records, with fmtLines following a Fortran layout string and
 * listRecord working without one. Records are compared as whole strings, so column widths and
 * blanks count. Flags built by logical or bitFlags reach the output through L fields.
 */
#include "core/fmtedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolt {
namespace {

struct LayoutCase {
    const char* name;
    const char* layout;
    FmtValues values;
    std::vector<std::string> lines;
};

// Expected records as a Fortran compiler writes them for the same layout.
TEST(FmtEditTest, LayoutsGiveTheRecordsOfFortranFormattedOutput) {
    // Values left over at the end of a layout start a new record at its last outer group. With 17
    // values the first record takes 1 + 6 = 7, then the group takes four a record: 8 to 11, 12 to
    // 15, 16 and 17. With 7 values the colon ends output before the slash, so no empty record
    // follows.
    const std::vector<LayoutCase> cases = {
        {"group of pairs, stop at the colon", "(1X, I8, 3(1X,2I5), :, /, (20X, 2(1X,2I5)))",
         {1, 2, 3, 4, 5, 6, 7},
         {"        1     2    3     4    5     6    7"}},
        {"continuation lines reuse the last group", "(1X, I8, 3(1X,2I5), :, /, (20X, 2(1X,2I5)))",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         {"        1     2    3     4    5     6    7",
          "                         8    9    10   11",
          "                        12   13    14   15",
          "                        16   17"}},
        {"a group at the end follows on the same line", "(I4, 6(1X,2I5), (7(1X,2I5)))",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         {"   1     2    3     4    5     6    7     8    9    10   11    12   13    14   15    16   17    18   19"
          "    20"}},
        {"hexadecimal, logical and text fields", "(Z8,1X,Z3,L1,L3,A3,A6,I2)",
         {-1, 255, logical(true), logical(false), "abcdef", "xy", 123},
         {"FFFFFFFF  FFT  Fabc    xy**"}},
        {"no group: the whole layout again", "(2I3)", {1, 2, 3, 4, 5}, {"  1  2", "  3  4", "  5"}},
        {"blanks at the end are not written", "(1X,I3,5X)", {1}, {"   1"}},
        {"quoted text", "(\" \",I4,\"x\",5X)", {7}, {"    7x"}},
        {"a slash inside the reused group", "(I3,(/,I3))", {1, 2, 3}, {"  1", "  2", "", "  3"}},
        {"text and no values", "(\" --- TITLE ---\")", {}, {" --- TITLE ---"}},
        {"A without width, two name words", "(I5,1X,2A4)", {7, "abcd", "ef"}, {"    7 abcd  ef"}},
        {"negative number too wide", "(I2, I3)", {-10, -99}, {"**-99"}},
        {"logical row", "(A6, 1X, 4L1)", {"DODIRS", logical(true), logical(false), logical(false), logical(true)},
         {"DODIRS TFFT"}},
    };
    for (const LayoutCase& c : cases) EXPECT_EQ(fmtLines(c.layout, c.values), c.lines) << c.name;
}

TEST(FmtEditTest, ListRecordsStartWithABlankAndWidenNumbers) {
    // The number fills 12 columns, so ten blanks precede 25. Blanks at the end of a text stay,
    // unlike in fmtLines.
    EXPECT_EQ(listRecord({"Break Label", 25, "  is ENABLED"}), " Break Label          25  is ENABLED");
    EXPECT_EQ(listRecord({"Quit Zolt option selected "}), " Quit Zolt option selected ");
    EXPECT_EQ(listRecord({" RPN/RPP string from 1 to RT = ", 3}), "  RPN/RPP string from 1 to RT =            3");
}

TEST(FmtEditTest, BitFlagsReadBitsFromTheLowEnd) {
    // 0x6 has bits 1 and 2 set, counting the lowest as 0, so bits 1 to 3 read T, T, F.
    const FmtValues f = bitFlags(0x6, 1, 3);
    EXPECT_EQ(fmtLines("(3L1)", f), std::vector<std::string>{"TTF"});
}

}  // namespace
}  // namespace zolt
