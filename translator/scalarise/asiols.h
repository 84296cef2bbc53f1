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

// Items a level of an implied-DO list holds.
inline constexpr int IO_ITEMS_MAX = 121;

// Splits the implied DO expression IMPLIEDDO: ITEMS[1..] its item
// expressions ended by -1 (at most LIMIT), INDEX the DO variable, START,
// END and STEP its bounds (STEP 0 when absent). A malformed implied DO or
// one of more than LIMIT items ends the list at once and gives message 41
// "ASIOID" (type T).
void ASIOID(int IMPLIEDDO, int* ITEMS, int LIMIT, int& INDEX, int& START, int& END, int& STEP);

// Replaces the array constructor TOK/PNT[1..LEN] by the comma-separated
// list of its elements, their implied DOs given new index variables. LEN
// 0 when it could not be done (after a message).
void ASIOAC(int* TOK, int* PNT, int& LEN, int CAP);

// Gives every implied DO of the current tree a new index variable.
void ASIDRP();

}  // namespace zolt
