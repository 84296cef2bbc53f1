// The flow graph of a unit: numbering, branch targets, basic blocks with
// their successors and predecessors, and the use/definition table built
// after them (flow/udbuild.h).
#pragma once

#include <string>

#include "flow/bbtab.h"

namespace zolt {

// Capacities of the build's work lists.
inline constexpr int GF_IF_DEPTH = 200;        // open block IFs
inline constexpr int GF_LABELS = 2500;         // statement labels
inline constexpr int GF_ASSIGNS = 301;         // ASSIGN label/variable pairs
inline constexpr int GF_PROCEDURES = 100;      // internal procedures
inline constexpr int GF_SELECT_OPEN = 20;      // SELECT CASE constructs open at once
inline constexpr int GF_SELECT_UNIT = 202;     // SELECT CASE constructs of a unit
inline constexpr int GF_LOOP_CHAIN = 150;      // loops of one equal-count chain
inline constexpr int GF_REMOVED_LABELS = 800;  // labels removed with their GO TO

// The two targets of a READ or WRITE with ERR= and END= are packed into
// CD as first + IO_TARGET_PACK * second (every XIL entry is below it).
inline constexpr int IO_TARGET_PACK = 16384;

// Builds (1) or rebuilds (2 after IF-loop and DO-loop changes, 3 after
// block-IF, SELECT CASE and fusion changes) the flow graph and the
// use/definition table. A failure leaves block count 0.
void GFBUILD(int mode);
// The block build proper.
void GFBBT(int mode);
// The last block build left a graph that a build of mode 2 or 3 would make
// again on the same list: it gave no message, pruned nothing and turned no
// GO TO into a no-op.
bool blocksSettled();
// GFBUILD(3) on a list that has not changed since the last block build:
// when that build left its graph settled, only the use/definition table
// and what follows it are made again.
void rebuildOnSettledBlocks();
// The target lists of the branches the last build resolved stored again,
// as a build stores them, in its order: what a build of the same list
// leaves in the expression table. False (nothing stored) when that build's
// branch walk did not reach the unit's end.
bool storeTargetListsAgain();
// Branch labels into target entries (CD of the branch statements).
void CHKBR2();
// The steps of the build; a status (0 on entry) set to 1 ends it.
// Links the branches of block IF and SELECT CASE constructs (CD, P2).
void GFBB1(int& status);
// Mode 1: warning 157 for each branch into a block IF.
void GFBB2(int& status);
// Message 157 (insert of that length, value) for a branch to target, and
// the loops around the target marked not optimised.
void GFBB2M(const std::string& insert, int length, int value, int target);
// Cuts the statements into blocks, dropping those no statement reaches
// after an unconditional transfer.
void GFBB3(int& status);
// The successors of every block.
void GFBB4(int& status);
// Marks the blocks that hold a call (XTRNL).
void GFBBXL();
// Exit edges of chains of DO loops with one iteration count moved past the chain.
void GFBBDO();
// The predecessor lists.
void GFBB5(int& status);
// Cuts off the unreachable blocks of internal procedures.
void GFBB6(int& status);
// Marks the DO loops whose bodies branch out (DOBIT4 bit 5).
void GFDOQUIT();
// Removes a GO TO to the very next statement, and its label when nothing
// else reaches it.
void GFDEDGTO();

// Some GO TO or IF-GOTO stands anywhere in the statement list: the
// restructuring passes that start only from such a branch have nothing to
// do without one.
bool holdsGoto();
// holdsGoto() right after CHKBR2 with no change since, from the branches
// it noted.
bool holdsGotoAfterBranchCheck();

// The table-dump selection of the flow passes (debugging mode with the
// table dumps of DUMP letter K).
bool flowDumps();
// Under that selection the XIL, and with all also the expression, DO-loop
// and stride/offset tables, on the listing.
void flowPassDump(bool all);

// The first target of a READ or WRITE's packed CD.
constexpr int ioFirstTarget(int cd) { return cd % IO_TARGET_PACK; }
// The second target of a READ or WRITE's packed CD.
constexpr int ioSecondTarget(int cd) { return cd / IO_TARGET_PACK; }

}  // namespace zolt
