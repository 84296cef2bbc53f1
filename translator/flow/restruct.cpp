#include "flow/restruct.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/dotb.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/logsimp.h"
#include "expr/typexp.h"
#include "flow/flowgraph.h"
#include "flow/labels.h"
#include "core/gendecl.h"
#include "writer/cpylabels.h"

namespace zolt {

namespace {

constexpr int LABELS_MAX = 2500;
constexpr int READ_CONTROL = 9000000;
constexpr int TOKENS_MAX = 2500;

bool onList(int e) { return e >= 1 && e <= XILT_MAX; }

// The entry's token string into tok/pnt[1..n]; false when it does not fit.
bool tokens(int id, std::vector<std::int32_t>& tok, std::vector<std::int32_t>& pnt, int& n) {
    n = 0;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > TOKENS_MAX) return false;
    tok.assign(static_cast<std::size_t>(len) + 3, 0);
    pnt.assign(static_cast<std::size_t>(len) + 3, 0);
    EXPOUT(id, tok.data(), pnt.data(), n);
    return n == len;
}

// The zero an arithmetic IF's expression is compared with.
int zeroOf(int type) {
    if (type != TREAL) return GETONE(0, type);
    CTEXT[1] = cellOf('0');
    CTEXT[2] = cellOf('.');
    CTEXT[3] = cellOf('0');
    int pos = 0;
    ECTAB(3, TREAL, pos);
    return pos >= 1 ? pos : GETONE(0, type);
}

bool integerType(int type) { return type == TINT || type == TINT1 || type == TINT2 || type == TINT8; }

struct Target {
    int label = 0;
    int rel = 0;
};

// Rewrites one arithmetic IF; false when it was left as it was.
bool rewriteArithmeticIf(int a, const std::vector<int>& order, const std::vector<int>& labelEntry,
                         const std::vector<int>& labelValue) {
    const int h1 = XIL.NXT[a];
    const int h2 = onList(h1) ? XIL.NXT[h1] : 0;
    if (!onList(h1) || !onList(h2) || XIL.OPR[h1] != XNOOP || XIL.OPR[h2] != XNOOP) return false;
    std::vector<std::int32_t> tok, pnt;
    int n = 0;
    if (!tokens(XIL.P2[a], tok, pnt, n) || n < 2 || n > 3) return false;
    Target t[4];
    for (int k = 1; k <= n; ++k) t[k] = Target{tok[k], pnt[k]};
    std::vector<std::int32_t> etok, epnt;
    int en = 0;
    if (!tokens(XIL.P1[a], etok, epnt, en)) return false;
    const int type = TYPEXP(en, etok.data(), epnt.data());
    const int zero = zeroOf(type);
    if (type < 1 || zero < 1) return false;

    auto entryOf = [&](int label) {
        for (std::size_t k = 0; k < labelValue.size(); ++k)
            if (labelValue[k] == label) return labelEntry[k];
        return 0;
    };
    for (int k = 1; k <= n; ++k)
        if (entryOf(t[k].label) == 0) return false;

    // The comments of the placeholders belong to the IF.
    if (XIL.ECRL[a] == 0 && XIL.CMCHN[a] == 0 && XIL.ECRL[h2] != 0) {
        XIL.ECRL[a] = XIL.ECRL[h2];
        XIL.ECRL[h2] = 0;
    }

    // The target reached by falling through goes last; then the first test
    // goes to the nearest backward target.
    const int after = XIL.NXT[h2];
    for (int k = 1; k <= n - 1; ++k)
        if (onList(after) && XIL.OPR[after] == XLABEL && XIL.P1[after] == t[k].label) {
            std::swap(t[k], t[n]);
            break;
        }
    for (int k = std::max(n - 1, 2); k <= n; ++k) {
        const int at = order[static_cast<std::size_t>(entryOf(t[k].label))];
        const int first = order[static_cast<std::size_t>(entryOf(t[1].label))];
        if (at < order[static_cast<std::size_t>(a)] && (first > order[static_cast<std::size_t>(a)] || first < at))
            std::swap(t[1], t[k]);
    }

    int firstNew = a;
    if (bitOn(XIL.BITS1[a], BITS1_FUNCREF)) {
        // The value is taken once, into a temporary the unit must declare.
        if (!generatedNamesDeclared()) return false;
        const int temp = GETNID(-type);
        if (temp < 1) return false;
        std::int32_t ttok[2] = {0, NIDENT}, tpnt[2] = {0, temp};
        const int target = EXPADD(1, ttok, tpnt);
        if (target < 1) return false;
        int s = 0;
        XILBEF(a, XASSGN, target, XIL.P1[a], 0, 0, s);
        if (!onList(s)) return false;
        setBit(XIL.BITS1[s], BITS1_FUNCREF);
        clearBit(XIL.BITS1[a], BITS1_FUNCREF);
        firstNew = s;
        etok.assign(3, 0);
        epnt.assign(3, 0);
        etok[1] = NIDENT;
        epnt[1] = temp;
        en = 1;
    }

    // Tests for all but the last target, in A and the placeholders.
    const int slots[3] = {a, h1, h2};
    int used = 0;
    for (int k = 1; k <= n - 1; ++k) {
        std::vector<std::int32_t> ct(etok.begin(), etok.begin() + en + 1), cp(epnt.begin(), epnt.begin() + en + 1);
        ct.push_back(NCONST);
        cp.push_back(zero);
        // A NaN goes to the label of a positive value, as the compiled
        // arithmetic IF sends it: .NOT. (E .LE. 0) rather than E .GT. 0.
        const bool nanTrue = !integerType(type) && (t[k].rel == NGT || t[k].rel == NGE);
        ct.push_back(nanTrue ? LOGREL(t[k].rel) : t[k].rel);
        cp.push_back(0);
        if (nanTrue) {
            ct.push_back(NNOT);
            cp.push_back(0);
        }
        const int test = EXPADD(static_cast<int>(ct.size()) - 1, ct.data(), cp.data());
        if (test < 1) return false;
        const int s = slots[used++];
        XIL.OPR[s] = XIFGO;
        XIL.P1[s] = test;
        XIL.P2[s] = t[k].label;
        XIL.P3[s] = 0;
    }
    int last = slots[used - 1];
    int next = XIL.NXT[h2];
    if (onList(next) && XIL.OPR[next] == XNOOP) next = XIL.NXT[next];
    const bool fallsThrough = onList(next) && XIL.OPR[next] == XLABEL && XIL.P1[next] == t[n].label;
    if (!fallsThrough) {
        const int s = slots[used++];
        XIL.OPR[s] = XGOTO;
        XIL.P1[s] = t[n].label;
        XIL.P2[s] = XIL.P3[s] = 0;
        XIL.BITS1[s] = 0;
        last = s;
    }
    for (int k = used; k < 3; ++k) XILDEL(slots[k]);
    if (fallsThrough || (OPT.COPYTHRU && !GDS.GENMODE)) {
        int s = 0;
        XILBEF(firstNew, XBGNTR, 0, 0, 0, 0, s);
        XILINS(last, XENDTR, 0, 0, 0, 0, s);
    }
    return true;
}

// Every negative (invented) label moved up by shift.
int shifted(int label, int shift) { return label < 0 ? label + shift : label; }

int shiftList(int id, int shift, bool control, bool alternate) {
    std::vector<std::int32_t> tok, pnt;
    int n = 0;
    if (id < 1 || !tokens(id, tok, pnt, n)) return id;
    bool changed = false;
    for (int k = 1; k <= n; ++k) {
        if (control) {
            if ((tok[k] == 2 || tok[k] == 6 || tok[k] == 59) && pnt[k] < 0) {
                pnt[k] += shift;
                changed = true;
            }
        } else if (tok[k] == NCONST && ctIsInt(pnt[k]) && ctValue(pnt[k]) < 0 &&
                   (!alternate || (k < n && tok[k + 1] == TK_ALTRET))) {
            pnt[k] = ECINT(ctValue(pnt[k]) + shift);
            changed = true;
        }
    }
    if (!changed) return id;
    const int fresh = EXPADD(n, tok.data(), pnt.data());
    return fresh >= 1 ? fresh : id;
}

void shiftInventedLabels(int shift) {
    for (int e = 1, guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        switch (XIL.OPR[e]) {
            case XLABEL: case XGOTO: case XASSNL: XIL.P1[e] = shifted(XIL.P1[e], shift); break;
            case XIFGO: case XFORMT: XIL.P2[e] = shifted(XIL.P2[e], shift); break;
            case XCGOTO: XIL.P1[e] = shiftList(XIL.P1[e], shift, false, false); break;
            case XAGOTO: XIL.P2[e] = shiftList(XIL.P2[e], shift, false, false); break;
            case XCALL: XIL.P2[e] = shiftList(XIL.P2[e], shift, false, true); break;
            case XREAD:
                if (XIL.P2[e] > READ_CONTROL)
                    XIL.P2[e] = READ_CONTROL + shiftList(XIL.P2[e] - READ_CONTROL, shift, true, false);
                break;
            case XWRITE: XIL.P2[e] = shiftList(XIL.P2[e], shift, true, false); break;
            case XBCKSP: case XENDFL: case XREWND: case XINQRE: case XOPEN: case XCLOSE:
                XIL.P1[e] = shiftList(XIL.P1[e], shift, true, false);
                break;
            default: break;
        }
    }
    for (int l = 2; l <= DOTB.count && l <= DOTB_MAX; ++l) DO(LABL, l) = shifted(DO(LABL, l), shift);
    for (int k = 1; k <= CPYLBL.count && k <= CPYLBL_MAX; ++k) {
        CPYLBL.OLD[k] = shifted(CPYLBL.OLD[k], shift);
        CPYLBL.NEW[k] = shifted(CPYLBL.NEW[k], shift);
    }
}

// Loops ending on one shared label: the inner one takes a fresh label.
void splitSharedEnds() {
    int previous = 0;  // the loop of the latest XENDDO, while only labels followed it
    for (int e = 1, guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XLABEL || op == XNOOP) continue;
        if (op != XENDDO || !doSlot(XIL.P1[e])) {
            previous = 0;
            continue;
        }
        const int loop = XIL.P1[e];
        if (previous != 0 && DO(LABL, loop) > 0 && DO(LABL, previous) == DO(LABL, loop)) {
            const int fresh = FRESHLB();
            if (fresh > 0) DO(LABL, previous) = fresh;
        }
        previous = loop;
    }
}

}  // namespace

void ARTHIF(int first) {
    Trace trace{"ARTHIF", TraceClass::Major};
    // Most units hold no arithmetic IF: nothing to build for them.
    bool any = false;
    for (int e = onList(first) ? first : 1, guard = 0; onList(e) && guard <= XILT_MAX && !any;
         e = XIL.NXT[e], ++guard)
        any = XIL.OPR[e] == XARTHF;
    if (!any) return;
    // Statement order and the labels from first on; the list's entries
    // lie within the slots made, so the order needs no more.
    std::vector<int> order(static_cast<std::size_t>(std::clamp(xilCount(), 0, XILT_MAX)) + 1, 0);
    std::vector<int> labelEntry, labelValue;
    std::vector<int> ifs;
    int position = 0;
    for (int e = onList(first) ? first : 1, guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (static_cast<std::size_t>(e) >= order.size()) order.resize(static_cast<std::size_t>(e) + 1, 0);
        order[static_cast<std::size_t>(e)] = ++position;
        if (XIL.OPR[e] == XLABEL) {
            if (static_cast<int>(labelValue.size()) >= LABELS_MAX) return;
            labelValue.push_back(XIL.P1[e]);
            labelEntry.push_back(e);
        } else if (XIL.OPR[e] == XARTHF) {
            ifs.push_back(e);
        }
    }
    bool changed = false;
    for (int a : ifs) changed |= rewriteArithmeticIf(a, order, labelEntry, labelValue);
    if (changed) {
        RUN.UNITCHG = true;
        flowPassDump(false);
    }
}

namespace {

// The blocks of 1000 labels the unit's labels use.
using UsedBlocks = std::vector<bool>;

// The blocks the labels of the list use; with arithmeticIf, also whether
// an arithmetic IF stands in the list.
UsedBlocks labelBlocksUsed(bool* arithmeticIf) {
    UsedBlocks used(LABEL_LAST / PICKED_LABELS + 2, false);
    auto mark = [&](int label) {
        if (label >= 1 && label <= LABEL_LAST) used[static_cast<std::size_t>((label - 1) / PICKED_LABELS)] = true;
    };
    for (int e = 1, guard = 0; onList(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XLABEL) mark(XIL.P1[e]);
        if (op == XFORMT) mark(XIL.P2[e]);
        if (op == XENDDO && doSlot(XIL.P1[e])) mark(DO(LABL, XIL.P1[e]));
        if (op == XARTHF && arithmeticIf != nullptr) *arithmeticIf = true;
    }
    return used;
}

// LABCNF over the blocks the labels use.
void pickLabels(const UsedBlocks& used) {
    const int entryCounter = FLW.GENLAB;
    PLB.LABBLK = 0;
    PLB.padCount = 0;
    int block = -1;
    for (int k = 0; k * PICKED_LABELS + 1 <= LABEL_LAST; ++k)
        if (!used[static_cast<std::size_t>(k)]) {
            block = k;
            break;
        }
    if (block < 0) return;  // no free block: invented labels stay as they are
    const int start = block * PICKED_LABELS;
    PLB.LABBLK = start + 1;
    FLW.GENLAB = start;
    if (entryCounter != GENLAB_START) {
        const int shift = start - GENLAB_START;
        shiftInventedLabels(shift);
        FLW.GENLAB = std::min(entryCounter + shift + 50, start + PICKED_LABELS);
    }
    splitSharedEnds();
}

}  // namespace

void LABCNF() {
    Trace trace{"LABCNF", TraceClass::Major};
    pickLabels(labelBlocksUsed(nullptr));
}

void rewriteArithmeticIfsAndPickLabels() {
    bool arithmeticIf = false;
    const UsedBlocks used = labelBlocksUsed(&arithmeticIf);
    if (arithmeticIf) {
        // The rewrite adds labels: the blocks are read again after it.
        ARTHIF(1);
        LABCNF();
        return;
    }
    {
        Trace trace{"ARTHIF", TraceClass::Major};  // as when ARTHIF finds none
    }
    Trace trace{"LABCNF", TraceClass::Major};
    pickLabels(used);
}

}  // namespace zolt
