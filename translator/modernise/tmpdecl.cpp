/*
 * Builds Fortran declaration statements for symbols and compiler temporaries, either as cells in
 * DCLBUF or as tokens handed to TDYPUT. While a DCLBUF statement grows, DCLCNT is the next free
 * cell; when the buffer is written it must name the last cell instead, so a list's trailing
 * separator is dropped first. TMPDCL picks the token route of TMPD8X or the cell route of TMPA90,
 * and the latter ends by running DCLIDO. Symbol bits carry state between steps: BS1DCLRD keeps a
 * symbol from being listed again, and BS1SCRTH hands the names just typed to the PRIVATE
 * statement.
 */
#include "modernise/tmpdecl.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/bits.h"
#include "core/cmdwords.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/tokens.h"
#include "core/scope.h"
#include "core/cells.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/order.h"
#include "core/tmpwords.h"
#include "core/vecwords.h"
#include "expr/sotb.h"
#include "writer/declbuf.h"
#include "writer/opndtext.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"
#include "writer/tmpnames.h"

namespace zolt {

namespace {

// The digit is the bit word a constant must belong to: b1 takes a BS1 name, b2 a BS2 name. A
// mismatched pair would compile and test an unrelated bit.
bool b1(int s, int b) { return symBit(1, s, b); }
bool b2(int s, int b) { return symBit(2, s, b); }
bool b3(int s, int b) { return symBit(3, s, b); }
bool b4(int s, int b) { return symBit(4, s, b); }

bool moduleUnit() {
    // The range test comes before the index into Kd, so a CURUNIT of 0 answers false.
    const int u = PSCOPE.CURUNIT;
    return u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE;
}

// The type a symbol is listed under; 0 when it is not listed at all.
int listedType(int s) {
    // With a nonzero Strcr only TDERIV symbols count. Such a symbol is listed as TINT when it has
    // BS2NDDCL or its Strcu entry has BS2PNTRD, and as TDERIV otherwise, so a request for TDERIV
    // does not find the pointer kind.
    const int ty = SYM.Ty[s];
    if (SYM.Strcr[s] == 0) return ty;
    if (ty != TDERIV) return 0;
    const int u = SYM.Strcu[s];
    const bool pointerType = u >= 1 && u <= SYM_LAST && b2(u, BS2PNTRD);
    return b2(s, BS2NDDCL) || pointerType ? TINT : TDERIV;
}

// A chain of exclusions for TMPDIN: true keeps s out of the list for type k. The type comparison
// comes last, so a symbol of the right type can still fail on an earlier test.
bool skipped(int s, int k) {
    if (b1(s, BS1NOTHR)) return true;
    // Above CHKSYM a symbol needs BS2NDDCL to get through, and under NOTEMPS even that does not
    // help. With CHKSYM 200, symbol 200 is unaffected and 201 needs the bit; with CHKSYM 0 neither
    // test applies.
    if (SYM.CHKSYM > 0 && s > SYM.CHKSYM && !b2(s, BS2NDDCL)) return true;
    // A MODULE's own declarations: what the passes made after the checks
    // serves the statements of its procedures, which declare it.
    if (WTW.NOTEMPS && SYM.CHKSYM > 0 && s > SYM.CHKSYM) return true;
    // The Actv link can lead to another symbol, and s is left out when SYINBL accepts it for that
    // symbol's block. The range test covers a link of 0, and older != s stops a symbol from
    // excluding itself.
    const int older = SYM.Actv[s];
    if (older >= 1 && older <= SYM_LAST && older != s && SYINBL(s, SYM.Block[older])) return true;
    if (b1(s, BS1COMNM) && SYM.St[s] != 2) return true;
    // A BS2PNTRD symbol without a positive Intvl passes only with BS2RCURM set and BS4F77PTR16
    // clear. With a positive Intvl it passes here, but the next test stops it if BS3INTFC is set.
    if (b2(s, BS2PNTRD) && SYM.Intvl[s] <= 0 && !(b2(s, BS2RCURM) && !b4(s, BS4F77PTR16))) return true;
    if (b3(s, BS3INTFC) && b2(s, BS2PNTRD) && SYM.Intvl[s] > 0) return true;
    if (b1(s, BS1INF90)) return true;
    const bool inCurrent = SYINBL(s, SYM.CURBLK);
    // In a module, a symbol outside the current block needs both Block 0 and one of these marks to
    // get past this point. In other units Block 0 alone is enough.
    if (moduleUnit()) {
        const bool marked = b4(s, BS4ZLTID) || b4(s, BS4DECLD19) || b4(s, BS4PADIM18) || b2(s, BS2DERID);
        if (!inCurrent && (SYM.Block[s] != 0 || !marked)) return true;
    } else if (SYM.Block[s] != 0 && !inCurrent) {
        return true;
    }
    if (b1(s, BS1MODSY) && !b2(s, BS2DERID)) return true;
    if (b1(s, BS1DCLRD)) return true;
    const int kd = SYM.Kd[s];
    if (kd == KSUB || kd == KPROG || (kd == KCPARM && b2(s, BS2TPARM))) return true;
    if (b2(s, BS2DERID)) return true;
    return listedType(s) != k;
}

// The category test, applied after skipped has let the symbol through. Categories can overlap: a
// KCPARM symbol with BS1DIMSN and without BS1CMPRM answers to both TD_PARAM and TD_DIMPARM. An
// unknown category selects nothing.
bool selects(int s, int c) {
    const int kd = SYM.Kd[s], st = SYM.St[s];
    const bool dummy = st == 4 || b3(s, BS3DUMAR);
    switch (c) {
        case TD_NEEDDCL: return b2(s, BS2NDDCL) && !b4(s, BS4NODCL);
        case TD_LOCAL: {
            if (!(st == 10 || st == 3 || st == 1 || (st == 7 && b2(s, BS2UNTYP)))) return false;
            if (b2(s, BS2PNTRD) || SYM.Strcr[s] != 0 || b1(s, BS1SBNTR)) return false;
            const int u = SYM.Strcu[s];
            if (u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KSTRUC) return false;
            return kd == KSCA || kd == KARRAY || kd == KCII || kd == KPRPSC || kd == KUNITNAME;
        }
        case TD_PARAM: return kd == KCPARM && !b1(s, BS1CMPRM);
        case TD_DUMMY: return (kd == KSCA || kd == KFUNC) && dummy;
        case TD_EXTFN:
            return !b1(s, BS1INTRN) && !b2(s, BS2BADSF) && !b3(s, BS3DUMAR) && st != 5 && kd == KFUNC && st != 4;
        case TD_STMFN: return kd == KSTMFN || b2(s, BS2BADSF);
        case TD_DUMMYARR: return kd == KARRAY && dummy;
        case TD_DIMPARM: return kd == KCPARM && b1(s, BS1DIMSN);
        default: return false;
    }
}

// Drops the trailing ", ": DCLCNT then names the last cell to write.
void dropSeparator() { DCLBUF.DCLCNT = std::max(1, DCLBUF.DCLCNT - 3); }

// With WRITEOUT off nothing is written, yet the callers still reset DCLCNT afterwards, so the
// gathered text is discarded and the buffer does not keep growing.
void writeBuffer() {
    if (OPT.WRITEOUT) DCRLIN();
}

}  // namespace

// Codes outside 1 to 21 give the same empty string as the blank table entries, which lets DCLIDO
// pass over a type by testing the first character. The result points to static text, so the caller
// neither copies nor frees it.
const char* declKeyword(int t) {
    static const char* const words[22] = {"",          "INTEGER",       "REAL",      "DOUBLEPRECISION", "LOGICAL",
                                          "INTEGER",   "CHARACTER",     "LOGICAL",   "COMPLEX",         "REAL",
                                          "LOGICAL*2", "REAL*16",       "LOGICAL*1", "BYTE",            "INTEGER*2",
                                          "DOUBLECOMPLEX", "BYTE",      "",          "INTEGER*1",       "INTEGER*8",
                                          "COMPLEX*8", ""};
    // A four-byte integer keeps its size when the default integer is
    // eight bytes.
    if (t == TINT && CMD.DEFINT == TINT8) return "INTEGER*4";
    // The range test guards the table, whose last index is 21.
    return t >= 1 && t <= 21 ? words[t] : "";
}

// A category below 1 is reported and leaves the buffer as it was. Otherwise the list is appended
// at the current fill, and whatever has not been written when the loops end stays in DCLBUF for
// the caller to finish.
void TMPDIN(int k, int restart, int c) {
    Trace trace{"TMPDIN"};
    if (c < 1) {
        MESOUT(MSG_W, 41, "TMPDIN-FLAG", -1);
        return;
    }
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            // The comparison admits non-arrays in sweep 0 and arrays in sweep 1, so each symbol is
            // considered in exactly one sweep.
            if ((SYM.Kd[s] == KARRAY) != (sweep == 1)) continue;
            if (skipped(s, k) || !selects(s, c)) continue;
            DCRENT(s, 0);
            setSymBit(1, s, BS1LDECL);
            // Tested after each entry, so the next one starts with at least 1000 cells free. Only
            // the fill goes back to restart: the cells before it still hold the statement's
            // prefix, and the continued list begins with it again.
            if (DCLBUF.DCLCNT > DCLBUF.DCLCAP - 1000) {
                dropSeparator();
                writeBuffer();
                DCLBUF.DCLCNT = restart;
            }
        }
    }
}

namespace {

// The written name of a temporary (operand -t: array temporary t).
std::string tempName(int operand) {
    // The sign chooses the table: 3 reads SNAME1[3] and SNAME2[3], while -3 reads NAME1[3] and
    // NAME2[3]. Callers must therefore negate array numbers, or they get the name of a scalar.
    Cell cells[16] = {};
    int n = 0;
    if (operand > 0) ADDNM8(TMPTAB.SNAME1[operand], TMPTAB.SNAME2[operand], cells, n);
    else ADDNM8(TMPTAB.NAME1[-operand], TMPTAB.NAME2[-operand], cells, n);
    std::string out;
    for (int k = 0; k < n; ++k) out.push_back(charOf(cells[k]));
    return out;
}

// A scalar counts once its first name word is set; an array also needs a nonzero MAP. The type
// statements and anyTemporaryOfType share these tests, so they agree on whether a type has
// anything to declare.
bool scalarOfType(int s, int t) { return TMPTAB.SNAME1[s] != 0 && TMPTAB.TYP[s] == t; }
bool arrayOfType(int a, int t) { return TMPTAB.MAP[a] != 0 && TMPTAB.NAME1[a] != 0 && TMPTAB.TYPE[a] == t; }

bool anyTemporaryOfType(int t) {
    for (int s = 1; s <= TMPTAB.scount && s <= TMPSCL_MAX; ++s)
        if (scalarOfType(s, t)) return true;
    for (int a = 1; a <= TMPTAB.acount && a <= TMPARR_MAX; ++a)
        if (arrayOfType(a, t)) return true;
    return false;
}

// The scalar temporaries of type t, each followed by ", ".
template <class Put>
void putScalarTemporaries(int t, Put put) {
    // A scalar flagged SFLAG_ONE_ELEMENT is declared as an array of one element. The separator
    // after the last name is left for flushLine to drop.
    for (int s = 1; s <= TMPTAB.scount && s <= TMPSCL_MAX; ++s)
        if (scalarOfType(s, t)) put(tempName(s) + (BITTST(TMPTAB.SFLAG[s], SFLAG_ONE_ELEMENT) ? "(1)" : "") + ", ");
}

// The loops of an array temporary's order entry.
std::vector<int> orderLoops(int a) {
    // ORDER points at a count in ORDT.W, with the loop numbers right after it. With ORDER 5 and
    // the words 2, 3, 4 from W[5] on, the result is loops 3 and 4. An ORDER outside the table
    // gives an empty list.
    std::vector<int> loops;
    const int o = TMPTAB.ORDER[a];
    if (o < 1 || o > ORDT_MAX) return loops;
    const int n = ORDT.W[o];
    for (int k = 1; k <= n && o + k <= ORDT_MAX; ++k) loops.push_back(ORDT.W[o + k]);
    return loops;
}

// The extents of an array temporary, one per loop of its order, as a
// declaration writes them; false when a loop's extent is not known.
bool loopExtents(int a, std::string& extents) {
    extents.clear();
    for (int L : orderLoops(a)) {
        if (!extents.empty()) extents += ",";
        // Each loop takes the first source that applies: the text of its SOTB string, the positive
        // number in DO(41, L), the text of a negative one, then the temporary's SIZE. If loop 3
        // gives 10, loop 4 gives nothing and SIZE is 50, the result is "10,50". A loop number
        // outside the table can still use SIZE.
        const bool known = L >= 1 && L <= DOTB_MAX;
        const int bits = known ? DO(DOBIT3, L) : 0;
        if (known && (bits >> 27 & 1) != 0 && DO(VL, L) > 0) {
            std::vector<int> tok(SOTB_MAX + 2), pnt(SOTB_MAX + 2);
            int n = 0;
            SOTGET(DO(VL, L), tok.data(), pnt.data(), n);
            std::vector<Cell> cells(2000);
            int count = 0;
            TDYTXT(tok.data(), pnt.data(), n, cells.data(), count, 1999);
            for (int k = 0; k < count; ++k) extents.push_back(charOf(cells[static_cast<std::size_t>(k)]));
        } else if (known && (bits >> 28 & 1) != 0 && DO(41, L) > 0) {
            extents += std::to_string(DO(41, L));
        } else if (known && (bits >> 28 & 1) != 0 && DO(41, L) < 0 && !boundWordText(DO(41, L)).empty()) {
            extents += boundWordText(DO(41, L));
        } else if (TMPTAB.SIZE[a] >= 1) {
            extents += std::to_string(TMPTAB.SIZE[a]);
        } else {
            return false;
        }
    }
    // Also reached with no loops at all, leaving extents empty; TMPDTY handles that case itself.
    return true;
}

// A temporary of a loop nest (more than one loop in its order) whose loops
// all have known iteration counts: those counts as its extents.
bool nestExtents(int a, std::string& extents) {
    // Loops with counts 10 and 20 give "10,20". One unknown count rejects the whole temporary, and
    // extents may then hold the counts read so far, so the text is valid only when the result is
    // true.
    extents.clear();
    const std::vector<int> loops = orderLoops(a);
    if (loops.size() < 2) return false;
    for (int L : loops) {
        if (L < 1 || L > DOTB_MAX || DO(DO_ICNT, L) < 1) return false;
        if (!extents.empty()) extents += ",";
        extents += std::to_string(DO(DO_ICNT, L));
    }
    return true;
}

// The number of dimensions an allocatable temporary is declared with.
int allocatableRank(int a) {
    // Loops whose PRB is -10, or -6 with DEPP 100, add no dimension. A temporary left with none
    // still gets rank 1, because an allocatable array needs at least one colon.
    if (OPT.LOOPOPTFIRST) return 1;
    int rank = 0;
    for (int L : orderLoops(a)) {
        if (L < 1 || L > DOTB_MAX) continue;
        const int prb = DO(PRB, L);
        if (prb == -10 || (prb == -6 && DO(DEPP, L) == 100)) continue;
        ++rank;
    }
    return std::max(rank, 1);
}

// The listing echoes the lines only under LSTON letter D as well.
struct ListingEcho {
    // The member initialisers save both switches before the constructor body changes them, and the
    // destructor puts them back on leaving the scope. Neither switch is turned on here if it was
    // off before.
    bool listing = OPT.LISTING, numbered = OPT.LISTCOPIED;
    ListingEcho() {
        OPT.LISTING = listing && OPT.LISTOUTPUT;
        OPT.LISTCOPIED = numbered && OPT.LISTOUTPUT;
    }
    ~ListingEcho() {
        OPT.LISTING = listing;
        OPT.LISTCOPIED = numbered;
    }
};

// Ends the statement in the buffer and blanks cells 1 to 6 for the next one. The keyword is not
// put back: a caller that continues its list must write the head again from cell 7 and set DCLCNT
// past it.
void flushLine() {
    dropSeparator();
    writeBuffer();
    dclPut(1, std::string(6, ' '));
    DCLBUF.DCLCNT = 7;
}

}  // namespace

bool allocatableTemporaries() { return OPT.OLDNEWMODE || OPT.EXTF77 || OPT.ALLOCTEMPS; }

// Scalars of all types come first, then the arrays, with one statement per type. The text goes
// through the token buffer, so DCLBUF and its fill are not used, and DCLIDO is not called from
// here.
void TMPD8X() {
    Trace trace{"TMPD8X"};
    const ListingEcho echo;
    for (int t = 1; t <= 21; ++t) {
        bool any = false;
        for (int s = 1; s <= TMPTAB.scount && s <= TMPSCL_MAX; ++s) {
            if (!scalarOfType(s, t)) continue;
            if (!any) tdyToken(typeKeyword(t) + " ");
            tdyToken((any ? ", " : "") + tempName(s) + (BITTST(TMPTAB.SFLAG[s], SFLAG_ONE_ELEMENT) ? "(1)" : ""));
            any = true;
        }
        if (any) {
            TDYFRM();
            TDYPUT(0, 0, 0, 0);
        }
    }
    for (int t = 1; t <= 21; ++t) {
        bool any = false;
        for (int a = 1; a <= TMPTAB.acount && a <= TMPARR_MAX; ++a) {
            if (!arrayOfType(a, t)) continue;
            if (!any) tdyToken(typeKeyword(t));
            tdyToken(any ? ", " : keywordCase(", ALLOCATABLE :: "));
            std::string dims;
            // Rank 3 gives ":,:,:" and rank 1 gives ":". The bounds stay deferred, so no loop
            // count needs to be known.
            for (int d = allocatableRank(a); d > 0; --d) dims += d > 1 ? ":," : ":";
            tdyToken(tempName(-a) + "(" + dims + ")");
            any = true;
        }
        if (any) {
            TDYFRM();
            TDYPUT(0, 0, 0, 0);
        }
    }
}

// Each type has its own statement, begun only if some temporary needs it. The extents come from
// loopExtents, so they may be expressions as well as numbers. If one array has no usable extent
// the method stops at once; statements already written for earlier types remain.
void TMPDTY() {
    Trace trace{"TMPDTY"};
    DeclBuf& d = DCLBUF;
    for (int t = 1; t <= 21; ++t) {
        if (!anyTemporaryOfType(t)) continue;
        const std::string head = keywordCase(declKeyword(t)) + " ";
        dclPut(1, std::string(6, ' ') + head);
        d.DCLCNT = 7 + static_cast<int>(head.size());
        // The head "REAL " fills cells 7 to 11, so start is 12. A fill above start later shows
        // that at least one name followed the head.
        const int start = d.DCLCNT;
        auto put = [&](const std::string& text) { dclPut(d.DCLCNT, text); };
        // The unit is given up; the statement begun is dropped.
        auto giveUp = [&] {
            MESOUT(MSG_F, 41, "TMPDTY", -1);
            dclPut(1, std::string(6, ' '));
            d.DCLCNT = 7;
        };
        putScalarTemporaries(t, put);
        for (int a = 1; a <= TMPTAB.acount && a <= TMPARR_MAX; ++a) {
            if (!arrayOfType(a, t)) continue;
            // Long lists are split here, between two arrays, so that a name and its extents stay
            // in one statement.
            if (d.DCLCNT > 1200) {
                flushLine();
                dclPut(7, head);
                d.DCLCNT = start;
            }
            std::string extents;
            if (!loopExtents(a, extents)) {
                giveUp();
                return;
            }
            // A temporary without loops is declared with its size; without
            // one it cannot be declared and the unit is given up.
            if (extents.empty()) {
                if (TMPTAB.SIZE[a] < 1) {
                    giveUp();
                    return;
                }
                extents = std::to_string(TMPTAB.SIZE[a]);
            }
            put(tempName(-a) + "(" + extents + "), ");
        }
        if (d.DCLCNT > start) flushLine();
        d.DCLCNT = 7;
    }
}

// Writes type statements with numeric sizes, then places arrays in a shared work array through
// COMMON and EQUIVALENCE, then runs DCLIDO. With OLDNEWMODE and F90DECLS both set, the first two
// parts are skipped and only DCLIDO has an effect.
void TMPA90() {
    Trace trace{"TMPA90"};
    const ListingEcho echo;
    DeclBuf& d = DCLBUF;
    auto lineStart = [&] {
        dclPut(1, std::string(6, ' '));
        d.DCLCNT = 7;
    };
    // Lower case is applied only under KEEPCASE; otherwise the result of keywordCase is used as it
    // is.
    auto lower = [](std::string text) {
        if (OPT.KEEPCASE)
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    auto put = [&](const std::string& text) { dclPut(d.DCLCNT, text); };
    lineStart();
    // Array temporaries laid out in the shared work array; none when the
    // full declaration part has declared them allocatable.
    const bool allocated = OPT.OLDNEWMODE && OPT.F90DECLS && allocatableTemporaries();
    // For an array accepted here SIZE is its first element in the work array and LSIZE its element
    // count. Both must be positive, and REFW_MATCHED excludes it.
    auto inWorkArray = [allocated](int a) {
        return !allocated && TMPTAB.TYPE[a] >= 1 && TMPTAB.NAME1[a] != 0 && !BITTST(TMPTAB.REFW[a], REFW_MATCHED) &&
               TMPTAB.SIZE[a] >= 1 && TMPTAB.LSIZE[a] >= 1;
    };
    bool work = false;
    for (int a = 1; a <= TMPTAB.acount && a <= TMPARR_MAX; ++a) work |= inWorkArray(a);
    if (!(OPT.OLDNEWMODE && OPT.F90DECLS)) {
        for (int t = 1; t <= 21; ++t) {
            if (!anyTemporaryOfType(t)) continue;
            const std::string head = lower(keywordCase(declKeyword(t))) + " ";
            dclPut(7, head);
            const int start = 7 + static_cast<int>(head.size());
            d.DCLCNT = start;
            putScalarTemporaries(t, put);
            for (int a = 1; a <= TMPTAB.acount && a <= TMPARR_MAX; ++a) {
                if (!arrayOfType(a, t)) continue;
                if (d.DCLCNT > 1200) {
                    flushLine();
                    dclPut(7, head);
                    d.DCLCNT = start;
                }
                put(tempName(-a));
                // A temporary of a loop nest is written with a subscript per
                // loop: declared with as many extents. Otherwise laid out:
                // the element count; not laid out, the size word is the count.
                std::string extents;
                // With SIZE 101 and LSIZE 50 the array is declared "(50)", since 101 is its place
                // in the work array. With LSIZE 0 and SIZE 80 it is declared "(80)". The counts of
                // a loop nest come first because its references carry one subscript per loop.
                if (nestExtents(a, extents))
                    put("(" + extents + ")");
                else if (TMPTAB.SIZE[a] > 0)
                    put("(" + std::to_string(TMPTAB.LSIZE[a] > 0 ? TMPTAB.LSIZE[a] : TMPTAB.SIZE[a]) + ")");
                put(", ");
            }
            if (d.DCLCNT > start) flushLine();
            lineStart();
        }
    }
    if (work) {
        const std::string name = TNW.THREE;
        // These lines have no trailing separator, so they bypass flushLine and set the last cell
        // directly: a text of 10 characters starting in cell 7 ends in cell 16.
        auto line = [&](const std::string& text) {
            dclPut(7, text);
            d.DCLCNT = 6 + static_cast<int>(text.size());  // the last cell
            writeBuffer();
            lineStart();
        };
        line(lower(keywordCase("REAL")) + " " + name);
        // The extent appears only here, since the REAL line gives just the type. It is SPACE but
        // at least 1000, so a SPACE of 0 still yields a valid bound.
        line(lower(keywordCase("COMMON/Q1ZOLTCM/ ")) + name + "(" + std::to_string(std::max(OPT.SPACE, 1000)) + ")");
        // The temporaries placed in it at their offsets.
        const std::string head = lower(keywordCase("EQUIVALENCE")) + " ";
        dclPut(7, head);
        const int start = 7 + static_cast<int>(head.size());
        d.DCLCNT = start;
        for (int a = 1; a <= TMPTAB.acount && a <= TMPARR_MAX; ++a) {
            // inWorkArray does not look at MAP, so work can be true although no array qualifies
            // here. The fill then stays at start and the bare EQUIVALENCE head is overwritten
            // instead of written.
            if (TMPTAB.MAP[a] == 0 || !inWorkArray(a)) continue;
            if (d.DCLCNT > 1200) {
                flushLine();
                dclPut(7, head);
                d.DCLCNT = start;
            }
            put("(" + name + "(" + std::to_string(TMPTAB.SIZE[a]) + ")," + tempName(-a) + "), ");
        }
        if (d.DCLCNT > start) flushLine();
        lineStart();
    }
    DCLIDO();
    lineStart();
}

void TMPDCL() {
    Trace trace{"TMPDCL"};
    if (allocatableTemporaries()) TMPD8X();
    else TMPA90();
}

// Works from the SOTB string in DO(VL, L) of the current loop. A loop number out of range, no
// string or a string that cannot be stored gives 0.
int TMPAOK() {
    Trace trace{"TMPAOK"};
    const int L = DOTB.DOCUR;
    if (L < 1 || L > DOTB_MAX || DO(VL, L) < 1) return 0;
    std::vector<int> tok(SOTB_MAX + 2), pnt(SOTB_MAX + 2);
    int n = 0;
    SOTGET(DO(VL, L), tok.data(), pnt.data(), n);
    const bool plusOne = BITTST(DO(DOBIT4, L), DOBIT4_PLUS_ONE);
    bool variable = false;
    for (int k = 1; k <= n; ++k) variable |= tok[static_cast<std::size_t>(k)] == NIDENT;
    // A string that names a variable is replaced by the constant in DO(41, L), provided it is
    // positive and no one has to be added. The token arrays count from 1, so element 0 is only a
    // filler.
    if (variable) {
        if (plusOne) return 0;
        const int known = DO(41, L);
        if (known < 1) return 0;
        int one[2] = {0, NCONST}, value[2] = {0, ECINT(known)}, length = 1;
        return std::max(SOTADD(length, one, value), 0);
    }
    // Without the added one, the loop's own string is returned and shared, not copied.
    if (!plusOne) return DO(VL, L);
    // The string is in postfix order, so adding one means appending the constant and then the
    // operator: 9 becomes 9 1 +. Two more entries must fit within SOTB_MAX.
    if (n + 2 > SOTB_MAX) return 0;
    tok[static_cast<std::size_t>(n + 1)] = NCONST;
    pnt[static_cast<std::size_t>(n + 1)] = CT_INT_ONE;
    tok[static_cast<std::size_t>(n + 2)] = NPLUS;
    pnt[static_cast<std::size_t>(n + 2)] = 0;
    int length = n + 2;
    return std::max(SOTADD(length, tok.data(), pnt.data()), 0);
}

// Writes straight through DCLBUF from cell 1, so text pending there is lost. Both ends of the
// range are clipped to the table, and arrays without a type or POINT are passed over.
void TMPFVW(int first, int last) {
    Trace trace{"TMPFVW"};
    for (int a = std::max(first, 1); a <= last && a <= TMPARR_MAX; ++a) {
        if (TMPTAB.TYPE[a] < 1 || TMPTAB.POINT[a] < 1) continue;
        // STOR packs three fields: the other array in the top 10 bits, the slot less one in the
        // next 4, the symbol in the low 18. 12845556 is array 3, slot 2, symbol 500. The unsigned
        // type keeps a set top bit from spreading in the shift.
        const auto link = static_cast<std::uint32_t>(TMPTAB.STOR[a]);
        const int j = static_cast<int>(link >> 22 & 0x3ffu);
        if (j == 0 || j == a || j > TMPARR_MAX) continue;
        const int slot = static_cast<int>(link >> 18 & 0xfu) + 1;
        const int s = static_cast<int>(link & 0x3ffffu);
        // Only the last digit of the slot is written, so slot 10 appears as 0.
        const std::string line = std::string(6, ' ') + tempName(-j) + "(" + std::to_string(slot % 10) + ")=" + symName(s);
        dclPut(1, line);
        DCLBUF.DCLCNT = static_cast<int>(line.size());  // the last cell
        writeBuffer();
    }
    DCLBUF.DCLCNT = 7;
}

void DCLIDO() {
    Trace trace{"DCLIDO"};
    DeclBuf& d = DCLBUF;
    dclPut(1, std::string(6, ' '));
    d.DCLCNT = 7;
    // Marks left by an earlier call are cleared first; otherwise the PRIVATE statement below would
    // list those names again.
    for (int s = 2; s <= SYM.SYMCNT; ++s) clearSymBit(1, s, BS1SCRTH);
    const bool listing = OPT.LISTING;
    // One statement of keyword per chosen symbol; pick says whether a symbol
    // is listed and marks it.
    auto statement = [&](const std::string& keyword, auto pick) {
        // pick changes symbol bits, so it is called once per symbol and statement. The keyword
        // stays in the cells before start, which is why a full buffer is continued by resetting
        // the fill alone.
        dclPut(7, keyword + " ");
        d.DCLCNT = 7 + static_cast<int>(keyword.size()) + 1;
        const int start = d.DCLCNT;
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            if (!pick(s)) continue;
            DCRENT(s, 0);
            if (d.DCLCNT > d.DCLCAP - 1000) {
                dropSeparator();
                writeBuffer();
                d.DCLCNT = start;
            }
        }
        if (d.DCLCNT > start) {
            dropSeparator();
            OPT.LISTING = listing && OPT.LISTOUTPUT;
            writeBuffer();
            OPT.LISTING = listing;
        }
        d.DCLCNT = 7;
    };
    for (int t = 1; t <= 21; ++t) {
        // A zero count for the type saves a pass over the whole symbol table.
        if (NIDC.NIDCNT[t] == 0 || *declKeyword(t) == '\0') continue;
        statement(keywordCase(declKeyword(t)), [t](int s) {
            if (SYM.Ty[s] != t || !b1(s, BS1INF90)) return false;
            if (SYM.Block[s] != 0 && !SYINBL(s, 0)) return false;
            if (b1(s, BS1DCLRD) || b1(s, BS1MODSY) || !b2(s, BS2NDDCL)) return false;
            // BS1DCLRD makes a second call pass over this symbol; BS1SCRTH marks it for the
            // PRIVATE statement of this call.
            setSymBit(1, s, BS1DCLRD);
            setSymBit(1, s, BS1SCRTH);
            return true;
        });
    }
    // PRIVATE only in the module's own declarations, not a procedure's.
    if (moduleUnit() && !OPT.NEWOLDMODE && SYM.CURBLK == 0) {
        // Lists exactly the names typed above, as all other marks were cleared at the start. It
        // must follow the type statements, which set the marks.
        statement(keywordCase("PRIVATE"), [](int s) {
            if (!b1(s, BS1SCRTH)) return false;
            clearSymBit(1, s, BS1SCRTH);
            return true;
        });
    }
}

}  // namespace zolt
