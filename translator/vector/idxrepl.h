// The vectoriser's loop operands written back as ordinary Fortran: an
// array-table reference rebuilt as name and subscripts (with loop-index
// operands, or with the FORALL index variables) and the FORALL form of a
// whole expression. The rebuilt forms are appended to the work string
// (RPNBUF).
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int PARTNER_STACK_MAX = 20;  // open XBGNTR brackets of paired loops

// The translated loops with a partner in the loop-pair map whose brackets
// enclose the statement being rewritten.
struct PartnerStack {
    int count = 0;
    std::int32_t loop[PARTNER_STACK_MAX + 1] = {};
};

extern PartnerStack PTNR;

// Load state: no partner loops.
void resetPartnerStack();

// Appends name ( subscripts ) of the ARTB entry; the varying subscript is
// written stride x (201, current loop) + first value.
void REPLAB(int entry);

// Appends name ( subscripts ) of the ARTB entry; the varying subscript is
// written (I - 1) x stride + first value, I the current loop's index
// variable (I alone for unit stride and first value 1).
void REPLAO1(int entry);

// Replaces the expression id by that of the expression's FORALL form:
// vector references rebuilt, the iteration operand written through the
// loop's index variable (whole-nest mode: token 202), array temporaries
// subscripted by the index variables of their order.
void REP4AL(int& expression);

}  // namespace zolt
