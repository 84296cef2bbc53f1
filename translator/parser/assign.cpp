/*
 * Parses assignments and the CALL and NULLIFY statements from the statement buffer and adds their
 * entries to the XIL list. Each handler has the text split into tokens, checks their form,
 * converts expressions into the work string and enters that string before appending an entry that
 * refers to it. The token table and the work string are shared, so a converted part must be
 * entered before the next conversion. PRASSN does this for the left side, then the right, then for
 * expressions hoisted out of the statement. The RPW mode flags steer a conversion and are set just
 * before it.
 */
#include "parser/assign.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/dirwords.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "expr/intrcall.h"
#include "parser/dclpsr.h"
#include "expr/intrsub.h"
#include "core/intrtab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "expr/xpndfn.h"
#include "parser/f90struc.h"
#include "parser/labels.h"
#include "source/lexctx.h"
#include "parser/maxmin.h"
#include "parser/parse.h"
#include "parser/stmtexpr.h"
#include "core/calledlist.h"

namespace zolt {

namespace {

// Checks the left side in the work string; a message number, 0 when it
// may be assigned.
int leftSideError(bool pointer) {
    const int n = RPNBUF.RT;
    if (n < 1 || RPNBUF.RPN[1] != NIDENT) return 347;
    const int s = RPNBUF.RPP[1];
    if (symBit(2, s, BS2PRMAT) || SYM.Kd[s] == KCPARM) return 348;
    if (SYM.Kd[s] == KFUNC && !symBit(1, s, BS1RECUR)) return 278;
    const int before = RPNBUF.RPN[n];
    // In the converted string the last token tells what a left side of several tokens is: ")"
    // closes a subscript list and TK_COMPSEL selects a component. Anything else cannot be assigned
    // to.
    if (n + 1 > 2 && before != NRPRN && before != TK_COMPSEL) return 349;
    if (pointer) {
        // For a component the pointer bit belongs to the component and not to the first name, so
        // F90DRTSP finds the symbol to test.
        const int target = before == TK_COMPSEL ? F90DRTSP(RPNBUF.RPN, RPNBUF.RPP, n) : s;
        if (target == 0 || !symBit(2, target, BS2PNTRD)) return 470;
    }
    return 0;
}

// The right side of a pointer assignment names a pointer or target.
bool pointerTarget() {
    const int n = RPNBUF.RT;
    if (n < 1) return false;
    const int last = RPNBUF.RPN[n];
    if (last == TK_COMPSEL) return F90DRTSP(RPNBUF.RPN, RPNBUF.RPP, n) != 0;
    return (n == 1 && RPNBUF.RPN[1] == NIDENT) || last == TK_FUNCREF;
}

// Converts the right side from token first (count tokens) and appends or
// inserts its entry; the entry, 0 when the statement ends here.
int rightSide(int left, int first, int count, bool pointer, int before, int& status, bool leftArrays = false) {
    RPW.RPMODE = 1;
    int n = count;
    int next = 0;
    convertTokens(first, n, next);
    if (RUN.GIVEUP) return 0;
    // A section or a whole array on the left is array syntax too.
    RPW.ARRSX = RPW.ARRSX || leftArrays;
    if (leftArrays) PRS.ARRSYN = true;
    if (RPW.UNHAND) {
        status = 1;
        return 0;
    }
    if (pointer && !pointerTarget()) {
        MESOUT(MSG_S, 472, " ", 0);
        return 0;
    }
    int opcode = XASSGN;
    if (pointer) {
        opcode = XPASGN;
    } else if (RPW.ARRSX) {
        opcode = XVASGN;
        if (!OPT.NEWOLDMODE)
            for (int k = 1; k <= DOTB.depth; ++k) DO(PRB, DOTB.DOST[k]) = -10;
    }
    // The rewriting by PRMNMX is tried only for the statement itself, not for a hoisted part, and
    // only when nothing was hoisted. It comes before the string is entered, because a success
    // replaces the normal entry and the tail is then the result.
    if (before == 0 && !pointer && PST.LIFCLOSE && HOIST.count == 0) {
        int rewritten = 0;
        PRMNMX(left, rewritten);
        if (rewritten == 1) return XIL.XILTAL;
    }
    const int right = enterWorkString();
    int e = 0;
    if (before == 0) {
        XILADD(opcode, left, right, 0);
        e = XIL.XILTAL;
    } else {
        // A hoisted value must be computed before the statement that uses it, so its entry goes in
        // front of that statement and not at the tail.
        XILBEF(before, opcode, left, right, 0, 0, e);
    }
    if (RPW.ARRSX && xilSlot(e)) {
        setBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
        RESTSW();
    }
    return e;
}

}  // namespace

void PRASSN(int& status) {
    Trace trace{"PRASSN"};
    status = 0;
    // Hoisting is open only while this routine runs, so every way out closes it again. The count
    // starts at 0 to drop what an earlier statement left.
    HOIST.count = 0;
    HOIST.allowed = true;
    LXANLZ(PST.START);
    if (RUN.GIVEUP) {
        HOIST.allowed = false;
        return;
    }
    RPW.ARRSX = false;
    // Mode 0 converts the left side and stops after the assignment sign, leaving next on the first
    // token of the right side. The sign itself is therefore at next - 1, and next below 2 means
    // that none was found.
    RPW.RPMODE = 0;
    int n = TKT.MT - 1;
    int next = 0;
    convertTokens(1, n, next);
    RPW.RPMODE = 1;
    if (RUN.GIVEUP || RPW.UNHAND || next < 2) {
        // No "=" outside an abandoned conversion: no statement at all.
        if (!RUN.GIVEUP) status = RPW.UNHAND ? 1 : PRASSN_NOT_ASSIGNMENT;
        HOIST.allowed = false;
        return;
    }
    const bool pointer = TKT.TKN[next - 1] == NPOINT;
    if (const int error = leftSideError(pointer); error != 0) {
        MESOUT(MSG_S, error, " ", 0);
        RPNBUF.RT = 0;
        HOIST.allowed = false;
        return;
    }
    // The left side is judged and entered now, because converting the right side reuses the same
    // work string.
    const bool leftArrays = !pointer && (RPW.ARRSX || (RPNBUF.RT == 1 && RPNBUF.RPN[1] == NIDENT &&
                                                       SYM.Kd[RPNBUF.RPP[1]] == KARRAY));
    const int left = enterWorkString();
    const int own = rightSide(left, next, TKT.MT - next, pointer, 0, status, leftArrays);
    // Each hoisted expression is written back into the token table and converted like a right
    // side. All go directly before the statement's own entry, so the first stays first: T1, T2,
    // then the assignment.
    for (int h = 1; own > 0 && !RUN.GIVEUP && status == 0 && h <= HOIST.count; ++h) {
        int count = 0;
        EXPOUT(HOIST.REF[h], TKT.TKN, TKT.TKP, count);
        TKT.MT = count + 1;
        rightSide(HOIST.TEMP[h], 1, count, false, own, status);
    }
    HOIST.allowed = false;
}

namespace {

constexpr std::array<std::string_view, 8> NOT_PASSED = {
    "DATE_AND_TIME", "MVBITS",         "RANDOM_NUMBER",      "RANDOM_SEED",
    "SYSTEM_CLOCK",  "SELECTED_INT_KIND", "SELECTED_REAL_KIND", "SET_EXPONENT"};

// An intrinsic passed by name directly before ")".
void passedIntrinsics() {
    for (int k = 2; k <= TKT.MT - 2; ++k) {
        if (TKT.TKN[k] != NIDENT || TKT.TKN[k + 1] != NRPRN) continue;
        const int s = TKT.TKP[k];
        if (SYM.St[s] != 5) continue;
        const int token = f77Token(INTRNF(s));
        if (token == NLOG || token == NLOG10) MESOUT(MSG_S, 701, " ", s);
        const std::string name = symName(s);
        for (std::string_view n : NOT_PASSED)
            if (name == n) MESOUT(MSG_S, 701, " ", s);
    }
}

// Keyword arguments: their names become keywords; for an intrinsic
// routine every argument after the first keyword must have one too.
void keywordArguments(int routine) {
    int first = 0;
    // Tokens 1 and 2 are the routine and its "(", so arguments begin at 3.
    for (int k = 3; k < TKT.MT; ++k) {
        if (TKT.TKN[k] == NIDENT && TKT.TKN[k + 1] == NEQUAL) {
            SYM.Kd[TKT.TKP[k]] = KKEYWORD;
            if (first == 0) first = k;
        }
    }
    if (first == 0 || SYM.St[routine] != 5) return;
    // The count starts inside the argument list, so a comma at depth 0 separates arguments and one
    // in A(I,J) does not. CALL S(X=1,Y) gets message 693 at its comma.
    int depth = 0;
    for (int k = first; k < TKT.MT; ++k) {
        const int t = TKT.TKN[k];
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
        if (t == NCOMMA && depth == 0 && !(TKT.TKN[k + 1] == NIDENT && TKT.TKN[k + 2] == NEQUAL))
            MESOUT(MSG_S, 693, " ", 0);
    }
}

// Alternate returns: "*" (or "&") after "(" or "," becomes the marker;
// their labels mark the loops they end.
void alternateReturns() {
    bool warned = false;
    for (int k = 3; k < TKT.MT; ++k) {
        const int before = TKT.TKN[k - 1];
        const int t = TKT.TKN[k];
        // After "(" or "," the star cannot be a multiplication, which is what tells the two uses
        // apart.
        if ((t != NTIMES && t != TK_AMPER) || (before != NLPRN && before != NCOMMA)) continue;
        TKT.TKN[k] = TK_ALTRET;
        if (!warned) {
            MESOUT(MSG_W, 148, "Alternate Return", -2);
            warned = true;
        }
        if (TKT.TKN[k + 1] == NCONST && ctIsInt(TKT.TKP[k + 1])) markBranchTarget(ctValue(TKT.TKP[k + 1]));
    }
}

}  // namespace

void PRCALL(int& status) {
    Trace trace{"PRCALL"};
    status = 0;
    LEXC.CALLKEY = true;
    LXANLZ(PST.KWOFF + 5);
    LEXC.CALLKEY = false;
    if (RUN.GIVEUP) return;
    if (TKT.TKN[1] != NIDENT) {
        status = 1;
        return;
    }
    const int routine = TKT.TKP[1];
    int args = 0;
    // MT counts the end token as well: a bare name gives 2 and a name with "()" gives 4. Both
    // leave args at 0.
    const bool empty = TKT.MT == 2 || (TKT.MT == 4 && TKT.TKN[2] == NLPRN && TKT.TKN[3] == NRPRN);
    if (!empty) {
        if (TKT.TKN[2] != NLPRN || TKT.TKN[TKT.MT - 1] != NRPRN) {
            MESOUT(MSG_S, 23, " ", 0);
            return;
        }
        // These passes look at the raw tokens and must run before the conversion, which has to see
        // the alternate-return markers and the keyword kinds they set.
        alternateReturns();
        passedIntrinsics();
        keywordArguments(routine);
        if (RUN.GIVEUP) return;
        // Unary plus signs are squeezed out in place. The write position never passes the read
        // position, and the end token moves along with the rest.
        int m = 0;
        for (int k = 1; k <= TKT.MT; ++k) {
            if (TKT.TKN[k] == NUPLUS) continue;
            ++m;
            TKT.TKN[m] = TKT.TKN[k];
            TKT.TKP[m] = TKT.TKP[k];
        }
        TKT.MT = m;
        RPW.ARRSX = false;
        RPW.CALLST = true;
        RPW.LISTMD = true;
        // The arguments lie between the outer parentheses. For CALL S(A,B) MT is 7, so 3 tokens
        // are converted from token 3: A, the comma and B.
        args = convertExpression(3, TKT.MT - 4);
        RPW.CALLST = false;
        RPW.LISTMD = false;
        if (RUN.GIVEUP) return;
    }
    XILADD(XCALL, routine, args, 0);
    if (OPT.ROUTINELIST) TDYART(routine);
    if (RPW.ARRSX) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
    // The intrinsic subroutines are rewritten for Fortran 77 output only.
    if (OPT.NEWOLDMODE && SYM.St[routine] != 6 && SYM.St[routine] != 4) {
        const std::string name = symName(routine);
        if (intrinsicSubroutine(name.c_str(), static_cast<int>(name.size())) != 0)
            XIL.P2[XIL.XILTAL] = FXINFC(args, XIL.XILTAL);
    }
    // The name becomes a subroutine only here, so a statement given up earlier leaves its kind
    // unchanged.
    SYM.Kd[routine] = KSUB;
    setSymBit(1, routine, BS1NOSPC);
}

void PRNLFY(int& status) {
    Trace trace{"PRNLFY"};
    status = 0;
    LXANLZ(PST.KWOFF + 8);
    if (RUN.GIVEUP) return;
    if (TKT.TKN[1] != NLPRN || TKT.TKN[2] == NRPRN || TKT.TKN[TKT.MT - 1] != NRPRN) {
        MESOUT(MSG_S, 498, " ", 0);
        return;
    }
    TKT.TKN[1] = 0;
    RPW.ARRSX = false;
    RPW.LISTMD = true;
    RPW.IOLMD = true;
    // The list without its parentheses: for NULLIFY(P) MT is 4 and one token is converted. The
    // list and item modes are cleared straight afterwards, before any return, so they do not reach
    // the next statement.
    const int list = convertExpression(2, TKT.MT - 3);
    RPW.LISTMD = false;
    RPW.IOLMD = false;
    if (RUN.GIVEUP || list < 1) return;
    XILADD(XNLIFY, list, 0, 0);
    if (RPW.ARRSX) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
}

}  // namespace zolt
