#include "expr/ctab.h"

namespace zolt {

Cell CTEXT[CTEXT_MAX + 1];
int CT_TRUE = 0, CT_FALSE = 0, CT_BLANK = 0, CT_BLANK2 = 0;

// No constant table yet: nothing can be entered.
void ECTAB(int, int, int& position) { position = -1; }

}  // namespace zolt
