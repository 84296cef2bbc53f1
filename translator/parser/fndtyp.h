// Type keywords outside the type declarations: FNDTYP matches the type of
// an IMPLICIT statement against the type keyword table, KINDRP replaces
// KIND references in a PARAMETER value by kind numbers.
#pragma once

#include <string_view>

namespace zolt {

inline constexpr int TYPKEY_COUNT = 27;
inline constexpr int TYPKEY_SCAN_LIMIT = 1370;  // statement position a length may reach
inline constexpr int TK_KIND = 1750;            // the KIND intrinsic

struct TypeKeyword {
    std::string_view text;
    int type;
};

// The type keyword table in table order (entries 1..27 at 0..26).
extern TypeKeyword TYPKEY[TYPKEY_COUNT];

// Applies the integer-size command-line word to the table.
void setDefaultIntegerKeywords(int type);

// The KIND number of a type code; 0 for a type without one.
int kindValue(int type);

// Matches the statement from position: type code (0 none), CHARACTER
// length word (0 for other types) and the characters taken.
void FNDTYP(int position, int& type, int& charlen, int& count);

// Replaces KIND references in the reverse Polish work string; status 4 and
// the constant's CTAB position when the value became one constant.
void KINDRP(int& status, int& value);

// The IMPLICIT selector flag: an IMPLICIT type carried a CHARACTER selector.
extern bool IMPSEL;

}  // namespace zolt
