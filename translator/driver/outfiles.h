// Closing the named output and listing files when a switch turns them off.
#pragma once

namespace zolt {

// WRITEOUT was turned off: the output file named for it, when open, is
// closed and deleted.
void closeNamedOutputFile();

// The listing was turned off: the listing file named for it, when open, is
// closed and deleted.
void closeNamedListingFile();

}  // namespace zolt
