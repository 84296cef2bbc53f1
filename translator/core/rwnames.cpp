/*
 * Answers whether a reserved intrinsic name may be written, renaming a local variable that stands
 * in its way. freeReservedName tests the mask and the options, looks the name up in the current
 * block, lets renamable judge the symbol, then renames it and clears the mask bits.
 */
#include "core/rwnames.h"

#include "core/msg.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/scope.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"

namespace zolt {

namespace {

constexpr int ST_LOCAL = 1, ST_SAVED = 3, ST_AUTO = 10;

bool unitHasInclude() {
    // The step count g bounds the walk, so a cyclic NXT chain ends too.
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.OPR[e] == XINCLD) return true;
    return false;
}

bool renamable(int s) {
    if (s < 2 || s > SYM_LAST) return false;
    // A variable, in any of the states the loop passes give one.
    const int kd = SYM.Kd[s];
    if (kd != KSCA && kd != KARRAY && kd != KCII && kd != KPRPSC && kd != KUSCA && kd != KCARRY) return false;
    if (SYM.St[s] != ST_LOCAL && SYM.St[s] != ST_SAVED && SYM.St[s] != ST_AUTO) return false;
    if (symBit(3, s, BS3DUMAR) || symBit(3, s, BS3CMNEQV) || symBit(2, s, BS2NMLST) || symBit(1, s, BS1MODSY) ||
        symBit(4, s, BS4SFARG) || symBit(1, s, BS1DCINC) || symBit(2, s, BS2PNTRD) || symBit(3, s, BS3PTSTR))
        return false;
    const int u = PSCOPE.CURUNIT;
    return !(u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE) && !unitHasInclude();
}

}  // namespace

bool freeReservedName(int bit) {
    if (bit < 1 || bit > 31 || !bitOn(PHW.RWMASK, bit)) return true;
    // Bits 12 and 13 lie past the last renamable bit, so either one, when set, is refused here.
    if (bit > RW_RENAMABLE_LAST || !OPT.OLDNEWMODE || OPT.COPYTHRU || OPT.TRACEMODE) return false;
    Trace trace{"freeReservedName"};
    const std::string_view name = RW_NAMES[static_cast<std::size_t>(bit - 1)];
    const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
    if (!renamable(s)) return false;
    // The name for messages is kept before the rename, while the symbol still bears it.
    keepNameInMessages(s);
    // A failed rename leaves the mask bits set, so the intrinsic stays blocked.
    if (!renameWithNumber(s)) return false;
    // DOT_PRODUCT stands twice.
    for (int b = 1; b <= RW_RENAMABLE_LAST; ++b)
        if (RW_NAMES[static_cast<std::size_t>(b - 1)] == name) clearBit(PHW.RWMASK, b);
    return true;
}

}  // namespace zolt
