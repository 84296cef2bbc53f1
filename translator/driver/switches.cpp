#include "driver/switches.h"

#include <algorithm>

#include "core/msg.h"
#include "core/trace.h"
#include "core/units.h"
#include "driver/dirargs.h"
#include "core/options.h"
#include "core/switchtable.h"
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

bool isBlank(Cell c) { return c == cellOf(' '); }
bool isSeparator(Cell c) { return isBlank(c) || c == cellOf(',') || c == cellOf('-'); }

// The first non-blank cell after k (SWLEN + 1 when none).
int firstNonBlankAfter(int k) {
    int j = k + 1;
    while (j <= SWT.SWLEN && isBlank(switchCell(j))) ++j;
    return j;
}

// The first keyword of the search order that the cells from start spell.
const SwitchKeyword* matchKeyword(int start) {
    for (const SwitchKeyword& k : switchKeywords()) {
        bool same = true;
        for (std::size_t j = 0; j < k.keyword.size() && same; ++j)
            same = switchCell(start + static_cast<int>(j)) == cellOf(k.keyword[j]);
        if (same) return &k;
    }
    return nullptr;
}

// The keyword number a letter switch stands for (0: none); -1 when the
// cell is no letter switch.
int matchLetter(Cell c) {
    for (const LetterForm& f : letterForms())
        if (c == cellOf(f.letter)) return f.keyword;
    return -1;
}

// The group reader of a letter group keyword.
void readGroup(SwitchGroup group, bool on, int& pos) {
    switch (group) {
    case SwitchGroup::Opton: RDSOPT(on, pos); break;
    case SwitchGroup::Opton2: RDSOP2(on, pos); break;
    case SwitchGroup::F90: RDSF90(on, pos); break;
    case SwitchGroup::Xon:
    case SwitchGroup::Xon2: RDSXON(on, pos); break;
    case SwitchGroup::Lston: RDSLST(on, pos); break;
    case SwitchGroup::Tdyon: RDSTDY(on, pos); break;
    case SwitchGroup::Memopt: RDSMEM(on, pos); break;
    case SwitchGroup::Dump:
    case SwitchGroup::DumpX: RDDMP1(on, pos); break;
    case SwitchGroup::Dump2: RDDMP2(on, pos); break;
    }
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
    OPT.KEEPINCLUDE = true;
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
SwitchMessage carryOut(const SwitchKeyword& kw, int start, int& pos) {
    int n = 0;
    switch (kw.action) {
    case KeywordAction::Group: readGroup(kw.group, kw.on, pos); break;
    case KeywordAction::Dump:
        if (switchCellIs(pos, '=')) {
            RDDMP1(true, pos);
        } else if (switchCellIs(pos, '2') && switchCellIs(pos + 1, '=')) {
            pos += 1;
            RDDMP2(true, pos);
        } else {
            return inputError();
        }
        break;
    case KeywordAction::Space:
        if (readSwitchNumber(pos, n)) OPT.SPACE = std::max(n, 1000);
        break;
    case KeywordAction::Refused:
        if (readSwitchNumber(pos, n)) return incorrectKeyword(start);
        break;
    case KeywordAction::MinVectorLen:
        if (readSwitchNumber(pos, n)) {
            OPT.MINVL = n;
            EALTCD(3, true, nullptr, 0);
        }
        break;
    case KeywordAction::Depth:
        if (readSwitchNumber(pos, n, 2)) OPT.DEPTH = n;
        break;
    case KeywordAction::InlineChar: {
        if (!switchCellIs(pos, '=')) return inputError();
        Cell c = switchCell(pos + 1);
        pos += 2;
        // A blank would end every statement at its first blank.
        if (!isBlank(c)) OPT.INLCHR = charOf(c);
        break;
    }
    case KeywordAction::Layout: RDSTDP(kw.number, pos); break;
    case KeywordAction::ContinuationChar: {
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
    case KeywordAction::SkipValue:
        if (!switchCellIs(pos, '=')) return inputError();
        while (pos + 1 <= SWT.SWLEN && !isBlank(switchCell(pos + 1)) && !switchCellIs(pos + 1, ','))
            ++pos;
        break;
    case KeywordAction::Page:
        if (readSwitchNumber(pos, n)) OPT.PAGE = std::max(n, 9);
        break;
    case KeywordAction::CallList:
        if (!switchCellIs(pos, '=')) return inputError();
        appendCncallName(pos);
        break;
    case KeywordAction::InlineLevel:  // its digits start at the second cell after pos
        pos += 1;
        readSwitchNumber(pos, n);
        break;
    case KeywordAction::Fuse:
        if (readSwitchNumber(pos, n)) {
            OPT.FUSE = n;
            deriveFuseWords();
        }
        break;
    case KeywordAction::SkipNumber: readSwitchNumber(pos, n); break;
    case KeywordAction::UnrollFactor:
        if (readSwitchNumber(pos, n)) OPT.UNROLLN_U = OPT.UNROLLN_G = OPT.UNROLLN_R = n;
        break;
    case KeywordAction::OldNew: applyOldnew(); break;
    case KeywordAction::OutputLength:
        if (readSwitchNumber(pos, n)) OPT.MARGIN = std::clamp(n, 72, 132) - 7;
        break;
    case KeywordAction::DollarChar: {
        if (!switchCellIs(pos, '=')) return inputError();
        pos += 1;
        Cell c = switchCell(pos);
        if (!isBlank(c)) OPT.DOLLAR = charOf(c);
        break;
    }
    case KeywordAction::None: break;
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
        const SwitchKeyword* kw = matchKeyword(start);
        if (kw != nullptr) {
            pos = firstNonBlankAfter(start + static_cast<int>(kw->keyword.size()) - 1);
        } else {
            const int number = matchLetter(switchCell(start));
            if (number < 0) {
                stop = incorrectKeyword(start);
                break;
            }
            recognised = true;
            if (number == 0) {  // -Z
                pos = start + 1;
                continue;
            }
            kw = &keywordByNumber(number);
            pos = isBlank(switchCell(start + 1)) ? firstNonBlankAfter(start + 1) : start;
        }
        recognised = true;
        stop = carryOut(*kw, start, pos);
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
