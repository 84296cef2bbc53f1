// The words of the conformability pass over a translated nest: the statement
// order list with its target and full orders, the reduced loops of the
// current statement, the left-side key, the repair point, and the pass's
// flags.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int CF_ORDERS = 99;   // statement order list
inline constexpr int CF_REDUCED = 7;   // reduced-loop list
inline constexpr int CF_LEVELS = 15;   // IF and vector-block stacks

struct ConformWords {
    int NORD = 0;                              // the statement order list
    std::int32_t ORD[CF_ORDERS + 1] = {};      // an order
    std::int32_t ORDCNT[CF_ORDERS + 1] = {};   // the operands that carry it
    int PATMAX = 0;                            // largest index pattern met
    int NRED = 0;                              // the reduced-loop list
    std::int32_t RED[CF_REDUCED + 1] = {};
    int FULL = 0;                              // the full order of a reducing statement
    int KEYTOK = 0, KEYPNT = 0;                // the left-side key (token 0: none)
    int REPAIR = 0;                            // the entry temporaries are filled before
    int FIRSTXIL = 0;                          // first entry of the range (roll-back mark)
    int FIRSTTMP = 0;                          // first array temporary of the pass
    bool REDUCT = false;                       // the statement reduces over loops
    bool FORALLF = false;                      // an operand list holds a function call
    bool WHEREMADE = false;                    // some WHERE was made by the pass
    bool REDPRES = false;                      // a reduction without a loop mark was met
};

extern ConformWords CFW;

// Load state: no orders, no reduced loops, no key.
void resetConformWords();

}  // namespace zolt
