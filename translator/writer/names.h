// Names, constants and letter case in the output: a symbol's name into the
// name text, a constant's spelling into the constant text (or written in
// pieces when it does not fit on a line), the type-name table, and the
// choice of the case of keywords and names for a unit.
#pragma once

#include <string>
#include <string_view>

namespace zolt {

inline constexpr int TYPNAM_WIDTH = 17;

// Declaration spelling of type codes 1..20 in upper and lower case.
struct TypeNames {
    char UPPER[21][TYPNAM_WIDTH];
    char LOWER[21][TYPNAM_WIDTH];
    int LEN[21] = {};
    TypeNames();
};

extern TypeNames TYPNAM;

// Load state: the type names as first spelled.
void resetTypeNames();

// Entry 3: "REAL(KIND(0.0D0))" when kindForm, else "DOUBLE PRECISION".
void setDoublePrecisionName(bool kindForm);

// The spelling of a type code in the keyword case; empty outside 1..20.
std::string_view typeNameText(int type);

// The name of symbol |s| into NAMTXT/NAMLEN.
void TDYANM(int s);

// The name of symbol |s| as TDYANM spells it: read in place from the name
// pool, where NAMTXT is left alone, else NAMTXT after TDYANM. The view
// lasts until the pool or NAMTXT changes.
std::string_view symbolName(int s);

// The spelling of constant c (c > 0 a constant-table position, c < 0 the
// integer -c) into CNSTXT/CNSLEN; true. False when the constant was too long
// for a line and has been written into the statement in pieces.
bool TDYACN(int c);

// The digits of value (not negative) into CNSTXT/CNSLEN, as TDYACN puts an
// integer constant there.
void integerConstantText(int value);

// The digits of value (with "-" when negative) into CNSTXT/CNSLEN as
// TDYACN puts an integer constant there, without the number text (NUMTXT
// is left alone); the text.
std::string_view integerDigits(int value);

// The whole spelling TDYACN gives constant c, never split; empty for no
// constant.
std::string constantSpelling(int c);

// Every name of the pool to the chosen case (upper unless L is on).
void TDYCNV();
// "$" in every name replaced by the replacement character.
void TDYDOLLR();

// The case choice at the start of a unit's output: the automatic lower-case
// rule, KWCASE, then TDYCNV when L is given and TDYDOLLR when "$" is
// replaced.
void chooseLetterCase();

}  // namespace zolt
