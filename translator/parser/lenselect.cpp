/*
 * Turns a length selector in the token table into one number whose sign tells its kind. Constants
 * and named constants are taken directly. A parenthesised expression is evaluated first, and
 * stored in SFTB only when that yields no constant.
 */
#include "parser/lenselect.h"

#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/evcexp.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/declctx.h"
#include "parser/selectlex.h"

namespace zolt {

namespace {

// Positions outside the table read as NEOL, so looking ahead needs no bounds test.
int tkn(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; }
int tkp(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKP[k] : 0; }

// An INTEGER constant followed by a token that may follow a length.
bool lengthConstant(int c, int next) {
    if (c <= 0 || !ctInRange(c) || ctType(c) != TINT) return false;
    return next == NEQUAL || next == NDIVID || next == NLPRN || next == NCOMMA || next == NEOL;
}

}  // namespace

void GETLEN(int position, int& length, int& count) {
    Trace trace{"GETLEN"};
    count = -1;
    length = 0;
    const int t = position + 1;
    if (tkn(t) == NCONST) {
        if (lengthConstant(tkp(t), tkn(t + 1))) {
            length = tkp(t);
            count = 2;
        }
        return;
    }
    if (tkn(t) == NIDENT) {
        const int s = tkp(t);
        if (s >= 1 && s <= SYM_LAST && SYM.Kd[s] == KCPARM && SYM.Ptkd[s] > 0) {
            if (lengthConstant(SYM.Ptkd[s], tkn(t + 1))) {
                length = SYM.Ptkd[s];
                count = 2;
            }
            return;
        }
    } else if (tkn(t) == NLPRN) {
        if (tkn(t + 1) == NTIMES && tkn(t + 2) == NRPRN) {
            length = LEN_ASSUMED;
            count = 4;
            return;
        }
        int close = t, depth = 0;
        for (; tkn(close) != NEOL; ++close) {
            if (tkn(close) == NLPRN) ++depth;
            if (tkn(close) == NRPRN && --depth == 0) break;
        }
        const int used = close - t - 1;
        if (tkn(close) == NRPRN && used >= 1) {
            // The "*" and both parentheses are added: *(N+1) has 3 inner tokens, so count is 6.
            count = used + 3;
            // Restored so that a failed evaluation does not leave the flag changed before
            // conversion is tried.
            const bool giveUp = RUN.GIVEUP;
            const int value = evaluateTokens(t + 1, close - 1);
            RUN.GIVEUP = giveUp;
            if (value > 0) {
                length = value;
            } else if (convertTokens(t + 1, close - 1, 0)) {
                const int p = SFTADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
                if (p > 0) length = -p;
            }
        }
    }
    // Without VENDOREXT, a result that is not a constant goes on to automaticRefused, which
    // decides whether message 697 is given.
    if (OPT.VENDOREXT || (length > 0 && length != LEN_ASSUMED)) return;
    if (automaticRefused()) MESOUT(MSG_S, 697, " ", 0);
}

}  // namespace zolt
