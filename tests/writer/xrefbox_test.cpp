// The called-routine box: short names six to a line, long names placed by
// the column stops, the no-routine row, lower case and free form.
#include "writer/xrefbox.h"

#include <gtest/gtest.h>

#include "core/calledlist.h"
#include "writer_fixture.h"

namespace zolt {
namespace {

class XrefBoxTest : public test::WriterTest {
protected:
    static std::vector<std::string> box(const std::vector<std::string>& names) {
        resetCalledRoutines();
        for (const std::string& n : names) TDYART(var(n, TREAL, KSUB));
        OUTUNIT.clearText();
        TDYXRF();
        return output();
    }
    // The name lines: between the two empty rows after the title.
    static std::vector<std::string> nameRows(const std::vector<std::string>& b) {
        return {b.begin() + 4, b.end() - 2};
    }
    static std::string row(const std::string& text) {
        std::string r = "C" + text;
        r.resize(62, ' ');
        return r + "*";
    }
};

TEST_F(XrefBoxTest, NameLines) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {{}, {row(" NO SUBROUTINES OR FUNCTIONS CALLED FROM THIS PROGRAM UNIT")}},
        {{"A1", "A2", "A3", "A4", "A5", "A6"}, {row(" A1        A2        A3        A4        A5        A6")}},
        {{"A1", "A2", "A3", "A4", "A5", "A6", "SEVENTH"},
         {row(" A1        A2        A3        A4        A5        A6"), row(" SEVENTH")}},
        // Twelve characters: columns 3, 23 and 43, the third closes the line.
        {{"ABCDEFGHIJKL", "BCDEFGHIJKLM", "CDEFGHIJKLMN", "DEFGHIJKLMNO"},
         {row(" ABCDEFGHIJKL        BCDEFGHIJKLM        CDEFGHIJKLMN"), row(" DEFGHIJKLMNO")}},
        // Nine characters end before column 12: the next starts in column 23.
        {{"ABCDEFGHI", "XY"}, {row(" ABCDEFGHI           XY")}},
        // A name that passes column 63 goes to a line of its own.
        {{"SHORTNAMEX", "P2", "P3", "P4", "LONGERNAMEOF20CHARSX"},
         {row(" SHORTNAMEX          P2        P3        P4"), row(" LONGERNAMEOF20CHARSX")}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> b = box(c.names);
        ASSERT_GE(b.size(), 7u);
        EXPECT_EQ(b.front(), "C" + std::string(62, '*'));
        EXPECT_EQ(b[2], row(" SUBROUTINES AND FUNCTIONS CALLED FROM THIS ROUTINE"));
        EXPECT_EQ(b.back(), b.front());
        EXPECT_EQ(nameRows(b), c.rows) << (c.names.empty() ? "none" : c.names.front());
        for (const std::string& l : b) EXPECT_EQ(l.size(), 63u) << l;
    }
}

TEST_F(XrefBoxTest, ListEmptiedAfterEveryBox) {
    box({"ONE", "TWO"});
    EXPECT_EQ(CALLED.count, 0);
    const std::vector<std::string> again = box({});
    EXPECT_EQ(nameRows(again), std::vector<std::string>{row(" NO SUBROUTINES OR FUNCTIONS CALLED FROM THIS PROGRAM UNIT")});
}

TEST_F(XrefBoxTest, FreeFormLowerCase) {
    freeForm();
    TDYBUF.KWCASE = 2;
    const std::vector<std::string> b = box({});
    TDYBUF.KWCASE = 1;
    ASSERT_EQ(b.size(), 7u);
    for (const std::string& l : b) EXPECT_EQ(l[0], '!');
    EXPECT_EQ(b[2].substr(0, 52), "! subroutines and functions called from this routine");
}

}  // namespace
}  // namespace zolt
