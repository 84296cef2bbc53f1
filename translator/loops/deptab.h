// The scalar dependence table of the loop under analysis and the dependence
// lists shared by its scalars and the array table's references: each list
// holds, in statement order, the statements that define or use one
// variable.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/symtab.h"

namespace zolt {

inline constexpr int DSTB_MAX = 398;   // usable entries
inline constexpr int DDL_MAX = 7999;   // links of the lists

// Bits of FLG.
inline constexpr int DSF_CONDITIONAL = 1;  // a definition reached only on some paths (scalar dependence)
inline constexpr int DSF_DROPPED = 3;      // the scalar's transformation was given up (the scalar steps)
inline constexpr int DSF_FLOW_ROUTE = 4;   // decided by the flow route (scalar dependence)

struct ScalarDepTable {
    int NUMB = 0;                              // entries in use
    std::int32_t BASE[DSTB_MAX + 2] = {};      // the scalar's symbol (negative: a temporary)
    std::int32_t LHS[DSTB_MAX + 2] = {};       // head of its definition list
    std::int32_t RHS[DSTB_MAX + 2] = {};       // head of its use list
    std::int32_t FLG[DSTB_MAX + 2] = {};       // flag bits
    std::int16_t Dsent[SYM_MAX + 1] = {};      // per symbol: its entry, 0 none
    int high = 0;                              // highest entry count before a drop
};

struct DepLinks {
    int count = 0;                             // highest link in use
    std::int32_t POINT[DDL_MAX + 1] = {};      // the statement; 0 in a free link
    std::int32_t NEXT[DDL_MAX + 1] = {};       // next link of the list
    int high = 0;                              // highest link count before a drop
};

extern ScalarDepTable DSTB;
extern DepLinks DDL;

// Load state.
void resetScalarDeps();
// Both counts go back to 0; the entries and links made stay marked for
// the reset to clear.
void dropScalarDepCounts();
// Start of a loop: both counts 0 and the symbols' entry marks cleared.
void startLoopScalarDeps();

// The entry of a symbol, 0 none.
inline int dsEntry(int sym) {
    if (sym < 1 || sym > SYM_MAX) return 0;
    const int e = DSTB.Dsent[sym];
    return e >= 1 && e <= DSTB.NUMB && DSTB.BASE[e] == sym ? e : 0;
}

// True when link is a position of the dependence list.
constexpr bool ddlSlot(int link) { return link >= 1 && link <= DDL_MAX; }

// Dumps into the listing.

// The dependence links.
void DDDUMP();
// The scalar dependence table, with its flags.
void DSDUMP();

// Dump of the loop tables (XIL, expressions, arrays, strides, temporaries,
// dependences, loops) after the loop-pass step named, while DBGDMP is on.
void VCXDMP(std::string_view step);

}  // namespace zolt
