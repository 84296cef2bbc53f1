#include "expr/intrinsics.h"

namespace zolt {

// The intrinsic tables are not built yet: no name is known as intrinsic.
bool INTRNCHK(std::string_view, int) { return false; }

}  // namespace zolt
