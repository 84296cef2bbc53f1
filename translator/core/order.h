// The order table ORDT: every distinct loop-index order of the unit, kept
// once, so that two operands run their loops in the same sequence exactly
// when their order positions are equal. An entry at position p holds its
// length n (1..19) in W[p] and its loops (DO-table entries) in W[p+1..p+n];
// the next entry starts at p+n+1. Entries are never changed or removed
// within a unit; position 0 means no order.
//
// Beside the table: the work list in which a new order is composed before
// CFENOR enters it, and the nest-pass flag of the vectoriser.
//
// Every argument is an ORDT position or a DO-table loop unless said.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int ORDT_MAX = 2999;       // words 1..ORDT_MAX
inline constexpr int ORDT_CAPACITY = 2998;  // the capacity word at load
inline constexpr int ORDER_LOOPS_MAX = 19;  // loops of one order
inline constexpr int CFFDAO_DEPTH = 50;     // array references nested in subscripts

struct OrderTable {
    int fill = 0;                          // last word in use
    int cap = ORDT_CAPACITY;               // fill + n above it: no room
    std::int32_t W[ORDT_MAX + 1] = {};     // entries from position 1
    std::int32_t WORK[ORDER_LOOPS_MAX + 1] = {};  // the order work list, 1..19
    bool NESTPASS = false;                 // the nest-pass flag
};

extern OrderTable ORDT;

// Start of a unit (and load state): empty, the flag clear.
void resetOrderTable();
// The same at a unit's start, clearing only the words in use.
void clearOrderTableUnit();

// The length of the order at position p; 0 for a position that names none.
int orderLength(int p);

// Finds the order of the count loops listed (loops[0..count-1]) or enters
// it: its position. 0 when count < 1, and 0 with message 38 "ORDT" (T: the
// loop is given up) when count > 19 or the table has no room.
int CFENOR(const std::int32_t* loops, int count);
// The order holding the one loop; 0 for a loop below 1.
int CFENOR(int loop);

// Appends the loop at the end of the order unless it, or its partner in the
// loop-pair map, is there; position becomes that of the longer order. A
// 20th loop gives message 56 (W) and the give-up flag and leaves position.
void CFORAW(int& position, int loop);

// The place (1..n) of the loop in the order, a partner in the loop-pair map
// counting as the loop; 0 when absent.
int CFIPOS(int position, int loop);

// The order without the loops in state -11; 0 when none is left.
int CFORCL(int position);

// The order with every oldLoop replaced by newLoop; position itself when
// oldLoop is absent.
int CFORRE(int position, int oldLoop, int newLoop);

// The order of the loops in state -2 or -11: 0 when that is every loop, -1
// when none.
int CFORRV(int position);

// The order with each loop replaced by its copy (DO-table column 21, when
// greater than 0); 0 for a position below 1.
int CFDOCP(int position);

// Relation of order A to order B: 0 A has a loop B lacks (or B is shorter);
// 1 the same; 2 the same two loops swapped; 3 the same loops permuted; 4 B
// runs A's loops in A's sequence and has more; 5 B has more, out of sequence;
// 6 as 5 with A of two loops.
int CFORDX(int a, int b);

// Adds the difference of A and B (CFORDX) to the counters.
void CFNXFS(int a, int b, int& permutations, int& addedDims, int& swaps, int& failed);

// The order of the ARTB entry's reference, loops of references nested in
// its subscripts where they stand; 0 when no loop index reaches it. Nesting
// beyond CFFDAO_DEPTH gives message 38 "CFFDAO" and 0.
int CFFDAO(int entry);

// The order of the token string tokens/pointers[1..n]. Mode 0 leaves the
// current loop out of the orders it merges, mode 1 adds it last, mode 2 adds
// it where the iteration operand, a vector reference or a carried scalar
// stands for it.
int CFFDOR(int n, const std::int32_t* tokens, const std::int32_t* pointers, int mode);

// The loop's partner among the first 11 pairs of the loop-pair map, or the
// loop itself.
int CFIMAP(int loop);

// 0, or -1 with the give-up flag when the right side (an expression id)
// does not carry the loops of the left side.
int CFNONAGR(int left, int right);

// Index pattern codes of an array reference.
inline constexpr int PAT_ALONE = 0;      // each loop index alone in its own subscript
inline constexpr int PAT_SHARED = 1;     // a loop met twice, or two loops in one subscript
inline constexpr int PAT_VECTOR = 2;     // a dimension runs through a vector operand
inline constexpr int PAT_BOTH = 3;       // 1 and 2
inline constexpr int PAT_IRREGULAR = 4;  // loops mixed with a vector operand

// The order and the index pattern code of the ARTB entry's reference; a
// vector operand in a subscript is an NVECC (its order the entry's OP) or an
// array temporary (its ORDER, less the sub-block loops while sub-blocks are
// open).
void CFAROR(int entry, int& order, int& pattern);

// The order less the loops on the sub-block stack (core/replwords): 0 when
// nothing is left, the same position when nothing was removed.
int CFSPLT(int position);

}  // namespace zolt
