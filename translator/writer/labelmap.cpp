/*
 * Decides which number a label is written with. TDYRNM has to run before labels are looked up: it
 * moves FORMAT entries if asked, lets collect walk the XIL list to fill TDYLBL, then sets the new
 * numbers in that map. TDYLRN answers from the map while a renumbering option is on. Otherwise it
 * returns an ordinary label unchanged and gives a negative, invented one a number worked out on
 * first need. Those numbers are kept in TDYLBL as well, so resetInventedLabels must come between
 * two units.
 */
#include "writer/labelmap.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/flowwords.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/options.h"

namespace zolt {

LabelMap TDYLBL;

void resetLabelMap() { TDYLBL = LabelMap{}; }

namespace {

constexpr int MSG_TOO_LARGE = 11, MSG_MISSING_LABEL = 44, MSG_TOO_MANY_LABELS = 220;
constexpr int LABEL_LAST = 99999;  // the largest statement label

bool inXil(int e) { return e >= 1 && e <= XILT_MAX; }

// The unit's END entry: the last XEPROC along the list.
int unitEnd() {
    int end = 0;
    // The guard ends the walk after XILT_MAX steps, so a list linked into a ring cannot hang it.
    // Without an XEPROC the result is 0, which is no list entry.
    for (int e = 1, guard = 0; inXil(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard)
        if (XIL.OPR[e] == XEPROC) end = e;
    return end;
}

void formatsBeforeEnd() {
    const int end = unitEnd();
    if (end == 0) return;
    int insertion = end;
    // Walks backwards and puts each FORMAT directly before the one handled last, which keeps their
    // order: F10, A, F20, B, END becomes A, B, F10, F20, END.
    for (int e = XIL.LST[end], guard = 0; inXil(e) && guard < XILT_MAX; ++guard) {
        // Read before XILMOV relinks e; afterwards LST[e] would lead to the new neighbour and the
        // walk would skip entries.
        const int before = XIL.LST[e];
        if (XIL.OPR[e] == XFORMT && e != insertion) {
            // A FORMAT already in place must not be moved: LST[insertion] would be e itself.
            if (XIL.NXT[e] != insertion) XILMOV(e, XIL.LST[insertion]);
            insertion = e;
        }
        if (e == 1) break;
        e = before;
    }
}

int newLabel() {
    // Counting up before use means GENLAB_START itself is no label; inventedLabel and
    // inventedNumber rely on that.
    FLW.GENLAB += 1;
    return FLW.GENLAB;
}

// Adds a label to the map; false (with the message) when it is full.
bool append(int label) {
    // Entries run from 1 to LBL_MAX and index 0 stays unused, hence the arrays' extra element.
    if (TDYLBL.count + 1 > LBL_MAX) {
        MESOUT(MSG_W, MSG_TOO_LARGE, "TDYRNM-TDYLBL", -1);
        return false;
    }
    TDYLBL.count += 1;
    TDYLBL.OLD[TDYLBL.count] = label;
    // The label starts out mapped to itself, so one that TDYRNM leaves alone is still written
    // correctly.
    TDYLBL.NEW[TDYLBL.count] = label;
    return true;
}

// The walk that fills the map; false after an overflow.
bool collect(int& formats) {
    std::vector<int> dostk;
    int nesting = 0, strip = 0;
    for (int e = 1, guard = 0; inXil(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        const int loop = XIL.P1[e];
        bool ok = true;
        switch (op) {
            case XLABEL: ok = append(XIL.P1[e]); break;
            case XDO:
                // The loop gets its new label here, but the label enters the map only at XENDDO,
                // where it stands in the output. Map order is numbering order, so an inner loop's
                // end gets the lower number.
                if (!OPT.USEENDDO && loop >= 1 && loop <= DOTB_MAX && DO(LABL, loop) > 0) DO(LABL, loop) = newLabel();
                break;
            case XENDDO:
                if (!OPT.USEENDDO && loop >= 1 && loop <= DOTB_MAX) ok = append(DO(LABL, loop));
                break;
            case XFORMT:
                // The offset marks the entry as a FORMAT: label 10 is stored as 9000010, which
                // TDYRNM and TDYLRN both test for.
                ok = append(XIL.P2[e] + LBL_FORMAT);
                formats += 1;
                break;
            case XBGNSB:
                if (static_cast<int>(dostk.size()) >= DOSTK_MAX) {
                    MESOUT(MSG_W, MSG_TOO_LARGE, "TDYRNM-DOSTK", -1);
                    return false;
                }
                XIL.P3[e] = newLabel();
                // Open blocks are stacked so that an XENDSB takes the label of the innermost
                // XBGNSB still open.
                dostk.push_back(XIL.P3[e]);
                break;
            case XENDSB:
                if (!dostk.empty()) {
                    XIL.P3[e] = dostk.back();
                    dostk.pop_back();
                    ok = append(XIL.P3[e]);
                }
                break;
            case XBGNVB:
                if (nesting == 0) strip = 0;
                nesting += 1;
                break;
            case XSTRIP:
                XIL.CD[e] = newLabel();
                strip = XIL.CD[e];
                break;
            case XENDVB:
                if (strip > 0) {
                    nesting -= 1;
                    if (nesting == 0) {
                        XIL.CD[e] = strip;
                        ok = append(strip);
                    }
                }
                break;
            default: break;
        }
        if (!ok) return false;
    }
    return true;
}

// The numbers of the unit's invented labels, in the order they were
// invented: above every label of the unit while that stays a valid label,
// else the highest numbers no label of the unit uses.
void numberInventedLabels() {
    // One flag per possible label, indexed by the label itself; index 0 is unused.
    std::vector<bool> used(LABEL_LAST + 1, false);
    int top = 0;
    auto use = [&](int label) {
        if (label < 1 || label > LABEL_LAST) return;
        used[static_cast<std::size_t>(label)] = true;
        top = std::max(top, label);
    };
    for (int e = 1, guard = 0; inXil(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XLABEL) use(XIL.P1[e]);
        if (op == XFORMT) use(XIL.P2[e]);
        if (op == XDO && XIL.P1[e] >= 1 && XIL.P1[e] <= DOTB_MAX) use(DO(LABL, XIL.P1[e]));
    }
    const int count = std::max(FLW.GENLAB - GENLAB_START, 0);
    TDYLBL.invented.assign(static_cast<std::size_t>(count), 0);
    TDYLBL.inventedBase = top;
    // With 500 as the largest label and three invented ones, they become 501, 502 and 503. With
    // 99998 in use and two needed, the numbers are taken from the top down past used ones: 99999,
    // then 99997 if it is free.
    if (top + count <= LABEL_LAST) {
        for (int k = 0; k < count; ++k) TDYLBL.invented[static_cast<std::size_t>(k)] = top + k + 1;
        return;
    }
    int next = LABEL_LAST;
    for (int k = 0; k < count; ++k) {
        while (next >= 1 && used[static_cast<std::size_t>(next)]) --next;
        if (next < 1) break;  // none left: the rest stay 0
        TDYLBL.invented[static_cast<std::size_t>(k)] = next--;
    }
}

// The written number of an invented label; 0 when no number is left.
int inventedNumber(int label) {
    // A negative base means not yet numbered. The table's size is fixed at this first call, so a
    // label invented later in the unit finds no number and yields 0.
    if (TDYLBL.inventedBase < 0) numberInventedLabels();
    const int k = label - GENLAB_START - 1;
    if (k < 0 || k >= static_cast<int>(TDYLBL.invented.size())) return 0;
    return TDYLBL.invented[static_cast<std::size_t>(k)];
}

}  // namespace

bool inventedLabel(int label) { return label > GENLAB_START && label <= FLW.GENLAB; }

void resetInventedLabels() { TDYLBL.inventedBase = -1; }

void TDYRNM() {
    Trace trace{"TDYRNM"};
    if (OPT.FORMATSLAST) formatsBeforeEnd();
    if (!OPT.RENUMLAB && !OPT.RENUMFMT) return;
    TDYLBL.count = 0;
    int formats = 0;
    if (!collect(formats)) {
        // An incomplete map is no map: the unit is written without
        // renumbering, its labels as they stand.
        OPT.RENUMLAB = false;
        OPT.RENUMFMT = false;
        TDYLBL.count = 0;
        return;
    }
    // Counted before the numbers are given out, to see where the statement series will end.
    const int statements = TDYLBL.count - formats;
    if (OPT.RENUMLAB && OPT.RENUMFMT && formats > 0 && OPT.RENUMB < OPT.FORMAT) {
        const long last = OPT.RENUMB + static_cast<long>(statements - 1) * OPT.RENUMB_STEP;
        // Keeps the FORMAT series clear of the statement series. With RENUMB 100, step 10 and 100
        // statement labels the last is 1090, so a FORMAT start of 1000 becomes 2000; a start of
        // 900 becomes 9000.
        if (last >= OPT.FORMAT) OPT.FORMAT = OPT.FORMAT == 900 ? 9000 : static_cast<int>(last / 1000 * 1000 + 1000);
    }
    if (OPT.FORMAT_STEP == 0) OPT.RENUMFMT = false;
    // Both counters start one step low because the loop adds the step before it stores: 100 by 10
    // starts at 90 and gives 100 first.
    int s = OPT.RENUMB - OPT.RENUMB_STEP;
    int f = OPT.FORMAT - OPT.FORMAT_STEP;
    for (int k = 1; k <= TDYLBL.count; ++k) {
        const bool statement = TDYLBL.OLD[k] < LBL_FORMAT + 1;
        int& out = TDYLBL.NEW[k];
        // With only statement renumbering on, a single series numbers both kinds of label, so they
        // cannot collide.
        if (!OPT.RENUMFMT) {
            s += OPT.RENUMB_STEP;
            out = s;
        } else if (!OPT.RENUMLAB) {
            if (!statement) out = f += OPT.FORMAT_STEP;
        } else if (statement) {
            if (OPT.RENUMB_STEP != 0) out = s += OPT.RENUMB_STEP;
        } else {
            out = f += OPT.FORMAT_STEP;
        }
    }
}

int TDYLRN(int label) {
    if (!OPT.RENUMLAB && !OPT.RENUMFMT) {
        if (label >= 0) return label;
        const int number = inventedNumber(label);
        if (number > 0) return number;
        MESOUT(MSG_F, MSG_TOO_MANY_LABELS, " ", -1);
        return label;
    }
    // The caller passes a FORMAT label without the offset, so both forms are compared.
    for (int k = 1; k <= TDYLBL.count; ++k)
        if (TDYLBL.OLD[k] == label || TDYLBL.OLD[k] == label + LBL_FORMAT) return TDYLBL.NEW[k];
    std::string insert = std::to_string(label);
    if (insert.size() < 5) insert.insert(0, 5 - insert.size(), ' ');
    MESOUT(MSG_S, MSG_MISSING_LABEL, insert, -1);
    return label;
}

}  // namespace zolt
