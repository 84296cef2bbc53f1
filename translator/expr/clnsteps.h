// The rewrite steps of the tree clean-up: constant combination (TRCBCN
// with TRCBAD for sums and TRCBMU for products), taking a term out of a sum
// (TRRMOV), distribution of integer products (TRDSTB), quotients and
// products (TRMUDV) and intrinsic functions of constants (TRFUNC). Each
// works below the clean-up's top word and reports through its flags.
#pragma once

namespace zolt {

inline constexpr int CLN_SUM_LIMIT = 536870912;  // 2**29: larger constants of a sum stay
inline constexpr int CLN_DISTRIBUTE_NODES = 5251; // distribution stops at this node count

// Combines the integer constants of the products, then of the sums, below
// the top (MAX, MIN and ABS of constants folded too). PASS 1 inside the
// rounds, 2 in the final call, which also writes a product by -1 as a
// negation and keeps collected quotients in parentheses.
void TRCBCN(int PASS);
// What the last TRCBCN learnt about the tree it walked.
struct CombineNote {
    bool unchanged = false;  // it edited nothing and said nothing: the tree is a fixed point of PASS 1
    bool sumTopSet = false;  // a sum step set the sum top word, to sumTop
    int sumTop = 0;
};
// The note of the last TRCBCN.
const CombineNote& lastCombineNote();
// Adds up the integer constants of the sum at NODE into one term, dropped
// when it is zero, its sign moved into the operator when negative.
void TRCBAD(int NODE);
// Multiplies the integer constants of the product at NODE into one factor: a
// zero makes the product zero, a one leaves it, a negative one's sign moves
// into the sum above.
void TRCBMU(int NODE);
// Takes NODE out of the sum it is a term of, the sum's operators adjusted.
void TRRMOV(int NODE);
// TRRMOV, giving the node now standing where NODE's parent stood (0 when
// nothing was done).
int takeOutOfSum(int NODE);
// Distributes integer products over sums below the top (a * (b + c) is
// a * b + a * c), a negation made a product by -1; stops at a node limit.
void TRDSTB();
// Applies the quotient rules, cancels a divisor against an equal factor
// (when allowed), drops kept parentheses of integer expressions and folds
// CMPLX of numeric constants.
void TRMUDV();
// Folds intrinsic functions of integer constants (ABS, MOD, SIGN, MAX, MIN,
// **, and LEN while declarations are read) into constants.
void TRFUNC();

}  // namespace zolt
