// Operand writers of the final rewriting of a translated loop: an
// array-table reference written as the array's name with its subscripts,
// the subscript that runs with the loop as a section triplet (or, inside a
// scalar sub-block, as a scalar subscript), and the iteration and
// loop-index operands as the substituted index with its offsets.
//
// They read the input string (TKT.TKN/TKP), write the output string
// (RPNBUF: RPN/RPP from 1 to RT), and read the vector-length list (VCW) and
// the rewriting words (core/replwords). Strings named by number are SOTB
// strings; string 1 is the constant 1 (unit stride).
#pragma once

#include <cstdint>

#include "loops/cleanmemo.h"

namespace zolt {

// The tokens of SOTB string id: start and length (false, length 0, for an
// id that names no string).
bool sotbTokens(int id, int& start, int& len);

// Forgets the clean-up results and the linear forms of REPOUT kept over a
// loop's rewriting: at the start of each loop's rewriting and with the
// reset of every table.
void resetRewritingMemo();
// The clean-up results kept over the loop's rewriting.
CleanMemo& rewritingMemo();

// Tokens of a section's upper bound built by LRPCPY.
inline constexpr int LRPCPY_MAX = 400;

// Writes the upper bound of a section, subscript + (length - 1) x stride,
// into tokens/pointers[1..count] (reverse Polish; the arrays hold
// LRPCPY_MAX + 1 words). The length is the vector-length list, plus the
// open bracket's offset; under strip mining the strip offset is added as
// the section's lower bound adds it (strip offset x stride). A bound longer
// than LRPCPY_MAX gives count 0 and message 38 "LRPCPY" (T).
void LRPCPY(int subscript, int stride, std::int32_t* tokens, std::int32_t* pointers, int& count);

// The substituted index of the loop: from the sub-block stack (top first),
// a symbol (NIDENT) or a temporary (NTEMP); else the loop's index variable.
void REFIDX(int loop, int& token, int& value);

// Writes the iteration operand or loop-index operand at input position
// `position` as the substituted index with its offset; input tokens folded
// into it become TK_IGNORE. changed := 1.
void REPLIX(int position, int& changed);

// Writes the reference of the ARTB entry into the output; flag is not read.
void REPLAR(int entry, int flag);

// The section form of the varying subscript of entry, whose tokens stand in
// the output from start + 1: lower:upper[:stride], the lower bound omitted
// when it is the declared one, a whole dimension (TK_WHOLE) when both are
// (wholeCount then grows by 1). base is the array's ADTAB entry.
void REPLVE(int subscript, int stride, int base, int start, int entry, int& wholeCount);

// The scalar form subscript + (index - 1) x stride of the varying
// subscript inside a sub-block, written after output position start.
void REPLSP(int stride, int start);

// Splits a subscript holding a loop-index operand into offset (subscript
// becomes it) and stride (entry's ST); the operand's loop becomes the
// current loop and its length the vector-length list, position the entry's
// varying dimension. Without such an operand the entry has none; a
// subscript not linear in the index gives the loop up.
void REPOUT(int& subscript, int entry, int position);

}  // namespace zolt
