/*
 * Judges whether the current loop's translated copy is worth keeping. VECCNT first settles an
 * iteration count, taking MINDIM's estimate from declared array extents when none is known, and
 * may return early over array temporaries or a short count. It then walks the entries between
 * VCW.MARK and VCW.VBEND, measuring work in expression tokens and splitting off what lies under
 * synchronisation or WHERE masks. ratioRefused compares that share with a threshold chosen from
 * the count and the temporaries. The outcome goes into the DO table as percentages and a reason,
 * and into RUN.GIVEUP or VCW.PROFAIL.
 */
#include "vector/veccnt.h"

#include <algorithm>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/dimvalue.h"
#include "loops/scaldep.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

constexpr float SHORT_SHARE = 0.2f;     // counts of 1 to 5
constexpr float MASK_SHARE = 0.38f;     // temporaries, one of them LOGICAL
constexpr float TEMP_SHARE = 0.6f;      // temporaries
constexpr float PLAIN_SHARE = 0.9f;     // neither
constexpr float WHERE_WEIGHT = 0.35f;   // masked work counted as synchronised
constexpr float ROUNDING = 0.49f;
constexpr int SUBBLOCK_WORK = 12;
constexpr int STORAGE_DUMMY = 4;   // storage class of a dummy argument

int tokensOf(int expr) {
    if (expr <= 0) return 0;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    return std::max(len, 0);
}

// The target of an assignment is one LOGICAL temporary.
bool logicalTemporaryTarget(int expr) {
    int start = 0, len = 0;
    if (expr <= 0) return false;
    EXPGET(expr, start, len);
    if (len != 1 || EXPTAB.TOK[start] != NTEMP) return false;
    const int t = EXPTAB.PNT[start];
    // A negative pointer names an array temporary and a positive one a scalar temporary, each with
    // its own type table.
    if (t < 0 && -t <= TMPARR_MAX) return TMPTAB.TYPE[-t] == TLOGIC;
    if (t > 0 && t <= TMPSCL_MAX) return TMPTAB.TYP[t] == TLOGIC;
    return false;
}

// The fraction is cut after adding 0.49, so an exact half goes down: 1 of 8 is 12.5 and gives 12,
// while 2 of 3 gives 67.
int percent(int part, int total) {
    if (total <= 0) return 0;
    return static_cast<int>(100.0 * part / total + static_cast<double>(ROUNDING));
}

}  // namespace

// Both sides are compared as doubles, so the float's own rounding decides an exact tie: 9/10
// exceeds 0.9f and is refused, 3/5 does not exceed 0.6f and passes.
bool ratioRefused(int x, int t, float r) {
    if (t <= 0) return false;
    return static_cast<double>(x) / static_cast<double>(t) > static_cast<double>(r);
}

int MINDIM() {
    Trace trace{"MINDIM"};
    int result = 0;
    bool found = false;
    for (int e = 1; e <= ARTB.count && e <= ARTB_MAX; ++e) {
        const int vd = ARTB.VD[e], array = ARTB.PT[e];
        // Conditional references and those marked AF_OUTOFF give no estimate.
        if (vd <= 0 || !BITTST(ARTB.FG[e], AF_UNCONDITIONAL) || BITTST(ARTB.FG[e], AF_OUTOFF)) continue;
        const int p = declaredDimensions(array);
        if (p == 0 || ARTB.NS[e] != NDIM(p) || vd > NDIM(p)) continue;
        int pos = ADTAB.PDIM[p + vd];
        if (BITTST(ARTB.FG[e], AF_LINEAR)) {
            // The largest constant extent over all dimensions.
            int largest = 0;
            bool every = true;
            for (int d = 1; d <= NDIM(p) && every; ++d) {
                const int c = dimensionConstant(ADTAB.PDIM[p + d]);
                every = c > 0;
                if (every && (largest == 0 || ctValue(c) > ctValue(largest))) largest = c;
            }
            if (!every) continue;
            pos = largest;
        }
        // An extent of one says nothing about the trip count, so it must not become the minimum.
        if (pos == CT_INT_ONE) continue;
        const int constant = dimensionConstant(pos);
        if (constant <= 0) {
            // An extent of no constant value stands only while nothing is found.
            if (!found) result = 0;
            continue;
        }
        const int value = ctValue(constant);
        if (!found) {
            found = true;
            result = value;
            continue;
        }
        if (value <= 0) continue;
        // Once an estimate exists, a last dimension under 10 on a dummy argument is passed over,
        // since such a declared bound need not be the real size.
        if (vd == NDIM(p) && value < 10 && (SYM.St[array] == STORAGE_DUMMY || symBit(3, array, BS3DUMAR))) continue;
        // Extents 100 and 20 give 20, or 100 when VCW.MAXEXT is set.
        result = VCW.MAXEXT ? std::max(result, value) : std::min(result, value);
    }
    return result;
}

void VECCNT() {
    Trace trace{"VECCNT"};
    const int L = DOTB.DOCUR;
    if (DO(DO_ICNT, L) <= 0) {
        DO(DO_ICNT, L) = MINDIM();
        if (DO(DO_KCNT, L) <= 0) DO(DO_KCNT, L) = DO(DO_ICNT, L);
    }
    int typed = 0, logical = 0;
    for (int t = std::max(VCW.FIRSTAT, 1); t <= TMPTAB.acount && t <= TMPARR_MAX; ++t) {
        if (TMPTAB.TYPE[t] == 0) continue;
        ++typed;
        if (TMPTAB.TYPE[t] == TLOGIC) ++logical;
    }
    if (OPT.OLDNEWMODE && !OPT.AGGRVECTOR && typed > 0) {
        MESOUT(MSG_T, 490, " ", 0);
        return;
    }
    const int kcnt = DO(DO_KCNT, L);
    // A count of 0 or less means unknown and is not treated as short.
    if (kcnt > 0 && kcnt < OPT.MINVL) {
        if (!VCW.WHLNST) {
            MESOUT(MSG_T, 210, " ", 0);
            DO(PRB, L) = PRB_TOOSHORT;
            return;
        }
        if (DO(NST, L) == 1 && !BITTST(DO(DODIRS, L), DIR_SELECT)) {
            AtEntry at{VCW.MARK};
            MESOUT(MSG_W, 210, " ", 0);
        }
    }
    // The order matters: a count of 1 to 5 takes the strictest threshold even when there are
    // temporaries.
    const float r = kcnt >= 1 && kcnt <= 5 ? SHORT_SHARE
                    : typed > 0 && logical > 0 ? MASK_SHARE
                    : typed > 0               ? TEMP_SHARE
                                              : PLAIN_SHARE;

    // a, b and c count entries: all, synchronised, masked. t, u and w are their token sums, and d
    // is the WHERE depth. Work both synchronised and masked enters u and w alike.
    int a = 0, b = 0, c = 0, t = 0, u = 0, w = 0, d = 0;
    std::vector<int> open;
    for (int e = xilSlot(VCW.MARK) ? XIL.NXT[VCW.MARK] : 0, guard = 0;
         xilSlot(e) && e != VCW.VBEND && guard <= XILT_MAX; ++guard) {
        // Read before the entry is handled, because XILDEL may remove it below.
        const int next = XIL.NXT[e];
        // Taken before this entry changes the open list, so the first XAWAIT is outside the region
        // and the XADVCE that closes it is inside.
        const bool sync = !open.empty();
        if (sync) BITSET(XIL.BITS1[e], BITS1_SYNC_REGION);
        const int op = XIL.OPR[e];
        auto counted = [&](int r0) {
            a += 1;
            t += r0;
            if (sync) {
                b += 1;
                u += r0;
                BITSET(XIL.BITS2[e], BITS2_SYNC_COUNTED);
            }
            if (d > 0) {
                c += 1;
                w += r0;
            }
        };
        // An assignment of an expression to itself does no work. Its dependence links are released
        // while the entry still holds both expressions, then it is deleted uncounted.
        if ((op == XASSGN || op == XVASGN) && XIL.P1[e] != 0 && UTEXIDN(XIL.P1[e], XIL.P2[e]) == 1) {
            DDRELK(XIL.P1[e], e, 0, 1);
            DDRELK(XIL.P2[e], e, 0, 2);
            XILDEL(e);
            e = next;
            continue;
        }
        // Setting a mask temporary adds one token to the total outside synchronisation, nothing
        // inside, and never counts as an entry.
        if ((op == XASSGN || op == XVASGN) && logicalTemporaryTarget(XIL.P1[e])) {
            if (!sync) t += 1;
        } else if (op == XASSGN && !sync) {
        } else if (op == XASSGN || op == XVASGN || op == XCALL || op == XQUIT) {
            counted(tokensOf(XIL.P2[e]));
        } else if (op == XAWAIT && XIL.P1[e] > 0) {
            const int n = std::abs(XIL.P1[e]);
            // A number is held once however often it is awaited, so one XADVCE closes it.
            if (std::find(open.begin(), open.end(), n) == open.end()) open.push_back(n);
        } else if (op == XADVCE && XIL.P1[e] >= 0 && sync) {
            auto it = std::find(open.begin(), open.end(), std::abs(XIL.P1[e]));
            if (it != open.end()) open.erase(it);
        } else if (op == XWHERE) {
            // The mask expression itself counts as masked work, even for an outermost WHERE.
            const int m = tokensOf(XIL.P1[e]);
            a += 1;
            t += m;
            if (sync) {
                b += 1;
                u += m;
            }
            c += 1;
            w += m;
            d += 1;
        } else if (op == XENDWH) {
            d -= 1;
        } else if ((op == XPACK || op == XUNPCK) && sync) {
            // Packing under synchronisation makes all work count as synchronised, which leads to
            // the b == a case below. The walk can stop there.
            b = a;
            break;
        } else if (op == XBGNSB && sync && XIL.P2[e] != L) {
            a += 1;
            b += 1;
            t += SUBBLOCK_WORK;
            u += SUBBLOCK_WORK;
        }
        e = next;
    }

    const bool select = BITTST(DO(DODIRS, L), DIR_SELECT);
    auto refuse = [&]() {
        // With both flags set only the profitability failure is recorded and RUN.GIVEUP stays as
        // it was.
        if (VCW.WHLNST && VCW.OUTER) {
            VCW.PROFAIL = true;
            if (OPT.LOOPOPTFIRST) DO(PRB, L) = PRB_DATADEP;
        } else {
            RUN.GIVEUP = true;
            DO(PRB, L) = PRB_DATADEP;
        }
    };
    bool skipTests = false;
    // Either nothing was counted or everything is synchronised. Raising a and t to 1 keeps the
    // later divisions off zero.
    if (a == 0 || b == a) {
        a = std::max(a, 1);
        t = std::max(t, 1);
        if (select || VCW.SYNCNT <= 0)
            skipTests = true;
        else
            refuse();
    }
    if (!skipTests && !select && b > 0) {
        // With u = 10, w = 10 and t = 20, x is 13 and the ratio 0.65: refused at 0.6, accepted at
        // 0.9.
        const int x = static_cast<int>(u + static_cast<double>(WHERE_WEIGHT) * w);
        if (ratioRefused(x, t, r)) refuse();
    }

    if (c > 0) {
        int p = percent(w, t);
        if (w > 0) p = std::max(p, 1);
        DO(DO_WHPCT, L) = p;
    }
    if (b > 0) {
        int p = percent(u, t);
        if (u > 0) p = std::max(p, 1);
        // 100 is kept for fully synchronised work: 997 of 1000 rounds to 100 and is stored as 99.
        // Likewise a nonzero share never shows as 0.
        if (p >= 100 && u < t) p = 99;
        DO(DEPP, L) = p;
    }
    // A packed loop tolerates no synchronised share at all, whatever the ratio test said.
    if (VCW.PACKED && DO(DEPP, L) > 0) RUN.GIVEUP = true;
}

}  // namespace zolt
