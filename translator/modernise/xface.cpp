/*
 * Sets up a trace, ignores its arguments and returns 0.
 */
#include "modernise/xface.h"

#include "core/trace.h"

namespace zolt {

int F90XFACE(int, int, const int*, const int*, const int*) {
    Trace trace{"F90XFACE"};
    return 0;
}

}  // namespace zolt
