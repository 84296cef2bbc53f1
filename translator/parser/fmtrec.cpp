#include "parser/fmtrec.h"

#include "core/trace.h"

namespace zolt {

int WFADFM() {
    Trace trace{"WFADFM"};
    return 0;
}

}  // namespace zolt
