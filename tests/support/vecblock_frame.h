// The frame of a translated block as the vectoriser builds it, for tests of
// the passes that work inside one: XNOOP, XBGNTR and XBGNVB of a loop, the
// statements, then XENDVB and XENDTR, with the vector words pointing at them.
#pragma once

#include "core/vecwords.h"
#include "core/xil.h"

namespace zolt::test {

// Opens the frame for DO loop `loop`.
inline void openVectorBlock(int loop) {
    XILADD(XNOOP, 0, 0, 0);
    XILADD(XBGNTR, loop, 0, 0);
    VCW.COPYST = XIL.XILTAL;
    XILADD(XBGNVB, loop, 0, 0);
    VCW.MARK = XIL.XILTAL;
}

// Appends a statement with its CD; its entry.
inline int addBlockStatement(int op, int p1 = 0, int p2 = 0, int cd = 0) {
    XILADD(op, p1, p2, 0);
    XIL.CD[XIL.XILTAL] = cd;
    return XIL.XILTAL;
}

// Closes the frame.
inline void closeVectorBlock() {
    VCW.VBEND = addBlockStatement(XENDVB);
    VCW.COPYND = addBlockStatement(XENDTR);
}

}  // namespace zolt::test
