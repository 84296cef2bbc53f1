/*
 * Turns postfix token strings into binary trees and back, and searches, copies and reshapes those
 * trees. All routines share the global TREE: TREBLD appends nodes and sets ROOT, the searches and
 * edits follow LEFT, RIGHT and PARENT, and TRETRV writes a subtree out again, folding integer
 * constants on the way. A leaf has TREE_LEAF in RIGHT and its pointer word, not a link, in LEFT.
 * Operands beyond the second hang on a chain of TK_ARGLINK nodes. TREBLD and TRETRV both work in
 * TSTACK, so neither may run inside the other.
 */
#include "expr/tree.h"

#include <array>
#include <cstdlib>
#include <string>

#include "core/listing.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "expr/treedump.h"
#include "core/types.h"
#include "core/units.h"
#include "core/options.h"
#include "core/ctab.h"
#include "expr/evcexp.h"
#include "core/intrtab.h"
#include "core/sftb.h"
#include "core/tokens.h"

namespace zolt {

ExprTree TREE;

// Assigns a default-built tree over the whole of TREE, so node numbers held from before mean
// nothing afterwards.
void resetTree() {
    static const ExprTree fresh{};
    TREE = fresh;
}

// While CLNFLG is set, a walk that fails in FNDPVT or FNDTKN is reported as MSG_N instead of
// MSG_T.
int walkErrorType() { return TREE.CLNFLG ? MSG_N : MSG_T; }

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_ILLEGAL_EXPR = 12;
constexpr int MSG_INTERNAL = 41;

// Tokens that stand as leaves whatever their pointer word.
constexpr bool isLeafToken(int t) {
    return (t >= NIDENT && t <= NDUM3) || t == TK_WHOLE || isLoopIndexToken(t) || t == TK_STRIPOFF ||
           t == TK_STRIPLEN || isKeywordToken(t) || t == TK_USERKEY;
}

// Calls: the name leaf under LEFT, the arguments under RIGHT.
constexpr bool isCallToken(int t) {
    // These tokens carry the name's pointer word in the string, while in the tree it sits in a
    // separate leaf. TREBLD makes that leaf and TRETRV folds it back into the token.
    return t == TK_FUNCREF || t == TK_SFREF || t == TK_BINDEFOP || t == TK_UNDEFOP;
}

// What the builder does with a token, by its code; codes past the table
// are operators.
enum class Role : unsigned char { Other, End, Ignore, Leaf, Open, Colon, Comma, Close, LoopMark, ArgCount, Call };

inline constexpr int ROLE_CODES = 1024;

// Built at compile time so that TREBLD finds a role with one lookup. The first test that matches
// wins, and entry 0 stays Other.
inline constexpr auto ROLES = [] {
    std::array<Role, ROLE_CODES> r{};
    for (int t = 1; t < ROLE_CODES; ++t) {
        Role x = Role::Other;
        if (t == NEOL) x = Role::End;
        else if (t == TK_IGNORE) x = Role::Ignore;
        else if (isLeafToken(t)) x = Role::Leaf;
        else if (t == NLPRN || t == TK_SUBSTR) x = Role::Open;
        else if (t == NCOLON) x = Role::Colon;
        else if (t == NCOMMA) x = Role::Comma;
        else if (t == NRPRN) x = Role::Close;
        else if (t == TK_LOOPMARK) x = Role::LoopMark;
        else if (t == TK_ARGCOUNT) x = Role::ArgCount;
        else if (isCallToken(t)) x = Role::Call;
        r[static_cast<std::size_t>(t)] = x;
    }
    return r;
}();
// No leaf or call lies past the table.
static_assert([] {
    // Codes past the table become Other without a lookup, so a leaf or call code up there would be
    // built as an operator. This loop stops the compile if one turns up between 1024 and 8191.
    for (int t = ROLE_CODES; t < 8 * ROLE_CODES; ++t)
        if (isLeafToken(t) || isCallToken(t)) return false;
    return true;
}());

// The role of a code of 1 or more.
Role roleOf(int t) { return t < ROLE_CODES ? ROLES[static_cast<std::size_t>(t)] : Role::Other; }

// Operand count of an operator token in a string; ARITY_NONE when the token
// cannot stand there.
int operandCount(int t, int p) {
    // Must come before the range test below, which would otherwise accept this token.
    if (t == NDLSGN) return ARITY_NONE;
    if (t >= NEQUAL && t <= NNEQV) return tokenArity(t);
    if (isF77IntrinsicToken(t)) return tokenArity(t);
    if (t >= 139 && t <= 227) {
        const int n = tokenArity(t);
        // With a variable count nothing in the string tells how many entries to take off the
        // stack, so such a token is refused.
        return n == ARITY_VARIABLE ? ARITY_NONE : n;
    }
    if (t >= 300 && t <= 324) {
        // A nonzero pointer word marks the form with three operands; TRETRV writes 1 there when it
        // finds an argument link under RIGHT.
        if (t == TK_SEQNODE && p != 0) return 3;
        return tokenArity(t);
    }
    // The pointer word is itself the operand count. Zero makes the token a leaf, and a negative
    // value is reported by TREBLD as an illegal token.
    if (t == TK_ARRCONS || (t >= 1701 && t <= 1899) || t == TK_IMPDOCTL || t == TK_IMPDOLIST) return p;
    if (t >= 700 && t <= 799) {
        // An explicit count wins; only the array-form tokens may leave it at zero and fall back on
        // tokenArity.
        if (p != 0) return p;
        return isArrayFormToken(t) ? tokenArity(t) : ARITY_NONE;
    }
    if (t == TK_COMPSEL || t == TK_KEYARG) return 2;
    return ARITY_NONE;
}

// The dummy count of a statement function, from the header of its body.
int sfDummyCount(int sym) {
    if (sym < 1 || sym > SYM_LAST) return 0;
    const int p = SYM.Ptkd[sym];
    if (p < 1 || p >= SFTB.next) return 0;
    // The pointer word at the header position is the count. A symbol or header position out of
    // range gives 0 above, so the call is built without arguments.
    return SFTB.PNT[p];
}

// The parent starts as 0 and is filled in once the node is hung under another. Callers check that
// there is room before they come here.
int newNode(int tok, int left, int right) { return appendTreeNode(tok, left, right, 0); }

// Lets callers pass a RIGHT of 0 without a test of their own.
void setParent(int child, int parent) {
    if (isTreeNode(child)) TREE.PARENT[child] = parent;
}

// The builder's state for one string.
class Builder {
public:
    // Reports and stops; false from every step after a report.
    bool failed = false;

    void internal(std::string_view insert) { fail(MSG_F, MSG_INTERNAL, insert, -1); }
    void nodeOverflow() { fail(MSG_S, MSG_TOO_LARGE, "TREBLD-NODES", -1); }

    int depth() const { return sp_; }
    int top(int k = 0) const { return TREE.TSTACK.node[sp_ - k]; }

    bool push(int node) {
        if (sp_ == TREE_STACK) {
            fail(MSG_S, MSG_ILLEGAL_EXPR, " ", 0);
            return false;
        }
        TREE.TSTACK.node[++sp_] = node;
        return true;
    }

    // Room for k more nodes.
    bool room(int k) {
        // Tested before nodes are made, so that a step which needs several does not stop halfway
        // with a partly linked chain.
        if (TREE.NODCNT + k > TREE_MAX) {
            nodeOverflow();
            return false;
        }
        return true;
    }

    // The pointer word goes into LEFT, so LEFT must not be followed as a link without a test for
    // TREE_LEAF in RIGHT.
    bool leaf(int t, int p) { return room(1) && push(newNode(t, p, TREE_LEAF)); }

    // The node of token t over the n top entries: one operand under LEFT,
    // two under LEFT and RIGHT, more as LEFT and a chain of links.
    [[gnu::always_inline]] bool op(int t, int n, std::string_view shortInsert) {
        if (sp_ < n) {
            internal(shortInsert);
            return false;
        }
        // Three or more operands need the operator node and n - 2 links, which makes n - 1 nodes;
        // one or two operands need only the operator.
        if (!room(n >= 3 ? n - 1 : 1)) return false;
        const int base = sp_ - n;  // operands at base+1 .. sp_
        const int node = newNode(t, TREE.TSTACK.node[base + 1], n == 1 ? 0 : TREE.TSTACK.node[sp_]);
        setParent(TREE.LEFT[node], node);
        if (n == 2) setParent(TREE.RIGHT[node], node);
        // Replaces the last operand, put there for the moment, by the chain. For operands a, b, c
        // the node gets LEFT a and RIGHT one link that holds b and c.
        if (n >= 3) TREE.RIGHT[node] = chain(base + 2, sp_, node);
        // The operands come off before the result goes on, so this push cannot overflow the stack.
        sp_ = base;
        return push(node);
    }

    // A call node over n arguments with the name leaf (NIDENT, p).
    bool call(int t, int p, int n) {
        if (n < 0 || sp_ < n) {
            internal("TREBLD - UNDERFLOW");
            return false;
        }
        // A call takes its own node, the name leaf and, from two arguments on, n - 1 links. The
        // limit of TREE_MAX - 1 leaves the extra node that a call without arguments needs, since n
        // + 1 counts only one there.
        if (TREE.NODCNT + n + 1 > TREE_MAX - 1) {
            nodeOverflow();
            return false;
        }
        const int base = sp_ - n;
        const int node = newNode(t, 0, 0);
        const int name = newNode(NIDENT, p, TREE_LEAF);
        TREE.LEFT[node] = name;
        setParent(name, node);
        if (n == 1) {
            TREE.RIGHT[node] = TREE.TSTACK.node[sp_];
            setParent(TREE.RIGHT[node], node);
        } else if (n >= 2) {
            // Unlike an operator, a call has its name under LEFT, so the chain starts with the
            // first argument.
            TREE.RIGHT[node] = chain(base + 1, sp_, node);
        }
        // With no arguments nothing comes off, so the push can find the stack full and report it.
        sp_ = base;
        return push(node);
    }

    // Joins the two top entries under a list or range node.
    bool pair(int t) {
        if (sp_ < 2) {
            internal("TREBLD - UNDERFLOW");
            return false;
        }
        return op(t, 2, "TREBLD - UNDERFLOW");
    }

    // Closes the range, then the list, still open at the level; false when
    // a join fails.
    bool closeOpen(int level) {
        // The range goes first because a colon binds tighter than a comma: in a, b:c the top two
        // entries are b and c, and only their joined node is the second list item.
        if (TREE.COLONF[level]) {
            if (!pair(NCOLON)) return false;
            TREE.COLONF[level] = false;
        }
        if (TREE.COMMAF[level]) {
            if (!pair(NCOMMA)) return false;
            TREE.COMMAF[level] = false;
        }
        return true;
    }

private:
    int sp_ = 0;

    void fail(int type, int number, std::string_view insert, int value) {
        // Only the first failure of a string is listed; later ones would be consequences of it.
        if (!failed) MESOUT(type, number, insert, value);
        failed = true;
    }

    // Argument links holding the stack entries from .. to in order; the last
    // link holds the last two. The first link's parent is owner.
    int chain(int from, int to, int owner) {
        int first = 0, prev = owner, prevLink = 0;
        for (int k = from; k < to; ++k) {
            const int item = TREE.TSTACK.node[k];
            const int link = newNode(TK_ARGLINK, item, 0);
            setParent(item, link);
            // Each link's parent is the link before it, or owner for the first, so a climb from
            // any argument passes back along the chain to the call or operator.
            TREE.PARENT[link] = prev;
            if (prevLink != 0) TREE.RIGHT[prevLink] = link;
            if (first == 0) first = link;
            prev = link;
            prevLink = link;
        }
        TREE.RIGHT[prevLink] = TREE.TSTACK.node[to];
        setParent(TREE.TSTACK.node[to], prevLink);
        return first;
    }
};

}  // namespace

// Reads the string once from left to right. Operands are pushed and operators combine them, while
// a comma or colon stands between its operands and is held as a flag until the right one is
// complete. ROOT is set only when the whole string succeeds; NODCNT has already moved by then.
void TREBLD(const int* TOK, const int* PNT, int LEN, int NSTART) {
    Trace trace{"TREBLD"};
    if (LEN < 1) {
        MESOUT(MSG_F, MSG_INTERNAL, "TREBLD-LEN", -1);
        return;
    }
    Builder b;
    // The magnitude of NSTART is the number of nodes to keep: new ones are added behind them, and
    // 0 starts afresh. Widening first keeps the most negative int from overflowing.
    const long long base = std::llabs(static_cast<long long>(NSTART));
    if (base > TREE_MAX) {
        b.nodeOverflow();
        return;
    }
    TREE.NODCNT = static_cast<int>(base);
    // Level 1 is the text outside all parentheses; the first opening one moves to level 2. Each
    // level has its own colon and comma flags, so an inner list does not disturb the outer one.
    int level = 1;
    TREE.COLONF[1] = TREE.COMMAF[1] = false;
    // Holds the count from TK_ARGCOUNT until the next call token uses it.
    int pendingArgs = 0;

    // A step that fails sets b.failed, which ends the loop.
    for (int i = 1; i <= LEN && !b.failed; ++i) {
        const int t = TOK[i];
        const int p = PNT[i];
        // Rejected here because roleOf uses the code as a table index.
        if (t < 1) {
            b.internal("TREBLD - ILLEGAL TOKEN");
            break;
        }
        const Role role = roleOf(t);
        if (role == Role::End) break;
        switch (role) {
            case Role::Ignore:
                continue;
            case Role::Leaf:
                b.leaf(t, p);
                continue;
            case Role::Open:
                // Tested before the flags of the new level are written, as the level is their
                // index.
                if (++level > TREE_PAREN_LEVELS) {
                    b.nodeOverflow();
                    continue;
                }
                TREE.COLONF[level] = TREE.COMMAF[level] = false;
                // The name is already on the stack and goes under an NLPRN node. The closing
                // parenthesis later joins that node with the subscripts under NRPRN. TK_SUBSTR is
                // built the same way.
                b.op(NLPRN, 1, "TREBLD");
                continue;
            case Role::Colon:
                // The first colon only sets the flag, since its right operand is still to come. A
                // second one, as in a:b:c, drops through to the operator code and joins a and b,
                // and the flag stays set for c.
                if (!TREE.COLONF[level]) {
                    TREE.COLONF[level] = true;
                    continue;
                }
                break;
            case Role::Comma:
                if (TREE.COLONF[level]) {
                    if (!b.pair(NCOLON)) continue;
                    TREE.COLONF[level] = false;
                }
                // Works like the colon and yields a list that leans left: a, b, c becomes
                // NCOMMA(NCOMMA(a, b), c). FNDDIM and TRRLST depend on this shape.
                if (!TREE.COMMAF[level]) {
                    TREE.COMMAF[level] = true;
                    continue;
                }
                break;
            case Role::Close:
                if (!b.closeOpen(level)) continue;
                // More closing than opening parentheses take the level from 1 to 0, which is
                // reported here.
                if (--level < 1) {
                    b.internal("TREBLD - PAREN");
                    continue;
                }
                b.op(NRPRN, 2, "TREBLD");
                continue;
            case Role::LoopMark: {
                if (b.depth() < 1) {
                    b.internal("TREBLD - UNDERFLOW");
                    continue;
                }
                if (!b.room(1)) continue;
                // The mark's pointer word gets a leaf of its own, as a call's name does, because
                // LEFT and RIGHT of the operator node are both taken by links.
                const int mark = newNode(NDUM2, p, TREE_LEAF);
                if (!b.push(mark)) continue;
                b.op(TK_LOOPMARK, 2, "TREBLD - UNDERFLOW");
                // The operand stays under RIGHT, the mark's leaf under LEFT.
                if (!b.failed) {
                    const int node = b.top();
                    // op has put the operand under LEFT and the mark under RIGHT. Both already
                    // have this node as parent, so exchanging the two links is enough.
                    TREE.RIGHT[node] = TREE.LEFT[node];
                    TREE.LEFT[node] = mark;
                }
                continue;
            }
            case Role::ArgCount:
                pendingArgs = p;
                continue;
            case Role::Call: {
                int n = 0;
                if (t == TK_FUNCREF) n = pendingArgs;
                if (t == TK_SFREF) n = sfDummyCount(p);
                if (t == TK_BINDEFOP) n = 2;
                if (t == TK_UNDEFOP) n = 1;
                // Cleared after any call, so a count cannot carry over to a later TK_FUNCREF that
                // has none in front of it.
                pendingArgs = 0;
                b.call(t, p, n);
                continue;
            }
            case Role::End:
            case Role::Other:
                break;
        }
        // Reached by operators and by the second and later colons and commas of a level, whose
        // earlier operands can now be joined.
        const int n = operandCount(t, p);
        if (n < 0) {
            b.internal("TREBLD - ILLEGAL TOKEN");
            break;
        }
        if (n == 0)
            b.leaf(t, p);
        else
            b.op(t, n, "TREBLD");
    }
    if (b.failed) return;

    // A list or range outside parentheses has no closing token, so it is completed at the end of
    // the string.
    if (!b.closeOpen(level)) return;
    if (b.depth() != 1) {
        b.internal("TREBLD");
        return;
    }
    TREE.ROOT = b.top();
    // Marks the top, so that climbs such as TOKFND know where to stop.
    TREE.PARENT[TREE.ROOT] = TREE_ROOT_PARENT;
    if (OPT.DBGMODE && OPT.DUMP_B) TREDMP();
}

// ---------------------------------------------------------------------------

namespace {

// Operands as TRETRV writes them: the count of a call's or an operator's
// operands from the shape of its node.
int writtenOperandCount(int node) {
    const int r = TREE.RIGHT[node];
    if (r == 0) return 1;
    if (!isTreeNode(r) || TREE.VARIETY[r] != TK_ARGLINK) return 2;
    // Two operands are certain at this point and each link adds one: a node over a, b, c has one
    // link, which gives 3. The guard ends the loop if links form a circle.
    int count = 2;
    for (int k = r, guard = 0; isTreeNode(k) && TREE.VARIETY[k] == TK_ARGLINK && guard < TREE_MAX;
         k = TREE.RIGHT[k], ++guard)
        ++count;
    return count;
}

int callArgumentCount(int node) {
    const int r = TREE.RIGHT[node];
    if (r == 0) return 0;
    // The name under LEFT was counted as an operand and is taken off again.
    return writtenOperandCount(node) - 1;
}

// The token string being written, with the folds done on its tail.
class Writer {
public:
    Writer(int* tok, int* pnt, int cap) : tok_(tok), pnt_(pnt), cap_(cap) {}

    int n = 0;
    bool full = false;

    bool put(int t, int p) {
        if (n >= cap_) {
            full = true;
            return false;
        }
        ++n;
        tok_[n] = t;
        pnt_[n] = p;
        return true;
    }

    // Writes operator t with pointer p, folding it away where its operands
    // allow.
    bool putOperator(int t, int p) {
        // If the last two tokens are both plain operands, they are the two operands of this
        // operator, so no search is needed.
        if (n >= 2 && foldPair(t)) {
            foldTail();
            return true;
        }
        if (!put(t, p)) return false;
        foldTail();
        return true;
    }

    // c1, op, c2, op at the end becomes (c1 + c2), op.
    void foldTail() {
        // Five tokens guarantee something in front of c1. For I 3 - 2 - the constants are added
        // even though the operator is minus, as (I - 3) - 2 is I - 5, and the string shrinks to I
        // 5 -.
        while (n >= 5) {
            const int op = tok_[n];
            if ((op != NPLUS && op != NMINUS) || tok_[n - 2] != op) return;
            if (tok_[n - 3] != NCONST || tok_[n - 1] != NCONST) return;
            // Integers only: regrouping real constants could change how the result rounds.
            if (!isIntConst(pnt_[n - 3]) || !isIntConst(pnt_[n - 1])) return;
            const int r = CNFOLD(pnt_[n - 3], pnt_[n - 1], NPLUS);
            if (r == 0) return;
            pnt_[n - 3] = r;
            tok_[n - 2] = op;
            pnt_[n - 2] = pnt_[n];
            n -= 2;
        }
    }

private:
    int* tok_;
    int* pnt_;
    int cap_;

    static bool isIntConst(int pos) { return ctInRange(pos) && ctType(pos) == TINT; }

    // The two operands just written and operator t: true when t was folded
    // into them.
    bool foldPair(int t) {
        if (t != NPLUS && t != NMINUS && t != NTIMES && t != NDIVID) return false;
        const int a = n - 1, b = n;
        if (tok_[a] == NCONST && tok_[b] == NCONST) {
            const int r = CNFOLD(pnt_[a], pnt_[b], t);
            // CNFOLD gives 0 when it has no result; the operator is then written as it stands.
            if (r == 0) return false;
            n -= 1;
            pnt_[a] = r;
            return true;
        }
        if (t == NDIVID) return false;
        // The last token of a compound operand is an operator and fails this test, so only
        // single-token operands are folded.
        if (tok_[a] < NIDENT || tok_[a] > NTEMP || tok_[b] < NIDENT || tok_[b] > NTEMP) return false;
        if (tok_[a] != NCONST && tok_[b] != NCONST) return false;
        const int c = tok_[a] == NCONST ? a : b;  // the constant
        const int o = c == a ? b : a;             // the other operand
        if (pnt_[c] == CT_INT_ONE && t == NTIMES) {
            keep(o);
            return true;
        }
        // Dropping the zero must not change the type: for a real X, both X + 0 and X * 0 are real,
        // so the other operand has to be TINT.
        if (pnt_[c] != CT_INT_ZERO || GETTYP(tok_[o], pnt_[o]) != TINT) return false;
        if (t == NPLUS || (t == NMINUS && c == b)) {
            keep(o);
            return true;
        }
        if (t == NTIMES) {
            keep(c);
            return true;
        }
        return false;
    }

    // Of the last two tokens only k stays.
    void keep(int k) {
        tok_[n - 1] = tok_[k];
        pnt_[n - 1] = pnt_[k];
        n -= 1;
    }
};

void listWritten(const int* tok, const int* pnt, int n) {
    pageLines(1);
    LSTUNIT.line(" DBG-TRV ");
    std::string line;
    for (int k = 1; k <= n; ++k) {
        line += intField(tok[k], 7) + intField(pnt[k], 7);
        if (k % 8 == 0 || k == n) {
            pageLines(1);
            LSTUNIT.line(line);
            line.clear();
        }
    }
}

}  // namespace

// Walks the subtree and writes leaves on the way down, separators between the two sides and
// operators on the way up, which gives the order TREBLD reads. LEN is set even when the walk fails
// and then counts the tokens written so far.
void TRETRV(int ROOT, int* TOK, int* PNT, int& LEN, int CAP) {
    Trace trace{"TRETRV"};
    if (ROOT < 1) {
        MESOUT(MSG_W, MSG_INTERNAL, "TRETRV-PNT", -1);
        LEN = 0;
        return;
    }
    Writer w(TOK, PNT, CAP);
    const WalkEnd end = walkTree(
        ROOT, TREE.TSTACK,
        [&](int n) {
            if (isTreeLeaf(n)) return w.put(TREE.VARIETY[n], TREE.LEFT[n]) ? 0 : -1;
            const int t = TREE.VARIETY[n];
            // The leaf under LEFT is skipped because its pointer word goes out with the operator
            // token itself.
            if (isCallToken(t) || t == TK_LOOPMARK) return WALK_RIGHT;
            return WALK_LEFT | WALK_RIGHT;
        },
        [&](int n) {
            const int t = TREE.VARIETY[n];
            if (isTreeLeaf(n)) return true;
            if (t == NCOMMA || t == NCOLON || t == TK_SUBSTR) return w.put(t, 0);
            return true;
        },
        [&](int n) {
            if (isTreeLeaf(n)) return true;
            const int t = TREE.VARIETY[n];
            // Links have no token of their own, and the comma and colon were already written
            // between their sides.
            if (t == TK_ARGLINK || t == TK_IGNORE || t == NSGRP || t == NCOMMA || t == NCOLON) {
                w.foldTail();
                return true;
            }
            if (t == TK_SUBSTR) return w.put(NRPRN, 0);
            int p = 0;
            if (t == TK_IMPDOCTL || t == TK_IMPDOLIST || t == TK_PROCREF || (t >= 700 && t <= 799) ||
                (t >= 1701 && t <= 1899)) {
                // The count goes into the pointer word, where operandCount looks for it when the
                // string is built again.
                p = writtenOperandCount(n);
            } else if (isCallToken(t) || t == TK_LOOPMARK) {
                const int name = TREE.LEFT[n];
                p = isTreeNode(name) ? TREE.LEFT[name] : 0;
            } else if (t == TK_SEQNODE) {
                const int r = TREE.RIGHT[n];
                p = isTreeNode(r) && TREE.VARIETY[r] == TK_ARGLINK ? 1 : 0;
            }
            // Has to come before the call token, because TREBLD keeps the count for the call that
            // follows.
            if (t == TK_FUNCREF && !w.put(TK_ARGCOUNT, callArgumentCount(n))) return false;
            return w.putOperator(t, p);
        });
    LEN = w.n;
    if (w.full || end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(w.full && TREE.CLNFLG ? MSG_N : MSG_F, MSG_INTERNAL, "TRETRV", -1);
        return;
    }
    if (OPT.DBGMODE && OPT.DUMP_T) listWritten(TOK, PNT, LEN);
}

// Puts a one-operand node between NODE and its parent. NODE then names the new node, so the caller
// goes on from the higher one.
void TREINS(int& NODE, int TOKEN) {
    Trace trace{"TREINS"};
    if (!isTreeNode(NODE)) {
        MESOUT(MSG_T, MSG_INTERNAL, "TREINS", -1);
        return;
    }
    if (TREE.NODCNT >= TREE_MAX) {
        MESOUT(MSG_T, MSG_TOO_LARGE, "NODE", -1);
        return;
    }
    const int parent = TREE.PARENT[NODE];
    const int node = newNode(TOKEN, NODE, 0);
    TREE.PARENT[node] = parent;
    // The root is tested first because its parent is the TREE_ROOT_PARENT mark and has no link to
    // change.
    if (NODE == TREE.ROOT) {
        TREE.ROOT = node;
    } else if (isTreeNode(parent)) {
        if (TREE.LEFT[parent] == NODE) {
            TREE.LEFT[parent] = node;
        } else if (TREE.RIGHT[parent] == NODE) {
            TREE.RIGHT[parent] = node;
        }
    }
    TREE.PARENT[NODE] = node;
    NODE = node;
}

// Appends the copy behind the existing nodes and leaves the source as it is. The copy's top keeps
// parent 0, so the caller has to hang it somewhere. After a failure NEWROOT may name an incomplete
// copy.
void TRCOPY(int NODE, int& NEWROOT) {
    Trace trace{"TRCOPY"};
    NEWROOT = 0;
    bool failed = false;
    // aux of each level holds the copy of the node on it.
    WalkStack& st = TREE.CSTACK;
    int depth = 0;
    const WalkEnd end = walkTree(
        NODE, st,
        [&](int n) {
            if (TREE.NODCNT + 1 > TREE_MAX - 1) {
                failed = true;
                return -1;
            }
            const bool leaf = isTreeLeaf(n);
            // A leaf's pointer word is copied as it is, while an inner node starts with empty
            // links that its children fill when they are copied.
            const int copy = newNode(TREE.VARIETY[n], leaf ? TREE.LEFT[n] : 0, leaf ? TREE_LEAF : 0);
            ++depth;
            if (depth == 1) {
                NEWROOT = copy;
            } else {
                const int parentCopy = st.aux[depth - 1] >> 2;
                TREE.PARENT[copy] = parentCopy;
                // The parent's state tells which side it descended.
                if (st.state[depth - 1] == 1)
                    TREE.LEFT[parentCopy] = copy;
                else
                    TREE.RIGHT[parentCopy] = copy;
            }
            // The copy rides in aux beside the children wanted.
            const int want = leaf ? 0 : WALK_LEFT | WALK_RIGHT;
            // The low two bits tell the walk which children to visit, and the copy's number sits
            // above them. Shifting right by 2 gets it back when a child is linked.
            return want | (copy << 2);
        },
        [](int) { return true; }, [&](int) {
            --depth;
            return true;
        });
    if (failed || end == WalkEnd::TooDeep || end == WalkEnd::BadLink)
        MESOUT(MSG_T, MSG_INTERNAL, "TRCOPY", -1);
}

int TOKFND(int TOKEN, int NODE, int STOP) {
    Trace trace{"TOKFND"};
    int n = NODE;
    for (int guard = 0; guard <= TREE_MAX; ++guard) {
        if (!isTreeNode(n)) return 0;
        // The token is tested before STOP, so STOP itself can be the match.
        if (TREE.VARIETY[n] == TOKEN) return n;
        if (n == STOP) return 0;
        n = TREE.PARENT[n];
        if (n == 0 || n == TREE_ROOT_PARENT) return 0;
    }
    return 0;
}

void FNDPVT(int TOKEN, int PNT) {
    Trace trace{"FNDPVT"};
    int found = 0;
    bool several = false;
    const WalkEnd end = walkTree(
        TREE.ROOT, TREE.SSTACK,
        [&](int n) {
            if (!isTreeLeaf(n)) return WALK_LEFT | WALK_RIGHT;
            if (TREE.VARIETY[n] == TOKEN && TREE.LEFT[n] == PNT) {
                if (found != 0) {
                    several = true;
                    // A second match settles the result, so the walk ends here. A pivot counts
                    // only when it is unique; none and several both set PIVSTS to -1.
                    return -1;
                }
                found = n;
            }
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink)
        MESOUT(walkErrorType(), MSG_INTERNAL, "FNDPVT", -1);
    if (several || found == 0) {
        TREE.PIVNOD = 0;
        TREE.PIVSTS = -1;
    } else {
        TREE.PIVNOD = found;
        TREE.PIVSTS = 0;
    }
}

int FNDTKN(int NODE, int TOKEN) {
    Trace trace{"FNDTKN"};
    int found = 0;
    bool several = false;
    const WalkEnd end = walkTree(
        NODE, TREE.SSTACK,
        [&](int n) {
            if (TREE.VARIETY[n] == TOKEN) {
                if (found != 0) {
                    several = true;
                    return -1;
                }
                found = n;
            }
            return WALK_LEFT | WALK_RIGHT;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink)
        MESOUT(walkErrorType(), MSG_INTERNAL, "FNDTKN", -1);
    // The sign tells a unique match from a repeated one, and the number is the first match in
    // either case; 0 means none.
    return several ? -found : found;
}

int FNDDIM(int NODE) {
    Trace trace{"FNDDIM"};
    if (NODE == TREE_ROOT_PARENT || !isTreeNode(NODE) || TREE.VARIETY[NODE] == 0) return 0;
    int child = NODE;
    int p = TREE.PARENT[NODE];
    for (int guard = 0; isTreeNode(p) && guard <= TREE_MAX; ++guard) {
        // Climbing reached the parenthesis without meeting a comma, so there is just one
        // subscript.
        if (TREE.VARIETY[p] == NRPRN) return 1;
        if (TREE.VARIETY[p] == NCOMMA) {
            if (TREE.LEFT[p] == child) return 1;
            int count = 0;
            // Counts the commas down the left side. In NCOMMA(NCOMMA(a, b), c) the climb from c
            // meets the outer comma and counts 2, which gives position 3; from b it counts 1,
            // which gives 2.
            for (int k = p; isTreeNode(k) && TREE.VARIETY[k] == NCOMMA && count <= TREE_MAX; k = TREE.LEFT[k])
                ++count;
            return 1 + count;
        }
        child = p;
        p = TREE.PARENT[p];
    }
    return 0;
}

int UTNARG(int NODE) {
    Trace trace{"UTNARG"};
    if (!isTreeNode(NODE) || isTreeLeaf(NODE) || TREE.LEFT[NODE] == 0) return 0;
    int count = 1;
    int r = TREE.RIGHT[NODE];
    if (r != 0) ++count;
    for (int guard = 0; isTreeNode(r) && TREE.VARIETY[r] == TK_ARGLINK && guard < TREE_MAX; ++guard) {
        ++count;
        r = TREE.RIGHT[r];
    }
    // Only TK_FUNCREF leaves its name out of the count, so without arguments it gives 0.
    if (TREE.VARIETY[NODE] == TK_FUNCREF) --count;
    return count;
}

// Tells whether NODE counts negatively in the sum under SUMTOP: 1 for an odd number of minus signs
// above it, else 0. In A - (B - C), B is on the right of one minus and gives 1, while C is on the
// right of two and gives 0.
int TRNEGP(int NODE) {
    Trace trace{"TRNEGP"};
    if (NODE == TREE.SUMTOP) return 0;
    int count = 0;
    int child = NODE;
    for (int guard = 0; guard <= TREE_MAX; ++guard) {
        if (child < 1 || child >= TREE_MAX) break;
        const int p = TREE.PARENT[child];
        if (p < 1 || p >= TREE_MAX) break;
        if (TREE.VARIETY[p] == NMINUS && TREE.RIGHT[p] == child) ++count;
        // Tested after the count, so a minus at SUMTOP itself is included.
        if (p == TREE.SUMTOP) break;
        child = p;
    }
    return count % 2;
}

// Turns a list that leans left into one that leans right, reusing its nodes. With LEFT
// NCOMMA(NCOMMA(a, b), c) and RIGHT r, NODE ends with LEFT a and RIGHT NCOMMA(b, NCOMMA(c, r)). If
// LEFT is not a comma node, nothing changes.
void TRRLST(int NODE) {
    Trace trace{"TRRLST"};
    if (!isTreeNode(NODE) || isTreeLeaf(NODE)) return;
    int k = TREE.LEFT[NODE];
    if (!isTreeNode(k) || TREE.VARIETY[k] != NCOMMA || isTreeLeaf(k)) return;
    // Reverse the left spine: each NCOMMA node takes its old right item as
    // LEFT and the node it hung from as RIGHT.
    int next = TREE.RIGHT[NODE];
    int first = TREE.LEFT[k];
    for (int guard = 0; guard <= TREE_MAX; ++guard) {
        // Both links are read before either is overwritten, as the old left link is the only way
        // on to the rest of the list.
        const int oldLeft = TREE.LEFT[k];
        const int item = TREE.RIGHT[k];
        TREE.LEFT[k] = item;
        setParent(item, k);
        TREE.RIGHT[k] = next;
        setParent(next, k);
        next = k;
        first = oldLeft;
        if (!isTreeNode(oldLeft) || TREE.VARIETY[oldLeft] != NCOMMA || isTreeLeaf(oldLeft)) break;
        k = oldLeft;
    }
    TREE.LEFT[NODE] = first;
    setParent(first, NODE);
    TREE.RIGHT[NODE] = next;
    setParent(next, NODE);
}

}  // namespace zolt
