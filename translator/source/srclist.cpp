/*
 * Rebuilds source lines from the echo store and writes them numbered to LSTUNIT, calling pageLines
 * before each one. LOUTRC works in two passes: markLoops walks the loop table and leaves marks on
 * the lines where loops start and end, in the static marks; the line loop then reads them while
 * carrying the margin text and the number of open loops from one line to the next. Lines are
 * counted after sourceLine has joined the split parts, so that marks, numbers and text agree.
 * Reading the echo store changes EKO.EKOFLG, which LOUTLN and listStoredLines leave at zero.
 */
#include "source/srclist.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/echo.h"
#include "source/infiles.h"
#include "core/options.h"
#include "source/srcread.h"

namespace zolt {

namespace {

// Listing line: the number in six columns, the mark, the text.
void writeSourceLine(int number, bool included, std::string_view text) {
    LSTUNIT.line(intField(number, 6) + (included ? ".-" : ". ") + std::string(text));
}

// The source line that starts at echo line e (its flags in flags): with
// the rest of it after each ";" split, stored as echo lines of their own,
// joined again. e moves to the next source line.
std::string sourceLine(int& e, std::int32_t& flags) {
    std::string text;
    const int len = EKOGET(e, text, EKO_LINE_LEN);
    // Copied at once, because the EKOGET calls in the loop below replace EKO.EKOFLG; the caller
    // needs the flags of the first echo line.
    flags = EKO.EKOFLG;
    text.resize(static_cast<std::size_t>(len));
    for (++e; e <= EKO.EKOCNT; ++e) {
        std::string rest;
        const int n = EKOGET(e, rest, EKO_LINE_LEN);
        if (!BITTST(EKO.EKOFLG, EKO_SPLIT)) break;
        // A fixed-form rest was moved to column 7.
        const std::size_t from = OPT.FREEIN ? 0 : std::min<std::size_t>(6, static_cast<std::size_t>(n));
        text += ";" + rest.substr(from, static_cast<std::size_t>(n) - from);
    }
    return text;
}

// A line listed one by one: under LISTSOURCE, a line of an INCLUDE file only
// under LISTINCLUDE.
void listOneLine(int number, bool included, std::string text) {
    if (!OPT.LISTING || !OPT.LISTSOURCE || (included && !OPT.LISTINCLUDE)) return;
    pageLines(1);
    if (OPT.SHORTHEADING && text.size() > 72) text.resize(72);
    writeSourceLine(number, included, text);
}

constexpr int MARK_LINES = EKO_MEM_LINES;
constexpr int SHARED_MAX = 200;
constexpr int SHARED_LEVELS = 7;
// Tells the two uses of a mark's low half apart, so outcome codes must stay below it: 1003 means
// entry 3 of marks.shared.
constexpr int SHARED_BASE = 1000;

// Outcome letters by outcome code 1..24; codes outside have a blank.
constexpr std::string_view OUTCOME_LETTERS = " TVPNHDPZANC VEPURNFOBMGI";

char outcomeLetter(int code) {
    return code >= 1 && code < static_cast<int>(OUTCOME_LETTERS.size()) ? OUTCOME_LETTERS[static_cast<std::size_t>(code)]
                                                                         : ' ';
}

// Marks of one LOUTRC call: per line a level (high half) and an outcome
// code or SHARED_BASE plus a shared-line entry (low half), the count of
// one-line loops, and the shared-line entries.
struct LineMarks {
    std::int32_t mark[MARK_LINES + 1];
    int oneLine[MARK_LINES + 1];
    int shared[SHARED_MAX + 1][SHARED_LEVELS + 1];
    int nShared;
};

LineMarks marks;

int markLevel(std::int32_t m) { return highHalf(m); }
int markCode(std::int32_t m) { return lowHalf(m); }

void markLine(int line, int level, int code) {
    if (line < 1 || line > MARK_LINES) return;
    std::int32_t& m = marks.mark[line];
    if (m == 0) {
        m = packHalves(level, code);
        return;
    }
    // Levels past 7 fall together in slot 7, where the later code wins.
    const int slot = std::min(level, SHARED_LEVELS);
    if (marks.nShared < SHARED_MAX) {
        int e;
        if (markCode(m) < SHARED_BASE) {
            e = ++marks.nShared;
            // Cleared when taken, since markLoops resets only the count; old slots would show as
            // extra loops.
            std::fill(std::begin(marks.shared[e]), std::end(marks.shared[e]), 0);
            marks.shared[e][std::min(markLevel(m), SHARED_LEVELS)] = markCode(m);
        } else {
            e = markCode(m) - SHARED_BASE;
        }
        marks.shared[e][slot] = code;
        m = packHalves(level, SHARED_BASE + e);
        return;
    }
    // Once all 200 entries are in use, the new mark replaces what the line had.
    m = packHalves(level, code);
}

// A negative entry is a line number with its sign turned, a positive one an XIL index.
int loopLine(int xilEntry) {
    if (xilEntry < 0) return -xilEntry;
    if (xilEntry >= 1 && xilEntry <= XILT_MAX) return LIN(xilEntry);
    return 0;
}

// Step 1: marks of every loop in program order; the deepest level.
int markLoops() {
    std::fill(std::begin(marks.mark), std::end(marks.mark), 0);
    std::fill(std::begin(marks.oneLine), std::end(marks.oneLine), 0);
    marks.nShared = 0;
    int deepest = 0;
    int guard = 0;
    // The chain ends at a link below 2; guard stops the walk should the links form a ring.
    for (int l = DO(NXTP, 1); l >= 2 && l <= DOTB_MAX && guard < DOTB_MAX; l = DO(NXTP, l), ++guard) {
        // Such a loop gets no mark and does not deepen the margin, while a fused head is given -19
        // below and shows as F.
        if (DO(PRB, l) == -19) continue;
        const int level = std::max(DO(LVLP, l), 1);
        deepest = std::max(deepest, level);
        int v = DO(PRB, l);
        if (DO(NST, l) == 1) {
            if (v > 0) v = -1;
            else if (v == 0) v = -10;
        } else if (v >= 0) {
            v = -4;
        }
        if (BITTST(DO(DOBIT5, l), DOBIT5_FUSED_HEAD)) v = -19;
        const int code = std::max(-v, 1);
        const int first = loopLine(DO(XST, l));
        const int last = loopLine(DO(XED, l));
        markLine(first, level, code);
        if (last != first) markLine(last, level, code);
        // A one-line loop is marked only once, so LOUTRC needs this count to know that no bar
        // stays open after it.
        if (first == last && first >= 1 && first <= MARK_LINES) marks.oneLine[first] += 1;
    }
    return deepest;
}

}  // namespace

void LOUTLN() {
    Trace trace{"LOUTLN"};
    if (OPT.LISTING && OPT.LISTSOURCE && EKO.EKOCNT >= 1) {
        std::string text;
        const int len = EKOGET(EKO.EKOCNT, text, 250);
        const bool included = BITTST(EKO.EKOFLG, EKO_INCLUDED) || INF.INCDEP > 1;
        text.resize(static_cast<std::size_t>(len));
        listOneLine(SRC.LINCNT, included, text);
    }
    EKO.EKOFLG = 0;
}

void listStoredLines(int echoCount) {
    const int saved = EKO.EKOCNT;
    // sourceLine joins lines up to EKO.EKOCNT, so the count is lowered for the walk and put back
    // afterwards.
    EKO.EKOCNT = std::min(echoCount, saved);
    int number = 0;
    for (int e = 1; e <= EKO.EKOCNT;) {
        std::int32_t flags = 0;
        const std::string text = sourceLine(e, flags);
        // The number rises even when listOneLine leaves the line out.
        listOneLine(++number, BITTST(flags, EKO_INCLUDED), text);
    }
    EKO.EKOCNT = saved;
    EKO.EKOFLG = 0;
}

void LOUTRC() {
    Trace trace{"LOUTRC", TraceClass::Major};
    // Source lines: a line split at ";" holds several echo lines.
    const int lines = SRC.LINCNT;

    if (lines > MARK_LINES) {
        int e = 1;
        for (int l = 1; l <= lines && e <= EKO.EKOCNT; ++l) {
            std::int32_t flags = 0;
            const std::string text = sourceLine(e, flags);
            const bool included = BITTST(flags, EKO_INCLUDED);
            if (included && !OPT.LISTINCLUDE) continue;
            pageLines(1);
            writeSourceLine(l, included, text);
        }
        return;
    }

    const int deepest = std::max(markLoops(), 1);

    // Margin geometry.
    int width = OPT.SHORTHEADING ? 10 : 40;
    const int maxStep = OPT.SHORTHEADING ? 2 : 3;
    // Columns per level: 2 levels give 40 / 2, cut to 3, and a margin of 6; 50 levels give 0,
    // raised to 1, and levels past 40 have no column of their own.
    const int step = std::clamp(width / deepest, 1, maxStep);
    width = std::min(width, deepest * step);

    std::string margin(static_cast<std::size_t>(width), ' ');
    int open = 0;
    const std::size_t textMax = OPT.SHORTHEADING ? 61 : 112;

    int e = 1;
    for (int l = 1; l <= lines && e <= EKO.EKOCNT; ++l) {
        std::int32_t flags = 0;
        const std::string text = sourceLine(e, flags);
        const int len = static_cast<int>(text.size());
        if (BITTST(flags, EKO_EJECT)) NEWPAG();
        const bool included = BITTST(flags, EKO_INCLUDED);
        if (included && !OPT.LISTINCLUDE) continue;

        // Columns up to the last open bar stay; the rest is blanked.
        const int keep = open > 0 ? (open - 1) * step + 1 : 0;
        // The kept columns repeat the letters of the open loops down their bodies.
        for (int c = keep; c < width; ++c) margin[static_cast<std::size_t>(c)] = ' ';

        const std::int32_t m = marks.mark[l];
        if (m != 0) {
            const bool isShared = markCode(m) >= SHARED_BASE;
            const int* entry = isShared ? marks.shared[markCode(m) - SHARED_BASE] : nullptr;
            int d = markLevel(m);
            int coded = 1;
            if (isShared) {
                coded = 0;
                for (int lv = 1; lv <= SHARED_LEVELS; ++lv) {
                    if (entry[lv] != 0) {
                        d = lv;
                        coded += 1;
                    }
                }
            }
            const int k = marks.oneLine[l];
            // A mark does not say whether its loop starts or ends; fewer open loops than d - k
            // means a start. A level 1 loop takes open from 0 to 1 on its first line and back to 0
            // on its last. A shared end closes one level per code.
            if (open < d - k)
                open = d - k;
            else
                open = isShared ? d - coded : d - 1;

            const int p = (d - 1) * step + 1;
            auto put = [&](int col, char c) {
                if (col >= 1 && col <= width) margin[static_cast<std::size_t>(col - 1)] = c;
            };
            if (p > width) {
                const int code = isShared ? entry[std::min(d, SHARED_LEVELS)] : markCode(m);
                put(width, outcomeLetter(code));
            } else if (!isShared) {
                put(p, outcomeLetter(markCode(m)));
                for (int c = p + 1; c <= width; ++c) put(c, '-');
            } else {
                // When levels 1 and 2 end together, open is already 0: with step 3, col starts at
                // -2 and the letters land in columns 1 and 4.
                int col = (open - 1) * step + 1;
                for (int lv = 1; lv <= SHARED_LEVELS; ++lv) {
                    if (entry[lv] == 0) continue;
                    col = std::min(col + step, width);
                    put(col, outcomeLetter(entry[lv]));
                }
                for (int c = col + 1; c <= width; ++c) put(c, '-');
            }
        }

        pageLines(1);
        std::string shown = text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(len), textMax));
        // At width 40 a text of 91 characters keeps the margin; one of 92 is written without it.
        if (width + static_cast<int>(shown.size()) < 132) shown = margin + shown + " ";
        writeSourceLine(l, included, shown);
    }
}

}  // namespace zolt
