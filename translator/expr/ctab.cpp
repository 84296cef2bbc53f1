#include "expr/ctab.h"

namespace zolt {

// No constant table yet: nothing can be entered.
void ECTAB(int, int, int& position) { position = -1; }

}  // namespace zolt
