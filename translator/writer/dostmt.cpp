/*
 * Turns a loop of the DO table into the text of its counted DO statement. TDYDLP checks the slot,
 * may echo the source lines, settles label and construct name, and hands the parts to TDYDOS,
 * which builds the statement in the shared buffer and puts it out. The construct name must enter
 * the buffer first, because TDYDOS finishes the statement.
 */
#include "writer/dostmt.h"

#include <string>

#include "core/bits.h"
#include "core/cells.h"
#include "core/dotb.h"
#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/echo.h"
#include "core/options.h"
#include "expr/sotb.h"
#include "writer/names.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"
#include "writer/trace.h"
#include "writer/tempsubs.h"

namespace zolt {

namespace {

// The source lines of the loop into the listing.
void echoLoop(int loop) {
    const int xst = DO(XST, loop), xed = DO(XED, loop);
    if (!xilSlot(xst) || !xilSlot(xed)) return;
    const int first = ekoLineOf(LIN(xst)), last = ekoLineOf(LIN(xed) + 1) - 1;
    for (int l = first; l <= last; ++l) {
        if (l < 1 || l > EKO.EKOCNT) continue;
        std::string text;
        const int n = EKOGET(l, text, EKO_LINE_LEN);
        pageLines(1);
        LSTUNIT.line(" " + text.substr(0, static_cast<std::size_t>(n)));
    }
}

}  // namespace

void TDYDOS(int mode, int loop, int& label, int index, int start, int end, int increment) {
    Trace trace{"TDYDOS"};
    if (OPT.INDENTDO) raiseIndent(OPT.INDDO);
    tdyFormed(keywordText("DO "));
    if (label > 0) {
        if (!OPT.USEENDDO || OPT.COPYTHRU) {
            TDYI2C(TDYLRN(label));
            tdyFormed(std::string(numText()) + " ");
        } else {
            label = -1;
            if (doSlot(loop)) DO(LABL, loop) = -1;
        }
    }
    std::string var;
    if (index > 0) {
        TDYANM(index);
        var.assign(TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN));
    } else {
        TDYATM(-index);
        var.assign(TDYBUF.ATMTXT, static_cast<std::size_t>(TDYBUF.ATMLEN));
    }
    tdyFormed(var + (OPT.SPACEASSIGN ? " = " : "="));
    const std::string comma = OPT.ARGCOMMA ? ", " : ",";
    tdySotb(start);
    tdyToken(comma);
    tdySotb(end);
    // increment is an SOTB position, not a step value: position 1 leaves the step out, while a
    // step of 2 held at position 40 gives DO I=1,N,2.
    if (increment != 1) {
        tdyToken(comma);
        tdySotb(increment);
    }
    TDYFRM();
    // INDENTDO only decides when the indent rises, before the keyword or after the last token;
    // each call raises it once.
    if (!OPT.INDENTDO) raiseIndent(OPT.INDDO);
    const int e = XIL.XILCUR;
    if (mode == 0 && xilSlot(e)) {
        TDYPUT(wideHigh(XIL.ECRL[e]), wideLow(XIL.ECRL[e]), wideHigh(XIL.ICRS[e]), wideLow(XIL.ICRS[e]));
    } else {
        TDYPUT(0, 0, 0, 0);
    }
}

void TDYDLP(int, int opcode, int p1, int p2, int next, int depth) {
    Trace trace{"TDYDLP"};
    if (!doSlot(p1)) return;
    const int loop = p1;
    // Echoed at depth 0 only: a nested loop's lines lie inside the outer loop's range and could be
    // listed twice.
    if (OPT.LISTLOOPS && OPT.LISTING && depth == 0 &&
        (BITTST(DO(DOBITU, loop), DOBITU_HANDLED) || DO(PRB, loop) == PRB_UNROLLED))
        echoLoop(loop);
    int label = BITTST(DO(DOBIT4, loop), DOBIT4_OWN_END) ? -1 : DO(LABL, loop);
    const int name = DO(DO_CNAME, loop);
    if (!OPT.NEWOLDMODE && name > 0) {
        TDYANM(name);
        tdyToken(std::string(TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)) + ": ");
    }
    TDYDOS(0, loop, label, DO(INDX, loop), DO(STR, loop), DO(END, loop), DO(INC, loop));
    if (OPT.TRACEMODE) TDYTRC(opcode, p1, p2, next);
}

}  // namespace zolt
