#include "expr/rpnref.h"

#include "driver/runstate.h"
#include "expr/rpngen.h"

namespace zolt {

void FNCREF() {
    RPW.UNHAND = true;
    RUN.GIVEUP = true;
}

void RPNSET() {
    RPW.UNHAND = true;
    RUN.GIVEUP = true;
}

void RPNSTR(int START, int LENGTH, int& NEWLEN) {
    (void)START;
    NEWLEN = LENGTH;
    RPW.UNHAND = true;
    RUN.GIVEUP = true;
}

void RPNSTRSC(int& STATUS, int COUNT, const int* NODES, const int* SYMS, int BASE, int NODCNT) {
    (void)COUNT, (void)NODES, (void)SYMS, (void)BASE, (void)NODCNT;
    STATUS = -3;
}

void RPNDERTY(int ROOT) { (void)ROOT; }

}  // namespace zolt
