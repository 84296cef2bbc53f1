#include "vector/reduct.h"

#include "core/trace.h"

namespace zolt {

ReductWords RDW;

void resetReductWords() { RDW = ReductWords{}; }

void REDUCT(int, int, int) {
    Trace trace{"REDUCT"};
    RDW.SKIP = true;
}

void IXMXMN(int, int, int& result) {
    Trace trace{"IXMXMN"};
    result = 1;
}

}  // namespace zolt
