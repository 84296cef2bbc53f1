#include "project/workspace.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "common/errorbox.h"

namespace zoltwin {

std::string TrimText(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// A key, value or section name stays on its line.
std::string OneLine(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ParseInteger(const std::string& text, int& value) {
    std::string t = TrimText(text);
    if (t.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

void cWorkspace::LoadFile(const std::string& path) {
    m_fileName = path;
    if (m_loaded) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ZoltwinError("Cannot open file \"" + path + "\". " + SystemErrorText(errno));
    Section* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        line = TrimText(line);
        if (!line.empty() && line[0] == '[') {
            m_sections.push_back(Section{line, {}});
            current = &m_sections.back();
        } else if (current) {
            current->lines.push_back(line);
        }
    }
    m_loaded = 1;
}

void cWorkspace::StoreFile(const std::string& path) {
    if (!path.empty()) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) throw ZoltwinError("Cannot create file \"" + path + "\". " + SystemErrorText(errno));
        for (const Section& s : m_sections) {
            out << s.header << "\n";
            for (const std::string& l : s.lines) out << l << "\n";
        }
        out.flush();
        if (!out) throw ZoltwinError("Cannot write file \"" + path + "\".");
    }
    m_fileName = path;
    m_loaded = 0;
}

void cWorkspace::Unload() {
    m_sections.clear();
    m_loaded = 0;
    m_fileName.clear();
}

void cWorkspace::DeleteSections() { m_sections.clear(); }

const cWorkspace::Section* cWorkspace::findSection(const std::string& name) const {
    std::string header = "[" + OneLine(name) + "]";
    for (const Section& s : m_sections)
        if (s.header == header) return &s;
    return nullptr;
}

cWorkspace::Section* cWorkspace::FindSection(const std::string& name, bool create) {
    std::string header = "[" + OneLine(name) + "]";
    for (Section& s : m_sections)
        if (s.header == header) return &s;
    if (!create) return nullptr;
    m_sections.push_back(Section{header, {}});
    m_loaded = 1;
    return &m_sections.back();
}

bool cWorkspace::HasSection(const std::string& name) const { return findSection(name) != nullptr; }

const std::string* cWorkspace::findValue(const Section& s, const std::string& key) {
    for (const std::string& l : s.lines) {
        std::size_t eq = l.find('=');
        if (eq == std::string::npos) continue;
        if (EqualNoCase(l.substr(0, eq), key)) return &l;
    }
    return nullptr;
}

bool cWorkspace::HasKey(const std::string& section, const std::string& key) const {
    const Section* s = findSection(section);
    return s && findValue(*s, key) != nullptr;
}

std::string cWorkspace::ReadKeyString(const std::string& section, const std::string& key,
                                      const std::string& def) const {
    const Section* s = findSection(section);
    if (!s) return std::string();
    const std::string* line = findValue(*s, key);
    if (!line) return def;
    std::string value = line->substr(line->find('=') + 1);
    return value.empty() ? def : value;
}

int cWorkspace::ReadKeyInteger(const std::string& section, const std::string& key, int def) const {
    std::string text = ReadKeyString(section, key, std::string());
    if (text.empty()) return def;
    int v = 0;
    return ParseInteger(text, v) ? v : def;
}

void cWorkspace::WriteKeyString(const std::string& section, const std::string& key, const std::string& value) {
    Section* s = FindSection(section, true);
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        std::size_t eq = it->find('=');
        if (eq != std::string::npos && EqualNoCase(it->substr(0, eq), key)) {
            s->lines.erase(it);
            break;
        }
    }
    s->lines.push_back(OneLine(key) + "=" + OneLine(value));
}

void cWorkspace::WriteKeyInteger(const std::string& section, const std::string& key, int value) {
    WriteKeyString(section, key, std::to_string(value));
}

std::string cWorkspace::ReadKeyIndexed(const std::string& section, const std::string& key, int index,
                                       const std::string& def) const {
    return ReadKeyString(section, key + std::to_string(index), def);
}

void cWorkspace::WriteKeyIndexed(const std::string& section, const std::string& key, int index,
                                 const std::string& value) {
    WriteKeyString(section, key + std::to_string(index), value);
}

}  // namespace zoltwin
