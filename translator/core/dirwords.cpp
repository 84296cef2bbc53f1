/*
 * Holds the line record and kept global directives, and packs the active option words into CURDIR.
 */
#include "core/dirwords.h"

#include <cctype>
#include <cstdint>

#include "core/options.h"
#include "core/switchtable.h"
#include "core/trace.h"
#include "core/xil.h"

namespace zolt {

LineRecord LREC;

void resetLineRecord() { LREC = LineRecord{}; }

DirectiveState DIRS;

void resetDirectives() {
    DIRS = DirectiveState{};
    for (std::string& s : DIRS.GLOTXT) s.assign(DIRGLO_TEXT, ' ');
}

void DIRBIT() {
    Trace trace{"DIRBIT"};
    std::uint32_t w = 0;
#pragma GCC unroll 32
    // A word with bit 0 has no place in CURDIR; an active one with bit 3 adds 8.
    for (const ScopedWord& s : SCOPED_WORDS)
        if (s.bit != 0 && OPT.*s.active) w |= std::uint32_t{1} << s.bit;
    XIL.CURDIR = static_cast<std::int32_t>(w);
}

void RESTSW() {
    Trace trace{"RESTSW"};
    // Restore first, because DIRBIT reads the active words.
    restoreActiveWords();
    DIRBIT();
}

}  // namespace zolt
