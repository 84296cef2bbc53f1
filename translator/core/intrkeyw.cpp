// Intrinsic argument keywords (tokens 801-865) and the intrinsic names that
// end in digits.
#include "core/intrtab.h"

namespace zolt {

// The position is the keyword's number, so the order must not change: index 1 belongs to token
// 801, and ARRAY at index 7 to token 807. The empty string fills index 0.
const char* const KEYNAM_UPPER[KEYWORD_COUNT + 1] = {
    "",
    "A", "A1", "A2", "A3", "A4", "A5", "ARRAY", "B",
    "BACK", "BACKGROUND", "BOUNDARY", "C", "COUNT", "COUNT_MAX", "COUNT_RATE", "DATE",
    "DIM", "FIELD", "FILL", "FROM", "FROMPOS", "FSOURCE", "GET", "HARVEST",
    "I", "J", "KIND", "L", "LEN", "MASK", "MATRIX", "MATRIX_A",
    "MATRIX_B", "MOLD", "NCOPIES", "ORDER", "P", "PAD", "POINTER", "POS",
    "PUT", "R", "S", "SET", "SHAPE", "SHIFT", "SIZE", "SOURCE",
    "STRING", "STRING_A", "STRING_B", "SUBSTRING", "TARGET", "TIME", "TO", "TOPOS",
    "TSOURCE", "VALUES", "VECTOR", "VECTOR_A", "VECTOR_B", "X", "Y", "Z",
    "ZONE",
};

// Must follow the upper-case table entry by entry, so that an index means the same keyword in
// both: 17 is DIM there and dim here.
const char* const KEYNAM_LOWER[KEYWORD_COUNT + 1] = {
    "",
    "a", "a1", "a2", "a3", "a4", "a5", "array", "b",
    "back", "background", "boundary", "c", "count", "count_max", "count_rate", "date",
    "dim", "field", "fill", "from", "frompos", "fsource", "get", "harvest",
    "i", "j", "kind", "l", "len", "mask", "matrix", "matrix_a",
    "matrix_b", "mold", "ncopies", "order", "p", "pad", "pointer", "pos",
    "put", "r", "s", "set", "shape", "shift", "size", "source",
    "string", "string_a", "string_b", "substring", "target", "time", "to", "topos",
    "tsource", "values", "vector", "vector_a", "vector_b", "x", "y", "z",
    "zone",
};

// INTRNCHK returns the index of the matching name, such as 9 for LOG10, and 0 for no match, so
// index 0 stays unused. It compares exactly, and INFCAS does not change this table, so a
// lower-case name does not match.
const char* const DIGIT_NAMES[DIGIT_NAME_COUNT + 1] = {
    "",
    "MAX1", "AMAX1", "DMAX1", "QMAX1", "MIN1", "AMIN1", "DMIN1", "QMIN1",
    "LOG10", "ALOG10", "DLOG10", "QLOG10", "LOG2", "ALOG2", "DLOG2", "QLOG2",
    "ATAN2", "DATAN2", "QATAN2", "IMAX1", "JMAX1", "IMIN1", "JMIN1", "INT2",
    "IDINT2", "NINT2", "IDNINT2", "IFIX2", "INT4", "INT8", "EXP2", "DEXP2",
    "QEXP2", "EXP10", "DEXP10", "QEXP10", "EXPC2", "DEXPC2", "QEXPC2", "EXPC10",
    "DXPC10", "QXPC10",
};

}  // namespace zolt
