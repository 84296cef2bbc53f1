#include "parser/declleast.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/adtab.h"
#include "core/cells.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "driver/lexer.h"
#include "driver/options.h"
#include "driver/srcread.h"
#include "driver/stmtbuf.h"
#include "expr/ctab.h"
#include "expr/rpngen.h"
#include "expr/tokens.h"
#include "parser/dclpsr.h"
#include "parser/attrspec.h"
#include "parser/declmarks.h"
#include "parser/fndtyp.h"
#include "parser/lexctx.h"
#include "parser/typespec.h"
#include "parser/stmtchars.h"
#include "parser/unitflags.h"

namespace zolt {

int PRCMARK = 0;

void clearDeclStatementWords() {
    clearStatementAttributes();
    clearTypeSpecMarks();
}

namespace {

// The array declarator at token position of the token table for sym: the
// name becomes an array of that rank with bounds not known yet. The tokens
// it takes, 0 when the parenthesis is not closed.
int arrayOfRank(int sym, int position) {
    int depth = 0, rank = 1;
    for (int k = position; k < TKT.MT; ++k) {
        if (TKT.TKN[k] == NLPRN) ++depth;
        if (TKT.TKN[k] == NCOMMA && depth == 1) ++rank;
        if (TKT.TKN[k] == NRPRN && --depth == 0) {
            if (sym >= 2 && sym <= SYM_LAST && (SYM.Kd[sym] == KSCA || SYM.Kd[sym] == KARRAY)) {
                SYM.Kd[sym] = KARRAY;
                if (SYM.Ptkd[sym] == 0 && rank <= ARRAY_RANK_MAX) {
                    std::int32_t none[ARRAY_RANK_MAX + 2] = {}, lower[ARRAY_RANK_MAX + 2] = {},
                                 upper[ARRAY_RANK_MAX + 2] = {}, span[ARRAY_RANK_MAX + 2] = {};
                    SYM.Ptkd[sym] = static_cast<std::int16_t>(ADDARR(rank, none, lower, upper, span));
                }
            }
            return k - position + 1;
        }
    }
    return 0;
}

}  // namespace

void ECPARM() {
    Trace trace{"ECPARM"};
    LEXC.PARMST = true;
    {
        ReferenceLexing refs;
        LXANLZ(10);
    }
    LEXC.PARMST = false;
    int depth = 0;
    for (int k = 1; k < TKT.MT; ++k) {
        const int tok = TKT.TKN[k];
        if (tok == NLPRN) ++depth;
        if (tok == NRPRN) --depth;
        if (tok == NIDENT && depth <= 1 && TKT.TKN[k + 1] == NEQUAL && (k == 1 || TKT.TKN[k - 1] != NEQUAL)) {
            const int s = TKT.TKP[k];
            if (s >= 2 && s <= SYM_LAST && (k == 1 || TKT.TKN[k - 1] == NLPRN || TKT.TKN[k - 1] == NCOMMA)) {
                SYM.Kd[s] = KCPARM;
                setSymBit(1, s, BS1NOSPC);
            }
        }
    }
    ADDDCL();
}

void ECOMMN(int mode) {
    Trace trace{"ECOMMN"};
    if (mode == 0) {
        LEXC.SLASHNM = true;
        {
            ReferenceLexing refs;
            LXANLZ(7);
        }
        LEXC.SLASHNM = false;
        int depth = 0;
        for (int k = 1; k < TKT.MT; ++k) {
            if (TKT.TKN[k] == NLPRN) ++depth;
            if (TKT.TKN[k] == NRPRN) --depth;
            const int s = TKT.TKP[k];
            if (TKT.TKN[k] != NIDENT || depth != 0 || s < 2 || s > SYM_LAST || SYM.Kd[s] == KCOMMN) continue;
            SYM.St[s] = 2;
            if (TKT.TKN[k + 1] == NLPRN) arrayOfRank(s, k + 1);
        }
    }
    ADDDCL();
}

void EEQVS() { Trace trace{"EEQVS"}; }
void ESTRUC() { ADDDCL(); }
void EENDST() { ADDDCL(); }
void PRENDSTR() { ADDDCL(); }
void F90IMPDT(int, int) { Trace trace{"F90IMPDT"}; }




int CHKINITX(int symbol, const int* tokens, const int* pointers, int count, int mode) {
    if (mode == 2) {
        for (int k = 1; k <= count; ++k) {
            const int s = pointers[k];
            if (tokens[k] == NIDENT && s >= 2 && s <= SYM_LAST && SYM.Kd[s] != KCPARM && !symBit(2, s, BS2PRMAT)) {
                MESOUT(MSG_S, 682, " ", 0);
                return -4;
            }
        }
        return 0;
    }
    const int s = symbol < 0 ? -symbol : symbol;
    if (s < 2 || s > SYM_LAST) return 0;
    if (SYM.St[s] == 2 && !PUF.BLKDATA && RPW.DATAMD && !OPT.F90_Z) {
        MESOUT(MSG_S, 703, " ", s);
        return -4;
    }
    if (SYM.St[s] == 4 || symBit(2, s, BS2ALLOC) || symBit(2, s, BS2PNTRD)) {
        MESOUT(MSG_S, 595, " ", s);
        return -4;
    }
    return 0;
}

}  // namespace zolt
