// Least forms of the vectoriser's final translation of a chosen loop, until
// it is built: it refuses, so the nest keeps its own code.
#pragma once

namespace zolt {

// Translates the chosen loop of a restructured nest; the entry where the
// caller's walk goes on. Sets the give-up flag when the loop is refused.
int OLVECT(int loop);

}  // namespace zolt
