// Minimisation of synchronised regions: the XAWAIT/XADVCE pairs that the
// dependence steps put around statements carrying a value between
// iterations are gathered into one region run as a scalar sub-block of the
// vector block; a loop whose whole body would run that way is given up as
// data dependent.
#pragma once

namespace zolt {

inline constexpr int SYNC_MAX = 159;       // entries of the sync table
inline constexpr int SYNC_LIST_MAX = 199;  // variables of the await and advance lists
inline constexpr int SUBBLOCK_LEVELS = 20; // sub-block stack of MISVBD

// The sync table: one row per synchronisation number of the copy.
struct SyncTable {
    int count = 0;
    int COUNTER[SYNC_MAX + 1] = {};  // synchronisation number; 0 retired
    int BEGIN[SYNC_MAX + 1] = {};    // the region's XAWAIT, 0 none
    int END[SYNC_MAX + 1] = {};      // its XADVCE, 0 none
};

extern SyncTable SYMZ;

// Load state: no synchronised regions.
void resetSyncTable();

// Minimises the synchronised regions of the current loop's working copy;
// reports through the give-up flag and the loop's PRB.
void MINIMZ();
// Fills the sync table from the working copy.
void MISYNC();
// Moves the assignments that do not take part in a region's carried value
// out of it: before its XAWAIT when their operands allow, else after its
// XADVCE; otherwise a right side, or all of it but the carried value, is
// computed outside the region through a temporary.
void MIREDU();
// Computes the parts of the statement's right side that do not hold the
// region's variable before the region, into temporaries.
void MISOMV(int statement);
// With the region-merge option and ASSOC, merges overlapping regions and
// makes each one left a sub-block; otherwise gathers all regions into one
// sub-block around the whole vector block.
void MISPLT();
// Appends the expressions of list[0..count-1] to the statement's P2 list.
void MIXADD(int statement, int count, const int* list);
// Keeps the sub-blocks consistent with inner translated loops.
void MISVBD();

}  // namespace zolt
