/*
 * Writes the Fortran statements that create, fill and free the array temporaries of translated
 * blocks. TDYALL lists a range of temporaries in ALLOCATE statements, with extents taken from the
 * loops in their order runs, and then has TDYFVW assign the values kept as elements of another
 * temporary. At a block's end TDYETB frees the current range through TDYDAL and then reloads VWW
 * with the enclosing block's loop, range and length text. The freeing must come first, because
 * TDYDAL works on the range held in VWW.
 */
#include "writer/allocwriter.h"

#include <string>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/sftb.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "core/order.h"
#include "writer/exprwriter.h"
#include "writer/names.h"
#include "writer/opndtext.h"
#include "writer/tdybuf.h"
#include "writer/tempsubs.h"
#include "writer/vecblock.h"
#include "writer/vecwriter.h"

namespace zolt {

namespace {

constexpr int STRING_MAX = 2600;
constexpr int EXTENT_COLUMN = 41;

bool arrayTemp(int t) { return t >= 1 && t <= TMPARR_MAX; }
// TMPTAB.STOR packs three fields: the owner in bits 22 to 31, the slot in bits 18 to 21 and the
// held symbol in the low 18 bits. Owner 5, slot 2 and symbol 100 give 5*4194304 + 2*262144 + 100 =
// 21495908.
int owner(int t) { return static_cast<int>((static_cast<std::uint32_t>(TMPTAB.STOR[t]) >> 22) & 0x3ff); }
int slot(int t) { return static_cast<int>((static_cast<std::uint32_t>(TMPTAB.STOR[t]) >> 18) & 0xf); }
int held(int t) { return TMPTAB.STOR[t] & 0x3ffff; }

// No owner other than t itself.
bool ownStorage(int t) { return owner(t) == 0 || owner(t) == t; }

// The text is copied out of TDYBUF, so the caller may keep it across further writes. The minus
// sign selects the array temporary, and the name-only switch is put back as found.
std::string bareName(int t) {
    const bool saved = VBS.NAMONL;
    VBS.NAMONL = true;
    TDYATM(-t);
    VBS.NAMONL = saved;
    return {TDYBUF.ATMTXT, static_cast<std::size_t>(TDYBUF.ATMLEN)};
}

// The extent of loop L as a token string in tok/pnt; its length.
int extentTokens(int L, int* tok, int* pnt) {
    int n = 0;
    if (L < 1 || L > DOTB_MAX) return 0;
    if (!BITTST(DO(DOBIT3, L), DOBIT3_SIZED2)) {
        SOTGET(DO(VL, L), tok, pnt, n);
        return n;
    }
    // The sign tells what the column holds: -12 means stored string 12, while 100 means the
    // constant 100 itself.
    const int w = DO(EXTENT_COLUMN, L);
    if (w < 0) {
        SFTGET(-w, tok, pnt, n);
        return n;
    }
    tok[1] = NCONST;
    pnt[1] = ECINT(w);
    return 1;
}

void writeExtent(int L, int extra) {
    static int tok[STRING_MAX + 3], pnt[STRING_MAX + 3];
    int n = extentTokens(L, tok, pnt);
    if (n < 1) return;
    // The string is postfix, so an extra of 3 turns n into n, 3, NPLUS, which EXPCLN then tidies.
    // The static arrays are shared between calls, so this must not be entered again while it runs.
    if (extra > 0 && n + 2 <= STRING_MAX) {
        tok[++n] = NCONST;
        pnt[n] = ECINT(extra);
        tok[++n] = NPLUS;
        pnt[n] = 0;
        EXPCLN(tok, pnt, n, 0);
    }
    EXPW.INSUB = true;
    TDYSCR(tok, pnt, n);
    EXPW.INSUB = false;
}

// A loop number outside the table counts as skipped, so callers can go on to index the DO table.
// The value -10 is also what the vectoriser sets on a loop it split around an inner block.
bool skippedLoop(int L) {
    if (L < 1 || L > DOTB_MAX) return true;
    return DO(PRB, L) == -10 || (DO(PRB, L) == -6 && DO(DEPP, L) == 100);
}

std::string closeParen() { return OPT.SPACEPARENS ? " )" : ")"; }

}  // namespace

void TDYALL(int& first, int& last) {
    Trace trace{"TDYALL"};
    const bool savedName = VBS.NAMONL, savedSub = VBS.SUBBLK;
    VBS.NAMONL = true;
    VBS.SUBBLK = false;
    bool open = false;
    bool commentsTaken = false;
    auto flushStatement = [&]() {
        tdyFormed(closeParen());
        // The comment words of the current entry go out with the first statement only; further
        // ALLOCATE statements pass zeros, so the comments are not written twice.
        if (!commentsTaken && xilSlot(XIL.XILCUR)) {
            const int e = XIL.XILCUR;
            TDYPUT(wideHigh(XIL.ECRL[e]), wideLow(XIL.ECRL[e]), wideHigh(XIL.ICRS[e]), wideLow(XIL.ICRS[e]));
            commentsTaken = true;
        } else {
            TDYPUT(0, 0, 0, 0);
        }
        open = false;
    };
    for (int t = first; arrayTemp(t) && t <= last; ++t) {
        // A temporary kept inside another one gets no storage of its own; TDYFVW handles it after
        // the allocations.
        if (TMPTAB.ORDER[t] < 0 || TMPTAB.TYPE[t] <= 0 || !ownStorage(t)) continue;
        if (!open) {
            tdyToken(keywordCase("ALLOCATE (") + (OPT.SPACEPARENS ? " " : ""));
            open = true;
        } else {
            tdyFormed(OPT.ARGCOMMA ? ", " : ",");
        }
        tdyToken(bareName(t) + "(");
        const int run = TMPTAB.ORDER[t];
        const int n = run >= 1 && run <= ORDT_MAX ? ORDT.W[run] : 0;
        for (int k = 1; k <= n && run + k <= ORDT_MAX; ++k) {
            const int L = ORDT.W[run + k];
            // Skipped loops drop their dimension together with its comma. The last loop is written
            // without that test, so the list does not end in a comma. A temporary that is its own
            // owner gets slot(t) more elements there: slot 3 makes extent n into n + 3.
            if (k < n) {
                if (skippedLoop(L)) continue;
                writeExtent(L, 0);
                tdyFormed(OPT.SUBSCOMMA ? ", " : ",");
            } else {
                writeExtent(L, owner(t) == t ? slot(t) : 0);
            }
        }
        tdyFormed(")");
        // A statement that has grown past ALLOC_LINES_MAX lines is closed, and the next temporary
        // opens a new ALLOCATE.
        if (TDYBUF.LINCNT > ALLOC_LINES_MAX) flushStatement();
    }
    if (open) flushStatement();
    VBS.NAMONL = savedName;
    VBS.SUBBLK = savedSub;
    // This must follow the ALLOCATE statements, since it stores into elements of the temporaries
    // they create.
    TDYFVW(first, last);
}

void TDYALX(int& first, int& last) { TDYALL(first, last); }

void TDYFVW(int& first, int& last) {
    Trace trace{"TDYFVW"};
    const bool savedSub = VBS.SUBBLK;
    VBS.SUBBLK = false;
    for (int t = first; arrayTemp(t) && t <= last; ++t) {
        const int u = owner(t);
        // Only temporaries that are in use and live in a different, valid owner lead to an
        // assignment. Slots count from 0 and Fortran elements from 1, so slot 2 is written as
        // element 3.
        if (TMPTAB.TYPE[t] <= 0 || TMPTAB.REFW[t] <= 0 || u == 0 || u == t || !arrayTemp(u)) continue;
        // The element is written as a whole number, also above 9.
        std::string text = bareName(u) + "(" + std::to_string(slot(t) + 1) + ")";
        text += OPT.SPACEASSIGN ? " = " : "=";
        tdyFormed(text);
        TDYANM(held(t));
        tdyFormed({TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)});
        TDYPUT(0, 0, 0, 0);
    }
    VBS.SUBBLK = savedSub;
}

namespace {

// The first temporary of the current block that TDYDAL frees; 0 when none.
int firstFreed() {
    for (int t = VWW.TFIRST; arrayTemp(t) && t <= VWW.TLAST; ++t)
        if (TMPTAB.TYPE[t] > 0 && TMPTAB.NAME1[t] != 0 && TMPTAB.ORDER[t] >= 0 && ownStorage(t)) return t;
    return 0;
}

}  // namespace

void TDYDAL() {
    Trace trace{"TDYDAL"};
    if (!VWW.ALLOCATE) return;
    const int t = firstFreed();
    if (t == 0) return;
    tdyToken(keywordCase("DEALLOCATE (") + (OPT.SPACEPARENS ? " " : ""));
    tdyFormed(bareName(t));
    for (int u = t + 1; arrayTemp(u) && u <= VWW.TLAST; ++u) {
        if (TMPTAB.TYPE[u] == 0 || TMPTAB.ORDER[u] <= 0 || !ownStorage(u)) continue;
        tdyFormed((OPT.ARGCOMMA ? ", " : ",") + bareName(u));
    }
    tdyFormed(closeParen());
    TDYPUT(0, 0, 0, 0);
}

void TDYETB(int&, int&, int& allocated, int& depth, int& endop, int& entry, int&) {
    Trace trace{"TDYETB"};
    if (endop == 0) return;
    VWW.BLOCKOPERAND = false;
    // The first block end that comes with allocated at 0 frees nothing and only sets the word to
    // 1; later ends do free.
    if (allocated != 0) {
        // A block that ends inside a construct closed before the region's
        // end (the zero-trip guard, two-version code) may not have run its
        // ALLOCATE: the temporaries are freed only when allocated.
        const int before = xilSlot(entry) ? XIL.LST[entry] : 0;
        const int t = VWW.ALLOCATE ? firstFreed() : 0;
        if (t != 0 && xilSlot(before) && XIL.OPR[before] == XENDIF)
            tdyToken(keywordCase("IF (ALLOCATED(") + bareName(t) + ")) ");
        TDYDAL();
    }
    allocated = 1;
    // Under the nest strategy a block of a loop not chosen opens no level,
    // but its end still comes here: there is nothing to close.
    if (depth > 0) --depth;
    // With no block left open the closed block's temporaries are no one's:
    // a later end (of a block that opened no level) must not free them again.
    if (depth < 1) {
        VWW.TFIRST = VWW.TLAST = 0;
        return;
    }
    if (depth > VBLOCK_MAX) return;
    // After the decrement, depth indexes the block that is still open around the closed one. Its
    // opening entry holds the loop in P1 and, packed in P3, the first temporary in the high half
    // and the last in the low half.
    const int opener = VWW.STACK[depth];
    if (!xilSlot(opener)) return;
    VWW.CURLOOP = XIL.P1[opener];
    VWW.TFIRST = highHalf(XIL.P3[opener]);
    VWW.TLAST = lowHalf(XIL.P3[opener]);
    static int tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    int n = 0;
    // If the length is not rendered or the loop number is invalid, n stays 0 and VLTEXT is
    // emptied, so the closed block's text does not linger.
    if (VWW.CURLOOP >= 1 && VWW.CURLOOP <= DOTB_MAX && vectorLengthRendered()) SOTGET(DO(VL, VWW.CURLOOP), tok, pnt, n);
    VWW.VLTEXT = n > 0 ? tdyText(tok, pnt, n) : std::string();
    if (VWW.VLTEXT.size() > static_cast<std::size_t>(VLTEXT_STRING)) VWW.VLTEXT.resize(VLTEXT_STRING);
}

}  // namespace zolt
