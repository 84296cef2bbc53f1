// The use/definition table: the uses and definitions of each symbol, chained
// from the symbol's Globl.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int UDTAB_MAX = 24000;

// Bits of ARG.
inline constexpr int UDA_ACTUAL = 1;    // the use is an actual argument (the use/definition build)
inline constexpr int UDA_REPORTED = 2;  // the set/use warnings reported the entry

struct UdTab {
    // Low 16 bits: next entry of the same symbol (0 at the end); sign bit:
    // the entry is a definition.
    std::int32_t LINK[UDTAB_MAX + 1] = {};
    std::int32_t ARG[UDTAB_MAX + 1] = {};   // flag bits UDA_...
    std::int32_t LINE[UDTAB_MAX + 1] = {};
    std::int32_t BBLK[UDTAB_MAX + 1] = {};
    std::int32_t SPNT[UDTAB_MAX + 1] = {};
    int count = 0;
    int high = 0;  // highest entry made since the last reset
};

extern UdTab UDT;

// Load state: no uses or definitions.
void resetUdTab();
// The unit's start: as resetUdTab, clearing only the entries made.
void clearUdTabUnit();

// True when sym is a scalar or array whose use/definition chain holds no
// definition and no use as an actual argument.
bool NOTDEF(int tokenKind, int sym);

// Dump into the listing: the table, then each symbol's chains.
void GFDMUD();

}  // namespace zolt
