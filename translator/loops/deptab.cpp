/*
 * Owns the scalar dependence table and the dependence links, empties them between loops and prints
 * them into the listing. A loop start wipes only the entry marks of the symbols and drops both
 * counts, leaving old entries in place. The high marks remember how far those entries reach, so
 * that the full reset can clear them later.
 */
#include "loops/deptab.h"

#include <algorithm>
#include <string>

#include "core/colclear.h"
#include "core/dumpform.h"
#include "core/dumps.h"
#include "core/options.h"

namespace zolt {

ScalarDepTable DSTB;
DepLinks DDL;

void resetScalarDeps() {
    // Entries and links only up to their marks; entry marks only for the
    // symbols made since the symbol table's last whole reset.
    const int entries = std::max(DSTB.high, DSTB.NUMB);
    for (auto* column : {&DSTB.BASE, &DSTB.LHS, &DSTB.RHS, &DSTB.FLG}) clearUnitFront(*column, entries);
    clearEnds(DSTB.Dsent, std::max(SYM.SYMHIGH, SYM.SYMCNT), std::min(SYM.SYMLOW, SYM.SYMTOP));
    const int links = std::max(DDL.high, DDL.count);
    clearUnitFront(DDL.POINT, links);
    clearUnitFront(DDL.NEXT, links);
    DSTB.NUMB = DSTB.high = 0;
    DDL.count = DDL.high = 0;
}

void dropScalarDepCounts() {
    // The mark keeps the largest count seen: after a loop with 40 entries and one with 10 it stays
    // 40, so the reset still reaches entries 11 to 40.
    DSTB.high = std::max(DSTB.high, DSTB.NUMB);
    DDL.high = std::max(DDL.high, DDL.count);
    DSTB.NUMB = 0;
    DDL.count = 0;
}

void startLoopScalarDeps() {
    // Needs NUMB as the previous loop left it, so it runs before the counts drop. A negative BASE
    // has no mark to clear.
    for (int e = 1; e <= DSTB.NUMB && e <= DSTB_MAX + 1; ++e) {
        const int s = DSTB.BASE[e];
        if (s >= 1 && s <= SYM_MAX) DSTB.Dsent[s] = 0;
    }
    dropScalarDepCounts();
}

void DDDUMP() {
    if (DDL.count < 1) return;
    newPageIf(LST.LSTLIN + 3 >= OPT.PAGE);
    LST.LSTLIN += 3;
    dumpLine(" --- DUMP OF DATA DEPENDENCY LINKED LIST ---");
    dumpLine("  NUMB  POINT  LINENO");
    dumpLine("");
    for (int l = 1; l <= DDL.count && l <= DDL_MAX; ++l) {
        dumpEntry(1);
        dumpFmt("(3I7)", {l, DDL.NEXT[l], DDL.POINT[l]});
    }
}

void DSDUMP() {
    dumpReserve(3);
    dumpLine(" --- DUMP OF SCALAR DATA DEPENDENCY TABLE ---");
    dumpLine("   NUMB  BASE  KIND   LHS   RHS");
    dumpLine("");
    for (int e = 1; e <= DSTB.NUMB && e <= DSTB_MAX; ++e) {
        const int s = DSTB.BASE[e];
        // A temporary's negative BASE is no index into the symbol table, so its kind prints as 0.
        const int kind = s >= 1 && s <= SYM_MAX ? SYM.Kd[s] : 0;
        FmtValues v{e, s, kind, DSTB.LHS[e], DSTB.RHS[e]};
        for (FmtValue& f : bitFlags(DSTB.FLG[e], 1, 4)) v.push_back(std::move(f));
        dumpEntry(1);
        dumpFmt("(1X, 5I6, 2X, 32L1)", v);
    }
}

// The loop tables after a step, while DBGDMP is on.
void VCXDMP(std::string_view step) {
    if (!OPT.DBGDMP) return;
    dumpReserve(3);
    dumpLine("");
    dumpLine(" +++ AFTER " + std::string(step) + " +++ ");
    dumpLine("");
    XILDMP();
    EXPDMP(0, 99999);
    ARDDMP();
    DMPSO();
    DMPTMP();
    DSDUMP();
    DDDUMP();
    DODUMP();
}

}  // namespace zolt
