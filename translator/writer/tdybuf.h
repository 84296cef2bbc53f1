// The writer's statement line buffer TDYBUF: the statement being built as
// up to 100 lines of text, the token text and pending run through which
// every piece is placed, the work texts of names, constants, operands and
// numbers, the retry state of the 100-line limit, and the layout words that
// follow the block structure (indentation, keyword case).
//
// A line's text is written from column 7; position p of LINTXT[k] is column
// p + 6. Line 0 holds an inline comment carried with the statement.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/options.h"

namespace zolt {

inline constexpr int NUMTXT_LEN = 132;
inline constexpr int TDY_TEXT = 132;    // characters of every line and work text
inline constexpr int TDY_LINES = 100;   // lines of one statement
inline constexpr int TDY_LABEL = 5;     // label field

struct TdyBuf {
    char LBLFLD[TDY_LABEL];                 // label field, columns 1-5
    int LINCNT = 1;                         // lines of the statement
    char LINTXT[TDY_LINES + 1][TDY_TEXT];   // lines 0..100
    int LINLEN[TDY_LINES + 1] = {};         // characters of each line, indentation included
    char TKNTXT[TDY_TEXT];                  // the next piece, filled before TDYACH
    int TKNLEN = 0;
    // Pieces appended since the run was placed. A run that fits the margin
    // is built in place, in line RUNROW from position RUNAT, so placing it
    // copies nothing; RUNTXT holds it only when RUNSPL is set.
    char RUNTXT[TDY_TEXT];
    int RUNLEN = 0;
    int RUNROW = 1;
    int RUNAT = 0;
    bool RUNSPL = false;

    char NAMTXT[TDY_TEXT];  // a symbol's name
    int NAMLEN = 0;
    char CNSTXT[TDY_TEXT];  // a constant's or an operator's spelling
    int CNSLEN = 0;
    char ATMTXT[TDY_TEXT];  // an operand with its subscripts
    int ATMLEN = 0;
    char NUMTXT[NUMTXT_LEN];  // digits of an integer, left-justified, blank-filled
    int NUMLEN = 0;
    char SCRTXT[TDY_TEXT];  // scratch

    // Retry state of the 100-line limit.
    int CHKLIN = 1;       // LINCNT when the current expression or list writer started
    int CHKLEN = 0;       // LINLEN of line CHKLIN then
    bool REDOFL = false;  // the writer must start again from the checkpoint
    bool SPCOK = true;    // optional blanks may be written

    // Layout words that follow the unit being written.
    int INDENT = 1;   // text position of the statement's first line
    int INDOVF = 0;   // block levels opened while the indentation was at its limit
    int KWCASE = 1;   // 1 upper-case keywords and generated names, 2 lower case

    bool OWNLIN = false;  // the inline comment (line 0) is written as a line of its own

    // Indentation words saved by the 100-line retry while it runs.
    bool rfmSaved = false;
    int savedInddo = 0, savedIndif = 0, savedIndwh = 0, savedIndcn = 0, savedIndent = 1;

    // Every text blank. Built at compile time: the buffer lies in the
    // program's data and only the lines a statement fills are touched.
    constexpr TdyBuf() {
        std::fill_n(LBLFLD, TDY_LABEL, ' ');
        for (auto& l : LINTXT) std::fill_n(l, TDY_TEXT, ' ');
        for (char* text : {TKNTXT, RUNTXT, NAMTXT, CNSTXT, ATMTXT, SCRTXT}) std::fill_n(text, TDY_TEXT, ' ');
        std::fill_n(NUMTXT, NUMTXT_LEN, ' ');
    }
};

extern TdyBuf TDYBUF;

// Load state: the statement buffer empty.
void resetTdyBuf();

// The integer's digits (with "-" when negative) into TDYBUF.NUMTXT,
// left-justified and blank-filled, and their count into TDYBUF.NUMLEN.
void TDYI2C(int value);

// The used part of the number text.
inline std::string_view numText() { return {TDYBUF.NUMTXT, static_cast<std::size_t>(TDYBUF.NUMLEN)}; }
// The used part of line k.
std::string_view lineText(int k);

// Appends the first TKNLEN characters of TKNTXT to the statement, placing
// the pending run first when the token would pass the margin.
void TDYACH();
// TDYFRM for a run held apart or one the line was changed under.
void placeRunSlow();
// Places the pending run into the lines and empties it; a run built in
// place where it belongs only joins its line.
[[gnu::always_inline]] inline void TDYFRM() {
    TdyBuf& b = TDYBUF;
    if (b.RUNLEN == 0) return;
    int& len = b.LINLEN[b.LINCNT];
    if (!b.RUNSPL && b.RUNROW == b.LINCNT && b.RUNAT == len && len + b.RUNLEN <= OPT.MARGIN) {
        len += b.RUNLEN;
        b.RUNLEN = 0;
        return;
    }
    placeRunSlow();
}

// The pending run's text, wherever it is held.
inline std::string_view runText() {
    const TdyBuf& b = TDYBUF;
    const char* at = b.RUNSPL ? b.RUNTXT : b.LINTXT[b.RUNROW] + b.RUNAT;
    return {at, static_cast<std::size_t>(b.RUNLEN)};
}
// Moves a run built in place into RUNTXT, so that the line may be written
// directly; the run is placed later as before.
void settleRun();
// Empties the pending run without placing it.
void dropRun();
// Writes text[0..n) as one record to the output file and to the listing.
void TDYLIN(std::string_view text, int n);
// The same line writer under its second name: text[0..length) as one line.
inline void TDYLN2(std::string_view text, int length) { TDYLIN(text, length); }

// Appends text (cut at 132) as TDYACH appends a token; TKNTXT is left
// alone.
void tdyTokenSlow(std::string_view text);
// The same, with the usual case, a piece that joins the run in place
// within the margin, done inline.
[[gnu::always_inline]] inline void tdyToken(std::string_view text) {
    TdyBuf& b = TDYBUF;
    const int n = static_cast<int>(text.size());
    const int len = b.LINLEN[b.LINCNT];
    const int end = len + b.RUNLEN + n;
    const bool inPlace = b.RUNLEN == 0 || (!b.RUNSPL && b.RUNROW == b.LINCNT && b.RUNAT == len);
    if (inPlace && n <= TDY_TEXT && len >= 0 && end <= OPT.MARGIN && end <= TDY_TEXT) {
        if (b.RUNLEN == 0) {
            b.RUNSPL = false;
            b.RUNROW = b.LINCNT;
            b.RUNAT = len;
        }
        std::memcpy(b.LINTXT[b.LINCNT] + len + b.RUNLEN, text.data(), static_cast<std::size_t>(n));
        b.RUNLEN += n;
        return;
    }
    tdyTokenSlow(text);
}
// tdyToken and TDYFRM. A piece that joins the run in place within the
// margin joins its line with the run at once: the run is left empty.
[[gnu::always_inline]] inline void tdyFormed(std::string_view text) {
    TdyBuf& b = TDYBUF;
    const int n = static_cast<int>(text.size());
    int& len = b.LINLEN[b.LINCNT];
    const int end = len + b.RUNLEN + n;
    const bool inPlace = b.RUNLEN == 0 || (!b.RUNSPL && b.RUNROW == b.LINCNT && b.RUNAT == len);
    if (inPlace && n <= TDY_TEXT && len >= 0 && end <= OPT.MARGIN && end <= TDY_TEXT) {
        std::memcpy(b.LINTXT[b.LINCNT] + len + b.RUNLEN, text.data(), static_cast<std::size_t>(n));
        len = end;
        b.RUNLEN = 0;
        return;
    }
    tdyTokenSlow(text);
    TDYFRM();
}
// A keyword in the keyword case: upper as given, lower case under KWCASE 2.
std::string keywordCase(std::string_view upper);
// keywordCase without a string: upper itself, or its lower case (cut at
// TDY_TEXT) in room that the next call overwrites.
std::string_view keywordText(std::string_view upper);
// Appends keywordCase(upper) to out.
void appendKeyword(std::string& out, std::string_view upper);

// Statement start: label field and line 1 blank, LINCNT 1, line 1's
// length INDENT - 1, run empty, SPCOK set, REDOFL cleared.
void startStatement();

// Block indentation: an opener adds its step (counted in INDOVF instead
// when the result would pass LSTCOL); a closer takes back one counted level
// first, else subtracts its step, never below 1.

// An opener: the indentation raised by step.
void raiseIndent(int step);
// A closer: the indentation lowered by step.
void lowerIndent(int step);

// Flush of the statement with its comment words (ECR, ECL, ICR, ICS); a new
// statement is started afterwards.
void TDYPUT(int ecr, int ecl, int icr, int ics);
// The 100-line retry (mode 1) and its end (any other mode).
void TDYRFM(int mode);
// Writes count saved comment lines from echo-store line first on.
void TDYXCM(int first, int count);

}  // namespace zolt
