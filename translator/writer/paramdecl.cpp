/*
 * Assembles a PARAMETER statement such as PARAMETER (N = 5) in the statement buffer and puts it
 * out, after a separate type statement if one is wanted. When the buffer reports REDOFL, the whole
 * statement is assembled again from an empty first line.
 */
#include "writer/paramdecl.h"

#include <string>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "writer/declbuf.h"
#include "writer/names.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"

namespace zolt {

void REGPRM(int sym, int mode, int& status) {
    Trace trace{"REGPRM"};
    // Set first, so that each early return reports that nothing was written.
    status = -3;
    if (sym < 0 || sym > SYM.SYMCNT) {
        MESOUT(MSG_F, 41, "REGPRM", -1);
        return;
    }
    if (SYM.Kd[sym] == KARRAY || SYM.Strcu[sym] > 0) return;
    const int value = SYM.Ptkd[sym];
    // A positive value is a constant-table position and a negative one a stored token string; zero
    // means there is no value.
    if (value == 0 || (value > 0 && !ctInRange(value))) {
        MESOUT(MSG_F, 41, "REGPRM", -1);
        return;
    }
    // A typeless constant gets neither the type statement nor the parentheses.
    const bool typeless = symBit(2, sym, BS2TPARM);
    if (mode == 1 && !typeless) {
        std::string t = typeKeyword(SYM.Ty[sym]);
        // A CHARACTER constant keeps its length, its own or assumed.
        if (SYM.Ty[sym] == TCHAR) t += SYM.Dlen[sym] == 0 ? "*(*)" : lengthWordText(SYM.Dlen[sym]);
        tdyFormed(t + " " + symName(sym));
        TDYPUT(0, 0, 0, 0);
    }
    TdyBuf& b = TDYBUF;
    bool retried = false;
    for (;;) {
        std::string head = b.SPCOK ? keywordCase("PARAMETER ") : keywordCase("PARAMETER");
        if (!typeless) head += "(";
        head += symName(sym) + (OPT.SPACEASSIGN && b.SPCOK ? " = " : "=");
        tdyFormed(head);
        if (value > 0) {
            // On false TDYACN has already written the constant in pieces, and appending CNSTXT
            // would repeat it.
            if (TDYACN(value)) tdyFormed(std::string_view(b.CNSTXT, static_cast<std::size_t>(b.CNSLEN)));
        } else {
            int tok[SFTB_MAX + 2], pnt[SFTB_MAX + 2];
            int n = 0;
            SFTGET(-value, tok, pnt, n);
            TDYSCR(tok, pnt, n);
        }
        if (!typeless) tdyFormed(")");
        if (!b.REDOFL) break;
        b.REDOFL = false;
        retried = true;
        b.LINCNT = 1;
        b.LINLEN[1] = 0;
    }
    TDYPUT(0, 0, 0, 0);
    if (retried) TDYRFM(0);
    status = 0;
}

}  // namespace zolt
