// The switch table: every row reachable, named and listed, so that the
// readers, "zoltx --help" and the catalogue the front end reads agree.
#include "core/switchtable.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/fixture.h"

namespace zolt {
namespace {

using test::ZoltTest;

class SwitchTableTest : public ZoltTest {};

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// Each letter once per group, found by the readers' look-up, with a help
// line; a row that stores a word is listed under a word with a registry
// name, so the catalogue and the help can name it.
TEST_F(SwitchTableTest, LettersAreUniqueAndListedUnderANamedWord) {
    std::set<std::pair<SwitchGroup, char>> seen;
    for (const LetterSwitch& r : letterSwitches()) {
        EXPECT_TRUE(seen.insert({r.group, r.letter}).second) << r.letter;
        EXPECT_EQ(findLetter(r.group, r.letter), &r) << r.letter;
        EXPECT_FALSE(r.help.empty()) << r.letter;
        if (r.stores.empty()) continue;
        const OptionWord listed = r.shown != nullptr ? OptionWord(r.shown) : OptionWord{};
        const WordStore& s = r.stores.front();
        const OptionWord first = s.logical != nullptr   ? OptionWord(s.logical)
                                 : s.integer != nullptr ? OptionWord(s.integer)
                                                        : OptionWord(s.text);
        EXPECT_FALSE(wordName(r.shown != nullptr ? listed : first).empty()) << r.letter;
        if (r.level != 0) {
            EXPECT_TRUE(r.levelWord != nullptr || s.logical != nullptr) << r.letter;
        }
    }
    EXPECT_EQ(findLetter(SwitchGroup::Opton, 'a'), nullptr);  // the readers fold case first
    EXPECT_EQ(findLetter(SwitchGroup::Opton2, 'B'), nullptr);
}

// Every spelling of a command-line option reaches its own row: no row
// stands in the way of a later one.
TEST_F(SwitchTableTest, EveryCommandOptionSpellingFindsItsRow) {
    for (const CommandOption& o : commandOptions()) {
        for (const std::string& s : optionSpellings(o)) EXPECT_EQ(matchCommandOption(s), &o) << s;
    }
    EXPECT_EQ(matchCommandOption("k"), nullptr);
}

// "zoltx --help" names every letter, keyword, option and directive with its
// help line; the catalogue has one six-field line for each.
TEST_F(SwitchTableTest, HelpAndCatalogueListEverySwitch) {
    const std::vector<std::string> help = switchHelpLines();
    const std::vector<std::string> catalogue = switchCatalogue();
    std::size_t rows = 0;
    for (const LetterSwitch& r : letterSwitches()) {
        ++rows;
        EXPECT_TRUE(contains(help, "   " + std::string(1, r.letter) + "  ")) << r.letter;
        EXPECT_TRUE(contains(help, std::string(r.help))) << r.help;
    }
    for (const SwitchKeyword& k : switchKeywords()) {
        if (k.action == KeywordAction::Group) continue;
        ++rows;
        EXPECT_TRUE(contains(help, "   " + std::string(k.keyword))) << k.keyword;
        EXPECT_TRUE(contains(help, std::string(k.help))) << k.keyword;
    }
    for (const CommandOption& o : commandOptions()) {
        ++rows;
        EXPECT_TRUE(contains(help, std::string(o.help))) << o.spellings;
    }
    for (const DirectiveRow& d : directiveRows()) {
        ++rows;
        EXPECT_TRUE(contains(help, "   " + std::string(d.keyword))) << d.keyword;
    }
    ASSERT_EQ(catalogue.size(), rows + 1);
    for (const std::string& line : catalogue) {
        int tabs = 0;
        for (char c : line) tabs += c == '\t';
        EXPECT_EQ(tabs, 5) << line;
    }
    // A letter switch: its spellings, scope, the default its on form reads
    // (-xn turns vector translation off) and its word.
    EXPECT_TRUE(contains(catalogue, "-xn\t-yn\tdirective\tF\tVECTORDIR\t"));
    EXPECT_TRUE(contains(catalogue, "-ea OPTON=A\t-da OPTOFF=A\tdirective\tT\tASSOC\t"));
    EXPECT_TRUE(contains(catalogue, "-xa\t-ya\trun\tF\tFREEIN\t"));
}

// The scoped words: every unit start copies the global word down; the
// active word comes back from the unit copy after each statement.
TEST_F(SwitchTableTest, ScopedWordsFollowTheirLevels) {
    for (const ScopedWord& w : scopedWords()) {
        resetOptionWords();
        OPT.*w.global = !(OPT.*w.global);
        const bool global = OPT.*w.global;
        startUnitWords();
        if (w.unitStart && w.unit != nullptr) {
            EXPECT_EQ(OPT.*w.unit, global) << wordName(w.global);
        }
        if (w.unitStart && w.active != nullptr) {
            EXPECT_EQ(OPT.*w.active, global) << wordName(w.global);
        }
        if (!w.afterStatement) continue;
        OPT.*w.active = !global;
        restoreActiveWords();
        EXPECT_EQ(OPT.*w.active, OPT.*w.unit) << wordName(w.global);
    }
}

}  // namespace
}  // namespace zolt
