#include "scalarise/callargs.h"

namespace zolt {

// These statements keep their array syntax for now.
bool ASSCDO(int) { return false; }
bool ASSCFA(int) { return false; }
int ASCALL(int) { return -1; }
int ASCALL(int, int, int, int, int) { return 0; }

}  // namespace zolt
