/*
 * Replaces scalars whose value is linear in the loop iteration with start and step entries in the
 * index table, and assigns the final values they need after the loop. Entry 1 belongs to the
 * loop's own index, and entries of one symbol are chained. IXSELF and IXOTHR recognise the scalars
 * through the dependence lists, add entries with IXADD and delete the assignments these entries
 * replace. IXLAST has to follow them, since it turns the finished entries into assignments. Symbol
 * kinds changed on the way are noted, so that ixRestoreKinds can put them back.
 */
#include "vector/ixtb.h"

#include <algorithm>
#include <vector>

#include "core/bits.h"
#include "core/ctab.h"
#include "loops/deptab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/ixtab.h"
#include "core/looprange.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/symtab.h"
#include "core/tmptab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/scratch.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/linform.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "expr/treeedit.h"
#include "expr/typexp.h"
#include "flow/flowquery.h"
#include "loops/arref.h"
#include "loops/depstr.h"
#include "loops/lixaft.h"
#include "loops/scaldep.h"
#include "core/order.h"
#include "loops/condlink.h"
#include "vector/fusion.h"
#include "core/repltk.h"
#include "vector/sections.h"
#include "vector/subscr.h"
#include "vector/vecline.h"
#include "core/vecwords.h"

namespace zolt {

namespace {

constexpr int RHS_MAX = 100;  // tokens of an induction update's right side

// A symbol's kind and Ptkd as they stood before the loop changed them. A symbol is noted at most
// once.
struct KindNote {
    int sym, kind, ptkd;
};
std::vector<KindNote> kindNotes;

bool symOk(int s) { return s >= 1 && s <= SYM_LAST; }

// A negative level counts as 3, the lowest level at which completeInduction accepts a scalar with
// several updates.
int level() { return OPT.OPTLEVEL < 0 ? 3 : OPT.OPTLEVEL; }

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// IXADD overwrites Ptkd with an entry number, so the earlier value comes from the note. A symbol
// without a note still holds its own.
int savedPtkd(int s) {
    for (const KindNote& n : kindNotes)
        if (n.sym == s) return n.ptkd;
    return SYM.Ptkd[s];
}

// The scalar's entries leave the table; it stays a carried scalar.
void withdraw(int s, int added) {
    // The entries to remove are the newest ones, all added for this scalar, so lowering the count
    // is enough. Entry 1, the loop index, stays.
    IXTB.count = std::max(1, IXTB.count - added);
    // Links into the removed range are cut, otherwise a later walk along a chain would reach slots
    // that are free or reused.
    for (int e = 1; e <= IXTB.count; ++e)
        if (IXTB.IXNEXT[e] > IXTB.count) IXTB.IXNEXT[e] = 0;
    ixNoteKind(s);
    SYM.Kd[s] = KCARRY;
    SYM.Ptkd[s] = static_cast<std::int16_t>(savedPtkd(s));
}

bool isConstOneString(const DepStr& s) { return s.n == 1 && s.tok[1] == NCONST && s.pnt[1] == CT_INT_ONE; }

// Token strings count from 1: slot 0 is unused and NEOL closes the string.
int oneTokenExpr(int tok, int pnt) {
    std::int32_t t[3] = {0, tok, NEOL}, p[3] = {0, pnt, 0};
    return EXPADD(1, t, p);
}

// An empty string gives expression 0, which stands for no expression.
int storeExpr(const DepStr& s) { return s.n >= 1 ? EXPADD(s.n, s.toks(), s.pnts()) : 0; }

void append(DepStr& s, int tok, int pnt) {
    if (s.n + 2 >= static_cast<int>(s.tok.size())) return;
    ++s.n;
    s.tok[at(s.n)] = tok;
    s.pnt[at(s.n)] = pnt;
}

void appendAll(DepStr& s, const DepStr& more) {
    for (int k = 1; k <= more.n; ++k) append(s, more.tok[at(k)], more.pnt[at(k)]);
}

// The statements on a dependence list, copied out so that the caller can delete statements while
// going through them. The counter g ends the walk even if the links form a ring.
std::vector<int> links(std::int32_t head) {
    std::vector<int> out;
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g) out.push_back(DDL.POINT[l]);
    return out;
}

bool onList(std::int32_t head, int statement) {
    for (int l = head, g = 0; ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g)
        if (DDL.POINT[l] == statement) return true;
    return false;
}

// Removes a statement with its dependence links.
void dropStatement(int e) {
    if (!xilSlot(e)) return;
    // The links are released while the entry still holds both expressions, because DDRELK is given
    // them; XILDEL therefore comes last.
    DDRELK(XIL.P1[e], e, 0, 1);
    DDRELK(XIL.P2[e], e, 0, 2);
    XILDEL(e);
}

bool assignedInLoop(int s) {
    const int d = dsEntry(s);
    return d >= 1 && ddlSlot(DSTB.LHS[d]);
}

// The linear form of a string in the pivot (token, pointer): false when it
// is not linear in exactly one occurrence of the pivot.
bool linearIn(const DepStr& s, int tok, int pnt) {
    // On success the coefficient is left in LINF.STRTOK/STRPNT and the rest in LINF.OFFTOK/OFFPNT.
    // Callers copy both out at once, since the next call overwrites them. For 2*i + 3 with pivot i
    // these are 2 and 3.
    if (s.n < 1) return false;
    TREBLD(s.toks(), s.pnts(), s.n, 0);
    if (RUN.GIVEUP) return false;
    FNDPVT(tok, pnt);
    if (TREE.PIVSTS != 0 || TREE.PIVNOD < 1) return false;
    LINF.SHUFFLE = false;
    TRESHF();
    return TREE.PIVSTS == 0 && LINF.STRLEN >= 1 && LINF.OFFLEN >= 1;
}

int blockOfCopyEnd() { return xilSlot(VCW.COPYND) ? lowHalf(XIL.BB[VCW.COPYND]) : 0; }

// When the block of the copy's end cannot be found the scalar counts as live, so its last value is
// still assigned.
bool deadAfterLoop(int s) {
    const int block = blockOfCopyEnd();
    return block >= 1 && GFDED2(1, s, -block);
}

// One induction scalar of the first phase: false when it is not one.
// done is set when IXSELF must end.
bool induction(int d, int& added, bool& done) {
    // Checks the updates of s in list order and adds one entry per update with start -1, which
    // completeInduction fills in later. A failure partway leaves entries behind; added tells the
    // caller how many to withdraw.
    const int L = DOTB.DOCUR;
    const int s = DSTB.BASE[d];
    const int cls = ixTypeClass(SYM.Ty[s]);
    std::vector<int> defs = links(DSTB.LHS[d]);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const int e = defs[i];
        if (e < 1 || e > xilCount()) {
            MESOUT(MSG_T, 41, "IXSELF", -1);
            done = true;
            return false;
        }
        // IXADD records the current statement in the entry, so the update has to be current before
        // it is added.
        makeCurrent(e);
        DepStr rhs = depFromExpr(XIL.P2[e]);
        if (rhs.n < 1 || rhs.n > RHS_MAX) return false;
        bool conditional = XIL.CD[e] != 0;
        // A conditional update is accepted only for an integer, and only if the THEN and ELSE
        // branches of one outermost IF make the same update. It then happens in every iteration
        // and can be treated as unconditional.
        if (conditional) {
            if (cls != 1) return false;
            const int c = XIL.CD[e];
            if (!xilSlot(c) || XIL.OPR[c] != XTHEN || XIL.CD[c] != 0) return false;
            if (i + 1 >= defs.size()) return false;
            const int e2 = defs[i + 1];
            const int c2 = xilSlot(e2) ? XIL.CD[e2] : 0;
            if (!xilSlot(c2) || XIL.OPR[c2] != XELSE || XIL.CD[c2] != c) return false;
            if (!depSame(depFromExpr(XIL.P1[e2]), depFromExpr(XIL.P1[e])) || !depSame(depFromExpr(XIL.P2[e2]), rhs))
                return false;
            // A use in the ELSE branch ahead of its update reads the old value. With only the THEN
            // update kept, which stands earlier, that use would count as coming after the update,
            // so the scalar is refused.
            for (int u : links(DSTB.RHS[d])) {
                if (!xilSlot(u) || SEQ(u) <= SEQ(e)) continue;
                if (SEQ(u) > SEQ(c2) && SEQ(u) < SEQ(e2)) return false;
            }
            // One update stands for both branches from here on; the ELSE copy leaves the program
            // and the list, so the outer loop does not meet it again.
            dropStatement(e2);
            defs.erase(defs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            conditional = false;
        }
        bool paren = false;
        for (int k = 1; k <= rhs.n; ++k) {
            const int t = rhs.tok[at(k)], p = rhs.pnt[at(k)];
            if ((t >= 201 && t <= 204) || t == 186 || t == NTEMP || (t >= 139 && t <= 160)) return false;
            if (t == NLPRN) paren = true;
            if (t != NIDENT || p == s || !symOk(p)) continue;
            // The increment has to be loop-invariant: neither the loop index, nor an array stored
            // in the working copy, nor a scalar assigned in the loop may appear in it.
            if (p == DO(INDX, L)) return false;
            if (SYM.Kd[p] == KARRAY && FDSTOR(VCW.MARK, NIDENT, p) != 0) return false;
            if (assignedInLoop(p)) return false;
            // A name without a dependence entry can still change through EQUIVALENCE. If it shares
            // its storage group with a scalar of the table, invariance cannot be shown and the
            // whole search ends.
            if (dsEntry(p) == 0 && OPT.EQVCHK && OPT.DEPCHK && SYM.Equv[p] != 0) {
                for (int o = 1; o <= DSTB.NUMB; ++o) {
                    const int q = DSTB.BASE[o];
                    if (symOk(q) && SYM.Equv[q] == SYM.Equv[p]) {
                        MESOUT(MSG_T, 162, " ", s);
                        done = true;
                        return false;
                    }
                }
            }
        }
        if (ixTypeClass(TYPEXP(rhs.n, rhs.toks(), rhs.pnts())) != cls) return false;
        if (!linearIn(rhs, NIDENT, s)) return false;
        DepStr stride = depFromTokens(LINF.STRTOK, LINF.STRPNT, LINF.STRLEN);
        DepStr offset = depFromTokens(LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN);
        // Only a coefficient of one makes a constant step: s = s + k passes, s = 2*s + 1 does not.
        if (!isConstOneString(stride)) return false;
        if (conditional)
            for (int u : links(DSTB.RHS[d]))
                if (!xilSlot(u) || XIL.CD[u] != XIL.CD[e]) return false;
        const int increment = storeSotb(offset);
        if (increment < 1) return false;
        IXADD(s, -1, increment);
        if (RUN.GIVEUP) {
            done = true;
            return false;
        }
        ++added;
        if (paren) BITSET(IXTB.IXFLAG[IXTB.count], IXF_PAREN);
    }
    return true;
}

// Second phase for the first entry e of a new induction scalar.
void completeInduction(int e, bool& done) {
    const int s = IXTB.IXSYM[e];
    // With a single update the value after it in the first iteration is s + step. If s is 5 before
    // the loop and the update adds 2, the start is 7.
    if (IXTB.IXNEXT[e] == 0) {
        const int stmt = IXTB.IXSTMT[e];
        DepStr start;
        append(start, NIDENT, s);
        const int mark = VCW.MARK;
        const int block = xilSlot(mark) ? lowHalf(XIL.BB[mark]) : 0;
        // The definition is looked for only in the block that holds the mark. A plain constant
        // found there replaces the name s in the start value.
        const int def = block >= 1 ? FNDDEF(&s, 1, block, block) : 0;
        if (xilSlot(def) && XIL.OPR[def] == XASSGN) {
            const DepStr v = depFromExpr(XIL.P2[def]);
            if (v.n == 1 && v.tok[1] == NCONST) {
                start.tok[1] = NCONST;
                start.pnt[1] = v.pnt[1];
            }
        }
        // Strings are in postfix order, so the operator follows both operands: s, step, plus.
        appendAll(start, depFromSotb(IXTB.IXSTEP[e]));
        append(start, NPLUS, 0);
        IXTB.IXSTRT[e] = storeSotb(start);
        dropStatement(stmt);
        return;
    }
    // Several updates per iteration are handled only from level 3 on; below that the loop is given
    // up.
    if (level() < 3) {
        RUN.GIVEUP = true;
        done = true;
        return;
    }
    const bool integer = ixTypeClass(SYM.Ty[s]) == 1;
    // Running sum of the increments. For s = s + 1 followed by s = s + 2 the starts are s + 1 and
    // s + 3, and the step of both entries is 3, the total per iteration.
    DepStr running;
    append(running, NIDENT, s);
    std::vector<int> chain;
    for (int x = e, g = 0; ixSlot(x) && x <= IXTB.count && g <= IXTB_MAX; x = IXTB.IXNEXT[x], ++g) chain.push_back(x);
    for (int x : chain) {
        const DepStr inc = depFromSotb(IXTB.IXSTEP[x]);
        int c = 0, dv = 0;
        const int n = running.n;
        // A constant increment is folded into a constant at the end of the sum, so s + 1 and 2
        // give s + 3. The pointers passed are shifted by n - 2, because element 1 of a string is
        // its first token. If the folded value gets no constant, the increment is appended
        // instead.
        if (integer && n >= 3 && running.tok[at(n)] == NPLUS && running.tok[at(n - 1)] == NCONST && inc.n == 1 &&
            inc.tok[1] == NCONST && depIntConst(depFromTokens(running.tok.data() + n - 2, running.pnt.data() + n - 2, 1), c) &&
            depIntConst(inc, dv)) {
            if (const auto p = intConstant(static_cast<long long>(c) + dv)) {
                running.pnt[at(n - 1)] = *p;
            } else {
                appendAll(running, inc);
                append(running, NPLUS, 0);
            }
        } else {
            appendAll(running, inc);
            append(running, NPLUS, 0);
        }
        IXTB.IXSTRT[x] = storeSotb(running);
        dropStatement(IXTB.IXSTMT[x]);
    }
    // Putting zero in place of the leading s turns the sum into the increments alone, which is the
    // step from one iteration to the next.
    running.tok[1] = NCONST;
    running.pnt[1] = CT_INT_ZERO;
    const int total = storeSotb(running);
    for (int x : chain) IXTB.IXSTEP[x] = total;
}

// The value in the last iteration of the vector length: start + (length - 1) * step.
DepStr sectionEnd(int start, int step) {
    // For start 7, step 2 and length 10 the result is 7 + 9 * 2 = 25.
    ScratchInts tok(std::max(VLIST_MAX + 2 * EXPCLN_MAX + 16, LRPCPY_MAX + 1)), pnt(tok.size());
    int n = 0;
    tok[0] = pnt[0] = 0;
    LRPCPY(start, step, tok.data(), pnt.data(), n);
    // Too long to be simplified: an empty value, which gives the loop up.
    return n <= EXPCLN_MAX ? depFromTokens(tok.data(), pnt.data(), n) : DepStr{};
}

// Follows the controlling conditions outwards through nested IF parts until a WHERE part is met;
// any other kind of entry ends the search.
bool controlledByWhere(int c) {
    for (int e = c, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.CD[e], ++g) {
        const int op = XIL.OPR[e];
        if (op == XWHERE || op == XOTHRW) return true;
        if (op != XTHEN && op != XELSE && op != XELSIF) break;
    }
    return false;
}

}  // namespace

int ixTypeClass(int type) {
    const int b = BASTYP(type);
    return b >= 1 && b <= 3 ? b : 0;
}

// The first note wins: a later one would record a kind the loop itself has set.
void ixNoteKind(int s) {
    if (!symOk(s)) return;
    for (const KindNote& n : kindNotes)
        if (n.sym == s) return;
    kindNotes.push_back({s, SYM.Kd[s], SYM.Ptkd[s]});
}

void ixRestoreKinds() {
    for (auto it = kindNotes.rbegin(); it != kindNotes.rend(); ++it) {
        SYM.Kd[it->sym] = static_cast<std::int16_t>(it->kind);
        SYM.Ptkd[it->sym] = static_cast<std::int16_t>(it->ptkd);
    }
    kindNotes.clear();
}

void ixStartLoop() {
    IXTB.count = 0;
    kindNotes.clear();
}

void IXADD(int s, int start, int step) {
    Trace trace{"IXADD"};
    // With a full table nothing is added; IXSELF's scan and IXOTHR look at RUN.GIVEUP after the
    // call.
    if (IXTB.count >= IXTB_MAX) {
        MESOUT(MSG_T, 38, "IXTB", -1);
        return;
    }
    int first = 0;
    for (int e = 1; e <= IXTB.count && first == 0; ++e)
        if (IXTB.IXSYM[e] == s) first = e;
    const int n = ++IXTB.count;
    // A further entry of the same symbol goes to the end of its chain, so the chain keeps the
    // order in which the updates were added.
    if (first != 0) {
        int last = first;
        for (int g = 0; IXTB.IXNEXT[last] >= 1 && IXTB.IXNEXT[last] < n && g <= IXTB_MAX; ++g) last = IXTB.IXNEXT[last];
        IXTB.IXNEXT[last] = n;
    }
    const int cur = XIL.XILCUR;
    IXTB.IXSYM[n] = s;
    IXTB.IXSTRT[n] = start;
    IXTB.IXSTEP[n] = step;
    IXTB.IXSTMT[n] = cur;
    IXTB.IXNEXT[n] = 0;
    IXTB.IXCOND[n] = 0;
    IXTB.IXFLAG[n] = 0;
    IXTB.IXLINE[n] = xilSlot(cur) ? LIN(cur) : 0;
    IXTB.IXSEQ[n] = xilSlot(cur) ? SEQ(cur) : 0;
    IXTB.IXBITS[n] = xilSlot(cur) ? XIL.BITS1[cur] : 0;
    IXTB.IXKIND[n] = start < 0 ? IXK_INDUCTION : IXK_PLAIN;
    // Only the first entry changes the symbol, so Ptkd leads to the head of the chain.
    if (first != 0 || !symOk(s)) return;
    if (SYM.St[s] == 7) {
        MESOUT(MSG_T, 586, " ", s);
        return;
    }
    ixNoteKind(s);
    SYM.Kd[s] = KCII;
    SYM.Ptkd[s] = static_cast<std::int16_t>(n);
}

void IXSELF() {
    Trace trace{"IXSELF"};
    const int L = DOTB.DOCUR;
    if (!doSlot(L)) return;
    const int saved = XIL.XILCUR;
    bool done = false;
    for (int d = 1; d <= DSTB.NUMB && d <= DSTB_MAX && !done; ++d) {
        const int s = DSTB.BASE[d];
        if (!symOk(s) || SYM.Kd[s] == KCII) continue;
        const int cls = ixTypeClass(SYM.Ty[s]);
        const std::int32_t head = DSTB.LHS[d];
        if (cls == 0 || !ddlSlot(head) || !ddlSlot(DSTB.RHS[d])) continue;
        // REAL and double scalars need a single definition and OPT.ASSOC, because start + n * step
        // can round differently from n separate additions.
        if (cls > 1 && (ddlSlot(DDL.NEXT[head]) || !OPT.ASSOC)) continue;
        // Every definition of the scalar also uses it.
        bool selfUse = true;
        for (int l = head, g = 0; selfUse && ddlSlot(l) && g <= DDL_MAX; l = DDL.NEXT[l], ++g)
            selfUse = onList(DSTB.RHS[d], DDL.POINT[l]);
        if (!selfUse) continue;
        int added = 0;
        // One unsuitable update spoils the whole scalar, so entries already made for its earlier
        // updates go too.
        if (!induction(d, added, done) && added > 0) withdraw(s, added);
    }
    if (xilSlot(saved)) makeCurrent(saved);
    if (done) return;
    // Completion waits until all scalars have been examined, when each chain is final. It runs
    // once per symbol, from its first entry, and handles the rest of the chain there.
    for (int e = 2; e <= IXTB.count && !RUN.GIVEUP; ++e) {
        if (IXTB.IXSTRT[e] >= 0) continue;
        const int s = IXTB.IXSYM[e];
        bool first = true;
        for (int x = 1; x < e; ++x) first = first && IXTB.IXSYM[x] != s;
        if (!first) continue;
        completeInduction(e, done);
        if (done) return;
    }
    const int index = DO(INDX, L);
    // The warning is given only if nothing but the loop index is in the table, the index has no
    // dependence entry and no scalar is left as carried.
    if (IXTB.count != 1 || dsEntry(index) != 0) return;
    for (int d = 1; d <= DSTB.NUMB && d <= DSTB_MAX; ++d)
        if (symOk(DSTB.BASE[d]) && SYM.Kd[DSTB.BASE[d]] == KCARRY) return;
    messageAt(DO(XED, L), MSG_W, 151, " ", index);
}

void IXOTHR(int left, int right, int condition) {
    Trace trace{"IXOTHR"};
    const int L = DOTB.DOCUR;
    const int stmt = XIL.XILCUR;
    // A failure here concerns this statement only: the failed flag is set and a give-up raised by
    // a helper is taken back.
    auto notHandled = [] {
        VCW.FAILED = true;
        RUN.GIVEUP = false;
    };
    const DepStr lhs = depFromExpr(left);
    if (lhs.n != 1 || lhs.tok[1] != NIDENT || !symOk(lhs.pnt[1])) return notHandled();
    const int s = lhs.pnt[1];
    if (ixTypeClass(SYM.Ty[s]) != 1) return notHandled();
    DepStr rhs = depFromExpr(right);
    if (rhs.n < 1 || ixTypeClass(TYPEXP(rhs.n, rhs.toks(), rhs.pnts())) != 1) return notHandled();
    int iters = 0;
    for (int k = 1; k <= rhs.n; ++k) iters += rhs.tok[at(k)] == NIDENT && rhs.pnt[at(k)] == 1;
    // linearIn wants exactly one occurrence of the iteration, symbol 1, so repeated ones are first
    // merged by simplifying, as in i + i.
    if (iters >= 2) depClean(rhs);
    if (!linearIn(rhs, NIDENT, 1)) return notHandled();
    const DepStr coefficient = depFromTokens(LINF.STRTOK, LINF.STRPNT, LINF.STRLEN);
    const DepStr offset = depFromTokens(LINF.OFFTOK, LINF.OFFPNT, LINF.OFFLEN);

    const int d = dsEntry(s);
    bool differing = false;
    const std::vector<int> defs = d >= 1 ? links(DSTB.LHS[d]) : std::vector<int>{};
    if (defs.size() > 1) {
        // Each later definition must be a simple expression without s that contains exactly one
        // index scalar; its other names must not be assigned in the loop.
        for (std::size_t i = 1; i < defs.size(); ++i) {
            const DepStr r = depFromExpr(xilSlot(defs[i]) ? XIL.P2[defs[i]] : 0);
            int kcii = 0;
            for (int k = 1; k <= r.n; ++k) {
                const int t = r.tok[at(k)], p = r.pnt[at(k)];
                if (t != NCONST && t != NPLUS && t != NMINUS && t != NTIMES && t != NIDENT) return notHandled();
                if (t != NIDENT) continue;
                if (p == s) return notHandled();
                if (symOk(p) && SYM.Kd[p] == KCII) {
                    ++kcii;
                } else if (assignedInLoop(p)) {
                    return notHandled();
                }
            }
            if (kcii != 1) return notHandled();
        }
        int running = condition;
        const std::vector<int> uses = links(DSTB.RHS[d]);
        // A use between one definition and the next has to pass IFEQBR against the condition of
        // the definition it follows, otherwise the value reaching it is not certain.
        for (std::size_t i = 0; i < defs.size(); ++i) {
            const int here = defs[i];
            const int next = i + 1 < defs.size() ? defs[i + 1] : 0;
            for (int u : uses) {
                if (!xilSlot(u) || !xilSlot(here) || SEQ(u) <= SEQ(here)) continue;
                if (next != 0 && SEQ(u) > SEQ(next)) continue;
                if (IFEQBR(u, running) != 1) return notHandled();
            }
            if (next != 0) {
                if (XIL.CD[next] != 0 && XIL.CD[next] != running) differing = true;
                running = XIL.CD[next];
            }
        }
    }

    int temporary = 0;
    // Only a scalar needed after the loop comes here. Definitions under differing conditions are
    // refused, and a single condition needs a temporary that tells whether the assignment ran.
    if (OPT.LSTVAL && !(OPT.DEADNOLAST && deadAfterLoop(s))) {
        if (differing) return notHandled();
        if (condition > 0) {
            if (VCW.WHLNST && !OPT.LOOPOPTFIRST && doSlot(DO(POU, L))) DO(PRB, DO(POU, L)) = 1;
            int expression = 0;
            IFSTMP(condition, temporary, expression);
            if (RUN.GIVEUP) return notHandled();
        }
    }
    // Iterations count from 0, so the offset is the start and the coefficient the step: k = 2*i +
    // 3 gives start 3 and step 2.
    const int start = storeSotb(offset), step = storeSotb(coefficient);
    if (start < 1 || step < 1) return notHandled();
    // The entry belongs to this statement, not to the record IFSTMP put
    // after the condition.
    makeCurrent(stmt);
    IXADD(s, start, step);
    if (RUN.GIVEUP) return notHandled();
    IXTB.IXCOND[IXTB.count] = temporary;
    dropStatement(stmt);
}

void IFSTMP(int c, int& temporary, int& expression) {
    Trace trace{"IFSTMP"};
    temporary = 0;
    expression = 0;
    if (!xilSlot(c)) return;
    // P3 of the condition keeps the expression, so further scalars under the same condition share
    // one temporary.
    if (XIL.P3[c] != 0) {
        expression = XIL.P3[c];
        const DepStr e = depFromExpr(expression);
        temporary = e.n >= 1 ? e.pnt[1] : 0;
        return;
    }
    const bool mask = controlledByWhere(c);
    const int t = TMPENT(mask ? TMP_ARRAY_CLASS : 1, TLOGIC, 0);
    if (t < 1 || RUN.GIVEUP) return;
    // A negative number marks an array temporary made for a mask; IXLAST does not accept it as the
    // condition of a last value.
    temporary = mask ? -t : t;
    expression = oneTokenExpr(NTEMP, temporary);
    int made = 0;
    // The flag is cleared at the mark and set directly after the condition, so it is true only
    // where the branch was taken.
    XILINS(VCW.MARK, mask ? XVASGN : XASSGN, expression, EXPFALSE > 0 ? EXPFALSE : oneTokenExpr(NCONST, CT_FALSE), 0,
           c, made);
    XILINS(c, mask ? XVASGN : XASSGN, expression, EXPTRUE > 0 ? EXPTRUE : oneTokenExpr(NCONST, CT_TRUE), 0, c, made);
    XIL.P3[c] = expression;
}

namespace {

// The loop of the fusion group, other than the first, whose index is s.
int fusedLoopOf(int s) {
    for (std::size_t k = 1; k < FUSG.loops.size(); ++k) {
        const int m = FUSG.loops[k];
        if (doSlot(m) && DO(INDX, m) == s) return m;
    }
    return 0;
}

}  // namespace

void IXLAST(int& status) {
    Trace trace{"IXLAST"};
    status = 0;
    const int L = DOTB.DOCUR;
    if (!OPT.LSTVAL || !doSlot(L)) return;
    const int savedAfter = VCW.AFTER;
    int after = VCW.AFTER >= 1 ? VCW.AFTER : VCW.COPYND;
    if (BITTST(DO(DOBIT3, L), DOBIT3_PEELED) && xilSlot(VCW.VBEND)) after = XIL.NXT[VCW.VBEND];
    VCW.AFTER = after;
    bool listChanged = false, listChecked = false;
    auto finish = [&] {
        VCW.AFTER = savedAfter;
        if (!listChanged) return;
        const DepStr vl = depFromSotb(DO(VL, L));
        VCW.VLEN = std::min(vl.n, VLIST_MAX);
        for (int k = 1; k <= VCW.VLEN; ++k) {
            VCW.VTOK[k] = vl.tok[at(k)];
            VCW.VPNT[k] = vl.pnt[at(k)];
        }
    };
    auto vlist = [] { return depFromTokens(VCW.VTOK, VCW.VPNT, VCW.VLEN); };
    auto setList = [](const DepStr& s) {
        VCW.VLEN = std::min(s.n, VLIST_MAX);
        for (int k = 1; k <= VCW.VLEN; ++k) {
            VCW.VTOK[k] = s.tok[at(k)];
            VCW.VPNT[k] = s.pnt[at(k)];
        }
    };
    // Plain scalars come first, while induction scalars still hold their values from before the
    // loop; an induction's own start may also read that value.
    for (int kind = IXK_PLAIN; kind <= IXK_INDUCTION; ++kind) {
        for (int e = 1; e <= IXTB.count; ++e) {
            // Only the last entry of a chain describes the value the scalar has at the end of an
            // iteration.
            if (IXTB.IXKIND[e] != kind || IXTB.IXNEXT[e] != 0) continue;
            const int s = IXTB.IXSYM[e];
            // A withdrawn entry: its scalar got its value another way.
            if (s == 0) continue;
            // The loop's index, or that of another loop of the fusion group,
            // which the fused body sets from the first loop's index.
            const int own = e == 1 ? L : VCW.FUSREDO ? fusedLoopOf(s) : 0;
            const bool index = own != 0;
            if (OPT.DEADNOLAST) {
                // LIXAFT answers true when the index may be used after the loop.
                if (index && (BITTST(DO(DOBIT3, own), DOBIT3_INDEX_DEAD) || !LIXAFT(own))) continue;
                if (!index && deadAfterLoop(s)) continue;
            }
            if (kind == IXK_INDUCTION) BITSET(DO(DOBITC, L), DOBITC_NO_CHOICE);
            // If the length names a scalar of the table, the assignments made here would change
            // the length for those that follow. It is therefore saved once in a temporary placed
            // ahead of them; finish puts the loop's own list back.
            if (!listChecked && IXTB.count > 1) {
                listChecked = true;
                bool holds = false;
                for (int k = 1; k <= VCW.VLEN && !holds; ++k)
                    for (int x = 1; x <= IXTB.count && !holds; ++x)
                        holds = VCW.VTOK[k] == NIDENT && VCW.VPNT[k] == IXTB.IXSYM[x];
                if (holds) {
                    const int t = TMPENT(1, TINT, 0);
                    if (t < 1 || RUN.GIVEUP) return finish();
                    int made = 0;
                    XILBEF(VCW.AFTER, XASSGN, oneTokenExpr(NTEMP, t), storeExpr(vlist()), 0, 0, made);
                    DepStr one;
                    append(one, NTEMP, t);
                    setList(one);
                    listChanged = true;
                }
            }
            const int cond = IXTB.IXCOND[e];
            if ((cond != 0 && !OPT.OLDNEWMODE) || cond < 0) {
                MESOUT(MSG_T, 59, " ", s);
                return finish();
            }
            int thenEntry = 0;
            if (cond > 0) XILBEF(VCW.AFTER, XTHEN, oneTokenExpr(NTEMP, cond), 0, 0, 0, thenEntry);
            DepStr value;
            // Fortran leaves a DO index one step past its last iteration, so the index needs a
            // different value from the other scalars.
            if (index && DO(INC, own) > 0) {
                const int str = DO(STR, own);
                const DepStr strs = depFromSotb(str);
                // A Fortran DO index receives its start value even when the loop runs zero times,
                // so that assignment is placed at the start of the copy. It is left out if the
                // start is already the index itself.
                if (!OPT.ONETRIP && !VCW.CONSTLEN && !(strs.n == 1 && strs.tok[1] == NIDENT && strs.pnt[1] == s)) {
                    int made = 0;
                    XILINS(VCW.COPYST, XASSGN, oneTokenExpr(NIDENT, s), storeExpr(strs), -1, 0, made);
                }
                const DepStr step = depFromSotb(IXTB.IXSTEP[e]);
                int sv = 0;
                const bool unit = IXTB.IXSTEP[e] == 1 || (depIntConst(step, sv) && sv == -1 && step.tok[1] == NCONST);
                // With step 1 or -1 the value is the end plus the step: 11 after DO I = 1, 10 and
                // 0 after DO I = 10, 1, -1.
                if (!OPT.ONETRIP && unit) {
                    value = depFromSotb(DO(END, own));
                    appendAll(value, step);
                    append(value, NPLUS, 0);
                } else {
                    // Other steps may not hit the end exactly, so the length is raised by one for
                    // the calculation. DO I = 1, 10, 3 has length 4, and 1 + (5 - 1) * 3 gives 13.
                    const DepStr saved = vlist();
                    DepStr raised = saved;
                    int c = 0;
                    if (raised.n == 1 && depIntConst(raised, c)) {
                        if (const auto p = intConstant(static_cast<long long>(c) + 1)) raised.pnt[1] = *p;
                    } else {
                        append(raised, NCONST, CT_INT_ONE);
                        append(raised, NPLUS, 0);
                    }
                    setList(raised);
                    value = sectionEnd(IXTB.IXSTRT[e], IXTB.IXSTEP[e]);
                    // The true length has to be back before the next entry is handled.
                    setList(saved);
                }
            } else {
                value = sectionEnd(IXTB.IXSTRT[e], IXTB.IXSTEP[e]);
            }
            // A give-up that was already set is not taken for a failure of this simplification; a
            // new one, or an empty value, gives up the loop.
            const bool before = RUN.GIVEUP;
            depClean(value);
            if ((RUN.GIVEUP && !before) || value.n < 1) {
                RUN.GIVEUP = true;
                BITSET(DO(DOBITS, L), DOBITS_PUT_BACK);
                BITSET(DO(DOBITS, L), DOBITS_INDEX_GIVEUP);
                BITSET(DO(DOBIT3, L), DOBIT3_NO_UNROLL);
                DO(PRB, L) = -9;
                return finish();
            }
            int made = 0;
            XILBEF(VCW.AFTER, XASSGN, oneTokenExpr(NIDENT, s), storeExpr(value), 0, thenEntry, made);
            // A conditional last value stands between THEN and ENDIF, so the scalar keeps its old
            // value if the branch was never taken. The THEN entry is linked to its ENDIF once that
            // exists.
            if (thenEntry != 0) {
                int endif = 0;
                XILBEF(VCW.AFTER, XENDIF, 0, 0, 0, thenEntry, endif);
                if (xilSlot(endif)) XIL.P2[thenEntry] = endif;
            }
        }
    }
    finish();
}

}  // namespace zolt
