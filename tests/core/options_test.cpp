// Option words: built-in defaults, the registry by name, the fusion limits
// and the copies between the three levels of the directive words.
#include "core/options.h"

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <variant>

#include "support/fixture.h"

namespace zolt {
namespace {

using test::ZoltTest;

// Every option word with its built-in default, as the switch language
// documents it ("T"/"F" for logical words).
const std::map<std::string, std::string> DEFAULTS = {
    // Directive-controlled words.
    {"VECTORDIR", "T"}, {"VECTORDIR_U", "T"}, {"VECTORDIR_G", "T"},
    {"DEPCHK", "T"}, {"DEPCHK_U", "T"}, {"DEPCHK_G", "T"},
    {"SPLIT", "F"}, {"SPLIT_U", "F"}, {"SPLIT_G", "F"},
    {"LSTVAL", "T"}, {"LSTVAL_U", "T"}, {"LSTVAL_G", "T"},
    {"DBGDMP", "F"}, {"DBGDMP_U", "F"}, {"DBGDMP_G", "F"},
    {"CNCALLDIR", "F"}, {"CNCALLDIR_U", "F"}, {"CNCALLDIR_G", "F"},
    {"SPARSEDIR", "F"}, {"SPARSEDIR_U", "F"}, {"SPARSEDIR_G", "F"},
    {"ASSOC", "T"}, {"ASSOC_U", "T"}, {"ASSOC_G", "T"},
    {"SELECT", "F"},
    {"EQVCHK", "T"}, {"EQVCHK_U", "T"}, {"EQVCHK_G", "T"},
    {"SHORTLOOP", "F"}, {"SHORTLOOP_U", "F"}, {"SHORTLOOP_G", "F"},
    {"ALTCODE", "F"}, {"ALTCODE_U", "F"}, {"ALTCODE_G", "F"},
    {"SKIP", "F"}, {"SKIP_U", "F"}, {"SKIP_G", "F"},
    {"CONDDEP", "F"}, {"CONDDEP_U", "F"}, {"CONDDEP_G", "F"},
    {"UNROLLDIR", "F"}, {"UNROLLDIR_U", "F"}, {"UNROLLDIR_G", "T"},
    {"LISTING", "F"}, {"LISTING_U", "F"}, {"LISTING_G", "F"},
    {"PRIVATEARRAY", "F"}, {"PRIVATEARRAY_U", "F"}, {"PRIVATEARRAY_G", "F"},
    {"VECTORANY", "F"}, {"NOSELECT", "F"}, {"UNROLLDIR_L", "F"}, {"UNROLLDIR_GS", "F"},
    {"UNROLLN", "9999"}, {"UNROLLN_U", "4"}, {"UNROLLN_R", "4"}, {"UNROLLN_G", "4"},
    {"ALTEXPR", "0"}, {"ALTEXPR_U", "0"}, {"ALTCODE_MINVL", "F"}, {"RELLOOP", "F"},
    {"CNCALLLIST", "F"},
    // Keyword-valued words.
    {"SPACE", "19999"}, {"MINVL", "0"}, {"DEPTH", "199"}, {"PAGE", "56"}, {"FUSE", "50"},
    {"FUSE_N", "50"}, {"FUSE_40", "20"}, {"FUSE_10", "5"}, {"MARGIN", "0"},
    {"INLCHR", "!"}, {"DOLLAR", "_"},
    {"CONMRK", "123456789.123456789.123456789.123456789.123456789."
               "123456789.123456789.123456789.123456789.123456789"},
    {"CNCALLNAMES", ""}, {"CNCALLOVF", "0"},
    {"RENUMB", "0"}, {"RENUMB_STEP", "10"}, {"RENUMLAB", "F"},
    {"FORMAT", "0"}, {"FORMAT_STEP", "10"}, {"RENUMFMT", "F"},
    {"LABELS", "5"}, {"LABELS_SIDE", "2"},
    {"INDDO", "3"}, {"INDIF", "3"}, {"INDWH", "3"}, {"INDCN", "3"},
    {"ILCCOL", "50"}, {"LSTCOL", "31"}, {"ZLTLBL", "0"},
    // Form and mode words.
    {"OPTLEVEL", "-1"}, {"OPTLEVEL_SET", "F"},
    {"FREEIN", "F"}, {"FREEOUT", "F"}, {"FREEIN_SET", "F"}, {"FREEOUT_SET", "F"},
    {"WIDEFIXED", "F"}, {"LINWID", "72"}, {"RECLEN", "132"}, {"RDFMT", "(A80)"},
    {"OLDNEWMODE", "F"}, {"NEWOLDMODE", "F"}, {"NEWNEWMODE", "F"},
    {"OLDOLDSEL", "F"}, {"OLDNEWSEL", "F"}, {"NEWNEWSEL", "F"}, {"NEWOLDSEL", "F"},
    {"RENUMBER", "F"}, {"CHECKONLY", "F"}, {"WRITEOUT", "T"}, {"COPYTHRU", "F"},
    {"FLOWCHECK", "T"}, {"TRACEMODE", "F"}, {"TRACEMODE2", "F"}, {"F90TYPE", "F"},
    {"MEMOPT_G", "F"}, {"MEMOPT_U", "F"},
    // OPTON group.
    {"SPARE_EB", "F"}, {"LOOPOPTFIRST", "F"}, {"IFGOTOBLOCK", "T"}, {"KEEPINCLUDE", "F"},
    {"INCDECLS", "F"}, {"MATMULKERNEL", "T"}, {"SPARE_EK", "T"}, {"SPARE_EK_G", "T"},
    {"IFLOOPTODO", "T"}, {"ONETRIP", "F"}, {"COLLAPSE", "T"}, {"SPARE_EQ", "F"},
    {"SYNCMERGE", "F"}, {"WHOLENEST", "T"}, {"ALLOCTEMPS", "F"}, {"OPTLEVEL3", "T"},
    {"ALLSHORT", "F"}, {"F90INPUT", "T"}, {"SPARE_E2", "F"},
    // OPTON2 group.
    {"PROGRESS", "T"}, {"KEEPCASE", "F"}, {"SPARE_GC", "F"}, {"EQVREMOVE", "F"},
    {"SPARE_GR", "F"}, {"SPARE_GR_U", "F"}, {"SPARE_GR_G", "F"},
    {"FORALLGEN", "F"}, {"NESTXFORM", "T"},
    {"USEIFACE", "F"}, {"INCIFACE", "T"}, {"IFACEFILE", "T"}, {"CASESET", "F"},
    // -x group.
    {"EXTF77", "F"}, {"F90DECLS", "T"}, {"SPARE_XG", "T"}, {"STRUCTSYNTAX", "F"}, {"AGGRVECTOR", "F"},
    {"CGOTOCASE", "T"}, {"IFCHAINCASE", "T"}, {"SPARE_XU", "T"}, {"SPARE_XV", "F"}, {"MODULEALL", "F"},
    {"CYCLEEXIT", "T"}, {"USEONLY", "F"}, {"VENDOREXT", "F"}, {"SPARE_X3", "F"}, {"F90FORMAT", "T"},
    {"INCMOD", "T"}, {"COMMONMOD", "T"}, {"VAXSTRUCT", "F"},
    // XON group.
    {"SYMSUBTEST", "T"}, {"DEADNOLAST", "T"}, {"NESTTABLES", "T"}, {"F90STYLE", "T"}, {"KEEPDOWHILE", "T"},
    {"WHEREINDEX", "T"}, {"FOLDPROMOTED", "T"}, {"SPARE_XONR", "T"}, {"DROPPARENS", "F"}, {"SPARE_XONT", "F"},
    {"WHILETODO", "T"}, {"PROMOTEREAL", "F"}, {"WRAPAROUND", "F"}, {"SIMPLIFY", "T"},
    {"IFLOOPNOTES", "F"}, {"EARLYPRUNE", "F"}, {"VECTORCSE", "F"}, {"FOLDVECTEMPS", "T"}, {"BRANCHMASKS", "T"},
    {"FLOWDEPTEST", "T"}, {"SYNCHOIST", "F"},
    {"CONSTPROP", "F"}, {"FUSION", "T"}, {"LISTFUNCS", "F"}, {"SPARE_XON2H", "F"}, {"CONSTPRUNE", "F"},
    {"POSTUNROLL", "F"}, {"SPARE_XON2V", "F"}, {"PATHCHECK", "F"},
    {"ROLLBACK", "T"}, {"UNSWITCH", "T"}, {"SCALDEADSTORE", "T"}, {"FUSEACROSS", "T"},
    // LSTON group and message-type enables.
    {"LINENUMBERS", "T"}, {"LISTOUTPUT", "T"}, {"MSGCOUNTS", "T"}, {"LISTSOURCE", "T"},
    {"LISTINCLUDE", "T"}, {"FULLFILENAME", "F"}, {"LISTCOPIED", "T"}, {"LOOPTABLE", "T"},
    {"LISTLOOPS", "F"}, {"SUMMARYONLY", "F"}, {"SHORTHEADING", "F"}, {"HOLDMESSAGES", "T"},
    {"FULLHEADING", "F"}, {"CALLCHECK", "F"}, {"BANNERS", "T"}, {"UNHANDLEDMSG", "T"}, {"FLOWNOTES", "F"},
    {"MSGON_W", "T"}, {"MSGON_S", "T"}, {"MSGON_F", "T"}, {"MSGON_T", "T"},
    {"MSGON_D", "T"}, {"MSGON_L", "F"}, {"MSGON_C", "T"}, {"MSGON_N", "F"},
    // TDYON group.
    {"MOVECOMMENTS", "T"}, {"SUBSCOMMA", "F"}, {"ARGCOMMA", "T"}, {"INDENTDO", "F"},
    {"SPACEASSIGN", "T"}, {"FORMATSLAST", "F"}, {"SUBSPARENS", "F"}, {"OWNCONTINUE", "T"},
    {"INDENTIF", "F"}, {"SPACEPOWCAT", "F"}, {"SPACELOGICAL", "F"}, {"SQUEEZE", "T"},
    {"SPACEPARENS", "F"}, {"SPACERELOPS", "F"}, {"SPACEADD", "T"}, {"SPACEIFREL", "T"},
    {"ROUTINELIST", "F"}, {"SPACESUBSOPS", "F"}, {"SPACEMUL", "F"}, {"UNITFMT", "F"},
    {"SPACEKEYEQ", "F"}, {"INDENTWHERE", "F"}, {"USEENDDO", "T"}, {"USEENDDO_ASKED", "T"},
    {"ALIGNASSIGN", "F"}, {"CASESET_G", "F"}, {"LOWERCASE", "F"},
    // MEMOPT group.
    {"COMMONREORDER", "F"}, {"PADAFTER", "F"}, {"COMMONPAD", "F"}, {"EXTENTPAD", "F"},
    // Debugging, tracing, DUMP and DUMP2.
    {"DBGMODE", "F"}, {"TRCALL", "F"}, {"TRCMAJ", "F"}, {"TRCVEC", "F"},
    {"DUMP_B", "F"}, {"DUMP_C", "F"}, {"DUMP_D", "F"}, {"DUMP_E", "F"}, {"DUMP_F", "F"},
    {"DUMP_F2", "F"}, {"DUMP_G2", "F"}, {"DUMP_G3", "F"}, {"DUMP_G4", "F"},
    {"DUMP_G5", "F"}, {"DUMP_G6", "F"}, {"DUMP_G8", "F"}, {"DUMP_G9", "F"},
    {"DUMP_G10", "F"}, {"DUMP_H", "F"}, {"DUMP_K", "F"}, {"DUMP_L", "F"}, {"DUMP_M", "F"},
    {"DUMP_N", "F"}, {"DUMP_O", "F"}, {"DUMP_P", "F"}, {"DUMP_R", "F"}, {"DUMP_S", "F"},
    {"DUMP_T", "F"}, {"DUMP_V", "F"}, {"DUMP_W", "F"}, {"DUMP_X", "F"}, {"DUMP_Y", "F"},
    {"DUMP_Z", "F"}, {"DUMP_0", "F"}, {"DUMP_1", "F"}, {"DUMP_2", "F"}, {"DUMP_3", "F"},
    {"DUMP_4", "F"}, {"DUMP_5", "F"}, {"DUMP_6", "F"}, {"DUMP_7", "T"}, {"DUMP_8", "F"},
    {"DUMP_9", "F"}, {"DUMP_SPARE", "F"},
    {"DUMPX_B", "F"}, {"DUMPX_C", "F"}, {"DUMPX_D", "F"}, {"DUMPX_E", "F"},
    {"DUMPX_F", "F"}, {"DUMPX_G", "F"}, {"DUMPX_H", "F"}, {"DUMPX_I", "F"},
    {"DUMPX_J", "F"}, {"DUMPX_K", "F"}, {"DUMPX_M", "F"}, {"DUMPX_O", "F"},
    {"DUMPX_P", "F"}, {"DUMPX_Q", "F"}, {"DUMPX_R", "F"}, {"DUMPX_S", "F"},
    {"DUMPX_T", "F"}, {"DUMPX_W", "F"}, {"DUMPX_X", "F"}, {"DUMPX_Y", "F"},
    {"DUMPX_Z", "F"}, {"DUMPX_0", "F"}, {"DUMPX_1", "F"}, {"DUMPX_2", "F"},
    {"DUMPX_3", "F"}, {"DUMPX_4", "F"}, {"DUMPX_5", "F"}, {"DUMPX_6", "F"},
    {"DUMPX_7", "F"}, {"DUMPX_8", "F"}, {"DUMPX_9", "F"},
    {"DUMP2_1", "F"}, {"DUMP2_2", "F"}, {"DUMP2_3", "F"}, {"DUMP2_4", "F"},
    {"DUMP2_5", "F"}, {"DUMP2_6", "F"}, {"DUMP2_7", "F"}, {"DUMP2_8", "F"},
};

// Adds nothing to ZoltTest but the suite name. The tests write straight into the shared OPT and,
// apart from the one that calls resetOptionWords, do not put the defaults back themselves, so they
// count on OPT holding the defaults when each begins.
class OptionWordsTest : public ZoltTest {};

// Compares the registry with DEFAULTS in both directions: the first loop catches a word that has
// no documented value or a different one, the second a documented word that the registry lacks. A
// new option word therefore needs an entry in both places.
TEST_F(OptionWordsTest, EveryWordHasItsDocumentedDefault) {
    std::set<std::string> seen;
    for (const OptionEntry& e : optionRegistry()) {
        std::string name(e.name);
        seen.insert(name);
        auto it = DEFAULTS.find(name);
        // Has to stop the test, because the next line would otherwise dereference the end
        // iterator.
        ASSERT_NE(it, DEFAULTS.end()) << name << " has no documented default";
        // Values are compared as text, so a logical word reads T or F and PAGE reads 56.
        EXPECT_EQ(optionValueText(OPT, e), it->second) << name;
    }
    for (const auto& [name, value] : DEFAULTS) EXPECT_TRUE(seen.count(name)) << name << " missing";
}

// Changes a number, a logical word and two strings, then checks the whole registry and not just
// those four, so a reset that misses one of them or spoils another word is noticed.
TEST_F(OptionWordsTest, ResetRestoresEveryDefault) {
    OPT.PAGE = 9;
    OPT.ASSOC = false;
    OPT.CONMRK = "x";
    OPT.RDFMT = "(A132)";
    resetOptionWords();
    // DEFAULTS.at throws for a registry name that the table lacks, so such a word fails the test
    // here too.
    for (const OptionEntry& e : optionRegistry())
        EXPECT_EQ(optionValueText(OPT, e), DEFAULTS.at(std::string(e.name))) << e.name;
}

// Checks uniqueness in two senses: first that no name occurs twice, where insert reports false for
// a repeated one, then that no two names lead to the same word.
TEST_F(OptionWordsTest, RegistryHasOneNameForEachWord) {
    std::set<std::string_view> names;
    for (const OptionEntry& e : optionRegistry())
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
    // No two names for the same word: changing one word shows in one entry only.
    OptionWords fresh;
    for (const OptionEntry& e : optionRegistry()) {
        // Built anew in each round so that a single word departs from the defaults. An object kept
        // across rounds would gather changes, and the count below would grow with every entry.
        OptionWords changed;
        // The entry's word is a variant of member pointers. The visit hands the lambda whichever
        // pointer it holds, and changed.*p then reaches the word without naming it.
        std::visit(
            [&changed](auto p) {
                using T = std::remove_reference_t<decltype(changed.*p)>;
                // Each branch makes a value that differs from the default: T turns to F, (A80) to
                // (A80)#, 56 to 57. The constexpr tests drop the branches that would not compile
                // for the type, such as negating a string, and the cast is there because adding to
                // a narrow integer type gives an int.
                if constexpr (std::is_same_v<T, bool>) changed.*p = !(changed.*p);
                else if constexpr (std::is_same_v<T, std::string>) changed.*p += "#";
                else changed.*p = static_cast<T>(changed.*p + 1);
            },
            e.word);
        int differing = 0;
        for (const OptionEntry& other : optionRegistry())
            differing += optionValueText(fresh, other) != optionValueText(changed, other);
        // The one difference is the entry itself. Two would mean that another name reaches the
        // same word, and zero that the change does not show in the entry's text.
        EXPECT_EQ(differing, 1) << e.name;
    }
}

// Lookup is exact: an unknown name and the lower-case spelling both give a null pointer, so a
// caller has to test the result before using it.
TEST_F(OptionWordsTest, FindOptionByName) {
    const OptionEntry* page = findOption("PAGE");
    ASSERT_NE(page, nullptr);
    // Set after the lookup on purpose: the entry found earlier must now read 60, which shows that
    // it tells where the value lives and holds no copy of it.
    OPT.PAGE = 60;
    EXPECT_EQ(optionValueText(OPT, *page), "60");
    EXPECT_EQ(findOption("NOSUCHWORD"), nullptr);
    EXPECT_EQ(findOption("page"), nullptr);
}

// FUSE_N equals FUSE, while FUSE_40 and FUSE_10 are 40 and 10 percent of it, rounded to a whole
// number. Only FUSE_10 is then held between 2 and 30; FUSE_40 goes down to 0 and up to 400 in
// these cases.
TEST_F(OptionWordsTest, FusionLimitsRoundHalfUpAndClampTheTenth) {
    struct Case {
        int fuse, n, forty, ten;
    };
    // For 25 the tenth is 2.5 and becomes 3; for 44 the results are 17.6 to 18 and 4.4 to 4. For 5
    // the tenth rounds to 1 and is raised to 2, and for 1000 it is cut from 100 to 30. Forty
    // percent of a whole number never ends in exactly one half, so only the tenth can show the
    // rounding of halves.
    const Case cases[] = {
        {50, 50, 20, 5}, {5, 5, 2, 2},     {15, 15, 6, 2},   {25, 25, 10, 3},
        {0, 0, 0, 2},    {1000, 1000, 400, 30}, {299, 299, 120, 30}, {44, 44, 18, 4},
    };
    for (const Case& c : cases) {
        // Only FUSE is set here. The three derived words still hold the previous round's results,
        // so deriveFuseWords must overwrite all of them.
        OPT.FUSE = c.fuse;
        deriveFuseWords();
        EXPECT_EQ(OPT.FUSE_N, c.n) << c.fuse;
        EXPECT_EQ(OPT.FUSE_40, c.forty) << c.fuse;
        EXPECT_EQ(OPT.FUSE_10, c.ten) << c.fuse;
    }
}

// A unit start copies the global words, ending in _G, over the unit copies, ending in _U, and over
// the active words without a suffix. Each global value set here differs from its default, so a
// word that was not copied down would show.
TEST_F(OptionWordsTest, UnitStartCopiesGlobalWordsDown) {
    OPT.VECTORDIR_G = false;
    OPT.SPLIT_G = true;
    OPT.LISTING_G = true;
    OPT.UNROLLN_G = 8;
    OPT.SPARE_EK_G = false;
    OPT.SPARE_GR_G = true;
    OPT.MEMOPT_G = true;
    OPT.PRIVATEARRAY_G = true;
    // Only the active word is changed. DEPCHK_G keeps its default T, so both lower levels must be
    // true after the start.
    OPT.DEPCHK = false;  // a directive of the previous unit
    startUnitWords();
    EXPECT_FALSE(OPT.VECTORDIR);
    EXPECT_FALSE(OPT.VECTORDIR_U);
    // VECTORANY is F by default as well, so this shows only that the unit start does not switch it
    // on here.
    EXPECT_FALSE(OPT.VECTORANY);
    EXPECT_TRUE(OPT.SPLIT && OPT.SPLIT_U);
    EXPECT_TRUE(OPT.LISTING && OPT.LISTING_U);
    EXPECT_TRUE(OPT.DEPCHK && OPT.DEPCHK_U);
    // Both words are F by default while UNROLLDIR_G is T, so a unit start changes them even when
    // no option was given.
    EXPECT_TRUE(OPT.UNROLLDIR && OPT.UNROLLDIR_U);  // from the global default
    // UNROLLN_G feeds two words, UNROLLN_U and UNROLLN_R, which both go from 4 to 8.
    EXPECT_EQ(OPT.UNROLLN_U, 8);
    EXPECT_EQ(OPT.UNROLLN_R, 8);
    // SPARE_EK has no unit copy in the table of defaults, so the global value goes straight to the
    // active word.
    EXPECT_FALSE(OPT.SPARE_EK);
    EXPECT_TRUE(OPT.SPARE_GR && OPT.SPARE_GR_U);
    EXPECT_TRUE(OPT.MEMOPT_U);
    // The exception to the copying: PRIVATEARRAY_G was set to true above, yet neither lower level
    // takes it over.
    EXPECT_FALSE(OPT.PRIVATEARRAY || OPT.PRIVATEARRAY_U);
}

// Restoring goes back one level only. ASSOC_G is still T in this test, so ASSOC staying false
// proves that the value comes from the unit copy and not from the global word or the default.
TEST_F(OptionWordsTest, RestoreTakesActiveWordsBackToTheUnitCopies) {
    OPT.SKIP = true;            // loop scope: active only
    OPT.ASSOC = OPT.ASSOC_U = false;  // routine scope: active and unit copy
    // SELECT and UNROLLDIR_L have no unit copy to return to; both are expected to fall back to
    // false.
    OPT.SELECT = true;
    OPT.UNROLLDIR_L = true;
    // Three different values tell the sources apart: 7 is the active word, 3 the unit copy and 0
    // the default, and 3 must win.
    OPT.ALTEXPR = 7;
    OPT.ALTEXPR_U = 3;
    OPT.PRIVATEARRAY = true;
    restoreActiveWords();
    EXPECT_FALSE(OPT.SKIP);
    EXPECT_FALSE(OPT.ASSOC);
    EXPECT_FALSE(OPT.SELECT);
    EXPECT_FALSE(OPT.UNROLLDIR_L);
    EXPECT_EQ(OPT.ALTEXPR, 3);
    // Stays true although PRIVATEARRAY_U is F, so restoreActiveWords must leave this word out,
    // just as the unit start does not pass its global value down.
    EXPECT_TRUE(OPT.PRIVATEARRAY);
}

}  // namespace
}  // namespace zolt
