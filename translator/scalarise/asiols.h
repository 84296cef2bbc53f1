// Items of an input/output, allocation or DATA list held as one token
// string: ASIOLS finds them one by one.
#pragma once

namespace zolt {

// Set around the DATA processor's use of the list rewriting: a whole array
// named without subscripts stays as written.
struct IoListWords {
    bool DATAMODE = false;
};

extern IoListWords IOLW;

// Finds the next item of TOK/PNT[1..LEN]. POSITION 0 asks for the first
// item; otherwise the item after the one ending at END. POSITION gets the
// item's first token (-1 when no item remains), END its last token and
// ARRAY 1 when the item may be array-valued. Unbalanced parentheses give
// message 41 "ASIOLS" (type T) and POSITION -1.
void ASIOLS(const int* TOK, const int* PNT, int LEN, int& POSITION, int& END, int& ARRAY);

}  // namespace zolt
