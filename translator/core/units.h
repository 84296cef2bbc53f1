// Output units: the terminal (standard output) and the listing, which goes
// to standard output unless a listing file was named. Every record is one
// line. A unit can also collect its lines in memory, for tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zolt {

// What one status call found at a path, kept so that the callers that ask
// about the same path in a row ask the system once.

// The error() of a path refused for being no regular file.
inline constexpr int NOT_REGULAR = -1;

// The reason for an error() value: the system's text, or "not a regular
// file".
std::string errorText(int error);
struct PathStatus {
    bool found = false;      // something is there
    bool directory = false;
    bool regular = false;
    unsigned mode = 0;       // permission bits
    std::uint64_t asked = 0; // which answer this is: a new one each time the path is asked again
    // The file's device and inode as the system gave them; inode 0 when
    // not asked (a file this process made is known without a call).
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// The status of a path, asked of the system once per run: the answer is
// kept, and every file this process makes, replaces or removes through
// these units (or names to forgetPathStatus) is asked again.
PathStatus statPath(const std::string& path);
// The next statPath of the path asks the system again.
void forgetPathStatus(const std::string& path);
// Forgets every status kept (a new run, or a new current directory).
void forgetPathStatuses();

class OutUnit {
public:
    enum class Kind { Closed, Stdout, File, Memory };

    OutUnit() = default;  // standard output
    OutUnit(const OutUnit&) = delete;
    OutUnit& operator=(const OutUnit&) = delete;
    ~OutUnit();

    // Closes the unit and writes to standard output.
    void toStdout();
    bool toFile(const std::string& path);  // opened empty; false on failure
    bool toFileKeeping(const std::string& path);  // old contents kept, lines appended
    // Lines for the file path, written to a temporary file beside it and
    // renamed over path by a close that finds every write sound: until
    // then an old file stays whole, and a failed close leaves no partial
    // file. With keepOld the temporary starts as a copy of the old file. A
    // path where nothing is yet is made there at once (nothing old to keep)
    // and removed again by a failed close, a discard or an interrupt. A path
    // that is there but is no regular file (a directory, a FIFO, a device)
    // is refused, error() then EISDIR or NOT_REGULAR. False when the file
    // cannot be made.
    bool toReplacement(const std::string& path, bool keepOld = false);
    // The same with the path's status already known.
    bool toReplacement(const std::string& path, bool keepOld, const PathStatus& known);
    void toMemory();                       // lines kept in text()
    // Closes the unit; false when a write, the flush, the close or the
    // final rename failed (a replacement then leaves the old file as it
    // was).
    bool close();
    // Closes the unit dropping what was written to a replacement: the old
    // file, if any, stays as it was.
    void discard();
    // Empties what was written so far (a file unit).
    bool truncate();

    // Writes one record; false when the unit cannot be written.
    bool line(std::string_view text);
    // Writes bytes as they are (a binary file); false when they cannot be.
    bool raw(std::string_view bytes);
    // Writes text without ending the record, and flushes (a prompt that
    // the answer follows on the same line).
    bool prompt(std::string_view text);
    // Flushes a file unit; a failure is kept in error().
    void flush();

    // Where the unit writes.
    Kind kind() const { return kind_; }
    // True unless the unit is closed.
    bool isOpen() const { return kind_ != Kind::Closed; }
    // True when the unit writes to standard output.
    bool isStdout() const { return kind_ == Kind::Stdout; }
    // The path of a file unit.
    const std::string& path() const { return path_; }
    // The lines of a memory unit.
    const std::string& text() const { return memory_; }
    // The path opened by toReplacement did not exist: this unit made it.
    bool fresh() const { return created_; }
    // The system's error number of the first failed write, flush, close or
    // rename since the unit was opened (0: none); kept after the close.
    int error() const { return error_; }
    // Empties the lines of a memory unit.
    void clearText() { memory_.clear(); }
    // The n-th record from now (1: the next) fails as on a full device; the
    // others are written (tests of write errors).
    void failRecord(int n) { failAt_ = n; }

private:
    bool openFile(std::string path, const char* mode);  // path copied: close() clears path_

    Kind kind_ = Kind::Stdout;
    std::FILE* file_ = stdout;
    std::string path_;
    void fail(int error);  // notes a failure and its error number

    std::string temp_;   // the replacement being written; empty when path_ is written directly
    bool created_ = false;  // path_ made new by this unit: removed again when the writing fails
    bool failed_ = false;  // a record could not be written
    int error_ = 0;
    std::string memory_;
    int failAt_ = 0;
};

extern OutUnit TERMINAL;  // standard output
extern OutUnit LSTUNIT;   // the listing

// Both units back to standard output.
void resetUnits();

// Text helpers for fixed-width records.
std::string padRight(std::string_view s, std::size_t width);   // cut or blank-pad
std::string alignRight(std::string_view s, std::size_t width); // Fortran An/In style
std::string intField(long long value, std::size_t width);      // In: '*'s when it does not fit

}  // namespace zolt
