// Searches for an extreme element with or without its position
// (IF (A(I) .GT. XMAX) THEN / XMAX = A(I) / IMAX = I / END IF) written as
// one reduction over the iteration space: MAXVAL/MINVAL for the value,
// MAXLOC/MINLOC for the position, then one scalar test against the value
// held before the loop.
#pragma once

#include "core/exptab.h"

namespace zolt {

// The work record of the search under examination (filled by IXMXWH and
// read by the later steps).
struct ExtremeWords {
    int where = 0;       // the XWHERE of the block
    int blockEnd = 0;    // its XENDWH, or its XOTHRW
    int first = 0;       // first statement of the block
    int defining = 0;    // the statement defining the extreme
    int outer = 0;       // the WHERE's own CD
    int vecTok = 0, vecPnt = 0;    // the vector operand
    int sclTok = 0, sclPnt = 0;    // the extreme X
    int orientation = 0;  // 0: vector on the left of the comparison
    int relation = 0;     // NLT, NLE, NGT or NGE
    int kind = 0;         // 1 minimum, 2 maximum
    int sub = 0, stride = 0;  // SOTB strings of the vector's varying subscript
    bool single = false;      // the block holds only the update of the extreme
    int indexSym = 0, indexEntry = 0;  // the position scalar and its IXTB entry
    int record = 0;           // the execution record's array temporary
    int maskExpr = 0;         // the comparison
    int maskTemp = 0;         // the temporary the mask was assigned to, 0 none
    bool absFlag = false;     // the vector is compared in absolute value
    bool absScalar = false;   // the extreme too
    bool absUpdate = false;   // the update assigns ABS of the element
    bool positionOnly = false;  // compared through the element at the position, A(IMAX)
    ExprTokens reference;     // that element's tokens
    int posStart = 0, posStep = 0;  // the position's offset and coefficient (SOTB)
};

extern ExtremeWords XMW;

// Load state: no search under examination.
void resetExtremeWords();

// The steps; result 1 stops the search.

// The WHERE (or the mask temporary and its WHERE): a strict or non-strict
// comparison of the extreme with a vector operand.
void IXMXWH(int& result);
// The block under the WHERE: the update of the extreme alone, or the
// execution record, the update and the position scalar's assignment.
void IXMXCH(int& result);
// The position-only form: the extreme is the element at the remembered
// position, held in a scalar temporary taken before the block.
void IXMXON(int& result);
// Whether the search is for a minimum or a maximum, and the vector's
// varying subscript and stride.
void IXMXRV();
// The extreme alone: the update becomes MAX(MAXVAL(v), X) or
// MIN(MINVAL(v), X) and the WHERE block goes.
void IXMXDG(int& result);
// The extreme with its position (strict comparisons only): MAXLOC or
// MINLOC into a one-element temporary, the position and the value then set
// by one scalar test.
void IXMXGN(int& result);

}  // namespace zolt
