/*
 * Converts runs of the token table through the replaceable tokenConverter and enters the result in
 * the expression table. convertCondition passes the whole statement to convertExpression, which
 * converts it and then calls enterWorkString. enterWorkString and workStringType read whatever the
 * last conversion left in RPNBUF, so they must run before the next one.
 */
#include "parser/stmtexpr.h"

#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "expr/typexp.h"

namespace zolt {

TokenConverter tokenConverter = RPNGEN;

void convertTokens(int first, int& count, int& next) { tokenConverter(first, count, next); }

bool f77Output() { return (OPT.OLDOLDSEL && !OPT.OLDNEWMODE) || OPT.NEWOLDMODE; }

bool f77VectorSubscript(const int* tok, const int* pnt, int len, int k, int depth) {
    if (depth < 1 || tok[k] != NIDENT || !f77Output()) return false;
    // A parenthesis or substring token behind the name means that only part of the array is meant;
    // k < len keeps the look-ahead inside the string.
    if (k < len && (tok[k + 1] == NLPRN || tok[k + 1] == TK_SUBSTR)) return false;
    const int s = pnt[k];
    return s >= 1 && s <= SYM_LAST && SYM.Kd[s] == KARRAY;
}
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

// MT counts the NEOL too: with MT = 6, tokens 1 to 5 are converted.
int convertCondition() { return convertExpression(1, TKT.MT - 1); }

int workStringType() { return TYPEXP(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP); }

}  // namespace zolt
