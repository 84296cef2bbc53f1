/*
 * Forms IF and ELSE IF headers in the shared statement buffer TDYBUF. TDYIFT picks the form,
 * asking ONLNIF whether the block's single statement may share the IF line. Where the END IF is no
 * longer wanted, its opcode is overwritten with XNOOP, so the entry list changes while it is being
 * written and a later pass sees the shortened form.
 */
#include "writer/ifheader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/bits.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/options.h"
#include "core/exptab.h"
#include "writer/exprwriter.h"
#include "writer/names.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"

namespace zolt {

namespace {

bool hasComments(int e) { return wideHigh(XIL.ECRL[e]) > 0 || wideHigh(XIL.ICRS[e]) > 0; }

int opr(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }

void writeCondition(int id) {
    if (tdyExprInPlace(id)) return;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1) return;
    // EXPOUT fills these arrays from index 1, so they need more room than len elements.
    std::vector<int> tok(static_cast<std::size_t>(len) + 2), pnt(tok.size());
    int n = 0;
    EXPOUT(id, tok.data(), pnt.data(), n);
    TDYSCR(tok.data(), pnt.data(), n);
}

// The construct's name, or empty when it has none or names are not written.
std::string constructName(int entry) {
    if (!BITTST(XIL.BITS2[entry], BITS2_NAMED) || OPT.NEWOLDMODE) return {};
    // The name is stored with the END IF: UTNDIF finds that entry and its P1 is the name's symbol.
    const int endif = UTNDIF(entry);
    const int sym = xilSlot(endif) && XIL.OPR[endif] == XENDIF ? XIL.P1[endif] : 0;
    if (sym <= 0) return {};
    TDYANM(sym);
    return {TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)};
}

}  // namespace

bool ONLNIF(int next) {
    if (OPT.TRACEMODE || !xilSlot(next) || opr(XIL.NXT[next]) != XENDIF) return false;
    switch (XIL.OPR[next]) {
        case XLABEL: return XIL.P1[next] == 0;
        case XASSGN: case XVASGN: case XRETRN: case XGOTO: case XREAD: case XWRITE: case XPRINT:
        case XBCKSP: case XENDFL: case XREWND: case XOPEN: case XCLOSE: case XTYPEX: case XACCPT:
        case XSTOP: case XCALL: case XCYCLE: case XLEAVE: case XPLCIT:
            return true;
        default: return false;
    }
}

void TDYIFT(int entry, int next, int opcode, int& status) {
    Trace trace{"TDYIFT"};
    status = 0;
    if (!xilSlot(entry)) return;
    TdyBuf& b = TDYBUF;
    if (opcode == XELSIF) {
        // ELSE IF stands one step left of the block's body. With INDENT 7 and INDIF 3, c is 4,
        // "ELSE " fills columns 4 to 8 and LINLEN becomes 8. Once INDOVF is positive the
        // indentation is used unreduced.
        const int c = b.INDOVF > 0 ? b.INDENT : std::max(b.INDENT - OPT.INDIF, 1);
        const std::string word = keywordCase("ELSE ");
        settleRun();
        std::copy(word.begin(), word.end(), b.LINTXT[1] + (c - 1));
        b.LINCNT = 1;
        b.LINLEN[1] = c + 4;
        tdyToken(keywordText("IF ("));
        writeCondition(XIL.P1[entry]);
        tdyFormed(") ");
        tdyToken(keywordText("THEN"));
        const std::string name = constructName(entry);
        if (!name.empty()) tdyToken(" " + name);
        TDYFRM();
        return;
    }
    // Dropping an empty block also drops its condition, so an entry with BITS1_FUNCREF set goes on
    // to be written as a block IF.
    if (!BITTST(XIL.BITS1[entry], BITS1_FUNCREF) && opr(next) == XENDIF) {
        XIL.OPR[next] = XNOOP;
        status = 1;
        return;
    }
    // A one-line IF has room for one entry's comments, those of next. When both entries carry
    // some, the block form is kept; when only the IF does, they move to next and overwrite
    // nothing.
    const bool oneLine = ONLNIF(next) && !(hasComments(entry) && hasComments(next));
    if (oneLine && hasComments(entry)) {
        XIL.ECRL[next] = XIL.ECRL[entry];
        XIL.ICRS[next] = XIL.ICRS[entry];
    }
    if (!oneLine) {
        const std::string name = constructName(entry);
        if (!name.empty()) tdyToken(name + ": ");
        if (OPT.INDENTIF) raiseIndent(OPT.INDIF);
    }
    tdyToken(keywordText("IF ("));
    writeCondition(XIL.P1[entry]);
    tdyFormed(") ");
    if (oneLine) {
        // ONLNIF has checked that the entry after next is the END IF, so this silences the right
        // one.
        XIL.OPR[XIL.NXT[next]] = XNOOP;
        status = 1;
        return;
    }
    tdyFormed(keywordText("THEN"));
    if (!OPT.INDENTIF) raiseIndent(OPT.INDIF);
}

}  // namespace zolt
