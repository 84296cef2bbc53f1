#include "writer/comments.h"

#include <algorithm>
#include <string>

#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/echo.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "writer/copylines.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

constexpr int ILC_LOW = 15, ILC_HIGH = 66;
constexpr int FIXED_TEXT_END = 72, FIXED_SEQ_END = 80;

bool lineInStore(int line) { return line >= 1 && line <= EKO.EKOCNT; }

// Echo-store line as text of its length.
// The echo-store line into text, cut after its last nonblank.
void fetchLineInto(int line, std::string& text) {
    const int n = EKOGET(line, text, EKO_LINE_LEN);
    text.resize(static_cast<std::size_t>(n));
}

std::string fetchLine(int line) {
    std::string text;
    fetchLineInto(line, text);
    return text;
}

char commentChar() { return TDYBUF.KWCASE == 2 ? WRITER.COMLC : WRITER.COMUC; }

// Line 0 as a comment line of its own: the comment character in column 1
// and the comment from column `from` (1-based).
void ownLine(const std::string& c, int from) {
    settleRun();
    TdyBuf& b = TDYBUF;
    char* line = b.LINTXT[0];
    std::fill(line, line + TDY_TEXT, ' ');
    line[0] = commentChar();
    const int at = std::clamp(from - 1, 1, TDY_TEXT - 1);
    const int n = std::min(static_cast<int>(c.size()), TDY_TEXT - at);
    std::copy_n(c.begin(), n, line + at);
    b.LINLEN[0] = at + n;
    b.OWNLIN = true;
}

// Puts the comment into the statement's last line at text position at
// (0-based) and sets its length.
void onLastLine(const std::string& c, int at) {
    settleRun();
    TdyBuf& b = TDYBUF;
    char* line = b.LINTXT[b.LINCNT];
    // The blank fill runs from the line's end to the comment, both inside
    // the line.
    const int end = std::clamp(b.LINLEN[b.LINCNT], 0, TDY_TEXT);
    at = std::clamp(at, end, TDY_TEXT);
    const int n = std::min(static_cast<int>(c.size()), TDY_TEXT - at);
    std::fill(line + end, line + at, ' ');
    std::copy_n(c.begin(), n, line + at);
    b.LINLEN[b.LINCNT] = at + n;
}

void writeRecord(const std::string& text) {
    putOutputLine(text);
}

void listRecord(const std::string& text, int number) {
    pageLines(1);
    if (!OPT.LINENUMBERS || OPT.FREEOUT) {
        LSTUNIT.line(" " + text);
        return;
    }
    std::string shown = text;
    if (text.find('\t') != std::string::npos) {
        int n = 0;
        TABEXP(text, static_cast<int>(text.size()), shown, 132, n);
    }
    LSTUNIT.line(" " + padRight(shown, 72) + intField(number, 6));
}

}  // namespace

void TDYILC(int icr, int ics) {
    Trace trace{"TDYILC"};
    if (!lineInStore(icr)) return;
    const std::string text = fetchLine(icr);
    const int n = static_cast<int>(text.size());
    if (ics < 1 || ics >= n) return;  // none, or the "!" alone
    const std::string c = text.substr(static_cast<std::size_t>(ics - 1));
    const int len = static_cast<int>(c.size());
    const int width = WRITER.STMWID;
    const int col = OPT.ILCCOL;
    const bool aligned = col >= ILC_LOW && col <= ILC_HIGH;
    const bool fitsAtColumn = aligned && col + len - 1 < width;
    const int rightJustified = std::max(width - len + 1, 2);
    TdyBuf& b = TDYBUF;
    if (b.LINCNT == 0) {
        ownLine(c, fitsAtColumn ? col : rightJustified);
        return;
    }
    const int last = b.LINLEN[b.LINCNT];
    if (fitsAtColumn) {
        if (last < col - 6) onLastLine(c, col - 7);
        else ownLine(c, col);
        return;
    }
    if (last + len <= width - 6) {
        onLastLine(c, aligned ? width - 6 - len : last);
        return;
    }
    ownLine(c, rightJustified);
}

void writeCommentLines(int first, int count) {
    const bool listed = OPT.LISTING && OPT.LISTCOPIED;
    if (first < 1 || !(OPT.WRITEOUT || listed)) return;
    const std::size_t width = static_cast<std::size_t>(std::max(WRITER.STMWID, 2));
    for (int k = 1; k <= count; ++k) {
        const int line = first + k - 1;
        if (!lineInStore(line)) break;
        // One text buffer kept for every comment line written.
        static std::string text;
        fetchLineInto(line, text);
        if (text.find_first_not_of(' ') == std::string::npos) text.clear();
        // Columns 73-80 of a fixed-form source line are its sequence field,
        // not comment text.
        const int length = static_cast<int>(text.size());
        if (!OPT.FREEIN && OPT.LINWID == FIXED_TEXT_END && length > FIXED_TEXT_END && length <= FIXED_SEQ_END) {
            text.resize(static_cast<std::size_t>(FIXED_TEXT_END));
            text.erase(text.find_last_not_of(' ') + 1);
        }
        if (OPT.FREEOUT && !text.empty() && (text[0] == 'C' || text[0] == 'c' || text[0] == '*')) text[0] = '!';
        // A comment line longer than the record goes on in further comment
        // lines, so that none passes the width.
        if (text.size() <= width) {
            // The common case: the line is one record.
            writeRecord(text);
            if (listed) listRecord(text, XIL.CURLIN - count + k - 1);
            continue;
        }
        std::string rest = text;
        std::string record = rest.substr(0, std::min(rest.size(), width));
        writeRecord(record);
        for (rest.erase(0, record.size()); !rest.empty(); rest.erase(0, record.size() - 1)) {
            record = std::string(1, text[0]) + rest.substr(0, std::min(rest.size(), width - 1));
            writeRecord(record);
        }
        if (listed) listRecord(text, XIL.CURLIN - count + k - 1);
    }
}

void writeChainedComments(int first, int count) {
    const int e = XIL.XILCUR;
    if (!xilSlot(e) || XIL.CMCHN[e] == 0 || XIL.ECRL[e] != packWide(first, count)) return;
    // Untouched until written: only the pages of the blocks found are used.
    static int firsts[XILT_MAX + 1], counts[XILT_MAX + 1];
    const int n = xilCommentBlocks(e, firsts, counts, XILT_MAX + 1);
    // Block 0 is the entry's own pair.
    for (int k = 1; k < n; ++k) writeCommentLines(firsts[k], counts[k]);
}

void TDYCOMNT(int ecr, int ecl, int icr, int ics) {
    Trace trace{"TDYCOMNT"};
    if (icr != 0 && !OPT.F90DECLS) TDYILC(icr, ics);
    if (ecr > 0) {
        writeCommentLines(ecr, ecl);
        writeChainedComments(ecr, ecl);
    }
}

}  // namespace zolt
