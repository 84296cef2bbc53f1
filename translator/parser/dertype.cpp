#include "parser/dertype.h"

#include "core/trace.h"

namespace zolt {

void F90DERTY(int, int& length, int& status) {
    Trace trace{"F90DERTY"};
    length = 0;
    status = -1;
}

}  // namespace zolt

namespace zolt {

DerivedTypeWords DTW;

void resetDerivedTypeWords() { DTW = DerivedTypeWords{}; }

}  // namespace zolt
