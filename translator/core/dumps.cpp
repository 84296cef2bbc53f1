/*
 * Prints the translator's tables in readable form: symbols, COMMON blocks, array dimensions, XIL
 * entries, loops, temporaries and files. The usual path is to start a new page if too little room
 * is left, add the lines to LST.LSTLIN, write the headings, then build a value list per entry and
 * hand it to dumpFmt. The values must stand in the order of the layout and the heading above them.
 * The dumps read the tables without changing them, and their walks are bounded so that a damaged
 * chain or length cannot keep them running. DMPSBITS writes to the terminal instead of the
 * listing.
 */
#include "core/dumps.h"

#include <algorithm>
#include <string>

#include "core/adtab.h"
#include "core/cells.h"
#include "core/common.h"
#include "core/dotb.h"
#include "core/dumpform.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/filetab.h"
#include "core/gendecl.h"

namespace zolt {

namespace {

constexpr int NAME_WORDS_MAX = 17;

// The symbol's name as 4-character words: at least one, at most 17.
FmtValues nameWords(int sym, int most) {
    const std::string name = symName(sym);
    FmtValues words;
    // Rounds up to whole words: 9 characters give 3 words, the last padded with three blanks. An
    // empty name still gives one blank word, so the name field is there.
    const std::size_t n = std::max<std::size_t>(1, (name.size() + 3) / 4);
    for (std::size_t w = 0; w < n && static_cast<int>(w) < most; ++w)
        words.emplace_back(padRight(name.size() > 4 * w ? name.substr(4 * w, 4) : std::string(), 4));
    return words;
}

void dumpSymbol(int s) {
    // Three lines are reserved before it is known whether the third is needed.
    dumpEntry(3);
    FmtValues first{s};
    for (FmtValue& w : nameWords(s, NAME_WORDS_MAX)) first.push_back(std::move(w));
    dumpFmt("(I5, 1X, 17A4)", first);
    dumpFmt("(7X, 3(I2,1X), 4(I4,1X), I5, 1X, 2(I4,1X), 3(Z8,1X))",
            {SYM.Kd[s], SYM.Ty[s], SYM.St[s], SYM.Ptkd[s], SYM.Args[s], SYM.Dlen[s], SYM.Equv[s], SYM.Globl[s],
             SYM.Xpns[s], SYM.Actv[s], SYM.Bits1[s], SYM.Bits2[s], SYM.Bits3[s]});
    // The third line is printed only when one of its fields is set. Commn fills two of its
    // columns, Commn and Fnar.
    const bool third = SYM.Block[s] != 0 || SYM.Intvl[s] != 0 || SYM.Commn[s] != 0 || SYM.Strcu[s] != 0 ||
                       SYM.Strcr[s] != 0 || SYM.Strls[s] != 0 || SYM.Mod[s] != 0 || SYM.Orgarl[s] != 0 ||
                       SYM.File[s] != 0 || SYM.Bits4[s] != 0;
    if (third)
        dumpFmt("(14X, I3, 8I6, 1X, I2, 1X, Z8)",
                {SYM.Block[s], SYM.Intvl[s], SYM.Commn[s], SYM.Strcu[s], SYM.Strcr[s], SYM.Strls[s], SYM.Mod[s],
                 SYM.Commn[s], SYM.Orgarl[s], SYM.File[s], SYM.Bits4[s]});
}

// Walks the XIL chain from start, one call per entry; stops at the range's
// last entry unless the whole chain is asked for, and at an entry outside
// the entries made.
template <class F>
void walkXil(int start, bool wholeChain, F each) {
    int e = start;
    // The step limit ends the walk if the chain runs in a circle.
    for (int steps = 0; xilSlot(e) && e <= xilCount() && steps < XILT_MAX; ++steps) {
        each(e);
        // Tested after the call, so the range's last entry is shown too.
        if (!wholeChain && e == XIL.XRNGND) break;
        e = XIL.NXT[e];
    }
}

// This list and the column list below run in step; doBitRows pairs them by position, two words to
// a row, so a change to one needs the same change to the other.
const char* const DO_BIT_NAMES[6] = {"DODIRS", "DOBITS", "DOBIT3", "DOBIT4", "DOBIT5", "DOBITC"};
const int DO_BIT_COLS[6] = {DODIRS, DOBITS, DOBIT3, DOBIT4, DOBIT5, DOBITC};

void doBitRows(int loop) {
    for (int k = 0; k < 6; k += 2) {
        FmtValues row{DO_BIT_NAMES[k]};
        for (FmtValue& f : bitFlags(DO(DO_BIT_COLS[k], loop), 1, 31)) row.push_back(std::move(f));
        row.emplace_back(DO_BIT_NAMES[k + 1]);
        for (FmtValue& f : bitFlags(DO(DO_BIT_COLS[k + 1], loop), 1, 31)) row.push_back(std::move(f));
        dumpFmt("(A6, 1X, 31L1, 1X, A6, 1X, 31L1)", row);
    }
}

}  // namespace

// A positive k shows one symbol, 0 the whole table followed by the COMMON table, and a negative k
// a run of symbols starting at -k.
void DMPSYM(int k) {
    newPageIf(LST.LSTLIN >= OPT.PAGE - 10);
    LST.LSTLIN += 4;
    dumpLine(" --- SYMBOL TABLE DUMP ---");
    dumpLine("   Id Symbol");
    dumpLine(std::string(7, ' ') + "Kd Ty St Ptkd Args Dlen Equv Globl Xpns Actv Bits1    Bits2    Bits3");
    dumpLine(std::string(14, ' ') + "Block Intvl Commn Strcu Strcr Strls Mod Fnar Orgarl File Bits4");
    if (k > 0) {
        // Symbols are made from both ends of the table, so valid numbers lie in 1..SYMCNT or in
        // SYMTOP..SYM_MAX; a number in the gap prints headings only.
        const bool made = (k >= 1 && k <= SYM.SYMCNT) || (k >= SYM.SYMTOP && k <= SYM_MAX);
        if (made) dumpSymbol(k);
    } else if (k == 0) {
        if (GDS.GENMODE) {
            // Symbols made from the top are numbered downward, so counting down shows them in the
            // order they were made.
            for (int s = SYM_MAX; s >= SYM.SYMTOP && s >= 1; --s) dumpSymbol(s);
        } else {
            for (int s = 1; s <= SYM.SYMCNT && s <= SYM_MAX; ++s) dumpSymbol(s);
        }
        DMPCMN();
    } else {
        const int from = -k;
        // Scratch symbols sit at the top of the table: eleven from -k there too.
        const int to = GDS.GENMODE ? std::min(SYM_MAX, from + 10) : std::min(SYM.SYMCNT, from + 10);
        for (int s = from; s <= to && s <= SYM_MAX; ++s) dumpSymbol(s);
    }
}

// Prints the names of the bits set in the five bit words of symbol k, one name a line; a number
// outside the table prints nothing.
void DMPSBITS(int k) {
    Trace trace{"DMPSBITS"};
    if (k < 1 || k > SYM_MAX) return;
    for (int word = 1; word <= 5; ++word)
        for (int b = 1; b <= 31; ++b)
            if (symBit(word, k, b)) TERMINAL.line("  " + std::string(BITNAME(word, b)));
}

void DMPCMN() {
    Trace trace{"DMPCMN", TraceClass::Major};
    const int next = cmnNext();
    if (next <= 1) return;
    dumpReserve(3);
    dumpLine("");
    dumpLine(" --- DUMP OF THE COMMON TABLE --- ");
    dumpLine("  POINTER      LEN   ITEM  ITEM  ITEM  ITEM  ITEM");
    dumpLine("");
    // A record is a pointer word at p, its length n at p + 1, and n items after that. With p = 1
    // and n = 3 the items are at 3 to 5 and the next record starts at 6.
    for (int p = 1; p < next && p + 1 < CMNTAB_SIZE;) {
        const int n = CMN.W[p + 1];
        // The next position is worked out from n, so a bad length ends the dump: n = -2 would
        // leave p where it is and loop for ever.
        if (n < 1 || n > 12501 - (p + 1) || p + 1 + n >= CMNTAB_SIZE) break;
        dumpReserve((n - 1) / 6 + 1);
        FmtValues head{CMN.W[p], n, CMN.OFF[p + 1]};
        // The first line has room for the three head values and four pairs of item and offset;
        // further items follow five pairs a line.
        for (int j = 1; j <= std::min(n, 4); ++j) {
            head.emplace_back(CMN.W[p + 1 + j]);
            head.emplace_back(CMN.OFF[p + 1 + j]);
        }
        dumpFmt("(1X, I6, 5X, 10I6)", head);
        if (n > 4) {
            FmtValues rest;
            for (int j = 5; j <= n; ++j) {
                rest.emplace_back(CMN.W[p + 1 + j]);
                rest.emplace_back(CMN.OFF[p + 1 + j]);
            }
            dumpFmt("(12X, 10I6)", rest);
        }
        p += n + 2;
    }
}

void DMPAD() {
    newPageIf(LST.LSTLIN + 9 > OPT.PAGE);
    LST.LSTLIN += 5;
    newPageIf(LST.LSTLIN >= OPT.PAGE - 4);
    dumpLine("");
    dumpLine(" --- ARRAY DIMENSION TABLE DUMP ---");
    dumpLine("   PNT  NDIM  SIZE   PDIM  PSTRT  PCUM  PEND  PDIM  PSTRT  PCUM  PEND  ");
    dumpLine("");
    // An empty table still gets its headings, unlike the COMMON table, which then prints nothing.
    if (ADTAB.next < 2) return;
    // A record is a head at p, with the number of dimensions in PDIM and the size in PCUM,
    // followed by one slot per dimension. Two dimensions at p = 1 use slots 2 and 3, and the next
    // record starts at 4.
    for (int p = 1; p < ADTAB.next && p <= ADTAB_MAX;) {
        const int ndim = ADTAB.PDIM[p];
        if (ndim < 0 || p + ndim > ADTAB_MAX) break;
        dumpEntry(1);
        FmtValues v{p, ndim, ADTAB.PCUM[p]};
        for (int d = 1; d <= ndim; ++d) {
            v.emplace_back(ADTAB.PDIM[p + d]);
            v.emplace_back(ADTAB.PSTRT[p + d]);
            v.emplace_back(ADTAB.PCUM[p + d]);
            v.emplace_back(ADTAB.PEND[p + d]);
        }
        // The layout puts two dimensions on the first line and repeats its last group for two more
        // on each further line, so five dimensions take three lines.
        dumpFmt("(1X, I5, 2I6, I7, I7, 3I6, I7, 2I6, (/, 18X, I7, I7, 3I6, I7, 2I6))", v);
        p += ndim + 1;
    }
}

// Gives up to two views of the XIL table. The first, under DUMP_N, goes by entry number and so
// also shows entries that are on no chain; the second follows NXT and shows the order of the
// program.
void XILDMP() {
    if (OPT.DUMP_N) {
        newPageIf(LST.LSTLIN + 3 >= OPT.PAGE - 3);
        LST.LSTLIN += 3;
        dumpLine(" --- XIL TABLE DUMP (ACTUAL) ---");
        dumpLine("    I TY  OPR   P1   P2   P3   CD LIN SEQ NXT LST ECR ECL ICR ICS   BB DIRS");
        for (int e = 1; e <= xilCount() && e <= XILT_MAX; ++e) {
            dumpEntry(1);
            dumpFmt("(1X, I4, I3, I5, 4I5, 8I4, I5, 1X, I1)",
                    {e, 0, XIL.OPR[e], XIL.P1[e], XIL.P2[e], XIL.P3[e], XIL.CD[e], LIN(e), SEQ(e), XIL.NXT[e],
                     XIL.LST[e], highHalf(XIL.ECRL[e]), lowHalf(XIL.ECRL[e]), highHalf(XIL.ICRS[e]),
                     lowHalf(XIL.ICRS[e]), lowHalf(XIL.BB[e]), XIL.DIRS[e]});
        }
    }
    newPageIf(LST.LSTLIN + 4 >= OPT.PAGE - 3);
    LST.LSTLIN += 4;
    dumpLine("");
    dumpLine(" --- XIL TABLE DUMP (BY LINKAGE) --- ");
    const bool flags = OPT.DUMP_7;
    if (flags && OPT.SHORTHEADING) {
        dumpLine("     I TYPE OPERATION      P1   P2   P3   CD  LIN  SEQ  ECR  ECL  ICR  ICS   BB");
        dumpLine(std::string(25, ' ') + "     DIRS    BITS1   BITS2   FL  LN");
    } else if (flags) {
        dumpLine("     I TYPE OPERATION      P1   P2   P3   CD  LIN  SEQ  ECR  ECL  ICR  ICS   BB    DIRS    BITS1"
                 "   BITS2  FL  LN ");
    } else {
        dumpLine("     I OPERATION        P1    P2    P3  COND  LINE  SEQ   BB");
    }
    const bool whole = OPT.DUMPX_S;
    // The whole chain is followed from entry 1; otherwise the walk covers the current range,
    // XRNGFS to XRNGND. A start of 0 leaves just the headings.
    const int start = whole ? 1 : XIL.XRNGFS;
    if (start == 0) return;
    walkXil(start, whole, [&](int e) {
        dumpEntry(1);
        const int opr = XIL.OPR[e];
        const std::string name(XOPNAM(opr));
        // DUMP_7 selects the wide form: a second line for each entry, with DIRS and the two bit
        // words in hexadecimal.
        if (flags)
            dumpFmt("(1X, I5, I4, 1X, A8, \"(\", I3, \")\", 11I5, /, 25X, 3(1X,Z8), 5I4)",
                    {e, 0, name, opr, XIL.P1[e], XIL.P2[e], XIL.P3[e], XIL.CD[e], LIN(e), SEQ(e),
                     highHalf(XIL.ECRL[e]), lowHalf(XIL.ECRL[e]), highHalf(XIL.ICRS[e]), lowHalf(XIL.ICRS[e]),
                     lowHalf(XIL.BB[e]), XIL.DIRS[e], XIL.BITS1[e], XIL.BITS2[e], FL(e), LN(e)});
        else
            dumpFmt("(1X, I5, 1X, A8, \"(\", I3, \")\", 7I6)",
                    {e, name, opr, XIL.P1[e], XIL.P2[e], XIL.P3[e], XIL.CD[e], LIN(e), SEQ(e), lowHalf(XIL.BB[e])});
    });
}

// Starts at the first loop of the nest under work and follows NEXT to the chain's end, so loops
// ahead of DONEST are not shown and later nests are.
void DODUMP() {
    if (DOTB.count == 0) {
        dumpLine(" --- DO LOOP TABLE EMPTY --- ");
        return;
    }
    if (DOTB.DONEST < 1) return;
    newPageIf(LST.LSTLIN + 3 > OPT.PAGE);
    LST.LSTLIN += 3;
    dumpLine(" --- DO LOOP TABLE DUMP ---");
    dumpLine(" NUMB LABL INDX STR END INC  VL XST XED PRB NST LV POU PDP DEPP PR  SH");
    dumpLine("");
    const Cell blank = cellOf(' ');
    int loop = DOTB.DONEST;
    for (int steps = 0; doSlot(loop) && steps < DOTB_MAX; ++steps) {
        newPageIf(LST.LSTLIN > OPT.PAGE);
        LST.LSTLIN += 1;
        dumpFmt("(I4, 2I5, 4I4, 2I5, 3I3, 3I4)",
                {loop, DO(LABL, loop), DO(INDX, loop), DO(STR, loop), DO(END, loop), DO(INC, loop),
                 DO(VL, loop) == blank ? 0 : DO(VL, loop), DO(XST, loop), DO(XED, loop), DO(PRB, loop),
                 DO(NST, loop), DO(LV, loop), DO(POU, loop), DO(PDP, loop), DO(DEPP, loop)});
        if (OPT.DUMP_1) doBitRows(loop);
        loop = DO(NEXT, loop);
    }
}

// Goes by row number rather than by links, so deleted rows and rows cut off from the chains show
// up as well; this is the dump to use when the links themselves are in doubt.
void DODUMR() {
    if (DOTB.count == 0) {
        dumpLine(" --- DO LOOP TABLE EMPTY --- ");
        return;
    }
    dumpReserve(3);
    dumpLine(" --- Loop table raw linkage dump ---");
    dumpLine(std::string(5, ' ') + "I  NEXT  LAST  LEVL  NXTP  LSTP  LVLP  NEST  POUT  PROB  XLST  XLED");
    for (int i = 1; i <= DOTB.count && i <= DOTB_MAX; ++i) {
        dumpEntry(1);
        dumpFmt("(12I6)", {i, DO(NEXT, i), DO(LAST, i), DO(LV, i), DO(NXTP, i), DO(LSTP, i), DO(LVLP, i),
                           DO(NST, i), DO(POU, i), DO(PRB, i), DO(XST, i), DO(XED, i)});
    }
    dumpLine(listRecord({" Number of holes in DOTAB = ", doHoles()}));
}

void DMPTMP() {
    if (TMPTAB.acount < 1) return;
    newPageIf(LST.LSTLIN >= OPT.PAGE - 5);
    LST.LSTLIN += 4;
    dumpLine(" --- TEMPORARY TABLE DUMP ---");
    dumpLine(std::string(5, ' ') + "NO." + std::string(5, ' ') + "MAP   POINT    TYPE    ORDER");
    dumpLine("");
    for (int t = 1; t <= TMPTAB.acount && t <= TMPARR_MAX; ++t) {
        dumpEntry(1);
        FmtValues v{t, TMPTAB.MAP[t], TMPTAB.POINT[t], TMPTAB.TYPE[t], TMPTAB.ORDER[t]};
        // Only 21 flags are passed though the layout has room for 32; the rest of it stays unused.
        for (FmtValue& f : bitFlags(TMPTAB.REFW[t], 1, 21)) v.push_back(std::move(f));
        dumpFmt("(5I8, 3X, 32L1)", v);
    }
    // The order table is printed only along with a non-empty temporary table, because of the
    // return at the top.
    DMPORD();
}

void DMPST() {
    if (TMPTAB.scount < 1) return;
    newPageIf(LST.LSTLIN + 10 > OPT.PAGE);
    LST.LSTLIN += 5;
    dumpLine("");
    dumpLine(" +++ SCALAR TEMPORARY TABLE +++ ");
    dumpLine("   NUM   MAP   TYP");
    dumpLine("");
    for (int t = 1; t <= TMPTAB.scount && t <= TMPSCL_MAX; ++t) {
        dumpEntry(1);
        dumpFmt("(3I6)", {t, TMPTAB.SMAP[t], TMPTAB.TYP[t]});
    }
}

// Lists the files by number without page accounting, so the lines are not added to LST.LSTLIN.
void FILDMP() {
    dumpLine(" ****** FILDMP ******");
    for (int k = 1; k <= INF.FILCNT && k <= FILTAB_MAX; ++k)
        dumpFmt("(10X, I4, \".\", 3X, A)", {k, padRight(INF.FILNAM[k], FILE_NAME_LEN)});
}

}  // namespace zolt
