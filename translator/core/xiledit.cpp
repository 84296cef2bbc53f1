/*
 * Reshapes the linked list of entries kept in the parallel arrays of XIL, where an entry is known
 * by its index, NXT leads forward and LST back. Copies take the numbers after xilCount(); moves
 * take a chain out with unlinkChain, put it in with linkChainAfter and then mend SEQ at the new
 * place. Deletions go through XILDEL, and a walk that deletes or moves entries reads NXT first.
 * The walks count their steps, so a list closed on itself cannot hang them. UTGEXP tells UTOPRP
 * which fields of an entry hold expressions.
 */
#include "core/xiledit.h"

#include <cstdlib>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "core/upcalls.h"
#include "core/prswords.h"

namespace zolt {

namespace {

constexpr int NO_SEQ_AFTER = 99999;  // SEQ of the successor when there is none

// Copies every field of entry o except the links into entry c.
void copyFields(int o, int c) {
    XIL.OPR[c] = XIL.OPR[o];
    XIL.P1[c] = XIL.P1[o];
    XIL.P2[c] = XIL.P2[o];
    XIL.P3[c] = XIL.P3[o];
    XIL.CD[c] = XIL.CD[o];
    XIL.LINSEQ[c] = XIL.LINSEQ[o];
    XIL.ECRL[c] = XIL.ECRL[o];
    XIL.ICRS[c] = XIL.ICRS[o];
    XIL.DIRS[c] = XIL.DIRS[o];
    XIL.BB[c] = XIL.BB[o];
    XIL.BITS1[c] = XIL.BITS1[o];
    XIL.BITS2[c] = XIL.BITS2[o];
    XIL.XSPARE[c] = XIL.XSPARE[o];
    XIL.FLLN[c] = XIL.FLLN[o];
    XIL.CMCHN[c] = 0;  // chained comment blocks stay with the original
}

// LINSEQ packs two numbers, so LIN has to be read and packed again for SEQ to change alone.
void setSeq(int e, int seq) { XIL.LINSEQ[e] = packWide(seq, LIN(e)); }

int seqAfter(int e) {
    const int s = XIL.NXT[e];
    // At the end of the list the large value makes a test "SEQ > seqAfter" false, so just the
    // lower bound counts there.
    return xilSlot(s) ? SEQ(s) : NO_SEQ_AFTER;
}

// Joins the neighbours of the chain first..last. Only links that point
// into the chain are changed: a copied chain that is not linked in yet
// points out into the list without being on it.
void unlinkChain(int first, int last) {
    // The chain keeps its own outer links, so the caller must link it in elsewhere or drop it.
    const int p = XIL.LST[first], s = XIL.NXT[last];
    if (xilSlot(p) && XIL.NXT[p] == first) XIL.NXT[p] = s;
    if (xilSlot(s) && XIL.LST[s] == last) XIL.LST[s] = p;
}

// Links the chain first..last after entry a.
void linkChainAfter(int first, int last, int a) {
    // The old successor is saved before NXT[a] is overwritten. Entry a must lie outside the chain,
    // and the chain must already be unlinked, or its former neighbours would still point into it.
    const int t = XIL.NXT[a];
    XIL.NXT[a] = first;
    XIL.LST[first] = a;
    XIL.NXT[last] = t;
    if (xilSlot(t)) XIL.LST[t] = last;
}

bool isBlockHead(int op) { return op == XDO || op == XTHEN || op == XELSE || op == XELSIF || op == XDOWHL; }

bool isFormatOrData(int e) { return xilSlot(e) && (XIL.OPR[e] == XFORMT || XIL.OPR[e] == XDATA); }

// The XTHEN at e over an empty THEN branch followed by the XELSE at s
// becomes one XTHEN with the negated condition at s; false when it cannot.
bool negateEmptyThen(int e, int s) {
    const int cond = XIL.P1[e];
    if (cond < 1) return false;
    int start = 0, len = 0;
    EXPGET(cond, start, len);
    if (len < 1) return false;
    // One token is added at index n + 1, so the buffers need room beyond the length EXPGET
    // reports.
    std::vector<std::int32_t> tok(static_cast<std::size_t>(len) + 3), pnt(tok.size());
    int n = 0;
    EXPOUT(cond, tok.data(), pnt.data(), n);
    // The operator follows its operand, so appending NNOT negates the whole condition without
    // moving a token.
    tok[static_cast<std::size_t>(n) + 1] = NNOT;
    pnt[static_cast<std::size_t>(n) + 1] = 0;
    // Until this succeeds the list is untouched, so on false the caller can go on with e and s as
    // they were.
    const int negated = EXPADD(n + 1, tok.data(), pnt.data());
    if (negated < 1) return false;
    // The XELSE is turned into the XTHEN before the old head goes, and the XENDIF further on then
    // closes the new XTHEN.
    XIL.OPR[s] = XTHEN;
    XIL.P1[s] = negated;
    XILDEL(e);
    return true;
}

}  // namespace

void XILCPY(int first, int last, int& newfirst, int& newlast) {
    Trace trace{"XILCPY"};
    // newlast carries a request in and a result out, so it must be read before it is overwritten
    // two lines below.
    const bool backRefs = newlast == XILCPY_BACKREF;
    // These two values describe an empty range, the last number one below the first, which is the
    // result when first is no valid entry.
    newfirst = xilCount() + 1;
    newlast = xilCount();
    if (!xilSlot(first)) return;
    int lastCopy = 0, lastOrig = 0;
    for (int o = first, steps = 0; xilSlot(o) && steps < XILT_MAX; ++steps) {
        const int c = xilCount() + 1;
        if (c > XILT_MAX) {
            // The copies made so far stay at the end, unlinked; the last one
            // points nowhere past the table.
            if (lastCopy != 0) XIL.NXT[lastCopy] = 0;
            MESOUT(MSG_F, 11, "XILT", -1);
            newlast = 0;
            return;
        }
        copyFields(o, c);
        // Copies get consecutive numbers, so the neighbours are c + 1 and c - 1. With 100 entries
        // in use, a chain of three becomes 101, 102 and 103; the outer links of 101 and 103 are
        // put right after the loop.
        XIL.NXT[c] = c + 1;
        XIL.LST[c] = c - 1;
        setXilCount(c);
        // This comes after copyFields, so the copy keeps the old P3 and the original alone gets
        // the back-reference.
        if (backRefs && XIL.OPR[o] == XASSGN) XIL.P3[o] = c;
        lastCopy = c;
        lastOrig = o;
        // If last is not met, the copy runs on to the end of the list.
        if (o == last) break;
        o = XIL.NXT[o];
    }
    if (lastCopy == 0) return;
    newlast = lastCopy;
    // The two ends take the outer links of the originals. The neighbours in the list are not
    // changed, so a walk along the list does not reach the copy until a caller links it in.
    XIL.LST[newfirst] = XIL.LST[first];
    XIL.NXT[lastCopy] = XIL.NXT[lastOrig];
}

void XILDUP(int e, int a, int& n) {
    Trace trace{"XILDUP"};
    if (!xilSlot(e) || !xilSlot(a)) {
        MESOUT(MSG_F, 41, "XILDUP", -1);
        n = 0;
        return;
    }
    const int c = xilCount() + 1;
    if (c > XILT_MAX) {
        MESOUT(MSG_F, 11, "XILT", -1);
        n = 0;
        return;
    }
    // The copy also takes the LINSEQ of e, and unlike in XILMOV its SEQ is not fitted to the new
    // neighbours.
    n = c;
    copyFields(e, n);
    setXilCount(n);
    const int t = XIL.NXT[a];
    XIL.LST[n] = a;
    XIL.NXT[n] = t;
    if (xilSlot(t)) XIL.LST[t] = n;
    XIL.NXT[a] = n;
}

void XILMOV(int e, int a) {
    Trace trace{"XILMOV"};
    // An entry already standing after a is left alone, SEQ included. Moving e after itself would
    // make it its own successor.
    if (!xilSlot(e) || !xilSlot(a) || e == a || XIL.LST[e] == a) return;
    unlinkChain(e, e);
    linkChainAfter(e, e, a);
    // The old SEQ is kept if it fits between the new neighbours. With 10 at a and 12 after it, an
    // entry numbered 11 keeps its number, while one numbered 30 gets 10.
    if (SEQ(e) < SEQ(a) || SEQ(e) > seqAfter(e)) setSeq(e, SEQ(a));
}

void XILMVB(int first, int last, int a) {
    Trace trace{"XILMVB"};
    if (!xilSlot(first) || !xilSlot(last) || !xilSlot(a)) return;
    // An anchor inside the chain would close it on itself.
    for (int e = first, steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.NXT[e], ++steps) {
        if (e == a) {
            MESOUT(MSG_F, 41, "XILMVB", -1);
            return;
        }
        if (e == last) break;
    }
    unlinkChain(first, last);
    linkChainAfter(first, last, a);
    // Testing the two ends is enough when SEQ does not fall within the chain. If either end is out
    // of place the whole chain takes the SEQ of a, which leaves equal numbers but no falling ones.
    if (SEQ(first) < SEQ(a) || SEQ(last) > seqAfter(last)) {
        const int seq = SEQ(a);
        for (int e = first, steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.NXT[e], ++steps) {
            setSeq(e, seq);
            if (e == last) break;
        }
    }
}

int XILFND(int e, int opcode, int direction) {
    if (!xilSlot(e)) return 0;
    // Entry e itself is not tested, so a caller can pass the last hit to find the next. Any
    // direction other than 3 searches forward.
    for (int x = direction == 3 ? XIL.LST[e] : XIL.NXT[e], steps = 0; xilSlot(x) && steps < XILT_MAX;
         x = direction == 3 ? XIL.LST[x] : XIL.NXT[x], ++steps)
        if (XIL.OPR[x] == opcode) return x;
    return 0;
}

void XILDLR(int first, int last) {
    Trace trace{"XILDLR"};
    for (int e = first, steps = 0; xilSlot(e) && steps < XILT_MAX; ++steps) {
        // The successor is read while e is still in the list. If last does not follow first, the
        // deletion runs on to the end of the list.
        const int s = XIL.NXT[e];
        XILDEL(e);
        if (e == last || s < 1) break;
        e = s;
    }
}

void XILCLEAN(int first, int last) {
    Trace trace{"XILCLEAN"};
    int e = first;
    // The walk steps back after a removal and can visit an entry more than once, hence a larger
    // limit than for a single pass.
    for (int steps = 0; xilSlot(e) && steps < 4 * XILT_MAX; ++steps) {
        const int s = XIL.NXT[e];
        const int op = XIL.OPR[e];
        const bool examinedLast = e == last;
        // A head stays, even over an empty block, when its BITS1_FUNCREF bit is set or when LIXAFT
        // answers nonzero for the loop of an XDO.
        if (isBlockHead(op) && !BITTST(XIL.BITS1[e], BITS1_FUNCREF) && !(op == XDO && UPCALL.LIXAFT(XIL.P1[e])) &&
            xilSlot(s)) {
            const int next = XIL.OPR[s];
            if (next == XENDIF || next == XENDDO) {
                const int p = XIL.LST[e];
                // An empty XELSE or XELSIF branch loses its head alone, because the XENDIF still
                // closes the branches before it. The other heads go together with their closing
                // entry.
                const bool closes = op != XELSE && op != XELSIF;
                const int after = closes ? XIL.NXT[s] : s;
                // The loop number is in P1 of the head, so this must come before the head is
                // deleted.
                if (op == XDO || op == XDOWHL) DODLET(XIL.P1[e], XIL.P1[e]);
                const bool closingWasLast = closes && s == last;
                XILDEL(e);
                if (closes) XILDEL(s);
                if (examinedLast) break;
                // There is no entry of the range to step back to, so the range now starts behind
                // the removed block.
                if (e == first) {
                    if (closingWasLast) break;
                    first = after;
                    e = after;
                } else {
                    // Step back, so that an enclosing block emptied by this
                    // removal is seen; the walk ends there when the range's
                    // last entry went with the block.
                    if (closingWasLast) last = p;
                    // Take XTHEN, XDO, XENDDO, XENDIF. Removing the inner pair puts the walk back
                    // on XTHEN, which now stands directly before XENDIF and is removed in turn.
                    e = p;
                }
                continue;
            }
            if (op == XTHEN && next == XELSE) {
                const int p = XIL.LST[e];
                const bool wasFirst = e == first;
                // When the condition cannot be negated, control falls through to the ordinary step
                // and the empty branch stays.
                if (negateEmptyThen(e, s)) {
                    if (examinedLast) break;
                    if (wasFirst) {
                        if (s == last) break;
                        first = XIL.NXT[s];
                        e = first;
                    } else {
                        // From p the walk comes to the new XTHEN at s again, so if the former ELSE
                        // branch is empty too, the whole block goes.
                        e = p;
                    }
                    continue;
                }
            }
        }
        if (examinedLast) break;
        e = s;
    }
}

void DLNOPS() {
    Trace trace{"DLNOPS"};
    // The list starts at entry 1, which is not itself a candidate for deletion.
    for (int e = XIL.NXT[1], steps = 0; xilSlot(e) && steps < XILT_MAX; ++steps) {
        const int s = XIL.NXT[e];
        // A P3 of -1 marks an XNOOP that has to stay.
        if ((XIL.OPR[e] == XNOOP && XIL.P3[e] != -1) || (PRS.KINDSPEC && XIL.OPR[e] == XIMPLC)) XILDEL(e);
        e = s;
    }
}

void RMFRMT(int label, int first, int last) {
    Trace trace{"RMFRMT"};
    for (int e = 1, steps = 0; xilSlot(e) && steps < XILT_MAX; ++steps) {
        // Reaching first jumps over the whole range, so a FORMAT inside it is not touched even if
        // it has the same label.
        if (e == first) {
            if (!xilSlot(last)) return;
            e = XIL.NXT[last];
            continue;
        }
        if (XIL.OPR[e] == XFORMT && XIL.P2[e] == label) {
            XILDEL(e);
            return;
        }
        e = XIL.NXT[e];
    }
}

void RMVFMT(int& first, int& last) {
    Trace trace{"RMVFMT"};
    if (!xilSlot(first) || !xilSlot(last)) return;
    // The entries strictly between the ends go first, while first and last are still valid limits
    // for the walk.
    if (last != first && last != XIL.NXT[first]) {
        for (int e = XIL.NXT[first], steps = 0; xilSlot(e) && e != last && steps < XILT_MAX; ++steps) {
            const int s = XIL.NXT[e];
            if (isFormatOrData(e)) XILDEL(e);
            e = s;
        }
        if (isFormatOrData(first)) {
            const int s = XIL.NXT[first];
            XILDEL(first);
            // The caller's first moves on to the next entry, since the one it named is gone.
            first = s;
        }
    }
    // An entry with both links 0 stands alone and is kept, so the list does not become empty.
    if (isFormatOrData(last) && (XIL.NXT[last] != 0 || XIL.LST[last] != 0)) {
        const int p = XIL.LST[last];
        XILDEL(last);
        last = p;
    }
}

void UTMVFM(int loop, int& moved) {
    Trace trace{"UTMVFM"};
    moved = 0;
    if (!doSlot(loop)) return;
    const int xst = DO(XST, loop), xed = DO(XED, loop);
    if (!xilSlot(xst) || !xilSlot(xed)) return;
    int anchor = xed;
    // The body is walked from its XST entry up to the XENDDO, and s is read first because XILMOV
    // gives e a new successor.
    for (int e = xst, steps = 0; xilSlot(e) && e != xed && steps < XILT_MAX; ++steps) {
        const int s = XIL.NXT[e];
        if (isFormatOrData(e)) {
            XILMOV(e, anchor);
            // Each moved statement becomes the anchor for the next, which keeps their order. Two
            // statements F1 and F2 end up as XENDDO, F1, F2; a fixed anchor would reverse them.
            anchor = e;
            moved = 1;
        }
        e = s;
    }
}

int SQTOXL(int seq) {
    Trace trace{"SQTOXL"};
    const int want = std::abs(seq);
    for (int e = 1, steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.NXT[e], ++steps) {
        if (SEQ(e) != want) continue;
        // A negative number asks for the first match without the test for duplicates: -40 returns
        // the first entry numbered 40 even if the next one is numbered 40 too.
        if (seq >= 0) {
            int x = XIL.NXT[e];
            for (int k = 0; k < 20 && xilSlot(x); ++k, x = XIL.NXT[x])
                if (SEQ(x) == want) return 0;
        }
        return e;
    }
    return 0;
}

void UTRSEQ() {
    Trace trace{"UTRSEQ"};
    int seq = 0;
    for (int e = 1, steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.NXT[e], ++steps) setSeq(e, ++seq);
}

int UTNDIF(int entry) {
    Trace trace{"UTNDIF"};
    if (!xilSlot(entry)) return 1;
    // Inner blocks raise and lower depth, so the XENDIF met at depth 0 belongs to entry. In XTHEN,
    // XTHEN, XENDIF, XENDIF, asked for the first, depth goes to 1, back to 0, and the fourth entry
    // is returned.
    int depth = 0;
    for (int e = XIL.NXT[entry], steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.NXT[e], ++steps) {
        if (XIL.OPR[e] == XTHEN) {
            ++depth;
        } else if (XIL.OPR[e] == XENDIF) {
            if (depth == 0) return e;
            --depth;
        }
    }
    // Failure is 1 and not 0. Entry 1 is a valid entry, the start of the list, so a caller must
    // compare with 1.
    return 1;
}

void UTUDIF(int loop) {
    Trace trace{"UTUDIF"};
    if (!doSlot(loop)) return;
    const int xed = DO(XED, loop);
    int stack[UTUDIF_DEPTH + 1] = {};
    int depth = 0;
    for (int e = DO(XST, loop), steps = 0; xilSlot(e) && e != xed && steps < XILT_MAX;
         e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        if (op == XTHEN) {
            // Blocks nested deeper than the stack are still counted, though not linked, so that
            // their XENDIF entries do not close an outer block.
            ++depth;
            if (depth <= UTUDIF_DEPTH) stack[depth] = e;
        } else if (op == XELSIF || op == XELSE) {
            if (depth >= 1 && depth <= UTUDIF_DEPTH) {
                // The stack holds the latest branch at each depth. An IF with an ELSE IF and an
                // ELSE is thus chained XTHEN to XELSIF to XELSE to XENDIF, one link at a time.
                XIL.CD[stack[depth]] = e;
                stack[depth] = e;
            }
        } else if (op == XENDIF) {
            if (depth >= 1 && depth <= UTUDIF_DEPTH) XIL.CD[stack[depth]] = e;
            if (depth >= 1) --depth;
        }
    }
}

void UTGEXP(int entry, int& e1, int& e2, int& e3, int& e4, int& e5) {
    e1 = e2 = e3 = e4 = e5 = 0;
    if (!xilSlot(entry)) return;
    const int p1 = XIL.P1[entry], p2 = XIL.P2[entry], p3 = XIL.P3[entry];
    auto pos = [](int v) { return v > 0 ? v : 0; };
    switch (XIL.OPR[entry]) {
        case XASSGN: case XVASGN:
            // The minus sign is a mark for the caller and does not stand in P1 itself; take the
            // absolute value before using e1 as an expression.
            e1 = -p1;
            e2 = p2;
            break;
        case XTHEN: case XIFGO: case XRETRN: case XWHERE:
            e1 = pos(p1);
            break;
        case XCALL: case XAWAIT: case XADVCE: case XAGOTO: case XIDNT2: case XALLC2: case XFREE2:
            e2 = pos(p2);
            break;
        case XCGOTO: case XIDTFY: case XVLSTR:
            e1 = pos(p1);
            e2 = pos(p2);
            break;
        case XPACK: case XUNPCK: case XUCODE:
            e1 = pos(p1);
            e2 = pos(p2);
            e3 = pos(p3);
            break;
        case XWRITE:
            e3 = pos(p3);
            break;
        case XREAD: case XACCPT: case XPRINT: case XTYPEX:
            // In these entries P2 refers to an expression when it is negative. P2 = -57 gives e2 =
            // 57, and a positive P2 gives 0.
            e2 = p2 < 0 ? -p2 : 0;
            e3 = pos(p3);
            break;
        default:
            break;
    }
}

void UTOPRP(int oldtok, int oldpnt, int newtok, int newpnt, int entry, int& changed) {
    Trace trace{"UTOPRP"};
    changed = 0;
    int e[5] = {};
    UTGEXP(entry, e[0], e[1], e[2], e[3], e[4]);
    // The order must match e1 to e4 of UTGEXP, because index k picks both the expression and the
    // field it is written back to.
    std::int32_t* fields[4] = {XIL.P1, XIL.P2, XIL.P3, XIL.CD};
    for (int k = 0; k < 4; ++k) {
        if (e[k] == 0) continue;
        int ch = 0;
        const int pos = UTRPTOK(oldtok, oldpnt, newtok, newpnt, std::abs(e[k]), ch);
        if (ch == 0) continue;
        // A field that marks its expression by a negative value keeps the
        // mark (P2 of the READ family).
        fields[k][entry] = fields[k][entry] < 0 && k == 1 ? -pos : pos;
        changed = 1;
    }
}

int XXLCNT(int entry) {
    // The start counts as 1, so the third entry of the range gives 3. An entry that is not met
    // gives the count up to XRNGND, or to the end of the list when XRNGND is 0.
    int count = 1;
    for (int e = XIL.XRNGFS, steps = 0; xilSlot(e) && e != entry && steps < XILT_MAX; ++steps) {
        if (XIL.XRNGND != 0 && e == XIL.XRNGND) break;
        e = XIL.NXT[e];
        if (!xilSlot(e)) break;
        ++count;
    }
    return count;
}

void XLSRCH(int entry, int& found, int token, int operand) {
    Trace trace{"XLSRCH"};
    found = 0;
    if (entry < 1 || entry > xilCount() || !xilSlot(entry)) {
        MESOUT(MSG_T, 41, "XLSRCH", -1);
        return;
    }
    int opr = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
    XILGET(entry, opr, p1, p2, p3, cd, nxt);
    int exprs[2] = {};
    int n = 0;
    // Expressions are looked up for these opcodes alone; for any other, found stays 0.
    switch (opr) {
        case XCALL: exprs[n++] = p2; break;
        case XTHEN: case XWHERE: exprs[n++] = p1; break;
        case XASSGN: case XVASGN:
            exprs[n++] = p1;
            exprs[n++] = p2;
            break;
        default: break;
    }
    for (int k = 0; k < n && found == 0; ++k) {
        if (exprs[k] == 0) continue;
        int start = 0, len = 0;
        EXPGET(std::abs(exprs[k]), start, len);
        // Token and operand must match at the same position for a hit.
        for (int i = 0; i < len; ++i)
            if (EXPTAB.TOK[start + i] == token && EXPTAB.PNT[start + i] == operand) found = 1;
    }
}

void CLNTRBKS(int first, int last) {
    Trace trace{"CLNTRBKS", TraceClass::Major};
    if (!xilSlot(first) || !xilSlot(last)) return;
    auto isBracket = [](int e, int op) { return xilSlot(e) && XIL.OPR[e] == op && XIL.P1[e] == 0; };
    std::vector<int> open;
    for (int e = first, steps = 0; xilSlot(e) && steps < XILT_MAX; ++steps) {
        // Both values are taken before XILMOV can give e a new successor.
        const int s = XIL.NXT[e];
        const bool atLast = e == last;
        if (isBracket(e, XBGNTR)) {
            open.push_back(e);
        } else if (isBracket(e, XENDTR)) {
            // An XENDTR with no open XBGNTR before it in the range is moved out behind last; a
            // matched one just closes the innermost open bracket.
            if (!open.empty()) {
                open.pop_back();
            } else if (e != last) {
                XILMOV(e, last);
                XIL.LINSEQ[e] = XIL.LINSEQ[last];
            }
        }
        if (atLast) break;
        e = s;
    }
    while (!open.empty()) {
        const int b = open.back();
        open.pop_back();
        if (b == last) continue;
        // The successor of last is read anew for each bracket, since the previous round may have
        // deleted or inserted an entry there.
        const int s = XIL.NXT[last];
        // An XENDTR right behind last, perhaps one moved there by the walk above, would close this
        // XBGNTR, so the two cancel. In XENDTR, A, XBGNTR, B with B as last, the XENDTR moves
        // behind B and both brackets then go.
        if (isBracket(s, XENDTR)) {
            XILDEL(b);
            XILDEL(s);
        } else {
            XILMOV(b, last);
            if (xilSlot(s)) XIL.LINSEQ[b] = XIL.LINSEQ[s];
        }
    }
}

}  // namespace zolt
