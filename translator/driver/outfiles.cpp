#include "driver/outfiles.h"

namespace zolt {

// No output or listing file is opened by name yet, so there is nothing to
// close: both calls leave everything as it is until the file opener exists.
void closeNamedOutputFile() {}

void closeNamedListingFile() {}

}  // namespace zolt
