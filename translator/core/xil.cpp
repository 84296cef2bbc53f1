/*
 * Keeps a unit's statements as numbered entries in the parallel columns of XIL, linked in order
 * through NXT and LST. New entries are appended from the current context words or inserted beside
 * a neighbour whose context they copy. Deletion only unlinks an entry, and a slot whose two links
 * are both 0 counts as free for insertSlot and XILGBC. Comment lines hang on entries as one packed
 * pair plus a chain of blocks from a separate pool, and they move when entries are inserted before
 * or deleted. OPR[0] is the entry count, while HIGH remembers the highest slot made, so that
 * clearing and slot reuse know which columns may hold old values.
 */
#include "core/xil.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/colclear.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/filetab.h"
#include "core/options.h"
#include "core/readwords.h"

namespace zolt {

Xilt XIL;

void resetXil() {
    // An Xilt takes 96 bytes for each of its 10071 slots, nearly 1 MB, so the blank copy is static
    // and not a local on the stack.
    static const Xilt fresh{};
    XIL = fresh;
}

// The larger of HIGH and OPR[0] bounds the clearing, because XILGBC can lower the count below
// slots that still hold old words.
void clearXilUnit() {
    // With no entry made since the last reset (a fresh process) the columns
    // are clear already (mark -1: checking builds look at them); so is the
    // comment-block pool while no block was taken.
    const int high = XIL.HIGH == 0 && XIL.OPR[0] == 0 ? -1 : std::max(XIL.HIGH, XIL.OPR[0]);
    for (auto* column : {&XIL.OPR, &XIL.P1, &XIL.P2, &XIL.P3, &XIL.CD, &XIL.NXT, &XIL.LST, &XIL.DIRS, &XIL.BB,
                         &XIL.BITS1, &XIL.BITS2, &XIL.XSPARE, &XIL.CMCHN})
        clearUnitFront(*column, high);
    for (auto* column : {&XIL.LINSEQ, &XIL.ECRL, &XIL.ICRS, &XIL.FLLN}) clearUnitFront(*column, high);
    // Blocks have their own numbering, so these columns go by CMUSED and not by the entry mark.
    // This must run before CMUSED is reset below.
    for (auto* column : {&XIL.CMFST, &XIL.CMCNT, &XIL.CMNXT}) clearUnitFront(*column, XIL.CMUSED == 0 ? -1 : XIL.CMUSED);
    // The context words are copied from a blank table because not all of them start at 0: XINCLV
    // starts at 1.
    static const Xilt fresh{};
    XIL.XILTAL = fresh.XILTAL;
    XIL.XILCUR = fresh.XILCUR;
    XIL.CURLIN = fresh.CURLIN;
    XIL.CURSEQ = fresh.CURSEQ;
    XIL.CURBB = fresh.CURBB;
    XIL.CURDIR = fresh.CURDIR;
    XIL.XINCLV = fresh.XINCLV;
    XIL.XRNGFS = fresh.XRNGFS;
    XIL.XRNGND = fresh.XRNGND;
    XIL.CMUSED = fresh.CMUSED;
    XIL.CMFREE = fresh.CMFREE;
    XIL.HIGH = fresh.HIGH;
}

namespace {

// Indexed directly by opcode, so the order must match the opcode constants in the header. Names
// are padded to eight characters; index 0 is empty and 156 is blank.
constexpr std::array<std::string_view, XOPR_LAST + 1> OPNAMES = {
    "",         "XASSGN  ", "XDO     ", "XTHEN   ", "XELSE   ", "XELSIF  ", "XENDIF  ", "XGOTO   ",
    "XIFGO   ", "XCGOTO  ", "XDOWHL  ", "XSTOP   ", "XRETRN  ", "XCALL   ", "XENDDO  ", "XLABEL  ",
    "XNOOP   ", "XTEXT   ", "XENDTK  ", "XDATA   ", "XBGNTR  ", "XVASGN  ", "XWHERE  ", "XOTHRW  ",
    "XENDWH  ", "XIDTFY  ", "XPACK   ", "XUNPCK  ", "XBGNVB  ", "XENDVB  ", "XAWAIT  ", "XADVCE  ",
    "XQUIT   ", "XUSE    ", "XENDTR  ", "XBGNSB  ", "XENDSB  ", "XDECLR  ", "XENTRY  ", "XFORMT  ",
    "XREAD   ", "XWRITE  ", "XPRINT  ", "XASSNL  ", "XAGOTO  ", "XALLOC  ", "XFREE   ", "XBCKSP  ",
    "XENDFL  ", "XREWND  ", "XINQRE  ", "XOPEN   ", "XCLOSE  ", "XIDNT2  ", "XALLC2  ", "XFREE2  ",
    "XARTHF  ", "XPAUSE  ", "XDCL    ", "XSTRIP  ", "XTYPEX  ", "XINCLD  ", "XNDINC  ", "XECHO   ",
    "XEXEC   ", "XLEAVE  ", "XDOUNT  ", "XDOFVR  ", "XSLCT   ", "XDFLT   ", "XNSLCT  ", "XCASE   ",
    "XACCPT  ", "XPLCIT  ", "XDATA2  ", "XPARAM  ", "XCNAWT  ", "XCNADV  ", "XCOMMN  ", "XDTYPE  ",
    "XROWSE  ", "XDIREC  ", "XMTDIR  ", "XEQUIV  ", "XEXTRN  ", "XSUBRT  ", "XUCODE  ", "XWRITX  ",
    "XVLSTR  ", "XVLEND  ", "XNDDCL  ", "XDECOD  ", "XENCOD  ", "XPARBG  ", "XPARED  ", "XDOINT  ",
    "XENDOI  ", "XEXTNS  ", "XPCASE  ", "XPEDCS  ", "XIMPLC  ", "XLOCAL  ", "XWHEN   ", "XBDECL  ",
    "XCYCLE  ", "XBDERT  ", "XEDERT  ", "XPROCD  ", "XCONTS  ", "XBINTF  ", "XEINTF  ", "XEPROC  ",
    "XPASGN  ", "XFORAL  ", "XCMMNT  ", "XNLIFY  ", "XE4ALL  ", "XBSTRC  ", "XESTRC  ", "XBUNIO  ",
    "XEUNIO  ", "XBMAP   ", "XEMAP   ", "XRECRD  ", "XDATA3  ", "XMALLO  ", "XMFREE  ", "XDTYP2  ",
    "XCOMM2  ", "XSTMFN  ", "XPARU   ", "XENDPARU", "XPSECTON", "XENDPSCT", "XPRPSECT", "XENDPPST",
    "XPDONE  ", "XGROUP  ", "XENDGRUP", "XSNGPROC", "XENDSPRC", "XINSTNCE", "XNEW1   ", "XCRITCAL",
    "XENDCRIT", "XPOST   ", "XWAIT   ", "XCLEAR  ", "XSET    ", "XGETLOCK", "XUNLOCK ", "XSECTION",
    "XNMLST  ", "XRCV    ", "XSND    ", "XMOVE   ", "        ", "XVMOVE  ", "XPART   ",
};

// Comment-block chains: blocks come from a free list threaded through
// CMNXT (CMFREE), or from the unused end of the pool.
void releaseChain(int e) {
    // Puts each block of the chain at the front of the free list, so a chain 3, 7 leaves 7 as the
    // first free block. The next link is read before it is overwritten, and the step limit ends
    // the walk if a chain loops.
    int b = XIL.CMCHN[e];
    XIL.CMCHN[e] = 0;
    for (int steps = 0; b >= 1 && b <= XILT_MAX && steps < XILT_MAX; ++steps) {
        int next = XIL.CMNXT[b];
        XIL.CMNXT[b] = XIL.CMFREE;
        XIL.CMFST[b] = XIL.CMCNT[b] = 0;
        XIL.CMFREE = b;
        b = next;
    }
}

// Released blocks are used before the pool grows. Block numbers start at 1, so 0 can mean that the
// pool is full; callers must test for it before linking.
int newBlock(int first, int count) {
    int b = 0;
    if (XIL.CMFREE >= 1) {
        b = XIL.CMFREE;
        XIL.CMFREE = XIL.CMNXT[b];
    } else if (XIL.CMUSED < XILT_MAX) {
        b = ++XIL.CMUSED;
    } else {
        return 0;
    }
    XIL.CMFST[b] = first;
    XIL.CMCNT[b] = count;
    XIL.CMNXT[b] = 0;
    return b;
}

// Needs a real block number: callers test for an empty chain (0) first.
int chainTail(int b) {
    for (int steps = 0; XIL.CMNXT[b] >= 1 && steps < XILT_MAX; ++steps) b = XIL.CMNXT[b];
    return b;
}

// Clears every column of slot n (its old comment chain is released).
void clearSlot(int n) {
    // The chain must go back to the pool before the slot is refilled, or its blocks would be lost
    // until the next clear.
    releaseChain(n);
    XIL.OPR[n] = XIL.P1[n] = XIL.P2[n] = XIL.P3[n] = XIL.CD[n] = 0;
    XIL.LINSEQ[n] = XIL.NXT[n] = XIL.LST[n] = XIL.ECRL[n] = XIL.ICRS[n] = 0;
    XIL.DIRS[n] = XIL.BB[n] = XIL.BITS1[n] = XIL.BITS2[n] = XIL.XSPARE[n] = XIL.FLLN[n] = 0;
}

// True when slot n was never made since the unit's clear: every column of
// it is still zero.
bool untouchedSlot(int n) {
    // At or below HIGH the slot may hold words of an earlier entry, so the caller has to clear it.
    if (n <= XIL.HIGH) return false;
#ifdef ZOLT_CHECK_RESETS
    if (XIL.OPR[n] != 0 || XIL.P1[n] != 0 || XIL.P2[n] != 0 || XIL.P3[n] != 0 || XIL.CD[n] != 0 ||
        XIL.LINSEQ[n] != 0 || XIL.NXT[n] != 0 || XIL.LST[n] != 0 || XIL.ECRL[n] != 0 || XIL.ICRS[n] != 0 ||
        XIL.DIRS[n] != 0 || XIL.BB[n] != 0 || XIL.BITS1[n] != 0 || XIL.BITS2[n] != 0 || XIL.XSPARE[n] != 0 ||
        XIL.FLLN[n] != 0 || XIL.CMCHN[n] != 0) {
        std::fprintf(stderr, "zoltx: XIL slot %d past the high-water mark %d written unmade\n", n, XIL.HIGH);
        std::abort();
    }
#endif
    return true;
}

// Fills a new entry with the current context (XILADD and XILNEW).
void stampCurrent(int n, int opr, int p1, int p2, int p3) {
    // Must come before setXilCount, which raises HIGH to cover n and would make every new slot
    // look used.
    if (!untouchedSlot(n)) clearSlot(n);
    XIL.OPR[n] = opr;
    XIL.P1[n] = p1;
    XIL.P2[n] = p2;
    XIL.P3[n] = p3;
    // Without a current sequence number the entry takes its own slot number as SEQ.
    XIL.LINSEQ[n] = packWide(XIL.CURSEQ > 0 ? XIL.CURSEQ : n, XIL.CURLIN);
    XIL.BB[n] = XIL.CURBB;
    XIL.DIRS[n] = XIL.CURDIR;
    // Only the index is clamped, not XINCLV itself, so nesting that is too deep still counts back
    // correctly on the way out.
    const int level = std::clamp(XIL.XINCLV, 0, INCLUDE_DEPTH_MAX);
    XIL.FLLN[n] = packWide(INF.FILNUM[level], SRC.INCOFF[level] + SRC.LINBAS + XIL.CURLIN);
    setXilCount(n);
    // The level changes after the file was stamped. With XINCLV at 1, an XINCLD entry is stamped
    // from level 1, the entries after it and the closing XNDINC from level 2, and later ones from
    // level 1 again.
    if (opr == XINCLD) XIL.XINCLV += 1;
    if (opr == XNDINC) XIL.XINCLV -= 1;
}

// Fills a new entry from the context of a neighbour (XILBEF and XILINS).
void stampFrom(int n, int from, int opr, int p1, int p2, int p3, int cd) {
    // Always clears, since the slot may be a reused one and insertSlot has already raised HIGH
    // over a new one. Flag bits and comments are not taken from the neighbour here.
    clearSlot(n);
    XIL.OPR[n] = opr;
    XIL.P1[n] = p1;
    XIL.P2[n] = p2;
    XIL.P3[n] = p3;
    XIL.CD[n] = cd;
    XIL.LINSEQ[n] = XIL.LINSEQ[from];
    XIL.BB[n] = XIL.BB[from];
    XIL.DIRS[n] = XIL.DIRS[from];
    XIL.FLLN[n] = XIL.FLLN[from];
}

// The slot of a new inserted entry: once the table is half full the lowest
// free slot, else the next number; 0 with message 11 when the table is full.
int insertSlot() {
    // Reuse starts at a count of 5036; below that, slots freed by XILDEL stay unused and the count
    // just grows.
    const int count = xilCount();
    if (count >= XILT_REUSE_FROM) {
        // Entry 1 is the head of the list and never free.
        for (int k = 2; k <= count && k <= XILT_MAX; ++k)
            if (XIL.NXT[k] == 0 && XIL.LST[k] == 0) return k;
    }
    if (count + 1 > XILT_MAX) {
        MESOUT(MSG_F, 11, "XILT", -1);
        return 0;
    }
    setXilCount(count + 1);
    return count + 1;
}

// The comment lines of a deleted entry go to its successor s, before the
// successor's own comment lines.
void carryComments(int entry, int s) {
    if (XIL.ECRL[entry] == 0 && XIL.CMCHN[entry] == 0) return;
    if (XIL.ECRL[s] == 0 && XIL.CMCHN[s] == 0) {
        XIL.ECRL[s] = XIL.ECRL[entry];
        XIL.CMCHN[s] = XIL.CMCHN[entry];
    } else {
        // The successor's pair becomes a block after the deleted entry's
        // chain, followed by the successor's own chain.
        int own = XIL.CMCHN[s];
        // Example: the deleted entry has the pair (10, 2) and no chain, and s has (15, 1) with
        // chain c. A new block (15, 1) is linked before c, and s ends with the pair (10, 2)
        // followed by that block and c.
        if (XIL.ECRL[s] != 0) {
            own = newBlock(wideHigh(XIL.ECRL[s]), wideLow(XIL.ECRL[s]));
            // Nothing has been changed yet at this point, so both entries keep their own comments.
            if (own == 0) {
                MESOUT(MSG_F, 11, "XILT", -1);
                return;
            }
            XIL.CMNXT[own] = XIL.CMCHN[s];
        }
        int head = XIL.CMCHN[entry];
        if (head != 0)
            XIL.CMNXT[chainTail(head)] = own;
        else
            head = own;
        XIL.ECRL[s] = XIL.ECRL[entry];
        XIL.CMCHN[s] = head;
    }
    // Ownership has passed to s. Leaving the chain here would let a later clearSlot release blocks
    // that s still uses.
    XIL.ECRL[entry] = 0;
    XIL.CMCHN[entry] = 0;
}

}  // namespace

std::string_view XOPNAM(int opr) {
    if (opr < 1 || opr > XOPR_LAST) return {};
    return OPNAMES[static_cast<std::size_t>(opr)];
}

void XILADD(int opr, int p1, int p2, int p3) {
    Trace trace{"XILADD"};
    const int n = xilCount() + 1;
    if (n > XILT_MAX) {
        MESOUT(MSG_F, 11, "XILT", -1);
        return;
    }
    stampCurrent(n, opr, p1, p2, p3);
    XIL.LST[n] = XIL.XILTAL;
    XIL.NXT[n] = 0;
    // On an empty list XILTAL is 0, so there is no predecessor to link and the entry becomes the
    // head.
    if (xilSlot(XIL.XILTAL)) XIL.NXT[XIL.XILTAL] = n;
    XIL.XILTAL = n;
    XIL.XILCUR = n;
}

// Neither XILTAL nor XILCUR moves. The caller must link the entry before a later insertion or
// XILGBC, because with both links 0 it looks free.
int XILNEW(int opr, int p1, int p2, int p3) {
    Trace trace{"XILNEW"};
    const int n = xilCount() + 1;
    if (n > XILT_MAX) {
        MESOUT(MSG_F, 11, "XILT", -1);
        return 0;
    }
    stampCurrent(n, opr, p1, p2, p3);
    return n;
}

void XILBEF(int b, int opr, int p1, int p2, int p3, int cd, int& n) {
    Trace trace{"XILBEF"};
    if (!xilSlot(b)) {
        MESOUT(MSG_T, 41, "XILBEF", -1);
        return;
    }
    const int k = insertSlot();
    if (k == 0) return;
    n = k;
    // Clears slot n, releasing its old chain, so it has to run before b's comments are moved in.
    stampFrom(n, b, opr, p1, p2, p3, cd);
    // The comment lines before b now stand before the new entry.
    XIL.ECRL[n] = XIL.ECRL[b];
    XIL.ECRL[b] = 0;
    XIL.CMCHN[n] = XIL.CMCHN[b];
    XIL.CMCHN[b] = 0;
    const int p = XIL.LST[b];
    XIL.NXT[n] = b;
    XIL.LST[n] = p;
    if (xilSlot(p)) XIL.NXT[p] = n;
    XIL.LST[b] = n;
    XIL.XILCUR = n;
}

// Unlike XILBEF, this leaves a's comment lines on a, since they still stand before a.
void XILINS(int a, int opr, int p1, int p2, int p3, int cd, int& n) {
    Trace trace{"XILINS"};
    if (!xilSlot(a)) {
        MESOUT(MSG_T, 41, "XILINS", -1);
        return;
    }
    const int k = insertSlot();
    if (k == 0) return;
    n = k;
    stampFrom(n, a, opr, p1, p2, p3, cd);
    const int s = XIL.NXT[a];
    XIL.NXT[n] = s;
    XIL.NXT[a] = n;
    XIL.LST[n] = a;
    if (xilSlot(s)) XIL.LST[s] = n;
    XIL.XILCUR = n;
}

// Both links are zeroed, so a caller walking the list must fetch NXT before deleting. Deleting an
// entry that is already unlinked changes no neighbour.
void XILDEL(int entry) {
    Trace trace{"XILDEL"};
    if (!xilSlot(entry)) return;
    XIL.OPR[entry] = XNOOP;
    const int p = XIL.LST[entry];
    const int s = XIL.NXT[entry];
    if (xilSlot(p) && XIL.NXT[p] == entry) XIL.NXT[p] = s;
    if (xilSlot(s) && XIL.LST[s] == entry) {
        XIL.LST[s] = p;
        // Without a successor, or with COPYTHRU set, the comment lines stay on the freed slot
        // until it is cleared or collected.
        if (!OPT.COPYTHRU) carryComments(entry, s);
    }
    XIL.NXT[entry] = 0;
    XIL.LST[entry] = 0;
}

void xilgetRefused(int& opr, int& p1, int& p2, int& p3, int& cd, int& nxt) {
    opr = p1 = p2 = p3 = cd = nxt = 0;
    MESOUT(MSG_F, 41, "XILGET", -1);
}

// Links, line, block, directives and comments are kept, so the statement changes in place.
void XILMOD(int entry, int opr, int p1, int p2, int p3, int cd) {
    Trace trace{"XILMOD"};
    if (!xilSlot(entry)) {
        MESOUT(MSG_T, 41, "XILMOD", -1);
        return;
    }
    XIL.OPR[entry] = opr;
    XIL.P1[entry] = p1;
    XIL.P2[entry] = p2;
    XIL.P3[entry] = p3;
    XIL.CD[entry] = cd;
}

// Mark and sweep from entry 1. Entries are never renumbered, so numbers of linked entries held
// elsewhere stay valid.
void XILGBC() {
    Trace trace{"XILGBC"};
    const int count = xilCount();
    if (count < XILT_COLLECT_FROM) return;
    // Mark the entries on the list by negating their opcodes.
    int m = 0;
    for (int e = 1, steps = 0; xilSlot(e) && steps < XILT_MAX; e = XIL.NXT[e], ++steps) {
        if (XIL.OPR[e] < 0) break;  // met again: the list loops
        XIL.OPR[e] = -XIL.OPR[e];
        // Negating 0 gives 0, which would look unmarked, so -159 stands in for it and is turned
        // back into 0 by the sweep.
        if (XIL.OPR[e] == 0) XIL.OPR[e] = -XOPR_LAST - 1;  // an opcode 0 on the list
        m = std::max(m, e);
    }
    // Slots above m are not swept; they fall outside the new count and are cleared when made
    // again. With a count of 5040 and 5000 the highest linked entry, the count drops to 5000.
    for (int k = 1; k <= m; ++k) {
        if (XIL.OPR[k] >= 0) {
            releaseChain(k);
            XIL.OPR[k] = 0;
            XIL.NXT[k] = 0;
            XIL.LST[k] = 0;
            XIL.ECRL[k] = 0;
        } else {
            XIL.OPR[k] = XIL.OPR[k] == -XOPR_LAST - 1 ? 0 : -XIL.OPR[k];
        }
    }
    int n = m;
    while (n > 1 && XIL.NXT[n] == 0 && XIL.LST[n] == 0) --n;
    XIL.OPR[0] = n;
}

void xilCopyComments(int from, int to) {
    // Equal numbers must be refused, as releasing the target's chain would free the very blocks to
    // be copied.
    if (!xilSlot(from) || !xilSlot(to) || from == to) return;
    releaseChain(to);
    XIL.ECRL[to] = XIL.ECRL[from];
    int tail = 0;
    for (int b = XIL.CMCHN[from], steps = 0; b >= 1 && b <= XILT_MAX && steps < XILT_MAX;
         b = XIL.CMNXT[b], ++steps) {
        const int c = newBlock(XIL.CMFST[b], XIL.CMCNT[b]);
        if (c == 0) {
            // The blocks copied so far remain linked to the target, in order.
            MESOUT(MSG_F, 11, "XILT", -1);
            return;
        }
        if (tail == 0) XIL.CMCHN[to] = c;
        else XIL.CMNXT[tail] = c;
        tail = c;
    }
}

void xilDropComments(int e) {
    if (!xilSlot(e)) return;
    releaseChain(e);
    XIL.ECRL[e] = 0;
}

// Both arrays need room for max values. Blocks beyond max are dropped silently, so a result equal
// to max may be incomplete.
int xilCommentBlocks(int e, int* first, int* count, int max) {
    if (!xilSlot(e)) return 0;
    int n = 0;
    if (XIL.ECRL[e] != 0 && n < max) {
        first[n] = wideHigh(XIL.ECRL[e]);
        count[n] = wideLow(XIL.ECRL[e]);
        ++n;
    }
    for (int b = XIL.CMCHN[e], steps = 0; b >= 1 && b <= XILT_MAX && n < max && steps < XILT_MAX;
         b = XIL.CMNXT[b], ++steps) {
        first[n] = XIL.CMFST[b];
        count[n] = XIL.CMCNT[b];
        ++n;
    }
    return n;
}

}  // namespace zolt
