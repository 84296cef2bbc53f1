// Plain text files as the driver reads them: one record per line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zolt {

// Reads the next line of f into line, without its line feed. False at the
// end of the file (nothing read) or on a read error, which sets error.
bool readTextLine(std::FILE* f, std::string& line, bool& error);

// A file of that name exists and is not a directory.
bool fileExists(const std::string& name);

// Opens an existing file that is not a directory for reading; nullptr when
// that fails.
std::FILE* openForReading(const std::string& name);

// Text up to its last non-blank character.
std::string trimRight(std::string_view text);

// Text up to its first blank.
std::string upToFirstBlank(std::string_view text);

}  // namespace zolt
