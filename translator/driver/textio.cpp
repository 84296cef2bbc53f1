/*
 * Reads text files for the driver one line at a time and trims blanks from record text.
 * openForReading relies on fileExists to turn away directories and empty names before fopen. Lines
 * then come from readTextLine until it returns false.
 */
#include "driver/textio.h"

#include <sys/stat.h>

namespace zolt {

bool readTextLine(std::FILE* f, std::string& line, bool& error) {
    line.clear();
    error = false;
    if (f == nullptr) return false;
    bool any = false;
    for (;;) {
        int c = std::fgetc(f);
        // EOF stands for both the end and a failure, so ferror tells them apart. A last line
        // without a line feed still counts, because any is set.
        if (c == EOF) {
            if (std::ferror(f)) {
                error = true;
                return false;
            }
            return any;
        }
        any = true;
        if (c == '\n') {
            // Text files from DOS end their lines with CR LF.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

bool fileExists(const std::string& name) {
    struct stat st {};
    return !name.empty() && ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::FILE* openForReading(const std::string& name) {
    if (!fileExists(name)) return nullptr;
    return std::fopen(name.c_str(), "r");
}

std::string trimRight(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    // Only the space character is trimmed; tabs stay. Text of blanks alone gives an empty string.
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string upToFirstBlank(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

}  // namespace zolt
