/*
 * Checks the text written for I/O control lists, statement label fields and FORMAT records. A test
 * stores its input as token pairs and passes the resulting index to the writer, which adds text to
 * the statement buffer that built() reads back. Labels go to a field of their own, TDYBUF.LBLFLD.
 * Options and buffer are shared state, so startStatement() comes before a new statement and the
 * table cases set the options they vary.
 */
#include <gtest/gtest.h>

#include "parser/fmtrec.h"
#include "parser/ioctl.h"
#include "writer/iowriter.h"
#include "writer/labels.h"
#include "writer/writer_fixture.h"

namespace zolt::test {
namespace {

class IoWriterTest : public WriterTest {
protected:
    // A one-token expression of the constant or symbol.
    int constant(int v) { return expr({NCONST, ic(v)}); }
    int name(int s) { return expr({NIDENT, s}); }

    std::string written(int list) {
        startStatement();
        TDYKYO(list);
        return built();
    }
};

TEST_F(IoWriterTest, ControlListsUnderTheLayoutLetters) {
    const int f = var("F", TCHAR);
    const int nl = var("NL", 0);
    const int unit = constant(6);
    const int positional = expr({IO_POSUNIT, unit, IO_POSFMT, 100});
    const int listDirected = expr({IO_POSUNIT, unit, IO_POSFMT, 0});
    // A format value has three forms: a positive one is a label, 0 gives an asterisk, and a
    // negative one is the negated index of an expression, here the variable F.
    const int keyworded = expr({IO_UNIT, 0, IO_FMT, -name(f), IO_ERR, 10, IO_END, 20, 50, 0});
    const int namelist = expr({IO_POSUNIT, unit, IO_NML, name(nl)});
    struct Case {
        int list;
        const char* letters;  // U V N, C off with c, lower-case keywords with l
        const char* text;
    } cases[] = {
        {positional, "", "(6, 100)"},
        {positional, "U", "(UNIT=6, FMT=100)"},
        {positional, "UVl", "(unit = 6, fmt = 100)"},
        {positional, "UV", "(UNIT=6, FMT=100)"},
        {positional, "Nc", " ( 6,100 ) "},
        {listDirected, "", "(6, *)"},
        {keyworded, "", "(UNIT=*, FMT=F, ERR=10, END=20, POSITION=*)"},
        {namelist, "", "(6, NML=NL)"},
    };
    for (const Case& c : cases) {
        const std::string l = c.letters;
        OPT.UNITFMT = l.find('U') != std::string::npos;
        // Blanks around the equals sign need lower-case keywords too: UVl gives "unit = 6", but UV
        // alone gives "UNIT=6".
        OPT.SPACEKEYEQ = l.find('V') != std::string::npos;
        OPT.SPACEPARENS = l.find('N') != std::string::npos;
        OPT.ARGCOMMA = l.find('c') == std::string::npos;
        OPT.CASESET = l.find('l') != std::string::npos;
        TDYBUF.KWCASE = OPT.CASESET ? 2 : 1;
        EXPECT_EQ(written(c.list), c.text) << c.letters;
    }
}

TEST_F(IoWriterTest, LabelField) {
    // Side 1 starts the label at the column and side 2 ends it there. A label that would leave the
    // five-character field is shifted: 100 ending at column 2 becomes "100  ".
    struct Case {
        int column, side, label;
        const char* field;
    } cases[] = {
        {1, 1, 100, "100  "}, {5, 2, 100, "  100"}, {3, 1, 100, "  100"}, {2, 1, 7, " 7   "},
        {2, 2, 100, "100  "}, {1, 1, 12345, "12345"}, {5, 2, 12345, "12345"}, {3, 2, 12345, "12345"},
    };
    for (const Case& c : cases) {
        OPT.LABELS = c.column;
        OPT.LABELS_SIDE = c.side;
        startStatement();
        TDYLAB(c.label);
        EXPECT_EQ(std::string(TDYBUF.LBLFLD, TDY_LABEL), c.field) << c.column << " " << c.side << " " << c.label;
    }
}

TEST_F(IoWriterTest, FormatStatements) {
    auto text = [](const std::string& t, int type) {
        // CTEXT counts from 1, so character k goes to cell k + 1 before ECTAB enters the constant
        // and returns its index in p.
        for (std::size_t k = 0; k < t.size(); ++k) CTEXT[k + 1] = cellOf(t[k]);
        int p = 0;
        ECTAB(static_cast<int>(t.size()), type, p);
        return p;
    };
    // Edit letters are given by their place in the alphabet: 9 is I, 24 is X and 6 is F. The type
    // of a constant picks its form, so the THLRTH text of three characters is written as 3HA C.
    const int record = expr({FMT_LETTER, 9, NCONST, ic(5), NCOMMA, 0, NCONST, ic(2), FMT_LETTER, 24, NCOMMA, 0,
                             NCONST, text("'ab''c'", TBOOL), NCOMMA, 0, FMT_LETTER, 6, NCONST, text("10.2", TREAL),
                             NCOMMA, 0, FMT_PAIR, 5, NCOMMA, 0, FMT_SLASH, 0, NCOMMA, 0, NCONST,
                             text("A C", THLRTH)});
    OPT.LABELS = 5;
    OPT.LABELS_SIDE = 2;
    OUTFMT(entry(XFORMT, 0, 100, record));
    EXPECT_EQ(std::string(TDYBUF.LBLFLD, TDY_LABEL), "  100");
    EXPECT_EQ(built(), "FORMAT(I5,2X,'ab''c',F10.2,SP,/,3HA C)");
    EXPECT_TRUE(held(148, "H editing"));
    startStatement();
    // Lower case changes the keyword and the edit letters but not the quoted or H text. It stays
    // set for the empty record below.
    TDYBUF.KWCASE = 2;
    OUTFMT(entry(XFORMT, 0, 0, record));
    EXPECT_EQ(std::string(TDYBUF.LBLFLD, TDY_LABEL), "     ");
    EXPECT_EQ(built(), "format(i5,2x,'ab''c',f10.2,sp,/,3HA C)");
    startStatement();
    OUTFMT(entry(XFORMT, 0, 0, 0));
    EXPECT_EQ(built(), "format()");
}

}  // namespace
}  // namespace zolt::test
