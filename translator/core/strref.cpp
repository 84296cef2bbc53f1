/*
 * Holds the structure-reference words and resets them to their defaults.
 */
#include "core/strref.h"

namespace zolt {

StructRefWords SREF;

void resetStructRefWords() { SREF = StructRefWords{}; }

}  // namespace zolt
