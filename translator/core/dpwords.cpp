/*
 * Defines the declaration-part words and restores their default values.
 */
#include "core/dpwords.h"

namespace zolt {

DeclPartWords DPW;

void resetDeclPartWords() { DPW = DeclPartWords{}; }

}  // namespace zolt
