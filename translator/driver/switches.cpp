#include "driver/switches.h"

#include <algorithm>

#include "core/msg.h"
#include "core/trace.h"
#include "core/units.h"
#include "driver/dirargs.h"
#include "core/options.h"
#include "driver/swgroups.h"

namespace zolt {

bool readSwitchNumber(int& pos, int& n, int maxDigits) {
    int first = pos + 1;
    int last = pos;
    while (last - pos < maxDigits) {
        char ch = charOf(switchCell(last + 1));
        if (ch < '0' || ch > '9') break;
        ++last;
    }
    pos = last + 1;
    if (last < first) return false;
    bool overflow = false;
    n = CNVC2I(&SWT.SWTEXT[first], last - first + 1, overflow);
    return true;
}

namespace {

// Keywords in search order; the number of a keyword is its index.
constexpr std::string_view KEYWORDS[] = {
    "",       "ON",     "OFF",    "DUMP",   "OPTON2", "OPTOF2", "LSTON",  "LSTOFF", "XON",
    "XOFF",   "SPACE",  "XXXXXX", "MINVL",  "DEPTH",  "INCHR",  "TDYON",  "TDYOFF", "RENUMB",
    "FORMAT", "LABELS", "INDDO",  "INDIF",  "INDWH",  "INDCN",  "ILCCOL", "CONCHR", "INDAL",
    "LSTCOL", "ZLTLBL", "SEARCH", "ONBIT",  "OFFBIT", "PAGE",   "INLMAX", "THRESH", "OPTON",
    "OPTOFF", "INLINE", "CNCALL", "NOINLN", "INLNLV", "FUSE",   "STRIP",  "OOPSLI", "MEMOPT",
    "NEWOLD", "NEWNEW", "OLDNEW", "OLDOLD", "OLEN",   "-x",     "-y",     "RECUR",  "DOLLAR",
};
constexpr int KEYWORD_COUNT = 53;
static_assert(std::size(KEYWORDS) == KEYWORD_COUNT + 1);

// Letter switches and the keyword each stands for (0: none).
struct LetterSwitch {
    char letter;
    int keyword;
};
constexpr LetterSwitch LETTERS[] = {
    {'Z', 0},  {'e', 35}, {'d', 36}, {'p', 6},  {'q', 7},  {'Q', 10}, {'g', 4},
    {'V', 12}, {'r', 15}, {'n', 16}, {'P', 32}, {'M', 33}, {'T', 34}, {'S', 52},
    {'E', 42}, {'U', 43}, {'m', 44}, {'f', 5},  {'x', 50}, {'y', 51}, {'G', 41},
};

bool isBlank(Cell c) { return c == cellOf(' '); }
bool isSeparator(Cell c) { return isBlank(c) || c == cellOf(',') || c == cellOf('-'); }

// The first non-blank cell after k (SWLEN + 1 when none).
int firstNonBlankAfter(int k) {
    int j = k + 1;
    while (j <= SWT.SWLEN && isBlank(switchCell(j))) ++j;
    return j;
}

int matchKeyword(int start) {
    for (int kw = 1; kw <= KEYWORD_COUNT; ++kw) {
        std::string_view word = KEYWORDS[kw];
        bool same = true;
        for (std::size_t j = 0; j < word.size() && same; ++j)
            same = switchCell(start + static_cast<int>(j)) == cellOf(word[j]);
        if (same) return kw;
    }
    return -1;
}

int matchLetter(Cell c) {
    for (const LetterSwitch& s : LETTERS)
        if (c == cellOf(s.letter)) return s.keyword;
    return -1;
}

// Upper case in place, except a letter right after a "-"; the text as
// typed is kept first.
void foldCase() {
    std::fill(std::begin(SWT.SWTYPED), std::end(SWT.SWTYPED), cellOf(' '));
    for (int k = 1; k <= SWT.SWLEN; ++k) SWT.SWTYPED[k] = SWT.SWTEXT[k];
    for (int k = 1; k <= SWT.SWLEN; ++k) {
        char ch = charOf(SWT.SWTEXT[k]);
        if (ch < 'a' || ch > 'z') continue;
        if (k > 1 && SWT.SWTEXT[k - 1] == cellOf('-')) continue;
        SWT.SWTEXT[k] = cellOf(static_cast<char>(ch - 'a' + 'A'));
    }
}

SwitchMessage incorrectKeyword(int start) {
    std::string insert;
    for (int k = start; k < start + 7; ++k)
        insert.push_back(k <= SWITCH_TEXT_MAX ? charOf(SWT.SWTYPED[k]) : ' ');
    return {MSG_W, 29, insert, -2};
}

SwitchMessage inputError() { return {MSG_W, 102, " ", 0}; }

void applyOldnew() {
    OPT.OLDNEWMODE = true;
    OPT.NEWOLDMODE = false;
    OPT.OPTON_H = true;
    OPT.RENUMBER = true;
    if (!OPT.FREEIN_SET) {
        OPT.RECLEN = 132;
        OPT.LINWID = 72;
        OPT.RDFMT = "(A132)";
        OPT.FREEIN = false;
    }
    if (!OPT.FREEOUT_SET) OPT.FREEOUT = true;
}

// The CNCALL name after the "=" at pos, up to a blank or "," outside
// apostrophes; pos ends on its last cell.
void appendCncallName(int& pos) {
    std::string name;
    bool quoted = false;
    int k = pos + 1;
    for (; k <= SWT.SWLEN; ++k) {
        Cell c = switchCell(k);
        if (c == cellOf('\'')) quoted = !quoted;
        else if (!quoted && (isBlank(c) || c == cellOf(','))) break;
        name.push_back(charOf(c));
    }
    pos = k - 1;
    OPT.CNCALLLIST = true;
    if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
        name = name.substr(1, name.size() - 2);
    // An empty name would leave an empty entry in the list.
    if (name.empty()) return;
    int overflow = 0;
    UTACHL(name, OPT.CNCALLNAMES, 80, overflow);
    if (overflow != 0) OPT.CNCALLOVF = overflow;
}

// Carries out keyword kw whose item starts at start; pos is the first
// non-blank cell after the keyword (or the letter of a glued letter
// switch) and ends on the last cell consumed. Returns the message that
// stops the parse, number 0 for none.
SwitchMessage carryOut(int kw, int start, int& pos) {
    int n = 0;
    switch (kw) {
    case 3:  // DUMP
        if (switchCellIs(pos, '=')) {
            RDDMP1(true, pos);
        } else if (switchCellIs(pos, '2') && switchCellIs(pos + 1, '=')) {
            pos += 1;
            RDDMP2(true, pos);
        } else {
            return inputError();
        }
        break;
    case 4: RDSOP2(true, pos); break;
    case 5: RDSOP2(false, pos); break;
    case 6: RDSLST(true, pos); break;
    case 7: RDSLST(false, pos); break;
    case 8: RDSXON(true, pos); break;
    case 9: RDSXON(false, pos); break;
    case 10:  // SPACE
        if (readSwitchNumber(pos, n)) OPT.SPACE = std::max(n, 1000);
        break;
    case 11:
    case 33:
    case 34:
    case 52:  // XXXXXX INLMAX THRESH RECUR
        if (readSwitchNumber(pos, n)) return incorrectKeyword(start);
        break;
    case 12:  // MINVL
        if (readSwitchNumber(pos, n)) {
            OPT.MINVL = n;
            EALTCD(3, true, nullptr, 0);
        }
        break;
    case 13:  // DEPTH
        if (readSwitchNumber(pos, n, 2)) OPT.DEPTH = n;
        break;
    case 14: {  // INCHR
        if (!switchCellIs(pos, '=')) return inputError();
        Cell c = switchCell(pos + 1);
        pos += 2;
        // A blank would end every statement at its first blank.
        if (!isBlank(c)) OPT.INLCHR = charOf(c);
        break;
    }
    case 15: RDSTDY(true, pos); break;
    case 16: RDSTDY(false, pos); break;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 26:
    case 27:
    case 28: RDSTDP(kw, pos); break;
    case 25: {  // CONCHR
        if (!switchCellIs(pos, '=')) return inputError();
        int j = firstNonBlankAfter(pos);
        if (j > SWT.SWLEN) {
            // No character: the marks stay as they are.
            pos = j;
            break;
        }
        char c = charOf(switchCell(j));
        pos = j + 1;
        if (c == '0')
            OPT.CONMRK.replace(0, 19, "123456789.123456789");
        else
            OPT.CONMRK.replace(0, 19, std::string(19, c));
        break;
    }
    case 30:
    case 31:  // ONBIT OFFBIT
        if (!switchCellIs(pos, '=')) return inputError();
        while (pos + 1 <= SWT.SWLEN && !isBlank(switchCell(pos + 1)) && !switchCellIs(pos + 1, ','))
            ++pos;
        break;
    case 32:  // PAGE
        if (readSwitchNumber(pos, n)) OPT.PAGE = std::max(n, 9);
        break;
    case 35: RDSOPT(true, pos); break;
    case 36: RDSOPT(false, pos); break;
    case 38:  // CNCALL
        if (!switchCellIs(pos, '=')) return inputError();
        appendCncallName(pos);
        break;
    case 40:  // INLNLV: its digits start at the second cell after pos
        pos += 1;
        readSwitchNumber(pos, n);
        break;
    case 41:  // FUSE
        if (readSwitchNumber(pos, n)) {
            OPT.FUSE = n;
            deriveFuseWords();
        }
        break;
    case 42:  // STRIP
        readSwitchNumber(pos, n);
        break;
    case 43:  // OOPSLI
        if (readSwitchNumber(pos, n)) OPT.UNROLLN_U = OPT.UNROLLN_G = OPT.UNROLLN_R = n;
        break;
    case 44: RDSMEM(true, pos); break;
    case 47: applyOldnew(); break;
    case 49:  // OLEN
        if (readSwitchNumber(pos, n)) OPT.MARGIN = std::clamp(n, 72, 132) - 7;
        break;
    case 50: RDSF90(true, pos); break;
    case 51: RDSF90(false, pos); break;
    case 53: {  // DOLLAR
        if (!switchCellIs(pos, '=')) return inputError();
        pos += 1;
        Cell c = switchCell(pos);
        if (!isBlank(c)) OPT.DOLLAR = charOf(c);
        break;
    }
    default: break;  // ON OFF SEARCH INLINE NOINLN NEWOLD NEWNEW OLDOLD
    }
    return {};
}

}  // namespace

SwitchMessage readSwitchText() {
    SWT.SWLEN = std::clamp(SWT.SWLEN, 0, SWITCH_TEXT_MAX);
    foldCase();
    SwitchMessage stop;
    bool recognised = false;
    int pos = 1;
    while (pos <= SWT.SWLEN) {
        if (isSeparator(switchCell(pos))) {
            ++pos;
            continue;
        }
        int start = pos;
        int kw = matchKeyword(start);
        if (kw > 0) {
            pos = firstNonBlankAfter(start + static_cast<int>(KEYWORDS[kw].size()) - 1);
        } else {
            kw = matchLetter(switchCell(start));
            if (kw < 0) {
                stop = incorrectKeyword(start);
                break;
            }
            pos = isBlank(switchCell(start + 1)) ? firstNonBlankAfter(start + 1) : start;
        }
        recognised = true;
        if (kw == 0) {  // -Z
            pos = start + 1;
            continue;
        }
        stop = carryOut(kw, start, pos);
        if (stop.number != 0) break;
        ++pos;
    }
    if (!recognised) {
        SWT = SwitchText{};
        SWT.SWLEN = 1;
    }
    return stop;
}

void RDSWCH() {
    Trace trace{"RDSWCH"};
    SwitchMessage stop = readSwitchText();
    if (stop.number != 0) MESOUT(stop.type, stop.number, stop.insert, stop.value);
}

}  // namespace zolt
