/*
 * Stores the initial value of one declared entity and tells the caller where the token list goes
 * on. ESPINIT looks at the token at the given position and hands an equals sign to equalsValue and
 * a slash to slashValues; both fill SYM.Intvl and end in finish. Intvl is positive for a single
 * constant, negative for a token list kept by SFTADD, and 0 when SFTADD returns no index.
 */
#include "parser/initvalue.h"

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "driver/lexer.h"
#include "expr/ctab.h"
#include "expr/evcexp.h"
#include "expr/rpnbuf.h"
#include "expr/sftb.h"
#include "expr/tokens.h"
#include "parser/attrspec.h"
#include "parser/entitylist.h"
#include "parser/selectlex.h"

namespace zolt {

namespace {

constexpr int ST_COMMON = 2, ST_SAVED = 3;

// Positions outside 1..MT read as NEOL, so the scans below stop at the end of the statement
// without a bound of their own.
int tkn(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; }

void finish(int s) {
    if (SYM.Intvl[s] != 0) SYM.Args[s] = static_cast<std::int16_t>(XIL.CURLIN);
    if (SYM.Ptkd[s] == 0) SYM.Ptkd[s] = static_cast<std::int16_t>(SYM.Intvl[s]);
    if (!SATTR.PARAMETER && SYM.St[s] != ST_COMMON) SYM.St[s] = ST_SAVED;
}

void equalsValue(int s, int position, int& next) {
    int k = position + 1, depth = 0;
    for (; tkn(k) != NEOL; ++k) {
        const int t = tkn(k);
        // Only a comma at depth 0 ends the value: in "= (1,2), B" the first comma is at depth 1
        // and the scan stops at the one before B.
        if (t == NLPRN || t == TK_LCONS) ++depth;
        if (t == NRPRN || t == TK_RCONS) --depth;
        if (t == NCOMMA && depth == 0) break;
    }
    const int first = position + 1, last = k - 1;
    if (last < first || !convertTokens(first, last, 0)) {
        if (last < first) MESOUT(MSG_S, 32, " ", s);
        next = -1;
        return;
    }
    int value = 0;
    if (RPNBUF.RT == 1 && RPNBUF.RPN[1] == NCONST) {
        value = RPNBUF.RPP[1];
    } else {
        const int p = SFTADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
        value = p > 0 ? -p : 0;
    }
    SYM.Intvl[s] = value;
    if (SATTR.PARAMETER) {
        int c = 0, mode = EVC_RPN;
        EVCEXP(RPNBUF.RPN, RPNBUF.RPP, 1, c, mode);
        // A scalar named constant takes the evaluated constant c only if its base type matches the
        // entity's; otherwise Ptkd gets the same value as Intvl.
        const bool same = mode > 0 && c > 0 && baseType(ctType(c)) == baseType(SYM.Ty[s]);
        if (SYM.Kd[s] != KARRAY) SYM.Ptkd[s] = static_cast<std::int16_t>(same ? c : value);
        setSymBit(1, s, BS1NOSPC);
        setSymBit(2, s, BS2PRMAT);
    }
    finish(s);
    next = k;
}

void slashValues(int s, int position, int& next) {
    int k = position + 1, depth = 0;
    for (; tkn(k) != NEOL; ++k) {
        if (tkn(k) == NLPRN) ++depth;
        if (tkn(k) == NRPRN) --depth;
        if (tkn(k) == NDIVID && depth == 0) break;
    }
    if (tkn(k) != NDIVID) {
        MESOUT(MSG_S, 32, " ", s);
        next = -1;
        return;
    }
    setSymBit(1, s, BS1DATA);
    ENTW.OLDVAL = true;
    const int count = k - position - 1;
    if (count == 1 && tkn(position + 1) == NCONST) {
        SYM.Intvl[s] = TKT.TKP[position + 1];
    } else if (count >= 1) {
        // SFTADD reads from index 1, so the shift by position makes the first token after the
        // slash element 1.
        const int p = SFTADD(count, TKT.TKN + position, TKT.TKP + position);
        SYM.Intvl[s] = p > 0 ? -p : 0;
    }
    finish(s);
    if (tkn(k + 1) != NCOMMA && tkn(k + 1) != NEOL) {
        MESOUT(MSG_S, 32, " ", s);
        next = -1;
        return;
    }
    next = k + 1;
}

}  // namespace

void ESPINIT(int symbol, int position, int& next) {
    Trace trace{"ESPINIT"};
    next = -1;
    if (symbol < 1 || symbol > SYM_LAST) return;
    if (tkn(position) == NEQUAL) equalsValue(symbol, position, next);
    else if (tkn(position) == NDIVID) slashValues(symbol, position, next);
}

}  // namespace zolt
