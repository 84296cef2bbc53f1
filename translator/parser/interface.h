// INTERFACE blocks: F90INTER reads one block with its interface bodies and
// nested blocks into the XIL and the interface table; F90INTOP reads the
// operator of OPERATOR( ... ); F90INFRS settles the unary and binary forms
// of + and - and merges their entries once a unit is parsed.
#pragma once

#include <string_view>

namespace zolt {

inline constexpr int INTF_DEPTH_MAX = 21;   // nested blocks, depths 0..20
inline constexpr int INTF_PROCS_MAX = 750;  // procedures of the open blocks
inline constexpr int INTOP_WORK = 500;      // characters of an operator text

// Parses the block whose INTERFACE statement is the current statement:
// 0 read to its END INTERFACE, -4 an error was reported and the block
// skipped, -6 the unit cannot go on.
int F90INTER();

// The operator text from statement position to the ")" ending the
// statement: a token code for an intrinsic operator, the negated symbol of
// a defined operator, 0 when it is no operator.
int F90INTOP(int position);

// The same for an operator text given apart.
int operatorCode(std::string_view text);

// Fixes the + and - entries of the interface table; -1 when storing a
// merged list failed.
int F90INFRS();

inline constexpr int KDEFOP = 18;  // kind of a defined operator's symbol

// Bits of interface bodies.

}  // namespace zolt
