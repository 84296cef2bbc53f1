#include "source/textio.h"

#include "core/units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace zolt {

bool readTextLine(std::FILE* f, std::string& line, bool& error, std::size_t keep) {
    line.clear();
    error = false;
    if (f == nullptr) return false;
    // One more than kept, so that a CR before the line feed is seen; the
    // rest of a longer line is read and dropped.
    line.resize(keep + 1);
    char* const out = line.data();
    std::size_t n = 0;
    bool any = false;
    for (;;) {
        // The file is the reader's alone: no lock per character.
        const int c = getc_unlocked(f);
        if (c == EOF) {
            line.resize(n);
            if (std::ferror(f)) {
                error = true;
                return false;
            }
            if (line.size() > keep) line.resize(keep);
            return any;
        }
        any = true;
        if (c == '\n') break;
        if (n <= keep) out[n++] = static_cast<char>(c);
    }
    line.resize(n);
    // Text files from DOS end their lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > keep) line.resize(keep);
    return true;
}

bool fileExists(const std::string& name) {
    const PathStatus s = statPath(name);
    return s.found && !s.directory;
}

std::FILE* openForReading(const std::string& name) {
    if (name.empty()) return nullptr;
    // Opened without waiting (a FIFO would block), then checked.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "r");
    if (f == nullptr) ::close(fd);
    return f;
}

bool readWholeFile(const std::string& name, std::string& text) {
    text.clear();
    std::FILE* f = openForReading(name);
    if (f == nullptr) return false;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return true;
}

std::string trimRight(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string upToFirstBlank(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

}  // namespace zolt
