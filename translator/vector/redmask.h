// Masked reductions: a reduction statement inside WHERE blocks of the loop
// body gets its mask folded into the reduction (SUM(x, MASK=m) ...) and
// leaves the blocks.
#pragma once

namespace zolt {

inline constexpr int MSKRDC_MASKS = 20;  // masks ANDed into one reduction

// Statement: the reduction statement; first, last: the range that must be
// the whole body of a WHERE for the direct form (0: the statement itself);
// node: the reduction node of the current tree (its left child the
// argument). Changes the tree, the statement's CD and the blocks around it;
// the caller writes the tree back. Nothing changes without a WHERE or
// ELSEWHERE around the statement, or when the sparse step will gather the
// loop's blocks (the reduction is gathered with its block).
void MSKRDC(int statement, int first, int last, int node);

// The masked token of a reduction token (NRSUM to NMSUM ...); 0 for none.
constexpr int maskedReduction(int t) {
    switch (t) {
        case 152: return 141;  // SUM
        case 155: return 142;  // PRODUCT
        case 151: return 143;  // MAXVAL
        case 150: return 144;  // MINVAL
        case 146: return 140;  // MAXLOC
        case 145: return 139;  // MINLOC
        default: return 0;
    }
}

}  // namespace zolt
