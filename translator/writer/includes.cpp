#include "writer/includes.h"

#include <algorithm>
#include <string>

#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "driver/echo.h"
#include "driver/options.h"
#include "driver/outfiles.h"
#include "expr/tokens.h"
#include "modernise/declpart.h"
#include "parser/scope.h"
#include "writer/names.h"
#include "writer/tdybuf.h"

namespace zolt {

IncludeSuppression INCSUP;

void resetIncludeSuppression() { INCSUP = IncludeSuppression{}; }

namespace {

// The source's INCLUDE line is kept and its statements silenced.
bool keepsInclude() {
    const bool keep = OPT.OPTON_H || OPT.TRACEMODE;
    if (!keep) return false;
    if (OPT.F90_D && OPT.OLDNEWMODE) return false;
    if (DPW.DCLRGN) return false;
    return !OPT.NEWOLDMODE;
}

}  // namespace

void TDYINC(int I, int opr, int p2, int p3) {
    Trace trace{"TDYINC"};
    if (!xilSlot(I)) return;
    const int ecr = highHalf(XIL.ECRL[I]), ecl = lowHalf(XIL.ECRL[I]);
    if (opr == XINCLD) {
        const int last = p3 < 1 ? p2 : LIN(I);
        const int prev = XIL.LST[I];
        const int first = ecl == 0 ? last : std::max(ecr, xilSlot(prev) ? LIN(prev) : 0);
        if (p3 < 1) {
            if (keepsInclude()) {
                if (first >= 1 && last >= first) EKOCPY(first, last, 0);
                if (!INCSUP.on) {
                    INCSUP.on = true;
                    INCSUP.savedWrite = OPT.WRITEOUT;
                    INCSUP.savedListing = OPT.LISTING;
                    OPT.WRITEOUT = false;
                    OPT.LISTING = false;
                }
            } else if (ecl != 0 && first >= 1 && last - 1 >= first) {
                EKOCPY(first, last - 1, 0);
            }
        } else {
            if (ecl != 0 && first >= 1 && last - 1 >= first) EKOCPY(first, last - 1, 0);
            std::string name;
            SYMXGET(p3, p2, name);
            tdyFormed(keywordCase("INCLUDE '") + name.substr(0, static_cast<std::size_t>(std::max(p2, 0))) + "'");
            TDYPUT(0, 0, 0, 0);
        }
    } else if (opr == XNDINC) {
        if (ecr != 0) TDYXCM(ecr, ecl);
        if (INCSUP.on && keepsInclude()) {
            OPT.WRITEOUT = INCSUP.savedWrite;
            OPT.LISTING = INCSUP.savedListing;
            INCSUP.on = false;
        }
    }
}

void TDINCI() {
    Trace trace{"TDINCI"};
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (s == PSCOPE.CURUNIT) continue;
        const int kd = SYM.Kd[s], st = SYM.St[s];
        const bool routine = kd == KSUB || (kd == KFUNC && st != 4 && !symBit(3, s, BS3DUMAR) && SYM.Globl[s] > 0);
        if (!routine || st == 5 || symBit(1, s, BS1INTRN) || symBit(4, s, 10)) continue;
        const std::string rec = "      " + keywordCase("INCLUDE '") + symName(s) + ".inf'";
        putOutputLine(rec);
    }
}

}  // namespace zolt
