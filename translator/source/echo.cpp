#include "source/echo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/upcalls.h"
#include "core/bits.h"
#include "core/cells.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/units.h"
#include "source/outfiles.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/writerwords.h"

namespace zolt {

EchoStore EKO;

namespace {

// The length of a stored line less its trailing blanks, eight characters
// at a time.
int trimmedLength(const char* s, std::size_t n) {
    constexpr std::uint64_t blanks = 0x2020202020202020ULL;
    for (std::uint64_t w; n >= 8; n -= 8) {
        std::memcpy(&w, s + n - 8, 8);
        if (w != blanks) break;
    }
    while (n > 0 && s[n - 1] == ' ') --n;
    return static_cast<int>(n);
}

// The scratch file of lines beyond 5000: record r (from 1) holds line
// 5000 + r, its 132 characters followed by its flag word. The file is
// made with mkstemp in the system's temporary directory (mode 0600) and
// unlinked at once, so it is private to the run and goes away when it is
// closed or the process ends. When it cannot be made or written, one
// message says why and the records are kept in memory instead: no line is
// lost.
constexpr int RECORD_LEN = EKO_LINE_LEN + 4;

struct Scratch {
    int fd = -1;
    bool failed = false;  // could not be made or written: records go to memory
    int records = 0;      // highest record written
    std::vector<std::string> memory;  // records kept in memory (empty: none)
};

Scratch scratch;

// The scratch file failed: one message with the cause (short enough to be
// shown whole), then memory.
void scratchFailed(const std::string& cause) {
    if (scratch.failed) return;
    scratch.failed = true;
    MESOUT(MSG_W, 41, "tmp: " + cause, -1);
}

bool openScratch() {
    if (scratch.fd >= 0) return true;
    if (scratch.failed) return false;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    std::string name = (dir / "zoltx-echo-XXXXXX").string();
    int fd = mkstemp(name.data());
    if (fd < 0) {
        scratchFailed(std::strerror(errno));
        return false;
    }
    fchmod(fd, S_IRUSR | S_IWUSR);
    unlink(name.c_str());
    scratch.fd = fd;
    return true;
}

off_t recordOffset(int record) { return static_cast<off_t>(record - 1) * RECORD_LEN; }

void writeRecord(int record, const char* text, std::int32_t flags) {
    char buf[RECORD_LEN];
    std::memcpy(buf, text, EKO_LINE_LEN);
    std::memcpy(buf + EKO_LINE_LEN, &flags, sizeof flags);
    scratch.records = std::max(scratch.records, record);
    const auto r = static_cast<std::size_t>(record);
    if (!scratch.failed && openScratch()) {
        if (pwrite(scratch.fd, buf, RECORD_LEN, recordOffset(record)) == RECORD_LEN) {
            if (r <= scratch.memory.size()) scratch.memory[r - 1].clear();
            return;
        }
        scratchFailed(std::strerror(errno));
    }
    if (scratch.memory.size() < r) scratch.memory.resize(r);
    scratch.memory[r - 1].assign(buf, RECORD_LEN);
}

bool readRecord(int record, char* text, std::int32_t& flags) {
    char buf[RECORD_LEN];
    const auto r = static_cast<std::size_t>(record);
    if (r >= 1 && r <= scratch.memory.size() && !scratch.memory[r - 1].empty()) {
        std::memcpy(buf, scratch.memory[r - 1].data(), RECORD_LEN);
    } else if (scratch.fd < 0 || pread(scratch.fd, buf, RECORD_LEN, recordOffset(record)) != RECORD_LEN) {
        return false;
    }
    std::memcpy(text, buf, EKO_LINE_LEN);
    std::memcpy(&flags, buf + EKO_LINE_LEN, sizeof flags);
    return true;
}

// A fetch of a record never stored: the unit's copy and listing would be
// wrong, so the unit is given up.
void scratchFailure(std::string_view routine) { MESOUT(MSG_F, 41, routine, -1); }

}  // namespace

void resetEchoStore() {
    static const EchoStore fresh{};
    EKO = fresh;
    closeEchoScratch();
    scratch.failed = false;
}

void clearEchoStore() {
    EKO.EKOCNT = 0;
    EKO.EKOFLG = 0;
    EKO.SPLITS = 0;
    EKO.STARTS.clear();
}

void closeEchoScratch() {
    if (scratch.fd >= 0) close(scratch.fd);
    scratch.fd = -1;
    scratch.records = 0;
    scratch.memory.clear();
}

int echoScratchRecords() { return scratch.records; }

namespace {

// EKOPUT for the rarer lines: a split line or one after it, a line past
// those kept in memory, a text shorter than a line.
[[gnu::noinline]] void putLineSlow(int n, std::string_view text) {
    if (BITTST(EKO.EKOFLG, EKO_SPLIT)) {
        // Until the first split every source line is its own echo line:
        // the starts are written out only then.
        if (EKO.SPLITS == 0)
            for (int k = 1; k < n; ++k) EKO.STARTS.push_back(k);
        EKO.SPLITS += 1;
    }
    if (EKO.SPLITS > 0) {
        // A line stored again in place of the last one replaces its start.
        while (!EKO.STARTS.empty() && EKO.STARTS.back() >= n) EKO.STARTS.pop_back();
        if (!BITTST(EKO.EKOFLG, EKO_SPLIT)) EKO.STARTS.push_back(n);
    }
    // A line kept in memory is padded in its place.
    char padded[EKO_LINE_LEN];
    char* to = n <= EKO_MEM_LINES ? EKO.LINES[n] : padded;
    if (text.size() >= static_cast<std::size_t>(EKO_LINE_LEN)) {
        std::memcpy(to, text.data(), EKO_LINE_LEN);
    } else {
        std::memcpy(to, text.data(), text.size());
        std::memset(to + text.size(), ' ', EKO_LINE_LEN - text.size());
    }
    if (n <= EKO_MEM_LINES) {
        EKO.FLAGS[n] = EKO.EKOFLG;
    } else {
        writeRecord(n - EKO_MEM_LINES, padded, EKO.EKOFLG);
    }
}

}  // namespace

void EKOPUT(int& line, std::string_view text) {
    Trace trace{"EKOPUT"};
    EKO.EKOCNT += 1;
    const int n = EKO.EKOCNT;
    if (INF.INCDEP > 1) BITSET(EKO.EKOFLG, EKO_INCLUDED);
    if (n <= EKO_MEM_LINES && EKO.SPLITS == 0 && !BITTST(EKO.EKOFLG, EKO_SPLIT) &&
        text.size() >= static_cast<std::size_t>(EKO_LINE_LEN)) {
        // Mostly the reader's whole record, kept in memory: a copy of a
        // length known here, which the compiler makes a few wide moves.
        std::memcpy(EKO.LINES[n], text.data(), EKO_LINE_LEN);
        EKO.FLAGS[n] = EKO.EKOFLG;
    } else {
        putLineSlow(n, text);
    }
    EKO.EKOFLG = 0;
    line = n;
}

int EKOGET(int line, std::string& text, int textLen) {
    Trace trace{"EKOGET"};
    const std::size_t size = static_cast<std::size_t>(std::max(textLen, 0));
    if (line > EKO.EKOCNT || line < 1) {
        text.assign(size, ' ');
        MESOUT(MSG_F, 41, "EKOGET", -1);
        upWrapup();
    }
    char stored[EKO_LINE_LEN];
    const char* from = stored;
    if (line <= EKO_MEM_LINES) {
        from = EKO.LINES[line];
        EKO.EKOFLG = EKO.FLAGS[line];
    } else if (!readRecord(line - EKO_MEM_LINES, stored, EKO.EKOFLG)) {
        std::memset(stored, ' ', sizeof stored);
        EKO.EKOFLG = 0;
        scratchFailure("EKOGET");
    }
    const std::size_t n = std::min<std::size_t>(size, EKO_LINE_LEN);
    text.resize(size);
    std::memcpy(text.data(), from, n);
    if (size > n) std::memset(text.data() + n, ' ', size - n);
    return std::max(trimmedLength(from, n), 1);
}

int ekoLineOf(int line) {
    if (EKO.SPLITS == 0 || line < 1) return line;
    const auto count = static_cast<int>(EKO.STARTS.size());
    if (line <= count) return EKO.STARTS[static_cast<std::size_t>(line - 1)];
    return EKO.EKOCNT + line - count;
}

void ekoMarkLine(int line, int bit) {
    if (line < 1 || line > EKO.EKOCNT) return;
    if (line <= EKO_MEM_LINES) {
        BITSET(EKO.FLAGS[line], bit);
        return;
    }
    char stored[EKO_LINE_LEN];
    std::int32_t flags = 0;
    if (!readRecord(line - EKO_MEM_LINES, stored, flags)) return;
    BITSET(flags, bit);
    writeRecord(line - EKO_MEM_LINES, stored, flags);
}

void ekoBlankLabelField(int line) {
    if (line < 1 || line > EKO.EKOCNT) return;
    if (line <= EKO_MEM_LINES) {
        std::memset(EKO.LINES[line], ' ', 5);
        return;
    }
    char stored[EKO_LINE_LEN];
    std::int32_t flags = 0;
    if (!readRecord(line - EKO_MEM_LINES, stored, flags)) return;
    std::memset(stored, ' ', 5);
    writeRecord(line - EKO_MEM_LINES, stored, flags);
}

namespace {

const std::string STARS = "C" + std::string(71, '*');

void banner(const std::string& middle, bool echo) {
    const std::string lines[3] = {STARS, middle, STARS};
    if (echo) {
        pageLines(3);
        for (const std::string& l : lines) LSTUNIT.line(" " + l);
    }
    for (const std::string& l : lines) putOutputLine(l);
}

}  // namespace

void EKOCPY(int first, int last, int kind) {
    Trace trace{"EKOCPY"};
    const bool echo = (kind != 0 && OPT.LISTCOPIED && OPT.LISTING) || OPT.DBGDMP;

    if (OPT.FREEOUT || (OPT.FREEIN && !WRITER.COMOUT)) {
        // Free-form lines into fixed-form output are laid out again.
        const bool saved = OPT.LISTCOPIED;
        OPT.LISTCOPIED = echo;
        if (OPT.FREEOUT) UPCALL.TDYFCP(0, 0, first, last - first + 1);
        else UPCALL.copyFreeAsFixed(first, last);
        OPT.LISTCOPIED = saved;
        return;
    }

    const bool commentOut = WRITER.COMOUT;
    if (commentOut) {
        const std::string number = kind < 1 ? std::string(5, ' ') : intField(kind, 5);
        banner("C    O R I G I N A L   C O D E   F O R   L O O P  " + number, echo);
    }

    const bool keepIncludeLines = OPT.KEEPINCLUDE || OPT.TRACEMODE;
    for (int l = first; l <= last; ++l) {
        std::string text;
        int len;
        if (commentOut) {
            // The mark goes in front of all 132 columns: nothing of the line
            // is lost.
            len = EKOGET(l, text, 500) + 3;
            text = "C* " + text.substr(0, EKO_LINE_LEN);
        } else {
            len = EKOGET(l, text, EKO_LINE_LEN);
        }
        if (BITTST(EKO.EKOFLG, keepIncludeLines ? EKO_INCLUDED : EKO_INCLINE)) continue;

        const bool savedB = OPT.LINENUMBERS;
        if (OPT.LINWID > 72) OPT.LINENUMBERS = false;

        putOutputLine(std::string_view(text).substr(0, static_cast<std::size_t>(len)));
        if (echo) {
            pageLines(1);
            if (!OPT.FREEIN && OPT.LINENUMBERS) {
                std::string expanded;
                int n = 0;
                UPCALL.TABEXP(text, len, expanded, 72, n);
                LSTUNIT.line(" " + padRight(expanded, 72) + intField(l, 6));
            } else {
                LSTUNIT.line(" " + text.substr(0, static_cast<std::size_t>(len)));
            }
        }
        OPT.LINENUMBERS = savedB;
    }

    if (commentOut) banner("C   E N D   O R I G I N A L   C O D E", echo);
}

}  // namespace zolt
