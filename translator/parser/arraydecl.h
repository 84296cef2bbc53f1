// Array declarators: EARDCL reads the parenthesised array declarator
// after a name in the token table into the array dimension table through
// EARDIM and makes the symbol an array; EAUTO reads the AUTOMATIC
// statement.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int EARDIM_ASWRITTEN = 0;  // an as-written description
inline constexpr int EARDIM_EVALUATED = 2;  // the evaluated twin of one

// The COMMON-dimension flag of the unit: a variable in COMMON bounds a
// dummy argument's array.
struct ArrayDeclWords {
    bool CMNDIM = false;
};

extern ArrayDeclWords ADW;

// Load state: no COMMON dimension seen.
void resetArrayDeclWords();

// Reads the declarator whose "(" is token `position` of the token table
// for symbol: result the number of tokens through its ")", or -1 after a
// message.
void EARDCL(int symbol, int position, int& result, int nodeBase);

// Finds or enters the description of n dimensions (extents, lower and
// upper bounds in [1..n]); entry its ADTAB position, 0 when the table is
// full. Mode EARDIM_EVALUATED shares only an entry whose twin link is
// firstEntry.
void EARDIM(const std::int32_t* extents, const std::int32_t* lowers, const std::int32_t* uppers, int symbol, int n,
            int mode, int& entry, int firstEntry, int assumedMarker, int nodeBase);

// EARDCL for the other declaration processors: the tokens the declarator
// took, 0 when it is not valid.
int EARDCL(int symbol, int position);

// The AUTOMATIC statement in the statement buffer.
void EAUTO();

// The one-token SFTB strings that stand for the upper bound of an
// assumed-shape dimension (":") and of an assumed-size one ("*"), as
// bound values.
// The ":" marker.
int colonMarker();
// The "*" marker.
int starMarker();

}  // namespace zolt
