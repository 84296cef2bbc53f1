#include "parser/allocate.h"

#include "core/adtab.h"
#include "core/bits.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "parser/parse.h"
#include "parser/stmtexpr.h"

namespace zolt {

namespace {

constexpr int MSG_ALLOCATE = 459, MSG_NOT_ALLOCATABLE = 525, MSG_DEALLOCATE = 461, MSG_NOT_VARIABLE = 763;

bool validSymbol(int s) { return s >= 1 && s <= SYM_LAST; }

// The object may be allocated: POINTER, or ALLOCATABLE and no component.
bool allocatable(int s) {
    if (!validSymbol(s)) return false;
    if (symBit(2, s, BS2PNTRD)) return true;
    return symBit(2, s, BS2ALLOC) && !(SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0);
}

// The rank of an array's descriptor, -1 when it has none.
int rank(int s) {
    int d = SYM.Ptkd[s];
    if (SYM.St[s] == 7 && SYM.Commn[s] > 0) d = SYM.Commn[s];
    if (d < 1 || d > ADTAB_MAX) return -1;
    return NDIM(d);
}

// Takes ", STAT = v" off the end of the list: v, 0 when there is none, -1
// after its message. badType gives the message of a wrong type.
int statSpecifier(bool deallocate, int message) {
    const int m = TKT.MT;
    if (m <= 6) return 0;
    if (TKT.TKN[m - 4] != NIDENT || TKT.TKN[m - 3] != NEQUAL || TKT.TKN[m - 2] != NIDENT ||
        TKT.TKN[m - 1] != NRPRN || TKT.TKN[m - 5] != NCOMMA)
        return 0;
    const int stat = TKT.TKP[m - 4];
    if (!validSymbol(stat) || symName(stat) != "STAT") return 0;
    const int v = TKT.TKP[m - 2];
    const int t = SYM.Ty[v];
    const bool typeOk = deallocate ? t == TINT : (t == TINT || t == TINT1 || t == TINT2);
    if (!typeOk) {
        MESOUT(MSG_S, message, " ", 0);
        return -1;
    }
    if (symBit(2, v, BS2PRMAT) || SYM.Kd[v] == KCPARM) {
        MESOUT(MSG_S, MSG_NOT_VARIABLE, " ", v);
        return -1;
    }
    setSymBit(3, stat, BS3KYWRD);
    if (!deallocate && TKT.TKN[2] == NIDENT && TKT.TKP[2] == v) {
        MESOUT(MSG_S, message, " ", v);
        return -1;
    }
    // ", STAT = v )" becomes ")".
    TKT.MT = m - 4;
    TKT.TKN[m - 5] = NRPRN;
    TKT.TKP[m - 5] = 0;
    TKT.TKN[m - 4] = NEOL;
    TKT.TKP[m - 4] = 0;
    return v;
}

bool hasComponent() {
    for (int k = 2; k < TKT.MT - 1; ++k)
        if (TKT.TKN[k] == TK_PERCENT || TKT.TKN[k] == TK_COMPSEL) return true;
    return false;
}

// The objects of the list (tokens 2 .. MT-2 in source order); false after
// a message.
bool checkAllocations() {
    const int last = TKT.MT - 2;
    bool atItem = true;
    for (int k = 2; k <= last; ++k) {
        const int t = TKT.TKN[k];
        if (atItem) {
            atItem = false;
            const int s = t == NIDENT ? TKT.TKP[k] : 0;
            if (!allocatable(s)) {
                MESOUT(MSG_S, MSG_NOT_ALLOCATABLE, " ", s != 0 ? s : TKT.TKP[k]);
                return false;
            }
            if (k + 1 <= last && TKT.TKN[k + 1] == NLPRN) {
                int depth = 0, commas = 0, j = k + 1;
                for (; j <= last; ++j) {
                    const int u = TKT.TKN[j];
                    if (u == NLPRN) ++depth;
                    if (u == NRPRN && --depth == 0) break;
                    if (u == NCOMMA && depth == 1) ++commas;
                }
                if (rank(s) != commas + 1) {
                    MESOUT(MSG_S, MSG_ALLOCATE, " ", s);
                    return false;
                }
                k = j;
            }
            continue;
        }
        if (t == NCOMMA) atItem = true;
    }
    return true;
}

// The list is names separated by commas, each allocatable.
bool plainNames() {
    for (int k = 2; k <= TKT.MT - 2; ++k) {
        const bool name = (k % 2) == 0;
        if (name && (TKT.TKN[k] != NIDENT || !allocatable(TKT.TKP[k]))) return false;
        if (!name && TKT.TKN[k] != NCOMMA) return false;
    }
    return (TKT.MT - 2) % 2 == 0;
}

// Converts the list between the parentheses; its id, 0 on an error.
int convertList(bool listContext) {
    RPW.ARRSX = false;
    RPW.LISTMD = listContext;
    RPW.RPMODE = 1;
    int n = TKT.MT - 3;
    int next = 0;
    convertTokens(2, n, next);
    RPW.LISTMD = false;
    if (RUN.GIVEUP) return 0;
    return 1;
}

void appendEntry(int opcode, int v) {
    const int list = enterWorkString();
    if (list < 1) return;
    XILADD(opcode, v, list, 0);
    if (xilSlot(XIL.XILTAL)) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
}

}  // namespace

void PRALC8(int& status) {
    Trace trace{"PRALC8"};
    status = 0;
    LXANLZ(PST.KWOFF + 9);
    if (RUN.GIVEUP) return;
    if (TKT.TKN[1] != NLPRN || TKT.TKN[2] == NRPRN || TKT.MT < 4 || TKT.TKN[TKT.MT - 1] != NRPRN) {
        MESOUT(MSG_S, MSG_ALLOCATE, " ", 0);
        return;
    }
    const int v = statSpecifier(false, MSG_ALLOCATE);
    if (v < 0) return;
    // The objects are checked on the source tokens before the conversion,
    // which would report a shape of another rank as a subscript count.
    if (!hasComponent() && !checkAllocations()) return;
    if (convertList(true) == 0 || RUN.GIVEUP) return;
    appendEntry(XALLC2, v);
}

void PRDEAL(int& status) {
    Trace trace{"PRDEAL"};
    status = 0;
    LXANLZ(PST.KWOFF + 11);
    if (RUN.GIVEUP) return;
    if (TKT.TKN[1] != NLPRN || TKT.TKN[2] == NRPRN || TKT.MT < 4 || TKT.TKN[TKT.MT - 1] != NRPRN) {
        MESOUT(MSG_S, MSG_DEALLOCATE, " ", 0);
        return;
    }
    const int v = statSpecifier(true, MSG_DEALLOCATE);
    if (v < 0) return;
    static TokenTable source;
    source = TKT;
    if (convertList(false) == 0) return;
    static TokenTable converted;
    converted = TKT;
    TKT = source;
    const bool good = plainNames();
    TKT = converted;
    if (!good) {
        MESOUT(MSG_S, MSG_DEALLOCATE, " ", 0);
        return;
    }
    appendEntry(XFREE2, v);
}

}  // namespace zolt
