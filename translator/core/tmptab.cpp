/*
 * Creates temporaries, finds unused names for them, lays array temporaries out in a shared work
 * area and renders them as source text. An entry starts in TMPENT or TMPCPY, gets its name from
 * TMPUNM (driven by nameRange for arrays), and is then rendered by ADDTMP or ADDTMN, which only
 * read the stored name words, so naming has to come first. UTTMPSY and UTTMPCL take an array
 * temporary out of use by setting its type to 0, which nameRange skips. The state lives in the
 * global TMPTAB, which clearTmptabUnit empties between units.
 */
#include "core/tmptab.h"

#include <memory>
#include <type_traits>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/adtab.h"
#include "core/colclear.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symnames.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/upcalls.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "core/order.h"
#include "core/tmpwords.h"

namespace zolt {

Tmptab TMPTAB;

// Constructing over the live object without destroying it is valid only while Tmptab has nothing
// to release, which the assertion enforces. A member that owns memory would stop the build here.
void resetTmptab() {
    // Built again in place rather than copied from a blank second table.
    static_assert(std::is_trivially_destructible_v<Tmptab>);
    std::construct_at(&TMPTAB);
}

// The high marks decide how much is cleared, not the counts alone, so entries made earlier are
// still covered if a count has gone down since. With ahigh 12 and acount 7 the span passed on is
// 13.
void clearTmptabUnit() {
    Tmptab& t = TMPTAB;
    // A class with no temporary made since the last clear is clear already
    // (mark -1: checking builds look at its columns); so are the
    // replacement list and extent text when empty.
    const int arrays = t.ahigh == 0 && t.acount == 0 ? -1 : std::max(t.ahigh, t.acount) + 1;
    for (auto* column : {&t.POINT, &t.MAP, &t.TYPE, &t.REFW, &t.SIZE, &t.NAME1, &t.NAME2, &t.ORDER, &t.EXTT,
                         &t.STOR, &t.LSIZE, &t.TSYM})
        clearUnitFront(*column, arrays);
    const int scalars = t.shigh == 0 && t.scount == 0 ? -1 : std::max(t.shigh, t.scount) + 1;
    for (auto* column : {&t.SMAP, &t.TYP, &t.SFLAG, &t.SNAME1, &t.SNAME2, &t.SSYM}) clearUnitFront(*column, scalars);
    // The counts may be zeroed only now, because both spans above were computed from them.
    t.acount = t.scount = 0;
    std::fill(std::begin(t.TCOUNT), std::end(t.TCOUNT), 0);
    std::fill(std::begin(t.TYPFLG), std::end(t.TYPFLG), false);
    t.MADE = 0;
    t.SECTION = false;
    // The replacement list and the extent text are written only within
    // their lengths.
    clearUnitFront(t.RIDX, t.NREPL == 0 ? -1 : t.NREPL);
    clearUnitFront(t.RVAL, t.NREPL == 0 ? -1 : t.NREPL);
    t.NREPL = 0;
    clearUnitFront(t.EXTTXT, t.EXTLEN == 0 ? -1 : t.EXTLEN);
    t.EXTLEN = 0;
    // The high marks go last: they restart from 0 so that the next clear covers only what TMPENT
    // makes from here on.
    t.ahigh = t.shigh = 0;
}

namespace {

// TMPUNM stores this as the first name word to report a taken name, and nameRange tests for it.
constexpr std::int32_t BLANK_WORD = 0x20202020;  // four blanks, packed
constexpr int NAMING_TRIES_MAX = 1000000;

bool arrayTemp(int t) { return t >= 1 && t <= TMPARR_MAX; }
bool scalarTemp(int t) { return t >= 1 && t <= TMPSCL_MAX; }

// The owner sits above bit 21 and the slot in the four bits below it. Owner 3 with slot 2 is 3 *
// 4194304 + 2 * 262144 = 13107200, which is above the threshold and so counts as shared.
bool shares(int t) { return TMPTAB.STOR[t] > TMP_SHARED_ABOVE; }
// The unsigned cast keeps the shift from dragging the sign bit into the owner number.
int owner(int t) { return static_cast<int>(static_cast<std::uint32_t>(TMPTAB.STOR[t]) >> 22); }
int slotOf(int t) { return (TMPTAB.STOR[t] >> 18) & 0xf; }

// The first character goes into the lowest byte, the order in which ADDNM8 unpacks it. Positions
// past the end of the text count as blanks, so "I1V" packs to 0x20563149.
std::int32_t pack4(const std::string& s, std::size_t from) {
    std::uint32_t w = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const unsigned char c = from + k < s.size() ? static_cast<unsigned char>(s[from + k]) : ' ';
        w |= static_cast<std::uint32_t>(c) << (8 * k);
    }
    return static_cast<std::int32_t>(w);
}

// A full buffer drops the cell silently and leaves length at capacity. The writers below build on
// this and do no bounds checks of their own when appending.
void append(Cell* cells, int& length, int capacity, Cell c) {
    if (length < capacity) cells[length++] = c;
}

void appendText(Cell* cells, int& length, int capacity, const std::string& text) {
    for (char c : text) append(cells, length, capacity, cellOf(c));
}

// ADDNM8 restarts its length at 0 and knows no capacity, so the name is unpacked into a buffer of
// its own and then appended with the limit applied. Eight cells are enough for two packed words.
void appendName(std::int32_t w1, std::int32_t w2, Cell* cells, int& length, int capacity) {
    Cell name[8];
    int n = 0;
    ADDNM8(w1, w2, name, n);
    for (int k = 0; k < n; ++k) append(cells, length, capacity, name[k]);
}

void appendInt(int value, Cell* cells, int& length, int capacity) {
    Cell digits[16];
    int n = 0;
    INTCEL(value, digits, n);
    for (int k = 0; k < n; ++k) append(cells, length, capacity, digits[k]);
}

// Whether the 8-character written name is taken by a symbol or by another
// temporary's stored name.
bool nameTaken(const std::string& written, std::int32_t w1, std::int32_t w2) {
    std::string trimmed = written;
    // The padding blanks are cut off for the symbol lookup, while the comparison with other
    // temporaries uses the padded, packed words.
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    // HEADONLY is raised for this one lookup and must be lowered before any return, as other
    // lookups read the same SYM.
    SYM.HEADONLY = true;
    const int block = SYM.CURBLK < 0 ? 0 : SYM.CURBLK;
    const int found = LKUPNM(trimmed, static_cast<int>(trimmed.size()), LK_ORDINARY, LK_FIND, block);
    SYM.HEADONLY = false;
    if (found > 0) return true;
    // The scan includes the temporary being named, so offering it the name it already holds also
    // reports it as taken.
    for (int t = 1; t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
        if (TMPTAB.NAME1[t] == w1 && TMPTAB.NAME2[t] == w2) return true;
    for (int t = 1; t <= TMPTAB.scount && t <= TMPSCL_MAX; ++t)
        if (TMPTAB.SNAME1[t] == w1 && TMPTAB.SNAME2[t] == w2) return true;
    return false;
}

// Each temporary tries successive numbers until TMPUNM stores a name that is free. With layout set
// it also receives an offset in the work area, counted from 1 in units of TREAL.
void nameRange(int first, int last, bool layout) {
    const bool savedSection = TMPTAB.SECTION;
    // SECTION is off during the loop and restored behind it. The error exits therefore leave by
    // break, not by return.
    TMPTAB.SECTION = false;
    int offset = 1;
    for (int t = std::max(first, 1); t <= last && t <= TMPARR_MAX; ++t) {
        // Type 0 marks a temporary that UTTMPSY or UTTMPCL has retired; it needs neither name nor
        // storage.
        if (TMPTAB.TYPE[t] < 1) continue;
        const int sym = TMPTAB.POINT[t];
        // A member of a group is written under its leader's name.
        if (sym > 0 && shares(t) && owner(t) != t) continue;
        bool named = false;
        for (int tries = 0; tries < NAMING_TRIES_MAX; ++tries) {
            int counter = 0;
            if (sym > 0 && sym <= SYM_MAX) {
                // The counter moves on with every try, so a rejected name is not offered again.
                // Temporaries of one symbol share the symbol's counter, and the others count per
                // type, with type codes above TMP_TYPES sharing counter 0.
                SYM.Args[sym] = static_cast<std::int16_t>(SYM.Args[sym] + 1);
                counter = SYM.Args[sym];
            } else {
                const int ty = TMPTAB.TYPE[t] <= TMP_TYPES ? TMPTAB.TYPE[t] : 0;
                counter = ++TMPTAB.TCOUNT[ty];
            }
            TMPTAB.MAP[t] = counter;
            // TMPUNM builds the name from MAP, so the number has to be stored before this call.
            TMPUNM(-t);
            if (TMPTAB.NAME1[t] != BLANK_WORD) {
                named = true;
                break;
            }
        }
        if (!named) {
            MESOUT(MSG_T, 41, layout ? "TMPINE" : "TMPINT", -1);
            break;
        }
        if (!layout || TMPTAB.SIZE[t] <= 0) continue;
        int size = TMPTAB.SIZE[t];
        // Sizes are rounded up to an even number of elements before the space is computed. Five
        // elements of a type twice as wide as TREAL become 6 and take 12 units, so an offset of 1
        // is followed by 13.
        if (size % 2 != 0) ++size;
        const int u = typeBytes(TMPTAB.TYPE[t]);
        const int r = typeBytes(TREAL);
        if (u < 1) {
            MESOUT(MSG_T, 309, " ", 0);
            break;
        }
        int units = 0;
        if (u == r)
            units = size;
        else if (u == 2 * r)
            units = 2 * size;
        else
            units = (u * size + r - 1) / r;
        TMPTAB.LSIZE[t] = size;
        // From here on SIZE is an offset and the element count is found in LSIZE. Laying out the
        // same temporary again would read the offset as a count.
        TMPTAB.SIZE[t] = offset;
        offset += units;
    }
    TMPTAB.SECTION = savedSection;
}

// Renders a scalar as its bare name and an array as its name plus, where one applies, a subscript
// list. The extent in EXTT is tried first, then the shared section or, with SECTION on, the
// loop-index subscripts. An operand outside the table adds nothing.
void writeTemp(int operand, Cell* cells, int& length, int capacity) {
    if (operand > 0) {
        if (scalarTemp(operand)) appendName(TMPTAB.SNAME1[operand], TMPTAB.SNAME2[operand], cells, length, capacity);
        return;
    }
    const int t = -operand;
    if (!arrayTemp(t)) return;
    // Only the leader of a group has a name of its own, so a member borrows it; extent, slot and
    // order still come from the member.
    const int o = shares(t) && arrayTemp(owner(t)) ? owner(t) : t;
    appendName(TMPTAB.NAME1[o], TMPTAB.NAME2[o], cells, length, capacity);
    const int s = TMPTAB.EXTT[t];
    if (scalarTemp(s)) {
        appendText(cells, length, capacity, "(1:");
        appendName(TMPTAB.SNAME1[s], TMPTAB.SNAME2[s], cells, length, capacity);
        append(cells, length, capacity, cellOf(')'));
        return;
    }
    const int slot = slotOf(t);
    if (!TMPTAB.SECTION) {
        // A section is written for group members only. Slot 1 with the extent text N gives
        // (2:N+1), and slot 0 gives (1:N).
        if (!shares(t) || !WTW.STORSECT) return;
        append(cells, length, capacity, cellOf('('));
        appendInt(slot + 1, cells, length, capacity);
        append(cells, length, capacity, cellOf(':'));
        for (int k = 1; k <= TMPTAB.EXTLEN && k <= TMPEXT_MAX; ++k) append(cells, length, capacity, TMPTAB.EXTTXT[k]);
        if (slot >= 1) {
            append(cells, length, capacity, cellOf('+'));
            appendInt(slot, cells, length, capacity);
        }
        append(cells, length, capacity, cellOf(')'));
        return;
    }
    const int order = TMPTAB.ORDER[t];
    if (order < 1 || order > ORDT.fill) return;
    // An ORDT entry holds its number of indices first and the indices behind it; the checks keep
    // the loop inside the table.
    const int n = ORDT.W[order];
    if (n < 1 || order + n > ORDT_MAX) return;
    // The start is remembered so that the whole list can be withdrawn if no index turns out to be
    // replaced.
    const int mark = length;
    bool replaced = false;
    append(cells, length, capacity, cellOf('('));
    // Each loop index becomes its replacement, or a colon if it has none. With order I, J and only
    // J replaced by K in slot 0, the result is (:,K).
    for (int k = 1; k <= n; ++k) {
        const int index = ORDT.W[order + k];
        int r = 0;
        bool found = false;
        for (int j = 1; j <= TMPTAB.NREPL && j <= TMPREPL_MAX; ++j) {
            if (TMPTAB.RIDX[j] == index) {
                r = TMPTAB.RVAL[j];
                found = true;
                break;
            }
        }
        if (found) {
            replaced = true;
            if (r > 0) {
                std::string name;
                int len = 0;
                SYMPGET(r, name, len);
                appendText(cells, length, capacity, name.substr(0, static_cast<std::size_t>(std::max(len, 0))));
            } else if (scalarTemp(-r)) {
                appendName(TMPTAB.SNAME1[-r], TMPTAB.SNAME2[-r], cells, length, capacity);
            }
            if (slot >= 1) {
                append(cells, length, capacity, cellOf('+'));
                appendInt(slot, cells, length, capacity);
            }
        } else {
            append(cells, length, capacity, cellOf(':'));
        }
        append(cells, length, capacity, cellOf(','));
    }
    // A list of colons alone would say no more than the bare name, so its cells are blanked and
    // length goes back to the mark.
    if (!replaced) {
        for (int k = mark; k < length; ++k) cells[k] = cellOf(' ');
        length = mark;
        return;
    }
    // Every subscript was followed by a comma, and the last one is turned into the closing
    // parenthesis.
    cells[length - 1] = cellOf(')');
}

}  // namespace

// Takes the next free number in the table of the class and resets its fields. Numbers start at 1,
// which leaves 0 free as the failure result that callers have to test.
int TMPENT(int tclass, int type, int point) {
    Trace trace{"TMPENT"};
    if (type == TUNTYPED) type = TINT;
    if (tclass == TMP_ARRAY_CLASS) {
        if (TMPTAB.acount >= TMPARR_MAX) {
            MESOUT(MSG_T, 38, "TMPTAB", -1);
            OPT.VECTORDIR = false;
            return 0;
        }
        const int t = ++TMPTAB.acount;
        // The mark is raised with each entry so that clearTmptabUnit knows how far columns were
        // written.
        TMPTAB.ahigh = std::max(TMPTAB.ahigh, t);
        TMPTAB.POINT[t] = point;
        TMPTAB.TYPE[t] = type;
        TMPTAB.MAP[t] = TMPTAB.REFW[t] = TMPTAB.SIZE[t] = 0;
        TMPTAB.NAME1[t] = TMPTAB.NAME2[t] = TMPTAB.EXTT[t] = TMPTAB.STOR[t] = TMPTAB.LSIZE[t] = 0;
        TMPTAB.TSYM[t] = 0;
        // The index order is that of the loop current at this moment, so DOCUR has to be set
        // before the call. TMPCPY replaces it for copies.
        TMPTAB.ORDER[t] = CFENOR(DOTB.DOCUR);
        TMPTAB.MADE += 1;
        return t;
    }
    // This is the same as scount >= TMPSCL_MAX: number 598 is still handed out and the next
    // request fails.
    if (TMPTAB.scount + 1 >= TMPSCL_MAX + 1) {
        MESOUT(MSG_T, 38, "TMPTAB", -1);
        OPT.VECTORDIR = false;
        return 0;
    }
    const int t = ++TMPTAB.scount;
    TMPTAB.shigh = std::max(TMPTAB.shigh, t);
    TMPTAB.TYP[t] = type;
    TMPTAB.SMAP[t] = TMPTAB.SFLAG[t] = TMPTAB.SNAME1[t] = TMPTAB.SNAME2[t] = TMPTAB.SSYM[t] = 0;
    return t;
}

void TMPCPY(int t) {
    Trace trace{"TMPCPY"};
    if (!arrayTemp(t)) return;
    const int c = TMPENT(TMP_ARRAY_CLASS, TMPTAB.TYPE[t], TMPTAB.POINT[t]);
    if (c == 0) return;
    // MAP of the original now leads to the copy, so its former number is gone until nameRange
    // assigns a new one. If the table was full, the return above has left MAP untouched.
    TMPTAB.MAP[t] = c;
    // The name words are not copied along with these fields, so the copy stays unnamed until it
    // goes through TMPUNM itself.
    TMPTAB.ORDER[c] = CFDOCP(TMPTAB.ORDER[t]);
    TMPTAB.EXTT[c] = TMPTAB.EXTT[t];
    TMPTAB.REFW[c] = TMPTAB.REFW[t];
    TMPTAB.SIZE[c] = TMPTAB.SIZE[t];
    TMPTAB.STOR[c] = TMPTAB.STOR[t];
    TMPTAB.LSIZE[c] = TMPTAB.LSIZE[t];
}

// The name is a stem, the number and a class letter. Number 3 for symbol ARRAY gives ARRA3U; an
// array temporary without symbol takes its type letter and V, a scalar its type letter and S. The
// caller must have set MAP or SMAP beforehand.
void TMPUNM(int operand) {
    Trace trace{"TMPUNM"};
    const bool isArray = operand < 0;
    const int t = std::abs(operand);
    if (isArray ? !arrayTemp(t) : !scalarTemp(t)) return;
    std::string name;
    char classLetter = 'S';
    int number = 0;
    if (isArray) {
        const int sym = TMPTAB.POINT[t];
        if (sym > 0) {
            std::string symName;
            int len = 0;
            SYMPGET(sym, symName, len);
            name = symName.substr(0, static_cast<std::size_t>(std::clamp(len, 0, 4)));
            const int ty = TMPTAB.TYPE[t];
            if (ty >= 0 && ty <= TMP_TYPES) TMPTAB.TYPFLG[ty] = true;
            classLetter = 'U';
        } else {
            name = std::string(1, typeLetter(TMPTAB.TYPE[t]));
            classLetter = 'V';
        }
        number = TMPTAB.MAP[t];
    } else {
        name = std::string(1, typeLetter(TMPTAB.TYP[t]));
        number = TMPTAB.SMAP[t];
    }
    Cell digits[16];
    int n = 0;
    INTCEL(number, digits, n);
    for (int k = 0; k < n; ++k) name += charOf(digits[k]);
    name += classLetter;
    // Only the first eight characters are written.
    std::string written = name.substr(0, 8);
    written.resize(8, ' ');
    const std::int32_t w1 = pack4(written, 0), w2 = pack4(written, 4);
    const bool taken = nameTaken(written, w1, w2);
    std::int32_t& n1 = isArray ? TMPTAB.NAME1[t] : TMPTAB.SNAME1[t];
    std::int32_t& n2 = isArray ? TMPTAB.NAME2[t] : TMPTAB.SNAME2[t];
    // Only the first word is blanked, so callers must test that word and try again with another
    // number.
    if (taken) {
        n1 = BLANK_WORD;
        return;
    }
    n1 = w1;
    n2 = w2;
}

void TMPINT(int first, int last) {
    Trace trace{"TMPINT"};
    nameRange(first, last, false);
}

void TMPINE(int first, int last) {
    Trace trace{"TMPINE"};
    // Offsets start again at 1 in each call, so temporaries that are to lie side by side in the
    // work area have to be laid out in one call.
    nameRange(first, last, true);
}

void ADDTMP(int operand, Cell* cells, int& length, int capacity) {
    Trace trace{"ADDTMP"};
    writeTemp(operand, cells, length, capacity);
}

void ADDTMN(int operand, Cell* cells, int& length, int capacity) {
    Trace trace{"ADDTMN"};
    writeTemp(operand, cells, length, capacity);
}

// Operands of 0 and below carry the integer itself, so -5 is written as 5. Positive ones index the
// constant table, and character constants are put in apostrophes, it's becoming 'it''s'.
void ADDCST(int operand, Cell* cells, int& length, int capacity) {
    Trace trace{"ADDCST"};
    if (operand <= 0) {
        appendInt(-operand, cells, length, capacity);
        return;
    }
    if (!ctInRange(operand)) return;
    if (ctIsInt(operand)) {
        appendInt(ctValue(operand), cells, length, capacity);
        return;
    }
    const bool character = ctType(operand) == TCHAR || ctType(operand) == TNCHAR;
    if (character) append(cells, length, capacity, cellOf('\''));
    for (int k = 1; k <= ctLength(operand); ++k) {
        const Cell c = ctChar(operand, k);
        append(cells, length, capacity, c);
        // An apostrophe inside the text is written twice.
        if (character && charOf(c) == '\'') append(cells, length, capacity, c);
    }
    if (character) append(cells, length, capacity, cellOf('\''));
}

// Unpacking stops at the first blank, so a name of blanks has length 0. The case is settled here,
// on output, and the stored words keep the form used for comparing names.
void ADDNM8(std::int32_t word1, std::int32_t word2, Cell* cells, int& length) {
    length = 0;
    const std::int32_t words[2] = {word1, word2};
    const int diff = CHARWD[CW_CASEDIFF];
    for (int k = 0; k < 8; ++k) {
        const auto w = static_cast<std::uint32_t>(words[k / 4]);
        char c = static_cast<char>((w >> (8 * (k % 4))) & 0xff);
        if (c == ' ') break;
        if (WTW.CASEWD == 2) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + diff);
        } else if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - diff);
        }
        cells[length++] = cellOf(c);
    }
}

// An array with unchanging extents is just marked as automatic. Otherwise an allocation goes in
// before b and a release is inserted at a. The static work arrays mean that a call must not
// overlap another.
void TPAUTALC(int symbol, int, int b, int a) {
    Trace trace{"TPAUTALC"};
    if (symbol < 1 || symbol > SYM_MAX) return;
    static std::int32_t tok[ADTAB_WORK_MAX + 2], pnt[ADTAB_WORK_MAX + 2];
    int len = 0;
    UTARD2EX(symbol, len, tok, pnt);
    if (len < 1) return;
    // Extents no statement of the unit changes: an automatic array. The
    // string's first token is the array itself.
    if (!UPCALL.UTISUDEX(len - 1, tok + 1, pnt + 1, -1, -1, 1)) {
        SYM.St[symbol] = 10;
        setSymBit(3, symbol, BS3AUTOAR);
        return;
    }
    const int size = EXPADD(len, tok, pnt);
    std::int32_t ntok[2] = {0, NIDENT}, npnt[2] = {0, symbol};
    const int name = EXPADD(1, ntok, npnt);
    // Both expressions must exist before either statement is inserted, so a failure cannot leave
    // an allocation without its release.
    if (size < 1 || name < 1) return;
    int n = 0;
    XILBEF(b, XALLC2, 0, size, 0, 0, n);
    n = 0;
    XILINS(a, XFREE2, 0, name, 0, 0, n);
    UTALLOC(symbol);
}

// The symbol is derived from the one the temporary stands for or, failing that, from its type,
// passed as a negative number. If GETNID yields none, the entry is left as it was.
int UTTMPSY(int operand, int size) {
    Trace trace{"UTTMPSY"};
    const bool isArray = operand < 0;
    const int t = std::abs(operand);
    if (isArray ? !arrayTemp(t) : !scalarTemp(t)) return 0;
    int sym = 0;
    if (isArray) {
        sym = TMPTAB.POINT[t] > 0 ? GETNID(TMPTAB.POINT[t]) : GETNID(-TMPTAB.TYPE[t]);
        if (sym <= 0) return 0;
        TMPTAB.TSYM[t] = sym;
        // The type is cleared only after GETNID has used it. A scalar keeps its type.
        TMPTAB.TYPE[t] = 0;
    } else {
        sym = GETNID(-TMPTAB.TYP[t]);
        if (sym <= 0) return 0;
        TMPTAB.SSYM[t] = sym;
    }
    if (size != 0) {
        // These arrays are read from element 1, so element 0 is filler. They describe one
        // dimension running from the constant one to size.
        std::int32_t pdim[2] = {0, size}, pstrt[2] = {0, CT_INT_ONE}, pend[2] = {};
        const int entry = UTADAR(pdim, pstrt, pend, 1);
        if (entry > 0) {
            SYM.Ptkd[sym] = static_cast<std::int16_t>(entry);
            SYM.Kd[sym] = KARRAY;
        }
    }
    return sym;
}

// Setting the type to 0 is what retires a temporary from later naming. The expression itself stays
// unchanged, and the number returned is the one passed in.
int UTTMPCL(int expr, int& all) {
    Trace trace{"UTTMPCL"};
    int start = 0, len = 0;
    if (expr < 1) return expr;
    EXPGET(expr, start, len);
    for (int k = 0; k < len; ++k) {
        if (EXPTAB.TOK[start + k] != NTEMP) continue;
        const int p = EXPTAB.PNT[start + k];
        if (p < 0 && arrayTemp(-p)) {
            // An array temporary that stands for a symbol survives unless all is 1.
            if (all == 1 || TMPTAB.POINT[-p] <= 0) TMPTAB.TYPE[-p] = 0;
        } else if (scalarTemp(p)) {
            TMPTAB.TYP[p] = 0;
        }
    }
    return expr;
}

}  // namespace zolt
