// Switch model of the translator's command line: one object per translator
// switch, the collection of the switches away from their defaults, and the
// argument vector handed to the runner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zoltwin {

class TProcRunner;
class IRunSink;

// Number of switch slots and the argument ids of the non-switch arguments.
inline constexpr int kSwitchSlots = 88;
inline constexpr int kArgIdExecutable = 96;
inline constexpr int kArgIdSource = 91;
inline constexpr int kSlotListing = 87;
inline constexpr int kSlotOther = 88;

// The name the preview shows for the translator.
inline constexpr const char* kPreviewName = "zoltx";

class SOption {
public:
    explicit SOption(std::uint8_t id) : m_id(id) {}
    virtual ~SOption() = default;
    SOption(const SOption&) = delete;
    SOption& operator=(const SOption&) = delete;

    virtual std::uint8_t GetId() const { return m_id; }
    virtual bool SetToggle(int) { return false; }
    virtual bool SetInteger(int) { return false; }
    virtual bool SetChar(char) { return false; }
    virtual bool SetIntPair(int, int) { return false; }
    virtual bool SetString(const std::optional<std::string>&) { return false; }
    virtual bool HasString() const { return false; }
    virtual bool IsDefault() const { return false; }
    virtual std::optional<std::string> SwitchText() const { return std::nullopt; }

private:
    std::uint8_t m_id;
};

class SToggleOption : public SOption {
public:
    SToggleOption(std::uint8_t id, int defaultValue, std::string onText,
                  std::optional<std::string> offText)
        : SOption(id), m_value(static_cast<std::uint8_t>(defaultValue)),
          m_default(static_cast<std::uint8_t>(defaultValue)), m_on(std::move(onText)),
          m_off(std::move(offText)) {}
    bool SetToggle(int value) override {
        m_value = static_cast<std::uint8_t>(value);
        return true;
    }
    bool IsDefault() const override { return m_value == m_default; }
    std::optional<std::string> SwitchText() const override;
    virtual void Flip() { m_value = m_value ? 0 : 1; }
    int Value() const { return m_value; }

private:
    std::uint8_t m_value;
    std::uint8_t m_default;
    std::string m_on;
    std::optional<std::string> m_off;
};

class SIntegerOption : public SOption {
public:
    SIntegerOption(std::uint8_t id, int defaultValue, std::optional<std::string> prefix)
        : SOption(id), m_value(defaultValue), m_default(defaultValue), m_prefix(std::move(prefix)) {}
    bool SetInteger(int n) override;
    bool IsDefault() const override { return m_value == m_default; }
    std::optional<std::string> SwitchText() const override { return m_text; }

private:
    int m_value;
    int m_default;
    std::optional<std::string> m_prefix;
    std::optional<std::string> m_text;
};

class SCharOption : public SOption {
public:
    SCharOption(std::uint8_t id, char defaultValue, std::optional<std::string> prefix)
        : SOption(id), m_value(defaultValue), m_default(defaultValue), m_prefix(std::move(prefix)) {}
    bool SetChar(char c) override;
    bool IsDefault() const override { return m_value == m_default; }
    std::optional<std::string> SwitchText() const override { return m_text; }

private:
    char m_value;
    char m_default;
    std::optional<std::string> m_prefix;
    std::optional<std::string> m_text;
};

class SIntColonIntOption : public SOption {
public:
    SIntColonIntOption(std::uint8_t id, int defA, int defB, std::optional<std::string> prefix)
        : SOption(id), m_a(defA), m_b(defB), m_defA(defA), m_defB(defB),
          m_prefix(std::move(prefix)) {}
    bool SetIntPair(int a, int b) override;
    bool IsDefault() const override { return m_a == m_defA && m_b == m_defB; }
    std::optional<std::string> SwitchText() const override { return m_text; }

protected:
    int m_a, m_b;
    int m_defA, m_defB;
    std::optional<std::string> m_prefix;
    std::optional<std::string> m_text;
};

// Label column with a justification code: 0 none, 1 left, 2 right.
class SLRColonIntOption : public SIntColonIntOption {
public:
    using SIntColonIntOption::SIntColonIntOption;
    bool SetIntPair(int column, int code) override;
};

class SStringNullDefaultOption : public SOption {
public:
    SStringNullDefaultOption(std::uint8_t id, std::optional<std::string> prefix)
        : SOption(id), m_prefix(std::move(prefix)) {}
    bool SetString(const std::optional<std::string>& text) override;
    bool HasString() const override { return m_text.has_value(); }
    std::optional<std::string> SwitchText() const override { return m_text; }

private:
    std::optional<std::string> m_prefix;
    std::optional<std::string> m_text;
};

// Kind letters of the slot table.
enum class SlotKind : char { Toggle = 'T', Integer = 'I', Char = 'C', Pair = 'P', LabelPair = 'L', String = 'S' };

struct SwitchSlot {
    int slot;
    SlotKind kind;
    const char* text;     // on text, or prefix
    const char* offText;  // toggles only; null when the switch has no off text
    int def;              // toggle or integer default, first of a pair, character
    int def2;             // second of a pair
};

// The 88 switch slots in slot order.
const std::vector<SwitchSlot>& SwitchSlotTable();

class SOptionArray {
public:
    SOptionArray();
    virtual ~SOptionArray();
    SOptionArray(const SOptionArray&) = delete;
    SOptionArray& operator=(const SOptionArray&) = delete;

    virtual bool SetOptionById(int id, int value, int second);
    virtual bool SetStringOption(int which, const std::optional<std::string>& text);

    SOption* Slot(int slot) const;

protected:
    SOption* m_slots[kSwitchSlots + 1] = {};
};

class SOptionVectors : public SOptionArray {
public:
    static constexpr int kCapacity = kSwitchSlots + 1;

    virtual void CollectSwitches();
    virtual std::string DisplayStrings() const;
    virtual std::string DisplayTokens() const;
    virtual const std::vector<std::string>& Texts() const { return mpp_szOption; }
    virtual const std::vector<std::uint8_t>& Ids() const { return mp_optid; }
    int Count() const { return static_cast<int>(mpp_szOption.size()); }

private:
    std::vector<std::string> mpp_szOption;
    std::vector<std::uint8_t> mp_optid;
};

// Argument vector: owned private copies, always followed by a null entry,
// grown in blocks of 255 entries.
class SCommand {
public:
    static constexpr int m_eBlockSize = 255;

    SCommand() = default;
    virtual ~SCommand();
    SCommand(const SCommand&) = delete;
    SCommand& operator=(const SCommand&) = delete;

    int AddArgument(const char* text, int id);
    int AddArguments(const char* const* texts, const int* ids, int n);
    void ClearArguments();

    int Count() const { return m_nArg; }
    int Capacity() const { return m_nAvail; }
    // The text of argument i; null at the end of the vector and beyond.
    const char* Arg(int i) const;
    int ArgId(int i) const;
    char* const* Argv() const { return mpp_szArgv; }

    // Starts the translator with this vector; 0 started, -1 failed.
    int Run(TProcRunner& runner, IRunSink* sink, const std::string& workdir) const;

private:
    char** mpp_szArgv = nullptr;
    int* mp_iArgTok = nullptr;
    int m_nArg = 0;
    int m_nAvail = 0;
};

class SExecutable {
public:
    bool Set(const std::string& path);
    const std::optional<std::string>& Path() const { return m_path; }

private:
    std::optional<std::string> m_path;
};

class SCommandMngr : public SCommand {
public:
    bool SetOptionById(int id, int value, int second) { return m_vectors.SetOptionById(id, value, second); }
    bool SetStringOption(int which, const std::optional<std::string>& text) {
        return m_vectors.SetStringOption(which, text);
    }
    bool SetExecutable(const std::string& path) { return m_exe.Set(path); }
    bool RebuildCommand();
    bool CollectSwitches();
    const std::string& PreviewText(const char* prefix, const char* name);
    const std::string& Preview() const { return m_preview; }

    SOptionVectors& Vectors() { return m_vectors; }
    SCommand& Command() { return *this; }

private:
    SOptionVectors m_vectors;
    SExecutable m_exe;
    std::string m_preview;
};

// Joins the texts with single blanks, skipping missing ones (display only).
std::optional<std::string> JoinCommandLine(const char* const* texts, int n);

// Splits the free options text into words: blanks and tabs separate words
// outside double quotes; the quotes themselves are dropped, and a quoted empty
// text gives an empty word.
std::vector<std::string> SplitOptionText(const std::string& text);

}  // namespace zoltwin
