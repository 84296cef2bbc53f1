// Directive arguments: the alternate-code threshold (ALTCODE, MINVL), the
// relation table (RELATION), permutation marks (PERMUTATION), elemental
// functions (ELMNTL) and the unroll factor (UNROLL).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/cells.h"
#include "core/dirargwords.h"

namespace zolt {

// The relation with its operands exchanged.
constexpr int mirrorRelation(int code) {
    switch (code) {
    case REL_LT: return REL_GT;
    case REL_LE: return REL_GE;
    case REL_GT: return REL_LT;
    case REL_GE: return REL_LE;
    default: return code;
    }
}

// Sets the alternate-code threshold ALTEXPR (scope 1 loop, 2 routine,
// 3 global) from the argument text cells[0..count-1] with its parentheses,
// or from MINVL when there is no text.
void EALTCD(int scope, bool value, const Cell* cells, int count);

// Start of a unit: the threshold of the unit copy is rebuilt from MINVL in
// the new unit's expression table when ALTCODE_MINVL asks for it or an
// earlier unit left one; otherwise there is none.
void startUnitAltcode();

// Enters one relation: operand texts of 32 characters (first1/len1,
// second/len2) and the operator (5 characters, ".GT. " ...).
void ERELTB(std::string_view first, std::string_view op, std::string_view second, int len1, int len2);

// Marks the arrays of a PERMUTATION list starting at position start (from
// 1) of the normalised directive text.
void ETPERM(int start, std::string_view text);

// An ELMNTL list of count cells ending with the end-of-statement cell.
void EVFUNC(int mode, const Cell* cells, int count);

// The UNROLL argument of the normalised text (textLen characters) from
// position start; 0 accepted, -1 refused.
int UNRLEX(std::string_view text, int start, int textLen, int scope);

}  // namespace zolt
