// Dead values of arrays and the earlier form of the dead-value query;
// reductions whose zero initialisation can go; the fusion words GFDED2
// reads.
#pragma once

#include <vector>

namespace zolt {

// Set by the loop fusion while it works: a true GFDED2 answer is checked
// against the statements after the current region (XIL.XRNGND) up to the
// one after the fused loop's statement.
struct FusionQueryWords {
    bool FUSING = false;
    int fusedLoop = 0;  // XIL entry of the fused loop's statement
};

extern FusionQueryWords FQW;

// Initialisations GFRDCT unlinked (XIL entries), for the vectoriser.
extern std::vector<int> DROPPED_INITS;

// Load state: not fusing, no initialisations dropped.
void resetFusionQueryWords();

// The earlier form of GFDED2 (kinds 1 and 4 only, no actual-argument rule,
// the current loop's XDO block ends a path). Cautious answer: false.
bool GFDED3(int kind, int sym, int position);
// True when the value of the array sym that the array assignment at XIL
// entry x defines is dead. Cautious answer: false.
bool GFDEDA(int kind, int sym, int x);
// code becomes 4 when the definition reaching the use entry of sym in
// block covers it: the definition dominates the use, both are
// assignments (or the use a condition), the use names the array only with
// the definition's subscripts, and no subscript variable changes between.
// Otherwise code stays 0 (the cautious answer).
void GFDEDB(int& code, int sym, int block, int useEntry);
// True when a zero initialisation of the reduction variable sym of the
// statement r (XIL entry) was found and unlinked with r's own definition.
// Cautious answer: false.
bool GFRDCT(int kind, int sym, int r);

}  // namespace zolt
