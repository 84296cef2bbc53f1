#include "expr/rpngen.h"

#include "driver/runstate.h"
#include "expr/rpnbuf.h"
#include "expr/tokens.h"

namespace zolt {

ConversionWords RPW;
ConversionState RPS;

void resetConversionWords() { RPW = ConversionWords{}; }

void resetConversionState() {
    static const ConversionState fresh{};
    RPS = fresh;
}

// Not converted yet: the statement is given up.
void RPNGEN(int START, int& N, int& NEXT) {
    (void)START;
    (void)N;
    NEXT = 0;
    RPNBUF.RT = 0;
    RPNBUF.RPN[1] = NEOL;
    RPNBUF.RPP[1] = 0;
    RPW.UNHAND = true;
    RUN.GIVEUP = true;
}

void RPNGN1(int START, int N, int& NEXT, int MODE) {
    (void)MODE;
    RPNGEN(START, N, NEXT);
}

int UTJOIN(const std::int32_t* A, const std::int32_t* AP, int K, int M, const std::int32_t* B,
           const std::int32_t* BP, int NB, int SKIP) {
    (void)A, (void)AP, (void)K, (void)M, (void)B, (void)BP, (void)NB, (void)SKIP;
    return 0;
}

}  // namespace zolt
