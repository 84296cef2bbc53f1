// Peeling iterations off the loop under translation so that the vector
// block runs over the rest: the peeled iterations stand as plain code
// before the block (front) or after it (back), each under a test of the
// loop's count, and the block's length loses them.
#pragma once

#include <vector>

namespace zolt {

// Peels n iterations off the front (front true) or the back of the loop
// under translation. 1 when peeled; -1 when the loop's body or count does
// not allow it, with nothing changed.
int peelForBlock(int n, bool front);

// What a peel changed outside the working copy, so that it can be undone
// when the loop is not kept translated.
struct PeelRecord {
    int loop = 0;       // the peeled loop, 0 none
    int count = 0;      // its count (VL) before the peel
    bool bit5 = false;  // DOBIT3 bit 5 of the loop before the peel
    std::vector<int> bit22;  // the loops out from it whose DOBIT3 bit 22 the peel set
    int note = 0;       // the peel's note in the message buffer, 0 none
    // A note that would be printed at once waits until the loop is kept:
    // the current entry and lines it is given on.
    bool noteWaits = false;
    int noteEntry = 0, noteCurLine = 0, noteLine = 0;
};
extern PeelRecord PEELREC;
// Load state: no loop peeled.
void resetPeelRecord();

// Undoes the peel made for loop L in the current translation: its count, the
// DO-table bits the peel set and the note it gave. Nothing when none was made.
void undoPeel(int L);

// Loop L stays translated: a note of its peel that waited is given now, and
// the peel can no longer be undone.
void keepPeel(int L);

// Gives M, the copy of the original loop L made for two-version code, the
// count and bits L had before its peel.
void unpeeledCopy(int L, int M);

}  // namespace zolt
