/*
 * Keeps named option sets as records that hold their own values and inherit the rest from a basis
 * record, and moves them to and from a sectioned store. Lookups walk Chain from a record to its
 * deepest basis and take the nearest value; cStyleSheets owns the records, while basis pointers
 * merely refer to them. LoadOptionSets builds one list for the whole process, ApplyOptionSet makes
 * a set the basis of another record, and SaveOptionSetAs turns current values into a new set and
 * writes the file. SetBasis refuses loops, and Chain stops at a repeated record, so its walk ends
 * in any case.
 */
#include "options/stylesheet.h"

#include <algorithm>

#include "options/bindings.h"
#include "project/workspace.h"

namespace zoltwin {

namespace {

constexpr const char* kStyles = "Styles";
constexpr const char* kTokens = "Tokens";
constexpr const char* kNames = "Names";

// The number of lines a section holds, to bound counts read from a file.
int sectionLines(const cWorkspace& store, const std::string& section) {
    for (const cWorkspace::Section& s : store.Sections())
        if (s.header == "[" + OneLine(section) + "]") return static_cast<int>(s.lines.size());
    return 0;
}

std::unique_ptr<cStyleSheets> g_optionSets;

}  // namespace

// "&Keep a = b" becomes "Keep_a_~_b". The change cannot be undone from the token, so reading finds
// the id through the Tokens section.
std::string MangleTokenName(const std::string& base) {
    std::string out;
    for (char c : base) {
        if (c == '&') continue;
        if (c == ' ') out += '_';
        else if (c == '=') out += '~';
        else out += c;
    }
    return out;
}

// ---- one record -------------------------------------------------------------

std::vector<const cStyleSheet*> cStyleSheet::Chain() const {
    std::vector<const cStyleSheet*> chain;
    for (const cStyleSheet* r = this; r; r = r->m_basis) {
        if (std::find(chain.begin(), chain.end(), r) != chain.end()) break;
        chain.push_back(r);
    }
    return chain;
}

// Replacing a value leaves the hidden flag alone; only a new id makes the record visible. A locked
// record ignores the call without a sign to the caller.
void cStyleSheet::SetValue(std::int32_t id, std::int32_t value) {
    if (m_locked) return;
    int i = IndexOfId(id);
    if (i < 0) {
        m_values.emplace_back(id, value);
        SetHidden(false);
    } else {
        m_values[static_cast<std::size_t>(i)].second = value;
    }
}

// Bypasses the lock, the hidden flag and the search for an existing id. The caller has to know the
// id is new, because IndexOfId would find only the first of two.
void cStyleSheet::AddValue(std::int32_t id, std::int32_t value) { m_values.emplace_back(id, value); }

int cStyleSheet::IndexOfId(std::int32_t id) const {
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].first == id) return static_cast<int>(i);
    return -1;
}

bool cStyleSheet::EffectiveValue(std::int32_t id, std::int32_t& value) const {
    for (const cStyleSheet* r : Chain()) {
        int i = r->IndexOfId(id);
        if (i >= 0) {
            value = r->m_values[static_cast<std::size_t>(i)].second;
            return true;
        }
    }
    return false;
}

void cStyleSheet::CopyFrom(const cStyleSheet& other) {
    std::vector<const cStyleSheet*> chain = other.Chain();
    // From the deepest basis up to other itself, so nearer values overwrite: a basis with 1001 = 1
    // under a record with 1001 = 0 ends as 0. The result is flat; other's basis is not taken over,
    // and values this record already has under further ids remain.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const Pair& p : (*it)->m_values) SetValue(p.first, p.second);
        SetWriteOutputTo((*it)->EffectiveWriteOutputTo());
        SetCmdLineOption((*it)->EffectiveCmdLineOption());
    }
}

// With a base giving 1026 = 1, a record holding 1026 = 1 and 1028 = 3 keeps only 1028 = 3. From
// then on a change of 1026 in the base shows through in the record.
void cStyleSheet::RemoveInherited(const cStyleSheet* base, cStyleSheet& record) {
    if (!base) return;
    // A value is inherited when the chain gives the same one for its id; a
    // deeper record's value that a nearer one overrides does not count.
    if (record.m_writeOutputTo.text == base->EffectiveWriteOutputTo()) record.m_writeOutputTo = {};
    if (record.m_cmdLineOption.text == base->EffectiveCmdLineOption()) record.m_cmdLineOption = {};
    std::vector<Pair> kept;
    for (const Pair& p : record.m_values) {
        std::int32_t v = 0;
        if (base->EffectiveValue(p.first, v) && v == p.second) continue;
        kept.push_back(p);
    }
    record.m_values = std::move(kept);
}

// base's chain contains base itself, so a record cannot become its own basis either. On refusal
// nothing has changed. A null base just detaches the record; values it had inherited are not
// copied in.
bool cStyleSheet::SetBasis(cStyleSheet* base) {
    if (base) {
        for (const cStyleSheet* r : base->Chain())
            if (r == this) return false;
    }
    RemoveInherited(base, *this);
    m_basis = base;
    return true;
}

void cStyleSheet::Reset() {
    m_basis = nullptr;
    m_values.clear();
    m_writeOutputTo = {};
    m_cmdLineOption = {};
}

void cStyleSheet::SetHidden(bool hidden) {
    bool wasHidden = m_hidden != 0;
    m_hidden = hidden ? 1 : 0;
    if (wasHidden && !hidden && m_list) m_list->NotifyShown(this);
}

// A hidden record goes by the name of what it builds on: the first visible record up the chain, or
// the last one if all are hidden.
std::string cStyleSheet::EffectiveName() const {
    const cStyleSheet* r = this;
    for (const cStyleSheet* c : Chain()) {
        r = c;
        if (!(c->m_hidden && c->m_basis)) break;
    }
    return r->m_name;
}

// The nearest text marked in use wins, even when it is empty; if there is none, the deepest
// record's text is returned.
std::string cStyleSheet::EffectiveWriteOutputTo() const {
    const cStyleSheet* r = this;
    for (const cStyleSheet* c : Chain()) {
        r = c;
        if (c->m_writeOutputTo.inUse || !c->m_basis) break;
    }
    return r->m_writeOutputTo.text;
}

std::string cStyleSheet::EffectiveCmdLineOption() const {
    const cStyleSheet* r = this;
    for (const cStyleSheet* c : Chain()) {
        r = c;
        if (c->m_cmdLineOption.inUse || !c->m_basis) break;
    }
    return r->m_cmdLineOption.text;
}

// A text becomes the record's own when it differs from the own text, or,
// while the record inherits, from the inherited one (so an empty text can
// override an inherited one).
void cStyleSheet::SetWriteOutputTo(const std::string& text) {
    if (m_locked) return;
    if (m_writeOutputTo.inUse || !m_basis ? text == m_writeOutputTo.text : text == EffectiveWriteOutputTo()) return;
    m_writeOutputTo.text = text;
    m_writeOutputTo.inUse = 1;
    SetHidden(false);
}

void cStyleSheet::SetCmdLineOption(const std::string& text) {
    if (m_locked) return;
    if (m_cmdLineOption.inUse || !m_basis ? text == m_cmdLineOption.text : text == EffectiveCmdLineOption()) return;
    m_cmdLineOption.text = text;
    m_cmdLineOption.inUse = 1;
    SetHidden(false);
}

std::string cStyleSheet::TokenName(std::int32_t id) const {
    const ITokenNamer* namer = m_list ? m_list->TokenNamer() : nullptr;
    std::optional<std::string> base = namer ? namer->TokenBaseName(id) : std::nullopt;
    return MangleTokenName(base ? *base : std::string("UNKNOWN"));
}

void cStyleSheet::ReadOptionRecord(const cWorkspace& store, const std::string& name) {
    if (m_list && m_list->FindOptionSet(name) >= 0) return;
    // The basis chain as far as it is not listed yet, this record first; a
    // basis leading back into the chain is dropped.
    std::vector<std::string> pending{name};
    cStyleSheet* listedBasis = nullptr;
    for (std::string cur = name;;) {
        std::string b = store.ReadKeyString(cur, "Basis", "");
        if (b.empty()) break;
        if (m_list) {
            if (cStyleSheet* listed = m_list->FindRecord(b)) {
                listedBasis = listed;
                break;
            }
        }
        if (std::find(pending.begin(), pending.end(), b) != pending.end()) break;
        pending.push_back(b);
        cur = b;
    }
    cStyleSheet* basis = listedBasis;
    // Deepest basis first, so that a record's basis exists before its own readBody. With pending
    // {A, B, C} the index runs 2, 1: C, then B on C; A is this record and is filled below. Without
    // a list no basis record can be made, and this one ends up with none.
    for (std::size_t i = pending.size(); i-- > 1;) {
        cStyleSheet* rec = m_list ? m_list->NewRecord() : nullptr;
        if (!rec) break;
        rec->readBody(store, pending[i], basis);
        basis = rec;
    }
    readBody(store, name, basis);
}

// A value takes three steps: Names lists the tokens, Tokens gives a token's id, and the record's
// own section gives the value. A token missing from that section reads as -1 and is not stored, so
// its id stays inherited.
void cStyleSheet::readBody(const cWorkspace& store, const std::string& name, cStyleSheet* basis) {
    cStyleSheets::Quiet quiet(m_list);
    m_basis = basis;
    m_name = name;
    int count = std::min(store.ReadKeyInteger(kNames, "NumberOfNames", 0), sectionLines(store, kNames));
    for (int i = 0; i < count; ++i) {
        std::string token = store.ReadKeyIndexed(kNames, "name", i, "");
        if (token.empty()) continue;
        int id = store.ReadKeyInteger(kTokens, token, -1);
        if (id < 0) continue;
        int value = store.ReadKeyInteger(name, token, -1);
        if (value >= 0) SetValue(id, value);
    }
    // The flags come after the values: SetValue would clear Hidden again, and would refuse the
    // values once Locked is set.
    m_open = store.ReadKeyInteger(name, "Open", 1) == 1 ? 1 : 0;
    m_hidden = store.ReadKeyInteger(name, "Hidden", 0) == 1 ? 1 : 0;
    m_locked = store.ReadKeyInteger(name, "Locked", 0) == 1 ? 1 : 0;
    if (store.ReadKeyInteger(name, "WriteOutputToInUse", 0) == 1)
        m_writeOutputTo = {1, store.ReadKeyString(name, "WriteOutputTo", "")};
    if (store.ReadKeyInteger(name, "CmdLineOptionInUse", 0) == 1)
        m_cmdLineOption = {1, store.ReadKeyString(name, "CmdLineOption", "")};
}

void cStyleSheet::WriteOptionRecord(cWorkspace& store) const {
    // Each record's section is started before its basis's, and the basis is
    // written in full before the record's own keys, as a recursive writer
    // would; records already in the store are not written again.
    std::vector<const cStyleSheet*> todo;
    for (const cStyleSheet* r = this; r && !store.HasSection(r->m_name); r = r->m_basis) {
        if (r->m_basis) store.WriteKeyString(r->m_name, "Basis", r->m_basis->m_name);
        else store.FindSection(r->m_name, true);
        todo.push_back(r);
    }
    for (auto it = todo.rbegin(); it != todo.rend(); ++it) (*it)->writeBody(store);
}

void cStyleSheet::writeBody(cWorkspace& store) const {
    store.WriteKeyInteger(m_name, "Open", m_open);
    store.WriteKeyInteger(m_name, "Hidden", m_hidden);
    store.WriteKeyInteger(m_name, "Locked", m_locked);
    store.WriteKeyInteger(m_name, "WriteOutputToInUse", m_writeOutputTo.inUse);
    store.WriteKeyString(m_name, "WriteOutputTo", m_writeOutputTo.text);
    store.WriteKeyInteger(m_name, "CmdLineOptionInUse", m_cmdLineOption.inUse);
    store.WriteKeyString(m_name, "CmdLineOption", m_cmdLineOption.text);
    for (const Pair& p : m_values) {
        std::string token = TokenName(p.first);
        store.WriteKeyString(m_name, token, std::to_string(p.second));
        // The first use of a token adds it to both shared sections, which readBody depends on:
        // with NumberOfNames at 2 the token gets index 2 and the count becomes 3.
        if (store.ReadKeyString(kTokens, token, "").empty()) {
            store.WriteKeyInteger(kTokens, token, p.first);
            int n = store.ReadKeyInteger(kNames, "NumberOfNames", 0);
            store.WriteKeyIndexed(kNames, "name", n, token);
            store.WriteKeyInteger(kNames, "NumberOfNames", n + 1);
        }
    }
}

// ---- the list -----------------------------------------------------------------

cStyleSheets::cStyleSheets() : m_namer(&DefaultTokenNamer()) {}
cStyleSheets::~cStyleSheets() = default;

int cStyleSheets::FindOptionSet(const std::string& name) const {
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i]->Name() == name) return static_cast<int>(i);
    return -1;
}

cStyleSheet* cStyleSheets::FindRecord(const std::string& name) const {
    int i = FindOptionSet(name);
    return i < 0 ? nullptr : m_records[static_cast<std::size_t>(i)].get();
}

// Uses the lowest free number, giving "!Sheet0", "!Sheet1" and so on, as a placeholder until
// SetName or a read replaces it. Records sit behind unique_ptr, so the returned pointer survives
// growth of the list.
cStyleSheet* cStyleSheets::NewRecord() {
    std::string name;
    for (int n = 0;; ++n) {
        name = "!Sheet" + std::to_string(n);
        if (FindOptionSet(name) < 0) break;
    }
    m_records.push_back(std::make_unique<cStyleSheet>(this, name));
    return m_records.back().get();
}

cStyleSheet* cStyleSheets::DeriveRecord(cStyleSheet* base, const cStyleSheet& other) {
    cStyleSheet* rec = NewRecord();
    rec->SetBasis(base);
    for (const cStyleSheet::Pair& p : other.Values()) {
        // Compares with base's own values, not its chain, so a value equal to one that base merely
        // inherits is still stored.
        int i = base ? base->IndexOfId(p.first) : -1;
        if (i < 0 || base->Values()[static_cast<std::size_t>(i)].second != p.second) rec->AddValue(p.first, p.second);
    }
    return rec;
}

std::string cStyleSheets::UniqueName(const std::string& base) const {
    if (FindOptionSet(base) < 0) return base;
    for (int n = 0;; ++n) {
        std::string name = base + "(" + std::to_string(n) + ")";
        if (FindOptionSet(name) < 0) return name;
    }
}

// Ownership goes to the caller. Records built on this one keep their pointer to it, so it must
// stay alive or they need another basis, as RemoveRecord arranges.
std::unique_ptr<cStyleSheet> cStyleSheets::TakeRecord(cStyleSheet* record) {
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (it->get() == record) {
            std::unique_ptr<cStyleSheet> taken = std::move(*it);
            m_records.erase(it);
            return taken;
        }
    }
    return nullptr;
}

cStyleSheet* cStyleSheets::AppendRecord(std::unique_ptr<cStyleSheet> record) {
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void cStyleSheets::RemoveRecord(cStyleSheet* record) {
    std::unique_ptr<cStyleSheet> taken = TakeRecord(record);
    if (!taken) return;
    // No record may keep building on a freed one.
    for (auto& r : m_records)
        if (r->Basis() == record) r->SetBasis(nullptr);
}

void cStyleSheets::ClearRecords() { m_records.clear(); }

cStyleSheet* cStyleSheets::RecordAt(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return m_records[static_cast<std::size_t>(index)].get();
}

void cStyleSheets::NotifyShown(cStyleSheet* record) {
    if (m_quiet == 0 && m_shown) m_shown(record);
}

void cStyleSheets::ReadOptionSets(const cWorkspace& store) {
    Quiet quiet(this);
    ClearRecords();
    m_names.clear();
    int count = std::min(store.ReadKeyInteger(kStyles, "NumberOfStyles", 0), sectionLines(store, kStyles));
    for (int i = 0; i < count; ++i) {
        std::string name = store.ReadKeyIndexed(kStyles, "Style", i, "");
        if (name.empty() || FindOptionSet(name) >= 0) continue;
        cStyleSheet* rec = NewRecord();
        rec->ReadOptionRecord(store, name);
        if (!rec->Hidden()) m_names.push_back(name);
    }
    m_systemDefault = store.ReadKeyInteger(kStyles, "SystemDefault", 0);
    // Default is stored by name but held as an index into m_names, which leaves out hidden
    // records, not into m_records. With names {A, B}, "B" gives 1; a name not found gives -1, and
    // no name at all gives 0.
    std::string def = store.ReadKeyString(kStyles, "Default", "");
    if (!def.empty()) {
        auto it = std::find(m_names.begin(), m_names.end(), def);
        m_default = it == m_names.end() ? -1 : static_cast<int>(it - m_names.begin());
    } else {
        m_default = 0;
    }
}

void cStyleSheets::WriteOptionSets(cWorkspace& store) const {
    int n = 0;
    for (const auto& r : m_records) {
        // Open records are left out of the numbered list, yet one that serves as basis of a listed
        // set is still written by WriteOptionRecord, and ReadOptionRecord finds it again through
        // the Basis key.
        if (r->Open()) continue;
        store.WriteKeyIndexed(kStyles, "Style", n++, r->Name());
        r->WriteOptionRecord(store);
    }
    store.WriteKeyInteger(kStyles, "NumberOfStyles", n);
    std::string def;
    if (m_default >= 0 && m_default < static_cast<int>(m_names.size())) def = m_names[static_cast<std::size_t>(m_default)];
    store.WriteKeyString(kStyles, "Default", def);
}

// ---- the program's list ---------------------------------------------------------

cStyleSheets* LoadOptionSets(const std::string& file) {
    // The file is read on the first call only; later calls return the same list whatever name they
    // pass, until FreeOptionSets.
    if (!g_optionSets) {
        g_optionSets = std::make_unique<cStyleSheets>();
        cWorkspace store;
        try {
            store.LoadFile(file);
        } catch (const std::exception&) {
            // A missing option-set file gives no sets.
        }
        g_optionSets->ReadOptionSets(store);
    }
    return g_optionSets.get();
}

void SaveOptionSets(const cStyleSheets& list, const std::string& file) {
    // A fresh store, because WriteOptionRecord skips a record whose section already exists and
    // would leave old values there.
    cWorkspace store;
    list.WriteOptionSets(store);
    store.StoreFile(file);
}

void FreeOptionSets() { g_optionSets.reset(); }

// On success the record holds no values of its own and shows the set's. False means that no set
// has this name, or that the set itself builds on nodeRecord, which SetBasis refuses. If
// nodeRecord is the set, nothing changes.
bool ApplyOptionSet(cStyleSheets& list, cStyleSheet* nodeRecord, const std::string& setName) {
    cStyleSheet* set = list.FindRecord(setName);
    if (!set) return false;
    if (nodeRecord && nodeRecord != set) {
        nodeRecord->Reset();
        if (!nodeRecord->SetBasis(set)) return false;
    }
    return true;
}

cStyleSheet* SaveOptionSetAs(cStyleSheets& list, const std::string& name, const std::string& baseName,
                             const cStyleSheet& currentValues, const std::string& file) {
    cStyleSheet* rec = list.NewRecord();
    rec->SetName(name);
    // CopyFrom first stores the values flat, then SetBasis drops those the base gives too. The
    // other way round, SetValue would store the inherited ones again.
    rec->CopyFrom(currentValues);
    if (!baseName.empty()) {
        if (cStyleSheet* base = list.FindRecord(baseName)) rec->SetBasis(base);
    }
    // WriteOptionSets skips open records, so this must come before the save.
    rec->SetOpen(false);
    rec->SetHidden(false);
    list.Names().push_back(name);
    SaveOptionSets(list, file);
    return rec;
}

}  // namespace zoltwin
