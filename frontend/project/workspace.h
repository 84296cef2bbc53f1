// Key-file store: named sections of key=value lines, kept in file order.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace zoltwin {

class cWorkspace {
public:
    struct Section {
        std::string header;  // "[" + name + "]" as read
        std::vector<std::string> lines;
    };

    cWorkspace() = default;
    virtual ~cWorkspace() = default;

    // Reads the file unless the store already holds one; throws ZoltwinError
    // when the file cannot be read.
    void LoadFile(const std::string& path);
    // Writes every section (when a path is given); throws ZoltwinError when
    // the file cannot be written.
    void StoreFile(const std::string& path);
    void Unload();
    void DeleteSections();

    Section* FindSection(const std::string& name, bool create);
    bool HasSection(const std::string& name) const;

    std::string ReadKeyString(const std::string& section, const std::string& key,
                              const std::string& def) const;
    int ReadKeyInteger(const std::string& section, const std::string& key, int def) const;
    // True when the section holds a line of that key, whatever its value.
    bool HasKey(const std::string& section, const std::string& key) const;
    void WriteKeyString(const std::string& section, const std::string& key, const std::string& value);
    void WriteKeyInteger(const std::string& section, const std::string& key, int value);
    std::string ReadKeyIndexed(const std::string& section, const std::string& key, int index,
                               const std::string& def) const;
    void WriteKeyIndexed(const std::string& section, const std::string& key, int index,
                         const std::string& value);

    const std::string& FileName() const { return m_fileName; }
    bool Loaded() const { return m_loaded != 0; }
    const std::list<Section>& Sections() const { return m_sections; }

private:
    const Section* findSection(const std::string& name) const;
    static const std::string* findValue(const Section& s, const std::string& key);

    std::string m_fileName;
    std::uint8_t m_loaded = 0;
    std::list<Section> m_sections;
};

// Trims blanks, tabs and line ends at both sides.
std::string TrimText(const std::string& s);
std::string OneLine(const std::string& s);
bool EqualNoCase(const std::string& a, const std::string& b);
// Parses a whole decimal integer (with optional sign, blanks around).
bool ParseInteger(const std::string& text, int& value);

}  // namespace zoltwin
