#include "expr/expcln.h"

namespace zolt {

CleanWords CLW;

void resetCleanWords() { CLW = CleanWords{}; }

void EXPCLN(int*, int*, int&, int) { CLW.changedAtAll = false; }

}  // namespace zolt
