// End of the run: files closed, exit status from the worst message.
#pragma once

namespace zolt {

// The exit status: 64 fatal during output, 32 unit abandoned, 16 syntax
// error, else 0.
int exitStatus();

// Closes the output, the listing and the echo store's scratch file and
// ends the process with the exit status; flag is not used.
[[noreturn]] void WRAPUP(int flag = 0);

}  // namespace zolt
