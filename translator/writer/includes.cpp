/*
 * Carries INCLUDE lines through to the output. TDYINC handles the begin and end entries of an
 * included file: it copies or forms the INCLUDE line and, when the line is kept, switches off
 * OPT.WRITEOUT and OPT.LISTING until the end entry brings them back from INCSUP. keptIncludeLine
 * and includeSpanEnd only inspect the entry list, formIncludeLine leaves its text in the buffer,
 * and TDINCI writes lines directly for referenced routines.
 */
#include "writer/includes.h"
#include "core/filetab.h"

#include <algorithm>
#include <string>

#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/echo.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/tokens.h"
#include "core/dpwords.h"
#include "core/scope.h"
#include "writer/names.h"
#include "writer/tdybuf.h"

namespace zolt {

// The two saved values mean something only while on is true.
IncludeSuppression INCSUP;

void resetIncludeSuppression() { INCSUP = IncludeSuppression{}; }

namespace {

// The source's INCLUDE line is kept and its statements silenced.
bool keepsInclude() {
    // Asking for the line to be kept is not enough: regenerated declarations, NEWOLDMODE, or
    // F90DECLS together with OLDNEWMODE each overrule it, and the included statements are then
    // written out.
    const bool keep = OPT.KEEPINCLUDE || OPT.TRACEMODE;
    if (!keep) return false;
    if (OPT.F90DECLS && OPT.OLDNEWMODE) return false;
    if (DPW.DCLRGN) return false;
    return !OPT.NEWOLDMODE;
}

}  // namespace

void TDYINC(int I, int opr, int p2, int p3) {
    Trace trace{"TDYINC"};
    if (!xilSlot(I)) return;
    const int ecr = wideHigh(XIL.ECRL[I]), ecl = wideLow(XIL.ECRL[I]);
    if (opr == XINCLD) {
        // p2 has two meanings. With p3 below 1 it is the source line of the INCLUDE; with p3
        // positive it is the length of the file name stored at p3, and the line comes from LIN.
        const int last = p3 < 1 ? p2 : LIN(I);
        const int prev = XIL.LST[I];
        const int first = ecl == 0 ? last : std::max(ecr, xilSlot(prev) ? LIN(prev) : 0);
        if (p3 < 1) {
            if (keepsInclude()) {
                if (first >= 1 && last >= first) EKOCPY(first, last, 0);
                // An INCLUDE nested in a silenced one must not save again, or the saved options
                // would be the switched-off ones.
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
        // These comments are passed on before the options are restored, so they still fall under
        // the suppression.
        if (ecr != 0) TDYXCM(ecr, ecl);
        if (INCSUP.on && keepsInclude()) {
            OPT.WRITEOUT = INCSUP.savedWrite;
            OPT.LISTING = INCSUP.savedListing;
            INCSUP.on = false;
        }
    }
}

// Counts nesting: for begin, begin, end, end the depth runs 1, 2, 1, 0, and the fourth entry is
// returned. XENDTK stops the search.
int includeSpanEnd(int e) {
    if (!xilSlot(e) || XIL.OPR[e] != XINCLD) return 0;
    int depth = 0;
    for (int k = e, guard = 0; xilSlot(k) && guard < XILT_MAX; k = XIL.NXT[k], ++guard) {
        if (XIL.OPR[k] == XINCLD) ++depth;
        else if (XIL.OPR[k] == XNDINC && --depth == 0) return k;
        else if (XIL.OPR[k] == XENDTK) break;
    }
    return 0;
}

namespace {

// Statements an include file kept as its INCLUDE line may hold.
bool includedDeclaration(int op) {
    switch (op) {
        case XINCLD: case XNDINC: case XDTYPE: case XPARAM: case XCOMMN: case XEQUIV: case XDATA: case XDATA2:
        case XDATA3: case XNMLST: case XEXTRN: case XDCL: case XTEXT: case XECHO: case XCMMNT: case XNOOP: case XBDECL:
        case XDECLR:
            return true;
        default: return false;
    }
}

}  // namespace

bool keptIncludeLine(int e) {
    if (OPT.OLDNEWMODE || OPT.COPYTHRU || OPT.TRACEMODE || OPT.FREEIN || OPT.FREEOUT) return false;
    const int end = includeSpanEnd(e);
    if (end == 0 || includeFileNumber(e) == 0) return false;
    // The walk is sure to stop, since includeSpanEnd reached end over the same NXT links. One
    // entry outside the permitted set refuses the whole file.
    for (int k = e; k != end; k = XIL.NXT[k])
        if (!includedDeclaration(XIL.OPR[k])) return false;
    return true;
}

void formIncludeLine(int e) { tdyFormed("INCLUDE '" + fileTableName(includeFileNumber(e)) + "'"); }

void TDINCI() {
    Trace trace{"TDINCI"};
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (s == PSCOPE.CURUNIT) continue;
        const int kd = SYM.Kd[s], st = SYM.St[s];
        // A KSUB symbol qualifies by its kind alone, while a KFUNC symbol must pass three more
        // tests. The exclusions on the next line apply to both.
        const bool routine = kd == KSUB || (kd == KFUNC && st != 4 && !symBit(3, s, BS3DUMAR) && SYM.Globl[s] > 0);
        if (!routine || st == 5 || symBit(1, s, BS1INTRN) || symBit(4, s, BS4HASBODY)) continue;
        // Six blanks put the keyword in column 7, where a fixed-form statement starts.
        const std::string rec = "      " + keywordCase("INCLUDE '") + symName(s) + ".inf'";
        putOutputLine(rec);
    }
}

}  // namespace zolt
