// The routine table: one entry per external routine name of the whole run,
// with the per-routine words of the interface-file processing. Never reset
// between units.
#pragma once

#include <cstdint>
#include <string_view>

namespace zolt {

inline constexpr int RTN_MAX = 1499;
inline constexpr int RTN_NAME_LEN = 32;  // stored width
inline constexpr int RTN_NAME_KEY = 16;  // characters stored and compared
inline constexpr int RTN_BUCKETS = 2053;  // hash buckets of the name index

// Bits of RtFlags.
inline constexpr int RTF_FORALL_SAFE = 0;  // a function reference may stand in a FORALL (read by the vectoriser; no pass sets it)

struct RoutineTable {
    char NAME[RTN_MAX + 1][RTN_NAME_LEN] = {};  // upper case, blank-padded
    std::int32_t ArgIndex[RTN_MAX + 1] = {};    // interface state: -1 none read yet
    std::int32_t RtFlags[RTN_MAX + 1] = {};
    std::int32_t ComnIndx[RTN_MAX + 1] = {};
    std::int32_t CallIndx[RTN_MAX + 1] = {};
    int count = 0;
    // The name index: the last routine entered in each bucket and, per
    // routine, the one entered before it in its bucket (0 ends a chain).
    std::int32_t HEAD[RTN_BUCKETS] = {};
    std::int32_t LINK[RTN_MAX + 1] = {};
};

extern RoutineTable RTNTAB;

// Load state: no routines.
void resetRoutines();

// The routine number of a name, entered when absent; -1 when the table is
// full (message 11 with the insert "RTNTAB", fatal for the unit).
int LKUPRTN(std::string_view name);
// LKUPRTN of a symbol's name.
int LKUPRT2(int sym);

// The stored 32-character name of routine k.
std::string_view routineName(int k);

}  // namespace zolt
