#include "core/ctab.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>

#include "core/msg.h"
#include "core/fnvhash.h"
#include "core/types.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/exptab.h"
#include "core/tokens.h"

namespace zolt {

Cell CTEXT[CTEXT_MAX + 1];
int CT_TRUE = 0, CT_FALSE = 0, CT_BLANK = 0, CT_BLANK2 = 0;
Ctab CTAB;

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_INTERNAL = 41;

void appendInt(int value) {
    CTAB.W[CTAB.count + 1] = 1;
    CTAB.W[CTAB.count + 2] = value;
    CTAB.count += 2;
}

// Appends a text entry from cells[1..n]; its position.
int appendText(const Cell* cells, int n, int type) {
    int pos = CTAB.count + 1;
    CTAB.W[pos] = type;
    CTAB.W[pos + 1] = n;
    int words = (n + 3) / 4;
    for (int w = 0; w < words; ++w) {
        std::uint32_t packed = 0;
        for (int b = 0; b < 4; ++b) {
            int k = 4 * w + b + 1;
            unsigned char c = k <= n ? static_cast<unsigned char>(charOf(cells[k])) : ' ';
            packed |= static_cast<std::uint32_t>(c) << (8 * b);
        }
        CTAB.W[pos + 2 + w] = static_cast<std::int32_t>(packed);
    }
    CTAB.count = pos + 1 + words;
    return pos;
}

void appendPresetText(const char* text, int type) {
    Cell cells[8];
    int n = 0;
    for (const char* c = text; *c != '\0'; ++c) cells[++n] = cellOf(*c);
    appendText(cells, n, type);
}

// Base types whose constants are not entered while constants are not kept.
bool droppedWhenNotKept(int type) {
    int b = baseType(type);
    return b == TREAL || b == TDBLPR || b == TCHAR || b == TCMPLX || b == TDBLCX || b == TNCHAR;
}

// The entries that the walks of ECTAB would find, indexed as they are
// passed: an INTEGER value or a short text (type, length, characters
// padded with blanks to a whole word) to its first position. Entries are
// only ever appended, so the index catches up with the table before each
// look-up; a table that shrank is indexed again from the start. Two
// probed tables of positions (0 = empty) side by side, probed over a span
// that doubles as entries come in (at most half of it in use) and emptied
// at the slots filled, so that a unit of few constants touches a page.
constexpr int WALK_SLOTS = 16384;  // a power of two, over twice the most entries
constexpr std::uint32_t WALK_FIRST_SPAN = 512;  // a page of slots

std::uint32_t intHash(int value) { return (static_cast<std::uint32_t>(value) * 0x9e3779b1u) >> 18; }

std::uint32_t textHash(int type, int n, const Cell* cells) {
    std::uint32_t h = fnvStep(fnvStep(FNV_BASIS, static_cast<std::uint32_t>(type)), static_cast<std::uint32_t>(n));
    for (int i = 1; i <= (n + 3) / 4 * 4; ++i) h = fnvStep(h, static_cast<std::uint32_t>(cells[i]));
    return h ^ (h >> 16);
}

// The text entry at pos is of the type and length, its cells (padding
// included) those of cells[1..].
bool sameText(int pos, int type, int n, const Cell* cells) {
    if (ctType(pos) != type || ctLength(pos) != n) return false;
    for (int i = 1; i <= (n + 3) / 4 * 4; ++i)
        if (ctChar(pos, i) != cells[i]) return false;
    return true;
}

// The cells of the text entry at pos, padding included, into cells[1..].
void textCells(int pos, Cell* cells) {
    const int n = ctLength(pos);
    for (int i = 1; i <= (n + 3) / 4 * 4; ++i) cells[i] = ctChar(pos, i);
}

struct WalkIndex {
    struct Slot {
        int intPos;   // an INTEGER entry
        int textPos;  // a text entry
    };
    Slot slot[WALK_SLOTS] = {};
    // Slots in use, in the order filled: an INTEGER slot as it is, a text
    // slot past WALK_SLOTS.
    int filled[2 * WALK_SLOTS] = {};
    int count = 0;
    int next = 1;             // first position not yet indexed
    std::uint32_t mask = 0;   // the span probed, less one

    void clear() {
        for (int k = 0; k < count; ++k) {
            const int f = filled[k];
            if (f < WALK_SLOTS)
                slot[f].intPos = 0;
            else
                slot[f - WALK_SLOTS].textPos = 0;
        }
        count = 0;
        next = 1;
        mask = WALK_FIRST_SPAN - 1;
    }
    // The position a filled slot holds.
    int positionAt(int f) const { return f < WALK_SLOTS ? slot[f].intPos : slot[f - WALK_SLOTS].textPos; }
    // The empty slot where the last find that failed ended.
    std::uint32_t missed = 0;

    // The first position of the INTEGER value; 0 when none is indexed.
    int findInt(int value) {
        for (std::uint32_t h = intHash(value) & mask;; h = (h + 1) & mask) {
            const int pos = slot[h].intPos;
            if (pos == 0) missed = h;
            if (pos == 0 || ctValue(pos) == value) return pos;
        }
    }
    // The first position of the text; 0 when none is indexed.
    int findText(int type, int n, const Cell* cells) {
        for (std::uint32_t h = textHash(type, n, cells) & mask;; h = (h + 1) & mask) {
            const int pos = slot[h].textPos;
            if (pos == 0) missed = h;
            if (pos == 0 || sameText(pos, type, n, cells)) return pos;
        }
    }
    // The INTEGER entry just appended at pos, whose value the last find
    // missed with the index caught up: noted in the slot the find ended at,
    // as the catch-up would note it.
    void appendedInt(int pos) {
        if (next != pos || count >= WALK_SLOTS) return;
        if (full()) {
            grow();
            placeInt(pos);
        } else {
            slot[missed].intPos = pos;
            filled[count++] = static_cast<int>(missed);
        }
        next = pos + 2;
    }
    // The text entry just appended at pos from cells (padded), whose text
    // the last find missed likewise. Cells other than plain characters are
    // left to the catch-up, which hashes the characters as stored.
    void appendedText(int pos, const Cell* cells) {
        if (next != pos || count >= WALK_SLOTS) return;
        for (int i = 1; i <= (ctLength(pos) + 3) / 4 * 4; ++i)
            if (cells[i] != cellOf(charOf(cells[i]))) return;
        if (full()) {
            grow();
            placeText(pos, cells);
        } else {
            slot[missed].textPos = pos;
            filled[count++] = WALK_SLOTS + static_cast<int>(missed);
        }
        next = pos + ctWords(pos);
    }
    // Notes the INTEGER entry at pos, whose value is not indexed.
    void placeInt(int pos) {
        std::uint32_t h = intHash(ctValue(pos)) & mask;
        while (slot[h].intPos != 0) h = (h + 1) & mask;
        slot[h].intPos = pos;
        filled[count++] = static_cast<int>(h);
    }
    // Notes the text entry at pos, of the cells given, whose text is not
    // indexed.
    void placeText(int pos, const Cell* cells) {
        std::uint32_t h = textHash(ctType(pos), ctLength(pos), cells) & mask;
        while (slot[h].textPos != 0) h = (h + 1) & mask;
        slot[h].textPos = pos;
        filled[count++] = WALK_SLOTS + static_cast<int>(h);
    }
    // One more entry would fill over half of the span, and the span can grow.
    bool full() const { return 2 * (static_cast<std::uint32_t>(count) + 1) > mask + 1 && mask + 1 < WALK_SLOTS; }
    // Doubles the span probed until one more entry fits in half of it, and
    // places the entries again within it.
    void grow() {
        const int entries = count;
        // Each filled slot gives way to its position, placed again below
        // at or before where it is read.
        for (int k = 0; k < entries; ++k) {
            const int f = filled[k];
            filled[k] = positionAt(f);
            if (f < WALK_SLOTS)
                slot[f].intPos = 0;
            else
                slot[f - WALK_SLOTS].textPos = 0;
        }
        while (2 * (static_cast<std::uint32_t>(entries) + 1) > mask + 1 && mask + 1 < WALK_SLOTS)
            mask = 2 * mask + 1;
        count = 0;
        for (int k = 0; k < entries; ++k) {
            const int pos = filled[k];
            if (ctIsInt(pos)) {
                placeInt(pos);
            } else {
                Cell cells[CTAB_WALK_TEXT_MAX + 5];
                textCells(pos, cells);
                placeText(pos, cells);
            }
        }
    }
    // Indexes the entries appended since the last look-up; mostly there
    // are none, which one compare tells.
    void catchUp() {
        if (next != CTAB.count + 1) catchUpFrom();
    }
    // catchUp past its test, kept out of line.
    [[gnu::noinline]] void catchUpFrom() {
        if (next > CTAB.count + 1) clear();
        for (; next < CTAB.count; next += ctWords(next)) {
            if (count >= WALK_SLOTS) return;  // cannot happen: entries are two words at least
            if (ctIsInt(next)) {
                const int value = ctValue(next);
                std::uint32_t h = intHash(value) & mask;
                for (; slot[h].intPos != 0; h = (h + 1) & mask)
                    if (ctValue(slot[h].intPos) == value) break;
                if (slot[h].intPos != 0) continue;
                if (full()) {
                    grow();
                    placeInt(next);
                    continue;
                }
                slot[h].intPos = next;
                filled[count++] = static_cast<int>(h);
                continue;
            }
            const int n = ctLength(next);
            if (next == CT_BLANK || n < 0 || n > CTAB_WALK_TEXT_MAX) continue;
            Cell cells[CTAB_WALK_TEXT_MAX + 5];
            textCells(next, cells);
            const int type = ctType(next);
            std::uint32_t h = textHash(type, n, cells) & mask;
            for (; slot[h].textPos != 0; h = (h + 1) & mask)
                if (sameText(slot[h].textPos, type, n, cells)) break;
            if (slot[h].textPos != 0) continue;
            if (full()) {
                grow();
                placeText(next, cells);
                continue;
            }
            slot[h].textPos = next;
            filled[count++] = WALK_SLOTS + static_cast<int>(h);
        }
    }
};
WalkIndex walkIndex;

int keyLength(const CtKey& k) { return k.n >= 1 ? k.n : ctLength(k.position); }
int keyType(const CtKey& k) { return k.n >= 1 ? k.type : ctType(k.position); }
Cell keyChar(const CtKey& k, int i) { return k.n >= 1 ? k.text[i] : ctChar(k.position, i); }

int hashStart(const CtKey& key) {
    int n = keyLength(key);
    std::uint32_t sum = 0;
    for (int g = 0; 4 * g < n; ++g) {
        std::uint32_t h = 0;
        for (int k = 4 * g + 1; k <= n && k <= 4 * g + 4; ++k)
            h = h * 8u + static_cast<std::uint32_t>(keyChar(key, k)) * static_cast<std::uint32_t>(k);
        sum += h;
    }
    std::int32_t s = static_cast<std::int32_t>(sum);
    // The absolute value in 32 bits: the most negative sum stays negative.
    std::int32_t a = s == INT32_MIN ? s : std::abs(s);
    int slot = a % CTAB_HASH_SLOTS;
    return slot < 1 ? 2 : slot;
}

}  // namespace

namespace {
unsigned epoch = 0;
}  // namespace

unsigned ctabEpoch() { return epoch; }

namespace {
unsigned unitAnswers = 0;
}  // namespace

unsigned ctabUnitAnswers() { return unitAnswers; }

void ctabStartup() {
    ++epoch;
    walkIndex.clear();
    CTAB.count = 0;
    appendInt(1);                 // 1
    appendInt(0);                 // 3
    appendPresetText("1.", TREAL);  // 5
    appendPresetText("0.", TREAL);  // 8
    appendInt(-1);                // 11
    appendInt(2);                 // 13
    appendInt(3);                 // 15
    CTAB.hashing = true;
}

namespace {

// A unit start as ctabKeepUnitStart found it.
struct KeptStart {
    bool held = false;
    bool keep = true;  // the constant-keeping word it was made under
    std::vector<std::int32_t> words;  // CTAB.W past the presets
    int ctTrue = 0, ctFalse = 0, ctBlank = 0, ctBlank2 = 0;
    int onex[4][6] = {};
    unsigned answers = 0;
    Cell text[CTAB_WALK_TEXT_MAX + 1] = {};  // CTEXT cells 1..16
    // The walk's index as the start left it: its filled slots in order, the
    // position each holds, the first position not indexed and the span.
    std::vector<int> slots, slotPositions;
    int indexNext = 1;
    std::uint32_t indexMask = 0;
};
KeptStart keptStart;

}  // namespace

void resetCtab() {
    keptStart = KeptStart{};
    static const Ctab fresh{};
    CTAB = fresh;
    for (Cell& c : CTEXT) c = 0;
    CT_TRUE = CT_FALSE = CT_BLANK = CT_BLANK2 = 0;
    ctabStartup();
}

void ctabUnitStart() {
    ++epoch;
    walkIndex.clear();
    CTAB.FOURBYTE.clear();
    CTAB.count = CTAB_PRESET_END;
    CTAB.indexBuilt = false;
    for (auto& row : CTAB.ONEX)
        for (int& id : row) id = 0;
    CT_TRUE = CT_FALSE = CT_BLANK = CT_BLANK2 = 0;
    bool keep = OPT.CTKEEP;
    OPT.CTKEEP = true;
    const char* logicals[2] = {".TRUE.", ".FALSE."};
    int* logicalPos[2] = {&CT_TRUE, &CT_FALSE};
    for (int i = 0; i < 2; ++i) {
        int n = 0;
        for (const char* c = logicals[i]; *c != '\0'; ++c) CTEXT[++n] = cellOf(*c);
        ECTAB(n, TLOGIC, *logicalPos[i]);
    }
    CTEXT[1] = cellOf(' ');
    ECTAB(1, TCHAR, CT_BLANK);
    CTEXT[1] = cellOf(' ');
    ECTAB(1, TCHAR, CT_BLANK2);
    OPT.CTKEEP = keep;
}

void ctabKeepUnitStart(unsigned answersBefore) {
    KeptStart& k = keptStart;
    k.held = CTAB.count >= CTAB_PRESET_END && CTAB.FOURBYTE.empty() && !CTAB.indexBuilt;
    if (!k.held) return;
    k.keep = OPT.CTKEEP;
    k.words.assign(CTAB.W + CTAB_PRESET_END + 1, CTAB.W + CTAB.count + 1);
    k.ctTrue = CT_TRUE;
    k.ctFalse = CT_FALSE;
    k.ctBlank = CT_BLANK;
    k.ctBlank2 = CT_BLANK2;
    std::copy(&CTAB.ONEX[0][0], &CTAB.ONEX[0][0] + 4 * 6, &k.onex[0][0]);
    k.answers = unitAnswers - answersBefore;
    std::copy(CTEXT + 1, CTEXT + CTAB_WALK_TEXT_MAX + 1, k.text + 1);
    k.slots.assign(walkIndex.filled, walkIndex.filled + walkIndex.count);
    k.slotPositions.clear();
    for (const int f : k.slots)
        k.slotPositions.push_back(walkIndex.positionAt(f));
    k.indexNext = walkIndex.next;
    k.indexMask = walkIndex.mask;
}

bool ctabUnitStartKept() { return keptStart.held && keptStart.keep == OPT.CTKEEP; }

void ctabRelayUnitStart() {
    const KeptStart& k = keptStart;
    ++epoch;
    walkIndex.clear();
    for (std::size_t i = 0; i < k.slots.size(); ++i) {
        const int f = k.slots[i];
        if (f < WALK_SLOTS)
            walkIndex.slot[f].intPos = k.slotPositions[i];
        else
            walkIndex.slot[f - WALK_SLOTS].textPos = k.slotPositions[i];
        walkIndex.filled[i] = f;
    }
    walkIndex.count = static_cast<int>(k.slots.size());
    walkIndex.next = k.indexNext;
    walkIndex.mask = k.indexMask;
    CTAB.FOURBYTE.clear();
    CTAB.indexBuilt = false;
    std::copy(k.words.begin(), k.words.end(), CTAB.W + CTAB_PRESET_END + 1);
    CTAB.count = CTAB_PRESET_END + static_cast<int>(k.words.size());
    std::copy(&k.onex[0][0], &k.onex[0][0] + 4 * 6, &CTAB.ONEX[0][0]);
    CT_TRUE = k.ctTrue;
    CT_FALSE = k.ctFalse;
    CT_BLANK = k.ctBlank;
    CT_BLANK2 = k.ctBlank2;
    unitAnswers += k.answers;
    std::copy(k.text + 1, k.text + CTAB_WALK_TEXT_MAX + 1, CTEXT + 1);
}

namespace {
void findOrEnter(int first, int type, int& position);
}  // namespace

void ECTAB(int first, int type, int& position) {
    Trace trace{"ECTAB"};
    findOrEnter(first, type, position);
    if (position > CTAB_PRESET_END) ++unitAnswers;
}

namespace {

void findOrEnter(int first, int type, int& position) {
    int t = type < 0 ? -type : type;
    if (!OPT.CTKEEP && droppedWhenNotKept(t)) {
        position = CT_REAL_ONE;
        return;
    }

    if (type < 0 || type == TINT) {
        int value = first;
        if (type == TINT) {
            if (first < 0 || first > CTEXT_MAX) {
                MESOUT(MSG_F, MSG_INTERNAL, "ECTAB", -1);
                return;
            }
            // A kind suffix ("_4") is not part of the value.
            int digits = 0;
            while (digits < first && CTEXT[digits + 1] != cellOf('_')) ++digits;
            bool overflow = false;
            value = CNVC2I(&CTEXT[1], digits, overflow);
        }
        walkIndex.catchUp();
        if (const int found = walkIndex.findInt(value); found != 0) {
            position = found;
            return;
        }
        if (CTAB.count + 2 > CTAB_MAX) {
            MESOUT(MSG_F, MSG_TOO_LARGE, "CTAB-1", -1);
            return;
        }
        // Every integer entry is written in the two-word form, whatever
        // negative type the caller gave.
        position = CTAB.count + 1;
        appendInt(value);
        walkIndex.appendedInt(position);
        return;
    }

    int n = first;
    if (n < 0 || n > CTEXT_MAX) {
        MESOUT(MSG_F, MSG_INTERNAL, "ECTAB", -1);
        return;
    }
    for (int k = n + 1; k % 4 != 1; ++k) CTEXT[k] = cellOf(' ');

    CtKey key = ctText(CTEXT, n, type);
    // A short text other than the blank is entered once only: the walk's
    // index gives the answer the hash index would, without its probes.
    const bool shortText = n <= CTAB_WALK_TEXT_MAX && CTAB.count > 1;
    const bool blank = type == TCHAR && n == 1 && CTEXT[1] == cellOf(' ');
    if (CTAB.hashing && CTAB.count > CTAB_HASH_FROM && n >= 1) {
        if (!CTAB.indexBuilt) CTABHASH();
        if (CTAB.hashing && (!shortText || blank)) {
            int slot = CTABLKUP(key, 0);
            if (slot > 0) {
                position = CTAB.HASH[slot];
                return;
            }
        }
    }

    if (shortText) {
        walkIndex.catchUp();
        if (const int found = walkIndex.findText(type, n, CTEXT); found != 0) {
            position = found;
            return;
        }
    }

    if (CTAB.count + n + 2 > CTAB_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "CTAB-2", -1);
        return;
    }
    position = appendText(CTEXT, n, type);
    // The blank is left to the catch-up, which tells the null string
    // from the blank that callers get.
    if (shortText && !blank) walkIndex.appendedText(position, CTEXT);
    if (CTAB.hashing && CTAB.indexBuilt && n >= 1) CTABLKUP(ctEntry(position), 1);
}

}  // namespace

int ECINT(int value) {
    Trace trace{"ECINT"};
    int position = CT_INT_ONE;
    ECTAB(value, -1, position);
    return position;
}

int ECINT4(int value) {
    Trace trace{"ECINT4"};
    for (const int pos : CTAB.FOURBYTE)
        if (ctValue(pos) == value) return pos;
    if (CTAB.count + 4 > CTAB_MAX) {
        MESOUT(MSG_F, MSG_TOO_LARGE, "CTAB-1", -1);
        return CT_INT_ONE;
    }
    ECINT(value);
    // Entered after the plain one: the search index keeps that one.
    const int position = CTAB.count + 1;
    appendInt(value);
    CTAB.FOURBYTE.push_back(position);
    return position;
}

bool ctFourByte(int pos) {
    for (const int p : CTAB.FOURBYTE)
        if (p == pos) return true;
    return false;
}

bool CTABCOMP(const CtKey& a, const CtKey& b) {
    bool aInt = a.n < 1 && ctIsInt(a.position);
    bool bInt = b.n < 1 && ctIsInt(b.position);
    if (aInt || bInt) return aInt && bInt && ctValue(a.position) == ctValue(b.position);
    if (keyType(a) != keyType(b)) return false;
    int n = keyLength(a);
    if (keyLength(b) != n) return false;
    for (int k = 1; k <= n; ++k)
        if (keyChar(a, k) != keyChar(b, k)) return false;
    return true;
}

int CTABLKUP(const CtKey& key, int mode) {
    Trace trace{"CTABLKUP"};
    if (mode == 1 && key.n >= 1) return -1;  // only entries are inserted
    int start = hashStart(key);
    int before = start == 1 ? CTAB_HASH_SLOTS : start - 1;
    int s = start;
    for (;;) {
        int held = CTAB.HASH[s];
        if (held == 0) {
            if (mode == 1) CTAB.HASH[s] = key.position;
            return mode == 1 ? s : 0;
        }
        if (CTABCOMP(key, ctEntry(held))) {
            if (mode == 1) CTAB.HASH[s] = key.position;
            return s;
        }
        s = s == CTAB_HASH_SLOTS ? 1 : s + 1;
        if (s == before) return -1;
    }
}

void CTABHASH() {
    Trace trace{"CTABHASH"};
    for (auto& slot : CTAB.HASH) slot = 0;
    CTAB.indexBuilt = true;
    for (int p = 1; p < CTAB.count; p += ctWords(p)) {
        // The blank preset is never found; empty texts are found by the walk.
        if (ctIsInt(p) || p == CT_BLANK || ctLength(p) < 1) continue;
        if (CTABLKUP(ctEntry(p), 1) < 0) {
            CTAB.hashing = false;
            return;
        }
    }
}

bool ISZCNST(int pos) {
    Trace trace{"ISZCNST"};
    if (!ctInRange(pos)) return false;
    if (ctIsInt(pos)) return pos == CT_INT_ZERO;
    if (pos == CT_REAL_ZERO) return true;
    switch (ctType(pos)) {
    case TNCHAR: case TBYTE: case TBIT: case TBOOL: case TCHAR: case TLOGIC: case THLRTH: case TUNTYPED:
        return false;
    default:
        break;
    }
    bool zero = false;
    for (int k = 1; k <= ctLength(pos); ++k) {
        char c = charOf(ctChar(pos, k));
        if (c == '0') {
            zero = true;
        } else if (c >= '1' && c <= '9') {
            return false;
        } else if (c != '+' && c != '-' && c != '.' && c != '(' && c != ')' && c != ',') {
            break;
        }
    }
    return zero;
}

bool UTCSTEQ(int pos, int value, char digit) {
    Trace trace{"UTCSTEQ"};
    if (!ctInRange(pos)) return false;
    if (ctIsInt(pos)) return ctValue(pos) == value;
    int n = ctLength(pos);
    if (n < 2) return false;
    auto at = [pos, n](int k) { return k <= n ? charOf(ctChar(pos, k)) : ' '; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    int first;  // position of the digit
    if (at(1) == digit) {
        first = 1;
    } else if (at(1) == '(' && at(2) == digit) {
        first = 2;
    } else {
        return false;
    }
    if (isDigit(at(first + 1))) return false;
    for (int k = first + 2; k <= n; ++k)
        if (at(k) >= '1' && at(k) <= '9') return false;
    return true;
}

bool UTISIC(int n, const int* TOK, const int* PNT, int& value) {
    Trace trace{"UTISIC"};
    if (n != 1 || TOK[1] != NCONST || !ctInRange(PNT[1]) || !ctIsInt(PNT[1])) return false;
    value = ctValue(PNT[1]);
    return true;
}

namespace {

// Column of the ONEX table for a type; 0 for none.
int onexColumn(int type) {
    switch (type) {
    case TINT: return 1;
    case TREAL: return 2;
    case TDBLPR: return 3;
    case TCMPLX: return 4;
    case TDBLCX: return 5;
    default: return 0;
    }
}

constexpr int ONEX_ONE = 1, ONEX_MINUS_ONE = 2, ONEX_ZERO = 3;

}  // namespace

int GETONEX(int mode, int type) {
    Trace trace{"GETONEX"};
    int row = mode == 1 ? ONEX_ONE : mode == -1 ? ONEX_MINUS_ONE : ONEX_ZERO;
    if (type == TLOGIC) {
        if (mode == 1) return EXPTRUE;
        if (mode == 0) return EXPFALSE;
        return CTAB.ONEX[ONEX_MINUS_ONE][1];
    }
    int col = onexColumn(type);
    if (col == 0) return CTAB.ONEX[ONEX_ZERO][1];
    return CTAB.ONEX[row][col];
}

void SETONEX() {
    Trace trace{"SETONEX"};
    for (int type : {TINT, TREAL, TDBLPR, TCMPLX, TDBLCX}) {
        int tok[2] = {0, NCONST};
        int pnt[2] = {0, GETONE(1, type)};
        int id = EXPADD(1, tok, pnt);
        EXPMARK(id);
        CTAB.ONEX[ONEX_ONE][onexColumn(type)] = id;
    }
}

void startUnitConstants() {
    const bool traced = traceWanted(TraceClass::Ordinary);
    if (!traced && ctabUnitStartKept() && exptabUnitStartKept()) {
        ctabRelayUnitStart();
        exptabRelayUnitStart();
        return;
    }
    const unsigned answersBefore = unitAnswers;
    ctabUnitStart();
    exptabUnitStart();
    SETONEX();
    if (traced) return;
    ctabKeepUnitStart(answersBefore);
    exptabKeepUnitStart();
}

}  // namespace zolt
