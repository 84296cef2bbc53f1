/*
 * Works out how many elements an array constructor has, as a postfix token string that is
 * simplified and stored as the extent of a new rank-1 shape entry. ASCFAC runs one Constructor
 * object per call: run walks the elements, pops the shape words of shaped ones from the stack, and
 * hands implied DOs to ASCFID, which flattens nested lists and multiplies item counts by trip
 * counts. The same walk settles in ASW.EXPANSION whether a temporary is needed; a lone plain
 * implied DO can instead be rewritten in the tree. The stack must hold the elements' words in
 * source order, the last on top. The expression tree is shared state, so its root is saved around
 * the simplifying calls and put back.
 */
#include "scalarise/ctorshape.h"

#include "core/ctab.h"
#include "core/constconv.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "scalarise/ascf8x.h"
#include "scalarise/shape.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

constexpr int R_IMPDO_VARIABLE = 40, R_MIXED_TYPES = 52;
constexpr int FLAT_MAX = 99;   // words of a flattened implied DO
constexpr int LEVELS_MAX = 9;  // the constructor's level and eight nested implied DOs
constexpr int ELEMENTS_MAX = 2500;

// Words sit in places 1..n. A positive word is an item's node; a negative one is the negated node
// of a list (its opening) or of its control (its end). A list with items a and b and control C
// becomes -list, a, b, -C.
struct Flat {
    int n = 0;
    int w[FLAT_MAX + 2] = {};
};

// Token strings are read from place 1, so the leaf is passed to UTISIC as a one-token string with
// place 0 unused. A name or an operator gives false, which callers take as "not known now", not as
// an error.
bool intLeaf(int node, int& value) {
    if (!isTreeNode(node) || !isTreeLeaf(node) || TREE.VARIETY[node] != NCONST) return false;
    int tok[2] = {0, NCONST}, pnt[2] = {0, TREE.LEFT[node]};
    return UTISIC(1, tok, pnt, value);
}

bool isList(int node) { return isTreeNode(node) && TREE.VARIETY[node] == TK_IMPDOLIST; }

// What constructor CALL is to a RESHAPE call: 1 SOURCE, 2 SHAPE, 3 ORDER,
// 4 PAD, 0 nothing; RESHAPE gets the call.
int reshapeRole(int CALL, int& RESHAPE) {
    // The role follows from the position in the tree. Code 734 holds SOURCE on the left and SHAPE
    // on the right; 735 to 737 hold a link on the right whose left is SHAPE. That link's right is
    // PAD for 735, ORDER for 736, and for 737 a second link with PAD and ORDER.
    RESHAPE = 0;
    int me = CALL;
    // A keyword argument wraps its value in a node of its own; stepping over it makes the
    // comparisons below test the node that really hangs in the argument list.
    if (isTreeNode(TREE.PARENT[me]) && TREE.VARIETY[TREE.PARENT[me]] == TK_KEYARG) me = TREE.PARENT[me];
    int p = TREE.PARENT[me];
    if (!isTreeNode(p)) return 0;
    int link1 = 0, link2 = 0;
    if (TREE.VARIETY[p] == TK_ARGLINK) {
        link1 = p;
        p = TREE.PARENT[p];
        if (isTreeNode(p) && TREE.VARIETY[p] == TK_ARGLINK) {
            // The climb meets the inner link first, so on finding a second one the names move up:
            // link1 ends as the outer link, next to the call, and link2 as the inner one.
            link2 = link1;
            link1 = p;
            p = TREE.PARENT[p];
        }
    }
    if (!isTreeNode(p)) return 0;
    const int code = TREE.VARIETY[p];
    if (code < 734 || code > 737) return 0;
    RESHAPE = p;
    if (link1 == 0) {
        if (TREE.LEFT[p] == me) return 1;
        return code == 734 && TREE.RIGHT[p] == me ? 2 : 0;
    }
    if (link2 == 0) {
        if (TREE.LEFT[link1] == me) return 2;
        if (TREE.RIGHT[link1] != me) return 0;
        return code == 735 ? 4 : (code == 736 ? 3 : 0);
    }
    if (TREE.LEFT[link2] == me) return 4;
    return TREE.RIGHT[link2] == me ? 3 : 0;
}

class Constructor {
public:
    Constructor(int call, ShapeStack& st, int& status) : call_(call), st_(st), status_(status) {}

    void run(int& RESULT);

private:
    int call_;
    ShapeStack& st_;
    int& status_;
    TokenString rpn_;
    bool unknown_ = false;  // the count cannot be built
    // Set by every failure helper. The loops test it so that no more tokens are added after a
    // failure; run then returns without pushing the new entry.
    bool stopped_ = false;

    void error(int record) {
        asMessage(MSG_S, record, 0);
        status_ = SHAPE_ERROR;
        stopped_ = true;
    }
    void internal(const char* insert) {
        asMesout(MSG_T, 41, insert, -1);
        ASW.STOPPED = true;
        stopped_ = true;
    }
    // A constructor that is not to be expanded from a guess: a scalarising
    // pass leaves the statement as written.
    void refuse() {
        ASW.STOPPED = true;
        // The flag alone tells a check pass or a rank-only query to give up; the message is kept
        // for the other passes.
        if (!ASW.CHECKPASS && !ASW.RANKONLY) cannotSize();
        stopped_ = true;
    }
    bool put(int t, int p) {
        if (rpn_.put(t, p)) return true;
        workStringFull("RPN");
        status_ = SHAPE_FAILED;
        stopped_ = true;
        return false;
    }
    bool putTree(int node) {
        static TokenString s;
        if (!s.fromTree(node) || !rpn_.append(s)) {
            workStringFull("RPN");
            status_ = SHAPE_FAILED;
            stopped_ = true;
            return false;
        }
        return true;
    }
    void countWord(int w) {
        // An unknown extent only raises the flag here. The tokens are still appended, because an
        // enclosing RESHAPE may later supply the whole count in their place.
        if (w != 0)
            for (int d = 1; d <= shapeRank(w); ++d)
                if (ASUNKN(SHP.SHXTNT[w][d])) unknown_ = true;
        if (!ASARXP(w, rpn_)) {
            workStringFull("RPN");
            status_ = SHAPE_FAILED;
            stopped_ = true;
        }
    }
    bool flatten(int list, Flat& f);
    void ASCFID(int list);
    void tripCount(int ctl);
    bool typesAgree(const int* items, int n);
    void rewrite(int list);
};

bool Constructor::flatten(int list, Flat& f) {
    f.n = 1;
    f.w[1] = list;
    // The list grows while it is walked: a nested list put in place at i+1 or later is reached by
    // the same loop and opened in its turn. Opened lists are stored negated, so they are not
    // opened twice.
    for (int i = 1; i <= f.n; ++i) {
        const int x = f.w[i];
        if (x <= 0 || !isList(x)) continue;
        if (i != 1) ASW.EXPANSION = true;
        int items[FLAT_MAX + 2], ctl = 0;
        const int m = impliedDoItems(x, items, FLAT_MAX + 1, ctl);
        if (ctl == 0) {
            internal("ASCFID");
            return false;
        }
        // The list's own word is reused for its opening, so m items and the control add m + 1
        // words. The test comes before the shift, which would otherwise write past the array.
        if (f.n + m + 1 > FLAT_MAX) {
            refuse();
            return false;
        }
        // The tail moves from the back so that no word is overwritten before it has been copied.
        for (int k = f.n; k > i; --k) f.w[k + m + 1] = f.w[k];
        f.w[i] = -x;
        for (int k = 1; k <= m; ++k) f.w[i + k] = items[k];
        f.w[i + m + 1] = -ctl;
        f.n += m + 1;
    }
    return true;
}

void Constructor::tripCount(int ctl) {
    int start = 0, end = 0, step = 0;
    impliedDoBounds(ctl, start, end, step);
    int s = 0, e = 0, c = 1;
    const bool known = intLeaf(start, s) && intLeaf(end, e) && (step == 0 || intLeaf(step, c));
    // Must come before the division below: a step known to be zero has no trip count.
    if (step != 0 && intLeaf(step, c) && c == 0) return refuse();
    // With constant bounds an empty loop is recognised here. For 5 to 2 without a step, (2 - 5 +
    // 1) / 1 is -2, so the count becomes the constant 0 rather than a negative number.
    if (known && (e - s + c) / c < 1) {
        put(NCONST, CT_INT_ZERO);
        return;
    }
    // The postfix string is end start - step + step /, or end start - 1 + without a step. For
    // bounds 1, 10 and step 3 it gives (10 - 1 + 3) / 3 = 4.
    if (!putTree(end) || !putTree(start) || !put(NMINUS, 0)) return;
    if (step == 0) {
        put(NCONST, CT_INT_ONE) && put(NPLUS, 0);
        return;
    }
    putTree(step) && put(NPLUS, 0) && putTree(step) && put(NDIVID, 0);
}

// The count of one implied-DO list appended to the work string.
void Constructor::ASCFID(int list) {
    if (!isList(list)) return internal("ASCFID");
    static Flat f;
    if (!flatten(list, f)) return;
    int items[3];
    int ctl0 = 0;
    if (impliedDoItems(list, items, 2, ctl0) > 1) ASW.EXPANSION = true;

    // The words of the shaped entries, front to back.
    int word[FLAT_MAX + 2] = {}, count = 0;
    // Shaped bounds get a position as well, although the count below reads just the item's: their
    // words lie on the stack among the others and must be numbered and popped with them.
    int have[FLAT_MAX + 2][4] = {};  // per entry: word positions (item: [0]; control: start, end, step)
    for (int i = 1; i <= f.n; ++i) {
        const int x = f.w[i];
        if (x > 0) {
            if (isShapedOperand(x)) {
                ASW.EXPANSION = true;
                have[i][0] = ++count;
            }
            continue;
        }
        const int node = -x;
        if (TREE.VARIETY[node] != TK_IMPDOCTL) continue;
        if (isShapedOperand(TREE.LEFT[node])) return error(R_IMPDO_VARIABLE);
        int b[3] = {};
        impliedDoBounds(node, b[0], b[1], b[2]);
        for (int k = 0; k < 3; ++k)
            if (isTreeNode(b[k]) && isShapedOperand(b[k])) have[i][k + 1] = ++count;
    }
    if (count > st_.depth) return internal("ASCFID");
    // The first shaped entry lies deepest, so position k of the front-to-back numbering is base +
    // k. With depth 5 and count 2, the words are at places 4 and 5.
    const int base = st_.depth - count;
    for (int k = 1; k <= count; ++k) word[k] = st_.w[base + k];
    st_.pop(count);

    // Scope: outermost control first.
    int vars[LEVELS_MAX + 1] = {}, open = 0;
    // Read backwards, a control comes before the items it governs and the list's opening after
    // them, so vars holds exactly the DO variables in force at the current word.
    for (int i = f.n; i >= 1; --i) {
        const int x = f.w[i];
        if (x >= 0) continue;
        const int node = -x;
        if (TREE.VARIETY[node] == TK_IMPDOLIST) {
            if (open > 0) --open;
            continue;
        }
        const int var = TREE.LEFT[node];
        const int sym = isTreeNode(var) && isTreeLeaf(var) ? TREE.LEFT[var] : 0;
        for (int l = 1; l <= open; ++l)
            if (vars[l] == sym) return error(R_IMPDO_VARIABLE);
        int b[3] = {};
        // The bounds are tested before this control's own variable is added, so only enclosing
        // variables matter. A bound such as the i in (x, j=1,i) inside a loop over i changes from
        // trip to trip, and no single product gives the count.
        impliedDoBounds(node, b[0], b[1], b[2]);
        static TokenString s;
        for (int k = 0; k < 3; ++k) {
            if (!isTreeNode(b[k]) || !s.fromTree(b[k])) continue;
            for (int t = 1; t <= s.n; ++t)
                for (int l = 1; l <= open; ++l)
                    if (s.tok[t] == NIDENT && s.pnt[t] == vars[l]) unknown_ = true;
        }
        if (open >= LEVELS_MAX - 1) return refuse();
        vars[++open] = sym;
    }

    // The count, front to back.
    int counted[LEVELS_MAX + 2] = {}, level = 1;
    for (int i = 1; i <= f.n && !stopped_; ++i) {
        const int x = f.w[i];
        if (x > 0) {
            countWord(have[i][0] != 0 ? word[have[i][0]] : 0);
            if (counted[level] > 0) put(NPLUS, 0);
            ++counted[level];
            continue;
        }
        const int node = -x;
        if (TREE.VARIETY[node] == TK_IMPDOLIST) {
            if (level >= LEVELS_MAX) return refuse();
            counted[++level] = 0;
            continue;
        }
        if (counted[level] == 0) return internal("ASCFID-EL");
        tripCount(node);
        if (stopped_) return;
        put(NTIMES, 0);
        counted[level] = 0;
        --level;
        if (counted[level] > 0) put(NPLUS, 0);
        ++counted[level];
    }
}

bool Constructor::typesAgree(const int* items, int n) {
    int type = 0, length = 0;
    bool first = true;
    for (int k = n; k >= 1; --k) {
        const int e = items[k];
        // Just leaves with a token code from NIDENT to NARRCN are compared; implied DOs and
        // compound expressions are passed over without a verdict.
        if (!isTreeNode(e) || !isTreeLeaf(e)) continue;
        const int t = TREE.VARIETY[e], p = TREE.LEFT[e];
        if (t < NIDENT || t > NARRCN) continue;
        const int ty = GETTYP(t, p);
        int len = 0;
        if (ty == TCHAR || ty == TNCHAR) {
            if (t == NIDENT && p >= 1 && p <= SYM_LAST) {
                const int d = SYM.Dlen[p];
                // A length that is not an integer constant is stood for by its id shifted far
                // below zero, so it cannot be mistaken for an ordinary length. Two such lengths
                // agree when their ids are equal: id 37 gives -999963 for both.
                len = d > 0 && ctInRange(d) && ctIsInt(d) ? ctValue(d) : -1000000 + d;
            } else if (t == NCONST) {
                len = CHARCNT(p);
            }
        }
        if (first) {
            type = ty;
            length = len;
            first = false;
            continue;
        }
        if (ty != type || len != length) {
            error(R_MIXED_TYPES);
            return false;
        }
    }
    return true;
}

// The constructor of one implied DO over a plain item becomes the item
// with the DO variable replaced by (J1 - 1) * step + start.
void Constructor::rewrite(int list) {
    int items[3], ctl = 0;
    impliedDoItems(list, items, 2, ctl);
    int start = 0, end = 0, step = 0;
    impliedDoBounds(ctl, start, end, step);
    const int j = indexVariable(1);
    if (j == 0) return internal("ASCFAC");
    static TokenString sub, item, out, b;
    sub.n = 0;
    // Builds the value of the DO variable for loop index J1 in postfix order. With start 3 and
    // step 2, J1 = 2 gives (2 - 1) * 2 + 3 = 5.
    bool ok = sub.put(NIDENT, j) && sub.put(NCONST, CT_INT_ONE) && sub.put(NMINUS, 0);
    if (step != 0) ok = ok && b.fromTree(step) && sub.append(b) && sub.put(NTIMES, 0);
    ok = ok && b.fromTree(start) && sub.append(b) && sub.put(NPLUS, 0);
    if (!ok) return internal("ASCFAC");
    int n = sub.n;
    const int root = TREE.ROOT;
    EXPCLN(sub.tok, sub.pnt, n, TREE.NODCNT);
    TREE.ROOT = root;
    sub.n = n;
    const int var = TREE.LEFT[ctl];
    const int sym = isTreeNode(var) ? TREE.LEFT[var] : 0;
    if (!item.fromTree(items[1])) return internal("ASCFAC");
    out.n = 0;
    // In postfix order an operand string can stand wherever a single operand token stood, so the
    // variable is replaced without any need for parentheses.
    for (int k = 1; k <= item.n && ok; ++k) {
        if (item.tok[k] == NIDENT && item.pnt[k] == sym) ok = out.append(sub);
        else ok = out.put(item.tok[k], item.pnt[k]);
    }
    if (!ok) return internal("ASCFAC");
    // Checked before the new tree is built and linked, so a full mark table leaves the statement's
    // tree as it was.
    if (ASMARKED.count >= AS_MARKED_MAX) return refuse();
    out.end();
    const int parent = TREE.PARENT[call_];
    TREBLD(out.tok, out.pnt, out.n, TREE.NODCNT);
    const int fresh = TREE.ROOT;
    TREE.ROOT = root;
    if (RUN.ABANDON || !isTreeNode(fresh)) {
        status_ = SHAPE_FAILED;
        stopped_ = true;
        return;
    }
    // If the constructor was the whole expression, the new subtree becomes the root; otherwise it
    // takes the constructor's place on whichever side of the parent held it. The parent links are
    // set too, since reshapeRole climbs by them.
    if (call_ == ASW.ROOT || !isTreeNode(parent)) {
        ASW.ROOT = fresh;
        TREE.PARENT[fresh] = TREE_ROOT_PARENT;
    } else {
        if (TREE.LEFT[parent] == call_) TREE.LEFT[parent] = fresh;
        else TREE.RIGHT[parent] = fresh;
        TREE.PARENT[fresh] = parent;
    }
    ASMARKED.node[++ASMARKED.count] = fresh;
    RUN.UNITCHG = true;
}

void Constructor::run(int& RESULT) {
    const int E = newShapeEntry();
    if (E == 0) {
        status_ = SHAPE_FAILED;
        return;
    }
    SHP.SHRANK[E] = 1;
    rpn_.n = 0;
    bool allConstants = true, repeat = false;
    static int items[ELEMENTS_MAX + 2];
    // One element more than the limit is asked for, so a result above ELEMENTS_MAX means the
    // constructor is too long, not that it fits exactly.
    const int n = constructorElements(call_, items, ELEMENTS_MAX + 1);
    if (n > ELEMENTS_MAX) return refuse();
    // Backwards, because the last element's shape words are on top of the stack. The order of the
    // summands does not change the count.
    for (int k = n; k >= 1 && !stopped_; --k) {
        const int e = items[k];
        if (isList(e)) {
            allConstants = false;
            ASCFID(e);
        } else if (isShapedOperand(e)) {
            allConstants = false;
            const int w = st_.top();
            st_.pop();
            countWord(w);
        } else {
            int v = 0;
            if (!(isTreeNode(e) && TREE.VARIETY[e] == NCONST && intLeaf(e, v))) allConstants = false;
            put(NCONST, CT_INT_ONE);
        }
        if (!stopped_ && k < n) put(NPLUS, 0);
    }
    if (stopped_ || !typesAgree(items, n)) return;
    if (n > 1 || (n == 1 && !isList(items[1]))) ASW.EXPANSION = true;
    if (n == 1 && isList(items[1])) {
        int its[3], ctl = 0, start = 0, end = 0, step = 0, v = 0;
        const int m = impliedDoItems(items[1], its, 2, ctl);
        if (ctl != 0) impliedDoBounds(ctl, start, end, step);
        // True for one constant repeated from 1 to a constant end without a step, such as (0,
        // i=1,5). As a SHAPE or ORDER argument it is then treated like a list of constants.
        repeat = m == 1 && isTreeNode(its[1]) && isTreeLeaf(its[1]) && TREE.VARIETY[its[1]] == NCONST &&
                 intLeaf(start, v) && v == 1 && isTreeNode(end) && isTreeLeaf(end) &&
                 TREE.VARIETY[end] == NCONST && step == 0;
    }
    if (unknown_) {
        static TokenString alt;
        if (ASACALT(call_, alt)) {
            // The size taken from the RESHAPE replaces the unusable count entirely, so the rest of
            // the method goes on as if it had been known from the start.
            unknown_ = false;
            rpn_ = alt;
        }
    }
    int count = rpn_.n;
    if (unknown_ || count < 1) {
        SHP.SHXTNT[E][1] = unknownExtent();
    } else {
        const int root = TREE.ROOT;
        if (count > 1) EXPCLN(rpn_.tok, rpn_.pnt, count, TREE.NODCNT);
        TREE.ROOT = root;
        rpn_.n = count;
        rpn_.end();
        int len = count;
        const int x = sotbKeepingTree(len, rpn_.tok, rpn_.pnt);
        if (x <= 0) {
            status_ = SHAPE_FAILED;
            return;
        }
        SHP.SHXTNT[E][1] = x;
    }
    // Pushed after the elements' words have been popped, so that the constructor leaves one word
    // on the stack in place of theirs.
    st_.push(E);
    if (st_.overflow) {
        asMesout(MSG_T, 11, "AS-SHAPES", -1);
        status_ = SHAPE_FAILED;
        return;
    }
    int reshape = 0;
    const int role = reshapeRole(call_, reshape);
    if (role == 2 || role == 3) {
        // Overrides what the walk decided: a SHAPE or ORDER made of integer constants, or of one
        // repeated constant, needs no temporary even when it has several elements.
        ASW.EXPANSION = !(allConstants || repeat);
    } else if (!ASW.EXPANSION) {
        int pos = 0;
        // The flag is still off here for one implied DO whose single item is neither nested nor
        // shaped. Its count is recorded for the statement's loop before rewrite takes the
        // constructor out of the tree.
        if (!unknown_ && ASEVCP(rpn_.n, rpn_.tok, rpn_.pnt, pos)) {
            ASW.ASMIND[1] = -pos;
            ASW.EXTEXP[1] = rpn_.n == 1 && rpn_.tok[1] == NCONST ? 0 : EXPADD(rpn_.n, rpn_.tok, rpn_.pnt);
        }
        if (ASW.REWRITE) rewrite(items[1]);
    }
    if (ASW.FINDCALL && ASW.EXPANSION) RESULT = E;
}

}  // namespace

int constructorElements(int CALL, int* items, int max) {
    int n = 0;
    if (!isTreeNode(CALL)) return 0;
    if (isTreeNode(TREE.LEFT[CALL]) && n < max) items[++n] = TREE.LEFT[CALL];
    int x = TREE.RIGHT[CALL];
    // The first element is the call's left child; the rest hang on a chain of links that may end
    // in a bare element. The step counter ends the walk even if the links form a ring.
    for (int g = 0; isTreeNode(x) && g <= TREE_MAX && n < max; ++g) {
        if (TREE.VARIETY[x] != TK_ARGLINK) {
            items[++n] = x;
            break;
        }
        items[++n] = TREE.LEFT[x];
        x = TREE.RIGHT[x];
    }
    return n;
}

int impliedDoItems(int LIST, int* items, int max, int& CTL) {
    CTL = 0;
    int n = 0;
    if (!isList(LIST)) return 0;
    if (isTreeNode(TREE.LEFT[LIST]) && n < max) items[++n] = TREE.LEFT[LIST];
    int x = TREE.RIGHT[LIST];
    // The walk goes on after max items have been stored, because the control stands at the end of
    // the chain and the caller needs it even when it asks for fewer items.
    for (int g = 0; isTreeNode(x) && g <= TREE_MAX; ++g) {
        if (TREE.VARIETY[x] == TK_IMPDOCTL) {
            CTL = x;
            break;
        }
        if (TREE.VARIETY[x] != TK_ARGLINK) break;
        if (n < max) items[++n] = TREE.LEFT[x];
        x = TREE.RIGHT[x];
    }
    return n;
}

void impliedDoBounds(int CTL, int& start, int& end, int& step) {
    start = end = step = 0;
    if (!isTreeNode(CTL)) return;
    const int link = TREE.RIGHT[CTL];
    if (!isTreeNode(link)) return;
    start = TREE.LEFT[link];
    const int rest = TREE.RIGHT[link];
    // With a step, the end and the step share a second link; without one, the end hangs directly
    // on the first.
    if (isTreeNode(rest) && TREE.VARIETY[rest] == TK_ARGLINK) {
        end = TREE.LEFT[rest];
        step = TREE.RIGHT[rest];
    } else {
        end = rest;
    }
}

int sotbKeepingTree(int& n, int* TOK, int* PNT) {
    struct Saved {
        int variety[TREE_MAX + 1], left[TREE_MAX + 1], right[TREE_MAX + 1], parent[TREE_MAX + 1];
    };
    static Saved saved;
    const int count = TREE.NODCNT, root = TREE.ROOT;
    // Nodes 1 to NODCNT are copied out and back, and NODCNT is reset, so nodes made during the
    // call are dropped and node numbers held by callers stay valid. The id returned refers to the
    // expression table, not to these nodes.
    for (int k = 1; k <= count; ++k) {
        saved.variety[k] = TREE.VARIETY[k];
        saved.left[k] = TREE.LEFT[k];
        saved.right[k] = TREE.RIGHT[k];
        saved.parent[k] = TREE.PARENT[k];
    }
    const int id = ESOTEXT(n, TOK, PNT);
    for (int k = 1; k <= count; ++k) {
        TREE.VARIETY[k] = saved.variety[k];
        TREE.LEFT[k] = saved.left[k];
        TREE.RIGHT[k] = saved.right[k];
        TREE.PARENT[k] = saved.parent[k];
    }
    TREE.NODCNT = count;
    TREE.ROOT = root;
    return id;
}

bool ASARXP(int E, TokenString& S) {
    if (E == 0 || shapeRank(E) < 1) return S.put(NCONST, CT_INT_ONE);
    static TokenString x;
    // The extents are multiplied in postfix order: a 3 by 4 shape appends 3 4 *. On false, S may
    // already hold part of the product, so the caller must give the string up.
    for (int d = 1; d <= shapeRank(E); ++d) {
        int n = 0;
        SOTGET(SHP.SHXTNT[E][d], x.tok, x.pnt, n);
        x.n = n;
        if (n < 1 || !S.append(x) || (d > 1 && !S.put(NTIMES, 0))) return false;
    }
    return true;
}

bool ASACALT(int CALL, TokenString& S) {
    int reshape = 0;
    if (reshapeRole(CALL, reshape) != 1) return false;
    const int code = TREE.VARIETY[reshape];
    const int right = TREE.RIGHT[reshape];
    // With code 734 the SHAPE hangs directly on the right of the call; with the other codes it is
    // the left child of the link there.
    const int shape = argumentValue(code == 734 ? right : (isTreeNode(right) ? TREE.LEFT[right] : 0));
    if (!isTreeNode(shape) || TREE.VARIETY[shape] != TK_ARRCONS) return false;
    int items[SHAPE_RANK_MAX + 2];
    const int n = constructorElements(shape, items, SHAPE_RANK_MAX + 1);
    if (n < 1 || n > SHAPE_RANK_MAX) return false;
    static TokenString x;
    S.n = 0;
    // A SHAPE of (/ 3, 4 /) gives 4 3 *, that is 12 elements for the SOURCE.
    for (int k = n; k >= 1; --k) {
        if (!x.fromTree(items[k]) || !S.append(x)) return false;
        if (k < n && !S.put(NTIMES, 0)) return false;
    }
    // Constants, names and the four arithmetic operators are accepted; a function call, for
    // example, makes the size unusable here. S is already filled by then, so it counts only when
    // the result is true.
    for (int k = 1; k <= S.n; ++k) {
        const int t = S.tok[k];
        if (t != NCONST && t != NIDENT && t != NPLUS && t != NMINUS && t != NTIMES && t != NDIVID) return false;
    }
    return true;
}

void ASCFAC(int CALL, ShapeStack& st, int& RESULT, int& STATUS) {
    Trace trace{"ASCFAC"};
    const bool before = ASW.EXPANSION;
    // Cleared so that this constructor is judged on its own: a flag left by an earlier operand
    // would keep its implied DO from being rewritten. The earlier finding is put back afterwards.
    ASW.EXPANSION = false;
    Constructor c(CALL, st, STATUS);
    c.run(RESULT);
    if (before) ASW.EXPANSION = true;
}

}  // namespace zolt
