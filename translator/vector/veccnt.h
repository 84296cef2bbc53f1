// The profitability count of a translated loop: estimated iteration count,
// short loops, array temporaries without the aggressive option, and the
// share of the work left under synchronisation or WHERE masks.
#pragma once

namespace zolt {

// Works on the current loop's copy from VCW.MARK to VCW.VBEND; refusals set
// the give-up flag (or, for an inner loop of a whole nest, VCW.PROFAIL).
void VECCNT();

// An iteration count estimated from the declared extents of the loop's
// array references; 0 or less when there is none.
int MINDIM();

// The synchronised work ratio test: true when X/T exceeds the threshold r
// (single precision); T = 0 never refuses.
bool ratioRefused(int x, int t, float r);

}  // namespace zolt
