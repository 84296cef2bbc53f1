/*
 * Leaves the reverse Polish string and its count unchanged, recording a trace.
 */
#include "expr/il1adse.h"

#include "core/trace.h"

namespace zolt {

void IL1ADSE(int*, int*, int&) { Trace trace{"IL1ADSE"}; }

}  // namespace zolt
