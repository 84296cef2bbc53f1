#include "modernise/idiomrw.h"

#include "modernise/idiomtok.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/cells.h"
#include "core/dotb.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "expr/typexp.h"
#include "core/options.h"
#include "core/phasewords.h"
#include "core/scope.h"
#include "core/symbits.h"
#include "core/unitflags.h"

namespace zolt {

namespace {

// The return-code dummy of each procedure or entry of the unit.
std::unordered_map<int, int> returnCodes;

constexpr int READ_CONTROL = 9000000;  // an XREAD format word from here on names a control list
constexpr int ITEM_FORMAT = 98;        // positional format item of a control list
constexpr int ITEM_FMT = 4;            // FMT= item
constexpr int ITEM_UNIT = 99;          // positional unit item (0: the default unit)
constexpr int ASSIGN_LABELS_MAX = 500;  // labels one variable may be assigned

bool inXil(int e) { return xilSlot(e); }
bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

Tokens fetch(int id) { return fetchTokens(id); }

// The DO-loop table holds its expressions in the subscript table.
Tokens fetchLoopExpr(int id) {
    Tokens t;
    if (id < 1) return t;
    // SOTGET writes positions 1..n, the only ones read: the buffers are
    // kept from call to call without a clear, static so that only the
    // pages written are touched.
    static int tok[SOTB_MAX + 2], pnt[SOTB_MAX + 2];
    int n = 0;
    SOTGET(id, tok, pnt, n);
    for (int k = 1; k <= n; ++k) t.add(tok[k], pnt[k]);
    return t;
}

int storeLoopExpr(const Tokens& t) {
    int n = t.size();
    if (n < 1) return 0;
    std::vector<int> tok(t.tok.begin(), t.tok.end()), pnt(t.pnt.begin(), t.pnt.end());
    tok.resize(static_cast<std::size_t>(n) + 2);
    pnt.resize(tok.size());
    return ESOTEXT(n, tok.data(), pnt.data());
}

int characterConstant(const std::string& text) { return textConstant(text, TCHAR); }

int symbolExpr(int s) { return Tokens{}.add(NIDENT, s).store(); }
int intExpr(int value) { return Tokens{}.add(NCONST, ECINT(value)).store(); }

// The symbol an expression consists of alone; 0 otherwise.
int aloneSymbol(int id) {
    if (id < 1) return 0;
    const Tokens t = fetch(id);
    return t.size() == 1 && t.tok[1] == NIDENT ? t.pnt[1] : 0;
}

// True when the token string names the symbol.
bool mentions(const Tokens& t, int s) {
    for (int k = 1; k <= t.size(); ++k)
        if (t.tok[static_cast<std::size_t>(k)] == NIDENT && t.pnt[static_cast<std::size_t>(k)] == s) return true;
    return false;
}

// v .EQ. value (or another relation) as a stored condition.
int compareExpr(int v, int rel, int value) {
    return Tokens{}.add(NIDENT, v).add(NCONST, ECINT(value)).add(rel, 0).store();
}

// Walks the unit's entries in list order.
template <typename F>
void forEachEntry(F&& f) {
    for (int e = 1, guard = 0; inXil(e) && guard <= XILT_MAX; ++guard) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        const int next = XIL.NXT[e];
        f(e, op);
        e = next;
    }
}

// ---------------------------------------------------------------------------
// DO loops with a control variable of another type than INTEGER.

// The loop of a XDO entry when its control variable is not INTEGER and the
// loop can be counted by a new INTEGER variable without changing what the
// variable takes: none of the loop's expressions names the variable.
bool realLoop(int e, int& loop) {
    loop = XIL.P1[e];
    if (!doSlot(loop)) return false;
    const int x = DO(INDX, loop);
    if (!validSym(x) || SYM.Kd[x] != KSCA) return false;
    const int base = BASTYP(SYM.Ty[x]);
    if (base == TINT || (base != TREAL && base != TDBLPR)) return false;
    const int s = DO(STR, loop), end = DO(END, loop), d = DO(INC, loop);
    if (s < 1 || end < 1 || d < 1 || !inXil(DO(XED, loop))) return false;
    return !mentions(fetchLoopExpr(s), x) && !mentions(fetchLoopExpr(end), x) && !mentions(fetchLoopExpr(d), x);
}

// INT((e - s + d) / d), the iteration count of the Fortran 77 loop.
int tripCount(int s, int end, int d) {
    Tokens t = fetchLoopExpr(end);
    const Tokens ts = fetchLoopExpr(s), td = fetchLoopExpr(d);
    for (int k = 1; k <= ts.size(); ++k) t.add(ts.tok[k], ts.pnt[k]);
    t.add(NMINUS, 0);
    for (int k = 1; k <= td.size(); ++k) t.add(td.tok[k], td.pnt[k]);
    t.add(NPLUS, 0);
    for (int k = 1; k <= td.size(); ++k) t.add(td.tok[k], td.pnt[k]);
    t.add(NDIVID, 0);
    t.add(NINTF, 0);
    return storeLoopExpr(t);
}

void rewriteRealLoop(int e, int loop) {
    const int x = DO(INDX, loop);
    const Tokens s = fetchLoopExpr(DO(STR, loop)), d = fetchLoopExpr(DO(INC, loop));
    const int close = DO(XED, loop);
    const int count = tripCount(DO(STR, loop), DO(END, loop), DO(INC, loop));
    const int i = GETNID(-TINT);
    if (!validSym(i) || count < 1 || s.size() < 1 || d.size() < 1) return;
    int made = 0;
    // The increment is taken once, as the DO statement took it.
    Tokens step = d;
    if (!(d.size() == 1 && d.tok[1] == NCONST)) {
        const int t = GETNID(-SYM.Ty[x]);
        if (!validSym(t)) return;
        XILBEF(e, XASSGN, symbolExpr(t), d.store(), 0, 0, made);
        step = Tokens{}.add(NIDENT, t);
    }
    XILBEF(e, XASSGN, symbolExpr(x), s.store(), 0, 0, made);
    // x = x + d before every pass but the first, and after the last: x
    // takes the values of the Fortran 77 loop, summed up alike.
    const int next = Tokens{}.add(NIDENT, x).append(step).add(NPLUS, 0).store();
    const auto stepAfter = [&](int a) {
        int then = 0, assign = 0, endif = 0;
        XILINS(a, XTHEN, compareExpr(i, NGT, 1), 0, 0, 0, then);
        if (!inXil(then)) return;
        XILINS(then, XASSGN, symbolExpr(x), next, 0, 0, assign);
        if (!inXil(assign)) return;
        XILINS(assign, XENDIF, 0, 0, 0, 0, endif);
    };
    stepAfter(close);
    stepAfter(e);
    const int one = storeLoopExpr(Tokens{}.add(NCONST, CT_INT_ONE));
    DO(INDX, loop) = i;
    DO(STR, loop) = one;
    DO(INC, loop) = one;
    DO(END, loop) = count;
    DO(VL, loop) = count;
}

// ---------------------------------------------------------------------------
// ASSIGN and assigned GO TO.

struct Assigned {
    std::vector<int> assigns;   // ASSIGN entries
    std::vector<int> labels;    // in order of their first ASSIGN
    std::vector<int> gotos;     // assigned GO TO entries
    std::vector<int> formats;   // I/O entries whose format is the variable alone
};

// The format expression word of an I/O entry that names its format; the
// entry's position of it: 2 for P2 (short forms), 0 when none.
int controlListOf(int e, int op) {
    if (op == XWRITE) return XIL.P2[e] > 0 ? XIL.P2[e] : 0;
    if (op == XREAD) return XIL.P2[e] > READ_CONTROL ? XIL.P2[e] - READ_CONTROL : 0;
    return 0;
}

// The variable that is alone the format of an I/O entry; 0 when none.
int formatVariable(int e, int op) {
    if ((op == XPRINT || op == XREAD || op == XTYPEX || op == XACCPT) && XIL.P2[e] < 0) return aloneSymbol(-XIL.P2[e]);
    const int list = controlListOf(e, op);
    if (list < 1) return 0;
    const Tokens t = fetch(list);
    for (int k = 1; k <= t.size(); ++k)
        if ((t.tok[k] == ITEM_FORMAT || t.tok[k] == ITEM_FMT) && t.pnt[k] < 0) return aloneSymbol(-t.pnt[k]);
    return 0;
}

// The I/O entry with FORMAT label ℓ in place of its format variable.
void setFormatLabel(int e, int op, int label) {
    if (XIL.P2[e] < 0 && op != XWRITE) {
        XIL.P2[e] = label;
        return;
    }
    const int list = controlListOf(e, op);
    Tokens t = fetch(list);
    for (int k = 1; k <= t.size(); ++k)
        if ((t.tok[k] == ITEM_FORMAT || t.tok[k] == ITEM_FMT) && t.pnt[k] < 0) {
            t.pnt[k] = label;
            break;
        }
    const int id = t.store();
    if (id < 1) return;
    XIL.P2[e] = op == XREAD ? id + READ_CONTROL : id;
}

// ---------------------------------------------------------------------------
// Alternate returns: the caller passes an INTEGER variable that the callee
// sets to the number of the return it takes (0 for a normal return).


// A list without its alternate-return items, then "," and r. drop tells
// the tokens to leave out (with the comma after them); skip those left out
// without their comma; parenthesised lists keep their parentheses.
Tokens withReturnCode(const Tokens& in, int r, bool entryList) {
    Tokens out;
    int n = in.size();
    bool eos = false, paren = false;
    if (entryList && n >= 1 && in.tok[n] == NEOL) {
        eos = true;
        --n;
    }
    if (entryList && n >= 2 && in.tok[n] == NRPRN && in.tok[1] == NLPRN) {
        paren = true;
        --n;
    }
    for (int k = 1; k <= n; ++k) {
        const int t = in.tok[k];
        if (t == NTIMES || t == TK_ALTRET) {
            // *L in a call: the label constant before the marker goes too.
            if (t == TK_ALTRET && out.size() >= 1 && out.tok.back() == NCONST) {
                out.tok.pop_back();
                out.pnt.pop_back();
            }
            if (k < n && in.tok[k + 1] == NCOMMA) ++k;
            continue;
        }
        if (entryList && t == NDUM3) continue;
        out.add(t, in.pnt[k]);
    }
    const int last = out.size() >= 1 ? out.tok.back() : 0;
    if (out.size() >= 1 && last != NCOMMA && last != NLPRN) out.add(NCOMMA, 0);
    out.add(NIDENT, r);
    if (paren) out.add(NRPRN, 0);
    if (eos) out.add(NEOL, 0);
    return out;
}

bool holds(const Tokens& t, int a, int b = -1) {
    for (int k = 1; k <= t.size(); ++k)
        if (t.tok[k] == a || t.tok[k] == b) return true;
    return false;
}

// The integer made for a SUBROUTINE r = 0 ... and its RETURN e.
void returnCodeStart(int after, int r) {
    int made = 0;
    XILINS(after, XASSGN, symbolExpr(r), Tokens{}.add(NCONST, CT_INT_ZERO).store(), 0, 0, made);
}

}  // namespace

void WRELDO() {
    Trace trace{"WRELDO"};
    if (!generatedNamesDeclared()) return;
    std::vector<std::pair<int, int>> loops;
    bool executable = false;
    forEachEntry([&](int e, int op) {
        if (op == XEXEC) executable = true;
        int loop = 0;
        if (executable && op == XDO && realLoop(e, loop)) loops.emplace_back(e, loop);
    });
    for (const auto& [e, loop] : loops) rewriteRealLoop(e, loop);
}

namespace {

// The unit's CONTAINS entry, made before its END when it has none; 0 when
// the unit has a CONTAINS of its own (its procedures are not written) or
// no END.
int generatedContains(bool make) {
    const int end = PHW.ENDENT;
    if (!inXil(end) || XIL.OPR[end] != XEPROC) return 0;
    int found = 0;
    forEachEntry([&](int e, int op) {
        if (op == XCONTS && found == 0) found = e;
    });
    if (found != 0) return XIL.P2[found] == CONTS_GENERATED ? found : 0;
    if (!make) return -1;
    int made = 0;
    XILBEF(end, XCONTS, 0, CONTS_GENERATED, 0, 0, made);
    return inXil(made) ? made : 0;
}

// The labels an entry may branch to or name: its branch targets, the label
// constants of its lists, every operand word of an I/O control list and
// every constant of a call's arguments (more than it names, never fewer).
std::vector<int> labelsNamed(int e) {
    std::vector<int> out;
    const int op = XIL.OPR[e];
    auto constants = [&](int id) {
        const Tokens t = fetch(id);
        for (int k = 1; k <= t.size(); ++k)
            if (t.tok[k] == NCONST && ctInRange(t.pnt[k]) && ctIsInt(t.pnt[k])) out.push_back(ctValue(t.pnt[k]));
    };
    auto words = [&](int id) {
        const Tokens t = fetch(id);
        for (int k = 1; k <= t.size(); ++k) out.push_back(t.pnt[k]);
    };
    switch (op) {
        case XGOTO: out.push_back(XIL.P1[e]); break;
        case XIFGO: out.push_back(XIL.P2[e]); break;
        case XCGOTO: constants(XIL.P1[e]); break;
        case XAGOTO: constants(XIL.P2[e]); break;
        case XASSNL: out.push_back(XIL.P1[e]); break;
        case XCALL: constants(XIL.P2[e]); break;
        case XPRINT: case XREAD: case XWRITE: case XTYPEX: case XACCPT:
            if (XIL.P2[e] > 0) {
                out.push_back(XIL.P2[e]);
                const int list = controlListOf(e, op);
                if (list > 0) words(list);
            }
            break;
        case XBCKSP: case XENDFL: case XREWND: case XINQRE: case XOPEN: case XCLOSE:
            if (XIL.P1[e] > 0) words(XIL.P1[e]);
            break;
        default: break;
    }
    return out;
}

constexpr int BODY_LABELS_MAX = 100;

// The unit's entries in list order.
// Some ASSIGN statement of the unit names a variable: else the ASSIGN
// rewrites have nothing to do.
bool assignsVariable() {
    bool found = false;
    forEachEntry([&](int e, int op) {
        if (op == XASSNL && validSym(XIL.P2[e])) found = true;
    });
    return found;
}

std::vector<int> unitEntries() {
    std::vector<int> all;
    forEachEntry([&](int e, int) { all.push_back(e); });
    return all;
}

bool nests(const std::vector<int>& all, std::size_t from, std::size_t to) {
    int loops = 0, ifs = 0;
    for (std::size_t i = from; i < to; ++i) {
        const int op = XIL.OPR[all[i]];
        if (op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR) ++loops;
        if (op == XENDDO) --loops;
        if (op == XTHEN || op == XSLCT) ++ifs;
        if (op == XENDIF || op == XNSLCT) --ifs;
        if (loops < 0 || ifs < 0) return false;
    }
    return loops == 0 && ifs == 0;
}

// -1 when the body from the label entry up to and including the end entry
// must not become a subroutine, 0 when it may. Beyond the branches into
// it, the body must be entered only by the GOTOs (the statement before it
// does not fall into it), hold no RETURN, ENTRY or FORMAT, and name no
// FORMAT of its host.
int WMBIBO(int labelEntry, int endEntry, int v) {
    Trace trace{"WMBIBO"};
    const std::vector<int> all = unitEntries();
    const auto at = [&](int e) { return static_cast<std::size_t>(std::find(all.begin(), all.end(), e) - all.begin()); };
    const std::size_t first = at(labelEntry), last = at(endEntry);
    if (first >= all.size() || last >= all.size() || last <= first) return -1;
    std::unordered_set<int> bodyLabels;
    for (std::size_t i = first + 1; i <= last; ++i)
        if (XIL.OPR[all[i]] == XLABEL) bodyLabels.insert(XIL.P1[all[i]]);
    if (static_cast<int>(bodyLabels.size()) > BODY_LABELS_MAX) return -1;
    std::size_t before = first;
    while (before > 0 && XIL.OPR[all[before - 1]] == XNOOP) --before;
    if (before == 0) return -1;
    const int prev = XIL.OPR[all[before - 1]];
    if (prev != XGOTO && prev != XAGOTO && prev != XSTOP && prev != XRETRN) return -1;
    if (!nests(all, 0, first) || !nests(all, first, last + 1)) return -1;
    bool executable = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int e = all[i], op = XIL.OPR[e];
        if (op == XEXEC) executable = true;
        const bool inBody = i >= first && i <= last;
        if (inBody && !executable) return -1;
        const std::vector<int> named = labelsNamed(e);
        if (!inBody) {
            if (op == XARTHF) return -1;
            for (int l : named)
                if (bodyLabels.count(l) != 0) return -1;
            continue;
        }
        if (op == XRETRN || op == XENTRY || op == XFORMT || op == XARTHF || op == XCONTS || op == XPROCD ||
            op == XEPROC || op == XTEXT)
            return -1;
        if (op == XASSNL && XIL.P2[e] == v) return -1;
        if (op == XAGOTO && XIL.P1[e] == v) continue;  // a return
        if (op == XGOTO || op == XIFGO || op == XCGOTO || op == XAGOTO || op == XPRINT || op == XREAD ||
            op == XWRITE || op == XTYPEX || op == XACCPT || op == XCALL) {
            if (op == XAGOTO) return -1;
            // Every label it names must lie in the body.
            for (int l : named)
                if (bodyLabels.count(l) == 0 && (op == XGOTO || op == XIFGO || op == XCGOTO)) return -1;
            if ((op == XPRINT || op == XREAD || op == XWRITE || op == XTYPEX || op == XACCPT)) {
                const int fmtWord = XIL.P2[e];
                if (fmtWord > 0 && fmtWord < READ_CONTROL && op != XWRITE) return -1;
                const int list = controlListOf(e, op);
                if (list > 0) {
                    const Tokens t = fetch(list);
                    for (int k = 1; k <= t.size(); ++k) {
                        if (t.tok[k] != ITEM_UNIT && t.tok[k] != ITEM_FORMAT && t.tok[k] != ITEM_FMT) return -1;
                        if (t.tok[k] != ITEM_UNIT && t.pnt[k] > 0) return -1;
                    }
                }
            }
            if (op == XCALL && XIL.P2[e] > 0 && holds(fetch(XIL.P2[e]), TK_ALTRET)) return -1;
        }
    }
    return 0;
}

// The body from the label entry to the end entry becomes internal
// subroutine p; every ASSIGN to v with its GOTO becomes CALL p.
void WMNWIP(int labelEntry, int endEntry, int v) {
    Trace trace{"WMNWIP"};
    const int p = GETNID(-TREAL);
    if (!validSym(p)) return;
    SYM.Kd[p] = KSUB;
    SYM.Ty[p] = 0;
    SYM.St[p] = 0;
    clearSymBit(2, p, BS2NDDCL);
    clearSymBit(1, p, BS1INF90);
    setSymBit(5, p, BS5INLPR);
    const std::vector<int> all = unitEntries();
    for (int e : all) {
        if (XIL.OPR[e] != XASSNL || XIL.P2[e] != v) continue;
        const int go = XIL.NXT[e];
        XILMOD(go, XCALL, p, 0, 0, XIL.CD[go]);
        XILDEL(e);
    }
    const int contains = generatedContains(true);
    const int end = PHW.ENDENT;
    if (contains < 1) return;
    int head = 0;
    XILBEF(end, XPROCD, p, 0, 0, 0, head);
    if (!inXil(head)) return;
    std::vector<int> moved;
    for (int e = XIL.NXT[labelEntry]; inXil(e); e = XIL.NXT[e]) {
        moved.push_back(e);
        if (e == endEntry) break;
    }
    XILDEL(labelEntry);
    int after = head;
    for (int e : moved) {
        XILMOV(e, after);
        if (XIL.OPR[e] == XAGOTO && XIL.P1[e] == v) XILMOD(e, XRETRN, 0, 0, 0, XIL.CD[e]);
        after = e;
    }
    int made = 0;
    XILBEF(end, XEPROC, p, 0, 0, 0, made);
    // The STOP or RETURN put before the END when the body ended the unit
    // now follows one of its own.
    const int last = XIL.LST[contains];
    const int earlier = inXil(last) ? XIL.LST[last] : 0;
    if (inXil(earlier) && (XIL.OPR[last] == XSTOP || XIL.OPR[last] == XRETRN) && XIL.OPR[earlier] == XIL.OPR[last] &&
        XIL.P1[last] == 0 && XIL.P1[earlier] == 0 && XIL.CD[last] == 0 && XIL.CD[earlier] == 0)
        XILDEL(last);
}

}  // namespace

namespace {

// A unit that can hold the procedures these rewrites make: a MODULE takes
// them as module procedures, BLOCK DATA holds none.
bool takesProcedures() { return generatedNamesDeclared() && !PUF.BLKDATA && validSym(PSCOPE.CURUNIT); }

}  // namespace

void WMKINP() {
    Trace trace{"WMKINP"};
    if (!takesProcedures()) return;
    if (generatedContains(false) >= 0) return;  // a CONTAINS of its own
    if (!assignsVariable()) return;
    for (int round = 0; round < XILT_MAX; ++round) {
        const std::vector<int> all = unitEntries();
        bool converted = false;
        for (int e : all) {
            if (XIL.OPR[e] != XASSNL) continue;
            const int r = XIL.P1[e], v = XIL.P2[e];
            const int go = XIL.NXT[e];
            if (!validSym(v) || !inXil(go) || XIL.OPR[go] != XGOTO) continue;
            const int back = XIL.NXT[go];
            if (!inXil(back) || XIL.OPR[back] != XLABEL || XIL.P1[back] != r) continue;
            const int L = XIL.P1[go];
            bool ok = true;
            int labelEntry = 0, endEntry = 0;
            for (int x : all) {
                const int op = XIL.OPR[x];
                if (op == XASSNL && XIL.P2[x] == v) {
                    const int g = XIL.NXT[x];
                    const int b = inXil(g) ? XIL.NXT[g] : 0;
                    if (!inXil(g) || XIL.OPR[g] != XGOTO || XIL.P1[g] != L || !inXil(b) || XIL.OPR[b] != XLABEL ||
                        XIL.P1[b] != XIL.P1[x])
                        ok = false;
                }
                if (op == XASSNL && XIL.P1[x] == L) ok = false;
                if (op == XGOTO && XIL.P1[x] == L) {
                    const int a = XIL.LST[x];
                    if (!inXil(a) || XIL.OPR[a] != XASSNL || XIL.P2[a] != v) ok = false;
                }
                if (op == XIFGO || op == XCGOTO || op == XAGOTO || op == XARTHF) {
                    if (op == XARTHF) ok = false;
                    for (int l : labelsNamed(x))
                        if (l == L) ok = false;
                }
                if (op == XLABEL && XIL.P1[x] == L && labelEntry == 0) labelEntry = x;
                if (op == XAGOTO && XIL.P1[x] == v) endEntry = x;
            }
            // No statement labelled L, or no return through v: left alone.
            if (!ok || labelEntry == 0 || endEntry == 0) continue;
            if (WMBIBO(labelEntry, endEntry, v) != 0) continue;
            WMNWIP(labelEntry, endEntry, v);
            converted = true;
            break;
        }
        if (!converted) break;
    }
}

void WGFNAG() {
    Trace trace{"WGFNAG"};
    if (!assignsVariable()) return;
    std::vector<int> order;
    std::unordered_map<int, Assigned> vars;
    std::unordered_set<int> formatLabels;
    std::vector<std::pair<int, int>> io;  // I/O entries with a variable format
    forEachEntry([&](int e, int op) {
        if (op == XASSNL && validSym(XIL.P2[e])) {
            auto [it, fresh] = vars.try_emplace(XIL.P2[e]);
            if (fresh) order.push_back(XIL.P2[e]);
            it->second.assigns.push_back(e);
            if (std::find(it->second.labels.begin(), it->second.labels.end(), XIL.P1[e]) == it->second.labels.end())
                it->second.labels.push_back(XIL.P1[e]);
        } else if (op == XAGOTO) {
            if (validSym(XIL.P1[e])) vars[XIL.P1[e]].gotos.push_back(e);
        } else if (op == XFORMT) {
            formatLabels.insert(XIL.P2[e]);
        } else if (op == XPRINT || op == XREAD || op == XWRITE || op == XTYPEX || op == XACCPT) {
            const int v = formatVariable(e, op);
            if (validSym(v)) io.emplace_back(e, v);
        }
    });
    for (const auto& [e, v] : io) {
        auto it = vars.find(v);
        if (it != vars.end()) it->second.formats.push_back(e);
    }
    for (int v : order) {
        Assigned& a = vars[v];
        // A variable with more labels than the list holds ends the pass
        // before anything of it changes: half a rewrite would leave an
        // assigned GO TO through a variable no longer ASSIGNed.
        if (static_cast<int>(a.assigns.size()) > ASSIGN_LABELS_MAX) return;
        for (int e : a.assigns) XILMOD(e, XASSGN, symbolExpr(v), intExpr(XIL.P1[e]), 0, XIL.CD[e]);
        for (int e : a.gotos) {
            int at = e;
            bool first = true;
            for (int label : a.labels) {
                if (formatLabels.count(label) != 0) continue;
                const int cond = compareExpr(v, NEQ, label);
                if (first) {
                    XILMOD(e, XIFGO, cond, label, 0, XIL.CD[e]);
                    first = false;
                } else {
                    int made = 0;
                    XILINS(at, XIFGO, cond, label, 0, XIL.CD[e], made);
                    if (inXil(made)) at = made;
                }
            }
            // No statement label: the GO TO goes nowhere the unit has.
            if (first) XIL.OPR[e] = XNOOP;
        }
        for (int e : a.formats) {
            const int op = XIL.OPR[e];
            bool any = false;
            for (int label : a.labels) {
                if (formatLabels.count(label) == 0) continue;
                int then = 0, copy = 0, endif = 0;
                XILBEF(e, XTHEN, compareExpr(v, NEQ, label), 0, 0, 0, then);
                if (!inXil(then)) return;
                XILDUP(e, then, copy);
                if (!inXil(copy)) return;
                setFormatLabel(copy, op, label);
                XILBEF(e, XENDIF, 0, 0, 0, 0, endif);
                any = true;
            }
            if (any) XILDEL(e);
        }
    }
}

namespace {

bool plainType(int s) {
    const int t = SYM.Ty[s];
    if (t < 1 || t > 20) return false;
    // A character length the declaration can spell.
    if ((t == TCHAR || t == TNCHAR) && SYM.Dlen[s] < 0) return false;
    return true;
}

struct StatementFunction {
    int entry = 0;
    int f = 0;
    std::vector<int> dummies;
};

// The statement function of an XSTMFN entry when it can become an internal
// function: its name and dummies of types a declaration spells.
bool convertible(int e, StatementFunction& sf) {
    const Tokens head = fetch(XIL.P1[e]);
    if (head.size() < 1 || head.tok[1] != NIDENT || XIL.P2[e] < 1) return false;
    sf.entry = e;
    sf.f = head.pnt[1];
    if (!validSym(sf.f) || !plainType(sf.f)) return false;
    for (int k = 2; k <= head.size(); ++k) {
        if (head.tok[k] != NIDENT) continue;
        const int a = head.pnt[k];
        if (!validSym(a) || SYM.Kd[a] != KSCA || !plainType(a)) return false;
        sf.dummies.push_back(a);
    }
    return true;
}

}  // namespace

void WSF2IP() {
    Trace trace{"WSF2IP"};
    if (!takesProcedures()) return;
    std::vector<StatementFunction> found;
    bool all = true, executable = false;
    int include = 0;
    forEachEntry([&](int e, int op) {
        if (op == XEXEC) executable = true;
        if (op == XINCLD) ++include;
        if (op == XNDINC && include > 0) --include;
        if (op != XSTMFN || executable) return;
        StatementFunction sf;
        // One left as it is keeps them all: an internal function would
        // name a statement function of its host.
        if (include > 0 || !convertible(e, sf)) all = false;
        found.push_back(sf);
    });
    if (found.empty() || !all) return;
    const int contains = generatedContains(true);
    if (contains < 1) return;
    const int end = PHW.ENDENT;
    for (const StatementFunction& sf : found) {
        const int e = sf.entry;
        Tokens list;
        for (int a : sf.dummies) {
            if (list.size() > 0) list.add(NCOMMA, 0);
            list.add(NIDENT, a);
        }
        int made = 0;
        XILBEF(end, XPROCD, sf.f, list.store(), 0, 0, made);
        for (int a : sf.dummies) {
            const int t = SYM.Ty[a];
            XILBEF(end, XDTYPE, symbolExpr(a), t, t == TCHAR || t == TNCHAR ? SYM.Dlen[a] : 0, 0, made);
        }
        // A function the body calls that the host declares by its type
        // alone would be a variable of the host in here: the internal
        // function declares it again (the writer decides).
        std::vector<int> called;
        const Tokens body = fetch(XIL.P2[e]);
        for (int k = 1; k <= body.size(); ++k) {
            const int g = body.pnt[k];
            if (body.tok[k] != TK_FUNCREF || !validSym(g) || SYM.Kd[g] != KFUNC) continue;
            if (std::find(called.begin(), called.end(), g) != called.end()) continue;
            called.push_back(g);
            XILBEF(end, XDTYPE, symbolExpr(g), SYM.Ty[g], 0, 0, made);
        }
        XILBEF(end, XASSGN, symbolExpr(sf.f), XIL.P2[e], 0, 0, made);
        XILBEF(end, XRETRN, 0, 0, 0, 0, made);
        XILBEF(end, XEPROC, sf.f, 0, 0, 0, made);
        SYM.Kd[sf.f] = KFUNC;
        setSymBit(5, sf.f, BS5STMFN);
        clearSymBit(2, sf.f, BS2TYPED);
        SYM.St[sf.f] = 7;
        XILDEL(e);
    }
}

bool returnCodesPassed() { return generatedNamesDeclared(); }

int returnCodeDummy(int s) {
    auto it = returnCodes.find(s);
    if (it != returnCodes.end()) return it->second;
    const int r = GETNID(-TINT);
    if (!validSym(r)) return 0;
    SYM.St[r] = 4;
    returnCodes.emplace(s, r);
    return r;
}

void resetReturnCodes() { returnCodes.clear(); }

void WPAUSE() {
    Trace trace{"WPAUSE"};
    std::vector<int> pauses;
    forEachEntry([&](int e, int op) {
        if (op == XPAUSE) pauses.push_back(e);
    });
    for (int e : pauses) {
        const int code = XIL.P1[e];
        std::string format = "(A)";
        Tokens out;
        out.add(NCONST, characterConstant("PAUSE "));
        if (code > 0 && ctInRange(code)) {
            if (ctIsInt(code)) format = "(A,I" + std::to_string(std::to_string(std::abs(ctValue(code))).size()) + ")";
            else format = "(2A)";
            out.add(NCOMMA, 0).add(NCONST, code);
        }
        const int fmt = Tokens{}.add(NCONST, characterConstant(format)).store();
        const int control = Tokens{}.add(ITEM_UNIT, 0).add(ITEM_FORMAT, -fmt).store();
        int made = 0;
        XILBEF(e, XWRITE, 0, control, out.store(), 0, made);
        XILBEF(e, XREAD, 0, 0, 0, 0, made);
        XILDEL(e);
    }
}

void WXCHCL() {
    Trace trace{"WXCHCL"};
    if (!returnCodesPassed()) return;
    std::vector<int> calls;
    forEachEntry([&](int e, int op) {
        if (op == XCALL && XIL.P2[e] > 0 && holds(fetch(XIL.P2[e]), TK_ALTRET)) calls.push_back(e);
    });
    for (int e : calls) {
        const Tokens args = fetch(XIL.P2[e]);
        const int r = GETNID(-TINT);
        if (!validSym(r)) return;
        int at = e, k = 0;
        for (int j = 1; j <= args.size(); ++j) {
            if (args.tok[j] != TK_ALTRET || j < 2 || args.tok[j - 1] != NCONST) continue;
            const int label = ctValue(args.pnt[j - 1]);
            int made = 0;
            XILINS(at, XIFGO, compareExpr(r, NEQ, ++k), label, 0, 0, made);
            if (inXil(made)) at = made;
        }
        const int list = withReturnCode(args, r, false).store();
        if (list > 0) XILMOD(e, XCALL, XIL.P1[e], list, XIL.P3[e], XIL.CD[e]);
    }
}

void WXCHPD() {
    Trace trace{"WXCHPD"};
    const bool rewrite = returnCodesPassed();
    constexpr int KEEP_RETURNS = -1;  // alternate returns seen, kept as they are
    std::vector<int> entries;
    int exec = 0;
    forEachEntry([&](int e, int op) {
        if (op == XPROCD || op == XENTRY || (op == XRETRN && XIL.P1[e] != 0)) entries.push_back(e);
        if (op == XEXEC && exec == 0) exec = e;
    });
    // The heads with alternate returns and their return codes.
    std::vector<int> heads, codes;
    for (int e : entries) {
        const int op = XIL.OPR[e];
        if (op == XPROCD) {
            SYM.CURBLK = XIL.P3[e];
            const int s = XIL.P1[e];
            if (validSym(s) && SYM.Kd[s] == KSUB && XIL.P2[e] > 0 && holds(fetch(XIL.P2[e]), NTIMES))
                heads.push_back(e);
        } else if (op == XENTRY && XIL.P3[e] > 0 && holds(fetch(XIL.P3[e]), NTIMES, TK_ALTRET)) {
            heads.push_back(e);
        }
    }
    if (rewrite) {
        for (int e : heads) {
            const bool entry = XIL.OPR[e] == XENTRY;
            const int r = returnCodeDummy(entry ? XIL.P2[e] : XIL.P1[e]);
            codes.push_back(r);
            if (!validSym(r)) continue;
            if (!entry && inXil(exec)) returnCodeStart(exec, r);
            if (entry) returnCodeStart(e, r);
            const Tokens list = fetch(entry ? XIL.P3[e] : XIL.P2[e]);
            const int id = withReturnCode(list, r, entry).store();
            if (id > 0) (entry ? XIL.P3[e] : XIL.P2[e]) = id;
        }
    }
    // With several heads a RETURN e may be reached through any of those
    // before it: a local word says which head the call came in by, and only
    // that head's return code is set.
    int by = 0;
    if (rewrite && heads.size() > 1) {
        by = GETNID(-TINT);
        for (std::size_t k = 0; k < heads.size() && validSym(by); ++k) {
            const int e = heads[k];
            int made = 0;
            const int at = XIL.OPR[e] == XENTRY ? e : exec;
            if (inXil(at)) XILINS(at, XASSGN, symbolExpr(by), intExpr(static_cast<int>(k) + 1), 0, 0, made);
        }
    }
    int r = 0;
    std::size_t head = 0;
    for (int e : entries) {
        const int op = XIL.OPR[e];
        if (op == XPROCD || op == XENTRY) {
            if (head < heads.size() && heads[head] == e) {
                r = rewrite ? codes[head] : KEEP_RETURNS;
                ++head;
            }
            continue;
        }
        // Only heads before the RETURN: a dummy of a later ENTRY may not be
        // named before it.
        if (validSym(by) && head > 1) {
            for (std::size_t k = 0; k < head; ++k) {
                if (!validSym(codes[k])) continue;
                int then = 0, assign = 0, endif = 0;
                XILBEF(e, XTHEN, compareExpr(by, NEQ, static_cast<int>(k) + 1), 0, 0, 0, then);
                XILBEF(e, XASSGN, symbolExpr(codes[k]), XIL.P1[e], 0, 0, assign);
                XILBEF(e, XENDIF, 0, 0, 0, 0, endif);
            }
            XIL.P1[e] = 0;
        } else if (validSym(r)) {
            int made = 0;
            XILBEF(e, XASSGN, symbolExpr(r), XIL.P1[e], 0, 0, made);
            const int before = inXil(made) ? XIL.LST[made] : 0;
            if (inXil(before) && XIL.OPR[before] == XASSGN && aloneSymbol(XIL.P1[before]) == r) XILDEL(before);
            XIL.P1[e] = 0;
        } else if (r == 0) {
            XIL.P1[e] = 0;
        }
    }
    returnCodes.clear();
}

}  // namespace zolt
