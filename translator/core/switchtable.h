// The switch table: every switch of the translator once, declared as data.
// A letter of a switch group with the option words it stores, a keyword of
// the switch language, an option of the command line and a directive each
// have one row with their spellings, scope, default and help line; the
// words behind the directive and unit scopes have one row each too.
//
// Everything that reads or sets a switch is driven by these rows: the
// switch-group readers and the switch parser, the command-line reader, the
// directive lines, the unit and active copies made at every unit start and
// restored after every statement, the directive bit word, the level words,
// the option listing line, "zoltx --help" and "zoltx --switches" (the
// catalogue the front end reads).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/options.h"
#include "core/xilbits.h"

namespace zolt {

// An option word of any kind; monostate when a row sets none.
using OptionWord = std::variant<std::monostate, LogicalWord, IntegerWord, CharacterWord, TextWord>;

// How long a switch's words hold.
enum class SwitchScope : std::uint8_t {
    Run,        // for the rest of the run
    Unit,       // a global word copied into the unit's word at every unit start
    Directive,  // global word, unit copy and active word, also set by directives
};

// The scope's word as the switch list prints it.
std::string_view scopeName(SwitchScope scope);

// ---- Letter groups.

enum class SwitchGroup : std::uint8_t {
    Opton,   // OPTON= / OPTOFF=, -e / -d
    Opton2,  // OPTON2= / OPTOF2=, -g / -f
    F90,     // -x / -y
    Xon,     // XON= / XOFF=, the letters before "." or "/"
    Xon2,    // XON= / XOFF=, the letters after "." or "/"
    Lston,   // LSTON= / LSTOFF=, -p / -q
    Tdyon,   // TDYON= / TDYOFF=, -r / -n
    Memopt,  // MEMOPT=, -m
    Dump,    // DUMP=, the letters before "." or "/"
    DumpX,   // DUMP=, the letters after "." or "/"
    Dump2,   // DUMP2=
};

// The spellings of a group: "{}" stands for the letter.
struct SwitchGroupForm {
    SwitchGroup group;
    std::string_view reader;  // the group reader's name
    std::string_view on;      // blank-separated spellings of the on form
    std::string_view off;     // of the off form; empty when the group has none
};

// The on and off spellings of every switch group.
std::span<const SwitchGroupForm> switchGroupForms();
// The spellings of one group.
const SwitchGroupForm& groupForm(SwitchGroup group);

// One word a letter stores. v is the value the group's reader was called
// with: true for the on form, false for the off form.
struct WordStore {
    enum class When : std::uint8_t { Always, On, Off };
    enum class Kind : std::uint8_t {
        Value,    // word := v
        Inverse,  // word := not v
        True,     // word := true
        False,    // word := false
        Toggle,   // word := not word
        OrValue,  // word := word or v
        Copy,     // word := source
        Number,   // integer word := number
        Text,     // text word := text
    };
    When when = When::Always;
    Kind kind = Kind::Value;
    LogicalWord logical = nullptr;
    LogicalWord source = nullptr;  // Copy
    IntegerWord integer = nullptr;
    int number = 0;
    TextWord text = nullptr;
    std::string_view textValue;
    LogicalWord unless = nullptr;  // the store is skipped while this word is true
};

// What a letter does besides its stores.
enum class SwitchAfter : std::uint8_t {
    None,
    CloseOutput,   // a named output file is closed when the first word turns off
    CloseListing,  // a named listing file likewise
};

struct LetterSwitch {
    SwitchGroup group;
    char letter;  // 'A' to 'Z' or '0' to '9'
    SwitchScope scope;
    std::vector<WordStore> stores;  // in the order they are made
    std::string_view help;
    int level = 0;  // the optimisation level from which the level word is on (0: none)
    LogicalWord levelWord = nullptr;    // the word the level sets; null: the first word stored
    LogicalWord levelUnless = nullptr;  // the level leaves the word off while this is on
    SwitchAfter after = SwitchAfter::None;
    LogicalWord shown = nullptr;  // the word the row is listed under; null: the first word stored
};

// Every letter of every switch group, with the words it stores.
const std::vector<LetterSwitch>& letterSwitches();

// The row of a letter (upper case) of a group; null when the letter has no
// action there (the readers skip it).
const LetterSwitch* findLetter(SwitchGroup group, char letter);

// Carries out the row's stores with the reader's value.
void applyStores(const LetterSwitch& row, bool value);

// ---- Keywords of the switch language.

enum class KeywordAction : std::uint8_t {
    None,          // accepted, no effect
    Group,         // the group reader of `group` with `on`
    Dump,          // DUMP= or DUMP2=
    Space,         // SPACE=n
    Refused,       // a number given to it is refused (message 29)
    MinVectorLen,  // MINVL=n
    Depth,         // DEPTH=n, one or two digits
    InlineChar,    // INCHR=c
    Layout,        // the output-layout keywords
    ContinuationChar,  // CONCHR=c
    SkipValue,     // ONBIT= and OFFBIT=: the value is skipped
    Page,          // PAGE=n
    CallList,      // CNCALL=name
    InlineLevel,   // INLNLV: digits from the second cell
    Fuse,          // FUSE=n
    SkipNumber,    // STRIP=n: read and dropped
    UnrollFactor,  // OOPSLI=n
    OldNew,        // OLDNEW
    OutputLength,  // OLEN=n
    DollarChar,    // DOLLAR=c
};

struct SwitchKeyword {
    int number;  // its place in the search order
    std::string_view keyword;
    KeywordAction action;
    std::string_view value;  // how its value is written ("=<n>" ...); empty: none
    std::string_view help;
    OptionWord field = std::monostate{};     // the word it sets
    SwitchGroup group = SwitchGroup::Opton;  // KeywordAction::Group
    bool on = true;                          // KeywordAction::Group
};

// The 53 keywords in search order (numbers 1 to 53).
const std::vector<SwitchKeyword>& switchKeywords();
// The keyword of the given number (1 to 53).
const SwitchKeyword& keywordByNumber(int number);

// The letter switches ("-" and one letter, case kept) and the number of the
// keyword each stands for (0: none).
struct LetterForm {
    char letter;
    int keyword;
};

// The letter switches in search order.
std::span<const LetterForm> letterForms();

// ---- Options of the command line.

enum class OptionMatch : std::uint8_t {
    Exact,   // the text after "-" is one of the spellings
    Prefix,  // it begins with one of them
    PrefixAnyCase,  // it begins with one of them written all in lower or all in upper case
    Letter,  // its first character is one of the spelling's characters
};

enum class OptionAction : std::uint8_t {
    Help, Catalogue, KeywordItem, Version, Output, Listing, CheckOnly, Trace, NoVector,
    OldOld, NewNew, OldNew, Level, SwitchFile, Ignored, MemoryRoutines, PageLength,
    NoWarnings, TypeToPrint, DebugMonitor, Integer2, Integer8, FewerMessages, OneTrip,
    IncludeDirectory, CallList, LetterItem, SwitchItem, Directive, CommandFile,
    IgnoredNumber, OutputDirectory, OutputPrefix,
};

struct CommandOption {
    std::string_view spellings;  // blank-separated texts after the "-"
    OptionMatch match;
    OptionAction action;
    std::string_view value;  // how its value is written ("<file>" ...); empty: none
    std::string_view help;
    OptionWord field = std::monostate{};  // the word it sets
};

// In the order the command-line reader tries them.
const std::vector<CommandOption>& commandOptions();

// The blank-separated words of a spelling list.
std::vector<std::string_view> spellingWords(std::string_view list);

// The texts after "-" an option row accepts: its spellings, or each of its
// characters for a row of several letters.
std::vector<std::string> optionSpellings(const CommandOption& o);

// The row that handles the text after "-", or null.
const CommandOption* matchCommandOption(std::string_view rest);

// ---- Words behind the directive and unit scopes.

struct ScopedWord {
    LogicalWord active;  // null: no active word
    LogicalWord unit;    // null: no unit copy
    LogicalWord global;
    int bit;             // bit of CURDIR while the active word is on; 0 none
    bool unitStart;      // the unit start copies the global word down
    bool afterStatement; // the active word is restored from the unit copy after every statement
};

// The words with a unit copy, a global copy or a directive bit. A constant
// table, so that the loops over it at every statement unroll to stores.
inline constexpr ScopedWord SCOPED_WORDS[] = {
    {&OptionWords::VECTORDIR, &OptionWords::VECTORDIR_U, &OptionWords::VECTORDIR_G, DIR_VECTOR, true, true},
    {&OptionWords::DEPCHK, &OptionWords::DEPCHK_U, &OptionWords::DEPCHK_G, DIR_DEPCHK, true, true},
    {&OptionWords::SPLIT, &OptionWords::SPLIT_U, &OptionWords::SPLIT_G, DIR_SPLIT, true, true},
    {&OptionWords::LSTVAL, &OptionWords::LSTVAL_U, &OptionWords::LSTVAL_G, DIR_LSTVAL, true, true},
    {&OptionWords::DBGDMP, &OptionWords::DBGDMP_U, &OptionWords::DBGDMP_G, DIR_DBGDMP, true, true},
    {&OptionWords::CNCALLDIR, &OptionWords::CNCALLDIR_U, &OptionWords::CNCALLDIR_G, DIR_CNCALL, true, true},
    {&OptionWords::SPARSEDIR, &OptionWords::SPARSEDIR_U, &OptionWords::SPARSEDIR_G, DIR_SPARSE, true, true},
    {&OptionWords::ASSOC, &OptionWords::ASSOC_U, &OptionWords::ASSOC_G, DIR_ASSOC, true, true},
    // SELECT has an active word only, cleared after every statement.
    {&OptionWords::SELECT, nullptr, nullptr, DIR_SELECT, false, false},
    {&OptionWords::EQVCHK, &OptionWords::EQVCHK_U, &OptionWords::EQVCHK_G, DIR_EQVCHK, true, true},
    {&OptionWords::SHORTLOOP, &OptionWords::SHORTLOOP_U, &OptionWords::SHORTLOOP_G, DIR_SHORTLOOP, true, true},
    {&OptionWords::ALTCODE, &OptionWords::ALTCODE_U, &OptionWords::ALTCODE_G, DIR_ALTCODE, true, true},
    {&OptionWords::SKIP, &OptionWords::SKIP_U, &OptionWords::SKIP_G, DIR_SKIP, true, true},
    {&OptionWords::CONDDEP, &OptionWords::CONDDEP_U, &OptionWords::CONDDEP_G, DIR_CONDDEP, true, true},
    {&OptionWords::UNROLLDIR, &OptionWords::UNROLLDIR_U, &OptionWords::UNROLLDIR_G, DIR_UNROLL, true, true},
    {&OptionWords::LISTING, &OptionWords::LISTING_U, &OptionWords::LISTING_G, 0, true, true},
    // Set, and kept across units.
    {&OptionWords::PRIVATEARRAY, &OptionWords::PRIVATEARRAY_U, &OptionWords::PRIVATEARRAY_G, 0, false, false},
    // Unit words.
    {&OptionWords::SPARE_EK, nullptr, &OptionWords::SPARE_EK_G, 0, true, false},
    {&OptionWords::SPARE_GR, &OptionWords::SPARE_GR_U, &OptionWords::SPARE_GR_G, 0, true, false},
    {nullptr, &OptionWords::MEMOPT_U, &OptionWords::MEMOPT_G, 0, true, false},
};

// The scoped words, for loops that need not unroll.
inline std::span<const ScopedWord> scopedWords() { return SCOPED_WORDS; }

// The directive-controlled word whose active word is w, or null.
const ScopedWord* scopedWord(LogicalWord w);

// ---- Directives.

enum class DirectiveAction : std::uint8_t {
    Levels,    // the words' levels by scope
    Depchk, Vector, AltCode, Accepted, Eject, Iterations, Count, List, Permutation,
    Relation, Select, Sparse, StripAlone, Switch, Elemental, Skip, CallList, Unroll,
};

struct DirectiveRow {
    std::string_view keyword;  // compared as a prefix of the directive text
    DirectiveAction action;
    LogicalWord word;          // Levels, Depchk, Vector, Skip, CallList: the active word
    std::string_view help;
};

// In the order the directive reader compares them.
const std::vector<DirectiveRow>& directiveRows();

// ---- The catalogue: "zoltx --switches" and "zoltx --help".

// One line per switch: on spellings, off spellings ("-" when none), scope,
// default, field, help; tab-separated, after a header line.
std::vector<std::string> switchCatalogue();

// The switch list of the help text: one group heading and one line per switch.
std::vector<std::string> switchHelpLines();

// The registry name of an option word, and its built-in default as text
// ("T"/"F" for logical words); empty for none.
std::string_view wordName(const OptionWord& w);
// The word's built-in default as text ("T"/"F" for logical words).
std::string wordDefault(const OptionWord& w);

}  // namespace zolt
