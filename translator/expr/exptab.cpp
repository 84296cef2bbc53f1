/*
 * Answers each addition with id 0 and ignores marks, so a reset has just the two ids to clear.
 */
#include "expr/exptab.h"

namespace zolt {

int EXPTRUE = 0, EXPFALSE = 0;

int EXPADD(int, const int*, const int*) { return 0; }

void EXPMARK(int) {}

void resetExptab() {
    EXPTRUE = 0;
    EXPFALSE = 0;
}

}  // namespace zolt
