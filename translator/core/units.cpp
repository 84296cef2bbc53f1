#include "core/units.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/runfiles.h"

namespace zolt {

OutUnit TERMINAL;
OutUnit LSTUNIT;

namespace {
void lendBuffer(std::FILE* f);
int closeFile(std::FILE* f);
}  // namespace

// A unit still open when it goes (the process exits without ending the
// run: the monitor's quit) leaves an old file as it was and makes no new one.
OutUnit::~OutUnit() {
    if (isStdout()) flush();
    discard();
}

void OutUnit::toStdout() {
    close();
    kind_ = Kind::Stdout;
    file_ = stdout;
}

bool OutUnit::toFile(const std::string& path) { return openFile(path, "w"); }

bool OutUnit::toFileKeeping(const std::string& path) { return openFile(path, "a"); }

bool OutUnit::openFile(std::string path, const char* mode) {
    close();
    error_ = 0;
    forgetPathStatus(path);
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (f == nullptr) {
        error_ = errno;
        return false;
    }
    lendBuffer(f);
    kind_ = Kind::File;
    file_ = f;
    path_ = path;
    return true;
}

void OutUnit::fail(int error) {
    failed_ = true;
    if (error_ == 0) error_ = error != 0 ? error : EIO;
}

namespace {

// A new file of a name of its own in the directory dir ("" or ending in
// "/"), created as the process creates files and opened for update; null
// when none could be made.
std::FILE* createTemporary(const std::string& dir, std::string& name) {
    static unsigned long serial = 0;
    static const unsigned long seed =
        static_cast<unsigned long>(::getpid()) * 2654435761UL ^ static_cast<unsigned long>(std::time(nullptr));
    constexpr char DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int tries = 0; tries < 1000; ++tries) {
        unsigned long v = seed + 7919UL * ++serial;
        std::string tail(6, '0');
        for (char& c : tail) {
            c = DIGITS[v % 62];
            v /= 62;
        }
        name = dir + ".zoltx-" + tail;
        // "x": created here or not at all; "e": closed on exec.
        std::FILE* f = std::fopen(name.c_str(), "w+xe");
        if (f != nullptr) noteTemporary(name);
        if (f != nullptr || errno != EEXIST) return f;
    }
    errno = EEXIST;
    return nullptr;
}

// Buffers for the few files open at one time, handed to stdio so that it
// does not ask the file system for a block size at the first write. A file
// opened while all are lent gets a buffer of stdio's own.
constexpr std::size_t BUFFER_BYTES = 8192;
struct LentBuffer {
    std::FILE* owner = nullptr;
    char bytes[BUFFER_BYTES] = {};
};
constinit LentBuffer lent[4];

void lendBuffer(std::FILE* f) {
    for (LentBuffer& b : lent)
        if (b.owner == nullptr) {
            if (std::setvbuf(f, b.bytes, _IOFBF, BUFFER_BYTES) == 0) b.owner = f;
            return;
        }
}

// fclose, the file's buffer given back.
int closeFile(std::FILE* f) {
    const int rc = std::fclose(f);
    for (LentBuffer& b : lent)
        if (b.owner == f) b.owner = nullptr;
    return rc;
}

}  // namespace

std::string errorText(int error) {
    if (error == NOT_REGULAR) return "not a regular file";
    return std::strerror(error != 0 ? error : EIO);
}

namespace {

// Names looked up as they stand, without a string made for the look-up.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// A listing pays only in a small directory: reading a large one costs more
// than a status call per name a run asks about, and the cost would grow
// with every file earlier runs left there. A directory whose size says it
// is larger is asked name by name; the count guards file systems whose
// directories report no useful size.
constexpr off_t LISTING_BYTES = 64 * 1024;
constexpr std::size_t LISTING_MAX = 2048;

struct KnownPaths {
    std::unordered_map<std::string, PathStatus> status;
    // The names in each directory asked about, read once per run: a name
    // not listed is not there, without a status call. listed is false for
    // a directory that could not be read.
    struct Listing {
        bool listed = false;
        NameSet names;
    };
    std::unordered_map<std::string, Listing, NameHash, std::equal_to<>> dirs;
    // Names this process made, replaced or removed since the listings were
    // read: always asked again, whatever directory spelling names them.
    NameSet touched;
};

KnownPaths& knownPaths() {
    static KnownPaths known;
    return known;
}

std::string_view baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

// False when the path's directory, read once, holds no entry of its name.
bool maybePresent(KnownPaths& known, const std::string& path) {
    const std::string_view base = baseName(path);
    if (base.empty() || base == "." || base == "..") return true;
    if (known.touched.contains(base)) return true;
    const std::string_view dir =
        base.size() == path.size() ? std::string_view(".") : std::string_view(path).substr(0, path.size() - base.size());
    auto at = known.dirs.find(dir);
    if (at == known.dirs.end()) {
        at = known.dirs.emplace(std::string(dir), KnownPaths::Listing{}).first;
        KnownPaths::Listing& listing = at->second;
        if (DIR* d = ::opendir(at->first.c_str()); d != nullptr) {
            struct stat st {};
            listing.listed = ::fstat(::dirfd(d), &st) == 0 && st.st_size <= LISTING_BYTES;
            while (const dirent* e = listing.listed ? ::readdir(d) : nullptr) {
                if (listing.names.size() >= LISTING_MAX) {
                    listing.listed = false;
                    listing.names.clear();
                    break;
                }
                listing.names.emplace(e->d_name);
            }
            ::closedir(d);
        }
    }
    const KnownPaths::Listing& listing = at->second;
    return !listing.listed || listing.names.contains(base);
}

// The permission bits of a file this process makes with fopen.
unsigned madeFileMode() {
    static const unsigned mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666u & ~static_cast<unsigned>(mask);
    }();
    return mode;
}

// A number no answer of statPath had before.
std::uint64_t newAnswer() {
    static std::uint64_t answers = 0;
    return ++answers;
}

}  // namespace

PathStatus statPath(const std::string& path) {
    if (path.empty()) return PathStatus{};
    auto& known = knownPaths();
    if (const auto k = known.status.find(path); k != known.status.end()) return k->second;
    PathStatus s;
    s.asked = newAnswer();
    struct stat st {};
    if (maybePresent(known, path) && ::stat(path.c_str(), &st) == 0) {
        s.found = true;
        s.directory = S_ISDIR(st.st_mode);
        s.regular = S_ISREG(st.st_mode);
        s.mode = static_cast<unsigned>(st.st_mode & 07777);
        s.device = static_cast<std::uint64_t>(st.st_dev);
        s.inode = static_cast<std::uint64_t>(st.st_ino);
    }
    known.status.emplace(path, s);
    return s;
}

namespace {

// The name is asked again, whatever directory spelling names it.
void touchName(KnownPaths& known, const std::string& path) {
    if (known.dirs.empty()) return;
    known.touched.emplace(baseName(path));
}

}  // namespace

void forgetPathStatus(const std::string& path) {
    // No status is kept for the empty name.
    if (path.empty()) return;
    auto& known = knownPaths();
    known.status.erase(path);
    touchName(known, path);
}

void forgetPathStatuses() {
    auto& known = knownPaths();
    known.status.clear();
    known.dirs.clear();
    known.touched.clear();
}

bool OutUnit::toReplacement(const std::string& path, bool keepOld) {
    return toReplacement(path, keepOld, statPath(path));
}

bool OutUnit::toReplacement(const std::string& path, bool keepOld, const PathStatus& known) {
    close();
    error_ = 0;
    if (path.empty()) return false;
    const bool exists = known.found;
    if (exists && !known.regular) {
        error_ = known.directory ? EISDIR : NOT_REGULAR;
        return false;
    }
    if (!exists) {
        // Nothing to keep: the file is made in its place, unless something
        // took the name since its status was asked. Until it is closed whole
        // it counts as a temporary, which an interrupt removes.
        forgetPathStatus(path);
        if (std::FILE* f = std::fopen(path.c_str(), "wxe"); f != nullptr) {
            noteTemporary(path);
            lendBuffer(f);
            kind_ = Kind::File;
            file_ = f;
            path_ = path;
            created_ = true;
            failed_ = false;
            return true;
        }
        if (errno != EEXIST) {
            error_ = errno;
            return false;
        }
    }
    const std::size_t slash = path.rfind('/');
    std::string temp;
    std::FILE* f = createTemporary(slash == std::string::npos ? std::string() : path.substr(0, slash + 1), temp);
    if (f == nullptr) {
        error_ = errno;
        return false;
    }
    lendBuffer(f);
    // A new file has the mode the process creates files with; a replaced
    // one keeps its own.
    if (exists) ::fchmod(::fileno(f), static_cast<mode_t>(known.mode));
    bool copied = true;
    if (keepOld && exists) {
        std::FILE* old = std::fopen(path.c_str(), "r");
        if (old == nullptr) copied = false;
        char buf[8192];
        for (std::size_t n; old != nullptr && (n = std::fread(buf, 1, sizeof buf, old)) > 0;)
            if (std::fwrite(buf, 1, n, f) != n) copied = false;
        if (old != nullptr) std::fclose(old);
    }
    if (!copied) {
        error_ = errno != 0 ? errno : EIO;
        closeFile(f);
        ::unlink(temp.c_str());
        dropTemporary(temp);
        return false;
    }
    kind_ = Kind::File;
    file_ = f;
    path_ = path;
    temp_ = temp;
    failed_ = false;
    return true;
}

bool OutUnit::truncate() {
    if (kind_ != Kind::File || file_ == nullptr) return false;
    if (std::fflush(file_) != 0) fail(errno);
    struct stat st {};
    if (::fstat(::fileno(file_), &st) == 0 && !S_ISREG(st.st_mode)) return true;  // a device
    if (::ftruncate(::fileno(file_), 0) != 0) return false;
    std::rewind(file_);
    return true;
}

void OutUnit::discard() {
    if (kind_ == Kind::File && file_ != nullptr) closeFile(file_);
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        dropTemporary(temp_);
    }
    if (created_) {
        ::unlink(path_.c_str());
        dropTemporary(path_);
    }
    forgetPathStatus(path_);
    kind_ = Kind::Closed;
    file_ = nullptr;
    path_.clear();
    temp_.clear();
    created_ = false;
    failed_ = false;
    failAt_ = 0;
}

void OutUnit::toMemory() {
    close();
    kind_ = Kind::Memory;
    memory_.clear();
}

bool OutUnit::close() {
    bool ok = !failed_;
    if (kind_ == Kind::File && file_ != nullptr) {
        if (std::fflush(file_) != 0 || std::ferror(file_)) {
            fail(errno);
            ok = false;
        }
        if (closeFile(file_) != 0) {
            fail(errno);
            ok = false;
        }
    }
    if (kind_ == Kind::Stdout && std::fflush(stdout) != 0) {
        fail(errno);
        ok = false;
    }
    if (!temp_.empty()) {
        if (ok && std::rename(temp_.c_str(), path_.c_str()) != 0) {
            fail(errno);
            ok = false;
        }
        if (!ok) ::unlink(temp_.c_str());
        dropTemporary(temp_);
    }
    if (created_) {
        if (!ok) ::unlink(path_.c_str());
        dropTemporary(path_);
    }
    // A file made here whole is a regular file of the mode fopen gives.
    if (created_ && ok) {
        auto& known = knownPaths();
        known.status.insert_or_assign(path_, PathStatus{true, false, true, madeFileMode(), newAnswer()});
        touchName(known, path_);
    } else {
        forgetPathStatus(path_);
    }
    kind_ = Kind::Closed;
    file_ = nullptr;
    path_.clear();
    temp_.clear();
    created_ = false;
    failed_ = false;
    failAt_ = 0;
    return ok;
}

namespace {

// The line and its line feed copied straight into the stream's buffer when
// both fit there, by the test glibc's putc macro makes (a line-buffered or
// unbuffered stream, or one not writing, leaves no room); false otherwise,
// and stdio writes them, so the buffer goes out at the same bytes as ever.
bool putInBuffer(std::FILE* f, std::string_view text) {
#if defined(__GLIBC__)
    if (f == nullptr || f->_IO_write_ptr == nullptr || f->_IO_write_end - f->_IO_write_ptr <= static_cast<std::ptrdiff_t>(text.size()))
        return false;
    if (!text.empty()) std::memcpy(f->_IO_write_ptr, text.data(), text.size());
    f->_IO_write_ptr += text.size();
    *f->_IO_write_ptr++ = '\n';
    return true;
#else
    (void)f;
    (void)text;
    return false;
#endif
}

}  // namespace

bool OutUnit::line(std::string_view text) {
    if (failAt_ > 0 && --failAt_ == 0) {
        fail(ENOSPC);
        return false;
    }
    switch (kind_) {
    case Kind::Closed:
        return false;
    case Kind::Memory:
        memory_.append(text);
        memory_.push_back('\n');
        return true;
    case Kind::Stdout:
    case Kind::File:
        if (putInBuffer(file_, text)) return true;
        if ((!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) ||
            std::fputc('\n', file_) == EOF) {
            fail(errno);
            return false;
        }
        return true;
    }
    return false;
}

bool OutUnit::raw(std::string_view bytes) {
    if (kind_ != Kind::File || file_ == nullptr) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fail(errno);
        return false;
    }
    return true;
}

bool OutUnit::prompt(std::string_view text) {
    switch (kind_) {
    case Kind::Closed:
        return false;
    case Kind::Memory:
        memory_.append(text);
        return true;
    case Kind::Stdout:
    case Kind::File:
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
            failed_ = true;
            return false;
        }
        std::fflush(file_);
        return true;
    }
    return false;
}

void OutUnit::flush() {
    if (file_ != nullptr && std::fflush(file_) != 0) fail(errno);
}

void resetUnits() {
    TERMINAL.toStdout();
    LSTUNIT.toStdout();
    forgetPathStatuses();
}

std::string padRight(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string alignRight(std::string_view s, std::size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

std::string intField(long long value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() > width) return std::string(width, '*');
    return alignRight(digits, width);
}

}  // namespace zolt
