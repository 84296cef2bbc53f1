/*
 * Checks the dumps of the expression, constant, statement function, interface, FORALL, order,
 * use/definition, dependence and shape tables, the operator priorities and the loop step dump.
 * Each test stores entries directly or through the table's own add routine, calls the dump and
 * compares the listing text, blank lines and column widths included. Tables are indexed from 1, so
 * element 0 of the arrays used here stays unused. Some dumps print nothing or a single line for an
 * empty table, others still print their titles, and DMPORD and VCXDMP are silent unless OPT.DBGDMP
 * is on.
 */
#include <string>
#include <vector>

#include "core/dumps.h"
#include "core/listing.h"
#include "core/symtab.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "expr/sotb.h"
#include "flow/bbtab.h"
#include "flow/udtab.h"
#include "parser/forall.h"
#include "core/iftab.h"
#include "support/fixture.h"
#include "core/order.h"
#include "loops/deptab.h"
#include "vector/vcxfrm.h"
#include "core/tokens.h"
#include "driver/hooks.h"
#include "scalarise/shape.h"

namespace zolt {
namespace {

using Lines = std::vector<std::string>;

class DumpsOtherTest : public test::ZoltTest {
protected:
    void SetUp() override {
        test::ZoltTest::SetUp();
        // Starting from 0 lets the statement function test check the line count as 4 title lines
        // plus 2.
        LST.LSTLIN = 0;
    }
};

TEST_F(DumpsOtherTest, ExpressionsWrapOnContinuationLinesAndHolesShowNoTokens) {
    // Thirteen elements for twelve pairs, because EXPADD is given arrays that are filled from
    // index 1.
    std::int32_t tok[13], pnt[13];
    for (int k = 1; k <= 12; ++k) {
        tok[k] = k;
        pnt[k] = 100 + k;
    }
    const int a = EXPADD(12, tok, pnt);
    const int b = EXPADD(2, tok, pnt);
    // The mark is set after the entry is stored, so its length of 2 is still there to print. The
    // dump shows that length and -1 under DUM, and leaves the tokens out.
    EXPTAB.DUM(b) = DUM_HOLE;
    EXPDMP(a, b);
    const Lines out = listing();
    ASSERT_GE(out.size(), 7u);
    EXPECT_EQ(out[1], " --- DUMP OF THE EXPRESSION TABLE --- ");
    EXPECT_EQ(out[2], "  POINTER   LEN  DUM   TOK  PNT   TOK  PNT   TOK  PNT   TOK  PNT   TOK  PNT");
    const std::string pos = std::to_string(a);
    // LEN/DUM and ten token pairs, then two pairs reusing the last group.
    std::string first = " " + std::string(8 - pos.size(), ' ') + pos + "    12    0";
    // The padding keeps each token in six columns and each pointer in five as k goes from one
    // digit to two.
    for (int k = 1; k <= 10; ++k)
        first += " " + std::string(k < 10 ? 4 : 3, ' ') + std::to_string(k) + "  " + std::to_string(100 + k);
    EXPECT_EQ(out[4], first);
    // The 20 blanks are the width of the prefix: 9 columns for the position, 6 for LEN and 5 for
    // DUM. Pairs 11 and 12 therefore line up under pairs 1 and 2.
    EXPECT_EQ(out[5], std::string(20, ' ') + "    11  111    12  112");
    EXPECT_EQ(out[6], " " + std::string(8 - std::to_string(b).size(), ' ') + std::to_string(b) + "     2   -1");
    EXPECT_EQ(out[7], " --- EXPRESSION CACHE --- ");

    // One expression: no cache.
    LSTUNIT.clearText();
    // Equal bounds select one entry, so the listing ends with the line of b, where the range above
    // went on to the cache.
    EXPDMP(b, b);
    EXPECT_EQ(listing().back(), out[6]);
}

TEST_F(DumpsOtherTest, ConstantsIntegerAndText) {
    // Zero dumps the whole table. The constants expected here are present before the test adds
    // any: the integer 1 at position 1 and the text at position 5.
    DMPCON(0);
    Lines out = listing();
    ASSERT_GE(out.size(), 6u);
    EXPECT_EQ(out[1], " --- CONSTANT TABLE DUMP ---");
    EXPECT_EQ(out[2], "   POINT    TYPE   LENGTH     CONSTANT");
    EXPECT_EQ(out[4], "       1       1                 1");
    EXPECT_EQ(out[6], "       5       2       2      1.  ");

    LSTUNIT.clearText();
    // A positive argument is a position in the table, not a running number: 5 finds the text
    // constant and gives 4 title lines plus 1.
    DMPCON(5);
    out = listing();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[4], "       5       2       2      1.  ");
    LSTUNIT.clearText();
    DMPCON(6);  // inside an entry: no constant starts there
    EXPECT_EQ(listing().size(), 4u);
}

TEST_F(DumpsOtherTest, StatementFunctionAndStrideOffsetStrings) {
    int tok[13], pnt[13];
    for (int k = 1; k <= 12; ++k) {
        tok[k] = k;
        pnt[k] = k;
    }
    // Twelve pairs need two lines, since ten fit on the first. The second line starts at the left
    // margin, unlike the continuation in the expression dump.
    const int p = SFTADD(12, tok, pnt);
    DMPSF(p);
    Lines out = listing();
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[2], "  PNT  LENGTH          TOKENS");
    EXPECT_EQ(out[4].substr(0, 24), std::string(5 - std::to_string(p).size(), ' ') + std::to_string(p) +
                                        "   12      1    1  ");
    EXPECT_EQ(out[5], "   11   11     12   12");  // the group again, without the prefix
    EXPECT_EQ(LST.LSTLIN, 4 + 2);

    LSTUNIT.clearText();
    // One entry of length 1 is already in this table without the test adding it. Only the first 16
    // columns are compared, which leaves its token unchecked.
    DMPSO();
    out = listing();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[2], "  PNT  LEN  CLEAN               TOKENS");
    EXPECT_EQ(out[4].substr(0, 16), "    1     1    0");
}

TEST_F(DumpsOtherTest, InterfaceForallAndOrderTables) {
    DMPIFC();
    EXPECT_EQ(listing(), Lines{" Interface table empty"});
    LSTUNIT.clearText();
    // The count is what makes entry 1 visible to the dump. Private is not set and shows as 0.
    IFTAB.count = 1;
    IFTAB.Type[1] = 3;
    IFTAB.Ptr[1] = 12;
    IFTAB.Lst[1] = 40;
    DMPIFC();
    EXPECT_EQ(listing(), (Lines{"          Interface Table", "  Type    Ptr    Lst  Private",
                                "     3     12     40        0", "",
                                " Types: (1) Intrinsic Op. (2) User Op. (3) Generic (4) No Spec."}));

    LSTUNIT.clearText();
    DMP4AL();
    EXPECT_EQ(listing(), Lines{" --- FORALL TABLE EMPTY --- "});
    LSTUNIT.clearText();
    F4LSTK.count = 1;
    F4LSTK.index[1] = 7;
    F4LSTK.lower[1] = 3;
    F4LSTK.upper[1] = 5;
    F4LSTK.stride[1] = 1;
    DMP4AL();
    EXPECT_EQ(listing(), (Lines{" --- FORALL TABLE DUMP ---", " PNT    IX    ST    ED   INC", "",
                                "   1     7     3     5     1"}));

    LSTUNIT.clearText();
    // A length word followed by that many entries: 2, then 4 and 3. The fill is the last word in
    // use, 1 + 2 = 3.
    ORDT.W[1] = 2;
    ORDT.W[2] = 4;
    ORDT.W[3] = 3;
    ORDT.fill = 3;
    DMPORD();
    EXPECT_TRUE(listing().empty());  // only while DBGDMP is on
    OPT.DBGDMP = true;
    DMPORD();
    EXPECT_EQ(listing(), (Lines{" --- DUMP ORDER TABLE ---", "  POINT  LENGTH         ENTRIES",
                                "     1     2     4     3"}));
}

TEST_F(DumpsOtherTest, UseDefinitionEntriesAndChainsBySymbol) {
    const int s = LKUPNM("ALPHA", 5, LK_ORDINARY, LK_NEW, 0);
    // ALPHA: defined at entry 1, used at 2 and 3.
    UDT.count = 3;
    // The top bit of LINK marks a definition and the rest is the next entry, so this one prints as
    // DEF with NEXT 2. The value is built as unsigned because it does not fit a signed 32-bit
    // integer before the cast.
    UDT.LINK[1] = static_cast<std::int32_t>(0x80000000u | 2u);
    UDT.LINK[2] = 3;
    // A link of 0 ends the chain, and without the top bit the entry counts as a use.
    UDT.LINK[3] = 0;
    UDT.LINE[1] = 4;
    UDT.ARG[3] = 2;
    // Globl holds the head of the symbol's chain. From entry 1 the dump follows 1, 2, 3 and sorts
    // them into the two lists at the end of the listing.
    SYM.Globl[s] = 1;
    GFDMUD();
    const Lines out = listing();
    ASSERT_GE(out.size(), 9u);
    EXPECT_EQ(out[1], " +++ USE/DEFINITION TABLE +++ ");
    EXPECT_EQ(out[3], "     N   OP   LINE   NEXT   BBLK   SPNT   ARG");
    EXPECT_EQ(out[5], "     1  DEF      4      2      0      0     0");
    EXPECT_EQ(out[7], "     3  USE      0      0      0      0     2");
    EXPECT_EQ(out[out.size() - 3], " ALPHA   ");
    EXPECT_EQ(out[out.size() - 2], "    DEFINITIONS:     1");
    EXPECT_EQ(out[out.size() - 1], "    USES:            2     3");
}

TEST_F(DumpsOtherTest, EmptyTablesShowTheirEmptyForms) {
    // These two print nothing at all for an empty table, so they are checked apart from the dumps
    // below that still write their titles.
    ARDDMP();
    DDDUMP();
    EXPECT_TRUE(listing().empty());
    // The five dumps share one listing, so the expected lines follow the order of these calls and
    // the blank lines between tables are checked too.
    DSDUMP();
    IXDUMP();
    DMPSHP();
    DMPCSE(5);
    GFDUMP();
    const Lines out = listing();
    const Lines want = {
        " --- DUMP OF SCALAR DATA DEPENDENCY TABLE ---",
        "   NUMB  BASE  KIND   LHS   RHS",
        "",
        "",
        " --- DUMP OF THE INDEX TABLE --- ",
        "      NO.   BASE  OFFSET STRIDE   LINE   LINK",
        "",
        "",
        " --- SHAPE TABLE DUMP ---",
        "   PNT  RANK   XTNT1  XTNT2  XTNT3  XTNT4  XTNT5  XTNT6  XTNT7 ",
        "",
        "",
        " +++ COMMON SUBEXPRESSION TABLES +++",
        "",
        "        OP LEFT RITE  XIL TEMP",
        "",
        "",
        "       TOK  PNT",
        "",
        "",
        " +++ BASIC BLOCK TABLE +++ ",
        "",
        "  BLOCK  SEQBG  SEQED  UDPNT    NUD  LSCSR  RSCSR  XTRNL  NPRED  PREDECESSORS ",
        "",
        "       N  PRDBLK    NEXT ",
        "",
    };
    EXPECT_EQ(out, want);
}

// Filled tables: the scalar dependences with their four flags on the entry
// line, the dependence links, and the shapes with as many extents as their
// rank.
TEST_F(DumpsOtherTest, DependenceAndShapeTablesShowTheirEntries) {
    installHooks();
    const int x = LKUPNM("X", 1, LK_ORDINARY, LK_NEW, 0);
    SYM.Kd[x] = 1;
    DSTB.NUMB = 2;
    // The flags are bits 1 to 4, printed in that order: bits 1 and 4 give TFFT. KIND has no field
    // here and shows the 1 stored in SYM.Kd for x.
    DSTB.BASE[1] = x, DSTB.LHS[1] = 1, DSTB.RHS[1] = 2, DSTB.FLG[1] = (1 << 1) | (1 << 4);
    // A negative base is no symbol number, and its KIND prints as 0.
    DSTB.BASE[2] = -3;
    DDL.count = 2;
    // After the entry number the dump prints NEXT and then POINT, so entry 1 reads 1, 2, 7. NEXT
    // of entry 2 stays 0 and ends the list.
    DDL.POINT[1] = 7, DDL.NEXT[1] = 2, DDL.POINT[2] = 9;
    SHP.count = 2;
    SHP.SHRANK[1] = 1, SHP.SHXTNT[1][1] = 10;
    // The first index is the shape and the second the dimension. The rank decides how many extents
    // are printed: one for shape 1, three for shape 2.
    SHP.SHRANK[2] = 3, SHP.SHXTNT[2][1] = 2, SHP.SHXTNT[2][2] = 3, SHP.SHXTNT[2][3] = 40;
    DSDUMP();
    DDDUMP();
    DMPSHP();
    const Lines out = listing();
    const Lines want = {
        " --- DUMP OF SCALAR DATA DEPENDENCY TABLE ---",
        "   NUMB  BASE  KIND   LHS   RHS",
        "",
        "      1" + std::string(6 - std::to_string(x).size(), ' ') + std::to_string(x) + "     1     1     2  TFFT",
        "      2    -3     0     0     0  FFFF",
        " --- DUMP OF DATA DEPENDENCY LINKED LIST ---",
        "  NUMB  POINT  LINENO",
        "",
        "      1      2      7",
        "      2      0      9",
        "",
        " --- SHAPE TABLE DUMP ---",
        "   PNT  RANK   XTNT1  XTNT2  XTNT3  XTNT4  XTNT5  XTNT6  XTNT7 ",
        "",
        "     1     1      10",
        "     2     3       2      3     40",
    };
    EXPECT_EQ(out, want);
}

// The priorities of the 79 tokens from NEQUAL on, on the terminal.
TEST_F(DumpsOtherTest, OperatorPriorities) {
    DMPPRI();
    const Lines out = terminal();
    // One heading line and 79 tokens. With the heading at index 0, the token at index n is n - 1
    // places after NEQUAL, so NEXPON at 11 is ten tokens on.
    ASSERT_EQ(out.size(), 80u);
    EXPECT_NE(out[0].find("NEQUAL ="), std::string::npos);
    EXPECT_EQ(out[0].substr(out[0].size() - 2), " 8");
    struct Row {
        int line;
        const char* name;
        int prior;
    } rows[] = {{1, "PRIOR( NEQUAL )   =", 0}, {11, "PRIOR( NEXPON )   =", 11}, {12, "PRIOR( NDIVID )   =", 10},
                {22, "PRIOR( NNOT   )   =", 6}, {26, "PRIOR( NNEQV  )   =", 3}, {79, "PRIOR( NLOG   )   =", 0}};
    for (const Row& r : rows) {
        EXPECT_NE(out[r.line].find(r.name), std::string::npos) << out[r.line];
        // The number is read from behind the equals sign, and std::stoi skips the blanks before
        // it, so the check does not depend on the column width.
        EXPECT_EQ(std::stoi(out[r.line].substr(out[r.line].find('=') + 1)), r.prior) << out[r.line];
    }
}

TEST_F(DumpsOtherTest, LoopStepDumpOnlyWhileDebugDumpIsOn) {
    VCXDMP("LPTRNS");
    EXPECT_TRUE(listing().empty());
    OPT.DBGDMP = true;
    VCXDMP("LPTRNS");
    const Lines out = listing();
    // The name passed in appears in the title. Only that line is compared, and what follows it is
    // left open.
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[1], " +++ AFTER LPTRNS +++ ");
}

}  // namespace
}  // namespace zolt
