// The words directive arguments leave for the passes: the relation table
// (RELATION) and the elemental-function list (ELMNTL).
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int RELTAB_MAX = 100;
inline constexpr int ELMFUN_MAX = 48;

// Relation codes.
inline constexpr int REL_LT = 1, REL_LE = 2, REL_EQ = 3, REL_NE = 4, REL_GT = 5, REL_GE = 6;

struct DirectiveArgs {
    // Relation table, entries 1..RELCNT: operands (a symbol, or minus the
    // constant-table position of an integer), relation code, loop (0 for
    // routine or global scope, else the number the next DO-table entry
    // gets).
    int RELCNT = 0;
    std::int32_t RELOP1[RELTAB_MAX + 1] = {};
    std::int32_t RELOP2[RELTAB_MAX + 1] = {};
    std::int32_t RELCOD[RELTAB_MAX + 1] = {};
    std::int32_t RELLP[RELTAB_MAX + 1] = {};
    // Elemental-function list, symbols 1..ELMCNT.
    int ELMCNT = 0;
    std::int32_t ELMFUN[ELMFUN_MAX + 1] = {};
};

extern DirectiveArgs DARG;

// Load state: no relations, no elemental functions.
void resetDirectiveArgs();

// Start of a unit: relation table and elemental list emptied.
void startUnitDirectiveArgs();

}  // namespace zolt
