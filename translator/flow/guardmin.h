// Minimisation of the current guard expression to a small sum of products
// (combination of minterms into prime implicants, essential implicants,
// greedy completion of the cover), and the retirement of closed conditions.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int QM_MINTERMS = 32;
inline constexpr int QM_IMPLICANTS = 192;
inline constexpr int QM_WORDS = QM_IMPLICANTS / 32;

struct QmTables {
    // Positions 1..NT the minterms, NT+1..END the implicants (implicant n at
    // NT + n); negative once combined, 0 once dropped.
    int LIST[QM_MINTERMS + QM_IMPLICANTS + 1] = {};
    int NT = 0;
    int END = 0;
    int FLAG[QM_IMPLICANTS + 1] = {};
    // Row m: bit n set when implicant n covers minterm m.
    std::uint32_t ROW[QM_MINTERMS + 1][QM_WORDS] = {};
    int SURVIVE = 0;  // minterms that never combined
};

extern QmTables QMT;

// Load state: no minterms, no implicants.
void resetQmTables();

// Minimises the current guard: its terms are the minterms, combined into
// prime implicants, of which a cover is chosen into the list (a guard of
// every minterm becomes empty: always true).
void RGQM();
// Exchanges implicants k and k + 1 of the list, with their cover columns
// and flags.
void RGQMSW(int k);
// Retires the closed conditions after the last open one: the current guard
// is rebuilt from the chosen implicants without them, then normalised.
void RGDROP();

}  // namespace zolt
