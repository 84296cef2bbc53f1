#include "core/monitor.h"

namespace zolt {

// The interactive monitor is not built yet: entering it reads no command and
// returns at once, so a run in debugging mode goes on as without it.
void DBGCMD(std::string_view, int) {}

}  // namespace zolt
