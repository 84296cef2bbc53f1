#include "flow/whiledo.h"

#include <cstdint>
#include <vector>

#include "core/options.h"
#include "core/bbtab.h"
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
#include "core/udtab.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "flow/flowquery.h"

namespace zolt {

namespace {

constexpr int MADE_LOOP = 28;      // DODIRS: loop made by restructuring
constexpr int FUNCTION_BIT = 1;    // BITS1: the statement references a function
constexpr int REWRITTEN_BIT = 19;  // BITS1: statement rewritten for the new index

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
        if (UDT.LINE[e] >= lo && UDT.LINE[e] <= hi && (UDT.LINK[e] < 0 || (UDT.ARG[e] & 2) != 0)) {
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
int stepped(int id, int counter, int inc) {
    const Toks t = fetch(id);
    if (!mentions(t, counter)) return id;
    Toks r;
    for (int k = 1; k <= t.size(); ++k) {
        if (t.tok[static_cast<std::size_t>(k)] == NIDENT && t.pnt[static_cast<std::size_t>(k)] == counter) {
            r.add(NIDENT, counter);
            if (inc >= 0) r.append(constant(inc)).add(NPLUS, 0);
            else r.append(constant(-inc)).add(NMINUS, 0);
        } else {
            r.add(t.tok[static_cast<std::size_t>(k)], t.pnt[static_cast<std::size_t>(k)]);
        }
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

void WHL2DO(WhileLoopWork& w) {
    Trace trace{"WHL2DO"};
    RUN.GIVEUP = false;
    const int L = w.loop;
    // Loops tested after their body and loops of DO UNTIL stay as they are.
    if (!doSlot(L) || w.bottom || !xilSlot(w.xst) || !xilSlot(w.xed) || XIL.OPR[w.xst] != XDOWHL ||
        FLW.BBCNT < 1 || !generatedNamesDeclared())
        return;
    const bool made = BITTST(DO(DODIRS, L), MADE_LOOP);
    // Recognition: counter relation bound, of integers only.
    const Toks cond = fetch(w.cond);
    const int n = cond.size();
    if (n < 3) return;
    const int rel = cond.tok[static_cast<std::size_t>(n)];
    if (rel != NLT && rel != NLE && rel != NNE && rel != NGT && rel != NGE) return;
    std::vector<int> candidates;
    for (int k = 1; k < n; ++k) {
        const int t = cond.tok[static_cast<std::size_t>(k)], p = cond.pnt[static_cast<std::size_t>(k)];
        if (t == NIDENT) {
            if (!integerScalar(p)) return;
            candidates.push_back(p);
        } else if (t == NCONST) {
            if (!ctIsInt(p)) return;
        } else if (t != NPLUS && t != NMINUS && t != NTIMES) {
            return;
        }
    }
    if (candidates.empty()) return;
    // The body: assignments, block IFs and forward branches inside it.
    const int lo = SEQ(w.xst), hi = SEQ(w.xed);
    int update = 0, depth = 0;
    bool calls = false;
    for (int e = XIL.NXT[w.xst], g = 0; e != w.xed; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e) || g > XILT_MAX) return;
        const int op = XIL.OPR[e];
        if (bitOn(XIL.BITS1[e], FUNCTION_BIT)) calls = true;
        switch (op) {
            case XNOOP: case XLABEL: case XBGNTR: case XENDTR: case XFORMT: case XELSE: case XELSIF: break;
            case XTHEN: ++depth; break;
            case XENDIF: --depth; break;
            case XCALL: case XWRITE: case XPRINT: case XREAD: calls = calls || op == XCALL; break;
            case XGOTO: case XIFGO: {
                const int t = XIL.CD[e];
                if (!xilSlot(t) || SEQ(t) <= SEQ(e) || SEQ(t) > hi) return;
                break;
            }
            case XASSGN: {
                const Toks target = fetch(XIL.P1[e]);
                if (target.size() == 1 && target.tok[1] == NIDENT) {
                    for (int c : candidates)
                        if (c == target.pnt[1]) {
                            if (update != 0 || depth != 0) return;
                            update = e;
                        }
                }
                break;
            }
            default: return;
        }
    }
    if (update == 0 || bitOn(XIL.BITS1[update], FUNCTION_BIT)) return;
    const int counter = fetch(XIL.P1[update]).pnt[1];
    if (!GFDMN9(lo, SEQ(update), hi)) return;
    // Nothing else in the body may change a variable of the condition.
    for (int c : candidates) {
        if (SYM.Equv[c] != 0 || (calls && SYM.St[c] == 2)) return;
        int line = 0;
        const int k = changes(c, lo, hi, line);
        if (c == counter ? (k != 1 || line != SEQ(update)) : k != 0) return;
    }
    // The update: counter = counter + constant (or - constant).
    const Toks rhs = fetch(XIL.P2[update]);
    if (rhs.size() != 3) return;
    int inc = 0;
    const int t1 = rhs.tok[1], t2 = rhs.tok[2], op = rhs.tok[3];
    const int p1 = rhs.pnt[1], p2 = rhs.pnt[2];
    if (t1 == NIDENT && p1 == counter && t2 == NCONST && ctIsInt(p2) && (op == NPLUS || op == NMINUS))
        inc = op == NPLUS ? ctValue(p2) : -ctValue(p2);
    else if (t2 == NIDENT && p2 == counter && t1 == NCONST && ctIsInt(p1) && op == NPLUS)
        inc = ctValue(p1);
    else
        return;
    if (inc == 0 || inc < -1000000 || inc > 1000000) return;
    // counter relation bound, or bound relation counter.
    const int r = rightStart(cond);
    if (r < 2) return;
    const Toks left = slice(cond, 1, r - 1), right = slice(cond, r, n - 1);
    int side = 0;
    Toks bound;
    if (left.size() == 1 && left.tok[1] == NIDENT && left.pnt[1] == counter) {
        side = 0;
        bound = right;
    } else if (right.size() == 1 && right.tok[1] == NIDENT && right.pnt[1] == counter) {
        side = 1;
        bound = left;
    } else {
        return;
    }
    if (mentions(bound, counter)) return;
    const bool down = ((rel == NGT || rel == NGE) && side == 0) || ((rel == NLT || rel == NLE) && side == 1);
    if (rel != NNE && (inc > 0) == down) return;
    if ((rel == NGT && side == 0) || (rel == NLT && side == 1)) bound.append(constant(1)).add(NPLUS, 0);
    else if ((rel == NGT && side == 1) || (rel == NLT && side == 0)) bound.append(constant(1)).add(NMINUS, 0);
    else if (rel == NNE) bound.append(constant(1)).add(inc > 0 ? NMINUS : NPLUS, 0);
    // The counted loop: the start taken into a new variable before it.
    const int start = GETNID(-SYM.Ty[counter]);
    if (start < 1) return;
    const Toks startTok = Toks{}.add(NIDENT, start);
    Toks count = bound;
    count.append(startTok).add(NMINUS, 0);
    if (inc == 1) count.append(constant(1)).add(NPLUS, 0);
    else count.append(constant(inc)).add(NPLUS, 0).append(constant(inc)).add(NDIVID, 0);
    const int startTarget = startTok.expr(), startValue = Toks{}.add(NIDENT, counter).expr();
    const int vl = count.sotb();
    int index = counter, str = startTok.sotb(), end = bound.sotb(), incr = constant(inc).sotb();
    if (!made) {
        index = GETNID(-SYM.Ty[counter]);
        if (index < 1) return;
        setSymBit(2, index, BS2INTRN);
        str = constant(1).sotb();
        end = vl;
        incr = constant(1).sotb();
    }
    if (startTarget < 1 || startValue < 1 || vl < 1 || str < 1 || end < 1 || incr < 1) return;
    int assign = 0;
    XILBEF(w.xst, XASSGN, startTarget, startValue, 0, 0, assign);
    if (!xilSlot(assign)) return;
    DO(INDX, L) = index;
    DO(STR, L) = str;
    DO(END, L) = end;
    DO(INC, L) = incr;
    DO(VL, L) = vl;
    DO(DO_COUNT0, L) = vl;
    XILMOD(w.xst, XDO, L, 0, 0, 0);
    if (made) {
        // The DO statement steps the counter: later uses in the body see
        // the stepped value.
        for (int e = XIL.NXT[update], g = 0; xilSlot(e) && e != w.xed && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
            const int o = XIL.OPR[e];
            if (o == XASSGN) {
                XIL.P2[e] = stepped(XIL.P2[e], counter, inc);
                XIL.P1[e] = stepped(XIL.P1[e], counter, inc);
            } else if (o == XTHEN || o == XELSIF || o == XIFGO) {
                XIL.P1[e] = stepped(XIL.P1[e], counter, inc);
            }
            BITSET(XIL.BITS1[e], REWRITTEN_BIT);
        }
        XIL.OPR[update] = XNOOP;
        DOADDP(L);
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
    BITSET(DO(DODIRS, loop), MADE_LOOP);
    return 0;
}

}  // namespace zolt
