/*
 * Fills the tables with a few known entries, runs one dump routine at a time and compares the
 * captured output with the expected text, column by column. The dumps write to the listing, read
 * back through listing(), except for the symbol bit names, which go to the terminal. Captured text
 * accumulates from call to call, so a test clears LSTUNIT before a dump whose lines it wants to
 * index from 0. LST.LSTLIN counts lines apart from that text, and the page break depends on it.
 */
#include "core/dumps.h"

#include <string>
#include <vector>

#include "core/adtab.h"
#include "core/cells.h"
#include "core/common.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/xil.h"
#include "source/infiles.h"
#include "core/options.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using Lines = std::vector<std::string>;

class DumpsTest : public test::ZoltTest {
protected:
    void SetUp() override {
        test::ZoltTest::SetUp();
        // Counting starts at 0 once the base set-up has run, so that a test can check exactly how
        // many lines a dump adds.
        LST.LSTLIN = 0;
    }
    static int symbol(const std::string& name) {
        return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_NEW, 0);
    }
};

// The title takes four lines, so symbol entries start at index 4 and the expected sizes below are
// written as 4u plus the entry lines.
const Lines SYMBOL_TITLE = {
    " --- SYMBOL TABLE DUMP ---",
    "   Id Symbol",
    "       Kd Ty St Ptkd Args Dlen Equv Globl Xpns Actv Bits1    Bits2    Bits3",
    "              Block Intvl Commn Strcu Strcr Strls Mod Fnar Orgarl File Bits4",
};

TEST_F(DumpsTest, SymbolsTakeTwoOrThreeLinesWithNameWordsAndHexBits) {
    const int s = symbol("ABCDEFGHI");
    SYM.Kd[s] = 2;
    SYM.Ty[s] = 6;
    SYM.Args[s] = 12345;  // too wide for its field
    SYM.Bits1[s] = -1;
    SYM.Bits4[s] = 0x40;
    SYM.File[s] = 3;
    DMPSYM(s);
    Lines want = SYMBOL_TITLE;
    // The symbol number is right-justified in five columns. The name is padded to a multiple of
    // four characters: these nine letters take twelve, and the two of I$ further down take four.
    want.push_back(std::to_string(s).insert(0, 5 - std::to_string(s).size(), ' ') + " ABCDEFGHI   ");
    // Args has four columns, so 12345 prints as four asterisks and the columns after it stay in
    // place.
    want.push_back("        2  6  1    0 ****    0    0     0    0   -1 FFFFFFFF        0        0");
    want.push_back("                0     0     0     0     0     0     0     0     0  3       40");
    EXPECT_EQ(listing(), want);
    EXPECT_EQ(LST.LSTLIN, 4 + 3);

    // The reserved symbol has no third line, and the line count still
    // advances by three.
    LSTUNIT.clearText();
    // The count is set back by hand so that the 7 checked below is again 4 title lines plus 3.
    LST.LSTLIN = 0;
    DMPSYM(1);
    const Lines out = listing();
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[4], "    1 I$  ");
    EXPECT_EQ(LST.LSTLIN, 7);
}

TEST_F(DumpsTest, SymbolRangesAndTheCommonTableAfterAll) {
    for (int k = 2; k <= 8; ++k) symbol("S" + std::to_string(k));
    // A negative argument dumps from that symbol number up to the last one, here 5, 6, 7 and 8 at
    // two lines each.
    DMPSYM(-5);
    EXPECT_EQ(listing().size(), 4u + 4 * 2);  // symbols 5 to 8
    LSTUNIT.clearText();
    DMPSYM(30);  // beyond the count: the title only
    EXPECT_EQ(listing(), SYMBOL_TITLE);

    LSTUNIT.clearText();
    const int members[] = {3, 4, 5, 6, 7, 8};
    ADDCMN(2, 6, members);
    // Zero dumps all symbols and then the COMMON table, 33 lines here: 4 of title, 2 for symbol 1,
    // 3 each for block 2 and its six members, 4 of heading and 2 for the run. The second table
    // therefore begins at index 27.
    DMPSYM(0);
    const Lines out = listing();
    // Symbols in COMMON have a third line.
    ASSERT_EQ(out.size(), 4u + 2 + 7 * 3 + 4 + 2);
    EXPECT_EQ(out[28], " --- DUMP OF THE COMMON TABLE --- ");
    EXPECT_EQ(out[29], "  POINTER      LEN   ITEM  ITEM  ITEM  ITEM  ITEM");
    // The run: block, count and four members with their offsets, then the
    // rest on a continuation line.
    EXPECT_EQ(out[31], "      2          6     0     3     0     4     0     5     0     6     0");
    EXPECT_EQ(out[32], "                 7     0     8     0");
}

TEST_F(DumpsTest, ArrayDimensionEntriesTwoDimensionsALine) {
    // An entry opens with a header word, where PDIM holds the number of dimensions and PCUM the
    // size, and one word per dimension follows. This entry fills words 1 and 2, so the next header
    // stands at 3.
    ADTAB.PDIM[1] = 1;
    ADTAB.PCUM[1] = 5;
    ADTAB.PDIM[2] = 5;
    ADTAB.PSTRT[2] = 1;
    ADTAB.PCUM[2] = 1;
    ADTAB.PEND[2] = 5;
    ADTAB.PDIM[3] = 3;
    // The size is printed as stored, not worked out from the extents: 2, 4 and 6 would multiply to
    // 48.
    ADTAB.PCUM[3] = 24;
    for (int d = 1; d <= 3; ++d) {
        ADTAB.PDIM[3 + d] = 2 * d;
        ADTAB.PSTRT[3 + d] = 1;
        ADTAB.PCUM[3 + d] = d;
        ADTAB.PEND[3 + d] = 2 * d;
    }
    // One past the last word in use: the header at 3 and its three dimensions end at 6.
    ADTAB.next = 7;
    DMPAD();
    const Lines want = {
        "",
        " --- ARRAY DIMENSION TABLE DUMP ---",
        "   PNT  NDIM  SIZE   PDIM  PSTRT  PCUM  PEND  PDIM  PSTRT  PCUM  PEND  ",
        "",
        "     1     1     5      5      1     1     5",
        "     3     3    24      2      1     1     2     4      1     2     4",
        "                        6      1     3     6",
    };
    EXPECT_EQ(listing(), want);
}

TEST_F(DumpsTest, XilByLinkageWithAndWithoutFlagColumns) {
    XILADD(XASSGN, 4, 5, 0);
    XILADD(XGOTO, 1000000, 0, 0);
    XIL.BITS1[2] = 0xAB;
    // The range starts at entry 1, and an end of 0 sets no limit, so both entries are listed.
    XIL.XRNGFS = 1;
    XIL.XRNGND = 0;
    OPT.DUMP_7 = false;
    XILDMP();
    Lines out = listing();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[1], " --- XIL TABLE DUMP (BY LINKAGE) --- ");
    EXPECT_EQ(out[2], "     I OPERATION        P1    P2    P3  COND  LINE  SEQ   BB");
    EXPECT_EQ(out[3], "     1 XASSGN  (  1)     4     5     0     0     0     1     0");
    EXPECT_EQ(out[4], "     2 XGOTO   (  7)******     0     0     0     0     2     0");

    // Flag columns: a second line per entry; the range stops at its last
    // entry.
    LSTUNIT.clearText();
    // The flag columns narrow the operand fields from six to five, so 1000000 overflows in both
    // layouts but with one asterisk fewer.
    OPT.DUMP_7 = true;
    XIL.XRNGND = 2;
    XIL.XRNGFS = 2;
    XILDMP();
    out = listing();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[3], "     2   0 XGOTO   (  7)*****    0    0    0    0    2    0    0    0    0    0");
    EXPECT_EQ(out[4], "                                 0       AB        0   0   0");

    LSTUNIT.clearText();
    // A start of 0 selects no entry, not the whole table.
    XIL.XRNGFS = 0;
    XILDMP();
    EXPECT_EQ(listing().size(), 3u);  // titles only
}

TEST_F(DumpsTest, XilInIndexOrderFirst) {
    XILADD(XASSGN, 4, 5, 0);
    // DUMP_N puts a dump in index order ahead of the one by linkage. With one entry that makes 2
    // title lines and 1 entry, then 3 title lines and 1 entry, 7 in all.
    OPT.DUMP_N = true;
    OPT.DUMP_7 = false;
    XIL.XRNGFS = 1;
    XILDMP();
    const Lines out = listing();
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0], " --- XIL TABLE DUMP (ACTUAL) ---");
    EXPECT_EQ(out[1], "    I TY  OPR   P1   P2   P3   CD LIN SEQ NXT LST ECR ECL ICR ICS   BB DIRS");
    EXPECT_EQ(out[2], "    1  0    1    4    5    0    0   0   1   0   0   0   0   0   0    0 0");
}

TEST_F(DumpsTest, DoLoopsAlongTheChainWithBitRows) {
    DOTB.count = 0;
    DODUMP();
    EXPECT_EQ(listing(), Lines{" --- DO LOOP TABLE EMPTY --- "});

    LSTUNIT.clearText();
    // The count was cleared above, so the table is reset before a loop is entered. Loop 1 is then
    // on the chain as well, which gives two loops of four lines each after the three title lines.
    resetDotb();
    const int loop = DOENTR(10, 5, 3, 4, 1, 6);
    ASSERT_GT(loop, 1);
    DO(VL, loop) = cellOf(' ');
    // The letters of a bit row start at bit 1, so the value 2 shows as a T in first place.
    DO(DODIRS, loop) = 0x2;
    DOTB.DONEST = 1;
    OPT.DUMP_1 = true;
    DODUMP();
    const Lines out = listing();
    ASSERT_EQ(out.size(), 3u + 2 * 4);
    EXPECT_EQ(out[0], " --- DO LOOP TABLE DUMP ---");
    EXPECT_EQ(out[1], " NUMB LABL INDX STR END INC  VL XST XED PRB NST LV POU PDP DEPP PR  SH");
    EXPECT_EQ(out[7].substr(0, 18), "   2   10    5   3");
    EXPECT_EQ(out[7].substr(26, 4), "   0");  // VL: the blank cell shows as 0
    EXPECT_EQ(out[8], "DODIRS TFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF DOBITS FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");

    LSTUNIT.clearText();
    // With DONEST at 0 nothing is printed, not even the title, although the table still holds
    // loops.
    DOTB.DONEST = 0;
    DODUMP();
    EXPECT_TRUE(listing().empty());
}

TEST_F(DumpsTest, RawLoopLinkageTemporariesAndFiles) {
    DODUMR();
    Lines out = listing();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1], "     I  NEXT  LAST  LEVL  NXTP  LSTP  LVLP  NEST  POUT  PROB  XLST  XLED");
    EXPECT_EQ(out[2], "     1    -1     0     0    -1     0     0     0     0     0     0     0");
    EXPECT_EQ(out[3], "  Number of holes in DOTAB =            0");

    LSTUNIT.clearText();
    DMPTMP();
    DMPST();
    EXPECT_TRUE(listing().empty());
    // The two TMPENT calls land in different tables: this one is listed by DMPTMP and the later
    // one by DMPST, one entry each.
    const int t = TMPENT(3, 2, 9);
    // Bits 1 and 2, shown as the two leading T letters of the row.
    TMPTAB.REFW[t] = 0x6;
    TMPENT(1, 1, 0);
    DMPTMP();  // no order table while DBGDMP is off
    DMPST();
    out = listing();
    ASSERT_EQ(out.size(), 4u + 5);
    EXPECT_EQ(out[1], "     NO.     MAP   POINT    TYPE    ORDER");
    EXPECT_EQ(out[3], "       1       0       9       2       0   TTFFFFFFFFFFFFFFFFFFF");
    EXPECT_EQ(out[5], " +++ SCALAR TEMPORARY TABLE +++ ");
    EXPECT_EQ(out[8], "     1     0     1");

    LSTUNIT.clearText();
    INF.FILCNT = 1;
    INF.FILNAM[1] = "prog.f";
    FILDMP();
    out = listing();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], " ****** FILDMP ******");
    // The file name is padded to 80 characters: 6 for prog.f and 74 blanks.
    EXPECT_EQ(out[1], "             1.   prog.f" + std::string(74, ' '));
}

TEST_F(DumpsTest, SymbolBitNamesGoToTheTerminal) {
    // Plain assignment drops whatever bits symbol 1 had in these words, so that just one name per
    // word is expected.
    SYM.Bits1[1] = 1 << BS1DATA;
    SYM.Bits3[1] = 1 << BS3DUMAR;
    DMPSBITS(1);
    EXPECT_EQ(terminal(), (Lines{"  " + std::string(BITNAME(1, BS1DATA)), "  " + std::string(BITNAME(3, BS3DUMAR))}));
    TERMINAL.clearText();
    // Numbers on either side of the valid range, 1 to SYM_MAX, print nothing.
    DMPSBITS(0);
    DMPSBITS(SYM_MAX + 1);
    EXPECT_TRUE(terminal().empty());
}

TEST_F(DumpsTest, ATitleThatWouldPassThePageStartsANewOne) {
    OPT.LISTING = true;
    // Ten lines short of the page length is already too close for the title to start, although
    // symbol 1 adds only 7 to the count.
    LST.LSTLIN = OPT.PAGE - 10;
    const int page = LST.PAGENO;
    DMPSYM(1);
    EXPECT_EQ(LST.PAGENO, page + 1);
    EXPECT_LT(LST.LSTLIN, OPT.PAGE - 10);
}

}  // namespace
}  // namespace zolt
