/*
 * Completes a unit's declarations in three steps: type and ALLOCATABLE statements for symbols
 * still lacking them, the temporaries, then the entry's comments. The statements are assembled one
 * after another in DCLBUF, with symbol bits deciding who appears. The writers are reached through
 * DCLWRT, whose hooks are called unchecked and so must be filled beforehand.
 */
#include "writer/enddecl.h"

#include <string>

#include "core/bits.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/tokens.h"
#include "core/dpwords.h"
#include "core/scope.h"
#include "core/tmpwords.h"
#include "writer/declwriters.h"
#include "writer/declbuf.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

bool isModule(int s) { return s >= 1 && s <= SYM_LAST && SYM.Kd[s] == KMODULE; }

// Symbols of the current scope hide their namesakes of the unit's own
// scope: those are not declared again.
void hideNamesakes() {
    const int block = SYM.CURBLK;
    if (block <= 0) return;
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (!SYINBL(s, block)) continue;
        const int older = SYM.Actv[s];
        // The mark goes on the older symbol, not on s: if symbol 40 of the current block has Actv
        // 12 and Block[12] is 0, symbol 12 is hidden.
        if (older < 2 || older > SYM.SYMCNT || older == s || SYM.Block[older] != 0) continue;
        if (symBit(1, older, BS1MODSY) && !isModule(PSCOPE.CURUNIT)) continue;
        setSymBit(4, older, BS4NODCL);
    }
}

}  // namespace

void TDYDCM(int entry) {
    Trace trace{"TDYDCM"};
    if (!DPW.DCLRGN) {
        DeclBuf& d = DCLBUF;
        dclPut(1, std::string(6, ' '));
        for (int s = 2; s <= SYM.SYMCNT; ++s) clearSymBit(1, s, BS1LDECL);
        hideNamesakes();
        for (int t = 1; t <= 21; ++t) {
            // The pointer goes straight into a std::string, so a type code without a keyword must
            // give an empty text, never null.
            const std::string keyword = DCLWRT.declKeyword(t);
            if (keyword.empty()) continue;
            dclPut(7, keywordCase(keyword) + " ");
            // Set by hand because dclPut moves DCLCNT only when it stood at 7. REAL fills cells 7
            // to 10 and the blank 11, so entities start at 12.
            d.DCLCNT = 8 + static_cast<int>(keyword.size());
            const int start = d.DCLCNT;
            DCLWRT.TMPDIN(t, start, TD_NEEDDCL);
            if (d.DCLCNT > start) {
                // Turns the next free cell into the last cell to write, dropping the final comma
                // and blank: X at 12 leaves DCLCNT at 15, and 12 is written last.
                d.DCLCNT -= 3;
                const bool listing = OPT.LISTING;
                OPT.LISTING = listing && OPT.LISTOUTPUT;
                if (OPT.WRITEOUT) DCRLIN();
                OPT.LISTING = listing;
            }
        }
        // Work arrays the scalariser made ALLOCATABLE.
        dclPut(7, keywordCase("ALLOCATABLE") + " ");
        d.DCLCNT = 19;
        // BS1LDECL was cleared for all symbols before the type loop, so only symbols marked since
        // then qualify here.
        for (int s = 2; s <= SYM.SYMCNT; ++s)
            if (symBit(1, s, BS1LDECL) && symBit(2, s, BS2ALLOC) && symBit(2, s, BS2NDDCL)) DCRENT(s, 1);
        if (d.DCLCNT > 19) {
            d.DCLCNT -= 3;
            const bool listing = OPT.LISTING;
            OPT.LISTING = listing && OPT.LISTOUTPUT;
            if (OPT.WRITEOUT) DCRLIN();
            OPT.LISTING = listing;
        }
        d.DCLCNT = 7;
    }
    if ((OPT.LISTOUTPUT || OPT.WRITEOUT) && !WTW.NOTEMPS) {
        // Declarations written from their entries or copied (not
        // regenerated) declare the allocatable temporaries here.
        if (DCLWRT.allocatableTemporaries() && OPT.OLDNEWMODE && (!OPT.F90DECLS || !DPW.DCLRGN)) {
            DCLWRT.TMPD8X();
            DCLWRT.DCLIDO();  // the generated variables are declared all the same
        } else {
            DCLWRT.TMPA90();
        }
    }
    if (entry >= 1 && entry <= XILT_MAX && (XIL.ECRL[entry] != 0 || XIL.ICRS[entry] != 0)) {
        TDYBUF.LINCNT = 0;
        TDYPUT(wideHigh(XIL.ECRL[entry]), wideLow(XIL.ECRL[entry]), wideHigh(XIL.ICRS[entry]),
               wideLow(XIL.ICRS[entry]));
    }
}

}  // namespace zolt
