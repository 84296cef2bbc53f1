#include "source/textio.h"

#include "core/units.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zolt {

namespace {

// The characters the stream holds read ahead, without a call: the part of
// its buffer not handed out yet (glibc keeps it in the FILE, as its getc
// macro reads it). Empty where that is not known.
std::string_view bufferedText(std::FILE* f) {
#if defined(__GLIBC__)
    if (f->_IO_read_ptr < f->_IO_read_end)
        return {f->_IO_read_ptr, static_cast<std::size_t>(f->_IO_read_end - f->_IO_read_ptr)};
#else
    (void)f;
#endif
    return {};
}

// Hands out the first n characters of bufferedText.
void takeBuffered(std::FILE* f, std::size_t n) {
#if defined(__GLIBC__)
    f->_IO_read_ptr += n;
#else
    (void)f;
    (void)n;
#endif
}

}  // namespace

bool readTextLine(std::FILE* f, std::string& line, bool& error, std::size_t keep) {
    line.clear();
    error = false;
    if (f == nullptr) return false;
    // One more than kept, so that a CR before the line feed is seen; the
    // rest of a longer line is read and dropped.
    const std::size_t room = keep + 1;
    bool any = false;
    for (;;) {
        // Whole runs of buffered characters up to the line feed at once.
        if (const std::string_view ahead = bufferedText(f); !ahead.empty()) {
            any = true;
            const std::size_t feed = ahead.find('\n');
            const std::size_t run = feed == std::string_view::npos ? ahead.size() : feed;
            if (line.size() < room) line.append(ahead.data(), std::min(run, room - line.size()));
            takeBuffered(f, feed == std::string_view::npos ? run : run + 1);
            if (feed != std::string_view::npos) break;
            continue;
        }
        // The file is the reader's alone: no lock per character.
        const int c = getc_unlocked(f);
        if (c == EOF) {
            if (std::ferror(f)) {
                error = true;
                return false;
            }
            if (line.size() > keep) line.resize(keep);
            return any;
        }
        any = true;
        if (c == '\n') break;
        if (line.size() < room) line.push_back(static_cast<char>(c));
    }
    // Text files from DOS end their lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > keep) line.resize(keep);
    return true;
}

bool readTextRecordInto(std::FILE* f, char* record, bool& error, std::size_t keep, std::size_t width,
                        std::size_t& length) {
    error = false;
    if (f == nullptr) return false;
    // A line whose feed the buffer holds is copied into place at once.
    std::size_t n = 0;
    bool whole = false;
    if (const std::string_view ahead = bufferedText(f); !ahead.empty()) {
        if (const void* feed = std::memchr(ahead.data(), '\n', ahead.size()); feed != nullptr) {
            const std::size_t run = static_cast<std::size_t>(static_cast<const char*>(feed) - ahead.data());
            // The characters readTextLine keeps: one more than kept, less a
            // CR at their end, then no more than kept.
            n = std::min(run, keep + 1);
            if (n > 0 && ahead[n - 1] == '\r') --n;
            n = std::min(n, keep);
            std::memcpy(record, ahead.data(), n);
            takeBuffered(f, run + 1);
            whole = true;
        }
    }
    if (!whole) {
        // A line not whole in the buffer through the stream; the line's
        // room is kept for the next.
        static std::string line;
        if (!readTextLine(f, line, error, keep)) return false;
        n = std::min(line.size(), keep);
        std::memcpy(record, line.data(), n);
    }
    std::memset(record + n, ' ', width - n);
    length = n;
    return true;
}

bool readTextRecord(std::FILE* f, std::string& record, bool& error, std::size_t keep, std::size_t width,
                    std::size_t& length) {
    if (keep <= width) {
        if (record.size() != width) record.resize(width);
        if (readTextRecordInto(f, record.data(), error, keep, width, length)) return true;
        record.clear();
        return false;
    }
    if (!readTextLine(f, record, error, keep)) return false;
    length = std::min(record.size(), keep);
    record.resize(length);
    record.resize(std::max(width, length), ' ');
    return true;
}

bool fileExists(const std::string& name) {
    const PathStatus s = statPath(name);
    return s.found && !s.directory;
}

namespace {

// A descriptor of the regular file name, or -1. Opened without waiting (a
// FIFO would block), then checked; a regular file never blocks, so
// O_NONBLOCK changes nothing for it. st gets the file's status.
int openRegular(const std::string& name, struct stat& st) {
    if (name.empty()) return -1;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::FILE* openForReading(const std::string& name) {
    struct stat st {};
    const int fd = openRegular(name, st);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "r");
    if (f == nullptr) ::close(fd);
    return f;
}

bool readWholeFile(const std::string& name, std::string& text) {
    text.clear();
    // Read with the descriptor alone: no stream, no second status call.
    struct stat st {};
    const int fd = openRegular(name, st);
    if (fd < 0) return false;
    // Room for the file as large as it is now; read in large pieces, so
    // that most files take one read and the read that finds the end.
    if (st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
    static char piece[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        // A read error ends the text as the end of the file does.
        if (n <= 0) break;
        text.append(piece, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

WholeFileText::WholeFileText(const std::string& name) {
    struct stat st {};
    const int fd = openRegular(name, st);
    if (fd < 0) return;
    ok_ = true;
    if (st.st_size > 0) {
        mapped_ = static_cast<std::size_t>(st.st_size);
        map_ = ::mmap(nullptr, mapped_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map_ == MAP_FAILED) map_ = nullptr;
    }
    ::close(fd);
    if (map_ != nullptr) {
        text_ = std::string_view(static_cast<const char*>(map_), mapped_);
        return;
    }
    // Empty, or no mapping: read as any file is.
    ok_ = readWholeFile(name, read_);
    text_ = read_;
}

WholeFileText::~WholeFileText() {
    if (map_ != nullptr) ::munmap(map_, mapped_);
}

namespace {

struct KeptText {
    std::uint64_t asked = 0;  // the path status answer it was read under
    std::string text;
    std::FILE* stream = nullptr;  // over text, lent by borrowKeptText
    // The stream's buffer, as large as the text: one read fills it, and
    // the streams kept take no page each.
    std::unique_ptr<char[]> buffer;
    bool lent = false;  // the stream is out
    KeptText() = default;
    KeptText(const KeptText&) = delete;
    KeptText& operator=(const KeptText&) = delete;
    ~KeptText() { dropStream(); }
    // Lets go of the stream over the text (the text is about to change): a
    // stream out is closed when it comes back.
    void dropStream();
};

// A stream let go of while lent, with its buffer.
struct Orphan {
    std::FILE* stream;
    std::unique_ptr<char[]> buffer;
};

// Streams let go of while lent. Never freed, so that no exit order matters.
std::vector<Orphan>& orphanStreams() {
    static auto* orphans = new std::vector<Orphan>();
    return *orphans;
}

void KeptText::dropStream() {
    if (stream != nullptr && lent) orphanStreams().push_back(Orphan{stream, std::move(buffer)});
    else if (stream != nullptr) std::fclose(stream);
    stream = nullptr;
    buffer.reset();
    lent = false;
}

std::unordered_map<std::string, KeptText>& keptTexts() {
    static std::unordered_map<std::string, KeptText> kept;
    return kept;
}

// The text of name as kept, read again when its status was asked anew;
// nullptr when it is no regular file or cannot be read.
KeptText* keptText(const std::string& name) {
    const PathStatus status = statPath(name);
    if (!status.regular) return nullptr;
    KeptText& kept = keptTexts()[name];
    if (kept.asked != status.asked) {
        // A file that cannot be read now is tried again next time.
        kept.dropStream();
        kept.asked = readWholeFile(name, kept.text) ? status.asked : 0;
        if (kept.asked == 0) return nullptr;
    }
    return &kept;
}

}  // namespace

std::FILE* openKeptText(const std::string& name) {
    KeptText* kept = keptText(name);
    if (kept == nullptr) return nullptr;
    // A stream over no characters cannot be made: the file itself serves.
    if (kept->text.empty()) return openForReading(name);
    return ::fmemopen(kept->text.data(), kept->text.size(), "r");
}

std::FILE* borrowKeptText(const std::string& name) {
    KeptText* kept = keptText(name);
    if (kept == nullptr) return nullptr;
    if (kept->text.empty() || kept->lent) return openKeptText(name);
    if (kept->stream == nullptr) {
        const std::size_t size = kept->text.size();
        kept->stream = ::fmemopen(kept->text.data(), size, "r");
        if (kept->stream == nullptr) return nullptr;
        kept->buffer.reset(new char[size]);
        std::setvbuf(kept->stream, kept->buffer.get(), _IOFBF, size);
    } else {
        // Back at the start, its end and error marks cleared.
        std::rewind(kept->stream);
    }
    kept->lent = true;
    return kept->stream;
}

void returnKeptText(const std::string& name, std::FILE* f) {
    if (f == nullptr) return;
    auto& kept = keptTexts();
    if (const auto at = kept.find(name); at != kept.end() && at->second.stream == f && at->second.lent) {
        at->second.lent = false;
        return;
    }
    // An orphan's buffer goes once its stream is closed.
    auto& orphans = orphanStreams();
    const auto at = std::find_if(orphans.begin(), orphans.end(), [f](const Orphan& o) { return o.stream == f; });
    std::fclose(f);
    if (at != orphans.end()) orphans.erase(at);
}

void forgetKeptTexts() { keptTexts().clear(); }

std::string trimRight(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string upToFirstBlank(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

}  // namespace zolt
