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
        {DIR_VECTOR, &OptionWords::VECTORDIR}, {DIR_DEPCHK, &OptionWords::DEPCHK},     {DIR_SPLIT, &OptionWords::SPLIT},
        {DIR_LSTVAL, &OptionWords::LSTVAL},    {DIR_DBGDMP, &OptionWords::DBGDMP},     {DIR_CNCALL, &OptionWords::CNCALLDIR},
        {DIR_SPARSE, &OptionWords::SPARSEDIR}, {DIR_ASSOC, &OptionWords::ASSOC},    {DIR_SELECT, &OptionWords::SELECT},
        {DIR_EQVCHK, &OptionWords::EQVCHK},   {DIR_SHORTLOOP, &OptionWords::SHORTLOOP}, {DIR_ALTCODE, &OptionWords::ALTCODE},
        {DIR_SKIP, &OptionWords::SKIP},     {DIR_XON2W, &OptionWords::XON2_W},    {DIR_UNROLL, &OptionWords::UNROLLDIR},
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
