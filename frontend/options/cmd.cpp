/*
 * Turns option values into the translator's argument vector. SetOptionById and SetStringOption
 * store a value in the object of its slot, which also supplies its switch text;
 * SOptionVectors::CollectSwitches then gathers the texts of slots away from their defaults, and
 * SCommandMngr appends them to the vector that SCommand owns. RebuildCommand drops the old vector
 * and puts the executable first, so arguments outside the switch slots, such as a source file,
 * have to be added after it and before Run. PreviewText formats the same vector for display.
 */
#include "options/cmd.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

#include "run/procthrd.h"

namespace zoltwin {

namespace {

char* copyText(const char* text) {
    std::size_t n = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[n];
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

}  // namespace

// A toggle may have no off text: then value 0 gives no switch at all. Values other than 0 and 1
// give none either; SetOptionById passes on only 0 or 1.
std::optional<std::string> SToggleOption::SwitchText() const {
    if (m_value == 0) return m_off;
    if (m_value == 1) return m_on;
    return std::nullopt;
}

// The text is built even for the default value; CollectSwitches leaves it out by asking IsDefault.
// For slot 53, SetInteger(5) gives "-ZINDDO=5", while SetInteger(3) equals the default and adds
// nothing to the command line.
bool SIntegerOption::SetInteger(int n) {
    m_value = n;
    if (!m_prefix) return false;
    m_text = *m_prefix + std::to_string(n);
    return true;
}

bool SCharOption::SetChar(char c) {
    m_value = c;
    if (!m_prefix) return false;
    m_text = *m_prefix + std::string(1, c);
    return true;
}

// The pair counts as default only when both numbers do, so changing one of them sends both: (10,
// 5) on slot 50 gives "-ZRENUMB=10:5".
bool SIntColonIntOption::SetIntPair(int a, int b) {
    m_a = a;
    m_b = b;
    if (!m_prefix) return false;
    m_text = *m_prefix + std::to_string(a) + ":" + std::to_string(b);
    return true;
}

bool SLRColonIntOption::SetIntPair(int column, int code) {
    m_a = column;
    m_b = code;
    if (!m_prefix) return false;
    switch (code) {
    case 0:
        // Code 0 ignores the column, and storing 0 keeps the pair in step with the text: whatever
        // column came in, slot 51 gives "-ZLABELS=0:L".
        m_a = 0;
        m_text = *m_prefix + "0:L";
        return true;
    case 1:
        m_text = *m_prefix + std::to_string(column) + ":L";
        return true;
    case 2:
        m_text = *m_prefix + std::to_string(column) + ":R";
        return true;
    default:
        m_text.reset();
        return false;
    }
}

// This class keeps the base IsDefault, which always returns false, so a missing text is what keeps
// the slot off the command line. A present but empty text is different from none: on slot 87 it
// gives the bare prefix "-l".
bool SStringNullDefaultOption::SetString(const std::optional<std::string>& text) {
    if (!text) {
        m_text.reset();
        return true;
    }
    if (!m_prefix) return false;
    m_text = *m_prefix + *text;
    return true;
}

const std::vector<SwitchSlot>& SwitchSlotTable() {
    using K = SlotKind;
    // Row n must describe slot n, without gaps, because SetOptionById reads row id - 1. A toggle's
    // def decides which side is silent: slot 1 starts at 1, so only "-yd" can be sent, while slot
    // 6 starts at 0 and only "-xi" can. The other defaults likewise have to match what the
    // translator assumes by itself, since a value equal to its default is not sent.
    static const std::vector<SwitchSlot> table = {
        {1, K::Toggle, "-xd", "-yd", 1, 0},   {2, K::Toggle, "-xe", "-ye", 1, 0},
        {3, K::Toggle, "-xf", "-yf", 1, 0},   {4, K::Toggle, "-xg", "-yg", 1, 0},
        {5, K::Toggle, "-xh", "-yh", 1, 0},   {6, K::Toggle, "-xi", "-yi", 0, 0},
        {7, K::Toggle, "-xj", "-yj", 0, 0},   {8, K::Toggle, "-xk", "-yk", 1, 0},
        {9, K::Toggle, "-xl", "-yl", 1, 0},   {10, K::Toggle, "-xm", "-ym", 1, 0},
        {11, K::Toggle, "-xp", "-yp", 1, 0},  {12, K::Toggle, "-xr", "-yr", 0, 0},
        {13, K::Toggle, "-xs", "-ys", 1, 0},  {14, K::Toggle, "-xt", "-yt", 1, 0},
        {15, K::Toggle, "-xv", "-yv", 1, 0},  {16, K::Toggle, "-xx", "-yx", 1, 0},
        {17, K::Toggle, "-x1", "-y1", 0, 0},  {18, K::Toggle, "-x2", "-y2", 1, 0},
        {19, K::Toggle, "-xn", "-yn", 0, 0},  {20, K::Toggle, "-xa", "-ya", 0, 0},
        {21, K::Toggle, "-xb", "-yb", 1, 0},  {22, K::Toggle, "-xc", "-yc", 0, 0},
        {23, K::Toggle, "-ra", "-na", 1, 0},  {24, K::Toggle, "-rb", "-nb", 0, 0},
        {25, K::Toggle, "-rc", "-nc", 1, 0},  {26, K::Toggle, "-rd", "-nd", 0, 0},
        {27, K::Toggle, "-re", "-ne", 1, 0},  {28, K::Toggle, "-rf", "-nf", 0, 0},
        {29, K::Toggle, "-rg", "-ng", 0, 0},  {30, K::Toggle, "-rh", "-nh", 0, 0},
        {31, K::Toggle, "-ri", "-ni", 0, 0},  {32, K::Toggle, "-rj", "-nj", 0, 0},
        {33, K::Toggle, "-rk", "-nk", 0, 0},  {34, K::Toggle, "-rl", "-nl", 0, 0},
        {35, K::Toggle, "-rm", "-nm", 1, 0},  {36, K::Toggle, "-rn", "-nn", 0, 0},
        {37, K::Toggle, "-ro", "-no", 0, 0},  {38, K::Toggle, "-rp", "-np", 1, 0},
        {39, K::Toggle, "-rq", "-nq", 1, 0},  {40, K::Toggle, "-rr", "-nr", 0, 0},
        {41, K::Toggle, "-rs", "-ns", 0, 0},  {42, K::Toggle, "-rt", "-nt", 0, 0},
        {43, K::Toggle, "-ru", "-nu", 0, 0},  {44, K::Toggle, "-rv", "-nv", 0, 0},
        {45, K::Toggle, "-rw", "-nw", 0, 0},  {46, K::Toggle, "-rx", "-nx", 0, 0},
        {47, K::Toggle, "-rz", "-nz", 1, 0},  {48, K::Toggle, "-r1", "-n1", 1, 0},
        {49, K::Toggle, "-r2", "-n2", 0, 0},
        {50, K::Pair, "-ZRENUMB=", nullptr, 0, 0},
        {51, K::LabelPair, "-ZLABELS=", nullptr, 5, 2},
        {52, K::Pair, "-ZFORMAT=", nullptr, 0, 0},
        {53, K::Integer, "-ZINDDO=", nullptr, 3, 0},
        {54, K::Integer, "-ZINDIF=", nullptr, 3, 0},
        {55, K::Integer, "-ZINDWH=", nullptr, 3, 0},
        {56, K::Integer, "-ZINDCN=", nullptr, 3, 0},
        {57, K::Integer, "-ZINDAL=", nullptr, 3, 0},
        {58, K::Integer, "-ZLSTCOL=", nullptr, 31, 0},
        {59, K::Integer, "-ZILCCOL=", nullptr, 50, 0},
        {60, K::Char, "-ZCONCHR=", nullptr, '0', 0},
        {61, K::Integer, "-Zolen=", nullptr, 132, 0},
        {62, K::Toggle, "-pb", "-qb", 1, 0},  {63, K::Toggle, "-pc", "-qc", 1, 0},
        {64, K::Toggle, "-pd", "-qd", 0, 0},  {65, K::Toggle, "-pe", "-qe", 1, 0},
        {66, K::Toggle, "-pf", "-qf", 1, 0},  {67, K::Toggle, "-pg", "-qg", 1, 0},
        {68, K::Toggle, "-ph", "-qh", 1, 0},  {69, K::Toggle, "-pi", "-qi", 1, 0},
        {70, K::Toggle, "-pl", "-ql", 0, 0},  {71, K::Toggle, "-pm", "-qm", 0, 0},
        {72, K::Toggle, "-pn", "-qn", 1, 0},  {73, K::Toggle, "-po", "-qo", 0, 0},
        {74, K::Toggle, "-pp", "-qp", 1, 0},  {75, K::Toggle, "-pr", "-qr", 1, 0},
        {76, K::Toggle, "-ps", "-qs", 0, 0},  {77, K::Toggle, "-pt", "-qt", 1, 0},
        {78, K::Toggle, "-pu", "-qu", 1, 0},  {79, K::Toggle, "-pv", "-qv", 0, 0},
        {80, K::Toggle, "-pw", "-qw", 1, 0},  {81, K::Toggle, "-py", "-qy", 1, 0},
        {82, K::Toggle, "-pz", "-qz", 1, 0},
        {83, K::Toggle, "-f90type", nullptr, 0, 0},
        {84, K::Toggle, "-xz", "-yz", 0, 0},
        {85, K::Integer, "-Ppage", nullptr, 31, 0},
        {86, K::Toggle, "-t", nullptr, 1, 0},
        {87, K::String, "-l", nullptr, 0, 0},
        {88, K::String, "", nullptr, 0, 0},
    };
    return table;
}

SOptionArray::SOptionArray() {
    for (const SwitchSlot& s : SwitchSlotTable()) {
        auto id = static_cast<std::uint8_t>(s.slot);
        SOption* o = nullptr;
        switch (s.kind) {
        case SlotKind::Toggle:
            o = new SToggleOption(id, s.def, s.text,
                                  s.offText ? std::optional<std::string>(s.offText) : std::nullopt);
            break;
        case SlotKind::Integer: o = new SIntegerOption(id, s.def, std::string(s.text)); break;
        case SlotKind::Char: o = new SCharOption(id, static_cast<char>(s.def), std::string(s.text)); break;
        case SlotKind::Pair: o = new SIntColonIntOption(id, s.def, s.def2, std::string(s.text)); break;
        case SlotKind::LabelPair: o = new SLRColonIntOption(id, s.def, s.def2, std::string(s.text)); break;
        case SlotKind::String: o = new SStringNullDefaultOption(id, std::string(s.text)); break;
        }
        // The array owns the object until the destructor deletes it. Entry 0 stays null, so slot
        // numbers index the array directly.
        m_slots[s.slot] = o;
    }
}

SOptionArray::~SOptionArray() {
    for (SOption*& o : m_slots) {
        delete o;
        o = nullptr;
    }
}

SOption* SOptionArray::Slot(int slot) const {
    if (slot < 1 || slot > kSwitchSlots) return nullptr;
    return m_slots[slot];
}

// Covers slots 1 to 86; the two text slots, 87 and 88, go through SetStringOption. second matters
// only for the pair kinds. For example, (51, 10, 1) reaches SLRColonIntOption and gives
// "-ZLABELS=10:L", and (60, 42, 0) stores the character with code 42, '*'.
bool SOptionArray::SetOptionById(int id, int value, int second) {
    if (id < 1 || id > 86) return false;
    SOption* o = m_slots[id];
    const SwitchSlot& slot = SwitchSlotTable()[static_cast<std::size_t>(id - 1)];
    switch (slot.kind) {
    case SlotKind::Toggle: return o->SetToggle(value != 0 ? 1 : 0);
    case SlotKind::Integer: return o->SetInteger(value);
    case SlotKind::Char: return o->SetChar(static_cast<char>(value & 0xFF));
    case SlotKind::Pair:
    case SlotKind::LabelPair: return o->SetIntPair(value, second);
    case SlotKind::String: return false;
    }
    return false;
}

bool SOptionArray::SetStringOption(int which, const std::optional<std::string>& text) {
    if (which != kSlotListing && which != kSlotOther) return false;
    return m_slots[which]->SetString(text);
}

// Fills two parallel vectors in slot order: entry i of the ids names the slot that produced text
// i. Both are rebuilt from scratch, so they show the options as they were at the last call.
void SOptionVectors::CollectSwitches() {
    mpp_szOption.clear();
    mp_optid.clear();
    for (int slot = 1; slot <= kSwitchSlots; ++slot) {
        SOption* o = m_slots[slot];
        if (!o || o->IsDefault()) continue;
        std::optional<std::string> text = o->SwitchText();
        if (!text) continue;
        if (static_cast<int>(mpp_szOption.size()) >= kCapacity) break;
        mpp_szOption.push_back(*text);
        mp_optid.push_back(o->GetId());
    }
}

std::string SOptionVectors::DisplayStrings() const {
    std::ostringstream out;
    for (std::size_t i = 0; i < mpp_szOption.size(); ++i)
        out << "SOptionVectors::DisplayStrings: mpp_szOption[" << i << "] = " << mpp_szOption[i] << "\n";
    return out.str();
}

std::string SOptionVectors::DisplayTokens() const {
    std::ostringstream out;
    for (std::size_t i = 0; i < mp_optid.size(); ++i)
        out << "SOptionVectors::DisplayTokens: mp_optid[" << i << "] = " << static_cast<int>(mp_optid[i]) << "\n";
    return out.str();
}

SCommand::~SCommand() { ClearArguments(); }

int SCommand::AddArgument(const char* text, int id) {
    if (!text) return -1;
    // The new text and the closing null both need room. The first call always allocates, since 0 -
    // 2 < 0 + 1; with 255 entries, 253 < m_nArg + 1 first holds at 253 stored arguments, and the
    // vector grows to 510.
    if (m_nAvail - 2 < m_nArg + 1) {
        int grown = m_nAvail + m_eBlockSize;
        char** texts = new (std::nothrow) char*[static_cast<std::size_t>(grown)];
        int* ids = new (std::nothrow) int[static_cast<std::size_t>(grown)];
        if (!texts || !ids) {
            delete[] texts;
            delete[] ids;
            return -1;
        }
        for (int i = 0; i < grown; ++i) {
            texts[i] = i < m_nArg ? mpp_szArgv[i] : nullptr;
            ids[i] = i < m_nArg ? mp_iArgTok[i] : 0;
        }
        // Only the old arrays go; the strings now belong to the new one. Nothing was touched
        // before both allocations succeeded, so a failure above leaves the vector as it was.
        delete[] mpp_szArgv;
        delete[] mp_iArgTok;
        mpp_szArgv = texts;
        mp_iArgTok = ids;
        m_nAvail = grown;
    }
    char* copy = copyText(text);
    if (!copy) return -1;
    mpp_szArgv[m_nArg] = copy;
    mp_iArgTok[m_nArg] = id;
    ++m_nArg;
    mpp_szArgv[m_nArg] = nullptr;
    return 0;
}

int SCommand::AddArguments(const char* const* texts, const int* ids, int n) {
    if (!texts || !ids || n <= 0) return 0;
    int added = 0;
    for (int i = 0; i < n; ++i)
        if (AddArgument(texts[i], ids[i]) == 0) ++added;
    return added;
}

// Back to the state of a new object: Argv() is null again and pointers obtained from Arg are dead.
// A second call does nothing, since m_nArg is 0 and deleting null is harmless.
void SCommand::ClearArguments() {
    for (int i = 0; i < m_nArg; ++i) delete[] mpp_szArgv[i];
    delete[] mpp_szArgv;
    delete[] mp_iArgTok;
    mpp_szArgv = nullptr;
    mp_iArgTok = nullptr;
    m_nArg = 0;
    m_nAvail = 0;
}

const char* SCommand::Arg(int i) const {
    if (i < 0 || i >= m_nArg) return nullptr;
    return mpp_szArgv[i];
}

int SCommand::ArgId(int i) const {
    if (i < 0 || i >= m_nArg) return 0;
    return mp_iArgTok[i];
}

int SCommand::Run(TProcRunner& runner, IRunSink* sink, const std::string& workdir) const {
    return runner.ProcStart(m_nArg, mpp_szArgv, sink, workdir);
}

bool SExecutable::Set(const std::string& path) {
    if (m_path) return false;
    m_path = path;
    return true;
}

bool SCommandMngr::RebuildCommand() {
    // Checked before clearing, so a call without an executable keeps the current vector.
    if (!m_exe.Path()) return false;
    ClearArguments();
    if (AddArgument(m_exe.Path()->c_str(), kArgIdExecutable) != 0) return false;
    return CollectSwitches();
}

// Appends to the vector without clearing it, so a call outside RebuildCommand would repeat
// switches that are already there. False means some word could not be added; the others stay in.
bool SCommandMngr::CollectSwitches() {
    m_vectors.CollectSwitches();
    const std::vector<std::string>& texts = m_vectors.Texts();
    const std::vector<std::uint8_t>& ids = m_vectors.Ids();
    if (texts.empty()) return true;
    // The free options text becomes separate words and never one shell string.
    std::vector<std::string> words;
    std::vector<int> wordIds;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (ids[i] == kSlotOther) {
            for (std::string& w : SplitOptionText(texts[i])) {
                words.push_back(std::move(w));
                wordIds.push_back(kSlotOther);
            }
        } else {
            words.push_back(texts[i]);
            wordIds.push_back(ids[i]);
        }
    }
    if (words.empty()) return true;
    std::vector<const char*> ptrs;
    // Pointers are taken only once words is complete; a further push_back could move the strings
    // and leave them dangling. They need to last just for AddArguments, which copies each text.
    for (const std::string& w : words) ptrs.push_back(w.c_str());
    int n = static_cast<int>(ptrs.size());
    return AddArguments(ptrs.data(), wordIds.data(), n) == n;
}

const std::string& SCommandMngr::PreviewText(const char* prefix, const char* name) {
    m_preview.clear();
    if (prefix) {
        m_preview += prefix;
        m_preview += ' ';
    }
    int first = 1;
    if (name) {
        m_preview += name;
        m_preview += ' ';
    } else if (Count() > 0) {
        m_preview += Arg(0);
        m_preview += ' ';
    }
    for (int i = first; i < Count(); ++i) {
        std::string arg = Arg(i);
        // A source file is always quoted, other arguments only when empty or holding a blank or
        // tab. Each piece ends with a blank, so the result does too: zoltx -ZINDDO=5 "main.f" and
        // one blank.
        bool quote = ArgId(i) == kArgIdSource || arg.empty() ||
                     arg.find_first_of(" \t") != std::string::npos;
        if (quote) m_preview += '"' + arg + '"';
        else m_preview += arg;
        m_preview += ' ';
    }
    return m_preview;
}

std::optional<std::string> JoinCommandLine(const char* const* texts, int n) {
    if (!texts || n <= 0) return std::nullopt;
    std::string line;
    bool first = true;
    for (int i = 0; i < n; ++i) {
        if (!texts[i]) continue;
        if (!first) line += ' ';
        line += texts[i];
        first = false;
    }
    return line;
}

// Quotes toggle a state and do not end a word, so -l"my file" becomes the one word -lmy file.
// inWord is kept apart from the text so that "" counts as a word; a quote left open runs to the
// end and its word is still returned.
std::vector<std::string> SplitOptionText(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace zoltwin
