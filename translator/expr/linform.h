// The linear form of an expression in a pivot: the current tree is rotated
// until the pivot leaf (found by FNDPVT), or the product that holds it, is
// an operand of the root, and the expression is read as pivot * stride +
// offset.
#pragma once

namespace zolt {

inline constexpr int LINFORM_MAX = 1501;  // tokens of a stride or offset string

// Form codes.
inline constexpr int LF_PLUS = 1;   // pivot + offset (stride 1)
inline constexpr int LF_TIMES = 2;  // pivot * stride (offset 0)
inline constexpr int LF_BOTH = 3;   // pivot * stride + offset
inline constexpr int LF_ALONE = 4;  // the pivot alone

struct LinearForm {
    int STRTOK[LINFORM_MAX + 1] = {};
    int STRPNT[LINFORM_MAX + 1] = {};
    int STRLEN = 0;
    int OFFTOK[LINFORM_MAX + 1] = {};
    int OFFPNT[LINFORM_MAX + 1] = {};
    int OFFLEN = 0;
    int FORM = 0;
    bool SHUFFLE = false;  // rotate only: no strings, no form code
};

extern LinearForm LINF;

// Load state: no strings, no form.
void resetLinearForm();

// Rewrites the current tree in the pivot node; the pivot status becomes -1
// when the expression is not linear in it.
void TRESHF();

}  // namespace zolt
