#include "parser/records.h"

#include "core/trace.h"

namespace zolt {

void ERECRD(int& length, int& status) {
    Trace trace{"ERECRD"};
    length = 0;
    status = -1;
}

}  // namespace zolt
