/*
 * Holds the stride/offset table and gives a bounds-checked view of an entry, with n = 0 for a bad
 * id.
 */
#include "core/sotbtab.h"

namespace zolt {

Sotb SOTB;

SotbView sotbView(int id) {
    const bool entry = id >= 1 && id <= SOTB_MAX && id <= SOTB.count && SOTB.LEN(id) > 0 &&
                       id + SOTB.LEN(id) <= SOTB.count;
    if (!entry) return {SOTB.TOK, SOTB.PNT, 0};
    return {&SOTB.TOK[id], &SOTB.PNT[id], SOTB.LEN(id)};
}

}  // namespace zolt
