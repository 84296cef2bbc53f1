/*
 * Widens translated regions so that they cover whole source lines and complete blocks. TDMOVLIN
 * finds each XBGNTR and its XENDTR, has XMVLIN compute the wider range between them, then moves
 * the markers or inserts a new pair around it. XMVLIN changes no entries; it only reports the
 * range.
 */
#include "writer/movlines.h"

#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "writer/tdyout.h"

namespace zolt {

namespace {

bool slot(int e) { return e >= 1 && e <= XILT_MAX; }
// The accessors give 0 off the list, so neighbours can be tested without a check at either end.
int op(int e) { return slot(e) ? XIL.OPR[e] : 0; }
int after(int e) { return slot(e) ? XIL.NXT[e] : 0; }
int before(int e) { return slot(e) ? XIL.LST[e] : 0; }

int blockStep(int e) {
    switch (op(e)) {
        case XDO: case XTHEN: case XDOWHL: case XWHERE: case XBGNVB: case XBGNSB: case XDOUNT: case XDOFVR:
        case XSLCT: case XVLSTR: case XDOINT:
            return 1;
        case XENDIF: case XENDDO: case XENDWH: case XENDVB: case XENDSB: case XNSLCT: case XVLEND: case XENDOI:
            return -1;
        default: return 0;
    }
}

bool middle(int e) { return op(e) == XELSE || op(e) == XELSIF || op(e) == XOTHRW; }

// The last entry of the list.
int lastEntry(int e) {
    for (int guard = 0; slot(after(e)) && guard < XILT_MAX; ++guard) e = after(e);
    return e;
}

}  // namespace

void XMVLIN(int first, int last, int& outFirst, int& outLast, int& line) {
    Trace trace{"XMVLIN"};
    outFirst = first;
    outLast = last;
    // Widening for one rule can break another, so each change starts a new pass, until one pass
    // finds nothing left to widen.
    for (int pass = 0; pass < XILT_MAX; ++pass) {
        // Whole source lines.
        const int firstLine = LIN(outFirst), lastLine = LIN(outLast);
        for (int b = before(outFirst); slot(b) && op(b) != XEXEC && op(b) != XNDDCL && LIN(b) >= firstLine;
             b = before(b))
            outFirst = b;
        for (int a = after(outLast); slot(a) && LIN(a) <= lastLine; a = after(a)) outLast = a;
        // Balance.
        int depth = 0;
        bool mid = false, changed = false;
        for (int e = outFirst, guard = 0; slot(e) && guard < XILT_MAX; e = after(e), ++guard) {
            depth += blockStep(e);
            // An ELSE met at depth 0 belongs to a block opened before the range. The start then
            // moves back to the THEN, and the next pass, ending at depth 1, extends the range to
            // the ENDIF.
            if (depth == 0 && middle(e)) mid = true;
            if (depth < 0) {
                int b = before(outFirst);
                // Goes back until the unmatched end has its opener: from -1, another ENDIF gives
                // -2, its THEN -1 and the wanted THEN 0.
                for (; slot(b); b = before(b)) {
                    depth += blockStep(b);
                    if (depth == 0) break;
                }
                outFirst = slot(b) ? b : 1;
                changed = true;
                break;
            }
            if (e == outLast) break;
        }
        if (changed) continue;
        if (mid) {
            int b = before(outFirst);
            while (slot(b) && op(b) != XTHEN && op(b) != XOTHRW) b = before(b);
            outFirst = slot(b) ? b : 1;
            continue;
        }
        if (depth > 0) {
            int a = after(outLast);
            for (; slot(a); a = after(a)) {
                depth += blockStep(a);
                if (depth == 0) break;
            }
            outLast = slot(a) ? a : lastEntry(outLast);
            continue;
        }
        const int b = before(outFirst), a = after(outLast);
        // A range filling the whole THEN branch takes in both neighbours; the next pass then finds
        // the block open and runs on to its end.
        if (op(b) == XTHEN && (op(a) == XELSE || op(a) == XELSIF)) {
            outFirst = b;
            outLast = a;
            continue;
        }
        break;
    }
    line = LIN(outFirst);
}

void TDMOVLIN() {
    Trace trace{"TDMOVLIN"};
    for (int e = 1, guard = 0; slot(e) && guard < XILT_MAX; ++guard) {
        if (op(e) != XBGNTR) {
            e = after(e);
            continue;
        }
        const int begin = e;
        int end = 0, count = 0;
        for (int k = begin; slot(k); k = after(k)) {
            // Nested regions are counted, so the outer begin is paired with its own end.
            if (op(k) == XBGNTR) ++count;
            else if (op(k) == XENDTR && XIL.P2[k] != 1) --count;
            if (count == 0) {
                end = k;
                break;
            }
        }
        if (end == 0) {
            MESOUT(MSG_W, 41, "TDMOVLIN", -1);
            return;
        }
        // Taken before the list is edited, so a newly inserted pair is not scanned as another
        // region.
        const int resume = after(end);
        // An empty region has no entry between its markers for XMVLIN to start from.
        if (XIL.P3[end] == 1 || LIN(begin) == 0 || after(begin) == end) {
            e = resume;
            continue;
        }
        int first = 0, last = 0, line = 0;
        XMVLIN(after(begin), before(end), first, last, line);
        // A nonzero P1 keeps the original markers where they are and puts a second pair around the
        // wider range; otherwise the markers themselves move.
        if (XIL.P1[begin] != 0) {
            if (first != after(begin) || last != before(end)) {
                int n = 0;
                XILBEF(first, XBGNTR, 0, 0, 0, 0, n);
                XILINS(last, XENDTR, 0, 0, 0, 0, n);
            }
        } else {
            if (first != after(begin) && slot(before(first))) {
                XILMOV(begin, before(first));
                XIL.LINSEQ[begin] = packWide(SEQ(first), line);
            }
            if (last != before(end)) {
                XILMOV(end, last);
                // The moved marker takes over the source position of the entry it now follows.
                XIL.LINSEQ[end] = XIL.LINSEQ[last];
            }
            // Read after the move: the old successor may now lie inside the widened region.
            e = after(end);
            continue;
        }
        e = resume;
    }
}

}  // namespace zolt
