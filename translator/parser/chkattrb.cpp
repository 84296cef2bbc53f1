/*
 * Reports attribute combinations that a symbol may not carry, and actual arguments that cannot
 * take the value an INTENT(OUT) dummy gives back. The symbol checks walk the table from symbol 2
 * and judge one symbol at a time. The argument check starts from one expression: its tokens are
 * built into the shared TREE, and argument nodes go with their positions to CHKINTN3, which finds
 * the matching dummy in the SFTB list. CHKINTN3 reads TREE directly, so the tree must still stand
 * when it is called.
 */
#include "parser/chkattrb.h"

#include <cstdint>

#include "core/adtab.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "parser/dclpsr.h"
#include "core/unitflags.h"

namespace zolt {

namespace {

constexpr int MSG_ILLEGAL_DIMENSIONS = 10;
constexpr int STRING_MAX = 2600;

bool valid(int s) { return s >= 1 && s <= SYM_LAST; }
// The count is capped at SYM_MAX so that the loops over all symbols stay within the table.
int lastSymbol() { return SYM.SYMCNT < SYM_MAX ? SYM.SYMCNT : SYM_MAX; }
bool b1(int s, int b) { return symBit(1, s, b); }
bool b2(int s, int b) { return symBit(2, s, b); }
bool b3(int s, int b) { return symBit(3, s, b); }

bool isFunction(int s) { return SYM.Kd[s] == KFUNC || SYM.St[s] == 7; }
bool isCharacter(int s) { return SYM.Ty[s] == TCHAR || SYM.Ty[s] == TNCHAR; }
bool hasIntent(int s) { return b1(s, BS1IN) || b1(s, BS1OUT); }
bool isDummy(int s) { return SYM.St[s] == 4 || b3(s, BS3DUMAR); }
bool isNamedConstant(int s) { return b2(s, BS2PRMAT) || SYM.Kd[s] == KCPARM; }
bool intrinsicOrExternal(int s) { return SYM.St[s] == 5 || SYM.St[s] == 6; }
bool inCommon(int s) { return SYM.St[s] == 2; }
bool pointer(int s) { return b2(s, BS2PNTRD); }
bool allocatable(int s) { return b2(s, BS2ALLOC); }
bool moduleSymbol(int s) { return b1(s, BS1MODSY) || SYM.Mod[s] >= 1 || symBit(4, s, BS4ZLTID); }

// Length "*": Dlen names the one-character constant "*".
bool assumedLength(int s) {
    const int d = SYM.Dlen[s];
    // The order matters: the index is checked before the constant is looked at, and integer
    // constants are ruled out before a character is read.
    return d > 0 && ctInRange(d) && !ctIsInt(d) && ctLength(d) == 1 && charOf(ctChar(d, 1)) == '*';
}

// The array descriptor of s, 0 for none.
int descriptor(int s) {
    int d = SYM.Ptkd[s];
    if (SYM.St[s] == 7 && SYM.Commn[s] > 0) d = SYM.Commn[s];
    // Ptkd has two uses: an ADTAB index here and an SFTB position in dummyList. Only the array
    // test tells them apart, so it must pass before the value is used as a descriptor.
    if (SYM.Kd[s] != KARRAY && !b3(s, BS3ARRAY)) return 0;
    return d >= 1 && d <= ADTAB_MAX && NDIM(d) >= 1 && NDIM(d) <= ARRAY_RANK_MAX ? d : 0;
}

bool deferredBound(int bound) {
    // A negative bound is the negated SFTB position of its token string, so -40 is read at
    // position 40. Zero and positive bounds have no string to examine.
    if (bound >= 0) return false;
    static int tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    int n = 0;
    SFTGET(-bound, tok, pnt, n);
    return n == 1 && tok[1] == NCOLON;
}

// The identifier of bound that may not stand there (10), or the array
// form (its symbol s given back); 0 when the bound is fine.
int badBoundName(int s, int bound) {
    if (bound >= 0) return 0;
    static int tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    int n = 0;
    SFTGET(-bound, tok, pnt, n);
    for (int k = 1; k <= n; ++k) {
        const int t = tok[k];
        if ((t >= 700 && t <= 707) || (t >= 716 && t <= 726) || (t >= 728 && t <= 733) || (t >= 744 && t <= 746))
            return s;
        // From here on only names matter; constants and operators in the bound pass without a
        // check.
        if (t != NIDENT || !valid(pnt[k])) continue;
        const int id = pnt[k];
        const bool host = b1(s, BS1INTPR) && SYM.Block[id] == 0;
        // A name is accepted when it is a dummy, in common, a named constant or a module symbol,
        // or when s is marked BS1INTPR and the name belongs to block 0. The first name that is
        // none of these is the one reported.
        if (isDummy(id) || inCommon(id) || isNamedConstant(id) || moduleSymbol(id) || host) continue;
        return id;
    }
    return 0;
}

// The checks of one symbol, in order; a "stop" check returns.
void checkSymbol(int s) {
    const bool function = isFunction(s);
    // Calling say alone reports and goes on, while "return say" ends the checks of this symbol.
    // Moving a check therefore changes which message a symbol with several conflicts receives.
    const auto say = [&](int number) { MESOUT(MSG_S, number, " ", s); };
    if (SYM.Kd[s] == KSTMFN) {
        if (PUF.BLKDATA) say(737);
        else if (moduleSymbol(s)) say(738);
    }
    if (b1(s, BS1RECUR) && isCharacter(s) && function && assumedLength(s)) say(759);
    if (b3(s, BS3ARRAY) && isCharacter(s) && function && assumedLength(s)) say(758);
    if (b2(s, BS2DERID) && (allocatable(s) || b2(s, BS2PTDAT) || intrinsicOrExternal(s) || SYM.St[s] == 3 ||
                            isNamedConstant(s)))
        return say(521);
    if (isNamedConstant(s) && b2(s, BS2PTDAT)) return say(651);
    if (pointer(s) && hasIntent(s)) return say(519);
    if ((b2(s, BS2PTDAT) || pointer(s)) && intrinsicOrExternal(s)) return say(519);
    if (b2(s, BS2TYPED) && intrinsicOrExternal(s) && SYM.Kd[s] != KFUNC) return say(652);
    if (b2(s, BS2PTDAT) && pointer(s)) return say(520);
    // Storage class 3 is not held against these symbols while PRS.SAVEALL is set, since SAVEALL
    // gives that class without looking at the kind or at BS3AUTOAR.
    if (!PRS.SAVEALL && SYM.St[s] == 3 && (b3(s, BS3AUTOAR) || SYM.Kd[s] == KSTMFN)) return say(653);
    if ((SYM.Kd[s] == KFUNC || SYM.Kd[s] == KSUB) && hasIntent(s)) return say(733);
    if (SYM.Intvl[s] > 0 && (intrinsicOrExternal(s) || symBit(5, s, BS5BLANKCM))) return say(595);
    if (pointer(s) && allocatable(s)) return say(520);
    if (SYM.St[s] == 7 && allocatable(s)) return say(732);
    if (SYM.Kd[s] == KCPARM && (inCommon(s) || pointer(s) || allocatable(s))) return say(520);
    if ((inCommon(s) || SYM.St[s] == 7) && b2(s, BS2PRMAT)) return say(520);
    if (SYM.Kd[s] == KFUNC && b2(s, BS2PRMAT)) return say(725);
    if (b3(s, BS3ASSSHP) && !allocatable(s) && !pointer(s) && !isDummy(s) && !hasIntent(s)) return say(496);
    if (b3(s, BS3ASSSHP) && isDummy(s) && SYM.Block[s] == 0 && !b3(s, BS3INTFC) && !b1(s, BS1INTPR))
        MESOUT(MSG_N, 149, " ", s);
    // These messages add up: a function marked BS2ASSZE that is no pointer gets both 752 and 751,
    // and the later checks still run.
    if (b3(s, BS3ARRAY) && function) {
        if (b2(s, BS2ASSZE)) say(752);
        if (b3(s, BS3ADJDM) && pointer(s) && b2(s, BS2FNCRF)) say(750);
        if (!pointer(s) && (b3(s, BS3ASSSHP) || b3(s, BS3ADJDM) || b2(s, BS2ASSZE))) say(751);
    }
    if (inCommon(s) && (b3(s, BS3AUTOAR) || allocatable(s) || symBit(4, s, BS4AUTCH) || SYM.Kd[s] == KFUNC ||
                        SYM.Kd[s] == KUNITNAME))
        return say(531);
    const int d = descriptor(s);
    if (d > 0 && (pointer(s) || allocatable(s))) {
        // The shape counts as deferred only if BS3ASSSHP is set and each upper bound is a lone
        // colon; the first other bound ends the loop and leads to 546.
        bool deferred = b3(s, BS3ASSSHP);
        for (int k = 1; k <= NDIM(d) && deferred; ++k) deferred = deferredBound(ADTAB.PEND[d + k]);
        if (!deferred) return say(546);
        // The mark has served its purpose once the shape is known to be deferred. Because the test
        // above starts from this bit, checking the same symbol again without setting it anew would
        // report 546.
        clearSymBit(3, s, BS3ASSSHP);
    }
    if (d > 0) {
        // All lower bounds are examined before any upper bound, so for rank 2 the order is lower
        // 1, lower 2, upper 1, upper 2. Only the first bad name is reported.
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 1; k <= NDIM(d); ++k) {
                const int bound = pass == 0 ? ADTAB.PSTRT[d + k] : ADTAB.PEND[d + k];
                if (deferredBound(bound)) continue;
                if (const int bad = badBoundName(s, bound); bad != 0)
                    return MESOUT(MSG_S, MSG_ILLEGAL_DIMENSIONS, " ", bad);
            }
        }
    }
    if (inCommon(s) && SYM.Ty[s] == TDERIV && !b3(s, BS3VAXST)) {
        const int type = SYM.Strcu[s];
        if (valid(type) && !symBit(4, type, BS4SQUEN)) say(602);
    }
}

// The base name of an actual argument's tree node, 0 when it is no
// variable.
int actualName(int a) {
    // Only left operands are followed, so a reference such as a(i)%b leads down to a. Any other
    // operator means an expression without a base name, and the guard bounds the walk.
    for (int guard = 0; isTreeNode(a) && guard < TREE_MAX; ++guard) {
        const int v = TREE.VARIETY[a];
        if (isTreeLeaf(a)) return v == NIDENT ? TREE.LEFT[a] : 0;
        if (v == NRPRN || v == NLPRN || v == TK_COMPSEL) {
            a = TREE.LEFT[a];
            continue;
        }
        return 0;
    }
    return 0;
}

// The dummy list of procedure p: an SFTB position, 0 when it has none.
int dummyList(int p) {
    // Zero and other invalid symbols give 0, so callers can pass a symbol they have not checked.
    if (!valid(p) || !b3(p, BS3INTFC) || SYM.Ptkd[p] <= 0) return 0;
    return SYM.Ptkd[p];
}

// Checks the arguments under node args (none, one, or a chain).
void checkArguments(int args, int list) {
    if (!isTreeNode(args)) return;
    int k = 1;
    int a = args;
    for (int guard = 0; guard < TREE_MAX && isTreeNode(a); ++guard) {
        // The chain leans right: three arguments are link(a1, link(a2, a3)). The first two are
        // taken from left operands as 1 and 2, and the last node, which is no link, is checked as
        // 3.
        if (TREE.VARIETY[a] != TK_ARGLINK) {
            CHKINTN3(a, list, k);
            return;
        }
        CHKINTN3(TREE.LEFT[a], list, k++);
        a = TREE.RIGHT[a];
    }
}

}  // namespace

void CHKATTRB() {
    Trace trace{"CHKATTRB", TraceClass::Major};
    for (int s = 2; s <= lastSymbol(); ++s) {
        if (b2(s, BS2NDDCL) || (SYM.Strcu[s] > 0 && SYM.Strcr[s] > 0)) continue;
        checkSymbol(s);
    }
}

void CHKF77() {
    Trace trace{"CHKF77"};
    for (int s = 2; s <= lastSymbol(); ++s)
        if (SYM.Kd[s] == KARRAY && b3(s, BS3ADJDM) && !b2(s, BS2XPSYM) && SYM.St[s] != 4)
            MESOUT(MSG_S, 447, " ", s);
}

void CHKINTNT() {
    Trace trace{"CHKINTNT"};
    for (int s = 2; s <= lastSymbol(); ++s) {
        if (!(b1(s, BS1OPTN) || b1(s, BS1IN) || b1(s, BS1OUT))) continue;
        if (SYM.Strcr[s] > 0 || b3(s, BS3INTFC) || moduleSymbol(s) || b1(s, BS1NOSPC)) continue;
        if (!isDummy(s)) MESOUT(MSG_S, 518, " ", s);
    }
}

int CHKINTN2(int expr, int& stmt, int*) {
    Trace trace{"CHKINTN2"};
    if (expr < 1 || !xilSlot(stmt)) return expr;
    const int op = XIL.OPR[stmt];
    // The expression must be the statement's own P2; any other expression of a CALL is searched
    // for function references only.
    const bool callList = op == XCALL && XIL.P2[stmt] == expr;
    const bool functions = bitOn(XIL.BITS1[stmt], BITS1_FUNCREF);
    if (!callList && !functions) return expr;
    static std::int32_t tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    // The length is tested before EXPOUT because the static arrays hold at most STRING_MAX tokens.
    if (len < 1 || len > STRING_MAX) return expr;
    int n = 0;
    EXPOUT(expr, tok, pnt, n);
    // Only procedures with a dummy list are checked, and each procedure
    // the tree can name is the pointer word of one of the tokens.
    bool interfaced = callList && dummyList(XIL.P1[stmt]) > 0;
    // This search spares building the tree when no procedure in the expression has a dummy list.
    for (int k = 1; k <= n && !interfaced; ++k) interfaced = dummyList(pnt[k]) > 0;
    if (!interfaced) return expr;
    TREBLD(tok, pnt, n, 0);
    const int root = TREE.ROOT;
    if (!isTreeNode(root)) return expr;
    if (callList) {
        const int list = dummyList(XIL.P1[stmt]);
        if (list > 0) {
            // The arguments lean left: the first is the leftmost operand.
            int a = root;
            int depth = 0;
            // For a, b, c the tree is comma(comma(a, b), c). Two steps down reach a as argument 1,
            // and the climb then takes the right operands b as 2 and c as 3. The count in depth
            // stops the climb at the root.
            while (TREE.VARIETY[a] == NCOMMA && !isTreeLeaf(a) && depth < TREE_STACK) {
                a = TREE.LEFT[a];
                ++depth;
            }
            CHKINTN3(a, list, 1);
            int k = 2;
            for (int p = TREE.PARENT[a]; isTreeNode(p) && depth-- > 0; p = TREE.PARENT[p])
                CHKINTN3(TREE.RIGHT[p], list, k++);
        }
    }
    if (functions) {
        static int stack[TREE_STACK + 1];
        int top = 0;
        stack[++top] = root;
        while (top > 0) {
            const int node = stack[top--];
            if (!isTreeNode(node)) {
                MESOUT(MSG_F, 41, "CHKINTN2", -1);
                return expr;
            }
            if (isTreeLeaf(node)) continue;
            if (TREE.VARIETY[node] == TK_FUNCREF) {
                // The procedure symbol is two left steps below the reference; when the first step
                // is no node, 0 stands in and yields no list.
                const int list = dummyList(isTreeNode(TREE.LEFT[node]) ? TREE.LEFT[TREE.LEFT[node]] : 0);
                if (list > 0) checkArguments(TREE.RIGHT[node], list);
            }
            // Children of a function reference are pushed too, so calls nested inside its
            // arguments are checked as well.
            for (const int child : {TREE.LEFT[node], TREE.RIGHT[node]}) {
                if (child <= 0) continue;
                if (top >= TREE_STACK - 1) {
                    MESOUT(MSG_F, 41, "CHKINTN2", -1);
                    return expr;
                }
                stack[++top] = child;
            }
        }
    }
    return expr;
}

void CHKINTN3(int a, int list, int k) {
    static int tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    int n = 0;
    SFTGET(list, tok, pnt, n);
    int dummy = 0;
    // A keyword argument is matched to its dummy by name and its position k is ignored. An unknown
    // keyword is passed over without a message here, and for a known one the value on the right
    // becomes the argument to judge.
    if (isTreeNode(a) && TREE.VARIETY[a] == TK_KEYARG && isTreeNode(TREE.LEFT[a]) &&
        TREE.VARIETY[TREE.LEFT[a]] == TK_USERKEY) {
        const int key = TREE.LEFT[TREE.LEFT[a]];
        for (int j = 1; j <= n && dummy == 0; ++j)
            if (valid(pnt[j]) && valid(key) && symName(pnt[j]) == symName(key)) dummy = pnt[j];
        if (dummy == 0) return;
        a = TREE.RIGHT[a];
    } else if (k >= 1 && k <= n) {
        dummy = pnt[k];
    }
    // A position past the end of the list leaves dummy at 0 and ends here, as does a dummy without
    // BS1OUT.
    if (!valid(dummy) || !b1(dummy, BS1OUT)) return;
    const int name = actualName(a);
    // A constant or a computed expression has no variable to receive the result, so 765 is given
    // without a symbol.
    if (name == 0 || !valid(name)) {
        MESOUT(MSG_S, 765, " ", 0);
        return;
    }
    if (isNamedConstant(name)) {
        MESOUT(MSG_S, 765, " ", name);
        return;
    }
    // A dummy marked both BS1IN and BS1OUT may be changed and passes; only one marked BS1IN alone
    // is reported.
    if (isDummy(name) && b1(name, BS1IN) && !b1(name, BS1OUT)) MESOUT(MSG_S, 777, " ", name);
}

}  // namespace zolt
