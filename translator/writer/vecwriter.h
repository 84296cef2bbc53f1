// Vector blocks of translated loops as the writer meets them: the driver's
// words for the open blocks (current loop, temporary range, strip loop,
// strip blocks, vector-length text and stack), VCNULL, the strip-loop
// header TDYSTP, the PACK/UNPACK assignments, and the writers of the
// block, strip-block, explicit-loop, allocation and vector-length entries.
#pragma once

#include <cstdint>
#include <string>

#include "core/options.h"
#include "core/trace.h"

namespace zolt {

inline constexpr int VBLOCK_MAX = 50;    // open vector blocks
inline constexpr int SBLOCK_MAX = 50;    // open strip blocks
inline constexpr int VLSTACK_MAX = 50;   // vector-length levels
inline constexpr int VLTEXT_CELLS = 120; // cells of the vector-length text
inline constexpr int VLTEXT_STRING = 66; // characters kept as a string
inline constexpr int XVLSTR_OP = 88, XVLEND_OP = 89;

// A word added here is set afresh in resetVectorWriterUnit as well.
struct VectorWriterWords {
    bool ALLOCATE = false;  // -ew: array temporaries are allocated at run time
    bool EC = false;        // -ec: blocks are opened only for loops in state 0 or -2
    bool ALLOCATED = false; // the open block's temporaries were allocated
    int CURLOOP = 0;        // loop of the innermost open vector block
    int DEPTH = 0;          // open vector blocks
    std::int32_t STACK[VBLOCK_MAX + 1] = {};  // their XBGNVB entries
    int TFIRST = 0, TLAST = 0;  // the block's array temporaries
    int BLOCKTEMPS = 0;     // named array temporaries met in block ranges (per unit)
    int STRIPOWNER = 0;     // loop that owns the pending strip loop
    int STRIPLABEL = 0;     // 0 none, -1 closed by END DO, else its label
    int SBDEPTH = 0;        // open strip blocks
    std::int32_t SBLABEL[SBLOCK_MAX + 1] = {};
    std::int32_t SBP3[SBLOCK_MAX + 1] = {};
    std::int32_t SBINDEX[SBLOCK_MAX + 1] = {};
    std::int32_t SBLOOP[SBLOCK_MAX + 1] = {};
    int INBLOCK = 0;        // -1 while a strip block is open
    std::string VLTEXT;     // the vector length as text (at most 120)
    std::string VLSAVED;
    int VLDEPTH = 0;
    bool VLACTIVE = false;
    std::int32_t VLP1[VLSTACK_MAX + 1] = {};
    std::int32_t VLP2[VLSTACK_MAX + 1] = {};
    std::int32_t VLP3[VLSTACK_MAX + 1] = {};
    bool OPEN = false;      // a vector block is open
    bool BLOCKOPERAND = false;  // translated-block operand flag
};

extern VectorWriterWords VWW;

// The vector-length text is rendered only where its rendering shows: the
// debug listing and routine tracing. No statement is written from it.
inline bool vectorLengthRendered() { return OPT.DBGMODE || traceWanted(TraceClass::Ordinary); }

// Load state: no blocks open, no block temporaries counted.
void resetVectorWriter();
// Start of a unit's writing: the words fresh but the count of block
// temporaries, the ALLOCATE and EC words from their switches.
void resetVectorWriterUnit();

// The matching XENDVB of an XBGNVB that holds nothing to write, else 0.
int VCNULL(int entry);

// The strip loop after an XSTRIP entry (cursor moves past the statement
// that follows it); two statements written and flushed.
void TDYSTP(int& cursor, int& stripLabel, int loop, int newLength);

// PACK and UNPACK assignments appended to the statement.

// target = PACK(array, MASK=mask), after count = COUNT(mask) for an index
// vector.
void TDYPCK(int target, int array, int mask);
// target = UNPACK(vector, MASK=mask, FIELD=target).
void TDYUPK(int target, int vector, int mask);

// The writer of a vector-block entry: true when the driver is to flush the
// statement. cursor is the next entry, moved past entries taken here.
bool writeVectorEntry(int e, int op, int p1, int p2, int p3, int cd, int& cursor);

// The opcodes writeVectorEntry handles.
bool isVectorEntry(int op);

}  // namespace zolt
