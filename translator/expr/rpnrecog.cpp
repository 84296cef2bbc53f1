#include "expr/rpnrecog.h"

#include "driver/runstate.h"
#include "expr/rpngen.h"

namespace zolt {

bool RPCMPX(int& POS, int& DEPTH, int& OPDEPTH) {
    (void)POS, (void)DEPTH, (void)OPDEPTH;
    return false;
}

void RPPARM(int CODE, int S, int& STATUS) {
    (void)CODE, (void)S;
    STATUS = RPPARM_KEPT;
}

void RPTYPE(int CODE, int S) {
    (void)CODE, (void)S;
    RPW.UNHAND = true;
}

void RCOLON(int POS, int START, int& END, int LEVEL, bool& WHOLE, int& N, int& STATUS) {
    (void)POS, (void)START, (void)END, (void)LEVEL, (void)WHOLE, (void)N;
    STATUS = 1;
}

bool F90ACLN(std::int32_t* TOK, std::int32_t* PNT, int& N, int CAP) {
    (void)TOK, (void)PNT, (void)N, (void)CAP;
    return false;
}

int F90COLON(int S, std::int32_t* TOK, std::int32_t* PNT, int& N, int CAP) {
    (void)S, (void)TOK, (void)PNT, (void)CAP;
    N = 0;
    return -1;
}

void RPCHEK() { RUN.GIVEUP = true; }

void RPIDSY() { RUN.GIVEUP = true; }

}  // namespace zolt
