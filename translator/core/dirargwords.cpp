/*
 * Owns the directive-argument tables; a unit start zeroes counts, leaving old entries.
 */
#include "core/dirargwords.h"

namespace zolt {

DirectiveArgs DARG;

void resetDirectiveArgs() { DARG = DirectiveArgs{}; }

void startUnitDirectiveArgs() {
    DARG.RELCNT = 0;
    DARG.ELMCNT = 0;
}

}  // namespace zolt
