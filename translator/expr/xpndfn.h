// Statement-function expansion: XPNDFN replaces a reference in the lexer
// token table by the function's body with the actual arguments put in, and
// the hoist list that takes references which do not fit.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int XPN_ARGS = 19;        // actual arguments
inline constexpr int XPN_ARGTOKS = 500;    // tokens of all actual arguments
inline constexpr int XPN_BUFFER = 1150;    // expansion and rest of the statement
inline constexpr int XPN_STMT_LAST = 651;  // last lexer position after a splice
inline constexpr int HOIST_MAX = 99;       // hoisted references per statement

// The hoist list of the statement, kept for the assignment processor.
struct HoistList {
    int count = 0;
    std::int32_t TEMP[HOIST_MAX + 1] = {};  // expression id of the temporary (one token)
    std::int32_t REF[HOIST_MAX + 1] = {};   // expression id of the reference (lexer tokens)
    bool allowed = false;  // set by the assignment processor; cleared when the list is full
    bool hoisted = false;  // the last failed expansion was hoisted
    int span = 0;          // lexer tokens of the hoisted reference less one
};

extern HoistList HOIST;

// Load state: no hoisted references, hoisting not allowed.
void resetHoistList();

// Expands the statement-function reference whose name stands just before
// lexer position POSITION; END is the last position of the text being
// converted. On success END and MT grow by the tokens gained; on failure
// END comes back negated and the lexer table is unchanged.
void XPNDFN(int POSITION, int& END);

}  // namespace zolt
