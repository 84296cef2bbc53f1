// The words of the final rewriting of a translated loop that the section
// writers, the rewriting walk and the output writer share: strip mining,
// scalar-statement mode, the open scalar sub-blocks and the open
// vector-length brackets.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int REPL_SUBBLOCKS = 20;  // open scalar sub-blocks
inline constexpr int REPL_BRACKETS = 20;   // open vector-length brackets

struct ReplaceWords {
    bool STRIP = false;    // the loop is strip-mined
    int STRIPIX = 0;       // scalar temporary of the strip offset
    int STRIPLN = 0;       // scalar temporary of the strip length
    int STRIPL = 0;        // elements per strip
    int STRIPC = 0;        // its constant-table position
    int TMPLEN = 0;        // elements given to the loop's array temporaries
    bool SCALAR = false;   // vector statements are written as scalar statements
    int SBIDX = 0;         // substituted index of the current loop's sub-block:
                           // > 0 a symbol, <= 0 a temporary, negated
    int SBCNT = 0;         // the sub-block stack: per open XBGNSB its loop
    std::int32_t SBLOOP[REPL_SUBBLOCKS + 1] = {};  // (negated: a repeated opening)
    std::int32_t SBSUB[REPL_SUBBLOCKS + 1] = {};   // and its substituted index
    bool BRACKET = false;  // a vector-length bracket is open
    int BRDEPTH = 0;       // the bracket stack: per level the XVLSTR's
    std::int32_t BRP1[REPL_BRACKETS + 1] = {};     // offset expression
    std::int32_t BRP2[REPL_BRACKETS + 1] = {};     // length expression
    std::int32_t BRP3[REPL_BRACKETS + 1] = {};     // loop
};

extern ReplaceWords RPLW;

// Load state: no strip mining, no open sub-blocks or brackets.
void resetReplaceWords();

// The offset expression of the innermost open bracket when it is positive,
// else 0.
inline int bracketOffset() {
    return RPLW.BRACKET && RPLW.BRDEPTH >= 1 && RPLW.BRDEPTH <= REPL_BRACKETS && RPLW.BRP1[RPLW.BRDEPTH] > 0
               ? RPLW.BRP1[RPLW.BRDEPTH]
               : 0;
}

}  // namespace zolt
