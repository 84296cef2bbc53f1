/*
 * Works over the statements of one translated nest in two walks, so that array operands come to
 * agree in loop order. The first walk normalises expressions and settles which statements are
 * array assignments, FORALLs or WHERE blocks. The second hands array statements and WHERE blocks
 * on for repair and places the allocation of the temporaries made. CFBLTY drives both, and their
 * order is fixed because the second walk acts on the opcodes the first has written. They share the
 * sub-block stack in RPLW and the words of CFW, and a failure travels as RUN.GIVEUP.
 */
#include "vector/cfblty.h"

#include <algorithm>

#include "core/artb.h"
#include "core/bits.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/f4lstk.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/replwords.h"
#include "core/runstate.h"
#include "core/sotbtab.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "vector/cftarget.h"
#include "vector/cftokens.h"
#include "vector/cfwords.h"
#include "loops/condlink.h"
#include "vector/idxrepl.h"
#include "vector/kernels.h"
#include "vector/replrm.h"
#include "vector/replace.h"
#include "vector/vecexp.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

void giveUp() { RUN.GIVEUP = true; }

bool onSubBlockStack(int loop) {
    for (int k = 1; k <= RPLW.SBCNT && k <= REPL_SUBBLOCKS; ++k)
        if (std::abs(RPLW.SBLOOP[k]) == loop) return true;
    return false;
}

// A full stack is refused before anything is written, so SBCNT stays within REPL_SUBBLOCKS. SBSUB
// starts at 0 and is filled in by secondWalk alone.
void pushSubBlock(int loop) {
    if (RPLW.SBCNT >= REPL_SUBBLOCKS) {
        MESOUT(MSG_T, 38, "CFBL", -1);
        return giveUp();
    }
    ++RPLW.SBCNT;
    RPLW.SBLOOP[RPLW.SBCNT] = loop;
    RPLW.SBSUB[RPLW.SBCNT] = 0;
}

void popSubBlock() {
    if (RPLW.SBCNT > 0) --RPLW.SBCNT;
}

// A subset of isReductionOp. Without a loop mark before it, CFVEXP keeps such an operator and
// raises CFW.REDPRES, while one outside the subset, 148 or 160 say, is dropped from the string.
bool isMarkedReduction(int t) { return (t >= 139 && t <= 147) || t == 156 || t == 158 || t == 159 || t == 189; }
bool isReductionOp(int t) { return (t >= 139 && t <= 160) || t == 189; }

// Matrix-product kernels of the block written as MATMUL.
void KRNCFB() { kernelsOfRange(XIL.XRNGFS, XIL.XRNGND); }

void addAllocation(int before, int after, int first, int last) {
    int made = 0;
    if (xilSlot(before)) XILBEF(before, XALLOC, first, last, 0, 0, made);
    if (xilSlot(after)) XILINS(after, XFREE, first, last, 0, 0, made);
}

// A run of temporary numbers, both ends included. A run from pending to acount is empty when
// nothing was made in between, for example 8 to 7.
struct Range {
    int first = 1, last = 0;
    bool empty() const { return first > last; }
};

// An open vector block of secondWalk; entry is its XBGNVB, before which allocations go. range
// holds the temporaries that were pending when the latest nested block opened, and these are not
// yet allocated.
struct VectorLevel {
    int entry = 0;
    Range range;
    std::vector<Range> nested;  // allocated at a nested XBGNVB, freed at this XENDVB
};

// First walk: expressions normalised, IF blocks on array conditions made
// WHERE blocks.
void firstWalk(int first, int& last) {
    int depth = 0;
    // Tells by depth whether an IF became a WHERE (1) or stayed an IF (0), so that its XELSE and
    // XENDIF are changed to match.
    int ifStack[CF_LEVELS + 1] = {};
    bool whereOpen = false;
    VXW.inWhere = false;
    for (int e = first, guard = 0; xilSlot(e) && guard <= XILT_MAX && !RUN.GIVEUP; ++guard) {
        const bool atLast = e == last;
        // Read before the switch, because the statement may be deleted below; the FORALL case,
        // which inserts behind it, reads it again.
        int next = XIL.NXT[e];
        int opr = XIL.OPR[e], p1 = XIL.P1[e], p2 = XIL.P2[e], p3 = XIL.P3[e];
        bool write = true;
        CFW.FORALLF = false;
        switch (opr) {
        case XASSGN: {
            if (BITTST(XIL.BITS2[e], BITS2_KERNEL)) {
                write = false;
                break;
            }
            XIL.XILCUR = e;
            const int r = CFVEXP(p2);
            const int l = CFVEXP(p1);
            if (RUN.GIVEUP) return;
            if (r == 3 || l == 3) opr = XVASGN;
            // A right side that reduces over a loop has come back negative from CFVEXP, so p2 > 0
            // keeps it out of the FORALL trial.
            if (OPT.FORALLGEN && !VXW.inWhere && opr == XVASGN && p2 > 0) {
                // Cleared here, as FORALLF is at the top of the step, so that what is read after
                // the two CFSXOR calls belongs to this statement. With FORALLF set a target order
                // is enough; otherwise CF4ALL must ask for a FORALL on one of the sides.
                CFW.NORD = 0;
                CFW.PATMAX = 0;
                CFW.NRED = 0;
                CFW.REPAIR = e;
                CFSXOR(p1);
                CFSXOR(p2);
                int target = 0;
                bool forall = false;
                if (CFW.FORALLF) {
                    target = CFLHS(p1, p2);
                    forall = target > 0;
                } else if (CFW.NORD > 0 || CFW.PATMAX != 0) {
                    target = CFLHS(p1, p2);
                    forall = target > 0 && (CF4ALL(p2, target, 0, 0, 0, 0) == -1 ||
                                            CF4ALL(p1, target, 0, 0, 0, 0) == -1);
                }
                if (RUN.GIVEUP) return;
                if (forall) {
                    opr = XASSGN;
                    REP4AL(p1);
                    if (!RUN.GIVEUP) REP4AL(p2);
                    int before = 0, rows = 0;
                    if (!RUN.GIVEUP) CF4ACL(target, before, rows);
                    if (RUN.GIVEUP) return;
                    int made = 0;
                    // P1 and P2 name the rows of F4LSTK: with before 4 and rows 2 they are rows 5
                    // and 6. If the statement ended the range, last has to move to the XE4ALL, or
                    // the later steps would stop inside the FORALL.
                    XILBEF(e, XFORAL, before, rows, 0, XIL.CD[e], made);
                    XILINS(e, XE4ALL, 0, 0, 0, XIL.CD[e], made);
                    if (atLast) last = made;
                    next = XIL.NXT[e];
                }
            }
            break;
        }
        case XTHEN: {
            // An IF with nothing between XTHEN and XENDIF is removed whole. It stays if either
            // statement ends the range, because last would then name a deleted entry. Depth is not
            // yet raised, so nothing needs undoing.
            if (xilSlot(next) && XIL.OPR[next] == XENDIF && !atLast && next != last) {
                const int after = XIL.NXT[next];
                XILDEL(next);
                XILDEL(e);
                e = after;
                continue;
            }
            XIL.XILCUR = e;
            const int c = CFVEXP(p1);
            if (RUN.GIVEUP) return;
            if (++depth > CF_LEVELS) {
                MESOUT(MSG_T, 38, "CFBL", -1);
                return giveUp();
            }
            int cls = c;
            // A negative condition was reduced over a loop and yields one value: id -57 with class
            // 3 becomes 57 with class 1, and the block stays an IF.
            if (p1 < 0) {
                p1 = -p1;
                cls = 1;
            }
            if (cls == 3) {
                if (whereOpen) return giveUp();
                opr = XWHERE;
                ifStack[depth] = 1;
                whereOpen = true;
                // WHEREMADE makes CFBLTY call WHRSET after this walk; inWhere keeps the statements
                // of the block out of the FORALL trial.
                CFW.WHEREMADE = true;
                VXW.inWhere = true;
            } else {
                ifStack[depth] = 0;
            }
            break;
        }
        case XELSE:
            if (depth >= 1 && ifStack[depth] == 1) opr = XOTHRW;
            break;
        case XENDIF:
            if (depth >= 1 && ifStack[depth] == 1) {
                opr = XENDWH;
                whereOpen = false;
                VXW.inWhere = false;
            }
            if (depth >= 1) --depth;
            break;
        case XBGNSB: pushSubBlock(p2); break;
        case XENDSB: popSubBlock(); break;
        case XPACK:
        case XUNPCK:
            XIL.XILCUR = e;
            CFVEXP(p3);
            CFVEXP(p2);
            CFVEXP(p1);
            break;
        default: write = false; break;
        }
        if (RUN.GIVEUP) return;
        if (write) XILMOD(e, opr, p1, p2, p3, XIL.CD[e]);
        if (atLast) break;
        e = next;
    }
}

// Second walk: each array statement and WHERE block made conformable, the
// temporaries made inside vector blocks bracketed with ALLOCATE and
// DEALLOCATE. Returns the temporary from which the rest are still pending.
int secondWalk(int first, int last) {
    int pending = CFW.FIRSTTMP;
    std::vector<VectorLevel> levels;
    RPLW.SBCNT = 0;
    for (int e = first, guard = 0; xilSlot(e) && guard <= XILT_MAX && !RUN.GIVEUP; ++guard) {
        const bool atLast = e == last;
        int next = XIL.NXT[e];
        switch (XIL.OPR[e]) {
        case XVASGN: {
            int l = XIL.P1[e], r = XIL.P2[e];
            XIL.XILCUR = e;
            // Both sides are passed as variables and stored back afterwards; the successor is read
            // again because the chain behind the statement may have changed.
            CFASSN(e, l, r);
            if (RUN.GIVEUP) return pending;
            XIL.P1[e] = l;
            XIL.P2[e] = r;
            next = XIL.NXT[e];
            break;
        }
        case XWHERE: {
            // The block ends inside the range; the walk goes on where it says.
            XIL.XILCUR = e;
            CFWHRE(e, next);
            if (RUN.GIVEUP) return pending;
            if (atLast) return pending;
            e = next;
            continue;
        }
        case XBGNVB: {
            // A nested block cuts the outer block's temporaries into runs. Say 5 to 7 are pending
            // when the first one opens: they become the outer range and pending moves to 8. If the
            // nested block makes 8 and the outer one then makes 9, a second nested block allocates
            // 5 to 7 before the outer entry, keeps them in nested for the free, and makes 9 the
            // new range.
            if (!levels.empty()) {
                VectorLevel& outer = levels.back();
                if (!outer.range.empty()) {
                    addAllocation(outer.entry, 0, outer.range.first, outer.range.last);
                    outer.nested.push_back(outer.range);
                }
                outer.range = Range{pending, TMPTAB.acount};
                pending = TMPTAB.acount + 1;
            }
            if (static_cast<int>(levels.size()) >= CF_LEVELS) {
                MESOUT(MSG_T, 38, "CFBL", -1);
                giveUp();
                return pending;
            }
            levels.push_back(VectorLevel{e, Range{}, {}});
            break;
        }
        case XENDVB: {
            if (levels.empty()) break;
            VectorLevel level = levels.back();
            levels.pop_back();
            if (pending <= TMPTAB.acount) {
                addAllocation(level.entry, e, pending, TMPTAB.acount);
                pending = TMPTAB.acount + 1;
            }
            int made = 0;
            if (!level.range.empty()) {
                // The current range is still without storage, so it gets both halves here, with
                // the free before the XENDVB. The runs in nested were allocated when a later
                // nested block opened and lack just their XFREE.
                addAllocation(level.entry, 0, level.range.first, level.range.last);
                XILBEF(e, XFREE, level.range.first, level.range.last, 0, 0, made);
            }
            for (const Range& r : level.nested) XILBEF(e, XFREE, r.first, r.last, 0, 0, made);
            next = XIL.NXT[e];
            break;
        }
        case XBGNSB:
            pushSubBlock(XIL.P2[e]);
            if (RPLW.SBCNT >= 1) RPLW.SBSUB[RPLW.SBCNT] = e;
            break;
        case XENDSB: popSubBlock(); break;
        default: break;
        }
        if (atLast) break;
        e = next;
    }
    return pending;
}

}  // namespace

// The subscripts are stored through SOTADD first, so references are compared by symbol, rank and
// string numbers and not token by token. An empty subscript gives string 0 and ends the pass.
int CFARRY(int symbol, const std::vector<CfRun>& subscripts) {
    Trace trace{"CFARRY"};
    const int ns = static_cast<int>(subscripts.size());
    if (ns < 1 || ns > ARTB_DIMS) {
        MESOUT(MSG_T, 38, "ARTB", -1);
        giveUp();
        return 0;
    }
    std::int32_t strings[ARTB_DIMS + 1] = {};
    for (int d = 1; d <= ns; ++d) {
        const CfRun& run = subscripts[static_cast<std::size_t>(d - 1)];
        // Work columns kept between calls: position 0 unused, two words of
        // room after the string.
        static std::vector<int> tok, pnt;
        tok.assign(1, 0);
        pnt.assign(1, 0);
        tok.insert(tok.end(), run.tok.begin(), run.tok.end());
        pnt.insert(pnt.end(), run.pnt.begin(), run.pnt.end());
        tok.resize(tok.size() + 2);
        pnt.resize(pnt.size() + 2);
        int n = static_cast<int>(run.tok.size());
        strings[d] = n >= 1 ? SOTADD(n, tok.data(), pnt.data()) : 0;
        if (strings[d] < 1) {
            giveUp();
            return 0;
        }
    }
    for (int j = 1; j <= ARTB.count; ++j) {
        if (ARTB.PT[j] != symbol || ARTB.NS[j] != ns) continue;
        bool same = true;
        for (int d = 1; d <= ns && same; ++d) same = ARTB.SS[d][j] == strings[d];
        if (same) return j;
    }
    if (ARTB.count >= ARTB_MAX) {
        MESOUT(MSG_T, 38, "ARTB", -1);
        giveUp();
        return 0;
    }
    const int e = ARTB.count + 1;
    setArtbCount(e);
    ARTB.PT[e] = symbol;
    ARTB.NS[e] = ns;
    // CFBLTY empties the table by its count alone, so a row may still hold an earlier block's
    // values; unused dimensions are therefore cleared.
    for (int d = 1; d <= ARTB_DIMS; ++d) ARTB.SS[d][e] = d <= ns ? strings[d] : 0;
    ARTB.KD[e] = AK_CONFORM;
    ARTB.LK[e] = ARTB.LH[e] = ARTB.RH[e] = ARTB.VD[e] = 0;
    ARTB.ST[e] = ARTB.FG[e] = 0;
    int order = 0, pattern = 0;
    // CFAROR gets just the entry number, so symbol and subscripts must already stand in the row.
    // CF4ALL and the operand repair decide by the order and pattern stored here.
    CFAROR(e, order, pattern);
    ARTB.OP[e] = order;
    ARTB.SP[e] = pattern;
    return e;
}

// One scan copies the string into w, rewriting it on the way. Parentheses are held back as levels;
// at the closing one a level either collapses into a single NVECC operand or is written out again.
// Inner references finish first: in B(K(I)) with array-valued I, K(I) becomes an operand before B
// does. A scalar expression in which nothing was rewritten keeps its id.
int CFVEXP(int& id) {
    Trace trace{"CFVEXP"};
    if (id <= 0) return 0;
    // Entries never move and nothing here rewrites this one: read in place.
    const CfView in = cfExprView(id);
    // The open levels; the items of each (the work-string position where
    // each begins) stand in one stack, a level's from its first on.
    struct Level {
        int flag = 1;
        std::size_t first = 0;
    };
    // Work lists kept between calls (nothing here comes back to CFVEXP).
    static std::vector<Level> levels;
    levels.assign(1, Level{});
    static std::vector<int> items;
    items.assign(1, 1);
    static CfString w;
    w.tok.assign(1, 0);
    w.pnt.assign(1, 0);
    bool rebuild = false, overLoop = false, afterMark = false;
    for (int k = 1; k <= in.n && !RUN.GIVEUP; ++k) {
        const int t = in.tok[k], p = in.pnt[k];
        Level& top = levels.back();
        const bool markBefore = afterMark;
        afterMark = false;
        if (t == TK_LOOPIDX2) {
            top.flag = 3;
            w.add(t, p);
        } else if (t == TK_LOOPIDX1) {
            // A loop on the sub-block stack is run as a scalar loop, so its index becomes
            // TK_LOOPIDX3 and leaves the level scalar.
            if (onSubBlockStack(p)) {
                w.add(TK_LOOPIDX3, p);
                rebuild = true;
            } else {
                top.flag = 3;
                w.add(t, p);
            }
        } else if (t == TK_LOOPMARK) {
            // The mark of an open sub-block loop is dropped when an operator 139 to 160 follows,
            // and afterMark stays false. The operator is then judged without its mark: 150
            // vanishes as well, while 140 is kept and sets REDPRES.
            const int next = k < in.n ? in.tok[k + 1] : 0;
            if (RPLW.SBCNT > 0 && onSubBlockStack(p) && next >= 139 && next <= 160) {
                rebuild = true;
            } else {
                w.add(t, p);
                afterMark = true;
            }
        } else if (isReductionOp(t)) {
            // A mark kept just before the operator means a reduction over that loop: the class
            // becomes 3 even if the rest is scalar, and the new id is handed back negative.
            if (markBefore) {
                w.add(t, p);
                overLoop = rebuild = true;
            } else if (isMarkedReduction(t)) {
                w.add(t, p);
                CFW.REDPRES = true;
            } else {
                rebuild = true;
            }
        } else if (t == NTEMP && p < 0 && -p <= TMPARR_MAX) {
            const bool call = k < in.n && in.tok[k + 1] == NLPRN;
            int o = TMPTAB.ORDER[-p];
            if (RPLW.SBCNT > 0) o = CFSPLT(o);
            if (!call && o > 0) top.flag = 3;
            w.add(t, p);
        } else if (t == NLPRN) {
            levels.push_back({1, items.size()});
            items.push_back(w.n() + 1);
        } else if (t == NCOMMA && levels.size() > 1) {
            items.push_back(w.n() + 1);
        } else if (t == NRPRN && levels.size() > 1) {
            const Level done = levels.back();
            levels.pop_back();
            // For A(I,J) at the start of a string, A stands at 1 and the items begin at 2 and 3,
            // since parentheses and commas were not written to w. So count is 2, start is 2,
            // nameAt is 1, and the subscripts are the runs 2 to 2 and 3 to 3.
            const std::size_t count = items.size() - done.first;
            const auto item = [&](std::size_t i) { return items[done.first + i]; };
            const int start = item(0);
            const int nameAt = start - 1;
            const bool reference = nameAt >= 1 && w.tok[static_cast<std::size_t>(nameAt)] == NIDENT;
            const int symbol = reference ? w.pnt[static_cast<std::size_t>(nameAt)] : 0;
            const bool array = symbol >= 1 && symbol <= SYM_MAX && SYM.Kd[symbol] == KARRAY;
            if (done.flag == 3 && array) {
                static std::vector<CfRun> subs;
                subs.resize(count);
                for (std::size_t i = 0; i < count; ++i) {
                    const auto from = static_cast<std::size_t>(item(i));
                    const auto to = static_cast<std::size_t>(i + 1 < count ? item(i + 1) : w.n() + 1);
                    CfRun& run = subs[i];
                    run.tok.assign(w.tok.begin() + static_cast<std::ptrdiff_t>(from),
                                   w.tok.begin() + static_cast<std::ptrdiff_t>(std::max(from, to)));
                    run.pnt.assign(w.pnt.begin() + static_cast<std::ptrdiff_t>(from),
                                   w.pnt.begin() + static_cast<std::ptrdiff_t>(std::max(from, to)));
                }
                // Left on the shared stack, these items would be counted as items of the enclosing
                // level.
                items.resize(done.first);
                const int entry = CFARRY(symbol, subs);
                if (entry < 1) return 0;
                w.tok.resize(static_cast<std::size_t>(nameAt) + 1);
                w.pnt.resize(static_cast<std::size_t>(nameAt) + 1);
                w.tok[static_cast<std::size_t>(nameAt)] = NVECC;
                w.pnt[static_cast<std::size_t>(nameAt)] = entry;
                rebuild = true;
            } else {
                // The items again, with their parentheses and commas.
                static CfString tail;
                tail.tok.assign(1, 0);
                tail.pnt.assign(1, 0);
                for (std::size_t i = 0; i < count; ++i) {
                    tail.add(i == 0 ? NLPRN : NCOMMA, 0);
                    const int from = item(i);
                    const int to = i + 1 < count ? item(i + 1) : w.n() + 1;
                    for (int j = from; j < to; ++j)
                        tail.add(w.tok[static_cast<std::size_t>(j)], w.pnt[static_cast<std::size_t>(j)]);
                }
                items.resize(done.first);
                tail.add(NRPRN, 0);
                w.tok.resize(static_cast<std::size_t>(start));
                w.pnt.resize(static_cast<std::size_t>(start));
                w.append(tail);
            }
            if (done.flag == 3) levels.back().flag = 3;
        } else {
            w.add(t, p);
        }
    }
    if (RUN.GIVEUP) return 0;
    if (levels.size() != 1) {
        MESOUT(MSG_T, 41, "CFVEXP", -1);
        giveUp();
        return 0;
    }
    if (CFW.REDPRES) {
        int n = w.n();
        // REPLRM works in place on plain arrays, so the string is widened to the cap first and cut
        // to the returned length afterwards.
        w.tok.resize(REPLRM_CAP + 2);
        w.pnt.resize(REPLRM_CAP + 2);
        REPLRM(XIL.XILCUR, n, w.tok.data(), w.pnt.data(), -4, REPLRM_CAP);
        if (RUN.GIVEUP) return 0;
        w.tok.resize(static_cast<std::size_t>(n) + 1);
        w.pnt.resize(static_cast<std::size_t>(n) + 1);
        rebuild = true;
    }
    const int cls = overLoop || levels[0].flag == 3 ? 3 : 1;
    if (rebuild || cls == 3) {
        const int fresh = storeTokens(w);
        if (fresh < 1) {
            giveUp();
            return 0;
        }
        id = overLoop ? -fresh : fresh;
    }
    return cls;
}

// Walks the operands once, with CFNXFS keeping running counts for them. A pattern above PAT_VECTOR
// or a failure in CFNXFS asks for the FORALL at once; otherwise the sums decide at the end.
int CF4ALL(int id, int target, int reduced, int full, int keyTok, int keyPnt) {
    Trace trace{"CF4ALL"};
    int swaps = 0, perms = 0, added = 0, failed = 0, vectors = 0;
    const CfString s = exprTokens(id);
    for (int k = 1; k <= s.n(); ++k) {
        const int t = s.tok[k], p = s.pnt[k];
        // In a reducing statement an operand is measured against the full order, except the one
        // equal to the left-side key, which is measured against target.
        const int match = reduced > 0 && !(t == keyTok && p == keyPnt) ? full : target;
        int o = 0;
        if (t == NTEMP && p < 0 && -p <= TMPARR_MAX) {
            o = RPLW.SBCNT > 0 ? CFSPLT(TMPTAB.ORDER[-p]) : TMPTAB.ORDER[-p];
            if (o <= 0 || o == match) continue;
        } else if (t == NVECC && artbSlot(p)) {
            if (ARTB.SP[p] > PAT_VECTOR) return -1;
            o = ARTB.OP[p];
        } else if (t == TK_LOOPIDX2) {
            o = CFENOR(p);
            ++vectors;
        } else {
            continue;
        }
        CFNXFS(o, match, perms, added, swaps, failed);
        if (failed) return -1;
    }
    // One permutation is enough for a FORALL, and so is an added loop when an index stands as a
    // vector. Otherwise swaps and added loops are summed: 2 and 1 give 3 and no FORALL, 2 and 2
    // give 4 and a FORALL.
    if (perms > 0 || (vectors > 0 && added > 0) || swaps + added >= 4) return -1;
    return 0;
}

// Room for the whole order is checked before the first row is written, so a give-up for lack of
// room leaves the table as it was. The upper bound of a row is the loop's vector length.
void CF4ACL(int order, int& before, int& rows) {
    Trace trace{"CF4ACL"};
    before = F4LSTK.count;
    rows = orderLength(order);
    if (F4LSTK.count + rows > F4LSTK_MAX) {
        MESOUT(MSG_F, 11, "F4LSTK", 0);
        giveUp();
        return;
    }
    for (int k = 1; k <= rows; ++k) {
        const int l = cfLoopAt(order, k);
        int n1 = 1;
        int one[3] = {0, NCONST, 0}, onep[3] = {0, 1, 0};
        const int unit = SOTADD(n1, one, onep);
        ++F4LSTK.count;
        F4LSTK.index[F4LSTK.count] = DO(INDX, l);
        F4LSTK.lower[F4LSTK.count] = unit;
        F4LSTK.upper[F4LSTK.count] = DO(VL, l);
        F4LSTK.stride[F4LSTK.count] = 1;
    }
}

// Once the range is accepted, a failure does not return early: the remaining steps are skipped on
// RUN.GIVEUP, so that inWhere and NESTPASS are still put back at the end.
void CFBLTY() {
    Trace trace{"CFBLTY"};
    const int first = XIL.XRNGFS;
    int last = XIL.XRNGND;
    if (!xilSlot(first) || !xilSlot(last)) return giveUp();
    const bool nestPass = ORDT.NESTPASS;
    ORDT.NESTPASS = true;
    VCW.FAILED = false;
    CFW.WHEREMADE = false;
    CFW.REDUCT = false;
    CFW.REDPRES = false;
    CFW.FIRSTXIL = first;
    CFW.FIRSTTMP = TMPTAB.acount + 1;
    ARTB.count = 0;
    RPLW.SBCNT = 0;
    KRNCFB();

    firstWalk(first, last);
    if (!RUN.GIVEUP && CFW.WHEREMADE) {
        WHRSET(first, last, 0);
        CFW.WHEREMADE = false;
    }
    if (!RUN.GIVEUP && OPT.DBGMODE && OPT.DUMP_X) {
        XILDMP();
        EXPDMP(0, 99999);
        DMPTMP();
    }
    int pending = RUN.GIVEUP ? 0 : secondWalk(first, last);
    RPLW.SBCNT = 0;
    if (!RUN.GIVEUP) {
        const int loop = XIL.OPR[first] == XBGNTR ? XIL.P1[first] : 0;
        if (doSlot(loop)) DOTB.DOCUR = loop;
        VCW.MARK = VCW.COPYST = first;
        VCW.COPYND = last;
        REPLAC();
        last = VCW.COPYND;
    }
    if (!RUN.GIVEUP && pending <= TMPTAB.acount) {
        // Temporaries not yet bracketed are held for the whole block. XALLOC lands before first,
        // which stays the range start, and XFREE directly behind last, so one step along the chain
        // gives the new end.
        addAllocation(first, last, pending, TMPTAB.acount);
        last = XIL.NXT[last];
    }
    if (!RUN.GIVEUP) {
        XIL.XRNGND = last;
        VCW.COPYND = last;
    }
    VXW.inWhere = false;
    ORDT.NESTPASS = nestPass;
}

}  // namespace zolt
