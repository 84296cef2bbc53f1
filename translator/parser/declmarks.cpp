/*
 * Edits the tail of a unit's XIL list and the string table while declarations are read. DCLMRK
 * sets the XDECLR entry that ADDDCL then looks for, because an echo entry directly behind it is
 * not extended. Both work through the shared XIL cursor and line words, so the reader's position
 * matters when they are called. ADDBLOCK touches only the string table.
 */
#include "parser/declmarks.h"

#include <algorithm>

#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "source/infiles.h"
#include "core/options.h"
#include "source/srcread.h"
#include "core/sftb.h"
#include "parser/dclpsr.h"
#include "core/scope.h"

namespace zolt {

bool keepsIncludeLines() { return OPT.TRACEMODE; }

bool sourceLayout() { return !OPT.RENUMBER; }

namespace {

bool recordsMark() { return !PRS.TOPDOWN && !PSCOPE.CONTAINSPART && !PSCOPE.INTFBODY; }

// The mark placed before the first include mark of the list; false when
// the list holds none or its chain is broken.
bool markBeforeInclude(int& mark) {
    const int count = xilCount();
    for (int e = 1; e != 0;) {
        // A zero link ends the walk normally; an index outside the list, or an empty list, is
        // reported.
        if (e < 1 || e > count) {
            MESOUT(MSG_T, 41, "DCLMRK", 0);
            return false;
        }
        XIL.XILCUR = e;
        XIL.CURBB = XIL.BB[e];
        XIL.CURSEQ = 0;
        if (XIL.OPR[e] == XINCLD) {
            if (sourceLayout()) XIL.ECRL[e] = 0;
            const int comments = wideLow(XIL.ECRL[e]);
            XILBEF(e, XDECLR, 0, 0, 0, 0, mark);
            if (!sourceLayout() && comments > 0 && xilSlot(mark))
                XIL.LINSEQ[mark] = packWide(SEQ(mark), std::max(1, LIN(e) - (comments + 1)));
            return true;
        }
        e = XIL.NXT[e];
    }
    return false;
}

// From Fortran 77 to Fortran 90 the ENTRY statements before the mark move
// behind it, in their order.
void moveEntries() {
    const int mark = PRS.DCLMRKE;
    int e = 1;
    while (e > 0 && xilSlot(e) && XIL.OPR[e] != XPROCD) e = XIL.NXT[e];
    if (e <= 0 || !xilSlot(e)) return;
    int after = mark;
    bool first = true;
    for (e = XIL.NXT[e]; e > 0 && xilSlot(e) && e != mark;) {
        // The successor is read first because the move relinks e.
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XENTRY) {
            if (first) XILADD(XNOOP, 0, 0, 0);
            first = false;
            XILMOV(e, after);
            // Advancing the anchor keeps the order: E1, E2, mark becomes mark, E1, E2, where a
            // fixed anchor would reverse them.
            after = e;
        }
        e = next;
    }
}

}  // namespace

void DCLMRK() {
    Trace trace{"DCLMRK"};
    int mark = 0;
    const int last = XIL.XILCUR;
    if (keepsIncludeLines() && ((xilSlot(last) && XIL.OPR[last] == XINCLD) || INF.INCDEP > 1)) {
        // Only the flag is set here; no mark exists yet and DCLMRKE keeps its value.
        if (!OPT.OLDNEWMODE && PRS.IMPINC) {
            PRS.DEFERMRK = true;
            return;
        }
        // Walks back to the nearest heading or include. A heading met first means no include lies
        // between, so the mark can go at the tail.
        int e = last;
        while (e > 0 && xilSlot(e) && XIL.OPR[e] != XPROCD && XIL.OPR[e] != XINCLD) e = XIL.LST[e];
        if (e > 0 && xilSlot(e) && XIL.OPR[e] == XPROCD) {
            XILADD(XDECLR, 0, 0, 0);
            mark = XIL.XILTAL;
        } else if (!markBeforeInclude(mark)) {
            return;
        }
    } else {
        XILADD(XDECLR, 0, 0, 0);
        mark = XIL.XILTAL;
    }
    if (!xilSlot(mark) || XIL.OPR[mark] != XDECLR) return;
    // An unrecorded mark leaves the earlier DCLMRKE, and moveEntries then works from that one.
    if (recordsMark()) PRS.DCLMRKE = mark;
    if (OPT.OLDNEWMODE && PRS.DCLMRKE > 0) moveEntries();
}

void ADDDCL() {
    Trace trace{"ADDDCL"};
    // The reader reads ahead: the statement's first line is the current
    // line, its line count the reader's.
    const int S = XIL.CURLIN;
    const int N = std::max(1, SRC.STMLNS);
    const int P = SRC.COMBEF;
    const int E = XIL.XILTAL;
    const int Q = xilSlot(E) && XIL.LST[E] > 0 ? XIL.OPR[XIL.LST[E]] : XNOOP;
    // Extending needs an XECHO at the tail whose predecessor is neither XDECLR nor XNDINC.
    if (Q == XDECLR || Q == XNDINC || !xilSlot(E) || XIL.OPR[E] != XECHO) {
        const int F = std::max(1, S - P);
        const int T = S + N - 1;
        const int L = XIL.CURLIN;
        const int touched = XIL.XILCUR;
        // CURLIN stands at the range's first line only while the entry is made.
        XIL.CURLIN = F;
        if (!sourceLayout() && xilSlot(touched) && F < LIN(touched) && XIL.OPR[touched] != XNDINC) {
            int n = 0;
            XILBEF(touched, XECHO, F, T, 0, 0, n);
            if (xilSlot(n)) XIL.LINSEQ[n] = packWide(SEQ(n), T);
        } else {
            XILADD(XECHO, F, T, 0);
            if (xilSlot(XIL.XILTAL)) XIL.LINSEQ[XIL.XILTAL] = packWide(SEQ(XIL.XILTAL), T);
        }
        XIL.CURLIN = L;
        PRS.ECHOHI = std::max(PRS.ECHOHI, T);
    } else {
        // The maximum keeps the range from shrinking; its first line stays, so lines between the
        // statements are covered too.
        PRS.ECHOHI = std::max(PRS.ECHOHI, S + N - 1);
        XIL.P2[E] = PRS.ECHOHI;
        XIL.LINSEQ[E] = packWide(SEQ(E), PRS.ECHOHI);
    }
    // The comment lines before the statement are in the echoed range.
    SRC.COMBEF = SRC.COMSIN + (SRC.DIRPND ? 1 : 0);
    SRC.COMSIN = 0;
    SRC.NINNER = 0;
    SRC.ICLIN = SRC.ICCOL = 0;
}

int ADDBLOCK(int a, int b) {
    int tok[ADDBLOCK_MAX + 1] = {};
    int pnt[ADDBLOCK_MAX + 1] = {};
    int n = 0;
    bool full = false;
    auto append = [&](int item) {
        // Zero counts as a plain token.
        if (item >= 0) {
            if (n >= ADDBLOCK_MAX) { full = true; return; }
            ++n;
            tok[n] = item;
            pnt[n] = 0;
            return;
        }
        int t[SFTB_MAX + 1];
        int p[SFTB_MAX + 1];
        int len = 0;
        SFTGET(-item, t, p, len);
        for (int k = 1; k <= len; ++k) {
            if (n >= ADDBLOCK_MAX) { full = true; return; }
            ++n;
            tok[n] = t[k];
            pnt[n] = p[k];
        }
    };
    append(a);
    append(b);
    // An overflow gives up the whole join, not a shortened string: 60 and 50 tokens exceed 100 and
    // return 0.
    if (full) {
        MESOUT(MSG_F, 11, "ADDBLOCK", 0);
        return 0;
    }
    const int pos = SFTADD(n, tok, pnt);
    // Position 7 returns as -7, ready to be passed in again as an item; test for 0 first, as it
    // would be appended as a token.
    return pos > 0 ? -pos : 0;
}

}  // namespace zolt
