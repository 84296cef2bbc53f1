// The constant table: every constant of the unit once. An INTEGER entry is
// two words (type 1, value); any other entry is its type word, its length in
// characters and the text packed four characters a word, first character in
// the low byte, the last word padded with blanks. A constant's position is
// the position of its type word.
#pragma once

#include <cstdint>
#include <vector>

#include "core/cells.h"

namespace zolt {

inline constexpr int CTAB_MAX = 9998;          // words 1..CTAB_MAX
inline constexpr int CTAB_PRESET_END = 16;     // the count kept from unit to unit
inline constexpr int CTAB_HASH_SLOTS = 1409;
inline constexpr int CTAB_HASH_FROM = 4999;    // the index is used past this count
inline constexpr int CTAB_WALK_TEXT_MAX = 16;  // longer texts are found through the index only

// Preset positions, fixed for every unit.
inline constexpr int CT_INT_ONE = 1;
inline constexpr int CT_INT_ZERO = 3;
inline constexpr int CT_REAL_ONE = 5;
inline constexpr int CT_REAL_ZERO = 8;
inline constexpr int CT_INT_MINUS_ONE = 11;
inline constexpr int CT_INT_TWO = 13;
inline constexpr int CT_INT_THREE = 15;

// Constant-text area: a caller puts a constant's characters in cells
// 1..length before calling ECTAB with that length.
inline constexpr int CTEXT_MAX = 3300;
extern Cell CTEXT[CTEXT_MAX + 1];

// Positions of the constants entered at the start of every unit. CT_BLANK,
// the first one-blank CHARACTER constant, stands for the null string and is
// never found by a search; CT_BLANK2 is the blank that callers get.
extern int CT_TRUE, CT_FALSE, CT_BLANK, CT_BLANK2;

struct Ctab {
    std::int32_t W[CTAB_MAX + 1] = {};
    int count = 0;                           // last word in use
    std::int32_t HASH[CTAB_HASH_SLOTS + 1] = {};  // 0 or a text entry's position
    bool hashing = false;                    // cleared for the run when the index overflows
    bool indexBuilt = false;                 // cleared at the start of every unit
    // Kept one-token expressions of one, minus one and zero (rows 1..3) for
    // TINT, TREAL, TDBLPR, TCMPLX, TDBLCX (columns 1..5).
    int ONEX[4][6] = {};
    // INTEGER entries of literals written with a four-byte kind while the
    // default integer is eight bytes: entries of their own, so that the
    // kind is kept apart from the plain literal of the same value.
    std::vector<int> FOURBYTE;
};

extern Ctab CTAB;

// Load state: the seven presets made, hashing enabled.
void resetCtab();
// Start-up: makes the presets (count 16) and enables hashing.
void ctabStartup();
// Start of a unit: count back to 16, index not built, then .TRUE., .FALSE.
// and the two blank constants entered.
void ctabUnitStart();
// Keeps what a unit start has entered past the presets (the words, the
// positions naming them, the kept expressions of one and the constant-text
// cells it used), with the answers it counted since answersBefore, for
// ctabRelayUnitStart.
void ctabKeepUnitStart(unsigned answersBefore);
// True while a kept unit start made under the same constant-keeping word
// is held.
bool ctabUnitStartKept();
// Lays the kept unit start again: the table as a unit start followed by the
// entries of the kept one leaves it.
void ctabRelayUnitStart();
// Changes each time the table is laid anew (start-up, each unit): a
// position read before names another constant after.
unsigned ctabEpoch();
// Counts the ECTAB answers that named no preset constant (a unit's own,
// found or entered): work that looked up no such constant would look up
// the same in any unit.
unsigned ctabUnitAnswers();

// Finds or enters a constant and gives its position. With a negative type,
// first is the value of an INTEGER constant; otherwise first is the length of
// the text in the constant-text area. A full table leaves position unchanged.
void ECTAB(int first, int type, int& position);

// The position of the INTEGER constant value; 1 when the table is full.
int ECINT(int value);
// The position of an INTEGER literal of value written with a four-byte kind
// (value_4) while the default integer is eight bytes: an entry of its own
// beside the plain one (entered first, so that searches find that one); 1
// when the table is full.
int ECINT4(int value);
// True for an entry that ECINT4 made.
bool ctFourByte(int pos);

// A constant to hash or compare: a text of n cells (text[1..n], n >= 1) of a
// type, or, with n < 1, the entry at position.
struct CtKey {
    const Cell* text = nullptr;
    int n = 0;
    int type = 0;
    int position = 0;
};
// A look-up key of constant text (n cells of the given type).
inline CtKey ctText(const Cell* text, int n, int type) { return CtKey{text, n, type, 0}; }
// A look-up key of the constant already at a CTAB position.
inline CtKey ctEntry(int position) { return CtKey{nullptr, 0, 0, position}; }

// Hash index: mode 0 looks up (the slot holding the match, 0 when absent),
// mode 1 inserts an entry key (the slot taken). -1 when the probe gives up.
int CTABLKUP(const CtKey& key, int mode);
// Rebuilds the index from every text entry; an overflow ends hashing.
void CTABHASH();
// Equal types, lengths and characters.
bool CTABCOMP(const CtKey& a, const CtKey& b);

// True when the constant at pos is numerically zero.
bool ISZCNST(int pos);
// True when the constant at pos equals the one-digit integer value, whose
// character is digit.
bool UTCSTEQ(int pos, int value, char digit);
// True when the string TOK/PNT[1..n] is one INTEGER constant; value gets it.
bool UTISIC(int n, const int* TOK, const int* PNT, int& value);

// The kept one-token expression of one (mode 1), minus one (-1) or zero of a
// type; 0 when that expression was not made.
int GETONEX(int mode, int type);
// Makes the expressions of one for the five types (the "one" row).
void SETONEX();

// Start of a unit: ctabUnitStart, exptabUnitStart and SETONEX. Their result
// is the same for every unit: once made (while no routine is traced) it is
// kept and laid again by a copy.
void startUnitConstants();

// Entry layout helpers.
inline bool ctIsInt(int pos) { return CTAB.W[pos] == 1; }
// The type of the constant at a CTAB position.
inline int ctType(int pos) { return CTAB.W[pos]; }
inline int ctLength(int pos) { return CTAB.W[pos + 1]; }  // text entries
inline int ctValue(int pos) { return CTAB.W[pos + 1]; }   // INTEGER entries
// The words the entry at a CTAB position takes: 2 for an INTEGER, else 2 and
// its text packed four characters a word.
inline int ctWords(int pos) { return ctIsInt(pos) ? 2 : 2 + (ctLength(pos) + 3) / 4; }
// Character k (from 1) of a text entry, as a cell.
inline Cell ctChar(int pos, int k) {
    std::uint32_t w = static_cast<std::uint32_t>(CTAB.W[pos + 2 + (k - 1) / 4]);
    return cellOf(static_cast<char>((w >> (8 * ((k - 1) % 4))) & 0xff));
}
// True when an entry at pos would lie wholly inside the words in use.
inline bool ctInRange(int pos) {
    if (pos < 1 || pos + 1 > CTAB.count) return false;
    if (ctIsInt(pos)) return true;
    return ctLength(pos) >= 0 && pos + ctWords(pos) - 1 <= CTAB.count;
}

}  // namespace zolt
