// IF conversion of a loop's working copy into WHERE blocks.
// Least forms until IF conversion is built.
#pragma once

namespace zolt {

// IF conversion of the working copy. Least form: a body holding an IF
// construct or a branch is refused (message 128 at that statement); any
// other body passes unchanged.
void IFTHEN();

// WHERE blocks of one mask merged. Least form: a copy holding a WHERE
// block is given up silently; any other passes unchanged.
void WHRONE(int mode);

}  // namespace zolt
