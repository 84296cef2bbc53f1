// The test binary wires the floors together as zoltx's start-up does, so
// that tests not built on ZoltTest reach the upper floors too.
#include "driver/hooks.h"

namespace {

const bool installed = (zolt::installHooks(), true);

}  // namespace
