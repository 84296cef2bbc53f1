// Reductions written back as the element operation of one iteration: the
// internal reduction operators of an expression become their element value,
// a count becomes 1 under an IF or WHERE on its mask, a location becomes
// the 1-based position, and a mask becomes a block around the statement.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int REPLRM_CAP = 2500;  // tokens of the caller's string

struct ReplrmWords {
    bool REDREQ = false;   // an expression holds a reduction operator
    bool WHRMADE = false;  // blocks were inserted or deleted around a statement
};

extern ReplrmWords RRW;

// Load state: no reduction met, no blocks made.
void resetReplrmWords();

// Rewrites tokens/pointers[1..length] in place. Statement: the XIL entry
// the blocks are placed around. Mode 1 expands every reduction (the index
// of a location is the loop's substituted index); -3 keeps the current
// loop's reductions; -4 only removes loop marks (both write locations as
// iteration operands). Clears REDREQ; sets WHRMADE when it inserted or
// deleted entries. A walk too deep: message 41 "REPLRM" (T), string kept.
void REPLRM(int statement, int& length, std::int32_t* tokens, std::int32_t* pointers, int mode,
            int capacity = REPLRM_CAP);

// True for the internal reduction operators REPLRM expands.
constexpr bool isReductionOperator(int t) { return (t >= 139 && t <= 160) || t == 189 || t == 190; }

}  // namespace zolt
