#include "core/dirwords.h"

#include <cctype>
#include <cstdint>

#include "core/options.h"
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
    struct BitWord {
        int bit;
        bool OptionWords::*word;
    };
    static constexpr BitWord BITS[] = {
        {1, &OptionWords::VECTORDIR}, {2, &OptionWords::DEPCHK},     {3, &OptionWords::SPLIT},
        {4, &OptionWords::LSTVAL},    {5, &OptionWords::DBGDMP},     {9, &OptionWords::CNCALLDIR},
        {10, &OptionWords::SPARSEDIR}, {11, &OptionWords::ASSOC},    {12, &OptionWords::SELECT},
        {20, &OptionWords::EQVCHK},   {21, &OptionWords::SHORTLOOP}, {22, &OptionWords::ALTCODE},
        {23, &OptionWords::SKIP},     {24, &OptionWords::XON2_W},    {31, &OptionWords::UNROLLDIR},
    };
    std::uint32_t w = 0;
    for (const BitWord& b : BITS)
        if (OPT.*b.word) w |= std::uint32_t{1} << b.bit;
    XIL.CURDIR = static_cast<std::int32_t>(w);
}

void RESTSW() {
    Trace trace{"RESTSW"};
    restoreActiveWords();
    DIRBIT();
}

}  // namespace zolt
