/*
 * Takes the working copy between VCW.COPYST and VCW.COPYND through the vectorising steps in a
 * fixed order, from IFTHEN over the dependence analysis to VCCGEN and REPLAC. Steps report trouble
 * through RUN.GIVEUP or RUN.ABANDON, and VCXFRM then removes the copy and links the original loop
 * back in. LPVECDEP runs only the steps up to DVANLZ, to learn whether a dependence exists, and
 * discards its copy whatever the answer. Two preparations feed the analysis: bounds that mention
 * inner indices are moved into temporaries ahead of the vector block, and linearised subscripts
 * are spread over the array's dimensions.
 */
#include "vector/vcxfrm.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/sotbtab.h"
#include "core/adtab.h"
#include "core/artb.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/dumpform.h"
#include "expr/dimvalue.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "loops/subdep.h"
#include "vector/olchoice.h"
#include "loops/peelblock.h"
#include "loops/reroll.h"
#include "loops/scaldep.h"
#include "loops/deptab.h"
#include "vector/codegen.h"
#include "vector/ifconv.h"
#include "vector/ixmask.h"
#include "vector/ixtb.h"
#include "vector/minimz.h"
#include "vector/sparse.h"
#include "vector/veccnt.h"
#include "vector/vecline.h"
#include "vector/vecexp.h"
#include "vector/vectrz.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

int optimisationLevel() { return OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL; }

// Only a PRB of zero or more is counted up; a negative one stays as it is.
void raise(int loop) {
    if (doSlot(loop) && DO(PRB, loop) >= 0) DO(PRB, loop) += 1;
}

// Temporaries made for a loop that is not translated are never used.
void releaseTemporaries() {
    // Cuts the counts back to just before the loop's first temporary: with FIRSTAT 5 and acount 8,
    // acount becomes 4. If none was made, acount is already below FIRSTAT and stays.
    if (VCW.FIRSTAT >= 1 && TMPTAB.acount >= VCW.FIRSTAT) TMPTAB.acount = VCW.FIRSTAT - 1;
    if (VCW.FIRSTST >= 1 && TMPTAB.scount >= VCW.FIRSTST) TMPTAB.scount = VCW.FIRSTST - 1;
}

// The failure path: the copy goes, the loop comes back.
void failure() {
    const int L = DOTB.DOCUR;
    // A peel made for the copy is undone with it.
    undoPeel(L);
    // VCW.PEELVL has to be used before the next line clears it. When positive, it is the count
    // that goes back into the loop.
    if (VCW.PEELVL > 0 && doSlot(L)) DO(VL, L) = VCW.PEELVL;
    VCW.PEELFRONT = VCW.PEELBACK = VCW.PEELVL = 0;
    ixRestoreKinds();
    releaseTemporaries();
    VCW.GOON = false;
    dropCopy();
    // VCSCRN left the outward links of the loop's first and last statements alone, so they still
    // name the neighbours. Pointing the neighbours back at them restores the chain.
    const int before = xilSlot(VCW.SAVXDO) ? XIL.LST[VCW.SAVXDO] : 0;
    const int after = xilSlot(VCW.SAVEND) ? XIL.NXT[VCW.SAVEND] : 0;
    if (xilSlot(before)) XIL.NXT[before] = VCW.SAVXDO;
    if (xilSlot(after)) XIL.LST[after] = VCW.SAVEND;
    VCW.FAILED = true;
    // Lowers the entry count to give up the marker and what was appended after it: with VCW.MARK
    // at 41, the count is at most 40.
    if (VCW.MARK >= 1) XIL.OPR[0] = std::min(xilCount(), VCW.MARK - 1);
    XIL.XILTAL = VCW.SAVEND;
    // The refusal concerns this loop only, so the flag is cleared for the next one. RUN.ABANDON is
    // left as it is.
    RUN.GIVEUP = false;
    if (!VCW.FUSREDO) raise(L);
    if (!VCW.WHLNST) return;
    // When a whole nest failed, the enclosing loops are counted up too, along the POU chain. The
    // guard ends a chain that runs in a circle.
    if (!VCW.FUSREDO)
        for (int o = DO(POU, L), guard = 0; doSlot(o) && guard <= DOTB_MAX; o = DO(POU, o), ++guard) raise(o);
    // The temporaries of the inner loops had the loop added to their orders;
    // they go on with the orders saved at the loop's start.
    for (int t = 1; t < VCW.FIRSTAT && t <= TMPTAB.acount && t <= TMPARR_MAX; ++t) TMPTAB.ORDER[t] = VCW.SAVORD[t];
}

bool gaveUp() { return RUN.GIVEUP || RUN.ABANDON; }

// Inner loop indices of the current loop's tight nest.
std::vector<int> innerIndices(int L) {
    std::vector<int> list;
    const int last = DOINNR(L);
    // The walk includes the loop named by DOINNR and stops there, so indices of loops beyond the
    // nest do not enter the list.
    for (int l = DO(NEXT, L), guard = 0; doSlot(l) && guard <= DOTB_MAX; l = DO(NEXT, l), ++guard) {
        list.push_back(DO(INDX, l));
        if (l == last) break;
    }
    return list;
}

// Filled by VCCHKLPP and read by VCINNRIX. It keeps the last nest's indices, so it must be
// refilled for the current loop before VCINNRIX is called.
std::vector<int> innerList;

// The vectoriser's modes as the dependence test reads them.
void setDependenceModes() {
    // Must run before DVANLZ, which works from DVW and not from VCW. KEEPGO needs both the whole
    // nest and an outer loop.
    DVW.WHLNST = VCW.WHLNST;
    DVW.KEEPGO = VCW.WHLNST && VCW.OUTER;
    DVW.QUERY = VCW.DEPTEST;
}

// The tables after a pipeline step whose dump word (the second DUMP letter
// set: digits 1 to 9 and 0, then W) is on.
void stepDump(bool word, std::string_view step) {
    if (word) VCXDMP(step);
}

}  // namespace

void dropCopy() {
    if (!xilSlot(VCW.COPYST)) return;
    // Comment lines of the copy are those of the loop's own statements.
    for (int e = VCW.COPYST, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        xilDropComments(e);
        if (e == VCW.COPYND) break;
    }
    // These two fields of the statement after the copy are saved across XILDLR and put back, so
    // deleting the copy leaves that statement's values unchanged.
    const int after = xilSlot(VCW.COPYND) ? XIL.NXT[VCW.COPYND] : 0;
    const std::int64_t ecr = xilSlot(after) ? XIL.ECRL[after] : 0;
    const std::int32_t chain = xilSlot(after) ? XIL.CMCHN[after] : 0;
    XILDLR(VCW.COPYST, VCW.COPYND);
    if (xilSlot(after)) {
        XIL.ECRL[after] = ecr;
        XIL.CMCHN[after] = chain;
    }
}

// Each step builds on tables left by the one before, so the order matters. Every early exit goes
// through failure(), which also restores the kinds and releases the temporaries.
void VCXFRM() {
    Trace trace{"VCXFRM"};
    const int L = DOTB.DOCUR;
    const int level = optimisationLevel();

    IFTHEN();
    if (gaveUp()) return failure();
    stepDump(OPT.DUMPX_1, "IFTHEN");

    // VCCHKLPP may replace these strings and must come before IXADD, which enters the index with
    // the replaced start and increment. Those two change only in the local variables; a new length
    // is also written to the loop's entry.
    int start = DO(STR, L), increment = DO(INC, L), length = DO(VL, L);
    VCCHKLPP(start, increment, length);

    makeCurrent(VCW.MARK);
    ixStartLoop();
    vexStartLoop();
    IXADD(DO(INDX, L), start, increment);
    if (gaveUp()) return failure();
    makeCurrent(VCW.COPYND);
    // Sets the range to the vector block: its opening marker stands just before the range and its
    // closing marker at the end.
    LRANGE.BEFORE = VCW.MARK;
    LRANGE.END = VCW.VBEND;
    DSBLD();
    if (gaveUp()) return failure();
    IXSELF();
    stepDump(OPT.DUMPX_2, "IXSELF");
    if (gaveUp()) return failure();
    // Cleared before the steps that may set it. It is read twice further down, for VCIXTS and for
    // RCLEAN, both only when a single loop is translated.
    VCW.IXCOND = false;
    VECTRZ();
    stepDump(OPT.DUMPX_3, "VECTRZ");
    if (gaveUp()) return failure();
    // Rewrites the collected array references, so it has to come before DSANLZ analyses them.
    if (level >= 3) VCDLAS();
    DSANLZ();
    stepDump(OPT.DUMPX_4, "DSANLZ");
    if (gaveUp()) return failure();
    CHKWHS();
    if (OPT.ROLLBACK) {
        REROLL(1);
        if (gaveUp()) return failure();
    }
    setDependenceModes();
    DVANLZ();
    stepDump(OPT.DUMPX_5, "DVANLZ");
    if (gaveUp()) return failure();
    WHRONE(1);
    stepDump(OPT.DUMPX_6, "WHRONE");
    if (gaveUp()) return failure();
    if (!VCW.WHLNST && VCW.IXCOND && OPT.WHEREINDEX) {
        VCIXTS();
        if (gaveUp()) return failure();
    }
    MINIMZ();
    stepDump(OPT.DUMPX_7, "MINIMZ");
    if (gaveUp()) return failure();
    if (OPT.SPARSEDIR && level >= 3) {
        SPARSE();
        stepDump(OPT.DUMPX_8, "SPARSE");
        if (gaveUp()) return failure();
    }
    VECCNT();
    if (gaveUp()) return failure();
    // Filled by IXLAST and handed on to VCCGEN, so the two calls belong together in this order.
    int status = 0;
    IXLAST(status);
    stepDump(OPT.DUMPX_9, "IXLAST");
    if (gaveUp()) return failure();
    bool generate = true;
    // If OLSCNT counts more than one for a whole nest, code generation is skipped, but REPLAC and
    // the closing steps still run.
    if (VCW.WHLNST && OPT.LOOPOPTFIRST) {
        int count = 0;
        OLSCNT(count);
        if (count > 1) generate = false;
    }
    if (generate) {
        if (VCW.FORALL && !VCW.WHLNST) {
            VC4ALL();
            if (gaveUp()) return failure();
        }
        VCCGEN(status);
        if (gaveUp()) return failure();
        stepDump(OPT.DUMPX_0, "VCCGEN");
    }
    REPLAC();
    stepDump(OPT.DUMPX_W, "REPLAC");
    if (gaveUp()) return failure();
    if (VCW.IXCOND && !VCW.WHLNST) {
        RCLEAN(VCW.COPYST, VCW.COPYND);
        if (gaveUp()) return failure();
    }
    // The success path needs this as well; failure() makes the same call on the other one.
    ixRestoreKinds();
}

// Follows the order of VCXFRM without the bound temporaries, rewrites and code generation.
// Failures are noted in a flag instead of returning, because the clean-up at the end must run on
// every path.
int LPVECDEP() {
    Trace trace{"LPVECDEP"};
    const int L = DOTB.DOCUR;
    VCW.DEPFOUND = false;
    bool failed = false;
    IFTHEN();
    failed = gaveUp();
    if (!failed) {
        makeCurrent(VCW.MARK);
        ixStartLoop();
        vexStartLoop();
        IXADD(DO(INDX, L), DO(STR, L), DO(INC, L));
        failed = gaveUp();
    }
    if (!failed) {
        makeCurrent(VCW.COPYND);
        LRANGE.BEFORE = VCW.MARK;
        LRANGE.END = VCW.VBEND;
        DSBLD();
        failed = gaveUp();
        if (!failed) {
            IXSELF();
            failed = gaveUp();
        }
    }
    if (!failed) {
        VCW.IXCOND = false;
        VECTRZ();
        failed = gaveUp();
    }
    if (!failed) {
        DSANLZ();
        failed = gaveUp();
        if (!failed) {
            setDependenceModes();
            DVANLZ();
            failed = gaveUp();
        }
    }
    // An analysis that could not finish counts as a dependence, the cautious answer. The give-up
    // flag is cleared so that a mere question does not refuse the loop.
    if (failed) {
        VCW.DEPFOUND = true;
        RUN.GIVEUP = false;
    }
    // Nothing of the trial is kept. The neighbours need no relinking, since VCSCRN leaves them
    // pointing at the loop when VCW.DEPTEST is on.
    ixRestoreKinds();
    releaseTemporaries();
    dropCopy();
    return VCW.DEPFOUND ? -1 : 4;
}

// Strings that mention an inner loop's index are replaced by temporaries. A loop with nothing
// nested in it returns at once, and innerList is then not refreshed.
void VCCHKLPP(int& start, int& increment, int& length) {
    Trace trace{"VCCHKLPP"};
    const int L = DOTB.DOCUR;
    if (!doSlot(L) || DO(NST, L) <= 1) return;
    innerList = innerIndices(L);
    // String 1 is the constant 1, the same one VCDLAS stores for a unit stride, so there is no
    // index in it to look for.
    if (start != 1) start = VCINNRIX(start);
    if (increment != 1) increment = VCINNRIX(increment);
    if (VCW.CONSTLEN || length == 1) return;
    const int fresh = VCINNRIX(length);
    // An unchanged string means no inner index was found or no temporary could be made. The stored
    // count and the tokens in VCW then stay as they are.
    if (fresh == length || fresh < 1) return;
    TokenCopy c = sotbCopy(fresh);
    // The tokens in VCW must match the string stored for the loop, so both are replaced together.
    VCW.VLEN = std::min(c.n, VLIST_MAX);
    for (int k = 1; k <= VCW.VLEN; ++k) {
        VCW.VTOK[k] = c.tok[static_cast<std::size_t>(k)];
        VCW.VPNT[k] = c.pnt[static_cast<std::size_t>(k)];
    }
    DO(VL, L) = fresh;
    length = fresh;
}

// With J an inner index, the string J+1 leads to an assignment T = J+1 and the result is a string
// holding only T. If there is no inner index, or the temporary or its string cannot be made, the
// given string comes back.
int VCINNRIX(int string) {
    Trace trace{"VCINNRIX"};
    TokenCopy c = sotbCopy(string);
    bool inner = false;
    for (int k = 1; k <= c.n && !inner; ++k) {
        if (c.tok[static_cast<std::size_t>(k)] != NIDENT) continue;
        const int s = c.pnt[static_cast<std::size_t>(k)];
        inner = std::find(innerList.begin(), innerList.end(), s) != innerList.end();
    }
    if (!inner || !xilSlot(VCW.MARK)) return string;
    const int t = GETNID(-TINT);
    if (t < 1) return string;
    setSymBit(2, t, BS2INTRN);
    // Token arrays count from 1, so place 0 is a filler and the single name sits in place 1.
    std::int32_t one[3] = {0, NIDENT, NEOL}, onep[3] = {0, t, 0};
    const int target = EXPADD(1, one, onep);
    const int value = EXPADD(c.n, c.tok.data(), c.pnt.data());
    int made = 0;
    // Inserted in front of the vector block's opening marker, so the value is computed before the
    // block starts and stays fixed within it.
    XILBEF(VCW.MARK, XASSGN, target, value, 0, 0, made);
    int n = 1;
    const int id = SOTADD(n, one, onep);
    return id > 0 ? id : string;
}

namespace {

constexpr int DELIN_TOKENS = 2500;  // tokens of a rewritten subscript

// On a constant leaf, LEFT holds the position in the constant table instead of a child node. When
// the result is false, value is not changed.
bool integerLeaf(int n, int& value) {
    if (!isTreeNode(n) || !isTreeLeaf(n) || TREE.VARIETY[n] != NCONST) return false;
    const int pos = TREE.LEFT[n];
    if (pos < 1 || pos > CTAB_MAX || !ctIsInt(pos)) return false;
    value = ctValue(pos);
    return true;
}

// A product that stands alone in a sum: no product above it, and not on the
// subtracted side of a difference.
bool freeProduct(int n) {
    // The child is carried along on the climb to tell which side of a difference the product is
    // on. In I*10 - 1 it is free; in I - K*10 it is not, as moving K would also have to change its
    // sign.
    for (int c = n, p = TREE.PARENT[n], g = 0; isTreeNode(p) && g <= TREE_MAX; c = p, p = TREE.PARENT[p], ++g) {
        if (TREE.VARIETY[p] == NTIMES) return false;
        if (TREE.VARIETY[p] == NMINUS && TREE.RIGHT[p] == c) return false;
    }
    return true;
}

}  // namespace

// Makes two changes to references with at least two subscripts and known dimensions: a stride of a
// whole column moves up one dimension, and a first subscript that holds several dimensions is
// taken apart by VCDLOF.
void VCDLAS() {
    Trace trace{"VCDLAS"};
    for (int i = 1; i <= ARTB.count && i <= ARTB_MAX; ++i) {
        const int array = ARTB.PT[i];
        const int ns = ARTB.NS[i];
        if (ns < 2 || ns > ARTB_DIMS || array < 1 || array > SYM_MAX || symBit(3, array, BS3ASSSHP)) continue;
        const int p = declaredDimensions(array);
        if (p == 0 || NDIM(p) < ns || p + ns > ADTAB_MAX) continue;
        const bool fixedSize = dimensionValue(SIZE(p)) > 0;
        const int vd = ARTB.VD[i];
        if (vd >= 1 && vd <= ns - 1) {
            if (!fixedSize) continue;
            // A stride of one whole column is a stride of 1 in the next dimension.
            const SotbView st = sotbView(ARTB.ST[i]);
            const int extent = dimensionValue(ADTAB.PDIM[p + vd]);
            const int c = st.n == 1 && st.tok[1] == NCONST ? st.pnt[1] : 0;
            // For an array of 10 by 20, a constant stride of 10 in dimension 1 becomes string 1 in
            // dimension 2. A stride of 1 is excluded, so a dimension of extent 1 does not shift
            // it.
            if (c >= 1 && c <= CTAB_MAX && ctIsInt(c) && ctValue(c) != 1 && ctValue(c) == extent) {
                ARTB.ST[i] = 1;
                ARTB.VD[i] = vd + 1;
            }
        }
        // Only references whose subscripts from the second on are all the constant 1 are taken
        // apart, such as A(I+10*K,1).
        bool plain = true;
        for (int k = 2; k <= ns; ++k) plain = plain && ARTB.SS[k][i] == 1;
        if (!plain || !fixedSize) continue;
        VCDLOF(i);
        if (RUN.GIVEUP) return;
    }
}

// Looks in the first subscript for products of a constant and a dimension's PCUM value. If that
// value is 10 for dimension 2, A(I+10*K,1) becomes A(I,K+1): the product turns into 0 and K is
// added to the second subscript, which addresses the same element.
void VCDLOF(int& entry) {
    Trace trace{"VCDLOF"};
    const int i = entry;
    const int ns = ARTB.NS[i];
    const int p = declaredDimensions(ARTB.PT[i]);
    if (p == 0) return;
    const SotbView o1 = sotbView(ARTB.SS[1][i]);
    // A product needs two operands and an operator, so a shorter string cannot hold one.
    if (o1.n < 3) return;
    const int base = TREE.NODCNT;
    TREBLD(o1.tok, o1.pnt, o1.n, base);
    const int root = TREE.ROOT;
    if (!isTreeNode(root)) return;
    bool changed = false;
    const auto leave = [&](int n) {
        if (TREE.VARIETY[n] != NTIMES || isTreeLeaf(n) || !freeProduct(n)) return true;
        const int a = TREE.LEFT[n], b = TREE.RIGHT[n];
        // Higher dimensions are tried first, so a term goes to the highest one whose value its
        // constant reaches. An unknown value ends the search for this product.
        for (int d = ns; d >= 2; --d) {
            const int v = dimensionValue(ADTAB.PCUM[p + d]);
            if (v < 1) break;
            int u = 0;
            int k = 0, x = 0;
            if (integerLeaf(a, u) && u == v) {
                x = b;
            } else if (integerLeaf(b, u) && u == v) {
                x = a;
            } else if (integerLeaf(a, u) && u > v) {
                x = b;
                // The constant exceeds the dimension's value, so only part moves: for 12*K and a
                // value of 10, K goes to the other subscript and 2*K stays. The minus sign tells
                // VCDLOR that the constant is the left operand; a positive position means the
                // right one.
                k = -ECINT(u - v);
            } else if (integerLeaf(b, u) && u > v) {
                x = a;
                k = ECINT(u - v);
            } else {
                continue;
            }
            int node = x;
            VCDLOR(node, ARTB.SS[d][i], k);
            changed = true;
            break;
        }
        return !RUN.GIVEUP;
    };
    const WalkEnd end =
        walkTree(root, TREE.SSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; }, leave);
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(MSG_T, 41, "VCDLOF", -1);
        return;
    }
    if (!changed || RUN.GIVEUP) return;
    static int tok[DELIN_TOKENS + 2], pnt[DELIN_TOKENS + 2];
    int len = 0;
    // Turns the changed tree back into tokens. This buffer is separate from the one in VCDLOR,
    // which runs during the walk above.
    TRETRV(root, tok, pnt, len, DELIN_TOKENS);
    if (len < 1) return;
    const int id = SOTADD(len, tok, pnt);
    if (id > 0) ARTB.SS[1][i] = id;
}

// Adds the term at node to the subscript in slot, then takes it out of the product above. The tree
// is changed only after the new string is stored, so a failure before that leaves the reference as
// it was.
void VCDLOR(int& node, std::int32_t& slot, int& constant) {
    Trace trace{"VCDLOR"};
    // Saved because the calls below may move TREE.ROOT while the caller is still walking this
    // tree. The exits restore it.
    const int root = TREE.ROOT;
    static int tok[DELIN_TOKENS + 2], pnt[DELIN_TOKENS + 2];
    int len = 0;
    TRETRV(node, tok, pnt, len, DELIN_TOKENS);
    TokenCopy old = sotbCopy(slot);
    if (len < 1 || old.n < 1 || len + old.n + 1 > DELIN_TOKENS) {
        TREE.ROOT = root;
        return;
    }
    // Builds postfix order: the term, the old subscript, then NPLUS. For K and 1 that is K, 1,
    // NPLUS, three tokens in all.
    for (int k = 1; k <= old.n; ++k) {
        tok[len + k] = old.tok[static_cast<std::size_t>(k)];
        pnt[len + k] = old.pnt[static_cast<std::size_t>(k)];
    }
    len += old.n + 1;
    tok[len] = NPLUS;
    pnt[len] = 0;
    // Stored unsimplified: the simplifier would build its trees over this one.
    const bool simplify = OPT.SIMPLIFY;
    OPT.SIMPLIFY = false;
    const int id = SOTADD(len, tok, pnt);
    OPT.SIMPLIFY = simplify;
    TREE.ROOT = root;
    if (id < 1) return;
    slot = id;
    // The product loses what moved to the other dimension.
    const int product = TREE.PARENT[node];
    if (!isTreeNode(product)) return;
    // Zero means the whole product moved, so its node becomes a constant leaf of 0. Otherwise only
    // the constant operand is overwritten with what is left, as 12 becomes 2, and the product
    // stays.
    if (constant == 0) {
        TREE.VARIETY[product] = NCONST;
        TREE.LEFT[product] = CT_INT_ZERO;
        TREE.RIGHT[product] = TREE_LEAF;
    } else {
        const int child = constant < 0 ? TREE.LEFT[product] : TREE.RIGHT[product];
        if (!isTreeNode(child)) return;
        TREE.VARIETY[child] = NCONST;
        TREE.LEFT[child] = constant < 0 ? -constant : constant;
        TREE.RIGHT[child] = TREE_LEAF;
    }
}

}  // namespace zolt
