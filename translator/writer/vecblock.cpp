/*
 * Holds the loop state shared by the writers; resetting restores its defaults.
 */
#include "writer/vecblock.h"

namespace zolt {

VecBlockState VBS;

void resetVecBlockState() { VBS = VecBlockState{}; }

}  // namespace zolt
