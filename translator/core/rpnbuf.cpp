/*
 * Holds the shared work string; a reset copies a constant empty record over it.
 */
#include "core/rpnbuf.h"

namespace zolt {

RpnBuffer RPNBUF;

void resetRpnBuffer() {
    static const RpnBuffer fresh{};
    RPNBUF = fresh;
}

}  // namespace zolt
