#include "modernise/tmpdecl.h"

#include <algorithm>
#include <string>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/tokens.h"
#include "core/scope.h"
#include "writer/declbuf.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

bool b1(int s, int b) { return symBit(1, s, b); }
bool b2(int s, int b) { return symBit(2, s, b); }
bool b3(int s, int b) { return symBit(3, s, b); }
bool b4(int s, int b) { return symBit(4, s, b); }

bool moduleUnit() {
    const int u = PSCOPE.CURUNIT;
    return u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE;
}

// The type a symbol is listed under; 0 when it is not listed at all.
int listedType(int s) {
    const int ty = SYM.Ty[s];
    if (SYM.Strcr[s] == 0) return ty;
    if (ty != TDERIV) return 0;
    const int u = SYM.Strcu[s];
    const bool pointerType = u >= 1 && u <= SYM_LAST && b2(u, BS2PNTRD);
    return b2(s, BS2NDDCL) || pointerType ? TINT : TDERIV;
}

bool skipped(int s, int k) {
    if (b1(s, BS1NOTHR)) return true;
    if (SYM.CHKSYM > 0 && s > SYM.CHKSYM && !b2(s, BS2NDDCL)) return true;
    const int older = SYM.Actv[s];
    if (older >= 1 && older <= SYM_LAST && older != s && SYINBL(s, SYM.Block[older])) return true;
    if (b1(s, BS1COMNM) && SYM.St[s] != 2) return true;
    if (b2(s, BS2PNTRD) && SYM.Intvl[s] <= 0 && !(b2(s, BS2RCURM) && !b4(s, BS4F77PTR16))) return true;
    if (b3(s, BS3INTFC) && b2(s, BS2PNTRD) && SYM.Intvl[s] > 0) return true;
    if (b1(s, BS1INF90)) return true;
    const bool inCurrent = SYINBL(s, SYM.CURBLK);
    if (moduleUnit()) {
        const bool marked = b4(s, BS4ZLTID) || b4(s, BS4DECLD19) || b4(s, BS4PADIM18) || b2(s, BS2DERID);
        if (!inCurrent && (SYM.Block[s] != 0 || !marked)) return true;
    } else if (SYM.Block[s] != 0 && !inCurrent) {
        return true;
    }
    if (b1(s, BS1MODSY) && !b2(s, BS2DERID)) return true;
    if (b1(s, BS1DCLRD)) return true;
    const int kd = SYM.Kd[s];
    if (kd == KSUB || kd == KPROG || (kd == KCPARM && b2(s, BS2TPARM))) return true;
    if (b2(s, BS2DERID)) return true;
    return listedType(s) != k;
}

bool selects(int s, int c) {
    const int kd = SYM.Kd[s], st = SYM.St[s];
    const bool dummy = st == 4 || b3(s, BS3DUMAR);
    switch (c) {
        case TD_NEEDDCL: return b2(s, BS2NDDCL) && !b4(s, BS4NODCL);
        case TD_LOCAL: {
            if (!(st == 10 || st == 3 || st == 1 || (st == 7 && b2(s, BS2UNTYP)))) return false;
            if (b2(s, BS2PNTRD) || SYM.Strcr[s] != 0 || b1(s, BS1SBNTR)) return false;
            const int u = SYM.Strcu[s];
            if (u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KSTRUC) return false;
            return kd == KSCA || kd == KARRAY || kd == KCII || kd == KPRPSC || kd == KUNITNAME;
        }
        case TD_PARAM: return kd == KCPARM && !b1(s, BS1CMPRM);
        case TD_DUMMY: return (kd == KSCA || kd == KFUNC) && dummy;
        case TD_EXTFN:
            return !b1(s, BS1INTRN) && !b2(s, BS2BADSF) && !b3(s, BS3DUMAR) && st != 5 && kd == KFUNC && st != 4;
        case TD_STMFN: return kd == KSTMFN || b2(s, BS2BADSF);
        case TD_DUMMYARR: return kd == KARRAY && dummy;
        case TD_DIMPARM: return kd == KCPARM && b1(s, BS1DIMSN);
        default: return false;
    }
}

// Drops the trailing ", ": DCLCNT then names the last cell to write.
void dropSeparator() { DCLBUF.DCLCNT = std::max(1, DCLBUF.DCLCNT - 3); }

void writeBuffer() {
    if (OPT.WRITEOUT) DCRLIN();
}

}  // namespace

const char* declKeyword(int t) {
    static const char* const words[22] = {"",          "INTEGER",       "REAL",      "DOUBLEPRECISION", "LOGICAL",
                                          "INTEGER",   "CHARACTER",     "LOGICAL",   "COMPLEX",         "REAL",
                                          "LOGICAL*2", "REAL*16",       "LOGICAL*1", "BYTE",            "INTEGER*2",
                                          "DOUBLECOMPLEX", "BYTE",      "",          "INTEGER*1",       "INTEGER*8",
                                          "COMPLEX*8", ""};
    return t >= 1 && t <= 21 ? words[t] : "";
}

void TMPDIN(int k, int restart, int c) {
    Trace trace{"TMPDIN"};
    if (c < 1) {
        MESOUT(MSG_W, 41, "TMPDIN-FLAG", -1);
        return;
    }
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            if ((SYM.Kd[s] == KARRAY) != (sweep == 1)) continue;
            if (skipped(s, k) || !selects(s, c)) continue;
            DCRENT(s, 0);
            setSymBit(1, s, BS1LDECL);
            if (DCLBUF.DCLCNT > DCLBUF.DCLCAP - 1000) {
                dropSeparator();
                writeBuffer();
                DCLBUF.DCLCNT = restart;
            }
        }
    }
}

void TMPA90() {
    Trace trace{"TMPA90"};
    // Temporaries are declared only by the full declaration writer so far.
    if (TMPTAB.acount > 0 || TMPTAB.scount > 0) MESOUT(MSG_W, 41, "TMPA90-TEMPS", -1);
    DCLIDO();
    dclPut(1, std::string(6, ' '));
    DCLBUF.DCLCNT = 7;
}

void TMPD8X() {
    Trace trace{"TMPD8X"};
    if (TMPTAB.acount > 0 || TMPTAB.scount > 0) MESOUT(MSG_W, 41, "TMPD8X-TEMPS", -1);
}

void DCLIDO() {
    Trace trace{"DCLIDO"};
    // A changed layout: DCRGEN declared them with the rest.
    if (OPT.MEMOPT_U) return;
    DeclBuf& d = DCLBUF;
    dclPut(1, std::string(6, ' '));
    d.DCLCNT = 7;
    for (int s = 2; s <= SYM.SYMCNT; ++s) clearSymBit(1, s, BS1SCRTH);
    const bool listing = OPT.LISTING;
    // One statement of keyword per chosen symbol; pick says whether a symbol
    // is listed and marks it.
    auto statement = [&](const std::string& keyword, auto pick) {
        dclPut(7, keyword + " ");
        d.DCLCNT = 7 + static_cast<int>(keyword.size()) + 1;
        const int start = d.DCLCNT;
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            if (!pick(s)) continue;
            DCRENT(s, 0);
            if (d.DCLCNT > d.DCLCAP - 1000) {
                dropSeparator();
                writeBuffer();
                d.DCLCNT = start;
            }
        }
        if (d.DCLCNT > start) {
            dropSeparator();
            OPT.LISTING = listing && OPT.LSTON_D;
            writeBuffer();
            OPT.LISTING = listing;
        }
        d.DCLCNT = 7;
    };
    for (int t = 1; t <= 21; ++t) {
        if (NIDC.NIDCNT[t] == 0 || *declKeyword(t) == '\0') continue;
        statement(keywordCase(declKeyword(t)), [t](int s) {
            if (SYM.Ty[s] != t || !b1(s, BS1INF90)) return false;
            if (SYM.Block[s] != 0 && !SYINBL(s, 0)) return false;
            if (b1(s, BS1DCLRD) || b1(s, BS1MODSY) || !b2(s, BS2NDDCL)) return false;
            setSymBit(1, s, BS1DCLRD);
            setSymBit(1, s, BS1SCRTH);
            return true;
        });
    }
    if (moduleUnit() && !OPT.NEWOLDMODE) {
        statement(keywordCase("PRIVATE"), [](int s) {
            if (!b1(s, BS1SCRTH)) return false;
            clearSymBit(1, s, BS1SCRTH);
            return true;
        });
    }
}

}  // namespace zolt
