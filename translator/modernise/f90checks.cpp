/*
 * Checks a unit's entries for Fortran 90 rules on loops, assignments and procedure arguments, and
 * turns some CYCLE and EXIT entries into GOTOs for Fortran 77 output. F90CHEK walks the entry
 * chain once and keeps the numbers of the open loops on a stack, against which CYCLE and EXIT are
 * matched. Entries marked as holding a function reference then go to readInputList for a READ and
 * to F90CHEK2 for the rest. F90CHEK2 builds the expression tree and examines the arguments of each
 * function call in it.
 */
#include "modernise/f90checks.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/runstate.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "expr/typexp.h"
#include "parser/entryline.h"
#include "core/iftab.h"
#include "parser/labels.h"
#include "parser/stmtexpr.h"

namespace zolt {

namespace {

constexpr int MSG_NO_LOOP = 438, MSG_LOOP_NAME = 439, MSG_READ_FUNCTION = 347;
constexpr int MSG_CONVERSION = 241, MSG_LOGICAL = 242, MSG_INTERNAL_ARG = 699, MSG_GENERIC_ARG = 701;
constexpr int MSG_INTERNAL = 41;
constexpr int STRING_MAX = 2600;

bool validSymbol(int s) { return s >= 1 && s <= SYM_LAST; }

// An expression read in place in the expression table: tok[1..n] and
// pnt[1..n]; n 0 when none. Entries never move, and nothing here adds one
// while a view is read.
struct Expr {
    // Both pointers are set one cell before the entry so that index 1 is its first token: with
    // start 5 they point at cell 4, and tok[1] is cell 5. Index 0 is not part of the expression.
    const std::int32_t* tok = nullptr;
    const std::int32_t* pnt = nullptr;
    int n = 0;
    explicit Expr(int id) {
        if (id < 1) return;
        int start = 0, len = 0;
        EXPGET(id, start, len);
        // An entry longer than STRING_MAX is treated like a missing one, with n left at 0.
        if (len < 1 || len > STRING_MAX || start < 1) return;
        tok = &EXPTAB.TOK[start - 1];
        pnt = &EXPTAB.PNT[start - 1];
        n = len;
    }
};

void report(int e, int number, int value) {
    AtEntryLine at(e);
    MESOUT(MSG_S, number, " ", value);
}

// Hollerith and BOOLEAN values are accepted on either side of an assignment without a type
// message.
bool relaxedType(int base) { return base == THLRTH || base == TBOOL; }

// The right side is left alone when it calls a defined operation or a
// generic function.
bool definedRightSide(const Expr& x) {
    // The result type of such a reference comes from the procedure chosen for it and not from the
    // operator or name alone, so a type comparison would prove nothing.
    for (int k = 1; k <= x.n; ++k) {
        const int t = x.tok[k];
        const int p = x.pnt[k];
        if (t >= NPLUS && t <= NNEQV && F90XTFND(IF_OPERATOR, t) > 0) return true;
        if (t == TK_BINDEFOP || t == TK_UNDEFOP) return true;
        if (t == TK_FUNCREF && validSymbol(p) && symBit(1, p, BS1GENRC)) return true;
    }
    return false;
}

void assignmentTypes(int e) {
    const Expr left(XIL.P1[e]), right(XIL.P2[e]);
    if (left.n < 1 || right.n < 1 || definedRightSide(right)) return;
    const int lt = baseType(TYPEXP(left.n, left.tok, left.pnt));
    const int rt = baseType(TYPEXP(right.n, right.tok, right.pnt));
    if (lt == 0 || rt == 0 || lt == TUNTYPED || rt == TUNTYPED) return;
    // The order decides the message: CHARACTER = LOGICAL gets the conversion message and LOGICAL =
    // CHARACTER the logical one. A CHARACTER value assigned to a numeric variable gets neither.
    if (lt == TCHAR && rt != TCHAR && !relaxedType(rt)) {
        report(e, MSG_CONVERSION, 0);
    } else if ((lt == TLOGIC && rt != TLOGIC && !relaxedType(rt)) ||
               (rt == TLOGIC && lt != TLOGIC && !relaxedType(lt))) {
        report(e, MSG_LOGICAL, 0);
    }
}

// A function reference at the outer level of a READ input list that no
// implied-DO list encloses.
void readInputList(int e) {
    const Expr list(XIL.P3[e]);
    bool marked = false, impliedDo = false;
    int depth = 0;
    for (int k = 1; k <= list.n; ++k) {
        const int t = list.tok[k];
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
        // A reference counts only outside parentheses and clears impliedDo, so what follows the
        // last one decides: a TK_IMPDOLIST after it keeps the list quiet, one before it does not.
        if (t == TK_FUNCREF && depth == 0) {
            marked = true;
            impliedDo = false;
        }
        if (t == TK_IMPDOLIST) impliedDo = true;
    }
    if (marked && !impliedDo) report(e, MSG_READ_FUNCTION, 0);
}

void callArguments(int e) {
    const Expr list(XIL.P2[e]);
    for (int k = 1; k <= list.n; ++k) {
        if (list.tok[k] != NIDENT) continue;
        const int s = list.pnt[k];
        if (!validSymbol(s)) continue;
        // The internal procedure test comes first, so a name that is also generic gets one
        // message.
        if (symBit(5, s, BS5INLPR)) report(e, MSG_INTERNAL_ARG, s);
        else if (symBit(1, s, BS1GENRC)) report(e, MSG_GENERIC_ARG, s);
    }
}

// Fortran 77 output: the CYCLE or EXIT entry e of loop becomes a GOTO to a
// labelled statement before (CYCLE) or after (EXIT) the loop's END DO.
void jumpOutOfConstruct(int e, int loop, bool cycle) {
    const int end = DO(XED, loop);
    if (!xilSlot(end)) return;
    // CYCLE has to land just before END DO, so that the loop goes on with its next round, and EXIT
    // just after it. A label entry already standing there is reused.
    const int near = cycle ? XIL.LST[end] : XIL.NXT[end];
    int label = 0;
    if (xilSlot(near) && XIL.OPR[near] == XLABEL) {
        label = XIL.P1[near];
    } else {
        label = nextInventedLabel();
        int made = 0;
        if (cycle) XILBEF(end, XLABEL, label, 0, 0, 0, made);
        else XILINS(end, XLABEL, label, 0, 0, 0, made);
        if (made < 1 || made == end) return;
        int mark = 0;
        // The new label and the changed jump each get a bracket pair of their own, because they
        // stand at different places in the unit.
        XILBEF(made, XBGNTR, 0, 0, 0, 0, mark);
        XILINS(made, XENDTR, 0, 0, 0, 0, mark);
    }
    // Changed only once the label exists; the returns above leave the CYCLE or EXIT as it was.
    XILMOD(e, XGOTO, label, 0, 0, 0);
    int mark = 0;
    XILBEF(e, XBGNTR, 0, 0, 0, 0, mark);
    XILINS(e, XENDTR, 0, 0, 0, 0, mark);
}

// Specific intrinsic names that may be passed as actual arguments.
constexpr std::array<std::string_view, 32> PASSABLE = {
    "ABS",  "ACOS", "AIMAG", "AINT",  "ANINT", "ASIN", "ATAN", "ATAN2", "CHAR", "CONJG", "COS",
    "COSH", "DIM",  "DPROD", "EXP",   "ICHAR", "INDEX", "INT", "LEN",   "LGE",  "LGT",   "LLE",
    "LLT",  "MOD",  "NINT",  "REAL",  "SIGN",  "SIN",  "SINH", "SQRT",  "TAN",  "TANH"};
constexpr int SECOND_BLOCK_FIRST = 1806, SECOND_BLOCK_LAST = 1852;

// Tries the two name lists first and then the intrinsic table. A code within the Fortran 77 rows
// is translated to its token, another is taken as it is, and the result must lie in 400 to 460.
bool passableIntrinsic(int s) {
    const std::string name = symName(s);
    for (std::string_view p : PASSABLE)
        if (name == p) return true;
    for (int id = SECOND_BLOCK_FIRST; id <= SECOND_BLOCK_LAST; ++id)
        if (name == f90Name(id)) return true;
    const int code = INTRNF(s);
    const int token = code >= 1 && code <= F77_ROWS ? f77Token(code) : code;
    return token >= 400 && token <= 460;
}

// The arguments of a call node: none, the only one, or a chain of links.
std::vector<int> callArgumentsOf(int call) {
    std::vector<int> args;
    int r = TREE.RIGHT[call];
    for (int guard = 0; isTreeNode(r) && guard < TREE_MAX; ++guard) {
        // Links carry one argument on the left and the rest of the chain on the right: for
        // F(A,B,C) the walk takes A and B from two links, then meets C, which is no link, and
        // stops.
        if (TREE.VARIETY[r] != TK_ARGLINK) {
            args.push_back(r);
            break;
        }
        args.push_back(TREE.LEFT[r]);
        r = TREE.RIGHT[r];
    }
    return args;
}

bool namedLeaf(int node) { return isTreeNode(node) && isTreeLeaf(node) && TREE.VARIETY[node] == NIDENT; }

// Messages for the plain names passed to the call node; true when any.
bool passedNames(int call) {
    bool any = false;
    const std::vector<int> args = callArgumentsOf(call);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!namedLeaf(args[i])) continue;
        const int s = TREE.LEFT[args[i]];
        if (!validSymbol(s)) continue;
        bool generic = false;
        // An intrinsic is judged by whether its name may be passed at all, other symbols by their
        // generic mark; MVBITS is refused by name.
        if (SYM.St[s] == 5) generic = !passableIntrinsic(s);
        else generic = symBit(1, s, BS1GENRC) || symName(s) == "MVBITS";
        if (generic) {
            MESOUT(MSG_S, MSG_GENERIC_ARG, " ", s);
            any = true;
            continue;
        }
        if (i + 1 != args.size()) continue;
        const bool internal = symBit(1, s, BS1INTPR) && !symBit(1, s, BS1MODPR) && !symBit(5, s, BS5RESLT);
        const bool procedure = SYM.Kd[s] == KFUNC || SYM.Kd[s] == KSUB || (SYM.St[s] == 7 && SYM.Ty[s] != TDERIV);
        if (internal && procedure) {
            MESOUT(MSG_S, MSG_INTERNAL_ARG, " ", s);
            any = true;
        }
    }
    return any;
}

// Picks the one expression of an entry that is checked for passed names. READ is absent because
// F90CHEK sends it to readInputList.
int examinedExpression(int e) {
    switch (XIL.OPR[e]) {
        case XCALL: case XCGOTO: case XVASGN: case XASSGN: case XPASGN: return XIL.P2[e];
        case XSLCT: case XELSIF: case XIFGO: case XTHEN: case XWHERE: return XIL.P1[e];
        case XWRITE: case XPRINT: case XTYPEX: return XIL.P3[e] > 0 ? XIL.P3[e] : 0;
        default: return 0;
    }
}

}  // namespace

// Returns 0 when nothing was found or there was nothing to examine, and -1 after a message or when
// the tree could not be built or walked.
int F90CHEK2(int entry) {
    Trace trace{"F90CHEK2"};
    if (!xilSlot(entry)) return 0;
    const int id = examinedExpression(entry);
    if (id < 1) return 0;
    const Expr x(id);
    if (x.n < 1) return 0;
    AtEntryLine at(entry);
    // GIVEUP is cleared so that a failure of this TREBLD call can be told from an earlier one,
    // then joined with the old value: if it was set before and the build succeeds, it ends up set
    // again and the walk still goes on.
    const bool errorBefore = RUN.GIVEUP;
    RUN.GIVEUP = false;
    TREBLD(x.tok, x.pnt, x.n, 0);
    const bool failed = RUN.GIVEUP;
    RUN.GIVEUP = errorBefore || failed;
    if (failed) return -1;
    int status = 0;
    std::vector<int> stack{TREE.ROOT};
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        if (!isTreeNode(node)) continue;
        const int parent = TREE.PARENT[node];
        if (node != TREE.ROOT && !isTreeNode(parent)) {
            MESOUT(walkErrorType(), MSG_INTERNAL, "F90CHEK2", -1);
            return -1;
        }
        if (isTreeLeaf(node)) continue;
        if (TREE.VARIETY[node] == TK_FUNCREF && passedNames(node)) status = -1;
        // Checked before pushing, since a node can add two children.
        if (stack.size() + 2 > TREE_STACK - 1) {
            MESOUT(walkErrorType(), MSG_INTERNAL, "F90CHEK2", -1);
            return -1;
        }
        // The right child is pushed first so that the left one is popped first, which keeps the
        // messages in the order of the arguments.
        if (TREE.RIGHT[node] > 0) stack.push_back(TREE.RIGHT[node]);
        if (TREE.LEFT[node] > 0) stack.push_back(TREE.LEFT[node]);
    }
    return status;
}

void F90CHEK() {
    Trace trace{"F90CHEK"};
    // Once the unit has an interface for assignment, the type check is dropped for all its
    // assignments, as the interface may allow mixed types.
    const bool definedAssignment = F90XTFND(IF_OPERATOR, NEQUAL) > 0;
    std::vector<int> open;
    for (int e = 1, guard = 0; xilSlot(e) && guard <= XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        bool rewritten = false, exitOrCycle = false;
        switch (op) {
            case XDO: case XDOWHL: case XDOUNT: case XDOFVR:
                if (open.size() < F90CHEK_LOOPS) open.push_back(XIL.P1[e]);
                break;
            case XENDDO:
                if (!open.empty()) open.pop_back();
                break;
            case XCALL:
                if (XIL.P2[e] > 0) callArguments(e);
                break;
            case XCYCLE: case XLEAVE: {
                exitOrCycle = true;
                if (open.empty()) {
                    report(e, MSG_NO_LOOP, 0);
                    return;
                }
                // Without a construct name the innermost open loop is meant.
                int target = open.back();
                const int named = XIL.P1[e];
                if (doSlot(named) && DO(DO_CNAME, named) != 0) {
                    target = 0;
                    // Matches loop numbers, not name texts, from the innermost loop outwards; a
                    // named loop that exists but is not open here gets the message.
                    for (auto it = open.rbegin(); it != open.rend() && target == 0; ++it)
                        if (*it == named) target = named;
                    if (target == 0) {
                        report(e, MSG_LOOP_NAME, DO(DO_CNAME, named));
                        return;
                    }
                }
                const int head = doSlot(target) ? DO(XST, target) : 0;
                // Only these two loop forms with the array syntax bit are rewritten, and only for
                // Fortran 77 output; other CYCLE and EXIT entries stay.
                if (f77Output() && xilSlot(head) && (XIL.OPR[head] == XDOWHL || XIL.OPR[head] == XDOUNT) &&
                    bitOn(DO(DOBIT4, target), DOBIT4_ARRAY_SYNTAX)) {
                    jumpOutOfConstruct(e, target, op == XCYCLE);
                    rewritten = true;
                }
                break;
            }
            case XASSGN: case XVASGN:
                if (!definedAssignment) assignmentTypes(e);
                break;
            default:
                break;
        }
        if (exitOrCycle && !rewritten) continue;
        if (!bitOn(XIL.BITS1[e], BITS1_FUNCREF)) continue;
        // The code is read again because jumpOutOfConstruct may have changed the entry since op
        // was taken.
        if (XIL.OPR[e] == XREAD) readInputList(e);
        else F90CHEK2(e);
    }
}

}  // namespace zolt
