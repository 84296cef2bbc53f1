// Types, lengths and storage sizes: the byte size, base type, declaration
// family and type letter of every type code, and the services that ask for
// an operand's type, make the constants zero, one and minus one of a type,
// map a byte length or KIND value onto a type, promote REAL, build complex
// constants and compute storage sizes.
#pragma once

namespace zolt {

inline constexpr int TYPE_CODES = 21;  // type codes 1..21 (21: derived type)

// Byte size of each type (TCHAR: per character; 21: 0): typeBytes, with
// the token and type codes (core/tokens.h).
// Base-type family (shared with the expression code); 0 outside 1..21.
int BASTYP(int type);
// Declaration family used by GETLTY: 1 integer, 2 real, 4 logical, 6
// character, 8 complex, 0 none.
int declFamily(int type);
// First letter of a name made for a type: "J" for untyped and codes outside
// 1..21.
char typeLetter(int type);

// The type code of an operand (token kind, pointer word).
int GETTYP(int kind, int pointer);
// CTAB position of one (mode 1), minus one (mode -1) or zero (mode 0) of a type.
int GETONE(int mode, int type);
// The type for a type with a byte length or KIND value; -1 when the size is
// not valid.
int GETLTY(int type, int size);
// The promoted type.
int PROTYP(int type);
// CTAB position of the complex constant made of two constants (0: none).
int GETCC(int re, int im);
// Storage size of a symbol in bytes.
int SYBYSZ(int sym);
// Total size in bytes of the n symbols list[0..n-1].
int UTNSIZ(const int* list, int n);

}  // namespace zolt
