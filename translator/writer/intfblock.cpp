/*
 * Writes an INTERFACE block by walking the entry list from its opening entry and handing each
 * entry to the heading or declaration writer, then flushing the formed line with that entry's
 * comments. All three public functions track nesting with a depth that XBINTF raises and XEINTF
 * lowers. interfaceBlockEnd and interfaceBlockRefusal only read the list, so they can be asked
 * before anything is written.
 */
#include "writer/intfblock.h"

#include <vector>

#include "core/bits.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/dpwords.h"
#include "core/options.h"
#include "writer/kindmodule.h"
#include "writer/comments.h"
#include "writer/declwriters.h"
#include "writer/headings.h"
#include "writer/tdybuf.h"
#include "writer/typedecl.h"

namespace zolt {

namespace {

// ECRL and ICRS each pack two numbers into one word: ecr and icr take the high halves, ecl and ics
// the low ones.
int ecr(int e) { return wideHigh(XIL.ECRL[e]); }
int ecl(int e) { return wideLow(XIL.ECRL[e]); }
int icr(int e) { return wideHigh(XIL.ICRS[e]); }
int ics(int e) { return wideLow(XIL.ICRS[e]); }

void put(int e) { TDYPUT(ecr(e), ecl(e), icr(e), ics(e)); }

// Used for entries that write no text of their own, so that their comments still reach the output.
void commentsOf(int e) {
    if ((ecr(e) > 0 && ecl(e) > 0) || icr(e) > 0) TDYCOMNT(ecr(e), ecl(e), icr(e), ics(e));
}

// Entries a block may hold: its own lines, the bodies' headings and ENDs,
// type and attribute statements; the rest write nothing of their own.
bool blockEntry(int op) {
    switch (op) {
        case XBINTF: case XEINTF: case XPROCD: case XEPROC: case XDTYPE: case XIMPLC: case XNOOP: case XCMMNT:
        case XECHO: case XBDECL: case XDECLR: case XNDDCL: case XEXEC:
            return true;
        default: return false;
    }
}

}  // namespace

int writeInterfaceBlock(int entry) {
    Trace trace{"writeInterfaceBlock"};
    int depth = 0;
    int last = entry;
    for (int e = entry, guard = 0; xilSlot(e) && guard <= XILT_MAX; ++guard) {
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, next = 0;
        // The link is fetched before the entry is written, so the walk does not depend on what a
        // writer does to the entry afterwards.
        XILGET(e, op, p1, p2, p3, cd, next);
        last = e;
        int status = 0;
        switch (op) {
            case XBINTF: case XEINTF:
                TDYF90(e, op, p1, p2, p3, cd, status);
                if (status == 0) put(e);
                // A nested block takes the depth to 2 and its end back to 1; only the end that
                // brings it to 0 returns.
                if (op == XBINTF) ++depth;
                else if (--depth <= 0) return e;
                break;
            case XPROCD:
                // INBODY is set for the heading call alone; the body's later entries are written
                // with it off.
                HDW.INBODY = true;
                TDYF90(e, op, p1, p2, p3, cd, status);
                HDW.INBODY = false;
                if (status == 0) put(e);
                // A body does not see its host's USE lines: the kind names
                // its declarations carry need their own.
                if (status == 0 && OPT.OLDNEWMODE && OPT.F90DECLS && KNDUSE.KULIST > 0)
                    DCLWRT.kindUseStatement(false);
                break;
            case XEPROC: {
                // The body's END leaves the unit's declared marks alone.
                std::vector<int> declared;
                // TDYF90 works on the symbol table shared with the enclosing unit. The symbols
                // marked now are marked again after the call, so a mark it clears comes back;
                // marks it adds are not removed.
                for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s)
                    if (symBit(1, s, BS1DCLRD)) declared.push_back(s);
                TDYF90(e, op, p1, p2, p3, cd, status);
                for (int s : declared) setSymBit(1, s, BS1DCLRD);
                if (status == 0) put(e);
                break;
            }
            case XDTYPE: {
                // The body's declarations are written from its statements,
                // also where the unit's own are regenerated.
                const bool regenerated = DPW.DCLRGN;
                // DCLRGN is shared state that other writers read, so the unit's value has to be
                // put back straight after the call.
                DPW.DCLRGN = false;
                TDYDTY(e, p1, p2, p3, status);
                DPW.DCLRGN = regenerated;
                // The test differs from the other cases: any status but DTY_NOTHING flushes here,
                // whereas after TDYF90 only 0 does.
                if (status != DTY_NOTHING) put(e);
                break;
            }
            default: commentsOf(e); break;
        }
        // The list ends without the closing entry, so the caller gets the last entry read.
        if (next < 1) break;
        e = next;
    }
    return last;
}

int interfaceBlockEnd(int entry) {
    int depth = 0;
    for (int e = entry, guard = 0; xilSlot(e) && guard <= XILT_MAX; ++guard, e = XIL.NXT[e]) {
        if (XIL.OPR[e] == XBINTF) ++depth;
        else if (XIL.OPR[e] == XEINTF && --depth <= 0) return e;
    }
    return 0;
}

// Checks entries up to the matching END INTERFACE and stops at the first one blockEntry does not
// accept. A block that is never closed is refused with the same insert.
std::string interfaceBlockRefusal(int entry) {
    int depth = 0;
    for (int e = entry, guard = 0; xilSlot(e) && guard <= XILT_MAX; ++guard) {
        const int op = XIL.OPR[e];
        if (!blockEntry(op)) return "INTERFACE block";
        if (op == XBINTF) ++depth;
        else if (op == XEINTF && --depth <= 0) return "";
        e = XIL.NXT[e];
    }
    return "INTERFACE block";
}

}  // namespace zolt
