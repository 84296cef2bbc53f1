/*
 * Rewrites the argument tree of a CALL so that it matches what the called routine takes. FXCALL
 * picks the path by name: a routine in the ISUB table goes to HFISUB, which passes two of them on
 * to HFRAND and HFRANS, while any other name is matched against its dummy list in SFTB. On each
 * path listArgs flattens the comma tree into a vector, the vector is edited, and joinArgs builds a
 * new tree and makes it TREE.ROOT. HFRAND and HFRANS also insert assignments before the CALL and
 * point it at a support routine. The global TREE, SYM, XIL and FXA tables are shared by all steps,
 * and a changed value of -1 tells the caller that root was rebuilt or the routine replaced.
 */
#include "expr/intrsub.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "core/adtab.h"
#include "core/bits.h"
#include "core/msg.h"
#include "core/msgtext.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "expr/intrcall.h"
#include "core/intrtab.h"
#include "expr/lensize.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "parser/arraydecl.h"
#include "core/prswords.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11, MSG_ARG_COUNT = 16, MSG_INTERNAL = 41, MSG_ARG_TYPE = 78;
constexpr int MSG_ARG_MISMATCH = 324, MSG_BAD_KEYWORD = 463, MSG_NEED_ARGS = 466, MSG_RANK_ONE = 482;
constexpr int MSG_INTERFACE_COUNT = 580;
constexpr int ASMSG_RANGE = 46;
constexpr int ISUB_DATE = 1, ISUB_RANDOM = 3, ISUB_SEED = 4;

// One intrinsic subroutine. HFISUB pads a short argument list up to args, so a list of a different
// length after padding had too many arguments.
struct SubRow {
    const char* name;
    int args;
    // HFISUB compares these through std::abs, so the sign has no influence on which keyword
    // matches a position.
    int keys[5];  // keyword by position; negative: optional
};

// The row index is the routine's number: ISUB_DATE, ISUB_RANDOM and ISUB_SEED must stay equal to
// the rows of their names. Row 0 is a filler, which leaves 0 free to mean "no such routine".
const SubRow ISUB[ISUB_COUNT + 1] = {
    {"", 0, {0, 0, 0, 0, 0}},
    {"DATE_AND_TIME", 4, {-KW_DATE, -KW_TIME, -KW_ZONE, -KW_VALUES, 0}},
    {"MVBITS", 5, {KW_FROM, KW_FROMPOS, KW_LEN, KW_TO, KW_TOPOS}},
    {"RANDOM_NUMBER", 1, {KW_HARVEST, 0, 0, 0, 0}},
    {"RANDOM_SEED", 1, {-KW_SIZE, -KW_PUT, -KW_GET, 0, 0}},
    {"SYSTEM_CLOCK", 3, {-KW_COUNT, -KW_COUNT_RATE, -KW_COUNT_MAX, 0, 0}},
};

// Type classes as bit masks over the type codes.
constexpr unsigned typeBit(int t) { return 1u << t; }
constexpr unsigned CLASS_INT = typeBit(TINT) | typeBit(TINT2) | typeBit(TINT1) | typeBit(TINT8);
constexpr unsigned CLASS_CHAR = typeBit(TCHAR) | typeBit(TNCHAR);
// The range test must come first: a type code outside the table could shift by more than the width
// of the mask.
bool inClass(int type, unsigned cls) { return type >= 1 && type <= TYPE_LAST && (cls & typeBit(type)) != 0; }

bool isSymbol(int s) { return s >= 1 && s <= SYM_LAST; }
bool isLeafOf(int n, int tok) { return isTreeNode(n) && isTreeLeaf(n) && TREE.VARIETY[n] == tok; }
bool isPlaceholder(int n) { return isLeafOf(n, NDUM2); }
// A TK_KEYARG node has the keyword leaf on the left and the value on the right. The result is the
// leaf's token, which callers compare with KEYWORD_BASE plus a KW_ code; 0 means a positional
// argument.
int keywordOf(int n) { return isOpNode(n, TK_KEYARG) ? TREE.VARIETY[TREE.LEFT[n]] : 0; }

void subMessage(int number, int k) { MESOUT(MSG_S, number, ISUB[k].name, -2); }

// Room for k more nodes; message 11 when there is none.
bool room(int k) {
    if (treeRoom(k)) return true;
    MESOUT(MSG_S, MSG_TOO_LARGE, "TREBLD-NODES", -1);
    return false;
}

// The argument nodes of the list at root, left to right; false when there
// are more than FXARG_MAX.
bool listArgs(int root, std::vector<int>& out) {
    // The commas nest to the left, so a, b, c is stored as ((a, b), c). Walking down the left
    // links yields c, b, a, and the swap loop at the end restores the written order. An empty tree
    // gives an empty list and still counts as success.
    out.clear();
    if (!isTreeNode(root)) return true;
    int n = root;
    for (; isOpNode(n, NCOMMA); n = TREE.LEFT[n]) {
        if (static_cast<int>(out.size()) > FXARG_MAX) return false;
        out.push_back(TREE.RIGHT[n]);
    }
    out.push_back(n);
    if (static_cast<int>(out.size()) > FXARG_MAX) return false;
    // At least one node has been pushed by now, so size() - 1 cannot wrap around.
    for (std::size_t i = 0, j = out.size() - 1; i < j; ++i, --j) std::swap(out[i], out[j]);
    return true;
}

// The left-nested list of args as the tree's root; false without room.
bool joinArgs(const std::vector<int>& args, int& root) {
    // No arguments means root 0; TREE.ROOT is left as it was.
    if (args.empty()) {
        root = 0;
        return true;
    }
    // n arguments need n - 1 new commas, so asking for n is enough. The old commas are not reused,
    // which is why room is needed even when nothing was added.
    if (!room(static_cast<int>(args.size()))) return false;
    int r = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const int c = treeNode(NCOMMA, r, args[i]);
        treeAdopt(r, c);
        treeAdopt(args[i], c);
        r = c;
    }
    // With a single argument the loop does nothing and the argument itself becomes the root, so
    // its parent link has to be reset here.
    TREE.PARENT[r] = TREE_ROOT_PARENT;
    TREE.ROOT = r;
    root = r;
    return true;
}

// A placeholder for an omitted argument; its variable is made once its
// type is known.
bool placeholder(std::vector<int>& args) {
    if (!room(1)) return false;
    args.push_back(treeLeaf(NDUM2, 0));
    return true;
}

// Keyword bindings replaced by their values.
void dropKeywords(std::vector<int>& args, int& changed) {
    // Only the vector is edited. The value node still has its keyword node as parent until
    // joinArgs adopts it, so a change made here must be followed by a join.
    for (int& a : args) {
        if (keywordOf(a) == 0) continue;
        a = TREE.RIGHT[a];
        changed = -1;
    }
}

// A generated CHARACTER variable of the length.
int charVariable(int length) {
    const int s = GETNID(-TCHAR);
    // Dlen takes the constant table position of the length, not the length itself.
    if (s > 0) SYM.Dlen[s] = static_cast<std::int16_t>(ECINT(length));
    return s;
}

// A generated INTEGER array of n elements.
int intArray(int n) {
    const int s = GETNID(-TINT);
    if (s <= 0) return s;
    // Element 0 of each array is unused because dimensions count from 1. The one dimension runs
    // from 1 to n with extent n.
    std::int32_t ext[2] = {0, ECINT(n)}, low[2] = {0, CT_INT_ONE}, up[2] = {0, ECINT(n)};
    int entry = 0;
    EARDIM(ext, low, up, s, 1, EARDIM_ASWRITTEN, entry, 0, 0, 0);
    if (entry <= 0) return -1;
    SYM.Ptkd[s] = static_cast<std::int16_t>(entry);
    SYM.Kd[s] = KARRAY;
    return s;
}

// The placeholder leaf n becomes a variable leaf of sym.
bool fill(int n, int sym) {
    // A failed GETNID can be passed straight in: a symbol of 0 or less leaves the placeholder
    // alone and returns false.
    if (sym <= 0) return false;
    treeBecomeLeaf(n, NIDENT, sym);
    return true;
}

// The array descriptor word of an array symbol; 0 none.
int arrayEntry(int s) { return isSymbol(s) && SYM.Kd[s] == KARRAY && SYM.Ptkd[s] > 0 ? SYM.Ptkd[s] : 0; }

// A support routine entered as a subroutine and made the CALL's routine.
void callRoutine(int stmt, const std::string& name) {
    const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    if (s <= 0) return;
    SYM.Kd[s] = KSUB;
    setSymBit(1, s, BS1NOSPC);
    // Only a real XCALL statement is redirected; for any other stmt the routine is just entered in
    // the symbol table.
    if (xilSlot(stmt) && XIL.OPR[stmt] == XCALL) XIL.P1[stmt] = s;
}

// Token strings of the statements inserted before a CALL.
struct Tokens {
    // Both vectors start with an unused entry because the token routines work on strings that
    // begin at index 1. For this reason count() is the size less one.
    std::vector<std::int32_t> tok{0}, pnt{0};
    Tokens& add(int t, int p = 0) {
        tok.push_back(t);
        pnt.push_back(p);
        return *this;
    }
    // The subtree at node in reverse Polish form.
    bool addTree(int node) {
        std::vector<std::int32_t> t(RPN_MAX + 2), p(RPN_MAX + 2);
        int n = 0;
        TRETRV(node, t.data(), p.data(), n, RPN_MAX);
        if (n < 1) return false;
        for (int k = 1; k <= n; ++k) add(t[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)]);
        return true;
    }
    // A dimension reference (constant or stored string).
    bool addDimension(int ref) {
        std::vector<std::int32_t> t(ADTAB_WORK_MAX + 2), p(ADTAB_WORK_MAX + 2);
        int n = 0;
        ARDTKS(ref, t.data(), p.data(), n);
        if (n < 1) return false;
        for (int k = 1; k <= n; ++k) add(t[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)]);
        return true;
    }
    int count() const { return static_cast<int>(tok.size()) - 1; }
    // An empty string yields 0, which assignBefore treats as a failure, so a forgotten side never
    // becomes a statement.
    int store() const { return count() > 0 ? EXPADD(count(), tok.data(), pnt.data()) : 0; }
};

Tokens scalar(int sym) { return Tokens{}.add(NIDENT, sym); }
// Reverse Polish order: the name, the opening parenthesis, the subscript and the closing one, the
// same shape that subscripted() recognises in a tree.
Tokens element(int sym, int i) { return Tokens{}.add(NIDENT, sym).add(NLPRN).add(NCONST, ECINT(i)).add(NRPRN); }
Tokens constant(int pos) { return Tokens{}.add(NCONST, pos); }

// Inserts left = right before stmt.
bool assignBefore(int stmt, const Tokens& left, const Tokens& right, int opr = XASSGN, bool arraySyntax = false) {
    const int l = left.store(), r = right.store();
    if (l <= 0 || r <= 0) return false;
    // Without a statement slot nothing is inserted, yet the result is true, so callers carry on
    // with the tree rewrite.
    if (!xilSlot(stmt)) return true;
    int n = 0;
    XILBEF(stmt, opr, l, r, 0, 0, n);
    if (n > 0 && arraySyntax) setBit(XIL.BITS2[n], BITS2_ARRAY_SYNTAX);
    return true;
}

// SIZE(array) or SIZE(array, dim) as tokens; raises the unit's array-syntax
// flag and runs the redimensioning check.
bool sizeOf(Tokens& out, int array, int dim) {
    // Room for two covers the SIZE node and the leaf holding dim. The node is only a vehicle for
    // addTree: it does not adopt array, which keeps its place in the argument tree.
    if (!room(2)) return false;
    const int node = dim == 0 ? treeNode(SIZE_FORM1, array, 0) : treeNode(SIZE_FORM2, array, treeLeaf(NCONST, ECINT(dim)));
    PRS.ARRSYN = true;
    int status = 0;
    CHKRDM(status);
    return out.addTree(node);
}

// A subscripted reference: its name leaf and its subscripts; false for
// any other node.
bool subscripted(int n, int& name, std::vector<int>& subs) {
    // A reference is stored as NRPRN(NLPRN(name), subscripts), so the name sits two left links
    // down and the subscript list hangs on the right.
    if (!isOpNode(n, NRPRN) || !isOpNode(TREE.LEFT[n], NLPRN)) return false;
    name = TREE.LEFT[TREE.LEFT[n]];
    if (!isLeafOf(name, NIDENT)) return false;
    return listArgs(TREE.RIGHT[n], subs);
}

// A range subscript: its parts (0 when omitted).
bool range(int n, int& lo, int& hi, int& stride) {
    // A subscript that is a lone TK_WHOLE leaf is a range with all three parts omitted, so the
    // callers fall back on the declared bounds and stride 1.
    lo = hi = stride = 0;
    if (isLeafOf(n, TK_WHOLE)) return true;
    if (!isOpNode(n, NCOLON)) return false;
    int r = n;
    // A stride adds an outer colon: 2:10:3 is stored as ((2:10):3), giving lo 2, hi 10 and stride
    // 3. For 2:10 there is one colon only and stride stays 0.
    if (isOpNode(TREE.LEFT[n], NCOLON)) {
        stride = TREE.RIGHT[n];
        r = TREE.LEFT[n];
    }
    lo = TREE.LEFT[r];
    hi = TREE.RIGHT[r];
    // An omitted part may be present in the tree as a filler leaf; it is turned into 0 so that
    // callers need one test only.
    auto given = [](int& part) {
        if (!isTreeNode(part) || isLeafOf(part, NDUM3) || isLeafOf(part, TK_WHOLE)) part = 0;
    };
    given(lo);
    given(hi);
    given(stride);
    return true;
}

// The name in RANDOM_NUMBER's or RANDOM_SEED's argument: the name leaf of a
// variable or of a subscripted reference; 0 none.
int argumentName(int n) {
    if (isLeafOf(n, NIDENT) && isSymbol(TREE.LEFT[n])) return TREE.LEFT[n];
    int name = 0;
    std::vector<int> subs;
    if (subscripted(n, name, subs) && isSymbol(TREE.LEFT[name])) return TREE.LEFT[name];
    return 0;
}

// An assumed-shape array argument becomes the section of its whole extent.
bool wholeSection(int& arg) {
    // arg must be a name leaf. For a rank 2 array A the result is the tree of A(:,:); a symbol
    // without an array descriptor is left as it is and counts as success.
    const int s = TREE.LEFT[arg];
    const int w = arrayEntry(s);
    if (w == 0) return true;
    const int rank = NDIM(w);
    if (!room(2 * rank + 3)) return false;
    std::vector<int> subs;
    for (int d = 1; d <= rank; ++d) subs.push_back(treeLeaf(TK_WHOLE, 0));
    int list = subs[0];
    for (std::size_t i = 1; i < subs.size(); ++i) {
        const int c = treeNode(NCOMMA, list, subs[i]);
        treeAdopt(list, c);
        treeAdopt(subs[i], c);
        list = c;
    }
    const int name = treeLeaf(NIDENT, s);
    const int open = treeNode(NLPRN, name, 0);
    treeAdopt(name, open);
    const int ref = treeNode(NRPRN, open, list);
    treeAdopt(open, ref);
    treeAdopt(list, ref);
    arg = ref;
    return true;
}

}  // namespace

// The comparison is exact, including letter case, and starts at row 1, so the filler row can never
// be returned.
int intrinsicSubroutine(const char* name, int length) {
    const std::string_view n(name, static_cast<std::size_t>(length));
    for (int k = 1; k <= ISUB_COUNT; ++k)
        if (n == ISUB[k].name) return k;
    return 0;
}

// Opens an empty argument slot just after node. Which node number ends up as the slot depends on
// the side node hangs on, so callers must use slot and not assume that node still holds the
// argument afterwards. A slot of 0 means that node was invalid or there was no room.
void UTADSA(int node, int& slot) {
    Trace trace{"UTADSA"};
    slot = 0;
    // For an empty list the slot is a lone parentless node; TREE.ROOT is not set here.
    if (node == 0) {
        if (!room(1)) return;
        slot = treeNode(0, 0, 0);
        TREE.PARENT[slot] = TREE_ROOT_PARENT;
        return;
    }
    if (!isTreeNode(node) || !room(2)) return;
    const int parent = TREE.PARENT[node];
    // The left link is compared too, so a parent with node on both sides is handled as the left
    // child case.
    const bool rightChild = isTreeNode(parent) && TREE.RIGHT[parent] == node && TREE.LEFT[parent] != node;
    const int copy = treeNode(TREE.VARIETY[node], TREE.LEFT[node], TREE.RIGHT[node]);
    // The children still point to node as their parent and must be handed over to the copy before
    // node is given a new role.
    if (!isTreeLeaf(copy)) {
        treeAdopt(TREE.LEFT[copy], copy);
        treeAdopt(TREE.RIGHT[copy], copy);
    }
    if (!rightChild) {
        // The node becomes the NCOMMA of its copy and the new slot.
        slot = treeNode(0, 0, 0);
        // node keeps its number while turning into the comma, so the parent's link, or TREE.ROOT,
        // stays valid without being touched.
        TREE.VARIETY[node] = NCOMMA;
        TREE.LEFT[node] = copy;
        TREE.RIGHT[node] = slot;
        TREE.PARENT[copy] = node;
        TREE.PARENT[slot] = node;
        return;
    }
    // A new NCOMMA takes the parent's left subtree and the copy; the node
    // itself is emptied and becomes the slot.
    const int left = TREE.LEFT[parent];
    // Keeps the list nested to the left: with b as node, (a, b) becomes ((a, b), slot). Putting
    // the new comma on the right would give a shape that listArgs does not flatten.
    const int comma = treeNode(NCOMMA, left, copy);
    treeAdopt(left, comma);
    TREE.PARENT[copy] = comma;
    TREE.LEFT[parent] = comma;
    TREE.PARENT[comma] = parent;
    TREE.VARIETY[node] = 0;
    TREE.LEFT[node] = 0;
    TREE.RIGHT[node] = 0;
    slot = node;
}

// Exchanges two subtrees in place. Neither node may lie inside the other's subtree, as the new
// links would then form a loop.
void UTSWAP(int a, int b) {
    Trace trace{"UTSWAP"};
    if (a == b || !isTreeNode(a) || !isTreeNode(b)) return;
    const int pa = TREE.PARENT[a], pb = TREE.PARENT[b];
    // Two children of one parent only trade sides. Their parent links stay right, and the general
    // path would fail here, since its second relink could find the node the first had just stored.
    if (pa == pb && isTreeNode(pa)) {
        std::swap(TREE.LEFT[pa], TREE.RIGHT[pa]);
        return;
    }
    auto relink = [](int parent, int from, int to) {
        // A node without a parent may be the root of the tree, in which case TREE.ROOT has to
        // follow the exchange.
        if (!isTreeNode(parent)) {
            if (TREE.ROOT == from) TREE.ROOT = to;
            return;
        }
        if (TREE.LEFT[parent] == from)
            TREE.LEFT[parent] = to;
        else if (TREE.RIGHT[parent] == from)
            TREE.RIGHT[parent] = to;
    };
    relink(pa, a, b);
    relink(pb, b, a);
    TREE.PARENT[a] = pb;
    TREE.PARENT[b] = pa;
}

// Replaces a call node whose argument is a known integer by a one-character constant, for example
// 65 by the character A. Returns 0 when replaced; -1 leaves the node as it was.
int HFACHAR(int node) {
    Trace trace{"HFACHAR"};
    if (!isTreeNode(node) || isTreeLeaf(node)) return -1;
    const int arg = TREE.LEFT[node];
    int pos = 0;
    // The constant table position comes from the leaf itself for a literal and from the symbol's
    // Ptkd for a named constant.
    if (isLeafOf(arg, NCONST)) {
        pos = TREE.LEFT[arg];
    } else if (isLeafOf(arg, NIDENT) && isSymbol(TREE.LEFT[arg]) && SYM.Kd[TREE.LEFT[arg]] == KCPARM) {
        pos = SYM.Ptkd[TREE.LEFT[arg]];
    }
    if (pos <= 0 || !ctIsInt(pos)) return -1;
    const int v = ctValue(pos);
    // Control codes stay as written: no blank stands for them.
    if (v < 32 || v > 126) return -1;
    // ECTAB is told a length of 1, and the character is handed over through the shared CTEXT
    // buffer, so the cell must be set immediately before the call.
    CTEXT[1] = cellOf(static_cast<char>(v));
    int c = 0;
    ECTAB(1, TCHAR, c);
    if (c <= 0) return -1;
    treeBecomeLeaf(node, NCONST, c);
    return 0;
}

// Replaces node by one generated variable for each component of sym's derived type. The node is
// changed in the very last step, so a return of -1 leaves it intact, though some variables may
// have been generated by then.
int FXXPARGS(int sym, int node, int mode) {
    Trace trace{"FXXPARGS"};
    if (!isSymbol(sym) || !(isLeafOf(node, NIDENT) || isPlaceholder(node))) return -1;
    int type = sym;
    // The component list may hang on sym itself or on the type symbol it refers to through Strcu;
    // sym's own list is preferred.
    if (SYM.Strls[type] <= 0 && isSymbol(SYM.Strcu[sym])) type = SYM.Strcu[sym];
    const int list = SYM.Strls[type];
    if (SYM.Ty[type] != TDERIV || list <= 0 || list >= SFTB.next) return -1;
    const int count = SFTB.TOK[list];
    if (count < 1 || TREE.NODCNT + count + count / 2 > TREE_MAX) return -1;
    std::vector<int> leaves;
    for (int k = 1; k <= count; ++k) {
        // The SFTB entry at list holds the component count in TOK, and the entries that follow
        // hold the component symbols in PNT.
        const int comp = SFTB.PNT[list + k];
        const int v = isSymbol(comp) ? GETNID(-SYM.Ty[comp]) : -1;
        if (v <= 0 || RUN.SYNERR) return -1;
        // The type code alone does not describe these two types: a character variable also needs
        // its length and a nested derived type its type symbol.
        if (SYM.Ty[comp] == TCHAR) SYM.Dlen[v] = SYM.Dlen[comp];
        if (SYM.Ty[comp] == TDERIV) SYM.Strcu[v] = SYM.Strcu[comp];
        leaves.push_back(treeLeaf(NIDENT, v));
    }
    int joined = 0;
    if (mode == 0) {
        // The commas are built starting from the last component: three components give ((a3, a2),
        // a1). A single component needs no comma and stays a plain leaf.
        joined = leaves.back();
        for (int k = count - 2; k >= 0; --k) {
            const int c = treeNode(NCOMMA, joined, leaves[static_cast<std::size_t>(k)]);
            treeAdopt(joined, c);
            treeAdopt(leaves[static_cast<std::size_t>(k)], c);
            joined = c;
        }
    } else {
        // a1 (link a2 (link ... (a(n-1) an)))
        joined = leaves.back();
        for (int k = count - 2; k >= 0; --k) {
            const int c = treeNode(TK_ARGLINK, leaves[static_cast<std::size_t>(k)], joined);
            treeAdopt(joined, c);
            treeAdopt(leaves[static_cast<std::size_t>(k)], c);
            joined = c;
        }
    }
    // node keeps its number, so FXCALL can go on using it as the argument after the expansion.
    treeBecome(node, joined);
    return 0;
}

// Pads the list, moves keyword arguments to their positions, drops the keywords and fills the gaps
// with generated variables. The tree at root is replaced only at the very end, so an error return
// leaves the old list in place with changed at 0.
void HFISUB(int& root, int stmt, int k, int& changed) {
    Trace trace{"HFISUB"};
    if (k == ISUB_RANDOM) {
        HFRAND(root, stmt, changed);
        return;
    }
    if (k == ISUB_SEED) {
        HFRANS(root, stmt, changed);
        return;
    }
    if (k < 1 || k > ISUB_COUNT) return;
    const SubRow& row = ISUB[k];
    std::vector<int> args;
    if (!listArgs(root, args)) {
        subMessage(MSG_ARG_COUNT, k);
        changed = 0;
        return;
    }
    const int given = static_cast<int>(args.size());
    while (static_cast<int>(args.size()) < row.args) {
        if (!placeholder(args)) {
            changed = 0;
            return;
        }
        changed = -1;
    }
    // Keywords to their positions: a keyword found later is exchanged; one
    // of no later argument goes to the next placeholder past the given ones.
    int next = given;
    const int count = static_cast<int>(args.size());
    for (int i = 0; i < count; ++i) {
        const int key = keywordOf(args[static_cast<std::size_t>(i)]);
        if (key == 0) continue;
        // The guard keeps the table access in bounds when more than five arguments were written;
        // such a position wants no keyword.
        const int want = i < 5 ? KEYWORD_BASE + std::abs(row.keys[i]) : 0;
        if (key == want) continue;
        int j = i + 1;
        while (j < count && keywordOf(args[static_cast<std::size_t>(j)]) != want) ++j;
        if (j == count) {
            if (next >= count) {
                subMessage(MSG_BAD_KEYWORD, k);
                changed = 0;
                return;
            }
            // An argument moves right one gap at a time and is looked at again there.
            // DATE_AND_TIME(VALUES=v) starts with v at index 0 and next 1; the swaps carry it to
            // 1, 2 and 3, where it matches. A keyword the routine does not have, or one given
            // twice, runs out of placeholders and ends in the message above.
            j = next++;
        }
        std::swap(args[static_cast<std::size_t>(i)], args[static_cast<std::size_t>(j)]);
        changed = -1;
    }
    dropKeywords(args, changed);
    // Short lists were padded earlier, so only a list that is too long fails here.
    if (count != row.args) {
        subMessage(MSG_ARG_COUNT, k);
        changed = 0;
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int a = args[static_cast<std::size_t>(i)];
        // The first three arguments of DATE_AND_TIME are character; its fourth, and the arguments
        // of the other routines handled here, must be integer.
        const unsigned cls = k == ISUB_DATE && i < 3 ? CLASS_CHAR : CLASS_INT;
        if (isPlaceholder(a)) {
            static constexpr int DATE_LENGTHS[3] = {8, 10, 5};
            int v = 0;
            // Omitted DATE_AND_TIME arguments get variables of matching shape: character lengths
            // 8, 10 and 5 by position, then an array of 8 integers. For the other routines a plain
            // integer is enough.
            if (k == ISUB_DATE)
                v = i < 3 ? charVariable(DATE_LENGTHS[i]) : intArray(8);
            else
                v = GETNID(-TINT);
            if (!fill(a, v)) {
                changed = 0;
                return;
            }
            changed = -1;
            continue;
        }
        if (!inClass(treeType(a), cls)) {
            subMessage(MSG_ARG_TYPE, k);
            changed = 0;
            return;
        }
    }
    // A call that was already in order keeps its original tree.
    if (changed != 0 && !joinArgs(args, root)) changed = 0;
}

// Replaces the single argument by six: the array or scalar, four descriptor arrays and the number
// of dimensions described. The descriptor is filled by assignments placed before stmt, so the
// support routine can find each element of a section without a copy of it.
void HFRAND(int& root, int stmt, int& changed) {
    Trace trace{"HFRAND"};
    std::vector<int> args;
    if (!listArgs(root, args) || args.size() != 1) {
        subMessage(MSG_ARG_COUNT, ISUB_RANDOM);
        changed = 0;
        return;
    }
    int arg = args[0];
    const int key = keywordOf(arg);
    if (key != 0 && key != KEYWORD_BASE + KW_HARVEST) {
        subMessage(MSG_BAD_KEYWORD, ISUB_RANDOM);
        changed = 0;
        return;
    }
    // The type is taken from the value, not from the keyword node around it.
    const int type = treeType(key != 0 ? TREE.RIGHT[arg] : arg);
    if (type != TREAL && type != TDBLPR && type != TEXTND) {
        subMessage(MSG_ARG_TYPE, ISUB_RANDOM);
        changed = 0;
        return;
    }
    if (key != 0) {
        arg = TREE.RIGHT[arg];
        changed = -1;
    }
    const int name = argumentName(arg);
    if (name == 0) {
        MESOUT(MSG_T, MSG_INTERNAL, "HFRAND", -1);
        changed = 0;
        return;
    }
    // The section descriptor: extents, starts, strides, declared extents
    // and the number of dimensions described.
    int desc[4] = {};
    // Every call gets its own set of descriptor arrays, each with ISUB_DESCRIPTOR_RANK elements.
    for (int& d : desc) d = intArray(ISUB_DESCRIPTOR_RANK);
    const int count = GETNID(-TINT);
    if (desc[0] <= 0 || desc[1] <= 0 || desc[2] <= 0 || desc[3] <= 0 || count <= 0) {
        changed = 0;
        return;
    }
    const int extent = desc[0], start = desc[1], stride = desc[2], bound = desc[3];
    // An assumed-shape array may have gaps between its elements, so it must not take the whole
    // array branch below, which describes one unbroken run. As a section it is described dimension
    // by dimension.
    if (isLeafOf(arg, NIDENT) && symBit(3, name, BS3ASSSHP) && !wholeSection(arg)) {
        changed = 0;
        return;
    }
    int nameLeaf = 0;
    std::vector<int> subs;
    bool ok = true;
    if (isLeafOf(arg, NIDENT) && arrayEntry(name) != 0) {
        // A whole array.
        Tokens size;
        // The array is treated as one dimension whatever its rank: for A(3,4) the count is 1, the
        // extent 12, and start and stride are 1.
        ok = assignBefore(stmt, scalar(count), constant(CT_INT_ONE)) && sizeOf(size, arg, 0) &&
             assignBefore(stmt, element(extent, 1), size, XVASGN, true) &&
             assignBefore(stmt, element(start, 1), constant(CT_INT_ONE)) &&
             assignBefore(stmt, element(stride, 1), constant(CT_INT_ONE));
    } else if (subscripted(arg, nameLeaf, subs) && arrayEntry(name) != 0) {
        const int w = arrayEntry(name);
        int ranges = 0;
        for (int s : subs) {
            int lo = 0, hi = 0, st = 0;
            // First pass: only find out whether there is a range at all, since a reference without
            // one is a single element and needs no descriptor.
            ranges += range(s, lo, hi, st) ? 1 : 0;
        }
        if (ranges == 0) {
            ok = assignBefore(stmt, scalar(count), constant(CT_INT_ZERO));  // an element
        } else {
            ok = assignBefore(stmt, scalar(count), constant(ECINT(static_cast<int>(subs.size()))));
            int k = 0;
            for (int i = 1; ok && i <= static_cast<int>(subs.size()); ++i) {
                const int s = subs[static_cast<std::size_t>(i - 1)];
                int lo = 0, hi = 0, st = 0;
                const bool isRange = range(s, lo, hi, st);
                Tokens ext, first, step, declared;
                if (isRange) {
                    ++k;
                    // SIZE counts the dimensions of the section, and only range subscripts give
                    // one, so k and not i is passed. For A(3, 2:10:2) the second subscript has i 2
                    // but k 1, which gives extent 5, start 2 and stride 2; the first is described
                    // as extent 1, start 3, stride 1.
                    ok = sizeOf(ext, arg, k) && (lo != 0 ? first.addTree(lo) : first.addDimension(ADTAB.PSTRT[w + i])) &&
                         (st != 0 ? step.addTree(st) : (step.add(NCONST, CT_INT_ONE), true));
                } else {
                    ext.add(NCONST, CT_INT_ONE);
                    step.add(NCONST, CT_INT_ONE);
                    ok = first.addTree(s);
                }
                const int dim = ADTAB.PDIM[w + i];
                // The declaration gives no extent here, so it is asked for with SIZE on the bare
                // array name, where i is the right dimension number.
                if (dim == colonMarker()) {
                    const int bare = treeLeaf(NIDENT, name);
                    ok = ok && sizeOf(declared, bare, i);
                } else if (dim == starMarker()) {
                    declared.add(NCONST, CT_INT_ONE);  // the last extent of an assumed size is never used
                } else {
                    ok = ok && declared.addDimension(dim);
                }
                ok = ok && assignBefore(stmt, element(extent, i), ext, XVASGN, k > 0) &&
                     assignBefore(stmt, element(start, i), first) && assignBefore(stmt, element(stride, i), step) &&
                     assignBefore(stmt, element(bound, i), declared);
            }
            // The section's argument becomes the bare array name.
            if (ok && room(1)) {
                // Start and stride now carry the position of the section, so the routine is given
                // the array itself; passing the section would apply them twice.
                arg = treeLeaf(NIDENT, name);
            } else {
                ok = false;
            }
        }
    } else {
        // A scalar is described like an array element: zero dimensions.
        ok = assignBefore(stmt, scalar(count), constant(CT_INT_ZERO));
    }
    if (!ok || !room(5)) {
        changed = 0;
        return;
    }
    args = {arg, treeLeaf(NIDENT, extent), treeLeaf(NIDENT, start), treeLeaf(NIDENT, stride), treeLeaf(NIDENT, bound),
            treeLeaf(NIDENT, count)};
    if (!joinArgs(args, root)) {
        changed = 0;
        return;
    }
    // The element type selects the routine: RANDOM_NUMBER_F90 for TREAL, with D in front for
    // TDBLPR and Q for TEXTND.
    const char* prefix = type == TDBLPR ? "D" : type == TEXTND ? "Q" : "";
    callRoutine(stmt, std::string(prefix) + ISUB[ISUB_RANDOM].name + "_F90");
    changed = -1;
}

// Chooses among four support routines by the keyword. Without an argument, or with SIZE, only the
// routine name and possibly the keyword change; PUT and GET pass the array with its element count,
// first subscript and stride.
void HFRANS(int& root, int stmt, int& changed) {
    Trace trace{"HFRANS"};
    const std::string base = ISUB[ISUB_SEED].name;
    std::vector<int> args;
    if (!listArgs(root, args) || args.size() > 1) {
        subMessage(MSG_ARG_COUNT, ISUB_SEED);
        changed = 0;
        return;
    }
    if (args.empty()) {
        // There is no tree to rebuild, so changed is left as the caller set it.
        callRoutine(stmt, base + "_F90");
        return;
    }
    int arg = args[0];
    const int key = keywordOf(arg);
    if (key != 0 && key != KEYWORD_BASE + KW_SIZE && key != KEYWORD_BASE + KW_PUT && key != KEYWORD_BASE + KW_GET) {
        subMessage(MSG_BAD_KEYWORD, ISUB_SEED);
        changed = 0;
        return;
    }
    int ch = 0;
    if (key != 0) {
        arg = TREE.RIGHT[arg];
        ch = -1;
    }
    if (treeType(arg) != TINT) {
        subMessage(MSG_ARG_TYPE, ISUB_SEED);
        changed = 0;
        return;
    }
    // An argument without a keyword is taken as SIZE, the first position of the routine.
    if (key == 0 || key == KEYWORD_BASE + KW_SIZE) {
        // Dropping the keyword makes the value the new root, so a join is needed even for one
        // argument.
        if (ch != 0 && !joinArgs({arg}, root)) return;
        callRoutine(stmt, base + "_SIZE_F90");
        changed = ch != 0 ? -1 : changed;
        return;
    }
    Tokens n, first, stride;
    int nameLeaf = 0;
    std::vector<int> subs;
    // An array constructor has its elements in order, so the number of them with first 1 and
    // stride 1 describes it fully.
    if (isOpNode(arg, TK_ARRCONS)) {
        n.add(NCONST, ECINT(UTNARG(arg)));
        first.add(NCONST, CT_INT_ONE);
        stride.add(NCONST, CT_INT_ONE);
    } else if (argumentName(arg) == 0) {
        MESOUT(MSG_T, MSG_INTERNAL, "HFRANS", -1);
        changed = 0;
        return;
    } else if (isLeafOf(arg, NIDENT) && arrayEntry(TREE.LEFT[arg]) != 0) {
        const int ref = SIZE(arrayEntry(TREE.LEFT[arg]));
        // A negative reference is a stored token string. When it begins with NTIMES or NCOLON
        // there is no extent that could be assigned to the count, so the call is rejected.
        if (ref < 0) {
            std::int32_t t[ADTAB_WORK_MAX + 2] = {}, p[ADTAB_WORK_MAX + 2] = {};
            int len = 0;
            ARDTKS(ref, t, p, len);
            if (len >= 1 && (t[1] == NTIMES || t[1] == NCOLON)) {
                MESONE(MSG_S, asmsgRecord(ASMSG_RANGE), " ", 0, 0, 0);
                changed = 0;
                return;
            }
        }
        if (!n.addDimension(ref)) {
            changed = 0;
            return;
        }
        first.add(NCONST, CT_INT_ONE);
        stride.add(NCONST, CT_INT_ONE);
    } else {
        int lo = 0, hi = 0, st = 0;
        // Besides a whole array only a section with exactly one subscript, itself a range, is
        // accepted. A single element or a section of higher rank gets the rank message.
        if (!subscripted(arg, nameLeaf, subs) || subs.size() != 1 || !range(subs[0], lo, hi, st) ||
            arrayEntry(TREE.LEFT[nameLeaf]) == 0) {
            subMessage(MSG_RANK_ONE, ISUB_SEED);
            changed = 0;
            return;
        }
        const int w = arrayEntry(TREE.LEFT[nameLeaf]);
        Tokens l, u;
        // Omitted bounds are taken from the array's declaration, dimension 1.
        bool ok = (lo != 0 ? l.addTree(lo) : l.addDimension(ADTAB.PSTRT[w + 1])) &&
                  (hi != 0 ? u.addTree(hi) : u.addDimension(ADTAB.PEND[w + 1]));
        if (st != 0) ok = ok && stride.addTree(st);
        if (!ok) {
            changed = 0;
            return;
        }
        // n = (u - l + s) / s, or u - l + 1.
        Tokens e = u;
        for (int k = 1; k <= l.count(); ++k) e.add(l.tok[static_cast<std::size_t>(k)], l.pnt[static_cast<std::size_t>(k)]);
        e.add(NMINUS);
        if (st != 0) {
            for (int k = 1; k <= stride.count(); ++k)
                e.add(stride.tok[static_cast<std::size_t>(k)], stride.pnt[static_cast<std::size_t>(k)]);
            e.add(NPLUS);
            for (int k = 1; k <= stride.count(); ++k)
                e.add(stride.tok[static_cast<std::size_t>(k)], stride.pnt[static_cast<std::size_t>(k)]);
            e.add(NDIVID);
        } else {
            e.add(NCONST, CT_INT_ONE).add(NPLUS);
            stride.add(NCONST, CT_INT_ONE);
        }
        std::vector<std::int32_t> t(RPN_MAX + 2), p(RPN_MAX + 2);
        int len = e.count();
        for (int k = 1; k <= len; ++k) {
            t[static_cast<std::size_t>(k)] = e.tok[static_cast<std::size_t>(k)];
            p[static_cast<std::size_t>(k)] = e.pnt[static_cast<std::size_t>(k)];
        }
        EXPCLN(t.data(), p.data(), len, TREE.NODCNT);
        for (int k = 1; k <= len; ++k) n.add(t[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(k)]);
        first = l;
        if (!room(1)) {
            changed = 0;
            return;
        }
        // The bare array name replaces the section, since first and stride now say which elements
        // are meant.
        arg = treeLeaf(NIDENT, TREE.LEFT[nameLeaf]);
    }
    // The three values are computed into integer variables ahead of the CALL, so the routine
    // receives plain variables instead of expressions.
    const int vn = GETNID(-TINT), vfirst = GETNID(-TINT), vstride = GETNID(-TINT);
    if (vn <= 0 || vfirst <= 0 || vstride <= 0 || !assignBefore(stmt, scalar(vn), n) ||
        !assignBefore(stmt, scalar(vfirst), first) || !assignBefore(stmt, scalar(vstride), stride) || !room(3) ||
        !joinArgs({arg, treeLeaf(NIDENT, vn), treeLeaf(NIDENT, vfirst), treeLeaf(NIDENT, vstride)}, root)) {
        changed = 0;
        return;
    }
    callRoutine(stmt, base + (key == KEYWORD_BASE + KW_PUT ? "_PUT" : "_GET") + "_F90");
    changed = -1;
}

// Fits the arguments of a CALL to the interface of sym. All work is done on vectors, and root and
// changed are set in the last line, so each return after a message leaves the caller's list as the
// root.
void FXCALL(int& root, int stmt, int sym, int& changed) {
    Trace trace{"FXCALL"};
    if (!isSymbol(sym)) return;
    const std::string name = symName(sym);
    const int k = intrinsicSubroutine(name.c_str(), static_cast<int>(name.size()));
    if (k != 0) {
        HFISUB(root, stmt, k, changed);
        return;
    }
    const int list = SYM.Ptkd[sym];
    // Without a dummy list nothing can be matched or checked; the arguments stay as written,
    // provided none has a keyword.
    if (SYM.Kd[sym] == KARRAY || list <= 0 || list >= SFTB.next) {
        int status = 0;
        if (isTreeNode(root)) {
            // Keyword arguments need an interface.
            const WalkEnd end = walkTree(
                root, TREE.CSTACK,
                [&](int n) {
                    if (keywordOf(n) != 0) {
                        MESOUT(MSG_S, 535, " ", 0);
                        status = -1;
                        return -1;
                    }
                    // Only commas are followed, so a keyword inside a nested call, which belongs
                    // to that call, is not reported.
                    return isOpNode(n, NCOMMA) ? WALK_LEFT | WALK_RIGHT : 0;
                },
                [](int) { return true; }, [](int) { return true; });
            if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) MESOUT(walkErrorType(), MSG_INTERNAL, "NOKYWD", -1);
        }
        return;
    }
    std::vector<int> dums;
    for (int d = 1; d <= SFTB.TOK[list]; ++d) dums.push_back(list + d);  // SFTB positions of the dummies
    auto dummySym = [](int pos) { return SFTB.PNT[pos]; };
    auto optional = [&](int pos) {
        const int d = dummySym(pos);
        if (!isSymbol(d)) return false;
        // The optional mark may sit on the dummy or, for a derived type, on its type symbol.
        return symBit(1, d, BS1OPTN) || (SYM.Ty[d] == TDERIV && isSymbol(SYM.Strcu[d]) && symBit(1, SYM.Strcu[d], BS1OPTN));
    };
    // A function whose result comes back through its last argument.
    const int res = SYM.Equv[sym];
    const bool resultMode =
        (SYM.Kd[sym] == KFUNC || SYM.St[sym] == 7) &&
        (symBit(3, sym, BS3ARRAY) || symBit(2, sym, BS2ALLOC) || symBit(2, sym, BS2PNTRD) || SYM.Ty[sym] == TDERIV ||
         symBit(4, sym, BS4DYNFN) || (isSymbol(res) && symBit(4, res, BS4DYNFN)));
    std::vector<int> args;
    if (!listArgs(root, args)) {
        MESOUT(MSG_S, MSG_ARG_COUNT, " ", sym);
        return;
    }
    int result = 0;
    if (resultMode && !args.empty()) {
        // The result argument is set aside so that it is not matched to a dummy or counted as
        // given; it is put back at the end of the finished list.
        result = args.back();
        args.pop_back();
    }
    int ch = 0;
    bool added = false;
    if (args.empty()) {
        // FXPDTR is handed at least one argument this way. The flag added remembers that the entry
        // was not written by the user, so that the count check below leaves it out.
        if (!placeholder(args)) return;
        added = true;
        ch = -1;
    }
    const int required = resultMode ? static_cast<int>(dums.size()) : SYM.Args[sym];
    int optionals = 0;
    for (int pos : dums) optionals += optional(pos) ? 1 : 0;
    // A quick check before any matching: with 4 arguments required and 2 of them optional, 2 given
    // arguments pass and 1 fails, since 1 + 2 is less than 4. Which dummy lacks its argument is
    // found only after the matching.
    if (static_cast<int>(args.size()) + optionals - (added ? 1 : 0) < required) {
        MESOUT(MSG_S, MSG_NEED_ARGS, " ", 0);
        return;
    }
    // Keywords to their dummies' positions, by name.
    const int ndum = static_cast<int>(dums.size());
    if (static_cast<int>(args.size()) > FXARG_MAX) {
        MESOUT(MSG_S, MSG_ARG_COUNT, " ", sym);
        return;
    }
    // FXPDTR takes its input from the shared FXA list, counted from 1, and leaves its result
    // there, so the list must be filled just before the call.
    FXA.count = static_cast<int>(args.size());
    for (int k = 1; k <= FXA.count; ++k) FXA.ARGS[k] = args[static_cast<std::size_t>(k - 1)];
    int na = ndum, skip = 0, status = 0;
    // Mode XCALL leaves 0 in the slot of each omitted argument. The loop below depends on that to
    // tell omitted arguments from given ones.
    FXPDTR(na, 0, root, sym, list, ch, skip, FXA.count, status, XCALL);
    if (status < 0) return;
    std::vector<int> slots(static_cast<std::size_t>(std::max(ndum, 1)), 0);
    // The slots are copied out of the shared list so that the rest works on its own data.
    for (int d = 0; d < ndum; ++d) slots[static_cast<std::size_t>(d)] = FXA.ARGS[d + 1];
    // Omitted arguments become placeholders; each optional dummy is followed
    // by its presence flag.
    std::vector<int> out;
    for (int d = 0; d < ndum; ++d) {
        int a = slots[static_cast<std::size_t>(d)];
        // An omitted argument is an error unless its dummy is optional or an alternate return, or
        // the call had no arguments and this is the first slot.
        if (a == 0 && !optional(dums[static_cast<std::size_t>(d)]) &&
            SFTB.TOK[dums[static_cast<std::size_t>(d)]] != TK_ALTRET && !(added && d == 0)) {
            MESOUT(MSG_S, MSG_NEED_ARGS, " ", 0);
            return;
        }
        if (a == 0) {
            if (!room(1)) return;
            a = treeLeaf(NDUM2, 0);
            ch = -1;
        }
        const int pos = dums[static_cast<std::size_t>(d)];
        const int dummy = dummySym(pos);
        if (SFTB.TOK[pos] != TK_ALTRET && isSymbol(dummy)) {
            const int want = SYM.Ty[dummy];
            // An omitted argument still needs something of the right type in its place: a derived
            // type is expanded into its components, other types get one generated variable, and a
            // type code outside the table falls back to INTEGER.
            if (isPlaceholder(a)) {
                if (want == TDERIV) {
                    if (FXXPARGS(dummy, a, 0) != 0) return;
                } else if (!fill(a, GETNID(-(want >= 1 && want <= TYPE_LAST ? want : TINT)))) {
                    return;
                }
            } else {
                const int have = treeType(a);
                const bool bothRoutines =
                    isLeafOf(a, NIDENT) && SYM.Kd[TREE.LEFT[a]] == KSUB && SYM.Kd[dummy] == KSUB;
                // Different types are let through when both sides are subroutines, when a derived
                // type is passed in result mode, or when the VENDOREXT option is on.
                if (have != want && !bothRoutines && !(resultMode && have == TDERIV) && !OPT.VENDOREXT) {
                    MESOUT(MSG_S, MSG_ARG_MISMATCH, " ", sym);
                    return;
                }
            }
        }
        out.push_back(a);
        // The presence flag goes directly behind its argument. For dummies a, b and c with b and c
        // optional, a call with a and C=3 becomes a, a generated variable, false, 3, true.
        if (!optional(pos)) continue;
        if (!room(1)) return;
        int flag = 0;
        const int given = slots[static_cast<std::size_t>(d)];
        if (given == 0) {
            flag = treeLeaf(NCONST, CT_FALSE);
        } else if (isLeafOf(given, NIDENT) && symBit(3, TREE.LEFT[given], BS3DUMAR) &&
                   symBit(1, TREE.LEFT[given], BS1OPTN)) {
            const int v = GETNID(-TLOGIC);
            if (v <= 0) return;
            flag = treeLeaf(NIDENT, v);
        } else {
            flag = treeLeaf(NCONST, CT_TRUE);
        }
        out.push_back(flag);
        ch = -1;
    }
    // The result has to be last again, behind any presence flags added above.
    if (result != 0) out.push_back(result);
    if (ch != 0 && joinArgs(out, root)) changed = -1;
}

}  // namespace zolt
