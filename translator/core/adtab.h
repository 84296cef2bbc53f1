// The array dimension table ADTAB: four parallel columns. An entry at word w
// of rank n has NDIM = n in column 1 and SIZE (the element count, a
// dimension reference) in column 4 at w, and per dimension d the extent,
// lower bound, upper bound and stride at w+d. The word after the last entry
// has NDIM 0.
//
// A dimension reference is a CTAB position (> 0), minus an SFTB position
// (< 0) of a reverse Polish string, or 0 for none.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int ADTAB_MAX = 1000;
inline constexpr int ADTAB_WORK_MAX = 2500;  // tokens of a work string
inline constexpr int ARRAY_RANK_MAX = 7;
inline constexpr int AUTOAR_MAX = 10999;     // automatic-array list entries

struct Adtab {
    std::int32_t PDIM[ADTAB_MAX + 1] = {};   // column 1: NDIM at a header
    std::int32_t PSTRT[ADTAB_MAX + 1] = {};  // column 2
    std::int32_t PEND[ADTAB_MAX + 1] = {};   // column 3
    std::int32_t PCUM[ADTAB_MAX + 1] = {};   // column 4: SIZE at a header
    int next = 1;                            // next free word
};

extern Adtab ADTAB;

// Automatic arrays recorded for ALLOCATE generation: the array and a
// generated INTEGER variable; the count is shared with the allocatable
// work arrays of the scalariser.
struct AutoArrays {
    int count = 0;
    std::int32_t ARRAY[AUTOAR_MAX + 1] = {};
    std::int32_t IVAR[AUTOAR_MAX + 1] = {};
};

extern AutoArrays AUTOAR;

// Load state: the table and the automatic-array list empty.
void resetAdtab();

// The rank of the entry at word w (column 1).
inline std::int32_t& NDIM(int w) { return ADTAB.PDIM[w]; }
// The element count of the entry at word w (column 4), a dimension reference.
inline std::int32_t& SIZE(int w) { return ADTAB.PCUM[w]; }

// An entry for a rank-|n| array from PDIM/PSTRT/PEND/PCUM[1..|n|] and the
// size in PCUM[|n|+1], shared with an equal entry; 0 when none can be made.
// With n negative the strides and the size are computed first into
// PCUM[1..|n|+1].
int ADDARR(int n, std::int32_t* pdim, std::int32_t* pstrt, std::int32_t* pend, std::int32_t* pcum);
// As ADDARR with the size given; shared only with an entry of equal size.
int ADDARR2(int n, std::int32_t* pdim, std::int32_t* pstrt, std::int32_t* pend, std::int32_t* pcum,
            std::int32_t size);
// An entry for extents PDIM and lower bounds PSTRT[1..n]: the upper bounds
// go to PEND, strides and size are computed; 0 when none can be made.
int UTADAR(std::int32_t* pdim, std::int32_t* pstrt, std::int32_t* pend, int n);

// The dimension reference of TOK/PNT[1..length].
int ARDNEW(int length, std::int32_t* TOK, std::int32_t* PNT);
// The tokens of a dimension reference into TOK/PNT[1..length].
void ARDTKS(std::int32_t ref, std::int32_t* TOK, std::int32_t* PNT, int& length);
// The extent of dimension d of an entry as tokens (an INTEGER constant, an
// expression, or length 0).
void ADEXTK(int entry, int d, std::int32_t* TOK, std::int32_t* PNT, int& length);
// symbol ( E1 , ... , En ) of the array's extents; length 0 when the
// symbol has no dimensions or the string does not fit ADTAB_WORK_MAX.
void UTARD2EX(int symbol, int& length, std::int32_t* TOK, std::int32_t* PNT);

// The subscripts of the list in TOK[1..n] at parenthesis depth 1 (at most
// ARRAY_RANK_MAX): their first and last token positions.
void ARYSUBDL(int n, const std::int32_t* TOK, int& count, int* first, int* last);
// The end of the current element of a token list (step 1 forward, -1
// backward); 0 when none.
int FNDLMT(int step, const std::int32_t* TOK, int n);
// Adds token/pointer and NPLUS to the first subscript of the list in
// TOK/PNT[1..n] (the arrays need n + 2 places): 0 and the position after
// the term; 1 for the integer zero (nothing added); -3 when the list has no
// end.
int TKADSB(int token, int pointer, std::int32_t* TOK, std::int32_t* PNT, int n, int& position);
// Linearises the subscript list TOK/PNT (from after its NLPRN) of an array
// with entry `entry` into the RPN work string: ( lin , L2 , ... , Ln ), or
// ( lin ) with the one-subscript flag.
void LNSUBS(int entry, const std::int32_t* TOK, const std::int32_t* PNT, int& consumed, bool& done,
            bool oneSubscript);
// The expression with its subscripted array references linearised.
void LNSUBA(int expr, int& result);
// Appends the element offset of a subscripted reference of the symbol to
// the RPN work string.
void LNOFFS(int symbol, const std::int32_t* TOK, const std::int32_t* PNT, int& consumed);

// Enlarges the first extent of suitable arrays; status 4 when one changed.
void REDIMEN(int& status);
// Rewrites I/O and DATA lists naming a redimensioned array as a whole.
void REDIMIO();
// Records an automatic array for ALLOCATE generation.
void UTALLOC(int symbol);


}  // namespace zolt
