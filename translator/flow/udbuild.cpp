#include "flow/udbuild.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/sotbtab.h"
#include "core/bits.h"
#include "flow/bbtab.h"
#include "core/colclear.h"
#include "core/dotb.h"
#include "core/exptab.h"
#include "core/f4lstk.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "flow/udtab.h"
#include "core/xil.h"
#include "expr/tree.h"
#include "flow/flowgraph.h"

namespace zolt {

namespace {

constexpr int READ_LIST_OFFSET = 9000000;
constexpr int TK_IMPDO_CONTROL = 237, TK_IMPDO_LIST = 238;
constexpr int INQUIRY_ARG = 1778;  // an inquiry whose argument counts as passed
constexpr int STRING_MAX = 2600;

// Statement being entered.
struct Current {
    int seq = 0;
    int block = 0;
    int namelist = 0;  // namelist group met in the statement
    int entry = 0;     // the statement's XIL entry, 0 outside GFUD's walk
};

Current CUR;

bool onList(int e) { return e >= 1 && e <= XILT_MAX; }

bool symbolOk(int s) { return s >= 1 && s <= SYM.SYMCNT && s <= SYM_MAX; }

// A symbol's kind when it names a symbol, else 0 (no kind's code).
int kindOf(int s) { return symbolOk(s) ? SYM.Kd[s] : 0; }
static_assert(KSCA > 0 && KNLMN > 0);

constexpr bool variableKindCode(int kd) { return kd >= KSCA && kd <= KFUNC; }

bool variableKind(int s) { return variableKindCode(kindOf(s)); }

// Intrinsic inquiries whose argument's value is not read.
bool inquiry(int tok) {
    switch (tok) {
        case 739: case 740: case 750: case 751: case 752: case 753: case 1716: case 1727: case 1732:
        case 1737: case 1763: case 1768: case 1777: case 1780: case 1781: case 1799:
            return true;
        default:
            return false;
    }
}

bool callLike(int tok) {
    // Operands, punctuation and operators all lie below the first of them.
    if (tok < TK_FUNCREF) return false;
    return tok == TK_FUNCREF || tok == TK_SFREF || tok == TK_IMPDO_CONTROL || tok == TK_IMPDO_LIST ||
           tok == INQUIRY_ARG || inquiry(tok);
}

void setArg(int entry) {
    if (entry >= 1 && entry <= UDT.count) BITSET(UDT.ARG[entry], UDA_ACTUAL);
}

// Appends the entry of variable s, a definition or a use; a use repeating
// the symbol's last use in the statement makes none (0).
[[gnu::always_inline]] inline int addEntry(int s, bool definition) {
    if (UDT.count >= UD_ENTRIES) {
        MESOUT(MSG_W, 30, "GFADUD", -1);
        FLW.BBCNT = 0;
        return 0;
    }
    const int head = SYM.Globl[s];
    if (!definition && head >= 1 && head <= UDT.count && UDT.LINE[head] == CUR.seq && UDT.LINK[head] >= 0) return 0;
    const int e = ++UDT.count;
    const int older = head >= 1 && head <= UDT.count ? head : 0;
    UDT.LINK[e] = static_cast<std::int32_t>((older & 0xffff) | (definition ? 0x80000000u : 0u));
    UDT.ARG[e] = 0;
    UDT.LINE[e] = CUR.seq;
    UDT.BBLK[e] = CUR.block;
    UDT.SPNT[e] = s;
    static_assert(UD_ENTRIES <= UDTAB_MAX);
    UD_ENTERED[e] = CUR.entry;
    SYM.Globl[s] = static_cast<std::int16_t>(e);
    return e;
}

int use(int s) { return GFADUD(s); }
int def(int s) { return GFADUD(-s); }

// A stored string read in place, indexed 1..n: nothing that reads it adds
// to or changes the expression table.
int loadString(int id, const int*& tok, const int*& pnt) {
    int start = 0, len = 0;
    tok = pnt = nullptr;
    if (id < 1) return 0;
    EXPGET(id, start, len);
    if (len < 1 || start < 1) return 0;
    tok = &EXPTAB.TOK[start - 1];
    pnt = &EXPTAB.PNT[start - 1];
    return std::min(len, STRING_MAX - 2);
}

// Read in place: nothing here adds to the expression table.
void usesOf(int id, int mode = 0) {
    int start = 0, len = 0;
    if (id < 1) return;
    EXPGET(id, start, len);
    if (len < 1 || start < 1) return;
    GFGTUS(&EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1], std::min(len, STRING_MAX - 2), mode);
}

// The first operand of a string when it is a symbol, else 0.
int firstSymbol(int id) {
    int start = 0, len = 0;
    if (id < 1) return 0;
    EXPGET(id, start, len);
    return len >= 1 && EXPTAB.TOK[start] == NIDENT ? EXPTAB.PNT[start] : 0;
}

// ---------------------------------------------------------------------------
// Trees.

bool inTree(int n) { return isTreeNode(n); }

int parentOf(int n) { return inTree(n) ? TREE.PARENT[n] : 0; }

// A leaf is the name of a call or of a subscripted reference.
bool nameLeaf(int n) {
    const int p = parentOf(n);
    if (!inTree(p)) return false;
    const int v = TREE.VARIETY[p];
    return TREE.LEFT[p] == n && (v == TK_FUNCREF || v == TK_SFREF || v == 212 || v == 213);
}

// The nearest ancestor that is not a parenthesis.
int throughParens(int n) {
    int p = parentOf(n);
    for (int g = 0; inTree(p) && (TREE.VARIETY[p] == NLPRN || TREE.VARIETY[p] == TK_KEEPPAREN) && g < TREE_MAX; ++g)
        p = parentOf(p);
    return p;
}

// An actual argument: its parents, over argument links and parentheses,
// reach a function reference (or the root of a CALL's list).
bool actualArgument(int n, int mode) {
    int c = n;
    bool afterOpen = false;
    for (int g = 0; g < TREE_MAX; ++g) {
        const int p = parentOf(c);
        if (!inTree(p)) return mode == 2;
        const int v = TREE.VARIETY[p];
        if (v == TK_FUNCREF) return true;
        if (v == TK_ARGLINK || (mode == 2 && v == NCOMMA)) {
            afterOpen = false;
        } else if (v == NLPRN) {
            afterOpen = true;
        } else if (v == NRPRN && afterOpen) {
            afterOpen = false;
        } else {
            return false;
        }
        c = p;
    }
    return false;
}

// An argument list of single names and constants between commas, whose
// tree is made of commas alone.
bool plainArgumentList(const int* tok, int n) {
    if (n % 2 == 0) return false;
    for (int k = 1; k <= n; ++k)
        if (k % 2 == 1 ? tok[k] != NIDENT && tok[k] != NCONST : tok[k] != NCOMMA) return false;
    return true;
}

// Uses of every variable of a statement function's body.
void statementFunction(int sf) {
    use(sf);
    if (!symbolOk(sf) || SYM.Ptkd[sf] < 1) return;
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    SFTGET(SYM.Ptkd[sf], tok, pnt, n);
    for (int k = 1; k <= n; ++k)
        if (tok[k] == NIDENT && variableKind(pnt[k])) use(pnt[k]);
}

// Uses of the variables of the current tree (GFGTUS's tree form).
void treeUses(int mode) {
    bool first = mode == 1;
    walkTree(
        TREE.ROOT, TREE.SSTACK,
        [&](int n) {
            const int v = TREE.VARIETY[n];
            if (v == TK_FUNCREF) {
                const int name = TREE.LEFT[n];
                if (FLW.mode == 1 && inTree(name) && isTreeLeaf(name) && variableKind(TREE.LEFT[name]))
                    use(TREE.LEFT[name]);
                return WALK_LEFT | WALK_RIGHT;
            }
            if (v == TK_SFREF) {
                const int name = TREE.LEFT[n];
                if (inTree(name) && isTreeLeaf(name)) statementFunction(TREE.LEFT[name]);
                return WALK_LEFT | WALK_RIGHT;
            }
            if (!isTreeLeaf(n)) return WALK_LEFT | WALK_RIGHT;
            if (v != NIDENT) return 0;
            const int s = TREE.LEFT[n];
            if (symbolOk(s) && SYM.Kd[s] == KNLMN) {
                CUR.namelist = s;
                return -1;
            }
            if (nameLeaf(n)) return 0;
            if (first) {
                first = false;
                return 0;
            }
            if (!variableKind(s)) return 0;
            const int above = throughParens(n);
            const int av = inTree(above) ? TREE.VARIETY[above] : 0;
            if (inquiry(av)) return 0;
            const int made = addEntry(s, false);
            if (av == INQUIRY_ARG) {
                setArg(made);
            } else if (actualArgument(n, mode)) {
                setArg(made);
                setSymBit(3, s, BS3ACTARG);
            }
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
}

// Inside a subtree, the leaves of the controls (237) of implied DOs.
bool underControl(int n, int top) {
    for (int p = parentOf(n), c = n, g = 0; inTree(p) && g < TREE_MAX; c = p, p = parentOf(p), ++g) {
        if (TREE.VARIETY[p] == TK_IMPDO_CONTROL) return true;
        if (TREE.VARIETY[p] == TK_IMPDO_LIST && TREE.RIGHT[p] == c) return true;
        if (p == top) break;
    }
    return false;
}

// Inside an array constructor, whose implied-DO index is its own and
// leaves the program's variable of that name alone.
bool inConstructor(int n) {
    for (int p = parentOf(n), g = 0; inTree(p) && g < TREE_MAX; p = parentOf(p), ++g)
        if (TREE.VARIETY[p] == TK_ARRCONS || TREE.VARIETY[p] == TK_LCONS) return true;
    return false;
}

}  // namespace

void GFGTRD(int node) {
    walkTree(
        node, TREE.CSTACK,
        [&](int m) {
            if (isTreeLeaf(m) && TREE.VARIETY[m] == NIDENT && variableKind(TREE.LEFT[m])) use(TREE.LEFT[m]);
            return WALK_LEFT | WALK_RIGHT;
        },
        [](int) { return true; }, [](int) { return true; });
}

void GFUDR1(int root) {
    walkTree(
        root, TREE.SSTACK,
        [&](int n) {
            if (TREE.VARIETY[n] != TK_IMPDO_CONTROL) return WALK_LEFT | WALK_RIGHT;
            const int index = TREE.LEFT[n];
            GFGTRD(TREE.RIGHT[n]);
            if (inTree(index) && isTreeLeaf(index) && TREE.VARIETY[index] == NIDENT && !inConstructor(n))
                def(TREE.LEFT[index]);
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
}

namespace {

// The variables of an implied-DO item: input items are defined (after the
// uses of their subscripts), output items used.
void impliedItems(int root, bool input) {
    std::vector<int> names;
    walkTree(
        root, TREE.SSTACK,
        [&](int n) {
            if (!isTreeLeaf(n)) return WALK_LEFT | WALK_RIGHT;
            if (TREE.VARIETY[n] != NIDENT || underControl(n, root)) return 0;
            const int s = TREE.LEFT[n];
            if (!variableKind(s)) return 0;
            const int p = parentOf(n);
            const bool item = !inTree(p) || TREE.VARIETY[p] == NLPRN || TREE.VARIETY[p] == NCOMMA ||
                              TREE.VARIETY[p] == TK_IMPDO_LIST || TREE.VARIETY[p] == TK_SUBSTR;
            const bool named = item && (!inTree(p) || TREE.VARIETY[p] != NLPRN || TREE.LEFT[p] == n);
            if (input && named)
                names.push_back(s);
            else
                use(s);
            return 0;
        },
        [](int) { return true; }, [](int) { return true; });
    for (int s : names) setArg(def(s));
}

}  // namespace

void GFUDR2(int root) { impliedItems(root, true); }
void GFUDW2(int root) { impliedItems(root, false); }

namespace {

// The items of an I/O list, split at commas outside parentheses: an item
// holding an implied DO has its controls read and is handed to implied
// with its tree built; any other item (tokens from, length) to plain.
template <class Implied, class Plain>
void forEachListItem(int id, Implied implied, Plain plain) {
    const int *tok = nullptr, *pnt = nullptr;
    const int n = loadString(id, tok, pnt);
    int depth = 0, from = 1;
    for (int k = 1; k <= n + 1; ++k) {
        if (k <= n) {
            if (tok[k] == NLPRN || tok[k] == TK_SUBSTR) ++depth;
            if (tok[k] == NRPRN) --depth;
            if (!(tok[k] == NCOMMA && depth == 0)) continue;
        }
        const int len = k - from;
        if (len > 0) {
            bool hasImplied = false;
            for (int j = from; j < k; ++j) hasImplied = hasImplied || tok[j] == TK_IMPDO_LIST;
            if (hasImplied) {
                TREE.NODCNT = 0;
                TREBLD(tok + from - 1, pnt + from - 1, len, 0);
                if (isTreeNode(TREE.ROOT)) {
                    GFUDR1(TREE.ROOT);
                    implied();
                }
            } else {
                plain(tok + from - 1, pnt + from - 1, len);
            }
        }
        from = k + 1;
    }
}

// An I/O list: items read (output) or set (input).
void ioList(int id, bool input) {
    forEachListItem(
        id, [input] { input ? GFUDR2(TREE.ROOT) : GFUDW2(TREE.ROOT); },
        [input](const int* tok, const int* pnt, int len) {
            GFGTUS(tok, pnt, len, input ? 1 : 0);
            if (input && tok[1] == NIDENT) setArg(def(pnt[1]));
        });
}

}  // namespace

void GFUDRD(int id) { ioList(id, true); }
void GFUDWR(int id) { ioList(id, false); }

namespace {

// The output list of INQUIRE (IOLENGTH=): only the items' lengths are
// asked for, so the items are neither read nor set; their subscripts and
// implied-DO controls are read.
void lengthList(int id) {
    forEachListItem(
        id, [] {},
        [](const int* tok, const int* pnt, int len) {
            GFGTUS(tok, pnt, len, 1);
            // A dummy's value is there on entry: naming it counts as a use.
            const int s = tok[1] == NIDENT ? pnt[1] : 0;
            if (variableKind(s) && (symBit(3, s, BS3DUMAR) || SYM.St[s] == 4)) use(s);
        });
}

// Control-list specifiers: (code, expression id) pairs.
constexpr int SP_UNIT = 1, SP_ERR = 2, SP_IOSTAT = 3, SP_FMT = 4, SP_END = 6, SP_EOR = 59, SP_SIZE = 58;
constexpr int SP_UNIT2 = 99, SP_FMT2 = 98;

bool characterVariable(int s) { return symbolOk(s) && (SYM.Ty[s] == 6 || SYM.Ty[s] == 17); }

bool inquireOut(int code) {
    // FILE= (10) names the file asked about: it is read.
    return code == 3 || (code >= 8 && code <= 19 && code != 10) || (code >= 30 && code <= 32) ||
           (code >= 50 && code <= 56) || code == 61;
}

// A specifier whose variable the statement sets (IOSTAT=, SIZE=, an
// internal file written to, the answers of INQUIRE).
bool setBySpecifier(int code, int value, int op) {
    return code == SP_IOSTAT || code == SP_SIZE ||
           (op == XWRITE && (code == SP_UNIT || code == SP_UNIT2) && characterVariable(firstSymbol(value))) ||
           (op == XINQRE && inquireOut(code));
}

}  // namespace

void GFGTRA(int id, int op) {
    const int *tok = nullptr, *pnt = nullptr;
    const int n = loadString(id, tok, pnt);
    for (int k = 1; k <= n; ++k) {
        const int code = tok[k];
        if (code == SP_ERR || code == SP_END || code == SP_EOR) continue;
        if (code == SP_FMT || code == SP_FMT2) {
            if (pnt[k] < 0) usesOf(-pnt[k]);
            continue;
        }
        if (pnt[k] < 1) continue;
        if (code == NIDENT && symbolOk(pnt[k]) && SYM.Kd[pnt[k]] == KNLMN) {
            CUR.namelist = pnt[k];
            continue;
        }
        // The variable a specifier sets is not read; its subscripts are.
        if (setBySpecifier(code, pnt[k], op) && firstSymbol(pnt[k]) != 0) {
            usesOf(pnt[k], 1);
            continue;
        }
        usesOf(pnt[k]);
    }
}

void GFGTOP(int id, int op) {
    const int *tok = nullptr, *pnt = nullptr;
    const int n = loadString(id, tok, pnt);
    for (int k = 1; k <= n; ++k) {
        const int code = tok[k];
        if (pnt[k] < 1) continue;
        if (setBySpecifier(code, pnt[k], op) && firstSymbol(pnt[k]) != 0) def(firstSymbol(pnt[k]));
    }
}

namespace {

// Members of the namelist group met in the statement, last first.
void namelistMembers(bool defined) {
    if (!symbolOk(CUR.namelist) || SYM.Ptkd[CUR.namelist] < 1) return;
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int n = 0;
    SFTGET(SYM.Ptkd[CUR.namelist], tok, pnt, n);
    for (int k = n; k >= 1; --k) {
        const int s = tok[k] == NIDENT ? pnt[k] : 0;
        if (s != 0) GFADUD(defined ? -s : s);
    }
}

void assignment(int e) {
    usesOf(XIL.P2[e]);
    // The target read once: its subscripts used, its name defined.
    int start = 0, len = 0;
    if (XIL.P1[e] >= 1) EXPGET(XIL.P1[e], start, len);
    if (len > 1 && start >= 1)
        GFGTUS(&EXPTAB.TOK[start - 1], &EXPTAB.PNT[start - 1], std::min(len, STRING_MAX - 2), 1);
    if (len >= 1 && EXPTAB.TOK[start] == NIDENT && EXPTAB.PNT[start] != 0) def(EXPTAB.PNT[start]);
}

// Uses of a loop's stride/offset string, read in place: nothing here adds
// to the table.
void loopStringUses(int id) {
    const SotbView v = sotbView(id);
    const std::int32_t *tok = v.tok, *pnt = v.pnt;
    const int n = v.n;
    if (n > 0 && n < STRING_MAX) GFGTUS(tok, pnt, n, 0);
}

void loopHeader(int e) {
    const int L = XIL.P1[e];
    if (!doSlot(L)) return;
    if (XIL.OPR[e] == XDO) {
        for (int col : {STR, END, INC}) loopStringUses(DO(col, L));
        if (DO(INDX, L) >= 1) def(DO(INDX, L));
    } else {
        loopStringUses(DO(END, L));
    }
}
}  // namespace

// Declaration statements with values: PARAMETER and COMMON values, DATA.
void GFDECLR(int e) {
    const int *tok = nullptr, *pnt = nullptr;
    const int op = XIL.OPR[e];
    const int n = loadString(op == XDATA3 ? XIL.P2[e] : XIL.P1[e], tok, pnt);
    if (op == XDATA3) {
        for (int k = 1; k <= n; ++k)
            if (tok[k] == NIDENT) use(pnt[k]);
        return;
    }
    if (op == XDATA2) {
        int slashes = 0, depth = 0;
        for (int k = 1; k <= n && slashes < 2; ++k) {
            if (tok[k] == NLPRN) ++depth;
            if (tok[k] == NRPRN) --depth;
            if (tok[k] == NDIVID && depth == 0) ++slashes;
            else if (slashes == 1 && tok[k] == NIDENT) use(pnt[k]);
        }
        return;
    }
    if (XIL.P1[e] <= 0) return;
    for (int k = 1; k < n; ++k)
        if (tok[k] == NIDENT && tok[k + 1] == NEQUAL) def(pnt[k]);
    bool value = false;
    int depth = 0;
    for (int k = 1; k <= n; ++k) {
        if (tok[k] == NEQUAL) value = true;
        if (tok[k] == NLPRN) ++depth;
        if (tok[k] == NRPRN) --depth;
        if (tok[k] == NCOMMA && depth == 0) value = false;
        if (value && tok[k] == NIDENT && !(k < n && tok[k + 1] == NEQUAL)) use(pnt[k]);
    }
}

namespace {

void enterStatement(int e) {
    const int op = XIL.OPR[e];
    const int p1 = XIL.P1[e], p2 = XIL.P2[e], p3 = XIL.P3[e];
    switch (op) {
        case XASSGN: case XVASGN: assignment(e); break;
        case XPASGN: {
            usesOf(p2);
            if (const int t = firstSymbol(p2); t != 0 && SYM.Globl[t] >= 1) setArg(SYM.Globl[t]);
            int start = 0, len = 0;
            if (p1 >= 1) EXPGET(p1, start, len);
            if (len > 1) usesOf(p1, 1);
            if (const int s = firstSymbol(p1); s != 0) setArg(def(s));
            break;
        }
        case XNLIFY: case XWHERE: case XELSIF: case XIFGO: case XTHEN: usesOf(p1); break;
        case XDO: case XDOWHL: case XDOUNT: loopHeader(e); break;
        case XFORAL:
            // Each index triple: its bounds used, then the index defined.
            for (int k = p1 + 1; k <= p1 + p2 && k >= 1 && k <= F4LSTK_MAX; ++k) {
                for (const int id : {F4LSTK.lower[k], F4LSTK.upper[k], F4LSTK.stride[k]}) loopStringUses(id);
                if (F4LSTK.index[k] >= 1) def(F4LSTK.index[k]);
            }
            if (p3 > 0) usesOf(p3);
            break;
        case XCALL:
            if (variableKind(p1)) use(p1);
            if (p2 > 0) usesOf(p2, 2);
            break;
        case XWRITE:
            if (p2 > 0) GFGTRA(p2, op);
            namelistMembers(false);
            if (p3 > 0) GFUDWR(p3);
            if (p2 > 0) GFGTOP(p2, op);
            break;
        case XPRINT: case XTYPEX: case XWRITX: case XACCPT:
            if (p2 < 0) usesOf(-p2);
            namelistMembers(op == XACCPT);
            if (p3 > 0) op == XACCPT ? GFUDRD(p3) : GFUDWR(p3);
            break;
        case XREAD:
            if (p2 < 0) usesOf(-p2);
            if (p2 > READ_LIST_OFFSET) GFGTRA(p2 - READ_LIST_OFFSET, op);
            namelistMembers(true);
            if (p3 > 0) GFUDRD(p3);
            if (p2 > READ_LIST_OFFSET) GFGTOP(p2 - READ_LIST_OFFSET, op);
            break;
        case XCGOTO: usesOf(p2); break;
        case XASSNL: def(p2); break;
        case XAGOTO: use(p1); break;
        case XOPEN: case XCLOSE: case XINQRE:
            GFGTRA(p1, op);
            if (op == XINQRE && p2 > 0) lengthList(p2);
            GFGTOP(p1, op);
            break;
        case XBCKSP: case XENDFL: case XREWND:
            if (p1 != 0) {
                GFGTRA(p1, op);
                GFGTOP(p1, op);
            } else {
                usesOf(p2);
            }
            break;
        case XRETRN:
            if (p1 >= 1) usesOf(p1);
            break;
        case XSLCT: usesOf(p1); break;
        case XALLC2: case XFREE2:
            usesOf(p2);
            if (p1 > 0) def(p1);
            break;
        case XDATA2: case XDATA3: case XCOMMN: case XPARAM: GFDECLR(e); break;
        default: break;
    }
}

}  // namespace

std::int32_t UD_ENTERED[UDTAB_MAX + 1];

int GFADUD(int signedSym) {
    if (UDT.count >= UD_ENTRIES) {
        MESOUT(MSG_W, 30, "GFADUD", -1);
        FLW.BBCNT = 0;
        return 0;
    }
    const int s = signedSym < 0 ? -signedSym : signedSym;
    if (!variableKind(s)) return 0;
    return addEntry(s, signedSym < 0);
}

namespace {

// GFGTUS for a string holding a call-like token, and for argument lists:
// kept out of line, so that the plain strings most statements hold are
// entered without its setup.
[[gnu::noinline]] void usesOfCompound(const int* tok, const int* pnt, int n, int mode) {
    if (n == 1 && tok[1] == NIDENT) {
        const int s = pnt[1];
        if (symbolOk(s) && SYM.Kd[s] == KNLMN) {
            CUR.namelist = s;
            return;
        }
        if (mode == 1 || !variableKind(s)) return;
        const int made = addEntry(s, false);
        if (mode == 2) {
            setArg(made);
            setSymBit(3, s, BS3ACTARG);
        }
        return;
    }
    if (mode == 2 && plainArgumentList(tok, n)) {
        // Every variable of the list is an actual argument, in order.
        for (int k = 1; k <= n; k += 2) {
            if (tok[k] != NIDENT) continue;
            const int s = pnt[k];
            if (symbolOk(s) && SYM.Kd[s] == KNLMN) {
                CUR.namelist = s;
                return;
            }
            if (!variableKind(s)) continue;
            setArg(addEntry(s, false));
            setSymBit(3, s, BS3ACTARG);
        }
        return;
    }
    TREE.NODCNT = 0;
    TREBLD(tok, pnt, n, 0);
    if (!isTreeNode(TREE.ROOT)) return;
    treeUses(mode);
}

}  // namespace

void GFGTUS(const int* tok, const int* pnt, int n, int mode) {
    if (n < 1) return;
    bool simple = mode != 2;
    for (int k = 1; k <= n && simple; ++k) simple = !callLike(tok[k]);
    if (simple) {
        for (int k = mode == 1 ? 2 : 1; k <= n; ++k) {
            if (tok[k] != NIDENT) continue;
            const int s = pnt[k];
            const int kd = kindOf(s);
            if (kd == KNLMN) {
                CUR.namelist = s;
                return;
            }
            if (variableKindCode(kd)) addEntry(s, false);
        }
        return;
    }
    usesOfCompound(tok, pnt, n, mode);
}

void GFUD() {
    Trace trace{"GFUD", TraceClass::Major};
    // The high-water mark the unit's clear reads, kept as the count restarts.
    UDT.high = std::max(UDT.high, UDT.count);
    UDT.count = 0;
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_MAX; ++s) SYM.Globl[s] = 0;
    // Blocks past the high-water mark are clear already.
    clearFront(BBT.UDPNT, BBT.high);
    clearFront(BBT.NUD, BBT.high);
    if (FLW.BBCNT <= 0) return;
    // A statement's entries all take its block: each block's first entry
    // and count are kept statement by statement.
    int highest = 0;
    for (int e = XIL.NXT[1], g = 0; onList(e) && g <= XILT_MAX; e = XIL.NXT[e], ++g) {
        if (XIL.OPR[e] == XENDTK) break;
        CUR.seq = SEQ(e);
        CUR.block = lowHalf(XIL.BB[e]);
        CUR.namelist = 0;
        CUR.entry = e;
        XIL.XILCUR = e;
        const int before = UDT.count;
        enterStatement(e);
        CUR.entry = 0;
        if (RUN.GIVEUP) FLW.BBCNT = 0;
        if (FLW.BBCNT <= 0) {
            // No block keeps entries of a table left unfinished.
            BBT.high = std::max(BBT.high, highest);
            clearFront(BBT.UDPNT, BBT.high);
            clearFront(BBT.NUD, BBT.high);
            return;
        }
        const int b = CUR.block;
        if (UDT.count == before || b < 1 || b > BBTAB_MAX) continue;
        highest = std::max(highest, b);
        if (BBT.NUD[b] == 0) BBT.UDPNT[b] = before + 1;
        BBT.NUD[b] += UDT.count - before;
    }
    BBT.high = std::max(BBT.high, highest);
}

int GFGTBL(int seq) {
    if (seq < 1) return 0;
    for (int b = 1; b <= FLW.BBCNT; ++b)
        if (BBT.SEQED[b] >= seq) return b;
    MESOUT(MSG_T, 41, "GFGTBL", -1);
    return FLW.BBCNT + 1;
}

void DELUD(int sym, int entry) {
    if (!symbolOk(sym)) return;
    int e = SYM.Globl[sym];
    if (e == entry) {
        SYM.Globl[sym] = static_cast<std::int16_t>(UDT.LINK[entry] & 0xffff);
        return;
    }
    for (int g = 0; e >= 1 && e <= UDT.count && g <= UDTAB_MAX; ++g) {
        const int next = UDT.LINK[e] & 0xffff;
        if (next == entry) {
            UDT.LINK[e] = static_cast<std::int32_t>((UDT.LINK[e] & ~0xffff) | (UDT.LINK[entry] & 0xffff));
            return;
        }
        e = next;
    }
    MESOUT(MSG_W, 41, "DELUD", -1);
}

}  // namespace zolt
