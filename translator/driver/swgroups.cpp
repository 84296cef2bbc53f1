/*
 * Reads the values of command switches from the switch text and stores them in the option words.
 * The group readers walk an item cell by cell and look each letter up in the switch table, while
 * RDSTDP reads numbers and the number:step forms. Position is passed along by reference: a reader
 * starts from the cell at pos and leaves pos where it stopped, so the caller can go on from there.
 * setLevelWords works the other way round, setting table words from one level number.
 */
#include "driver/swgroups.h"

#include "core/trace.h"
#include "core/options.h"
#include "core/switchtable.h"
#include "source/outfiles.h"
#include "driver/switches.h"

namespace zolt {

namespace {

bool endsItem(Cell c) { return c == cellOf(',') || c == cellOf(' '); }
bool isDotOrSlash(Cell c) { return c == cellOf('.') || c == cellOf('/'); }

// The letter (upper case) or digit of a cell; 0 for any other character.
char letterOf(Cell c) {
    // Letters are matched without regard to case. The result 0 can serve as "neither" because the
    // character '0' has a non-zero code.
    char ch = charOf(c);
    if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return ch;
    return 0;
}

// The first cell a reader reads: after an "=" and the blanks behind it
// when the reader takes one and it stands at pos, else the cell after pos.
int firstCell(bool takesEquals, int pos) {
    // Without an "=" to take, the cell at pos counts as already read. Blanks after "=" are skipped
    // here since a blank would otherwise end the item at once; the skip stops at the end of the
    // switch text.
    if (!takesEquals || !switchCellIs(pos, '=')) return pos + 1;
    int k = pos + 1;
    while (k <= SWT.SWLEN && switchCellIs(k, ' ')) ++k;
    return k;
}

// The "," or blank that ends the item containing cell k.
int endOfItem(int k) {
    while (!endsItem(switchCell(k))) ++k;
    return k;
}

// Carries out a letter of a group: its stores from the switch table, then
// the file it closes. False when the letter has no action in the group.
bool applyLetter(SwitchGroup group, char ch, bool v) {
    // An unknown letter changes nothing and gives false, which most callers ignore, so reading
    // simply goes on with the next letter.
    const LetterSwitch* row = findLetter(group, ch);
    if (row == nullptr) return false;
    applyStores(*row, v);
    // The file is closed only when the switch is turned off, after the stores are done.
    if (!v && row->after == SwitchAfter::CloseOutput) closeNamedOutputFile();
    if (!v && row->after == SwitchAfter::CloseListing) closeNamedListingFile();
    return true;
}

// How a reader treats a "." or "/" and any other character that is neither
// a letter, a digit, "," nor blank.
enum class Stray { End, SkipItem };

// The common reading loop of the readers with one letter set.
template <typename Action>
void readLetters(int& pos, bool takesEquals, Stray dot, Stray other, Action action) {
    // For "=AB," with pos on the "=", the action gets A and B and pos ends on the comma.
    int k = firstCell(takesEquals, pos);
    for (;; ++k) {
        Cell c = switchCell(k);
        if (endsItem(c)) break;
        char ch = letterOf(c);
        if (ch == 0) {
            // For "A.B," SkipItem moves on to the comma, so B is never acted on; End leaves pos on
            // the dot for the caller to deal with.
            if ((isDotOrSlash(c) ? dot : other) == Stray::SkipItem) k = endOfItem(k);
            break;
        }
        action(ch);
    }
    pos = k;
}

// The loop of the readers with a second letter set after "." or "/".
template <typename First, typename Second>
void readTwoSets(int& pos, First first, Second second, char endsSecond) {
    // For "=AB/C" the letters A and B go to the first set and C to the second. A second "." or "/"
    // ends the reading with pos on it.
    int k = firstCell(true, pos);
    bool inSecond = false;
    for (;; ++k) {
        Cell c = switchCell(k);
        if (endsItem(c)) break;
        if (isDotOrSlash(c)) {
            if (inSecond) break;
            inSecond = true;
            continue;
        }
        char ch = letterOf(c);
        if (ch == 0) break;
        if (!inSecond) {
            first(ch);
        } else {
            // Ends on this character without acting on it. Passing 0 switches the test off, since
            // a zero letter has already left the loop above.
            if (ch == endsSecond) break;
            second(ch);
        }
    }
    pos = k;
}

}  // namespace

void RDSOPT(bool value, int& pos) {
    Trace trace{"RDSOPT", TraceClass::Major};
    readLetters(pos, true, Stray::End, Stray::End, [value](char ch) { applyLetter(SwitchGroup::Opton, ch, value); });
}

void RDSOP2(bool value, int& pos) {
    Trace trace{"RDSOP2", TraceClass::Major};
    readLetters(pos, true, Stray::SkipItem, Stray::SkipItem,
                [value](char ch) { applyLetter(SwitchGroup::Opton2, ch, value); });
}

void RDSF90(bool value, int& pos) {
    Trace trace{"RDSF90", TraceClass::Major};
    // Takes no "=": reading starts right after pos, and an "=" met there ends it like any other
    // stray character.
    readLetters(pos, false, Stray::End, Stray::End, [value](char ch) { applyLetter(SwitchGroup::F90, ch, value); });
}

void RDSXON(bool value, int& pos) {
    Trace trace{"RDSXON", TraceClass::Major};
    readTwoSets(
        pos, [value](char ch) { applyLetter(SwitchGroup::Xon, ch, value); },
        [value](char ch) { applyLetter(SwitchGroup::Xon2, ch, value); }, '9');
}

void RDSLST(bool value, int& pos) {
    Trace trace{"RDSLST", TraceClass::Major};
    readLetters(pos, true, Stray::End, Stray::End, [value](char ch) { applyLetter(SwitchGroup::Lston, ch, value); });
}

void RDSTDY(bool value, int& pos) {
    Trace trace{"RDSTDY", TraceClass::Major};
    readLetters(pos, true, Stray::SkipItem, Stray::SkipItem,
                [value](char ch) { applyLetter(SwitchGroup::Tdyon, ch, value); });
}

void RDSMEM(bool value, int& pos) {
    Trace trace{"RDSMEM", TraceClass::Major};
    readLetters(pos, false, Stray::End, Stray::End, [value](char ch) {
        // Any letter the group knows also raises MEMOPT_G when turned on; turning one off does not
        // lower it here.
        if (applyLetter(SwitchGroup::Memopt, ch, value) && value) OPT.MEMOPT_G = true;
    });
}

void RDDMP1(bool value, int& pos) {
    Trace trace{"RDDMP1"};
    readTwoSets(
        pos, [value](char ch) { applyLetter(SwitchGroup::Dump, ch, value); },
        [value](char ch) { applyLetter(SwitchGroup::DumpX, ch, value); }, 0);
}

void RDDMP2(bool value, int& pos) {
    Trace trace{"RDDMP2"};
    // Only a "." or "/" skips the rest of the item; other stray characters stop the reading where
    // they stand.
    readLetters(pos, true, Stray::SkipItem, Stray::End,
                [value](char ch) { applyLetter(SwitchGroup::Dump2, ch, value); });
}

namespace {

// A step of 0 means none was given and becomes 10, but only where that kind of renumbering is on.
void settleSteps(bool renumbStep, bool formatStep) {
    if (renumbStep && OPT.RENUMLAB && OPT.RENUMB_STEP == 0) OPT.RENUMB_STEP = 10;
    if (formatStep && OPT.RENUMFMT && OPT.FORMAT_STEP == 0) OPT.FORMAT_STEP = 10;
}

void renumberStatements(int start) {
    OPT.RENUMB = start;
    OPT.RENUMLAB = true;
    OPT.COPYTHRU = false;
}

void renumberFormats(int start) {
    OPT.FORMAT = start;
    OPT.RENUMFMT = true;
    OPT.COPYTHRU = false;
    // Format renumbering needs a statement start as well, so 100 is supplied if there is none.
    // RENUMLAB is not touched, so this alone does not turn statement renumbering on.
    if (OPT.RENUMB == 0) {
        OPT.RENUMB = 100;
        OPT.RENUMB_STEP = 0;
    }
}

}  // namespace

// Three forms may follow the "=": nothing, which takes the defaults; a ":" with the number left
// out; or a number, with ":" and a second part for some keywords. Without an "=" at pos nothing is
// changed.
void RDSTDP(int keyword, int& pos) {
    Trace trace{"RDSTDP", TraceClass::Major};
    if (!switchCellIs(pos, '=')) return;
    bool colon = false;
    Cell next = switchCell(pos + 1);
    if (endsItem(next)) {
        // Defaults of the renumbering keywords.
        if (keyword == KW_RENUMB) {
            renumberStatements(100);
            OPT.RENUMB_STEP = 10;
        } else if (keyword == KW_FORMAT) {
            renumberFormats(900);
            OPT.FORMAT_STEP = 10;
        }
        // A comma is stepped onto; before a blank pos stays on the "=".
        if (next == cellOf(',')) pos += 1;
    } else if (next == cellOf(':')) {
        pos += 1;
        if (keyword == KW_RENUMB) {
            renumberStatements(100);
            colon = true;
        } else if (keyword == KW_FORMAT) {
            renumberFormats(900);
            colon = true;
        } else if (keyword == KW_LABELS) {
            OPT.LABELS = 5;
            // With the number left out, L gives side 1 and anything else side 2. The form with a
            // number, further down, has the opposite default.
            OPT.LABELS_SIDE = switchCellIs(pos + 1, 'L') ? 1 : 2;
            pos += 1;
        } else {
            int ignored = 0;
            // Other keywords have no use for a number here; it is read only to move pos past it.
            readSwitchNumber(pos, ignored);
            settleSteps(true, true);
        }
    } else {
        int n = 0;
        if (readSwitchNumber(pos, n)) {
            switch (keyword) {
            case KW_RENUMB: renumberStatements(n); break;
            case KW_FORMAT:
                renumberFormats(n);
                // When statements are renumbered too, an equal start turns the separate format
                // numbering off: after a statement start of 100, a format start of 100 clears
                // RENUMFMT, while 900 keeps it on.
                if (OPT.RENUMLAB) OPT.RENUMFMT = OPT.RENUMB != n;
                break;
            case KW_INDAL: OPT.INDDO = OPT.INDIF = OPT.INDWH = OPT.INDCN = n; break;
            // A keyword whose field is not an integer word gives a null pointer, and the number is
            // dropped.
            default:
                // LABELS, INDDO ... ZLTLBL: the keyword's own word.
                if (const auto* w = std::get_if<IntegerWord>(&keywordByNumber(keyword).field)) OPT.*(*w) = n;
                break;
            }
            colon = (keyword == KW_RENUMB || keyword == KW_FORMAT || keyword == KW_LABELS) &&
                    switchCellIs(pos, ':');
        }
    }
    if (colon) {
        // pos stands on the ":".
        if (keyword == KW_LABELS) {
            // A number of 0 clears the side whatever letter follows; otherwise R gives 2 and
            // anything else 1.
            OPT.LABELS_SIDE = OPT.LABELS == 0 ? 0 : switchCellIs(pos + 1, 'R') ? 2 : 1;
            pos += 1;
        } else {
            int step = 0;
            // A start of 200 followed by ":5" gives step 5. If no number can be read the earlier
            // step stays, and settleSteps turns a 0 into 10.
            if (readSwitchNumber(pos, step))
                (keyword == KW_RENUMB ? OPT.RENUMB_STEP : OPT.FORMAT_STEP) = step;
            settleSteps(keyword == KW_RENUMB, keyword == KW_FORMAT);
        }
    }
    if (OPT.RENUMLAB) OPT.RENUMBER = true;
}

void setLevelWords(int level) {
    for (const LetterSwitch& row : letterSwitches()) {
        // Rows without a level, or without a store to take a word from, are not governed by the
        // level.
        if (row.level == 0 || row.stores.empty()) continue;
        // Words are written in both directions: a row of level 3 is turned off at level 2 and on
        // from 3 upwards, unless its levelUnless option is set, which keeps it off at any level.
        const bool on = level >= row.level && !(row.levelUnless != nullptr && OPT.*row.levelUnless);
        OPT.*(row.levelWord != nullptr ? row.levelWord : row.stores.front().logical) = on;
    }
}

}  // namespace zolt
