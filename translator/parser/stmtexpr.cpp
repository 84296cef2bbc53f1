#include "parser/stmtexpr.h"

#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "expr/typexp.h"

namespace zolt {

TokenConverter tokenConverter = RPNGEN;

void convertTokens(int first, int& count, int& next) { tokenConverter(first, count, next); }

bool f77Output() { return (OPT.OLDOLDSEL && !OPT.OLDNEWMODE) || OPT.NEWOLDMODE; }
bool fortran90Output() { return OPT.OLDNEWMODE || OPT.NEWNEWMODE; }

int enterWorkString() {
    if (RPNBUF.RT < 1) return 0;
    return EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
}

int convertExpression(int first, int count) {
    if (count < 1) return 0;
    RPW.RPMODE = 1;
    int n = count;
    int next = 0;
    convertTokens(first, n, next);
    if (RUN.GIVEUP) return 0;
    return enterWorkString();
}

int convertCondition() { return convertExpression(1, TKT.MT - 1); }

int workStringType() { return TYPEXP(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP); }

}  // namespace zolt
