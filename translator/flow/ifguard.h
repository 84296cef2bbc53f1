// Removal of the forward branches of a loop body: every GOTO, IF-GOTO,
// label and block-IF statement of the region is deleted and the other
// statements are put inside a nest of block IFs whose conditions, ANDed,
// are the minimised guard under which the branches reached them.
//
// The region runs from XIL.XRNGFS along NXT up to, not including,
// XIL.XRNGND; the caller sets both. Temporaries that hold a branch's test
// are set to .FALSE. right after XIL.XRNGFS, which the caller makes an
// entry that runs at the start of every pass through the body.
#pragma once

namespace zolt {

// Converts the region; reports through messages and the give-up flag.
void RGOTOS();
// Adds the newest condition.
void RGADCD(int condition);
// The guard expression of a branch-target label (opened unreachable).
int RGGTLB(int label);
// Brings the emitted block IFs in line with the current minimised guard.
void RGBLIF();
// The AND factors of the current expression tree.
void RGTRND();
// 1 when guard strings a and b are the same, -1 when one negates the
// other, 0 otherwise.
int RGCGET(int a, int b);
// Deletes the region's no-ops and merges directly nested IF or WHERE pairs.
void CLPSTH();
// Dumps the guard strings of the open block IFs (token and pointer pairs) and
// then the XIL to the listing, when the guard dumps are asked for.
void RGGLDM();

}  // namespace zolt
