/*
 * Walks the symbol table once and reports two kinds of error: symbols still without a type, and
 * array bound symbols whose base type is not INTEGER. The first test can end a symbol's turn
 * early, so what it passes over is not checked as a bound either.
 */
#include "modernise/untyped.h"

#include <string>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/intrtab.h"
#include "core/tokens.h"

namespace zolt {

namespace {

constexpr int MSG_UNTYPED = 54, MSG_BOUNDS = 10;

// SYMCNT is capped at SYM_LAST, so the loop stays inside the table.
int lastSymbol() { return SYM.SYMCNT < SYM_LAST ? SYM.SYMCNT : SYM_LAST; }

// Kinds that never carry a type of their own.
bool typelessKind(int kd) {
    switch (kd) {
        case KSUB: case KNLMN: case KCOMMN: case KPROG: case KMODULE:
        case 16: case 18: case 19: case 20: case 21: case 24:
            return true;
        default:
            return false;
    }
}

// An untyped function is reported unless it is an intrinsic, a name the
// translator made, or an internal procedure whose own function is in scope.
bool reportFunction(int s) {
    // For an internal procedure the name is looked up from the current block; finding a KFUNC
    // symbol, or one with St 7, suppresses the message.
    const std::string name = symName(s);
    if (name.empty() || name[0] == '%') return false;
    if (symBit(1, s, BS1INTRN) || INTRNF(s) != 0) return false;
    if (!symBit(1, s, BS1INTPR)) return true;
    const int found = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
    return found < 1 || (SYM.Kd[found] != KFUNC && SYM.St[found] != 7);
}

}  // namespace

void IMPNON() {
    Trace trace{"IMPNON"};
    for (int s = 2; s <= lastSymbol(); ++s) {
        // An untyped symbol with one of these bits gets no message 54, but still goes on to the
        // bounds test.
        const bool candidate = SYM.Ty[s] == TUNTYPED && !symBit(2, s, BS2PNTRD) && !symBit(1, s, BS1GENRC) &&
                               !symBit(3, s, BS3KYWRD) && !symBit(1, s, BS1NOTHR) && !symBit(2, s, BS2NDDCL);
        if (candidate) {
            if (typelessKind(SYM.Kd[s]) || symBit(5, s, BS5TPUNN)) continue;
            if (SYM.Kd[s] != KFUNC) {
                MESOUT(MSG_S, MSG_UNTYPED, " ", s);
            } else if (SYM.St[s] != 5 && SYM.St[s] != 6) {
                if (!reportFunction(s)) continue;
                MESOUT(MSG_S, MSG_UNTYPED, " ", s);
            } else {
                continue;
            }
        }
        // A symbol just reported as untyped also arrives here, so it can receive both messages.
        if (!symBit(5, s, BS5IDBOUND)) continue;
        const int base = baseType(SYM.Ty[s]);
        const bool relaxed = OPT.VENDOREXT && (base == THLRTH || base == TBOOL);
        if (base != TINT && !relaxed) MESOUT(MSG_S, MSG_BOUNDS, " ", s);
    }
}

}  // namespace zolt
