// Whether a statement or expression may be moved across the statements of
// the loop between it and its target, and the combination of the
// conditions recorded in a run of statements.
// Token lists are 1-based: tokens[1..count], pointers[1..count]. For a
// moved assignment the first token is the variable it defines.
#pragma once

#include <cstdint>

namespace zolt {

// The targets of a move within the vectoriser's working copy.
struct MoveWords {
    int BACK = 0;   // statement to reach moving backward
    int FWD = 0;    // statement to reach moving forward
    int EXTRA = 0;  // an expression also checked on the direct moves
};

extern MoveWords MVW;

// Load state: no move targets.
void resetMoveWords();

// Kind of moved item: an expression; any other kind is an assignment.
inline constexpr int MV_EXPRESSION = 2;

// The walk direction (1 backward, 2 forward) when the move is safe, 0 when
// it is not. Direction 3 and 4 skip the target checks; -1 and -2 look only
// at calls and sub-block brackets.
int MVSAFE(int statement, int kind, int direction, int count, const std::int32_t* tokens,
           const std::int32_t* pointers);
// As MVSAFE, walking to the stop statement.
int MVSAFK(int statement, int kind, int direction, int count, const std::int32_t* tokens,
           const std::int32_t* pointers, int stop);
// -1 when an operand of the part of the expression (1 the first token, 2
// all but the first, 3 all) conflicts with the moved tokens, else 0.
int MVCHEX(int mode, int expression, int count, const std::int32_t* tokens, const std::int32_t* pointers,
           int part);
// 1 when the operand (kind, pointer) of the symbol conflicts with one of
// the moved tokens. Mode 2 counts an array reference only when its
// dependence is marked.
int MVCHEK(int mode, int kind, int pointer, int symbol, int count, const std::int32_t* tokens,
           const std::int32_t* pointers);
// The conjunction of the negated conditions of the statements first..last
// (field 2: P2, else P3): 0 none, -1 never true or too long, else its
// expression id.
int CMBCND(int first, int last, int field);

}  // namespace zolt
