/*
 * Checks option records held by a cStyleSheets list, from single values up to whole files. Most
 * tests chain records with SetBasis, then read back either a record's own data through Values() or
 * the layered result through the Effective calls. The file tests pass a list through a cWorkspace:
 * WriteOptionSets fills it, StoreFile puts it on disk, and ReadOptionSets rebuilds records from a
 * loaded one. The list owns what NewRecord returns, so those pointers end with RemoveRecord,
 * ClearRecords or the list itself.
 */
#include "options/stylesheet.h"

#include <gtest/gtest.h>

#include "options/bindings.h"
#include "project/workspace.h"
#include "tempdir.h"

namespace zoltwin {
namespace {

using test::TempDir;

// Gives a braced list a concrete vector type, and the call's parentheses keep its commas from
// splitting the macro argument. The comparison covers order as well, so tests also pin where a
// value sits in the record.
std::vector<cStyleSheet::Pair> pairs(std::initializer_list<cStyleSheet::Pair> p) { return p; }

TEST(OptionRecords, TokenNamesAreMangledCaptions) {
    struct Case {
        int id;
        const char* token;
    } cases[] = {
        {44, "Around_~_in_key_word_lists"},
        {43, "Add_UNIT~_and_FMT~"},
        {1028, "TYPE_to_PRINT_"},
        {61, "Maximun_output_line_length"},
        {1003, "Labels_start_with_this_number"},
        {1024, "UNKNOWN"},  // no control drives it
        {9999, "UNKNOWN"},
    };
    cStyleSheets list;
    cStyleSheet* r = list.NewRecord();
    for (const Case& c : cases) EXPECT_EQ(r->TokenName(c.id), c.token) << c.id;
    // The '&' disappears, each space becomes '_' and '=' becomes '~'. Tokens serve as keys in the
    // option file, where a line is split at its first '=', so a token must not contain one.
    EXPECT_EQ(MangleTokenName("&Save Options = As"), "Save_Options_~_As");

    struct OtherControl : ITokenNamer {
        std::optional<std::string> TokenBaseName(int id) const override {
            return id == 5 ? std::optional<std::string>("Unknown") : std::nullopt;
        }
    } other;
    // The record was made before the namer was set and still uses it, so names are looked up
    // through the list at the time of the call. The spelling tells the two answers apart:
    // "Unknown" comes from the namer, "UNKNOWN" is the fallback when it returns nullopt.
    list.SetTokenNamer(&other);
    EXPECT_EQ(r->TokenName(5), "Unknown");
    EXPECT_EQ(r->TokenName(6), "UNKNOWN");
}

TEST(OptionRecords, NewRecordNamesAndUniqueNames) {
    cStyleSheets list;
    cStyleSheet* a = list.NewRecord();
    EXPECT_EQ(a->Name(), "!Sheet0");
    EXPECT_EQ(list.NewRecord()->Name(), "!Sheet1");
    // Renaming frees the number 0 while "!Sheet1" stays taken, so the next record fills the gap
    // instead of becoming "!Sheet2".
    a->SetName("Options_for_A");
    EXPECT_EQ(list.NewRecord()->Name(), "!Sheet0");  // the smallest free number
    EXPECT_EQ(list.UniqueName("Options_for_B"), "Options_for_B");
    EXPECT_EQ(list.UniqueName("Options_for_A"), "Options_for_A(0)");
    // UniqueName only proposes a name and reserves nothing. A record has to take
    // "Options_for_A(0)" before the next call moves on to "(1)".
    list.NewRecord()->SetName("Options_for_A(0)");
    EXPECT_EQ(list.UniqueName("Options_for_A"), "Options_for_A(1)");
    // Names() is empty here, so the 0 is a position among the records, not among the listed sets.
    EXPECT_EQ(list.FindOptionSet("Options_for_A"), 0);
    EXPECT_EQ(list.FindOptionSet("nothing"), -1);
    // A new record is open, hidden and unlocked.
    EXPECT_TRUE(a->Open());
    EXPECT_TRUE(a->Hidden());
    EXPECT_FALSE(a->Locked());
}

TEST(OptionRecords, SetValueShowsTheRecordOnceAndRespectsTheLock) {
    cStyleSheets list;
    std::vector<std::string> shown;
    list.SetShownHandler([&](cStyleSheet* r) { shown.push_back(r->Name()); });
    cStyleSheet* r = list.NewRecord();
    // A locked record ignores its setters without an error, and the shown handler must stay silent
    // too, because nothing changed.
    r->SetLocked(true);
    r->SetValue(1, 1);
    r->SetWriteOutputTo("out");
    EXPECT_TRUE(r->Values().empty());
    EXPECT_TRUE(shown.empty());
    r->SetLocked(false);
    // The first accepted value turns the hidden record into a shown one and fires the handler. The
    // two calls after it find the record already shown, hence a single entry in the list.
    r->SetValue(1, 1);
    r->SetValue(2, 0);
    // Setting an id again replaces its value in place: {1, 1} becomes {1, 0} and stays ahead of id
    // 2.
    r->SetValue(1, 0);
    EXPECT_EQ(r->Values(), pairs({{1, 0}, {2, 0}}));
    EXPECT_EQ(shown, std::vector<std::string>{"!Sheet0"});
    EXPECT_FALSE(r->Hidden());
    // The pair is appended even though id 1 is present, so the size goes from 2 to 3 with id 1 in
    // it twice. Code that fills a record this way has to keep the ids distinct itself.
    r->AddValue(1, 7);  // no check at all
    EXPECT_EQ(r->Values().size(), 3u);
}

TEST(OptionRecords, LayeredValuesAndTexts) {
    cStyleSheets list;
    cStyleSheet* deep = list.NewRecord();
    deep->SetName("Deep");
    deep->SetValue(1, 1);
    deep->SetValue(2, 1);
    deep->SetWriteOutputTo("/deep/out");
    deep->SetCmdLineOption("-xz");
    cStyleSheet* mid = list.NewRecord();
    mid->SetName("Mid");
    ASSERT_TRUE(mid->SetBasis(deep));
    mid->SetValue(2, 0);
    mid->SetCmdLineOption("");  // an empty text overrides an inherited one
    cStyleSheet* node = list.NewRecord();
    // The chain is now node, mid, deep. Node holds nothing of its own, so whatever it reports
    // comes from below.
    ASSERT_TRUE(node->SetBasis(mid));

    struct Case {
        int id;
        bool found;
        int value;
    } cases[] = {{1, true, 1}, {2, true, 0}, {3, false, 0}};
    // Id 1 is found only in deep. Id 2 stops at mid, whose 0 hides the 1 in deep. Id 3 is nowhere
    // in the chain.
    for (const Case& c : cases) {
        // The odd start value shows that a failed lookup leaves the output argument untouched,
        // which lets callers preset a default.
        std::int32_t v = -5;
        EXPECT_EQ(node->EffectiveValue(c.id, v), c.found) << c.id;
        EXPECT_EQ(v, c.found ? c.value : -5) << c.id;
    }
    // A hidden record with a basis is known by its basis's name.
    EXPECT_EQ(node->EffectiveName(), "Mid");
    // Hidden records are skipped one after another, so with node and mid both hidden the name
    // comes from deep.
    mid->SetHidden(true);
    EXPECT_EQ(node->EffectiveName(), "Deep");

    // Texts: the own one when in use, else inherited.
    EXPECT_EQ(node->EffectiveWriteOutputTo(), "/deep/out");
    EXPECT_EQ(mid->CmdLineOption().inUse, 1);
    // The empty text that mid has in use ends the search, so "-xz" from deep does not come
    // through. The inUse flag decides this, not whether the text is empty.
    EXPECT_EQ(node->EffectiveCmdLineOption(), "");
    node->SetWriteOutputTo("<mine>");
    EXPECT_EQ(node->EffectiveWriteOutputTo(), "<mine>");
    EXPECT_FALSE(node->Hidden());  // a text of its own shows the record
    EXPECT_EQ(node->EffectiveName(), node->Name());
    // Setting the inherited text again adds nothing of its own.
    cStyleSheet* other = list.NewRecord();
    other->SetBasis(deep);
    other->SetWriteOutputTo("/deep/out");
    EXPECT_EQ(other->WriteOutputTo().inUse, 0);
    EXPECT_TRUE(other->Hidden());
}

TEST(OptionRecords, SetBasisKeepsOnlyTheDifferences) {
    cStyleSheets list;
    cStyleSheet* deep = list.NewRecord();
    deep->SetValue(5, 1);
    deep->SetValue(6, 1);
    cStyleSheet* base = list.NewRecord();
    base->SetBasis(deep);
    base->SetValue(5, 0);  // overrides the deeper 1
    base->SetWriteOutputTo("out");

    cStyleSheet* r = list.NewRecord();
    // These are set while r has no basis yet, so that the pruning seen below is the work of
    // SetBasis and not of the setters.
    r->SetValue(5, 1);  // differs from the effective 0: an override to keep
    r->SetValue(6, 1);  // inherited from deep: dropped
    r->SetValue(7, 3);  // new: kept
    r->SetWriteOutputTo("out");   // same as inherited: cleared
    r->SetCmdLineOption("-xz");   // kept
    ASSERT_TRUE(r->SetBasis(base));
    EXPECT_EQ(r->Values(), pairs({{5, 1}, {7, 3}}));
    EXPECT_EQ(r->WriteOutputTo().inUse, 0);
    EXPECT_EQ(r->EffectiveWriteOutputTo(), "out");
    EXPECT_EQ(r->CmdLineOption().text, "-xz");
    std::int32_t v = 0;
    ASSERT_TRUE(r->EffectiveValue(5, v));
    EXPECT_EQ(v, 1);

    // No record may build on itself, directly or through its chain.
    EXPECT_FALSE(deep->SetBasis(r));
    EXPECT_FALSE(r->SetBasis(r));
    EXPECT_EQ(deep->Basis(), nullptr);
    EXPECT_EQ(r->Basis(), base);
}

TEST(OptionRecords, CopyFromFlattensTheChain) {
    cStyleSheets list;
    cStyleSheet* deep = list.NewRecord();
    deep->SetValue(1, 1);
    deep->SetValue(2, 2);
    deep->SetWriteOutputTo("d");
    cStyleSheet* top = list.NewRecord();
    top->SetBasis(deep);
    top->SetValue(2, 9);
    top->SetCmdLineOption("-t");
    cStyleSheet copy;
    copy.CopyFrom(*top);
    // The value 1 comes up from deep, while for id 2 the 9 in top wins over the 2 below it. The
    // copy needs no basis to give the same answers as top.
    EXPECT_EQ(copy.Values(), pairs({{1, 1}, {2, 9}}));
    EXPECT_EQ(copy.EffectiveWriteOutputTo(), "d");
    EXPECT_EQ(copy.EffectiveCmdLineOption(), "-t");
    EXPECT_EQ(copy.Basis(), nullptr);

    cStyleSheet* derived = list.DeriveRecord(top, copy);
    EXPECT_EQ(derived->Basis(), top);
    // Only the values top holds itself count here, while SetBasis compares with the effective
    // ones. So {1, 1} is kept although top inherits the same value from deep, and derived will not
    // follow a later change of id 1 there.
    EXPECT_EQ(derived->Values(), pairs({{1, 1}}));  // top lacks 1; 2 equals top's own
}

TEST(OptionRecords, ResetAndRemove) {
    cStyleSheets list;
    cStyleSheet* base = list.NewRecord();
    base->SetValue(3, 1);
    cStyleSheet* r = list.NewRecord();
    r->SetBasis(base);
    r->SetValue(4, 1);
    r->SetCmdLineOption("x");
    // Removing a record also clears the basis of the records built on it. The pointer base must
    // not be used from here on.
    list.RemoveRecord(base);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(r->Basis(), nullptr);  // never left pointing at a freed record
    r->Reset();
    EXPECT_TRUE(r->Values().empty());
    EXPECT_EQ(r->CmdLineOption().inUse, 0);
    EXPECT_EQ(r->EffectiveCmdLineOption(), "");
    // This ends the life of r as well. An index past the end then gives a null pointer, so
    // RecordAt(0) on an empty list needs a check.
    list.ClearRecords();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.RecordAt(0), nullptr);
}

TEST(OptionSetFile, ExactLayoutOfOneSet) {
    cStyleSheets list;
    cStyleSheet* r = list.NewRecord();
    r->SetName("Mine");
    r->SetOpen(false);
    r->SetValue(44, 1);
    r->SetValue(61, 80);
    r->SetWriteOutputTo("out dir");
    // Names() decides which sets are written. A record that is neither listed here nor the basis
    // of a listed one stays out of the file.
    list.Names().push_back("Mine");
    list.NewRecord();  // a node record: open, not written
    cWorkspace store;
    list.WriteOptionSets(store);
    TempDir dir;
    std::string path = dir.file("styles.ini");
    store.StoreFile(path);
    // Values are stored under their tokens, so [Tokens] is needed to get back from a token to its
    // id and [Names] to know which tokens exist. The default set is index 0 in memory but is saved
    // by name. The InUse flags are separate lines because an empty value reads like a missing one.
    EXPECT_EQ(TempDir::read(path),
              "[Styles]\n"
              "Style0=Mine\n"
              "NumberOfStyles=1\n"
              "Default=Mine\n"
              "[Mine]\n"
              "Open=0\n"
              "Hidden=0\n"
              "Locked=0\n"
              "WriteOutputToInUse=1\n"
              "WriteOutputTo=out dir\n"
              "CmdLineOptionInUse=0\n"
              "CmdLineOption=\n"
              "Around_~_in_key_word_lists=1\n"
              "Maximun_output_line_length=80\n"
              "[Tokens]\n"
              "Around_~_in_key_word_lists=44\n"
              "Maximun_output_line_length=61\n"
              "[Names]\n"
              "name0=Around_~_in_key_word_lists\n"
              "name1=Maximun_output_line_length\n"
              "NumberOfNames=2\n");
}

TEST(OptionSetFile, RoundTripWithLayersAndASharedBasis) {
    TempDir dir;
    std::string path = dir.file("styles.ini");
    {
        cStyleSheets list;
        cStyleSheet* common = list.NewRecord();
        common->SetName("Common Base");
        common->SetValue(34, 1);
        // Hiding has to come after SetValue, which would show the record again.
        common->SetHidden(true);  // a basis record that is not a listed set
        cStyleSheet* a = list.NewRecord();
        a->SetName("Alpha");
        a->SetOpen(false);
        a->SetBasis(common);
        a->SetValue(1000, 2);
        a->SetCmdLineOption("-ZINDDO=2 \"-H/x y\"");
        cStyleSheet* b = list.NewRecord();
        b->SetName("Beta");
        b->SetOpen(false);
        b->SetBasis(common);
        b->SetValue(34, 0);
        // A character is stored as its integer code, so it takes the same path through the file as
        // a number.
        b->SetValue(1020, '&');
        list.Names() = {"Alpha", "Beta"};
        list.SetDefaultSet(1);
        SaveOptionSets(list, path);
    }
    std::string text = TempDir::read(path);
    // The shared basis is written once.
    EXPECT_EQ(text.find("[Common Base]"), text.rfind("[Common Base]"));

    cWorkspace store;
    store.LoadFile(path);
    cStyleSheets back;
    back.ReadOptionSets(store);
    EXPECT_EQ(back.Names(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(back.DefaultSet(), 1);
    EXPECT_EQ(back.SystemDefault(), 0);
    cStyleSheet* a = back.FindRecord("Alpha");
    cStyleSheet* b = back.FindRecord("Beta");
    cStyleSheet* common = back.FindRecord("Common Base");
    ASSERT_TRUE(a && b && common);
    // A basis is saved as a name and has to become a pointer into the new list again. Both sets
    // must share one record, not get a copy each.
    EXPECT_EQ(a->Basis(), common);
    EXPECT_EQ(b->Basis(), common);
    EXPECT_FALSE(a->Open());
    EXPECT_TRUE(common->Open());
    EXPECT_TRUE(common->Hidden());
    // Only the set's own value comes back here; id 34 stays in the basis and is reached through
    // the chain.
    EXPECT_EQ(a->Values(), pairs({{1000, 2}}));
    EXPECT_EQ(a->EffectiveCmdLineOption(), "-ZINDDO=2 \"-H/x y\"");
    std::int32_t v = 0;
    ASSERT_TRUE(a->EffectiveValue(34, v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(b->EffectiveValue(34, v));
    // A stored 0 is a real override of the inherited 1, not the same as having no value.
    EXPECT_EQ(v, 0);
    ASSERT_TRUE(b->EffectiveValue(1020, v));
    EXPECT_EQ(v, '&');
}

TEST(OptionSetFile, ReaderRules) {
    TempDir dir;
    // Both counts are far larger than the entries present, so the reader must not rely on them for
    // the number of sets or names.
    std::string path = dir.write("styles.ini",
                                 "[Styles]\n"
                                 "NumberOfStyles=2000000000\n"  // far more than listed
                                 "Style0=Shown\n"
                                 "Style1=Hidden Set\n"
                                 "Style2=Shown\n"               // a second set of the same name
                                 "Style3=\n"
                                 "Style4=Loop A\n"
                                 "SystemDefault=3\n"
                                 "Default=Hidden Set\n"
                                 "[Shown]\n"
                                 "Open=0\n"
                                 "Hidden=0\n"
                                 "Locked=1\n"
                                 "WriteOutputToInUse=0\n"
                                 "WriteOutputTo=ignored\n"
                                 "Tok=1\n"
                                 "Neg=-4\n"
                                 "Junk=abc\n"
                                 "[Hidden Set]\n"
                                 "Open=0\n"
                                 "Hidden=1\n"
                                 "[Loop A]\n"
                                 "Basis=Loop B\n"
                                 "Open=0\n"
                                 "Hidden=0\n"
                                 "[Loop B]\n"
                                 "Basis=Loop A\n"
                                 "[Tokens]\n"
                                 "Tok=7\n"
                                 "Neg=8\n"
                                 "Junk=9\n"
                                 "[Names]\n"
                                 "NumberOfNames=99999999\n"
                                 "name0=Tok\n"
                                 "name1=Neg\n"
                                 "name2=Junk\n"
                                 "name3=NotAToken\n");
    cWorkspace store;
    store.LoadFile(path);
    cStyleSheets list;
    list.ReadOptionSets(store);
    // Style0 and Style2 give one entry, Hidden Set is left out because of Hidden=1, and the empty
    // Style3 names no set.
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Shown", "Loop A"}));
    EXPECT_EQ(list.DefaultSet(), -1);  // the default set is not listed
    // The number is kept as read, although only two sets are listed, so it must be checked before
    // it is used as an index.
    EXPECT_EQ(list.SystemDefault(), 3);
    cStyleSheet* shown = list.FindRecord("Shown");
    ASSERT_NE(shown, nullptr);
    // Tok has id 7 in [Tokens], so Tok=1 becomes {7, 1}.
    EXPECT_EQ(shown->Values(), pairs({{7, 1}}));  // negative and non-numeric values are skipped
    // A lock makes SetValue do nothing, yet the value above was read. Loading therefore has to
    // fill the record before locking it, or go around the lock.
    EXPECT_TRUE(shown->Locked());
    EXPECT_EQ(shown->WriteOutputTo().inUse, 0);
    // A basis chain that leads back to itself ends instead of looping.
    cStyleSheet* loopA = list.FindRecord("Loop A");
    ASSERT_NE(loopA, nullptr);
    ASSERT_NE(loopA->Basis(), nullptr);
    EXPECT_EQ(loopA->Basis()->Name(), "Loop B");
    // The link from Loop B back to Loop A is the one dropped, so the chain still has its first
    // step.
    EXPECT_EQ(loopA->Basis()->Basis(), nullptr);
    // One record per name.
    int shownCount = 0;
    for (int i = 0; i < list.Count(); ++i) shownCount += list.RecordAt(i)->Name() == "Shown";
    EXPECT_EQ(shownCount, 1);
}

TEST(OptionSetFile, NoFileGivesNoSets) {
    TempDir dir;
    // The list is shared by the whole process, so one left by an earlier test has to go first.
    FreeOptionSets();
    cStyleSheets* list = LoadOptionSets(dir.file("none.ini"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 0);
    // With no file the index stays 0 although there is no set at that place; compare the count
    // before using it.
    EXPECT_EQ(list->DefaultSet(), 0);
    EXPECT_EQ(LoadOptionSets(dir.file("other.ini")), list);  // one list for the program
    FreeOptionSets();
}

TEST(OptionSetCommands, ChoosingASetReplacesTheNodeValues) {
    cStyleSheets list;
    cStyleSheet* set = list.NewRecord();
    set->SetName("Strict");
    set->SetOpen(false);
    set->SetValue(1, 0);
    cStyleSheet* node = list.NewRecord();
    node->SetValue(2, 1);
    node->SetCmdLineOption("-x");
    EXPECT_FALSE(ApplyOptionSet(list, node, "Nothing"));
    ASSERT_TRUE(ApplyOptionSet(list, node, "Strict"));
    // Choosing a set throws away the node's own values and texts: {2, 1} and "-x" are gone, and
    // what remains is what Strict supplies.
    EXPECT_TRUE(node->Values().empty());
    EXPECT_EQ(node->Basis(), set);
    EXPECT_EQ(node->EffectiveCmdLineOption(), "");
    // Here the record and the chosen set are the same. The call succeeds without clearing
    // anything, since clearing would wipe the set for every record built on it.
    ASSERT_TRUE(ApplyOptionSet(list, set, "Strict"));  // the set itself stays as it is
    EXPECT_EQ(set->Values(), pairs({{1, 0}}));
}

TEST(OptionSetCommands, SaveOptionSetAsWritesTheFile) {
    TempDir dir;
    std::string path = dir.file("styles.ini");
    cStyleSheets list;
    cStyleSheet* base = list.NewRecord();
    base->SetName("Base");
    base->SetOpen(false);
    base->SetHidden(false);
    base->SetValue(1, 0);
    list.Names().push_back("Base");
    cStyleSheet panel;  // the panel's current values
    // Equal to the value in Base, so it is dropped from the saved set; only {34, 1} differs and is
    // kept.
    panel.AddValue(1, 0);
    panel.AddValue(34, 1);
    panel.SetWriteOutputTo("<SOURCE_DIR>/f90");
    cStyleSheet* mine = SaveOptionSetAs(list, "My Set", "Base", panel, path);
    EXPECT_EQ(mine->Basis(), base);
    EXPECT_EQ(mine->Values(), pairs({{34, 1}}));
    EXPECT_FALSE(mine->Open());
    EXPECT_FALSE(mine->Hidden());
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Base", "My Set"}));

    cWorkspace store;
    store.LoadFile(path);
    cStyleSheets back;
    back.ReadOptionSets(store);
    cStyleSheet* r = back.FindRecord("My Set");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Basis(), back.FindRecord("Base"));
    EXPECT_EQ(r->EffectiveWriteOutputTo(), "<SOURCE_DIR>/f90");
}

}  // namespace
}  // namespace zoltwin
