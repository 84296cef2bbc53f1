// Directive lines: recognition, scopes, the keywords and their words, the
// directive bit word, the global directive list and the command-line
// directives.
#include "driver/direct.h"

#include <string>
#include <vector>

#include "core/listing.h"
#include "core/xil.h"
#include "driver/cmdline.h"
#include "driver/dirargs.h"
#include "core/dirhandlers.h"
#include "source/echo.h"
#include "source/lexer.h"
#include "core/options.h"
#include "source/reader_fixture.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "driver/switches.h"
#include "parser/inclspan.h"
#include "core/loopdirs.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "support/tables.h"

namespace zolt {
namespace {

using test::HeldMessage;

// Puts directive lines into the shared line record, has them carried out, and checks the option
// words, the CURDIR bits, the tables and the held messages that result. An option has an active
// word, a unit copy and a global word; the scope letter decides how many of them a directive
// writes, and RESTSW brings the active word back from the unit copy. DIRECT and GETDIR read the
// line record, so it must be filled before they are called.
class DirectTest : public test::ReaderTest {
protected:
    // Puts the line into the line record.
    static void record(std::string_view line) {
        // The record is blanked first so that nothing of a longer earlier line remains behind a
        // shorter one. The text must not exceed LINE_RECORD_LEN, or the replace would lengthen the
        // record.
        LREC.LINE.assign(LINE_RECORD_LEN, ' ');
        LREC.LINE.replace(0, line.size(), line);
        LREC.LENGTH = static_cast<int>(line.size());
        // Taken from the finished record, so it has to come after the text is in place.
        SRC.FNB = GETFNB(LREC.LINE, LINE_RECORD_LEN);
    }
    // A recording value of 1 lets a global directive enter the kept list; -1 keeps it out, as the
    // global list test shows.
    static void directive(std::string_view line, int recording = 1) {
        record(line);
        DIRECT(recording);
    }
    // The cast makes bit 31 an ordinary bit instead of a sign. The bit number must lie in 0 to 31,
    // since a wider shift is undefined.
    static bool bit(int n) { return (static_cast<std::uint32_t>(XIL.CURDIR) >> n) & 1u; }
};

// A directive word: its three levels and its bit in CURDIR (0: none).
struct Word {
    const char* keyword;
    // Member pointers let one loop test many options: OPT.*w.active reads the field that the table
    // row names.
    bool OptionWords::*active;
    bool OptionWords::*unit;
    bool OptionWords::*global;
    int bit;
};

// DEPCHK and SYNC are two keywords for the same words and bit. PRIVATEARRAY has bit 0, so its
// CURDIR checks are skipped.
const Word WORDS[] = {
    {"DEPCHK", &OptionWords::DEPCHK, &OptionWords::DEPCHK_U, &OptionWords::DEPCHK_G, 2},
    {"SYNC", &OptionWords::DEPCHK, &OptionWords::DEPCHK_U, &OptionWords::DEPCHK_G, 2},
    {"VECTOR", &OptionWords::VECTORDIR, &OptionWords::VECTORDIR_U, &OptionWords::VECTORDIR_G, 1},
    {"ALTCODE", &OptionWords::ALTCODE, &OptionWords::ALTCODE_U, &OptionWords::ALTCODE_G, 22},
    {"ASSOC", &OptionWords::ASSOC, &OptionWords::ASSOC_U, &OptionWords::ASSOC_G, 11},
    {"DUMP", &OptionWords::DBGDMP, &OptionWords::DBGDMP_U, &OptionWords::DBGDMP_G, 5},
    {"EQVCHK", &OptionWords::EQVCHK, &OptionWords::EQVCHK_U, &OptionWords::EQVCHK_G, 20},
    {"LSTVAL", &OptionWords::LSTVAL, &OptionWords::LSTVAL_U, &OptionWords::LSTVAL_G, 4},
    {"PRIVATEARRAY", &OptionWords::PRIVATEARRAY, &OptionWords::PRIVATEARRAY_U, &OptionWords::PRIVATEARRAY_G, 0},
    {"SHORTLOOP", &OptionWords::SHORTLOOP, &OptionWords::SHORTLOOP_U, &OptionWords::SHORTLOOP_G, 21},
    {"SPLIT", &OptionWords::SPLIT, &OptionWords::SPLIT_U, &OptionWords::SPLIT_G, 3},
    {"SKIP", &OptionWords::SKIP, &OptionWords::SKIP_U, &OptionWords::SKIP_G, 23},
    {"CNCALL", &OptionWords::CNCALLDIR, &OptionWords::CNCALLDIR_U, &OptionWords::CNCALLDIR_G, 9},
};

// Each scope sets its levels: loop the active word, routine also the unit
// copy, global also the global word; "NO" negates.
TEST_F(DirectTest, ScopesAndLevelsOfEveryWord) {
    for (const Word& w : WORDS) {
        // With the three levels on, the loop-scope NO must lower the active word alone; a unit
        // copy that fell too would show at once.
        OPT.*w.active = OPT.*w.unit = OPT.*w.global = true;
        directive(std::string("CZD$ NO") + w.keyword);
        EXPECT_FALSE(OPT.*w.active) << w.keyword;
        EXPECT_TRUE(OPT.*w.unit) << w.keyword;
        if (w.bit != 0) {
            EXPECT_FALSE(bit(w.bit)) << w.keyword;
        }
        // Also covers lower case in the prefix, the scope letter and the keyword.
        directive(std::string("czd$r no") + w.keyword);
        EXPECT_FALSE(OPT.*w.unit) << w.keyword;
        EXPECT_TRUE(OPT.*w.global) << w.keyword;
        // F acts as routine scope here: it raises the active word and the unit copy that the
        // previous line had lowered.
        directive(std::string("CZD$F ") + w.keyword);
        EXPECT_TRUE(OPT.*w.active) << w.keyword;
        EXPECT_TRUE(OPT.*w.unit) << w.keyword;
        directive(std::string("CZD$G NO") + w.keyword);
        EXPECT_FALSE(OPT.*w.global) << w.keyword;
        // The letter L is loop scope like a blank, and the keyword may follow it directly in
        // column 6. The line before left the global word off, so this one must raise the active
        // word by itself.
        directive(std::string("CZD$L") + w.keyword);
        EXPECT_TRUE(OPT.*w.active) << w.keyword;
        if (w.bit != 0) {
            EXPECT_TRUE(bit(w.bit)) << w.keyword;
        }
    }
    EXPECT_TRUE(messageNumbers().empty());
}

TEST_F(DirectTest, SkipAlsoTurnsVectorisationOff) {
    directive("CZD$R SKIP");
    EXPECT_TRUE(OPT.SKIP_U);
    EXPECT_FALSE(OPT.VECTORDIR);
    EXPECT_FALSE(OPT.VECTORDIR_U);
    // Cleared by hand so that its return shows NOSKIP sets it together with VECTORDIR.
    OPT.VECTORANY = false;
    directive("CZD$ NOSKIP");
    EXPECT_TRUE(OPT.VECTORDIR);
    EXPECT_TRUE(OPT.VECTORANY);
}

// NOVECTOR of loop scope holds for the next statement only; of routine
// scope until the end of the unit.
TEST_F(DirectTest, LoopScopeEndsAtTheRestore) {
    directive("CZD$ NOVECTOR");
    EXPECT_FALSE(OPT.VECTORDIR);
    // The restore copies the unit word, still on, over the active one and rebuilds CURDIR. After
    // the routine-scope line below the unit word is off too, so the same call leaves vectorisation
    // off.
    RESTSW();
    EXPECT_TRUE(OPT.VECTORDIR);
    EXPECT_TRUE(bit(1));
    directive("CZD$R NOVECTOR");
    RESTSW();
    EXPECT_FALSE(OPT.VECTORDIR);
    EXPECT_FALSE(bit(1));
}

TEST_F(DirectTest, SelectForTheNextLoop) {
    // Vectorisation is off at both levels, so bit 1 can only come from SELECT, and the restore has
    // an off value to return to.
    OPT.VECTORDIR = OPT.VECTORDIR_U = false;
    directive("CZD$ SELECT");
    EXPECT_TRUE(bit(1));
    EXPECT_TRUE(bit(12));
    EXPECT_TRUE(OPT.VECTORANY);
    RESTSW();
    EXPECT_FALSE(bit(1));
    EXPECT_FALSE(bit(12));
    // NOSELECT raises a word of its own, which is why true is expected after a NO form.
    directive("CZD$ NOSELECT");
    EXPECT_TRUE(OPT.NOSELECT);
}

TEST_F(DirectTest, DirectiveBitWord) {
    OptionWords& o = OPT;
    // These words must be lowered for CURDIR to reach 0; the others in the bit table are expected
    // to be off already.
    for (bool OptionWords::*w :
         {&OptionWords::VECTORDIR, &OptionWords::DEPCHK, &OptionWords::LSTVAL, &OptionWords::ASSOC,
          &OptionWords::EQVCHK})
        o.*w = false;
    DIRBIT();
    EXPECT_EQ(XIL.CURDIR, 0);
    const std::pair<bool OptionWords::*, int> bits[] = {
        {&OptionWords::VECTORDIR, 1}, {&OptionWords::DEPCHK, 2},     {&OptionWords::SPLIT, 3},
        {&OptionWords::LSTVAL, 4},    {&OptionWords::DBGDMP, 5},     {&OptionWords::CNCALLDIR, 9},
        {&OptionWords::SPARSEDIR, 10}, {&OptionWords::ASSOC, 11},    {&OptionWords::SELECT, 12},
        {&OptionWords::EQVCHK, 20},   {&OptionWords::SHORTLOOP, 21}, {&OptionWords::ALTCODE, 22},
        {&OptionWords::SKIP, 23},     {&OptionWords::CONDDEP, 24},    {&OptionWords::UNROLLDIR, 31},
    };
    for (const auto& [word, n] : bits) {
        o.*word = true;
        DIRBIT();
        // Compares the whole word, not one bit, so a stray second bit fails as well. For UNROLLDIR
        // the value is bit 31, hence the unsigned comparison.
        EXPECT_EQ(static_cast<std::uint32_t>(XIL.CURDIR), std::uint32_t{1} << n) << n;
        // Lowered again so that the next round sees its own bit alone.
        o.*word = false;
    }
}

TEST_F(DirectTest, UnknownDirectivesAndScopes) {
    directive("CZD$ FROBNICATE");
    // X is no scope letter, so the line is refused as a whole and its NOVECTOR has no effect.
    directive("CZD$XNOVECTOR");
    // The keyword must match to its end: STRIP is accepted without a message, STRIPX is unknown.
    directive("CZD$ STRIPX");
    EXPECT_EQ(messageNumbers(), (std::vector<int>{58, 58, 58}));
    EXPECT_TRUE(OPT.VECTORDIR);
}

TEST_F(DirectTest, QuietDirectives) {
    directive("CZD$ STRIP");
    directive("CZD$ CLAPSE");
    // A scope without a keyword, like a lone 0 in column 6, counts as an empty directive and gives
    // no message.
    directive("CZD$R");
    directive("CZD$ 0   ");
    EXPECT_TRUE(messageNumbers().empty());
}

TEST_F(DirectTest, TextAfterAZeroInColumnSixAndBlanksAndTabs) {
    // The 0 in column 6 is passed over, so the keyword starts in column 7.
    directive("CZD$R0NOVECTOR");
    EXPECT_FALSE(OPT.VECTORDIR_U);
    // Neither the tab before the keyword nor the blank inside it matters: "VEC TOR" is read as
    // VECTOR.
    directive("CZD$R \t  VEC TOR");
    EXPECT_TRUE(OPT.VECTORDIR_U);
}

TEST_F(DirectTest, SparseOnlyWithLoopScope) {
    // With routine scope the directive is dropped after the warning, not carried out as a loop
    // directive, so the word stays off.
    directive("CZD$RSPARSE");
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_W, 181, "SPARSE", 0}}));
    EXPECT_FALSE(OPT.SPARSEDIR);
    directive("CZD$ SPARSE");
    EXPECT_TRUE(OPT.SPARSEDIR);
    EXPECT_TRUE(bit(10));
}

TEST_F(DirectTest, SparseMessageAsPrinted) {
    OPT.LISTING = false;  // printed at once on the terminal
    directive("CZD$RSPARSE");
    EXPECT_NE(TERMINAL.text().find("Specified scope on this directive ignored. It is not valid. (SPARSE)"),
              std::string::npos)
        << TERMINAL.text();
}

TEST_F(DirectTest, CheckOnlyModeReadsNoDirective) {
    OPT.CHECKONLY = true;
    OPT.SPLIT = true;
    // SPLIT is on and CURDIR is emptied, so bit 3 can appear only if the word is rebuilt although
    // the directive is not read.
    XIL.CURDIR = 0;
    directive("CZD$ NOVECTOR");
    directive("CZD$ SWITCH, PAGE=40");
    EXPECT_TRUE(OPT.VECTORDIR);
    EXPECT_EQ(OPT.PAGE, 56);
    EXPECT_TRUE(bit(3));  // CURDIR is rebuilt all the same
}

TEST_F(DirectTest, SwitchDirective) {
    directive("CZD$ SWITCH: PAGE=40");
    EXPECT_EQ(OPT.PAGE, 40);
    // A blank alone does not separate the keyword from its text. The line is refused and the page
    // length stays at 40.
    directive("CZD$ SWITCH PAGE=30");
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_W, 77, "SWITCH", 0}}));
    EXPECT_EQ(OPT.PAGE, 40);
    // With both separators the text starts after the first of them.
    directive("CZD$ SWITCH, PAGE=50: X");
    EXPECT_EQ(OPT.PAGE, 50);
    // The text begins right after the comma and keeps its blank and the later colon; the twelfth
    // character is blank padding.
    EXPECT_EQ(switchTextPrefix(12), " PAGE=50: X ");
}

TEST_F(DirectTest, ListAndEject) {
    directive("CZD$ NOLIST");
    EXPECT_FALSE(OPT.LISTSOURCE);
    EXPECT_FALSE(OPT.HOLDMESSAGES);
    directive("CZD$ LIST");
    EXPECT_TRUE(OPT.LISTSOURCE);
    // Listing as the lines are read: a new page now.
    const int page = LST.PAGENO;
    directive("CZD$ EJECT");
    EXPECT_EQ(LST.PAGENO, page + 1);
    // Listing per unit: the directive's line is marked.
    OPT.HOLDMESSAGES = true;
    int line = 0;
    // EKOPUT gives back the number of the stored line, and DIRLIN tells EJECT which line to mark.
    // Here the page number must not move, since the page break waits for the listing of the unit.
    EKOPUT(line, "CZD$ EJECT");
    SRC.DIRLIN = line;
    directive("CZD$ EJECT");
    EXPECT_EQ(LST.PAGENO, page + 1);
    EXPECT_EQ(EKO.FLAGS[line], 1 << EKO_EJECT);
}

TEST_F(DirectTest, IterationsOff) {
    ITW.ITERCOUNT = ITW.ITERCOUNT_U = ITW.ITERCOUNT_G = 5;
    ITW.ITRCNT = 3;
    // Although written with loop scope, it clears the count at the three levels and empties the
    // table of single loops.
    directive("CZD$ NOITERATIONS");
    EXPECT_EQ(ITW.ITERCOUNT + ITW.ITERCOUNT_U + ITW.ITERCOUNT_G + ITW.ITRCNT, 0);
}

// COUNT sets the count for all loops at the levels of its scope; COUNT(0)
// stands for -1. ITERATIONS fills ITRTBL item by item; a faulty item ends
// the list and is not kept, the items before it stay.
TEST_F(DirectTest, IterationAndCountArguments) {
    struct Case {
        const char* line;
        int count, unit, global;           // ITERCOUNT, _U, _G after it
        std::vector<int> values;           // ITRTBL counts after it
        std::vector<HeldMessage> messages;
    };
    // In "N=10,M=0,K=3" the count 0 is faulty: N is kept, M is reported, and K is not reached,
    // which leaves {10}. COUNT(0) must give -1 because 0 is also what a refused COUNT leaves after
    // the reset.
    const Case cases[] = {
        {"CZD$ COUNT(12)", 12, 0, 0, {}, {}},
        {"CZD$R COUNT(12)", 12, 12, 0, {}, {}},
        {"CZD$G COUNT(12)", 12, 12, 12, {}, {}},
        {"CZD$ COUNT(0)", -1, 0, 0, {}, {}},
        {"CZD$ COUNT(X)", 0, 0, 0, {}, {{MSG_W, 77, "COUNT", 0}}},
        {"CZD$ COUNT(N=4)", 0, 0, 0, {}, {{MSG_W, 77, "COUNT", 0}}},
        {"CZD$ ITERATIONS(N=10, M=5)", 0, 0, 0, {10, 5}, {}},
        {"CZD$ ITERATIONS(N=10:M=5)", 0, 0, 0, {10, 5}, {}},
        {"CZD$ ITERATIONS(100)", 0, 0, 0, {}, {{MSG_W, 77, "ITERATIONS", 0}}},
        {"CZD$ ITERATIONS(N=10,M=0,K=3)", 0, 0, 0, {10}, {{MSG_W, 77, "ITERATIONS", 0}}},
        {"CZD$ ITERATIONS(N=10,M)", 0, 0, 0, {10}, {{MSG_W, 77, "ITERATIONS", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Counts and table entries outlive a directive, so each case has to start from cleared
        // words and an empty message list.
        resetIterationWords();
        startUnitMessages();
        directive(c.line);
        EXPECT_EQ(ITW.ITERCOUNT, c.count);
        EXPECT_EQ(ITW.ITERCOUNT_U, c.unit);
        EXPECT_EQ(ITW.ITERCOUNT_G, c.global);
        std::vector<int> values;
        // The table counts from 1, and entries beyond ITRCNT are not valid.
        for (int k = 1; k <= ITW.ITRCNT; ++k) values.push_back(ITW.ITRVAL[k]);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(messages(), c.messages);
    }
    // Each entry names the index symbol it is for.
    resetIterationWords();
    directive("CZD$ ITERATIONS(N=10, M=5)");
    // ITRSYM and ITRVAL run in parallel: the same index gives the symbol and its count.
    EXPECT_EQ(ITW.ITRSYM[1], FNDSYM("N", 1));
    EXPECT_EQ(ITW.ITRSYM[2], FNDSYM("M", 1));
}

TEST_F(DirectTest, IterationTableHoldsTwentyEntries) {
    startUnitMessages();
    std::string line = "CZD$ ITERATIONS(";
    for (int k = 1; k <= 12; ++k) line += "I=" + std::to_string(k) + (k < 12 ? "," : ")");
    directive(line);
    // Two lines of 12 items make 24, and repeated names do not share an entry. The first line
    // fills 12 places and the second 8 more, so entry 20 holds the value 8; the overflow is
    // reported once, not for each item left over.
    directive(line);
    EXPECT_EQ(ITW.ITRCNT, ITRTBL_MAX);
    EXPECT_EQ(ITW.ITRVAL[ITRTBL_MAX], 8);
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_W, 360, "ITRTBL", 0}}));
}

// A NODEPCHK name list becomes an XDIREC entry (code 11, the names as
// operands) and marks the next loop; a list without its ")" makes nothing.
TEST_F(DirectTest, NodepchkNameList) {
    startUnitMessages();
    // XILTAL moves when an entry is added, so comparing it before and after shows whether a
    // directive made one.
    const int before = XIL.XILTAL;
    directive("CZD$ NODEPCHK(A, BB)");
    const int e = XIL.XILTAL;
    ASSERT_NE(e, before);
    EXPECT_EQ(XIL.OPR[e], XDIREC);
    EXPECT_EQ(XIL.P1[e], DIREC_NODEPCHK);
    // P2 is an expression id; its tokens come as pairs of token kind and symbol index, in the
    // order of the list.
    EXPECT_EQ(test::exprTokens(XIL.P2[e]), (test::TokPairs{NIDENT, FNDSYM("A", 1), NIDENT, FNDSYM("BB", 2)}));
    EXPECT_TRUE(LDW.NODEPLIST);
    EXPECT_TRUE(messages().empty());

    struct Case {
        const char* line;
        std::vector<HeldMessage> messages;
    };
    // An unclosed list, an empty item and an empty list are each refused whole, so A is not kept
    // from "(A,B" either. The message carries the text IGNORE, not the keyword.
    const Case nothing[] = {
        {"CZD$ NODEPCHK(A,B", {{MSG_W, 77, "IGNORE", 0}}},
        {"CZD$ NODEPCHK(A,,B)", {{MSG_W, 77, "IGNORE", 0}}},
        {"CZD$ NODEPCHK()", {{MSG_W, 77, "IGNORE", 0}}},
        {"CZD$ DEPCHK(A,B)", {}},  // a list without NO does nothing
        {"CZD$ CNCALL(SUBA)", {}},  // a CNCALL list only feeds the CNCALL names
    };
    for (const Case& c : nothing) {
        SCOPED_TRACE(c.line);
        // The valid list above raised this flag, so it must be lowered before a case can show that
        // it stays off.
        LDW.NODEPLIST = false;
        startUnitMessages();
        directive(c.line);
        EXPECT_EQ(XIL.XILTAL, e);
        EXPECT_FALSE(LDW.NODEPLIST);
        EXPECT_EQ(messages(), c.messages);
    }
}

// Under IMPLICIT NONE a name the unit never declared makes no symbol: the
// item is passed over, and a list of nothing but such names makes no entry.
TEST_F(DirectTest, UndeclaredNamesUnderImplicitNone) {
    startUnitMessages();
    // A is entered before implicit typing is switched off, so it counts as known later on.
    const int a = FNDSYM("A", 1);
    // Only the letter class of Q loses its implicit type, which leaves QQ undeclared without
    // touching A.
    SYM.IMPTYA[charClass('Q')] = TUNTYPED;
    // The symbol count is taken after A was entered, so a symbol made for QQ by one of the lines
    // below would show.
    const int before = XIL.XILTAL, symbols = SYM.SYMCNT;
    directive("CZD$ ITERATIONS(QQ=5, A=7)");
    // The passed-over item takes no place in the table: A becomes entry 1, not entry 2.
    EXPECT_EQ(ITW.ITRCNT, 1);
    EXPECT_EQ(ITW.ITRSYM[1], a);
    directive("CZD$ NODEPCHK(QQ)");
    EXPECT_EQ(XIL.XILTAL, before);
    EXPECT_FALSE(LDW.NODEPLIST);
    directive("CZD$ NODEPCHK(QQ, A)");
    ASSERT_NE(XIL.XILTAL, before);
    EXPECT_EQ(test::exprTokens(XIL.P2[XIL.XILTAL]), (test::TokPairs{NIDENT, a}));
    EXPECT_EQ(SYM.SYMCNT, symbols);
    EXPECT_TRUE(messages().empty());
}

TEST_F(DirectTest, CncallList) {
    directive("CZD$G CNCALL(SUBA, SUBB)");
    // The names are stored with the blank after the comma removed. With a list the general CNCALL
    // word stays off; only the form without a list raises it.
    EXPECT_EQ(OPT.CNCALLNAMES, "SUBA,SUBB");
    EXPECT_TRUE(OPT.CNCALLLIST);
    EXPECT_FALSE(OPT.CNCALLDIR_G);
}

// Global ALTCODE, PERMUTATION and RELATION directives are kept and applied
// again at the start of every unit; the list keeps its first 60.
TEST_F(DirectTest, GlobalDirectiveList) {
    directive("CZD$G PERMUTATION(A)");
    directive("CZD$G RELATION(N.LT.M)");
    directive("CZD$G ALTCODE(0)");
    directive("CZD$R ALTCODE(0)");
    directive("CZD$G RELATION(N.LT.M)", -1);
    // Of the five lines three are kept: the one with routine scope and the one run with recording
    // -1 are left out.
    ASSERT_EQ(DIRS.GLOCNT, 3);
    EXPECT_EQ(DIRS.GLOTXT[2].substr(0, 24), "CZD$G RELATION(N.LT.M)  ");
    EXPECT_EQ(DIRS.GLOARG[2], 1);

    // Runs from 4 to DIRGLO_MAX + 2 on top of the three kept entries, so exactly two lines find
    // the list full. Each gives its own message, and the entries already there are not pushed out.
    for (int k = 4; k <= DIRGLO_MAX + 2; ++k) directive("CZD$G ALTCODE(" + std::to_string(k) + ")");
    EXPECT_EQ(DIRS.GLOCNT, DIRGLO_MAX);
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_W, 41, "DIRGLO", 0}, {MSG_W, 41, "DIRGLO", 0}}));
    EXPECT_EQ(DIRS.GLOTXT[1].substr(0, 20), "CZD$G PERMUTATION(A)");

    // A new unit: the kept directives apply again and are not kept twice.
    DARG.RELCNT = 0;
    // The kept directives are carried out while the first statement of the unit is waiting in the
    // record, so that line must be back in place afterwards.
    record("      X = 1");
    applyGlobalDirectives();
    EXPECT_EQ(DIRS.GLOCNT, DIRGLO_MAX);
    // The RELATION line is entered again from the kept list, which brings the emptied relation
    // table back to one entry.
    EXPECT_EQ(DARG.RELCNT, 1);
    EXPECT_EQ(LREC.LINE.substr(0, 11), "      X = 1");
}

TEST_F(DirectTest, RecognisingDirectiveLines) {
    struct Line {
        const char* text;
        bool freeForm;
        bool directive;
    };
    // In fixed form the prefix must start in column 1 with C in either case. In free form "!"
    // takes the place of the C and may follow blanks, so "!CZD$" is no directive.
    const Line lines[] = {
        {"CZD$ VECTOR", false, true},  {"czd$ VECTOR", false, true},  {"cZd$ VECTOR", false, true},
        {"*ZD$ VECTOR", false, false}, {"CZD# VECTOR", false, false}, {"C ZD$", false, false},
        {"      CZD$", false, false},  {"!ZD$ VECTOR", true, true},   {"   !zd$r VECTOR", true, true},
        {"!CZD$ VECTOR", true, false}, {"!zd$", true, true},
    };
    for (const Line& l : lines) {
        OPT.FREEIN = l.freeForm;
        // GETDIR sets this flag for a directive, so it is lowered before each line to keep one
        // result from passing as the next.
        SRC.DIRPND = false;
        record(l.text);
        // Starts nonzero, so a GETDIR that wrote no result would fail the cases that expect none.
        int result = -1;
        GETDIR(4, result);
        EXPECT_EQ(result != 0, l.directive) << l.text;
        EXPECT_EQ(SRC.DIRPND, l.directive) << l.text;
    }
}

TEST_F(DirectTest, DirectiveResultDependsOnAnOpenStatement) {
    record("CZD$ VECTOR");
    int result = 0;
    GETDIR(3, result);
    // With no statement tokens held, the result is 2 and the line counts among those before a
    // statement.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(SRC.COMBEF, 1);
    EXPECT_EQ(SRC.DIRLIN, 3);
    STMT.NT = 4;
    GETDIR(5, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(SRC.COMSIN, 1);
    EXPECT_EQ(SRC.COMFST, 3);
}

// A free-form directive whose "!" is not in column 1 is read relative to
// its "!".
TEST_F(DirectTest, FreeFormDirectiveAfterBlanks) {
    OPT.FREEIN = true;
    // The "!" stands in column 4 here, so the scope letter R is found only if columns are counted
    // from the "!".
    directive("   !ZD$R NOVECTOR");
    EXPECT_FALSE(OPT.VECTORDIR_U);
    EXPECT_TRUE(messageNumbers().empty());
    directive("!ZD$G NOVECTOR");
    EXPECT_FALSE(OPT.VECTORDIR_G);
}

TEST_F(DirectTest, CommandLineDirectivesForTheMainProgram) {
    CMD.DIRGRP[1] = "NOVECTOR";
    CMD.DIRGRP[2] = "NODEPCHK";
    // The count is one more than the last group in use: groups 1 and 2 are filled and GRPCNT is 3.
    // RTNCNT below follows the same rule.
    CMD.GRPCNT = 3;
    // The name "." stands for the main program; RTNGRP gives the number of the directive group
    // that belongs to the routine at the same index.
    CMD.DIRRTN[1] = ".";
    CMD.RTNGRP[1] = 1;
    CMD.DIRRTN[2] = "SUB1";
    CMD.RTNGRP[2] = 2;
    CMD.RTNCNT = 3;
    record("      PROGRAM P");
    // Gives the PROGRAM statement a token table, so the checks below can show that the directives
    // leave both the tokens and the line as they were.
    TKT.MT = 2;
    TKT.TKN[1] = 1;
    TKT.TKP[1] = 7;
    CHKDIR();
    EXPECT_FALSE(OPT.VECTORDIR_U);
    EXPECT_TRUE(OPT.VECTORDIR_G);
    // The group for SUB1 must not take effect in the main program; it applies only when that
    // routine is named below.
    EXPECT_TRUE(OPT.DEPCHK_U);
    EXPECT_EQ(LREC.LINE.substr(0, 15), "      PROGRAM P");
    EXPECT_EQ(TKT.MT, 2);
    EXPECT_EQ(TKT.TKP[1], 7);
    // The name comes padded with blanks and still has to match the entry "SUB1".
    applyRoutineDirectives("SUB1    ");
    EXPECT_FALSE(OPT.DEPCHK_U);
}

TEST_F(DirectTest, IncludeBoundaryCheck) {
    // Only the two span flags together are an error; the message then also sets GIVEUP. DECLMRK is
    // separate and asks for the XDECLR entry checked below.
    INCSPAN.SPANIMP = INCSPAN.SPANEXE = true;
    INCSPAN.DECLMRK = true;
    INCDIR();
    EXPECT_EQ(messages(), (std::vector<HeldMessage>{{MSG_T, 286, "", 0}}));
    EXPECT_TRUE(RUN.GIVEUP);
    // The flags are lowered by the check itself, so one include boundary does not influence the
    // next.
    EXPECT_FALSE(INCSPAN.SPANIMP || INCSPAN.SPANEXE || INCSPAN.DECLMRK);
    ASSERT_EQ(xilCount(), 1);
    EXPECT_EQ(XIL.OPR[1], XDECLR);
    // One flag alone reports nothing.
    MSG.NMSG = 0;
    INCSPAN.SPANIMP = true;
    INCDIR();
    EXPECT_TRUE(messageNumbers().empty());
    EXPECT_FALSE(INCSPAN.SPANIMP);
}

TEST(RmblnkTest, Normalisation) {
    std::string out;
    // Blanks go, letters are raised and the rest is padded to 10, but the tab stays and is
    // counted: A, B, C, tab and D make 5.
    EXPECT_EQ(RMBLNK(" ab C\td ", 8, out, 10), 5);
    EXPECT_EQ(out, "ABC\tD     ");
    // A carriage return ends the text, so the c and d behind it are not taken.
    EXPECT_EQ(RMBLNK("ab\rcd", 5, out, 10), 2);
    // The last argument limits the output as well as setting its width: of six letters the first
    // three remain.
    EXPECT_EQ(RMBLNK("abcdef", 6, out, 3), 3);
    EXPECT_EQ(out, "ABC");
}

}  // namespace
}  // namespace zolt
