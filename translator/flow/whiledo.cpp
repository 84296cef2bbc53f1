#include "flow/whiledo.h"

#include <cstdint>
#include <vector>

#include "core/options.h"
#include "core/flowwords.h"
#include "core/bits.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "flow/udtab.h"
#include "core/xil.h"
#include "expr/expcln.h"
#include "expr/linform.h"
#include "expr/sotb.h"
#include "expr/tree.h"
#include "flow/flowquery.h"

namespace zolt {

namespace {

bool liveDo(int e) {
    const int loop = XIL.P1[e];
    return XIL.OPR[e] == XDO && doSlot(loop) && DO(PRB, loop) != PRB_HOLE;
}

struct Toks {
    std::vector<std::int32_t> tok{0}, pnt{0};
    int size() const { return static_cast<int>(tok.size()) - 1; }
    Toks& add(int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
        return *this;
    }
    Toks& append(const Toks& o) {
        for (int k = 1; k <= o.size(); ++k) add(o.tok[static_cast<std::size_t>(k)], o.pnt[static_cast<std::size_t>(k)]);
        return *this;
    }
    int sotb() const {
        Toks c = *this;
        int n = c.size();
        c.add(NEOL, 0);
        return n > 0 ? SOTADD(n, c.tok.data(), c.pnt.data()) : -1;
    }
    int expr() const {
        Toks c = *this;
        c.add(NEOL, 0);
        return size() > 0 ? EXPADD(size(), c.tok.data(), c.pnt.data()) : 0;
    }
};

Toks fetch(int id) {
    Toks t;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) t.add(EXPTAB.TOK[start + k], EXPTAB.PNT[start + k]);
    return t;
}

bool integerScalar(int s) { return s >= 1 && s <= SYM_MAX && SYM.Kd[s] == KSCA && baseType(SYM.Ty[s]) == TINT; }

// The entries of s made by statements lo..hi (SEQ) that may change it:
// definitions and uses as actual argument or input item.
int changes(int s, int lo, int hi, int& lastLine) {
    int n = 0;
    for (int e = SYM.Globl[s], g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; ++g) {
        if (UDT.LINE[e] >= lo && UDT.LINE[e] <= hi && (UDT.LINK[e] < 0 || BITTST(UDT.ARG[e], UDA_ACTUAL))) {
            ++n;
            lastLine = UDT.LINE[e];
        }
        const int next = UDT.LINK[e] & 0xffff;
        if (next == e) break;
        e = next;
    }
    return n;
}

// The start of the right operand of the relation at the end of tok[1..n].
int rightStart(const Toks& t) {
    int need = 1;
    for (int k = t.size() - 1; k >= 1; --k) {
        const int tk = t.tok[static_cast<std::size_t>(k)];
        need += (tk == NIDENT || tk == NCONST) ? -1 : 1;
        if (need == 0) return k;
    }
    return 0;
}

Toks slice(const Toks& t, int from, int to) {
    Toks s;
    for (int k = from; k <= to; ++k) s.add(t.tok[static_cast<std::size_t>(k)], t.pnt[static_cast<std::size_t>(k)]);
    return s;
}

bool mentions(const Toks& t, int sym) {
    for (int k = 1; k <= t.size(); ++k)
        if (t.tok[static_cast<std::size_t>(k)] == NIDENT && t.pnt[static_cast<std::size_t>(k)] == sym) return true;
    return false;
}

Toks constant(int v) { return Toks{}.add(NCONST, ECINT(v)); }

// counter + increment in place of the counter in expression id.
int stepped(int id, int counter, const Toks& inc) {
    const Toks t = fetch(id);
    if (!mentions(t, counter)) return id;
    Toks r;
    for (int k = 1; k <= t.size(); ++k) {
        if (t.tok[static_cast<std::size_t>(k)] == NIDENT && t.pnt[static_cast<std::size_t>(k)] == counter)
            r.add(NIDENT, counter).append(inc).add(NPLUS, 0);
        else
            r.add(t.tok[static_cast<std::size_t>(k)], t.pnt[static_cast<std::size_t>(k)]);
    }
    const int made = r.expr();
    return made > 0 ? made : id;
}

}  // namespace

int UTFDDO(int entry, int stop) {
    Trace trace{"UTFDDO"};
    for (int e = entry, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (e == stop) return 0;
        if (liveDo(e)) return XIL.P1[e];
    }
    return 0;
}

int UTFENC(int entry, int stop) {
    Trace trace{"UTFENC"};
    if (!xilSlot(entry)) return 0;
    const int at = SEQ(entry);
    for (int e = entry, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.LST[e], ++g) {
        if (e == stop) return 0;
        if (!liveDo(e)) continue;
        const int xed = DO(XED, XIL.P1[e]);
        if (xilSlot(xed) && SEQ(xed) > at) return XIL.P1[e];
    }
    return 0;
}

namespace {

// The words the three steps share for the loop under conversion.
struct WhileWords {
    int rel = 0;                  // the condition's relation
    std::vector<int> candidates;  // integer variables of the condition
    int counter = 0;              // the variable stepped in the body
    int update = 0;               // the assignment that steps it
    Toks inc;                     // the increment
    int incValue = 0;             // its value when it is a constant
    bool incConst = false;
    bool calls = false;           // the body calls a procedure or function
    bool exits = false;           // a branch leaves the loop
    bool counterIndex = false;    // the counter became the DO index
};

WhileWords WW;

bool constantOf(const Toks& t, int& v) {
    if (t.size() == 1 && t.tok[1] == NCONST && ctIsInt(t.pnt[1])) {
        v = ctValue(t.pnt[1]);
        return true;
    }
    if (t.size() == 2 && t.tok[1] == NCONST && ctIsInt(t.pnt[1]) && t.tok[2] == NUMNUS) {
        v = -ctValue(t.pnt[1]);
        return true;
    }
    return false;
}

bool plainOperands(const Toks& t) {
    for (int k = 1; k <= t.size(); ++k) {
        const int tk = t.tok[static_cast<std::size_t>(k)];
        if (tk != NIDENT && tk != NCONST && tk != NPLUS && tk != NMINUS && tk != NTIMES && tk != NUMNUS)
            return false;
    }
    return true;
}

// The counter's update as counter = counter + increment (in either order,
// or counter - increment); false when it has another form.
bool splitUpdate(const Toks& rhs, int counter, Toks& inc) {
    const int n = rhs.size();
    if (n < 3 || !plainOperands(rhs)) return false;
    const int op = rhs.tok[static_cast<std::size_t>(n)];
    if (op != NPLUS && op != NMINUS) return false;
    const int r = rightStart(rhs);
    if (r < 2) return false;
    const Toks left = slice(rhs, 1, r - 1), right = slice(rhs, r, n - 1);
    const bool leftIsCounter = left.size() == 1 && left.tok[1] == NIDENT && left.pnt[1] == counter;
    const bool rightIsCounter = right.size() == 1 && right.tok[1] == NIDENT && right.pnt[1] == counter;
    if (leftIsCounter && !mentions(right, counter)) {
        inc = right;
        if (op == NMINUS) {
            int v = 0;
            if (constantOf(inc, v)) inc = constant(-v);
            else inc.add(NUMNUS, 0);
        }
        return true;
    }
    if (rightIsCounter && op == NPLUS && !mentions(left, counter)) {
        inc = left;
        return true;
    }
    return false;
}

}  // namespace

void WHL2D1(WhileLoopWork& w, int& status) {
    Trace trace{"WHL2D1"};
    status = 1;
    WW = WhileWords{};
    const Toks cond = fetch(w.cond);
    const int n = cond.size();
    if (n < 3) return;
    WW.rel = cond.tok[static_cast<std::size_t>(n)];
    if (WW.rel != NLT && WW.rel != NLE && WW.rel != NNE && WW.rel != NGT && WW.rel != NGE) return;
    for (int k = 1; k < n; ++k) {
        const int t = cond.tok[static_cast<std::size_t>(k)], p = cond.pnt[static_cast<std::size_t>(k)];
        if (t == NIDENT) {
            if (!integerScalar(p)) return;
            WW.candidates.push_back(p);
        } else if (t == NCONST) {
            if (!ctIsInt(p)) return;
        } else if (t != NPLUS && t != NMINUS && t != NTIMES) {
            return;
        }
    }
    if (WW.candidates.empty()) return;
    // The body: assignments, block IFs and forward branches, which may leave it.
    const int lo = SEQ(w.xst), hi = SEQ(w.xed);
    int depth = 0, lastExit = 0, loops = 0;
    for (int e = XIL.NXT[w.xst], g = 0; e != w.xed; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e) || g > XILT_MAX) return;
        const int op = XIL.OPR[e];
        if (bitOn(XIL.BITS1[e], BITS1_FUNCREF)) WW.calls = true;
        switch (op) {
            case XNOOP: case XLABEL: case XBGNTR: case XENDTR: case XFORMT: case XELSE: case XELSIF: break;
            case XTHEN: ++depth; break;
            case XENDIF: --depth; break;
            case XCALL: case XWRITE: case XPRINT: case XREAD: WW.calls = WW.calls || op == XCALL; break;
            // Inner loops: their CYCLE and EXIT stay inside them.
            case XDO: case XDOWHL: case XDOUNT: case XDOFVR: ++loops; break;
            case XENDDO: --loops; break;
            case XCYCLE: case XLEAVE:
                if (loops < 1 || XIL.P1[e] == w.loop) return;
                break;
            case XGOTO: case XIFGO: {
                const int t = XIL.CD[e];
                if (!xilSlot(t) || SEQ(t) <= SEQ(e)) return;
                if (SEQ(t) > hi) {
                    WW.exits = true;
                    lastExit = SEQ(e);
                }
                break;
            }
            case XASSGN: {
                const Toks target = fetch(XIL.P1[e]);
                if (target.size() == 1 && target.tok[1] == NIDENT) {
                    for (int c : WW.candidates)
                        if (c == target.pnt[1]) {
                            if (WW.update != 0 || depth != 0 || loops != 0) return;
                            WW.update = e;
                        }
                }
                break;
            }
            default: return;
        }
    }
    if (WW.update == 0 || bitOn(XIL.BITS1[WW.update], BITS1_FUNCREF)) return;
    WW.counter = fetch(XIL.P1[WW.update]).pnt[1];
    if (!GFDMN9(lo, SEQ(WW.update), hi)) return;
    // A loop made here counts with its own counter: leaving it after the
    // update would see the counter one step behind.
    const bool made = BITTST(DO(DODIRS, w.loop), DODIRS_IF_LOOP);
    if (made && lastExit > SEQ(WW.update)) return;
    // Nothing else in the body may change a variable of the condition.
    for (int c : WW.candidates) {
        if (SYM.Equv[c] != 0 || (WW.calls && SYM.St[c] == 2)) return;
        int line = 0;
        const int k = changes(c, lo, hi, line);
        if (c == WW.counter ? (k != 1 || line != SEQ(WW.update)) : k != 0) return;
    }
    // The update: counter = counter + increment, the increment loop-invariant.
    if (!splitUpdate(fetch(XIL.P2[WW.update]), WW.counter, WW.inc)) return;
    for (int k = 1; k <= WW.inc.size(); ++k) {
        if (WW.inc.tok[static_cast<std::size_t>(k)] != NIDENT) continue;
        const int v = WW.inc.pnt[static_cast<std::size_t>(k)];
        int line = 0;
        if (!integerScalar(v) || SYM.Equv[v] != 0 || changes(v, lo, hi, line) != 0) return;
        if (WW.calls && (SYM.St[v] == 2 || SYM.St[v] == 4)) return;
    }
    WW.incConst = constantOf(WW.inc, WW.incValue);
    if (WW.incConst && (WW.incValue == 0 || WW.incValue < -1000000 || WW.incValue > 1000000)) return;
    // A variable step needs a loop that only its test leaves.
    if (!WW.incConst && WW.exits) return;
    status = 0;
}

void WHL2D2(WhileLoopWork& w) {
    Trace trace{"WHL2D2"};
    // The DO statement steps the counter: later uses in the body see the
    // stepped value.
    for (int e = XIL.NXT[WW.update], g = 0; xilSlot(e) && e != w.xed && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int o = XIL.OPR[e];
        if (o == XASSGN) {
            XIL.P2[e] = stepped(XIL.P2[e], WW.counter, WW.inc);
            XIL.P1[e] = stepped(XIL.P1[e], WW.counter, WW.inc);
        } else if (o == XTHEN || o == XELSIF || o == XIFGO) {
            XIL.P1[e] = stepped(XIL.P1[e], WW.counter, WW.inc);
        }
        BITSET(XIL.BITS1[e], BITS1_INDEX_REWRITTEN);
    }
}

namespace {

// The string simplified (constants folded); as it was when too long.
Toks cleaned(const Toks& t) {
    static int tok[EXPCLN_MAX + 2], pnt[EXPCLN_MAX + 2];
    int n = t.size();
    if (n < 1 || n + 1 > EXPCLN_MAX) return t;
    for (int k = 1; k <= n; ++k) {
        tok[k] = t.tok[static_cast<std::size_t>(k)];
        pnt[k] = t.pnt[static_cast<std::size_t>(k)];
    }
    tok[n + 1] = NEOL;
    pnt[n + 1] = 0;
    EXPCLN(tok, pnt, n, 0);
    if (n < 1) return t;
    Toks r;
    for (int k = 1; k <= n; ++k) r.add(tok[k], pnt[k]);
    return r;
}

// floor(a / c) for a constant c > 0: (a - MOD(MOD(a, c) + c, c)) / c, or a
// alone for c = 1.
Toks floorDiv(const Toks& a, int c) {
    if (c == 1) return a;
    Toks m = a;
    m.append(constant(c)).add(NMOD, 0).append(constant(c)).add(NPLUS, 0).append(constant(c)).add(NMOD, 0);
    Toks r = a;
    r.append(m).add(NMINUS, 0).append(constant(c)).add(NDIVID, 0);
    return r;
}

}  // namespace

void WHL2D3(WhileLoopWork& w, int& status) {
    Trace trace{"WHL2D3"};
    status = 1;
    const int L = w.loop;
    const bool made = BITTST(DO(DODIRS, L), DODIRS_IF_LOOP);
    const Toks cond = fetch(w.cond);
    const int n = cond.size();
    const int r = rightStart(cond);
    if (r < 2) return;
    const Toks left = slice(cond, 1, r - 1), right = slice(cond, r, n - 1);
    int occurrences = 0;
    for (int k = 1; k < n; ++k)
        if (cond.tok[static_cast<std::size_t>(k)] == NIDENT && cond.pnt[static_cast<std::size_t>(k)] == WW.counter)
            ++occurrences;
    if (occurrences != 1) return;
    const int side = mentions(left, WW.counter) ? 0 : 1;
    const Toks& holder = side == 0 ? left : right;
    const Toks& other = side == 0 ? right : left;
    // The relation with the counter on the left: counter rel bound.
    int rel = WW.rel;
    if (side == 1) rel = rel == NLT ? NGT : rel == NGT ? NLT : rel == NLE ? NGE : rel == NGE ? NLE : rel;
    // With a constant increment the counter must move towards the bound.
    const bool up = rel == NLT || rel == NLE;
    if (WW.incConst && rel != NNE && (WW.incValue > 0) != up) return;
    if (!WW.incConst && rel == NNE) return;
    // A bottom test runs the body once at least; with .NE. it may never end.
    if (w.bottom && rel == NNE) return;
    // holder = coefficient * counter + rest, the coefficient a positive constant.
    int coef = 1;
    Toks rest;
    if (holder.size() == 1) {
        rest = constant(0);
    } else {
        TREBLD(holder.tok.data(), holder.pnt.data(), holder.size(), 0);
        if (RUN.GIVEUP) return;
        FNDPVT(NIDENT, WW.counter);
        if (TREE.PIVSTS != 0 || TREE.PIVNOD < 1) return;
        LINF.SHUFFLE = false;
        TRESHF();
        if (TREE.PIVSTS != 0 || RUN.GIVEUP || LINF.STRLEN != 1 || LINF.STRTOK[1] != NCONST ||
            !ctIsInt(LINF.STRPNT[1]) || LINF.OFFLEN < 1)
            return;
        coef = ctValue(LINF.STRPNT[1]);
        for (int k = 1; k <= LINF.OFFLEN; ++k) rest.add(LINF.OFFTOK[k], LINF.OFFPNT[k]);
        if (coef < 1 || coef > 1000000 || mentions(rest, WW.counter)) return;
    }
    // coefficient * counter rel X, X = other - rest; the counter's last or
    // first value exactly, for every sign of X.
    Toks x = other;
    int restValue = 0;
    if (!(constantOf(rest, restValue) && restValue == 0)) x.append(rest).add(NMINUS, 0);
    Toks bound;
    switch (rel) {
        case NLT: bound = floorDiv(Toks(x).append(constant(1)).add(NMINUS, 0), coef); break;
        case NLE: bound = floorDiv(x, coef); break;
        case NGT: bound = floorDiv(x, coef).append(constant(1)).add(NPLUS, 0); break;
        case NGE: bound = floorDiv(Toks(x).append(constant(coef - 1)).add(NPLUS, 0), coef); break;
        case NNE:
            if (coef != 1) return;
            bound = x.append(constant(1)).add(WW.incValue > 0 ? NMINUS : NPLUS, 0);
            break;
        default: return;
    }
    bound = cleaned(bound);
    if (!generatedNamesDeclared()) return;
    // The counted loop: the start taken into a new variable before it.
    const int start = GETNID(-SYM.Ty[WW.counter]);
    if (start < 1) return;
    const Toks startTok = Toks{}.add(NIDENT, start);
    const int startTarget = startTok.expr(), startValue = Toks{}.add(NIDENT, WW.counter).expr();
    if (startTarget < 1 || startValue < 1) return;
    int assign = 0;
    XILBEF(w.xst, XASSGN, startTarget, startValue, 0, 0, assign);
    if (!xilSlot(assign)) return;
    // Tested after the body: the bound clamped so that the body runs once.
    if (w.bottom) {
        bound.append(startTok).add(up ? NMAX0 : NMIN0, 0);
        const int t = GETNID(-SYM.Ty[WW.counter]);
        const int tt = Toks{}.add(NIDENT, t).expr(), tv = bound.expr();
        int clamp = 0;
        if (t < 1 || tt < 1 || tv < 1) {
            XILDEL(assign);
            return;
        }
        XILBEF(w.xst, XASSGN, tt, tv, 0, 0, clamp);
        if (!xilSlot(clamp)) {
            XILDEL(assign);
            return;
        }
        bound = Toks{}.add(NIDENT, t);
    }
    // Iterations: (end - start + increment) / increment. A variable step
    // counts by its size, at least 1, towards the bound: a step of the
    // wrong sign then gives no trip when the test fails at once (when it
    // holds, the loop as written never ends).
    Toks count = bound;
    count.append(startTok).add(NMINUS, 0);
    if (WW.incConst && WW.incValue == 1) {
        count.append(constant(1)).add(NPLUS, 0);
    } else if (WW.incConst) {
        count.append(WW.inc).add(NPLUS, 0).append(WW.inc).add(NDIVID, 0);
    } else {
        const Toks size = Toks(WW.inc).add(NIABS, 0).append(constant(1)).add(NMAX0, 0);
        if (!up) count = Toks(startTok).append(bound).add(NMINUS, 0);
        count.append(size).add(NPLUS, 0).append(size).add(NDIVID, 0);
    }
    const int vl = count.sotb();
    // A loop made here steps its own counter, unless the step is variable.
    const bool counterIndex = made && WW.incConst;
    int index = WW.counter, str = startTok.sotb(), end = bound.sotb(), incr = WW.inc.sotb();
    if (!counterIndex) {
        index = GETNID(-SYM.Ty[WW.counter]);
        if (index < 1) return;
        setSymBit(2, index, BS2INTRN);
        str = constant(1).sotb();
        end = vl;
        incr = constant(1).sotb();
    }
    if (vl < 1 || str < 1 || end < 1 || incr < 1) return;
    DO(INDX, L) = index;
    DO(STR, L) = str;
    DO(END, L) = end;
    DO(INC, L) = incr;
    DO(VL, L) = vl;
    DO(DO_COUNT0, L) = vl;
    XILMOD(w.xst, XDO, L, 0, 0, 0);
    if (counterIndex) {
        XIL.OPR[WW.update] = XNOOP;
        DOADDP(L);
    }
    WW.counterIndex = counterIndex;
    status = 0;
}

void WHL2DO(WhileLoopWork& w) {
    Trace trace{"WHL2DO"};
    RUN.GIVEUP = false;
    // Loops of DO UNTIL stay as they are.
    if (!doSlot(w.loop) || !xilSlot(w.xst) || !xilSlot(w.xed) || XIL.OPR[w.xst] != XDOWHL || FLW.BBCNT < 1 ||
        !generatedNamesDeclared())
        return;
    int status = 0;
    WHL2D1(w, status);
    if (status == 0) {
        WHL2D3(w, status);
        if (status == 0 && WW.counterIndex) WHL2D2(w);
    }
    RUN.GIVEUP = false;
}

int WHTODO(WhileLoopWork& w, int loop) {
    Trace trace{"WHTODO"};
    if (!xilSlot(w.xst) || XIL.OPR[w.xst] != XDOWHL || !doSlot(loop)) return -1;
    w.loop = loop;
    int before = 0, after = 0;
    XILBEF(w.xst, XBGNTR, 0, 0, 0, 0, before);
    XILINS(w.xed, XENDTR, 0, 0, 0, 0, after);
    WHL2DO(w);
    if (DO(INDX, loop) < 1) {
        if (xilSlot(before)) XILDEL(before);
        if (xilSlot(after)) XILDEL(after);
        return -1;
    }
    BITSET(DO(DODIRS, loop), DODIRS_IF_LOOP);
    return 0;
}

}  // namespace zolt
