// IF conversion of a loop's working copy: branches become block IFs, every
// statement is linked to the branch it runs under, an invariant IF around
// the whole body is moved outside the vector block; and the WHERE blocks
// made by statement vectorisation are brought into a form Fortran 90
// accepts (no nested WHERE, no scalar statement inside one, no WHERE with a
// scalar mask).
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int IFTH_BRANCHES = 165;  // branch-related entries of one body
inline constexpr int IFTH_LEVELS = 18;     // nested IF levels
inline constexpr int IFTH_PENDING = 29;    // unresolved forward branches
inline constexpr int WHRONE_DEPTH = 400;   // open WHERE entries

// IF conversion of the working copy; reports through messages and the
// give-up flag.
void IFTHEN();

// 0 when tokens/pointers[1..n] are invariant in the current loop, -1
// otherwise; cls > 0 also asks for that base type. index is the loop's
// index symbol.
int VCINVR(int n, const std::int32_t* tokens, const std::int32_t* pointers, int cls, int index);

// Flattens nested WHERE constructs of the working copy (mode 1) into
// consecutive ones whose masks are temporaries computed before the
// statements they guard, and takes sub-blocks and scalar statements out of
// WHERE blocks.
void WHRONE(int mode);

// A WHERE of the working copy whose mask holds no array operand becomes an
// IF construct.
void CHKWHS();

}  // namespace zolt
