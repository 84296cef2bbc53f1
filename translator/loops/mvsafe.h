// Whether a statement or expression may be moved across the statements of
// the loop between it and its target.
// Least forms until move safety is built: no move is safe.
#pragma once

#include <cstdint>

namespace zolt {

// The walk direction when the move is safe, 0 when unsafe. Least form: 0.
int MVSAFE(int statement, int kind, int direction, int count, const std::int32_t* tokens,
           const std::int32_t* pointers);
// As MVSAFE, walking to the stop statement. Least form: 0.
int MVSAFK(int statement, int kind, int direction, int count, const std::int32_t* tokens,
           const std::int32_t* pointers, int stop);

}  // namespace zolt
