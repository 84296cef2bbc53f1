#include "modernise/dummyintent.h"

#include "core/bbtab.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "flow/flowquery.h"

namespace zolt {

int dummyIntent(int d, bool returnCode) {
    Trace trace{"dummyIntent"};
    if (d < 2 || d > SYM.SYMCNT || SYM.Kd[d] == KFUNC || SYM.St[d] == 6) return INTENT_NONE;
    // Without a flow graph the chains may be partial: nothing is claimed.
    if (FLW.BBCNT <= 0 && !symBit(1, d, BS1IN) && !symBit(1, d, BS1OUT)) return INTENT_NONE;
    int used = 0, defined = 0, passed = 0;
    UTHREF(d, used, defined, passed);
    bool read = used != 0, written = defined != 0 || returnCode, pointer = passed != 0;
    const bool givenIn = symBit(1, d, BS1IN), givenOut = symBit(1, d, BS1OUT);
    if (givenIn || givenOut) {
        pointer = false;
        read = read || givenIn;
        written = written || givenOut;
    }
    if (pointer || (!read && !written)) return INTENT_NONE;
    if (read && written && !symBit(1, d, BS1DIMSN) && !givenIn && GFDED2(1, d, 0)) read = false;
    // The value the dummy came in with may still reach the caller: OUT
    // would let it be lost.
    if (!read && written && !givenOut && !GFENTRYDEAD(d)) read = true;
    return read && written ? INTENT_IS_INOUT : read ? INTENT_IS_IN : INTENT_IS_OUT;
}

}  // namespace zolt
