// Letter case of names, keywords and file names: ASCII letters only, as
// the C locale has it.
#pragma once

#include <string>
#include <string_view>

namespace zolt {

// The character in upper case.
constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The character in lower case.
constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text in upper case.
inline std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperAscii(c);
    return out;
}

}  // namespace zolt
