#include "driver/dirargs.h"

#include "core/trace.h"
#include "driver/options.h"

namespace zolt {

// Until the expression table exists only the settings that need no
// expression are made: the value false and the argument "(0)" give no
// threshold. A threshold that needs an expression leaves ALTEXPR unchanged.
void EALTCD(int scope, bool value, const Cell* cells, int count) {
    Trace trace{"EALTCD", TraceClass::Major};
    bool none = !value;
    if (value && cells != nullptr && count == 3 && cells[0] == cellOf('(') &&
        cells[1] == cellOf('0') && cells[2] == cellOf(')'))
        none = true;
    if (!none) return;
    if (scope >= 1) OPT.ALTEXPR = 0;
    if (scope >= 2) OPT.ALTEXPR_U = 0;
}

}  // namespace zolt
