/*
 * Holds the one index table and empties it by assigning a default-built one.
 */
#include "core/ixtab.h"

namespace zolt {

IndexTable IXTB;

void resetIndexTable() { IXTB = IndexTable{}; }

}  // namespace zolt
