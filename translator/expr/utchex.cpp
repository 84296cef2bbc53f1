#include "expr/utchex.h"

#include "core/trace.h"

namespace zolt {

void UTCHEX(int, int, ExprVisitor, int*, int& status) {
    Trace trace{"UTCHEX", TraceClass::Major};
    status = 0;
}

int EXAMXP(int expr, int&, int*) {
    Trace trace{"EXAMXP"};
    return expr;
}

void NEWEXP() {
    Trace trace{"NEWEXP"};
    int args[UTCHEX_ARGS + 1] = {};
    int status = 0;
    UTCHEX(1, 0, EXAMXP, args, status);
}

}  // namespace zolt
