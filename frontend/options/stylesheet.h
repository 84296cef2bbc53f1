// Option records: layered sets of panel values, the global list of records,
// and the option-set file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zoltwin {

class cWorkspace;
class cStyleSheets;
class ITokenNamer;

struct cSpecialString {
    std::uint8_t inUse = 0;
    std::string text;
};

class cStyleSheet {
public:
    using Pair = std::pair<std::int32_t, std::int32_t>;

    explicit cStyleSheet(cStyleSheets* list = nullptr, std::string name = std::string())
        : m_list(list), m_name(std::move(name)) {}
    cStyleSheet(const cStyleSheet&) = delete;
    cStyleSheet& operator=(const cStyleSheet&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    cStyleSheet* Basis() const { return m_basis; }
    const std::vector<Pair>& Values() const { return m_values; }
    bool Open() const { return m_open != 0; }
    bool Hidden() const { return m_hidden != 0; }
    bool Locked() const { return m_locked != 0; }
    void SetOpen(bool open) { m_open = open ? 1 : 0; }
    void SetLocked(bool locked) { m_locked = locked ? 1 : 0; }
    const cSpecialString& WriteOutputTo() const { return m_writeOutputTo; }
    const cSpecialString& CmdLineOption() const { return m_cmdLineOption; }

    void SetValue(std::int32_t id, std::int32_t value);
    void AddValue(std::int32_t id, std::int32_t value);
    int IndexOfId(std::int32_t id) const;
    // The value this record gives an id, its own or inherited; false when no
    // record of the chain holds it.
    bool EffectiveValue(std::int32_t id, std::int32_t& value) const;

    void CopyFrom(const cStyleSheet& other);
    static void RemoveInherited(const cStyleSheet* base, cStyleSheet& record);
    // Bases this record on base (none for no basis); false, and nothing
    // changed, when base already builds on this record.
    bool SetBasis(cStyleSheet* base);
    void Reset();
    void SetHidden(bool hidden);
    std::string EffectiveName() const;
    std::string EffectiveWriteOutputTo() const;
    std::string EffectiveCmdLineOption() const;
    void SetWriteOutputTo(const std::string& text);
    void SetCmdLineOption(const std::string& text);

    void ReadOptionRecord(const cWorkspace& store, const std::string& name);
    void WriteOptionRecord(cWorkspace& store) const;
    std::string TokenName(std::int32_t id) const;

    // This record followed by its basis chain, each record once.
    std::vector<const cStyleSheet*> Chain() const;

private:
    void readBody(const cWorkspace& store, const std::string& name, cStyleSheet* basis);
    void writeBody(cWorkspace& store) const;

    cStyleSheets* m_list;
    std::string m_name;
    cStyleSheet* m_basis = nullptr;
    std::vector<Pair> m_values;
    std::uint8_t m_open = 1;
    std::uint8_t m_hidden = 1;
    std::uint8_t m_locked = 0;
    cSpecialString m_writeOutputTo;
    cSpecialString m_cmdLineOption;
};

class cStyleSheets {
public:
    using ShownHandler = std::function<void(cStyleSheet*)>;

    cStyleSheets();
    ~cStyleSheets();
    cStyleSheets(const cStyleSheets&) = delete;
    cStyleSheets& operator=(const cStyleSheets&) = delete;

    int FindOptionSet(const std::string& name) const;
    cStyleSheet* FindRecord(const std::string& name) const;
    cStyleSheet* NewRecord();
    cStyleSheet* DeriveRecord(cStyleSheet* base, const cStyleSheet& other);
    std::string UniqueName(const std::string& base) const;
    void RemoveRecord(cStyleSheet* record);
    void ClearRecords();
    cStyleSheet* RecordAt(int index) const;
    int Count() const { return static_cast<int>(m_records.size()); }
    // Takes a record out of the list without freeing it, and puts one back.
    std::unique_ptr<cStyleSheet> TakeRecord(cStyleSheet* record);
    cStyleSheet* AppendRecord(std::unique_ptr<cStyleSheet> record);

    void ReadOptionSets(const cWorkspace& store);
    void WriteOptionSets(cWorkspace& store) const;

    std::vector<std::string>& Names() { return m_names; }
    const std::vector<std::string>& Names() const { return m_names; }
    int DefaultSet() const { return m_default; }
    void SetDefaultSet(int index) { m_default = index; }
    int SystemDefault() const { return m_systemDefault; }

    void SetTokenNamer(const ITokenNamer* namer) { m_namer = namer; }
    const ITokenNamer* TokenNamer() const { return m_namer; }
    void SetShownHandler(ShownHandler handler) { m_shown = std::move(handler); }
    void NotifyShown(cStyleSheet* record);
    // Switches the record-shown notification off while an object lives.
    class Quiet {
    public:
        explicit Quiet(cStyleSheets* list) : m_list(list) {
            if (m_list) ++m_list->m_quiet;
        }
        ~Quiet() {
            if (m_list) --m_list->m_quiet;
        }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        cStyleSheets* m_list;
    };

private:
    std::vector<std::unique_ptr<cStyleSheet>> m_records;
    std::vector<std::string> m_names;
    const ITokenNamer* m_namer;
    int m_default = 0;
    int m_systemDefault = 0;
    ShownHandler m_shown;
    int m_quiet = 0;
};

// Turns a control's caption into a key: blanks to "_", "&" dropped, "=" to "~".
std::string MangleTokenName(const std::string& base);

// The program's one list of records, read from the option-set file on first use.
cStyleSheets* LoadOptionSets(const std::string& file);
void SaveOptionSets(const cStyleSheets& list, const std::string& file);
// Frees the program's list (at the end, and between tests).
void FreeOptionSets();

// Chooses a named set for a node's record: unless the record is the set, it
// is emptied and based on the set. False when no record has that name.
bool ApplyOptionSet(cStyleSheets& list, cStyleSheet* nodeRecord, const std::string& setName);

// Saves the panel's values as a new named set based on the set baseName (no
// basis for an empty name), adds it to the names and writes the option-set
// file; answers the new record.
cStyleSheet* SaveOptionSetAs(cStyleSheets& list, const std::string& name, const std::string& baseName,
                             const cStyleSheet& currentValues, const std::string& file);

}  // namespace zoltwin
