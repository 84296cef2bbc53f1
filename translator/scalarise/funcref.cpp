/*
 * Takes function calls out of array statements, so that each is evaluated into a temporary in
 * front of the statement. AST2FN turns the call tree at ASW.PTR2SC into a string, and ASCPRS picks
 * from ASIMPDO the implied DOs it names and leaves them in ASKEPT. If none is kept, the temporary
 * is a scalar; otherwise ASIDDM gives it one dimension per kept implied DO and fills it in a loop
 * nest. ASCPRS must therefore run before ASIDDM. Expression strings are reverse Polish with
 * entries counted from 1, and the other routines measure or rewrite such strings for the
 * expansions.
 */
#include "scalarise/funcref.h"

#include <algorithm>

#include "core/adtab.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/intrtab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "scalarise/arrcons.h"
#include "scalarise/ascf8x.h"
#include "scalarise/callargs.h"
#include "scalarise/nest.h"
#include "scalarise/shape.h"
#include "scalarise/temps.h"
#include "scalarise/xframe.h"

namespace zolt {

// ASCPRS refills this from entry 1 on every call, so its contents hold only until the next ASCPRS
// or resetReuseList. positionOf, tripCountOf and ASIDDM read it without being passed it.
KeptImpliedDos ASKEPT;

namespace {

// Temporaries ASRUTP has returned and may offer again, in entries 1 to count.
struct ReuseList {
    int count = 0;
    int sym[REUSE_MAX + 1] = {};
};

ReuseList REUSE;

// Bounds the nodes waiting on the GTCHLN stack at one moment, not the size of the tree.
constexpr int GTCHLN_LEVELS = 400;
constexpr int CHAR_F77 = 43, CHAR_F90 = 1719;
constexpr int SUBSTRING_OPEN = 198;

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

// The range test comes before f90Row, and the row is checked before it indexes F90TAB.
bool transformational(int t) {
    if (t < 1701 || t > 1805) return false;
    const int row = f90Row(t);
    return row >= 1 && row <= F90_ROWS && F90TAB[row].cls == 'T';
}

// A colon alone is enough to answer true, which is why ASXTYP leaves NCOLON out before it asks
// about a subscript.
bool arraySyntaxToken(int t) {
    return (t >= FORM_FIRST && t <= 760) || t == 1860 || t == 1861 || transformational(t) || t == NCOLON ||
           t == TK_ARRCONS;
}


// A declared character length held at Dlen; -1 when it is not a constant.
int declaredLength(int s) {
    if (!validSym(s)) return -1;
    // Dlen holds an index into the constant table, not the length itself, so it is checked as an
    // index before ctValue reads it.
    const int d = SYM.Dlen[s];
    if (d < 1 || !ctInRange(d) || !ctIsInt(d)) return -1;
    return ctValue(d);
}

// Wraps the leaf as a one-token string, the form UTISIC takes. An absent node, an operator or a
// name answers false.
bool intConstant(int node, int& value) {
    if (!isTreeNode(node) || !isTreeLeaf(node) || TREE.VARIETY[node] != NCONST) return false;
    int tok[2] = {0, NCONST}, pnt[2] = {0, TREE.LEFT[node]};
    return UTISIC(1, tok, pnt, value);
}

int nodeType(int node) {
    int type = 0, array = 0;
    TREETV(node, type, array);
    return type;
}

// The implied-DO position and trip count of kept entry j.
bool positionOf(int j, TokenString& out) {
    // The work strings are static, so a returned string must go through out, and a nested call
    // would overwrite them.
    static TokenString s, t;
    out.n = 0;
    const int v = ASKEPT.var[j];
    // The test is on the table entry CT_INT_ONE, and such a start makes the subtraction
    // unnecessary.
    const bool unitStart = s.load(ASKEPT.start[j]) && s.n == 1 && s.tok[1] == NCONST && s.pnt[1] == CT_INT_ONE;
    if (!s.load(ASKEPT.start[j])) return false;
    if (ASKEPT.step[j] == 0) {
        if (unitStart) return out.put(NIDENT, v);
        // Without a step the position is v - start + 1: for start 3 and v = 5 it is 3.
        return out.put(NIDENT, v) && out.append(s) && out.put(NMINUS, 0) && out.put(NCONST, CT_INT_ONE) &&
               out.put(NPLUS, 0);
    }
    if (!t.load(ASKEPT.step[j])) return false;
    // With a step the position is (v - start) / step + 1: for start 2, step 3 and v = 8 it is 6 /
    // 3 + 1 = 3. Positions run from 1 without gaps, as the subscripts of the temporary in ASIDDM
    // need.
    return out.put(NIDENT, v) && out.append(s) && out.put(NMINUS, 0) && out.append(t) && out.put(NDIVID, 0) &&
           out.put(NCONST, CT_INT_ONE) && out.put(NPLUS, 0);
}

// Must agree with positionOf, because this count becomes the extent of the dimension that the
// position subscripts.
bool tripCountOf(int j, TokenString& out) {
    static TokenString s, e, t;
    out.n = 0;
    if (!s.load(ASKEPT.start[j]) || !e.load(ASKEPT.end[j])) return false;
    const bool unitStart = s.n == 1 && s.tok[1] == NCONST && s.pnt[1] == CT_INT_ONE;
    if (ASKEPT.step[j] == 0) {
        if (unitStart) return out.append(e);
        return out.append(e) && out.append(s) && out.put(NMINUS, 0) && out.put(NCONST, CT_INT_ONE) &&
               out.put(NPLUS, 0);
    }
    if (!t.load(ASKEPT.step[j])) return false;
    // The count is (end - start + step) / step in integer division: 2, 10, 3 gives 11 / 3 = 3, for
    // the values 2, 5 and 8.
    return out.append(e) && out.append(s) && out.put(NMINUS, 0) && out.append(t) && out.put(NPLUS, 0) &&
           out.append(t) && out.put(NDIVID, 0);
}

// Closes the string and enters it as an expression, whose id ASIDDM later reads back with SOTGET.
int sotbOf(TokenString& s) {
    s.end();
    int n = s.n;
    return ESOTEXT(n, s.tok, s.pnt);
}

}  // namespace

// Clears the kept implied DOs too, so ASCPRS has to run again before ASIDDM can use any.
void resetReuseList() {
    REUSE = ReuseList{};
    ASKEPT = KeptImpliedDos{};
}

bool ASANYS(const int* TOK, const int*, int LEN) {
    for (int k = 1; k <= LEN; ++k)
        if (arraySyntaxToken(TOK[k])) return true;
    return false;
}

// Marks first and copies afterwards, so each implied DO is kept once and in the order of ASIMPDO,
// however often and in whatever order the string names the variables.
void ASCPRS(const int* TOK, const int* PNT, int LEN) {
    bool marked[AS_IMPDO_MAX + 1] = {};
    for (int k = 1; k <= LEN; ++k) {
        if (TOK[k] != NIDENT) continue;
        for (int j = 1; j <= ASIMPDO.depth && j <= AS_IMPDO_MAX; ++j) {
            const int v = ASIMPDO.var[j];
            // ASIMPDO holds tree nodes, and the symbol to compare with the token is in the node's
            // LEFT.
            if (!marked[j] && isTreeNode(v) && TREE.LEFT[v] == PNT[k]) marked[j] = true;
        }
    }
    static TokenString s;
    ASKEPT.count = 0;
    for (int j = 1; j <= ASIMPDO.depth && j <= AS_IMPDO_MAX; ++j) {
        if (!marked[j]) continue;
        const int m = ++ASKEPT.count;
        ASKEPT.var[m] = TREE.LEFT[ASIMPDO.var[j]];
        ASKEPT.start[m] = s.fromTree(ASIMPDO.first[j]) ? s.store() : 0;
        ASKEPT.end[m] = s.fromTree(ASIMPDO.last[j]) ? s.store() : 0;
        // An implied DO without a step gets 0 here, which positionOf, tripCountOf and ASTPDM read
        // as a step of 1.
        ASKEPT.step[m] = isTreeNode(ASIMPDO.step[j]) && s.fromTree(ASIMPDO.step[j]) ? s.store() : 0;
    }
}

// A single token is answered from the tables. Longer strings are built into a tree and walked with
// an explicit stack, adding the lengths of the parts: 'AB' // 'CDE' gives 2 + 3 = 5. One part of
// unknown length makes the whole answer -1, since a partial sum would be too short.
int GTCHLN(int LEN, const int* TOK, const int* PNT) {
    if (LEN == 1) {
        if (TOK[1] == NIDENT) return declaredLength(PNT[1]);
        if (TOK[1] == NCONST && ctInRange(PNT[1])) {
            const int type = GETTYP(NCONST, PNT[1]);
            if (type == TCHAR || type == TNCHAR) return ctLength(PNT[1]);
        }
        return -1;
    }
    if (LEN < 1) return -1;
    TREBLD(TOK, PNT, LEN, TREE.NODCNT);
    const int root = TREE.ROOT;
    if (!isTreeNode(root)) return -1;
    int stack[GTCHLN_LEVELS + 1], top = 0, sum = 0;
    stack[++top] = root;
    while (top > 0) {
        const int n = stack[top--];
        const int t = TREE.VARIETY[n];
        const int parent = TREE.PARENT[n];
        const int pt = isTreeNode(parent) ? TREE.VARIETY[parent] : 0;
        if (isTreeLeaf(n)) {
            if (t == NCONST) {
                const int type = nodeType(n);
                // Constants of other types, such as subscripts, have no part in the character
                // length.
                if (type == TCHAR || type == TNCHAR) sum += ctLength(TREE.LEFT[n]);
            } else if (t == NIDENT &&
                       (pt == TK_ARGLINK || pt == TK_ARRCONS || pt == NCNCAT || pt == TK_FUNCREF)) {
                // Only a name directly under one of these four operators is an operand with a
                // length of its own; names below other operators add nothing.
                const int len = declaredLength(TREE.LEFT[n]);
                if (len < 0) return -1;
                sum += len;
            }
            continue;
        }
        if (t == CHAR_F77 || t == CHAR_F90) {
            sum += 1;
            continue;
        }
        if ((t == NRPRN || t == SUBSTRING_OPEN) && isTreeNode(TREE.RIGHT[n]) && TREE.VARIETY[TREE.RIGHT[n]] == NCOLON) {
            // An array section has the same tree form as a substring, so the type of the base
            // decides. When it is not character, the node goes on to the general walk.
            const int type = nodeType(TREE.LEFT[n]);
            if (type == TCHAR || type == TNCHAR) {
                int lo = 0, hi = 0;
                const int c = TREE.RIGHT[n];
                if (!intConstant(TREE.LEFT[c], lo) || !intConstant(TREE.RIGHT[c], hi)) return -1;
                // Both bounds are inclusive: 3:7 gives 7 - 3 + 1 = 5.
                sum += hi - lo + 1;
                continue;
            }
        }
        if (t == TK_ARRCONS) {
            // The elements of a character array constructor share one length, so the items are not
            // added up: one leaf here gives the length, and any other form adds nothing.
            const int first = TREE.LEFT[n];
            if (isTreeNode(first)) {
                if (isTreeLeaf(first) && TREE.VARIETY[first] == NIDENT) {
                    const int len = declaredLength(TREE.LEFT[first]);
                    if (len < 0) return -1;
                    sum += len;
                } else if (isTreeLeaf(first) && TREE.VARIETY[first] == NCONST) {
                    sum += ctLength(TREE.LEFT[first]);
                }
            }
            continue;
        }
        // The node just popped can push two children, so two free places are needed before going
        // on.
        if (top + 2 > GTCHLN_LEVELS) {
            MESOUT(walkErrorType(), 41, "GTCHLN", -1);
            return -1;
        }
        // Under a function reference only the name counts.
        if (t == TK_FUNCREF) {
            // The arguments are not pushed, because their lengths say nothing about the length of
            // the result.
            const int name = TREE.LEFT[n];
            if (isTreeNode(name) && isTreeLeaf(name) && TREE.VARIETY[name] == NIDENT) {
                const int len = declaredLength(TREE.LEFT[name]);
                if (len < 0) return -1;
                sum += len;
            }
            continue;
        }
        if (isTreeNode(TREE.RIGHT[n])) stack[++top] = TREE.RIGHT[n];
        if (isTreeNode(TREE.LEFT[n])) stack[++top] = TREE.LEFT[n];
    }
    // A sum of 0 means that nothing with a length was found, and it is reported as unknown. A
    // zero-length expression gets the same answer.
    return sum == 0 ? -1 : sum;
}

// Gets the shape of a copy of the string from ASCF8X and multiplies the extents into one string,
// so the size may be an expression as well as a constant. A scalar gives 0.
int ASSIZE(const int* TOK, const int* PNT, int LEN, int TREENODE) {
    static TokenString c;
    c.n = 0;
    for (int k = 1; k <= LEN && c.n < XWORK; ++k) c.put(TOK[k], PNT[k]);
    c.end();
    int H = 0, status = 0;
    ASCF8X(c.tok, c.pnt, c.n, TREENODE, H, status);
    const int r = shapeRank(H);
    if (r < 1) return 0;
    static TokenString s, x;
    s.n = 0;
    for (int d = 1; d <= r; ++d) {
        int n = 0;
        SOTGET(SHP.SHXTNT[H][d], x.tok, x.pnt, n);
        x.n = n;
        // In reverse Polish the operator follows each extent but the first: x1 x2 * x3 *.
        if (n < 1 || !s.append(x) || (d > 1 && !s.put(NTIMES, 0))) return 0;
    }
    // The node count and root are put back after the clean-up, so the tree the caller is working
    // on keeps its root and the scratch nodes are released.
    const int nodes = TREE.NODCNT, root = TREE.ROOT;
    int n = s.n;
    if (n > 1) EXPCLN(s.tok, s.pnt, n, nodes);
    TREE.NODCNT = nodes;
    TREE.ROOT = root;
    s.n = n;
    return s.store();
}

void ASTPDM(const int* EXTENTS, int* NEWEXTENTS, int N, const int* VARS, const int* STARTS, const int* ENDS,
            const int* STEPS, int M, int S) {
    Trace trace{"ASTPDM"};
    static TokenString x, y, w;
    for (int i = 1; i <= N; ++i) {
        // The extent is kept until its variable has been set in front of S, so each early continue
        // below leaves the original in force.
        NEWEXTENTS[i] = EXTENTS[i];
        x.n = 0;
        x.full = false;
        if (!x.appendSotb(EXTENTS[i])) continue;
        // The implied DOs whose variable the extent names, innermost first.
        int used[AS_IMPDO_MAX + 1] = {}, k = 0;
        for (int j = 1; j <= M && k < AS_IMPDO_MAX; ++j)
            for (int t = 1; t <= x.n; ++t)
                if (x.tok[t] == NIDENT && x.pnt[t] == VARS[j]) {
                    used[++k] = j;
                    break;
                }
        if (k == 0) continue;
        const int v = GETNID(-TINT);
        if (v < 1) continue;
        const int var = oneToken(NIDENT, v);
        const int j1 = used[1];
        // The extent is then the DO variable itself, so its largest value is the end: for I = 1, N
        // the variable is simply set to N.
        if (k == 1 && STEPS[j1] == 0 && x.n == 1) {
            if (genBefore(S, XASSGN, var, ENDS[j1]) == 0) continue;
        } else {
            int counts[AS_IMPDO_MAX + 1] = {}, vars[AS_IMPDO_MAX + 1] = {}, starts[AS_IMPDO_MAX + 1] = {},
                ends[AS_IMPDO_MAX + 1] = {}, steps[AS_IMPDO_MAX + 1] = {};
            bool ok = true;
            for (int q = 1; q <= k && ok; ++q) {
                const int j = used[q];
                vars[q] = VARS[j];
                starts[q] = STARTS[j];
                ends[q] = ENDS[j];
                steps[q] = STEPS[j];
                // Trips: (end - start + step) / step.
                y.n = 0;
                ok = w.load(ENDS[j]) && y.append(w) && w.load(STARTS[j]) && y.append(w) && y.put(NMINUS, 0);
                if (ok && STEPS[j] != 0) {
                    ok = w.load(STEPS[j]) && y.append(w) && y.put(NPLUS, 0) && y.append(w) && y.put(NDIVID, 0);
                } else if (ok) {
                    ok = y.put(NCONST, CT_INT_ONE) && y.put(NPLUS, 0);
                }
                y.end();
                int len = y.n;
                counts[q] = ok ? ESOTEXT(len, y.tok, y.pnt) : 0;
                ok = ok && counts[q] > 0;
            }
            // The maximum starts at 1 and must be set before the nest is built, so it stands in
            // front of the loops. It stays 1 if the loops make no trip or no extent exceeds 1.
            if (!ok || genBefore(S, XASSGN, var, oneToken(NCONST, CT_INT_ONE)) == 0) continue;
            if (!ASDBK1(S, k, counts, vars, starts, ends, steps)) continue;
            y.n = 0;
            if (!y.put(NIDENT, v) || !y.append(x) || !y.put(NMAX0, 0)) continue;
            if (genBefore(nestBody(S), XASSGN, var, y.store()) == 0) continue;
        }
        int len = 1, tok[3] = {0, NIDENT, NEOL}, pnt[3] = {0, v, 0};
        NEWEXTENTS[i] = ESOTEXT(len, tok, pnt);
    }
}

// Offers an earlier temporary only when S is an assignment, because only then are both sides read
// here to see what it names. The first one that matches T in kind, type, Ptkd and length is taken.
int ASRUTP(int T, int S) {
    if (!validSym(T)) return T;
    const bool assignment = xilSlot(S) && (XIL.OPR[S] == XASSGN || XIL.OPR[S] == XVASGN);
    if (assignment) {
        static TokenString l, r;
        const bool haveL = l.load(XIL.P1[S]), haveR = r.load(XIL.P2[S]);
        if (!haveL) l.n = 0;
        if (!haveR) r.n = 0;
        for (int i = 1; i <= REUSE.count; ++i) {
            const int U = REUSE.sym[i];
            // A character temporary of another length would cut or pad.
            if (U == T || SYM.Kd[U] != SYM.Kd[T] || SYM.Ty[U] != SYM.Ty[T] || SYM.Ptkd[U] != SYM.Ptkd[T] ||
                SYM.Dlen[U] != SYM.Dlen[T])
                continue;
            bool named = false;
            for (int k = 1; k <= l.n && !named; ++k) named = l.tok[k] == NIDENT && l.pnt[k] == U;
            for (int k = 1; k <= r.n && !named; ++k) named = r.tok[k] == NIDENT && r.pnt[k] == U;
            // A temporary already named on either side still carries a value of this statement,
            // and sharing it would overwrite that value.
            if (named) continue;
            // U takes the place of T from here on, so T drops its BS2NDDCL bit.
            clearSymBit(2, T, BS2NDDCL);
            return U;
        }
    }
    // T becomes a candidate for later statements. With the list full T is still returned, but not
    // remembered.
    if (REUSE.count < REUSE_MAX) REUSE.sym[++REUSE.count] = T;
    return T;
}

int ASXTYP(int LEN, const int* TOK, const int* PNT) {
    if (LEN < 3 || TOK[1] != NIDENT || TOK[2] != NLPRN || TOK[LEN] != NRPRN) return 3;
    const int s = PNT[1];
    if (!validSym(s)) return 3;
    // The subscripts split at the commas of depth 0 (reverse Polish: the
    // subscript strings follow each other, NCOMMA after each but the first).
    int depth = 0, start = 3, answer = 0, count = 0, firstEnds[SHAPE_RANK_MAX + 2] = {};
    int starts[SHAPE_RANK_MAX + 2] = {};
    for (int k = 3; k <= LEN - 1; ++k) {
        if (TOK[k] == NLPRN) ++depth;
        if (TOK[k] == NRPRN) --depth;
        if (depth < 0) return 3;
        if (depth == 0 && (TOK[k] == NCOMMA || k == LEN - 1)) {
            if (count >= SHAPE_RANK_MAX) return 3;
            ++count;
            starts[count] = start;
            firstEnds[count] = TOK[k] == NCOMMA ? k - 1 : k;
            start = k + 1;
        }
    }
    if (depth != 0) return 3;
    bool scalarBefore = false;
    static TokenString sub;
    for (int i = 1; i <= count; ++i) {
        int colons = 0, d = 0;
        for (int k = starts[i]; k <= firstEnds[i]; ++k) {
            if (TOK[k] == NLPRN) ++d;
            if (TOK[k] == NRPRN) --d;
            if (d == 0 && TOK[k] == NCOLON) ++colons;
        }
        if (colons == 0) {
            sub.n = 0;
            for (int k = starts[i]; k <= firstEnds[i]; ++k) sub.put(TOK[k], PNT[k]);
            sub.end();
            int H = 0, status = 0;
            ASCF8X(sub.tok, sub.pnt, sub.n, TREE.NODCNT, H, status);
            // A subscript without a colon that still has a shape is a vector subscript, whose
            // elements may lie anywhere.
            if (H != 0) return 3;
            if (!(i == 1 && symBit(1, s, BS1DESCR))) scalarBefore = true;
            continue;
        }
        bool syntax = false;
        for (int k = starts[i]; k <= firstEnds[i]; ++k) syntax = syntax || (TOK[k] != NCOLON && arraySyntaxToken(TOK[k]));
        if (scalarBefore || colons > 1 || syntax) answer = std::max(answer, 2);
    }
    if (answer != 0) return answer;
    // The reference's leading extents against the declared ones.
    int P = symBit(3, s, BS3ARRAY) && SYM.Kd[s] != KARRAY ? SYM.Commn[s] : SYM.Ptkd[s];
    if (P >= 1 && P <= ADTAB_MAX && ADTAB.PSTRT[P] > 0) P = ADTAB.PSTRT[P];
    if (P < 1 || P > ADTAB_MAX) return 1;
    static TokenString whole;
    whole.n = 0;
    for (int k = 1; k <= LEN; ++k) whole.put(TOK[k], PNT[k]);
    whole.end();
    int H = 0, status = 0;
    ASCF8X(whole.tok, whole.pnt, whole.n, TREE.NODCNT, H, status);
    const int r = shapeRank(H);
    // The last extent is not compared, since a block may end early in its last dimension. With
    // declared extents 10 and 5, a shape of 10 by 3 passes and one of 9 by 3 gives 1.
    for (int d = 1; d <= r - 1; ++d) {
        if (P + d > ADTAB_MAX) return 1;
        const int declared = ADTAB.PDIM[P + d];
        int n = 0, tok[XWORK + 2], pnt[XWORK + 2];
        SOTGET(SHP.SHXTNT[H][d], tok, pnt, n);
        if (declared > 0) {
            // A positive PDIM is a constant-table index, so equal entries prove equal extents.
            // Other declared extents cannot be compared here and count as not spanned.
            if (!(n == 1 && tok[1] == NCONST && pnt[1] == declared)) return 1;
        } else {
            return 1;
        }
    }
    return 0;
}

// Works for an array that is one block in element order, where the running number can pass the end
// of the first dimension: B(J1,J2) becomes B(R,1), and R alone reaches every element.
int ASRSH1(int LEN, const int* TOK, const int* PNT, int RANK, int R) {
    int lowest = 0;
    for (int k = 1; k <= RANK && lowest == 0; ++k)
        for (int i = 1; i <= LEN; ++i)
            if (TOK[i] == NIDENT && PNT[i] == ASW.J[k] && ASW.J[k] != 0) {
                lowest = k;
                break;
            }
    static TokenString s;
    s.n = 0;
    for (int i = 1; i <= LEN; ++i) {
        int t = TOK[i], p = PNT[i];
        for (int k = 1; k <= RANK; ++k) {
            // An entry 0 in ASW.J is no index variable and must not match.
            if (t != NIDENT || p != ASW.J[k] || ASW.J[k] == 0) continue;
            if (k == lowest) p = R;
            else t = NCONST, p = CT_INT_ONE;
            break;
        }
        if (!s.put(t, p)) return 0;
    }
    return s.store();
}

// Turns the running number back into subscripts: q(k) = MOD((L-1) / (x1*...*x(k-1)), x(k)) + 1.
// For a 3 by 4 shape and L = 8, q1 = MOD(7,3) + 1 = 2 and q2 = 7/3 + 1 = 3, and element (2,3) is
// indeed the eighth.
int ASRSH2(int LEN, const int* TOK, const int* PNT, int H, int S, int L) {
    const int r = shapeRank(H);
    if (r < 1) return 0;
    int q[SHAPE_RANK_MAX + 1] = {};
    for (int k = 1; k <= r; ++k) {
        q[k] = GETNID(-TINT);
        if (q[k] < 1) return 0;
    }
    static TokenString s, x, v;
    s.n = 0;
    for (int i = 1; i <= LEN; ++i) {
        int p = PNT[i];
        if (TOK[i] == NIDENT)
            for (int k = 1; k <= r; ++k)
                if (p == ASW.J[k] && ASW.J[k] != 0) p = q[k];
        if (!s.put(TOK[i], p)) return 0;
    }
    const int result = s.store();
    for (int k = 1; k <= r; ++k) {
        v.n = 0;
        bool ok = v.put(NIDENT, L) && v.put(NCONST, CT_INT_ONE) && v.put(NMINUS, 0);
        // The first subscript varies fastest and has nothing to divide by.
        if (k > 1) {
            for (int m = 1; m <= k - 1 && ok; ++m) {
                int n = 0;
                SOTGET(SHP.SHXTNT[H][m], x.tok, x.pnt, n);
                x.n = n;
                ok = n > 0 && v.append(x) && (m == 1 || v.put(NTIMES, 0));
            }
            ok = ok && v.put(NDIVID, 0);
        }
        // The last subscript needs no MOD, because the quotient stays below its extent as long as
        // L is within the size of the shape.
        if (k < r) {
            int n = 0;
            SOTGET(SHP.SHXTNT[H][k], x.tok, x.pnt, n);
            x.n = n;
            ok = ok && n > 0 && v.append(x) && v.put(NMOD, 0);
        }
        ok = ok && v.put(NCONST, CT_INT_ONE) && v.put(NPLUS, 0);
        // Each assignment depends on L and the extents alone, not on the other new subscripts. All
        // stand in front of S, so they are set again whenever S is reached.
        if (!ok || genBefore(S, XASSGN, oneToken(NIDENT, q[k]), v.store()) == 0) return 0;
    }
    return result;
}

// The temporary has the extents of H first and one more dimension per kept implied DO. For a
// scalar F(I) with I = 2, 8, 3 it is T(3), and the reference T((I-2)/3+1) picks T(2) at I = 5. The
// same reference serves as the target in the nest and as the replacement for the call, so both
// agree on the element.
void ASIDDM(int H, int S, int T, int V, int& NEWENTRY, int& RESULT) {
    Trace trace{"ASIDDM"};
    NEWENTRY = 0;
    RESULT = 0;
    const int r = shapeRank(H), m = ASKEPT.count;
    if (r + m < 1 || r + m > SHAPE_RANK_MAX) {
        cannotSize();
        return;
    }
    int extents[SHAPE_RANK_MAX + 1] = {}, pdim[SHAPE_RANK_MAX + 1] = {};
    static TokenString s;
    for (int d = 1; d <= r; ++d) extents[d] = SHP.SHXTNT[H][d];
    for (int j = 1; j <= m; ++j) {
        if (!tripCountOf(j, s)) return cannotSize();
        extents[r + j] = sotbOf(s);
    }
    for (int d = 1; d <= r + m; ++d) {
        int n = 0;
        SOTGET(extents[d], s.tok, s.pnt, n);
        int v = 0;
        if (!(n == 1 && s.tok[1] == NCONST && UTISIC(1, s.tok, s.pnt, v)) || v < 0) {
            // Sized at run time only where such a temporary may be made.
            if (n < 1 || !ASAUTO(extents[d])) return cannotSize();
            // An extent that is not a usable constant goes into the stride/offset table, and the
            // minus sign tells its position there from a constant-table index.
            const int pos = SFTADD(n, s.tok, s.pnt);
            if (pos < 1) return cannotSize();
            pdim[d] = -pos;
            continue;
        }
        // A zero extent is declared as 1. The reference below is still built from the true extent,
        // so its section 1:0 stays empty.
        pdim[d] = ISZCNST(s.pnt[1]) ? CT_INT_ONE : s.pnt[1];
    }
    if (!declareArray(T, r + m, pdim)) return cannotSize();
    // T(1:x1, ..., 1:xr, p1, ..., pm)
    static TokenString R, x, p;
    R.n = 0;
    bool ok = R.put(NIDENT, T) && R.put(NLPRN, 0);
    for (int d = 1; d <= r + m && ok; ++d) {
        if (d <= r) {
            int n = 0;
            SOTGET(extents[d], x.tok, x.pnt, n);
            x.n = n;
            ok = R.put(NCONST, CT_INT_ONE) && R.append(x) && R.put(NCOLON, 0);
        } else {
            ok = positionOf(d - r, p) && R.append(p);
        }
        // The comma follows the second and each later subscript, as reverse Polish wants it.
        if (ok && d > 1) ok = R.put(NCOMMA, 0);
    }
    ok = ok && R.put(NRPRN, 0);
    const int Rid = ok ? R.store() : 0;
    if (Rid == 0) return cannotSize();
    // When the call is the whole expression there is no parent to hang the reference on, so the
    // reference itself is the result.
    if (ASW.PTR2SC == ASX.ROOT) {
        RESULT = Rid;
    } else {
        R.end();
        // TREBLD moves TREE.ROOT to the new tree, and replaceCall needs the statement's own tree
        // current again.
        const int keepRoot = TREE.ROOT;
        TREBLD(R.tok, R.pnt, R.n, TREE.NODCNT);
        const int fresh = TREE.ROOT;
        TREE.ROOT = keepRoot;
        RESULT = replaceCall(ASW.PTR2SC, fresh);
        if (RESULT == 0) return cannotSize();
    }
    int counts[AS_IMPDO_MAX + 1] = {};
    for (int j = 1; j <= m; ++j) counts[j] = extents[r + j];
    if (!ASDBK1(S, m, counts, ASKEPT.var, ASKEPT.start, ASKEPT.end, ASKEPT.step) || NEST.CHNCNT < 1)
        return cannotSize();
    markExpansionLoops(false);
    static TokenString val;
    // A value with array syntax must be entered as XVASGN, the array form of the assignment, and a
    // plain value as XASSGN.
    const bool syntax = val.load(V) && ASANYS(val.tok, val.pnt, val.n);
    int e = 0;
    // Placed right after the last DO of the nest, so the call is evaluated once per iteration of
    // the implied DOs.
    XILINS(NEST.CHNXDO[NEST.CHNCNT], syntax ? XVASGN : XASSGN, Rid, V, 0, 0, e);
    if (!xilSlot(e)) return cannotSize();
    // Set only after everything has succeeded; a caller that finds 0 must not use RESULT, which
    // may already be filled in.
    NEWENTRY = e;
}

// Takes the call apart into its arguments, lets ASCALL work on them as one comma-separated list,
// and puts the call together again. The caller stores the new value in E; nothing is changed there
// here.
int ASFUNC(int E, int& FOLLOWUP) {
    FOLLOWUP = 0;
    if (!xilSlot(E)) return 0;
    static TokenString v;
    if (!v.load(XIL.P2[E]) || v.tok[v.n] != TK_FUNCREF || !ASANYS(v.tok, v.pnt, v.n)) return 0;
    const int fn = v.pnt[v.n];
    // The arguments joined into one list.
    v.end();
    const int keepRoot = TREE.ROOT;
    TREBLD(v.tok, v.pnt, v.n, TREE.NODCNT);
    const int call = TREE.ROOT;
    TREE.ROOT = keepRoot;
    if (!isTreeNode(call)) return 0;
    int args[64], n = 0;
    // The arguments hang on a chain of TK_ARGLINK nodes, with one argument in LEFT and the rest in
    // RIGHT; the last one stands without a link.
    for (int x = TREE.RIGHT[call], g = 0; isTreeNode(x) && g < 64; ++g) {
        if (TREE.VARIETY[x] == TK_ARGLINK) {
            if (n < 63) args[++n] = TREE.LEFT[x];
            x = TREE.RIGHT[x];
        } else {
            if (n < 63) args[++n] = x;
            break;
        }
    }
    static TokenString list, a;
    list.n = 0;
    for (int k = 1; k <= n; ++k) {
        if (!a.fromTree(args[k]) || !list.append(a) || (k > 1 && !list.put(NCOMMA, 0))) return 0;
    }
    // Read before ASCALL, which may put entries in front of E. Resuming the scan from this entry
    // takes in those new entries too.
    const int before = XIL.LST[E];
    const int newList = ASCALL(before, XIL.NXT[E], E, list.store(), fn);
    if (newList <= 0 || !list.load(newList)) return 0;
    static TokenString out;
    out.n = 0;
    int depth = 0, commas = 0;
    for (int k = 1; k <= list.n; ++k) {
        if (list.tok[k] == NLPRN) ++depth;
        if (list.tok[k] == NRPRN) --depth;
        // Commas outside parentheses separate arguments and are replaced by the argument count:
        // two of them mean three arguments. Commas inside parentheses belong to subscripts and are
        // copied.
        if (list.tok[k] == NCOMMA && depth == 0) {
            ++commas;
            continue;
        }
        if (!out.put(list.tok[k], list.pnt[k])) return 0;
    }
    if (!out.put(TK_ARGCOUNT, commas + 1) || !out.put(TK_FUNCREF, fn)) return 0;
    FOLLOWUP = before;
    return out.store();
}

void AST2FN(int, int S, int, int, int& RESULT, int& FOLLOWUP) {
    Trace trace{"AST2FN"};
    RESULT = 0;
    FOLLOWUP = 0;
    const int call = ASW.PTR2SC;
    static TokenString C;
    if (!isTreeNode(call) || !C.fromTree(call)) {
        asMesout(MSG_T, 41, "AST2FN", -1);
        return;
    }
    // The call is saved as an expression before the tree is changed, because this copy becomes the
    // value assigned to the temporary.
    const int Cid = C.store();
    // Has to come before the test of ASKEPT.count below, which chooses between a scalar and an
    // array temporary.
    ASCPRS(C.tok, C.pnt, C.n);
    const int type = TYPEXP(C.n, C.tok, C.pnt);
    if (type < 1 || type == TDERIV) {
        asMessage(MSG_T, 49, 0);
        return;
    }
    int length = 0;
    if (type == TCHAR || type == TNCHAR) {
        // The temporary is declared with a fixed length, so a character result of unknown or zero
        // length cannot be expanded.
        length = GTCHLN(C.n, C.tok, C.pnt);
        if (length < 1) return cannotSize();
    }
    const int T = GETNID(-type);
    if (T < 1) return;
    // Dlen takes a constant-table index, hence ECINT rather than the number.
    if (length > 0) SYM.Dlen[T] = ECINT(length);
    int entry = 0;
    if (ASKEPT.count == 0) {
        const int leaf = newLeaf(NIDENT, T);
        RESULT = leaf ? replaceCall(call, leaf) : 0;
        if (RESULT == 0) {
            asMesout(MSG_T, 41, "AST2FN", -1);
            return;
        }
        // Stands directly in front of S, so the function is evaluated once however many elements S
        // handles.
        entry = genBefore(S, XASSGN, oneToken(NIDENT, T), Cid);
        if (entry == 0) {
            // The tree already names T at this point, so without the assignment the statement
            // would read an unset variable.
            RUN.GIVEUP = true;
            return;
        }
        setBit(XIL.BITS1[entry], BITS1_FUNCREF);
    } else {
        // Shape 0 stands for a scalar result, so the implied DOs alone give the dimensions of T.
        ASIDDM(0, S, T, Cid, entry, RESULT);
        if (RUN.GIVEUP || entry == 0) return;
    }
    // Comes last because ASFUNC reads the value and the neighbours of an entry already in place.
    // On 0 the assignment keeps the call as first written.
    const int rebuilt = ASFUNC(entry, FOLLOWUP);
    if (rebuilt != 0) XIL.P2[entry] = rebuilt;
}

}  // namespace zolt
