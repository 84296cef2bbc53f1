/*
 * Holds the one shared token table and returns it to its empty load state.
 */
#include "core/toktab.h"

namespace zolt {

TokenTable TKT;

void resetTokenTable() {
    static const TokenTable fresh{};
    TKT = fresh;
}

}  // namespace zolt
