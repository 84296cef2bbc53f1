/*
 * Turns the vectoriser's XIL entries into Fortran text: strip and sub-block DO loops, temporary
 * allocation, PACK and UNPACK. writeVectorEntry dispatches on the opcode, and its handlers keep
 * open blocks, sub-blocks and vector-length brackets on the stacks in VWW, so begin and end
 * entries must arrive in nested order. Sub-blocks are mirrored in VBS for the writers of
 * subscripts. Loop lengths come from the DO table, whose VL word is changed for a while during
 * strip mining. The cursor stands at the following entry and is moved on when a handler consumes
 * entries.
 */
#include "writer/vecwriter.h"

#include <algorithm>
#include <cstdint>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "writer/allocwriter.h"
#include "writer/comments.h"
#include "writer/dostmt.h"
#include "writer/exprwriter.h"
#include "writer/identify.h"
#include "writer/labelmap.h"
#include "writer/labels.h"
#include "writer/opndtext.h"
#include "writer/tdybuf.h"
#include "writer/tempsubs.h"
#include "writer/vecblock.h"

namespace zolt {

VectorWriterWords VWW;

void resetVectorWriter() { VWW = VectorWriterWords{}; }

void resetVectorWriterUnit() {
    // The stacks are read only at levels 1 to their depths, each written
    // when its level is entered: with the depths at 0 they need no
    // clearing, and only the words are set afresh.
    VectorWriterWords& w = VWW;
    w.ALLOCATE = OPT.ALLOCTEMPS;
    w.EC = OPT.LOOPOPTFIRST;
    w.ALLOCATED = false;
    w.CURLOOP = 0;
    w.DEPTH = 0;
    w.TFIRST = w.TLAST = 0;
    w.STRIPOWNER = 0;
    w.STRIPLABEL = 0;
    w.SBDEPTH = 0;
    w.INBLOCK = 0;
    w.VLTEXT.clear();
    w.VLSAVED.clear();
    w.VLDEPTH = 0;
    w.VLACTIVE = false;
    w.OPEN = false;
    w.BLOCKOPERAND = false;
}

namespace {

constexpr int STRING_MAX = 2600;

bool loopSlot(int L) { return L >= 1 && L <= DOTB_MAX; }

// Strings are held from index 1 to n. The users below keep them in function-level statics, so the
// contents last only until the same function runs again and must not be relied on across calls.
struct Str {
    int n = 0;
    int tok[STRING_MAX + 1] = {};
    int pnt[STRING_MAX + 1] = {};
};

bool sotbString(int id, Str& s) {
    s.n = 0;
    if (id <= 0) return false;
    SOTGET(id, s.tok, s.pnt, s.n);
    return s.n > 0;
}

// The length is checked before EXPOUT fills the local arrays; an expression longer than STRING_MAX
// gives false and n = 0.
bool exprString(int id, Str& s) {
    s.n = 0;
    if (id < 1) return false;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > STRING_MAX) return false;
    std::int32_t tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    EXPOUT(id, tok, pnt, s.n);
    for (int k = 1; k <= s.n; ++k) {
        s.tok[k] = tok[k];
        s.pnt[k] = pnt[k];
    }
    return s.n > 0;
}

// Gives an empty text when lengths are not rendered, and cuts a long one to VLTEXT_CELLS
// characters.
std::string textOf(const Str& s) {
    std::string t = s.n > 0 && vectorLengthRendered() ? tdyText(s.tok, s.pnt, s.n) : std::string();
    if (t.size() > static_cast<std::size_t>(VLTEXT_CELLS)) t.resize(VLTEXT_CELLS);
    return t;
}

std::string loopLengthText(int L) {
    static Str s;
    return vectorLengthRendered() && loopSlot(L) && sotbString(DO(VL, L), s) ? textOf(s) : std::string();
}

int sotbOf(Str& s) { return s.n > 0 ? SOTADD(s.n, s.tok, s.pnt) : 0; }

// A one-token SOTB string.
int sotbToken(int tok, int pnt) {
    // Slot 0 is unused, the token stands in slot 1 with NEOL behind it, and the count of 1 leaves
    // NEOL out.
    int t[3] = {0, tok, NEOL}, p[3] = {0, pnt, 0}, n = 1;
    return SOTADD(n, t, p);
}

// Entries hold expression ids while TDYDOS is given SOTB ids for its bounds, hence the conversion.
// An empty or overlong expression gives 0.
int sotbCopyOfExpr(int id) {
    static Str s;
    return exprString(id, s) ? sotbOf(s) : 0;
}

void entryComments(int e) {
    const int ecr = wideHigh(XIL.ECRL[e]), ecl = wideLow(XIL.ECRL[e]);
    const int icr = wideHigh(XIL.ICRS[e]), ics = wideLow(XIL.ICRS[e]);
    if (ecl > 0 || icr > 0) TDYCOMNT(ecr, ecl, icr, ics);
    // Clearing both words makes a second call for the same entry write nothing, so comments appear
    // only once.
    XIL.ECRL[e] = 0;
    XIL.ICRS[e] = 0;
}

void flush() { TDYPUT(0, 0, 0, 0); }

// END DO or a labelled CONTINUE at the closed indentation.
void loopEnd(int label) {
    // The indentation is lowered before the text is formed, so that the closing line stands
    // outside the loop body. A negative label selects END DO.
    lowerIndent(OPT.INDDO);
    TDYBUF.LINLEN[1] = TDYBUF.INDENT - 1;
    if (label < 0) {
        tdyFormed(keywordText("END DO"));
    } else {
        TDYLAB(TDYLRN(label));
        tdyFormed(keywordText("CONTINUE"));
    }
}

// Opens a level for the block, allocates its temporaries and, if an XSTRIP entry follows, writes
// the strip loop around it. The result is false on every path, as no statement text is left for
// the caller.
bool beginBlock(int e, int L, int p3, int& cursor) {
    if (const int end = VCNULL(e); end != 0) {
        // An empty block still opens a level, which its region's end closes;
        // it has no temporaries to free.
        if (VWW.DEPTH < VBLOCK_MAX) VWW.STACK[++VWW.DEPTH] = e;
        VWW.CURLOOP = L;
        VWW.TFIRST = 0;
        VWW.TLAST = 0;
        entryComments(e);
        // Continuing after the matching XENDVB skips the whole empty block, so endBlock does not
        // run for it.
        cursor = XIL.NXT[end];
        return false;
    }
    // With EC set, a loop whose PRB word is neither 0 nor -2 opens no level; CURLOOP stays
    // unchanged, which is how endBlock and the XENDTR case recognise such a loop.
    if (VWW.EC && loopSlot(L) && DO(PRB, L) != 0 && DO(PRB, L) != -2) {
        entryComments(e);
        return false;
    }
    const int outer = loopSlot(L) ? DO(POU, L) : 0;
    // Unless the enclosing loop has PRB -2, this loop becomes the strip owner. Otherwise the outer
    // owner is kept, so that its strip loop is closed at its own end and not at this one's.
    if (outer == 0 || !loopSlot(outer) || DO(PRB, outer) != -2) {
        VWW.STRIPOWNER = L;
        VWW.STRIPLABEL = 0;
    }
    if (VWW.DEPTH < VBLOCK_MAX) VWW.STACK[++VWW.DEPTH] = e;
    VWW.CURLOOP = L;
    // The two halves of p3 are the first and last temporary of the block. A first number of 0
    // fails the loop test at once, so nothing is counted.
    VWW.TFIRST = highHalf(p3);
    VWW.TLAST = lowHalf(p3);
    for (int t = VWW.TFIRST; t >= 1 && t <= VWW.TLAST && t <= TMPARR_MAX; ++t)
        if (TMPTAB.TYPE[t] > 0 && TMPTAB.NAME1[t] != 0) ++VWW.BLOCKTEMPS;
    VWW.VLTEXT = loopLengthText(L);
    entryComments(e);
    const bool strip = xilSlot(cursor) && XIL.OPR[cursor] == XSTRIP && loopSlot(L);
    int saved = 0, oneToken = 0;
    if (strip) {
        saved = DO(VL, L);
        // The strip variables are scalar temporaries of the vectoriser.
        oneToken = sotbToken(NTEMP, XIL.P2[cursor]);
        // While the temporaries are set up, the loop's length is the strip variable, so they are
        // sized by the strip and not by the whole loop.
        DO(VL, L) = oneToken;
        VWW.VLTEXT = loopLengthText(L);
    }
    if (VWW.BLOCKTEMPS > 0) {
        if (VWW.ALLOCATE) {
            int first = VWW.TFIRST, last = VWW.TLAST;
            TDYALX(first, last);
            VWW.ALLOCATED = true;
        } else {
            int first = VWW.TFIRST, last = VWW.TLAST;
            TDYFVW(first, last);
        }
    }
    if (strip) {
        // The full length must be back before TDYSTP, which computes the strip loop's upper limit
        // from it and then installs the strip length itself.
        DO(VL, L) = saved;
        TDYSTP(cursor, VWW.STRIPLABEL, L, oneToken);
    }
    VWW.OPEN = true;
    return false;
}

void endBlock(int e, int p1) {
    // With EC set, an end that does not belong to the current loop is ignored, since its begin may
    // have opened nothing.
    if (VWW.EC && p1 != VWW.CURLOOP) return;
    VWW.OPEN = false;
    entryComments(e);
    // TDYSTP sets the label to -1 for an open strip loop, so nonzero means one is still to be
    // closed. Only the owner's end closes it, and zeroing the label prevents a second END DO.
    if (VWW.STRIPLABEL != 0 && p1 == VWW.STRIPOWNER) {
        loopEnd(VWW.STRIPLABEL);
        flush();
        VWW.STRIPLABEL = 0;
        VWW.STRIPOWNER = 0;
    }
}

// Writes the DO statement of a sub-block and pushes it on both stacks. By default the loop runs
// from 1 to the vector length in steps of 1.
void beginStripBlock(int p1, int p2, int p3) {
    VWW.INBLOCK = -1;
    // Without renumbered labels the loop ends in END DO, marked by -1.
    int label = OPT.RENUMLAB ? p3 : -1;
    if (VWW.SBDEPTH >= SBLOCK_MAX) return;
    const int d = ++VWW.SBDEPTH;
    VWW.SBP3[d] = p3;
    VWW.SBLOOP[d] = p2;
    VWW.SBINDEX[d] = p1;
    // Temporaries inside the sub-block take its index as their subscript.
    if (VBS.SBCNT < SUBBLK_MAX) {
        SubBlock& sb = VBS.SB[++VBS.SBCNT];
        sb.loop = p2;
        sb.second = 0;
        sb.index = p1;
    }
    int end = loopSlot(p2) ? DO(VL, p2) : 0;
    // An open length bracket overrides the loop's own length: the innermost bracket's p2 becomes
    // the upper limit.
    if (VWW.VLACTIVE && VWW.VLDEPTH >= 1) end = sotbCopyOfExpr(VWW.VLP2[VWW.VLDEPTH]);
    int start = sotbToken(NCONST, ECINT(1));
    int inc = start;
    // A loop with DOBIT4_KEEP_START runs with its own start and increment instead of 1 and 1.
    if (loopSlot(p2) && BITTST(DO(DOBIT4, p2), DOBIT4_KEEP_START)) {
        start = DO(STR, p2);
        inc = DO(INC, p2);
    }
    TDYDOS(0, p2, label, p1, start, end, inc);
    VWW.SBLABEL[d] = label;
}

bool endStripBlock() {
    int label = -1;
    if (VWW.SBDEPTH > 0) label = VWW.SBLABEL[VWW.SBDEPTH--];
    // The stacks in VBS and VWW have separate limits, so the count is capped at the writer's depth
    // instead of being decremented.
    VBS.SBCNT = std::min(VBS.SBCNT, VWW.SBDEPTH);
    VWW.INBLOCK = VWW.SBDEPTH > 0 ? -1 : 0;
    if (OPT.USEENDDO && !OPT.COPYTHRU) label = -1;
    loopEnd(label < 0 ? -1 : label);
    return true;
}

// Builds one DEALLOCATE for the temporaries first to last. The keyword is written at the first one
// that qualifies, so with none there is no text and the result is false; if 3 and 5 qualify but 4
// does not, the list holds two names.
bool freeTemporaries(int first, int last) {
    if (!VWW.ALLOCATE) return false;
    bool any = false;
    for (int t = first; t >= 1 && t <= last && t <= TMPARR_MAX; ++t) {
        if (TMPTAB.TYPE[t] <= 0 || TMPTAB.ORDER[t] < 0 || TMPTAB.STOR[t] != 0) continue;
        if (!any) tdyFormed(keywordCase("DEALLOCATE") + (OPT.SPACEPARENS ? " ( " : " ("));
        else tdyFormed(OPT.ARGCOMMA ? ", " : ",");
        any = true;
        // Array temporaries are passed to TDYATM as negative numbers, scalar ones as positive (see
        // TDYPCK). The name is then taken from ATMTXT.
        TDYATM(-t);
        tdyFormed({TDYBUF.ATMTXT, static_cast<std::size_t>(TDYBUF.ATMLEN)});
    }
    if (any) tdyFormed(OPT.SPACEPARENS ? " )" : ")");
    return any;
}

// Opens or closes a vector-length bracket. The text in force before the outermost one is saved and
// comes back when that bracket closes.
void lengthMarker(int e, int op, int p1, int p2, int p3) {
    if (op == XVLSTR_OP) {
        if (VWW.VLDEPTH == 0) {
            VWW.VLSAVED = VWW.VLTEXT;
            VWW.VLACTIVE = true;
        }
        if (p1 > 0) {
            static Str s;
            if (exprString(p1, s)) {
                EXPCLN(s.tok, s.pnt, s.n, 0);
                const int id = s.n > 0 ? EXPADD(s.n, s.tok, s.pnt) : 0;
                if (id > 0) {
                    // The cleaned expression replaces the one in the entry, so later readers of
                    // the entry see it as well.
                    XIL.P1[e] = id;
                    p1 = id;
                }
            }
        }
        if (VWW.VLDEPTH >= VLSTACK_MAX) return;
        const int d = ++VWW.VLDEPTH;
        if (p2 > 0) {
            static Str s;
            if (exprString(p2, s)) VWW.VLTEXT = textOf(s);
        }
        // A level is pushed even when p2 gives no length, so each closing entry finds its partner;
        // the current text then stays in force.
        VWW.VLP1[d] = p1;
        VWW.VLP2[d] = p2;
        VWW.VLP3[d] = p3;
        return;
    }
    if (VWW.VLDEPTH > 0) --VWW.VLDEPTH;
    if (VWW.VLDEPTH == 0) {
        VWW.VLTEXT = VWW.VLSAVED;
        VWW.VLACTIVE = false;
    } else if (VWW.VLP2[VWW.VLDEPTH] > 0) {
        static Str s;
        // Back inside an outer bracket, the text is built again from that bracket's length.
        if (exprString(VWW.VLP2[VWW.VLDEPTH], s)) VWW.VLTEXT = textOf(s);
    }
}

}  // namespace

// Returns the matching XENDVB if only markers and nested block brackets lie between, and 0 at the
// first other entry or when the chain ends. The guard bounds the walk even if NXT loops.
int VCNULL(int entry) {
    Trace trace{"VCNULL"};
    if (!xilSlot(entry) || XIL.OPR[entry] != XBGNVB) return 0;
    const int loop = XIL.P1[entry];
    for (int e = entry, guard = 0; xilSlot(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XENDVB && XIL.P1[e] == loop) return e;
        if (op != XNOOP && op != XDIREC && op != XENDTR && op != XBGNTR && op != XENDVB && op != XBGNVB &&
            op != XBGNSB && op != XENDSB)
            return 0;
    }
    return 0;
}

// Writes the strip loop and the assignment that opens its body. With length N and a P3 of 64 the
// loop runs from 0 to N - 1 in steps of 64.
void TDYSTP(int& cursor, int& stripLabel, int loop, int newLength) {
    Trace trace{"TDYSTP"};
    const int x = cursor;
    if (!xilSlot(x) || !loopSlot(loop)) return;
    stripLabel = -1;
    const int index = -XIL.P1[x];
    const int start = sotbToken(NCONST, ECINT(0));
    static Str s;
    sotbString(DO(VL, loop), s);
    if (s.n + 2 <= STRING_MAX) {
        // Operands come before their operator in the string, so appending 1 and then the minus
        // subtracts 1 from the whole length.
        s.tok[++s.n] = NCONST;
        s.pnt[s.n] = ECINT(1);
        s.tok[++s.n] = NMINUS;
        s.pnt[s.n] = 0;
    }
    const int end = sotbOf(s);
    const int inc = sotbToken(NCONST, ECINT(XIL.P3[x]));
    TDYDOS(2, loop, stripLabel, index, start, end, inc);
    // From here on the loop's length is that of one strip, which beginStripBlock then uses as the
    // limit of the inner loops.
    DO(VL, loop) = newLength;
    const int y = XIL.NXT[x];
    if (!xilSlot(y)) return;
    // The entry behind XSTRIP supplies the assignment, so the cursor moves past both and neither
    // is written again.
    cursor = XIL.NXT[y];
    tdyExpr(XIL.P1[y]);
    tdyFormed(OPT.SPACEASSIGN ? " = " : "=");
    tdyExpr(XIL.P2[y]);
    flush();
}

namespace {

// The count temporary of an index vector packed by target, 0 for any other
// target.
int indexCount(int target) {
    if (target < 1) return 0;
    int start = 0, len = 0;
    EXPGET(target, start, len);
    // Only a single array-temporary token qualifies. A PNT of -7 means temporary 7; if that is an
    // integer and its EXTT is 3, the count goes to scalar temporary 3.
    if (len != 1 || EXPTAB.TOK[start] != NTEMP || EXPTAB.PNT[start] >= 0) return 0;
    const int a = -EXPTAB.PNT[start];
    if (a > TMPARR_MAX || TMPTAB.TYPE[a] != TINT) return 0;
    const int count = TMPTAB.EXTT[a];
    return count >= 1 && count <= TMPSCL_MAX ? count : 0;
}

}  // namespace

void TDYPCK(int target, int array, int mask) {
    Trace trace{"TDYPCK"};
    // An index vector: its count first, the positions into its first
    // elements.
    if (const int count = indexCount(target); count > 0) {
        TDYATM(count);
        tdyFormed({TDYBUF.ATMTXT, static_cast<std::size_t>(TDYBUF.ATMLEN)});
        tdyFormed(OPT.SPACEASSIGN ? " = " : "=");
        tdyFormed(keywordCase("COUNT") + (OPT.SPACEPARENS ? " ( " : "("));
        tdyExpr(mask);
        tdyFormed(OPT.SPACEPARENS ? " ) " : ")");
        // The count is a statement of its own and must be put out before the PACK text begins. The
        // PACK itself is left in the buffer for the caller.
        flush();
    }
    tdyExpr(target);
    TDYFRM();
    tdyFormed(OPT.SPACEASSIGN ? " = " : "=");
    tdyFormed(keywordCase("PACK") + (OPT.SPACEPARENS ? " ( " : "("));
    tdyExpr(array);
    tdyFormed(", " + keywordCase("MASK") + "=");
    tdyExpr(mask);
    tdyFormed(OPT.SPACEPARENS ? " ) " : ")");
}

void TDYUPK(int target, int vector, int mask) {
    Trace trace{"TDYUPK"};
    tdyExpr(target);
    tdyFormed(OPT.SPACEASSIGN ? " = " : "=");
    tdyFormed(keywordCase("UNPACK") + (OPT.SPACEPARENS ? " ( " : "("));
    tdyExpr(vector);
    tdyFormed(", " + keywordCase("MASK") + "=");
    tdyExpr(mask);
    tdyFormed(", " + keywordCase("FIELD") + "=");
    // The target serves as its own FIELD, so elements where the mask is false keep their values.
    tdyExpr(target);
    tdyFormed(OPT.SPACEPARENS ? " ) " : ")");
}

// Must agree with the cases of writeVectorEntry. XSTRIP, XEXTNS and XBGNTR are accepted although
// nothing is written for them there.
bool isVectorEntry(int op) {
    switch (op) {
        case XBGNVB: case XENDVB: case XBGNSB: case XENDSB: case XDOINT: case XENDOI: case XALLOC: case XFREE:
        case XVLSTR_OP: case XVLEND_OP: case XPACK: case XUNPCK: case XIDTFY: case XSTRIP: case XEXTNS:
        case XBGNTR: case XENDTR:
            return true;
        default: return false;
    }
}

// True means that statement text stands in the buffer for the caller to put out; false means there
// is nothing left to write for the entry.
bool writeVectorEntry(int e, int op, int p1, int p2, int p3, int cd, int& cursor) {
    Trace trace{"TDYVEC"};
    switch (op) {
        case XBGNVB: return beginBlock(e, p1, p3, cursor);
        case XENDVB: endBlock(e, p1); return false;
        case XBGNSB: beginStripBlock(p1, p2, p3); return false;
        case XENDSB: return endStripBlock();
        case XDOINT: {
            const int start = sotbCopyOfExpr(p3);
            const int end = sotbCopyOfExpr(cd);
            const bool extension = xilSlot(cursor) && XIL.OPR[cursor] == XEXTNS;
            // The step comes from an XEXTNS entry right behind, or is 1 without one. The cursor is
            // not moved, as XEXTNS writes nothing when its own turn comes.
            const int inc = extension ? sotbCopyOfExpr(XIL.P1[cursor]) : sotbToken(NCONST, ECINT(1));
            int label = p1;
            TDYDOS(0, 0, label, p2, start, end, inc);
            return false;
        }
        case XENDOI:
            loopEnd(p1 > 0 ? p1 : -1);
            return true;
        case XALLOC:
            if (VWW.EC) {
                static Str s;
                VWW.VLTEXT = sotbString(p3, s) ? textOf(s) : std::string();
            }
            if (VWW.ALLOCATE) {
                int first = p1, last = p2;
                TDYALX(first, last);
            }
            return false;
        case XFREE: return freeTemporaries(p1, p2);
        case XVLSTR_OP: case XVLEND_OP: lengthMarker(e, op, p1, p2, p3); return false;
        case XPACK: TDYPCK(p1, p2, p3); return true;
        case XUNPCK: TDYUPK(p1, p2, p3); return true;
        case XIDTFY: TDYOID(e); return true;
        case XENDTR:
            // With -ec a loop whose block opened no level has nothing to close.
            if (p2 != 2 && !(VWW.EC && p1 > 0 && p1 != VWW.CURLOOP)) {
                // TDYETB works on copies, of which only the allocation flag and the depth are
                // taken back; the caller's cursor stays where it is.
                int a1 = 0, a2 = 0, allocated = VWW.ALLOCATED ? 1 : 0, depth = VWW.DEPTH, endop = p1, entry = e,
                    next = cursor;
                TDYETB(a1, a2, allocated, depth, endop, entry, next);
                VWW.ALLOCATED = allocated != 0;
                VWW.DEPTH = depth;
            }
            // An XENDTR with p2 = 1 does not close a region, just as regionEnd does not count it,
            // so the current loop is kept.
            if (VWW.DEPTH <= 0 && p2 != 1) VWW.CURLOOP = 0;
            return false;
        default: return false;  // XSTRIP, XEXTNS and XBGNTR are read with their neighbours
    }
}

}  // namespace zolt
