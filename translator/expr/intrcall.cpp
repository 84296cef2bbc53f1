/*
 * Normalises the argument lists of calls: keyword arguments move into their positions, omitted
 * ones get placeholders, and counts are checked. FXINFC scans a stored expression for calls,
 * rebuilds it as a tree, passes the calls on and stores the tree again only if something changed.
 * In FXINFN the arguments are collected into the shared FXA, sorted and padded there, hung back
 * under the node and only then given to the intrinsic checks, which need that order. The argument
 * list of a CALL statement is handled last, as a whole.
 */
#include "expr/intrcall.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "expr/intrargs.h"
#include "expr/intrsub.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"

namespace zolt {

// ARGS counts from 1; entry 0 holds the function side of a user call and 0 for an intrinsic. The
// next call overwrites it, so its contents must not be relied on across calls.
IntrinsicArgs FXA;

void resetIntrinsicArgs() { FXA = IntrinsicArgs{}; }

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_ARG_COUNT = 16;
constexpr int MSG_INTERNAL = 41;
constexpr int MSG_ARG_TYPE = 78;
constexpr int MSG_BAD_KEYWORD = 463;
constexpr int MSG_NEED_ARGS = 466;
constexpr int MSG_NO_INTERFACE = 535;
constexpr int MSG_KEYWORD_ORDER = 693;
constexpr int MSG_INTERFACE_COUNT = 580;

constexpr int ID_MAX = 1762, ID_MIN = 1767, ID_MAXLOC = 1764, ID_MINLOC = 1769, ID_TRANSFER = 1800;
constexpr int ID_ALLOCATED = 1709, ID_ASSOCIATED = 1713;

bool isIntrinsicCall(int t) { return (t >= 1701 && t <= 1899) || isArrayFormToken(t) || t == TK_PROCREF; }
bool isSymbol(int s) { return s >= 1 && s <= SYM_LAST; }

// The Fortran 90 id a call node stands for (a form: its id); 0 none.
int f90IdOf(int tok) {
    if (f90Row(tok) != 0) return tok;
    if (isArrayFormToken(tok)) return ARRAY_FORMS[tok - FORM_FIRST].f90id;
    return 0;
}

// The insert and value of a count or type message about the call of tok.
void reportCall(int number, int tok) {
    if (isArrayFormToken(tok)) {
        const ArrayForm& f = ARRAY_FORMS[tok - FORM_FIRST];
        if (f.extName != 0) {
            MESOUT(MSG_S, number, F77EXT[f.extName].name, -1);
            return;
        }
        std::string name(f77Name(f.f77pos));
        MESOUT(MSG_S, number, name.substr(0, F77_NAME_WIDTH), -2);
        return;
    }
    std::string name(f90Name(tok));
    MESOUT(MSG_S, number, name.substr(0, F90_NAME_WIDTH), -2);
}

// The argument nodes of an operator or call node: operand, then the chain
// of argument links (first: where the arguments start).
int collect(int first, int rest, int* out, int cap) {
    // out is filled from index 1 and needs cap + 1 entries; a longer list returns cap + 1, which
    // callers test as too many. With a as first and a link of b and c as rest, the result is a, b,
    // c and the count 3, because the last link's RIGHT is itself an argument.
    int n = 0;
    if (first > 0) out[++n] = first;
    for (int k = rest, guard = 0; k > 0 && guard < TREE_MAX; ++guard) {
        if (n >= cap) return cap + 1;
        if (!isTreeLeaf(k) && TREE.VARIETY[k] == TK_ARGLINK) {
            out[++n] = TREE.LEFT[k];
            k = TREE.RIGHT[k];
        } else {
            out[++n] = k;
            break;
        }
    }
    return n;
}

// Hangs args[1..n] under the call node: for an intrinsic the first as LEFT
// and the rest as RIGHT (none, the one, or a chain of links); for a user
// call all under RIGHT.
bool rehang(int node, const int* args, int n, bool user) {
    // Room is asked for before any pointer is written, so on failure the tree is still as it was.
    if (!treeRoom(n)) {
        MESOUT(MSG_S, MSG_TOO_LARGE, "TREBLD-NODES", -1);
        return false;
    }
    int from = 1;
    if (!user) {
        TREE.LEFT[node] = n >= 1 ? args[1] : 0;
        treeAdopt(args[1], node);
        from = 2;
    }
    const int rest = n - from + 1;
    if (rest <= 0) {
        TREE.RIGHT[node] = 0;
        return true;
    }
    if (rest == 1) {
        TREE.RIGHT[node] = args[from];
        treeAdopt(args[from], node);
        return true;
    }
    // The last two arguments share a link, so m arguments under RIGHT need m - 1 links. An
    // intrinsic with four arguments gets the first as LEFT and link(2, link(3, 4)) as RIGHT.
    int prev = node;
    bool first = true;
    for (int k = from; k < n; ++k) {
        const int link = treeNode(TK_ARGLINK, args[k], 0);
        treeAdopt(args[k], link);
        TREE.PARENT[link] = prev;
        if (first)
            TREE.RIGHT[node] = link;
        else
            TREE.RIGHT[prev] = link;
        first = false;
        prev = link;
    }
    TREE.RIGHT[prev] = args[n];
    treeAdopt(args[n], prev);
    return true;
}

// The arguments of the call at node into FXA (user: all under RIGHT).
bool collectArgs(int node, bool user) {
    FXA.ARGS[0] = user ? TREE.LEFT[node] : 0;
    FXA.count = user ? collect(0, TREE.RIGHT[node], FXA.ARGS, FXARG_MAX)
                     : collect(TREE.LEFT[node], TREE.RIGHT[node], FXA.ARGS, FXARG_MAX);
    return FXA.count <= FXARG_MAX;
}

bool isKeywordArg(int n) { return isOpNode(n, TK_KEYARG); }

bool isPlaceholderLeaf(int n) { return isTreeNode(n) && isTreeLeaf(n) && TREE.VARIETY[n] == NDUM2; }

// The type a placeholder takes: the leftmost leaf under the call's LEFT
// operand, through keyword values.
int paddingType(int node) {
    // Only the leftmost leaf is asked, not the whole expression: for A + B it is the type of A.
    // For intrinsics FXDTCK later retypes a placeholder that does not fit its position.
    int n = TREE.LEFT[node];
    if (n <= 0) return TINT;
    for (int guard = 0; isTreeNode(n) && !isTreeLeaf(n) && guard < TREE_MAX; ++guard)
        n = isKeywordArg(n) ? TREE.RIGHT[n] : TREE.LEFT[n];
    if (!isTreeNode(n)) return TINT;
    const int t = GETTYP(TREE.VARIETY[n], TREE.LEFT[n]);
    return t >= 1 && t <= TYPE_LAST ? t : TINT;
}

bool parsing() { return RUN.PHASE == 10 || RUN.PHASE == 25; }

// A placeholder leaf of the type: its pointer is the type while the source
// is parsed, else a generated variable of that type.
int placeholder(int type) {
    const int p = parsing() ? type : GETNID(-type);
    return treeLeaf(NDUM2, p);
}

// The keyword index (absolute) expected at slot k of the call's procedure.
int slotKeyword(int tok, int k) {
    if (isArrayFormToken(tok) && ARRAY_FORMS[tok - FORM_FIRST].extName != 0) return 0;
    const int row = f90Row(f90IdOf(tok));
    if (row == 0 || k < 1 || k > 5) return 0;
    // The sign only tells whether the argument is required, so it is dropped here. The table has
    // five keywords for a procedure; later slots give 0.
    return std::abs(F90TAB[row].keys[k - 1]);
}

// Minimum and maximum argument counts of an intrinsic call.
void countLimits(int tok, int& lo, int& hi) {
    if (isArrayFormToken(tok)) {
        static constexpr int EXT_COUNTS[6] = {0, 1, 2, 2, 4, 2};
        const ArrayForm& f = ARRAY_FORMS[tok - FORM_FIRST];
        lo = 1;
        // EXT_COUNTS is indexed from token 753, so token 757 uses entry 4 and may have up to 4
        // arguments.
        hi = f.extName != 0 ? EXT_COUNTS[tok - 753] : f.operands;
        if (f.extName == 0 && f.f77pos >= 1) hi = F77TAB[f.f77pos].args > 0 ? F77TAB[f.f77pos].args : f.operands;
        if (f.extName != 0) lo = hi == 1 ? 1 : 1;
        return;
    }
    const int row = f90Row(tok);
    // A positive keyword entry marks a required argument, and their number is the minimum. A token
    // without a table row may have 0 to FXARG_MAX arguments.
    lo = 0;
    hi = row != 0 ? F90TAB[row].maxArgs : FXARG_MAX;
    if (row != 0)
        for (int key : F90TAB[row].keys) lo += key > 0 ? 1 : 0;
}

// The full count a call is padded to.
int fullCount(int tok) {
    int lo = 0, hi = 0;
    countLimits(tok, lo, hi);
    static constexpr int KIND_LAST[8] = {1782, 1774, 1760, 1746, 1720, 1719, 1707, 1710};
    // In this mode the listed intrinsics are not padded in their last position: a limit of 2
    // becomes 1. A last argument that was written is still kept, because FXPDTR takes the larger
    // of this and the given count.
    if (OPT.NEWOLDMODE)
        for (int id : KIND_LAST)
            if (tok == id) return hi - 1;
    return hi;
}

// Name of a user keyword's symbol equals the dummy's name.
bool sameName(int a, int b) { return isSymbol(a) && isSymbol(b) && symName(a) == symName(b); }

// The dummies of a user function's interface: SFTB list entries.
std::vector<int> dummies(int list) {
    std::vector<int> d;
    // Without a list the result is empty. Otherwise the count stands in TOK at the start of the
    // list and the dummies follow in PNT, one entry each.
    if (list <= 0 || list >= SFTB.next) return d;
    for (int k = 1; k <= SFTB.TOK[list]; ++k) d.push_back(SFTB.PNT[list + k]);
    return d;
}

// The argument list of the CALL statement stmt normalised as a whole: the
// id of its new form, id when nothing changed.
int callArguments(int id, int stmt) {
    int root = 0;
    const bool givenUp = RUN.GIVEUP;
    if (id > 0) {
        int start = 0, len = 0;
        EXPGET(id, start, len);
        std::vector<int> tok(static_cast<std::size_t>(len) + 2);
        std::vector<int> pnt(tok.size());
        int n = 0;
        EXPOUT(id, tok.data(), pnt.data(), n);
        // GIVEUP is cleared so that a failure of TREBLD can be told from an earlier one; the
        // earlier value is ored back afterwards.
        RUN.GIVEUP = false;
        TREBLD(tok.data(), pnt.data(), n, 0);
        const bool built = !RUN.GIVEUP && isTreeNode(TREE.ROOT);
        RUN.GIVEUP = RUN.GIVEUP || givenUp;
        if (!built) return id;
        root = TREE.ROOT;
    } else {
        // A CALL without arguments still goes to FXCALL, with an empty tree.
        TREE.NODCNT = 0;
        TREE.ROOT = 0;
    }
    int changed = 0;
    FXCALL(root, stmt, XIL.P1[stmt], changed);
    if (changed == 0 || !isTreeNode(root)) return id;
    int m = 0;
    TRETRV(root, RPNBUF.RPN, RPNBUF.RPP, m, RPN_MAX);
    // If the string comes out empty or EXPADD gives no id, the old id is kept.
    const int nid = m > 0 ? EXPADD(m, RPNBUF.RPN, RPNBUF.RPP) : 0;
    return nid > 0 ? nid : id;
}

}  // namespace

// status is 1 when no keyword was found and -1 after a message. With flag 0 only the arguments
// under RIGHT are searched, otherwise the node itself; flag is also passed to the keyword message.
void NOKYWD(int node, int flag, int& status) {
    Trace trace{"NOKYWD"};
    status = 1;
    const int top = flag == 0 ? TREE.RIGHT[node] : node;
    if (top <= 0) return;
    const WalkEnd end = walkTree(
        top, TREE.CSTACK,
        [&](int n) {
            if (isKeywordArg(n)) {
                MESOUT(MSG_S, MSG_NO_INTERFACE, " ", flag);
                status = -1;
                return -1;
            }
            // Nested calls are not entered.
            if (n != top && !isTreeLeaf(n) && (TREE.VARIETY[n] == TK_FUNCREF || isIntrinsicCall(TREE.VARIETY[n])))
                return 0;
            return WALK_LEFT | WALK_RIGHT;
        },
        [](int) { return true; }, [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(walkErrorType(), MSG_INTERNAL, "NOKYWD", -1);
        status = -1;
    }
}

// type also tells whether the call is a maximum or minimum at all: 0 sends the caller down the
// general path. It stays set after an error, so the caller has to look at RUN.GIVEUP for failure.
// These calls have no fixed slots, hence no padding.
void FXMXMN(int node, int& type, int& changed) {
    Trace trace{"FXMXMN"};
    type = 0;
    const int tok = TREE.VARIETY[node];
    int args[FXARG_MAX + 2] = {};
    const int n = collect(TREE.LEFT[node], TREE.RIGHT[node], args, FXARG_MAX);
    auto value = [](int a) { return isKeywordArg(a) ? TREE.RIGHT[a] : a; };
    switch (tok) {
        case ID_MAX: case ID_MIN: type = n >= 1 ? treeType(value(args[1])) : TINT; break;
        case 1848: case 1850: case 1808: case 1810: type = TINT; break;   // MAX0 MIN0 AMAX0 AMIN0
        case 1849: case 1851: case 1809: case 1811: type = TREAL; break;  // MAX1 MIN1 AMAX1 AMIN1
        case 1831: case 1832: type = TDBLPR; break;                        // DMAX1 DMIN1
        default: return;
    }
    if (n < 2 || n > FXARG_MAX) {
        reportCall(MSG_ARG_COUNT, tok);
        return;
    }
    for (int i = 1; i <= n; ++i) {
        int a = args[i];
        if (isKeywordArg(a)) {
            const int key = TREE.VARIETY[TREE.LEFT[a]] - KEYWORD_BASE;
            if (key < KW_A1 || key > KW_A5) {
                MESOUT(MSG_S, MSG_BAD_KEYWORD, " ", 0);
                return;
            }
            // The keyword node gives way to its value where it stands. The order of the operands
            // of a maximum or minimum does not matter, so nothing is sorted.
            const int v = TREE.RIGHT[a];
            treeReplace(a, v);
            changed = -1;
            a = v;
        }
        if (treeType(a) != type) {
            reportCall(MSG_ARG_TYPE, tok);
            return;
        }
    }
}

// Sorts the arguments into slots[1..n] without touching the tree; the caller's array must have
// room for index n. err 1 stands for too many arguments, a slot filled twice, a required slot left
// empty or a token without a table row, and only the last gives a message here.
void FXKYWD(int node, int& n, int* slots, int& err) {
    Trace trace{"FXKYWD"};
    err = 0;
    n = 0;
    const int tok = TREE.VARIETY[node];
    if (f90Row(tok) == 0) {
        MESOUT(MSG_T, MSG_INTERNAL, "FXKYWD", -1);
        err = 1;
        return;
    }
    n = F90TAB[f90Row(tok)].maxArgs;
    int args[FXARG_MAX + 2] = {};
    const int count = isTreeLeaf(node) ? 0 : collect(TREE.LEFT[node], TREE.RIGHT[node], args, FXARG_MAX);
    for (int k = 1; k <= n; ++k) slots[k] = 0;
    if (count > n) {
        err = 1;
        return;
    }
    for (int i = 1; i <= count; ++i) {
        const int a = args[i];
        int at = i, value = a;
        if (isKeywordArg(a)) {
            at = 0;
            value = TREE.RIGHT[a];
            for (int k = 1; k <= n && at == 0; ++k)
                if (TREE.VARIETY[TREE.LEFT[a]] - KEYWORD_BASE == slotKeyword(tok, k)) at = k;
            if (at == 0) continue;  // a keyword that matches no slot is ignored
        }
        if (slots[at] != 0) err = 1;
        slots[at] = value;
    }
    for (int k = 1; k <= n && k <= 5; ++k)
        if (F90TAB[f90Row(tok)].keys[k - 1] > 0 && slots[k] == 0) err = 1;
}

// The sorted slots are thrown away, so the call stays as written. There is no error result; FXINFC
// notices a failure through RUN.GIVEUP.
void FXINF1(int node) {
    Trace trace{"FXINF1"};
    int slots[11] = {};
    int n = 0, err = 0;
    FXKYWD(node, n, slots, err);
    if (err != 0) reportCall(MSG_ARG_COUNT, TREE.VARIETY[node]);
}

bool optionalDummy(int d) {
    if (!isSymbol(d)) return false;
    // For a dummy of derived type the flag may also sit on the symbol that Strcu points to.
    return symBit(1, d, BS1OPTN) || (SYM.Ty[d] == TDERIV && isSymbol(SYM.Strcu[d]) && symBit(1, SYM.Strcu[d], BS1OPTN));
}

// status 0 comes with a list and means go on; 1 means there is no interface and nothing to
// normalise; -1 means the keyword check failed. A statement function counts as having no
// interface.
void FXUSRB(int node, int, int& list, int& status) {
    Trace trace{"FXUSRB"};
    status = 0;
    const int fn = TREE.LEFT[TREE.LEFT[node]];
    list = isSymbol(fn) && SYM.Kd[fn] != KSTMFN ? SYM.Ptkd[fn] : 0;
    if (list > 0) return;
    // Without an interface: only its keyword check.
    list = 0;
    NOKYWD(node, 0, status);
    if (status >= 0) status = 1;
}

void FXNODE(int node, int& na, int list, int& status) {
    Trace trace{"FXNODE"};
    status = 0;
    const int tok = TREE.VARIETY[node];
    const bool user = tok == TK_FUNCREF;
    const int fn = user ? TREE.LEFT[TREE.LEFT[node]] : 0;
    auto countMessage = [&] {
        if (user)
            MESOUT(MSG_S, MSG_ARG_COUNT, " ", fn);
        else
            reportCall(MSG_ARG_COUNT, tok);
        status = -1;
    };
    if (!collectArgs(node, user)) {
        countMessage();
        return;
    }
    na = FXA.count;
    int lo = 0, hi = 0;
    if (user) {
        const std::vector<int> dums = dummies(list);
        hi = static_cast<int>(dums.size());
        int optional = 0;
        for (int d : dums) optional += isSymbol(d) && symBit(1, d, BS1OPTN) ? 1 : 0;
        // With three dummies, one of them optional, 2 to 3 arguments are allowed.
        lo = hi - optional;
    } else {
        countLimits(tok, lo, hi);
    }
    if (na > hi) {
        countMessage();
        return;
    }
    // An intrinsic with too few arguments passes here; FXRMKY finds it once the keywords are
    // sorted and the gaps filled.
    if (user && na < lo) {
        MESOUT(MSG_S, MSG_NEED_ARGS, " ", 0);
        status = -1;
    }
}

void FXARGP(int& na, int node, int tok, int list, int& changed, int& status) {
    Trace trace{"FXARGP"};
    const bool user = tok == TK_FUNCREF;
    int padType = TINT;
    if (user) {
        const int fn = TREE.LEFT[TREE.LEFT[node]];
        padType = isSymbol(fn) && SYM.Ty[fn] >= 1 && SYM.Ty[fn] <= TYPE_LAST ? SYM.Ty[fn] : TINT;
    } else {
        padType = paddingType(node);
    }
    // The count the arguments are padded to.
    const bool pad = user || !((isArrayFormToken(tok) || tok == ID_ASSOCIATED) && (OPT.NEWNEWMODE || OPT.NEWOLDMODE));
    const int given = na;
    // With two arguments given and a full count of three, na becomes 3 while given stays 2, and
    // FXPDTR makes one placeholder.
    na = user ? static_cast<int>(dummies(list).size()) : (pad ? fullCount(tok) : given);
    int skip = 0;
    FXPDTR(na, tok, node, padType, list, changed, skip, given, status, 1);
}

// na is the number of slots wanted, na0 the number of arguments in FXA.ARGS. The slots are a
// separate vector because ARGS is still being read while values move, and it is written back only
// when the checks have passed. For dummies a, b, c and the arguments x, c=z, slot 1 gets x, slot 3
// gets z and slot 2 stays 0 until the padding.
void FXPDTR(int& na, int tok, int, int x, int list, int& changed, int& skip, int na0, int& status, int mode) {
    Trace trace{"FXPDTR"};
    status = 0;
    skip = 0;
    const bool call = mode == XCALL;
    const bool user = call || tok == TK_FUNCREF;
    const std::vector<int> dums = user ? dummies(list) : std::vector<int>{};
    int optionals = 0;
    for (int d : dums) optionals += optionalDummy(d) ? 1 : 0;
    const int slots = std::max(na, na0);
    std::vector<int> slot(static_cast<std::size_t>(slots) + 1, 0);
    bool seenKeyword = false;
    int positional = 0;
    // Each argument straight into its slot: a keyword argument into the
    // slot of its keyword (a user procedure's dummy of that name).
    for (int i = 1; i <= na0; ++i) {
        const int a = FXA.ARGS[i];
        if (!isKeywordArg(a)) {
            // A positional argument after a keyword has no definite place. Only in CALL mode may a
            // placeholder leaf follow one.
            if (seenKeyword && !(call && isPlaceholderLeaf(a))) {
                const int v = isTreeLeaf(a) && TREE.VARIETY[a] == NIDENT ? TREE.LEFT[a] : 0;
                MESOUT(MSG_S, MSG_KEYWORD_ORDER, " ", v);
                status = -1;
                return;
            }
            // In CALL mode x is the subroutine.
            if (call && positional >= na) {
                MESOUT(MSG_S, MSG_INTERFACE_COUNT, " ", x);
                status = -1;
                return;
            }
            slot[static_cast<std::size_t>(++positional)] = a;
            ++skip;
            continue;
        }
        seenKeyword = true;
        const int key = TREE.LEFT[a];
        if (call && !(isTreeNode(key) && TREE.VARIETY[key] == TK_USERKEY)) {
            MESOUT(MSG_S, MSG_BAD_KEYWORD, " ", 0);
            status = -1;
            return;
        }
        int at = 0;
        for (int k = 1; k <= na && at == 0; ++k) {
            if (user) {
                if (static_cast<std::size_t>(k) <= dums.size() && isTreeNode(key) &&
                    sameName(TREE.LEFT[key], dums[static_cast<std::size_t>(k - 1)]))
                    at = k;
            } else if (isTreeNode(key) && TREE.VARIETY[key] - KEYWORD_BASE == slotKeyword(tok, k)) {
                at = k;
            }
        }
        // Either no slot has this keyword, or the slot is already taken by position or by an
        // earlier keyword.
        if (at == 0 || slot[static_cast<std::size_t>(at)] != 0) {
            const bool needArgs = call ? optionals == 0 : user;
            MESOUT(MSG_S, needArgs ? MSG_NEED_ARGS : MSG_BAD_KEYWORD, " ", 0);
            status = -1;
            return;
        }
        // Only the value is kept, so the arguments must be hung anew even if their order was
        // already right.
        slot[static_cast<std::size_t>(at)] = TREE.RIGHT[a];
        ++skip;
        changed = -1;
    }
    // CALL mode: the slots as they are (0 where omitted) for the caller's
    // placeholders and presence flags.
    if (call) {
        for (int k = 1; k <= na; ++k) FXA.ARGS[k] = slot[static_cast<std::size_t>(k)];
        FXA.count = na;
        return;
    }
    // A required dummy left without an argument.
    for (std::size_t k = 1; user && k <= dums.size(); ++k) {
        if (slot[k] == 0 && !(isSymbol(dums[k - 1]) && symBit(1, dums[k - 1], BS1OPTN))) {
            MESOUT(MSG_S, MSG_NEED_ARGS, " ", 0);
            status = -1;
            return;
        }
    }
    if (!treeRoom(slots)) {
        MESOUT(MSG_S, MSG_TOO_LARGE, "TREBLD-NODES", -1);
        status = -1;
        return;
    }
    for (int k = 1; k <= slots; ++k) {
        if (slot[static_cast<std::size_t>(k)] == 0) {
            slot[static_cast<std::size_t>(k)] = placeholder(x);
            changed = -1;
        }
        FXA.ARGS[k] = slot[static_cast<std::size_t>(k)];
    }
    FXA.count = na = slots;
}

void FXRMKY(int& na, int node, int tok, int, int& changed, int& status) {
    Trace trace{"FXRMKY"};
    status = 0;
    const bool user = tok == TK_FUNCREF;
    // The keywords are gone from the slots; an intrinsic's required
    // arguments must be there.
    if (!user) {
        // FXNODE tested only the upper limit for intrinsics. Placeholders do not count as present,
        // so padding cannot make up for a missing argument.
        int lo = 0, hi = 0;
        countLimits(tok, lo, hi);
        int present = 0;
        for (int k = 1; k <= na; ++k) present += isPlaceholderLeaf(FXA.ARGS[k]) || isOpNode(FXA.ARGS[k], NDUM2) ? 0 : 1;
        if (present < lo) {
            reportCall(MSG_ARG_COUNT, tok);
            status = -1;
            return;
        }
    }
    // Without a change the tree still matches FXA.ARGS and needs no new links.
    if (changed != 0 && !rehang(node, FXA.ARGS, na, user)) status = -1;
}

void FXINFN(int node, int& changed, int& err) {
    Trace trace{"FXINFN"};
    err = 0;
    int tok = TREE.VARIETY[node];
    int type = 0, ch = 0;
    FXMXMN(node, type, ch);
    if (ch != 0) changed = -1;
    // Maximum and minimum calls end here, since FXMXMN has already checked their count and types.
    if (type != 0) {
        if (RUN.GIVEUP) err = -1;
        return;
    }
    const bool user = tok == TK_FUNCREF;
    int list = 0, status = 0;
    if (user) {
        FXUSRB(node, tok, list, status);
        if (status < 0) err = -1;
        if (status != 0) return;
    }
    int na = user ? 0 : (TREE.LEFT[node] > 0 ? 1 : 0);
    FXNODE(node, na, list, status);
    if (status < 0) {
        err = -1;
        return;
    }
    // This call needs a flag of its own: changed may already be set by an earlier call in the
    // walk, and FXRMKY would then rehang arguments that did not move.
    int moved = 0;
    FXARGP(na, node, tok, list, moved, status);
    if (status >= 0) FXRMKY(na, node, tok, list, moved, status);
    if (status < 0) {
        err = -1;
        return;
    }
    if (moved != 0) changed = -1;
    int ch2 = 0;
    // These two look at ARGS, and FXASSC also edits the tree, so they must follow FXRMKY, after
    // which both agree.
    if (tok == ID_ALLOCATED) FXALLC(tok, status);
    if (tok == ID_ASSOCIATED) FXASSC(FXA.count, tok, status, ch2);
    if (status < 0) {
        err = -1;
        return;
    }
    if (ch2 != 0) changed = -1;
    if (user) return;
    int ch3 = 0;
    // tok may come back as another token, and FXDCLR has to see that one.
    FXDTCK(FXA.count, node, tok, ch3, status);
    if (status < 0) {
        err = -1;
        return;
    }
    if (ch3 != 0) changed = -1;
    FXDCLR(tok, node);
}

int FXINFC(int id, int stmt) {
    Trace trace{"FXINFC"};
    int start = 0, len = 0;
    if (id > 0) EXPGET(id, start, len);
    const bool call = xilSlot(stmt) && XIL.OPR[stmt] == XCALL;
    if (len < 1) return call ? callArguments(id, stmt) : id;
    bool wanted = false;
    // Scanning the tokens first spares building a tree for an expression without calls. References
    // to statement functions do not count.
    for (int k = start; k < start + len && !wanted; ++k) {
        const int t = EXPTAB.TOK[k], p = EXPTAB.PNT[k];
        wanted = isIntrinsicCall(t) || (t == TK_FUNCREF && !(isSymbol(p) && SYM.Kd[p] == KSTMFN));
    }
    int result = id;
    if (wanted) {
        std::vector<int> tok(static_cast<std::size_t>(len) + 2), pnt(static_cast<std::size_t>(len) + 2);
        int n = 0;
        EXPOUT(id, tok.data(), pnt.data(), n);
        const bool givenUp = RUN.GIVEUP;
        RUN.GIVEUP = false;
        TREBLD(tok.data(), pnt.data(), n, 0);
        if (RUN.GIVEUP || !isTreeNode(TREE.ROOT)) {
            RUN.GIVEUP = RUN.GIVEUP || givenUp;
            return id;
        }
        int changed = 0;
        bool failed = false;
        const WalkEnd end = walkTree(
            TREE.ROOT, TREE.TSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
            [&](int node) {
                if (isTreeLeaf(node)) return true;
                const int t = TREE.VARIETY[node];
                int err = 0;
                // These three get only the count check and keep their keywords and omissions.
                if (t == ID_TRANSFER || t == ID_MAXLOC || t == ID_MINLOC) {
                    FXINF1(node);
                } else if (isIntrinsicCall(t)) {
                    FXINFN(node, changed, err);
                } else if (t == TK_FUNCREF) {
                    const int fn = TREE.LEFT[TREE.LEFT[node]];
                    if (!(isSymbol(fn) && SYM.Kd[fn] == KSTMFN)) FXINFN(node, changed, err);
                }
                // Some checks report only through RUN.GIVEUP, which was cleared above so that it
                // speaks for this expression alone. The first failure ends the walk.
                failed = failed || err != 0 || RUN.GIVEUP;
                return !failed;
            });
        if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
            MESOUT(MSG_T, MSG_INTERNAL, "FXINFC", -1);
            failed = true;
        }
        if (!failed && changed != 0) {
            int m = 0;
            TRETRV(TREE.ROOT, RPNBUF.RPN, RPNBUF.RPP, m, RPN_MAX);
            const int nid = m > 0 ? EXPADD(m, RPNBUF.RPN, RPNBUF.RPP) : 0;
            if (nid > 0) result = nid;
        }
        RUN.GIVEUP = RUN.GIVEUP || givenUp;
        // The walk may have edited part of the tree, but that tree was built from a copy, so the
        // old id still stands for the expression as it was.
        if (failed) return id;
    }
    // The CALL pass starts from result and therefore sees the calls inside the arguments already
    // normalised.
    return call ? callArguments(result, stmt) : result;
}

}  // namespace zolt
