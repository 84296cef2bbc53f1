/*
 * Finishes the scalars of the loop under translation: those promoted to array temporaries get a
 * last value after the loop or are folded into their uses, and those still carried become
 * reductions, packs, waits, wrap-around groups or peeled assignments. The routines edit the XIL
 * chain between LRANGE.BEFORE and LRANGE.END and keep the definition and use lists in step with
 * it. A problem that cannot be undone is reported by setting RUN.GIVEUP, which callers test after
 * a call. Marking must come before folding, because DSFOLD passes over temporaries marked for a
 * last value or against folding.
 */
#include "loops/scalxfrm.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/artb.h"
#include "core/bits.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/dumpform.h"
#include "core/dumps.h"
#include "core/exptab.h"
#include "core/looprange.h"
#include "core/loopwords.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/typexp.h"
#include "flow/flowquery.h"
#include "flow/guard.h"
#include "flow/guardmin.h"
#include "loops/depstr.h"
#include "loops/depverd.h"
#include "loops/mvsafe.h"
#include "loops/joinlist.h"
#include "core/repltk.h"
#include "loops/condlink.h"
#include "core/upcalls.h"
#include "loops/peelblock.h"
#include "loops/scaldep.h"
#include "loops/subdep.h"
#include "core/vecwords.h"

namespace zolt {

// GUARDRT in here decides whether DSPROP goes on when every definition is conditional, and whether
// DSPRPF may ask DSPRPG for one guard over several branches.
ScalarXfrmWords SXW;

void resetScalarXfrmWords() { SXW = ScalarXfrmWords{}; }

namespace {

constexpr int MSG_FEEDBACK = 19;
constexpr int MSG_INTERNAL = 41;
constexpr int MSG_FOLDED = 53;
constexpr int MSG_NO_LASTVAL = 59;
constexpr int MSG_USE_NOLSTVAL = 60;
constexpr int MSG_OTHER_COND = 61;
constexpr int MSG_LASTVAL_NOTE = 83;
constexpr int FOLD_SEQUENCE_MAX = 211;
// A definition with more uses than this stays. With two or more uses the right side must also be a
// single token, so folding never makes an operation run more often than before.
constexpr int FOLD_USES_MAX = 6;
// A right side of more than 6 tokens goes only into statements with one rewritable expression,
// which are conditions, and only up to 12 tokens in sum: 7 tokens fit a condition of 5 but not one
// of 6.
constexpr int FOLD_LONG = 6;
constexpr int FOLD_SUM_MAX = 12;
// DSPRPG gives the loop up when a ninth condition would be open at once.
constexpr int GUARD_NEST_MAX = 8;

// Token positions run from 1 to n(). Operators follow their operands, so X + 1 is stored as X, 1,
// NPLUS and the last token is the outermost operator; DSCARY relies on that.
struct Toks : ExprTokens {
    Toks() = default;
    explicit Toks(ExprTokens s) : ExprTokens(std::move(s)) {}
    int t(int k) const { return tok[static_cast<std::size_t>(k)]; }
    int p(int k) const { return pnt[static_cast<std::size_t>(k)]; }
    // Stored as an expression; its id.
    int store() const { return EXPADD(n(), tok.data(), pnt.data()); }
};

Toks tokensOf(int id) { return Toks(exprTokens(id)); }

// The symbol an expression of one NIDENT token names, read in place; 0 for
// any other expression.
int singleSymbol(int id) {
    int start = 0, len = 0;
    if (id >= 1) EXPGET(id, start, len);
    return len == 1 && EXPTAB.TOK[start] == NIDENT ? EXPTAB.PNT[start] : 0;
}

// Yields 0 for an empty link as well as for a link whose statement is no valid entry, so callers
// need only one test.
int stmtOf(int link) { return ddlSlot(link) && xilSlot(DDL.POINT[link]) ? DDL.POINT[link] : 0; }

// Copies the links out, so that a caller may change the list while it goes through the copy. The
// size test ends the walk even if the list runs in a circle.
std::vector<int> linksOf(int head) {
    std::vector<int> out;
    for (int l = head; ddlSlot(l) && out.size() <= DDL_MAX; l = DDL.NEXT[l]) out.push_back(l);
    return out;
}

// An invalid statement gives 0, the same answer as a statement under no condition. Where the
// difference matters, test the result of stmtOf first.
int cdOf(int s) { return xilSlot(s) ? XIL.CD[s] : 0; }

int loop() { return DOTB.DOCUR; }
bool loopOk() { return doSlot(loop()); }

void markLoop(int col, int bit) {
    if (loopOk()) BITSET(DO(col, loop()), bit);
}

bool tempOk(int x) { return x >= 1 && x <= TMPTAB.acount && x <= TMPARR_MAX; }

// The symbol a message names: the scalar, the array of an element, the
// symbol a temporary stands for.
int nameOf(int kind, int v) {
    if (kind == NIDENT) return v;
    if ((kind == NARRCN || kind == NVECC) && v >= 1 && v <= ARTB.count && v <= ARTB_MAX) return ARTB.PT[v];
    if (kind == NTEMP && tempOk(v)) return TMPTAB.POINT[v];
    return 0;
}

// The one-token expression of the variable.
int varExpr(int kind, int v) {
    // An array temporary is named by a negative pointer: temporary 7 becomes (NTEMP, -7). A
    // positive pointer names a scalar temporary, the form DSPRPG uses for a guard without vector
    // operands.
    Toks s;
    s.add(kind, kind == NTEMP ? -v : v);
    return s.store();
}

// The temporary's element of the last iteration.
int lastValueForm(int x) {
    Toks s;
    s.add(NTEMP, -x);
    if (VCW.WHLNST) s.add(TK_LOOPNUM, loop());
    s.add(TK_LASTVAL, 0);
    return s.store();
}

// The value of the variable is dead after the loop.
bool deadAfter(int kind, int v) {
    // When the loop end or its block is unknown the answer is false, so the value counts as still
    // needed and its last value is kept.
    if (!xilSlot(LRANGE.END)) return false;
    const int b = blockOfSeq(SEQ(LRANGE.END));
    if (b < 1) return false;
    return GFDED2(kind == NIDENT ? 1 : 4, v, -b);
}

// Assigns the last value of temporary x to the variable before the
// after-loop point; false when there is no such point.
bool insertLastValue(int kind, int v, int x) {
    // XILBEF must hand back a valid entry other than the point itself; anything else counts as not
    // inserted. The new assignment gets BITS1_LASTVAL to tell it from the assignments of the
    // program.
    const int at = VCW.AFTER;
    if (!xilSlot(at)) return false;
    int n = 0;
    XILBEF(at, XASSGN, varExpr(kind, v), lastValueForm(x), 0, 0, n);
    if (!xilSlot(n) || n == at) return false;
    BITSET(XIL.BITS1[n], BITS1_LASTVAL);
    return true;
}

// The bit on the temporary keeps DSFOLD away from it. Folding would delete the definitions that
// fill the element the last value is read from.
void markLastValue(int x) {
    if (tempOk(x)) BITSET(TMPTAB.REFW[x], REFW_LASTVAL);
    markLoop(DOBIT4, DOBIT4_LASTVAL);
}

void lastValueMessages(int kind, int v, int at, int type) {
    messageAt(at, type, MSG_NO_LASTVAL, " ", nameOf(kind, v));
    messageAt(at, type, MSG_USE_NOLSTVAL, " ", 0);
}

// An element's promotion undone: the element stands again where its
// temporary stood.
void unpromote(int a, int x) {
    // Both lists are rewritten, since definitions and uses alike name the temporary by now. Type 0
    // then makes DSFOLD skip the temporary.
    ARTB.KD[a] = AK_BOTH;
    for (const int head : {ARTB.LH[a], ARTB.RH[a]}) DDRETK(head, NTEMP, -x, NARRCN, a);
    if (tempOk(x)) TMPTAB.TYPE[x] = 0;
}

// A condition string of one or two tokens from the branch's temporary;
// its operand in c and length in n; false otherwise.
bool conditionOperand(int branch, int& cond, int& c, int& n) {
    // c is the pointer of the first token, and DSPRPC reads its sign: 1 or more is taken as
    // loop-invariant, while the negative pointer of an array temporary means a condition that
    // varies with the iteration.
    cond = WHRTMP(branch);
    const Toks t = tokensOf(cond);
    if (cond < 1 || t.n() < 1 || t.n() > 2) return false;
    c = t.p(1);
    n = t.n();
    return true;
}

bool isWhereOp(int op) { return op == XWHERE || op == XOTHRW; }

// The statements of a chain walk from after first to before last.
template <class F>
void between(int first, int last, F&& f) {
    // f returns false to stop the walk. NXT is read only after f has returned, so statements that
    // f inserts behind e are visited too. To include a statement, callers pass the entry after it
    // as last, as foldOne does with the last use.
    for (int e = xilSlot(first) ? XIL.NXT[first] : 0, g = 0; xilSlot(e) && e != last && g <= XILT_MAX;
         e = XIL.NXT[e], ++g)
        if (!f(e)) return;
}

}  // namespace

// ---------------------------------------------------------------------------
// Promoted scalars.

void DSPROP(int kind, int v, int defs, int uses, int x) {
    // Settles how the value of a promoted variable leaves the loop. If some definition runs in
    // every iteration, or both arms of one IF define it, the temporary's last element is copied
    // after the loop. If all definitions are conditional, each group under one branch gets its own
    // guarded copy through DSPRPC. Nothing is copied when last values are off, or when the value
    // is dead and DEADNOLAST is set.
    Trace trace{"DSPROP"};
    const std::vector<int> dl = linksOf(defs);
    const int firstDef = dl.empty() ? 0 : stmtOf(dl.front());
    // The link being worked on when something fails. fail compares it with the first link to learn
    // whether an earlier definition has already been dealt with.
    int failedAt = dl.empty() ? 0 : dl.front();
    // An array element that fails at its first definition only loses its promotion, and the loop
    // goes on. A scalar, or an element that fails later, when guarded copies may already stand
    // after the loop, gives the whole loop up.
    auto fail = [&] {
        if (kind == NARRCN && failedAt == (dl.empty() ? 0 : dl.front())) {
            unpromote(v, x);
            return;
        }
        RUN.GIVEUP = true;
        lastValueMessages(kind, v, firstDef, MSG_T);
    };
    int unconditional = 0;
    for (const int l : dl) unconditional += cdOf(stmtOf(l)) == 0 ? 1 : 0;
    bool lastValueAtEnd = true;
    bool walk = false;
    if (!dl.empty() && unconditional == 0) {
        // The CD of an ELSE or ELSEWHERE is the THEN or WHERE it belongs to, so b2 must lead back
        // to b1. b1 itself must stand under no condition, or an iteration could skip both arms and
        // leave the element unset. The first use must be unconditional too.
        const int b1 = cdOf(stmtOf(dl.front()));
        const int b2 = dl.size() == 2 ? cdOf(stmtOf(dl[1])) : 0;
        const int u0 = stmtOf(uses);
        if (dl.size() == 2 && xilSlot(b1) && (XIL.OPR[b1] == XTHEN || XIL.OPR[b1] == XWHERE) && XIL.CD[b1] == 0 &&
            xilSlot(b2) && (XIL.OPR[b2] == XELSE || XIL.OPR[b2] == XOTHRW) && XIL.CD[b2] == b1 &&
            (u0 == 0 || cdOf(u0) == 0)) {
            // THEN and ELSE both define it: always defined.
        } else {
            if (!OPT.LSTVAL) return;
            if (OPT.DEADNOLAST && deadAfter(kind, v)) return;
            if (!SXW.GUARDRT) return fail();
            lastValueAtEnd = false;
            walk = true;
        }
    }
    if (walk) {
        for (std::size_t k = 0; k < dl.size(); ++k) {
            const int d = dl[k];
            const int s = stmtOf(d);
            const int b = cdOf(s);
            if (b == 0) {
                lastValueAtEnd = true;
                break;
            }
            // Of several definitions in a row under one branch only the last is handled, since its
            // value is the one left when the branch ends.
            const int nd = k + 1 < dl.size() ? dl[k + 1] : 0;
            if (nd != 0 && cdOf(stmtOf(nd)) == b) continue;
            // Uses are checked up to the next branch's definition. A use in that defining
            // statement itself has a SEQ equal to limit and still reads the present value, so only
            // a larger SEQ ends the scan.
            const int limit = nd != 0 ? SEQ(stmtOf(nd)) : 0;
            for (int u = DDFAFT(uses, d); ddlSlot(u); u = DDL.NEXT[u]) {
                const int us = stmtOf(u);
                if (us == 0 || (limit != 0 && SEQ(us) > limit)) break;
                // A use must stand in the defining branch or nested within it. Elsewhere it could
                // run in an iteration that never set the element; the routine then reports this
                // and stops without giving the loop up.
                if (cdOf(us) != b && IFEQBR(cdOf(us), b) == 0) {
                    messageAt(firstDef, MSG_T, MSG_OTHER_COND, " ", kind == NIDENT ? v : 0);
                    return;
                }
            }
            if (!OPT.LSTVAL) continue;
            markLastValue(x);
            failedAt = d;
            if (XIL.OPR[b] == XTHEN && isWhereOp(XIL.OPR[cdOf(b)])) return fail();
            const Toks c = tokensOf(XIL.P1[b]);
            if (VCEXOT(depFromTokens(c.tok.data(), c.pnt.data(), c.n())) == -1) return fail();
            int cond = 0, operand = 0, n = 0;
            if (!conditionOperand(b, cond, operand, n)) return fail();
            int result = 0;
            DSPRPC(kind, v, cond, operand, x, n, defs, uses, d, result);
            if (RUN.GIVEUP) return;
        }
        if (!lastValueAtEnd) return;
    }
    if (!OPT.LSTVAL) return;
    if (OPT.DEADNOLAST && deadAfter(kind, v)) {
        if (kind == NARRCN && tempOk(x) && v >= 1 && v <= ARTB.count)
            TMPTAB.POINT[x] = GETNID(-SYM.Ty[ARTB.PT[v]]);
        return;
    }
    // With two or more definitions 0 matches no first link, so a failure of the final copy gives
    // the loop up instead of undoing an element's promotion.
    failedAt = dl.size() == 1 ? dl.front() : 0;
    if (OPT.OPTLEVEL < 3) return fail();
    markLastValue(x);
    if (!insertLastValue(kind, v, x)) fail();
}

// Places the last value of the promoted scalar in table entry i. One definition outside any
// condition is enough for a plain copy, and so is an entry with DSF_FLOW_ROUTE but without
// DSF_CONDITIONAL. Otherwise the copy is guarded, either by the condition of the first
// definition's branch or, when definitions stand in different branches and GUARDRT is on, by the
// joint guard from DSPRPG.
void DSPRPF(int i) {
    Trace trace{"DSPRPF"};
    if (i < 1 || i > DSTB.NUMB) return;
    const int s = DSTB.BASE[i];
    if (s < 1 || s > SYM_MAX) return;
    const int x = SYM.Ptkd[s];
    const std::vector<int> dl = linksOf(DSTB.LHS[i]);
    const int d0 = dl.empty() ? 0 : dl.front();
    const int b = cdOf(stmtOf(d0));
    bool unconditional = b == 0 || (BITTST(DSTB.FLG[i], DSF_FLOW_ROUTE) && !BITTST(DSTB.FLG[i], DSF_CONDITIONAL));
    for (std::size_t k = 1; k < dl.size() && !unconditional; ++k) unconditional = cdOf(stmtOf(dl[k])) == 0;
    if (!OPT.LSTVAL) return;
    if (OPT.DEADNOLAST && deadAfter(NIDENT, s)) return;
    if (!unconditional) {
        // The last value exists only under the definitions' condition.
        int cond = 0, operand = 0, n = 0;
        if (SXW.GUARDRT) {
            for (std::size_t k = 1; k < dl.size(); ++k) {
                const int sk = stmtOf(dl[k]);
                // A definition in the first one's branch, or one that GFDMN9 accepts, needs no
                // joint guard. The first definition that passes neither test makes DSPRPG build a
                // guard over all of them.
                if (cdOf(sk) == b || GFDMN9(SEQ(stmtOf(d0)), SEQ(sk), SEQ(LRANGE.END))) continue;
                const int g = DSPRPG(NTEMP, -x);
                if (g == 0) break;
                // The guard is one token, hence the length 1 below. A guard in a scalar temporary
                // has a positive pointer and can be tested after the loop; a vector guard has a
                // negative one, and DSPRPC gives up on it.
                const Toks t = tokensOf(g);
                int result = 0;
                DSPRPC(NIDENT, s, g, t.p(1), x, 1, DSTB.LHS[i], DSTB.RHS[i], d0, result);
                return;
            }
        }
        if (!conditionOperand(b, cond, operand, n)) {
            RUN.GIVEUP = true;
            lastValueMessages(NIDENT, s, stmtOf(d0), MSG_T);
            return;
        }
        int result = 0;
        DSPRPC(NIDENT, s, cond, operand, x, n, DSTB.LHS[i], DSTB.RHS[i], d0, result);
        return;
    }
    if (OPT.FLOWNOTES && xilSlot(LRANGE.END)) messageAt(LRANGE.END, MSG_N, MSG_LASTVAL_NOTE, " ", s);
    markLastValue(x);
    if (!insertLastValue(NIDENT, s, x)) {
        RUN.GIVEUP = true;
        lastValueMessages(NIDENT, s, stmtOf(d0), MSG_T);
    }
}

// Puts IF (condition) v = last element, ENDIF in front of the after-loop point. Each XILBEF
// inserts directly before the same point, so the three statements end up in the order of the
// calls. result is 0 on every path, so success or failure shows only in RUN.GIVEUP.
void DSPRPC(int kind, int v, int condition, int c, int x, int n, int, int, int defLink, int& result) {
    Trace trace{"DSPRPC"};
    result = 0;
    if (OPT.OPTLEVEL < 3) {
        RUN.GIVEUP = true;
        return;
    }
    const int at = VCW.AFTER;
    if (c >= 1) {
        // A loop-invariant condition: true in the last iteration when ever.
        if (!xilSlot(at)) {
            RUN.GIVEUP = true;
            return;
        }
        int n1 = 0;
        XILBEF(at, XTHEN, condition, 0, 0, 0, n1);
        if (!insertLastValue(kind, v, x)) {
            RUN.GIVEUP = true;
            return;
        }
        XILBEF(at, XENDIF, 0, 0, 0, 0, n1);
        return;
    }
    // A condition that varies with the iteration: the last iteration that
    // ran the definition is not known here.
    (void)n;
    RUN.GIVEUP = true;
    lastValueMessages(kind, v, stmtOf(defLink), MSG_T);
}

// Builds a logical value that tells whether the variable was defined in an iteration: an OR with
// one term for each definition, each term the AND of the conditions open around it. The value is
// stored in a new temporary, and the expression naming it is returned, 0 when none was made. WHERE
// (a) v = ... ELSEWHERE v = ... gives the terms a and not a.
int DSPRPG(int kind, int v) {
    Trace trace{"DSPRPG"};
    RGINIT();
    const int first = LRANGE.BEFORE, last = LRANGE.END;
    // Only vector assignments whose left side starts with this very token count, so the variable
    // must already have been replaced by its temporary.
    auto defines = [&](int e) {
        if (XIL.OPR[e] != XVASGN) return false;
        const Toks t = tokensOf(XIL.P1[e]);
        return t.n() >= 1 && t.t(1) == kind && t.p(1) == v;
    };
    int def = 0;
    between(first, last, [&](int e) {
        if (defines(e)) def = e;
        return def == 0;
    });
    auto internal = [&] {
        MESOUT(MSG_T, MSG_INTERNAL, "DSPRPG", -1);
        return 0;
    };
    if (def == 0) return internal();
    // Climbs to the outermost branch around the first definition. Starting at the definition
    // itself would miss the conditions already open there, and its term would be too weak.
    int top = def;
    for (int g = 0; xilSlot(XIL.CD[top]) && g <= XILT_MAX; ++g) top = XIL.CD[top];
    // Conditions on a stack; each definition adds the term of the stack.
    std::vector<int> stack;
    int e = top;
    for (int g = 0; xilSlot(e) && e != last && g <= XILT_MAX && !RUN.GIVEUP; e = XIL.NXT[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XWHERE || op == XTHEN) {
            const int cond = op == XWHERE ? WHRTMP(e) : XIL.P1[e];
            if (stack.size() >= GUARD_NEST_MAX || cond < 1) {
                RUN.GIVEUP = true;
                break;
            }
            if (GRD.NCOND + 1 > RG_CONDS) {
                MESOUT(MSG_T, 45, "ADCD", -1);
                break;
            }
            ++GRD.NCOND;
            GRD.CPTR[GRD.NCOND] = cond;
            GRD.COWNER[GRD.NCOND] = -1;
            stack.push_back(GRD.NCOND);
        } else if ((op == XOTHRW || op == XELSE) && !stack.empty()) {
            // The sign holds the sense of a condition: after the ELSE of condition 3 the stack top
            // is -3. Leaving the branch pops it whatever its sign.
            stack.back() = -stack.back();
        } else if ((op == XENDWH || op == XENDIF) && !stack.empty()) {
            stack.pop_back();
        } else if (defines(e)) {
            int t = 0;
            RGVNTM(t);
            if (t == 0) break;
            int tru = 0;
            // With a stack of 1, -2 the term requires condition 1 true and condition 2 false, and
            // tru, the count of conditions required true, is 1.
            for (const int c : stack) {
                RGVSET(c < 0 ? -c : c, t, c > 0 ? 1 : 0);
                tru += c > 0 ? 1 : 0;
            }
            GRD.LINK[t] = withNtru(GRD.LINK[t], tru);
            int src = 0;
            RGVNEX(src);
            if (src == 0) break;
            GRD.START[src] = t;
            GRD.NTERMS[src] = 1;
            RGDORX(GRD.CUREXP, src);
        }
    }
    int answer = 0;
    if (!RUN.GIVEUP && GRD.NTERMS[GRD.CUREXP] > 0) {
        RGNORM(GRD.CUREXP);
        if (!RUN.GIVEUP) RGQM();
        int length = 0;
        if (!RUN.GIVEUP && GRD.NCOND > 0) {
            RGMKEX(length);
            const int g = EXPADD(length, RPNBUF.RPN, RPNBUF.RPP);
            const int cond = RGCVEX(g);
            int endvb = 0;
            // Walks back from the loop end to the nearest ENDVB. The guard is computed just before
            // it, still inside the vector block, where conditions held as vectors can be read.
            for (int x = last, k = 0; xilSlot(x) && k <= XILT_MAX; x = XIL.LST[x], ++k)
                if (XIL.OPR[x] == XENDVB) {
                    endvb = x;
                    break;
                }
            if (endvb == 0) return internal();
            const Toks ct = tokensOf(cond);
            // A guard with a vector operand differs from element to element and needs an array
            // temporary and a vector assignment; any other guard fits a scalar temporary.
            const bool vector = GFACHK(ct.n(), ct.tok.data(), ct.pnt.data()) == 3;
            const int temp = TMPENT(vector ? TMP_ARRAY_CLASS : 1, TLOGIC, 0);
            if (temp == 0) return 0;
            Toks target;
            target.add(NTEMP, vector ? -temp : temp);
            const int tid = target.store();
            int n = 0;
            XILBEF(endvb, vector ? XVASGN : XASSGN, tid, cond, 0, 0, n);
            // The new statement reads the variables of the condition and so must appear on their
            // use lists. Old statement 0 means that no link is taken off.
            DDRELK(cond, 0, n, 2);
            answer = tid;
        }
    }
    if (RUN.GIVEUP) messageAt(def, MSG_T, MSG_NO_LASTVAL, " ", nameOf(kind, v));
    return RUN.GIVEUP ? 0 : answer;
}

// ---------------------------------------------------------------------------
// Folding.

namespace {

// The name is not taken by the program for something of its own.
bool intrinsicStill(std::string_view name) {
    const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
    return s < 1 || SYM.Kd[s] == 0 || symBit(1, s, BS1INTRN);
}

// The conversion the assignment performs from type `from` to the target's
// type `to`: 0 none needed, -1 a pair not folded.
int conversion(int to, int from) {
    // An integer assigned to a real gives NREAL as long as REAL still names the intrinsic, and
    // NFLOAT when the program uses that name for something else. A pair not listed gives -1 and
    // the definition stays, because a use would otherwise see a value of the wrong type.
    if (to == from) return 0;
    if (to == TREAL && from == TINT) return intrinsicStill("REAL") ? NREAL : NFLOAT;
    if (to == TREAL && from == TDBLPR) return intrinsicStill("REAL") ? NREAL : NSNGL;
    if (to == TDBLPR && (from == TREAL || from == TINT)) return NDBLE;
    if (to == TINT && from == TREAL) return intrinsicStill("INT") ? NINTF : NIFIX;
    if (to == TINT && from == TDBLPR) return intrinsicStill("INT") ? NINTF : NIDINT;
    return -1;
}

struct FoldElement {
    int link, stmt;
    bool def;
};

// Drops the statement's links and deletes it.
void dropDefinition(int d) {
    // The lists are cleared first, since DDRELK finds the variables through P1 and P2 of the
    // statement that XILDEL then deletes.
    DDRELK(XIL.P1[d], d, 0, 1);
    DDRELK(XIL.P2[d], d, 0, 2);
    XILDEL(d);
}

// Expressions of a statement that folding rewrites.
std::vector<int*> foldFields(int e) {
    // The result points into XIL itself, so storing through it changes the statement. Other
    // operations give an empty list, and a use in such a statement makes foldOne refuse.
    switch (XIL.OPR[e]) {
    case XASSGN: case XVASGN: return {&XIL.P1[e], &XIL.P2[e]};
    case XTHEN: case XWHERE: return {&XIL.P1[e]};
    default: return {};
    }
}

bool usesTemp(int id, int x) {
    const Toks t = tokensOf(id);
    for (int k = 1; k <= t.n(); ++k)
        if (t.t(k) == NTEMP && t.p(k) == -x) return true;
    return false;
}

// Folds definition d of the temporary x into the uses; false when it is kept.
// uses: the statements of the uses; links: the number of uses (one for
// every occurrence).
bool foldOne(int s, int x, int d, const std::vector<int>& uses, int links) {
    // All tests and all new expressions come before the first change to XIL, so a refusal leaves
    // the loop as it was. A use under another condition than d is accepted only if GFDMN9 confirms
    // d for the way from the loop start to that use.
    const int cd = cdOf(d);
    for (const int u : uses)
        if (cdOf(u) != cd && !GFDMN9(SEQ(LRANGE.BEFORE), SEQ(d), SEQ(u))) return false;
    const Toks rhs = tokensOf(XIL.P2[d]);
    if (rhs.n() < 1) return false;
    const int conv = conversion(SYM.Ty[s], TYPEXP(rhs.n(), rhs.tok.data(), rhs.pnt.data()));
    if (conv < 0) return false;
    // Occurrences count here, not statements: T * T has two uses in one statement, and so is
    // folded only if the right side is a single token.
    const int nuses = links;
    if (nuses > FOLD_USES_MAX || (nuses > 1 && rhs.n() >= 2)) return false;
    if (rhs.n() > FOLD_LONG)
        for (const int u : uses) {
            const std::vector<int*> f = foldFields(u);
            const int len = f.size() == 1 ? tokensOf(*f[0]).n() : 0;
            if (f.size() != 1 || len + rhs.n() > FOLD_SUM_MAX) return false;
        }
    const int lastUse = uses.back();
    // Looks at the statements after d up to and including the last use. A block that begins there
    // refuses at once, and one that ends there leaves open below 0, so d and all its uses must lie
    // in the same vector block.
    int open = 0;
    bool ok = true;
    between(d, XIL.NXT[lastUse], [&](int e) {
        if (XIL.OPR[e] == XBGNVB) ok = false;
        if (XIL.OPR[e] == XENDVB) --open;
        return ok;
    });
    if (!ok || open != 0) return false;
    // MVSAFE takes the end of the move from MVW.FWD. The words belong to other work as well, so
    // they are saved and put back right after the call.
    const MoveWords savedMove = MVW;
    MVW.FWD = lastUse;
    const int safe = MVSAFE(d, MV_EXPRESSION, 4, rhs.n(), rhs.tok.data(), rhs.pnt.data());
    MVW = savedMove;
    if (safe == 0) return false;
    // Each use of the temporary becomes the right-hand side, in its own
    // parentheses and with the assignment's conversion.
    Toks with;
    // For T = A + B the replacement is A, B, NPLUS, TK_KEEPPAREN. Put into C * T it gives C, A, B,
    // NPLUS, TK_KEEPPAREN, then the multiplication, so the sum stays grouped as the value T had. A
    // conversion token comes last and applies to the whole.
    for (int k = 1; k <= rhs.n(); ++k) with.add(rhs.t(k), rhs.p(k));
    if (rhs.n() >= 2) with.add(TK_KEEPPAREN, 0);
    if (conv > 0) with.add(conv, 0);
    // Every rewritten expression is made first: a refusal changes nothing.
    struct Change {
        int e;
        int* field;
        int id;
    };
    std::vector<Change> changes;
    bool made = true;
    between(d, XIL.NXT[lastUse], [&](int e) {
        for (int* field : foldFields(e)) {
            if (!usesTemp(*field, x)) continue;
            // A P1 of one token is left alone even in a condition. An IF that tests just the
            // temporary therefore gets no change, and the check on the uses below then refuses the
            // fold.
            const Toks old = tokensOf(*field);
            // The temporary as the target is defined there, not used.
            if (field == &XIL.P1[e] && old.n() == 1) continue;
            Toks fresh;
            for (int k = 1; k <= old.n(); ++k) {
                if (old.t(k) == NTEMP && old.p(k) == -x) {
                    for (int j = 1; j <= with.n(); ++j) fresh.add(with.t(j), with.p(j));
                } else {
                    fresh.add(old.t(k), old.p(k));
                }
            }
            const int id = fresh.store();
            made = made && id >= 1;
            changes.push_back({e, field, id});
        }
        return made && !RUN.GIVEUP;
    });
    if (!made || RUN.GIVEUP) return false;
    // A use in a statement the rewriting does not reach keeps the temporary.
    for (const int u : uses)
        if (std::none_of(changes.begin(), changes.end(), [u](const Change& c) { return c.e == u; })) return false;
    // The rewritten statement now reads the variables of the right side. DDRELK moves their use
    // links from d to it; without this, later passes would not see that the statement depends on
    // them.
    for (const Change& c : changes) {
        *c.field = c.id;
        XILMOD(c.e, XIL.OPR[c.e], XIL.P1[c.e], XIL.P2[c.e], XIL.P3[c.e], XIL.CD[c.e]);
        DDRELK(XIL.P2[d], d, c.e, 2);
    }
    if (OPT.FLOWNOTES) messageAt(d, MSG_N, MSG_FOLDED, " ", s);
    dropDefinition(d);
    return true;
}

}  // namespace

// Removes promoted temporaries by putting each definition's right side in place of its uses.
// Definitions and uses are merged into one sequence, which splits into groups of a definition and
// the uses up to the next one, and foldOne takes each group by itself. The table entry is marked
// dropped and the temporary cleared only if no definition had to be kept.
void DSFOLD() {
    Trace trace{"DSFOLD"};
    const int L = loop();
    if (VCW.WHLNST && doSlot(L) && DO(NST, L) > 1) return;
    for (int i = 1; i <= DSTB.NUMB && !RUN.GIVEUP; ++i) {
        const int s = DSTB.BASE[i];
        if (s < 1 || s > SYM_MAX || SYM.Kd[s] != KPRPSC) continue;
        const int x = SYM.Ptkd[s];
        if (!tempOk(x) || TMPTAB.TYPE[x] == 0 || TMPTAB.POINT[x] == 0 || BITTST(TMPTAB.REFW[x], REFW_NOFOLD) ||
            BITTST(TMPTAB.REFW[x], REFW_LASTVAL) || TMPTAB.EXTT[x] != 0)
            continue;
        // Definitions and uses in the order of their links.
        std::vector<FoldElement> seqn;
        const std::vector<int> dl = linksOf(DSTB.LHS[i]), ul = linksOf(DSTB.RHS[i]);
        std::size_t a = 0, b = 0;
        while (a < dl.size() || b < ul.size()) {
            // Link numbers ascend along a list, so comparing them merges the two in order:
            // definitions 3 and 8 with uses 5 and 9 give 3, 5, 8, 9. That makes two groups, 3 with
            // 5 and 8 with 9.
            const bool def = b >= ul.size() || (a < dl.size() && dl[a] < ul[b]);
            const int l = def ? dl[a++] : ul[b++];
            seqn.push_back({l, stmtOf(l), def});
        }
        // A sequence that starts with a use reads a value from before the first definition, which
        // no right side in this iteration could replace.
        if (seqn.empty() || static_cast<int>(seqn.size()) > FOLD_SEQUENCE_MAX || !seqn.front().def) continue;
        bool usable = true;
        // A use in a CALL rules the temporary out, and so do definitions under different
        // conditions, since the latest definition in the sequence need not be the one that ran.
        for (const FoldElement& el : seqn) {
            if (el.stmt == 0) usable = false;
            else if (!el.def && XIL.OPR[el.stmt] == XCALL) usable = false;
            else if (el.def && cdOf(el.stmt) != cdOf(seqn.front().stmt)) usable = false;
        }
        if (!usable) continue;
        bool kept = false;
        for (std::size_t k = 0; k < seqn.size() && !RUN.GIVEUP; ++k) {
            if (!seqn[k].def) continue;
            const int d = seqn[k].stmt;
            if (XIL.OPR[d] != XASSGN && XIL.OPR[d] != XVASGN) {
                MESOUT(MSG_T, MSG_INTERNAL, "DSFOLD", -1);
                return;
            }
            std::vector<int> uses;
            std::size_t j = k + 1;
            int links = 0;
            // uses holds each statement once in a row, while links counts every occurrence;
            // foldOne needs both.
            for (; j < seqn.size() && !seqn[j].def; ++j, ++links)
                if (uses.empty() || uses.back() != seqn[j].stmt) uses.push_back(seqn[j].stmt);
            if (uses.empty()) {
                // A definition without uses is deleted only if no ENDVB follows it before the loop
                // end, and if it is the last one or the next definition is unconditional.
                bool block = false;
                between(d, LRANGE.END, [&](int e) {
                    block = XIL.OPR[e] == XENDVB;
                    return !block;
                });
                if (!block && (j >= seqn.size() || cdOf(seqn[j].stmt) == 0))
                    dropDefinition(d);
                else
                    kept = true;
                continue;
            }
            if (!foldOne(s, x, d, uses, links)) kept = true;
        }
        if (kept || RUN.GIVEUP) continue;
        BITSET(DSTB.FLG[i], DSF_DROPPED);
        TMPTAB.MAP[x] = TMPTAB.POINT[x] = TMPTAB.TYPE[x] = 0;
    }
}

// Gives a trial fusion up when a scalar's value would cross from one joined body into another.
// With T = A(I) in the first loop and B(I) = T in the second, the separate loops store the T of
// the final pass everywhere, while the fused loop would store the T of the same pass.
void DSFUSE() {
    Trace trace{"DSFUSE"};
    // The SEQ where each later body starts.
    std::vector<int> starts;
    const int joined = joinedLoopCount();
    for (int k = 2; k <= joined; ++k) {
        const int start = joinedBodyStart(k);
        if (!xilSlot(start)) {
            starts.clear();
            break;
        }
        starts.push_back(SEQ(start));
    }
    // Without the joined bodies nothing shows the fusion safe.
    if (starts.empty()) {
        RUN.GIVEUP = true;
        return;
    }
    auto startBetween = [&](int low, int high) {
        return std::any_of(starts.begin(), starts.end(), [&](int b) { return low < b && b < high; });
    };
    for (int i = 1; i <= DSTB.NUMB && !RUN.GIVEUP; ++i) {
        const std::vector<int> dl = linksOf(DSTB.LHS[i]), ul = linksOf(DSTB.RHS[i]);
        if (dl.empty() || ul.empty()) continue;
        const int firstDef = SEQ(stmtOf(dl.front()));
        for (const int u : ul) {
            const int us = stmtOf(u);
            if (us == 0) continue;
            const int su = SEQ(us);
            // The use comes before any definition. If a later body starts between them, the first
            // loop read the value from before the loops in every pass, while the fused loop would
            // hand it the definition of the pass before.
            if (su < firstDef) {
                if (startBetween(su, firstDef)) RUN.GIVEUP = true;
                continue;
            }
            // The definitions that may reach the use: from the latest
            // unconditional one before it up to the use. One in an earlier
            // body would hand a value from that body's last pass.
            std::vector<int> before;
            for (const int d : dl)
                if (stmtOf(d) && SEQ(stmtOf(d)) < su) before.push_back(stmtOf(d));
            // Goes from the nearest definition backwards and stops at an unconditional one, which
            // hides all earlier values from the use.
            for (auto it = before.rbegin(); it != before.rend(); ++it) {
                if (startBetween(SEQ(*it), su)) {
                    RUN.GIVEUP = true;
                    break;
                }
                if (cdOf(*it) == 0) break;
            }
            if (RUN.GIVEUP) break;
        }
    }
}

// ---------------------------------------------------------------------------
// Carried scalars.

void DSCARY(int kind, int v, int defs, int uses) {
    // Treats one variable that carries a value from one iteration to the next. It tries a
    // reduction first, then the counter idiom of DSPACK, and only then encloses the statements
    // from the first to the last access between XAWAIT and XADVCE, so that iterations pass through
    // them in order. The first way that works ends the routine.
    Trace trace{"DSCARY"};
    if (!ddlSlot(defs) && !ddlSlot(uses)) return;
    const std::vector<int> dl = linksOf(defs), ul = linksOf(uses);
    const int d0 = stmtOf(defs), u0 = stmtOf(uses);
    const int L = loop();
    if (!dl.empty() && !ul.empty()) {
        if (d0 != u0) {
            if (dl.size() == 1 && ul.size() == 1 && d0 != 0 && u0 != 0) {
                int result = 1;
                UPCALL.IXMXMN(d0, u0, result);
                if (result == 0) {
                    markLoop(DOBIT4, DOBIT4_CARRIED_REDUCTION);
                    return;
                }
            }
        } else {
            bool ok = true;
            if (LPW.FUSTRY || OPT.OPTLEVEL < 3) {
                ok = dl.size() == 1 && ul.size() == 1;
            } else {
                // Each definition must pair with a use in the same statement, as in S = S + A(I).
                // A use anywhere else would see a partial result.
                ok = dl.size() == ul.size();
                for (std::size_t k = 0; ok && k < dl.size(); ++k) ok = stmtOf(dl[k]) == stmtOf(ul[k]);
            }
            // Every statement ends with the same operator (+ and - mix).
            int op = 0;
            for (std::size_t k = 0; ok && k < dl.size(); ++k) {
                // The last token of the right side, read in place.
                const int right = XIL.P2[stmtOf(dl[k])];
                int start = 0, len = 0;
                if (right >= 1) EXPGET(right, start, len);
                int last = len >= 1 ? EXPTAB.TOK[start + len - 1] : 0;
                // S = S + A and S = S - B may be mixed, since both only add to the total. S = S *
                // A next to S = S + B fails, because the operators differ.
                if (last == NMINUS) last = NPLUS;
                if (k == 0) op = last;
                ok = last != 0 && last == op;
            }
            if (ok && kind == NARRCN && OPT.DEPCHK) {
                // An array element can be reduced only if no other reference to the same array may
                // touch it. For every other entry at least one dimension must be shown apart by
                // DVCOMP, with result 1 or 3; entries with a different number of subscripts are
                // never shown apart.
                for (int a = 1; ok && a <= ARTB.count && a <= ARTB_MAX; ++a) {
                    if (a == v || ARTB.PT[a] != ARTB.PT[v]) continue;
                    // Some subscript must tell the two apart.
                    bool apart = false;
                    const int dims = std::min<int>(ARTB.NS[v], ARTB_DIMS);
                    for (int k = 1; !apart && k <= dims && ARTB.NS[a] == ARTB.NS[v]; ++k) {
                        if (ARTB.SS[k][a] == ARTB.SS[k][v]) continue;
                        int distance = 0;
                        const int r = DVCOMP(ARTB.SS[k][v], ARTB.SS[k][a], distance);
                        apart = r == 1 || r == 3;
                    }
                    ok = apart;
                }
            }
            if (ok) {
                bool taken = true;
                for (std::size_t k = 0; k < dl.size() && taken; ++k) {
                    taken = UPCALL.REDUCT(kind, v, stmtOf(dl[k]));
                }
                if (taken) {
                    for (std::size_t k = 0; k < dl.size(); ++k) markLoop(DOBIT4, DOBIT4_CARRIED_REDUCTION);
                    return;
                }
            }
        }
    }
    // A general carried variable.
    if (kind == NIDENT && v >= 1 && v <= SYM_MAX && baseType(SYM.Ty[v]) == TINT && dl.size() == 1 &&
        ul.size() > 1 && u0 == d0 && cdOf(d0) != 0) {
        // The variable is an integer with one conditional definition that also reads it and with
        // further uses, the shape DSPACK looks for. Status 4 means that the loop has been
        // rewritten and nothing is left to synchronise.
        int status = -1;
        DSPACK(v, defs, uses, status);
        if (status == 4) {
            LPW.NOFOLD = true;
            return;
        }
    }
    if (kind == NARRCN && !OPT.DEPCHK && doSlot(L) && DO(NST, L) > 1) return;
    // The ordered region starts at the earlier of the first definition and the first use, and z is
    // where it ends. z begins as the last definition and moves on only if uses follow it.
    int f = d0;
    if (f == 0 || (u0 != 0 && SEQ(u0) < SEQ(f))) f = u0;
    const int lastDef = dl.empty() ? 0 : dl.back();
    int z = stmtOf(lastDef);
    if (z == 0) z = f;
    int saved = 0;  // the save assignment after z
    // Uses after the last definition would stretch the region. Instead the value is copied into an
    // array temporary right behind that definition and the later uses read the copy, so the next
    // iteration need not wait for them. With the nest strategy, or with a use under another
    // condition, the region runs to the last use.
    const int after = lastDef != 0 ? DDFAFT(uses, lastDef) : 0;
    if (ddlSlot(after)) {
        const int lastUse = stmtOf(ul.back());
        if (VCW.WHLNST) {
            z = lastUse;
        } else {
            bool otherCond = false;
            if (cdOf(z) != 0)
                for (int u = after; ddlSlot(u) && !otherCond; u = DDL.NEXT[u]) otherCond = cdOf(stmtOf(u)) != cdOf(z);
            if (otherCond) {
                z = lastUse;
            } else {
                const int named = nameOf(kind, v);
                const int type = kind == NTEMP && tempOk(v) ? TMPTAB.TYPE[v] : named >= 1 ? SYM.Ty[named] : 0;
                const int t = TMPENT(TMP_ARRAY_CLASS, type, named);
                if (t == 0) return;
                // Folding the copy would bring the carried variable back into uses that now lie
                // outside the region.
                BITSET(TMPTAB.REFW[t], REFW_NOFOLD);
                Toks target;
                target.add(NTEMP, -t);
                int n = 0;
                XILINS(z, XVASGN, target.store(), varExpr(kind, v), 0, cdOf(z), n);
                saved = n;
                for (int u = after; ddlSlot(u) && !RUN.GIVEUP; u = DDL.NEXT[u])
                    if (stmtOf(u)) REPLTK(stmtOf(u), kind, kind == NTEMP ? -v : v, NTEMP, -t);
                if (RUN.GIVEUP) {
                    // No save: the region runs to the last use.
                    XILDEL(saved);
                    saved = 0;
                    z = lastUse;
                }
            }
        }
        markLoop(DOBIT3, DOBIT3_SAVED);
    }
    if (VCW.DEPTEST) {
        VCW.DEPFOUND = true;
        return;
    }
    LPW.DEPLN1 = xilSlot(f) ? LIN(f) : 0;
    LPW.DEPLN2 = xilSlot(z) ? LIN(z) : 0;
    MESOUT(MSG_D, MSG_FEEDBACK, " ", nameOf(kind, v));
    // XAWAIT and XADVCE carry the same number, which ties the two ends of this region together.
    const int count = ++VCW.SYNCNT;
    if (xilSlot(f)) {
        // Steps over any XBGNSB directly in front, so that the wait stands outside the block they
        // open. The loop before XADVCE does the same with XENDSB at the other end.
        int before = f;
        while (xilSlot(XIL.LST[before]) && XIL.OPR[XIL.LST[before]] == XBGNSB) before = XIL.LST[before];
        int n = 0;
        XILBEF(before, XAWAIT, count, varExpr(kind, v), 0, cdOf(f), n);
        if (VCW.WHLNST && doSlot(L) && DO(NST, L) >= 2) {
            // In an inner loop of the nest strategy the wait needs an XBGNVB somewhere before it
            // in the body. Without one the loop is marked PRB_DATADEP, and given up unless this is
            // a trial.
            bool block = false;
            for (int e = XIL.LST[n], g = 0; xilSlot(e) && e != LRANGE.BEFORE && g <= XILT_MAX && !block;
                 e = XIL.LST[e], ++g)
                block = XIL.OPR[e] == XBGNVB;
            if (!block) {
                DO(PRB, L) = PRB_DATADEP;
                if (!LPW.TRIAL1 && !LPW.TRIAL2) RUN.GIVEUP = true;
            }
        }
    }
    if (xilSlot(z)) {
        int at = saved != 0 ? saved : z;
        while (xilSlot(XIL.NXT[at]) && XIL.OPR[XIL.NXT[at]] == XENDSB) at = XIL.NXT[at];
        const int nx = XIL.NXT[at];
        int n = 0;
        XILINS(at, XADVCE, count, varExpr(kind, v), 0, xilSlot(nx) ? XIL.CD[nx] : 0, n);
    }
}

// ---------------------------------------------------------------------------
// Wrap-around scalars and peeling.

int VCSTOR(int expression) {
    // Answers 1 when the expression reads something that the loop itself sets: a temporary, an
    // array entry with definitions, or a scalar with definitions.
    const Toks t = tokensOf(expression);
    for (int k = 1; k <= t.n(); ++k) {
        const int tk = t.t(k), p = t.p(k);
        if (tk == NTEMP) return 1;
        if ((tk == NVECC || tk == NARRCN) && p >= 1 && p <= ARTB.count && p <= ARTB_MAX && ddlSlot(ARTB.LH[p]))
            return 1;
        if (tk == NIDENT && dsEntry(p) >= 1 && ddlSlot(DSTB.LHS[dsEntry(p)])) return 1;
    }
    return 0;
}

namespace {

constexpr int MSG_WRAP_NOTE = 64;
constexpr int WRAP_ASSIGN_MAX = 500;
constexpr int WRAP_LISTED_MAX = 9;
// One STOR word packs three values: the group from bit 22 up, the count in the 4 bits from 18, and
// the held symbol in the low 18 bits. Group 5, count 2, held 100 is 20971520 + 524288 + 100 =
// 21495908.
constexpr int GROUP_SHIFT = 22;
constexpr int COUNT_SHIFT = 18;
constexpr std::uint32_t COUNT_MASK = 0xf;
constexpr std::uint32_t HELD_MASK = 0x3ffff;

// Positions of the uses of a wrap-around pair.
enum WrapClass { WRAP_NONE = 0, WRAP_BEFORE = 1, WRAP_AFTER = 2, WRAP_EARLY = 3, WRAP_SELF = 4 };

// The unsigned cast matters from group 512 on, where the top bit is set and a signed shift would
// bring back a negative number.
int groupOf(int t) { return static_cast<int>(static_cast<std::uint32_t>(TMPTAB.STOR[t]) >> GROUP_SHIFT); }
int countOf(int t) { return static_cast<int>((static_cast<std::uint32_t>(TMPTAB.STOR[t]) >> COUNT_SHIFT) & COUNT_MASK); }
void setGroup(int t, int group, int count, int held) {
    TMPTAB.STOR[t] = static_cast<std::int32_t>((static_cast<std::uint32_t>(group) << GROUP_SHIFT) |
                                               ((static_cast<std::uint32_t>(count) & COUNT_MASK) << COUNT_SHIFT) |
                                               (static_cast<std::uint32_t>(held) & HELD_MASK));
}
void setHeld(int t, int held) { setGroup(t, groupOf(t), countOf(t), held); }

// Member joins the group of leader (which leads its own group when it has
// none): every temporary already in the group moves one element up.
void joinGroup(int leader, int member) {
    // The group number is the leader's own index, and the count tells how many passes back an
    // element lies from the newest member. When 4 joins leader 9, then 6 joins, the counts are 9:
    // 2, 4: 1, 6: 0.
    if (groupOf(leader) == 0) setGroup(leader, leader, 0, TMPTAB.STOR[leader] & static_cast<std::int32_t>(HELD_MASK));
    const int group = groupOf(leader);
    for (int t = 1; t <= TMPTAB.acount && t <= TMPARR_MAX; ++t)
        if (t != member && groupOf(t) == group) setGroup(t, group, countOf(t) + 1, TMPTAB.STOR[t] & static_cast<std::int32_t>(HELD_MASK));
    setGroup(member, group, 0, TMPTAB.STOR[member] & static_cast<std::int32_t>(HELD_MASK));
}

bool vectorOperand(int t) { return t == NVECC || isLoopIndexToken(t); }

// The symbol a one-token operand stands for: a scalar, or the scalar a
// promoted temporary stands for; 0 otherwise.
int scalarOf(int t, int p) {
    if (t == NIDENT) return p >= 1 && p <= SYM_MAX ? p : 0;
    if (t == NTEMP && p < 0 && tempOk(-p)) {
        // The symbol must point back to this temporary. A temporary that merely carries the
        // scalar's name, such as the copy DSCARY makes, is thus not taken for the scalar itself.
        const int s = TMPTAB.POINT[-p];
        if (s >= 1 && s <= SYM_MAX && SYM.Kd[s] == KPRPSC && SYM.Ptkd[s] == -p) return s;
    }
    return 0;
}

// The right-hand side may be wrapped: it reads a vector operand and
// neither a carried scalar nor an element stored in the loop.
// A definition moved to the top of the body must find there the values it
// read where it stood: its right side reads no array the loop stores (nor
// one sharing its storage), no scalar the loop assigns and no temporary.
bool readsOnlyUnstored(int stmt) {
    const Toks t = tokensOf(XIL.P2[stmt]);
    for (int k = 1; k <= t.n(); ++k) {
        const int tk = t.t(k), p = t.p(k);
        if (tk == NTEMP) return false;
        if (tk == NIDENT && dsEntry(p) >= 1 && ddlSlot(DSTB.LHS[dsEntry(p)])) return false;
        if ((tk != NVECC && tk != NARRCN) || p < 1 || p > ARTB.count || p > ARTB_MAX) continue;
        const int array = ARTB.PT[p];
        // Class 0 means no shared storage, so two arrays that both have 0 do not match each other
        // by class.
        const int cls = array >= 1 && array <= SYM_MAX ? SYM.Equv[array] : 0;
        for (int q = 1; q <= ARTB.count && q <= ARTB_MAX; ++q) {
            if (!ddlSlot(ARTB.LH[q])) continue;
            const int other = ARTB.PT[q];
            if (other == array || (cls != 0 && other >= 1 && other <= SYM_MAX && SYM.Equv[other] == cls))
                return false;
        }
    }
    return true;
}

bool wrappableRhs(int stmt, bool tempsCount) {
    // The right side must vary with the iteration, so at least one operand has to be a vector, a
    // loop index or a KCII scalar; with tempsCount an array temporary counts as well. A carried
    // scalar or an array element that the loop stores refuses at once.
    const Toks t = tokensOf(XIL.P2[stmt]);
    bool vector = false;
    for (int k = 1; k <= t.n(); ++k) {
        const int tk = t.t(k), p = t.p(k);
        if (vectorOperand(tk) || (tempsCount && tk == NTEMP && p < 0)) vector = true;
        if (tk == NIDENT && p >= 1 && p <= SYM_MAX && SYM.Kd[p] == KCII) vector = true;
        if (tk == NIDENT && p >= 1 && p <= SYM_MAX && SYM.Kd[p] == KCARRY) return false;
        if (tk == NARRCN && p >= 1 && p <= ARTB.count && p <= ARTB_MAX && ddlSlot(ARTB.LH[p])) return false;
    }
    return vector;
}

// Replaces the operand in the left-hand side of the statement only.
void replaceTarget(int stmt, int oldTok, int oldPnt, int newTok, int newPnt) {
    const Toks t = tokensOf(XIL.P1[stmt]);
    Toks fresh;
    for (int k = 1; k <= t.n(); ++k) {
        if (t.t(k) == oldTok && t.p(k) == oldPnt)
            fresh.add(newTok, newPnt);
        else
            fresh.add(t.t(k), t.p(k));
    }
    const int id = fresh.store();
    if (id >= 1) XILMOD(stmt, XIL.OPR[stmt], id, XIL.P2[stmt], XIL.P3[stmt], XIL.CD[stmt]);
}

// The class the uses of a list give, against x (the copy), y (the
// definition of the copied scalar); WRAP_NONE refuses. skip: a statement
// whose use does not count.
WrapClass classifyUses(int head, int x, int y, bool yCarried, int skip, WrapClass seen) {
    // Take the copy X = Y at SEQ 10 and Y's definition at 20. Uses at 30 give WRAP_AFTER; uses at
    // 5 give WRAP_EARLY if Y is still carried, else WRAP_BEFORE; a use at 15 refuses, and so does
    // a mix of both sides. If Y is defined before the copy, all uses must lie between the two.
    // seen carries the class from X's list into the check of Y's.
    const int sx = SEQ(x), sy = SEQ(y), ss = SEQ(LRANGE.BEFORE), se = SEQ(LRANGE.END);
    WrapClass c = seen;
    for (const int l : linksOf(head)) {
        const int u = stmtOf(l);
        if (u == 0) return WRAP_NONE;
        if (u == skip) continue;
        const int su = SEQ(u);
        if (sy < sx) {
            if (!(sy < su && su < sx)) return WRAP_NONE;
            c = WRAP_BEFORE;
        } else if (sy == sx) {
            if (sx < su && su < se) return WRAP_NONE;
            c = WRAP_SELF;
        } else if (sy < su && su < se) {
            if (c == WRAP_BEFORE || c == WRAP_EARLY) return WRAP_NONE;
            c = WRAP_AFTER;
        } else if (ss < su && su < sx) {
            if (c == WRAP_AFTER) return WRAP_NONE;
            c = yCarried ? WRAP_EARLY : WRAP_BEFORE;
        } else {
            return WRAP_NONE;
        }
    }
    return c;
}

// A promoted temporary for a carried scalar, replacing it in the range;
// the scalar's own temporary when it is promoted already.
int promote(int s) {
    if (SYM.Kd[s] == KPRPSC) return tempOk(SYM.Ptkd[s]) ? SYM.Ptkd[s] : 0;
    const int t = TMPENT(TMP_ARRAY_CLASS, SYM.Ty[s], s);
    if (t == 0 || RUN.GIVEUP) return 0;
    BITSET(TMPTAB.REFW[t], REFW_PROMOTED);
    // This call comes while Kd still holds the old kind, which the next line overwrites.
    UPCALL.ixNoteKind(s);
    SYM.Kd[s] = KPRPSC;
    SYM.Ptkd[s] = static_cast<std::int16_t>(t);
    between(LRANGE.BEFORE, LRANGE.END, [&](int e) {
        REPLTK(e, NIDENT, s, NTEMP, -t);
        return !RUN.GIVEUP;
    });
    return t;
}

}  // namespace

// Handles scalars that hand the previous iteration's value on, as in X = Y followed by Y = A(I),
// where X is A(I-1). Both become members of one group of array temporaries that stand a pass
// apart. The copies are then deleted, and definitions that follow their uses move to the top of
// the body. Candidates are only collected during the two passes, so statement order and SEQ stay
// valid for classifyUses until the end.
void DSWRAP() {
    Trace trace{"DSWRAP"};
    const int L = loop();
    if (!loopOk() || DO(NST, L) != 1 || VCW.WHLNST) return;
    int assignments = 0;
    between(LRANGE.BEFORE, LRANGE.END, [&](int e) {
        if (XIL.OPR[e] == XASSGN || XIL.OPR[e] == XVASGN) ++assignments;
        return assignments <= WRAP_ASSIGN_MAX;
    });
    if (assignments > WRAP_ASSIGN_MAX) return;
    // Candidates by the statement of their one definition, from the last.
    std::vector<int> candidates;
    for (int i = 1; i <= DSTB.NUMB; ++i) {
        const int s = DSTB.BASE[i];
        if (s < 1 || s > SYM_MAX || SYM.Kd[s] == KCII) continue;
        if (linksOf(DSTB.LHS[i]).size() != 1 || !ddlSlot(DSTB.RHS[i]) || stmtOf(DSTB.LHS[i]) == 0) continue;
        candidates.push_back(i);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](int a, int b) { return SEQ(stmtOf(DSTB.LHS[a])) > SEQ(stmtOf(DSTB.LHS[b])); });
    std::vector<int> deleted, moved;
    bool full = false;
    // Pass 1 takes copies X = Y of another scalar. Pass 2 takes scalars that are read before their
    // own definition, and runs only if some candidate is still carried.
    for (int pass = 1; pass <= 2 && !full && !RUN.GIVEUP; ++pass) {
        if (pass == 2 && std::none_of(candidates.begin(), candidates.end(),
                                      [](int i) { return SYM.Kd[DSTB.BASE[i]] == KCARRY; }))
            break;
        for (const int i : candidates) {
            if (full || RUN.GIVEUP) break;
            const int X = DSTB.BASE[i];
            if (SYM.Kd[X] != KCARRY && SYM.Kd[X] != KPRPSC) continue;
            const int sx = stmtOf(DSTB.LHS[i]);
            if (XIL.OPR[sx] != XASSGN && XIL.OPR[sx] != XVASGN) continue;
            int Y = X, sy = sx, yEntry = i;
            if (pass == 1) {
                const Toks r = tokensOf(XIL.P2[sx]);
                if (r.n() != 1) continue;
                Y = scalarOf(r.t(1), r.p(1));
                if (Y == 0 || Y == X || SYM.Kd[Y] == KCII || SYM.Ty[Y] != SYM.Ty[X]) continue;
                if (r.t(1) == NTEMP && SYM.Kd[X] == KPRPSC && tempOk(SYM.Ptkd[X]) &&
                    groupOf(-r.p(1)) != 0 && groupOf(-r.p(1)) == groupOf(SYM.Ptkd[X]))
                    continue;
                yEntry = dsEntry(Y);
                if (yEntry == 0 || linksOf(DSTB.LHS[yEntry]).size() != 1) continue;
                sy = stmtOf(DSTB.LHS[yEntry]);
            }
            // A value set only under a condition is not the previous pass's.
            if (sy == 0 || cdOf(sy) != 0) continue;
            if (!wrappableRhs(sy, pass == 1)) continue;
            const bool yCarried = SYM.Kd[Y] == KCARRY;
            WrapClass c = classifyUses(DSTB.RHS[i], sx, sy, yCarried, 0, WRAP_NONE);
            // The copy itself is on Y's use list; it is skipped, because it goes away when the
            // pair is wrapped.
            if (c != WRAP_NONE && Y != X) c = classifyUses(DSTB.RHS[yEntry], sx, sy, yCarried, sx, c);
            if (c == WRAP_NONE) continue;
            if ((c == WRAP_EARLY || c == WRAP_SELF) && !readsOnlyUnstored(sy)) continue;
            if (c == WRAP_AFTER) {
                // Stored values read by carried or promoted assignments: no
                // wrap-around at all.
                bool stored = false;
                between(LRANGE.BEFORE, LRANGE.END, [&](int e) {
                    if (XIL.OPR[e] != XASSGN && XIL.OPR[e] != XVASGN) return true;
                    const Toks l = tokensOf(XIL.P1[e]);
                    const bool target = l.n() >= 1 && ((l.t(1) == NIDENT && l.p(1) >= 1 && l.p(1) <= SYM_MAX &&
                                                        SYM.Kd[l.p(1)] == KCARRY) ||
                                                       (l.t(1) == NTEMP && l.p(1) < 0));
                    stored = target && VCSTOR(XIL.P2[e]) == 1;
                    return !stored;
                });
                if (stored) {
                    if (!deleted.empty() || !moved.empty()) RUN.GIVEUP = true;
                    return;
                }
            }
            if (OPT.LSTVAL && (!deadAfter(NIDENT, X) || !deadAfter(NIDENT, Y))) {
                RUN.GIVEUP = true;
                lastValueMessages(NIDENT, X, sx, MSG_T);
                break;
            }
            // WRAP_EARLY adds two entries, the deleted copy and the moved definition, and other
            // classes add one. Since 9 is already refused, at most 8 entries are listed: with 7
            // present a WRAP_EARLY pair ends the search, while a single entry still fits.
            const int listed = static_cast<int>(deleted.size() + moved.size()) + (c != WRAP_SELF ? 1 : 0) +
                               (c == WRAP_EARLY || c == WRAP_SELF ? 1 : 0);
            if (listed >= WRAP_LISTED_MAX) {
                full = true;
                break;
            }
            // Promotion: X's temporary reads what Y's held one pass earlier.
            const int tx = promote(X);
            if (tx == 0) break;
            BITSET(TMPTAB.REFW[tx], REFW_NOFOLD);
            const int ty = Y == X ? tx : promote(Y);
            if (ty == 0) break;
            BITSET(TMPTAB.REFW[ty], REFW_NOFOLD);
            // When the definition moves to the top, uses that stood before it must still see the
            // old value. The definition therefore writes a fresh temporary, and the uses keep ty,
            // which now stands for the pass before.
            int fresh = ty;
            if (c == WRAP_EARLY || c == WRAP_SELF) {
                fresh = TMPENT(TMP_ARRAY_CLASS, SYM.Ty[Y], Y);
                if (fresh == 0 || RUN.GIVEUP) break;
                BITSET(TMPTAB.REFW[fresh], REFW_NOFOLD);
                replaceTarget(sy, NTEMP, -ty, NTEMP, -fresh);
            }
            if (c == WRAP_EARLY) {
                // Joining ty first and tx second leaves counts of fresh 2, ty 1, tx 0, each one
                // pass older than the one before.
                joinGroup(fresh, ty);
                setHeld(ty, Y);
            }
            if (tx != fresh) {
                joinGroup(fresh, tx);
                setHeld(tx, c == WRAP_AFTER ? Y : X);
            }
            if (c != WRAP_SELF) deleted.push_back(sx);
            if (c == WRAP_EARLY || c == WRAP_SELF) moved.push_back(sy);
            if (OPT.FLOWNOTES) messageAt(sx, MSG_N, MSG_WRAP_NOTE, " ", X);
        }
    }
    if (deleted.empty() && moved.empty()) return;
    BITSET(DO(DOBITS, L), DOBITS_WRAP);
    for (const int d : deleted) {
        DDRELK(XIL.P1[d], d, 0, 1);
        DDRELK(XIL.P2[d], d, 0, 2);
        XILDEL(d);
    }
    // Each goes to the top; the last moved ends first, so body order stays.
    std::sort(moved.begin(), moved.end(), [](int a, int b) { return SEQ(a) > SEQ(b); });
    for (const int m : moved) XILMOV(m, LRANGE.BEFORE);
    for (int o = DO(POU, L), g = 0; doSlot(o) && g <= DOTB_MAX; o = DO(POU, o), ++g)
        if (DO(PRB, o) >= 0) ++DO(PRB, o);
    if (OPT.DBGMODE && OPT.DBGDMP) {
        DMPTMP();
        for (int t = 1; t <= TMPTAB.acount && t <= TMPARR_MAX; ++t) {
            if (groupOf(t) == 0) continue;
            dumpEntry(1);
            dumpFmt("(' WRAP-AROUND TEMPORARY',I6,'  GROUP',I6,'  COUNT',I6)", {t, groupOf(t), countOf(t)});
        }
    }
}

namespace {

constexpr int PEEL_MOVED_MAX = 11;
constexpr int PEEL_SHORT_MAX = 4;  // known counts up to this are not peeled

// The symbols the loop's statements assign; false when a statement could
// assign others (a call).
bool assignedInLoop(std::vector<int>& out) {
    // Collects assigned scalars only, as an array target does not start with NIDENT. A call or a
    // broken chain gives false, and DSPEEL then leaves the loop alone.
    for (int e = XIL.NXT[LRANGE.BEFORE], g = 0; e != LRANGE.END; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e) || g > XILT_MAX || XIL.OPR[e] == XCALL) return false;
        if (XIL.OPR[e] != XASSGN && XIL.OPR[e] != XVASGN) continue;
        // Only the first token of the left side is read: in place.
        int start = 0, len = 0;
        if (XIL.P1[e] >= 1) EXPGET(XIL.P1[e], start, len);
        if (len >= 1 && EXPTAB.TOK[start] == NIDENT) out.push_back(EXPTAB.PNT[start]);
    }
    return true;
}

}  // namespace

void DSPEEL() {
    Trace trace{"DSPEEL"};
    const int L = loop();
    if (!loopOk() || DO(NST, L) >= 2 || VCW.WHLNST || VCW.DEPTEST || LPW.FUSTRY || LPW.TRIAL2) return;
    if (!xilSlot(LRANGE.BEFORE) || !xilSlot(LRANGE.END)) return;
    int trips = 0;
    if (sotbIntConst(DO(VL, L), trips) && trips >= 1 && trips <= PEEL_SHORT_MAX) return;
    std::vector<int> assigned;
    if (!assignedInLoop(assigned)) return;
    const int index = DO(INDX, L);
    // Candidates from the end of the body: X = e, X carried, defined once,
    // not read after its definition, dead after the loop; e reads nothing
    // the loop assigns and calls no function, so that e of the previous
    // iteration can be worked out at the top.
    std::vector<int> candidates;
    for (int e = XIL.LST[LRANGE.END], g = 0; e != LRANGE.BEFORE; e = XIL.LST[e], ++g) {
        if (!xilSlot(e) || g > XILT_MAX) return;
        if (XIL.OPR[e] != XASSGN || XIL.CD[e] != 0) continue;
        const int X = singleSymbol(XIL.P1[e]);
        const int d = dsEntry(X);
        if (X < 1 || X > SYM_MAX || SYM.Kd[X] != KCARRY || d < 1 || SYM.Equv[X] >= 1) continue;
        const std::vector<int> defs = linksOf(DSTB.LHS[d]);
        // A use after the definition reads this iteration's value and would wrongly get the
        // previous one once the assignment is at the top.
        if (defs.size() != 1 || stmtOf(defs[0]) != e || DDFAFT(DSTB.RHS[d], defs[0]) != 0) continue;
        if (OPT.DEADNOLAST && !deadAfter(NIDENT, X)) continue;
        const Toks right = tokensOf(XIL.P2[e]);
        bool pure = right.n() >= 1;
        for (int k = 1; pure && k <= right.n(); ++k) {
            const int t = right.t(k), p = right.p(k);
            if (t == TK_FUNCREF || t == NTEMP) pure = false;
            // Storage shared with other names could be assigned unseen.
            if (t == NIDENT && p >= 1 && p <= SYM_MAX && SYM.Equv[p] >= 1) pure = false;
            // The loop index is exempt although it changes, because its previous value can be
            // worked out by taking off the increment.
            if (t == NIDENT && p != index && std::find(assigned.begin(), assigned.end(), p) != assigned.end())
                pure = false;
        }
        if (!pure) continue;
        candidates.push_back(e);
        if (static_cast<int>(candidates.size()) == PEEL_MOVED_MAX) break;
    }
    if (candidates.empty()) return;
    const int k = static_cast<int>(candidates.size());
    // The peel first: a refusal leaves the working copy as it was.
    if (peelForBlock(k, true) != 1) return;
    const DepStr inc = depFromSotb(DO(INC, L));
    // The peel is already done here, so a failure from now on has to give the loop up instead of
    // simply returning.
    if (inc.n < 1) {
        RUN.GIVEUP = true;
        return;
    }
    // Each moves to the top, the last met first, so that they keep their order.
    for (const int e : candidates) {
        const Toks right = tokensOf(XIL.P2[e]);
        Toks previous;
        for (int j = 1; j <= right.n(); ++j) {
            previous.add(right.t(j), right.p(j));
            if (right.t(j) != NIDENT || right.p(j) != index) continue;
            // Each index token is followed by the increment and NMINUS. With increment 2, the
            // tokens I, 3, times become I, 2, minus, 3, times, which is (I - 2) * 3.
            for (int m = 1; m <= inc.n; ++m) previous.add(inc.tok[static_cast<std::size_t>(m)], inc.pnt[static_cast<std::size_t>(m)]);
            previous.add(NMINUS, 0);
        }
        const int id = previous.store();
        if (id < 1) {
            RUN.GIVEUP = true;
            return;
        }
        XIL.P2[e] = id;
        XILMOV(e, LRANGE.BEFORE);
        // X is now set at the top of each iteration before it is read, so it goes from carried to
        // the plain kind KSCA.
        const Toks left = tokensOf(XIL.P1[e]);
        SYM.Kd[left.p(1)] = KSCA;
    }
}

}  // namespace zolt
