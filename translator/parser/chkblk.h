// Nesting check of the block constructs of the XIL: DO, IF, WHERE.
#pragma once

namespace zolt {

inline constexpr int CHKBLK_DEPTH = 455;  // open blocks

// Walks the XIL to its end or first XENDTK; the first misplaced block
// statement or open block is reported and ends the check.
void CHKBLK();

}  // namespace zolt
