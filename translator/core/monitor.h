// Interactive debugging monitor, entered from the trace routines and the
// phases in debugging mode.
#pragma once

#include <string_view>

namespace zolt {

// Codes: 2 routine top, 3 routine bottom, 4 loop start.
void DBGCMD(std::string_view name, int code);

}  // namespace zolt
