/*
 * Runs the translator with --switches, turns the tab-separated table it prints into entries, and
 * finds the entry behind a switch as the front end spells it. ReadSwitchCatalogue collects the
 * output and hands it to Parse; SlotHelp takes a slot's text from the switch table and asks Find,
 * which tries findForm in one or two ways. Parse must have succeeded before a lookup can return
 * anything, and the pointers Find returns last no longer than the next successful Parse.
 */
#include "options/catalogue.h"

#include <cctype>
#include <sstream>

#include "options/cmd.h"
#include "run/procthrd.h"

namespace zoltwin {

namespace {

constexpr const char* kHeader = "# on\toff\tscope\tdefault\tfield\thelp";

std::vector<std::string> splitAt(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, sep)) out.push_back(piece);
    // getline gives no piece after a final separator, so it is added here: "a" followed by a tab
    // yields "a" and an empty field, which keeps the field count right.
    if (!text.empty() && text.back() == sep) out.emplace_back();
    return out;
}

// "-" stands for an empty field.
std::string field(const std::string& text) { return text == "-" ? std::string() : text; }

std::vector<std::string> forms(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& f : splitAt(field(text), ' '))
        if (!f.empty()) out.push_back(f);
    return out;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Collects the translator's output of one run.
class TCollect : public IRunSink {
public:
    void OnRunText(std::string chunk) override { text += chunk; }
    void OnRunEnd(int code) override { exitCode = code; }
    std::string text;
    int exitCode = -1;
};

}  // namespace

bool SSwitchCatalogue::Parse(const std::string& text) {
    std::vector<SCatalogueEntry> entries;
    std::vector<std::string> lines = splitAt(text, '\n');
    std::size_t k = 0;
    while (k < lines.size() && lines[k] != kHeader) ++k;
    if (k == lines.size()) return false;
    for (++k; k < lines.size(); ++k) {
        if (lines[k].empty()) continue;
        std::vector<std::string> f = splitAt(lines[k], '\t');
        if (f.size() < 6) return false;
        entries.push_back({forms(f[0]), forms(f[1]), f[2], field(f[3]), field(f[4]), f[5]});
    }
    // Entries are replaced only after the whole text has parsed, so a failed call leaves the
    // earlier ones in place.
    m_entries = std::move(entries);
    return true;
}

const SCatalogueEntry* SSwitchCatalogue::findForm(const std::string& text, bool anyCase) const {
    const std::string wanted = anyCase ? upper(text) : text;
    const SCatalogueEntry* best = nullptr;
    std::size_t bestLength = 0;
    for (const SCatalogueEntry& e : m_entries) {
        for (const std::vector<std::string>* list : {&e.on, &e.off}) {
            for (const std::string& form : *list) {
                const std::string f = anyCase ? upper(form) : form;
                const std::size_t value = f.find('<');
                if (value == std::string::npos) {
                    if (f == wanted) return &e;
                    continue;
                }
                const std::string head = f.substr(0, value);
                // Strictly longer, so of two heads of equal length the first listed wins, and a
                // form that begins with '<' has an empty head and is never chosen. The scan goes
                // on after a hit because an exact spelling further down still takes precedence.
                if (wanted.compare(0, head.size(), head) == 0 && head.size() > bestLength) {
                    best = &e;
                    bestLength = head.size();
                }
            }
        }
    }
    return best;
}

const SCatalogueEntry* SSwitchCatalogue::Find(const std::string& switchText) const {
    // A "-Z" item is a keyword of the switch language, in either case.
    if (switchText.size() > 2 && switchText.compare(0, 2, "-Z") == 0)
        if (const SCatalogueEntry* e = findForm(switchText.substr(2), true)) return e;
    return findForm(switchText, false);
}

std::string SlotHelp(const SSwitchCatalogue& catalogue, int slot) {
    for (const SwitchSlot& s : SwitchSlotTable()) {
        if (s.slot != slot) continue;
        const SCatalogueEntry* e = catalogue.Find(s.text);
        return e != nullptr ? e->help : std::string();
    }
    return {};
}

std::optional<SSwitchCatalogue> ReadSwitchCatalogue(const std::string& translator) {
    std::string path = translator;
    std::string option = "--switches";
    char* args[] = {path.data(), option.data(), nullptr};
    TProcRunner runner;
    TCollect out;
    if (runner.ProcStart(2, args, &out, "") != 0) return std::nullopt;
    // out is read only after Join; exitCode starts at -1, so a run that never reports an end
    // counts as failed.
    runner.Join();
    SSwitchCatalogue catalogue;
    if (out.exitCode != 0 || !catalogue.Parse(out.text)) return std::nullopt;
    return catalogue;
}

}  // namespace zoltwin
