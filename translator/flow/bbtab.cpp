/*
 * Holds the unit's basic block table, clears it between units and prints it to the listing. The
 * clearing relies on the counts of entries made, so code that fills the columns must keep them
 * current. The dump follows each block's predecessor chain through PRDBLK and PNEXT.
 */
#include "flow/bbtab.h"

#include <algorithm>
#include <string>

#include "core/colclear.h"
#include "core/dumpform.h"

namespace zolt {

BbTab BBT;

void resetBbTab() {
    static const BbTab fresh{};
    BBT = fresh;
}

void clearBbTabUnit() {
    // No block or predecessor entry made since the last clear: the columns
    // are clear already (mark -1: checking builds look at them).
    const int made = std::max({BBT.high, BBT.predCount, FLW.BBCNT});
    const int high = made == 0 ? -1 : made;
    for (auto* column : {&BBT.NPRED, &BBT.UDPNT, &BBT.NUD, &BBT.XTRNL, &BBT.LSCSR, &BBT.RSCSR, &BBT.SEQBG,
                         &BBT.SEQED, &BBT.FIRST, &BBT.LAST})
        clearUnitFront(*column, high);
    clearUnitFront(BBT.REACHED, high);
    clearUnitFront(BBT.PRDBLK, high);
    clearUnitFront(BBT.PNEXT, high);
    // The counts go back to zero only after the columns are cleared, since the extent cleared was
    // taken from them.
    BBT.predCount = 0;
    BBT.high = 0;
    BBT.seqedRising = false;
}


// The basic block table with each block's predecessors, then the
// predecessor list itself.
void GFDUMP() {
    newPageIf(LST.LSTLIN + 10 > OPT.PAGE);
    LST.LSTLIN += 5;
    dumpLine("");
    dumpLine(" +++ BASIC BLOCK TABLE +++ ");
    dumpLine("");
    dumpLine("  BLOCK  SEQBG  SEQED  UDPNT    NUD  LSCSR  RSCSR  XTRNL  NPRED  PREDECESSORS ");
    for (int b = 1; b <= FLW.BBCNT && b <= BBTAB_MAX; ++b) {
        dumpEntry(1);
        FmtValues v{b, BBT.SEQBG[b], BBT.SEQED[b], BBT.UDPNT[b], BBT.NUD[b], BBT.LSCSR[b], BBT.RSCSR[b],
                    BBT.XTRNL[b], BBT.NPRED[b]};
        std::string layout = "(9I7";
        if (BBT.NPRED[b] > 0) {
            int shown = 0;
            // Entry b heads block b's own chain, so the walk starts at p = b. At most ten
            // predecessors are printed; three give the layout (9I7, 2X, 3I6).
            for (int p = b, g = 0; p != 0 && g <= PRED_MAX && shown < 10; p = BBT.PNEXT[p], ++g, ++shown)
                v.emplace_back(BBT.PRDBLK[p]);
            layout += ", 2X, " + std::to_string(shown) + "I6";
        }
        dumpFmt(layout + ")", v);
    }
    newPageIf(LST.LSTLIN + 10 > OPT.PAGE);
    LST.LSTLIN += 3;
    dumpLine("");
    dumpLine("       N  PRDBLK    NEXT ");
    dumpLine("");
    // Without blocks no entry is printed, even if predCount is not zero.
    for (int p = 1; p <= BBT.predCount && p <= PRED_MAX && FLW.BBCNT > 0; ++p) {
        dumpEntry(1);
        dumpFmt("(3I8)", {p, BBT.PRDBLK[p], BBT.PNEXT[p]});
    }
}

}  // namespace zolt
