// Vector expressions: one expression of the working copy converted in the
// work string (RPNBUF), array references replaced by array-table operands,
// loop indices and index scalars expanded in the iteration operand (NIDENT
// of symbol 1), and the expression's class reported: 1 invariant, 2 a
// scalar per iteration, 3 vector.
#pragma once

#include <cstdint>

#include "core/tmptab.h"

namespace zolt {

inline constexpr int VEX_LEVELS = 23;  // parenthesis levels of one expression
inline constexpr int VEX_ARGS = 32;    // arguments of one level

// The conversion's level stack; level 1 is the whole expression.
struct VectorExprWork {
    int depth = 0;
    int cls[VEX_LEVELS + 1] = {};
    int nargs[VEX_LEVELS + 1] = {};
    int name[VEX_LEVELS + 1] = {};  // work-string position of the reference's name
    int start[VEX_LEVELS + 1][VEX_ARGS + 2] = {};  // argument starts, then the position after the last
    bool leftSide = false;          // converting the left side of an assignment
    bool wholeLeft = false;         // the reference at the top is the whole left side
    bool split = false;             // a function call is to be split out
    bool maskedBlock = false;       // after a condition of class 2 (statement vectorisation)
    int scalarIfDepth = 0;          // open invariant block IFs not spanning the body
    bool inWhere = false;           // inside a WHERE construct of the copy
    // Scalar temporaries promoted for the loop: the array temporary (negated).
    std::int32_t tempLink[TMPSCL_MAX + 2] = {};
    // Deepest level and highest temporary written since the last start:
    // a start clears no further.
    int deepest = 0, tempHigh = 0;
};

extern VectorExprWork VXW;

// Start of a loop: no promoted temporaries, no open blocks.
void vexStartLoop();
// Level depth + 1 is opened: depth goes up by one.
void vexOpenLevel();
// Promoted temporary t (1..TMPSCL_MAX) stands for array temporary a.
void vexLinkTemp(int t, int a);

// Converts expression input; output is input when nothing changed.
void VECEXP(int input, int& output, int& cls, int leftSide);
// The array reference at the top of the work string with the current
// level's arguments as subscripts becomes NVECC e; failed flag on refusal.
void VECTOR();

// Closes reference level lv (its last argument ends at the top of the work
// string) as a vector reference (class 2) or an indirect one (class 3, or
// a vector reference VECTOR refused): 3 then, or when the loop was given
// up; otherwise the level's class, for the element form.
int closeVectorReference(int lv);
// A reference with several varying subscripts; always refuses.
void VECTRD(int entry, int count);
// Statement-function body check.
void VECSFN(int function);
// Splits function calls out of the work string's expression.
void VECFSP();

}  // namespace zolt
