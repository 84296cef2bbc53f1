/*
 * Answers from two bits kept in DOBIT3 and asks GFDED2 when neither is set, taking the index as
 * live when in doubt.
 */
#include "loops/lixaft.h"

#include "core/bits.h"
#include "core/dotb.h"
#include "core/trace.h"
#include "core/xil.h"
#include "flow/flowquery.h"

namespace zolt {

bool LIXAFT(int loop) {
    Trace trace{"LIXAFT"};
    if (!doSlot(loop)) return true;
    std::int32_t& bits = DO(DOBIT3, loop);
    if (BITTST(bits, DOBIT3_INDEX_DEAD)) return false;
    if (BITTST(bits, DOBIT3_INDEX_LIVE)) return true;
    const int xed = DO(XED, loop);
    const int block = xilSlot(xed) ? lowHalf(XIL.BB[xed]) : 0;
    // Without a block of its end the flow cannot be asked.
    if (block < 1) return true;
    if (GFDED2(1, DO(INDX, loop), -block)) {
        BITSET(bits, DOBIT3_INDEX_DEAD);
        return false;
    }
    BITSET(bits, DOBIT3_INDEX_LIVE);
    return true;
}

}  // namespace zolt
