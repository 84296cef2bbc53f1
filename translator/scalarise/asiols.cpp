/*
 * Takes apart the item lists of I/O and DATA statements. ASIOLS is a cursor over the tokens of a
 * list, and its caller passes POSITION and END back unchanged to get the next item. ASIOID splits
 * an implied DO into stored expressions, and ASIOAC turns an array constructor into a plain comma
 * list after ASIDRP has given its implied DOs new variables. The tree routines share the global
 * TREE, whose ROOT is put back after each build.
 */
#include "scalarise/asiols.h"

#include "core/msg.h"
#include "core/symtab.h"
#include "core/intrtab.h"
#include "core/tokens.h"
#include "core/exptab.h"
#include "core/runstate.h"
#include "core/symnames.h"
#include "core/trace.h"
#include "parser/stmtexpr.h"
#include "expr/tree.h"
#include "scalarise/shape.h"
#include "scalarise/xframe.h"

namespace zolt {

IoListWords IOLW;

namespace {

constexpr int SELECTED_INT_KIND = 1860, SELECTED_REAL_KIND = 1861;

bool arrayToken(int t) {
    if ((t >= FORM_FIRST && t <= FORM_LAST) || t == NCOLON || t == TK_ARRCONS) return true;
    if (t == SELECTED_INT_KIND || t == SELECTED_REAL_KIND) return true;
    if (t >= 1701 && t <= F90_GENERIC_LAST) return F90TAB[f90Row(t)].cls == 'T';
    return false;
}

// A whole array named without subscripts, in DATA mode, stays as written.
bool wholeDataArray(const int* TOK, const int* PNT, int first, int last) {
    // One match clears the array flag for the whole item, whatever other array tokens it holds.
    for (int k = first; k + 2 <= last; ++k) {
        if (TOK[k] != NIDENT || TOK[k + 1] != NLPRN || TOK[k + 2] != NDUM3 || PNT[k + 2] != -2) continue;
        const int s = PNT[k];
        if (s < 1 || s > SYM_LAST) continue;
        const int u = SYM.Strcu[s];
        if (u >= 0 && u <= SYM_LAST && SYM.Ptkd[u] == 0) return true;
    }
    return false;
}

}  // namespace

void ASIOLS(const int* TOK, const int* PNT, int LEN, int& POSITION, int& END, int& ARRAY) {
    // POSITION 0 starts the list. With the tokens A , B the first call gives POSITION 1 and END 1;
    // the next starts at 2, skips the comma and gives POSITION 3. At the end of the list POSITION
    // becomes -1 and stays so on further calls.
    int p = POSITION == 0 ? 1 : END + 1;
    while (p <= LEN && TOK[p] == NCOMMA) ++p;
    ARRAY = 0;
    if (POSITION < 0 || p > LEN) {
        POSITION = -1;
        return;
    }
    int depth = 0, k = p;
    for (; k <= LEN; ++k) {
        const int t = TOK[k];
        if (t == NCOMMA && depth == 0) break;
        // TK_SUBSTR opens a level just as a left parenthesis does, since NRPRN closes both.
        // Without it the depth would go negative and later commas would no longer split items.
        if (t == NLPRN || t == TK_SUBSTR) ++depth;
        else if (t == NRPRN) --depth;
        if (arrayToken(t) || (!IOLW.DATAMODE && f77VectorSubscript(TOK, PNT, LEN, k, depth))) ARRAY = 1;
    }
    if (depth != 0) {
        MESOUT(MSG_T, 41, "ASIOLS", -1);
        POSITION = -1;
        ARRAY = 0;
        return;
    }
    POSITION = p;
    END = k - 1;
    if (IOLW.DATAMODE && ARRAY == 1 && wholeDataArray(TOK, PNT, p, END)) ARRAY = 0;
}

}  // namespace zolt

namespace zolt {

namespace {

constexpr int ASIDRP_LEVELS = 400;
constexpr int ASIDRP_DEPTHS = 20;

// The control node of the implied-DO list NODE: right children followed.
int controlOf(int node) {
    int x = TREE.RIGHT[node];
    for (int g = 0; isTreeNode(x) && g <= TREE_MAX; ++g) {
        if (TREE.VARIETY[x] == TK_IMPDOCTL) return x;
        if (TREE.VARIETY[x] != TK_ARGLINK) return 0;
        x = TREE.RIGHT[x];
    }
    return 0;
}

// The subtree of NODE stored as an expression; 0 when it cannot be.
int storedSubtree(int node) {
    // The arrays have two elements more than the limit given to TRETRV because index 0 is unused
    // and the end token goes in at n + 1.
    static int t[2 * TREE_MAX + 2], p[2 * TREE_MAX + 2];
    int n = 0;
    TRETRV(node, t, p, n, 2 * TREE_MAX);
    if (n < 1) return 0;
    t[n + 1] = NEOL;
    p[n + 1] = 0;
    return EXPADD(n, t, p);
}

}  // namespace

// ITEMS is filled from index 1 and closed by -1, so it needs LIMIT + 2 elements. INDEX gets the
// symbol of the DO variable, the bounds get expression ids, and STEP stays 0 when there is no
// increment. Test ITEMS[1] for -1 first: after a failure the other results may be partly set.
void ASIOID(int IMPLIEDDO, int* ITEMS, int LIMIT, int& INDEX, int& START, int& END, int& STEP) {
    Trace trace{"ASIOID"};
    ITEMS[1] = -1;
    INDEX = START = END = STEP = 0;
    auto malformed = [&] {
        ITEMS[1] = -1;
        asMesout(MSG_T, 41, "ASIOID", -1);
    };
    static TokenString s;
    if (!s.load(IMPLIEDDO) || s.tok[s.n] != TK_IMPDOLIST) return malformed();
    s.end();
    const int keepRoot = TREE.ROOT;
    TREBLD(s.tok, s.pnt, s.n, TREE.NODCNT);
    const int root = TREE.ROOT;
    TREE.ROOT = keepRoot;
    if (!isTreeNode(root) || TREE.VARIETY[root] != TK_IMPDOLIST) return malformed();
    const int control = controlOf(root);
    if (control == 0 || TREE.RIGHT[control] < 1) return malformed();
    int count = 0;
    // For (A(I), B(I), I=1,N) the root holds A(I) on its left, the link to its right holds B(I),
    // and that link's right child is the control node, where the loop stops.
    for (int x = root; x != control; x = TREE.RIGHT[x]) {
        const int item = x == root || TREE.VARIETY[x] == TK_ARGLINK ? TREE.LEFT[x] : x;
        if (count >= LIMIT) return malformed();
        const int id = storedSubtree(item);
        if (id < 1) return malformed();
        ITEMS[++count] = id;
        if (TREE.RIGHT[x] == control) break;
    }
    if (count < 1) return malformed();
    ITEMS[count + 1] = -1;
    const int var = TREE.LEFT[control];
    if (!isTreeNode(var) || !isTreeLeaf(var) || TREE.VARIETY[var] != NIDENT) return malformed();
    INDEX = TREE.LEFT[var];
    const int bounds = TREE.RIGHT[control];
    if (!isTreeNode(bounds) || TREE.VARIETY[bounds] != TK_ARGLINK) return malformed();
    START = storedSubtree(TREE.LEFT[bounds]);
    const int rest = TREE.RIGHT[bounds];
    // With I=1,N the right child is N itself; with I=1,N,2 it is another link holding N and 2.
    if (isTreeNode(rest) && TREE.VARIETY[rest] == TK_ARGLINK) {
        END = storedSubtree(TREE.LEFT[rest]);
        STEP = storedSubtree(TREE.RIGHT[rest]);
        if (STEP < 1) return malformed();
    } else {
        END = storedSubtree(rest);
    }
    if (START < 1 || END < 1) return malformed();
}

// Works on the tree at TREE.ROOT, so the caller must have set it. The stack of old and new symbols
// follows the nesting of the lists, and a name is replaced only inside the list whose variable it
// is.
void ASIDRP() {
    Trace trace{"ASIDRP"};
    int oldIndex[ASIDRP_DEPTHS + 1] = {}, newIndex[ASIDRP_DEPTHS + 1] = {};
    int depth = 0;
    bool failed = false;
    auto enter = [&](int n) {
        const int t = TREE.VARIETY[n];
        if (t == TK_IMPDOLIST) {
            const int control = controlOf(n);
            const int var = control != 0 ? TREE.LEFT[control] : 0;
            if (depth >= ASIDRP_DEPTHS || !isTreeNode(var) || TREE.VARIETY[var] != NIDENT) {
                failed = true;
                return -1;
            }
            // The new symbol is taken on entry to the list, before its children are visited,
            // because the items come ahead of the control node and must be renamed too.
            const int fresh = GETNID(TREE.LEFT[var]);
            if (fresh < 1) {
                failed = true;
                return -1;
            }
            ++depth;
            oldIndex[depth] = TREE.LEFT[var];
            newIndex[depth] = fresh;
            TREE.LEFT[var] = fresh;
        } else if (t == NIDENT && isTreeLeaf(n)) {
            for (int d = 1; d <= depth; ++d)
                if (TREE.LEFT[n] == oldIndex[d]) {
                    TREE.LEFT[n] = newIndex[d];
                    break;
                }
        }
        return WALK_LEFT | WALK_RIGHT;
    };
    auto leave = [&](int n) {
        // Dropping the level here keeps names after this list from being replaced by its variable.
        if (TREE.VARIETY[n] == TK_IMPDOLIST) --depth;
        return true;
    };
    static WalkStack stack;
    static_assert(ASIDRP_LEVELS <= TREE_STACK);
    const WalkEnd end = walkTree(TREE.ROOT, stack, enter, [](int) { return true; }, leave);
    if (failed || end == WalkEnd::TooDeep || end == WalkEnd::BadLink) asMesout(MSG_T, 41, "ASIDRP", -1);
}

void ASIOAC(int* TOK, int* PNT, int& LEN, int CAP) {
    Trace trace{"ASIOAC"};
    const int n = LEN;
    // LEN is cleared first, so that each early return reports failure as 0. The true length is
    // stored only at the very end, and by then TOK and PNT have been overwritten.
    LEN = 0;
    if (n < 1 || TOK[n] != TK_ARRCONS) return;
    TOK[n + 1] = NEOL;
    PNT[n + 1] = 0;
    const int keepRoot = TREE.ROOT;
    TREBLD(TOK, PNT, n, TREE.NODCNT);
    const int root = TREE.ROOT;
    if (!isTreeNode(root) || TREE.VARIETY[root] != TK_ARRCONS || RUN.GIVEUP) {
        TREE.ROOT = keepRoot;
        return;
    }
    // ROOT must still be the constructor here, as ASIDRP starts its walk there; it is restored
    // right after.
    ASIDRP();
    TREE.ROOT = keepRoot;
    if (RUN.GIVEUP) return;
    // The elements: LEFT, then the LEFT of each link, the last link's RIGHT.
    int elements[TREE_MAX / 2], count = 0;
    if (TREE.LEFT[root] >= 1) elements[count++] = TREE.LEFT[root];
    for (int x = TREE.RIGHT[root]; isTreeNode(x) && count < TREE_MAX / 2 - 1;) {
        if (TREE.VARIETY[x] == TK_ARGLINK) {
            elements[count++] = TREE.LEFT[x];
            x = TREE.RIGHT[x];
        } else {
            elements[count++] = x;
            break;
        }
    }
    static int t[2 * TREE_MAX + 2], p[2 * TREE_MAX + 2];
    int out = 0;
    for (int k = 0; k < count; ++k) {
        int m = 0;
        // The elements are read back from the tree, so writing over TOK cannot damage those still
        // to come.
        TRETRV(elements[k], t, p, m, 2 * TREE_MAX);
        // The extra 1 keeps room for the comma. With CAP 10 and 6 tokens already out, an element
        // of 3 fits and one of 4 is refused.
        if (m < 1 || out + m + 1 > CAP) {
            asMesout(MSG_T, 41, "ASIOAC", -1);
            return;
        }
        for (int j = 1; j <= m; ++j) {
            TOK[out + j] = t[j];
            PNT[out + j] = p[j];
        }
        out += m;
        if (k + 1 < count) {
            TOK[++out] = NCOMMA;
            PNT[out] = 0;
        }
    }
    LEN = out;
}

}  // namespace zolt
