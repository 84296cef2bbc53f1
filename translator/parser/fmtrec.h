// The FORMAT record: a FORMAT statement's edit list as one token string in
// the expression table, kept so that it can be checked, given standard
// commas and written back. WFADFM builds it from the statement text,
// WFNUMB reads its numbers, WFFMSY checks the order of its elements and
// WFADCM adds the commas of the standard forms.
#pragma once

namespace zolt {

// Element tokens of a record beside NCONST, NLPRN, NRPRN and NCOMMA.
inline constexpr int FMT_LETTER = 901;  // pointer: A 1 ... Z 26
inline constexpr int FMT_PAIR = 902;    // pointer: 1 BN ... 8 TR
inline constexpr int FMT_COLON = 903;
inline constexpr int FMT_DOLLAR = 904;
inline constexpr int FMT_VOPEN = 905;   // "<" of a variable format item
inline constexpr int FMT_VCLOSE = 906;  // ">"
inline constexpr int FMT_SLASH = 907;

inline constexpr char FMT_PAIRS[8][3] = {"BN", "BZ", "EN", "ES", "SP", "SS", "TL", "TR"};

// The record of an empty edit list, FORMAT (): written back as it is.
inline constexpr int FMT_EMPTY_LIST = -1;

// The record of the FORMAT statement in the statement buffer (its edit
// list from cell 8); FMT_EMPTY_LIST when the list is empty, 0 when it
// could not be kept. The token table is overwritten.
int WFADFM();

// The number that starts at cell position of the statement text: end the
// cell after it, value its integer value (0 with a point), constant its
// constant-table position.
void WFNUMB(int position, int& end, int& value, int& constant);

// Checks the first count tokens of the token table (messages only).
void WFFMSY(int count);

// The record with the commas of the standard forms added; the same id when
// none was added.
int WFADCM(int record);

}  // namespace zolt
