// INTERFACE blocks of a declaration part: the INTERFACE line, each
// interface body's heading, its declarations and END, and END INTERFACE.
#pragma once

#include <string>

namespace zolt {

// Writes the block whose INTERFACE entry is `entry` (nested blocks of its
// bodies included); returns the entry of its END INTERFACE, or the last
// entry read when the list ends first.
int writeInterfaceBlock(int entry);

// The END INTERFACE entry that closes the block at `entry`, 0 when none.
int interfaceBlockEnd(int entry);

// Why the block at `entry` cannot be written (a message insert), "" when
// every entry of it has a form.
std::string interfaceBlockRefusal(int entry);

}  // namespace zolt
