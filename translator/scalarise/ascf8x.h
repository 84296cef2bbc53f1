// Shape analysis of a token string: ASCF8X gives the rank of an
// expression. Least form until the shape analyser is built: it counts the
// section subscripts of the first subscripted reference.
#pragma once

namespace zolt {

struct ShapeWords {
    int MODE = 0;      // 3: plain rank of a reference
    bool FLAG1 = false;
    bool FLAG2 = false;
    bool STRUCT = false;  // set while a structure chain is checked
};

extern ShapeWords SHAPEW;

void resetShapeWords();

// The rank of the reverse Polish string TOK/PNT[1..LENGTH] in RANK; STATUS
// 0. COUNTER is the node count the caller's tree had.
void ASCF8X(const int* TOK, const int* PNT, int LENGTH, int COUNTER, int& RANK, int& STATUS);

}  // namespace zolt
