#include "source/srcread.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cctype>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/dirwords.h"
#include "core/upcalls.h"
#include "core/bits.h"
#include "core/listing.h"
#include "core/msg.h"
#include "source/srclist.h"
#include "source/textio.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/stmtbuf.h"
#include "core/gendecl.h"

namespace zolt {

void startUnitReader() {
    SRC.LINCNT = 0;
    SRC.HELD = false;
    SRC.EXHAUST = false;
    SRC.UPCNT = SRC.LOCNT = 0;
    SRC.COMBEF = SRC.COMSIN = SRC.COMFST = 0;
    SRC.NINNER = 0;
    SRC.PENDLN = 0;
    SRC.STMLIN = SRC.STMFIL = SRC.STMOFF = 0;
}

namespace {

constexpr Cell BLANK = cellOf(' ');
constexpr Cell TAB = cellOf('\t');

// Characters of the record being read before its blank padding; the whole
// record where that is not known. Only the cells up to it (after a tab's
// shift) can be other than blank.
int recordText = LINE_REC_LEN;

// The line cells past this one are blank, unless the reader's words were
// loaded anew, which leaves every cell zero (the last one tells).
int cellsInUse = LINE_REC_LEN;

bool isControl(Cell c) { return c == TAB || c == cellOf('\v') || c == cellOf('\r') || c == cellOf('\f'); }
bool isQuote(Cell c) { return c == cellOf('\'') || c == cellOf('"'); }
bool isDigit(Cell c) { return c >= cellOf('0') && c <= cellOf('9'); }
bool isUpper(Cell c) { return c >= cellOf('A') && c <= cellOf('Z'); }
bool isLower(Cell c) { return c >= cellOf('a') && c <= cellOf('z'); }
bool isLetter(Cell c) { return isUpper(c) || isLower(c); }
bool isNameChar(Cell c) { return isLetter(c) || isDigit(c) || c == cellOf('_'); }

// Backslash escapes apply except in the Fortran 90 to Fortran 77 direction
// without VENDOREXT.
bool backslashEscapes() { return !(OPT.NEWOLDMODE && !OPT.VENDOREXT); }

// Cell k of the line; a blank outside 1..132.
Cell lineCell(int k) { return k >= 1 && k <= LINE_REC_LEN ? SRC.LCELL[k] : BLANK; }

// The first character other than a blank; npos when there is none.
std::size_t firstNonBlank(std::string_view text) {
    const std::size_t k = leadingBlanks(text);
    return k < text.size() ? k : std::string_view::npos;
}

}  // namespace

int GETFNB(std::string_view text, int n) {
    const std::size_t first = firstNonBlank(text);
    if (first == std::string_view::npos) return 0;
    // Mostly that character is no tab, and the answer.
    if (text[first] != '\t' && static_cast<int>(first) + 1 <= n - 1) return static_cast<int>(first) + 1;
    // The blanks before the first other character are passed by once.
    for (int k = static_cast<int>(first) + 1; k <= n - 1 && k <= static_cast<int>(text.size()); ++k) {
        const char c = text[static_cast<std::size_t>(k - 1)];
        if (c != ' ' && c != '\t') return k;
    }
    return n;
}

int GETEOL(Cell* cells, int n) {
    int k = n;
    while (k >= 1 && (cells[k] == cellOf('\r') || cells[k] == cellOf('\f'))) {
        cells[k] = BLANK;
        --k;
    }
    return k;
}

void GETTAB(bool& open, bool& changed, int& shift, Cell& quote) {
    Cell* c = SRC.LCELL;
    cellsInUse = LINE_REC_LEN;  // a tab moves cells right
    const int width = OPT.LINWID;
    changed = false;
    shift = 0;
    int start = 7;
    int tab = 0;
    int lastExamined = 0;
    for (int k = 1; k <= 6; ++k) {
        if (c[k] == TAB) {
            tab = k;
            start = isDigit(c[k + 1]) && c[k + 1] != cellOf('0') ? 6 : 7;
            changed = true;
            break;
        }
        if (isControl(c[k])) {
            c[k] = BLANK;
            changed = true;
        } else {
            lastExamined = k;
        }
    }
    if (tab > 0) {
        shift = start - tab - 1;
        if (LINE_REC_LEN > width)
            for (int k = width + 1; k <= std::min(width + shift, LINE_REC_LEN); ++k) c[k] = BLANK;
        if (shift == -1) {
            for (int k = tab + 1; k <= width; ++k) c[k - 1] = c[k];
            c[width] = BLANK;
        } else if (shift > 0) {
            const int last = LINE_REC_LEN > width ? width : width - shift;
            for (int k = last; k >= tab + 1; --k)
                if (k + shift <= LINE_REC_LEN) c[k + shift] = c[k];
        }
        for (int k = tab; k <= start - 1; ++k) c[k] = BLANK;
    }

    const int end = std::min(LINE_REC_LEN, width + shift);
    // Blank cells at the end change nothing below: they are passed by.
    int filled = std::min(end, recordText + std::max(shift, 0));
    while (filled >= start && c[filled] == BLANK) --filled;
    bool inConst = open;
    int backslashes = 0;
    int length = 0;
    for (int k = start; k <= filled; ++k) {
        // Quotes, control characters and the blank all lie at or below the
        // apostrophe's cell: a cell above it outside a constant only
        // lengthens the line.
        if (!inConst && c[k] > cellOf('\'')) {
            while (k < filled && c[k + 1] > cellOf('\'')) ++k;
            length = k;
            continue;
        }
        if (inConst) {
            if (c[k] == quote && !(backslashEscapes() && backslashes % 2 == 1)) inConst = false;
            backslashes = c[k] == cellOf('\\') ? backslashes + 1 : 0;
        } else if (isQuote(c[k])) {
            inConst = true;
            quote = c[k];
            backslashes = 0;
        } else if (isControl(c[k])) {
            c[k] = BLANK;
            changed = true;
        }
        if (c[k] != BLANK) length = k;
    }
    if (length == 0) length = lastExamined;
    if (inConst) length = end;
    LREC.LENGTH = length;
}

void GLDFTB(bool& open, bool& changed, Cell& quote) {
    Cell* c = SRC.LCELL;
    cellsInUse = LINE_REC_LEN;  // a tab moves cells right
    changed = false;
    bool inConst = open;
    int backslashes = 0;
    for (int k = 1; k <= std::min(LREC.LENGTH, LINE_REC_LEN); ++k) {
        if (inConst) {
            if (c[k] == quote && !(backslashEscapes() && backslashes % 2 == 1)) inConst = false;
            backslashes = c[k] == cellOf('\\') ? backslashes + 1 : 0;
            continue;
        }
        if (isQuote(c[k])) {
            inConst = true;
            quote = c[k];
            backslashes = 0;
            continue;
        }
        if (c[k] != TAB) continue;
        // The next character goes to the next stop of 8; what passes column
        // 132 is lost.
        const int dest = 8 * ((k - 1) / 8) + 9;
        const int move = dest - (k + 1);
        for (int j = LINE_REC_LEN; j >= k + 1; --j)
            if (j + move <= LINE_REC_LEN) c[j + move] = c[j];
        for (int j = k; j <= std::min(dest - 1, LINE_REC_LEN); ++j) c[j] = BLANK;
        changed = true;
        k = dest - 1;  // the scan resumes at the moved character
    }
    int length = 0;
    for (int k = 1; k <= LINE_REC_LEN; ++k)
        if (c[k] != BLANK && c[k] != TAB) length = k;
    LREC.LENGTH = length;
}

namespace {

// What a step of the reader asks for next.
enum class Next { ReadLine, Restart, Return };

// Per-statement state of one call.
struct Statement {
    bool eqSeen = false;
    bool slashSeen = false;
    bool semiSeen = false;
    bool rwDone = false;      // READ/WRITE record form tried
    bool charOpen = false;
    bool contPending = false; // free-form "&" continuation
    int hollOwed = 0;         // Hollerith characters still to copy
    int paren = 0;
    int bracket = 0;
    Cell quote = cellOf('\'');
    bool firstLine = true;
    int backslashes = 0;      // consecutive backslashes in the open constant
};

Statement st;
int echoLine = 0;      // echo line of the line in hand
bool splitLine = false; // the line in hand is a split remainder

bool statementOpen() { return STMT.NT > 0; }

bool labelWaiting() { return STMT.labelFlag && STMT.NT == 0; }

// Stores one cell; false (with message 129) when the statement is full.
bool store(Cell c) {
    if (STMT.NT + 1 >= TXT_MAX) {
        MESOUT(MSG_S, 129, " ", 0);
        return false;
    }
    STMT.TXT[++STMT.NT] = c;
    return true;
}

void appendEnd(Cell mark) {
    if (STMT.NT < TXT_MAX) STMT.TXT[++STMT.NT] = mark;
}

void resetStatement() {
    for (int k = 1; k <= 5; ++k) STMT.labelField[k] = BLANK;
    STMT.NT = 0;
    SRC.STMLNS = 0;
    XIL.CURLIN = SRC.HELD ? SRC.LINCNT : SRC.LINCNT + 1;
    STMT.label = 0;
    STMT.labelFlag = false;
    STMT.zeroEquals = STMT.zeroComma = false;
    st = Statement{};
    // Without SPLITIN the remainder is blank already: taking it or making
    // it leaves it so.
    if (SRC.SPLITIN) SRC.SPLIT.assign(LINE_REC_LEN, ' ');
    SRC.SPLITIN = false;
    SRC.COMSIN = 0;
    SRC.COMFST = 0;
    SRC.ICLIN = SRC.ICCOL = 0;
    SRC.NINNER = 0;
}

// Keyword text, closing depth and the debugging dump of every return.
void finishReturn() {
    constexpr int KEYWORD_LEN = static_cast<int>(std::size(STMT.keyword));
    static_assert(KEYWORD_LEN >= 16 && KEYWORD_LEN < TXT_MAX);
    const int nt = STMT.NT;
    int k = 0;
#if defined(__SSE2__)
    // The first sixteen at once: the cells' low bytes packed, blanks in
    // place of those past the text (read, but not kept).
    {
        const __m128i low = _mm_set1_epi32(0xff);
        const __m128i* in = reinterpret_cast<const __m128i*>(STMT.TXT + 1);
        const __m128i a = _mm_and_si128(_mm_loadu_si128(in), low);
        const __m128i b = _mm_and_si128(_mm_loadu_si128(in + 1), low);
        const __m128i c = _mm_and_si128(_mm_loadu_si128(in + 2), low);
        const __m128i d = _mm_and_si128(_mm_loadu_si128(in + 3), low);
        const __m128i chars = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i kept = _mm_cmplt_epi8(lane, _mm_set1_epi8(static_cast<char>(std::clamp(nt, 0, 16))));
        const __m128i out = _mm_or_si128(_mm_and_si128(kept, chars), _mm_andnot_si128(kept, _mm_set1_epi8(' ')));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(STMT.keyword), out);
        k = 16;
    }
#endif
    for (; k < KEYWORD_LEN; ++k) STMT.keyword[k] = k < nt ? charOf(STMT.TXT[k + 1]) : ' ';
    if (OPT.DBGDMP && OPT.DUMPX_G) {
        std::string text;
        for (int k = 1; k <= STMT.NT; ++k) text.push_back(charOf(STMT.TXT[k]));
        std::string head = " DBG-GETCRD " + intField(STMT.NT, 3) + "  ";
        LSTUNIT.line(head + text.substr(0, 60));
        for (std::size_t k = 60; k < text.size(); k += 60) LSTUNIT.line(std::string(head.size(), ' ') + text.substr(k, 60));
    }
}

// End-of-statement checks: Return when the statement can be returned.
Next finishStatement() {
    if (st.charOpen) {
        STMT.TXT[STMT.NT] = st.quote;
        MESOUT(MSG_S, 3, " ", 0);
        return Next::Restart;
    }
    if (STMT.NT <= 1) return Next::Restart;
    SRC.STMLNS -= 1;
    STMT.closingDepth = st.paren;
    return Next::Return;
}

// Comment line (also a blank line).
void commentLine() {
    SRC.COMSIN += 1;
    if (SRC.COMFST == 0) SRC.COMFST = echoLine;
    if (SRC.LINCNT == 1) {
        SRC.COMBEF = SRC.COMSIN;
        SRC.COMSIN = 0;
    } else if (!statementOpen()) {
        SRC.COMBEF += 1;
        SRC.COMSIN = 0;
        if (SRC.COMFST != 1) SRC.STMLNS -= 1;
    }
}

// A continuation line was accepted: the comment lines met since the last
// line of the statement are kept with the statement (ADDCOM attaches them
// after its first XIL entry) instead of being dropped from the counts.
void continuationAccepted() {
    st.firstLine = false;
    if (SRC.COMSIN > 0 && SRC.COMFST > 0 && SRC.NINNER < INNER_MAX) {
        SRC.NINNER += 1;
        SRC.INNFST[SRC.NINNER] = SRC.COMFST;
        SRC.INNCNT[SRC.NINNER] = SRC.COMSIN;
    }
    SRC.COMFST = 0;
    SRC.COMSIN = 0;
}

// Reads the next line into the line record; Next::ReadLine when one was
// read, else what the end of the file asks for.
Next endOfFile();
Next endOfInput();

// The last columns of the line record: the free-form "&" that ends the
// line, if any.
bool endsWithAmpersand() { return LREC.LENGTH >= 1 && lineCell(LREC.LENGTH) == cellOf('&'); }

// Step 14: scans columns from..LREC.LENGTH of the line in hand. Returns
// Restart or ReadLine (the end of the line is then checked by the caller).
Next scanLine(int from);

Next endOfLine();

// Copies Hollerith characters owed from column k on; k ends after them.
// False when the statement is full.
bool copyHollerith(int& k) {
    int limit = OPT.FREEIN ? LREC.LENGTH : std::max(OPT.LINWID, LREC.LENGTH);
    if (OPT.FREEIN && endsWithAmpersand()) limit = LREC.LENGTH - 1;
    while (st.hollOwed > 0 && k <= limit) {
        if (!store(lineCell(k))) return false;
        ++k;
        st.hollOwed -= 1;
    }
    return true;
}

// Copies the open character constant from column k on; k ends after its
// closing quote, or past the line.
bool copyConstant(int& k) {
    const bool freeForm = OPT.FREEIN;
    for (; k <= LREC.LENGTH; ++k) {
        const Cell c = lineCell(k);
        if (freeForm && k == LREC.LENGTH && c == cellOf('&')) {
            st.contPending = true;
            ++k;
            return true;
        }
        if (!store(c)) return false;
        if (c == st.quote && !(backslashEscapes() && st.backslashes % 2 == 1)) {
            st.charOpen = false;
            st.backslashes = 0;
            ++k;
            return true;
        }
        st.backslashes = c == cellOf('\\') ? st.backslashes + 1 : 0;
    }
    // The line ends inside the constant.
    if (!freeForm) {
        for (; k <= OPT.LINWID; ++k)
            if (!store(lineCell(k))) return false;
    } else {
        MESOUT(MSG_S, 185, " ", 0);
        st.contPending = true;
    }
    return true;
}

// Does the stored statement begin with the text?
bool statementBegins(std::string_view text) {
    if (STMT.NT < static_cast<int>(text.size())) return false;
    for (std::size_t k = 0; k < text.size(); ++k)
        if (STMT.TXT[k + 1] != cellOf(text[k])) return false;
    return true;
}

// The VAX record form READ(u'r): true when the apostrophe at column k is
// the separator of unit and record number.
bool vaxRecordForm(int k) {
    if (!(statementBegins("READ(") || statementBegins("WRITE(")) || st.rwDone) return false;
    st.rwDone = true;
    if (STMT.NT < 1 || !isNameChar(STMT.TXT[STMT.NT]) || !isNameChar(lineCell(k + 1))) return false;
    for (int j = k + 1; j <= LREC.LENGTH; ++j) {
        const Cell c = lineCell(j);
        if (c == cellOf('\'')) return false;
        if (c == cellOf(',') || c == cellOf(')')) break;
    }
    for (int j = STMT.NT; j >= 1; --j) {
        if (STMT.TXT[j] == cellOf(')')) return false;
        if (STMT.TXT[j] == cellOf('(')) return true;
    }
    return false;
}

// After an "H" was stored: the Hollerith count before it, 0 when none.
int hollerithCount() {
    int j = STMT.NT - 1;
    while (j >= 1 && isDigit(STMT.TXT[j])) --j;
    const int first = j + 1;
    if (first > STMT.NT - 1) return 0;
    if (j >= 1) {
        const Cell before = STMT.TXT[j];
        if (isNameChar(before)) return 0;
        if (before == cellOf('*') && !st.slashSeen) return 0;
    }
    bool overflow = false;
    const int n = CNVC2I(&STMT.TXT[first], STMT.NT - first, overflow);
    return overflow ? 1354 : n;
}

// Stores the line in hand again, with the flags it had, in place of its
// echo line.
void restoreEchoLine(std::string_view text) {
    std::string stored;
    EKOGET(EKO.EKOCNT, stored, 1);
    EKO.EKOCNT -= 1;
    EKOPUT(echoLine, text);
}

// Fixed-form ";": the echo line becomes the text before it, the rest the
// split remainder.
void fixedSplit(int k) {
    st.semiSeen = true;
    restoreEchoLine(std::string_view(LREC.LINE).substr(0, static_cast<std::size_t>(k - 1)));
    SRC.SPLIT.assign(LINE_REC_LEN, ' ');
    for (int j = k + 1; j <= LREC.LENGTH; ++j) {
        const int to = 7 + (j - k - 1);
        if (to <= LINE_REC_LEN) SRC.SPLIT[static_cast<std::size_t>(to - 1)] = charOf(lineCell(j));
    }
    SRC.SPLITIN = SRC.SPLIT.find_first_not_of(' ') != std::string::npos;
}

// Free-form ";".
void freeSplit(int k) {
    st.semiSeen = true;
    int next = k + 1;
    while (next <= LREC.LENGTH && lineCell(next) == BLANK) ++next;
    if (next > LREC.LENGTH) {
        restoreEchoLine(LREC.LINE);
        return;
    }
    const Cell c = lineCell(next);
    if (c == cellOf('!') || c == cellOf('&')) {
        restoreEchoLine(LREC.LINE);
        SRC.ICLIN = echoLine;
        SRC.ICCOL = next;
        return;
    }
    restoreEchoLine(std::string_view(LREC.LINE).substr(0, static_cast<std::size_t>(k - 1)));
    SRC.SPLIT.assign(LINE_REC_LEN, ' ');
    for (int j = k + 1; j <= LREC.LENGTH; ++j) SRC.SPLIT[static_cast<std::size_t>(j - k - 1)] = charOf(lineCell(j));
    SRC.SPLITIN = true;
}

// What the scan does with a character, by its byte.
enum CellKind : unsigned char {
    KIND_BLANK,     // passed by
    KIND_UPPER,     // stored, counted as upper case
    KIND_LOWER,     // raised, stored, counted as lower case
    KIND_DIGIT,     // stored
    KIND_PLAIN,     // stored; nothing else follows from it
    KIND_EQUALS,
    KIND_COMMA,
    KIND_SLASH,
    KIND_LPAREN,
    KIND_RPAREN,
    KIND_LBRACKET,
    KIND_RBRACKET,
    KIND_RARE,      // quotes, H, ";", "&" and the inline comment character
};

// The kinds of every byte, the inline comment character aside.
constexpr std::array<unsigned char, 256> makeCellKinds() {
    std::array<unsigned char, 256> k{};
    for (auto& e : k) e = KIND_PLAIN;
    for (int c = 'A'; c <= 'Z'; ++c) k[static_cast<std::size_t>(c)] = KIND_UPPER;
    for (int c = 'a'; c <= 'z'; ++c) k[static_cast<std::size_t>(c)] = KIND_LOWER;
    for (int c = '0'; c <= '9'; ++c) k[static_cast<std::size_t>(c)] = KIND_DIGIT;
    k[' '] = KIND_BLANK;
    k['='] = KIND_EQUALS;
    k[','] = KIND_COMMA;
    k['/'] = KIND_SLASH;
    k['('] = KIND_LPAREN;
    k[')'] = KIND_RPAREN;
    k['['] = KIND_LBRACKET;
    k[']'] = KIND_RBRACKET;
    for (unsigned char c : {'\'', '"', 'H', 'h', ';', '&'}) k[c] = KIND_RARE;
    return k;
}
constexpr std::array<unsigned char, 256> CELL_KINDS = makeCellKinds();
static_assert(std::all_of(CELL_KINDS.begin(), CELL_KINDS.end(), [](unsigned char k) { return k <= KIND_RARE; }));

// CELL_KINDS with the inline comment character it was made for.
struct InlineKinds {
    std::array<unsigned char, 256> kind = CELL_KINDS;
    int inlineChar = -1;
};
InlineKinds inlineKinds;

// The kinds for the inline comment character in force. A blank stays a
// blank: it is passed by before it can end the statement.
const std::array<unsigned char, 256>& cellKinds() {
    const int inline_ = static_cast<unsigned char>(OPT.INLCHR);
    if (inlineKinds.inlineChar != inline_) {
        inlineKinds.kind = CELL_KINDS;
        if (inline_ != ' ') inlineKinds.kind[static_cast<std::size_t>(inline_)] = KIND_RARE;
        inlineKinds.inlineChar = inline_;
    }
    return inlineKinds.kind;
}

// One step of the scan for a cell of kind KIND_RARE at column k.
enum class Step { Go, Stop, Restart };

Step rareCell(int& k) {
    const Cell raw = lineCell(k);
    if (raw == cellOf(OPT.INLCHR)) {
        SRC.ICLIN = echoLine;
        SRC.ICCOL = k;
        return Step::Stop;
    }
    if (raw == cellOf(';')) {
        if (OPT.FREEIN)
            freeSplit(k);
        else
            fixedSplit(k);
        return Step::Stop;
    }
    if (OPT.FREEIN && raw == cellOf('&')) {
        int next = k + 1;
        while (next <= LREC.LENGTH && lineCell(next) == BLANK) ++next;
        if (next <= LREC.LENGTH) {
            if (lineCell(next) != cellOf('!')) MESOUT(MSG_S, 183, " ", 0);
            SRC.ICLIN = echoLine;
            SRC.ICCOL = next;
        }
        st.contPending = true;
        return Step::Stop;
    }
    Cell c = raw;
    if (isLower(c)) {
        c -= CHARWD[CW_CASEDIFF];
        if (!GDS.GENREAD && !GDS.GENWRITE) SRC.LOCNT += 1;
    } else if (isUpper(c)) {
        if (!GDS.GENREAD && !GDS.GENWRITE) SRC.UPCNT += 1;
    }
    if (raw == cellOf('\'') && !st.eqSeen && statementBegins("FIND")) {
        if (!store(c)) return Step::Restart;
        ++k;
        return Step::Go;
    }
    if (raw == cellOf('\'') && !st.eqSeen && vaxRecordForm(k)) {
        for (char r : std::string_view(",REC="))
            if (!store(cellOf(r))) return Step::Restart;
        ++k;
        return Step::Go;
    }
    if (!store(c)) return Step::Restart;
    ++k;
    if (isQuote(c)) {
        st.charOpen = true;
        st.quote = c;
        st.backslashes = 0;
        return copyConstant(k) ? Step::Go : Step::Restart;
    }
    if (c == cellOf('H') && STMT.NT >= 2) {
        const int n = hollerithCount();
        if (n > 1353) {
            MESOUT(MSG_S, 7, " ", 0);
            return Step::Restart;
        }
        if (n > 0) {
            st.hollOwed = n;
            if (!copyHollerith(k)) return Step::Restart;
        }
    }
    return Step::Go;
}

// The words of the scan held in locals while it runs, written back before
// anything else reads them.
struct ScanWords {
    int nt = STMT.NT;
    int paren = st.paren;
    int bracket = st.bracket;
    bool eqSeen = st.eqSeen;
    bool slashSeen = st.slashSeen;
    bool zeroEquals = false;
    bool zeroComma = false;
    int upper = 0;
    int lower = 0;

    void save() {
        STMT.NT = nt;
        st.paren = paren;
        st.bracket = bracket;
        st.eqSeen = eqSeen;
        st.slashSeen = slashSeen;
        if (zeroEquals) STMT.zeroEquals = true;
        if (zeroComma) STMT.zeroComma = true;
        zeroEquals = zeroComma = false;
        if (!GDS.GENREAD && !GDS.GENWRITE) {
            SRC.UPCNT += upper;
            SRC.LOCNT += lower;
        }
        upper = lower = 0;
    }

    void load() {
        nt = STMT.NT;
        paren = st.paren;
        bracket = st.bracket;
        eqSeen = st.eqSeen;
        slashSeen = st.slashSeen;
    }
};

// How a run of cells of the scan ended.
enum class CellsEnd { Done, Rare, Full };

// Scans cells k..last up to the first rare one (k is left at it). Checked:
// each store is tested against the statement's room; unchecked runs are
// those that cannot fill it. The positions run as machine words, with no
// widening at each cell.
template <bool Checked>
CellsEnd scanCells(const std::array<unsigned char, 256>& kinds, int& k, int last, ScanWords& w) {
    const Cell* cells = SRC.LCELL;
    Cell* txt = STMT.TXT;
    std::ptrdiff_t at = k;
    std::ptrdiff_t nt = w.nt;
    const std::ptrdiff_t end = last;
    // Hands the positions back: k at the cell the scan stopped at.
    const auto stop = [&](CellsEnd how) {
        k = static_cast<int>(at);
        w.nt = static_cast<int>(nt);
        return how;
    };
    for (; at <= end; ++at) {
        Cell c = cells[at];
        switch (kinds[static_cast<unsigned char>(charOf(c))]) {
            case KIND_BLANK:
                continue;
            case KIND_UPPER:
                w.upper += 1;
                break;
            case KIND_LOWER:
                w.lower += 1;
                c -= CHARWD[CW_CASEDIFF];
                break;
            case KIND_DIGIT:
            case KIND_PLAIN:
                break;
            // A full statement restarts the read, which sets every flag
            // anew: flags may be set before the cell is stored.
            case KIND_EQUALS:
                w.eqSeen = true;
                if (w.paren == 0 && w.bracket == 0 && lineCell(static_cast<int>(at) + 1) != cellOf('='))
                    w.zeroEquals = true;
                break;
            case KIND_COMMA:
                if (w.paren == 0 && w.bracket == 0) w.zeroComma = true;
                break;
            case KIND_SLASH:
                w.slashSeen = true;
                break;
            case KIND_LPAREN:
                w.paren += 1;
                break;
            case KIND_RPAREN:
                w.paren -= 1;
                break;
            case KIND_LBRACKET:
                w.bracket += 1;
                break;
            case KIND_RBRACKET:
                w.bracket -= 1;
                break;
            case KIND_RARE:
                return stop(CellsEnd::Rare);
            default:
                // The table holds no other kind: the switch needs no range test.
                __builtin_unreachable();
        }
        if constexpr (Checked) {
            if (nt + 1 >= TXT_MAX) return stop(CellsEnd::Full);
        }
        txt[++nt] = c;
    }
    return stop(CellsEnd::Done);
}

Next scanLine(int from) {
    int at = from;
    if (st.hollOwed > 0 && !copyHollerith(at)) return Next::Restart;
    if (st.charOpen && !copyConstant(at)) return Next::Restart;
    const std::array<unsigned char, 256>& kinds = cellKinds();
    // Past column 132 the line holds blanks, which the scan passes by.
    const int last = std::min(LREC.LENGTH, LINE_REC_LEN);
    ScanWords w;
    int k = at;
    for (;;) {
        // A column stores at most one cell: while the columns left fit, no
        // store can fill the statement.
        const bool roomy = w.nt + (last - k + 1) < TXT_MAX;
        const CellsEnd end = roomy ? scanCells<false>(kinds, k, last, w) : scanCells<true>(kinds, k, last, w);
        if (end == CellsEnd::Done) break;
        w.save();
        if (end == CellsEnd::Full) {
            MESOUT(MSG_S, 129, " ", 0);
            return Next::Restart;
        }
        at = k;
        const Step s = rareCell(at);
        if (s == Step::Restart) return Next::Restart;
        if (s == Step::Stop) return Next::ReadLine;
        w.load();
        k = at;  // rareCell left at at the next column
    }
    w.save();
    return Next::ReadLine;
}

// Step 15 for a line of an INCLUDE statement; Next::ReadLine when the
// statement goes on.
Next includeLine() {
    appendEnd(EOS_MARK);
    if (STMT.labelFlag) MESOUT(MSG_S, 341, " ", 0);
    const int depth = INF.INCDEP;
    std::string name;
    INCLUD(name);
    const bool grew = INF.INCDEP > depth;
    if (grew) ekoMarkLine(echoLine, EKO_INCLINE);
    if (st.semiSeen || SRC.SPLITIN) {
        MESOUT(MSG_S, 85, " ", 0);
        INF.NOTINC = false;
        if (grew) {
            // The INCLUDE is not carried out: the file opened for it is
            // closed again, so the XIL stays balanced.
            closeIncludeLevel(INF.INCDEP);
            INF.INCDEP = depth;
            if (echoLine >= 1 && echoLine <= EKO_MEM_LINES) BITCLR(EKO.FLAGS[echoLine], EKO_INCLINE);
        }
        return Next::Restart;
    }
    if (SRC.INCMRK) {
        INF.INCDEP -= 1;
        const int cur = XIL.XILCUR;
        if (cur >= 1 && cur <= XILT_MAX) {
            const int before = XIL.LST[cur];
            if (before >= 1 && before <= XILT_MAX && XIL.OPR[before] == XINCLD && LIN(before) + 1 <= LIN(cur))
                XIL.LINSEQ[cur] = packWide(SEQ(cur), LIN(before));
        }
        SRC.CLOSEDINC = false;
        SRC.INCMRK = false;
        if (OPT.KEEPINCLUDE) UPCALL.INCDIR();
        INF.INCDEP += 1;
    }
    if (!grew) return Next::ReadLine;
    SRC.STMLNS = 0;
    SRC.HELD = false;

    const int outer = INF.INCDEP - 1;
    INF.INCDEP = outer;
    XILADD(XINCLD, XIL.CURLIN, XIL.CURLIN, 0);
    const int e = XIL.XILTAL;
    if (e >= 1 && XIL.OPR[e] == XINCLD)
        XIL.FLLN[e] = packWide(INF.FILNUM[outer], SRC.INCOFF[outer] + XIL.CURLIN + SRC.LINBAS);
    if (SRC.COMBEF == 0) {
        SRC.COMBEF = SRC.COMSIN;
        SRC.COMSIN = 0;
    } else {
        ADDCOM(0);
    }
    INF.INCDEP = outer + 1;
    const int sum = SRC.LINBAS + XIL.CURLIN;
    SRC.INCOFF[INF.INCDEP] = -sum;
    SRC.INCOFF[outer] += sum;
    ADDFIL(name, static_cast<int>(name.size()));
    SRC.INCMRK = true;
    return Next::Restart;
}

// Step 15: the scan reached the end of the line.
Next endOfLine() {
    if (st.eqSeen) return Next::ReadLine;
    if (statementBegins("INCLUDE") && (STMT.NT == 7 || STMT.TXT[8] != cellOf(':'))) return includeLine();
    int result = 0;
    GETEND(st.firstLine, st.contPending, result);
    return result == 1000 ? Next::Return : Next::ReadLine;
}

// An initial line ends the open statement: the line is held for the next
// call.
Next holdLine() {
    SRC.HELD = true;
    for (; st.hollOwed > 0; --st.hollOwed)
        if (!store(BLANK)) return Next::Restart;
    // An INCLUDE statement whose file did not open has its end mark.
    if (STMT.TXT[STMT.NT] != EOS_MARK) appendEnd(EOS_MARK);
    return finishStatement();
}

// Step 9, from 9b on, for an initial line; startCol is where a free-form
// line's text begins.
Next initialLine(int startCol) {
    if (INF.NOTINC) {
        // The INCLUDE statement is dropped; this line begins the next
        // statement.
        MESOUT(MSG_S, 87, " ", 0);
        INF.NOTINC = false;
        SRC.HELD = true;
        return Next::Restart;
    }
    if (statementOpen()) {
        if (OPT.FREEIN && st.hollOwed > 0) {
            int from = startCol;
            if (lineCell(from) == cellOf('&')) ++from;
            continuationAccepted();
            if (scanLine(from) == Next::Restart) return Next::Restart;
            return endOfLine();
        }
        return holdLine();
    }

    XIL.CURLIN = SRC.LINCNT;
    SRC.STMLIN = SRC.LINCNT;
    SRC.STMFIL = currentFile();
    SRC.STMOFF = INF.INCDEP >= 1 && INF.INCDEP <= INCLUDE_DEPTH_MAX ? SRC.INCOFF[INF.INCDEP] : 0;
    int scanFrom;
    const Cell* label = SRC.LCELL;
    const bool noLabel = label[1] == BLANK && label[2] == BLANK && label[3] == BLANK && label[4] == BLANK &&
                         label[5] == BLANK;
    if (!OPT.FREEIN && noLabel) {
        scanFrom = 7;
    } else if (!OPT.FREEIN) {
        std::string collected;
        for (int k = 1; k <= std::min(5, LREC.LENGTH); ++k) {
            const Cell c = lineCell(k);
            if (c == cellOf(OPT.INLCHR)) break;
            if (c != BLANK) collected.push_back(charOf(c));
        }
        bool digits = !collected.empty();
        for (char ch : collected)
            if (!std::isdigit(static_cast<unsigned char>(ch))) digits = false;
        if (!collected.empty() && !digits) {
            std::string insert = collected;
            insert.resize(32, ' ');
            MESOUT(MSG_S, 2, insert, -2);
        } else if (digits) {
            for (std::size_t k = 0; k < collected.size(); ++k) STMT.labelField[k + 1] = cellOf(collected[k]);
            bool overflow = false;
            STMT.label = CNVC2I(&STMT.labelField[1], static_cast<int>(collected.size()), overflow);
            STMT.labelFlag = true;
        }
        scanFrom = 7;
    } else {
        int k = startCol;
        int n = 0;
        while (k <= LREC.LENGTH && n < 5) {
            const Cell c = lineCell(k);
            if (c == BLANK) {
                ++k;
                continue;
            }
            if (!isDigit(c)) break;
            STMT.labelField[++n] = c;
            ++k;
        }
        if (n > 0) {
            int rest = k;
            while (rest <= LREC.LENGTH && lineCell(rest) == BLANK) ++rest;
            if (rest > LREC.LENGTH || lineCell(rest) == cellOf('!')) {
                MESOUT(MSG_S, 184, " ", 0);
                return Next::Restart;
            }
            bool overflow = false;
            STMT.label = CNVC2I(&STMT.labelField[1], n, overflow);
            STMT.labelFlag = true;
            scanFrom = rest;
        } else {
            scanFrom = startCol;
        }
    }
    if (STMT.labelFlag && STMT.label == 0 && !OPT.VENDOREXT) {
        MESOUT(MSG_S, 656, " ", 0);
        return Next::Restart;
    }
    if (scanLine(scanFrom) == Next::Restart) return Next::Restart;
    return endOfLine();
}

// A fixed-form initial line with a label waiting from a line that held
// nothing else: the label is dropped and this line begins the statement.
Next labelledBlankLine(int startCol) {
    MESOUT(MSG_S, 184, " ", 0);
    STMT.label = 0;
    STMT.labelFlag = false;
    for (int k = 1; k <= 5; ++k) STMT.labelField[k] = BLANK;
    return initialLine(startCol);
}

// Step 9 for a line known to be initial.
Next processInitial(int startCol) {
    // Mostly the line that ends the open statement: held at once.
    if (statementOpen() && !INF.NOTINC && !(OPT.FREEIN && st.hollOwed > 0)) return holdLine();
    if (!OPT.FREEIN && labelWaiting()) return labelledBlankLine(startCol);
    return initialLine(startCol);
}

// The line in hand holds no tab, quote or other control character, and
// no other character at or below the apostrophe.
bool plainCard = false;

// GETTAB for a fixed-form line with no tab, quote or control character
// outside an open constant: nothing moves or changes, and the line's
// length is its last character from column 7 on, or 6.
void plainCardLength() {
    const Cell* c = SRC.LCELL;
    int filled = std::min({LINE_REC_LEN, OPT.LINWID, recordText});
    while (filled >= 7 && c[filled] == BLANK) --filled;
    LREC.LENGTH = filled >= 7 ? filled : 6;
}

// Characters of the record turned into cells at a time.
constexpr int CARD_BLOCK = 16;

// Turns CARD_BLOCK characters into cells; whether one of the first count
// is a character other than the blank at or below the apostrophe (quotes
// and control characters all are).
bool cardBlock(const char* text, Cell* cells, int count) {
#if defined(__SSE2__)
    static_assert(CARD_BLOCK == 16 && BLANK_MASK == 0x20202000);
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    // The blank bytes of the mask are interleaved in: no OR after.
    const __m128i blanks = _mm_set1_epi8(' ');
    const __m128i low8 = _mm_unpacklo_epi8(chars, blanks);
    const __m128i high8 = _mm_unpackhi_epi8(chars, blanks);
    __m128i* out = reinterpret_cast<__m128i*>(cells);
    _mm_storeu_si128(out, _mm_unpacklo_epi16(low8, blanks));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low8, blanks));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high8, blanks));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high8, blanks));
    // At or below the apostrophe: the smaller of it and the character is
    // the character.
    const __m128i atOrBelow = _mm_cmpeq_epi8(_mm_min_epu8(chars, _mm_set1_epi8('\'')), chars);
    const __m128i blank = _mm_cmpeq_epi8(chars, blanks);
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(blank, atOrBelow)));
    const unsigned counted = count >= CARD_BLOCK ? 0xffffu : (1u << count) - 1u;
    return (found & counted) != 0;
#else
    bool low = false;
    for (int j = 0; j < CARD_BLOCK; ++j) {
        const unsigned char ch = static_cast<unsigned char>(text[j]);
        cells[j] = BLANK_MASK | ch;
        low |= j < count && ch <= '\'' && ch != ' ';
    }
    return low;
#endif
}

// False when the line in the record can be no directive line, whose
// letters Z and D stand after a C in column 1 (fixed form) or after the
// first other character than a blank (free form): GETDIR need not look.
bool directiveCandidate() {
    const std::size_t z = OPT.FREEIN ? static_cast<std::size_t>(std::max(SRC.FNB, 0)) : 1;
    if (z >= LREC.LINE.size() || (LREC.LINE[z] | 0x20) != 'z') return false;
    return OPT.FREEIN || (LREC.LINE[0] | 0x20) == 'c';
}

// Steps 7, 8 and the classification of the line in the record.
Next processLine() {
    // Step 7.
    {
        // Through local pointers: the compiler need not fear that a cell
        // written changes the text's own pointer.
        const int n = std::clamp(std::min(LREC.LENGTH, LINE_REC_LEN), 0, static_cast<int>(LREC.LINE.size()));
        const char* text = LREC.LINE.data();
        Cell* cells = SRC.LCELL;
        cells[0] = BLANK;
        // Past the record's own characters the line holds blanks.
        const int filled = std::min(n, std::max(recordText, 0));
        // Whole blocks of characters at a time, the last one read past the
        // record's characters where the text holds them; the cells past
        // them are blanked below.
        const int room = std::min(LINE_REC_LEN, static_cast<int>(LREC.LINE.size()));
        const int blocks = (filled + CARD_BLOCK - 1) / CARD_BLOCK;
        const int inBlocks = blocks * CARD_BLOCK <= room ? blocks : filled / CARD_BLOCK;
        bool low = false;
        for (int b = 0; b < inBlocks; ++b) {
            const int at = b * CARD_BLOCK;
            low |= cardBlock(text + at, cells + at + 1, std::min(CARD_BLOCK, filled - at));
        }
        for (int k = inBlocks * CARD_BLOCK; k < filled; ++k) {
            const unsigned char ch = static_cast<unsigned char>(text[k]);
            cells[k + 1] = cellOf(static_cast<char>(ch));
            low |= ch <= '\'' && ch != ' ';
        }
        // The cells past the record's characters are blanked as far as
        // this line's blocks or an earlier line wrote them. Cells that the
        // blocks made of the record's blank padding are blank already.
        const int inUse = cells[LINE_REC_LEN] == BLANK ? cellsInUse : LINE_REC_LEN;
        const int converted = std::max(filled, inBlocks * CARD_BLOCK);
        const int written = std::max(converted, inUse);
        const int blankFrom = filled >= recordText ? converted + 1 : filled + 1;
        if (written >= blankFrom) std::fill(cells + blankFrom, cells + written + 1, BLANK);
        cellsInUse = filled;
        plainCard = !low;
    }
    if (SRC.LINCNT == 0) NEWPAG();
    // A split remainder is still the same source line: only its echo line is new.
    if (!splitLine) SRC.LINCNT += 1;
    bool changed = false;
    Cell quote = st.quote;
    if (!OPT.FREEIN && plainCard && !st.charOpen) {
        plainCardLength();
    } else if (!OPT.FREEIN) {
        int shift = 0;
        GETTAB(st.charOpen, changed, shift, quote);
    } else {
        LREC.LENGTH = LINE_REC_LEN;
        GLDFTB(st.charOpen, changed, quote);
    }
    // Past the record's own characters the text is blank already.
    const int readText = std::clamp(recordText, 0, LINE_REC_LEN);
    recordText = LINE_REC_LEN;
    st.quote = quote;
    if (changed)
        for (int k = 1; k <= LREC.LENGTH; ++k) LREC.LINE[static_cast<std::size_t>(k - 1)] = charOf(SRC.LCELL[k]);
    if (LREC.LENGTH < OPT.LINWID) {
        const std::size_t from = std::min(static_cast<std::size_t>(std::clamp(LREC.LENGTH, 0, LINE_REC_LEN)), LREC.LINE.size());
        const std::size_t to = std::min<std::size_t>(static_cast<std::size_t>(readText), LREC.LINE.size());
        // Through the string's own fill: a call, not an inline string
        // instruction that is slow to start on short lengths.
        if (to > from) LREC.LINE.replace(from, to - from, to - from, ' ');
    }

    // Step 8.
    if (splitLine) BITSET(EKO.EKOFLG, EKO_SPLIT);
    EKOPUT(echoLine, LREC.LINE);
    if (OPT.LISTING && !OPT.HOLDMESSAGES && !GDS.GENWRITE && !splitLine)
        LOUTLN();
    else
        SRC.PENDLN = EKO.EKOCNT;

    if (splitLine) {
        LREC.LENGTH = GETNBL(LREC.LINE, LINE_REC_LEN);
        SRC.FNB = GETFNB(LREC.LINE, LINE_REC_LEN);
        return processInitial(std::max(SRC.FNB, 1));
    }

    SRC.FNB = GETFNB(LREC.LINE, LINE_REC_LEN);
    if (LREC.LENGTH <= 0 || SRC.FNB == 0) {
        commentLine();
        return Next::ReadLine;
    }
    int dir = 0;
    if (directiveCandidate() || traceWanted(TraceClass::Ordinary)) UPCALL.GETDIR(echoLine, dir);
    if (dir == 1) {
        for (; st.hollOwed > 0 && !OPT.FREEIN; --st.hollOwed)
            if (!store(BLANK)) return Next::Restart;
        appendEnd(EOS_MARK);
        return finishStatement();
    }
    if (dir == 2) {
        const int saved = XIL.CURLIN;
        XIL.CURLIN = SRC.LINCNT;
        UPCALL.DIRECT(1);
        SRC.DIRPND = false;
        XIL.CURLIN = saved;
        return Next::ReadLine;
    }

    const int f = SRC.FNB;
    const Cell first = lineCell(f);
    if (first == cellOf(OPT.INLCHR) && f != 6) {
        commentLine();
        return Next::ReadLine;
    }
    if (!OPT.FREEIN) {
        if (f == 1 && (first == cellOf('*') || first == cellOf('C') || first == cellOf('c'))) {
            commentLine();
            return Next::ReadLine;
        }
        const Cell mark = lineCell(6);
        if (mark == BLANK || mark == cellOf('0')) return processInitial(7);
        for (int k = 1; k <= 5; ++k) {
            if (lineCell(k) != BLANK) {
                MESOUT(MSG_S, 80, " ", 0);
                return Next::Restart;
            }
        }
        if (!statementOpen() && !labelWaiting()) {
            MESOUT(MSG_S, 81, " ", 0);
            return Next::Restart;
        }
        continuationAccepted();
        if (scanLine(7) == Next::Restart) return Next::Restart;
        return endOfLine();
    }

    if (first == cellOf('!')) {
        commentLine();
        return Next::ReadLine;
    }
    if (st.contPending) {
        int from;
        if (first == cellOf('&')) {
            if (f == 1 && lineCell(2) == cellOf('!')) {
                MESOUT(MSG_S, 792, " ", 0);
                return Next::Restart;
            }
            from = f + 1;
        } else {
            from = st.charOpen ? 1 : f;
        }
        st.contPending = false;
        continuationAccepted();
        if (scanLine(from) == Next::Restart) return Next::Restart;
        return endOfLine();
    }
    return processInitial(f);
}

Next endOfFile() {
    SRC.STMLNS -= 1;
    if (GDS.GENREAD) {
        RUN.ENDINPUT = true;
        appendEnd(EOS_MARK);
        return Next::Return;
    }
    const int ended = INF.INCDEP;
    INF.INCDEP -= 1;
    if (INF.INCDEP <= 0) {
        int status = 1;
        if (moreInputFiles()) {
            closeIncludeLevel(1);
            advanceInputFile();
            GETNXT(status);
        }
        if (status == 0) {
            INF.INCDEP = 1;
            SRC.LINBAS = 0;
            return Next::ReadLine;
        }
        return endOfInput();
    }
    if (!closeIncludeLevel(ended)) {
        MESOUT(MSG_F, 1, " ", 0);
        MESVOT();
        upWrapup();
    }
    if (SRC.INCMRK || INF.INCDEP == 1) {
        SRC.INCMRK = false;
        if (!statementOpen() || INF.INCDEP > 1) {
            XILADD(XNDINC, 0, 0, 0);
            if (OPT.KEEPINCLUDE) UPCALL.INCDIR();
        } else {
            SRC.INCEND = true;
            SRC.INCOWE = SRC.COMSIN;
            SRC.CLOSEDINC = true;
        }
    }
    SRC.INCMRK = INF.INCDEP == 1;
    SRC.INCOFF[INF.INCDEP] -= SRC.LINBAS + SRC.LINCNT;
    return Next::ReadLine;
}

Next endOfInput() {
    appendEnd(EOS_MARK);
    if (STMT.NT <= 1) {
        RUN.ENDINPUT = true;
        appendEnd(EOI_MARK);
        STMT.closingDepth = st.paren;
        return Next::Return;
    }
    if (!GDS.GENREAD) {
        MESOUT(MSG_W, 79, " ", 0);
        std::string end = "      END";
        end.resize(LINE_REC_LEN, ' ');
        LREC.LINE = end;
        int line = 0;
        EKOPUT(line, LREC.LINE);
        RUN.ENDUNIT = true;
    }
    SRC.EXHAUST = true;
    if (INF.INCDEP < 1) INF.INCDEP = 1;
    return finishStatement();
}

// Step 6: reads the next line; then processes it.
Next readLine() {
    EKO.EKOFLG = 0;
    if (SRC.EXHAUST) return endOfInput();
    SRC.STMLNS += 1;
    LREC.LENGTH = OPT.LINWID;
    splitLine = SRC.SPLITIN;
    if (SRC.SPLITIN) {
        LREC.LINE = SRC.SPLIT;
        SRC.SPLITIN = false;
        SRC.SPLIT.assign(LINE_REC_LEN, ' ');
    } else {
        // The record is read into the line itself, which the end of the
        // file leaves as it was.
        if (LREC.LINE.size() != LINE_REC_LEN) LREC.LINE.resize(LINE_REC_LEN, ' ');
        std::size_t text = LINE_REC_LEN;
        const int r = readRecordInto(LREC.LINE.data(), text);
        recordText = static_cast<int>(text);
        if (r == 1) return endOfFile();
        if (r == -1) {
            MESOUT(MSG_F, 1, " ", 0);
            MESVOT();
            upWrapup();
        }
    }
    return processLine();
}

// Step 1: an XNDINC entry owed for an include file that ended inside a
// statement.
void pendingIncludeEnd() {
    SRC.INCEND = false;
    SRC.CLOSEDINC = false;
    XILADD(XNDINC, 0, 0, 0);
    const int e = XIL.XILTAL;
    if (SRC.COMBEF > 0 && SRC.INCOWE > 0 && e >= 1 && XIL.OPR[e] == XNDINC) {
        const int ecr = EKO.EKOCNT - SRC.COMBEF;
        if (SRC.INCOWE == SRC.COMBEF) {
            XIL.ECRL[e] = packWide(ecr, SRC.COMBEF);
            SRC.COMBEF = SRC.COMSIN;
            SRC.COMSIN = 0;
        } else {
            XIL.ECRL[e] = packWide(ecr, SRC.INCOWE);
            SRC.COMBEF -= SRC.INCOWE;
        }
    }
    SRC.INCOWE = 0;
    if (OPT.KEEPINCLUDE) UPCALL.INCDIR();
}

// One pass from step 1; Restart sends the call back to it.
Next assemble() {
    if (SRC.INCEND) pendingIncludeEnd();
    if (RUN.ENDINPUT || RUN.ENDUNIT) {
        // A statement dropped at the end of the input leaves an empty one.
        if (STMT.NT == 0) appendEnd(EOS_MARK);
        return Next::Return;
    }
    resetStatement();
    for (;;) {
        Next n;
        if (SRC.DIRPND) {
            const int saved = XIL.CURLIN;
            XIL.CURLIN = SRC.LINCNT;
            UPCALL.DIRECT(1);
            SRC.DIRPND = false;
            XIL.CURLIN = saved;
            n = readLine();
        } else if (SRC.EXHAUST) {
            n = endOfInput();
        } else if (SRC.HELD) {
            SRC.STMLNS += 1;
            SRC.HELD = false;
            splitLine = false;
            echoLine = EKO.EKOCNT;
            n = processInitial(OPT.FREEIN ? std::max(SRC.FNB, 1) : 7);
        } else {
            n = readLine();
        }
        if (n != Next::ReadLine) return n;
    }
}

}  // namespace

void GETCRD() {
    Trace trace{"GETCRD"};
    SRC.ASSEMBLING = true;
    while (assemble() == Next::Restart) STMT.NT = 0;
    finishReturn();
    SRC.ASSEMBLING = false;
}

void GETEND(bool first, bool continued, int& result) {
    result = 100;
    if (OPT.FREEIN ? continued : !first) return;
    if (!statementBegins("END")) return;
    bool isEnd = STMT.NT == 3;
    static constexpr std::string_view WORDS[] = {"MODULE", "PROGRAM", "FUNCTION", "BLOCKDATA", "SUBROUTINE"};
    for (std::string_view w : WORDS) {
        if (isEnd) break;
        const int after = 3 + static_cast<int>(w.size());
        bool match = STMT.NT >= after;
        for (std::size_t k = 0; match && k < w.size(); ++k)
            if (STMT.TXT[4 + static_cast<int>(k)] != cellOf(w[k])) match = false;
        if (match && (STMT.NT == after || STMT.TXT[after + 1] != cellOf(':'))) isEnd = true;
    }
    if (!isEnd) return;
    RUN.ENDUNIT = true;
    appendEnd(EOS_MARK);
    SRC.ICLIN = SRC.ICCOL = 0;
    result = 1000;
}

void ADDCOM(int kind) {
    Trace trace{"ADDCOM"};
    int f = EKO.EKOCNT - SRC.STMLNS - SRC.COMBEF + (RUN.ENDUNIT ? 1 : 0);
    if (SRC.COMBEF > 0 && f < 1 && EKO.EKOCNT == SRC.LINCNT) f = 1;
    const int last = XIL.XILTAL;
    // f is an echo line: a line split at ";" holds several.
    if (last >= 1 && last <= XILT_MAX && f <= ekoLineOf(LIN(last) + 1) - 1) {
        XIL.ECRL[last] = packWide(f, SRC.COMBEF);
        if (kind == 1) XIL.ICRS[last] = packWide(SRC.ICLIN, SRC.ICCOL);
    }
    SRC.COMBEF = SRC.COMSIN;
    SRC.COMSIN = 0;

    addInnerComments();
}

void addInnerComments() {
    // Comment lines that stood between the statement's lines follow its
    // first entry on kept no-op entries.
    const int last = XIL.XILTAL;
    if (SRC.NINNER > 0 && last >= 1) {
        const int current = XIL.XILCUR;
        for (int b = 1; b <= SRC.NINNER; ++b) {
            XILADD(XNOOP, 0, 0, -1);
            const int e = XIL.XILTAL;
            if (e >= 1 && XIL.OPR[e] == XNOOP) XIL.ECRL[e] = packWide(SRC.INNFST[b], SRC.INNCNT[b]);
        }
        XIL.XILCUR = current;
    }
    SRC.NINNER = 0;
}

}  // namespace zolt
