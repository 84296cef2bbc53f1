// The switch-group readers: every letter of every group with the words it
// sets, the reading variants, the output-layout keywords and the level words.
#include "driver/swgroups.h"

#include "driver/switch_run.h"
#include "support/fixture.h"

namespace zolt {
namespace {

using test::runSwitches;
using test::Words;
using test::ZoltTest;

// Feeds switch text through the group readers and checks which option words change. Most tests
// hand expectSwitchCases a table that pairs a text with the full set of words that differ from the
// defaults afterwards, so a letter that sets a word to its default value shows nothing, and an
// empty set means no net change. Many words exist three times: the active word, a unit copy ending
// in _U and a global one ending in _G. runSwitches works on the words as they stand, so tests that
// need the defaults again call resetOptionWords first.
class SwitchGroupTest : public ZoltTest {};



// Expected changes for a switch that sets a word at all three levels: three("SPLIT", "T") gives
// SPLIT, SPLIT_U and SPLIT_G, each "T".
Words three(const std::string& word, const char* value) {
    return {{word, value}, {word + "_U", value}, {word + "_G", value}};
}

// The first set is taken by value, so a shared set such as traceOfW or renumbOn can be extended in
// several rows without changing for the next one.
Words plus(Words a, const Words& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST_F(SwitchGroupTest, OptonLetters) {
    test::expectSwitchCases({
        {"OPTOFF=A", three("ASSOC", "F")},
        {"OPTON=B", {{"SPARE_EB", "T"}}},
        {"OPTON=C", {{"LOOPOPTFIRST", "T"}}},
        {"OPTOFF=D", three("DEPCHK", "F")},
        {"OPTOFF=E", three("EQVCHK", "F")},
        {"OPTON=F", {{"FREEIN", "T"}, {"FREEOUT", "T"}}},
        {"OPTOFF=G", {{"IFGOTOBLOCK", "F"}}},
        {"OPTON=H", {{"KEEPINCLUDE", "T"}}},
        {"OPTON=I", {{"INCDECLS", "T"}, {"MEMOPT_G", "T"}, {"KEEPINCLUDE", "T"}}},
        {"OPTON=I OPTOFF=I", {{"MEMOPT_G", "T"}, {"KEEPINCLUDE", "T"}}},
        {"OPTOFF=J", {{"MATMULKERNEL", "F"}}},
        {"OPTOFF=K", {{"SPARE_EK", "F"}, {"SPARE_EK_G", "F"}}},
        {"OPTOFF=L", {{"IFLOOPTODO", "F"}}},
        {"OPTON=M", plus(three("ALTCODE", "T"), {{"ALTCODE_MINVL", "T"}})},
        {"OPTON=N", three("SKIP", "T")},
        {"OPTON=O", {{"ONETRIP", "T"}}},
        {"OPTOFF=P", {{"COLLAPSE", "F"}}},
        {"OPTON=Q", {{"SPARE_EQ", "T"}}},
        {"OPTON=R", three("SPLIT", "T")},
        {"OPTON=S", {{"SYNCMERGE", "T"}}},
        {"OPTOFF=T", {{"WHOLENEST", "F"}}},
        {"OPTOFF=U", three("LSTVAL", "F")},
        {"OPTOFF=V", three("VECTORDIR", "F")},
        {"OPTON=V", {{"VECTORANY", "T"}}},
        {"OPTON=W", {{"ALLOCTEMPS", "T"}}},
        {"OPTOFF=X", {{"WRITEOUT", "F"}}},
        {"OPTON=Y", {{"COPYTHRU", "T"}}},
        {"OPTON=0", {{"ALLSHORT", "T"}}},
        {"OPTOFF=1", {{"F90INPUT", "F"}}},
        {"OPTON=2", {{"SPARE_E2", "T"}}},
        {"OPTON=3456789", {}},
        {"OPTON= BC", {{"SPARE_EB", "T"}, {"LOOPOPTFIRST", "T"}}},
        {"OPTON=bc", {{"SPARE_EB", "T"}, {"LOOPOPTFIRST", "T"}}},
        {"-eBC", {{"SPARE_EB", "T"}, {"LOOPOPTFIRST", "T"}}},
    });
}

// Z moves nine words together with the level. Off always goes to level 2, not back to the level
// that stood before. From the defaults the nine words split in two: four are off and show up under
// Z on, and the other five are on and show up under Z off. OPTLEVEL appears in both rows, so its
// default is neither 2 nor 3.
TEST_F(SwitchGroupTest, OptonZSetsTheLevelAndOptoffZTurnsItsWordsOff) {
    const char* nine[] = {"EARLYPRUNE", "WHEREINDEX", "VECTORCSE", "SCALDEADSTORE", "OPTLEVEL3",
                          "SYNCHOIST", "ROLLBACK", "BRANCHMASKS", "WRAPAROUND"};
    runSwitches("OPTON=Z");
    EXPECT_EQ(OPT.OPTLEVEL, 3);
    // Each name must be one that findOption knows, because its result is dereferenced at once.
    for (const char* w : nine) EXPECT_EQ(optionValueText(OPT, *findOption(w)), "T") << w;
    runSwitches("OPTOFF=Z");
    EXPECT_EQ(OPT.OPTLEVEL, 2);
    for (const char* w : nine) EXPECT_EQ(optionValueText(OPT, *findOption(w)), "F") << w;
    // From the defaults exactly these change.
    test::expectSwitchCases({
        {"OPTON=Z", {{"OPTLEVEL", "3"}, {"EARLYPRUNE", "T"}, {"VECTORCSE", "T"}, {"SYNCHOIST", "T"},
                     {"WRAPAROUND", "T"}}},
        {"-dZ", {{"OPTLEVEL", "2"}, {"WHEREINDEX", "F"}, {"SCALDEADSTORE", "F"}, {"OPTLEVEL3", "F"},
                 {"ROLLBACK", "F"}, {"BRANCHMASKS", "F"}}},
    });
}

// C after TDYON=L takes CASESET back, which is why that word is missing from the row, but
// CASESET_G and LOWERCASE stay. The letters 2 and 4 pull against each other: 2 on sets USEIFACE
// and clears INCIFACE, and 4 on after it puts both back. U off still ends with the read format
// (A132). A character that skips the rest of an item does not skip the next one: in "A.X PAGE=60"
// the X is dropped and PAGE is still read, and in "A+Q,PAGE=60" the comma ends the skipping.
TEST_F(SwitchGroupTest, Opton2Letters) {
    test::expectSwitchCases({
        {"OPTOF2=A", {{"PROGRESS", "F"}}},
        {"OPTON2=C", {{"KEEPCASE", "T"}, {"SPARE_GC", "T"}}},
        // C clears a case chosen before.
        {"TDYON=L OPTON2=C", {{"CASESET_G", "T"}, {"LOWERCASE", "T"}, {"KEEPCASE", "T"},
                              {"SPARE_GC", "T"}}},
        {"OPTON2=Q", {{"EQVREMOVE", "T"}}},
        {"OPTON2=R", three("SPARE_GR", "T")},
        {"OPTON2=U", {{"WIDEFIXED", "T"}, {"LINWID", "132"}, {"RDFMT", "(A132)"}}},
        {"OPTOF2=U", {{"RDFMT", "(A132)"}}},
        // Under free-form input U leaves the widths alone.
        {"-xa OPTOF2=U", {{"FREEIN_SET", "T"}, {"FREEIN", "T"}, {"LINWID", "132"},
                          {"RDFMT", "(A132)"}}},
        {"OPTON2=2", {{"USEIFACE", "T"}, {"INCIFACE", "F"}}},
        {"OPTOF2=3", {{"IFACEFILE", "F"}}},
        {"OPTOF2=4", {{"INCIFACE", "F"}}},
        {"OPTON2=2 OPTON2=4", {}},
        {"OPTON2=5", {{"FORALLGEN", "T"}}},
        {"OPTOF2=9", {{"NESTXFORM", "F"}}},
        {"OPTON2=BDEFGHIJKLMNOPSTVWXYZ01678", {}},
        {"-g5", {{"FORALLGEN", "T"}}},
        // "." or "/" or any other character skips the rest of the item.
        {"OPTOF2=A.X PAGE=60", {{"PROGRESS", "F"}, {"PAGE", "60"}}},
        {"OPTOF2=A/Q PAGE=60", {{"PROGRESS", "F"}, {"PAGE", "60"}}},
        {"OPTOF2=A+Q,PAGE=60", {{"PROGRESS", "F"}, {"PAGE", "60"}}},
    });
}

TEST_F(SwitchGroupTest, F90Letters) {
    test::expectSwitchCases({
        {"-xa", {{"FREEIN_SET", "T"}, {"FREEIN", "T"}, {"LINWID", "132"}, {"RDFMT", "(A132)"}}},
        {"-ya", {{"FREEIN_SET", "T"}, {"RDFMT", "(A132)"}}},
        {"-xb", {{"FREEOUT_SET", "T"}, {"FREEOUT", "T"}}},
        {"-xc", {{"EXTF77", "T"}, {"AGGRVECTOR", "T"}, {"F90DECLS", "F"}, {"WIDEFIXED", "T"},
                 {"FREEOUT_SET", "T"}, {"FREEIN_SET", "T"}, {"RDFMT", "(A132)"},
                 {"LINWID", "132"}, {"COMMONMOD", "F"}}},
        {"-xbc", {{"EXTF77", "T"}, {"AGGRVECTOR", "T"}, {"F90DECLS", "F"}, {"WIDEFIXED", "T"},
                  {"FREEOUT_SET", "T"}, {"FREEOUT", "T"}, {"FREEIN_SET", "T"},
                  {"RDFMT", "(A132)"}, {"LINWID", "132"}, {"COMMONMOD", "F"}}},
        {"-yc", {}},
        {"-yd", {{"F90DECLS", "F"}}},
        {"-ye", three("EQVCHK", "F")},
        {"-yf", {{"IFACEFILE", "F"}}},
        {"-yg", {{"SPARE_XG", "F"}}},
        {"-yh", {{"INCMOD", "F"}}},
        {"-xi", {{"INCDECLS", "T"}, {"MEMOPT_G", "T"}, {"KEEPINCLUDE", "T"}, {"COMMONMOD", "F"}}},
        {"-xi -xm", {{"MEMOPT_G", "T"}, {"KEEPINCLUDE", "T"}}},
        {"-xj", {{"VAXSTRUCT", "T"}}},
        {"-yk", {{"SPARE_EK", "F"}}},
        {"-yl", {{"IFLOOPTODO", "F"}}},
        {"-ym", {{"COMMONMOD", "F"}}},
        {"-xn", three("VECTORDIR", "F")},
        {"-yn", {}},
        {"-xo", {{"KEEPINCLUDE", "T"}}},
        {"-yp", three("DEPCHK", "F")},
        {"-xq", {{"STRUCTSYNTAX", "T"}}},
        {"-xr", {{"AGGRVECTOR", "T"}, {"SYNCMERGE", "T"}, {"SYNCHOIST", "T"}, {"WRAPAROUND", "T"}}},
        {"-yr", {{"UNSWITCH", "F"}}},
        {"-ysTU", {{"CGOTOCASE", "F"}, {"IFCHAINCASE", "F"}, {"SPARE_XU", "F"}}},
        {"-xv", {{"SPARE_XV", "T"}}},
        {"-yv", plus(three("VECTORDIR", "F"), {{"SPARE_XV", "T"}})},
        {"-xw", {{"MODULEALL", "T"}}},
        {"-yx", {{"CYCLEEXIT", "F"}}},
        {"-xyz", {{"USEONLY", "T"}, {"VENDOREXT", "T"}}},
        {"-x1", {{"USEIFACE", "T"}, {"INCIFACE", "F"}}},
        {"-x1 -y1", {{"INCIFACE", "F"}}},
        {"-y2", {{"INCIFACE", "F"}}},
        {"-x3", {{"SPARE_X3", "T"}}},
        {"-y5", {{"F90FORMAT", "F"}}},
        {"-x046789", {}},
    });
}

// The letters must follow -x directly. With a "=" in between, the a is not read as a switch
// letter: message 29 names it, padded with blanks to seven characters, and no word changes.
TEST_F(SwitchGroupTest, F90TakesNoEqualsSign) {
    test::SwitchRun run = runSwitches("-x=a");
    EXPECT_EQ(run.message.number, 29);
    EXPECT_EQ(run.message.insert, "a      ");
    EXPECT_TRUE(run.changed.empty());
}

// A on is a one-way bundle: it sets the two trace words and clears three others, and A off
// restores none of them. U shows a different word in each direction because its unit copy is off
// by default and its global word is on, so U off is seen only in UNROLLDIR_G and U on only in
// UNROLLDIR_U. Neither row lists the active UNROLLDIR; the last test of this group shows when that
// word follows.
TEST_F(SwitchGroupTest, XonLetters) {
    test::expectSwitchCases({
        {"XON=A", {{"TRACEMODE", "T"}, {"TRACEMODE2", "T"}, {"VECTORDIR_G", "F"},
                   {"IFGOTOBLOCK", "F"}, {"IFLOOPTODO", "F"}}},
        {"XOFF=A", {}},
        {"XOFF=BDEFHIPR", {{"SYMSUBTEST", "F"}, {"DEADNOLAST", "F"}, {"NESTTABLES", "F"}, {"F90STYLE", "F"},
                           {"KEEPDOWHILE", "F"}, {"WHEREINDEX", "F"}, {"FOLDPROMOTED", "F"}, {"SPARE_XONR", "F"}}},
        {"XON=ST", {{"DROPPARENS", "T"}, {"SPARE_XONT", "T"}}},
        {"XOFF=U", {{"UNROLLDIR_G", "F"}}},
        {"XON=U", {{"UNROLLDIR_U", "T"}}},
        {"XOFF=WZ", {{"WHILETODO", "F"}, {"SIMPLIFY", "F"}}},
        {"XON=XY", {{"PROMOTEREAL", "T"}, {"WRAPAROUND", "T"}}},
        {"XON=1", {{"IFLOOPNOTES", "T"}, {"MSGON_N", "T"}}},
        {"XON=238", {{"EARLYPRUNE", "T"}, {"VECTORCSE", "T"}, {"SYNCHOIST", "T"}}},
        {"XOFF=456", {{"FOLDVECTEMPS", "F"}, {"BRANCHMASKS", "F"}, {"FLOWDEPTEST", "F"}}},
        {"XOFF=CGJKLMNOQV079", {}},
    });
}

// A "." or "/" inside the item switches to a second meaning for the letters: in "B.E" the B clears
// SYMSUBTEST from the first set and the E clears FUSION from the second. L on is again one-way. It
// does what LSTON=4 does and also clears PROGRESS and HOLDMESSAGES.
TEST_F(SwitchGroupTest, XonSecondLetterSet) {
    test::expectSwitchCases({
        {"XON=.C", {{"CONSTPROP", "T"}}},
        {"XON=/C", {{"CONSTPROP", "T"}}},
        {"XOFF=.E", {{"FUSION", "F"}}},
        {"XON=.FH", {{"LISTFUNCS", "T"}, {"SPARE_XON2H", "T"}}},
        {"XON=.L", {{"CHECKONLY", "T"}, {"MSGON_N", "T"}, {"RENUMBER", "T"}, {"PROGRESS", "F"},
                    {"WRITEOUT", "F"}, {"VECTORDIR_G", "F"}, {"IFGOTOBLOCK", "F"},
                    {"IFLOOPTODO", "F"}, {"HOLDMESSAGES", "F"}}},
        {"XOFF=.L", {}},
        {"XON=.PUV", {{"CONSTPRUNE", "T"}, {"POSTUNROLL", "T"}, {"SPARE_XON2V", "T"}}},
        {"XON=.W", three("CONDDEP", "T")},
        {"XON=.Y", {{"PATHCHECK", "T"}}},
        {"XOFF=.0348", {{"ROLLBACK", "F"}, {"UNSWITCH", "F"}, {"SCALDEADSTORE", "F"}, {"FUSEACROSS", "F"}}},
        {"XOFF=.ABDGIJKMNOQRSTXZ12567", {}},
        {"XOFF=B.E", {{"SYMSUBTEST", "F"}, {"FUSION", "F"}}},
    });
    // 9 and a second "." end the second set.
    for (const char* text : {"XOFF=.E9C", "XOFF=.E.C", "XOFF=./C"}) {
        // Each text starts from the defaults, since words changed by the one before would
        // otherwise still stand.
        resetOptionWords();
        test::SwitchRun run = runSwitches(text);
        EXPECT_EQ(run.message.number, 29) << text;
        // The character that ends the set is passed over and the letter after it is reported: in
        // "XOFF=.E9C" the 9 stops the reader and C is what message 29 names. In "XOFF=./C" the "."
        // opens the second set and the "/" ends it at once.
        EXPECT_EQ(run.message.insert, "C      ") << text;
    }
}

TEST_F(SwitchGroupTest, LstonLetters) {
    // L and M off clear eight message types, but MSGON_L and MSGON_N are off by default, so only
    // six show as changes.
    Words eightOff = {{"MSGON_W", "F"}, {"MSGON_S", "F"}, {"MSGON_F", "F"}, {"MSGON_T", "F"},
                      {"MSGON_D", "F"}, {"MSGON_C", "F"}};
    // S on keeps the summary and clears five message types, leaving MSGON_C alone. After L it also
    // takes back LISTING_G and MSGON_N, while LISTING, LISTING_U and MSGON_L stay on. S off brings
    // the five types and MSGON_N back. The digit 5 does all that 4 does and adds PATHCHECK and
    // CALLCHECK; turning 4 or 5 off changes nothing. H off clears HOLDMESSAGES along with
    // LISTSOURCE, while U off clears HOLDMESSAGES alone.
    test::expectSwitchCases({
        {"LSTOFF=B", {{"LINENUMBERS", "F"}}},
        {"LSTOFF=C", {{"MSGON_D", "F"}}},
        {"LSTOFF=DE", {{"LISTOUTPUT", "F"}, {"MSGCOUNTS", "F"}}},
        {"LSTOFF=F", {{"MSGON_F", "F"}}},
        {"LSTOFF=G", {{"MSGON_T", "F"}}},
        {"LSTOFF=H", {{"LISTSOURCE", "F"}, {"HOLDMESSAGES", "F"}}},
        {"LSTON=H", {}},
        {"LSTOFF=I", {{"LISTINCLUDE", "F"}}},
        {"LSTON=J", {{"FULLFILENAME", "T"}}},
        {"LSTON=L", plus(three("LISTING", "T"), {{"MSGON_L", "T"}, {"MSGON_N", "T"}})},
        {"LSTOFF=L", eightOff},
        {"LSTON=M", {{"MSGON_L", "T"}, {"MSGON_N", "T"}}},
        {"LSTOFF=M", eightOff},
        {"LSTOFF=N", {{"LISTCOPIED", "F"}}},
        {"LSTON=O", {{"IFLOOPNOTES", "T"}, {"MSGON_N", "T"}}},
        {"LSTOFF=P", {{"LOOPTABLE", "F"}}},
        {"LSTON=R", {{"LISTLOOPS", "T"}}},
        {"LSTON=S", {{"SUMMARYONLY", "T"}, {"MSGON_W", "F"}, {"MSGON_S", "F"}, {"MSGON_F", "F"},
                     {"MSGON_T", "F"}, {"MSGON_D", "F"}}},
        {"LSTON=L LSTON=S", {{"LISTING", "T"}, {"LISTING_U", "T"}, {"SUMMARYONLY", "T"},
                             {"MSGON_W", "F"}, {"MSGON_S", "F"}, {"MSGON_F", "F"},
                             {"MSGON_T", "F"}, {"MSGON_D", "F"}, {"MSGON_L", "T"}}},
        // S off takes the unit copy back to the global word.
        {"LSTON=L LSTON=S LSTOFF=S", {{"LISTING", "T"}, {"MSGON_L", "T"}, {"MSGON_N", "T"}}},
        {"LSTON=T", {{"SHORTHEADING", "T"}}},
        {"LSTOFF=U", {{"HOLDMESSAGES", "F"}}},
        {"LSTOFF=W", {{"MSGON_W", "F"}}},
        {"LSTON=X", {{"FULLHEADING", "T"}}},
        {"LSTON=4", {{"CHECKONLY", "T"}, {"MSGON_N", "T"}, {"RENUMBER", "T"}, {"WRITEOUT", "F"},
                     {"VECTORDIR_G", "F"}, {"IFLOOPTODO", "F"}, {"IFGOTOBLOCK", "F"}}},
        {"LSTON=5", {{"CHECKONLY", "T"}, {"MSGON_N", "T"}, {"RENUMBER", "T"}, {"WRITEOUT", "F"},
                     {"VECTORDIR_G", "F"}, {"IFLOOPTODO", "F"}, {"IFGOTOBLOCK", "F"},
                     {"PATHCHECK", "T"}, {"CALLCHECK", "T"}}},
        {"LSTOFF=45", {}},
        {"LSTOFF=78", {{"BANNERS", "F"}, {"UNHANDLEDMSG", "F"}}},
        {"LSTON=9", {{"FLOWNOTES", "T"}}},
        {"LSTON=AKQVYZ01236", {}},
    });
}

// From the defaults LSTON=L shows only two message types changing, because the others are on
// already. Here everything is turned off first and the words are not reset in between, so the
// second run has to set all eight types and all three listing levels itself.
TEST_F(SwitchGroupTest, ListingOffThenOnRestoresAllMessageTypes) {
    runSwitches("LSTOFF=L");
    EXPECT_FALSE(OPT.LISTING || OPT.LISTING_U || OPT.LISTING_G);
    EXPECT_FALSE(OPT.MSGON_W || OPT.MSGON_S || OPT.MSGON_F || OPT.MSGON_T);
    EXPECT_FALSE(OPT.MSGON_D || OPT.MSGON_L || OPT.MSGON_C || OPT.MSGON_N);
    runSwitches("LSTON=L");
    EXPECT_TRUE(OPT.LISTING && OPT.LISTING_U && OPT.LISTING_G);
    EXPECT_TRUE(OPT.MSGON_W && OPT.MSGON_S && OPT.MSGON_F && OPT.MSGON_T);
    EXPECT_TRUE(OPT.MSGON_D && OPT.MSGON_L && OPT.MSGON_C && OPT.MSGON_N);
}

// L chooses a letter case in both directions: CASESET goes on either way, and only LOWERCASE tells
// on from off. X on is a bundle that turns renumbering on, with labels from 100 and formats from
// 900, and also sets ROUTINELIST. It clears COPYTHRU as well, which is why "YX" gives the same
// words as X alone although Y had set COPYTHRU. X off undoes nothing. The short forms are -r for
// on and -n for off, and both "." and "+" skip the rest of the item.
TEST_F(SwitchGroupTest, TdyonLetters) {
    test::expectSwitchCases({
        {"TDYOFF=A", {{"MOVECOMMENTS", "F"}}},
        {"TDYON=BD", {{"SUBSCOMMA", "T"}, {"INDENTDO", "T"}}},
        {"TDYOFF=CE", {{"ARGCOMMA", "F"}, {"SPACEASSIGN", "F"}}},
        {"TDYON=FGIJK", {{"FORMATSLAST", "T"}, {"SUBSPARENS", "T"}, {"INDENTIF", "T"}, {"SPACEPOWCAT", "T"},
                         {"SPACELOGICAL", "T"}}},
        {"TDYOFF=H", {{"OWNCONTINUE", "F"}}},
        {"TDYON=L", {{"CASESET_G", "T"}, {"CASESET", "T"}, {"LOWERCASE", "T"}}},
        {"TDYOFF=L", {{"CASESET_G", "T"}, {"CASESET", "T"}}},
        {"TDYOFF=MPQ", {{"SQUEEZE", "F"}, {"SPACEADD", "F"}, {"SPACEIFREL", "F"}}},
        {"TDYON=NORSTUVW", {{"SPACEPARENS", "T"}, {"SPACERELOPS", "T"}, {"ROUTINELIST", "T"},
                            {"SPACESUBSOPS", "T"}, {"SPACEMUL", "T"}, {"UNITFMT", "T"},
                            {"SPACEKEYEQ", "T"}, {"INDENTWHERE", "T"}}},
        {"TDYON=X", {{"ROUTINELIST", "T"}, {"RENUMB", "100"}, {"RENUMLAB", "T"}, {"FORMAT", "900"},
                     {"RENUMFMT", "T"}, {"RENUMBER", "T"}}},
        {"TDYON=Y", {{"COPYTHRU", "T"}}},
        {"TDYON=YX", {{"ROUTINELIST", "T"}, {"RENUMB", "100"}, {"RENUMLAB", "T"}, {"FORMAT", "900"},
                      {"RENUMFMT", "T"}, {"RENUMBER", "T"}}},
        {"TDYOFF=X", {}},
        {"TDYOFF=Z", {{"WRITEOUT", "F"}}},
        {"TDYOFF=1", {{"USEENDDO", "F"}, {"USEENDDO_ASKED", "F"}}},
        {"TDYON=2", {{"ALIGNASSIGN", "T"}}},
        {"TDYON=03456789", {}},
        {"-rB", {{"SUBSCOMMA", "T"}}},
        {"-nA", {{"MOVECOMMENTS", "F"}}},
        {"TDYON=B.C PAGE=60", {{"SUBSCOMMA", "T"}, {"PAGE", "60"}}},
        {"TDYON=B+C PAGE=60", {{"SUBSCOMMA", "T"}, {"PAGE", "60"}}},
    });
}

// There is no off form here. Each letter that has a meaning also sets MEMOPT_G, and G sets nothing
// else; letters and digits without a meaning leave even MEMOPT_G alone. E stands for A, P and Q
// together, O adds PADAFTER to what P sets, and Q and R have the same effect.
TEST_F(SwitchGroupTest, MemoptLetters) {
    test::expectSwitchCases({
        {"MEMOPT=A", {{"COMMONREORDER", "T"}, {"MEMOPT_G", "T"}}},
        {"-mE", {{"COMMONREORDER", "T"}, {"COMMONPAD", "T"}, {"EXTENTPAD", "T"}, {"MEMOPT_G", "T"}}},
        {"-mG", {{"MEMOPT_G", "T"}}},
        {"-mN", {{"INCDECLS", "T"}, {"KEEPINCLUDE", "T"}, {"MEMOPT_G", "T"}}},
        {"-mO", {{"PADAFTER", "T"}, {"COMMONPAD", "T"}, {"MEMOPT_G", "T"}}},
        {"-mP", {{"COMMONPAD", "T"}, {"MEMOPT_G", "T"}}},
        {"-mQ", {{"EXTENTPAD", "T"}, {"MEMOPT_G", "T"}}},
        {"-mR", {{"EXTENTPAD", "T"}, {"MEMOPT_G", "T"}}},
        {"-mXYZ19", {}},
        {"MEMOPT A", {}},  // the letter the keyword stops on is not read
    });
}

TEST_F(SwitchGroupTest, DumpFirstLetterSet) {
    // The words that E and W have in common. W adds five more and E adds fifteen, among them the
    // five of W, so E covers everything W turns on.
    Words traceOfW = {{"TRCMAJ", "T"},  {"TRCVEC", "T"},  {"DUMP_K", "T"},  {"DUMP_5", "T"},
                      {"DUMPX_M", "T"}, {"DUMPX_I", "T"}, {"DUMP_W", "T"},  {"DUMP2_2", "T"},
                      {"DUMP2_4", "T"}, {"DUMP2_5", "T"}, {"DUMP2_6", "T"}};
    test::expectSwitchCases({
        {"DUMP=A", three("DBGDMP", "T")},
        {"DUMP=BCD", {{"DUMP_B", "T"}, {"DUMP_C", "T"}, {"DUMP_D", "T"}}},
        {"DUMP=E", plus(traceOfW, {{"DUMP_Z", "T"}, {"DUMP_L", "T"}, {"DUMP_X", "T"},
                                   {"DUMP_O", "T"}, {"DUMP_C", "T"}, {"DUMP_R", "T"},
                                   {"DUMP_V", "T"}, {"DUMP_B", "T"}, {"DUMP_H", "T"},
                                   {"DUMP_T", "T"}, {"DUMP_S", "T"}, {"DUMP_Y", "T"},
                                   {"DUMP_D", "T"}, {"DUMP_E", "T"}, {"DUMP_SPARE", "T"}})},
        {"DUMP=F", {{"DUMP_F", "T"}, {"DUMP_F2", "T"}}},
        {"DUMP=G", {{"DUMP_F", "T"}, {"DUMP_G2", "T"}, {"DUMP_G3", "T"}, {"DUMP_G4", "T"},
                    {"DUMP_G5", "T"}, {"DUMP_G6", "T"}, {"DUMP_F2", "T"}, {"DUMP_G8", "T"},
                    {"DUMP_G9", "T"}, {"DUMP_G10", "T"}, {"DUMP_1", "T"}}},
        {"DUMP=H", {{"DUMP_H", "T"}}},
        {"DUMP=I", {{"DUMP_E", "T"}}},
        {"DUMP=J", {{"TRCALL", "T"}, {"TRCMAJ", "T"}, {"TRCVEC", "T"}, {"HOLDMESSAGES", "F"}}},
        {"DUMP=KLMNOP", {{"DUMP_K", "T"}, {"DUMP_L", "T"}, {"DUMP_M", "T"}, {"DUMP_N", "T"},
                         {"DUMP_O", "T"}, {"DUMP_P", "T"}}},
        {"DUMP=Q", {}},
        {"DUMP=RST", {{"DUMP_R", "T"}, {"DUMP_S", "T"}, {"DUMP_T", "T"}}},
        {"DUMP=U", {{"TRCMAJ", "T"}, {"TRCVEC", "T"}, {"HOLDMESSAGES", "F"}}},
        {"DUMP=V", {{"DUMP_V", "T"}}},
        {"DUMP=W", plus(traceOfW, {{"DUMP_L", "T"}, {"DUMP_S", "T"}, {"DUMP_C", "T"},
                                   {"DUMP_V", "T"}, {"DUMP_D", "T"}})},
        {"DUMP=XYZ", {{"DUMP_X", "T"}, {"DUMP_Y", "T"}, {"DUMP_Z", "T"}}},
        {"DUMP=012345689", {{"DUMP_0", "T"}, {"DUMP_1", "T"}, {"DUMP_2", "T"}, {"DUMP_3", "T"},
                            {"DUMP_4", "T"}, {"DUMP_5", "T"}, {"DUMP_6", "T"}, {"DUMP_8", "T"},
                            {"DUMP_9", "T"}}},
        {"DUMP=7", {{"DUMP_7", "F"}}},
        {"DUMP=7 DUMP=7", {}},
        {"DUMP=77", {}},
        {"dump=b", {{"DUMP_B", "T"}}},
    });
}

TEST_F(SwitchGroupTest, DumpSecondLetterSet) {
    // A sets the ten digit words and W to Z, but not the words of the other letters. U picks six
    // of those same words. V sets DBGMODE and no DUMPX word. L and N are accepted without effect.
    // "A.B" reads A from the first set and B from the second.
    test::expectSwitchCases({
        {"DUMP=.A", {{"DUMPX_0", "T"}, {"DUMPX_1", "T"}, {"DUMPX_2", "T"}, {"DUMPX_3", "T"},
                     {"DUMPX_4", "T"}, {"DUMPX_5", "T"}, {"DUMPX_6", "T"}, {"DUMPX_7", "T"},
                     {"DUMPX_8", "T"}, {"DUMPX_9", "T"}, {"DUMPX_W", "T"}, {"DUMPX_X", "T"},
                     {"DUMPX_Y", "T"}, {"DUMPX_Z", "T"}}},
        {"DUMP=/BCDEFGHIJK", {{"DUMPX_B", "T"}, {"DUMPX_C", "T"}, {"DUMPX_D", "T"},
                              {"DUMPX_E", "T"}, {"DUMPX_F", "T"}, {"DUMPX_G", "T"},
                              {"DUMPX_H", "T"}, {"DUMPX_I", "T"}, {"DUMPX_J", "T"},
                              {"DUMPX_K", "T"}}},
        {"DUMP=.MOPQRST", {{"DUMPX_M", "T"}, {"DUMPX_O", "T"}, {"DUMPX_P", "T"},
                           {"DUMPX_Q", "T"}, {"DUMPX_R", "T"}, {"DUMPX_S", "T"},
                           {"DUMPX_T", "T"}}},
        {"DUMP=.U", {{"DUMPX_1", "T"}, {"DUMPX_3", "T"}, {"DUMPX_4", "T"}, {"DUMPX_9", "T"},
                     {"DUMPX_X", "T"}, {"DUMPX_W", "T"}}},
        {"DUMP=.V", {{"DBGMODE", "T"}}},
        {"DUMP=.W7", {{"DUMPX_W", "T"}, {"DUMPX_7", "T"}}},
        {"DUMP=.LN", {}},
        {"DUMP=A.B", plus(three("DBGDMP", "T"), {{"DUMPX_B", "T"}})},
    });
    // There is no third set: a second "." ends the reading, and the C after it is reported.
    test::SwitchRun run = runSwitches("DUMP=A.B.C");
    EXPECT_EQ(run.message.number, 29);
    EXPECT_EQ(run.message.insert, "C      ");
}

TEST_F(SwitchGroupTest, Dump2Letters) {
    // 0 stands for the digits 1 to 8 together. A "." or "/" skips the rest of the item, so the 2
    // in "1.2" has no effect and raises no message.
    test::expectSwitchCases({
        {"DUMP2=A", three("DBGDMP", "T")},
        {"DUMP2=18", {{"DUMP2_1", "T"}, {"DUMP2_8", "T"}}},
        {"DUMP2=0", {{"DUMP2_1", "T"}, {"DUMP2_2", "T"}, {"DUMP2_3", "T"}, {"DUMP2_4", "T"},
                     {"DUMP2_5", "T"}, {"DUMP2_6", "T"}, {"DUMP2_7", "T"}, {"DUMP2_8", "T"}}},
        {"DUMP2=9BZ", {}},
        {"DUMP2=1.2 PAGE=60", {{"DUMP2_1", "T"}, {"PAGE", "60"}}},
        {"DUMP2=1/2 PAGE=60", {{"DUMP2_1", "T"}, {"PAGE", "60"}}},
    });
    // Unlike in OPTON2, a "+" does not skip the rest here: reading stops on it and the 2 behind it
    // is reported.
    test::SwitchRun run = runSwitches("DUMP2=1+2");
    EXPECT_EQ(run.message.number, 29);
    EXPECT_EQ(run.message.insert, "2      ");
}

TEST_F(SwitchGroupTest, OutputLayoutKeywords) {
    Words renumbOn = {{"RENUMLAB", "T"}, {"RENUMBER", "T"}};
    // Values are written as number:step, and either part may be missing. A missing number becomes
    // 100 for RENUMB and 900 for FORMAT. FORMAT alone also puts RENUMB at 100 with a step of 0,
    // but after an explicit RENUMB it leaves the step as it was. If both start at the same number,
    // as with 100 and 100, RENUMFMT stays off. For LABELS, L gives side 1, R keeps the default
    // side, and a number of 0 with R gives side 0. INDAL sets all four indents at once. A keyword
    // without "=" changes nothing.
    test::expectSwitchCases({
        {"RENUMB=", plus(renumbOn, {{"RENUMB", "100"}})},
        {"RENUMB=50:5", plus(renumbOn, {{"RENUMB", "50"}, {"RENUMB_STEP", "5"}})},
        {"RENUMB=50:0", plus(renumbOn, {{"RENUMB", "50"}})},  // a step of 0 becomes 10
        {"RENUMB=:", plus(renumbOn, {{"RENUMB", "100"}})},
        {"RENUMB=:7", plus(renumbOn, {{"RENUMB", "100"}, {"RENUMB_STEP", "7"}})},
        {"RENUMB=,PAGE=60", plus(renumbOn, {{"RENUMB", "100"}, {"PAGE", "60"}})},
        {"RENUMB", {}},
        {"RENUMB=X", {}},
        {"FORMAT=900", {{"FORMAT", "900"}, {"RENUMFMT", "T"}, {"RENUMB", "100"},
                        {"RENUMB_STEP", "0"}}},
        {"FORMAT=", {{"FORMAT", "900"}, {"RENUMFMT", "T"}, {"RENUMB", "100"},
                     {"RENUMB_STEP", "0"}}},
        {"FORMAT=:5", {{"FORMAT", "900"}, {"RENUMFMT", "T"}, {"RENUMB", "100"},
                       {"RENUMB_STEP", "0"}, {"FORMAT_STEP", "5"}}},
        {"FORMAT=800:0", {{"FORMAT", "800"}, {"RENUMFMT", "T"}, {"RENUMB", "100"},
                          {"RENUMB_STEP", "0"}}},
        {"RENUMB=100 FORMAT=900", plus(renumbOn, {{"RENUMB", "100"}, {"FORMAT", "900"},
                                                  {"RENUMFMT", "T"}})},
        {"RENUMB=100 FORMAT=100", plus(renumbOn, {{"RENUMB", "100"}, {"FORMAT", "100"}})},
        {"LABELS=:L", {{"LABELS_SIDE", "1"}}},
        {"LABELS=:X", {}},
        {"LABELS=3:R", {{"LABELS", "3"}}},
        {"LABELS=3:L", {{"LABELS", "3"}, {"LABELS_SIDE", "1"}}},
        {"LABELS=0:R", {{"LABELS", "0"}, {"LABELS_SIDE", "0"}}},
        {"LABELS=4", {{"LABELS", "4"}}},
        {"INDDO=5", {{"INDDO", "5"}}},
        {"INDIF=6", {{"INDIF", "6"}}},
        {"INDWH=7", {{"INDWH", "7"}}},
        {"INDCN=8", {{"INDCN", "8"}}},
        {"INDAL=2", {{"INDDO", "2"}, {"INDIF", "2"}, {"INDWH", "2"}, {"INDCN", "2"}}},
        {"ILCCOL=40", {{"ILCCOL", "40"}}},
        {"LSTCOL=20", {{"LSTCOL", "20"}}},
        {"ZLTLBL=7", {{"ZLTLBL", "7"}}},
        {"INDDO", {}},
        {"INDDO=:5,PAGE=60", {{"PAGE", "60"}}},
    });
    // The table cannot tell a step set to 10 from one left at its default, so the steps are also
    // read directly.
    resetOptionWords();
    runSwitches("RENUMB=50:0");
    EXPECT_EQ(OPT.RENUMB_STEP, 10);
    runSwitches("FORMAT=800:0");
    EXPECT_EQ(OPT.FORMAT_STEP, 10);
}

// Calls the readers directly. Cells are counted from 1, and the start is the cell just before the
// letters: the "=", or the x of "-xab". In "OPTON=AB," the "=" is cell 6, A and B are 7 and 8, and
// the reader comes back with 9, the comma. The caller goes on from the returned cell, so an end
// that is one off would drop or repeat a character.
TEST_F(SwitchGroupTest, ReaderReturnsOnTheCellThatEndedIt) {
    struct Case {
        const char* text;
        void (*reader)(bool, int&);
        int start;
        int end;
    };
    const Case cases[] = {
        {"OPTON=AB,", RDSOPT, 6, 9},   // on the ","
        {"OPTON=AB", RDSOPT, 6, 9},    // past the end: a blank
        {"OPTON=A.B", RDSOPT, 6, 8},   // on the "."
        {"OPTON2=A.BC D", RDSOP2, 7, 12},  // the rest of the item skipped
        {"-xab", RDSF90, 2, 5},
        {"XON=B.E9X", RDSXON, 4, 8},   // on the 9
        {"DUMP=A.B.C", RDDMP1, 5, 9},  // on the second "."
        {"OPTON=  AB", RDSOPT, 6, 11}, // blanks after "=" skipped
    };
    for (const Case& c : cases) {
        // The readers receive only the on/off flag and the position, so the text has to be loaded
        // before the call.
        loadSwitchText(c.text);
        int pos = c.start;
        c.reader(true, pos);
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

// setLevelWords writes the words in both directions: those of a level go on at that level and
// above, and off below it. Level 1 therefore clears both lists, level 2 sets the first and clears
// the second, and level 4 gives the same result as level 3.
TEST_F(SwitchGroupTest, LevelWords) {
    const char* levelTwo[] = {"COLLAPSE", "SYMSUBTEST", "FOLDPROMOTED", "CONSTPROP", "MATMULKERNEL",
                              "FUSION", "CONDDEP", "UNROLLDIR_U", "UNSWITCH", "IFGOTOBLOCK"};
    const char* levelThree[] = {"IFLOOPTODO", "WRAPAROUND", "VECTORCSE", "BRANCHMASKS", "SYNCHOIST",
                                "SYNCMERGE", "WHEREINDEX", "OPTLEVEL3", "ROLLBACK", "SCALDEADSTORE"};
    auto value = [](const char* w) { return optionValueText(OPT, *findOption(w)); };
    for (int level = 0; level <= 4; ++level) {
        // Starting from the defaults each time keeps one level's result from hiding a word that
        // the next level fails to write.
        resetOptionWords();
        setLevelWords(level);
        for (const char* w : levelTwo) EXPECT_EQ(value(w), level >= 2 ? "T" : "F") << w << level;
        for (const char* w : levelThree) EXPECT_EQ(value(w), level >= 3 ? "T" : "F") << w << level;
    }
    // Only the active CONDDEP word, and IFGOTOBLOCK not under copy-through.
    resetOptionWords();
    OPT.COPYTHRU = true;
    // Taken after COPYTHRU is set, so that word does not count as a change. The expected set then
    // holds only what level 2 writes differently from the defaults, including the level three
    // words that were on and now go off.
    OptionWords before = OPT;
    setLevelWords(2);
    EXPECT_FALSE(OPT.IFGOTOBLOCK);
    EXPECT_FALSE(OPT.CONDDEP_U || OPT.CONDDEP_G);
    EXPECT_EQ(test::changedWords(before, OPT),
              (Words{{"IFGOTOBLOCK", "F"}, {"CONSTPROP", "T"}, {"CONDDEP", "T"}, {"UNROLLDIR_U", "T"},
                     {"IFLOOPTODO", "F"}, {"BRANCHMASKS", "F"}, {"WHEREINDEX", "F"}, {"OPTLEVEL3", "F"},
                     {"ROLLBACK", "F"}, {"SCALDEADSTORE", "F"}}));
}

// Follows a word through a unit. The switches write the active, unit and global words, and
// startUnitWords prepares the unit. A loop directive changes only the active word, and
// restoreActiveWords takes it back from the unit copy. A switch that missed one of the levels
// would lose its setting at one of these steps.
TEST_F(SwitchGroupTest, SwitchesSetAllThreeLevelsSoUnitStartAndRestoreKeepThem) {
    runSwitches("OPTOFF=V OPTON=R XON=.W DUMP=A");
    startUnitWords();
    OPT.VECTORDIR = true;  // a loop directive
    OPT.SPLIT = false;
    restoreActiveWords();
    EXPECT_FALSE(OPT.VECTORDIR);
    EXPECT_TRUE(OPT.SPLIT);
    EXPECT_TRUE(OPT.CONDDEP);
    EXPECT_TRUE(OPT.DBGDMP);
    // XOFF U sets the unit copy and the global word; the active word follows at the restore.
    resetOptionWords();
    // Turned on by hand so that the test can see the switch leave the active word alone until the
    // restore.
    OPT.UNROLLDIR = true;
    runSwitches("XOFF=U");
    EXPECT_TRUE(OPT.UNROLLDIR);
    restoreActiveWords();
    EXPECT_FALSE(OPT.UNROLLDIR);
    // A new unit must start with the word off at all three levels, so the switch has to reach the
    // global word and not just the current unit.
    startUnitWords();
    EXPECT_FALSE(OPT.UNROLLDIR || OPT.UNROLLDIR_U || OPT.UNROLLDIR_G);
}

}  // namespace
}  // namespace zolt
