// The DO-loop table: 800 rows of 43 words, one row a loop, indexed by loop
// number. Loop 1 is the root of the unit's chains.
#pragma once

#include <cstdint>

#include "core/dobits.h"

namespace zolt {

inline constexpr int DOTB_MAX = 799;  // loops 1..DOTB_MAX
inline constexpr int DOTB_COLS = 43;

// Named columns.
enum DoCol : int {
    LABL = 0, INDX = 1, STR = 2, END = 3, INC = 4, VL = 5, XST = 6, XED = 7,
    DODIRS = 8, PRB = 9, NST = 10, LV = 11, DEPP = 16, POU = 17, NEXT = 18,
    LAST = 19, NXTP = 22, LSTP = 23, LVLP = 24, DOBITS = 32, PDP = 33,
    DOBIT3 = 34, DOBIT4 = 36, DOBIT5 = 37, DOBITU = 38, DOBITC = 39,
};

// The columns of the root's head words (loop 1), set at each unit's start.
inline constexpr int DOTB_HEAD_COLUMNS[] = {NEXT, NXTP, LAST, LSTP, PRB, DOBIT3};

// Unnamed columns.
inline constexpr int DO_TMPFST = 12;   // first scalar temporary made for the loop
inline constexpr int DO_TMPLST = 13;   // last one
inline constexpr int DO_DCOUNT = 15;   // count of a loop-count directive
inline constexpr int DO_LABEL0 = 20;   // the label the loop had when entered
inline constexpr int DO_PARTNER = 21;  // copy partner
inline constexpr int DO_OPTCNT = 25;   // a count of the loop optimiser
inline constexpr int DO_COUNT0 = 28;   // the iteration count as entered
inline constexpr int DO_ALTCODE = 29;  // ALTCODE value, or the peeled count's expression
inline constexpr int DO_ITERS = 31;    // loop-iteration directive value, -1 none
inline constexpr int DO_VLWORD = 41;   // a word of the vectoriser's length steps
inline constexpr int DO_CNAME = 42;    // the DO construct's name

// Loop states (PRB).
inline constexpr int PRB_NOTOPT = -1, PRB_OPTIMIZED = -2, PRB_TOOSHORT = -5, PRB_DATADEP = -6,
                     PRB_BLANK = -8, PRB_NOACTION = -9, PRB_NOTCHOSEN = -10, PRB_COLLAPSED = -11,
                     PRB_DELETED = -13, PRB_HOLE = -14, PRB_UNROLLED = -17, PRB_FUSED = -19,
                     PRB_UNROLLOUT = -20, PRB_BARRIER = -25;

struct Dotb {
    // Row by row: a unit touches only the pages of the loops it made.
    std::int32_t C[DOTB_MAX + 1][DOTB_COLS] = {};
    int count = 1;     // highest loop number in use
    int depth = 0;     // loops open on DOST
    int DOST[DOTB_MAX + 1] = {};  // open-loop stack; DOST[0] is the hole count
    int DOCUR = 0;     // loop under analysis
    int DONEST = 1;    // first loop of the nest under work
    int DONSTE = 0;    // last loop of that nest
    bool RWSWITCH = false;  // RWUNDO takes INT off marked loops' bounds
    int high = 0;      // highest loop number made since the last clear
};

extern Dotb DOTB;

// Load state and the state of a unit's start: loop 1 the root of both
// chains, no loop open, no hole.
void resetDotb();
// The same state at a unit's start, clearing only the slots used since the
// last clear.
void clearDotbUnit();

// Column col of loop's entry.
inline std::int32_t& DO(int col, int loop) { return DOTB.C[loop][col]; }

// Deleted slots waiting for reuse.
inline int& doHoles() { return DOTB.DOST[0]; }

// True for a loop number inside the table (1..DOTB_MAX).
constexpr bool doSlot(int loop) { return loop >= 1 && loop <= DOTB_MAX; }

// A loop on the report chain.
inline bool onReportChain(int loop) { return DO(LSTP, loop) >= 1; }

// True for a loop the scalariser generated (a FORALL's loops included).
bool generatedLoop(int loop);

// Enters a parsed loop (without index: -1 for index, start, increment and
// count, the condition as end) and pushes it on DOST; its number, 0 when
// the table or the stack is full (message 38: the loop is given up).
int DOENTR(int label, int index, int start, int end, int increment, int count);
// Inserts a loop after loop a (0: a loop standing alone) with its XIL
// entries; its number, -1 on error.
int DONSRT(int a, int label, int index, int start, int end, int increment, int count, int xst,
           int xed);
// Clears every column of the slot except DOBITU.
void DOZERO(int loop);
// A hole, else a new number (the count rises), else -1.
int DOHOLE();
// Deletes the run of loops first..last (along NEXT).
void DODLET(int first, int last);
// The last loop of the loop's nest.
int DOINNR(int loop);
// Moves the loop to just after loop a in the NEXT chain.
void DOMOVE(int loop, int a);
// Puts the loop on the report chain.
void DOADDP(int loop);
// Recomputes LV and NST over the outermost nest holding the loop.
void DOREPAIR(int loop);
// XST/XED from the XIL entries first up to (not including) last.
void XDORST(int first, int last);
// XST/XED of XDO and XENDDO entries from first to last.
void DOXLSTED(int first, int last);

}  // namespace zolt
