#include "writer/tdybuf.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string>

#include "core/asciicase.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/runstate.h"
#include "writer/comments.h"
#include "writer/squeeze.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

void blank(char* text, int n = TDY_TEXT) { std::fill(text, text + n, ' '); }

// Copies text into dst from 0-based position at, cut at the end of dst.
void put(char* dst, int at, std::string_view text) {
    if (at < 0 || at >= TDY_TEXT) return;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(TDY_TEXT - at));
    if (n > 0) std::memcpy(dst + at, text.data(), n);
}

int clampLen(int n) { return std::clamp(n, 0, TDY_TEXT); }

}  // namespace

constinit TdyBuf TDYBUF;

void resetTdyBuf() { TDYBUF = TdyBuf{}; }

std::string_view lineText(int k) {
    if (k < 0 || k > TDY_LINES) return {};
    return {TDYBUF.LINTXT[k], static_cast<std::size_t>(clampLen(TDYBUF.LINLEN[k]))};
}

void TDYACH() {
    TdyBuf& b = TDYBUF;
    b.TKNLEN = clampLen(b.TKNLEN);
    tdyToken({b.TKNTXT, static_cast<std::size_t>(b.TKNLEN)});
}

void settleRun() {
    TdyBuf& b = TDYBUF;
    if (b.RUNSPL || b.RUNLEN == 0) return;
    char* at = b.LINTXT[b.RUNROW] + b.RUNAT;
    std::memcpy(b.RUNTXT, at, static_cast<std::size_t>(b.RUNLEN));
    // The line past its text is blank again, as a run held apart leaves it.
    std::memset(at, ' ', static_cast<std::size_t>(b.RUNLEN));
    b.RUNSPL = true;
}

void dropRun() {
    settleRun();
    TdyBuf& b = TDYBUF;
    b.RUNLEN = 0;
    b.RUNSPL = false;
}

namespace {

// TDYFRM for a run that does not fit the current line, or a line length
// out of its range.
[[gnu::noinline]] void placeRun() {
    TdyBuf& b = TDYBUF;
    // The run stays in RUNTXT until it is blanked below; only the overflow
    // retry, which writes lines out, works from a copy.
    const std::string_view run(b.RUNTXT, static_cast<std::size_t>(b.RUNLEN));
    int& len = b.LINLEN[b.LINCNT];
    if (len + b.RUNLEN <= OPT.MARGIN) {
        put(b.LINTXT[b.LINCNT], len, run);
        len = clampLen(len + b.RUNLEN);
    } else if (b.LINCNT < TDY_LINES) {
        b.LINCNT += 1;
        blank(b.LINTXT[b.LINCNT]);
        const int margin = std::clamp(OPT.MARGIN, 1, TDY_TEXT);
        int from = std::max(b.INDENT + OPT.INDCN - 1, 0);
        // No line passes the margin: a run too long for the indented line
        // starts further left, and one longer than the margin goes on in
        // further lines (from column 7 in fixed form, after "&" in free form).
        if (from + b.RUNLEN > margin) from = std::max(margin - b.RUNLEN, 0);
        std::size_t done = static_cast<std::size_t>(std::min(b.RUNLEN, margin - from));
        put(b.LINTXT[b.LINCNT], from, run.substr(0, done));
        b.LINLEN[b.LINCNT] = from + static_cast<int>(done);
        while (done < run.size() && b.LINCNT < TDY_LINES) {
            b.LINCNT += 1;
            blank(b.LINTXT[b.LINCNT]);
            const std::string_view mark = OPT.FREEOUT ? "&" : "";
            const std::string piece =
                std::string(mark).append(run.substr(done, static_cast<std::size_t>(margin) - mark.size()));
            put(b.LINTXT[b.LINCNT], 0, piece);
            b.LINLEN[b.LINCNT] = static_cast<int>(piece.size());
            done += piece.size() - mark.size();
        }
    } else {
        const std::string held(run);
        TDYRFM(1);
        const int margin = std::clamp(OPT.MARGIN, 0, TDY_TEXT);
        const int from = std::clamp(b.CHKLEN, 0, margin);
        char* line = b.LINTXT[b.LINCNT];
        std::fill(line + from, line + margin, ' ');
        put(line, from, std::string_view(held).substr(0, static_cast<std::size_t>(margin - from)));
        b.LINLEN[b.LINCNT] = std::min(from + b.RUNLEN, margin);
    }
    // Only RUNLEN characters of the run are ever read: no blanking.
    b.RUNLEN = 0;
    b.RUNSPL = false;
}

}  // namespace

void placeRunSlow() {
    settleRun();
    placeRun();
}

void TDYLIN(std::string_view text, int n) {
    const std::string_view rec = text.substr(0, static_cast<std::size_t>(std::clamp<int>(n, 0, static_cast<int>(text.size()))));
    putOutputLine(rec);
    if (OPT.LISTING && OPT.LISTOUTPUT) {
        pageLines(1);
        if (OPT.LINENUMBERS) {
            LSTUNIT.line(" " + padRight(rec, 72) + intField(XIL.CURLIN, 6));
        } else {
            LSTUNIT.line(" " + std::string(rec));
        }
    }
}

void tdyTokenSlow(std::string_view text) {
    TdyBuf& b = TDYBUF;
    const int n = static_cast<int>(std::min<std::size_t>(text.size(), TDY_TEXT));
    text = text.substr(0, static_cast<std::size_t>(n));
    // A run the line was changed under is held apart from here on.
    if (b.RUNLEN > 0 && (b.RUNROW != b.LINCNT || b.RUNAT != b.LINLEN[b.LINCNT])) settleRun();
    if (b.LINLEN[b.LINCNT] + b.RUNLEN + n > OPT.MARGIN) TDYFRM();
    const int len = b.LINLEN[b.LINCNT];
    const int end = len + b.RUNLEN + n;
    if (b.RUNLEN == 0 && len >= 0 && end <= OPT.MARGIN && end <= TDY_TEXT) {
        b.RUNSPL = false;
        b.RUNROW = b.LINCNT;
        b.RUNAT = len;
        std::memcpy(b.LINTXT[b.LINCNT] + len, text.data(), static_cast<std::size_t>(n));
        b.RUNLEN = n;
        return;
    }
    settleRun();
    if (b.RUNLEN == 0) b.RUNSPL = true;
    const int m = std::min(n, TDY_TEXT - b.RUNLEN);
    if (m > 0) std::memcpy(b.RUNTXT + b.RUNLEN, text.data(), static_cast<std::size_t>(m));
    b.RUNLEN += std::max(m, 0);
}

std::string keywordCase(std::string_view upper) {
    std::string s;
    appendKeyword(s, upper);
    return s;
}

std::string_view keywordText(std::string_view upper) {
    if (TDYBUF.KWCASE != 2) return upper;
    static char lowered[TDY_TEXT];
    const std::size_t n = std::min<std::size_t>(upper.size(), TDY_TEXT);
    for (std::size_t k = 0; k < n; ++k) lowered[k] = lowerAscii(upper[k]);
    return {lowered, n};
}

void appendKeyword(std::string& out, std::string_view upper) {
    if (TDYBUF.KWCASE != 2) {
        out.append(upper);
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + upper.size());
    for (std::size_t k = 0; k < upper.size(); ++k) out[at + k] = lowerAscii(upper[k]);
}

void startStatement() {
    TdyBuf& b = TDYBUF;
    blank(b.LBLFLD, TDY_LABEL);
    blank(b.LINTXT[1]);
    b.LINCNT = 1;
    b.LINLEN[1] = std::max(b.INDENT - 1, 0);
    b.RUNLEN = 0;
    b.RUNSPL = false;
    b.SPCOK = true;
    b.REDOFL = false;
}

void raiseIndent(int step) {
    TdyBuf& b = TDYBUF;
    if (b.INDENT + step > OPT.LSTCOL) {
        b.INDOVF += 1;
        return;
    }
    b.INDENT += step;
}

void lowerIndent(int step) {
    TdyBuf& b = TDYBUF;
    if (b.INDOVF > 0) {
        b.INDOVF -= 1;
        return;
    }
    b.INDENT = std::max(b.INDENT - step, 1);
}

namespace {

// Line 0 as a record of its own.
void writeLineZero() {
    TdyBuf& b = TDYBUF;
    TDYLIN(lineText(0), b.LINLEN[0]);
    b.OWNLIN = false;
}

bool isCommentPrefix(char c) { return c == 'C' || c == 'c' || c == WRITER.COMUC || c == WRITER.COMLC; }

}  // namespace

void TDYPUT(int ecr, int ecl, int icr, int ics) {
    Trace trace{"TDYPUT"};
    TdyBuf& b = TDYBUF;
    TDYFRM();
    if (b.LINCNT > 1 && lineText(b.LINCNT).find_first_not_of(' ') == std::string_view::npos) b.LINCNT -= 1;
    if (!OPT.FREEOUT && OPT.SQUEEZE && b.LINCNT == 2) TDYSQZ();
    if (icr != 0) TDYILC(icr, ics);
    if (ecr > 0) TDYXCM(ecr, ecl);
    const bool ownLine = b.OWNLIN;
    if (ownLine && OPT.MOVECOMMENTS) writeLineZero();
    // Each record is built in one buffer: label field, column 6, the line
    // and a free-form "&".
    char rec[TDY_LABEL + 1 + TDY_TEXT + 1];
    // Line 1 carries the label field; the continuation lines repeat it
    // only when it starts a comment.
    const bool commentLabel = b.LINCNT > 1 && isCommentPrefix(b.LBLFLD[0]);
    std::memcpy(rec, b.LBLFLD, TDY_LABEL);
    rec[TDY_LABEL] = ' ';
    for (int k = 1; k <= b.LINCNT; ++k) {
        if (k == 2 && !commentLabel) std::fill(rec, rec + TDY_LABEL, ' ');
        if (k > 1 && !OPT.FREEOUT) {
            const std::size_t mark = static_cast<std::size_t>(k - 2);
            rec[TDY_LABEL] = mark < OPT.CONMRK.size() ? OPT.CONMRK[mark] : ' ';
        }
        // The whole line is copied, a fixed size; only its text is written.
        std::memcpy(rec + TDY_LABEL + 1, b.LINTXT[k], TDY_TEXT);
        std::size_t n = TDY_LABEL + 1 + static_cast<std::size_t>(clampLen(b.LINLEN[k]));
        if (OPT.FREEOUT && k < b.LINCNT) rec[n++] = '&';
        TDYLIN({rec, n}, static_cast<int>(n));
    }
    if (ownLine && !OPT.MOVECOMMENTS) writeLineZero();
    b.OWNLIN = false;
    // Line 0 is written only with its length set: an empty one is blank.
    if (b.LINLEN[0] != 0) blank(b.LINTXT[0]);
    b.LINLEN[0] = 0;
    startStatement();
}

void TDYRFM(int mode) {
    Trace trace{"TDYRFM"};
    settleRun();
    TdyBuf& b = TDYBUF;
    auto restore = [&b] {
        b.SPCOK = true;
        if (b.rfmSaved) {
            OPT.INDDO = b.savedInddo;
            OPT.INDIF = b.savedIndif;
            OPT.INDWH = b.savedIndwh;
            OPT.INDCN = b.savedIndcn;
            b.INDENT = b.savedIndent;
            b.rfmSaved = false;
        }
        b.REDOFL = false;
        blank(b.LINTXT[1]);
        b.LINLEN[1] = std::max(b.INDENT - 1, 0);
    };
    if (mode != 1) {
        restore();
        return;
    }
    b.REDOFL = true;
    // The words are saved once per retry, so a later overflow cannot save
    // the zeroed steps in place of the real ones.
    if (!b.rfmSaved) {
        b.savedInddo = OPT.INDDO;
        b.savedIndif = OPT.INDIF;
        b.savedIndwh = OPT.INDWH;
        b.savedIndcn = OPT.INDCN;
        b.savedIndent = b.INDENT;
        b.rfmSaved = true;
    }
    if (b.SPCOK) {
        b.SPCOK = false;
    } else if (OPT.INDDO != 0 || OPT.INDIF != 0 || OPT.INDWH != 0 || OPT.INDCN != 0) {
        b.INDENT = 1;
        OPT.INDDO = OPT.INDIF = OPT.INDWH = OPT.INDCN = 0;
    } else {
        MESOUT(MSG_S, 129, " ", 0);
        // The pending run is held by the caller; the lines go as they stand.
        dropRun();
        TDYPUT(0, 0, 0, 0);
        restore();
        // The rest of the statement starts a fresh statement line, so the
        // output stays well formed.
        b.CHKLIN = 1;
        b.CHKLEN = b.LINLEN[1];
    }
    b.LINCNT = std::clamp(b.CHKLIN, 1, TDY_LINES);
    b.LINLEN[b.LINCNT] = clampLen(b.CHKLEN);
}

void TDYXCM(int first, int count) {
    Trace trace{"TDYXCM"};
    writeCommentLines(first, count);
    writeChainedComments(first, count);
}

void TDYI2C(int value) {
    Trace trace{"TDYI2C"};
    // The digits straight into the buffer; the rest is blank from the last
    // number on.
    TdyBuf& b = TDYBUF;
    const int used = b.NUMLEN;
    const auto r = std::to_chars(b.NUMTXT, b.NUMTXT + NUMTXT_LEN, value);
    const int n = static_cast<int>(r.ptr - b.NUMTXT);
    if (used > n) std::fill(b.NUMTXT + n, b.NUMTXT + std::min(used, NUMTXT_LEN), ' ');
    b.NUMLEN = n;
}

}  // namespace zolt
