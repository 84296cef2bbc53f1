// The checks the statement parser leaves to a pass over the parsed unit:
// CYCLE and EXIT inside open DO loops, intrinsic assignments between
// compatible types, procedures passed as actual arguments, function
// references in READ input lists. For Fortran 77 output a CYCLE or EXIT of
// a DO WHILE or DO UNTIL loop written without that construct becomes a GOTO.
#pragma once

namespace zolt {

inline constexpr int F90CHEK_LOOPS = 455;  // open loops of the walk

// Walks the unit's XIL once; messages of type 2.
void F90CHEK();

// The function references of one statement's expression: 0 when nothing
// was reported, -1 when a message was issued or the tree failed to build.
int F90CHEK2(int entry);

}  // namespace zolt
