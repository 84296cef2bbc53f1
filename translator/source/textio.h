// Plain text files as the driver reads them: one record per line.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace zolt {

// Reads the next line of f into line, without its line feed, keeping at
// most keep characters of it (the rest of the line is read and dropped).
// False at the end of the file (nothing read) or on a read error, which
// sets error.
bool readTextLine(std::FILE* f, std::string& line, bool& error, std::size_t keep = 500);

// Reads the next line of f as readTextLine does, keeping at most keep
// characters (keep <= width), into a record of width characters padded
// with blanks; length is the number of the line's characters kept.
bool readTextRecord(std::FILE* f, std::string& record, bool& error, std::size_t keep, std::size_t width,
                    std::size_t& length);

// readTextRecord into the width characters at record, for keep <= width.
// At the end of the file and on a read error they are left as they were.
bool readTextRecordInto(std::FILE* f, char* record, bool& error, std::size_t keep, std::size_t width,
                        std::size_t& length);

// A file of that name exists and is not a directory.
bool fileExists(const std::string& name);

// Opens an existing regular file for reading; nullptr for anything else
// (a directory, a device, a FIFO) and when the open fails. A FIFO is never
// waited on.
std::FILE* openForReading(const std::string& name);

// The whole text of a file openForReading opens; false when it cannot.
bool readWholeFile(const std::string& name, std::string& text);

// The whole text of a file openForReading opens, mapped into memory while
// the object lives (read into a string where it cannot be mapped): no copy
// is made of a large file read once. ok() is false when it cannot be read.
class WholeFileText {
public:
    explicit WholeFileText(const std::string& name);
    ~WholeFileText();
    WholeFileText(const WholeFileText&) = delete;
    WholeFileText& operator=(const WholeFileText&) = delete;
    // The file could be read.
    bool ok() const { return ok_; }
    // Its characters, valid while the object lives.
    std::string_view text() const { return text_; }

private:
    bool ok_ = false;
    void* map_ = nullptr;
    std::size_t mapped_ = 0;
    std::string read_;
    std::string_view text_;
};

// A regular file opened for reading from its text kept in memory: it is
// read once while its path status stands (a file this process writes or
// removes is read again). nullptr when it cannot be read.
std::FILE* openKeptText(const std::string& name);
// The same stream lent again and again: rewound at each borrowing, never
// closed by the borrower but handed back to returnKeptText. A text already
// lent, or empty, gets a stream of its own, which the return closes.
std::FILE* borrowKeptText(const std::string& name);
// Hands back a stream that borrowKeptText lent for name.
void returnKeptText(const std::string& name, std::FILE* f);
// Drops every text kept, with its stream.
void forgetKeptTexts();

// The number of blanks the text starts with, passed eight at a time.
inline std::size_t leadingBlanks(std::string_view text) {
    constexpr std::uint64_t EIGHT_BLANKS = 0x2020202020202020u;
    std::size_t k = 0;
    for (std::uint64_t eight = 0; k + sizeof eight <= text.size(); k += sizeof eight) {
        std::memcpy(&eight, text.data() + k, sizeof eight);
        if (eight == EIGHT_BLANKS) continue;
        // In the first eight that are not all blanks, the first other
        // character is found at once.
        if constexpr (std::endian::native == std::endian::little)
            return k + static_cast<std::size_t>(std::countr_zero(eight ^ EIGHT_BLANKS)) / 8;
        break;
    }
    while (k < text.size() && text[k] == ' ') ++k;
    return k;
}

// Text up to its last non-blank character.
std::string trimRight(std::string_view text);

// Text up to its first blank.
std::string upToFirstBlank(std::string_view text);

}  // namespace zolt
