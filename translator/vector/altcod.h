// Two-version code of a translated loop under a run-time test: the array
// block runs when the test holds, a copy of the original loop otherwise.
#pragma once

namespace zolt {

inline constexpr int ALTCOD_TOKENS = 2500;   // tokens of the assembled test
inline constexpr int ALTCOD_LOOP_LIMIT = 534;  // loops in the table from which directive tests are dropped

// Builds the two-version code around loop L just translated by the default
// strategy. In whole-nest mode no second version is made: a loop that needs a
// run-time dependence test or an ALTCODE test is put back untranslated. A
// loop whose dependence test cannot be built is put back as well.
void ALTCOD(int loop);

// The per-unit word: message 310 not yet issued.
void resetAltcodUnit();

}  // namespace zolt
