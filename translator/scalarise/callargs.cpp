/*
 * Takes array syntax out of DO bounds, FORALL headers and the argument lists of calls. Such a part
 * is evaluated into a variable by code in front of the statement, which then names the variable.
 * The whole is enclosed between XBGNTR and XENDTR entries, the first set before other code is made
 * so that the code falls behind it. ASCALL splits an argument list and, for Fortran 77 output,
 * sends array-valued arguments through ASACRG, which uses ASIRID for a first element and ASIXSB to
 * hold subscripts steady. A DO, FORALL or CALL that cannot be done keeps its written form and the
 * give-up flag is cleared.
 */
#include "scalarise/callargs.h"

#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/f4lstk.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/sotb.h"
#include "expr/typexp.h"
#include "parser/stmtexpr.h"
#include "scalarise/asblok.h"
#include "scalarise/exprwork.h"
#include "scalarise/ascf8x.h"
#include "scalarise/funcref.h"
#include "scalarise/iolist90.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

// A keyword argument is the keyword token, the tokens of its value, then this closing token.
constexpr int TK_KEYWORD_END = 800;
// Counts as an opener beside NLPRN in the depth scans; NRPRN closes both.
constexpr int SUBSTRING_OPEN = 198;
constexpr int TK_PACK = 730;


int oneTokenSotb(int sym) {
    int tok[3] = {0, NIDENT, NEOL}, pnt[3] = {0, sym, 0};
    int n = 1;
    return ESOTEXT(n, tok, pnt);
}

// The SOTB string ID as an expression; 0 when empty.
int sotbExpression(int id) {
    if (id <= 0) return 0;
    static TokenString s;
    int n = 0;
    SOTGET(id, s.tok, s.pnt, n);
    if (n < 1 || n > XWORK) return 0;
    s.n = n;
    return s.store();
}

// A variable for the SOTB string ID when it holds array syntax: the
// variable's SOTB string, ID when nothing changed, 0 on failure.
int scalarPart(int id, int E) {
    const int expr = sotbExpression(id);
    if (expr == 0) return id;
    bool failed = false;
    // A positive result is the variable that holds the value, computed in front of E; otherwise
    // the expression can stay and ID is given back.
    const int v = ASXPRN(E, expr, failed);
    if (failed || RUN.GIVEUP) return 0;
    return v > 0 ? oneTokenSotb(v) : id;
}

// The entry that closes the construct opened at E: OPEN openers nest,
// CLOSE closes.
int closingEntry(int E, bool forall) {
    int depth = 0;
    for (int e = XIL.NXT[E], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) return 0;
        // These four openers share XENDDO as their end, so each must count, or an inner loop's end
        // would be taken for the outer one's.
        const bool opens = forall ? op == XFORAL : (op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR);
        const bool closes = forall ? op == XE4ALL : op == XENDDO;
        if (opens) ++depth;
        // The depth is tested before it drops: an inner loop raises it to 1, its end finds 1 and
        // lowers it to 0, and the next end finds 0 and is the one sought.
        if (closes && depth-- == 0) return e;
    }
    return 0;
}

// Recognises only the constant table's own entry for 1; another way of writing 1 merely keeps the
// division in tripCount.
bool isConstantOne(int id) {
    int n = 0, tok[XWORK + 2], pnt[XWORK + 2];
    SOTGET(id, tok, pnt, n);
    return n == 1 && tok[1] == NCONST && pnt[1] == CT_INT_ONE;
}

// (END - STR + INC) / INC, without the division for a unit increment.
int tripCount(int str, int end, int inc) {
    static TokenString s, x;
    s.n = 0;
    bool ok = true;
    // Builds the postfix string end str - inc +, where -1 and -2 stand for the operators and the
    // other values are SOTB ids. Bounds 1 and 10 with step 3 give (10 - 1 + 3) / 3 = 4, for 1, 4,
    // 7 and 10; step 1 gives 10 without a division.
    for (const int part : {end, str, -1, inc, -2}) {
        if (part == -1) ok = ok && s.put(NMINUS, 0);
        else if (part == -2) ok = ok && s.put(NPLUS, 0);
        else {
            int n = 0;
            SOTGET(part, x.tok, x.pnt, n);
            x.n = n;
            ok = ok && n > 0 && s.append(x);
        }
    }
    if (!isConstantOne(inc)) {
        int n = 0;
        SOTGET(inc, x.tok, x.pnt, n);
        x.n = n;
        ok = ok && n > 0 && s.append(x) && s.put(NDIVID, 0);
    }
    // A loop of another type counts its trips in INTEGER, as the parser has it.
    if (ok && TYPEXP(s.n, s.tok, s.pnt) != TINT) ok = s.put(NINTF, 0);
    if (!ok) return 0;
    s.end();
    int n = s.n;
    return ESOTEXT(n, s.tok, s.pnt);
}

}  // namespace

// Takes array syntax out of the bounds of the DO at E. New bounds are collected first and written
// to the DO table only once the trip count and the loop's end are known too, so a refusal leaves
// the table untouched. A loop whose bounds need no change still gets its enclosing entries and
// loses its marks.
bool ASSCDO(int E) {
    Trace trace{"ASSCDO"};
    if (!xilSlot(E) || XIL.OPR[E] != XDO || !doSlot(XIL.P1[E])) return false;
    const int L = XIL.P1[E];
    int begin = 0;
    XILBEF(E, XBGNTR, 0, 0, 0, 0, begin);
    if (!xilSlot(begin)) return false;
    const int cols[3] = {STR, END, INC};
    int old[3] = {}, now[3] = {};
    bool changed = false, failed = false;
    for (int k = 0; k < 3 && !failed; ++k) {
        old[k] = now[k] = DO(cols[k], L);
        if (old[k] <= 0) continue;
        const int part = scalarPart(old[k], E);
        if (part == 0) {
            failed = true;
            break;
        }
        now[k] = part;
        changed = changed || part != old[k];
    }
    const int close = failed ? 0 : closingEntry(E, false);
    int trip = 0;
    if (!failed && changed) {
        trip = tripCount(now[0], now[1], now[2]);
        failed = trip == 0;
    }
    if (failed || close == 0) {
        // Everything placed in front of the DO goes; the loop stays as written.
        if (xilSlot(XIL.LST[E]) && XIL.LST[E] != begin) XILDLR(XIL.NXT[begin], XIL.LST[E]);
        XILDEL(begin);
        asMessage(MSG_T, 50, 0);
        // The failure concerns this loop alone, so the flag raised by the attempt is cleared and
        // the unit goes on.
        RUN.GIVEUP = false;
        return false;
    }
    for (int k = 0; k < 3; ++k) DO(cols[k], L) = now[k];
    // Both count fields must follow the new bounds; when no bound changed, the stored count still
    // fits.
    if (changed) DO(VL, L) = DO(DO_COUNT0, L) = trip;
    int end = 0;
    XILINS(close, XENDTR, 0, 0, 0, 0, end);
    clearBit(DO(DOBIT4, L), DOBIT4_ARRAY_SYNTAX);
    clearBit(XIL.BITS2[E], BITS2_ARRAY_SYNTAX);
    RUN.UNITCHG = true;
    return true;
}

// Does for the triplets and mask of a FORALL what ASSCDO does for bounds, but gives false when
// nothing needs a change. P1 is the offset in front of the triplets and P2 their number. New
// triplets are appended to F4LSTK: with P1 = 4, two triplets and a count of 10, entries 5 and 6
// are read, 11 and 12 written, P1 becomes 10 and the count 12.
bool ASSCFA(int E) {
    Trace trace{"ASSCFA"};
    if (!xilSlot(E) || XIL.OPR[E] != XFORAL) return false;
    const int before = XIL.P1[E], triplets = XIL.P2[E], count = F4LSTK.count;
    if (triplets < 1 || before < 0 || before + triplets > count) return false;
    if (count + triplets >= F4LSTK_MAX + 1) {
        MESOUT(MSG_F, 11, "F4LSTK", -1);
        return false;
    }
    int begin = 0;
    XILBEF(E, XBGNTR, 0, 0, 0, 0, begin);
    if (!xilSlot(begin)) return false;
    bool changed = false, failed = false;
    int parts[F4LSTK_MAX + 1][3] = {};
    for (int i = 1; i <= triplets && !failed; ++i) {
        const int old[3] = {F4LSTK.lower[before + i], F4LSTK.upper[before + i], F4LSTK.stride[before + i]};
        for (int k = 0; k < 3 && !failed; ++k) {
            const int part = old[k] > 0 ? scalarPart(old[k], E) : old[k];
            failed = part == 0;
            parts[i][k] = part;
            changed = changed || part != old[k];
        }
    }
    int mask = 0;
    if (!failed && XIL.P3[E] > 0) {
        const int v = ASXPRN(E, XIL.P3[E], failed);
        if (v > 0 && !failed) {
            mask = oneToken(NIDENT, v);
            changed = true;
        }
    }
    // The end is searched only when something changed, so an unchanged header takes the same undo
    // path as a failed one.
    const int close = failed || !changed ? 0 : closingEntry(E, true);
    if (close == 0) {
        // The header stays as written, with nothing placed in front of it.
        if (xilSlot(XIL.LST[E]) && XIL.LST[E] != begin) XILDLR(XIL.NXT[begin], XIL.LST[E]);
        XILDEL(begin);
        RUN.GIVEUP = false;
        return false;
    }
    for (int i = 1; i <= triplets; ++i) {
        F4LSTK.index[count + i] = F4LSTK.index[before + i];
        F4LSTK.lower[count + i] = parts[i][0];
        F4LSTK.upper[count + i] = parts[i][1];
        F4LSTK.stride[count + i] = parts[i][2];
    }
    XIL.P1[E] = count;
    F4LSTK.count = count + triplets;
    if (mask != 0) {
        XIL.P3[E] = mask;
        int start = 0, len = 0;
        EXPGET(mask, start, len);
        // The new mask is a single name token, so its PNT entry is the variable's symbol, which
        // must be LOGICAL to serve as a mask.
        SYM.Ty[EXPTAB.PNT[start]] = TLOGIC;
    }
    int end = 0;
    XILINS(close, XENDTR, 0, 0, 0, 0, end);
    RUN.UNITCHG = true;
    return true;
}

namespace {

bool symbolSlot(int s) { return s >= 1 && s <= SYM_LAST; }

// The value of a constant extent; false when it is not a known constant.
bool extentValue(int extent, int& value) {
    static TokenString x;
    x.n = 0;
    x.full = false;
    return x.appendSotb(extent) && x.n == 1 && x.tok[1] == NCONST && UTISIC(1, x.tok, x.pnt, value);
}

// An array-valued argument ARG of a call at E as Fortran 77 passes it:
// one block in array element order by its first element; a section of
// a variable through a temporary copied in and back; any other value
// through a temporary copied in. PASSED: the argument's expression.
bool arrayArgument(TokenString& arg, int E, int& PASSED) {
    const int kind = ASXTYP(arg.n, arg.tok, arg.pnt);
    // Kind 0 gives mode 0, kind 3 gives mode 3 with a copy in only, and other kinds give mode 1
    // with copies in and back.
    const int mode = kind == 0 ? 0 : kind == 3 ? 3 : 1;
    RUN.GIVEUP = false;
    return ASACRG(mode, arg.n, arg.tok, arg.pnt, PASSED, 0, 0, E, kind == 3 ? 1 : 0) && !RUN.GIVEUP;
}

}  // namespace

// Replaces by the constant 1 each BS1INF90 variable in ID that no DO of the current nest chain
// runs over. If J1 and J2 both carry the bit and only J1 has a loop, A(J1,J2) becomes A(J1,1).
// Gives ID itself when nothing is replaced.
int ASIRID(int ID) {
    static TokenString s;
    if (!s.load(ID)) return ID;
    bool changed = false;
    for (int k = 1; k <= s.n; ++k) {
        const int v = s.pnt[k];
        if (s.tok[k] != NIDENT || !symbolSlot(v) || !symBit(1, v, BS1INF90)) continue;
        bool indexesLoop = false;
        for (int c = 1; c <= NEST.CHNCNT && c <= CHNXDO_MAX && !indexesLoop; ++c) {
            const int d = NEST.CHNXDO[c];
            indexesLoop = xilSlot(d) && doSlot(XIL.P1[d]) && DO(INDX, XIL.P1[d]) == v;
        }
        if (indexesLoop) continue;
        s.tok[k] = NCONST;
        s.pnt[k] = CT_INT_ONE;
        changed = true;
    }
    return changed ? s.store() : ID;
}

bool ASIXSB(int LEN, const int* TOK, const int* PNT, int POSITION, TokenString& OUT) {
    OUT.n = 0;
    OUT.full = false;
    if (LEN < 1) return false;
    int k = 1;
    if (LEN >= 3 && TOK[1] == NIDENT && TOK[2] == NLPRN) {
        OUT.put(TOK[1], PNT[1]);
        OUT.put(TOK[2], PNT[2]);
        k = 3;
        static TokenString item;
        bool open = true;
        while (open && k <= LEN) {
            // One item: up to NCOLON, NCOMMA or NRPRN at depth 0.
            int depth = 0, last = k;
            for (; last <= LEN; ++last) {
                const int t = TOK[last];
                if (depth == 0 && (t == NCOLON || t == NCOMMA || t == NRPRN)) break;
                if (t == NLPRN || t == SUBSTRING_OPEN) ++depth;
                else if (t == NRPRN) --depth;
            }
            if (last > LEN) return false;
            item.n = 0;
            bool named = false;
            for (int i = k; i < last; ++i) {
                item.put(TOK[i], PNT[i]);
                named = named || TOK[i] == NIDENT;
            }
            if (named) {
                const int v = GETNID(-TINT);
                const int value = item.store();
                if (v < 1 || value == 0 || genBefore(POSITION, XASSGN, oneToken(NIDENT, v), value) == 0) return false;
                item.n = 0;
                item.put(NIDENT, v);
            }
            if (!OUT.append(item) || !OUT.put(TOK[last], PNT[last])) return false;
            open = TOK[last] != NRPRN;
            k = last + 1;
        }
    }
    for (; k <= LEN; ++k)
        if (!OUT.put(TOK[k], PNT[k])) return false;
    return !OUT.full;
}

// Gives in RESULT what the call passes in place of an array-valued argument. MODE 0 passes the
// first element; other modes pass a rank-one temporary, which needs constant extents. KIND 0
// copies the values in before CALLPOS and back after it, 1 only in, 2 only back. Modes 1 and 2
// hold the subscripts steady first, since both copies use them.
bool ASACRG(int MODE, int LEN, const int* TOK, const int* PNT, int& RESULT, int ALLOC, int DEALLOC, int CALLPOS,
            int KIND) {
    Trace trace{"ASACRG"};
    (void)ALLOC;
    (void)DEALLOC;
    RESULT = 0;
    static TokenString a, frozen, s;
    a.n = 0;
    for (int k = 1; k <= LEN; ++k) a.put(TOK[k], PNT[k]);
    a.end();
    if (a.full || LEN < 1) return false;
    if (MODE == 0) {
        static TokenString c;
        c = a;
        const int element = elementOfTokens(c.tok, c.pnt, c.n);
        if (element <= 0 || RUN.GIVEUP) return false;
        // No generated loop encloses the call: every index variable is 1.
        const int loops = NEST.CHNCNT;
        // With the count at 0, ASIRID finds no enclosing loop and replaces the index variables;
        // the count is put back for the code that follows.
        NEST.CHNCNT = 0;
        RESULT = ASIRID(element);
        NEST.CHNCNT = loops;
        return true;
    }
    const int H = shapeOfString(a);
    const int R = shapeRank(H);
    if (H < 1 || R < 1) return false;
    int extents[SHAPE_RANK_MAX + 1] = {};
    long long size = 1;
    for (int d = 1; d <= R; ++d) {
        if (!extentValue(SHP.SHXTNT[H][d], extents[d]) || extents[d] < 0) {
            cannotSize();
            return false;
        }
        size *= extents[d];
        // Tested after each product: size is at most 1000000000 before it meets a factor that fits
        // an int, so the long long cannot overflow.
        if (size > 1000000000LL) {
            cannotSize();
            return false;
        }
    }
    const int type = TYPEXP(a.n, a.tok, a.pnt);
    if (type < 1 || type == TDERIV) return false;
    const int T = GETNID(-type);
    if (T < 1 || !temporaryLength(T, a)) return false;
    int pdim[SHAPE_RANK_MAX + 1] = {};
    // A zero-sized argument still gets a temporary of one element, while the section below stays
    // T(1:0).
    pdim[1] = ECINT(size < 1 ? 1 : static_cast<int>(size));
    if (!declareArray(T, 1, pdim)) return false;
    if (MODE == 1 || MODE == 2) {
        if (!ASIXSB(a.n, a.tok, a.pnt, CALLPOS, frozen)) return false;
    } else {
        frozen = a;
    }
    // T(1:size), the whole temporary.
    static TokenString whole;
    whole.n = 0;
    whole.put(NIDENT, T);
    whole.put(NLPRN, 0);
    whole.put(NCONST, CT_INT_ONE);
    whole.put(NCOLON, 0);
    whole.put(NCONST, ECINT(static_cast<int>(size)));
    whole.put(NRPRN, 0);
    const int target = whole.store();
    // Extents 3 and 4 give T(1:12) = PACK(arg, .TRUE.), which lays the elements out in array
    // element order; the copy back is arg = RESHAPE(T(1:12), (/3, 4/)). Rank one needs no RESHAPE.
    if (KIND != 2) {
        s = frozen;
        if (!s.put(NCONST, CT_TRUE) || !s.put(TK_PACK, 2)) return false;
        const int e = genBefore(CALLPOS, XVASGN, target, s.store());
        if (e == 0) return false;
        setBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
    }
    if (KIND != 1) {
        s = whole;
        if (R > 1) {
            for (int d = 1; d <= R; ++d) s.put(NCONST, ECINT(extents[d]));
            if (!s.put(TK_ARRCONS, R) || !s.put(FORM_RESHAPE, 2)) return false;
        }
        int e = 0;
        XILINS(CALLPOS, XVASGN, frozen.store(), s.store(), 0, 0, e);
        if (!xilSlot(e)) return false;
        setBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
    }
    RESULT = oneToken(NIDENT, T);
    return !a.full && !frozen.full && !s.full;
}

// Rebuilds the argument list LIST for the statement at E and gives its expression, or 0 when
// nothing changed or an argument was refused. Arguments are cut at top-level commas, kept as
// stored expressions in pieces and joined at the end. CALL S(SUM(A), B) with a scalar SUM(A)
// becomes V = SUM(A) in front of E and the list V, B.
int ASCALL(int BEFORE, int AFTER, int E, int LIST, int FN) {
    Trace trace{"ASCALL"};
    (void)BEFORE;
    (void)AFTER;
    (void)FN;
    static TokenString list, arg, out;
    if (!xilSlot(E) || !list.load(LIST) || list.n < 1) return 0;
    static int pieces[ASCALL_ARGS_MAX + 2], made[ASCALL_ARGS_MAX + 2];
    int count = 0, madeCount = 0;
    // On a refusal the assignments already made go again.
    const auto refuse = [&]() {
        for (int i = 1; i <= madeCount; ++i) XILDEL(made[i]);
        return 0;
    };
    bool changed = false;
    int k = 1;
    while (k <= list.n) {
        // One argument: up to the NCOMMA at depth 0.
        int depth = 0, last = k;
        for (; last <= list.n; ++last) {
            const int t = list.tok[last];
            if (t == NCOMMA && depth == 0) break;
            if (t == NLPRN || t == SUBSTRING_OPEN) ++depth;
            else if (t == NRPRN) --depth;
        }
        const int first = k;
        k = last + 1;
        --last;
        if (last < first) continue;
        if (count >= ASCALL_ARGS_MAX) {
            asMesout(MSG_T, 41, "ASCALL", -1);
            return refuse();
        }
        arg.n = 0;
        for (int i = first; i <= last; ++i) arg.put(list.tok[i], list.pnt[i]);
        if (!ASANYS(arg.tok, arg.pnt, arg.n)) {
            pieces[++count] = arg.store();
            continue;
        }
        // A keyword argument: the keyword set aside, the value taken.
        const bool keyword = arg.n >= 3 && arg.tok[arg.n] == TK_KEYWORD_END;
        // The value lies between the keyword and the closing token: with first = 1 and last = 5 it
        // is tokens 2 to 4.
        int vfirst = first, vlast = last;
        if (keyword) {
            ++vfirst;
            --vlast;
        }
        arg.n = 0;
        for (int i = vfirst; i <= vlast; ++i) arg.put(list.tok[i], list.pnt[i]);
        arg.end();
        int rank = 0;
        // The argument's own rank is not known before ASCF8X, so index variables are made ready
        // for the largest rank in the shape table, capped at AS_INDEX_MAX.
        for (int h = 1; h <= SHP.count && h <= SHAPE_MAX; ++h) rank = rank > SHP.SHRANK[h] ? rank : SHP.SHRANK[h];
        if (!needIndexVariables(rank < AS_INDEX_MAX ? rank : AS_INDEX_MAX)) return refuse();
        int H = 0, status = 0;
        ASCF8X(arg.tok, arg.pnt, arg.n, 0, H, status);
        if (status == SHAPE_ERROR || status == SHAPE_FAILED || RUN.GIVEUP) return refuse();
        if (H != 0) {
            // Array-valued actual arguments stay as written, but for
            // Fortran 77 output, which passes a user routine their first
            // element or a temporary holding their elements.
            const int before = XIL.LST[E], after = XIL.NXT[E];
            int passed = 0;
            const bool intrinsic = symbolSlot(FN) && symBit(1, FN, BS1INTRN);
            if (!f77Output() || intrinsic || !arrayArgument(arg, E, passed)) {
                if (!RUN.GIVEUP) asMessage(MSG_T, 49, 0);
                return refuse();
            }
            // before and after were the neighbours of E ahead of the insertion, so these two walks
            // meet just the new entries and record them for refuse.
            for (int e = XIL.NXT[before]; e != E && xilSlot(e) && madeCount <= ASCALL_ARGS_MAX; e = XIL.NXT[e])
                made[++madeCount] = e;
            for (int e = XIL.NXT[E]; e != after && xilSlot(e) && madeCount <= ASCALL_ARGS_MAX; e = XIL.NXT[e])
                made[++madeCount] = e;
            out.n = 0;
            if (keyword) out.put(list.tok[first], list.pnt[first]);
            if (!arg.load(passed) || !out.append(arg)) return refuse();
            if (keyword) out.put(list.tok[last], list.pnt[last]);
            pieces[++count] = out.store();
            changed = true;
            continue;
        }
        const int type = TYPEXP(arg.n, arg.tok, arg.pnt);
        if (type < 1 || type == TDERIV) return refuse();
        const int v = GETNID(-type);
        if (v < 1) return refuse();
        if (type == TCHAR || type == TNCHAR) {
            const int length = UTCHRLEN(arg.tok, arg.pnt, arg.n);
            if (length >= 0) SYM.Dlen[v] = ECINT(length);
        }
        const int value = arg.store();
        const int assignment = genBefore(E, XVASGN, oneToken(NIDENT, v), value);
        if (assignment == 0) return refuse();
        setBit(XIL.BITS2[assignment], BITS2_ARRAY_SYNTAX);
        made[++madeCount] = assignment;
        out.n = 0;
        if (keyword) out.put(list.tok[first], list.pnt[first]);
        out.put(NIDENT, v);
        if (keyword) out.put(list.tok[last + 0], list.pnt[last + 0]);
        pieces[++count] = out.store();
        changed = true;
    }
    if (!changed) return 0;
    out.n = 0;
    for (int i = 1; i <= count; ++i) {
        if (!arg.load(pieces[i]) || !out.append(arg) || (i < count && !out.put(NCOMMA, 0))) {
            workStringFull("ASCALL");
            return refuse();
        }
    }
    return out.store();
}

// Handles the marked XCALL at E, whose P1 is the routine and P2 the argument list. The enclosing
// entries go next to E first, so that code later put directly before or after E falls between
// them. Gives the slot of the opening entry, or 0 when the call is left alone.
int ASCALL(int E) {
    if (!xilSlot(E) || XIL.OPR[E] != XCALL || !arraySyntaxMark(E)) return 0;
    int begin = 0, end = 0;
    XILBEF(E, XBGNTR, 0, 0, 0, 0, begin);
    XILINS(E, XENDTR, 0, 0, 0, 0, end);
    if (!xilSlot(begin) || !xilSlot(end)) return 0;
    const int list = ASCALL(0, 0, E, XIL.P2[E], XIL.P1[E]);
    if (list <= 0) {
        // The call stays as written, and marked: Fortran 77 output still
        // sees its array syntax. The rest of the unit goes on.
        XILDEL(begin);
        XILDEL(end);
        RUN.GIVEUP = false;
        return 0;
    }
    XIL.P2[E] = list;
    clearBit(XIL.BITS2[E], BITS2_ARRAY_SYNTAX);
    RUN.UNITCHG = true;
    return begin;
}

}  // namespace zolt
