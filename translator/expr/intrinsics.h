// Intrinsic procedure names.
#pragma once

#include <string_view>

namespace zolt {

// True when the first length characters of name are the name of an
// intrinsic function.
bool INTRNCHK(std::string_view name, int length);

}  // namespace zolt
