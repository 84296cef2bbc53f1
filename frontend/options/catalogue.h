// The translator's switch catalogue, as "zoltx --switches" prints it: one
// line per switch with its spellings, scope, default, the word it sets and
// its help line. The front end reads it from the translator it runs, so the
// two programs meet only at the process boundary and never disagree on
// what a switch means.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zoltwin {

class TProcRunner;

struct SCatalogueEntry {
    std::vector<std::string> on;   // the spellings that turn the switch on (or just give it)
    std::vector<std::string> off;  // those that turn it off; empty when it has none
    std::string scope;             // "run", "unit" or "directive"
    std::string def;               // the translator's default ("T", "F", a number); empty: none
    std::string field;             // the option word it sets; empty: none
    std::string help;
};

class SSwitchCatalogue {
public:
    // Reads the printed catalogue; false (and nothing kept) when its header
    // line is missing or a line has too few fields.
    bool Parse(const std::string& text);

    const std::vector<SCatalogueEntry>& Entries() const { return m_entries; }

    // The entry that describes a switch as the front end writes it on the
    // command line: the one spelled exactly so, else the one whose spelling
    // before its "<value>" begins the text, the longest such; a "-Z" item
    // is looked up as the keyword it carries. Null when none fits.
    const SCatalogueEntry* Find(const std::string& switchText) const;

private:
    const SCatalogueEntry* findForm(const std::string& text, bool anyCase) const;

    std::vector<SCatalogueEntry> m_entries;
};

// The catalogue's help line for the switch of a slot (1 to 88) of the
// front end's switch model; empty when the catalogue has none.
std::string SlotHelp(const SSwitchCatalogue& catalogue, int slot);

// Runs "<translator> --switches" and reads what it prints; none when the
// translator cannot be run or prints no catalogue.
std::optional<SSwitchCatalogue> ReadSwitchCatalogue(const std::string& translator);

}  // namespace zoltwin
