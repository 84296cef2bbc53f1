/*
 * Rewrites one chosen loop into array form inside the intermediate entry list. OLVECT walks the
 * entries from the loop's start to its matching XENDTR, has OLVEXP rebuild and class their
 * expressions, and switches assignments and IF structures to their array and WHERE opcodes. Inner
 * loops that are already vectorised or collapsed take the lighter path through OLTMIN and OLTMEX,
 * and both paths get replacement temporaries from OLVRMT. The helpers read the loop from
 * DOTB.DOCUR, which OLVECT must set first, and share the buffers RPNBUF and VXW. Failure travels
 * through RUN.GIVEUP, and fail() then resets the shared marks.
 */
#include "parser/stmtexpr.h"
#include "vector/olvect.h"

#include <algorithm>
#include <vector>

#include "core/adtab.h"
#include "core/artb.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/order.h"
#include "core/pairmap.h"
#include "core/replwords.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/sotbtab.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/sotb.h"
#include "loops/arref.h"
#include "loops/depstr.h"
#include "vector/altcod.h"
#include "vector/cftokens.h"
#include "vector/codegen.h"
#include "vector/idxrepl.h"
#include "vector/replace.h"
#include "vector/replrm.h"
#include "vector/sections.h"
#include "vector/subscr.h"
#include "vector/vecexp.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

constexpr int NO_REFERENCE = -99;       // subscript counter of a plain parenthesis
constexpr int TIE_SHIFT = 22;           // STOR: the tied temporary in bits 22-31
constexpr int TK_REDEND = 190;

bool isReductionOp(int t) { return (t >= 139 && t <= 160) || t == 189; }
// Each token accepted here also passes isReductionOp. The rest of that range, 148 to 155, 157 and
// 160, does not ask for a reduction by itself, and OLVEXP may drop such a token when no request
// came before it.
bool requestsReduction(int t) { return (t >= 139 && t <= 147) || t == 156 || t == 158 || t == 159 || t == 189; }

// A number outside the loop table gives 0 instead of an out-of-range read, so callers can pass an
// entry's operand unchecked.
int state(int loop) { return doSlot(loop) ? DO(PRB, loop) : 0; }

// M is vectorised and paired with the current loop (current loop first).
bool pairedVector(int current, int M) {
    if (state(M) != PRB_OPTIMIZED) return false;
    for (int k = 1; k <= LPM.count && k <= LOOPPAIR_MAX; ++k)
        if (LPM.LATER[k] == current && LPM.PARTNER[k] == M) return true;
    return false;
}

// Decides two things: in OLVRMT, whether an array temporary may shrink to a scalar, and in OLVEXP,
// whether a temporary left unreplaced still counts as array-valued.
bool orderHoldsVectorised(int order) {
    for (int k = 1; k <= orderLength(order); ++k)
        if (state(cfLoopAt(order, k)) == PRB_OPTIMIZED) return true;
    return false;
}

bool isComplex(int type) { return type == TCMPLX || type == TDBLCX; }

// State that OLVECT keeps for the loop in hand. copyStart is the entry fail() puts back into
// VCW.MARK, and the two first numbers are the table counts plus one at entry, so temporaries from
// there up were made during this loop's rewriting. innerLoop is raised by OLTMIN to stop OLVRMT
// from turning array temporaries into scalars.
struct Words {
    int copyStart = 0;
    int firstArray = 0, firstScalar = 0;
    bool innerLoop = false;
};
Words OW;

// The work buffer's reference levels beside VXW: per level its subscript
// counter or NO_REFERENCE.
std::vector<int> levelKind;

// A reference level remembers in name the buffer position of its array token, the last one
// written, and the first subscript starts right behind it. For a plain parenthesis the caller has
// already stored the parenthesis, so its contents also start at RT + 1.
void openLevel(bool reference) {
    vexOpenLevel();
    VXW.cls[VXW.depth] = 1;
    VXW.nargs[VXW.depth] = 1;
    VXW.name[VXW.depth] = reference ? RPNBUF.RT : 0;
    VXW.start[VXW.depth][1] = RPNBUF.RT + 1;
    levelKind.push_back(reference ? 1 : NO_REFERENCE);
}

// Closes a reference level: the reference rebuilt from its name; its class.
int closeReference() {
    // A result of 3 from closeVectorReference is final. Otherwise the subscript spans go to ARRCNS
    // and the buffer is cut back to the array name's position, so that one token stands for the
    // whole reference and the subscript tokens are dropped.
    const int lv = VXW.depth;
    if (closeVectorReference(lv) == 3) return 3;
    ElementRef ref;
    const int at0 = VXW.name[lv];
    ref.array = RPNBUF.RPP[at0];
    ref.nsub = std::clamp(VXW.nargs[lv], 1, ARTB_DIMS);
    for (int d = 1; d <= ref.nsub; ++d) ref.subs[d] = workSpan(VXW.start[lv][d], VXW.start[lv][d + 1]);
    ref.store = VXW.wholeLeft;
    ref.enclosing = lv >= 2 ? VXW.cls[lv - 1] : 1;
    ARRCNS(ref);
    RPNBUF.RT = at0;
    RPNBUF.RPN[at0] = ref.tok;
    RPNBUF.RPP[at0] = ref.pnt;
    // The class never falls below 1, so the caller can merge it with max.
    return std::max(ref.status, 1);
}

void giveUpLoop() { RUN.GIVEUP = true; }

// Failure: the vector blocks of the range and the outer loops are marked.
void fail(int L, bool marks) {
    if (marks) {
        const int stop = xilSlot(VCW.COPYND) ? XIL.NXT[VCW.COPYND] : 0;
        // The guard bounds the walk by the table size, so a chain that loops back on itself still
        // ends; the other entry and loop walks are bounded the same way.
        for (int e = VCW.MARK, guard = 0; xilSlot(e) && e != stop && guard <= XILT_MAX; e = XIL.NXT[e], ++guard)
            if (XIL.OPR[e] == XBGNVB && doSlot(XIL.P1[e])) DO(PRB, XIL.P1[e]) = PRB_NOTCHOSEN;
        for (int o = DO(POU, L), guard = 0; doSlot(o) && guard <= DOTB_MAX; o = DO(POU, o), ++guard)
            DO(PRB, o) = PRB_NOTCHOSEN;
    }
    RUN.GIVEUP = true;
    // This must follow the walk above, which starts from VCW.MARK, and OLVECT may have moved that
    // to the loop's own vector block.
    VCW.MARK = OW.copyStart;
    ORDT.NESTPASS = false;
}

constexpr int UNIT_STRIDE = 1;     // SOTB string 1: the constant 1

// The loops folded into L by collapsing, L itself not counted; -1 when
// one of them or L does not fit its dimension exactly.
int foldedLoops(int L) {
    // Each collapsed loop is traced outward through POU until L is met. With L = 2 and exactly
    // fitting collapsed loops 3 and 4 inside it, the result is 2, and the caller works on three
    // dimensions.
    int count = 0;
    for (int l = 1; l <= DOTB.count && l <= DOTB_MAX; ++l) {
        if (DO(PRB, l) != PRB_COLLAPSED || !BITTST(DO(DOBITS, l), DOBITS_COLLAPSED)) continue;
        bool inside = false;
        for (int o = DO(POU, l), g = 0; doSlot(o) && g <= DOTB_MAX && !inside; o = DO(POU, o), ++g) inside = o == L;
        if (!inside) continue;
        if (!BITTST(DO(DOBIT5, l), DOBIT5_EXACT_FIT)) return -1;
        ++count;
    }
    // L's own fit matters only once something was folded into it; without folded loops the result
    // is 0 whatever L's flag says.
    if (count > 0 && !BITTST(DO(DOBIT5, L), DOBIT5_EXACT_FIT)) return -1;
    return count;
}

// Folding rewrites only the subscripts held in ARTB. A range is therefore refused when an
// expression holds something with its own shape or index value, such as an array temporary, a loop
// index, a reduction or a trip count, since that would not follow the change.
bool holdsUnsafeForFold(int first, int stop) {
    for (int e = first, g = 0; xilSlot(e) && e != stop && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XSTRIP || op == XCALL || op == XPACK || op == XUNPCK) return true;
        if (op != XASSGN && op != XVASGN && op != XWHERE && op != XTHEN) continue;
        // An assignment is checked on both sides, a WHERE or IF only in its mask. An operand may
        // be negative, hence the absolute value below, and 0 means there is none.
        for (const int id : {XIL.P1[e], op == XASSGN || op == XVASGN ? XIL.P2[e] : 0}) {
            if (id == 0) continue;
            const CfString t = exprTokens(std::abs(id));
            for (int k = 1; k <= t.n(); ++k) {
                const int tk = t.tok[k], pt = t.pnt[k];
                if ((tk == NTEMP && pt < 0) || (tk == NIDENT && pt == 1) || isLoopIndexToken(tk) || isReductionOp(tk) ||
                    tk == TK_LOOPMARK || tk == NTRIPS || tk == NARRCN)
                    return true;
            }
        }
    }
    return false;
}

// A loop that collapsed c dimensions runs one index over the elements of
// those dimensions taken together, which no section of the array can
// name. Where every folded dimension is run through whole, from its
// declared lower bound, each of them is written as a whole dimension and
// the reference keeps its rank. Anything else is refused.
bool wholeFoldedReferences(int L) {
    const int folded = foldedLoops(L);
    if (folded == 0) return true;
    if (folded < 0) return false;
    // L itself adds one dimension: two folded loops give c = 3, so the first three subscripts of
    // each reference are rewritten.
    const int c = folded + 1;
    if (holdsUnsafeForFold(VCW.COPYST, xilSlot(VCW.COPYND) ? XIL.NXT[VCW.COPYND] : 0)) return false;
    int wholeString = 0;
    {
        int n = 1;
        // Token strings count from 1, so slot 0 is filler and n = 1 covers only TK_WHOLE.
        int tok[4] = {0, TK_WHOLE, NEOL, 0}, pnt[4] = {};
        wholeString = SOTADD(n, tok, pnt);
        if (wholeString < 1) return false;
    }
    // The first pass only checks and the second only writes, so a refusal at a late entry leaves
    // no reference half changed. Entries with VD 0 are passed over in both.
    for (int e = 1; e <= ARTB.count && e <= ARTB_MAX; ++e) {
        if (ARTB.VD[e] == 0) continue;
        const int array = ARTB.PT[e];
        // The running dimension must be the first, with the constant stride 1, and the reference
        // needs at least c subscripts; otherwise the first c dimensions cannot stand for the
        // folded loops.
        if (ARTB.VD[e] != 1 || ARTB.ST[e] != UNIT_STRIDE || ARTB.NS[e] < c || array < 1 || array > SYM_MAX) return false;
        const int base = SYM.Ptkd[array];
        if (base < 1) return false;
        for (int d = 1; d <= c; ++d) {
            const int dim = base + d;
            if (dim > ADTAB_MAX) return false;
            const TokenCopy lo = sotbCopy(ARTB.SS[d][e]);
            // Result 4 is the one accepted as a match between the declared lower bound and the
            // subscript's start; any other result, or an empty start, refuses the whole loop.
            if (lo.n < 1 || SFDLCMPR(ADTAB.PSTRT[dim], lo.n, lo.tok.data(), lo.pnt.data()) != 4) return false;
        }
    }
    for (int e = 1; e <= ARTB.count && e <= ARTB_MAX; ++e) {
        if (ARTB.VD[e] == 0) continue;
        for (int d = 1; d <= c; ++d) ARTB.SS[d][e] = wholeString;
        // With VD at 0 the entry no longer names a running dimension, since its first c subscripts
        // are now whole dimensions.
        ARTB.VD[e] = 0;
    }
    return true;
}

void openSubBlockAfter(int entry, int loop) {
    // VSPLIT is given only the entry, so the loop is handed over through DOCUR. The old value must
    // come back, because the rest of the walk expects DOCUR to be L.
    const int saved = DOTB.DOCUR;
    DOTB.DOCUR = loop;
    VSPLIT(entry);
    DOTB.DOCUR = saved;
}

void insertEndSubBlock(int after, int loop, int cd) {
    int made = 0;
    XILINS(after, XENDSB, loop, 0, 0, cd, made);
}

}  // namespace

// Gives the replacement of temporary t for the current loop, or 0 when t stays as it is or the
// table has no room. A positive number is a scalar temporary and a negative one an array
// temporary, in the argument and in the result.
int OLVRMT(int t) {
    Trace trace{"OLVRMT"};
    if (t > 0) {
        if (t > TMPSCL_MAX || TMPTAB.SNAME1[t] != 0) return 0;
        // The replacement is remembered in SMAP, and for arrays in MAP, so that later uses of the
        // same temporary get the same one until OLVECT clears the map at a vector block.
        if (TMPTAB.SMAP[t] <= 0) {
            const int fresh = TMPENT(1, TMPTAB.TYP[t], 0);
            if (fresh < 1) return 0;
            TMPTAB.SMAP[t] = fresh;
        }
        return TMPTAB.SMAP[t];
    }
    const int a = -t;
    if (a < 1 || a > TMPARR_MAX) return 0;
    if (TMPTAB.MAP[a] != 0) return TMPTAB.MAP[a];
    const int L = DOTB.DOCUR;
    const int order = TMPTAB.ORDER[a];
    // The temporary varies with L, so it stays an array. Its new order starts from CFENOR(L) and
    // takes in only the other loops that are vectorised: with loops 2, 5 and 7, L = 2 and only 5
    // vectorised, 5 is added and 7 drops out.
    if (CFIPOS(order, L) > 0) {
        const int fresh = TMPENT(3, TMPTAB.TYPE[a], TMPTAB.POINT[a]);
        if (fresh < 1) return 0;
        TMPTAB.SIZE[fresh] = TMPTAB.SIZE[a];
        TMPTAB.EXTT[fresh] = TMPTAB.EXTT[a];
        int o = CFENOR(L);
        for (int k = 1; k <= orderLength(order); ++k) {
            const int l = cfLoopAt(order, k);
            if (l != L && state(l) == PRB_OPTIMIZED) CFORAW(o, l);
        }
        TMPTAB.ORDER[fresh] = o;
        TMPTAB.MAP[a] = -fresh;
        return -fresh;
    }
    // No loop of the order is vectorised, so one scalar per iteration is enough. Within an already
    // vectorised inner loop this is not done.
    if (!OW.innerLoop && order >= 1 && order <= ORDT_MAX && !orderHoldsVectorised(order)) {
        const int fresh = TMPENT(1, TMPTAB.TYPE[a], 0);
        if (fresh < 1) return 0;
        TMPTAB.MAP[a] = fresh;
        return fresh;
    }
    return 0;
}

// Rebuilds string id for the current loop and reports its class: 1 scalar, 2 a value that follows
// the loop index, 3 array-valued. The id changes only when the new string differs. Kind 1 marks
// the left side of an assignment.
void OLVEXP(int& id, int kind, int& cls) {
    Trace trace{"OLVEXP"};
    VCW.FAILED = false;
    RUN.GIVEUP = false;
    cls = 1;
    if (id < 1) return;
    const int L = DOTB.DOCUR;
    const CfString in = exprTokens(id);
    bool has190 = false;
    // The whole string is scanned beforehand, because TK_REDEND makes the loop marks ahead of it
    // stay as well.
    for (int k = 1; k <= in.n(); ++k) has190 = has190 || in.tok[k] == TK_REDEND;
    RPNBUF.RT = 0;
    VXW.depth = 0;
    VXW.wholeLeft = kind == 1;
    VXW.leftSide = kind == 1;
    levelKind.clear();
    openLevel(false);
    // Level 1 is the expression itself. The depth tests below keep a comma or closing parenthesis
    // at this level from being treated as part of a reference.
    levelKind.back() = 0;
    bool request = false, overCurrent = false, keptFirst = false;
    auto put = [&](int t, int p) {
        if (!rpnAppend(t, p)) {
            MESOUT(MSG_T, 38, "OLVEXP", -1);
            RUN.GIVEUP = true;
        }
    };
    for (int k = 1; k <= in.n() && !RUN.GIVEUP; ++k) {
        const int t = in.tok[k], p = in.pnt[k];
        // An alias for the class of the level open when the token arrives; closing a level passes
        // its class outward.
        int& c = VXW.cls[VXW.depth];
        if (isLoopIndexToken(t)) {
            if (p == L || pairedVector(L, p)) {
                put(NIDENT, 1);
                c = t == TK_LOOPIDX2 ? 3 : std::max(c, 2);
            } else {
                // The index of a loop that is neither current nor paired is a fixed value here, so
                // the class stays unchanged.
                put(TK_LOOPIDX3, p);
            }
        } else if (t == NTEMP) {
            const int r = OLVRMT(p);
            if (r != 0) {
                put(NTEMP, r);
                if (r < 0) c = 3;
            } else {
                if (p < 0 && -p <= TMPARR_MAX && orderHoldsVectorised(TMPTAB.ORDER[-p])) c = 3;
                put(t, p);
            }
        } else if (t == NLPRN) {
            // A parenthesis right after an identifier opens a subscript list. It is not stored,
            // since closeReference rebuilds the reference from the spans alone.
            const bool reference = RPNBUF.RT >= 1 && RPNBUF.RPN[RPNBUF.RT] == NIDENT;
            if (VXW.depth >= VEX_LEVELS) {
                MESOUT(MSG_T, 38, "OLVEXP", -1);
                RUN.GIVEUP = true;
                break;
            }
            if (!reference) put(t, p);
            openLevel(reference);
        } else if (t == NCOMMA && levelKind.back() != NO_REFERENCE && VXW.depth > 1) {
            if (VXW.nargs[VXW.depth] >= VEX_ARGS) {
                MESOUT(MSG_T, 38, "OLVEXP", -1);
                RUN.GIVEUP = true;
                break;
            }
            // The comma only marks where the next subscript begins. With the array name at
            // position 4 and a first subscript of one token, start holds 5, and the comma raises
            // nargs to 2 and sets the next start to 6.
            ++VXW.nargs[VXW.depth];
            VXW.start[VXW.depth][VXW.nargs[VXW.depth]] = RPNBUF.RT + 1;
        } else if (t == NRPRN && VXW.depth > 1) {
            const bool reference = levelKind.back() != NO_REFERENCE;
            int inner = VXW.cls[VXW.depth];
            if (reference) {
                inner = closeReference();
                // A subscript that follows the loop index selects a run of elements, so the
                // reference as a whole is array-valued.
                if (inner == 2) inner = 3;
            } else {
                put(t, p);
            }
            --VXW.depth;
            levelKind.pop_back();
            // A plain parenthesis passes its class on; a value is never taken
            // for scalar because it stood in parentheses.
            VXW.cls[VXW.depth] = std::max(VXW.cls[VXW.depth], inner);
        } else if (t == TK_LOOPMARK) {
            if (has190) {
                put(t, p);
            } else if (p == L) {
                overCurrent = true;
                // A reduction over the current loop leaves one value, so the level falls back to
                // scalar.
                c = 1;
                if (request) put(t, p);
            } else {
                bool keep = request;
                // A mark for another loop survives only after a request, or when the token before
                // it or one of the two after it requests a reduction.
                for (int j : {k - 1, k + 1, k + 2})
                    if (j >= 1 && j <= in.n() && requestsReduction(in.tok[j])) keep = true;
                if (keep) put(t, p);
            }
        } else if (isReductionOp(t)) {
            if (overCurrent && !keptFirst) {
                keptFirst = true;
                overCurrent = false;
                const int rt = RPNBUF.RT;
                // A sum over the product of two operands becomes one dot operation: V1 V2 * SUM
                // turns into V1 V2 DOT by overwriting the times token. Complex operands keep the
                // sum, as Fortran's DOT_PRODUCT would conjugate its first argument.
                const bool product = t == NRSUM && rt >= 3 && RPNBUF.RPN[rt] == NTIMES && RPNBUF.RPN[rt - 1] == NVECC &&
                                     (RPNBUF.RPN[rt - 2] == NVECC || RPNBUF.RPN[rt - 2] == NRPRN);
                bool complexOperand = false;
                if (product) {
                    complexOperand = isComplex(GETTYP(NVECC, RPNBUF.RPP[rt - 1])) ||
                                     (RPNBUF.RPN[rt - 2] == NVECC && isComplex(GETTYP(NVECC, RPNBUF.RPP[rt - 2])));
                }
                if (product && !complexOperand)
                    RPNBUF.RPN[rt] = NRDOT;
                else
                    put(t, p);
            } else if (t == NRDOT) {
                // Without a pending mark for the current loop this dot is not reduced here, so it
                // goes back to an elementwise product.
                put(NTIMES, 0);
            } else if (requestsReduction(t)) {
                request = true;
                put(t, p);
            } else if (request) {
                put(t, p);
            }
        } else {
            put(t, p);
        }
    }
    if (RUN.GIVEUP) return;
    if (VXW.depth != 1) {
        MESOUT(MSG_T, 41, "OLVEXP", -1);
        return;
    }
    if (request) {
        int n = RPNBUF.RT;
        REPLRM(XIL.XILCUR, n, RPNBUF.RPN, RPNBUF.RPP, -3, RPN_MAX);
        if (RUN.GIVEUP) return;
        RPNBUF.RT = n;
    }
    cls = VXW.cls[1];
    // A reduction as the last token yields a scalar, whatever its operands were.
    if (RPNBUF.RT >= 1 && isReductionOp(RPNBUF.RPN[RPNBUF.RT])) cls = 1;
    bool same = RPNBUF.RT == in.n();
    for (int k = 1; k <= in.n() && same; ++k) same = RPNBUF.RPN[k] == in.tok[k] && RPNBUF.RPP[k] == in.pnt[k];
    if (same) return;
    const int fresh = EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    if (fresh < 1) {
        RUN.GIVEUP = true;
        return;
    }
    id = fresh;
}

// The reduced rewrite for statements inside an inner loop that is already vectorised: only
// temporaries and the index of the current loop change, and no class is worked out.
void OLTMEX(int& id) {
    Trace trace{"OLTMEX"};
    if (id < 1) return;
    const int L = DOTB.DOCUR;
    CfString s = exprTokens(id);
    CfString out;
    bool changed = false;
    for (int k = 1; k <= s.n(); ++k) {
        const int t = s.tok[k], p = s.pnt[k];
        if (t == NTEMP) {
            const int r = OLVRMT(p);
            out.add(NTEMP, r != 0 ? r : p);
            changed = changed || (r != 0 && r != p);
        } else if (isLoopIndexToken(t) && p == L) {
            int tok = 0, value = 0;
            // The index becomes REFIDX's token less one, in postfix order: when that token's value
            // is 4, the expression yields 3.
            REFIDX(L, tok, value);
            out.add(tok, value);
            out.add(NCONST, CT_INT_ONE);
            out.add(NMINUS, 0);
            changed = true;
        } else {
            out.add(t, p);
        }
    }
    if (!changed) return;
    // The buffers hold at least EXPCLN_MAX tokens whatever the string's length, since EXPCLN works
    // in place on them. A longer string is added uncleaned.
    std::vector<int> tok(static_cast<std::size_t>(std::max(out.n(), EXPCLN_MAX)) + 2, 0), pnt(tok.size(), 0);
    for (int k = 1; k <= out.n(); ++k) {
        tok[static_cast<std::size_t>(k)] = out.tok[static_cast<std::size_t>(k)];
        pnt[static_cast<std::size_t>(k)] = out.pnt[static_cast<std::size_t>(k)];
    }
    int n = out.n();
    if (n <= EXPCLN_MAX) EXPCLN(tok.data(), pnt.data(), n, EXPCLN_KEEP_LONGER);
    const int fresh = EXPADD(n, tok.data(), pnt.data());
    if (fresh < 1) {
        RUN.GIVEUP = true;
        return;
    }
    id = fresh;
}

// Rewrites the entries of the inner loop that starts at entry and returns its XENDTR in next. When
// that end is not found or the rewriting gives up, next stays 0, which OLVECT treats as failure.
void OLTMIN(int& entry, int& next) {
    Trace trace{"OLTMIN"};
    const int M = XIL.P1[entry];
    next = 0;
    const bool saved = OW.innerLoop;
    OW.innerLoop = true;
    for (int e = XIL.NXT[entry], guard = 0; xilSlot(e) && guard <= XILT_MAX && !RUN.GIVEUP; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XENDTR && XIL.P1[e] == M) {
            next = e;
            break;
        }
        int p1 = XIL.P1[e], p2 = XIL.P2[e];
        if (op == XVASGN || op == XASSGN) {
            OLTMEX(p2);
            OLTMEX(p1);
        } else if (op == XWHERE || op == XTHEN) {
            OLTMEX(p1);
        } else if (op == XCALL && p2 > 0) {
            OLTMEX(p2);
        } else if (op == XBGNSB && p1 < 0) {
            const int r = OLVRMT(p1);
            if (r != 0) p1 = r;
        } else if (op == XSTRIP) {
            const int r1 = OLVRMT(p1), r2 = OLVRMT(p2);
            if (r1 != 0) p1 = r1;
            if (r2 != 0) p2 = r2;
        } else {
            continue;
        }
        XIL.P1[e] = p1;
        XIL.P2[e] = p2;
    }
    OW.innerLoop = saved;
}

void OLVECT(int L, int& resume) {
    Trace trace{"OLVECT"};
    if (!doSlot(L)) return giveUpLoop();
    DOTB.DOCUR = L;
    ARTB.count = 0;
    VCW.MARK = OW.copyStart = DO(XST, L);
    VCW.COPYST = DO(XST, L);
    VCW.VBEND = VCW.COPYND = DO(XED, L);
    ORDT.NESTPASS = true;
    RUN.GIVEUP = false;
    RPLW.SCALAR = false;
    OW.firstArray = VCW.FIRSTAT = TMPTAB.acount + 1;
    OW.firstScalar = VCW.FIRSTST = TMPTAB.scount + 1;
    OW.innerLoop = false;
    RPLW.SBCNT = 0;
    resume = xilSlot(VCW.COPYST) ? XIL.NXT[VCW.COPYST] : 0;
    {
        const TokenCopy vl = sotbCopy(DO(VL, L));
        VCW.VLEN = std::min(vl.n, VLIST_MAX);
        for (int k = 1; k <= VCW.VLEN; ++k) {
            VCW.VTOK[k] = vl.tok[static_cast<std::size_t>(k)];
            VCW.VPNT[k] = vl.pnt[static_cast<std::size_t>(k)];
        }
    }
    std::vector<int> levels;  // 3 a WHERE level, 1 an IF level
    bool ended = false;
    // The loop header does not advance e. Each path that continues early must set it, and after a
    // deletion it takes next, which was read before the entry went.
    for (int e = resume, guard = 0; xilSlot(e) && guard <= XILT_MAX; ++guard) {
        if (RUN.GIVEUP) break;
        int opr = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, next = 0;
        XILGET(e, opr, p1, p2, p3, cd, next);
        // The mark is set before the entry is handled, so the XBGNSB that switches scalar mode on
        // does not carry it, while the XENDSB that switches it off does.
        if (RPLW.SCALAR)
            BITSET(XIL.BITS1[e], BITS1_SCALAR_MODE);
        else
            BITCLR(XIL.BITS1[e], BITS1_SCALAR_MODE);
        bool write = true;
        int cls1 = 0, cls2 = 0;
        switch (opr) {
        case XASSGN:
            if (BITTST(XIL.BITS2[e], BITS2_KERNEL)) {
                write = false;
                break;
            }
            OLVEXP(p2, 2, cls2);
            if (RUN.GIVEUP) return fail(L, false);
            OLVEXP(p1, 1, cls1);
            if (RUN.GIVEUP) return fail(L, false);
            if (cls1 == 3 || cls2 == 3 || BITTST(XIL.BITS1[e], BITS1_ARRAY_ASSIGN)) opr = XVASGN;
            if (!levels.empty() && levels.back() == 3 && cls1 != 3) {
                const CfString l = exprTokens(p1);
                // Under a WHERE the assigned item must have the mask's shape, so an array
                // temporary standing alone on the left takes L into its order.
                if (l.n() == 1 && l.tok[1] == NTEMP && l.pnt[1] < 0 && -l.pnt[1] <= TMPARR_MAX)
                    CFORAW(TMPTAB.ORDER[-l.pnt[1]], L);
            }
            break;
        case XTHEN: {
            OLVEXP(p1, 2, cls1);
            if (RUN.GIVEUP) return fail(L, false);
            if (p3 != 0) {
                OLVEXP(p3, 2, cls2);
                if (RUN.GIVEUP) return fail(L, false);
            }
            if (static_cast<int>(levels.size()) >= OLVECT_IF_LEVELS) return fail(L, true);
            // Only an array-valued mask outside scalar mode becomes a WHERE. The kind is pushed so
            // that the matching ELSE and ENDIF get the same form.
            const bool where = cls1 == 3 && !RPLW.SCALAR;
            levels.push_back(where ? 3 : 1);
            if (where) {
                opr = XWHERE;
                const int before = XIL.LST[e];
                if (xilSlot(before) && XIL.OPR[before] == XENDWH) {
                    int open = 0;
                    for (int b = XIL.LST[before], g = 0; xilSlot(b) && g <= XILT_MAX; b = XIL.LST[b], ++g)
                        if (XIL.OPR[b] == XWHERE) {
                            open = b;
                            break;
                        }
                    // Two neighbouring WHERE blocks with the same mask string merge: the earlier
                    // XENDWH and this XWHERE are deleted. The level pushed above stays, so this
                    // block's ENDIF closes the merged one.
                    if (open != 0 && XIL.P1[open] == p1) {
                        XILDEL(before);
                        XILDEL(e);
                        e = next;
                        continue;
                    }
                }
            }
            break;
        }
        case XELSE:
            if (p3 != 0) {
                OLVEXP(p3, 2, cls1);
                if (RUN.GIVEUP) return fail(L, false);
            }
            if (!levels.empty() && levels.back() == 3) opr = XOTHRW;
            break;
        case XENDIF:
            if (levels.empty()) break;
            if (levels.back() == 3) opr = XENDWH;
            levels.pop_back();
            break;
        case XCALL:
            if (p2 > 0) {
                OLVEXP(p2, 2, cls1);
                if (RUN.GIVEUP) return fail(L, false);
            }
            break;
        case XBGNTR:
            if (p1 != L && (state(p1) == PRB_OPTIMIZED || state(p1) == PRB_COLLAPSED)) {
                // The sub-block opens before the inner loop. The walk then resumes at the loop's
                // XENDTR, where the case below closes the sub-block for a vectorised loop.
                openSubBlockAfter(XIL.LST[e], L);
                int inner = e, close = 0;
                OLTMIN(inner, close);
                if (RUN.GIVEUP || close == 0) return fail(L, true);
                write = false;
                e = close;
                continue;
            }
            write = false;
            break;
        case XENDTR:
            if (p1 == L && p2 != 1) {
                ended = true;
                write = false;
                break;
            }
            if (p2 != 1 && p1 > 0 && state(p1) == PRB_OPTIMIZED) insertEndSubBlock(e, L, cd);
            write = false;
            break;
        case XBGNVB:
            if (doSlot(p1) && BITTST(DO(DOBIT5, p1), DOBIT5_VARTRIP) && p1 != L) {
                OLVEXP(p2, 2, cls1);
                if (RUN.GIVEUP) return fail(L, false);
                const CfString v = exprTokens(p2);
                int n = v.n();
                std::vector<int> tok(v.tok.begin(), v.tok.end()), pnt(v.pnt.begin(), v.pnt.end());
                tok.resize(tok.size() + 2);
                pnt.resize(pnt.size() + 2);
                if (n >= 1) DO(VL, p1) = SOTADD(n, tok.data(), pnt.data());
            }
            if (p1 == L) {
                VCW.MARK = e;
                // P3 packs the block's range of array temporaries as first * 65536 + last: 196615
                // means 3 to 7. Their old replacements are cleared so that this loop makes its
                // own.
                const int first = p3 / 65536, last = p3 % 65536;
                for (int t = std::max(first, 1); t <= last && t <= TMPARR_MAX; ++t) TMPTAB.MAP[t] = 0;
            } else {
                if (RPLW.SBCNT >= REPL_SUBBLOCKS) return fail(L, true);
                ++RPLW.SBCNT;
                RPLW.SBLOOP[RPLW.SBCNT] = p1;
                if (doSlot(p1))
                    for (int t = std::max(DO(DO_TSF, p1), 1); t <= DO(DO_TSL, p1) && t <= TMPSCL_MAX; ++t)
                        TMPTAB.SMAP[t] = 0;
                // An already vectorised inner loop is passed over as a whole at its XBGNTR, so
                // meeting its block here means the entries are inconsistent.
                if (state(p1) == PRB_OPTIMIZED) {
                    MESOUT(MSG_T, 41, "OLVECT", -1);
                    return fail(L, true);
                }
                // The entry is written before the split, which changes the chain behind it; write
                // is then turned off so it is not stored twice.
                p3 = 0;
                XILMOD(e, opr, p1, p2, p3, cd);
                openSubBlockAfter(e, p1);
                write = false;
                // The walk goes on after the sub-block just opened, which
                // stays with the one closed before the block's end.
                if (const int opened = XIL.NXT[e]; xilSlot(opened) && XIL.OPR[opened] == XBGNSB && XIL.P2[opened] == p1) {
                    e = XIL.NXT[opened];
                    continue;
                }
            }
            break;
        case XENDVB:
            if (RPLW.SBCNT > 0) --RPLW.SBCNT;
            if (p1 == L) {
                VCW.VBEND = e;
            } else {
                int made = 0;
                XILBEF(e, XENDSB, p1, 0, 0, cd, made);
            }
            write = false;
            break;
        case XBGNSB:
            if (p2 == L) {
                RPLW.SCALAR = true;
            } else if (doSlot(p2) && !BITTST(DO(DOBIT5, p2), DOBIT5_KEEP_SUBBLOCKS)) {
                XILDEL(e);
                e = next;
                continue;
            }
            write = false;
            break;
        case XENDSB:
            if (p1 == L) {
                RPLW.SCALAR = false;
            } else if (doSlot(p1) && !BITTST(DO(DOBIT5, p1), DOBIT5_KEEP_SUBBLOCKS)) {
                XILDEL(e);
                e = next;
                continue;
            }
            write = false;
            break;
        default: write = false; break;
        }
        if (RUN.GIVEUP) return fail(L, true);
        if (write) XILMOD(e, opr, p1, p2, p3, cd);
        if (ended) {
            VCW.COPYND = resume = e;
            break;
        }
        e = xilSlot(e) ? XIL.NXT[e] : 0;
    }
    if (!ended || RUN.GIVEUP) return fail(L, !RUN.GIVEUP || !ended);
    {
        // The length is read again so that VCCGEN works with what the loop table holds after the
        // walk.
        const TokenCopy vl = sotbCopy(DO(VL, L));
        VCW.VLEN = std::min(vl.n, VLIST_MAX);
        for (int k = 1; k <= VCW.VLEN; ++k) {
            VCW.VTOK[k] = vl.tok[static_cast<std::size_t>(k)];
            VCW.VPNT[k] = vl.pnt[static_cast<std::size_t>(k)];
        }
    }
    // A new temporary tied to one that has been replaced must point to the replacement. With a tie
    // to 5 and MAP[5] = -12, bits 22-31 change from 5 to 12; the sign is dropped because the field
    // holds only the number.
    for (int t = OW.firstArray; t <= TMPTAB.acount && t <= TMPARR_MAX; ++t) {
        const int tied = (TMPTAB.STOR[t] >> TIE_SHIFT) & 0x3ff;
        if (TMPTAB.MAP[t] == 0 && tied >= 1 && tied <= TMPARR_MAX && TMPTAB.MAP[tied] != 0) {
            TMPTAB.STOR[t] &= ~(0x3ff << TIE_SHIFT);
            TMPTAB.STOR[t] |= (std::abs(TMPTAB.MAP[tied]) & 0x3ff) << TIE_SHIFT;
        }
    }
    int status = 0;
    VCCGEN(status);
    if (RUN.GIVEUP) return fail(L, true);
    // The references become sections where the output is Fortran 90 from
    // Fortran 77; elsewhere the section writers have no array form and the
    // nest driver puts the nest back.
    if (fortran90Output()) {
        // The fold changes subscripts in ARTB, so it has to come before REPLAC turns the
        // references into sections.
        if (!wholeFoldedReferences(L)) return fail(L, true);
        REPLAC();
        if (RUN.GIVEUP) return fail(L, true);
    }
    if (BITTST(DO(DOBITS, L), DOBITS_NO_CSE)) RCLEAN(VCW.MARK, VCW.VBEND);
    if (RUN.GIVEUP) return fail(L, true);
    // MARK is still the loop's start when the walk met no vector block of its own, hence the
    // opcode test. The range uses the packing that the XBGNVB case takes apart.
    if (xilSlot(VCW.MARK) && XIL.OPR[VCW.MARK] == XBGNVB)
        XIL.P3[VCW.MARK] = OW.firstArray * 65536 + TMPTAB.acount;
    // When an enclosing loop is handled later, its walk reads this scalar range at the block's
    // XBGNVB and clears those replacements.
    DO(DO_TSF, L) = OW.firstScalar;
    DO(DO_TSL, L) = TMPTAB.scount;
    ALTCOD(L);
    resume = VCW.COPYND;
    ORDT.NESTPASS = false;
}

}  // namespace zolt
