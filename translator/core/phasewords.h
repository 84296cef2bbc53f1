// Words the phases of a unit leave for the subsystems they call: line
// marks, the reserved-word mask and the nest-size limit of the loop pass.
#pragma once

#include <cstdint>

namespace zolt {

// Limits of the loop pass.
inline constexpr int NEST_LIMIT = 17;         // nest size translated at an ordinary fill
inline constexpr int XIL_SINGLE_LOOPS = 8200;  // above it only single loops are translated
inline constexpr int XIL_NO_LOOPS = 9500;      // above it no loop is translated

// Bits of the reserved-word mask for MIN and MAX.
inline constexpr int RW_MIN = 14;
inline constexpr int RW_MAX = 15;

struct PhaseWords {
    int SAVLIN = 0;        // saved line counter (written by phase 25)
    int LASTLN = 0;        // the unit's last echo line (phase 25)
    int ENDENT = 0;        // XIL entry closing the unit (XEPROC), 0 when none
    std::int32_t RWMASK = 0;  // reserved-word mask of LKUPRW
    bool IANDUSR = false;  // IAND is the user's own name
    bool IMODUSR = false;  // IMOD is the user's own name
    int NESTLIM = NEST_LIMIT;  // nest-size limit of the loop pass under way
};

extern PhaseWords PHW;

// Load state: no line marks, no reserved-word mask, the default nest-size
// limit.
void resetPhaseWords();

}  // namespace zolt
