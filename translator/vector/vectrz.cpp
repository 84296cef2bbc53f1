/*
 * Walks the working copy of one loop from VCW.MARK to VCW.COPYND and rewrites its entries in place
 * through XILMOD. VECEXP converts an operand and returns a class that steers the rest: 1 lets a
 * statement or test stay scalar, 2 is tried through the index forms first, and 3 is a full vector.
 * IF headers must be converted before the entries under them, because ELSE, ENDIF and assignments
 * look up the operator their condition link now carries. Assignments either stay scalar, are
 * renamed or moved, or get their target promoted to an array temporary. RUN.GIVEUP, set here or by
 * the called routines, ends the walk, while VCW.FAILED is used as a local answer and cleared
 * again.
 */
#include "parser/stmtexpr.h"
#include "vector/vectrz.h"

#include <algorithm>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/types.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/exprcmp.h"
#include "expr/tree.h"
#include "loops/depstr.h"
#include "loops/looppair.h"
#include "loops/scaldep.h"
#include "vector/ixtb.h"
#include "core/order.h"
#include "loops/condlink.h"
#include "core/repltk.h"
#include "vector/sections.h"
#include "vector/vecexp.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The tokens of stored expression id as a dependence string takes them:
// the position of the first and the count, 0 for one it would leave empty.
int exprRun(int id, int& first) {
    // A run longer than EXPCLN_MAX counts as empty too, so callers see length 0 and treat it like
    // an invalid id.
    first = 0;
    if (id < 1) return 0;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (start < 1 || len < 1 || len > EXPCLN_MAX) return 0;
    first = start;
    return len;
}

bool symOk(int s) { return s >= 1 && s <= SYM_LAST; }

// A negative level stands for 3 here, so tests through level() pass by default. ifRemoval() is
// stricter and needs the level to have been given explicitly.
int level() { return OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL; }

// The IF-removal option word: on when level 3 or more was given.
bool ifRemoval() { return OPT.OPTLEVEL_SET && OPT.OPTLEVEL >= 3; }

// Depth of the sub-blocks open at the walk's position, reset by VECTRZ. The stack is 1-based, so
// slot 0 stays unused; PRPSCA reads the depth to tell whether a promotion happens inside a
// sub-block.
int subBlocks = 0;
std::int32_t subBlockLoop[SUBBLOCK_MAX + 1] = {};

// Token arrays are 1-based: slot 0 is filler, slot 1 the token, and NEOL closes the string without
// counting in the length of 1.
int oneTokenExpr(int tok, int pnt) {
    std::int32_t t[3] = {0, tok, NEOL}, p[3] = {0, pnt, 0};
    return EXPADD(1, t, p);
}

// Copies a definition or use chain into a vector in chain order. The step count is capped at
// DDL_MAX, so a chain that loops back on itself still ends.
std::vector<int> links(std::int32_t head) {
    std::vector<int> out;
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g) out.push_back(DDL.POINT[l]);
    return out;
}

// Follows the condition links outwards. An enclosing XTHEN that the walk has already turned into
// XWHERE makes this true, which keeps the statement under it off the scalar path in assignment().
bool mixedCondition(int cd) {
    for (int c = cd, g = 0; xilSlot(c) && g <= XILT_MAX; c = XIL.CD[c], ++g)
        if (XIL.OPR[c] != XTHEN && XIL.OPR[c] != XELSE) return true;
    return false;
}

bool isWhereOp(int e) { return xilSlot(e) && (XIL.OPR[e] == XWHERE || XIL.OPR[e] == XOTHRW); }

// x .NE. 0 or .NOT. (x .EQ. 0): the tokens of x, or n 0.
DepStr testedAgainstZero(const DepStr& c) {
    // The string is postfix, so x .NE. 0 is held as x, 0, NNE. With n = 3 rel is 3, the zero
    // stands at 2 and the first rel - 2 = 1 token is x. For .NOT. (x .EQ. 0) n is 4 and rel is
    // again 3. With the zero written first, x starts one token later and has the same length. Only
    // the integer zero constant is recognised.
    DepStr x;
    auto isZero = [&](int k) { return c.tok[at(k)] == NCONST && c.pnt[at(k)] == CT_INT_ZERO; };
    int n = c.n;
    int rel = 0;
    if (n >= 3 && c.tok[at(n)] == NNE) {
        rel = n;
    } else if (n >= 4 && c.tok[at(n)] == NNOT && c.tok[at(n - 1)] == NEQ) {
        rel = n - 1;
    }
    if (rel == 0) return x;
    if (isZero(rel - 1))
        x = depFromTokens(c.toks(), c.pnts(), rel - 2);
    else if (isZero(1))
        x = depFromTokens(c.toks() + 1, c.pnts() + 1, rel - 2);
    return x;
}

// A factor of the product at node equals the tree of x (built at xroot).
bool productHasFactor(int node, int xroot) {
    // TRCMPR answers -1 for equal trees. The search descends through NTIMES nodes only, so x is
    // found in a*(b*x) but not in a*(x+b), where it is no factor of the whole.
    if (!isTreeNode(node)) return false;
    if (TRCMPR(node, xroot) == -1) return true;
    if (isTreeLeaf(node) || TREE.VARIETY[node] != NTIMES) return false;
    return productHasFactor(TREE.LEFT[node], xroot) || productHasFactor(TREE.RIGHT[node], xroot);
}

// The inner vector block of an already translated loop.
void innerBlock(int e, int p2, int cd) {
    // cond may change on the way: when VCDVLT drops the guard, it hands back the guard's own
    // condition link, and the block is rewritten under that one. The guard is tried only if it
    // stands directly before the block or directly before the entry that precedes the block.
    const int L = DOTB.DOCUR;
    int cond = cd;
    if (!OPT.ONETRIP && cond != 0 && xilSlot(cond) && (XIL.NXT[cond] == XIL.LST[e] || XIL.NXT[cond] == e) &&
        level() >= 3)
        VCDVLT(e, cond);
    if (cond != 0 && WHRNXT(e) != 0) {
        MESOUT(MSG_T, 135, " ", 0);
        return;
    }
    int out = p2, cls = 1;
    VECEXP(p2, out, cls, 0);
    if (RUN.GIVEUP) return;
    VECEXCHK(out);
    const int inner = XIL.P1[e];
    bool ok = cls == 1;
    // A class 2 length is usable only if nothing in it still depends on a temporary, an array
    // element, a loop index or the iteration operand (NIDENT with pointer 1). The cleaned string
    // then becomes both lengths in the inner loop's entry, so that entry and the block header
    // agree.
    if (cls == 2) {
        DepStr s = depFromExpr(out);
        depClean(s);
        ok = s.n >= 1;
        for (int k = 1; k <= s.n && ok; ++k) {
            const int t = s.tok[at(k)], p = s.pnt[at(k)];
            if (t == NTEMP || t == NARRCN || isLoopIndexToken(t) || (t == NIDENT && p == 1)) ok = false;
        }
        if (ok && doSlot(inner)) {
            const int id = depToSotb(s);
            DO(VL, inner) = id;
            DO(DO_OVL, inner) = id;
            out = EXPADD(s.n, s.toks(), s.pnts());
        }
    }
    // The outer loop cannot be run as a vector around this inner block. It is marked -10, the copy
    // is split from VCW.MARK, and an XENDSB is placed at VCW.VBEND to close the sub-block. The
    // block header is left unconverted, hence the return before XILMOD.
    if (!ok) {
        MESOUT(MSG_W, 134, " ", 0);
        DO(PRB, L) = -10;
        VSPLIT(VCW.MARK);
        int made = 0;
        XILBEF(VCW.VBEND, XENDSB, L, 0, 0, 0, made);
        if (doSlot(inner)) BITSET(DO(DOBIT5, inner), DOBIT5_VARTRIP);
        BITSET(DO(DOBIT5, L), DOBIT5_SETS_COUNT);
        return;
    }
    XILMOD(e, XBGNVB, XIL.P1[e], out, XIL.P3[e], cond);
}

// One assignment; false when the walk must stop.
bool assignment(int e, int op, int p1, int p2, int p3, int cd) {
    // The right side is converted before the left, and RUN.GIVEUP is tested after each conversion
    // because the operands are not to be used once it is set.
    const int L = DOTB.DOCUR;
    int right = p2, R = 1, left = p1, Lc = 1;
    VECEXP(p2, right, R, 0);
    if (RUN.GIVEUP) return false;
    VECEXP(p1, left, Lc, 1);
    if (RUN.GIVEUP) return false;
    if (fortran90Output() && !OPT.AGGRVECTOR && DO(NST, L) > 1) {
        CFNONAGR(left, right);
        if (RUN.GIVEUP) return false;
    }
    int lhsAt = 0;
    const int lhsLen = exprRun(left, lhsAt);
    // The scalar path needs both sides in class 1, a target of one token and no WHERE among the
    // enclosing conditions. An array element stays scalar if no later assignment in the block has
    // the same left side; a plain variable is decided by VECTSC.
    if (R == 1 && Lc == 1 && !mixedCondition(cd) && lhsLen == 1) {
        const int t = EXPTAB.TOK[lhsAt], p = EXPTAB.PNT[lhsAt];
        bool scalar = false;
        if (t == NARRCN) {
            scalar = FDLEFT(XIL.NXT[e], left) == 0;
        } else if (t == NIDENT) {
            const int fresh = VECTSC(e, left);
            // VECTSC has three answers: a positive one is the renamed left side, 0 keeps the name,
            // and -1 leaves scalar false so that the statement drops through to the vector path.
            if (fresh > 0) {
                left = fresh;
                scalar = true;
            } else if (fresh == 0) {
                // When VECINV succeeds the entry has already been deleted and re-created
                // elsewhere, so this returns without the XILMOD below, which would write to a
                // deleted entry.
                if (!fortran90Output() && level() >= 3 && VECINV(e, left, right, p3, cd)) return true;
                scalar = true;
            }
        } else {
            scalar = FDSTOR(e, t, p) == 0;
        }
        if (scalar) {
            XILMOD(e, op, left, right, p3, cd);
            return true;
        }
    }
    if (Lc < 3) {
        // IXOTHR reports through VCW.FAILED, so the flag is cleared before the call to make its
        // answer readable and cleared again after a refusal, which here only means that promotion
        // is tried next.
        if (R == 2) {
            VCW.FAILED = false;
            makeCurrent(e);
            IXOTHR(left, right, cd);
            if (!VCW.FAILED) return true;
            VCW.FAILED = false;
        }
        const int oldLeft = left;
        makeCurrent(e);
        PRPSCA(left, right);
        if (RUN.GIVEUP) return false;
        const DepStr was = depFromExpr(oldLeft), now = depFromExpr(left);
        // This holds when PRPSCA has just turned a scalar temporary (positive pointer) into an
        // array temporary (negative pointer) in a nest. The temporary's order run must then also
        // name the loops the right side runs over. A run starts with its count: with order 40 and
        // W[40] = 2, the loops are W[41] and W[42].
        if (R == 3 && DO(NST, L) > 1 && was.n == 1 && was.tok[1] == NTEMP && was.pnt[1] > 0 && now.n == 1 &&
            now.tok[1] == NTEMP && now.pnt[1] < 0) {
            const DepStr r = depFromExpr(right);
            const int order = CFFDOR(r.n, r.toks(), r.pnts(), 0);
            if (RUN.GIVEUP) return false;
            const int t = -now.pnt[1];
            for (int k = 1; order >= 1 && order + k <= ORDT.fill && k <= ORDT.W[order]; ++k)
                CFORAW(TMPTAB.ORDER[t], ORDT.W[order + k]);
        }
    }
    XILMOD(e, XVASGN, left, right, p3, cd);
    VECEXCHK(right);
    return !RUN.GIVEUP;
}

}  // namespace

// The block state is reset first, since the VXW words and the sub-block depth outlive a call. The
// guard counter bounds the walk at XILT_MAX steps even if the entry links were to form a ring.
void VECTRZ() {
    Trace trace{"VECTRZ"};
    VCW.FAILED = false;
    VXW.maskedBlock = false;
    VXW.scalarIfDepth = 0;
    VXW.inWhere = false;
    subBlocks = 0;
    for (int cursor = VCW.MARK, guard = 0; xilSlot(cursor) && cursor != VCW.COPYND && !RUN.GIVEUP && guard <= XILT_MAX;
         ++guard) {
        const int e = cursor;
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        XILGET(e, op, p1, p2, p3, cd, nxt);
        // The next entry is taken before the conversion because VCDELF and VECINV can delete e.
        // VCDELF also deletes the ENDIF, but it demands an assignment in between, so the saved
        // entry is never that ENDIF.
        cursor = nxt;
        if (op == XNOOP || BITTST(XIL.BITS1[e], BITS1_PASSED_OVER)) continue;
        VCW.FAILED = false;
        switch (op) {
            case XTHEN:
            case XWHERE: {
                int cond = p1, cls = 1;
                VECEXP(p1, cond, cls, 0);
                if (RUN.GIVEUP) break;
                // A third operand that named the same expression as the condition must go on
                // naming it after the conversion.
                if (p3 != 0 && p3 == p1) p3 = cond;
                int newOp = op;
                if (cls == 1) {
                    // An IF that opens right after VCW.MARK and whose closing entry lies right
                    // before VCW.VBEND encloses the whole block. It is a guard around the vector
                    // code, not a scalar IF inside it, and does not raise the depth.
                    const bool spans = XIL.NXT[VCW.MARK] == e && xilSlot(p2) && XIL.NXT[p2] == VCW.VBEND;
                    if (!spans) ++VXW.scalarIfDepth;
                } else {
                    newOp = XWHERE;
                    VECEXCHK(cond);
                    if (RUN.GIVEUP) break;
                    if (ifRemoval()) {
                        // The update below is not converted yet: compare with the
                        // condition as written.
                        int ifEntry = e;
                        VCDELF(p1, ifEntry, nxt);
                        // The IF and its ENDIF are gone, so neither the flags nor the XILMOD below
                        // may be applied to e.
                        if (ifEntry == 0) continue;
                    }
                    if (cls == 2) {
                        VCW.IXCOND = true;
                        VXW.maskedBlock = true;
                        BITSET(XIL.BITS1[e], BITS1_LINEAR_COND);
                    }
                }
                if (newOp == XWHERE) VXW.inWhere = true;
                XILMOD(e, newOp, cond, p2, p3, cd);
                break;
            }
            case XELSE:
            case XOTHRW: {
                int newOp = op;
                // The ELSE links to its IF through cd, and that IF was converted earlier in the
                // walk, so its present operator tells whether this branch is a masked one.
                if (op == XELSE && isWhereOp(cd) && XIL.OPR[cd] == XWHERE) newOp = XOTHRW;
                if (newOp == XOTHRW && p3 > 0) {
                    int out = p3, cls = 1;
                    VECEXP(p3, out, cls, 0);
                    if (RUN.GIVEUP) break;
                    // The condition of the masked ELSE is kept only as a full vector (class 3);
                    // for the other classes the operand becomes 0.
                    p3 = cls == 3 ? out : 0;
                }
                XILMOD(e, newOp, p1, p2, p3, cd);
                break;
            }
            case XENDIF:
                if (isWhereOp(cd)) {
                    VXW.inWhere = false;
                    VXW.maskedBlock = false;
                    XILMOD(e, XENDWH, p1, p2, p3, cd);
                } else {
                    --VXW.scalarIfDepth;
                }
                break;
            case XCALL:
                if (p2 != 0) {
                    int out = p2, cls = 1;
                    VECEXP(p2, out, cls, 0);
                    if (!RUN.GIVEUP) XILMOD(e, op, p1, out, p3, cd);
                }
                break;
            case XASSGN:
            case XVASGN:
                // The result can be ignored here, since a false return comes with RUN.GIVEUP,
                // which the loop header tests.
                assignment(e, op, p1, p2, p3, cd);
                break;
            case XBGNSB:
                if (subBlocks >= SUBBLOCK_MAX) {
                    MESOUT(MSG_T, 38, "VECTRZ", -1);
                    break;
                }
                subBlockLoop[++subBlocks] = p2;
                break;
            case XENDSB:
                if (subBlocks > 0) --subBlocks;
                break;
            case XBGNVB:
                // The block that starts at VCW.MARK belongs to the loop now being translated; a
                // further one comes from an inner loop translated earlier.
                if (e != VCW.MARK) innerBlock(e, p2, cd);
                break;
            default: break;
        }
    }
    if (OPT.DBGDMP && OPT.DUMPX_I) IXDUMP();
}

void VECEXCHK(int expression) {
    Trace trace{"VECEXCHK"};
    const int L = DOTB.DOCUR;
    int first = 0;
    const int n = exprRun(expression, first);
    for (int k = first; k < first + n; ++k) {
        // NIDENT with pointer 1 is the iteration operand. If it is still in a converted
        // expression, the loop is flagged with DOBITS_EXCHANGE, and without OPT.AGGRVECTOR the
        // translation is given up. An empty expression has n = 0 and passes.
        if (EXPTAB.TOK[k] != NIDENT || EXPTAB.PNT[k] != 1) continue;
        if (doSlot(L)) BITSET(DO(DOBITS, L), DOBITS_EXCHANGE);
        if (!OPT.AGGRVECTOR) RUN.GIVEUP = true;
    }
}

void VCDELF(int condition, int& ifEntry, int) {
    Trace trace{"VCDELF"};
    // Works on IF (x .NE. 0) v = v + x*p, where for a finite p the product adds nothing when x is
    // zero, so the update can run without the test. The body may hold exactly one assignment
    // besides no-ops and loop or block brackets; a second assignment or other entry returns with
    // ifEntry untouched, which tells the caller the IF stays.
    const int ifs = ifEntry;
    if (!xilSlot(ifs)) return;
    const DepStr x = testedAgainstZero(depFromExpr(condition));
    if (x.n < 1) return;
    int update = 0, endif = 0;
    for (int e = XIL.NXT[ifs], g = 0; xilSlot(e) && e != VCW.COPYND && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XENDIF) {
            endif = e;
            break;
        }
        if (op == XASSGN) {
            if (update != 0) return;
            update = e;
            continue;
        }
        if (op != XNOOP && op != XBGNTR && op != XENDTR && op != XBGNVB && op != XENDVB) return;
    }
    if (update == 0 || endif == 0) return;
    const DepStr v = depFromExpr(XIL.P1[update]), r = depFromExpr(XIL.P2[update]);
    // In postfix the right side is v, x, p, NTIMES, NPLUS. The shortest sum containing v is v, y,
    // NPLUS, hence at least v.n + 2 tokens with NPLUS last.
    if (v.n < 1 || r.n < v.n + 2 || r.tok[at(r.n)] != NPLUS) return;
    TREBLD(r.toks(), r.pnts(), r.n, 0);
    const int root = TREE.ROOT;
    const int a = TREE.LEFT[root], b = TREE.RIGHT[root];
    // Passing TREE.NODCNT builds this tree behind the earlier ones, so the nodes a and b stay
    // valid for the comparisons. TREE.ROOT is overwritten by each build and has to be saved before
    // the next.
    TREBLD(v.toks(), v.pnts(), v.n, TREE.NODCNT);
    const int vroot = TREE.ROOT;
    TREBLD(x.toks(), x.pnts(), x.n, TREE.NODCNT);
    const int xroot = TREE.ROOT;
    int product = 0;
    if (TRCMPR(a, vroot) == -1)
        product = b;
    else if (TRCMPR(b, vroot) == -1)
        product = a;
    if (product == 0 || !productHasFactor(product, xroot)) return;
    // Entries directly under the IF are hung on the IF's own condition before it is deleted, or
    // their links would name a dead entry. Entries under a deeper condition keep their link.
    for (int e = XIL.NXT[ifs], g = 0; xilSlot(e) && e != endif && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.CD[e] == ifs) XIL.CD[e] = XIL.CD[ifs];
    XILDEL(endif);
    XILDEL(ifs);
    ifEntry = 0;
}

void VCDVLT(int vectorBlock, int& condition) {
    Trace trace{"VCDVLT"};
    // A block of length zero or less does no work, so a guard n .GT. 0 around it is redundant when
    // n is exactly the inner loop's vector length. All checks come before the first change, so a
    // refusal leaves the entries and the caller's condition as they were.
    const int c = condition;
    if (!xilSlot(c) || XIL.OPR[c] != XTHEN) return;
    const int endif = XIL.P2[c];
    if (!xilSlot(endif) || XIL.OPR[endif] != XENDIF || XIL.CD[endif] != c) return;
    const int inner = XIL.P1[vectorBlock];
    if (!doSlot(inner) || DO(NST, inner) != 1) return;
    // The guard stands around the inner loop's brackets, or, as the loop's
    // own zero-trip guard is placed, inside them around its vector block.
    const int before = XIL.LST[vectorBlock];
    const bool around = xilSlot(before) && XIL.OPR[before] == XBGNTR && XIL.LST[before] == c;
    const bool inside = before == c && xilSlot(XIL.LST[c]) && XIL.OPR[XIL.LST[c]] == XBGNTR &&
                        XIL.P1[XIL.LST[c]] == inner;
    if (!around && !inside) return;
    // With the guard around, the tail is XENDVB, XENDTR, XENDIF, so XENDVB lies two entries before
    // the ENDIF. With the guard inside, the tail is XENDVB, XENDIF, XENDTR, and the two brackets
    // lie on either side of it.
    const int endvb = around ? XIL.LST[XIL.LST[endif]] : XIL.LST[endif];
    const int endtr = around ? XIL.LST[endif] : XIL.NXT[endif];
    if (!xilSlot(endtr) || !xilSlot(endvb) || XIL.OPR[endtr] != XENDTR || XIL.OPR[endvb] != XENDVB ||
        XIL.P1[endtr] != inner || XIL.P1[endvb] != inner)
        return;
    const DepStr s = depFromExpr(XIL.P1[c]);
    if (s.n < 3) return;
    DepStr x;
    const int n = s.n;
    auto zero = [&](int k) { return s.tok[at(k)] == NCONST && s.pnt[at(k)] == CT_INT_ZERO; };
    // n .GT. 0 is held as n, 0, NGT and 0 .LT. n as 0, n, NLT; both leave s.n - 2 tokens for n.
    // Other spellings of the test keep the guard.
    if (s.tok[at(n)] == NGT && zero(n - 1))
        x = depFromTokens(s.toks(), s.pnts(), n - 2);
    else if (s.tok[at(n)] == NLT && zero(1))
        x = depFromTokens(s.toks() + 1, s.pnts() + 1, n - 2);
    else
        return;
    if (!depSame(x, depFromSotb(DO(VL, inner)))) return;
    for (int e = XIL.NXT[c], g = 0; xilSlot(e) && e != endif && g <= XILT_MAX; e = XIL.NXT[e], ++g)
        if (XIL.CD[e] == c) XIL.CD[e] = XIL.CD[c];
    // The caller goes on with the enclosing condition, because the guard's entry is deleted just
    // below.
    condition = XIL.CD[c];
    XILDEL(endif);
    XILDEL(c);
}

bool VECINV(int statement, int p1, int p2, int p3, int condition) {
    Trace trace{"VECINV"};
    const DepStr lhs = depFromExpr(p1), rhs = depFromExpr(p2);
    if (lhs.n < 1 || lhs.tok[1] != NIDENT) return false;
    const int d = dsEntry(lhs.pnt[1]);
    // Moving the statement is allowed only if the variable has a single definition and no recorded
    // use in the loop, so no statement there can miss the value.
    if (d < 1 || ddlSlot(DSTB.RHS[d]) || links(DSTB.LHS[d]).size() != 1) return false;
    if (rhs.n >= 1 && (rhs.tok[at(rhs.n)] == 189 || rhs.tok[at(rhs.n)] == 190)) return false;
    int made = 0;
    XILINS(VCW.VBEND, XASSGN, p1, p2, p3, condition, made);
    // The new entry takes over the old one's LINSEQ, which must be read before the deletion.
    if (xilSlot(made)) XIL.LINSEQ[made] = XIL.LINSEQ[statement];
    XILDEL(statement);
    BITSET(DO(DOBITS, DOTB.DOCUR), DOBITS_BRACKET);
    return true;
}

int VECTSC(int statement, int left) {
    Trace trace{"VECTSC"};
    const int L = DOTB.DOCUR;
    if (XIL.P3[statement] == -1) return 0;
    const DepStr lhs = depFromExpr(left);
    const int s = lhs.n >= 1 ? lhs.pnt[1] : 0;
    const int k = dsEntry(s);
    if (k < 1) return 0;
    const std::vector<int> defs = links(DSTB.LHS[k]);
    const std::vector<int> uses = links(DSTB.RHS[k]);
    std::vector<int> targets;  // statements whose uses of s change; negative: left side kept
    // With a single definition a new name is needed only in a nest, when s is also the index of
    // one of its loops and the statement stands no later than that loop's start. The uses then
    // follow the new name, except one in the statement itself.
    if (defs.size() == 1) {
        if (DO(NST, L) <= 1) return 0;
        bool hit = false;
        for (int l = DOINNR(L), g = 0; doSlot(l) && g <= DOTB_MAX; l = DO(LAST, l), ++g) {
            if (DO(INDX, l) == s && xilSlot(DO(XST, l)) && SEQ(statement) <= SEQ(DO(XST, l))) hit = true;
            if (l == L) break;
        }
        if (!hit) return 0;
        for (int u : uses)
            if (xilSlot(u) && u != statement) targets.push_back(u);
    } else {
        // With several definitions, each value can get its own scalar. For s = a; b = s; s = s + 1
        // the first value becomes s1 = a; b = s1; s = s1 + 1. The targets are the second statement
        // and, negated, the third, whose left side must stay s. The last definition is never
        // renamed, so s still ends with its final value.
        if (defs.empty() || XIL.P3[defs.front()] == -1) return 0;
        const auto it = std::find(defs.begin(), defs.end(), statement);
        if (it == defs.end() || it + 1 == defs.end()) return 0;
        const int next = *(it + 1);
        // If a later definition is conditional, the old value may live on past it, and the uses
        // cannot be divided between two names.
        for (auto j = it + 1; j != defs.end(); ++j)
            if (XIL.CD[*j] != 0) return -1;
        if (uses.empty()) return 0;
        int firstUse = 0;
        for (int u : uses)
            if (xilSlot(u) && SEQ(u) > SEQ(statement)) {
                firstUse = u;
                break;
            }
        int open = 0;
        bool useInside = false;
        // Scans up to the last definition. Meeting an XENDVB with none open means the statement
        // itself lies inside an inner block that closes first; a first use inside a nested block
        // is refused as well. Both send the statement to the vector path.
        for (int e = XIL.NXT[statement], g = 0; xilSlot(e) && e != VCW.COPYND && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            if (XIL.OPR[e] == XBGNVB) ++open;
            if (XIL.OPR[e] == XENDVB && e != VCW.VBEND) {
                if (open == 0) return -1;
                --open;
            }
            if (e == firstUse && open > 0) useInside = true;
            if (e == defs.back()) break;
        }
        if (useInside) return -1;
        if (firstUse == 0 || SEQ(next) < SEQ(firstUse)) return 0;
        for (int u : uses) {
            if (!xilSlot(u) || SEQ(u) <= SEQ(statement) || SEQ(u) > SEQ(next)) continue;
            targets.push_back(u == next ? -u : u);
        }
        if (std::find(uses.begin(), uses.end(), next) == uses.end()) targets.push_back(-next);
    }
    if (DSTB.NUMB >= DSTB_MAX) return -1;
    const int fresh = GETNID(s);
    if (!symOk(fresh)) return -1;
    setSymBit(2, fresh, BS2INTRN);
    const int d = ++DSTB.NUMB;
    DSTB.BASE[d] = fresh;
    DSTB.LHS[d] = DSTB.RHS[d] = DSTB.FLG[d] = 0;
    DSTB.Dsent[fresh] = static_cast<std::int16_t>(d);
    // DDLN records the statement held in XIL.XILCUR, so that word is moved to the statement being
    // linked and put back at the end. A negative target is linked as a use only if it really read
    // s.
    const int saved = XIL.XILCUR;
    XIL.XILCUR = statement;
    DDLN(DSTB.LHS[d]);
    for (int t : targets) {
        REPLTK(t, NIDENT, s, NIDENT, fresh);
        XIL.XILCUR = t < 0 ? -t : t;
        if (t > 0 || std::find(uses.begin(), uses.end(), -t) != uses.end()) DDLN(DSTB.RHS[d]);
    }
    XIL.XILCUR = saved;
    return oneTokenExpr(NIDENT, fresh);
}

int FDLEFT(int first, int left) {
    Trace trace{"FDLEFT"};
    const DepStr want = depFromExpr(left);
    for (int e = first, g = 0; xilSlot(e) && e != VCW.VBEND && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] != XASSGN && XIL.OPR[e] != XVASGN) continue;
        // Equal expression ids settle it at once; otherwise the strings are compared token by
        // token. Loop index tokens also match when LPM lists their two loops as partners: an index
        // of loop 7 equals one of loop 4 if some entry has 7 and 4 as LATER and PARTNER, in either
        // order.
        if (XIL.P1[e] == left) return e;
        const DepStr have = depFromExpr(XIL.P1[e]);
        if (have.n != want.n) continue;
        bool same = true;
        for (int k = 1; k <= want.n && same; ++k) {
            const int t = want.tok[at(k)], p = want.pnt[at(k)];
            if (have.tok[at(k)] != t) {
                same = false;
            } else if (have.pnt[at(k)] != p) {
                bool paired = false;
                if (t == TK_LOOPIDX1 || t == TK_LOOPIDX3)
                    for (int q = 1; q <= LPM.count && !paired; ++q)
                        paired = (LPM.LATER[q] == p && LPM.PARTNER[q] == have.pnt[at(k)]) ||
                                 (LPM.PARTNER[q] == p && LPM.LATER[q] == have.pnt[at(k)]);
                same = paired;
            }
        }
        if (same) return e;
    }
    return 0;
}

// Replaces a one-token target by an array temporary. The sign of an NTEMP pointer tells the kinds
// apart: positive is a scalar temporary, negative an array temporary. On a refusal a message is
// given and left is unchanged.
void PRPSCA(int& left, int& right) {
    Trace trace{"PRPSCA"};
    const int L = DOTB.DOCUR;
    const DepStr lhs = depFromExpr(left);
    if (lhs.n != 1) {
        MESOUT(MSG_T, 57, " ", 0);
        return;
    }
    const int t = lhs.tok[1], p = lhs.pnt[1];
    DepStr rhs = depFromExpr(right);
    const int lastTok = rhs.n >= 1 ? rhs.tok[at(rhs.n)] : 0;
    const int stmt = XIL.XILCUR;
    if (VCW.WHLNST && lastTok == 189) {
        MESOUT(MSG_T, 130, " ", 0);
        return;
    }
    if (VCW.WHLNST && lastTok == 190) {
        for (int c = XIL.CD[stmt], g = 0; xilSlot(c) && g <= XILT_MAX; c = XIL.CD[c], ++g)
            if (isWhereOp(c)) {
                MESOUT(MSG_T, 130, " ", 0);
                return;
            }
        bool carry = false;
        if (t == NARRCN && p >= 1 && p <= ARTB.count) {
            carry = FDSTOR(-1, NIDENT, ARTB.PT[p]) == 0;
        } else if (t == NIDENT) {
            const int d = dsEntry(p);
            carry = d < 1 || (!ddlSlot(DSTB.RHS[d]) && links(DSTB.LHS[d]).size() == 1);
        }
        if (carry) {
            // The left side stays and the loop is noted in the right side instead, as a
            // TK_LOOPMARK just before the last token. For 4 tokens, 3 are copied, the mark goes to
            // slot 4 and the old last token to slot 5.
            DepStr r;
            r = depFromTokens(rhs.toks(), rhs.pnts(), rhs.n - 1);
            r.n += 2;
            r.tok[at(r.n) - 1] = TK_LOOPMARK;
            r.pnt[at(r.n) - 1] = L;
            r.tok[at(r.n)] = rhs.tok[at(rhs.n)];
            r.pnt[at(r.n)] = rhs.pnt[at(rhs.n)];
            right = EXPADD(r.n, r.toks(), r.pnts());
            BITSET(DO(DOBIT4, L), DOBIT4_TRANSLATED);
            return;
        }
    }
    int temp = 0;
    bool flagged = false;
    if (t == NIDENT && symOk(p) && SYM.Kd[p] == KSCA) {
        if (SYM.St[p] == 7) {
            MESOUT(MSG_T, 586, " ", p);
            return;
        }
        temp = TMPENT(TMP_ARRAY_CLASS, SYM.Ty[p], p);
        if (temp < 1 || RUN.GIVEUP) return;
        // ixNoteKind is called while SYM.Kd still holds the scalar kind; the lines after it turn
        // the symbol into a promoted one that points to its temporary.
        ixNoteKind(p);
        SYM.Ptkd[p] = static_cast<std::int16_t>(temp);
        SYM.Kd[p] = KPRPSC;
        flagged = symBit(1, p, BS1PERM);
    } else if (t == NARRCN && p >= 1 && p <= ARTB.count && ARTB.KD[p] == AK_STORE) {
        const int array = ARTB.PT[p];
        temp = TMPENT(TMP_ARRAY_CLASS, symOk(array) ? SYM.Ty[array] : TREAL, array);
        if (temp < 1 || RUN.GIVEUP) return;
        ARTB.SP[p] = temp;
        ARTB.KD[p] = AK_PROMOTED;
        if (VCW.WHLNST) {
            int order = CFFDAO(p);
            if (RUN.GIVEUP) return;
            CFORAW(order, L);
            TMPTAB.ORDER[temp] = order;
            // A loop of the nest that no subscript of the element follows:
            // its last value cannot be stored back from the temporary.
            if (order >= 1 && order <= ORDT_MAX && ORDT.W[order] > ARTB.NS[p]) {
                MESOUT(MSG_T, 57, " ", array);
                return;
            }
            // Inside an open sub-block the order is accepted only if CFSPLT returns it unchanged.
            if (subBlocks > 0 && CFSPLT(order) != order) {
                MESOUT(MSG_T, 152, " ", 0);
                return;
            }
        }
        flagged = symOk(array) && symBit(1, array, BS1PERM);
    } else if (t == NTEMP && p > 0) {
        temp = TMPENT(TMP_ARRAY_CLASS, p <= TMPSCL_MAX ? TMPTAB.TYP[p] : TREAL, 0);
        if (temp < 1 || RUN.GIVEUP) return;
        // The expanded scalar runs the loop even when its value reads no
        // array of it (a test of the index alone).
        int order = CFFDOR(rhs.n, rhs.toks(), rhs.pnts(), 0);
        if (RUN.GIVEUP) return;
        CFORAW(order, L);
        if (RUN.GIVEUP) return;
        TMPTAB.ORDER[temp] = order;
        if (p <= TMPSCL_MAX) vexLinkTemp(p, -temp);
        // Entries already converted may hold the scalar temporary, so they are switched to the
        // array one, up to and including the current statement. Later entries are not touched
        // here.
        for (int e = XIL.NXT[VCW.MARK], g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            REPLTK(e, NTEMP, p, NTEMP, -temp);
            if (e == stmt) break;
        }
        if (RUN.GIVEUP) return;
    } else if (t == NTEMP && p < 0 && -p <= TMPARR_MAX && CFIPOS(TMPTAB.ORDER[-p], L) == 0) {
        CFORAW(TMPTAB.ORDER[-p], L);
        return;
    } else {
        MESOUT(MSG_T, 57, " ", t == NIDENT || t == NARRCN ? (t == NIDENT ? p : ARTB.PT[p]) : 0);
        return;
    }
    BITSET(TMPTAB.REFW[temp], REFW_PROMOTED);
    if (doSlot(L)) BITSET(DO(DOBIT3, L), DOBIT3_PROMOTED);
    if (flagged) BITSET(TMPTAB.REFW[temp], REFW_PERMUTED);
    left = oneTokenExpr(NTEMP, -temp);
    if (TMPTAB.TYPE[temp] >= 1 && BASTYP(TMPTAB.TYPE[temp]) == 1) {
        int counted = 0;
        for (int k = 1; k <= rhs.n; ++k) {
            const int rt = rhs.tok[at(k)], rp = rhs.pnt[at(k)];
            if (rt == NVECC && rp >= 1 && rp <= ARTB.count && symOk(ARTB.PT[rp]) && symBit(1, ARTB.PT[rp], BS1PERM)) {
                ++counted;
            } else if (rt == NTEMP && rp < 0 && -rp <= TMPARR_MAX && BITTST(TMPTAB.REFW[-rp], REFW_PERMUTED)) {
                ++counted;
            } else if (!(rt <= NEOL || rt == NPLUS || rt == NMINUS || rt == NTIMES)) {
                break;
            }
        }
        if (counted == 1) BITSET(TMPTAB.REFW[temp], REFW_PERMUTED);
    }
}

}  // namespace zolt
