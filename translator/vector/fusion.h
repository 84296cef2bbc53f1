// Fusion of a single loop with the single loops that follow it before it is
// translated, so that one array block covers their statements.
#pragma once

#include <vector>

namespace zolt {

inline constexpr int FUSION_GAP_MAX = 15;  // entries between two loops

// The group of loops fused by the last VCFUSE.
struct FusionGroup {
    int count = 1;               // loops in the group (1 = no fusion)
    std::vector<int> loops;      // the group; the first is the head loop
    int savedXst = 0, savedXed = 0;            // the head's range before fusion
    int savedDirs = 0, savedBits = 0, savedBit3 = 0;
    int savedEnd = 0;            // XED of the last loop of the group
    int copyFirst = 0, copyLast = 0;  // the fused copy as linked in
    bool quiet = false;          // LPW.QUIET before the fused attempt
    bool moved = false;          // statements between the loops were moved
};

extern FusionGroup FUSG;

// Load state: a group of one loop, nothing saved.
void resetFusionGroup();

// The fusion limits: total size, size of one loop, number of loops.
struct FusionLimits {
    int total = 0, perLoop = 0, loops = 0;
};
// The limits for FUSE=n at a pass code: n in all, four tenths of n a loop,
// a tenth of n loops (at least 2, at most the pass code).
FusionLimits fusionLimits(int fuse, int pass);

// Fuses loop L with the loops that follow it: either nothing changes
// (VCW.FUSREDO clear) or L's range becomes a fused copy linked in place of
// the sequence (VCW.FUSREDO set, VCW.NFUSED the number of loops).
void VCFUSE(int loop);
// Settles the fused attempt: a translated group retires the loops fused
// away; otherwise the copy goes and the loops come back as they were.
void VCFUSX(int loop);
// Marks the statements between adjacent loops A and B of the group headed by
// L that may move above or below the group; 4 when all can, -1 otherwise.
void VCHFUS(int L, int A, int B, int& result);
// May statement S move above loop M with respect to the operands of
// expression E (mode 1: E is its target)? code: the reason when not.
bool MVABVD(int M, int S, int E, int mode, int& code);
// The same for a move below loop M.
bool MVBLWD(int M, int S, int E, int mode, int& code);
// Moves the marked statements of the fused copy first..last out of the way.
void VCFMOV(int first, int last);

}  // namespace zolt
