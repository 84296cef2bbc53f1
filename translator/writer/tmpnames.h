// Final names of the compiler's temporaries, given once per unit just
// before it is written: per-type numbering, unique against the symbol
// table; the index temporaries of IDENTIFY statements; the free
// three-letter name the declarations of the temporaries use.
#pragma once

#include <cstdint>
#include <string>

#include "core/tmptab.h"

namespace zolt {

inline constexpr int IDENT_MAX = 7;  // index temporaries of IDENTIFY statements

struct TempNameWords {
    // Counters of scalar temporaries and of array temporaries without a
    // base array, per type code; never reset by TMPPRE.
    std::int32_t SCALAR[TMP_TYPES + 1] = {};
    std::int32_t ARRAY[TMP_TYPES + 1] = {};
    // The scalar temporaries made for the indices of IDENTIFY statements
    // (as many as TMPTAB.IDRANK, which the vectoriser sets).
    std::int32_t IDTEMP[IDENT_MAX + 1] = {};
    std::string THREE = "QQQ";  // name the temporaries' declarations use
};

extern TempNameWords TNW;

// Load state: no temporaries named.
void resetTempNames();

// Names every temporary the entries first..last mention.
void TMPPRE(int first, int last);

}  // namespace zolt
