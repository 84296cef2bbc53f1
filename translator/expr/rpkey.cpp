#include "expr/rpkey.h"

#include "expr/rpngen.h"

namespace zolt {

void RP8XKY(int PREVTOK, int FIRSTPTR, int LEVEL) { (void)PREVTOK, (void)FIRSTPTR, (void)LEVEL; }

void RPKYC0() { RPW.UNHAND = true; }
void RPNARG() { RPW.UNHAND = true; }
void RPKYC1() { RPW.UNHAND = true; }
void RPKYC2() { RPW.UNHAND = true; }

}  // namespace zolt
