/*
 * Finds the type of an expression by keeping a stack of operand types: an operand pushes its type,
 * an operator replaces its operands by its result. TYPEXP does this over a token string and leaves
 * the entries in TYSTK; TREETV does it over a tree, with a stack of its own. Other routines check
 * operand types, add up character lengths, move constants of special kinds into variables, and
 * rewrite ranges or token strings. They work in the shared TREE and RPNBUF, so nested walks need
 * different walk stacks and a temporary tree must hand back its nodes.
 */
#include "expr/typexp.h"
#include "expr/kindtab.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "core/adtab.h"
#include "core/constconv.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symnames.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "expr/chfold.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"
#include "core/upcalls.h"
#include "core/iftab.h"

namespace zolt {

namespace {

constexpr int MSG_MISMATCH = 106;
constexpr int MSG_INTERNAL = 41;

//                               0  1   2   3  4   5   6  7   8  9 10  11 12 13 14  15  16  17 18 19  20 21
constexpr int PRIORITY[22] = {0, 8, 11, 12, 3, 16, 17, 2, 13, 1, 3, 14, 3, 5, 7, 15, 19, 18, 6, 9, 20, 0};

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

bool isComplex(int t) { return t == TCMPLX || t == TDBLCX || t == TEXTCX; }

// The type of higher priority; equal priorities keep the left one.
int higher(int left, int right, bool complexRule) {
    // The result can be a type neither side has: TCMPLX with TDBLPR gives TDBLCX, since either one
    // alone would lose precision or the imaginary part.
    if (complexRule && ((left == TCMPLX && right == TDBLPR) || (left == TDBLPR && right == TCMPLX))) return TDBLCX;
    return typePriority(right) > typePriority(left) ? right : left;
}

// The result column of a Fortran 77 row.
int f77Result(int pos) { return pos >= 1 && pos <= F77_ROWS ? F77TAB[pos].resultType : 0; }

// The table result of a Fortran 90 id; 0 when it has none.
int f90Result(int id) {
    const int row = f90Row(id);
    return row == 0 ? 0 : F90TAB[row].result;
}

// The result column of the record of an array-intrinsic form.
int formResult(int form) {
    if (!isArrayFormToken(form)) return 0;
    return f77Result(ARRAY_FORMS[form - FORM_FIRST].f77pos);
}

int formOperands(int form) { return isArrayFormToken(form) ? ARRAY_FORMS[form - FORM_FIRST].operands : 0; }

// The result type of a procedure: its result variable's, else its own.
int procedureType(int s) {
    if (!validSym(s)) return 0;
    const int r = SYM.Equv[s];
    return validSym(r) ? SYM.Ty[r] : SYM.Ty[s];
}

// The rank of an array descriptor.
int descriptorRank(int w) { return w >= 1 && w <= ADTAB_MAX ? NDIM(w) : 0; }

// The declared rank of a plain name, read from one of two places: an array keeps its descriptor in
// Ptkd, a symbol with the BS3ARRAY bit keeps it in Commn. Constants and other operands count as
// rank 0.
int operandRank(int tok, int pnt) {
    if (tok != NIDENT || !validSym(pnt)) return 0;
    if (SYM.Kd[pnt] == KARRAY) return descriptorRank(SYM.Ptkd[pnt]);
    if (symBit(3, pnt, BS3ARRAY)) return descriptorRank(SYM.Commn[pnt]);
    return 0;
}

// GETTYP of an operand, read in place for a symbol or a constant in range
// when no trace wants the call.
int typeInPlace(int t, int p) {
    // With the trace on, GETTYP is called even for a plain symbol, because the shortcut would
    // leave that call out of the trace.
    if (t == NIDENT && p >= 1 && p <= SYM_MAX && !traceWanted(TraceClass::Ordinary)) return SYM.Ty[p];
    if (t == NCONST && p >= 1 && p <= CTAB_MAX && !traceWanted(TraceClass::Ordinary)) return ctType(p);
    return GETTYP(t, p);
}

// The dummy count of a statement function.
int sfDummies(int s) {
    if (!validSym(s)) return 0;
    // Ptkd is the place of the statement function's record in SFTB, where the pointer word holds
    // the dummy count; a place at or past SFTB.next is not in use and gives 0.
    const int p = SYM.Ptkd[s];
    return p >= 1 && p < SFTB.next ? SFTB.PNT[p] : 0;
}

// The specific procedure of a generic name or defined operator for the n
// top entries; 0 when none is chosen.
int chooseSpecific(int kind, int name, const TypeStack& st, int n) {
    if (st.sp < 1) return 0;
    const int entry = F90XTFND(kind, name);
    if (entry == 0) return 0;
    // The arguments are the n top entries, or the whole stack when it holds fewer: with sp 5 and n
    // 2, entries 4 and 5 are handed over.
    const int first = std::max(1, st.sp - n + 1);
    int derived[TYPEXP_STACK + 1] = {};
    // derived[0] belongs to the same operand as st.type[first], so the arrays passed below run
    // side by side. An operand that is not of derived type, or has no valid symbol, passes 0.
    for (int k = first; k <= st.sp; ++k)
        derived[k - first] = st.type[k] == TDERIV && validSym(st.sym[k]) ? SYM.Strcu[st.sym[k]] : 0;
    return UPCALL.F90XFACE(entry, -(st.sp - first + 1), &st.type[first], derived, &st.rank[first]);
}

// The rule of one token at depth 0 of the string walk. prevTok/prevPnt is
// the token before it.
void stringRule(TypeStack& st, int t, int p, int prevTok, int prevPnt) {
    if (t >= NIDENT && t <= NTEMP) {
        st.push(typeInPlace(t, p), p, operandRank(t, p));
        return;
    }
    if (t == NDUM3) {
        // An empty operand takes the type of the entry below it, so it does not change the result
        // of an operator that combines the two; on an empty stack it is an integer.
        st.push(st.sp >= 1 ? st.top() : TINT);
        return;
    }
    if (isLoopIndexToken(t)) {
        st.push(TINT);
        return;
    }
    if (t >= F77_FIRST_TOKEN && t <= F77_LAST_TOKEN) {
        const int pos = t - F77_TOKEN_OFFSET;
        int r = f77Result(pos);
        // For these results the type follows the last argument, which must be read before replace
        // takes the arguments off.
        if (r == RESULT_AS_ARG || r == RESULT_TYPELESS) r = st.top();
        if (t == NABS || t == NCABS || t == 126) {
            // Of a complex argument these functions give the real type of the same precision,
            // whatever the table says.
            if (st.top() == TCMPLX) r = TREAL;
            if (st.top() == TDBLCX) r = TDBLPR;
        }
        if (t == NCONJG) r = st.top();
        st.replace(F77TAB[pos].args, r);
        return;
    }
    if (t >= F77_SECOND_FIRST && t <= F77_SECOND_LAST) {
        const int pos = t - F77_SECOND_OFFSET;
        int r = f77Result(pos);
        if (r == RESULT_AS_ARG || r == RESULT_TYPELESS) r = st.top();
        st.replace(F77TAB[pos].args, r);
        return;
    }
    if (t == TK_FUNCREF) {
        // The argument count is the pointer word of the TK_ARGCOUNT token just before the call.
        // Without one, nothing is taken off and the result type is simply pushed.
        const int n = prevTok == TK_ARGCOUNT ? prevPnt : 0;
        int proc = p;
        // A generic name is resolved from the argument types still on the stack, so this must come
        // before replace. When no specific procedure is chosen, the name itself gives the type.
        const int specific = chooseSpecific(IF_GENERIC, p, st, n);
        if (specific > 0) proc = specific;
        st.replace(n, procedureType(proc));
        return;
    }
    if (t >= NLT && t <= NGE) {
        st.replace(2, TLOGIC);
        return;
    }
    if ((t >= NPLUS && t <= NCNCAT) || (t >= NAND && t <= NNEQV) || t == NRDOT || (t >= 164 && t <= 174)) {
        if (st.sp >= 2) st.replace(2, higher(st.type[st.sp - 1], st.type[st.sp], true));
        return;
    }
    if (t == NRMINL || t == NRMAXL || t == NRCNT) {
        if (st.sp >= 1) st.type[st.sp] = TINT;
        return;
    }
    if (t >= NMMINL && t <= NMMINV) {
        const int left = st.sp >= 2 ? st.type[st.sp - 1] : 0;
        st.replace(2, t == NMMINL || t == NMMAXL ? TINT : left);
        return;
    }
    if (t == TK_SFREF) {
        st.replace(sfDummies(p), validSym(p) ? SYM.Ty[p] : 0);
        return;
    }
    if (isKeywordToken(t) || t == TK_USERKEY) {
        st.push(TUNTYPED);
        return;
    }
    if (t == TK_KEYARG || t == TK_COMPSEL) {
        // The top entry is the value or the component. Its type moves down one entry and stands
        // for both, while the symbol and rank of the lower entry stay.
        if (st.sp >= 2) {
            st.type[st.sp - 1] = st.type[st.sp];
            --st.sp;
        }
        return;
    }
    if (t == TK_BINDEFOP || t == TK_UNDEFOP) {
        const int n = t == TK_BINDEFOP ? 2 : 1;
        const int first = st.sp >= n ? st.type[st.sp - n + 1] : 0;
        const int specific = chooseSpecific(IF_USEROP, p, st, n);
        // An operator without a matching procedure keeps the type of its leftmost operand, which
        // was read before replace drops it.
        st.replace(n, specific > 0 ? (validSym(specific) ? SYM.Ty[specific] : 0) : first);
        return;
    }
    if (t == TK_ARRCONS) {
        // p is the number of elements, and the first one gives the type. With sp 4 and p 3 that is
        // entry 2, and the result lands in entry 2 again.
        const int first = p >= 1 && st.sp >= p ? st.type[st.sp - p + 1] : 0;
        st.replace(p, first);
        return;
    }
    if (t == TK_IMPDOCTL) {
        st.remove(p);
        return;
    }
    if (t == TK_IMPDOLIST) {
        // All but two of the p entries go. For p of 2 or less nothing goes, since remove ignores
        // counts below 1.
        st.remove(p - 2);
        return;
    }
    if (isArrayFormToken(t)) {
        // The pointer word gives the number of arguments present; 0 stands for the number in the
        // form's own record.
        const int n = p != 0 ? p : formOperands(t);
        int r = formResult(t);
        if (r == RESULT_AS_ARG || r == RESULT_TYPELESS) {
            // For these two forms the last two operands are combined as for an operator; for the
            // others the first of the n operands gives the type.
            if ((t == 722 || t == 727) && st.sp >= 2)
                r = higher(st.type[st.sp - 1], st.type[st.sp], false);
            else
                r = n >= 1 && st.sp >= n ? st.type[st.sp - n + 1] : st.top();
        }
        st.replace(n, r);
        return;
    }
    if (t >= 1701 && t <= 1899) {
        const int n = prevTok == TK_ARGCOUNT ? prevPnt : p;
        int r = f90Result(t);
        // Promotion applies to the table's result only. It comes before the fallback below, so a
        // type taken from an operand is not promoted.
        if (OPT.PROMOTEREAL) {
            if (r == TREAL) r = TDBLPR;
            if (r == TCMPLX) r = TDBLCX;
        }
        if (r == 0) r = st.top();
        if (t == 1701 || t == 1819) {
            if (st.top() == TCMPLX) r = TREAL;
            if (st.top() == TDBLCX) r = TDBLPR;
        }
        st.replace(n, r);
    }
}

}  // namespace

// Stays filled after TYPEXP, so that a caller can read the type, symbol and rank of the entries
// until the next call empties it.
TypeStack TYSTK;

void resetTypeStack() { TYSTK = TypeStack{}; }

void TypeStack::push(int t, int s, int r) {
    // A full stack drops the new entry and sets the flag; TYPEXP tests the flag after each rule
    // and gives up.
    if (sp == TYPEXP_STACK) {
        overflow = true;
        return;
    }
    ++sp;
    type[sp] = t;
    sym[sp] = s;
    rank[sp] = r;
}

// Stops at an empty stack, and a count of 0 or less changes nothing, so a malformed string cannot
// drive sp below 0.
void TypeStack::remove(int n) { sp = n <= 0 ? sp : std::max(0, sp - n); }

void TypeStack::replace(int n, int t) {
    remove(n);
    push(t);
}

// Types outside the table get priority 0, so in higher they give way to a type with a priority of
// its own.
int typePriority(int type) { return type >= 0 && type <= TDERIV ? PRIORITY[type] : 0; }

int defaultKind(int type) { return typeKind(type); }

int TYPEXP(int LEN, const int* TOK, const int* PNT) {
    Trace trace{"TYPEXP"};
    TypeStack& st = TYSTK;
    st.sp = 0;
    st.overflow = false;
    st.section = false;
    // One operand, the usual string: its entry with no walk.
    if (LEN >= 1 && TOK[1] >= NIDENT && TOK[1] <= NTEMP && (LEN == 1 || TOK[2] == NEOL)) {
        st.push(typeInPlace(TOK[1], PNT[1]), PNT[1], operandRank(TOK[1], PNT[1]));
        return st.type[1];
    }
    int depth = 0;
    bool& section = st.section;
    for (int i = 1; i <= LEN; ++i) {
        const int t = TOK[i], p = PNT[i];
        if (t == NEOL) break;
        if (t == NRPRN) {
            --depth;
            // Commas account for all subscripts but one, and the closing parenthesis for that one;
            // each lowers the rank unless a range was just seen. A(I,J) of rank 2 ends at 0. In
            // A(I,J:K) the range sets section, the comma leaves the rank alone and clears it, and
            // the parenthesis lowers the rank to 1.
            if (depth == 0 && !section && st.sp >= 1 && st.rank[st.sp] > 0) --st.rank[st.sp];
            section = false;
            continue;
        }
        if (t == NLPRN || t == TK_SUBSTR) {
            if (depth == 0) section = false;
            ++depth;
            continue;
        }
        // Tokens inside parentheses push no entries: an element or substring has the type of its
        // name, which is already on the stack.
        if (depth >= 1) {
            if (t == NCOMMA) {
                if (!section && st.sp >= 1 && st.rank[st.sp] > 0) --st.rank[st.sp];
                section = false;
            } else if (t == NCOLON) {
                section = true;
            }
            continue;
        }
        if (depth < 0) continue;
        stringRule(st, t, p, i > 1 ? TOK[i - 1] : 0, i > 1 ? PNT[i - 1] : 0);
        // The lost entry means that the stack no longer matches the tokens, so no type is returned
        // rather than a doubtful one.
        if (st.overflow) {
            MESOUT(MSG_W, MSG_INTERNAL, "TYPEXP", -1);
            return 0;
        }
    }
    // A complete expression leaves a single entry. When more are left, the first operand decides,
    // not the last.
    return st.sp >= 1 ? st.type[1] : 0;
}

// ---------------------------------------------------------------------------

namespace {

bool isKindBinding(int a) {
    // A binding such as KIND=8 is a TK_KEYARG node with the keyword under LEFT and the value under
    // RIGHT.
    if (!isTreeNode(a) || TREE.VARIETY[a] != TK_KEYARG) return false;
    const int k = TREE.LEFT[a];
    return isTreeNode(k) && TREE.VARIETY[k] == KEYWORD_BASE + KW_KIND;
}

// The type of a leaf operand.
int leafType(int n) {
    if (!isTreeNode(n) || !isTreeLeaf(n)) return 0;
    const int p = TREE.LEFT[n];
    if (TREE.VARIETY[n] == NIDENT) return validSym(p) ? SYM.Ty[p] : 0;
    if (TREE.VARIETY[n] == NCONST) return ctInRange(p) ? ctType(p) : 0;
    return 0;
}

// The tree walk's stack of types.
class TreeTypes {
public:
    // Slots above made hold nothing yet and read as 0: the stack is not
    // cleared whole for every walk.
    int type[TREETV_STACK + 1];
    int sp = 0;
    // The highest entry written in this walk. Entries up to made hold a type even after sp has
    // fallen below them.
    int made = 0;
    bool overflow = false;

    int top() const { return sp >= 1 ? type[sp] : 0; }
    int left() const { return sp >= 2 ? type[sp - 1] : 0; }
    void push(int t) {
        if (sp == TREETV_STACK) {
            overflow = true;
            return;
        }
        type[++sp] = t;
        made = std::max(made, sp);
    }
    // An entry without a type of its own: the slot keeps what it held.
    void pushKept() {
        if (sp == TREETV_STACK) {
            overflow = true;
            return;
        }
        // A slot used before keeps the type an earlier operand left there; a slot not yet used is
        // set to 0, because the array starts without values.
        if (++sp > made) {
            type[sp] = 0;
            made = sp;
        }
        // A derived type is not handed on to an empty operand; it becomes an integer.
        if (type[sp] == TDERIV) type[sp] = TINT;
    }
    // The bottom slot as the walk left it.
    int bottom() const { return made >= 1 ? type[1] : 0; }
    void remove(int n) { sp = n <= 0 ? sp : std::max(0, sp - n); }
    void replace(int n, int t) {
        remove(n);
        push(t);
    }
};

void treeRule(TreeTypes& st, int n) {
    const int t = TREE.VARIETY[n];
    const int p = TREE.LEFT[n];
    switch (t) {
        case NIDENT: st.push(validSym(p) ? SYM.Ty[p] : 0); return;
        case NCONST: st.push(ctInRange(p) ? ctType(p) : 0); return;
        case NVECC: case NARRCN: case NTEMP: st.push(GETTYP(t, p)); return;
        case NDUM3: st.pushKept(); return;
        case TK_LOOPIDX1: case TK_LOOPIDX2: case TK_LOOPIDX3: case TK_STRIPOFF: st.push(TINT); return;
        case NEQUAL: st.replace(2, st.left()); return;
        case NRMINL: case NRMAXL: case NRCNT: case TK_ILAST: case 158: case 159: case TK_FIRSTLOC:
            if (st.sp >= 1) st.type[st.sp] = TINT;
            return;
        case 205: case 189: case 300: case NRPRN: case NCOMMA: case 308: case 309: case TK_SEQNODE:
            st.remove(1);
            return;
        // The first operand's entry stays and gives the type; with three operands, two entries go.
        case TK_IMPDOCTL: case TK_ARRCONS: st.remove(UTNARG(n) - 1); return;
        case TK_IMPDOLIST: st.remove(1); return;
        case TK_COMPSEL:
            if (st.sp >= 2) {
                st.type[st.sp - 1] = st.type[st.sp];
                --st.sp;
            }
            return;
        case TK_FUNCREF: {
            // The name leaf is visited before the arguments, so its entry lies below theirs. Once
            // they are off, it is overwritten with the function's result type.
            st.remove(UTNARG(n));
            const int name = TREE.LEFT[n];
            if (st.sp >= 1) st.type[st.sp] = procedureType(isTreeNode(name) ? TREE.LEFT[name] : 0);
            return;
        }
        default: break;
    }
    if (t >= NPLUS && t <= NDIVID) {
        st.replace(2, higher(st.left(), st.top(), true));
        return;
    }
    if (t == NCNCAT || (t >= NAND && t <= NNEQV) || t == NRDOT || (t >= 164 && t <= 174)) {
        st.replace(2, higher(st.left(), st.top(), false));
        return;
    }
    if (t >= NLT && t <= NGE) {
        st.replace(2, TLOGIC);
        return;
    }
    if (t >= NMMINL && t <= NMMINV) {
        st.replace(2, t == NMMINL || t == NMMAXL ? TINT : st.left());
        return;
    }
    if (isF77IntrinsicToken(t)) {
        const int pos = f77Position(t);
        int r = f77Result(pos);
        if (r == RESULT_AS_ARG || r == RESULT_TYPELESS) r = st.top();
        if (t == NABS || t == NCABS || t == 126) {
            if (st.top() == TCMPLX) r = TREAL;
            if (st.top() == TDBLCX) r = TDBLPR;
        }
        if (t == NCONJG) r = st.top();
        st.replace(UTNARG(n), r);
        return;
    }
    if (isArrayFormToken(t)) {
        const int count = UTNARG(n);
        int r = formResult(t);
        if (r == RESULT_AS_ARG || r == RESULT_TYPELESS) r = count >= 1 && st.sp >= count ? st.type[st.sp - count + 1] : st.top();
        st.replace(count, r);
        return;
    }
    if (t >= 1701 && t <= 1899) {
        const int count = UTNARG(n);
        int r = f90Result(t);
        if (r == 0 || r == TUNTYPED) r = st.top();
        if (t == 1706 || t == 1701 || t == 1782) {
            if (st.top() == TCMPLX) r = TREAL;
            if (st.top() == TDBLCX) r = TDBLPR;
            if (st.top() == TEXTCX) r = TEXTND;
        }
        switch (t) {
            case 1782: case 1774: case 1760: case 1746: case 1720: case 1719: case 1707: case 1710:
                // Called while the arguments are still on the stack, because TREETVKN reads the
                // type of the kind argument there; the replace below takes it off.
                TREETVKN(n, st.type, st.sp, r);
                break;
            default:
                break;
        }
        st.replace(count, r);
    }
}

}  // namespace

// Refines TYPE, the result type found so far, by the kind argument of the call at NODE. The kind
// is the value of a constant or else the default kind of a type. TYPE stays as it is when there is
// only one argument or the kind's entry is not on the stack.
void TREETVKN(int NODE, const int* STACK, int SP, int& TYPE) {
    Trace trace{"TREETVKN"};
    if (!isTreeNode(NODE) || isTreeLeaf(NODE) || TREE.RIGHT[NODE] == 0) return;
    const bool cmplx = TREE.VARIETY[NODE] == 1720;
    const int right = TREE.RIGHT[NODE];
    const bool linked = isTreeNode(right) && TREE.VARIETY[right] == TK_ARGLINK;
    if (cmplx && !linked) return;
    const int a1 = TREE.LEFT[NODE];
    const int a2 = linked ? TREE.LEFT[right] : right;
    const int a3 = linked ? TREE.RIGHT[right] : 0;
    int place = 2;
    if (isKindBinding(a1))
        place = 1;
    else if (cmplx)
        place = isKindBinding(a2) ? 2 : 3;
    int value = place == 1 ? a1 : place == 2 ? a2 : a3;
    if (isTreeNode(value) && TREE.VARIETY[value] == TK_KEYARG) value = TREE.RIGHT[value];

    // The arguments are the top UTNARG entries: with SP 5, two arguments and place 2, the kind
    // argument is entry 5.
    const int at = SP - UTNARG(NODE) + place;
    if (at < 1 || at > SP) return;
    int k0 = STACK[at];
    int kind = 0;
    bool given = false;
    if (isTreeNode(value) && !isTreeLeaf(value) && TREE.VARIETY[value] == 1750) {
        // Under a 1750 node the operand decides: when it is a leaf with a type, that type replaces
        // the one from the stack.
        const int x = TREE.LEFT[value];
        const int tx = leafType(x);
        if (tx != 0) k0 = tx;
    } else if (isTreeNode(value) && isTreeLeaf(value) && TREE.VARIETY[value] == NCONST) {
        int v = 0, status = 0;
        C2INT4(TREE.LEFT[value], v, status);
        if (status == 4) {
            kind = v;
            given = true;
        }
    }
    // A type code outside 1 to 21 leaves TYPE alone, even when the kind was given as a constant.
    if (k0 <= 0 || k0 >= 22) return;
    if (!given) kind = defaultKind(k0);
    const int r = TYPE;
    if (baseType(r) == TINT) {
        // Values between the usual sizes are taken in too: 8 gives TINT8, 4 and 3 give TINT, 2
        // gives TINT2, and 1 or less gives TINT1.
        TYPE = kind > 4 ? TINT8 : kind <= 1 ? TINT1 : kind == 2 ? TINT2 : TINT;
    } else if (r == TREAL || r == TDBLPR) {
        // Kind 4 gives TREAL, 8 gives TDBLPR and 16 gives TEXTND; 5 already counts as TDBLPR.
        TYPE = kind > 8 ? TEXTND : kind >= 5 ? TDBLPR : TREAL;
    } else if (isComplex(r)) {
        TYPE = kind > 8 ? TEXTCX : kind >= 5 ? TDBLCX : TCMPLX;
    } else if (baseType(r) == TLOGIC) {
        TYPE = kind > 1 ? TLOGIC : TBIT;
    }
}

// Visits operands before their operator, so that treeRule finds the operand types on the stack.
// The walk takes CSTACK, so a caller inside a walk of its own must use another stack, as EXPCHK
// does with SSTACK. A NODE that is not in use gives the message and type 0.
void TREETV(int NODE, int& TYPE, int& ARRAY) {
    Trace trace{"TREETV"};
    TreeTypes st;
    ARRAY = 0;
    int skip = 0;  // parentheses open while their items are skipped
    const WalkEnd end = walkTree(
        NODE, TREE.CSTACK,
        [](int n) {
            // Its type is TINT whatever stands under it, so its operands are not visited and leave
            // no entries to take off.
            if (TREE.VARIETY[n] == TK_STRIPOFF) return 0;
            // A substring's range is not typed.
            if (TREE.VARIETY[n] == TK_SUBSTR) return WALK_LEFT;
            return WALK_LEFT | WALK_RIGHT;
        },
        [](int) { return true; },
        [&](int n) {
            const int t = TREE.VARIETY[n];
            const bool leaf = isTreeLeaf(n);
            const int before = ARRAY;
            // This comes before the skip test, so an array name inside a subscript sets the flag
            // too.
            if (t == NVECC || t == TK_SEQNODE || (t == NTEMP && leaf && TREE.LEFT[n] < 0) ||
                (t == NIDENT && leaf && (TREE.LEFT[n] == 1 || (validSym(TREE.LEFT[n]) && SYM.Kd[TREE.LEFT[n]] == KARRAY))))
                ARRAY = 1;
            // An NTEMP with subscripts does not count as an array, so the flag goes back to what
            // it was before this leaf. For NODE itself the parent lies outside the walk and is not
            // asked.
            if (t == NTEMP && leaf && TREE.LEFT[n] < 0 && n != NODE) {
                const int parent = TREE.PARENT[n];
                if (isTreeNode(parent) && TREE.VARIETY[parent] == NLPRN) ARRAY = before;
            }
            // In NRPRN(NLPRN(name), list) the name's type is on the stack when NLPRN is left. All
            // nodes up to the matching NRPRN are then passed over, so the reference has the type
            // of its name. skip counts nested references: for A(B(I)) it goes 1, 2, 1, 0.
            if (skip > 0) {
                if (t == NLPRN) ++skip;
                if (t == NRPRN) --skip;
                return true;
            }
            if (t == NLPRN) {
                skip = 1;
                return true;
            }
            treeRule(st, n);
            // These tokens clear what their operands set; an array visited later in the walk sets
            // the flag again.
            if ((t >= 139 && t <= 160) || t == 189 || t == 190) ARRAY = 0;
            return !st.overflow;
        });
    if (st.overflow) {
        MESOUT(MSG_W, MSG_INTERNAL, "TREETV", -1);
    } else if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) {
        MESOUT(MSG_W, MSG_INTERNAL, "TREETV", -1);
    }
    // Read by position and not through sp, so a walk that ends with an empty stack still gives the
    // type last held in the first entry.
    TYPE = st.bottom();
}

// ---------------------------------------------------------------------------

namespace {

bool isCharType(int t) { return t == TCHAR || t == TNCHAR; }

// The integer value of a constant of integer type.
bool intConst(int pos, int& value) {
    if (!ctInRange(pos) || baseType(ctType(pos)) != TINT) return false;
    int status = 0;
    C2INT4(pos, value, status);
    return status == 4;
}

// The value of substring bound TOK/PNT[from..to]: one integer constant, or
// what the clean-up makes of a copy of the tokens.
bool substringBound(const int* TOK, const int* PNT, int from, int to, long long& value) {
    const int n = to - from + 1;
    if (n < 1) return false;
    int v = 0;
    if (n == 1) {
        if (TOK[from] != NCONST || !intConst(PNT[from], v)) return false;
        value = v;
        return true;
    }
    // The arrays are used from 1 and need a place for the NEOL behind the last token. The clean-up
    // rewrites this copy, so the caller's string keeps its bounds as written.
    std::vector<int> tok(static_cast<std::size_t>(n) + 2), pnt(static_cast<std::size_t>(n) + 2);
    for (int k = 0; k < n; ++k) {
        tok[static_cast<std::size_t>(k) + 1] = TOK[from + k];
        pnt[static_cast<std::size_t>(k) + 1] = PNT[from + k];
    }
    tok[static_cast<std::size_t>(n) + 1] = NEOL;
    int len = n;
    EXPCLN(tok.data(), pnt.data(), len, TREE.NODCNT);
    if (len != 1 || tok[1] != NCONST || !intConst(pnt[1], v)) return false;
    value = v;
    return true;
}

}  // namespace

// Adds up the lengths of the character constants and names outside parentheses: a constant of two
// characters and a name of length 10 give 12. Other operands add 0 and operators are not looked
// at. The result is -1 when a name's length is not an integer constant or the total passes
// INT_MAX.
int UTCHRLEN(const int* TOK, const int* PNT, int LEN) {
    Trace trace{"UTCHRLEN"};
    long long total = 0;
    int depth = 0;
    for (int i = 1; i <= LEN; ++i) {
        const int t = TOK[i];
        if (t == NEOL) break;
        if (t == NLPRN || t == TK_SUBSTR) {
            ++depth;
            continue;
        }
        if (t == NRPRN) {
            --depth;
            continue;
        }
        if (depth != 0) continue;
        if (t == NCONST) {
            const int c = PNT[i];
            if (ctInRange(c) && !ctIsInt(c) && isCharType(ctType(c))) total += CHARCNT(c);
        } else if (t == NIDENT && validSym(PNT[i]) && isCharType(SYM.Ty[PNT[i]])) {
            const int s = PNT[i];
            int declared = 0;
            // Dlen is the table position of a constant, not the length itself; a length that is
            // not constant makes the whole result unknown.
            if (SYM.Dlen[s] < 1 || !intConst(SYM.Dlen[s], declared)) return -1;
            long long length = declared;
            // A substring: the first parenthesised group after the name,
            // unless it holds an array's subscripts.
            const bool group = i < LEN && (TOK[i + 1] == TK_SUBSTR || (TOK[i + 1] == NLPRN && SYM.Kd[s] != KARRAY && !symBit(3, s, BS3ARRAY)));
            if (group) {
                int colon = 0, close = 0;
                // The tokens are in source order here, with the colon between the bounds. d keeps
                // inner parentheses apart, so that in S(K(1:2):5) only the outer colon and the
                // outer closing parenthesis count.
                for (int k = i + 2, d = 0; k <= LEN && TOK[k] != NEOL; ++k) {
                    if (TOK[k] == NLPRN || TOK[k] == TK_SUBSTR) {
                        ++d;
                    } else if (TOK[k] == NRPRN) {
                        if (d == 0) {
                            close = k;
                            break;
                        }
                        --d;
                    } else if (TOK[k] == NCOLON && d == 0 && colon == 0) {
                        colon = k;
                    }
                }
                long long lower = 0, upper = 0;
                // Only two constant bounds change the length: S(3:7) gives 7 - 3 + 1 = 5, and
                // S(5:3) gives 0. With any other bounds the declared length is added.
                if (colon != 0 && close != 0 && substringBound(TOK, PNT, i + 2, colon - 1, lower) &&
                    substringBound(TOK, PNT, colon + 1, close - 1, upper))
                    length = std::max(0LL, upper - lower + 1);
            }
            total += length;
        }
        if (total > INT_MAX) return -1;
    }
    return static_cast<int>(total);
}

// ---------------------------------------------------------------------------

namespace {

// Character-like base types of // and of the comparisons.
bool charLike(int type) {
    if (baseType(type) == TCHAR || type == TNCHAR) return true;
    return OPT.VENDOREXT && (type == TBYTE || type == TBOOL || type == THLRTH);
}

// The type of operand node c as TREETV gives it; a name or a constant leaf
// is typed without a walk.
int operandType(int c) {
    if (isTreeNode(c) && isTreeLeaf(c)) {
        const int p = TREE.LEFT[c];
        if (TREE.VARIETY[c] == NIDENT) return validSym(p) ? SYM.Ty[p] : 0;
        if (TREE.VARIETY[c] == NCONST) return ctInRange(p) ? ctType(p) : 0;
    }
    int type = 0, array = 0;
    TREETV(c, type, array);
    return type;
}

// True when the operator node n has operands of wrong types; reports count
// the messages it gives.
int wrongOperands(int n) {
    const int t = TREE.VARIETY[n];
    const int lt = TREE.LEFT[n] >= 1 ? operandType(TREE.LEFT[n]) : 0;
    const int rt = TREE.RIGHT[n] >= 1 ? operandType(TREE.RIGHT[n]) : 0;
    const int l = baseType(lt), r = baseType(rt);
    // Under VENDOREXT a character operand may be compared with another character-like type, such
    // as TBYTE, without a message.
    const bool sameClass = OPT.VENDOREXT && charLike(lt) == charLike(rt);
    const bool oneChar = (l == TCHAR) != (r == TCHAR);
    switch (t) {
        case NPLUS: case NMINUS: case NTIMES: case NEXPON: case NDIVID: case NUMNUS: case NUPLUS:
            return l == TCHAR || l == TLOGIC || r == TCHAR || r == TLOGIC ? 1 : 0;
        case NCNCAT:
            return charLike(lt) && charLike(rt) ? 0 : 1;
        case NLT: case NLE: case NGT: case NGE:
            return l == TCMPLX || r == TCMPLX || l == TLOGIC || r == TLOGIC || (oneChar && !sameClass) ? 1 : 0;
        case NEQ: case NNE:
            // Both conditions can hold at once: without VENDOREXT a logical compared with a
            // character counts 2, and EXPCHK gives two messages.
            return (!OPT.VENDOREXT && (l == TLOGIC || r == TLOGIC) ? 1 : 0) + (oneChar && !sameClass ? 1 : 0);
        default:
            return 0;
    }
}

}  // namespace

namespace {

// Operators on numbers: the check only asks whether an operand is
// character or logical.
bool arithmetic(int t) { return (t >= NPLUS && t <= NDIVID) || t == NUMNUS || t == NUPLUS; }

bool numericType(int type) {
    const int base = baseType(type);
    return base == TINT || base == TREAL || base == TDBLPR || base == TCMPLX;
}

// A name or constant of a numeric type.
bool numericOperand(int t, int p) {
    if (t == NIDENT) return validSym(p) && numericType(SYM.Ty[p]);
    if (t == NCONST) return p >= 1 && p < CTAB.count && numericType(ctType(p)) && ctInRange(p);
    return false;
}

bool comparison(int t) { return t >= NLT && t <= NGE; }

// The operands of the comparisons of a string of numeric names and
// constants, followed on a stack of what each operand is: a number, a
// complex number or a comparison's logical result. True when every
// comparison compares numbers (complex ones only for equality), no operator
// takes a logical operand, and the string builds into one tree: the check
// finds nothing. Subscripts hold arithmetic only.
bool comparesNumbers(const int* TOK, const int* PNT, int n) {
    enum : std::uint8_t { NUMBER, COMPLEX, LOGICAL };
    // Entries start at 1. QuietScan::fits has limited n to 198, so even a string of nothing but
    // operands stays inside the array.
    std::uint8_t st[TREE_STACK];
    int sp = 0, depth = 0;
    for (int k = 1; k <= n; ++k) {
        const int t = TOK[k];
        if (t == NLPRN) {
            if (depth == 0 && sp < 1) return false;
            ++depth;
            continue;
        }
        if (t == NRPRN) {
            if (--depth < 0) return false;
            continue;
        }
        if (depth > 0) {
            if (comparison(t)) return false;
            continue;
        }
        if (t == NIDENT || t == NCONST) {
            // The pointers are used without a range test, because the scan has already passed each
            // name and constant through numericOperand.
            const int type = t == NIDENT ? SYM.Ty[PNT[k]] : ctType(PNT[k]);
            st[++sp] = baseType(type) == TCMPLX ? COMPLEX : NUMBER;
        } else if (t == NUMNUS || t == NUPLUS) {
            if (sp < 1 || st[sp] == LOGICAL) return false;
        } else if (arithmetic(t) || comparison(t)) {
            // A comparison's result may not be an operand again: for (A < B) == C the stack holds
            // LOGICAL and NUMBER here, and the string goes to the full check.
            if (sp < 2 || st[sp] == LOGICAL || st[sp - 1] == LOGICAL) return false;
            const bool complex = st[sp] == COMPLEX || st[sp - 1] == COMPLEX;
            --sp;
            if (comparison(t)) {
                if (complex && t != NEQ && t != NNE) return false;
                st[sp] = LOGICAL;
            } else {
                st[sp] = complex ? COMPLEX : NUMBER;
            }
        } else {
            return false;  // a list or a range
        }
    }
    // More than one entry left means that the tokens do not form a single tree.
    return depth == 0 && sp == 1;
}

// The scan of nothingToCheck, one token at a time: step() is false as soon
// as the string must be checked, done() tells at the end.
class QuietScan {
public:
    // False when the string cannot be judged without its tree.
    static bool fits(int n) {
        if (OPT.DBGMODE && OPT.DUMP_B) return false;  // the build dumps its tree
        // Two nodes per token and two more serve as the bound for both the node table and the walk
        // stack: 198 tokens pass (398 < 400), 199 do not.
        return 2 * n + 2 < TREE_STACK && TREE.NODCNT + 2 * n + 2 <= TREE_MAX;
    }
    // Takes token (t, p); false when the string must be checked.
    bool step(int t, int p) {
        // EXPCHK looks only at operators from NPLUS to NGE. One that is neither arithmetic nor a
        // comparison cannot be judged here and needs the tree.
        if (t >= NPLUS && t <= NGE) {
            if (comparison(t))
                compared_ = true;
            else if (!arithmetic(t))
                return false;
            checked_ = true;
        } else if (t == NLPRN || t == TK_SUBSTR) {
            // Keeps clear of the levels TREBLD has: the 38th open parenthesis already sends the
            // string to the full check.
            if (++depth_ >= TREE_PAREN_LEVELS - 1) return false;
        } else if (t == NRPRN) {
            --depth_;
        }
        // Once false it stays false: one operand or token that is not plainly numeric settles it
        // for the whole string.
        if (numeric_)
            numeric_ = arithmetic(t) || comparison(t) || t == NLPRN || t == NRPRN || t == NCOMMA || t == NCOLON ||
                       numericOperand(t, p);
        return true;
    }
    // After the last token of TOK/PNT[1..n]: true when nothing is to check.
    bool done(const int* TOK, const int* PNT, int n) const {
        if (compared_) return numeric_ && comparesNumbers(TOK, PNT, n);
        // Without comparisons numeric operands are enough, since arithmetic on numbers gives
        // numbers. With no operator to check, the operand types do not matter.
        return !checked_ || numeric_;
    }

private:
    bool checked_ = false, numeric_ = true, compared_ = false;
    int depth_ = 0;
};

// The check would find nothing in the work string, and its tree could be
// built and walked without running out of nodes, levels or stack: no tree
// is built. Either no operator the check looks at stands in the string,
// or only arithmetic ones and comparisons over numeric names and constants
// (with their subscripts), whose operands are then all numeric.
bool nothingToCheck(const int* TOK, const int* PNT, int n) {
    if (!QuietScan::fits(n)) return false;
    QuietScan scan;
    for (int k = 1; k <= n; ++k)
        if (!scan.step(TOK[k], PNT[k])) return false;
    return scan.done(TOK, PNT, n);
}

}  // namespace

bool expchkQuiet(const int* TOK, const int* PNT, int LEN) { return LEN <= 1 || nothingToCheck(TOK, PNT, LEN); }

void EXPCHK() {
    Trace trace{"EXPCHK"};
    if (expchkQuiet(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT)) return;
    // The check builds its tree behind the nodes in use and gives them back at the end, so the
    // caller's current tree survives. ROOT is cleared so that the old root is not taken for the
    // new one.
    const int savedCount = TREE.NODCNT, savedRoot = TREE.ROOT;
    TREE.ROOT = 0;
    TREBLD(RPNBUF.RPN, RPNBUF.RPP, RPNBUF.RT, TREE.NODCNT);
    const int root = TREE.ROOT;
    const bool built = root != 0 && isTreeNode(root);
    WalkEnd end = WalkEnd::Done;
    if (built) {
        end = walkTree(
            root, TREE.SSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
            [](int n) {
                const int t = TREE.VARIETY[n];
                if (isTreeLeaf(n) || t < NPLUS || t > NGE) return true;
                // An operator with an interface of its own may take types that the built-in one
                // does not, so its operands are not checked.
                if (F90XTFND(IF_OPERATOR, t) != 0) return true;
                for (int k = wrongOperands(n); k > 0; --k) MESOUT(MSG_S, MSG_MISMATCH, " ", 0);
                return true;
            });
    }
    TREE.NODCNT = savedCount;
    TREE.ROOT = savedRoot;
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) MESOUT(walkErrorType(), MSG_INTERNAL, "EXPCHK", -1);
}

// ---------------------------------------------------------------------------

namespace {

// Constants of these types stand for a kind that is not the default.
bool nonDefaultKind(int type) {
    switch (type) {
        case TNULL: case THALF: case TBIT: case TBYTE: case TINT2: case TVECTR: case TINT1: case TINT8:
            return true;
        default:
            return false;
    }
}

// The XTHEN that heads the IF construct of an XELSIF; 0 when none is found.
int ifConstructHead(int elsif) {
    // Goes back through LST from the ELSE IF. An ENDIF on the way closes an inner construct, whose
    // THEN must be passed over: meeting ENDIF, THEN, THEN, depth goes to 1, then to 0, and the
    // second THEN is the head.
    int depth = 0;
    int e = XIL.LST[elsif];
    for (int guard = 0; e >= 1 && e <= XILT_MAX && guard < XILT_MAX; ++guard, e = XIL.LST[e]) {
        if (XIL.OPR[e] == XENDIF) {
            ++depth;
        } else if (XIL.OPR[e] == XTHEN) {
            if (depth == 0) return e;
            --depth;
        }
    }
    return 0;
}

}  // namespace

namespace {

// The constant at c is one KINDFX replaces. Its type word is read first:
// the whole entry is checked only for a constant that would be replaced.
bool kindfxConstant(int c) {
    if (c < 1 || c >= CTAB.count) return false;
    return (nonDefaultKind(ctType(c)) || (!CTAB.FOURBYTE.empty() && ctFourByte(c))) && ctInRange(c);
}

}  // namespace

bool kindfxQuiet(const int* TOK, const int* PNT, int LEN) {
    // True means that KINDFX would leave this string alone, whatever the statement; false says
    // only that it holds a constant KINDFX looks for.
    for (int k = 1; k <= LEN; ++k)
        if (TOK[k] == NCONST && kindfxConstant(PNT[k])) return false;
    return true;
}

// Makes several checks in one pass. True only when each token passes chcnexQuietToken, no constant
// is one for KINDFX, the banned token (0 for none) does not occur, and the type check has nothing
// to find.
bool examineQuiet(const int* TOK, const int* PNT, int LEN, int banned) {
    // One token has nothing to check.
    const bool scanned = LEN > 1;
    if (scanned && !QuietScan::fits(LEN)) return false;
    QuietScan scan;
    for (int k = 1; k <= LEN; ++k) {
        const int t = TOK[k], p = PNT[k];
        if (!chcnexQuietToken(t, p) || (t == NCONST && kindfxConstant(p)) || (banned != 0 && t == banned)) return false;
        if (scanned && !scan.step(t, p)) return false;
    }
    return !scanned || scan.done(TOK, PNT, LEN);
}

// Moves constants of special kinds out of the work string: for constant c it adds the assignment v
// = c in front of the statement and puts the name v in the string. FLAG is 4 when at least one
// constant was replaced.
void KINDFX(int STMT, int& FLAG) {
    Trace trace{"KINDFX"};
    FLAG = 0;
    if (STMT < 1 || STMT > xilCount()) return;
    // A CASE value must stay a constant; the condition of an ELSE IF is
    // reached only through its construct's head.
    if (XIL.OPR[STMT] == XCASE) return;
    // For an ELSE IF the assignment goes before the head of the construct. Directly before the
    // ELSE IF it would belong to the branch above and would not run when the condition is reached.
    const int before = XIL.OPR[STMT] == XELSIF ? ifConstructHead(STMT) : STMT;
    if (before == 0) return;
    for (int k = 1; k <= RPNBUF.RT; ++k) {
        if (RPNBUF.RPN[k] != NCONST) continue;
        const int c = RPNBUF.RPP[k];
        if (!ctInRange(c) || !(nonDefaultKind(ctType(c)) || ctFourByte(c))) continue;
        const int v = GETNID(-ctType(c));
        if (v < 1) return;
        const int vt[2] = {0, NIDENT}, vp[2] = {0, v};
        const int ct[2] = {0, NCONST}, cp[2] = {0, c};
        const int target = EXPADD(1, vt, vp);
        const int value = EXPADD(1, ct, cp);
        if (target < 1 || value < 1) return;
        int made = 0;
        XILBEF(before, XASSGN, target, value, 0, 0, made);
        if (made < 1) return;
        // The string changes only once the assignment exists. A failure above therefore leaves
        // this constant and the later ones in place, while earlier replacements stay and FLAG
        // keeps its 4.
        RPNBUF.RPN[k] = NIDENT;
        RPNBUF.RPP[k] = v;
        FLAG = 4;
    }
}

// ---------------------------------------------------------------------------

void CHASLND(int NODE, int ASYM, int& FLAG) {
    Trace trace{"CHASLND"};
    const int descriptor = validSym(ASYM) ? SYM.Ptkd[ASYM] : 0;
    // The dimension being walked. Lists lean left, so an NCOMMA is passed between its left items
    // and its right one: for ((I, J), K) d is 1 at I, 2 at J and 3 at K.
    int d = 1;
    const WalkEnd end = walkTree(
        NODE, TREE.CSTACK,
        [&](int n) {
            // Subscripts of another reference have their own call.
            if (n != NODE && TREE.VARIETY[n] == NRPRN) return 0;
            // A range gives way to its lower bound by pulling up LEFT until no NCOLON is left:
            // 2:5:3 is (2:5):3, so the node becomes 2:5 and then 2. This happens on entry, before
            // walkTree reads the links, so the walk goes on with the new operands.
            for (int guard = 0; TREE.VARIETY[n] == NCOLON && !isTreeLeaf(n) && guard < TREE_MAX; ++guard) {
                // Set here but not cleared, so the caller must start it at 0, as CHASLN does.
                FLAG = 4;
                const int op = TREE.LEFT[n];
                if (!isTreeNode(op)) break;
                if (TREE.VARIETY[op] == NDUM3 && isTreeLeaf(op)) {
                    int lower = 0;
                    const int w = descriptor + d;
                    // An omitted lower bound is the declared one of dimension d, held as a
                    // constant's position; without one, CT_INT_ONE is used.
                    if (descriptor >= 1 && w <= ADTAB_MAX) lower = ADTAB.PSTRT[w];
                    TREE.VARIETY[n] = NCONST;
                    TREE.LEFT[n] = lower >= 1 ? lower : CT_INT_ONE;
                    TREE.RIGHT[n] = TREE_LEAF;
                    break;
                }
                TREE.VARIETY[n] = TREE.VARIETY[op];
                TREE.LEFT[n] = TREE.LEFT[op];
                TREE.RIGHT[n] = TREE.RIGHT[op];
                // Only an operator's links are nodes to adopt; a leaf has a pointer word in LEFT.
                // n keeps its number, so the link from its own parent still holds.
                if (!isTreeLeaf(n)) {
                    if (isTreeNode(TREE.LEFT[n])) TREE.PARENT[TREE.LEFT[n]] = n;
                    if (isTreeNode(TREE.RIGHT[n])) TREE.PARENT[TREE.RIGHT[n]] = n;
                }
            }
            return WALK_LEFT | WALK_RIGHT;
        },
        [&](int n) {
            if (TREE.VARIETY[n] == NCOMMA && TREE.RIGHT[n] >= 1) ++d;
            return true;
        },
        [](int) { return true; });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) MESOUT(MSG_T, MSG_INTERNAL, "CHASLND", -1);
}

// Finds the subscripted array names under NODE and has CHASLND replace the ranges in their
// subscripts by lower bounds. CHASLND runs inside this walk, so the two must use different stacks,
// here SSTACK and there CSTACK. FLAG is 4 when a range was replaced.
void CHASLN(int NODE, int& FLAG) {
    Trace trace{"CHASLN"};
    FLAG = 0;
    const WalkEnd end = walkTree(
        NODE, TREE.SSTACK, [](int) { return WALK_LEFT | WALK_RIGHT; }, [](int) { return true; },
        [&](int n) {
            if (!isTreeLeaf(n) || TREE.VARIETY[n] != NIDENT) return true;
            const int s = TREE.LEFT[n];
            if (!validSym(s) || SYM.Kd[s] != KARRAY || SYM.Ptkd[s] < 1) return true;
            const int parent = TREE.PARENT[n];
            if (!isTreeNode(parent) || TREE.VARIETY[parent] != NLPRN) return true;
            const int grand = TREE.PARENT[parent];
            if (!isTreeNode(grand) || TREE.VARIETY[grand] != NRPRN) return true;
            int flag = 0;
            // The name is left before its subscript list is visited, so this walk meets the list
            // already rewritten and then finds the references inside it.
            CHASLND(grand, s, flag);
            if (flag == 4) FLAG = 4;
            return true;
        });
    if (end == WalkEnd::TooDeep || end == WalkEnd::BadLink) MESOUT(MSG_T, MSG_INTERNAL, "CHASLN", -1);
}

// ---------------------------------------------------------------------------

int EXINTK(int ID, int TOK, int PNT, const int* INSTOK, const int* INSPNT, int N) {
    Trace trace{"EXINTK"};
    if (ID <= 0) return ID;
    int start = 0, len = 0;
    EXPGET(ID, start, len);
    if (start == 0 || len < 1) return ID;
    // The new string is put together in RPNBUF. What stood there is lost, and INSTOK and INSPNT
    // must not point into it.
    int n = 0;
    for (int k = 0; k < len; ++k) {
        const int t = EXPTAB.TOK[start + k], p = EXPTAB.PNT[start + k];
        // The insertion goes behind the matching token, which stays: with X Y inserted after B,
        // the string A B + becomes A B X Y +.
        const int extra = t == TOK && p == PNT && N > 0 ? N : 0;
        // The token and its insertion are tested together before either is written. On this return
        // RT still has its old value, although the tokens in RPNBUF have been overwritten.
        if (n + 1 + extra > RPN_MAX) {
            MESOUT(MSG_T, MSG_INTERNAL, "EXINTK", -1);
            return ID;
        }
        ++n;
        RPNBUF.RPN[n] = t;
        RPNBUF.RPP[n] = p;
        for (int j = 1; j <= extra; ++j) {
            ++n;
            RPNBUF.RPN[n] = INSTOK[j];
            RPNBUF.RPP[n] = INSPNT[j];
        }
    }
    RPNBUF.RT = n;
    RPNBUF.RPN[n + 1] = NEOL;
    RPNBUF.RPP[n + 1] = 0;
    // A match adds at least one token, so an unchanged length means there was none. No expression
    // is entered then, and RPNBUF holds a copy of ID.
    if (n <= len) return ID;
    const int id = EXPADD(n, RPNBUF.RPN, RPNBUF.RPP);
    return id > 0 ? id : ID;
}

}  // namespace zolt
