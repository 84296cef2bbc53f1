#include "vector/codegen.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/f4lstk.h"
#include "core/msg.h"
#include "core/replwords.h"
#include "core/tokens.h"
#include "core/xiledit.h"
#include "core/types.h"
#include "expr/sotb.h"
#include "core/dotb.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "vector/condlink.h"
#include "vector/idxrepl.h"
#include "vector/vecline.h"
#include "vector/vecwords.h"

namespace zolt {

namespace {

constexpr int KERNEL_BIT = 29;  // DOBIT3: a recognised matrix-product kernel

// The loop made a temporary that is still in use.
bool liveTemporaries() {
    for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
        if (TMPTAB.TYPE[t] != 0) return true;
    for (int t = VCW.FIRSTST; t >= 1 && t <= TMPTAB.scount && t <= TMPSCL_MAX; ++t)
        if (TMPTAB.TYP[t] != 0) return true;
    return false;
}

}  // namespace

namespace {

constexpr int MADE_BIT = 8;  // BITS1: a block the vectoriser made

int opAt(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }
int nextOf(int e) { return xilSlot(e) ? XIL.NXT[e] : 0; }

// The condition is the single constant .TRUE. (1), .FALSE. (0), or
// neither (-1).
int constantCondition(int e) {
    int start = 0, len = 0;
    EXPGET(e, start, len);
    if (len != 1 || EXPTAB.TOK[start] != NCONST) return -1;
    const int p = EXPTAB.PNT[start];
    if (p == CT_TRUE && CT_TRUE != 0) return 1;
    if (p == CT_FALSE && CT_FALSE != 0) return 0;
    return -1;
}

// The first entry after e at depth 0 whose opcode is one of ops; 0 when
// the chain or the range ends first.
int findAtDepth0(int e, std::initializer_list<int> ops, int stop) {
    int depth = 0;
    for (int f = nextOf(e), guard = 0; f > 0 && guard <= XILT_MAX; f = nextOf(f), ++guard) {
        const int op = XIL.OPR[f];
        if (depth == 0)
            for (int o : ops)
                if (op == o) return f;
        if (op == XTHEN) ++depth;
        if (op == XENDIF && --depth < 0) return 0;
        if (f == stop) return 0;
    }
    return 0;
}

// Deletes a .. b along NXT; the entry after b.
int deleteThrough(int a, int b) {
    const int after = nextOf(b);
    for (int e = a, guard = 0; e > 0 && guard <= XILT_MAX; ++guard) {
        const int n = nextOf(e);
        XILDEL(e);
        if (e == b) break;
        e = n;
    }
    return after;
}

}  // namespace

void VC4ALL() {
    Trace trace{"VC4ALL"};
    const int L = DOTB.DOCUR;
    int first = 0, last = 0;
    for (int e = VCW.MARK, guard = 0; e > 0 && guard <= XILT_MAX; e = nextOf(e), ++guard) {
        const int op = XIL.OPR[e];
        if (op == XVASGN) {
            if (first == 0) first = e;
            last = e;
            int left = XIL.P1[e], right = XIL.P2[e];
            REP4AL(left);
            REP4AL(right);
            if (RUN.GIVEUP) return;
            XIL.P1[e] = left;
            XIL.P2[e] = right;
            XIL.OPR[e] = XASSGN;
        } else if (op != XENDTR && op != XBGNTR && op != XBGNVB && op != XENDVB) {
            makeCurrent(e);
            MESOUT(MSG_T, 141, " ", 0);
            RUN.GIVEUP = true;
            return;
        }
        if (e == VCW.COPYND) break;
    }
    if (first == 0 || !doSlot(L)) return;
    if (F4LSTK.count >= F4LSTK_MAX) {
        MESOUT(MSG_F, 11, "F4LSTK", -1);
        return;
    }
    const int before = F4LSTK.count;
    const int row = before + 1;
    F4LSTK.index[row] = DO(INDX, L);
    F4LSTK.lower[row] = 1;
    F4LSTK.upper[row] = DO(VL, L);
    F4LSTK.stride[row] = 1;
    int made = 0;
    XILBEF(first, XFORAL, before, 1, 0, 0, made);
    XILINS(last, XE4ALL, 0, 0, 0, 0, made);
    F4LSTK.count = row;
}

namespace {

// REAL-sized words of one element of a type.
int wordsOf(int type) {
    const int bytes = typeBytes(PROTYP(type));
    const int real = typeBytes(TREAL);
    if (bytes <= 0 || real <= 0) return 0;
    if (bytes == real) return 1;
    if (bytes == 2 * real) return 2;
    return (bytes + real - 1) / real;
}

}  // namespace

int YTPCNT(int& word) {
    word = 0;
    int count = 0;
    for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
        if (TMPTAB.TYPE[t] > 0) count += wordsOf(TMPTAB.TYPE[t]);
    return count;
}

void YSTRIP(int& length) {
    Trace trace{"YSTRIP"};
    const int L = DOTB.DOCUR;
    int block = 0;
    for (int e = VCW.MARK, guard = 0; e > 0 && e != VCW.COPYND && guard <= XILT_MAX; e = nextOf(e), ++guard)
        if (XIL.OPR[e] == XBGNVB) {
            block = e;
            break;
        }
    if (block == 0 || !doSlot(L)) return;
    const int space = OPT.SPACE;
    int strip = space;
    int w = 0;
    const int words = YTPCNT(w);
    if (words > 0) strip = std::min(space, static_cast<int>(static_cast<double>(space - 6 * words) / words));
    length = strip;
    RPLW.STRIPL = strip;
    RPLW.STRIPC = ECINT(strip);
    if (BITTST(DO(DOBIT3, L), 7)) {
        // No strip loop: the vector version runs only when the count fits.
        auto extend = [&](std::int32_t& test) {
            TokenCopy vl = sotbCopy(DO(VL, L));
            std::vector<std::int32_t> t{0}, p{0};
            if (test > 0) {
                int start = 0, len = 0;
                EXPGET(test, start, len);
                for (int k = 0; k < len; ++k) {
                    t.push_back(EXPTAB.TOK[start + k]);
                    p.push_back(EXPTAB.PNT[start + k]);
                }
            }
            for (int k = 1; k <= vl.n; ++k) {
                t.push_back(vl.tok[static_cast<std::size_t>(k)]);
                p.push_back(vl.pnt[static_cast<std::size_t>(k)]);
            }
            t.push_back(NCONST);
            p.push_back(RPLW.STRIPC);
            t.push_back(NLE);
            p.push_back(0);
            if (test > 0) {
                t.push_back(NAND);
                p.push_back(0);
            }
            const int fresh = EXPADD(static_cast<int>(t.size()) - 1, t.data(), p.data());
            if (fresh > 0) test = fresh;
        };
        const bool same = DO(PDP, L) == DO(DO_PDPV, L);
        extend(DO(PDP, L));
        if (same)
            DO(DO_PDPV, L) = DO(PDP, L);
        else
            extend(DO(DO_PDPV, L));
        RPLW.STRIP = false;
        BITCLR(DO(DOBIT3, L), 11);
        return;
    }
    const int ix = TMPENT(1, TINT, 0), ln = TMPENT(1, TINT, 0);
    if (ix < 1 || ln < 1) {
        RUN.GIVEUP = true;
        return;
    }
    RPLW.STRIPIX = ix;
    RPLW.STRIPLN = ln;
    int made = 0;
    XILINS(block, XSTRIP, ix, ln, strip, 0, made);
    std::vector<std::int32_t> t{0}, p{0};
    for (int k = 1; k <= VCW.VLEN && k <= VLIST_MAX; ++k) {
        t.push_back(VCW.VTOK[k]);
        p.push_back(VCW.VPNT[k]);
    }
    for (auto [tok, pnt] : {std::pair{NTEMP, ix}, std::pair{NMINUS, 0}, std::pair{NCONST, RPLW.STRIPC},
                            std::pair{NMIN0, 0}}) {
        t.push_back(tok);
        p.push_back(pnt);
    }
    std::int32_t target[2] = {0, NTEMP}, targetp[2] = {0, ln};
    const int left = EXPADD(1, target, targetp);
    const int right = EXPADD(static_cast<int>(t.size()) - 1, t.data(), p.data());
    int assign = 0;
    XILINS(made, XASSGN, left, right, 0, 0, assign);
    VCW.VLEN = 1;
    VCW.VTOK[1] = NTEMP;
    VCW.VPNT[1] = ln;
    RPLW.STRIP = true;
    BITSET(DO(DOBITS, L), 14);
}

void YTEMP() {
    Trace trace{"YTEMP"};
    const int L = DOTB.DOCUR;
    RPLW.STRIP = false;
    if (!doSlot(L)) return;
    int n = 0, length = 0;
    if (VCW.VLEN == 1 && VCW.VTOK[1] == NCONST && ctIsInt(VCW.VPNT[1])) n = ctValue(VCW.VPNT[1]);
    bool any = false;
    for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX && !any; ++t)
        any = TMPTAB.TYPE[t] != 0 && TMPTAB.SIZE[t] >= 0;
    if (!any) return;
    int word = 0;
    const int w = YTPCNT(word);
    // Temporaries of no word per element: nothing to size.
    if (w <= 0) return;
    if (n == 0 && DO(DO_ICNT, L) > 0) n = DO(DO_ICNT, L);
    bool sized = false;
    if (n <= 0) {
        if (BITTST(DO(DODIRS, L), 21) || OPT.OPTON_0) {
            length = (OPT.SPACE - 8 * w) / w;
            sized = true;
        } else {
            RPLW.STRIP = true;
        }
    }
    if (!sized) {
        if (!RPLW.STRIP && n > 0 && static_cast<long long>(w) * (n + 6) > OPT.SPACE) RPLW.STRIP = true;
        if (RPLW.STRIP)
            YSTRIP(length);
        else
            length = n;
    }
    const int extra = BITTST(DO(DOBITS, L), 10) ? 1 : 0;
    for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
        if (TMPTAB.SIZE[t] >= 0) TMPTAB.SIZE[t] = length + extra;
    RPLW.TMPLEN = length;
}

void VCCGEN(int& status) {
    Trace trace{"VCCGEN"};
    status = 0;
    const int L = DOTB.DOCUR;
    if (!doSlot(L) || BITTST(DO(DOBIT3, L), KERNEL_BIT)) {
        RUN.GIVEUP = true;
        return;
    }
    if (OPT.XON_4) {
        const int after = xilSlot(VCW.VBEND) ? XIL.NXT[VCW.VBEND] : 0;
        const int base = xilSlot(VCW.MARK) ? XIL.CD[VCW.MARK] : 0;
        WHRSET(VCW.MARK, after, base);
        if (RUN.GIVEUP) return;
    }
    // Temporaries need declarations and allocation that are not written
    // yet: such a loop stays a loop.
    if (liveTemporaries()) {
        RUN.GIVEUP = true;
        return;
    }
    if (!OPT.OPTON_W) YTEMP();
}

void RCLEAN(int first, int last) {
    Trace trace{"RCLEAN"};
    for (int e = first, guard = 0; e > 0 && guard <= XILT_MAX; ++guard) {
        if (e == last) break;
        const int op = XIL.OPR[e];
        int next = nextOf(e);
        const bool made = BITTST(XIL.BITS1[e], MADE_BIT);
        if (op == XTHEN && made) {
            const int c = constantCondition(XIL.P1[e]);
            if (c == 1) {
                const int other = findAtDepth0(e, {XELSE, XELSIF, XENDIF}, last);
                const int end = opAt(other) == XENDIF ? other : findAtDepth0(e, {XENDIF}, last);
                if (other > 0 && end > 0 && other != end) {
                    const int after = deleteThrough(other, end);
                    if (next == other) next = after;
                    XILDEL(e);
                }
            } else if (c == 0) {
                const int other = findAtDepth0(e, {XELSE, XELSIF, XENDIF}, last);
                if (opAt(other) == XELSIF) {
                    XIL.OPR[other] = XTHEN;
                    deleteThrough(e, XIL.LST[other]);
                    next = other;
                } else if (opAt(other) == XELSE) {
                    const int end = findAtDepth0(e, {XENDIF}, last);
                    if (end > 0) {
                        next = deleteThrough(e, other);
                        if (next == end) next = nextOf(end);
                        XILDEL(end);
                    }
                }
            }
        } else if (op == XELSIF && made) {
            const int c = constantCondition(XIL.P1[e]);
            if (c == 1) {
                const int other = findAtDepth0(e, {XELSE, XELSIF, XENDIF}, last);
                XIL.OPR[e] = XELSE;
                if (opAt(other) == XELSE || opAt(other) == XELSIF) {
                    const int end = findAtDepth0(e, {XENDIF}, last);
                    if (end > 0) {
                        const int after = deleteThrough(other, XIL.LST[end]);
                        if (next == other) next = after;
                    }
                }
            } else if (c == 0) {
                const int other = findAtDepth0(e, {XELSE, XELSIF, XENDIF}, last);
                if (other > 0) {
                    deleteThrough(e, XIL.LST[other]);
                    next = other;
                }
            }
        } else if (op == XVLSTR && XIL.P2[e] > 0) {
            int start = 0, len = 0;
            EXPGET(XIL.P2[e], start, len);
            const bool empty =
                (len == 1 && EXPTAB.TOK[start] == NCONST && ctIsInt(EXPTAB.PNT[start]) &&
                 ctValue(EXPTAB.PNT[start]) <= 0) ||
                (len == 2 && EXPTAB.TOK[start] == NTEMP && EXPTAB.PNT[start] == RPLW.STRIPIX &&
                 EXPTAB.TOK[start + 1] == NUMNUS);
            if (empty) {
                int depth = 0, end = 0;
                for (int f = nextOf(e), g = 0; f > 0 && f != last && g <= XILT_MAX; f = nextOf(f), ++g) {
                    if (XIL.OPR[f] == XVLSTR) ++depth;
                    if (XIL.OPR[f] == XVLEND && depth-- == 0) {
                        end = f;
                        break;
                    }
                }
                if (end > 0) next = deleteThrough(e, end);
            }
        }
        e = next;
    }
}

void FOLDTP(int, int) { Trace trace{"FOLDTP"}; }

}  // namespace zolt
