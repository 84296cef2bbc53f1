// Fusion of adjacent loop nests of the same shape into one nest whose
// innermost body runs their bodies one after another.
#pragma once

namespace zolt {

inline constexpr int FUSE_YES = 4, FUSE_NO = -1;
inline constexpr int FUSE_GROUP_MAX = 30;  // nests in one group

// Fuses every group of the unit; LPS.FUSED when one was fused.
void FUSENEST();
// Fuses the group starting at the outermost loop L of a nest.
int FUSLOOPS(int L);
// Whether loops A and B may be fused.
int FUSCHECK(int A, int B);
// Whether a scalar that one of loops A and B writes is read or written by
// the other (bounds and the indices of inner loops included, the indices
// both nests share at a level excepted): fusing them would let each see
// the other's values in the wrong order.
bool FUSSCALR(int A, int B);
// FUSE_NO when an EXIT or CYCLE lies in L's range.
int FUSCHXOP(int L);
// Joins loop B's level, whose XDO is the entry E of the fused copy, into
// loop A's: the XENDDO before E goes, E becomes the assignment of B's index.
void FUSINDEX(int E, int A, int B);

}  // namespace zolt
