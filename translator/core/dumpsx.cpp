// Dumps of the tables of the expression, parser, flow, dependence,
// vectoriser and scalariser subsystems.
#include <algorithm>
#include <string>

#include "core/cells.h"
#include "core/dumpform.h"
#include "core/dumps.h"
#include "core/ixtab.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/sotbtab.h"
#include "core/artb.h"
#include "core/f4lstk.h"
#include "core/iftab.h"
#include "core/order.h"
#include "core/upcalls.h"

namespace zolt {

namespace {

// Exclusive bound of the walk in EXPDMP: an entry whose last word would reach this position ends
// the dump.
constexpr int EXPTAB_END = 115171;

// The (TOK, PNT) pairs of n tokens from position p + 1 of two columns.
void addPairs(FmtValues& v, const std::int32_t* tok, const std::int32_t* pnt, int p, int n) {
    for (int j = 1; j <= n; ++j) {
        v.emplace_back(tok[p + j]);
        v.emplace_back(pnt[p + j]);
    }
}

// A constant's text as 4-character words.
FmtValues constantWords(int p, int length) {
    FmtValues words;
    for (int k = 1; k <= length; k += 4) {
        std::string w;
        // The last word is filled up with blanks, so a length of 5 gives two words: four
        // characters, then one character and three blanks. A length of zero or less gives no
        // words.
        for (int j = k; j < k + 4; ++j) w.push_back(j <= length ? charOf(ctChar(p, j)) : ' ');
        words.emplace_back(w);
    }
    return words;
}

}  // namespace

// Both arguments are table positions, not entry numbers. Entries vary in length, so the walk has
// to start at 1 and step from head to head; the range only selects what is printed.
void EXPDMP(int first, int last) {
    dumpReserve(3);
    dumpLine("");
    dumpLine(" --- DUMP OF THE EXPRESSION TABLE --- ");
    dumpLine("  POINTER   LEN  DUM   TOK  PNT   TOK  PNT   TOK  PNT   TOK  PNT   TOK  PNT");
    dumpLine("");
    // LEN and DUM take the first pair of a layout's first line, which leaves 5 or 10 token pairs
    // there and as many on each continuation line. In the short form 12 tokens take (12 - 1) / 5 +
    // 1 = 3 lines.
    const int perLine = OPT.SHORTHEADING ? 5 : 10;
    const char* layout = OPT.SHORTHEADING ? "(1X, I8, 6(1X,2I5), :, /, (20X, 5(1X,2I5)))"
                                     : "(1X, I8, 11(1X,2I5), :, /, (20X, 10(1X,2I5)))";
    for (int p = 1; p < EXPTAB_END;) {
        const int len = EXPTAB.TOK[p];
        // EXPADD keeps a zero length word at the fill position, so the walk normally ends here and
        // not at the bound.
        if (len <= 0 || p + len >= EXPTAB_END) break;
        const int dum = EXPTAB.PNT[p];
        // The words behind a hole's head are leftovers of dropped entries, so just the head is
        // shown. The line count still comes to 1, because (0 - 1) / perLine truncates to 0.
        const int shown = dum == DUM_HOLE ? 0 : len;
        pageLines((shown - 1) / perLine + 1);
        if (p >= first && p <= last) {
            FmtValues v{p, len, dum};
            addPairs(v, EXPTAB.TOK, EXPTAB.PNT, p, shown);
            dumpFmt(layout, v);
        }
        p += len + 1;
    }
    // A request for a single position leaves out the cache.
    if (first == last) return;
    // Room for the slots at 12 to a line, rounded up, plus the title and the EXCHPP line.
    dumpReserve((EXCACHE_SLOTS - 1) / 12 + 3);
    dumpLine(" --- EXPRESSION CACHE --- ");
    FmtValues cache;
    // Slots hold entry positions; 0 is a slot not yet written and -1 one whose entry was dropped
    // by EXPGBC. EXCHPP is the slot written last.
    for (int k = 1; k <= EXCACHE_SLOTS; ++k) cache.emplace_back(EXPTAB.EXCACH[k]);
    dumpFmt("(1X, 12I6)", cache);
    dumpFmt("(\" EXCHPP = \", I3)", {EXPTAB.EXCHPP});
}

void DMPCON(int k) {
    newPageIf(LST.LSTLIN >= OPT.PAGE - 4);
    LST.LSTLIN += 4;
    dumpLine("");
    dumpLine(" --- CONSTANT TABLE DUMP ---");
    dumpLine("   POINT    TYPE   LENGTH" + std::string(5, ' ') + "CONSTANT");
    dumpLine("");
    for (int p = 1; p + 1 <= CTAB.count && p + 1 <= CTAB_MAX;) {
        const int type = CTAB.W[p];
        // Type 1 takes two words, the type and its value. Other types take a type word, a length
        // word and one word per four characters, rounded up: length 5 gives 2 + 8 / 4 = 4 words. A
        // negative length gives -1, which ends the walk below.
        const int words = type == 1 ? 2 : (CTAB.W[p + 1] < 0 ? -1 : 2 + (CTAB.W[p + 1] + 3) / 4);
        if (words < 2 || p + words - 1 > CTAB.count) break;
        if (k == 0 || k == p) {
            dumpEntry(1);
            if (type == 1) {
                dumpFmt("(2I8, 4X, I14)", {p, type, CTAB.W[p + 1]});
            } else {
                FmtValues v{p, type, CTAB.W[p + 1]};
                for (FmtValue& w : constantWords(p, CTAB.W[p + 1])) v.push_back(std::move(w));
                dumpFmt("(3I8, 6X, 20A4)", v);
            }
        }
        // Positions start at 1, so this never stops a full dump with k = 0. A k that is not the
        // start of an entry prints the headings alone.
        if (k == p) break;
        p += words;
    }
}

void DMPSF(int k) {
    dumpReserve(4);
    dumpLine("");
    dumpLine(" --- STATEMENT FUNCTION TABLE DUMP ---");
    dumpLine("  PNT  LENGTH" + std::string(10, ' ') + "TOKENS");
    dumpLine("");
    // Here next is the first free position, hence the strict comparison; the walks over SOTB and
    // ORDT use a last position in use.
    for (int p = 1; p < SFTB.next && p <= SFTB_MAX;) {
        const int n = SFTB.TOK[p];
        if (n < 0 || p + n > SFTB_MAX) break;
        if (k < 1 || k == p) {
            dumpEntry(n > 11 ? 2 : 1);
            FmtValues v{p, n};
            addPairs(v, SFTB.TOK, SFTB.PNT, p, n);
            dumpFmt("(2I5, 2X, 10(2I5,2X))", v);
        }
        if (k == p) break;
        // The extra 1 steps over the head word, so even an entry of length 0 moves the walk on.
        p += n + 1;
    }
}

void DMPSO() {
    dumpReserve(4);
    dumpLine("");
    dumpLine(" --- STRIDE/OFFSET TABLE DUMP ---");
    dumpLine("  PNT  LEN  CLEAN" + std::string(15, ' ') + "TOKENS");
    dumpLine("");
    // An empty table still gets its headings.
    if (SOTB.count + 1 < 2) return;
    for (int p = 1; p <= SOTB.count && p <= SOTB_MAX;) {
        const int len = SOTB.TOK[p];
        if (len < 0 || p + len > SOTB_MAX) break;
        dumpEntry(1 + (len > 5 ? (len + 1) / 7 : 0));
        // The head's pointer word is the CLEAN column. EXPGBC takes a negative CLEAN as the
        // negated position of an expression entry, which it then keeps alive.
        FmtValues v{p, len, SOTB.PNT[p]};
        addPairs(v, SOTB.TOK, SOTB.PNT, p, len);
        dumpFmt("(I5, 6(1X,2I5), (7(1X,2I5)))", v);
        p += len + 1;
    }
}

void DMPIFC() {
    if (IFTAB.count < 1) {
        dumpLine(listRecord({"Interface table empty"}));
        return;
    }
    dumpLine("          Interface Table");
    dumpLine("  Type    Ptr    Lst  Private");
    for (int e = 1; e <= IFTAB.count && e <= IFTAB_MAX; ++e)
        dumpFmt("(5X, I1, 2X, I5, 2X, I5, 4X, I5)", {IFTAB.Type[e], IFTAB.Ptr[e], IFTAB.Lst[e], IFTAB.Private[e]});
    dumpLine("");
    dumpLine(" Types: (1) Intrinsic Op. (2) User Op. (3) Generic (4) No Spec.");
}

// Every column of the array table, then the subscript words of each reference.
void ARDDMP() {
    // Unlike most dumps here, an empty table prints nothing, not even a title.
    if (ARTB.count < 1) return;
    dumpReserve(3);
    dumpLine("");
    dumpLine(" --- DUMP OF THE ARRAY TABLE --- ");
    dumpLine("   NO    PT  KD  OP  SP  ST  VD  NS  LK  LH  RH  O1  O2  O3");
    for (int e = 1; e <= ARTB.count && e <= ARTB_MAX; ++e) {
        dumpEntry(1);
        FmtValues v{e, ARTB.PT[e], ARTB.KD[e], ARTB.OP[e], ARTB.SP[e], ARTB.ST[e], ARTB.VD[e], ARTB.NS[e],
                    ARTB.LK[e], ARTB.LH[e], ARTB.RH[e]};
        // The layout has room for 18 numbers and 11 are already used, so seven subscripts fit on
        // the line although the headings name three. SS is indexed by dimension first, then by
        // entry.
        for (int k = 1; k <= ARTB.NS[e] && k <= ARTB_DIMS; ++k) v.emplace_back(ARTB.SS[k][e]);
        dumpFmt("(\" \", I4, I6, 16I4)", v);
    }
}

void DMPORD() {
    // The switch is tested before the line count is touched, so a disabled dump leaves the paging
    // as it was.
    if (!OPT.DBGDMP) return;
    LST.LSTLIN += 2;
    dumpLine(" --- DUMP ORDER TABLE ---");
    dumpLine("  POINT  LENGTH         ENTRIES");
    for (int p = 1; p <= ORDT.fill && p <= ORDT_MAX;) {
        const int len = ORDT.W[p];
        if (len < 0 || p + len > ORDT_MAX) break;
        // The position and the length share the 12 columns with the entries: length 10 fills one
        // line exactly, while length 11 gives 12 / 12 + 1 = 2 lines.
        dumpEntry((len + 1) / 12 + 1);
        FmtValues v{p, len};
        for (int j = 1; j <= len; ++j) v.emplace_back(ORDT.W[p + j]);
        dumpFmt("(12I6)", v);
        p += len + 1;
    }
}

void IXDUMP() {
    dumpReserve(4);
    dumpLine("");
    dumpLine(" --- DUMP OF THE INDEX TABLE --- ");
    dumpLine("      NO.   BASE  OFFSET STRIDE   LINE   LINK");
    dumpLine("");
    for (int e = 1; e <= IXTB.count && e <= IXTB_MAX; ++e) {
        dumpEntry(1);
        dumpFmt("(\" \", 6I7)", {e, IXTB.IXSYM[e], IXTB.IXSTRT[e], IXTB.IXSTEP[e], IXTB.IXLINE[e], IXTB.IXNEXT[e]});
    }
}

// Entries 1 to k of the common subexpression table, then every operand
// slot in use; the tables live with the vectoriser.
void DMPCSE(int k) {
    newPageIf(LST.LSTLIN + 12 > OPT.PAGE);
    LST.LSTLIN += 6;
    dumpLine("");
    dumpLine(" +++ COMMON SUBEXPRESSION TABLES +++");
    dumpLine("");
    dumpLine("        OP LEFT RITE  XIL TEMP");
    dumpLine("");
    int words[5] = {};
    // The hook may be unset, so it is tested before each call. A false result ends the list even
    // when k is larger.
    for (int e = 1; e <= k && UPCALL.CSEENTRY && UPCALL.CSEENTRY(e, words); ++e) {
        dumpEntry(1);
        dumpFmt("(7I5)", {e, words[0], words[1], words[2], words[3], words[4]});
    }
    dumpReserve(3);
    dumpLine("");
    dumpLine("       TOK  PNT");
    dumpLine("");
    int tok = 0, pnt = 0;
    // There is no count to go by: the loop relies on the hook returning false past the last slot.
    for (int s = 1; UPCALL.CSESLOT && UPCALL.CSESLOT(s, tok, pnt); ++s) {
        // An unused slot is skipped but keeps its number, so the printed numbers can have gaps.
        if (tok == 0) continue;
        dumpEntry(1);
        // A negative token is printed by its magnitude, so the sign does not show in the listing.
        dumpFmt("(3I5)", {s, tok < 0 ? -tok : tok, pnt});
    }
}

void DMP4AL() {
    Trace trace{"DMP4AL"};
    if (F4LSTK.count < 1) {
        dumpLine(" --- FORALL TABLE EMPTY --- ");
        return;
    }
    dumpReserve(3);
    dumpLine(" --- FORALL TABLE DUMP ---");
    dumpLine(" PNT    IX    ST    ED   INC");
    dumpLine("");
    for (int e = 1; e <= F4LSTK.count && e <= F4LSTK_MAX; ++e) {
        dumpEntry(1);
        dumpFmt("(I4, I6, I6, I6, I6)", {e, F4LSTK.index[e], F4LSTK.lower[e], F4LSTK.upper[e], F4LSTK.stride[e]});
    }
}

void DMPSHP() {
    newPageIf(LST.LSTLIN + 9 > OPT.PAGE);
    LST.LSTLIN += 5;
    newPageIf(LST.LSTLIN >= OPT.PAGE - 4);
    dumpLine("");
    dumpLine(" --- SHAPE TABLE DUMP ---");
    dumpLine("   PNT  RANK   XTNT1  XTNT2  XTNT3  XTNT4  XTNT5  XTNT6  XTNT7 ");
    dumpLine("");
    int rank = 0;
    int extents[7] = {};
    for (int e = 1; UPCALL.SHAPEENTRY && UPCALL.SHAPEENTRY(e, rank, extents); ++e) {
        FmtValues v{e, rank};
        // The array outlives each round and may hold values of an earlier entry, so no more than
        // rank extents are printed. The limit of 7 guards the array; the rank column itself is not
        // cut.
        for (int d = 0; d < rank && d < 7; ++d) v.emplace_back(extents[d]);
        dumpEntry(1);
        dumpFmt("(1X, I5, 1X, I5, 1X, 7(1X,I6))", v);
    }
}

// The operator priorities of the tokens from NEQUAL on, on the terminal.
void DMPPRI() {
    constexpr int FIRST = 8, COUNT = 79;
    TERMINAL.line(listRecord({"NEQUAL = ", FIRST}));
    for (int tok = FIRST; tok < FIRST + COUNT; ++tok) {
        std::string name(tokenName(tok));
        // The name is padded to six characters to line up the column; taking the larger size keeps
        // resize from cutting a longer name.
        name.resize(std::max<std::size_t>(name.size(), 6), ' ');
        TERMINAL.line(listRecord({"PRIOR( " + name + " )   = ", PRIOR(tok)}));
    }
}

}  // namespace zolt
