// The rewrite steps of the tree clean-up: constant combination (TRCBCN
// with TRCBAD for sums and TRCBMU for products), taking a term out of a sum
// (TRRMOV), distribution of integer products (TRDSTB), quotients and
// products (TRMUDV) and intrinsic functions of constants (TRFUNC). Each
// works below the clean-up's top word and reports through its flags.
#pragma once

namespace zolt {

inline constexpr int CLN_SUM_LIMIT = 536870912;  // 2**29: larger constants of a sum stay
inline constexpr int CLN_DISTRIBUTE_NODES = 5251; // distribution stops at this node count

// PASS 1 inside the rounds, 2 in the final call.
void TRCBCN(int PASS);
void TRCBAD(int NODE);
void TRCBMU(int NODE);
void TRRMOV(int NODE);
// TRRMOV, giving the node now standing where NODE's parent stood (0 when
// nothing was done).
int takeOutOfSum(int NODE);
void TRDSTB();
void TRMUDV();
void TRFUNC();

}  // namespace zolt
