// The state of a nest kept while the restructuring strategy works on it,
// so that a nest it gives up goes back exactly as it was: the DO table,
// the temporaries' counts, the held messages, and a copy of the nest's
// statements between two anchor entries.
#pragma once

#include <memory>
#include <vector>

#include "core/dotb.h"

namespace zolt {

struct NestSnapshot {
    bool taken = false;
    std::unique_ptr<Dotb> dotb;
    int acount = 0, scount = 0;
    int nmsg = 0;
    int before = 0, after = 0;        // anchors around the nest
    int copyFirst = 0, copyLast = 0;  // the copy, not linked in
    std::vector<int> originals;       // the copied entries, in order
    std::vector<int> nameCounts;      // generated-name counters
};

// Word of the strategy: set when a transformation changed the nest's
// statements or loops since the snapshot.
struct RestructureWords {
    bool TRANSFORMED = false;
    std::vector<int> MADE;  // arrays declared for the restructured nest
};
extern RestructureWords RSW;
// Load state: nothing transformed, no arrays made.
void resetRestructureWords();

// Takes the snapshot of the statements strictly between the anchors; false
// (nothing taken) when the statement list has no room for the copy.
bool olTakeSnapshot(NestSnapshot& s, int before, int after);
// Puts the copy back between the anchors, the DO table and the
// temporaries' counts as they were, and drops the notes of the
// transformations issued since.
void olRestoreSnapshot(NestSnapshot& s);

}  // namespace zolt
