// The switch parser: grammar, keywords, letter switches, values, the
// messages that stop it, the blanking rule and the option listing line.
#include "driver/switches.h"

#include "core/msg.h"
#include "core/runstate.h"
#include "driver/switch_run.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using test::runSwitches;
using test::Words;
using test::ZoltTest;

class SwitchParserTest : public ZoltTest {};



// The change map holds only words that differ from the defaults, so the empty rows for MINVL prove
// that the defaults stay. Out-of-range values are moved to a limit, not refused: PAGE=5 becomes 9,
// SPACE=10 becomes 1000, and a PAGE too big for an int becomes 2147483647. MARGIN comes out 7
// below OLEN, as 100 gives 93, and ends at 65 and 125. One FUSE value fills four words, with 40
// and 10 percent of it in the last two: 20 gives 8 and 2.
TEST_F(SwitchParserTest, NumericKeywords) {
    test::expectSwitchCases({
        {"PAGE=60", {{"PAGE", "60"}}},
        {"PAGE=5", {{"PAGE", "9"}}},
        {"SPACE=10", {{"SPACE", "1000"}}},
        {"SPACE=25000", {{"SPACE", "25000"}}},
        {"OLEN=200", {{"MARGIN", "125"}}},
        {"OLEN=10", {{"MARGIN", "65"}}},
        {"OLEN=100", {{"MARGIN", "93"}}},
        {"DEPTH=12 PAGE=60", {{"DEPTH", "12"}, {"PAGE", "60"}}},
        {"DEPTH=7", {{"DEPTH", "7"}}},
        {"DEPTH=123", {{"DEPTH", "12"}}},  // two digits at most; the third is consumed
        {"MINVL=8", {{"ALTEXPR", "1"}, {"ALTEXPR_U", "1"}, {"MINVL", "8"}}},  // threshold rebuilt
        {"MINVL", {}},
        {"MINVL=", {}},
        {"FUSE=20", {{"FUSE", "20"}, {"FUSE_N", "20"}, {"FUSE_40", "8"}, {"FUSE_10", "2"}}},
        {"FUSE=200", {{"FUSE", "200"}, {"FUSE_N", "200"}, {"FUSE_40", "80"}, {"FUSE_10", "20"}}},
        {"OOPSLI=8", {{"UNROLLN_U", "8"}, {"UNROLLN_G", "8"}, {"UNROLLN_R", "8"}}},
        {"OOPSLI=99", {{"UNROLLN_U", "99"}, {"UNROLLN_G", "99"}, {"UNROLLN_R", "99"}}},
        {"PAGE=99999999999", {{"PAGE", "2147483647"}}},
        // A value without digits changes nothing; its first cell is consumed.
        {"PAGE=,SPACE=2000", {{"SPACE", "2000"}}},
        {"RECUR=,PAGE=60", {{"PAGE", "60"}}},
    });
}

// The cell right after "=" is the value, whatever it holds. In "DOLLAR= PAGE=60" that cell is the
// blank, so DOLLAR keeps its default and PAGE is still read as an item of its own.
TEST_F(SwitchParserTest, CharacterKeywords) {
    test::expectSwitchCases({
        {"INCHR=#", {{"INLCHR", "#"}}},
        {"DOLLAR=$", {{"DOLLAR", "$"}}},
        {"DOLLAR=$ PAGE=60", {{"DOLLAR", "$"}, {"PAGE", "60"}}},
        {"INCHR=# PAGE=60", {{"INLCHR", "#"}, {"PAGE", "60"}}},
        // A blank is no character: the words stay.
        {"INCHR=  PAGE=60", {{"PAGE", "60"}}},
        {"DOLLAR= PAGE=60", {{"PAGE", "60"}}},
    });
}

// The runs here follow each other without a reset, so each starts from the marks the one before it
// left. Comparing the whole string shows that cells from the twentieth on are not written.
TEST_F(SwitchParserTest, ConchrSetsTheFirstNineteenMarks) {
    std::string marks = defaultContinuationMarks();
    runSwitches("CONCHR=*");
    EXPECT_EQ(OPT.CONMRK, std::string(19, '*') + marks.substr(19));
    runSwitches("CONCHR= +");  // the first non-blank character after "="
    EXPECT_EQ(OPT.CONMRK, std::string(19, '+') + marks.substr(19));
    // With every cell set to "&" first, the digits and the point that "0" writes can be told from
    // cells it leaves alone: 19 are replaced and 80 stay.
    OPT.CONMRK = std::string(99, '&');
    runSwitches("CONCHR=0");
    EXPECT_EQ(OPT.CONMRK, "123456789.123456789" + std::string(80, '&'));
    // The P of PAGE is the cell lost here. What remains, "AGE=60", no longer sets the page length,
    // so PAGE keeps the 56 it had at the start.
    runSwitches("CONCHR=*PAGE=60");  // the cell after the character is consumed
    EXPECT_EQ(OPT.PAGE, 56);
}

// Names from several CNCALL items are folded to capitals and joined with commas into one list.
// Quotes let a single item carry a comma, as 'A,B' does.
TEST_F(SwitchParserTest, CncallList) {
    test::SwitchRun run = runSwitches("CNCALL=FOO CNCALL='bar' CNCALL='A,B'");
    EXPECT_EQ(run.message.number, 0);
    EXPECT_EQ(run.changed, (Words{{"CNCALLLIST", "T"}, {"CNCALLNAMES", "FOO,BAR,A,B"}}));

    // Names are added to the list already there, so without this reset FOO would follow
    // FOO,BAR,A,B and the exact comparison below would fail.
    resetOptionWords();
    // Without quotes the comma ends the value. BAR is then read as an item of its own and stops
    // the parse with 29, its insert padded with blanks to seven characters.
    run = runSwitches("CNCALL=FOO,BAR");
    EXPECT_EQ(OPT.CNCALLNAMES, "FOO");
    EXPECT_EQ(run.message.number, 29);
    EXPECT_EQ(run.message.insert, "BAR    ");
}

// Seven names of 10 characters and the six commas between them make 76. The seventh, NAME6XXXXX,
// starts at 6 * 11 = 66. The name that does not fit is left out whole, not cut, and CNCALLOVF
// records the loss.
TEST_F(SwitchParserTest, CncallNameThatDoesNotFitIsDroppedWithOverflow) {
    std::string text;
    for (int k = 0; k < 8; ++k)
        text += "CNCALL=NAME" + std::to_string(k) + std::string(5, 'X') + " ";
    runSwitches(text);  // eight names of 10 characters: the eighth needs 88
    EXPECT_EQ(OPT.CNCALLOVF, 1);
    EXPECT_EQ(OPT.CNCALLNAMES.size(), 76u);
    EXPECT_EQ(OPT.CNCALLNAMES.substr(66), "NAME6XXXXX");
    EXPECT_EQ(OPT.CNCALLNAMES.find("NAME7"), std::string::npos);
}

// OLDNEW turns FREEOUT on only while FREEOUT_SET is off. After "-yb", which sets FREEOUT_SET and
// leaves FREEOUT off, OLDNEW changes its other words but not FREEOUT, so the second row has no
// FREEOUT entry.
TEST_F(SwitchParserTest, OldnewAndKeywordsWithoutEffect) {
    test::expectSwitchCases({
        {"OLDNEW",
         {{"OLDNEWMODE", "T"}, {"KEEPINCLUDE", "T"}, {"RENUMBER", "T"}, {"RDFMT", "(A132)"},
          {"FREEOUT", "T"}}},
        // The explicit forms survive OLDNEW.
        {"-xa -yb OLDNEW",
         {{"OLDNEWMODE", "T"}, {"KEEPINCLUDE", "T"}, {"RENUMBER", "T"}, {"RDFMT", "(A132)"},
          {"FREEIN", "T"}, {"FREEIN_SET", "T"}, {"LINWID", "132"}, {"FREEOUT_SET", "T"}}},
        {"ON", {}},
        {"OFF", {}},
        {"SEARCH,INLINE,NOINLN,NEWOLD,NEWNEW,OLDOLD", {}},
        {"STRIP=5", {}},
        {"INLNLV=5", {}},
        {"-E5", {}},
    });
    // The flag is set by hand because the keyword NEWOLD changes no word, as the table above
    // shows. Starting from true is what makes the clearing by OLDNEW visible.
    OPT.NEWOLDMODE = true;
    runSwitches("OLDNEW");
    EXPECT_FALSE(OPT.NEWOLDMODE);
}

// The numeric letters give the same words as their keywords: P as PAGE, Q as SPACE, V as MINVL, G
// as FUSE and U as OOPSLI. A change on one side must keep both tables in step. In "-d AD" the A is
// the character lost, so only the three DEPCHK words go off, while "-dAD" turns off the ASSOC
// words too.
TEST_F(SwitchParserTest, LetterSwitches) {
    test::expectSwitchCases({
        {"-P60", {{"PAGE", "60"}}},
        {"-Q2000", {{"SPACE", "2000"}}},
        {"-V4", {{"ALTEXPR", "1"}, {"ALTEXPR_U", "1"}, {"MINVL", "4"}}},
        {"-G20", {{"FUSE", "20"}, {"FUSE_N", "20"}, {"FUSE_40", "8"}, {"FUSE_10", "2"}}},
        {"-U8", {{"UNROLLN_U", "8"}, {"UNROLLN_G", "8"}, {"UNROLLN_R", "8"}}},
        {"-dAD", {{"ASSOC", "F"}, {"ASSOC_U", "F"}, {"ASSOC_G", "F"},
                  {"DEPCHK", "F"}, {"DEPCHK_U", "F"}, {"DEPCHK_G", "F"}}},
        {"-eb", {{"SPARE_EB", "T"}}},
        {"-gC", {{"KEEPCASE", "T"}, {"SPARE_GC", "T"}}},
        {"-fA", {{"PROGRESS", "F"}}},
        {"-pJ", {{"FULLFILENAME", "T"}}},
        {"-qB", {{"LINENUMBERS", "F"}}},
        {"-rB", {{"SUBSCOMMA", "T"}}},
        {"-nA", {{"MOVECOMMENTS", "F"}}},
        {"-mA", {{"COMMONREORDER", "T"}, {"MEMOPT_G", "T"}}},
        {"-xjb", {{"VAXSTRUCT", "T"}, {"FREEOUT_SET", "T"}, {"FREEOUT", "T"}}},
        {"-yb", {{"FREEOUT_SET", "T"}}},
        {"-ZRENUMB=100:10", {{"RENUMB", "100"}, {"RENUMLAB", "T"}, {"RENUMBER", "T"}}},
        {"-Z", {}},
        // A letter switch followed by blanks loses the first character after them.
        {"-d AD", {{"DEPCHK", "F"}, {"DEPCHK_U", "F"}, {"DEPCHK_G", "F"}}},
    });
}

// Comma, blank and minus separate items alike, in runs and at either end of the text. A minus
// before a capital, as in "-PAGE=60", does not turn the keyword into a letter switch here.
TEST_F(SwitchParserTest, SeparatorsAndCaseFolding) {
    Words both = {{"PAGE", "60"}, {"SPACE", "2000"}};
    test::expectSwitchCases({
        {"PAGE=60,SPACE=2000", both},
        {"PAGE=60 SPACE=2000", both},
        {"PAGE=60-SPACE=2000", both},
        {" ,-PAGE=60,,  SPACE=2000, ", both},
        {"page=60 Space=2000", both},
        {"optoff=ad", {{"ASSOC", "F"}, {"ASSOC_U", "F"}, {"ASSOC_G", "F"},
                       {"DEPCHK", "F"}, {"DEPCHK_U", "F"}, {"DEPCHK_G", "F"}}},
    });
}

TEST_F(SwitchParserTest, TextIsFoldedInPlaceExceptLettersAfterAMinus) {
    test::SwitchRun run = runSwitches("-xab,page=60,dollar=$ ");
    EXPECT_EQ(run.text, "-xAB,PAGE=60,DOLLAR=$ ");
    // The trailing blank counts: 4 cells for "-xab", 7 for "page=60", 8 for "dollar=$", two commas
    // and the blank make 22.
    EXPECT_EQ(run.length, 22);
    EXPECT_EQ(OPT.PAGE, 60);
    EXPECT_EQ(OPT.DOLLAR, '$');
    EXPECT_TRUE(OPT.FREEIN && OPT.FREEOUT);
    // "-X" keeps its case and is no letter switch.
    run = runSwitches("page=61 -XJB");
    // The text is kept although "-XJB" is an unknown item, because PAGE=61 was recognised before
    // it.
    EXPECT_EQ(run.text, "PAGE=61 -XJB");
}

// Keywords without effect still consume the first non-blank cell after them.
TEST_F(SwitchParserTest, ConsumedCellsAfterKeywords) {
    Words assocOff = {{"ASSOC", "F"}, {"ASSOC_U", "F"}, {"ASSOC_G", "F"}};
    // In the first and last rows the lost cell is a comma or "=", so the next item is read whole.
    // In "OPTON AB" and "OPTOFF AD" it is the A, and only the second letter takes effect.
    test::expectSwitchCases({
        {"ON,OPTOFF=A", assocOff},
        {"OPTON AB", {{"SPARE_EB", "T"}}},
        {"OPTOFF AD", {{"DEPCHK", "F"}, {"DEPCHK_U", "F"}, {"DEPCHK_G", "F"}}},
        {"INLMAX= OPTON=B", {{"SPARE_EB", "T"}}},
    });
    struct Stopped {
        const char* text;
        const char* insert;
    };
    // In these texts the lost cell belongs to the following item or to the value, so the option
    // letter A is reported as an unknown item instead of being applied.
    for (Stopped s : {Stopped{"ON OPTOFF=A", "A      "}, Stopped{"PAGE,OPTOFF=A", "A      "},
                      Stopped{"OPTOFF2=A", "A      "}}) {
        // Each text has to start from the defaults: a word an earlier text had already turned off
        // would not show up as changed.
        resetOptionWords();
        test::SwitchRun run = runSwitches(s.text);
        EXPECT_EQ(run.message.number, 29) << s.text;
        EXPECT_EQ(run.message.insert, s.insert) << s.text;
        EXPECT_TRUE(run.changed.empty()) << s.text;
    }
}

// One text that stops the parser, with the message it must return and the state it must leave
// behind. The insert is compared whole, including the blanks that pad it to seven characters.
struct BadItem {
    const char* text;
    int number;
    const char* insert;
    // -2 goes with each 29 in the table and 0 with each 102.
    int value;
    Words changed;       // what was applied before the bad item
    int length;          // the switch text left: its length
    const char* prefix;  // and its first characters
};

// The insert shows the characters as typed, even where the text itself was folded: "xyz" is
// reported in small letters while the text left reads XYZ. Items before the bad one stay applied.
// If nothing was recognised, the text shrinks to one blank, but a known keyword with a bad value,
// such as XXXXXX=1, keeps it.
TEST_F(SwitchParserTest, BadItemsStopTheParseWithAWarning) {
    const BadItem cases[] = {
        // Unknown items: 29 with seven typed characters; nothing after them is read.
        {"PAGE=60 XYZ SPACE=2000", 29, "XYZ SPA", -2, {{"PAGE", "60"}}, 22, "PAGE=60 XYZ"},
        {"PAGE=60 xyz", 29, "xyz    ", -2, {{"PAGE", "60"}}, 11, "PAGE=60 XYZ"},
        {"-XJB PAGE=60", 29, "XJB PAG", -2, {}, 1, " "},
        {"-XjB", 29, "XjB    ", -2, {}, 1, " "},
        {"-xjb -XJB", 29, "XJB    ", -2, {{"VAXSTRUCT", "T"}, {"FREEOUT_SET", "T"},
                                          {"FREEOUT", "T"}}, 9, "-xJB -XJB"},
        {"OPTOFF=AV.X", 29, "X      ", -2,
         {{"ASSOC", "F"}, {"ASSOC_U", "F"}, {"ASSOC_G", "F"},
          {"VECTORDIR", "F"}, {"VECTORDIR_U", "F"}, {"VECTORDIR_G", "F"}}, 11, "OPTOFF=AV.X"},
        {"XYZ", 29, "XYZ    ", -2, {}, 1, " "},
        {"OPTON=B.C PAGE=60", 29, "C PAGE=", -2, {{"SPARE_EB", "T"}}, 17, "OPTON=B.C"},
        // Numbers given to the keywords without a use.
        {"INLMAX=5 OPTON=B", 29, "INLMAX=", -2, {}, 16, "INLMAX=5"},
        {"XXXXXX=1", 29, "XXXXXX=", -2, {}, 8, "XXXXXX=1"},
        {"THRESH=2 PAGE=60", 29, "THRESH=", -2, {}, 16, "THRESH=2"},
        {"PAGE=60,RECUR=3", 29, "RECUR=3", -2, {{"PAGE", "60"}}, 15, "PAGE=60,RECUR=3"},
        {"-M5", 29, "M5     ", -2, {}, 3, "-M5"},
        {"-T5", 29, "T5     ", -2, {}, 3, "-T5"},
        {"-S5", 29, "S5     ", -2, {}, 3, "-S5"},
        // ON matches first, so ONBIT and OFFBIT are read as ON and OFF.
        {"ONBIT=5", 29, "IT=5   ", -2, {}, 7, "ONBIT=5"},
        {"OFFBIT=5", 29, "IT=5   ", -2, {}, 8, "OFFBIT=5"},
        // Keywords that need "=": 102; the text stays.
        {"DUMP PAGE=60", 102, " ", 0, {}, 12, "DUMP PAGE=60"},
        {"DUMPX=A", 102, " ", 0, {}, 7, "DUMPX=A"},
        {"DUMP2A", 102, " ", 0, {}, 6, "DUMP2A"},
        {"INCHR #", 102, " ", 0, {}, 7, "INCHR #"},
        {"PAGE=60 CONCHR", 102, " ", 0, {{"PAGE", "60"}}, 14, "PAGE=60 CONCHR"},
        {"CNCALL FOO", 102, " ", 0, {}, 10, "CNCALL FOO"},
        {"DOLLAR $ PAGE=60", 102, " ", 0, {}, 16, "DOLLAR $"},
    };
    for (const BadItem& c : cases) {
        resetOptionWords();
        test::SwitchRun run = runSwitches(c.text);
        EXPECT_EQ(run.message.type, MSG_W) << c.text;
        EXPECT_EQ(run.message.number, c.number) << c.text;
        EXPECT_EQ(run.message.insert, c.insert) << c.text;
        EXPECT_EQ(run.message.value, c.value) << c.text;
        EXPECT_EQ(run.changed, c.changed) << c.text;
        EXPECT_EQ(run.length, c.length) << c.text;
        // Only as many characters as the row gives are compared, so long texts can be listed by
        // their beginning. The length check covers the rest.
        EXPECT_EQ(run.text.substr(0, std::string(c.prefix).size()), c.prefix) << c.text;
    }
}

TEST_F(SwitchParserTest, NothingRecognisedLeavesOneBlankCell) {
    for (const char* text : {"", "   ", ",-,", "XYZ"}) {
        test::SwitchRun run = runSwitches(text);
        EXPECT_EQ(run.length, 1) << '[' << text << ']';
        EXPECT_EQ(run.text, " ") << '[' << text << ']';
        // This asks for more cells than the length of 1, to show that the cells behind it are
        // blank too and hold no remains of the text, such as the YZ of XYZ.
        EXPECT_EQ(switchTextPrefix(5), "     ");
    }
    // A recognised item keeps the text, even one without effect.
    test::SwitchRun run = runSwitches("ON");
    EXPECT_EQ(run.text, "ON");
}

TEST_F(SwitchParserTest, RdswchIssuesItsWarningAndTheRunGoesOn) {
    // At start-up a message is printed on the terminal at once.
    loadSwitchText("PAGE=60 XYZ");
    RDSWCH();
    EXPECT_EQ(OPT.PAGE, 60);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 1);
    ASSERT_EQ(terminal().size(), 1u);
    EXPECT_TRUE(terminal()[0].ends_with(": Switch error - incorrect keyword (XYZ)"))
        << terminal()[0];
    EXPECT_TRUE(terminal()[0].starts_with(" Warning, line ")) << terminal()[0];
    // A bad switch is only a warning: none of the flags that would end the run or mark a syntax
    // error may be set by it.
    EXPECT_FALSE(RUN.ABANDON || RUN.GIVEUP || RUN.SYNERR);

    // Only the terminal text is cleared. The warning count runs on, so the next message must raise
    // it to 2 while the terminal shows one line.
    TERMINAL.clearText();
    loadSwitchText("DOLLAR $ PAGE=70");
    RDSWCH();
    // The 60 comes from the first text. DOLLAR without "=" stops the parse before PAGE=70 is
    // reached.
    EXPECT_EQ(OPT.PAGE, 60);
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 2);
    ASSERT_EQ(terminal().size(), 1u);
    EXPECT_TRUE(terminal()[0].ends_with(": Switch input error")) << terminal()[0];
    EXPECT_TRUE(terminal()[0].starts_with(" Warning, line ")) << terminal()[0];

    // A text read to its end issues nothing.
    TERMINAL.clearText();
    loadSwitchText("PAGE=61");
    RDSWCH();
    EXPECT_EQ(MSG.MSGCNT[MSG_W], 2);
    EXPECT_TRUE(terminal().empty());
}

TEST_F(SwitchParserTest, SwitchTextIsCutAtItsCapacity) {
    std::string text(300, ' ');
    // The item starts at cell 250, so its last digit would be cell 256, the first one past the
    // capacity. What is left is PAGE=6, which the lower limit raises to 9.
    text.replace(250, 7, "PAGE=61");  // cut after "PAGE=6"
    test::SwitchRun run = runSwitches(text);
    EXPECT_EQ(run.length, SWITCH_TEXT_MAX);
    EXPECT_EQ(OPT.PAGE, 9);
}

TEST_F(SwitchParserTest, OptionListingLine) {
    // The line covers 27 marks, A to Z and 1, and each stands in exactly one of the two lists:
    // here 14 are on and 13 off.
    LSTOPT();
    EXPECT_EQ(listing().back(), "  OPTON = ADEGJKLPTUVXZ1  OPTOFF = BCFHIMNOQRSWY ");

    // Only A and D on: two blanks before OPTOFF, 25 letters off.
    OPT.EQVCHK = OPT.IFGOTOBLOCK = OPT.MATMULKERNEL = OPT.SPARE_EK = OPT.IFLOOPTODO = false;
    OPT.COLLAPSE = OPT.WHOLENEST = OPT.LSTVAL = OPT.VECTORDIR = OPT.WRITEOUT = false;
    OPT.F90INPUT = false;
    // Level 2 has its lowest bit clear, so Z moves to the off list; level 3 below brings it back.
    OPT.OPTLEVEL = 2;
    LSTOPT();
    EXPECT_EQ(listing().back(), "  OPTON = AD  OPTOFF = BCEFGHIJKLMNOPQRSTUVWXYZ1 ");

    // Z shows the level's lowest bit; each letter shows the first word it sets.
    OPT.OPTLEVEL = 3;
    // These four words add F, M, N and Y to the A and D still on from the step before.
    OPT.ALTCODE = OPT.SKIP = OPT.FREEIN = OPT.COPYTHRU = true;
    LSTOPT();
    EXPECT_EQ(listing().back(), "  OPTON = ADFMNYZ  OPTOFF = BCEGHIJKLOPQRSTUVWX1 ");
}

}  // namespace
}  // namespace zolt
