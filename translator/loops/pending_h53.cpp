#include "loops/pending_h53.h"

namespace zolt {

int joinedLoopCount() { return 0; }

int joinedLoop(int) { return 0; }

}  // namespace zolt
