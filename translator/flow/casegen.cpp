#include "flow/casegen.h"

#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "flow/bbtab.h"
#include "core/cells.h"
#include "core/ctab.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/options.h"
#include "core/rpnbuf.h"
#include "core/runstate.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "flow/flowgraph.h"
#include "flow/flowquery.h"
#include "flow/ifblock.h"

namespace zolt {

namespace {

constexpr bool loopHead(int op) { return op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR; }
constexpr bool unconditional(int op) {
    return op == XGOTO || op == XRETRN || op == XSTOP || op == XCYCLE || op == XLEAVE;
}

// The walk's state: loops open at the current statement and the branches
// rewritten per label statement.
std::vector<int> openLoops;
std::unordered_map<int, int> rewritten;

int prevStmt(int e) {
    int p = xilSlot(e) ? XIL.LST[e] : 0;
    for (int g = 0; xilSlot(p) && XIL.OPR[p] == XNOOP && g <= XILT_MAX; ++g) p = XIL.LST[p];
    return p;
}

// The statement control reaches on leaving a construct before stop: END
// IFs and region marks passed over, and from an ELSE, ELSE IF or CASE of
// an enclosing construct on past that construct's end.
int joinAfter(int stop) {
    int e = stop, depth = 0;
    for (int g = 0; xilSlot(e) && g <= XILT_MAX; ++g) {
        const int op = XIL.OPR[e];
        if (depth > 0) {
            if (op == XTHEN || op == XSLCT) ++depth;
            else if (op == XENDIF || op == XNSLCT) --depth;
        } else if (op == XELSE || op == XELSIF || op == XCASE || op == XDFLT) {
            depth = 1;  // this branch's construct: on to its end
        } else if (op != XENDIF && op != XNSLCT && op != XNOOP && op != XENDTR && op != XBGNTR) {
            return e;
        }
        e = XIL.NXT[e];
    }
    return 0;
}

// The statement an EXIT of the loop reaches.
int afterEnd(int xed) { return joinAfter(XIL.NXT[xed]); }

bool labelBeforeEnd(int loop, int label) {
    const int xed = DO(XED, loop);
    if (!xilSlot(xed)) return false;
    const int p = prevStmt(xed);
    return xilSlot(p) && XIL.OPR[p] == XLABEL && (label == 0 || XIL.P1[p] == label);
}

// The label's statement, or a GOTO to the label, is what leaving the loop
// reaches.
bool labelAfterEnd(int loop, int label) {
    const int xed = DO(XED, loop);
    if (!xilSlot(xed)) return false;
    const int n = afterEnd(xed);
    if (!xilSlot(n) || (XIL.OPR[n] != XLABEL && XIL.OPR[n] != XGOTO)) return false;
    return label == 0 || XIL.P1[n] == label;
}

// A loop without index or with an INTEGER one: a REAL control variable
// gets its last step after the END DO later, which an EXIT must not run.
bool integerIndex(int loop) {
    const int x = DO(INDX, loop);
    return x < 1 || x > SYM_MAX || baseType(SYM.Ty[x]) == TINT;
}

// A construct name for the loop: L and the label's digits, the number
// raised until no symbol has the name.
void nameLoop(int loop, int label) {
    if (DO(DO_CNAME, loop) != 0) return;
    long long n = DO(LABL, loop) > 0 ? DO(LABL, loop) : label;
    if (n < 0) n = 0;
    for (int g = 0; g < 100000; ++g, ++n) {
        const std::string text = "L" + std::to_string(n);
        const int len = static_cast<int>(text.size());
        if (LKUPNM(text, len, LK_ORDINARY, LK_FIND, SYM.CURBLK) > 0) continue;
        const int sym = LKUPNM(text, len, LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
        if (sym < 1) return;
        setSymBit(1, sym, BS1NOSPC);
        SYM.Kd[sym] = KCONSTRUCT;
        DO(DO_CNAME, loop) = sym;
        return;
    }
}

// DO; A; IF (c) THEN; B; END IF; END DO becomes
// DO; A; IF (.NOT. c) THEN; CYCLE; END IF; B; END DO.
int closeLoopIfs(int xed, int loop) {
    int made = 0;
    for (int g = 0; g <= XILT_MAX; ++g) {
        const int endif = prevStmt(xed);
        if (!xilSlot(endif) || XIL.OPR[endif] != XENDIF || XIL.P1[endif] != 0) break;
        int head = 0, depth = 0;
        for (int x = XIL.LST[endif], k = 0; xilSlot(x) && k <= XILT_MAX; x = XIL.LST[x], ++k) {
            const int op = XIL.OPR[x];
            if (op == XENDIF) ++depth;
            else if (op == XTHEN && depth-- == 0) {
                head = x;
                break;
            } else if ((op == XELSE || op == XELSIF) && depth == 0) break;
            else if (loopHead(op) && depth == 0) break;
        }
        if (head == 0 || XIL.P3[head] != 0) break;
        // A .NOT. around an ordering of reals would hide the test from the
        // vectoriser's idioms: such a loop keeps its block IF.
        const int cond = negatedCondition(XIL.P1[head], true);
        if (cond < 1) break;
        XILDEL(endif);
        XIL.P1[head] = cond;
        int cycle = 0, end = 0;
        XILINS(head, XCYCLE, loop, 0, 0, 0, cycle);
        XILINS(cycle, XENDIF, 0, 0, 0, 0, end);
        ++made;
    }
    return made;
}

struct Test {
    int rel = 0;
    std::vector<std::int32_t> tok, pnt;  // the selector
    int constant = 0;                    // the constant's table position
};

constexpr bool selectorToken(int t) { return t >= NIDENT && t <= NNEQV; }

bool characterType(int type) { return type == TCHAR || type == TNCHAR; }

// A condition selector relation constant: an INTEGER selector against an
// INTEGER constant, or a CHARACTER one against a CHARACTER constant (no
// .LT. or .GT. there).
bool splitTest(int id, Test& t) {
    static std::int32_t tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    if (n < 3) return false;
    t.rel = tok[n];
    if (t.rel != NLT && t.rel != NLE && t.rel != NEQ && t.rel != NGT && t.rel != NGE) return false;
    if (tok[n - 1] != NCONST || !ctInRange(pnt[n - 1])) return false;
    t.constant = pnt[n - 1];
    t.tok.assign(tok + 1, tok + n - 1);
    t.pnt.assign(pnt + 1, pnt + n - 1);
    for (std::int32_t k : t.tok)
        if (!selectorToken(k)) return false;
    const int m = static_cast<int>(t.tok.size());
    std::vector<std::int32_t> ct(t.tok), cp(t.pnt);
    ct.insert(ct.begin(), 0);
    cp.insert(cp.begin(), 0);
    ct.push_back(NEOL);
    cp.push_back(0);
    // The selector must be one operand of the relation.
    TREBLD(ct.data(), cp.data(), m, 0);
    if (TREE.ROOT < 1 || TREE.PARENT[TREE.ROOT] != TREE_ROOT_PARENT) return false;
    const int type = baseType(TYPEXP(m, ct.data(), cp.data()));
    if (type == TINT) return ctIsInt(t.constant);
    if (!characterType(type) || !characterType(ctType(t.constant))) return false;
    return t.rel != NLT && t.rel != NGT;
}

constexpr int CHAR_COMPARE = 132;  // characters of a CASE text compared

// The unquoted text of a CHARACTER constant, blank-padded to 132; false
// when it cannot be read.
bool caseText(int c, std::string& text) {
    if (!ctInRange(c) || !characterType(ctType(c))) return false;
    const int len = ctLength(c);
    if (len < 0 || len > 4 * CHAR_COMPARE) return false;
    text.clear();
    for (int k = 1; k <= len; ++k) text.push_back(charOf(ctChar(c, k)));
    if (!text.empty() && (text[0] == '\'' || text[0] == '"')) {
        int n = static_cast<int>(text.size());
        const int r = UTQUOT(text, n);
        if (r == -3) return false;
        text.resize(r == -1 ? 0 : static_cast<std::size_t>(n));
    }
    text.resize(CHAR_COMPARE, ' ');
    return true;
}

}  // namespace

int CSCSEX(int cond, int selectorLength) {
    Trace trace{"CSCSEX"};
    static std::int32_t tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int n = 0;
    EXPOUT(cond, tok, pnt, n);
    if (n != selectorLength + 2 || tok[n - 1] != NCONST) return 0;
    const int rel = tok[n], c = pnt[n - 1];
    std::int32_t vt[5] = {0}, vp[5] = {0};
    int m = 0;
    const auto cst = [&](int pos) {
        vt[++m] = NCONST;
        vp[m] = pos;
    };
    const auto open = [&]() {
        vt[++m] = NDUM3;
        vp[m] = -1;
    };
    // The plus or minus one of a strict relation folded into the constant.
    const auto shifted = [&](int by) { return ctIsInt(c) ? ECINT(ctValue(c) + by) : 0; };
    switch (rel) {
        case NEQ: cst(c); break;
        case NLE: open(); cst(c); break;
        case NLT: open(); cst(shifted(-1)); break;
        case NGE: cst(c); open(); break;
        case NGT: cst(shifted(1)); open(); break;
        default: return 0;
    }
    for (int k = 1; k <= m; ++k)
        if (vt[k] == NCONST && vp[k] < 1) return 0;
    if (m > 1) {
        vt[++m] = NCOLON;
        vp[m] = 0;
    }
    vt[m + 1] = NEOL;
    return EXPADD(m, vt, vp);
}

int CSTHOL(int k, int type, int count, const int* constants, const int* relations) {
    Trace trace{"CSTHOL"};
    const bool chars = characterType(type);
    if (type != TINT && !chars) return -1;
    // A range as [lo, hi] of values, or of texts (an open end: none).
    struct Range {
        bool lowOpen = false, highOpen = false;
        long long lo = 0, hi = 0;
        std::string tlo, thi;
    };
    const auto range = [&](int j, Range& r) {
        const int c = constants[j], rel = relations[j];
        r.lowOpen = rel == NLT || rel == NLE;
        r.highOpen = rel == NGT || rel == NGE;
        if (chars) {
            if (rel == NLT || rel == NGT) return false;
            std::string t;
            if (!caseText(c, t)) return false;
            r.tlo = r.thi = t;
            return true;
        }
        if (!ctIsInt(c)) return false;
        const long long v = ctValue(c);
        r.lo = rel == NGT ? v + 1 : v;
        r.hi = rel == NLT ? v - 1 : v;
        return true;
    };
    Range a;
    if (!range(k, a)) return -1;
    for (int j = 1; j <= count; ++j) {
        if (j == k) continue;
        Range b;
        if (!range(j, b)) return -1;
        if ((a.lowOpen && b.lowOpen) || (a.highOpen && b.highOpen)) return -1;
        // They share a value unless one ends below the other's start.
        bool apart;
        if (chars) {
            apart = (!a.highOpen && !b.lowOpen && a.thi < b.tlo) || (!b.highOpen && !a.lowOpen && b.thi < a.tlo);
        } else {
            apart = (!a.highOpen && !b.lowOpen && a.hi < b.lo) || (!b.highOpen && !a.lowOpen && b.hi < a.lo);
        }
        if (!apart) return -1;
    }
    return 0;
}

namespace {

}  // namespace

int CSCYEX(int label, int& opcode, int& loop) {
    Trace trace{"CSCYEX"};
    if (!OPT.CYCLEEXIT || openLoops.empty()) return -1;
    const std::size_t top = openLoops.size() - 1;
    std::size_t found = openLoops.size();
    for (std::size_t k = openLoops.size(); k-- > 0;)
        if (openLoops[k] > 0 && labelBeforeEnd(openLoops[k], label)) {
            found = k;
            opcode = XCYCLE;
            break;
        }
    if (found == openLoops.size()) {
        for (std::size_t k = openLoops.size(); k-- > 0;)
            if (openLoops[k] > 0 && integerIndex(openLoops[k]) && labelAfterEnd(openLoops[k], label)) {
                found = k;
                opcode = XLEAVE;
                break;
            }
    }
    if (found == openLoops.size()) return -1;
    loop = openLoops[found];
    const int xed = DO(XED, loop);
    const int target = opcode == XCYCLE ? prevStmt(xed) : afterEnd(xed);
    ++rewritten[target];
    if (found != top) nameLoop(loop, label);
    return 1;
}

namespace {

// The chain from head holds at least two ELSE IFs, in an order the
// conversion takes; the tests themselves are not read.
bool chainLongEnough(int head) {
    int elsifs = 0;
    bool sawElse = false;
    for (int e = XIL.CD[head], g = 0; g <= CASE_CHAIN_MAX + 2; e = XIL.CD[e], ++g) {
        if (!xilSlot(e)) return false;
        const int op = XIL.OPR[e];
        if (op == XENDIF) return elsifs >= 2;
        if (op == XELSE) {
            if (sawElse) return false;
            sawElse = true;
            continue;
        }
        if (op != XELSIF || sawElse || elsifs + 1 >= CASE_CHAIN_MAX) return false;
        ++elsifs;
    }
    return false;
}

}  // namespace

int CSCSTH(int head) {
    Trace trace{"CSCSTH"};
    // A refusal reports nothing: a chain too short is refused before its
    // tests are split.
    if (!chainLongEnough(head)) return -1;
    std::vector<Test> tests(1);
    std::vector<int> parts{head};
    if (!splitTest(XIL.P1[head], tests[0])) return -1;
    int elseEntry = 0, endif = 0, lows = 0, highs = 0;
    for (int e = XIL.CD[head], g = 0; g <= CASE_CHAIN_MAX + 2; e = XIL.CD[e], ++g) {
        if (!xilSlot(e)) return -1;
        const int op = XIL.OPR[e];
        if (op == XENDIF) {
            endif = e;
            break;
        }
        if (op == XELSE) {
            if (elseEntry != 0) return -1;
            elseEntry = e;
            continue;
        }
        if (op != XELSIF || elseEntry != 0 || static_cast<int>(tests.size()) >= CASE_CHAIN_MAX) return -1;
        Test t;
        if (!splitTest(XIL.P1[e], t) || t.tok != tests[0].tok || t.pnt != tests[0].pnt) return -1;
        if (t.rel == NLT || t.rel == NLE) ++lows;
        if (t.rel == NGT || t.rel == NGE) ++highs;
        if (lows > 1 || highs > 1) return -1;
        tests.push_back(t);
        parts.push_back(e);
    }
    if (endif == 0 || tests.size() < 3) return -1;
    // The ranges must be disjoint: the first true test is then the only one.
    const int type = ctIsInt(tests[0].constant) ? TINT : TCHAR;
    std::vector<int> constants{0}, relations{0};
    for (const Test& t : tests) {
        if (ctIsInt(t.constant) != (type == TINT)) return -1;
        if (type == TINT && (ctValue(t.constant) <= INT_MIN + 1 || ctValue(t.constant) >= INT_MAX - 1)) return -1;
        constants.push_back(t.constant);
        relations.push_back(t.rel);
    }
    for (int k = 2; k <= static_cast<int>(tests.size()); ++k)
        if (CSTHOL(k, type, k - 1, constants.data(), relations.data()) != 0) return -1;
    std::vector<std::int32_t> st(tests[0].tok), sp(tests[0].pnt);
    st.insert(st.begin(), 0);
    sp.insert(sp.begin(), 0);
    st.push_back(NEOL);
    sp.push_back(0);
    const int selector = EXPADD(static_cast<int>(tests[0].tok.size()), st.data(), sp.data());
    if (selector < 1) return -1;
    std::vector<int> values;
    const int selLen = static_cast<int>(tests[0].tok.size());
    values.push_back(CSCSEX(XIL.P1[head], selLen));
    for (std::size_t k = 1; k < parts.size(); ++k) values.push_back(CSCSEX(XIL.P1[parts[k]], selLen));
    for (int v : values)
        if (v < 1) return -1;
    int made = 0;
    XILBEF(head, XBGNTR, 0, 0, 0, 0, made);
    XILMOD(head, XSLCT, selector, 0, 0, 0);
    XILINS(head, XCASE, values[0], 0, 0, 0, made);
    for (std::size_t k = 1; k < parts.size(); ++k) XILMOD(parts[k], XCASE, values[k], 0, 0, 0);
    if (elseEntry != 0) XILMOD(elseEntry, XDFLT, 0, 0, 0, 0);
    XILMOD(endif, XNSLCT, 0, 0, 0, 0);
    XILINS(endif, XENDTR, 0, 0, 0, 0, made);
    return 1;
}

namespace {
// Labels after the SELECT constructs made, whose GOTOs were deleted.
std::vector<int> caseJoins;

// An ELSE IF, ELSE or END IF of a block IF, or a CASE, CASE DEFAULT or
// END SELECT of a SELECT construct, that was open before the walk began.
constexpr bool closesEnclosing(int op, int ifs, int selects) {
    if (op == XENDIF || op == XELSE || op == XELSIF) return ifs == 0;
    if (op == XNSLCT || op == XCASE || op == XDFLT) return selects == 0;
    return false;
}

}  // namespace

int CSCSCG(int entry) {
    Trace trace{"CSCSCG"};
    // The label list: one position per constant of the list expression.
    std::vector<int> labels{0};
    {
        static std::int32_t tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
        int n = 0;
        EXPOUT(XIL.P1[entry], tok, pnt, n);
        for (int k = 1; k <= n; ++k)
            if (tok[k] == NCONST && ctIsInt(pnt[k])) labels.push_back(ctValue(pnt[k]));
    }
    const int count = static_cast<int>(labels.size()) - 1;
    if (count < 2 || XIL.P2[entry] < 1) return -1;
    // The runs of neighbouring positions naming each label.
    std::unordered_map<int, std::vector<std::pair<int, int>>> runs;  // label: first and last positions
    for (int k = 1; k <= count; ++k) {
        auto& r = runs[labels[static_cast<std::size_t>(k)]];
        if (!r.empty() && r.back().second == k - 1) r.back().second = k;
        else r.push_back({k, k});
    }
    auto positions = [](const std::vector<std::pair<int, int>>& r) {
        int n = 0;
        for (const auto& p : r) n += p.second - p.first + 1;
        return n;
    };
    const int follows = XIL.NXT[entry];
    std::unordered_map<int, int> found;  // label: its statement
    int ifs = 0, loops = 0, selects = 0, stop = 0;
    const int firstSeq = xilSlot(XIL.NXT[1]) ? SEQ(XIL.NXT[1]) : 1;
    for (int e = follows, g = 0; g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (!xilSlot(e)) return -1;
        const int op = XIL.OPR[e];
        if (op == XENDTK || op == XEPROC || op == XCONTS || op == XPROCD || op == XENTRY) {
            stop = e;
            break;
        }
        // The end of the branch or construct the GOTO stands in: an ELSE
        // or CASE of a construct opened before it ends the walk as its END
        // IF or END SELECT does.
        if (closesEnclosing(op, ifs, selects)) {
            stop = e;
            break;
        }
        if (op == XTHEN) ++ifs;
        else if (op == XENDIF) --ifs;
        else if (op == XSLCT) ++selects;
        else if (op == XNSLCT) --selects;
        else if (loopHead(op)) ++loops;
        else if (op == XENDDO && --loops < 0) {
            stop = e;
            break;
        }
        if (op != XLABEL) continue;
        const auto run = runs.find(XIL.P1[e]);
        if (run == runs.end()) {
            bool inside = false;
            for (const auto& f : found) inside = inside || GFDMN9(firstSeq, SEQ(f.second), SEQ(e));
            if (!inside) {
                stop = e;
                break;
            }
            continue;
        }
        if (ifs != 0 || loops != 0 || selects != 0 || found.count(XIL.P1[e]) != 0) return -1;
        // Only the list's positions reach it (and the GOTO's fall-through
        // when it follows the GOTO).
        const int b = lowHalf(XIL.BB[e]);
        if (b < 1 || b > FLW.BBCNT) return -1;
        int want = positions(run->second);
        if (e == follows && run->second.back().second != count) ++want;
        if (BBT.NPRED[b] != want) return -1;
        found[XIL.P1[e]] = e;
    }
    if (!xilSlot(stop) || found.size() != runs.size()) return -1;
    std::unordered_map<int, int> values;
    for (const auto& r : runs) {
        // CASE (lo:hi, k, ...): one value or range per run, joined by commas.
        std::vector<std::int32_t> tok{0}, pnt{0};
        for (std::size_t k = 0; k < r.second.size(); ++k) {
            const auto& p = r.second[k];
            tok.push_back(NCONST);
            pnt.push_back(ECINT(p.first));
            if (p.second != p.first) {
                tok.push_back(NCONST);
                pnt.push_back(ECINT(p.second));
                tok.push_back(NCOLON);
                pnt.push_back(0);
            }
            if (k > 0) {
                tok.push_back(NCOMMA);
                pnt.push_back(0);
            }
        }
        const int n = static_cast<int>(tok.size()) - 1;
        tok.push_back(NEOL);
        pnt.push_back(0);
        const int id = EXPADD(n, tok.data(), pnt.data());
        if (id < 1) return -1;
        values[r.first] = id;
    }
    int made = 0;
    XILBEF(entry, XBGNTR, 0, 0, 0, 0, made);
    XILMOD(entry, XSLCT, XIL.P2[entry], 0, 0, 0);
    int dflt = 0;
    if (XIL.OPR[follows] == XLABEL) {
        dflt = follows;
        XILMOD(follows, XDFLT, 0, 0, 0, 0);
    } else {
        XILBEF(follows, XDFLT, 0, 0, 0, 0, made);
    }
    std::vector<int> cases;
    for (const auto& f : found) {
        if (f.second == dflt) continue;
        XILMOD(f.second, XCASE, values[f.first], 0, 0, 0);
        cases.push_back(f.second);
    }
    int end = 0;
    XILBEF(stop, XNSLCT, 0, 0, 0, 0, end);
    XILBEF(stop, XENDTR, 0, 0, 0, 0, made);
    // GOTOs to the statement after the construct that end a case go.
    const int after = joinAfter(stop);
    if (xilSlot(after) && XIL.OPR[after] == XLABEL) {
        const int join = XIL.P1[after];
        caseJoins.push_back(join);
        std::vector<int> ends = cases;
        ends.push_back(end);
        for (int c : ends) {
            const int p = prevStmt(c);
            if (xilSlot(p) && XIL.OPR[p] == XGOTO && XIL.P1[p] == join) XILDEL(p);
        }
    }
    return 1;
}

void CSAGEN(int& count) {
    Trace trace{"CSAGEN", TraceClass::Major};
    if (!OPT.CYCLEEXIT && !OPT.IFCHAINCASE && !OPT.CGOTOCASE) return;
    const int start = count;
    openLoops.clear();
    rewritten.clear();
    // The last statement's opcode of every block, as built.
    std::vector<int> lastOp(static_cast<std::size_t>(FLW.BBCNT) + 2, 0);
    for (int e = 1, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        const int b = lowHalf(XIL.BB[e]);
        if (b >= 1 && b <= FLW.BBCNT && SEQ(e) == BBT.SEQED[b]) lastOp[static_cast<std::size_t>(b)] = XIL.OPR[e];
    }
    for (int e = xilSlot(1) ? XIL.NXT[1] : 0, g = 0; xilSlot(e) && g <= XILT_MAX && !RUN.ABANDON; ++g) {
        int next = XIL.NXT[e];
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (loopHead(op) && doSlot(XIL.P1[e])) {
            const int loop = XIL.P1[e];
            openLoops.push_back(labelBeforeEnd(loop, 0) || labelAfterEnd(loop, 0) ? loop : -loop);
        } else if (op == XENDDO) {
            if (!openLoops.empty()) openLoops.pop_back();
            if (doSlot(XIL.P1[e])) count += closeLoopIfs(e, XIL.P1[e]);
        } else if (op == XGOTO && !openLoops.empty()) {
            int to = 0, loop = 0;
            if (CSCYEX(XIL.P1[e], to, loop) == 1) {
                XILMOD(e, to, loop, 0, 0, 0);
                ++count;
            }
        } else if (op == XIFGO && !openLoops.empty()) {
            int to = 0, loop = 0;
            if (CSCYEX(XIL.P2[e], to, loop) == 1) {
                int head = 0, end = 0;
                XILBEF(e, XTHEN, XIL.P1[e], 0, 0, 0, head);
                XILMOD(e, to, loop, 0, 0, head);
                XILINS(e, XENDIF, 0, 0, 0, 0, end);
                next = XIL.NXT[end];
                ++count;
            }
        } else if (op == XLABEL) {
            const auto it = rewritten.find(e);
            const int b = lowHalf(XIL.BB[e]);
            if (it != rewritten.end() && b >= 1 && b <= FLW.BBCNT) {
                int preds = BBT.NPRED[b];
                if (b > 1 && BBT.LSCSR[b - 1] == b && !unconditional(lastOp[static_cast<std::size_t>(b - 1)])) --preds;
                const int p = prevStmt(e);
                if (xilSlot(p) && XIL.OPR[p] == XENDDO && doSlot(XIL.P1[p])) {
                    const int xst = DO(XST, XIL.P1[p]);
                    const int hb = xilSlot(xst) ? lowHalf(XIL.BB[xst]) : 0;
                    if (hb >= 1 && hb <= FLW.BBCNT && BBT.RSCSR[hb] != 0) --preds;
                }
                if (preds <= it->second) XILDEL(e);
            }
        } else if (op == XTHEN && OPT.IFCHAINCASE) {
            if (CSCSTH(e) == 1) ++count;
        } else if (op == XCGOTO && OPT.CGOTOCASE) {
            if (CSCSCG(e) == 1) ++count;
        }
        e = next;
    }
    openLoops.clear();
    rewritten.clear();
    if (count > start) RUN.UNITCHG = true;
    // A label after a construct that nothing jumps to any more goes.
    if (!caseJoins.empty()) {
        GFBUILD(3);
        for (int l : caseJoins) dropUnreachedLabel(l);
        caseJoins.clear();
    }
}

}  // namespace zolt
