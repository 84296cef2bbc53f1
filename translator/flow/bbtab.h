// The basic block table of a unit and the predecessor lists, filled by the
// flow-graph build and read by every flow query; the flow words (block
// count, the next invented label) are in core/flowwords.h.
#pragma once

#include <cstdint>

#include "core/flowwords.h"

namespace zolt {

inline constexpr int BBTAB_MAX = 6000;  // blocks 1..BBTAB_MAX
inline constexpr int PRED_MAX = 9000;   // predecessor entries 1..PRED_MAX

struct BbTab {
    std::int32_t NPRED[BBTAB_MAX + 1] = {};  // predecessor entries of the block
    std::int32_t UDPNT[BBTAB_MAX + 1] = {};  // first use/definition entry of the block
    std::int32_t NUD[BBTAB_MAX + 1] = {};    // its number of entries
    std::int32_t XTRNL[BBTAB_MAX + 1] = {};  // 1: the block holds a call
    std::int32_t LSCSR[BBTAB_MAX + 1] = {};  // left successor, 0 none
    std::int32_t RSCSR[BBTAB_MAX + 1] = {};  // right successor, 0 none
    std::int32_t SEQBG[BBTAB_MAX + 1] = {};  // SEQ of the first statement
    std::int32_t SEQED[BBTAB_MAX + 1] = {};  // SEQ of the last statement
    // While the blocks are cut: the first and last statement (XIL entries).
    std::int32_t FIRST[BBTAB_MAX + 1] = {};
    std::int32_t LAST[BBTAB_MAX + 1] = {};
    // Pruning's reached mark.
    std::uint8_t REACHED[BBTAB_MAX + 1] = {};

    // Predecessor lists: entry b (b <= block count) heads block b's list;
    // further entries from block count + 1 on, each linked after its head.
    std::int32_t PRDBLK[PRED_MAX + 1] = {};
    std::int32_t PNEXT[PRED_MAX + 1] = {};
    int predCount = 0;

    int high = 0;  // highest block or predecessor entry made since the last reset
    // SEQED never falls from block 1 to the block count: set where the
    // blocks are cut, so that a statement's block is found by halving.
    bool seqedRising = false;
};

extern BbTab BBT;

// Load state: no blocks, no predecessor lists.
void resetBbTab();
// The unit's start: as resetBbTab, clearing only the entries made.
void clearBbTabUnit();

// Dump into the listing: the blocks with their predecessors, then the
// predecessor list.
void GFDUMP();

// What nextSuccessor gives after the top block was popped.
inline constexpr int SUCCESSOR_POPPED = INT32_MIN;
// One step of a depth-first walk over the successor words, on a stack of
// blocks and their states (1: the left successor is next, 2: the right,
// 3: done). Gives the successor taken (0 when there is none), or
// SUCCESSOR_POPPED after the top block was popped.
inline int nextSuccessor(int* state, const int* blk, int& top) {
    const int b = blk[top];
    if (state[top] == 1) {
        state[top] = 2;
        return BBT.LSCSR[b];
    }
    if (state[top] == 2) {
        state[top] = 3;
        return BBT.RSCSR[b];
    }
    --top;
    return SUCCESSOR_POPPED;
}

}  // namespace zolt
