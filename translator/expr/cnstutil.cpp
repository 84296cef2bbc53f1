/*
 * Converts the constants of an array initial value to the type of the variable they initialise,
 * and adds helpers for dimension references, implied-DO lists, loop operands and name lists. For
 * the conversion, CNVTRE turns a stretch of the work string into the shared TREE, CNVTRR walks
 * each array constructor that qualifies, and CNVCOM decides on each constant, asking CNVEFF about
 * the intrinsics above it. The string is written back only when a leaf changed. CNVTRE and IDCHEK
 * replace the contents of TREE, and the general path of ICMBCNST overwrites the work string, so
 * callers must not count on either surviving.
 */
#include "expr/cnstutil.h"

#include <vector>

#include "core/adtab.h"
#include "core/cells.h"
#include "core/constconv.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_INTERNAL = 41;
constexpr int MSG_MISMATCH = 106;
constexpr int MSG_DIM_MASK = 175;
constexpr int MSG_VECTOR_CONST = 176;
constexpr int MSG_TRANSFORMATIONAL = 177;
constexpr int MSG_ASSOCIATIVE = 178;

bool isReshape(int t) { return t >= 734 && t <= 737; }
bool isCharType(int t) { return baseType(t) == TCHAR || t == TNCHAR; }


// A character constant fitted to length: padded with blanks or cut.
int fitText(int pos, int length) {
    static Cell cells[CTEXT_MAX + 1];
    // CTEXT could not hold a longer text. The 0 makes CNVCOM keep the constant as it is.
    if (length > CTEXT_MAX) return 0;
    const int have = UTEXPCNS(pos, cells);
    // CTEXT counts from 1 and cells from 0. AB fitted to length 4 becomes A, B and two blanks;
    // ABCDE fitted to 4 becomes ABCD. The text must stand in CTEXT before ECTAB is called.
    for (int k = 1; k <= length; ++k) CTEXT[k] = k <= have ? cells[k - 1] : cellOf(' ');
    int out = 0;
    ECTAB(length, TCHAR, out);
    return out;
}

}  // namespace

// TYPE is compared as it stands, without baseType, so a type that has no case here gives false and
// no intrinsic holds back the conversion.
bool CNVEFF(int TYPE, int TOKEN) {
    switch (TYPE) {
        case TINT:
            return tokenIn(TOKEN, {34, 35, 36, 42, 48, 49, 69, 75, 76, 77, 124, 739, 1718, 1727, 1734, 1735, 1738,
                              1743, 1745, 1746, 1750, 1752, 1753, 1763, 1768, 1774, 1777, 1780, 1781, 1787,
                              1805, 1844, 1845, 1846, 1849, 1851});
        case TREAL: return tokenIn(TOKEN, {37, 38, 39, 53, 68, 74, 78, 1782, 1808, 1810, 1813, 1841});
        case TDBLPR: return tokenIn(TOKEN, {40, 63, 1706, 1726, 1730});
        case TLOGIC: return tokenIn(TOKEN, {1717, 1754, 1755, 1756, 1757, 1778});
        case TCHAR: return tokenIn(TOKEN, {43, 1702, 1719});
        case TCMPLX: return tokenIn(TOKEN, {41, 444, 1720});
        case TDBLCX: return tokenIn(TOKEN, {401, 445});
        default: return false;
    }
}

// Only POINTER is ever replaced; TOKEN stays NCONST. Whenever a condition is not met the constant
// is silently left alone, and CNVTRR sees from the unchanged pair that nothing happened.
void CNVCOM(int SYMBOL, int& TOKEN, int& POINTER, int NODE) {
    Trace trace{"CNVCOM"};
    if (TOKEN != NCONST || SYMBOL < 1 || SYMBOL > SYM_LAST || !ctInRange(POINTER)) return;
    const int T = SYM.Ty[SYMBOL], C = ctType(POINTER);
    // The test turns round with the type. A character variable takes only constants of its own
    // type, whose length may need fitting, while for other variables a constant of the same type
    // is already right.
    if (isCharType(T) ? C != T : C == T) return;
    // The whole chain up to the root is searched, not just the parent: an intrinsic further up
    // that yields type T makes converting its arguments needless.
    for (int a = TREE.PARENT[NODE]; isTreeNode(a); a = TREE.PARENT[a])
        if (CNVEFF(T, TREE.VARIETY[a])) return;
    if (!isCharType(T)) {
        if (T == TBYTE || C == TBYTE) return;
        int result = -1;
        UTCNCV(POINTER, T, result, 1);
        // Any result below 1, including the preset -1, means no converted constant was given, and
        // the old position stays.
        if (result >= 1) POINTER = result;
        return;
    }
    const int d = SYM.Dlen[SYMBOL];
    // The declared length must be a known positive integer constant; otherwise there is nothing to
    // fit the text to.
    if (d <= 0 || !ctInRange(d) || !ctIsInt(d) || ctValue(d) < 1) return;
    const int length = ctValue(d);
    // A text with escapes is left alone: its characters are not its cells.
    if (CHARCNT(POINTER) != ctLength(POINTER) || ctLength(POINTER) == length) return;
    if (const int fitted = fitText(POINTER, length); fitted > 0) POINTER = fitted;
}

void CNVTRR(int NODE, int SYMBOL, int& STATUS) {
    Trace trace{"CNVTRR"};
    static WalkStack stack;
    const WalkEnd end = walkTree(
        NODE, stack,
        [&](int n) {
            const int t = TREE.VARIETY[n];
            if (!isTreeLeaf(n)) {
                // Returning 0 keeps the walk out of this subtree. NODE itself is exempt, so a walk
                // may start at such a form.
                if (n != NODE && (t == TK_IMPDOLIST || isReshape(t))) return 0;
                return WALK_LEFT | WALK_RIGHT;
            }
            int tok = t, pnt = TREE.LEFT[n];
            CNVCOM(SYMBOL, tok, pnt, n);
            // The tree is edited in place, and STATUS is only ever raised to 4, so one variable
            // can collect the outcome of several calls.
            if (tok != t || pnt != TREE.LEFT[n]) {
                TREE.VARIETY[n] = tok;
                TREE.LEFT[n] = pnt;
                STATUS = 4;
            }
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) MESOUT(MSG_T, MSG_INTERNAL, "CNVTRR", -1);
}

void CNVTRE(int FIRST, int& LAST, int SYMBOL) {
    Trace trace{"CNVTRE"};
    const int n = LAST - FIRST + 1;
    if (FIRST < 1 || n < 1 || LAST > RPNBUF.RT || SYMBOL < 1 || SYMBOL > SYM_LAST) return;
    const bool wasGivenUp = RUN.GIVEUP;
    TREBLD(RPNBUF.RPN + FIRST - 1, RPNBUF.RPP + FIRST - 1, n, 0);
    // GIVEUP may already have been set by earlier work, so only a change during TREBLD counts as a
    // failure here.
    if ((RUN.GIVEUP && !wasGivenUp) || !isTreeNode(TREE.ROOT)) return;
    const int root = TREE.ROOT;
    const int T = SYM.Ty[SYMBOL];
    if (isReshape(TREE.VARIETY[root])) {
        const int source = TREE.LEFT[root];
        // When the source of the RESHAPE is itself an intrinsic of type T, the whole value already
        // has the right type.
        if (isTreeNode(source) && !isTreeLeaf(source) && CNVEFF(T, TREE.VARIETY[source])) return;
    }
    int status = 0;
    static WalkStack stack;
    const WalkEnd end = walkTree(
        root, stack,
        [&](int k) {
            if (isTreeLeaf(k) || TREE.VARIETY[k] == TK_IMPDOLIST) return 0;
            // The walk looks for array constructors and does not go below one; CNVTRR takes over
            // from there. A constructor is converted only as the whole value, as the left operand
            // of a RESHAPE form, or as the right operand of an argument link directly below one.
            if (TREE.VARIETY[k] != TK_ARRCONS) return WALK_LEFT | WALK_RIGHT;
            const int p = TREE.PARENT[k];
            const bool sourceOf = isTreeNode(p) && isReshape(TREE.VARIETY[p]) && TREE.LEFT[p] == k;
            const bool linkedTo = isTreeNode(p) && TREE.VARIETY[p] == TK_ARGLINK && TREE.RIGHT[p] == k &&
                                  isTreeNode(TREE.PARENT[p]) && isReshape(TREE.VARIETY[TREE.PARENT[p]]);
            if (k == root || sourceOf || linkedTo) CNVTRR(k, SYMBOL, status);
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(MSG_T, MSG_INTERNAL, "CNVTRE", -1);
        return;
    }
    if (status != 4) return;
    static int tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int len = 0;
    TRETRV(root, tok, pnt, len, RPN_MAX);
    // The result goes back into the same stretch of the work string, so it may shrink but not
    // grow.
    if (len > n) {
        MESOUT(MSG_T, MSG_INTERNAL, "CNVTRE-RPN", -1);
        return;
    }
    for (int k = 1; k <= len; ++k) {
        RPNBUF.RPN[FIRST + k - 1] = tok[k];
        RPNBUF.RPP[FIRST + k - 1] = pnt[k];
    }
    const int shrink = n - len;
    if (shrink > 0) {
        // Closes the gap, the end token at RT + 1 included. With FIRST 3, LAST 9 and five tokens
        // left of seven, shrink is 2, token 10 moves to 8 and LAST becomes 7. Going upward is
        // needed because source and target overlap.
        for (int k = LAST + 1; k <= RPNBUF.RT + 1; ++k) {
            RPNBUF.RPN[k - shrink] = RPNBUF.RPN[k];
            RPNBUF.RPP[k - shrink] = RPNBUF.RPP[k];
        }
        RPNBUF.RT -= shrink;
        LAST -= shrink;
    }
}

// Two integer constants are computed directly and give a positive constant position. Anything else
// is joined to an expression, cleaned by EXPCLN and stored in SFTB, which gives a negated entry. 0
// means failure on either path.
int ICMBCNST(int A, int B, int OPERATION) {
    Trace trace{"ICMBCNST"};
    if (OPERATION < 0 || OPERATION > 2) return 0;
    if (A > 0 && B > 0) {
        int a = 0, b = 0, sa = 0, sb = 0;
        C2INT4(A, a, sa);
        C2INT4(B, b, sb);
        if (sa == 4 && sb == 4) {
            // Worked in 64 bits so that the operation itself cannot overflow. For A = 3 and B = 5
            // the three operations give 7, 15 and 3. A value intConstant does not accept falls
            // through to the expression path.
            const long long v = OPERATION == 0   ? static_cast<long long>(a) + b - 1
                                : OPERATION == 1 ? static_cast<long long>(a) * b
                                                 : static_cast<long long>(b) - a + 1;
            if (const auto pos = intConstant(v)) return *pos;
        }
    }
    static int ta[RPN_MAX + 2], pa[RPN_MAX + 2], tb[RPN_MAX + 2], pb[RPN_MAX + 2];
    int la = 0, lb = 0;
    ARDTKS(A, ta, pa, la);
    ARDTKS(B, tb, pb, lb);
    // The 3 leaves room for the longest tail added below: an operator, the constant one and a
    // second operator.
    if (la < 1 || lb < 1 || la + lb + 3 > RPN_MAX) return 0;
    int n = 0;
    auto put = [&n](int t, int p) {
        ++n;
        RPNBUF.RPN[n] = t;
        RPNBUF.RPP[n] = p;
    };
    // Subtraction needs B first, so the operands swap: operation 2 writes B A - 1 +, operation 0
    // writes A B + 1 -.
    const int* t1 = OPERATION == 2 ? tb : ta;
    const int* p1 = OPERATION == 2 ? pb : pa;
    const int* t2 = OPERATION == 2 ? ta : tb;
    const int* p2 = OPERATION == 2 ? pa : pb;
    const int l1 = OPERATION == 2 ? lb : la, l2 = OPERATION == 2 ? la : lb;
    for (int k = 1; k <= l1; ++k) put(t1[k], p1[k]);
    for (int k = 1; k <= l2; ++k) put(t2[k], p2[k]);
    if (OPERATION == 0) {
        put(NPLUS, 0);
        put(NCONST, CT_INT_ONE);
        put(NMINUS, 0);
    } else if (OPERATION == 1) {
        put(NTIMES, 0);
    } else {
        put(NMINUS, 0);
        put(NCONST, CT_INT_ONE);
        put(NPLUS, 0);
    }
    EXPCLN(RPNBUF.RPN, RPNBUF.RPP, n, 0);
    RPNBUF.RT = n;
    RPNBUF.RPN[n + 1] = NEOL;
    RPNBUF.RPP[n + 1] = 0;
    const int pos = SFTADD(n, RPNBUF.RPN, RPNBUF.RPP);
    return pos > 0 ? -pos : 0;
}

bool ISICNST(int REF) {
    if (REF > 0) return ctInRange(REF) && baseType(ctType(REF)) == TINT;
    if (REF < 0) {
        const int p = -REF;
        // An SFTB entry qualifies only when its first word is 1 and the token behind it is an
        // integer constant. An expression that would merely evaluate to a constant is not
        // recognised.
        if (p >= SFTB.next || SFTB.TOK[p] != 1) return false;
        const int c = SFTB.PNT[p + 1];
        return SFTB.TOK[p + 1] == NCONST && ctInRange(c) && baseType(ctType(c)) == TINT;
    }
    return false;
}

void IDCHEK() {
    Trace trace{"IDCHEK"};
    if (RPNBUF.RT < 1) return;
    const bool wasGivenUp = RUN.GIVEUP;
    TREBLD(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, 0);
    if (RUN.GIVEUP && !wasGivenUp) return;
    static int tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int len = 0;
    TRETRV(TREE.ROOT, tok, pnt, len, RPN_MAX);
    std::vector<int> before, after;
    // The pointers of the implied-DO tokens are gathered in string order, so a changed order
    // counts as a mismatch just as a changed value or number of lists does. The work string itself
    // is not altered.
    for (int k = 1; k <= RPNBUF.RT; ++k)
        if (RPNBUF.RPN[k] == TK_IMPDOLIST) before.push_back(RPNBUF.RPP[k]);
    for (int k = 1; k <= len; ++k)
        if (tok[k] == TK_IMPDOLIST) after.push_back(pnt[k]);
    if (before != after) MESOUT(MSG_S, MSG_MISMATCH, " ", 0);
}

bool LEVOPND(int TOKEN, int POINTER) {
    Trace trace{"LEVOPND"};
    bool stops = false;
    int message = 0;
    if (TOKEN == TK_SUBSTR || TOKEN == NEQUAL || TOKEN == TK_FUNCREF) {
        stops = true;
    } else if (TOKEN == NCONST && ctInRange(POINTER) && ctType(POINTER) == TVECCONST) {
        stops = true;
        message = MSG_VECTOR_CONST;
    } else if (isArrayFormToken(TOKEN)) {
        // These five forms stop the loop only while OPT.ASSOC is off; the other array forms stop
        // it regardless.
        if (tokenIn(TOKEN, {700, 704, 708, 712, 722})) {
            stops = !OPT.ASSOC;
            message = stops ? MSG_ASSOCIATIVE : 0;
        } else {
            stops = true;
            message = TOKEN <= 717 ? MSG_DIM_MASK : MSG_TRANSFORMATIONAL;
        }
    }
    if (message != 0) MESOUT(MSG_T, message, " ", 0);
    // The innermost open loop is marked as well, so the refusal outlasts this call.
    if (stops && DOTB.depth > 0 && doSlot(DOTB.DOST[DOTB.depth])) DO(PRB, DOTB.DOST[DOTB.depth]) = 1;
    return stops;
}

int UTDELNM(int N, const int* SYMS, int ID) {
    Trace trace{"UTDELNM"};
    if (ID < 1) return 0;
    int start = 0, len = 0;
    EXPGET(ID, start, len);
    if (start < 1 || len < 1) return 0;
    static int keptTok[UTDELNM_MAX + 2], keptPnt[UTDELNM_MAX + 2];
    int kept = 0;
    for (int k = 0; k < len; ++k) {
        const int t = EXPTAB.TOK[start + k], p = EXPTAB.PNT[start + k];
        // Commas are dropped here and set anew below, since removing a name would leave its comma
        // without an operand.
        if (t == NCOMMA) continue;
        bool removed = false;
        for (int s = 0; s < N && !removed; ++s) removed = t == NIDENT && p == SYMS[s];
        if (removed) continue;
        // A list too long to rebuild comes back under its old id, with the names still in it.
        if (kept == UTDELNM_MAX) {
            MESOUT(MSG_T, MSG_TOO_LARGE, "UTDELNM", -1);
            return ID;
        }
        ++kept;
        keptTok[kept] = t;
        keptPnt[kept] = p;
    }
    if (kept == 0) return 0;
    static int tok[2 * UTDELNM_MAX + 2], pnt[2 * UTDELNM_MAX + 2];
    int n = 0;
    // Writes the list in reverse Polish order, a comma after each item from the second on: a, b, c
    // becomes a b , c , which is 2 * 3 - 1 = 5 tokens.
    for (int k = 1; k <= kept; ++k) {
        tok[++n] = keptTok[k];
        pnt[n] = keptPnt[k];
        if (k > 1) {
            tok[++n] = NCOMMA;
            pnt[n] = 0;
        }
    }
    const int id = EXPADD(n, tok, pnt);
    return id > 0 ? id : 0;
}

}  // namespace zolt
