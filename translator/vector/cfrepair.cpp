/*
 * Brings the operands of one side of an array statement into the loop order the statement needs.
 * CFXFRM compares the order of an operand with the wanted one and, by the code CFORDX returns,
 * copies it, wraps it in an intrinsic or moves it into a temporary. Where possible CFXFPP first
 * wraps the whole side at once. CFRSHP, CFSPRD and CFRSSP write the intrinsics in postfix form,
 * while CFSPTP and CFSP4L make the temporaries and set the filling statements around the one in
 * CFW.REPAIR. Failures are left in RUN.GIVEUP, which callers test before using a result.
 */
#include "vector/cfrepair.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/msgtext.h"
#include "core/options.h"
#include "core/order.h"
#include "core/replwords.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "vector/cfblty.h"
#include "vector/cftarget.h"
#include "vector/cfwords.h"
#include "vector/idxrepl.h"
#include "vector/vecline.h"

namespace zolt {

namespace {

constexpr int TK_TRANSPOSE1 = 728;  // TRANSPOSE of one argument
constexpr int TK_F90TRANSPOSE = 1801;
constexpr int TK_RESHAPE = 1784;
constexpr int TK_SPREAD = 1794;
constexpr int KW_SOURCE = 848, KW_SHAPE = 845, KW_ORDER = 836, KW_DIM = 817, KW_NCOPIES = 835;
constexpr int MIDDLE_MAX = 7;     // loops of the middle order of a reshape and spread
constexpr int REBUILD_DEPTH = 20; // references nested in subscripts of a rebuilt reference

void giveUp() { RUN.GIVEUP = true; }

void internal(const char* where) {
    MESOUT(MSG_T, 41, where, -1);
    giveUp();
}

// The pointer word of an array temporary is minus its number; the bound is tested before -p serves
// as an index.
bool arrayTemp(int t, int p) { return t == NTEMP && p < 0 && -p <= TMPARR_MAX; }

// The order of an array temporary less the loops of the open sub-blocks.
int tempOrder(int p) {
    const int o = TMPTAB.ORDER[-p];
    return RPLW.SBCNT > 0 ? CFSPLT(o) : o;
}

void addVectorLength(CfString& out, int loop) {
    const TokenCopy vl = sotbCopy(doSlot(loop) ? DO(VL, loop) : 0);
    if (vl.n < 1) {
        giveUp();
        return;
    }
    for (int k = 1; k <= vl.n; ++k) out.add(vl.tok[static_cast<std::size_t>(k)], vl.pnt[static_cast<std::size_t>(k)]);
}

void addInteger(CfString& out, int value) { out.add(NCONST, ECINT(value)); }

// The symbol an operand stands for, for the messages and for a new
// temporary's POINT.
int operandSymbol(int t, int p) {
    if (t == NVECC && artbSlot(p)) return ARTB.PT[p];
    if (arrayTemp(t, p)) return TMPTAB.POINT[-p];
    if (t == NIDENT) return p;
    return 0;
}

std::string operandName(int t, int p) {
    const int s = operandSymbol(t, p);
    return s >= 1 && s <= SYM_MAX ? symName(s) : std::string(" ");
}

// The reference of ARTB entry e written out as NIDENT ( subscripts ): loop
// indices become scalar indices of the sub-blocks, except those of keep
// (the vector dimension) when keep is not 0; nested vector references are
// written out the same way.
bool rebuildReference(int e, int keep, CfString& out) {
    // Nesting is followed with a stack of frames instead of recursion. A fresh frame has length 0,
    // so the first test loads subscript 1; later the same test moves on to the next subscript or
    // closes the reference.
    struct Frame {
        int entry, sub, pos, start, len;
    };
    std::vector<Frame> stack;
    auto open = [&](int entry) {
        out.add(NIDENT, ARTB.PT[entry]);
        out.add(NLPRN, 0);
        stack.push_back({entry, 0, 0, 0, 0});
    };
    open(e);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.pos >= f.len) {
            if (f.sub >= std::min<int>(ARTB.NS[f.entry], ARTB_DIMS)) {
                out.add(NRPRN, 0);
                stack.pop_back();
                continue;
            }
            if (f.sub >= 1) out.add(NCOMMA, 0);
            ++f.sub;
            f.pos = 0;
            if (!cfSotbString(ARTB.SS[f.sub][f.entry], f.start, f.len)) return false;
            continue;
        }
        const int t = SOTB.TOK[f.start + f.pos], p = SOTB.PNT[f.start + f.pos];
        // Advanced before a nested reference is opened, so this frame resumes behind it. open may
        // move the stack, after which f must not be used.
        ++f.pos;
        if ((t == TK_LOOPIDX1 || t == TK_LOOPIDX2) && p != keep) {
            out.add(TK_LOOPIDX3, p);
        } else if (t == NVECC && artbSlot(p)) {
            if (static_cast<int>(stack.size()) >= REBUILD_DEPTH) {
                MESOUT(MSG_T, 38, "CFSPTP", -1);
                return false;
            }
            open(p);
        } else {
            out.add(t, p);
        }
    }
    return true;
}

// Successive calls with the same place come out in call order, since each goes directly before it.
int insertBefore(int at, int opr, int p1, int p2) {
    int made = 0;
    XILBEF(at, opr, p1, p2, 0, 0, made);
    return made;
}

// The code of the repair table for the operand; true when the operand was
// handled (copied or repaired into out), false when it became a temporary
// and is to be examined again.
struct Side {
    // 0 for a right side. Otherwise the first operand is the left side: a positive value is the
    // statement before which the copy back from its temporary is set, and a negative one forbids
    // temporaries.
    int place = 0;
    bool forall = false;  // the FORALL decision of this side
    bool changed = false;
};

}  // namespace

// Two loops need just a TRANSPOSE; other lengths become a RESHAPE with SHAPE in the wanted order
// and ORDER giving the place of each held loop in it. Held (I,J,K) and wanted (K,I,J) give the
// lengths of K, I, J as SHAPE and 2, 3, 1 as ORDER.
void CFRSHP(int held, int wanted, const CfString& operand, CfString& out) {
    Trace trace{"CFRSHP"};
    const int n = orderLength(held);
    if (n != orderLength(wanted) || n < 1) return internal("CFRSHP");
    if (n == 2) {
        out.append(operand);
        out.add(TK_TRANSPOSE1, 1);
        return;
    }
    out.add(KW_SOURCE, 0);
    out.append(operand);
    out.add(TK_KEYARG, 0);
    out.add(KW_SHAPE, 0);
    for (int k = 1; k <= n; ++k) addVectorLength(out, cfLoopAt(wanted, k));
    out.add(TK_ARRCONS, n);
    out.add(TK_KEYARG, 0);
    out.add(KW_ORDER, 0);
    for (int k = 1; k <= n; ++k) {
        const int place = CFIPOS(wanted, cfLoopAt(held, k));
        if (place < 1) return internal("CFRSHP");
        addInteger(out, place);
    }
    out.add(TK_ARRCONS, n);
    out.add(TK_KEYARG, 0);
    out.add(TK_RESHAPE, 3);
}

void CFSPRD(int held, int wanted, const CfString& operand, CfString& out) {
    Trace trace{"CFSPRD"};
    const int h = orderLength(held);
    // gfortran folds a SPREAD of a SPREAD of a constant array (an iteration
    // value constructor) into a wrong shape or wrong values: such an
    // operand is spread along one new dimension at most.
    if (orderLength(wanted) - h >= 2)
        for (int k = 1; k <= operand.n(); ++k)
            if (operand.tok[k] == TK_LOOPIDX2) return giveUp();
    out.append(operand);
    int j = 1;
    // Going up through the wanted order keeps d right at the moment of the SPREAD, as the lower
    // dimensions are already in place. Held (J) and wanted (I,J,K) give DIM=1 for I, a step past
    // J, then DIM=3 for K.
    for (int d = 1; d <= orderLength(wanted); ++d) {
        const int l = cfLoopAt(wanted, d);
        if (j <= h && cfLoopAt(held, j) == l) {
            ++j;
            continue;
        }
        out.add(KW_DIM, 0);
        addInteger(out, d);
        out.add(TK_KEYARG, 0);
        out.add(KW_NCOPIES, 0);
        addVectorLength(out, l);
        out.add(TK_KEYARG, 0);
        out.add(TK_SPREAD, 3);
    }
    // Every loop held must have been met in sequence.
    if (j <= h) internal("CFSPRD");
}

// Permutes first and spreads after, by way of a middle order: the held loops in the sequence of
// wanted. Held (K,I) and wanted (I,J,K) give the middle (I,K), a TRANSPOSE, then a SPREAD with
// DIM=2 for J. A held loop absent from wanted makes the counts differ and is refused.
void CFRSSP(int held, int wanted, const CfString& operand, CfString& out) {
    Trace trace{"CFRSSP"};
    std::int32_t middle[MIDDLE_MAX + 1] = {};
    int m = 0;
    for (int d = 1; d <= orderLength(wanted); ++d) {
        const int l = cfLoopAt(wanted, d);
        if (!cfHolds(held, l)) continue;
        if (m >= MIDDLE_MAX) return internal("CFRSSP");
        middle[++m] = l;
    }
    if (m != orderLength(held)) return internal("CFRSSP");
    const int mid = CFENOR(&middle[1], m);
    if (mid < 1) return giveUp();
    CfString reshaped;
    if (mid == held)
        reshaped.append(operand);
    else
        CFRSHP(held, mid, operand, reshaped);
    if (RUN.GIVEUP) return;
    CFSPRD(mid, wanted, reshaped, out);
}

// Replaces a vector reference by a temporary filled in sub-block loops. A right operand is copied
// into it before the statement in CFW.REPAIR; a left operand is copied back out of it before
// place. On return tok and pnt name the temporary, so the caller can examine it as the new
// operand.
void CFSPTP(int place, int k, int& tok, int& pnt, int order, int pattern) {
    Trace trace{"CFSPTP"};
    if (place < 0) {
        MESOUT(MSG_T, 397, operandName(tok, pnt), 0);
        return giveUp();
    }
    const bool storeBack = place > 0 && k == 1;
    const int fill = storeBack ? place : CFW.REPAIR;
    if (!xilSlot(fill) || tok != NVECC || !artbSlot(pnt)) return internal("CFSPTP");
    const int n = orderLength(order);
    // An irregular pattern with two or more loops keeps the first loop as a vector dimension:
    // loops run from 2 up and the copy is an XVASGN. Otherwise every loop is scalar and the copy
    // is an XASSGN.
    const int kk = n >= 2 && pattern == PAT_IRREGULAR ? 2 : 1;
    if (n < 1) return internal("CFSPTP");
    CfString ref;
    if (!rebuildReference(pnt, kk == 2 ? cfLoopAt(order, 1) : 0, ref)) return giveUp();
    const int refId = storeTokens(ref);
    const int t = TMPENT(3, GETTYP(NVECC, pnt), ARTB.PT[pnt]);
    if (t < 1 || refId < 1) return giveUp();
    TMPTAB.ORDER[t] = order;
    CfString temp;
    temp.add(NTEMP, -t);
    const int tempId = storeTokens(temp);
    if (tempId < 1) return giveUp();
    for (int m = n; m >= kk; --m) {
        const int l = cfLoopAt(order, m);
        const int before = XIL.LST[fill];
        if (xilSlot(before) && XIL.OPR[before] == XENDSB && XIL.P1[before] == l)
            XILDEL(before);
        else
            insertBefore(fill, XBGNSB, DO(INDX, l), l);
    }
    if (storeBack)
        insertBefore(fill, kk == 2 ? XVASGN : XASSGN, refId, tempId);
    else
        insertBefore(fill, kk == 2 ? XVASGN : XASSGN, tempId, refId);
    for (int m = kk; m <= n; ++m) insertBefore(fill, XENDSB, cfLoopAt(order, m), 0);
    tok = NTEMP;
    pnt = -t;
}

// The FORALL counterpart of CFSPTP: the temporary is made in the wanted order at once, so it needs
// no further permuting. REP4AL must rewrite both sides before the XASSGN is built, as it replaces
// their ids.
void CFSP4L(int place, int k, int& tok, int& pnt, int wanted) {
    Trace trace{"CFSP4L"};
    if (place < 0) {
        MESOUT(MSG_T, 397, operandName(tok, pnt), 0);
        return giveUp();
    }
    const bool storeBack = place > 0 && k == 1;
    const int fill = storeBack ? place : CFW.REPAIR;
    if (!xilSlot(fill)) return internal("CFSP4L");
    for (int m = 1; m <= orderLength(wanted); ++m) {
        const int l = cfLoopAt(wanted, m);
        // The temporary is made only if every loop of the order carries one of the two size bits.
        const std::int32_t b = doSlot(l) ? DO(DOBIT3, l) : 0;
        if (!BITTST(b, DOBIT3_SIZED1) && !BITTST(b, DOBIT3_SIZED2)) {
            MESONE(MSG_T, asmsgRecord(16), " ", 0, 0, 0);
            return giveUp();
        }
    }
    const int t = TMPENT(3, GETTYP(tok, pnt), operandSymbol(tok, pnt));
    if (t < 1) return giveUp();
    TMPTAB.ORDER[t] = wanted;
    CfString a, b;
    a.add(NTEMP, -t);
    b.add(tok, pnt);
    int left = storeTokens(storeBack ? b : a), right = storeTokens(storeBack ? a : b);
    if (left < 1 || right < 1) return giveUp();
    REP4AL(left);
    if (!RUN.GIVEUP) REP4AL(right);
    if (RUN.GIVEUP) return;
    int before = 0, rows = 0;
    CF4ACL(wanted, before, rows);
    if (RUN.GIVEUP) return;
    insertBefore(fill, XFORAL, before, rows);
    insertBefore(fill, XASSGN, left, right);
    insertBefore(fill, XE4ALL, 0, 0);
    tok = NTEMP;
    pnt = -t;
}

// Works if the array operands of the side share a single order: A(I,J) + B(I,J) wanted as (J,I)
// takes one TRANSPOSE of the sum and not two. Returns -1 with the new string in out, or 0 to leave
// the side to the operand-by-operand repair in CFXFRM.
int CFXFPP(int id, int target, CfString& out) {
    Trace trace{"CFXFPP"};
    const CfString side = exprTokens(id);
    int common = 0;
    for (int k = 1; k <= side.n(); ++k) {
        const int t = side.tok[k], p = side.pnt[k];
        int o = 0;
        if (t == NVECC && artbSlot(p)) {
            if (ARTB.SP[p] != PAT_ALONE) return 0;
            o = ARTB.OP[p];
        } else if (t == TK_LOOPIDX2) {
            o = CFENOR(p);
        } else if (arrayTemp(t, p)) {
            if (RPLW.SBCNT > 0) return 0;
            o = TMPTAB.ORDER[-p];
        } else {
            continue;
        }
        if (o < 1 || (common != 0 && o != common)) return 0;
        common = o;
    }
    if (common == 0 || target < 1) return 0;
    out = CfString{};
    switch (CFORDX(common, target)) {
    case 2:
    case 3: CFRSHP(common, target, side, out); break;
    case 4: CFSPRD(common, target, side, out); break;
    case 5:
    case 6: CFRSSP(common, target, side, out); break;
    default: return 0;
    }
    return RUN.GIVEUP ? 0 : -1;
}

// Rebuilds the side operand by operand into out. An operand moved into a temporary is not yet
// written; the next round examines the temporary in its place, for example to transpose it. Three
// rounds are the limit. Operands are matched with target, or with CFW.FULL in a reducing statement
// unless they equal the key.
void CFXFRM(int& id, int target, int place, int keyTok, int keyPnt) {
    Trace trace{"CFXFRM"};
    if (id < 1) return;
    const bool reduced = CFW.NRED > 0;
    if (place == 0 && !reduced) {
        CfString whole;
        if (CFXFPP(id, target, whole) == -1) {
            const int fresh = storeTokens(whole);
            if (fresh > 0) id = fresh;
            return;
        }
        if (RUN.GIVEUP) return;
    }
    Side s;
    s.place = place;
    if (OPT.FORALLGEN && CFW.REDUCT) s.forall = CF4ALL(id, target, CFW.NRED, CFW.FULL, keyTok, keyPnt) == -1;
    const CfString side = exprTokens(id);
    CfString out;
    bool store = false;
    for (int k = 1; k <= side.n(); ++k) {
        int t = side.tok[k], p = side.pnt[k];
        const int match = reduced && !(t == keyTok && p == keyPnt) ? CFW.FULL : target;
        const bool leftOperand = place != 0 && k == 1;
        bool settled = false;
        for (int round = 0; round < 3 && !settled; ++round) {
            if (RUN.GIVEUP) return;
            int held = 0;
            bool temp = false;
            if (t == NVECC && artbSlot(p)) {
                if (ARTB.SP[p] >= PAT_BOTH) {
                    if (OPT.FORALLGEN)
                        CFSP4L(place, k, t, p, match);
                    else
                        CFSPTP(place, k, t, p, ARTB.OP[p], ARTB.SP[p]);
                    s.changed = true;
                    continue;
                }
                held = ARTB.OP[p];
                store = true;
            } else if (t == TK_LOOPIDX2) {
                held = CFENOR(p);
                store = true;
            } else if (arrayTemp(t, p)) {
                held = tempOrder(p);
                temp = true;
                // A left-side temporary not assigned before this statement has no contents to
                // preserve, so if it runs the same loops its order is simply changed to match.
                if (leftOperand && place > 0 && RPLW.SBCNT == 0 && !cfAssignedBefore(-p, CFW.REPAIR) &&
                    cfSameLoops(TMPTAB.ORDER[-p], match)) {
                    TMPTAB.ORDER[-p] = match;
                    out.add(t, p);
                    settled = true;
                    continue;
                }
            }
            if (held < 1 || match < 1) {
                out.add(t, p);
                settled = true;
                continue;
            }
            const int code = CFORDX(held, match);
            if (code == 1) {
                out.add(t, p);
                settled = true;
                continue;
            }
            // A left side is stored into as it stands: it can be copied or go
            // through a temporary, never through an intrinsic.
            if (leftOperand && code != 0 && !(code == 3 || code == 5) && !s.forall) {
                if (place < 0 || temp || t != NVECC) {
                    if (place < 0) MESOUT(MSG_T, 397, operandName(t, p), 0);
                    return giveUp();
                }
                // The temporary starts in the order held. In the next round the first-assignment
                // case above can turn it to match, provided the loops are the same.
                CFSPTP(place, k, t, p, held, ARTB.SP[p]);
                s.changed = true;
                continue;
            }
            CfString operand;
            operand.add(t, p);
            if (code == 2 || code == 4 || code == 6) {
                if (s.forall || (code == 6 && temp && OPT.FORALLGEN)) {
                    CFSP4L(place, k, t, p, match);
                    s.changed = true;
                    continue;
                }
                if (code == 2 && temp) {
                    out.add(t, p);
                    out.add(TK_F90TRANSPOSE, 1);
                } else if (code == 2) {
                    CFRSHP(held, match, operand, out);
                } else if (code == 4) {
                    CFSPRD(held, match, operand, out);
                } else {
                    CFRSSP(held, match, operand, out);
                }
                s.changed = true;
                settled = true;
                continue;
            }
            // What reaches this point has code 0, 3 or 5; with FORALL generation on, it goes
            // through a temporary already in the order to match.
            if (OPT.FORALLGEN) {
                CFSP4L(place, k, t, p, match);
                s.changed = true;
                continue;
            }
            if (code == 5 && temp) {
                CFRSSP(held, match, operand, out);
                s.changed = true;
                settled = true;
                continue;
            }
            if (temp) {
                if (code == 0) MESOUT(MSG_T, 41, "CFXFRM", -1);
                return giveUp();
            }
            if (t != NVECC) {
                // An index with no place in the order: nothing to copy.
                return internal("CFXFRM");
            }
            // A permuted reference is copied element by element into a
            // temporary that runs in the order to match.
            const bool permuted = code == 3 || code == 5;
            if (permuted) MESOUT(MSG_W, 391, operandName(t, p), 0);
            // PAT_ALONE makes CFSPTP run every loop as a scalar one, and the order passed is
            // match, so the next round finds code 1. A reference with code 0 keeps its own order
            // and pattern.
            CFSPTP(place, k, t, p, permuted ? match : held, permuted ? PAT_ALONE : ARTB.SP[p]);
            s.changed = true;
        }
        if (RUN.GIVEUP) return;
        // An operand that still needs repair after its temporary: refuse.
        if (!settled) return internal("CFXFRM");
    }
    bool numbered = false;
    const int lastTok = out.last();
    if (reduced && lastTok != 189 && lastTok != 190) {
        int full = RPLW.SBCNT > 0 ? CFSPLT(CFW.FULL) : CFW.FULL;
        std::vector<int> list;
        for (int k = 1; k <= orderLength(full); ++k) list.push_back(cfLoopAt(full, k));
        for (int k = 1; k <= out.n(); ++k) {
            // Loop marks become dimension numbers, counted among the loops still left, because a
            // reduction takes its dimension away. With full order (I,J,K) and marks J, I, K the
            // numbers are 2, 1, 1. A mark followed by NTRIPS keeps its loop number, and a loop not
            // in the list is refused.
            if (out.tok[k] != TK_LOOPMARK || (k < out.n() && out.tok[k + 1] == NTRIPS)) continue;
            const auto at = std::find(list.begin(), list.end(), out.pnt[k]);
            if (at == list.end()) return internal("CFXFRM");
            out.pnt[k] = static_cast<int>(at - list.begin()) + 1;
            list.erase(at);
            numbered = true;
        }
    }
    if (s.changed || store || numbered) {
        const int fresh = storeTokens(out);
        if (fresh < 1) return giveUp();
        id = fresh;
    }
}

}  // namespace zolt
