/*
 * Reads the joined-loop list from VCW, bounding k by NJOINED and JOINED_MAX.
 */
#include "loops/pending_h53.h"

#include "vector/vecwords.h"

namespace zolt {

int joinedLoopCount() { return VCW.NJOINED; }

int joinedLoop(int k) { return k >= 1 && k <= VCW.NJOINED && k <= JOINED_MAX ? VCW.JOINED[k] : 0; }

}  // namespace zolt
