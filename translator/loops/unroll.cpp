/*
 * Replaces a DO loop by copies of its body, each with the index advanced by a further increment.
 * UNROLL first checks the body and lets UNCSEI choose between refusal, straight copies of every
 * iteration, and a main loop with or without a remainder part. UNCULP then writes the remainder
 * and UNUNLP the frame of the main loop, which UNROLL fills before it deletes the given loop.
 * These steps share the words of UNR, above all the insertion point, so their order is fixed.
 * Copies are relabelled first, then given their own loop entries, and only then have the index
 * replaced.
 */
#include "loops/unroll.h"

#include <cstdint>
#include <vector>

#include "core/flowwords.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/pickedlabels.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/scratch.h"
#include "core/sotbtab.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "flow/labels.h"
#include "loops/lixaft.h"
#include "loops/looppass.h"
#include "parser/iostmt.h"

namespace zolt {

// State shared by one unrolling. UNROLL reads the loop, the factor and the mode flags from here;
// UNCSEI fills in the plan; UNCULP and UNUNLP read the plan and move the insertion point. The
// words cond and openElse carry IF blocks begun by UNCULP over to UNUNLP.
UnrollWords UNR;

void resetUnrollWords() { UNR = UnrollWords{}; }

// The argument keeps its old value when the string is not a single integer constant, so callers
// set it beforehand; UNCSEI starts from 0 and reads 0 as not known.
bool Toks::intConstant(int& value) const {
    if (n() != 1 || tok[1] != NCONST || pnt[1] < 1 || !ctIsInt(pnt[1])) return false;
    value = ctValue(pnt[1]);
    return true;
}

// Works on 1-based buffers closed by NEOL, slot 0 being filler. A string of one token, or one
// above EXPCLN_MAX, stays as it is, and so does one for which EXPCLN returns no tokens.
void Toks::clean() {
    if (n() < 2 || n() > EXPCLN_MAX) return;
    ScratchInts t(EXPCLN_MAX + 2), p(EXPCLN_MAX + 2);
    int len = n();
    t[0] = p[0] = 0;
    for (int k = 1; k <= len; ++k) {
        t[k] = tok[k];
        p[k] = pnt[k];
    }
    t[len + 1] = NEOL;
    p[len + 1] = 0;
    EXPCLN(t.data(), p.data(), len, 0);
    if (len < 1) return;
    tok.assign(t.data(), t.data() + len + 1);
    pnt.assign(p.data(), p.data() + len + 1);
}

// Gives 0 for an empty string, where sotb gives -1. Callers therefore test for an id below 1,
// which covers both.
int Toks::expr() const {
    if (n() < 1) return 0;
    std::vector<std::int32_t> t(tok.begin(), tok.end()), p(pnt.begin(), pnt.end());
    t.push_back(NEOL);
    p.push_back(0);
    return EXPADD(n(), t.data(), p.data());
}

int Toks::sotb() const {
    if (n() < 1) return -1;
    int len = n();
    if (len > EXPCLN_MAX) return -1;
    ScratchInts t(EXPCLN_MAX + 2), p(EXPCLN_MAX + 2);
    t[0] = p[0] = 0;
    for (int k = 1; k <= len; ++k) {
        t[k] = tok[k];
        p[k] = pnt[k];
    }
    t[len + 1] = NEOL;
    p[len + 1] = 0;
    return SOTADD(len, t.data(), p.data());
}

Toks Toks::ofExpr(int id) {
    Toks s;
    int start = 0, len = 0;
    if (id < 1) return s;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) s.add(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]);
    return s;
}

Toks Toks::ofSotb(int id) {
    Toks s;
    // An id outside the table or a length outside 1 to SOTB_MAX yields an empty string instead of
    // a read past the table, so a caller sees a bad id as n() being 0.
    if (id < 1 || id > SOTB.count) return s;
    const int len = SOTB.LEN(id);
    if (len < 1 || len > SOTB_MAX) return s;
    std::vector<int> t(static_cast<std::size_t>(len) + 2, 0), p(static_cast<std::size_t>(len) + 2, 0);
    int n = 0;
    SOTGET(id, t.data(), p.data(), n);
    for (int k = 1; k <= n && k <= len; ++k) s.add(t[k], p[k]);
    return s;
}

namespace {

constexpr int MIDDLE_PHASE = 40;
constexpr int IO_FORMAT_ITEM = 98;  // control-list items: format by position,
constexpr int IO_ITEM_ERR = 2;      // ERR= and END= (labels), FMT= (a label or,
constexpr int IO_ITEM_END = 6;      // negated, an expression)
constexpr int IO_ITEM_FMT = 4;
constexpr int IO_ITEM_EOR = 59;     // EOR= (a label)

bool onList(int e) { return xilSlot(e) && e <= xilCount(); }

}  // namespace

// The sign tells a label from an expression in a format item: item 4 with pointer -57 holds
// expression 57, while pointer 57 there is a label and gives 0. Other items hold the expression as
// a positive id. A result of 0 means there is nothing to replace.
int controlItemExpr(int item, int pointer) {
    if (item == IO_ITEM_ERR || item == IO_ITEM_END) return 0;
    if (item == IO_ITEM_FMT || item == IO_FORMAT_ITEM) return pointer < 0 ? -pointer : 0;
    return pointer > 0 ? pointer : 0;
}

// A view into the expression table, not a copy, and 0-based, unlike Toks. The users here finish
// reading it before they add an expression. An absent or empty expression gives n of 0, so loops
// over it simply do not run.
Held heldExpr(int id) {
    if (id < 1) return {};
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1) return {};
    return {&EXPTAB.TOK[start], &EXPTAB.PNT[start], len};
}

namespace {

bool opensLoop(int op) { return op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR; }

// Statements whose every expression the replacement reaches.
bool copyable(int op) {
    // bodyCopyable refuses the whole loop on the first statement this switch does not list. A kind
    // may be added only when UNXPRR replaces the variable in each expression it holds, or copies
    // would keep the old index.
    switch (op) {
        case XASSGN: case XVASGN: case XIFGO: case XGOTO: case XLABEL: case XTHEN: case XELSE:
        case XELSIF: case XENDIF: case XDO: case XENDDO: case XCALL: case XPRINT: case XWRITE:
        case XREAD: case XNOOP: case XCYCLE: case XLEAVE: case XRETRN: case XSTOP: case XFORMT:
        case XDATA: case XCMMNT: case XBGNTR: case XENDTR:
            return true;
        default:
            return false;
    }
}

// The line words of entry from on entry e (its sequence kept).
void takeLine(int e, int from) {
    // The test of both entries lets callers pass the 0 of a failed insertion without checking it
    // first.
    if (!onList(e) || !onList(from)) return;
    XIL.LINSEQ[e] = packWide(SEQ(e), LIN(from));
    XIL.FLLN[e] = XIL.FLLN[from];
}

int insertAfter(int a, int op, int p1, int p2 = 0, int p3 = 0) {
    int n = 0;
    XILINS(a, op, p1, p2, p3, 0, n);
    return onList(n) ? n : 0;
}

int insertBefore(int b, int op, int p1, int p2 = 0, int p3 = 0) {
    int n = 0;
    XILBEF(b, op, p1, p2, p3, 0, n);
    return onList(n) ? n : 0;
}

// An assignment var = value (an expression id) after entry a.
int assignAfter(int a, int var, int value) {
    const int lhs = Toks{}.add(NIDENT, var).expr();
    if (lhs < 1 || value < 1) return 0;
    return insertAfter(a, XASSGN, lhs, value);
}

// The tokens of string id stand from id + 1 onwards, so id + len must not pass the end of the
// table.
Held heldSotb(int id) {
    if (id < 1 || id > SOTB.count) return {};
    const int len = SOTB.LEN(id);
    if (len < 1 || len > SOTB_MAX || id + len > SOTB.count) return {};
    return {&SOTB.TOK[id + 1], &SOTB.PNT[id + 1], len};
}

// True when some NIDENT of the string names the symbol.
bool mentions(const Held& s, int sym) {
    for (int k = 0; k < s.n; ++k)
        if (s.tok[k] == NIDENT && s.pnt[k] == sym) return true;
    return false;
}

// Symbols of a string.
void identifiersOf(const Held& s, std::vector<int>& out) {
    for (int k = 0; k < s.n; ++k)
        if (s.tok[k] == NIDENT) out.push_back(s.pnt[k]);
}

// Every expression id an entry holds, with the control list of an I/O
// statement expanded into its items.
void expressionsOf(int e, std::vector<int>& out) {
    int x[5] = {};
    UTGEXP(e, x[0], x[1], x[2], x[3], x[4]);
    // UTGEXP may report an id negated, the form used for a format expression; the sign is dropped
    // because only the expression itself is wanted here.
    for (int v : x)
        if (v != 0) out.push_back(v < 0 ? -v : v);
    const int op = XIL.OPR[e];
    if (op == XELSIF && XIL.P1[e] > 0) out.push_back(XIL.P1[e]);
    if (op == XARTHF && XIL.P1[e] > 0) out.push_back(XIL.P1[e]);
    int control = 0;
    if (op == XWRITE && XIL.P2[e] > 0) control = XIL.P2[e];
    // A READ holds its control list as the list's id plus 9000000, which tells it from a plain
    // format reference. A WRITE holds the bare id, so the two are decoded apart.
    if (op == XREAD && XIL.P2[e] > 9000000) control = XIL.P2[e] - 9000000;
    if (control > 0) {
        const Held c = heldExpr(control);
        for (int k = 0; k < c.n; ++k) {
            const int v = controlItemExpr(c.tok[k], c.pnt[k]);
            if (v > 0) out.push_back(v);
        }
    }
}

bool hasAlternateReturn(int e) {
    if (XIL.OPR[e] != XCALL || XIL.P2[e] < 1) return false;
    const Held a = heldExpr(XIL.P2[e]);
    for (int k = 0; k < a.n; ++k)
        if (a.tok[k] == TK_ALTRET) return true;
    return false;
}

// The body of the loop can be copied with its index replaced, and the
// bounds keep their values while the body runs: every statement of a kind
// the replacement reaches, no named construct, no label that a statement
// the relabelling does not reach may use, no inner loop sharing its entry
// under complete unrolling, and no variable of the bounds set in the body.
bool bodyCopyable(int L) {
    const int xdo = DO(XST, L), xed = DO(XED, L), index = DO(INDX, L);
    if (!onList(xdo) || !onList(xed) || XIL.OPR[xdo] != XDO || XIL.OPR[xed] != XENDDO) return false;
    // Collects the names used by start, end, increment and trip count. With constant bounds, as in
    // DO I = 1, 10, the list stays empty and calls in the body are accepted; with DO I = 1, N a
    // call refuses the loop, as it might change N.
    std::vector<int> boundVars;
    for (int s : {DO(STR, L), DO(END, L), DO(INC, L), DO(VL, L)}) {
        if (s < 1) return false;
        identifiersOf(heldSotb(s), boundVars);
    }
    bool labels = false, calls = false, io = false;
    // The step count ends the walk if the chain never reaches the XENDDO, and the loop is then
    // refused.
    for (int e = XIL.NXT[xdo], steps = 0; e != xed; e = XIL.NXT[e], ++steps) {
        if (!onList(e) || steps > XILT_MAX) return false;
        const int op = XIL.OPR[e];
        if (!copyable(op)) return false;
        if (op == XTHEN && XIL.P3[e] != 0) return false;
        if (op == XDO) {
            // With UNCOMP set the copies do not go through UNDOFX, so copies of an inner DO would
            // share one table entry, and replacing the index in its bounds for one copy would
            // change them for the others.
            const int inner = XIL.P1[e];
            if (!doSlot(inner) || DO(DO_CNAME, inner) != 0 || UNR.UNCOMP) return false;
        }
        if (op == XLABEL) labels = true;
        if (op == XCALL || op == XRETRN || op == XSTOP) calls = true;
        if (op == XREAD || op == XWRITE || op == XPRINT) io = true;
        if (hasAlternateReturn(e)) return false;
        std::vector<int> exprs;
        expressionsOf(e, exprs);
        for (int x : exprs) {
            const Held t = heldExpr(x);
            for (int k = 0; k < t.n; ++k) {
                if (t.tok[k] == TK_FUNCREF) calls = true;
            }
        }
        // A variable of the bounds assigned in the body.
        if ((op == XASSGN || op == XVASGN) && XIL.P1[e] > 0) {
            const Held lhs = heldExpr(XIL.P1[e]);
            if (lhs.n < 1 || lhs.tok[0] != NIDENT) return false;
            // An assigned index cannot be replaced: the left side would become an expression such
            // as I + 2.
            if (lhs.pnt[0] == index) return false;
            for (int b : boundVars)
                if (lhs.pnt[0] == b) return false;
        }
        if (op == XREAD && XIL.P3[e] > 0) {
            // A bound variable anywhere in the item list refuses the loop, even when it is only a
            // subscript, because mentions does not tell a target from a use.
            const Held items = heldExpr(XIL.P3[e]);
            for (int b : boundVars)
                if (mentions(items, b)) return false;
        }
    }
    // Labels used by I/O statements are not renumbered.
    if (labels && (io || calls)) return false;
    // A call or function may change what the bounds read.
    if (calls && !boundVars.empty()) return false;
    return true;
}

// Replaces the variable in one SOTB string; the new id, or s itself.
int replaceInSotb(int s, int variable, const int* tok, const int* pnt, int len) {
    if (s < 1 || !sotbNamesSymbol(s, variable)) return s;
    const Toks old = Toks::ofSotb(s);
    Toks t;
    for (int k = 1; k <= old.n(); ++k) {
        if (old.tok[k] == NIDENT && old.pnt[k] == variable) {
            for (int j = 1; j <= len; ++j) t.add(tok[j], pnt[j]);
        } else {
            t.add(old.tok[k], old.pnt[k]);
        }
    }
    t.clean();
    const int id = t.sotb();
    return id > 0 ? id : s;
}

// The control list with the variable replaced in its items; the list
// itself when nothing changed.
int replaceInControl(int control, int variable, const int* tok, const int* pnt, int len) {
    Toks c = Toks::ofExpr(control);
    bool changed = false;
    for (int k = 1; k <= c.n(); ++k) {
        // Labels give 0 here and pass unchanged; only items that hold an expression go through
        // UNREPL.
        const int x = controlItemExpr(c.tok[k], c.pnt[k]);
        if (x < 1) continue;
        int r = 0;
        UNREPL(x, variable, tok, pnt, len, r, true);
        if (r > 0) {
            // The sign of the old pointer is kept, since controlItemExpr reads a format item as an
            // expression only when it is negative.
            c.pnt[k] = c.pnt[k] < 0 ? -r : r;
            changed = true;
        }
    }
    if (!changed) return control;
    const int id = c.expr();
    return id > 0 ? id : control;
}

// The loop of a copied range named by an XENDDO after e.
int closingEnd(int e, int loop, int last) {
    // The search includes the entry last and stops there, so a loop closed outside the copied
    // range gives 0 and UNDOFX leaves its entry alone.
    for (int x = XIL.NXT[e], steps = 0; onList(x) && steps <= XILT_MAX; x = XIL.NXT[x], ++steps) {
        if (XIL.OPR[x] == XENDDO && XIL.P1[x] == loop) return x;
        if (x == last) break;
    }
    return 0;
}

// Copies the loop's body after the insertion point; its ends, or false.
bool copyBody(int xdo, int xed, int& first, int& last) {
    // XILCPY only makes the copy; the caller places it with XILMVB. An empty body gives false,
    // with both ends 0.
    const int bf = XIL.NXT[xdo], bl = XIL.LST[xed];
    first = last = 0;
    if (bf == xed) return false;
    int nf = 0, nl = 0;
    XILCPY(bf, bl, nf, nl);
    if (nl < nf || !xilSlot(nl)) return false;
    for (int e = nf;; e = XIL.NXT[e]) {
        // The copy must not carry over the original's values in these columns; CD is cleared for
        // the IF statements alone.
        XIL.ECRL[e] = 0;
        XIL.CMCHN[e] = 0;
        const int op = XIL.OPR[e];
        if (op == XTHEN || op == XELSE || op == XELSIF || op == XENDIF) XIL.CD[e] = 0;
        if (e == nl) break;
    }
    first = nf;
    last = nl;
    return true;
}

// Moves the first..last range's XENDTR past the statements that follow it
// on the source line of entry at (stopping at another XENDTR).
void widenBracket(int endtr, int line) {
    for (int x = XIL.NXT[endtr], steps = 0; onList(x) && steps <= XILT_MAX; ++steps) {
        if (XIL.OPR[x] == XENDTR || LIN(x) != line) break;
        const int n = XIL.NXT[x];
        XILMOV(endtr, x);
        x = n;
    }
}

// The labels defined in first..last.
std::vector<int> labelsDefined(int first, int last) {
    std::vector<int> out;
    for (int e = first, steps = 0; onList(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        if (XIL.OPR[e] == XLABEL) out.push_back(XIL.P1[e]);
        if (e == last) break;
    }
    return out;
}

// Replaces the index in the copy first..last by base + inc * k (base a
// SOTB id, or the index itself when base is 0).
void replaceIndex(int first, int last, int index, int base, int k) {
    Toks value;
    if (base > 0) {
        value = Toks::ofSotb(base);
    } else {
        value.add(NIDENT, index);
    }
    // Copy k of a loop with increment 3 and k = 2 gets I 3 2 * +, that is I + 6; with increment 1
    // the product is left out and I 2 + is built. An increment of 1 is recognised by its string
    // id, which is 1.
    if (k > 0) {
        if (DO(INC, UNR.UNLOOP) == 1) {
            value.add(NCONST, ECINT(k)).add(NPLUS);
        } else {
            value.append(Toks::ofSotb(DO(INC, UNR.UNLOOP))).add(NCONST, ECINT(k)).add(NTIMES).add(NPLUS);
        }
        value.clean();
    } else if (base == 0) {
        // Copy 0 with no base keeps the index itself, so there is nothing to replace.
        return;
    }
    UNXPRR(first, last, index, value.tok.data(), value.pnt.data(), value.n());
}

// Token string of an integer constant.
Toks constant(int v) { return Toks{}.add(NCONST, ECINT(v)); }

}  // namespace

bool unrollLabelsAvailable(int first, int last, int copies) {
    // Asked before the unit is changed, so that FRESHLB does not run dry halfway through. Each
    // copy needs its own number for each label it defines: 3 labels in 5 copies take 15.
    const int defined = static_cast<int>(labelsDefined(first, last).size());
    bool jumps = false;
    for (int e = first, steps = 0; onList(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        jumps = jumps || XIL.OPR[e] == XCYCLE || XIL.OPR[e] == XLEAVE;
        if (e == last) break;
    }
    const int needed = defined * copies + (jumps ? 2 : 0);
    if (needed == 0) return true;
    if (PLB.LABBLK < 1) return false;
    const int next = FLW.GENLAB + 1;
    // The next generated label must lie in the picked block, and the whole run must end within
    // both that block and LABEL_LAST.
    if (next < PLB.LABBLK) return false;
    return next + needed <= PLB.LABBLK + PICKED_LABELS && next + needed <= LABEL_LAST;
}

void UNREPL(int expr, int variable, const int* tok, const int* pnt, int len, int& result, bool flag) {
    // A result of 0 means the expression stays as it is, either because it does not name the
    // variable or because there is nothing to put in its place; callers then keep the old id.
    result = 0;
    if (expr < 1 || len < 1) return;
    // Most expressions of the body do not name the variable: looked at in
    // place before a copy is made.
    const Held held = heldExpr(expr);
    const int n = held.n;
    int named = 0;
    for (int k = 0; k < n; ++k) named += held.tok[k] == NIDENT && held.pnt[k] == variable;
    if (named == 0) return;
    // Both strings are made at their full size at once.
    Toks old;
    old.tok.reserve(static_cast<std::size_t>(n) + 1);
    old.pnt.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k < n; ++k) old.add(held.tok[k], held.pnt[k]);
    // In reverse Polish a subscript or argument that is the variable alone
    // stands between "(" or "," and ")" or ",".
    bool inner = false;
    Toks t;
    // Each occurrence gives way to len tokens, and slot 0 takes one more. For 5 tokens with 2
    // occurrences and a replacement of 3, that is 3 + 6 + 1 = 10.
    const auto size = static_cast<std::size_t>(n - named) + static_cast<std::size_t>(named) * static_cast<std::size_t>(len) + 1;
    t.tok.reserve(size);
    t.pnt.reserve(size);
    for (int k = 1; k <= old.n(); ++k) {
        if (old.tok[k] == NIDENT && old.pnt[k] == variable) {
            const bool before = k > 1 && (old.tok[k - 1] == NLPRN || old.tok[k - 1] == NCOMMA);
            const bool after = k < old.n() && (old.tok[k + 1] == NRPRN || old.tok[k + 1] == NCOMMA);
            if (!(before && after)) inner = true;
            for (int j = 1; j <= len; ++j) t.add(tok[j], pnt[j]);
        } else {
            t.add(old.tok[k], old.pnt[k]);
        }
    }
    // Cleaning is needed only where the replacement meets other operators, as in I 1 +. When every
    // occurrence is a whole subscript or argument, the inserted string has no neighbour to fold
    // with.
    if (inner && flag) t.clean();
    result = t.expr();
}

void UNXPRR(int first, int last, int variable, const int* tok, const int* pnt, int len) {
    Trace trace{"UNXPRR"};
    for (int e = first, steps = 0; onList(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        const int op = XIL.OPR[e];
        // Replaces the variable in one column of the current entry. With negative set the column
        // holds a negated id, and the new id is negated as well; a column of 0 or of the other
        // sign is left alone.
        auto field = [&](std::int32_t* col, bool negative) {
            const int old = col[e];
            const int id = negative ? -old : old;
            if (id < 1) return;
            int r = 0;
            UNREPL(id, variable, tok, pnt, len, r, true);
            if (r > 0) col[e] = negative ? -r : r;
        };
        switch (op) {
            case XASSGN: case XVASGN:
                field(XIL.P1, false);
                field(XIL.P2, false);
                break;
            case XIFGO: case XTHEN: case XELSIF: case XWHERE: case XARTHF: case XRETRN:
                field(XIL.P1, false);
                break;
            case XBGNVB: case XCALL: case XAWAIT: case XADVCE: case XDIREC:
                field(XIL.P2, false);
                break;
            case XCGOTO:
                field(XIL.P2, false);
                break;
            case XDO: {
                const int inner = XIL.P1[e];
                // The bounds of an inner loop live in its table entry, not in the statement, so
                // this changes the entry itself. A copied DO must already have its own entry from
                // UNDOFX, or the original loop would change with it.
                if (doSlot(inner)) {
                    DO(STR, inner) = replaceInSotb(DO(STR, inner), variable, tok, pnt, len);
                    DO(END, inner) = replaceInSotb(DO(END, inner), variable, tok, pnt, len);
                    DO(INC, inner) = replaceInSotb(DO(INC, inner), variable, tok, pnt, len);
                }
                break;
            }
            case XREAD: case XWRITE: case XPRINT: case XACCPT: case XTYPEX:
                // The sign and size of P2 tell its three forms apart: negative is a format
                // expression, positive on a WRITE is a control list, and above 9000000 on a READ
                // is a control list with the offset added.
                if (XIL.P2[e] < 0) field(XIL.P2, true);
                if (op == XWRITE && XIL.P2[e] > 0)
                    XIL.P2[e] = replaceInControl(XIL.P2[e], variable, tok, pnt, len);
                if (op == XREAD && XIL.P2[e] > 9000000)
                    XIL.P2[e] = 9000000 + replaceInControl(XIL.P2[e] - 9000000, variable, tok, pnt, len);
                field(XIL.P3, false);
                break;
            default:
                break;
        }
        if (e == last) break;
    }
}

void UNTSCN(int srcFirst, int copyFirst, int label, int srcLast, int srcStart, int& copyEntry, int& newLabel) {
    Trace trace{"UNTSCN"};
    // Finds the copy's definition of a label by position: source and copy are walked in step, so
    // the two ranges must still have the same statements in the same order. Both results stay 0
    // when the label is not found.
    copyEntry = newLabel = 0;
    // Forward from the statement, the copy stepped alongside; then back to
    // the range's start.
    for (int s = srcFirst, c = copyFirst, g = 0; onList(s) && onList(c) && g <= XILT_MAX;
         s = XIL.NXT[s], c = XIL.NXT[c], ++g) {
        if (XIL.OPR[s] == XLABEL && XIL.P1[s] == label) {
            copyEntry = c;
            break;
        }
        if (s == srcLast) break;
    }
    // The backward walk begins one entry before the starting statement, which the forward walk has
    // already looked at.
    if (copyEntry == 0 && srcFirst != srcStart) {
        for (int s = XIL.LST[srcFirst], c = XIL.LST[copyFirst], g = 0; onList(s) && onList(c) && g <= XILT_MAX;
             s = XIL.LST[s], c = XIL.LST[c], ++g) {
            if (XIL.OPR[s] == XLABEL && XIL.P1[s] == label) {
                copyEntry = c;
                break;
            }
            if (s == srcStart) break;
        }
    }
    if (copyEntry == 0) return;
    // The first reference gives the definition a new number; later ones find it changed and reuse
    // it. Two GOTO 10 in one copy thus both lead to, say, 501.
    if (XIL.P1[copyEntry] == label) {
        const int fresh = FRESHLB();
        if (fresh == 0) {
            // With no label left both results are 0, and UNLBFX then keeps the old label in the
            // reference.
            copyEntry = 0;
            return;
        }
        XIL.P1[copyEntry] = fresh;
    }
    newLabel = XIL.P1[copyEntry];
}

namespace {

// The label references of one copied statement: where they stand, and how
// a label is held there.
enum class LabelHold { Raw, Constant };

// Rewrites the labels of an expression that the map renumbers; the new
// expression, or the old one when nothing changed.
template <class Map>
int relabelled(int id, LabelHold hold, bool (*slot)(const Toks&, int), Map&& map) {
    if (id < 1) return id;
    Toks t = Toks::ofExpr(id);
    bool changed = false;
    for (int k = 1; k <= t.n(); ++k) {
        if (!slot(t, k)) continue;
        std::int32_t& word = t.pnt[static_cast<std::size_t>(k)];
        // Raw slots hold the label number itself. Constant slots hold a constant table pointer, so
        // the label is the constant's value and the new one is entered through ECINT. Anything
        // that is not a positive label passes unmapped.
        const int label = hold == LabelHold::Raw ? word : (word >= 1 && ctIsInt(word) ? ctValue(word) : 0);
        const int fresh = label > 0 ? map(label) : label;
        if (fresh == label) continue;
        word = hold == LabelHold::Raw ? fresh : ECINT(fresh);
        changed = true;
    }
    return changed ? t.expr() : id;
}

bool constantSlot(const Toks& t, int k) { return t.tok[static_cast<std::size_t>(k)] == NCONST; }
// Only a constant directly followed by TK_ALTRET is a label; an ordinary constant argument of the
// same call must keep its value.
bool alternateReturnSlot(const Toks& t, int k) {
    return t.tok[static_cast<std::size_t>(k)] == NCONST && k < t.n() &&
           t.tok[static_cast<std::size_t>(k) + 1] == TK_ALTRET;
}
// A format label is not matched, so FMT= keeps its number in the copies.
bool transferItemSlot(const Toks& t, int k) {
    const int item = t.tok[static_cast<std::size_t>(k)];
    return item == IO_ITEM_ERR || item == IO_ITEM_END || item == IO_ITEM_EOR;
}
bool errorItemSlot(const Toks& t, int k) { return t.tok[static_cast<std::size_t>(k)] == IO_ITEM_ERR; }

}  // namespace

void UNLBFX(int srcFirst, int srcLast, int copyFirst, int copyLast) {
    Trace trace{"UNLBFX"};
    // Only labels defined inside the range are renumbered. A jump out of the loop keeps its target
    // in the copies, while a jump within the body goes to the definition in its own copy.
    const std::vector<int> defined = labelsDefined(srcFirst, srcLast);
    std::vector<int> renamed;  // copy entries that got a new label
    int s = srcFirst, c = copyFirst;
    // A label the range defines, renumbered in the copy.
    const auto fresh = [&](int label) {
        bool inRange = false;
        for (int d : defined) inRange = inRange || d == label;
        if (!inRange) return label;
        int entry = 0, renumbered = 0;
        // The position s and c of the main walk is seen by reference, so the search starts at the
        // statement now being fixed, where both chains are known to be in step.
        UNTSCN(s, c, label, srcLast, srcFirst, entry, renumbered);
        if (entry == 0 || renumbered == 0) return label;
        renamed.push_back(entry);
        return renumbered;
    };
    for (int g = 0; onList(c) && onList(s) && g <= XILT_MAX; s = XIL.NXT[s], c = XIL.NXT[c], ++g) {
        switch (XIL.OPR[c]) {
            case XGOTO: case XASSNL: XIL.P1[c] = fresh(XIL.P1[c]); break;
            case XIFGO: XIL.P2[c] = fresh(XIL.P2[c]); break;
            case XCGOTO: XIL.P1[c] = relabelled(XIL.P1[c], LabelHold::Constant, constantSlot, fresh); break;
            case XARTHF: {
                // Its labels stand as the tokens themselves.
                Toks t = Toks::ofExpr(XIL.P2[c]);
                bool changed = false;
                for (int k = 1; k <= t.n(); ++k) {
                    std::int32_t& label = t.tok[static_cast<std::size_t>(k)];
                    const int renumbered = label > 0 ? fresh(label) : label;
                    changed = changed || renumbered != label;
                    label = renumbered;
                }
                if (changed) XIL.P2[c] = t.expr();
                break;
            }
            case XCALL:
                if (XIL.P2[c] > 0)
                    XIL.P2[c] = relabelled(XIL.P2[c], LabelHold::Constant, alternateReturnSlot, fresh);
                break;
            case XREAD:
                if (XIL.P2[c] > READ_LIST_OFFSET)
                    XIL.P2[c] = relabelled(XIL.P2[c] - READ_LIST_OFFSET, LabelHold::Raw, transferItemSlot, fresh) +
                                READ_LIST_OFFSET;
                break;
            case XWRITE:
                if (XIL.P2[c] > 0) XIL.P2[c] = relabelled(XIL.P2[c], LabelHold::Raw, transferItemSlot, fresh);
                break;
            case XINQRE: case XOPEN: case XCLOSE:
                if (XIL.P1[c] > 0) XIL.P1[c] = relabelled(XIL.P1[c], LabelHold::Raw, errorItemSlot, fresh);
                break;
            default: break;
        }
        if (c == copyLast || s == srcLast) break;
    }
    // Label definitions of the copy that nothing in it uses.
    for (int e = copyFirst, steps = 0; onList(e) && steps <= XILT_MAX; ++steps) {
        const int next = XIL.NXT[e];
        const bool end = e == copyLast;
        if (XIL.OPR[e] == XLABEL) {
            bool kept = false;
            for (int r : renamed) kept = kept || r == e;
            if (!kept) {
                // A copy that is one unused label becomes XNOOP, so the range does not vanish.
                // Otherwise an end of the range may be deleted, and callers must find the ends
                // again from the neighbours.
                if (e == copyFirst && end) {
                    XIL.OPR[e] = XNOOP;
                } else {
                    XILDEL(e);
                }
            }
        }
        if (end) break;
        e = next;
    }
}

void UNDOFX(int first, int last, int& parent, int mode) {
    Trace trace{"UNDOFX"};
    for (int e = first, steps = 0; onList(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
        if (opensLoop(XIL.OPR[e]) && doSlot(XIL.P1[e])) {
            const int old = XIL.P1[e];
            // Only a loop closed within the copied range gets a new entry.
            const int xed = closingEnd(e, old, last);
            if (xed != 0) {
                DO(LABL, old) = -1;
                // The new entry takes over the string ids of the bounds. UNXPRR later stores new
                // ids in it and does not alter the strings, so the old entry keeps its bounds.
                const int n = DONSRT(parent, -1, DO(INDX, old), DO(STR, old), DO(END, old), DO(INC, old),
                                     DO(VL, old), e, xed);
                if (n > 0) {
                    // In mode 1 the new loop takes the old one's place in the LSTP and NXTP chain.
                    // Both neighbours are pointed at it and the old links cleared, so that two
                    // entries do not claim one place.
                    if (mode == 1 && DO(LSTP, old) >= 1) {
                        DO(LSTP, n) = DO(LSTP, old);
                        DO(NXTP, n) = DO(NXTP, old);
                        if (doSlot(DO(LSTP, n))) DO(NXTP, DO(LSTP, n)) = n;
                        if (doSlot(DO(NXTP, n))) DO(LSTP, DO(NXTP, n)) = n;
                        DO(LSTP, old) = DO(NXTP, old) = 0;
                        DO(LVLP, n) = DO(LVLP, old);
                    }
                    DO(DOBIT4, n) = DO(DOBIT4, old);
                    XIL.P1[e] = XIL.P1[xed] = n;
                    parent = n;
                }
                // A loop with NST of 1 has no loops inside, so the walk goes straight to its
                // XENDDO. The test against last below still sees that entry when the loop ends the
                // range.
                if (DO(NST, old) == 1) e = xed;
            }
        }
        if (e == last) break;
    }
}

// Plans the unrolling without inserting a statement. A constant trip count below twice the factor
// gives complete unrolling; constant start, step and count give a plan in numbers; everything else
// is computed at run time through a new variable. A missing bound or a string that cannot be built
// gives UNR_REFUSE.
void UNCSEI(int& cls) {
    Trace trace{"UNCSEI"};
    UnrollWords& u = UNR;
    cls = UNR_REMAINDER;
    u.N = u.R = 0;
    u.v = u.vExpr = u.rExpr = 0;
    u.remLast = u.remTrip = u.mainStart = u.mainInc = u.mainTrip = 0;
    const int L = u.UNLOOP, F = u.UNFACT;
    u.index = DO(INDX, L);
    u.S = DO(STR, L);
    u.E = DO(END, L);
    u.I = DO(INC, L);
    u.T = DO(VL, L);
    u.factorConst = ECINT(F);
    if (u.I < 1 || u.S < 1 || u.E < 1 || u.T < 1 || F < 1) {
        cls = u.cls = UNR_REFUSE;
        return;
    }
    const Toks S = Toks::ofSotb(u.S), E = Toks::ofSotb(u.E), I = Toks::ofSotb(u.I), T = Toks::ofSotb(u.T);
    int i = 0;
    I.intConstant(i);
    int n = 0;
    if (T.intConstant(n)) {
        u.N = n;
        // With factor 4, 7 trips become 7 straight copies, while 8 still make a loop. A count
        // below 1 is refused, except under ONETRIP, where the body runs once and a single copy is
        // made.
        if (n < 2 * F) {
            if (n < 1) {
                if (!OPT.ONETRIP) {
                    cls = u.cls = UNR_REFUSE;
                    return;
                }
                u.N = 1;
            }
            u.copies = u.N;
            cls = u.cls = UNR_COMPLETE;
            if (DO(LSTP, L) >= 1 && DO(NST, L) > 1) DO(DO_PARTNER, L) = -1;
            return;
        }
    }
    int s = 0;
    if (S.intConstant(s) && u.N != 0 && i > 0) {
        // For start 3, step 2, 11 trips and factor 4, R is 3. The remainder runs 3, 5, 7, and the
        // main loop starts at 3 + 3 * 2 = 9 with step 8 for 11 / 4 = 2 trips, covering 9 to 23.
        u.R = u.N % F;
        u.mainTrip = constant(u.N / F).sotb();
        u.mainStart = constant(s + u.R * i).sotb();
        u.mainInc = constant(i * F).sotb();
        u.copies = F;
        if (u.R == 0) {
            cls = u.cls = UNR_EXACT;
            return;
        }
        // The remainder's last index is start + (R - 1) * step, 7 in the same example. The 1 used
        // as its trip count below is the string id of the constant 1, not a number.
        u.remLast = constant(s + (u.R - 1) * i).sotb();
        u.remTrip = u.R == 1 ? 1 : constant(u.R).sotb();
        u.rExpr = constant(u.R).expr();
        cls = u.cls = UNR_REMAINDER;
        return;
    }
    // A symbolic trip count: the remainder count computed at run time.
    Toks t = T;
    // Under ONETRIP a count ending in a maximum with 1 has that part cut off, so the remainder is
    // taken from the bare count, which may be 0.
    if (OPT.ONETRIP && t.n() >= 3 && (t.tok[t.n()] == NMAX || t.tok[t.n()] == NMAX0) &&
        t.tok[t.n() - 1] == NCONST && t.pnt[t.n() - 1] == CT_INT_ONE) {
        t.tok.resize(t.tok.size() - 2);
        t.pnt.resize(t.pnt.size() - 2);
    }
    Toks r;
    // For the factors 2, 4, 8 and 16 the remainder is a bit mask: 11 and 7 gives 3, the same as
    // MOD(11, 8). Other factors, or a set IANDUSR, use MOD.
    if (PHW.IANDUSR || (F != 2 && F != 4 && F != 8 && F != 16)) {
        r.append(t).add(NCONST, u.factorConst).add(NMOD);
    } else {
        r.append(t);
        // The mask is right only for a count that is not negative: -1 masked with 3 would give 3
        // remainder trips for a loop that runs none. Raising the count to 0 first prevents this.
        if (!OPT.ONETRIP) r.add(NCONST, CT_INT_ZERO).add(NMAX0);
        r.add(NCONST, ECINT(F - 1)).add(NIAND);
    }
    u.v = GETNID(u.index);
    if (u.v < 1) {
        cls = u.cls = UNR_REFUSE;
        return;
    }
    const Toks vTok = Toks{}.add(NIDENT, u.v);
    u.vExpr = vTok.expr();
    u.rExpr = r.expr();
    u.remTrip = Toks(vTok).sotb();
    const bool unitStep = u.I == 1;
    // The last remainder index is start + (v - 1) * step. With v = 0 and step 1 it falls below the
    // start, so the remainder loop runs no trip.
    Toks last = S;
    if (unitStep) {
        last.append(vTok).add(NCONST, CT_INT_ONE).add(NMINUS).add(NPLUS);
    } else {
        last.append(vTok).add(NCONST, CT_INT_ONE).add(NMINUS).append(I).add(NTIMES).add(NPLUS);
    }
    last.clean();
    u.remLast = last.sotb();
    Toks start = last;
    start.append(I).add(NPLUS);
    start.clean();
    u.mainStart = start.sotb();
    Toks inc;
    if (unitStep) {
        inc.add(NCONST, u.factorConst);
    } else {
        inc.add(NCONST, u.factorConst).append(I).add(NTIMES);
        inc.clean();
    }
    u.mainInc = inc.sotb();
    Toks trip = E;
    // The trip count is (end - start + inc) / inc. For DO I = 1, 10 with factor 4, v is 2, the
    // main loop starts at 3, and (10 - 3 + 4) / 4 = 2 trips cover 3 to 10.
    trip.append(start).add(NMINUS).append(inc).add(NPLUS).append(inc).add(NDIVID);
    trip.clean();
    u.mainTrip = trip.sotb();
    u.copies = F;
    cls = u.cls = UNR_REMAINDER;
    // One failed string spoils the plan. Refusing here is still possible since no statement has
    // been inserted.
    if (u.vExpr < 1 || u.rExpr < 1 || u.remTrip < 1 || u.remLast < 1 || u.mainStart < 1 || u.mainInc < 1 ||
        u.mainTrip < 1)
        cls = u.cls = UNR_REFUSE;
}

namespace {

// Writes the remainder part; loop enters as the loop new entries follow and
// leaves as the last one made; result the remainder loop when R is known.
void UNCULP(int& loop, int& result, int xdo, int xed) {
    Trace trace{"UNCULP"};
    UnrollWords& u = UNR;
    result = 0;
    // With factor 2 and no labels to handle, the remainder becomes straight code before the given
    // loop; otherwise it becomes a DO loop at the insertion point. Either way the main loop
    // follows it in execution order.
    const int L = u.UNLOOP;
    const bool earlyExit = BITTST(DO(DOBIT4, L), DOBIT4_EARLY_EXIT);
    if (u.UNFACT == 2 && !u.UNLABL) {
        // The one possible remainder iteration as straight code before the loop.
        const Toks S = Toks::ofSotb(u.S);
        Toks start = S;
        // A start of more than one token is first stored in a temporary, so the copy uses a name
        // instead of repeating the expression wherever the index stood.
        if (S.n() != 1) {
            const int w = GETNID(-TINT);
            if (w < 1) return;
            const int b = insertBefore(xdo, XBGNTR, 0);
            const int a = insertBefore(xdo, XASSGN, Toks{}.add(NIDENT, w).expr(), S.expr());
            const int e = insertBefore(xdo, XENDTR, 0);
            takeLine(b, xdo);
            takeLine(a, xdo);
            takeLine(e, xdo);
            start = Toks{}.add(NIDENT, w);
        }
        const int bgn = insertBefore(xdo, XBGNTR, 0);
        if (!bgn) return;
        takeLine(bgn, xdo);
        u.straightFirst = bgn;
        int at = bgn;  // the statements go after this entry
        // Places one body copy after the entry at and moves at to its end. For a loop with early
        // exits the index is assigned first, as code reached by the exit may read it.
        auto copyAt = [&]() {
            if (earlyExit) at = assignAfter(at, u.index, S.expr());
            int f = 0, l = 0;
            if (!copyBody(xdo, xed, f, l)) return;
            XILMVB(f, l, at);
            UNXPRR(f, l, u.index, start.tok.data(), start.pnt.data(), start.n());
            at = l;
        };
        bool closeIf = false;
        // With a constant remainder of 1 the copy runs unconditionally. Otherwise v is computed
        // and tested, since a factor of 2 leaves either 0 or 1 iteration.
        if (!(u.v == 0 && u.R == 1)) {
            // Under ONETRIP an end at or below the start means exactly one pass: DO I = 5, 3 runs
            // once with I = 5. All other cases go into the ELSE, which stays open around the main
            // loop; UNUNLP closes it through openElse.
            if (OPT.ONETRIP) {
                at = insertAfter(at, XTHEN, Toks::ofSotb(u.E).append(start).add(NLE).expr());
                copyAt();
                at = insertAfter(at, XELSE, 0);
                u.openElse = true;
            }
            at = assignAfter(at, u.v, u.rExpr);
            at = insertAfter(at, XTHEN, Toks{}.add(NIDENT, u.v).add(NCONST, CT_INT_ONE).add(NEQ).expr());
            closeIf = true;
        }
        copyAt();
        if (closeIf) at = insertAfter(at, XENDIF, 0);
        const int e = insertAfter(at, XENDTR, 0);
        takeLine(e, xed);
        return;
    }
    // A remainder DO loop after the insertion point.
    const int rdo = insertAfter(u.insert, XDO, 0);
    const int rend = rdo ? insertAfter(rdo, XENDDO, 0, XIL.P2[xed]) : 0;
    if (!rdo || !rend) return;
    takeLine(rdo, xdo);
    takeLine(rend, xed);
    // The remainder loop keeps the given index, start and increment, so its body needs no
    // replacement; only end and trip count differ.
    const int M = DONSRT(loop, 0, u.index, u.S, u.remLast, u.I, u.remTrip, rdo, rend);
    if (M < 1) return;
    XIL.P1[rdo] = XIL.P1[rend] = M;
    BITSET(DO(DOBITS, M), DOBITS_COPY);
    BITSET(DO(DOBITS, M), DOBITS_DESELECTED);
    DO(DOBIT4, M) = DO(DOBIT4, L);
    DO(DODIRS, M) = DO(DODIRS, L);
    // A remainder whose count is known only at run time is kept from being unrolled in its turn.
    if (u.v != 0) BITSET(DO(DOBIT3, M), DOBIT3_NO_UNROLL);
    loop = M;
    int f = 0, l = 0;
    if (copyBody(xdo, xed, f, l)) {
        XILMVB(f, l, rdo);
        if (u.UNLABL) {
            UNLBFX(XIL.NXT[xdo], XIL.LST[xed], f, l);
            // UNLBFX may have deleted labels at either end, so the ends are read again from the
            // new DO and XENDDO. When f is the XENDDO nothing was left of the copy.
            f = XIL.NXT[rdo];
            l = XIL.LST[rend];
            if (!u.UNCOMP && f != rend) UNDOFX(f, l, loop, 0);
        }
    }
    u.insert = rend;
    if (u.v == 0) {
        result = M;
    } else {
        const int a = insertBefore(rdo, XASSGN, Toks{}.add(NIDENT, u.v).expr(), u.rExpr);
        (void)a;
        if (OPT.ONETRIP) {
            // Under ONETRIP the remainder loop runs when v is not 0 or the count is below the
            // factor. With factor 4, a count of 8 gives v = 0 and skips it. A bare count of 0 also
            // gives v = 0, but the full count is then 1, and the second test lets the one pass
            // through.
            Toks c = Toks{}.add(NIDENT, u.v).add(NCONST, CT_INT_ZERO).add(NNE);
            c.append(Toks::ofSotb(u.T)).add(NCONST, u.factorConst).add(NLT).add(NOR);
            insertBefore(rdo, XTHEN, c.expr());
            // The insertion point moves behind the ENDIF, so the main loop does not land inside
            // the remainder's condition.
            u.insert = insertAfter(rend, XENDIF, 0);
            u.cond = c.expr();
        }
    }
}

// The unrolled main loop's frame after the insertion point.
void UNUNLP(int& loop, int xdo, int xed) {
    Trace trace{"UNUNLP"};
    UnrollWords& u = UNR;
    const int L = u.UNLOOP;
    // Builds the frame empty, as DO, XNOOP and XENDDO. The copies are later inserted one after
    // another behind the DO, so the XNOOP ends up behind them all.
    const int mdo = insertAfter(u.insert, XDO, 0);
    const int noop = mdo ? insertAfter(mdo, XNOOP, 0) : 0;
    const int mend = noop ? insertAfter(noop, XENDDO, 0, XIL.P2[xed]) : 0;
    if (!mend) return;
    takeLine(mdo, xdo);
    takeLine(mend, xed);
    int tail = mend;
    // The counterpart of the remainder's condition: with fewer trips than the factor the main loop
    // must not start, because under ONETRIP its body would run at least once.
    if (u.cond != 0) {
        Toks c = Toks::ofSotb(u.T).add(NCONST, u.factorConst).add(NGE);
        insertBefore(mdo, XTHEN, c.expr());
        tail = insertAfter(mend, XENDIF, 0);
    }
    // Closes the ELSE that UNCULP opened, now that the main loop stands inside it.
    if (u.openElse) {
        tail = insertAfter(tail, XENDIF, 0);
        u.openElse = false;
    }
    (void)tail;
    int label = DO(LABL, L);
    for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
        if (DO(LABL, o) == label) label = -1;
    if (DO(NST, L) > 1) {
        for (int o = DOINNR(L), g = 0; doSlot(o) && o != L && g <= DOTB_MAX; o = DO(LAST, o), ++g)
            if (DO(LABL, o) == label) label = -1;
    }
    // The given end is passed on unchanged. The start was chosen so that the remaining trips are a
    // multiple of the factor, and the wider step ends on the last full group.
    const int M = DONSRT(loop, label, u.index, u.mainStart, u.E, u.mainInc, u.mainTrip, mdo, mend);
    if (M < 1) return;
    XIL.P1[mdo] = XIL.P1[mend] = M;
    BITSET(DO(DOBITU, M), DOBITU_HANDLED);
    BITSET(DO(DOBITU, M), DOBITU_UNROLLED);
    DO(DO_COUNT0, M) = DO(DO_COUNT0, L);
    DO(DO_LABEL0, M) = DO(DO_LABEL0, L);
    DO(DOBIT4, M) = DO(DOBIT4, L);
    DO(DODIRS, M) = DO(DODIRS, L);
    // The new loop takes the given loop's place in the LSTP and NXTP chain, and the partner words
    // are set on both. UNROLL reads these words of L again when it decides which table entries to
    // delete.
    if (DO(LSTP, L) >= 1) {
        DO(LSTP, M) = DO(LSTP, L);
        DO(NXTP, M) = DO(NXTP, L);
        if (doSlot(DO(LSTP, M))) DO(NXTP, DO(LSTP, M)) = M;
        if (doSlot(DO(NXTP, M))) DO(LSTP, DO(NXTP, M)) = M;
        DO(LVLP, M) = DO(LVLP, L);
        DO(LSTP, L) = DO(NXTP, L) = 0;
        DO(DO_PARTNER, L) = -1;
        DO(DO_PARTNER, M) = L;
    }
    u.insert = mdo;
    loop = M;
}

}  // namespace

void UNROLL(int& result) {
    Trace trace{"UNROLL"};
    UnrollWords& u = UNR;
    result = 0;
    const int L = u.UNLOOP;
    if (L < 1 || !doSlot(L)) {
        MESOUT(MSG_F, 41, "UNROLL", -1);
        return;
    }
    // Without UNCOMP, factor 1 goes on only for a loop whose trip count is the constant 1, string
    // id 1. A factor below 1 only marks the loop as handled.
    if (!u.UNCOMP) {
        if (u.UNFACT == 1 && DO(VL, L) != 1) return;
        if (u.UNFACT < 1) {
            BITSET(DO(DOBITU, L), DOBITU_HANDLED);
            return;
        }
    }
    u.cond = 0;
    u.openElse = false;
    u.straightFirst = 0;
    const int xdo = DO(XST, L), xed = DO(XED, L);
    // The checks and the plan come before any change, so that a refusal
    // leaves the unit as it was.
    if (u.UNFACT < 1 || !bodyCopyable(L)) return;
    int cls = UNR_REFUSE;
    UNCSEI(cls);
    if (cls == UNR_REFUSE) return;
    const bool earlyExit = BITTST(DO(DOBIT4, L), DOBIT4_EARLY_EXIT);
    const int index = u.index;
    if ((earlyExit || u.copies > 1) && index < 1 && cls != UNR_COMPLETE) return;
    const bool indexLive = index > 0 && earlyExit && LIXAFT(L);
    // The remainder part is one more copy of the body and needs its own set of labels, which
    // UNCSEI's copy count does not include.
    const int copiesMade = u.copies + (cls == UNR_REMAINDER ? 1 : 0);
    if (u.UNLABL && !unrollLabelsAvailable(XIL.NXT[xdo], XIL.LST[xed], copiesMade)) return;
    // The straight remainder code of factor 2 copies the body into IF
    // branches: a body with labels is not taken there.
    const int xedLine = LIN(xed);
    // New code goes behind the given loop, which stays in place as the source of the copies and is
    // deleted last.
    u.insert = xed;
    int loop = DOINNR(L);
    // The entry before the DO is kept because, after the deletion, it is the way to find where the
    // new code begins.
    const int head0 = XIL.LST[xdo], xdoLine = LIN(xdo);

    // Bracket for copy-through output.
    int bracket = 0;
    if (u.UNBRAK) {
        int outer = 0;
        // Climbs through the enclosing loops that end on the same source line, as with a shared
        // terminal statement. The bracket must then surround the outermost of them, because that
        // line cannot be split between loops.
        for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g) {
            if (!onList(DO(XED, o)) || LIN(DO(XED, o)) != xedLine) break;
            outer = o;
        }
        if (outer == 0) {
            const int b = insertAfter(xed, XBGNTR, 0);
            const int e = b ? insertAfter(b, XENDTR, 0) : 0;
            takeLine(b, xdo);
            takeLine(e, xed);
            if (b) u.insert = bracket = b;
            if (e) widenBracket(e, xedLine);
        } else {
            const int b = insertBefore(DO(XST, outer), XBGNTR, 0);
            const int e = insertAfter(DO(XED, outer), XENDTR, 0);
            bracket = b;
            takeLine(b, xdo);
            takeLine(e, xed);
            if (e) widenBracket(e, xedLine);
        }
    }

    // Labels, CYCLE, EXIT, FORMAT and DATA of the body.
    int exitLabel = 0;
    if (u.UNLABL) {
        int cycleLabel = 0, depth = 0;
        // The body is walked backwards, so an XENDDO enters an inner loop and its DO leaves it. A
        // CYCLE or EXIT without a loop belongs to this loop only at depth 0.
        for (int e = XIL.LST[xed], steps = 0; onList(e) && e != xdo && steps <= XILT_MAX; ++steps) {
            const int prev = XIL.LST[e];
            const int op = XIL.OPR[e];
            if (op == XENDDO && XIL.P1[e] != L) ++depth;
            if (opensLoop(op) && XIL.P1[e] != L) --depth;
            if (op == XFORMT || op == XDATA) {
                // FORMAT and DATA statements move out of the body before it is copied, so each
                // exists only once.
                XILMOV(e, u.insert);
            } else if ((op == XCYCLE || op == XLEAVE) && (XIL.P1[e] == L || (XIL.P1[e] == 0 && depth == 0))) {
                int& target = op == XCYCLE ? cycleLabel : exitLabel;
                if (target == 0) {
                    target = FRESHLB();
                    if (op == XCYCLE) {
                        // The CYCLE target is put at the end of the body itself, so it is copied
                        // and renumbered with it and a CYCLE goes on with the next copy.
                        insertBefore(xed, XLABEL, target);
                    }
                }
                XIL.OPR[e] = XGOTO;
                XIL.P1[e] = target;
                XIL.P2[e] = XIL.P3[e] = 0;
            }
            e = prev;
        }
        if (exitLabel != 0) {
            // The EXIT target is placed at the insertion point first. Code inserted later at the
            // same point lands before it, so the label comes to stand behind the unrolled code.
            const int x = insertAfter(u.insert, XLABEL, exitLabel);
            (void)x;
        }
    }

    const int given = loop;
    (void)given;
    int remainder = 0;
    // The remainder must come first: UNCULP sets the insertion point, cond and openElse that
    // UNUNLP works from, and the main loop starts where the remainder ends.
    if (cls == UNR_REMAINDER) UNCULP(loop, remainder, xdo, xed);
    if (cls == UNR_REMAINDER || cls == UNR_EXACT) UNUNLP(loop, xdo, xed);
    result = remainder;
    const int mainLoop = (cls == UNR_REMAINDER || cls == UNR_EXACT) ? loop : 0;

    // A label just before the straight remainder code moves inside its bracket.
    if (u.straightFirst != 0) {
        const int before = XIL.LST[u.straightFirst];
        if (onList(before) && XIL.OPR[before] == XLABEL && LIN(before) >= LIN(u.straightFirst))
            XILMOV(before, u.straightFirst);
    }

    // Early exits: the index keeps the value the loop would have left.
    int j = 0;
    if (earlyExit && mainLoop != 0) {
        // The main loop counts in a new variable, while the original index is assigned at the head
        // of each copy, so an exit from any copy leaves the index of that iteration.
        j = GETNID(index);
        if (j > 0) DO(INDX, mainLoop) = j;
    }
    if (indexLive) {
        if (cls != UNR_COMPLETE) {
            const int at = bracket != 0 ? bracket : xed;
            assignAfter(at, index, Toks::ofSotb(u.S).expr());
            if (j > 0 && mainLoop != 0) {
                int after = DO(XED, mainLoop);
                const int next = XIL.NXT[after];
                if (onList(next) && XIL.OPR[next] == XENDIF && u.cond != 0) after = next;
                assignAfter(after, index, Toks{}.add(NIDENT, j).expr());
            }
        }
    }

    // The copies.
    int current = mainLoop != 0 ? mainLoop : loop;
    const bool complete = u.copies == u.N && cls == UNR_COMPLETE;
    // Complete unrolling leaves no loop, so the copies count from the start: DO I = 5, 9, 2 gives
    // copies for 5, 7 and 9. Otherwise they count from the loop's index, as in I, I + 2, I + 4.
    const int base = complete ? u.S : 0;
    for (int k = 1; k <= u.copies; ++k) {
        int f = 0, l = 0;
        if (!copyBody(xdo, xed, f, l)) break;
        // The entries on both sides of the gap are kept, since they still mark the copy's ends
        // after UNLBFX has deleted labels there.
        const int before = u.insert, after = XIL.NXT[u.insert];
        XILMVB(f, l, before);
        if (u.UNLABL) {
            UNLBFX(XIL.NXT[xdo], XIL.LST[xed], f, l);
            f = XIL.NXT[before];
            l = XIL.LST[after];
            if (!u.UNCOMP) {
                // Only the first copy may take over the place of the inner loops in their chain,
                // and only when the given loop has no partner; later copies get entries outside
                // it.
                const int mode = (k == 1 && DO(DO_PARTNER, L) <= 0) ? 1 : 0;
                UNDOFX(f, l, current, mode);
            }
        }
        int head = 0;
        if (earlyExit) {
            // Starts as index = index, so that the replacement below turns the right side into
            // this copy's value. It changes the left side as well, which is why P1 is set back
            // afterwards.
            const int self = Toks{}.add(NIDENT, index).expr();
            head = insertAfter(before, XASSGN, self, self);
            if (head) {
                takeLine(head, f);
                f = head;
            }
        }
        // The next copy goes behind this one, which keeps the iterations in order.
        u.insert = l;
        // The index of copy k.
        int baseId = base;
        if (!complete && j > 0) baseId = Toks{}.add(NIDENT, j).sotb();
        if (k == 1) {
            if (baseId > 0) {
                const Toks b = Toks::ofSotb(baseId);
                UNXPRR(f, l, index, b.tok.data(), b.pnt.data(), b.n());
            }
        } else {
            replaceIndex(f, l, index, baseId, k - 1);
        }
        if (head) XIL.P1[head] = Toks{}.add(NIDENT, index).expr();
    }
    if (indexLive && cls == UNR_COMPLETE) {
        // After all iterations the index is start + count * step, as a DO loop leaves it: 5 + 3 *
        // 2 = 11 for DO I = 5, 9, 2.
        Toks v = Toks::ofSotb(u.S);
        v.append(Toks::ofSotb(DO(VL, L))).append(Toks::ofSotb(u.I)).add(NTIMES).add(NPLUS);
        v.clean();
        u.insert = assignAfter(u.insert, index, v.expr());
    }

    // The given loop goes.
    int lastMet = L;
    for (int e = xdo, steps = 0; onList(e) && steps <= XILT_MAX; ++steps) {
        // The successor is read before the entry is deleted. lastMet ends as the last inner loop
        // met, or L itself, and closes the range of table entries given to DODLET.
        const int next = XIL.NXT[e];
        if (XIL.OPR[e] == XDO && doSlot(XIL.P1[e])) lastMet = XIL.P1[e];
        const bool end = e == xed;
        XILDEL(e);
        if (end) break;
        e = next;
    }
    // The unrolled code stands where the DO statement stood: a writer that
    // copies source lines up to the first statement written leaves the DO
    // line out.
    {
        for (int e = XIL.NXT[head0], steps = 0; onList(e) && steps <= XILT_MAX; e = XIL.NXT[e], ++steps) {
            const int op = XIL.OPR[e];
            if (op == XBGNTR || op == XENDTR || op == XNOOP || LIN(e) <= 0) continue;
            if (LIN(e) > xdoLine) takeLine(e, xdo);
            break;
        }
    }
    // When L has no partner, its entry and those of its inner loops go. A linked loop under UNCOMP
    // loses only its own entry, and that only after complete unrolling.
    const bool linked = DO(DO_PARTNER, L) > 0;
    if (!u.UNCOMP && linked) {
        DODLET(L, lastMet);
    } else {
        if (!linked) {
            DODLET(L, lastMet);
        } else if (cls == UNR_COMPLETE) {
            DODLET(L, L);
        }
        if (DO(LSTP, L) >= 1) {
            DO(PRB, L) = PRB_UNROLLED;
            BITSET(DO(DOBITU, L), DOBITU_HANDLED);
            BITSET(DO(DOBITU, L), DOBITU_UNROLLED);
        }
    }
    // Reached only once the code has changed; every refusal has returned before this.
    RUN.UNITCHG = true;
    if (RUN.PHASE == MIDDLE_PHASE) LPS.FUSED = true;
}

}  // namespace zolt
