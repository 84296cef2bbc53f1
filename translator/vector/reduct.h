// Reductions and extreme searches with their position on a carried scalar.
// Least forms until reductions are built: nothing is taken.
#pragma once

namespace zolt {

// One statement V = V op ... of a carried variable; sets the skip word
// when it cannot be handled. Least form: never handled.
void REDUCT(int kind, int operand, int statement);
// A MAX/MIN search with its index on a definition and a use; result 1 when
// the pair was not taken. Least form: 1.
void IXMXMN(int first, int second, int& result);

struct ReductWords {
    bool SKIP = false;  // the last statement offered could not be handled
};

extern ReductWords RDW;

void resetReductWords();

}  // namespace zolt
