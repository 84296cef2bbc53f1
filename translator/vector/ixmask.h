// Masks on the loop index: a WHERE whose mask compares the iteration with
// a loop-invariant integer bound becomes a vector-length bracket, a block
// that runs over the sub-range of the iterations the mask selects.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int IXMASK_TOKENS = 100;  // tokens of a mask that is examined

// Rewrites the unconditional WHERE blocks of the working copy whose mask
// compares the iteration with a loop-invariant bound (<, <=, >, >=, ==, /=).
void VCIXTS();

// One part of a candidate for X rel b: head (the XWHERE or XOTHRW) to end
// (the XOTHRW or XENDWH). b is bTok/bPnt[1..bLen]. head returns the entry
// after which the walk goes on.
void VCIXCM(int& head, int end, int rel, const std::int32_t* bTok, const std::int32_t* bPnt, int bLen);

// One part for X == b: the statements run in a one-iteration bracket.
void VCIXEQ(int& head, int end, const std::int32_t* bTok, const std::int32_t* bPnt, int bLen);

// One part for X /= b: the statements run in two brackets, below and above
// iteration b. Returns true when X differs from b in every iteration and an
// XOTHRW end was deleted: the caller deletes the ELSEWHERE part.
bool VCIXNE(int& head, int end, const std::int32_t* bTok, const std::int32_t* bPnt, int bLen);

}  // namespace zolt
