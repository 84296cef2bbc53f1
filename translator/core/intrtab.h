// The intrinsic procedure tables and their look-up.
//
// An intrinsic reference is coded as a Fortran 77 function (token 34-138 or
// 401-460, through its position in the Fortran 77 table), an array-intrinsic
// form (700-760), a Fortran 90 id (1701-1852, 1860-1862, 1870-1874, used as
// the token) or an argument keyword (801-865).
//
// The tables are constant data; only the case of the name tables changes
// (INFCAS), so the names are read through the accessors below.
#pragma once

#include <string_view>

#include "core/tokens.h"

namespace zolt {

// Argument and result columns.
inline constexpr int ARG_ANY = 0;               // generic: any type
inline constexpr int ARG_TYPELESS = TUNTYPED;   // bit functions
inline constexpr int RESULT_AS_ARG = 0;         // the type of the last argument
inline constexpr int RESULT_TYPELESS = TUNTYPED;  // resolved as RESULT_AS_ARG

// ---------------------------------------------------------------------------
// Fortran 77 table: rows 1-165 by position. Header words: the size of the
// first group, the number of rows and the token offset of the second group.
inline constexpr int F77_GROUP1 = 105;
inline constexpr int F77_ROWS = 165;
inline constexpr int F77_GROUP2_OFFSET = 295;
inline constexpr int F77_NAME_WIDTH = 8;

struct F77Row {
    const char* name;  // upper case as built; "" when held elsewhere or none
    int token;         // position-to-token column
    int args;          // number of arguments
    int argType;       // ARG_ANY, ARG_TYPELESS or a type code
    int resultType;    // RESULT_AS_ARG, RESULT_TYPELESS or a type code
};
extern const F77Row F77TAB[F77_ROWS + 1];

struct NamedPosition {
    const char* name;
    int position;  // Fortran 77 position
};

// DOTPRODUCT, TRANSPOSE, REPLICATE, DOT_PRODUCT (rows 118, 138, 142, 148).
inline constexpr int LONG_NAMES = 4;
inline constexpr int LONG_NAME_WIDTH = 24;
extern const NamedPosition F77LONG[LONG_NAMES + 1];

// FIRSTLOC ... DUBOUND: recognised only under the array-extension option.
inline constexpr int EXT_NAMES = 9;
inline constexpr int EXT_NAME_WIDTH = 8;
extern const NamedPosition F77EXT[EXT_NAMES + 1];

// ---------------------------------------------------------------------------
// Argument keywords: keyword index k (1-65) has the token 800 + k.
enum IntrinsicKeyword : int {
    KW_A = 1, KW_A1 = 2, KW_A2 = 3, KW_A3 = 4, KW_A4 = 5, KW_A5 = 6,
    KW_ARRAY = 7, KW_B = 8, KW_BACK = 9, KW_BACKGROUND = 10, KW_BOUNDARY = 11, KW_C = 12,
    KW_COUNT = 13, KW_COUNT_MAX = 14, KW_COUNT_RATE = 15, KW_DATE = 16, KW_DIM = 17, KW_FIELD = 18,
    KW_FILL = 19, KW_FROM = 20, KW_FROMPOS = 21, KW_FSOURCE = 22, KW_GET = 23, KW_HARVEST = 24,
    KW_I = 25, KW_J = 26, KW_KIND = 27, KW_L = 28, KW_LEN = 29, KW_MASK = 30,
    KW_MATRIX = 31, KW_MATRIX_A = 32, KW_MATRIX_B = 33, KW_MOLD = 34, KW_NCOPIES = 35, KW_ORDER = 36,
    KW_P = 37, KW_PAD = 38, KW_POINTER = 39, KW_POS = 40, KW_PUT = 41, KW_R = 42,
    KW_S = 43, KW_SET = 44, KW_SHAPE = 45, KW_SHIFT = 46, KW_SIZE = 47, KW_SOURCE = 48,
    KW_STRING = 49, KW_STRING_A = 50, KW_STRING_B = 51, KW_SUBSTRING = 52, KW_TARGET = 53, KW_TIME = 54,
    KW_TO = 55, KW_TOPOS = 56, KW_TSOURCE = 57, KW_VALUES = 58, KW_VECTOR = 59, KW_VECTOR_A = 60,
    KW_VECTOR_B = 61, KW_X = 62, KW_Y = 63, KW_Z = 64, KW_ZONE = 65,
};
inline constexpr int KEYWORD_COUNT = 65;
inline constexpr int KEYWORD_WIDTH = 10;
extern const char* const KEYNAM_UPPER[KEYWORD_COUNT + 1];
extern const char* const KEYNAM_LOWER[KEYWORD_COUNT + 1];

// ---------------------------------------------------------------------------
// Fortran 90 table. Rows 1-160: ids 1701-1852 at id - 1700, 1860-1862 at
// id - 1707, 1870-1874 at id - 1714.
inline constexpr int F90_ROWS = 160;
inline constexpr int F90_GENERIC_LAST = 1805;   // 1701-1805 generic names
inline constexpr int F90_SPECIFIC_LAST = 1852;  // 1806-1852 specific names
inline constexpr int F90_NAME_WIDTH = 11;       // ids 1701-1852
inline constexpr int F90_KIND_NAME_WIDTH = 18;  // ids 1860-1862
inline constexpr int F90_SUB_NAME_WIDTH = 13;   // ids 1870-1874

struct F90Row {
    int id;
    const char* name;  // upper case as built
    int result;        // RESULT_AS_ARG or a type code
    char cls;          // 'E' elemental, 'I' inquiry, 'T' transformational; ' ' none
    int keys[5];       // keyword index; negative: optional argument; 0 unused
    int maxArgs;
};
extern const F90Row F90TAB[F90_ROWS + 1];

// The row of a Fortran 90 id; 0 when the number is no id.
constexpr int f90Row(int id) {
    if (id >= 1701 && id <= 1852) return id - 1700;
    if (id >= 1860 && id <= 1862) return id - 1707;
    if (id >= 1870 && id <= 1874) return id - 1714;
    return 0;
}

// ---------------------------------------------------------------------------
// Array-intrinsic forms 700-760, indexed by form - 700.
struct ArrayForm {
    int f90id;     // 0: none
    int operands;  // fixed operand count
    int f77pos;    // row of the Fortran 77 table; 0: none
    int extName;   // index in the extension-name table (forms 754-758); 0: none
};
extern const ArrayForm ARRAY_FORMS[FORM_LAST - FORM_FIRST + 1];

// ---------------------------------------------------------------------------
// Intrinsic names that end in digits (MAX1 ... QXPC10).
inline constexpr int DIGIT_NAME_COUNT = 42;
inline constexpr int DIGIT_NAME_WIDTH = 8;
extern const char* const DIGIT_NAMES[DIGIT_NAME_COUNT + 1];

// ---------------------------------------------------------------------------
// The name tables whose case INFCAS changes, blank-padded to their widths.
struct IntrinsicNames {
    char F77NAM[F77_ROWS + 1][F77_NAME_WIDTH] = {};
    char LONGNAM[LONG_NAMES + 1][LONG_NAME_WIDTH] = {};
    char F90NAM[F90_ROWS + 1][F90_KIND_NAME_WIDTH] = {};

    IntrinsicNames();  // built from the tables, in upper case
};
extern IntrinsicNames INTRNAMES;

// Back to upper case.
void resetIntrinsicNames();

// Names in their current case, without padding; empty for a blank row or a
// number out of range.

// The name at a Fortran 77 position.
std::string_view f77Name(int position);
// Long name k.
std::string_view longName(int k);
// The name of a Fortran 90 id.
std::string_view f90Name(int id);

// The token of a Fortran 77 position (1-165); 0 outside.
int f77Token(int position);
// The Fortran 77 position of a token 34-138 or 401-460; 0 for other tokens.
int f77Position(int token);

// The code of the intrinsic named name: steps 2-7 of INTRNF, the name
// compared exactly. arrayExtension: the array-extension option.
int intrinsicByName(std::string_view name, bool arrayExtension);

// The code of the intrinsic procedure named like symbol sym: a Fortran 77
// position (1-165), a Fortran 90 id, or 0. May set the symbol's BS1INTRN.
int INTRNF(int sym);

// The index (1-42) of the first len characters of name (blank-padded) in
// the digit-ending names; 0 when absent.
int INTRNCHK(std::string_view name, int len);

// -1 when no symbol 2..count of that name lacks BS1INTRN; 0 otherwise.
int UTISNT(std::string_view name, int len);

// Mode 1: the name tables to lower case; any other mode: to upper case.
void INFCAS(int mode);

}  // namespace zolt
