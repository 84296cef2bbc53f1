#include "modernise/intfcheck.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/routines.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/srcread.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "modernise/intfiles.h"

namespace zolt {

const std::int32_t* findWord(const std::int32_t* from, const std::int32_t* to, std::int32_t value) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(value);
    for (; to - from >= 8; from += 8) {
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), wanted);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4)), wanted);
        if (_mm_movemask_epi8(_mm_or_si128(a, b)) != 0) break;
    }
#endif
    return std::find(from, to, value);
}

namespace {

constexpr int EXPR_MAX = 2600;

struct Reported {
    std::string names[REPORTED_MAX];
    int count = 0;
    bool full = false;
    bool has(const std::string& n) const {
        for (int k = 0; k < count; ++k)
            if (names[k] == n) return true;
        return false;
    }
};

std::string shortName(int s) { return symName(s).substr(0, 16); }

// The indices of the DO loops around the statement the call walk is at.
std::vector<int> activeDoIndices;

bool leafSymbol(int node, int& v) {
    v = 0;
    if (!isTreeNode(node) || !isTreeLeaf(node) || TREE.VARIETY[node] != NIDENT) return false;
    v = TREE.LEFT[node];
    return v >= 2 && v <= SYM_LAST;
}

// The leaf under a reference's leftmost chain.
int baseLeaf(int node) {
    for (int guard = 0; isTreeNode(node) && !isTreeLeaf(node) && guard < TREE_STACK; ++guard) node = TREE.LEFT[node];
    return isTreeNode(node) ? node : 0;
}

// An alternate-return label argument carries the marker at its top.
bool altReturn(int node) {
    if (!isTreeNode(node)) return false;
    if (TREE.VARIETY[node] == TK_ALTRET) return true;
    if (isTreeLeaf(node)) return false;
    const int l = TREE.LEFT[node], r = TREE.RIGHT[node];
    return (isTreeNode(l) && TREE.VARIETY[l] == TK_ALTRET) || (isTreeNode(r) && TREE.VARIETY[r] == TK_ALTRET);
}

// A variable, an array element or a substring: something a procedure may
// define.
bool definable(int node) {
    int v = 0;
    if (isTreeLeaf(node)) return leafSymbol(node, v) && SYM.Kd[v] != KCPARM;
    const int op = TREE.VARIETY[node];
    if (op != NRPRN && op != TK_SUBSTR) return false;
    if (!leafSymbol(baseLeaf(node), v)) return false;
    return SYM.Kd[v] == KARRAY || SYM.Ty[v] == TCHAR || SYM.Ty[v] == TNCHAR;
}

// GTSBARGS: the arguments of a CALL's list, into args; its comma chain
// leans left, so they are met last first.
void GTSBARGS(int root, std::vector<int>& args) {
    args.clear();
    int a = root;
    for (int depth = 0; isTreeNode(a) && !isTreeLeaf(a) && TREE.VARIETY[a] == NCOMMA && depth < TREE_STACK; ++depth) {
        args.push_back(TREE.RIGHT[a]);
        a = TREE.LEFT[a];
    }
    if (isTreeNode(a)) args.push_back(a);
    std::reverse(args.begin(), args.end());
}

// GTFNARGS: the arguments of a function-call node, into args: none, the
// only one, or a chain of argument links.
void GTFNARGS(int call, std::vector<int>& args) {
    args.clear();
    int r = TREE.RIGHT[call];
    if (!isTreeNode(r) || (isTreeLeaf(r) && TREE.VARIETY[r] == NDUM3 && TREE.LEFT[r] == -1)) return;
    for (int guard = 0; isTreeNode(r) && TREE.VARIETY[r] == TK_ARGLINK && guard < TREE_MAX; ++guard) {
        args.push_back(TREE.LEFT[r]);
        r = TREE.RIGHT[r];
    }
    if (isTreeNode(r)) args.push_back(r);
}

// The argument list handed to a visitor, kept from call to call: visitors
// do not walk the calls again.
std::vector<int> visitedArgs;

void IPCHKAGS(int sym, const std::vector<int>& args, Reported& reported) {
    Trace trace{"IPCHKAGS"};
    const int r = LKUPRT2(sym);
    if (r < 1 || RTNTAB.ArgIndex[r] <= 0) return;
    const int h = RTNTAB.ArgIndex[r];
    const std::string routine(routineName(r));
    const std::string called = shortName(sym);
    if (static_cast<int>(args.size()) != AINF.code[h]) {
        MESOUT(MSG_W, 414, routine, -2);
        return;
    }
    for (std::size_t k = 0; k < args.size(); ++k) {
        const int e = h + 1 + static_cast<int>(k);
        const int node = args[k];
        const int code = AINF.code[e];
        const bool alt = altReturn(node);
        if (code == ARG_ALTRET || alt) {
            if (code != ARG_ALTRET || !alt) MESOUT(MSG_W, 415, routine, -2);
            continue;
        }
        if (code == ARG_UNUSED) continue;
        int v = 0;
        const bool named = leafSymbol(baseLeaf(node), v) && (isTreeLeaf(node) || TREE.VARIETY[node] == NRPRN);
        int type = 0, array = 0;
        TREETV(node, type, array);
        if (type != 0 && AINF.type[e] != 0 && type != AINF.type[e]) {
            if (named) MESOUT(MSG_W, 415, called + "/" + shortName(v), -1);
            else MESOUT(MSG_W, 415, routine, -2);
        }
        if (isTreeLeaf(node) && leafSymbol(node, v) && AINF.kind[e] == KARRAY && SYM.Kd[v] != KARRAY &&
            !(SYM.Kd[v] == KSCA && SYM.St[v] == 2 && SYM.Equv[v] > 0) && !reported.has(called)) {
            if (reported.count < REPORTED_MAX) {
                reported.names[reported.count++] = called;
                MESOUT(MSG_W, 417, called + "/" + shortName(v), -1);
            } else if (!reported.full) {
                reported.full = true;
                MESOUT(MSG_W, 11, "GFXTRN-REPORTED", -1);
            }
        }
        if ((code == ARG_OUT || code == ARG_INOUT) && !definable(node)) MESOUT(MSG_W, 424, routine, -2);
    }
}

// The tree of a stored expression; false when it cannot be built.
bool buildTree(int id) {
    static std::int32_t tok[EXPR_MAX + 2], pnt[EXPR_MAX + 2];
    int start = 0, len = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > EXPR_MAX) return false;
    int n = 0;
    EXPOUT(id, tok, pnt, n);
    TREBLD(tok, pnt, n, 0);
    return isTreeNode(TREE.ROOT);
}

// Every function reference of the tree, with its arguments.
void functionReferences(int root, const CallVisitor& visit) {
    std::vector<int> calls;
    int stack[TREE_STACK + 1];
    int sp = 0;
    stack[++sp] = root;
    while (sp > 0) {
        const int n = stack[sp--];
        if (!isTreeNode(n)) continue;
        if (TREE.VARIETY[n] == TK_FUNCREF) calls.push_back(n);
        if (isTreeLeaf(n)) continue;
        for (int c : {TREE.RIGHT[n], TREE.LEFT[n]}) {
            if (!isTreeNode(c)) continue;
            if (sp >= TREE_STACK) {
                MESOUT(MSG_F, 41, "GFXTRN", -1);
                sp = 0;
                break;
            }
            stack[++sp] = c;
        }
    }
    for (int call : calls) {
        int f = 0;
        if (leafSymbol(TREE.LEFT[call], f)) {
            GTFNARGS(call, visitedArgs);
            visit(f, visitedArgs);
        }
    }
}

}  // namespace

void IPABUILD(int& state, int sym) {
    Trace trace{"IPABUILD", TraceClass::Major};
    state = -1;
    if (sym < 2 || sym > SYM_LAST || symBit(2, sym, BS2BADSF)) return;
    const int r = LKUPRT2(sym);
    if (r >= 1 && RTNTAB.ArgIndex[r] > 0) state = 4;
}

ArgShape argumentShape(int node) {
    if (!isTreeNode(node) || altReturn(node)) return ArgShape::Other;
    int v = 0;
    if (isTreeLeaf(node) && leafSymbol(node, v)) {
        if (SYM.Kd[v] == KARRAY) return ArgShape::Array;
        // The index of a DO loop the call stands in may not be set by it.
        if (std::find(activeDoIndices.begin(), activeDoIndices.end(), v) != activeDoIndices.end())
            return ArgShape::Value;
        // A procedure passed as an argument.
        if (SYM.Kd[v] == KSUB || SYM.Kd[v] == KFUNC || SYM.St[v] == 5 || SYM.St[v] == 6) return ArgShape::Other;
    }
    if (!isTreeLeaf(node) && (TREE.VARIETY[node] == NRPRN || TREE.VARIETY[node] == TK_SUBSTR) &&
        leafSymbol(baseLeaf(node), v) && SYM.Kd[v] == KARRAY)
        return ArgShape::Element;
    // Only Fortran 90 source writes array expressions and sections; in a
    // Fortran 77 unit an argument is an array only by its name.
    int type = 0, array = 0;
    TREETV(node, type, array);
    if (array != 0) return OPT.FREEIN || OPT.NEWNEWMODE ? ArgShape::Array : ArgShape::Other;
    if (type == TCHAR || type == TNCHAR) return ArgShape::Character;
    return definable(node) ? ArgShape::Scalar : ArgShape::Value;
}

void forEachCall(const CallVisitor& visit, bool everyExpression) {
    // Messages stand on the line of the statement examined; the current
    // entry and line are put back after the walk.
    const int savedLine = SRC.LINCNT, savedEntry = XIL.XILCUR, savedXilLine = XIL.CURLIN;
    // The expressions whose references the statement walk gave: the walk
    // of every expression passes them by.
    static std::vector<int> walked;
    walked.clear();
    int e = 1;
    for (int guard = 0; e >= 1 && guard <= XILT_MAX; ++guard) {
        if (e > XILT_MAX) {
            MESOUT(MSG_T, 41, "GFXTRN", -1);
            break;
        }
        // The entry's words are read in place; XILGET, which makes it the
        // current entry, reads those a call is looked for in and the last.
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, nxt = 0;
        const bool inTable = e >= 1 && e <= xilCount();
        if (inTable) {
            op = XIL.OPR[e];
            p1 = XIL.P1[e];
            p2 = XIL.P2[e];
            nxt = XIL.NXT[e];
        }
        if (!inTable || op == XENDTK || op == XCALL || nxt < 1 || bitOn(XIL.BITS1[e], BITS1_FUNCREF))
            XILGET(e, op, p1, p2, p3, cd, nxt);
        SRC.LINCNT = LIN(e);
        if (op == XENDTK) break;
        if ((op == XDO || op == XENDDO) && doSlot(p1) && DO(INDX, p1) >= 1) {
            const auto at = std::find(activeDoIndices.rbegin(), activeDoIndices.rend(), DO(INDX, p1));
            if (op == XDO) activeDoIndices.push_back(DO(INDX, p1));
            else if (at != activeDoIndices.rend()) activeDoIndices.erase(std::next(at).base());
        }
        if (op == XCALL) {
            if (p2 <= 0) visit(p1, {});
            else if (buildTree(p2)) {
                GTSBARGS(TREE.ROOT, visitedArgs);
                visit(p1, visitedArgs);
            }
        }
        if (bitOn(XIL.BITS1[e], BITS1_FUNCREF)) {
            const int expr = op == XASSGN || op == XCALL ? p2 : (op == XTHEN || op == XELSIF) ? p1 : 0;
            if (expr > 0) {
                XILGET(e, op, p1, p2, p3, cd, nxt);
                SRC.LINCNT = LIN(e);
                if (buildTree(expr)) {
                    functionReferences(TREE.ROOT, visit);
                    walked.push_back(expr);
                }
            }
        }
        e = nxt;
    }
    SRC.LINCNT = savedLine;
    XIL.XILCUR = savedEntry;
    XIL.CURLIN = savedXilLine;
    activeDoIndices.clear();
    if (!everyExpression) return;
    // Function references of every other live expression of the unit (I/O
    // lists, bounds and the rest among them). A statement's expression gave
    // its references above, each argument then as strictly shaped (an
    // active DO index is a value there): seen again it would add nothing.
    std::sort(walked.begin(), walked.end());
    // The function-reference tokens are looked for in one pass over the
    // filled table: hit is the first at or after the expression's first
    // token (a length word of that value is passed by as the walk passes it).
    const std::int32_t* hit = EXPTAB.TOK + 1;
    for (int p = 1, guard = 0; p < EXPTAB.fill && EXPTAB.TOK[p] > 0 && guard <= EXPTAB_MAX; ++guard) {
        const int len = EXPTAB.TOK[p];
        const std::int32_t* first = EXPTAB.TOK + p + 1;
        const std::int32_t* last = EXPTAB.TOK + std::min(p + len + 1, EXPTAB.fill);
        if (hit < first) hit = findWord(first, EXPTAB.TOK + EXPTAB.fill, TK_FUNCREF);
        const bool reference = first < last && hit < last;
        if (reference && EXPTAB.DUM(p) != DUM_HOLE && !std::binary_search(walked.begin(), walked.end(), p) &&
            buildTree(p))
            functionReferences(TREE.ROOT, visit);
        p += len + 1;
    }
}

void GFXTRN() {
    Trace trace{"GFXTRN", TraceClass::Major};
    static Reported reported;
    reported.count = 0;
    reported.full = false;
    forEachCall([](int callee, const std::vector<int>& args) {
        int state = 0;
        IPABUILD(state, callee);
        if (state == 4) IPCHKAGS(callee, args, reported);
    });
}

}  // namespace zolt
