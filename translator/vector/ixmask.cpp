/*
 * Replaces a WHERE whose mask compares the iteration number X with an integer expression b by
 * vector-length brackets, so that the qualifying part of a strip runs without a mask. VCIXTS scans
 * the working copy, reduces a fitting mask to X rel b and passes the block to VCIXCM for an
 * ordering relation, or to VCIXEQ and VCIXNE for equality and inequality. These three build their
 * tests as postfix strings and fold them for the whole loop first, so a run-time IF is made where
 * the answer stays open. They share the flag rewritten, and hand back through head the entry after
 * which the scan goes on. A full table or failed insertion sets RUN.GIVEUP, which must be tested
 * before the entries are used further.
 */
#include "vector/ixmask.h"

#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/expcln.h"
#include "expr/linform.h"
#include "expr/logsimp.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "loops/scaldep.h"
#include "loops/condlink.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

constexpr int ITERATION = 1;       // NIDENT symbol of the iteration operand
constexpr int STRING_MAX = 400;

// Yields 0 for a slot outside the table, so an end of chain can be compared with an operator
// without a separate check.
int opOf(int e) { return xilSlot(e) ? XIL.OPR[e] : 0; }

// A postfix token string in two parallel arrays. Slot 0 is a dummy, so the text runs from 1 to n()
// and the data pointers can go straight to routines that count from 1. The add calls return the
// string itself, which lets operands and then their operator be chained.
struct Str {
    std::vector<std::int32_t> tok{0}, pnt{0};
    int n() const { return static_cast<int>(tok.size()) - 1; }
    Str& add(int t, int p = 0) {
        tok.push_back(t);
        pnt.push_back(p);
        return *this;
    }
    // s must be a different string from this one: n() is read again on each round, and appending a
    // string to itself would never reach the end.
    Str& add(const Str& s) {
        for (int k = 1; k <= s.n(); ++k) add(s.tok[static_cast<std::size_t>(k)], s.pnt[static_cast<std::size_t>(k)]);
        return *this;
    }
    bool holdsIteration() const {
        for (int k = 1; k <= n(); ++k)
            if (tok[static_cast<std::size_t>(k)] == NIDENT && pnt[static_cast<std::size_t>(k)] == ITERATION) return true;
        return false;
    }
};

// Copies the text out of EXPTAB, moving it from the table's start offset to the 1-based form, so
// the caller can change it without touching the stored expression.
Str fromExpr(int id) {
    Str s;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) s.add(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]);
    return s;
}

// Takes a copy of one operand from the current tree, which lets the caller build another tree
// afterwards and still hold the operand.
Str subtree(int node) {
    std::vector<int> t(STRING_MAX + 2), p(STRING_MAX + 2);
    int len = 0;
    TRETRV(node, t.data(), p.data(), len, STRING_MAX);
    Str s;
    for (int k = 1; k <= len; ++k) s.add(t[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)]);
    return s;
}

// The type number is checked before BASTYP sees it, so an expression for which TYPEXP gives no
// type counts as not integer.
bool integerType(const Str& s) {
    const int type = TYPEXP(s.n(), s.tok.data(), s.pnt.data());
    return type >= 1 && BASTYP(type) == TINT;
}

Str intConst(int v) { return Str{}.add(NCONST, ECINT(v)); }

// The strip operands, or their values for the whole loop (S = 0, L = VL).
struct Strip {
    Str S, L;
};

// Symbolic offset and length of the current strip, for tests and brackets that are evaluated at
// run time.
Strip stripOperands() {
    Strip s;
    s.S.add(TK_STRIPOFF, DOTB.DOCUR);
    s.L.add(TK_STRIPLEN, DOTB.DOCUR);
    return s;
}

// Has the same shape as stripOperands, so the same test builders serve both: with these operands a
// test may fold to a constant and spare the run-time IF. Iterations count from 0, which makes the
// last one VL - 1.
Strip wholeLoop() {
    Strip s;
    s.S = intConst(0);
    for (int k = 1; k <= VCW.VLEN; ++k) s.L.add(VCW.VTOK[k], VCW.VPNT[k]);
    return s;
}

// Postfix order: both operands first, then the operator.
Str rel(const Str& a, const Str& b, int op) { return Str{}.add(a).add(b).add(op); }
// S + L - 1
Str lastOf(const Strip& st) { return Str{}.add(st.S).add(st.L).add(NPLUS).add(intConst(1)).add(NMINUS); }

// The halves of the strip test for X rel b.
Str firstHalf(int r, const Str& b, const Strip& st) {
    // The comparison is written from b's side. For X < b, b = S would leave no iteration, hence
    // the strict form; for X <= b, b = S still leaves one.
    return rel(b, st.S, r == NLT ? NGT : NGE);
}
// Mirror case at the upper end: for X > b, b equal to the last iteration leaves nothing, so that
// relation needs the strict form.
Str secondHalf(int r, const Str& b, const Strip& st) {
    return rel(b, lastOf(st), r == NGT ? NLT : NLE);
}
// True when b splits the strip so that the bracket length lies between 1 and L. With S = 10 and L
// = 5, X < b needs b from 11 to 14, giving lengths 1 to 4; X >= b needs 10 to 14, giving lengths 5
// down to 1.
Str bothHalves(int r, const Str& b, const Strip& st) {
    return Str{}.add(firstHalf(r, b, st)).add(secondHalf(r, b, st)).add(NAND);
}

// Simplified: 1 true, 0 false, -1 not a constant; s is replaced.
int folded(Str& s) {
    int len = s.n();
    // An empty or overlong string counts as not constant and stays unchanged, so the caller falls
    // back on a run-time test.
    if (len < 1 || len > EXPCLN_MAX) return -1;
    std::vector<int> t(static_cast<std::size_t>(EXPCLN_MAX) + 2), p(static_cast<std::size_t>(EXPCLN_MAX) + 2);
    for (int k = 1; k <= len; ++k) {
        t[static_cast<std::size_t>(k)] = s.tok[static_cast<std::size_t>(k)];
        p[static_cast<std::size_t>(k)] = s.pnt[static_cast<std::size_t>(k)];
    }
    EXPCLN(t.data(), p.data(), len, 0);
    LGSMPL(len, t.data(), p.data(), EXPCLN_MAX);
    Str out;
    for (int k = 1; k <= len; ++k) out.add(t[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)]);
    s = out;
    if (len == 1 && t[1] == NCONST && p[1] == CT_TRUE) return 1;
    if (len == 1 && t[1] == NCONST && p[1] == CT_FALSE) return 0;
    return -1;
}

// Simplifies as arithmetic, without the logical step that folded adds. A string longer than
// EXPCLN_MAX is left as it is, which costs simplification but keeps its value.
void cleaned(Str& s) {
    int len = s.n();
    if (len < 1 || len > EXPCLN_MAX) return;
    std::vector<int> t(s.tok.begin(), s.tok.end()), p(s.pnt.begin(), s.pnt.end());
    t.resize(static_cast<std::size_t>(EXPCLN_MAX) + 2);
    p.resize(static_cast<std::size_t>(EXPCLN_MAX) + 2);
    EXPCLN(t.data(), p.data(), len, 0);
    Str out;
    for (int k = 1; k <= len; ++k) out.add(t[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)]);
    s = out;
}

// Returns 0 for an empty string. Callers take an id below 1 as failure, so an operand that is
// meant to be absent must be passed as -1 instead.
int stored(const Str& s) { return s.n() >= 1 ? EXPADD(s.n(), s.tok.data(), s.pnt.data()) : 0; }

// Deletes first .. last along NXT.
void deleteRun(int first, int last) {
    for (int e = first, guard = 0; xilSlot(e) && guard <= XILT_MAX; ++guard) {
        // The successor is read before the deletion, because the entry's own link cannot be relied
        // on afterwards. The last entry is deleted too.
        const int next = XIL.NXT[e];
        XILDEL(e);
        if (e == last) break;
        e = next;
    }
}

// Copies the statements strictly between from and to after the entry at,
// FORMAT and DATA left out; returns the last copy (at when none). With
// relink the copied vector assignments enter the dependence lists.
int copyStatements(int from, int to, int at, bool relink) {
    int tail = at;
    // The entry at must lie outside the range from .. to; otherwise the walk would meet its own
    // copies and duplicate them again.
    for (int e = XIL.NXT[from], guard = 0; xilSlot(e) && e != to && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        if (XIL.OPR[e] == XFORMT || XIL.OPR[e] == XDATA) continue;
        int copy = 0;
        XILDUP(e, tail, copy);
        if (copy == 0) {
            // The copies made so far stay in place, so the caller has to test RUN.GIVEUP rather
            // than the returned entry.
            RUN.GIVEUP = true;
            return tail;
        }
        XIL.ECRL[copy] = 0;
        XIL.CMCHN[copy] = 0;
        if (relink && XIL.OPR[copy] == XVASGN) {
            DDRELK(XIL.P1[copy], 0, copy, 1);
            DDRELK(XIL.P2[copy], 0, copy, 2);
        }
        tail = copy;
    }
    return tail;
}

// (b >= S) .AND. (b <= last), last being S + L - 1 or a given bound.
Str withinStrip(const Str& b, const Str& S, const Str& last) {
    return Str{}.add(rel(b, S, NGE)).add(rel(b, last, NLE)).add(NAND);
}

// Set by the three rewriting routines and cleared by VCIXTS before each candidate; they never
// reset it, so one rewritten part of a two-part block is enough.
bool rewritten = false;

// The vector-length bracket of loop L around the block from HEAD to END
// (offset and length expressions); false, with the loop given up, when the
// table is full.
bool bracket(int head, int end, int offId, int lenId, int L, int& open, int& close) {
    open = close = 0;
    // Both bracket entries take the branch link of HEAD, so HEAD must still be in the list when
    // this is called.
    XILINS(head, XVLSTR, offId, lenId, L, XIL.CD[head], open);
    XILBEF(end, XVLEND, 0, 0, L, XIL.CD[head], close);
    if (open != 0 && close != 0) return true;
    RUN.GIVEUP = true;
    return false;
}

}  // namespace

// Handles X < b, X <= b, X > b and X >= b. END is the ENDWHERE or the OTHERWISE that closes the
// part. On return head is the last entry of the result, or the entry before the block if nothing
// is left of it.
void VCIXCM(int& head, int end, int r, const std::int32_t* bTok, const std::int32_t* bPnt, int bLen) {
    Trace trace{"VCIXCM"};
    const int L = DOTB.DOCUR;
    Str b;
    for (int k = 1; k <= bLen; ++k) b.add(bTok[k], bPnt[k]);
    const Strip st = stripOperands();
    Str offset, length, whole;
    const Str bS = Str{}.add(b).add(st.S).add(NMINUS);
    const Str b1S = Str{}.add(b).add(intConst(1)).add(NPLUS).add(st.S).add(NMINUS);
    // With S = 10, L = 5 and b = 12, X < b gives length 2 (iterations 10 and 11), and X > b gives
    // offset 3 and length 5 - 3 = 2 (13 and 14). The expression whole is true for a strip that
    // qualifies completely, provided the strip test has already failed.
    switch (r) {
        case NLT: length = bS; whole = rel(b, st.S, NGT); break;
        case NLE: length = b1S; whole = rel(b, st.S, NGE); break;
        case NGT: offset = b1S; length = Str{}.add(st.L).add(b1S).add(NMINUS); whole = rel(b, st.S, NLT); break;
        default: offset = bS; length = Str{}.add(st.L).add(bS).add(NMINUS); whole = rel(b, st.S, NLT); break;
    }
    // -1 means the bracket starts at the first iteration of the strip; it must differ from 0,
    // which reports a failed store.
    const int offId = offset.n() > 0 ? stored(offset) : -1;
    const int lenId = stored(length);
    if (offId == 0 || lenId < 1) {
        RUN.GIVEUP = true;
        return;
    }
    int open = 0, close = 0;
    if (!bracket(head, end, offId, lenId, L, open, close)) return;
    int after = close;
    Str range = bothHalves(r, b, wholeLoop());
    const int known = folded(range);
    // Three outcomes remain for a strip: b splits it and the bracketed block runs, all of it
    // qualifies and the ELSE IF copy runs without a bracket, or nothing runs. For X < b with S =
    // 10 and L = 5, these are b = 12, b = 20 and b = 8. The ELSE IF relies on the first test
    // having failed, since whole alone also holds for b = 12.
    if (known < 0) {
        Str test = bothHalves(r, b, st);
        int then = 0, other = 0, endif = 0;
        XILBEF(open, XTHEN, stored(test), 0, 0, XIL.CD[head], then);
        if (then != 0) BITSET(XIL.BITS1[then], BITS1_LINEAR_COND);
        XILINS(close, XELSIF, stored(whole), 0, 0, XIL.CD[head], other);
        int tail = other;
        for (int e = XIL.NXT[open], guard = 0; xilSlot(e) && e != close && guard <= XILT_MAX;
             e = XIL.NXT[e], ++guard) {
            if (XIL.OPR[e] == XFORMT || XIL.OPR[e] == XDATA) continue;
            int copy = 0;
            XILDUP(e, tail, copy);
            if (copy != 0) {
                XIL.ECRL[copy] = 0;
                XIL.CMCHN[copy] = 0;
                tail = copy;
            }
        }
        XILINS(tail, XENDIF, 0, 0, 0, XIL.CD[head], endif);
        if (then == 0 || other == 0 || endif == 0) {
            RUN.GIVEUP = true;
            return;
        }
        after = endif;
    } else if (known == 0) {
        // b lies outside the loop, and the first half tells on which side. If it does not fold,
        // the second half must be the false one, so b is beyond the end: everything qualifies for
        // X < b, nothing for X > b. This is why an unknown f counts as true here.
        Str first = firstHalf(r, b, wholeLoop());
        const int f = folded(first);
        const bool below = r == NLT || r == NLE;
        // All iterations qualify, or none.
        const bool all = below ? f != 0 : f == 0;
        if (all) {
            after = XIL.LST[close];
            XILDEL(open);
            XILDEL(close);
        } else {
            after = XIL.LST[open];
            deleteRun(open, close);
        }
    }
    const int before = XIL.LST[head];
    // An OTHERWISE is kept, because VCIXTS passes it as the head of the next call.
    if (opOf(end) == XENDWH) {
        if (after == end) after = XIL.LST[end];
        XILDEL(end);
    }
    XILDEL(head);
    // When no iteration qualifies, after is the WHERE entry itself, which has just been deleted;
    // the entry before the block is then used.
    head = xilSlot(after) && opOf(after) != XNOOP ? after : before;
    rewritten = true;
}

// Handles X = b with a bracket of length 1: for S = 10 and b = 12 it starts at offset 2. Unless b
// is known to lie inside the loop, the WHERE entry itself is turned into the IF that checks
// whether the current strip holds b.
void VCIXEQ(int& head, int end, const std::int32_t* bTok, const std::int32_t* bPnt, int bLen) {
    Trace trace{"VCIXEQ"};
    const int L = DOTB.DOCUR;
    Str b;
    for (int k = 1; k <= bLen; ++k) b.add(bTok[k], bPnt[k]);
    const Strip st = stripOperands();
    const Strip all = wholeLoop();
    // The one iteration b lies b - S iterations into the strip.
    const int offId = stored(Str{}.add(b).add(st.S).add(NMINUS));
    const int lenId = stored(intConst(1));
    if (offId < 1 || lenId < 1) {
        RUN.GIVEUP = true;
        return;
    }
    Str range = withinStrip(b, all.S, Str{}.add(all.L).add(intConst(1)).add(NMINUS));
    const int known = folded(range);
    int open = 0, close = 0;
    if (!bracket(head, end, offId, lenId, L, open, close)) return;
    int after = close;
    if (known == 1) {
        const int before = XIL.LST[head];
        if (opOf(end) == XENDWH) XILDEL(end);
        XILDEL(head);
        head = xilSlot(after) ? after : before;
    } else {
        const int test = stored(withinStrip(b, st.S, lastOf(st)));
        if (test < 1) {
            RUN.GIVEUP = true;
            return;
        }
        XIL.OPR[head] = XTHEN;
        XIL.P1[head] = test;
        XIL.P2[head] = 0;
        XIL.P3[head] = 0;
        BITSET(XIL.BITS1[head], BITS1_LINEAR_COND);
        // The closing entry can be reused if it is the ENDWHERE. An OTHERWISE still has to open
        // the second part, so a new ENDIF goes in front of it.
        if (opOf(end) == XENDWH) {
            XIL.OPR[end] = XENDIF;
            XIL.P1[end] = XIL.P2[end] = XIL.P3[end] = 0;
            after = end;
        } else {
            int endif = 0;
            XILINS(close, XENDIF, 0, 0, 0, XIL.CD[head], endif);
            if (endif == 0) {
                RUN.GIVEUP = true;
                return;
            }
            after = endif;
        }
        head = after;
    }
    rewritten = true;
}

// Handles X /= b by running the block twice, below b and above b. With S = 10, L = 5 and b = 12,
// the lower copy has length 2 (10 and 11), and the upper one offset 3 and length 2 (13 and 14).
// Returns true when b is known to be outside the loop and END was an OTHERWISE: both entries are
// then gone, and the caller must delete the statements of the second part.
bool VCIXNE(int& head, int end, const std::int32_t* bTok, const std::int32_t* bPnt, int bLen) {
    Trace trace{"VCIXNE"};
    const int L = DOTB.DOCUR;
    Str b;
    for (int k = 1; k <= bLen; ++k) b.add(bTok[k], bPnt[k]);
    const Strip st = stripOperands();
    const Strip all = wholeLoop();
    // b may equal VL: then every iteration lies below it.
    Str range = withinStrip(b, all.S, all.L);
    const int known = folded(range);
    if (known == 0) {
        // X differs from b in every iteration: the statements run unmasked.
        const bool elsewhere = opOf(end) == XOTHRW;
        const int before = XIL.LST[head];
        XILDEL(end);
        XILDEL(head);
        head = before;
        rewritten = true;
        return elsewhere;
    }
    const Str bS = Str{}.add(b).add(st.S).add(NMINUS);
    const Str b1S = Str{}.add(b).add(intConst(1)).add(NPLUS).add(st.S).add(NMINUS);
    const int lowLen = stored(bS);
    const int highOff = stored(b1S);
    const int highLen = stored(Str{}.add(st.L).add(b1S).add(NMINUS));
    if (lowLen < 1 || highOff < 1 || highLen < 1) {
        RUN.GIVEUP = true;
        return false;
    }
    const int cd = XIL.CD[head];
    // Iterations below b: a copy before the block.
    int lowOpen = 0, lowClose = 0;
    XILBEF(head, XVLSTR, -1, lowLen, L, cd, lowOpen);
    if (lowOpen == 0) {
        RUN.GIVEUP = true;
        return false;
    }
    // The lower copy has to be made before the block gets its own bracket, or the bracket entries
    // would be copied along with the statements.
    const int lowLast = copyStatements(head, end, lowOpen, true);
    if (RUN.GIVEUP) return false;
    XILINS(lowLast, XVLEND, 0, 0, L, cd, lowClose);
    // Iterations above b: the block itself.
    int highOpen = 0, highClose = 0;
    if (lowClose == 0) {
        RUN.GIVEUP = true;
        return false;
    }
    if (!bracket(head, end, highOff, highLen, L, highOpen, highClose)) return false;
    int after = highClose;
    if (known < 0) {
        // A strip without iteration b runs the whole strip.
        const int test = stored(withinStrip(b, st.S, lastOf(st)));
        int then = 0, other = 0, endif = 0;
        if (test >= 1) XILBEF(lowOpen, XTHEN, test, 0, 0, cd, then);
        if (then != 0) BITSET(XIL.BITS1[then], BITS1_LINEAR_COND);
        XILINS(highClose, XELSE, 0, 0, 0, cd, other);
        if (then == 0 || other == 0) {
            RUN.GIVEUP = true;
            return false;
        }
        // Copied from inside the upper bracket, so these statements act on the full strip length.
        const int tail = copyStatements(highOpen, highClose, other, true);
        if (RUN.GIVEUP) return false;
        XILINS(tail, XENDIF, 0, 0, 0, cd, endif);
        if (endif == 0) {
            RUN.GIVEUP = true;
            return false;
        }
        after = endif;
    }
    if (opOf(end) == XENDWH) XILDEL(end);
    XILDEL(head);
    head = after;
    rewritten = true;
    return false;
}

// Candidates are unconditional WHERE blocks outside an AWAIT/ADVANCE section that carry the
// linear-condition bit. Blocks that do not fit stay as masks, while a block without statements is
// deleted.
void VCIXTS() {
    Trace trace{"VCIXTS"};
    const int L = DOTB.DOCUR;
    if (!doSlot(L) || !xilSlot(VCW.MARK) || !xilSlot(VCW.VBEND)) return;
    // Array temporaries of a loop of known length are sized elsewhere: left
    // alone here.
    bool temporaries = false;
    for (int t = VCW.FIRSTAT; t >= 1 && t <= TMPTAB.acount && t <= TMPARR_MAX && !temporaries; ++t)
        temporaries = TMPTAB.TYPE[t] != 0;
    if (temporaries && VCW.CONSTLEN) return;
    int depth = 0;
    for (int e = XIL.NXT[VCW.MARK], guard = 0; xilSlot(e) && e != VCW.VBEND && !RUN.GIVEUP && guard <= XILT_MAX;
         ++guard) {
        int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        if (op == XAWAIT) ++depth;
        if (op == XADVCE) --depth;
        if (op != XWHERE || XIL.CD[e] != 0 || depth != 0 || !BITTST(XIL.BITS1[e], BITS1_LINEAR_COND)) {
            e = next;
            continue;
        }
        // The candidate's parts.
        int other = 0, end = 0;
        bool fits = true;
        for (int f = XIL.NXT[e], g = 0; xilSlot(f) && f != VCW.VBEND && g <= XILT_MAX; f = XIL.NXT[f], ++g) {
            const int fop = XIL.OPR[f];
            // The ENDWHERE is linked to the OTHERWISE if there is one, otherwise to the WHERE; the
            // link keeps another block's end from being taken for this one.
            if (fop == XENDWH && XIL.CD[f] == (other != 0 ? other : e)) {
                end = f;
                break;
            }
            if (fop == XOTHRW && XIL.CD[f] == e) {
                other = f;
            } else if (fop == XWHERE || fop == XAWAIT || fop == XADVCE) {
                fits = false;
            }
        }
        if (end == 0) {
            e = next;
            continue;
        }
        const bool empty = XIL.NXT[e] == end || (XIL.NXT[e] == other && XIL.NXT[other] == end);
        // One empty part of two: the block stays a WHERE.
        if (!empty && other != 0 && (XIL.NXT[e] == other || XIL.NXT[other] == end)) fits = false;
        if (empty) {
            next = XIL.NXT[end];
            deleteRun(e, end);
            e = next;
            continue;
        }
        Str mask = fromExpr(XIL.P1[e]);
        // The mask is postfix, so its last token is the top operator, and a comparison needs at
        // least three tokens. The range test relies on the relation codes lying together from NLT
        // to NGE.
        const int r = mask.n() >= 3 ? mask.tok[static_cast<std::size_t>(mask.n())] : 0;
        if (!fits || mask.n() > IXMASK_TOKENS || r < NLT || r > NGE) {
            e = next;
            continue;
        }
        TREBLD(mask.tok.data(), mask.pnt.data(), mask.n(), 0);
        if (RUN.GIVEUP) return;
        const int root = TREE.ROOT;
        // Both operands are copied out here because the tree is rebuilt for the left one below.
        Str left = subtree(TREE.LEFT[root]), right = subtree(TREE.RIGHT[root]);
        if (RUN.GIVEUP) return;
        // Exactly one side may hold the iteration number; equal answers mean both do or neither
        // does.
        if (!integerType(left) || !integerType(right) || left.holdsIteration() == right.holdsIteration()) {
            e = next;
            continue;
        }
        int relation = r;
        if (right.holdsIteration()) {
            std::swap(left, right);
            // Swapping the sides mirrors the ordering: 5 > X becomes X < 5. Equality and
            // inequality stay as they are.
            relation = r == NLT ? NGT : r == NGT ? NLT : r == NLE ? NGE : r == NGE ? NLE : r;
        }
        // left = coefficient * X + offset
        TREBLD(left.tok.data(), left.pnt.data(), left.n(), 0);
        FNDPVT(NIDENT, ITERATION);
        if (TREE.PIVSTS != 0 || RUN.GIVEUP) return;
        LINF.SHUFFLE = false;
        TRESHF();
        if (TREE.PIVSTS != 0 || RUN.GIVEUP) return;
        // A coefficient other than 1 is refused, since b - S would no longer be a count of
        // iterations.
        if (LINF.STRLEN != 1 || LINF.STRTOK[1] != NCONST || LINF.STRPNT[1] != CT_INT_ONE) {
            e = next;
            continue;
        }
        // Moves the offset to the other side: X + 3 < 10 becomes X < 10 - 3, so b is 7.
        Str b = right;
        if (!(LINF.OFFLEN == 1 && LINF.OFFTOK[1] == NCONST && LINF.OFFPNT[1] == CT_INT_ZERO)) {
            for (int k = 1; k <= LINF.OFFLEN; ++k) b.add(LINF.OFFTOK[k], LINF.OFFPNT[k]);
            b.add(NMINUS);
        }
        cleaned(b);
        rewritten = false;
        int head = e;
        // These point into b's own arrays, so b must not be changed until the last call below has
        // returned.
        const std::int32_t* bt = b.tok.data();
        const std::int32_t* bp = b.pnt.data();
        if (relation == NEQ) {
            // The first part ends at the OTHERWISE, which VCIXEQ leaves standing; it then serves
            // as the head of the X /= b part.
            VCIXEQ(head, other != 0 ? other : end, bt, bp, b.n());
            if (other != 0 && !RUN.GIVEUP) {
                head = other;
                VCIXNE(head, end, bt, bp, b.n());
            }
        } else if (relation == NNE) {
            // Noted beforehand, because VCIXNE may delete the OTHERWISE and with it the way to its
            // first statement.
            const int elseFirst = other != 0 ? XIL.NXT[other] : 0;
            const bool none = VCIXNE(head, other != 0 ? other : end, bt, bp, b.n());
            if (other != 0 && !RUN.GIVEUP) {
                if (none) {
                    // The ELSEWHERE part never runs.
                    head = XIL.LST[elseFirst];
                    deleteRun(elseFirst, end);
                } else {
                    head = other;
                    VCIXEQ(head, end, bt, bp, b.n());
                }
            }
        } else if (other != 0) {
            VCIXCM(head, other, relation, bt, bp, b.n());
            if (RUN.GIVEUP) return;
            // The OTHERWISE part runs where the mask is false, so it gets the opposite relation
            // with the same b: X < 7 is followed by X >= 7.
            const int complement = relation == NLT ? NGE : relation == NGE ? NLT : relation == NGT ? NLE : NGT;
            int elseHead = other;
            VCIXCM(elseHead, end, complement, bt, bp, b.n());
            head = elseHead;
        } else {
            VCIXCM(head, end, relation, bt, bp, b.n());
        }
        if (RUN.GIVEUP) return;
        if (rewritten) {
            BITSET(DO(DOBITS, L), DOBITS_NO_CSE);
            BITSET(DO(DOBITS, L), DOBITS_BRACKET);
            // The strip loop gives way to a length test only where two
            // versions of the loop are made.
            if (DO(PDP, L) > 0 || DO(DO_PDPV, L) > 0) BITSET(DO(DOBIT3, L), DOBIT3_LENGTH_TEST);
            for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) DO(PRB, o) = -10;
        }
        WHRSET(VCW.MARK, XIL.NXT[VCW.VBEND], 0);
        if (RUN.GIVEUP) return;
        // Resumes behind the entry handed back, since e itself may have been deleted or turned
        // into an IF.
        e = xilSlot(head) ? XIL.NXT[head] : 0;
    }
}

}  // namespace zolt
