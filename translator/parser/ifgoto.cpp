/*
 * Turns an IF or GOTO statement into XIL entries. PRIF converts the condition and copies it out of
 * the work string, then picks the form from the characters after the closing parenthesis: labels,
 * THEN, GOTO, or a nested statement left to PARSE. The copy is needed because reading labels
 * refills the token table and a nested IF converts a second condition. PRGOTO picks its form from
 * the character or token after the keyword. Marks are set on the entry at XIL.XILTAL, so they must
 * follow its XILADD before another entry is added.
 */
#include "parser/ifgoto.h"

#include <cstdint>
#include <vector>

#include "core/bits.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "parser/labels.h"
#include "parser/parse.h"
#include "parser/stmtexpr.h"

namespace zolt {

namespace {

// A converted condition kept until it is entered.
struct Condition {
    // Slot 0 is a filler: the strings count from 1, as the work string does, so an empty condition
    // has size 1 and enter() passes the size minus 1.
    std::vector<std::int32_t> tok{0}, pnt{0};
    int type = 0;
    bool arrays = false;

    void takeWorkString() {
        tok.assign(1, 0);
        pnt.assign(1, 0);
        for (int k = 1; k <= RPNBUF.RT; ++k) {
            tok.push_back(RPNBUF.RPN[k]);
            pnt.push_back(RPNBUF.RPP[k]);
        }
        type = baseType(workStringType());
        arrays = RPW.ARRSX;
    }
    int enter() const { return EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data()); }
};

// Converts the tokens before NEOL as a condition; false after an error.
bool convert(Condition& c) {
    RPW.ARRSX = false;
    RPW.RPMODE = 1;
    // MT counts the closing NEOL, so A.GT.B has MT 4 and three tokens are converted.
    int n = TKT.MT - 1;
    int next = 0;
    convertTokens(1, n, next);
    if (RUN.GIVEUP) return false;
    c.takeWorkString();
    return true;
}

// Marks of an entry made for the condition.
void conditionMarks(int e, const Condition& c) {
    if (!xilSlot(e)) return;
    // UFREF is cleared once used, or a later entry would be marked for a function reference it
    // does not hold.
    if (RPW.UFREF) {
        setBit(XIL.BITS1[e], BITS1_FUNCREF);
        RPW.UFREF = false;
    }
    if (c.arrays) setBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
}

// An arithmetic IF's three label constants from the statement start:
// tokens constant , constant , constant.
bool arithmeticLabels(int labels[3]) {
    LXANLZ(PST.START);
    // 10,20,30 gives five tokens and NEOL, so MT is 6; the labels sit at tokens 1, 3 and 5.
    if (RUN.GIVEUP || TKT.MT != 6) return false;
    for (int i = 0; i < 3; ++i) {
        const int t = 1 + 2 * i;
        if (TKT.TKN[t] != NCONST || !ctIsInt(TKT.TKP[t])) return false;
        if (i < 2 && TKT.TKN[t + 1] != NCOMMA) return false;
        labels[i] = ctValue(TKT.TKP[t]);
    }
    return true;
}

bool isComplex(int base) { return base == TCMPLX || base == TDBLCX || base == TEXTCX; }

void arithmeticIf(const Condition& c, const int l[3], int& status) {
    if (isComplex(c.type)) {
        RUN.GIVEUP = true;
        MESOUT(MSG_S, 551, " ", 0);
        return;
    }
    status = 1;
    // Three equal labels need no test, so a plain XGOTO is made and the condition is not entered.
    if (l[0] == l[1] && l[1] == l[2]) {
        markBranchTarget(l[0]);
        XILADD(XGOTO, l[0], 0, 0);
        return;
    }
    std::int32_t tok[4] = {}, pnt[4] = {};
    int n = 0;
    auto add = [&](int label, int op) {
        ++n;
        tok[n] = label;
        pnt[n] = op;
    };
    // Equal labels are merged so that each target is listed once, with one test. 10,20,30 gives
    // less, equal and greater; 10,20,10 gives not equal for 10 and equal for 20; 10,20,20 gives
    // less and greater-or-equal; 10,10,20 gives less-or-equal and greater.
    if (l[0] != l[1] && l[1] != l[2] && l[0] != l[2]) {
        add(l[0], NLT);
        add(l[1], NEQ);
        add(l[2], NGT);
    } else if (l[0] == l[2]) {
        add(l[0], NNE);
        add(l[1], NEQ);
    } else if (l[1] == l[2]) {
        add(l[0], NLT);
        add(l[1], NGE);
    } else {
        add(l[0], NLE);
        add(l[2], NGT);
    }
    const int condition = c.enter();
    const int list = EXPADD(n, tok, pnt);
    XILADD(XARTHF, condition, list, 0);
    // Must come before the XNOOP entries, which move XILTAL off the XARTHF entry.
    conditionMarks(XIL.XILTAL, c);
    XILADD(XNOOP, 0, 0, 0);
    XILADD(XNOOP, 0, 0, 0);
    for (int k = 1; k <= n; ++k) markBranchTarget(tok[k]);
    MESOUT(MSG_W, 148, "Arithmetic IF", -2);
}

}  // namespace

void PRIF(int& status) {
    Trace trace{"PRIF"};
    int p = TKT.LXSTOP;
    PST.START = p + 1;
    status = 0;
    Condition c;
    if (!convert(c)) {
        // A block IF whose condition failed still opens its construct, so
        // that its END IF is not reported as well.
        if (!STMT.zeroEquals && cellsSpell(p + 1, "THEN") && IFSTAK.depth < IFSTAK_MAX)
            IFSTAK.name[++IFSTAK.depth] = 0;
        return;
    }
    // With zeroEquals set none of the label, THEN and GOTO forms is tried, because a variable name
    // may begin with these letters, as in IF (L) GOTOX = 1; the rest is then a logical IF's
    // statement.
    if (!STMT.zeroEquals) {
        if (STMT.zeroComma && (cellIsDigit(p + 1) || cellIs(p + 1, ','))) {
            int labels[3] = {};
            if (arithmeticLabels(labels)) {
                arithmeticIf(c, labels, status);
                return;
            }
            if (RUN.GIVEUP) return;
        }
        if (cellsSpell(p + 1, "THEN")) {
            const int condition = c.enter();
            XILADD(XTHEN, condition, 0, 0);
            conditionMarks(XIL.XILTAL, c);
            if (IFSTAK.depth >= IFSTAK_MAX) {
                MESOUT(MSG_F, 11, " IFSTAK", -1);
                return;
            }
            IFSTAK.name[++IFSTAK.depth] = 0;
            status = 1;
            return;
        }
        if (cellsSpell(p + 1, "GOTO")) {
            LXANLZ(p + 5);
            if (RUN.GIVEUP) return;
            // Only a single label is handled here. A computed or assigned GOTO, as in IF (L) GOTO
            // (10,20), I, falls through to the logical IF and is parsed as its statement.
            if (TKT.MT == 2 && TKT.TKN[1] == NCONST && ctIsInt(TKT.TKP[1])) {
                const int label = ctValue(TKT.TKP[1]);
                markBranchTarget(label);
                const int condition = c.enter();
                XILADD(XIFGO, condition, label, 0);
                conditionMarks(XIL.XILTAL, c);
                status = 1;
                return;
            }
        }
    }
    // A logical IF: PARSE parses its statement and closes it.
    const int condition = c.enter();
    XILADD(XTHEN, condition, 0, 0);
    conditionMarks(XIL.XILTAL, c);
    PST.LIFCLOSE = true;
    // CONTINUE fills p+1 to p+8, so the statement must end at p+9. An XLABEL with label 0 stands
    // for it, and status 1 leaves PARSE no nested statement to read.
    if (cellsSpell(p + 1, "CONTINUE") && stmtEndsAt(p + 9)) {
        XILADD(XLABEL, 0, 0, 0);
        status = 1;
        return;
    }
    if (!cellsSpell(p + 1, "IF(")) return;
    // A nested IF: only an arithmetic IF may follow the outer one.
    LXANLZ(-(p + 4));
    if (RUN.GIVEUP) return;
    // p and START move to the inner closing parenthesis, since arithmeticLabels lexes from START.
    // c may be overwritten, as the outer condition is already entered.
    p = TKT.LXSTOP;
    PST.START = p + 1;
    if (!convert(c)) return;
    int labels[3] = {};
    if (c.type != TLOGIC && !STMT.zeroEquals && STMT.zeroComma && (cellIsDigit(p + 1) || cellIs(p + 1, ',')) &&
        arithmeticLabels(labels)) {
        arithmeticIf(c, labels, status);
        return;
    }
    if (!RUN.GIVEUP) status = 2;
}

namespace {

// The constants of a label list from token first to last (constant ","
// constant ...) into a string of NCONST tokens; false when the list is
// not of that form.
bool labelList(int first, int last, std::vector<std::int32_t>& tok, std::vector<std::int32_t>& pnt) {
    tok.assign(1, 0);
    pnt.assign(1, 0);
    if (last < first) return false;
    // Constants must stand at even distances from first, with commas between them. The commas are
    // dropped, and the pointers kept are constant table entries, not label values. 10,20 gives two
    // tokens; a trailing comma fails the parity test at the end.
    for (int k = first; k <= last; ++k) {
        const bool constantPlace = (k - first) % 2 == 0;
        if (constantPlace) {
            if (TKT.TKN[k] != NCONST || !ctIsInt(TKT.TKP[k])) return false;
            tok.push_back(NCONST);
            pnt.push_back(TKT.TKP[k]);
        } else if (TKT.TKN[k] != NCOMMA) {
            return false;
        }
    }
    return (last - first) % 2 == 0;
}

void computedGoto(int k) {
    LXANLZ(-(k + 6));
    if (RUN.GIVEUP) return;
    const int close = TKT.LXSTOP;
    // Labels are marked and copied before the index is lexed, because LXANLZ refills the token
    // table.
    for (int t = 1; t < TKT.MT; ++t)
        if (TKT.TKN[t] == NCONST && ctIsInt(TKT.TKP[t])) markBranchTarget(ctValue(TKT.TKP[t]));
    std::vector<std::int32_t> tok, pnt;
    if (!labelList(1, TKT.MT - 1, tok, pnt)) {
        MESOUT(MSG_S, 21, " ", 0);
        return;
    }
    int from = close + 1;
    if (cellIs(from, ',')) ++from;
    if (stmtEndsAt(from)) {
        MESOUT(MSG_S, 21, " ", 0);
        return;
    }
    LXANLZ(from);
    if (RUN.GIVEUP) return;
    RPW.ARRSX = false;
    const int index = convertCondition();
    if (RUN.GIVEUP || index < 1) return;
    const int list = EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data());
    XILADD(XCGOTO, list, index, 0);
    if (RPW.ARRSX) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
}

void assignedGoto(int v) {
    const int t = SYM.Ty[v];
    if (baseType(t) != TINT || SYM.Kd[v] == KSTRUC || SYM.Kd[v] == KARRAY) {
        MESOUT(MSG_S, 93, " ", v);
        return;
    }
    // A named constant cannot be assigned a label, so it is refused even when its type is integer.
    if (symBit(2, v, BS2PRMAT)) {
        MESOUT(MSG_S, 763, " ", v);
        return;
    }
    int list = 0;
    // MT 2 is the variable alone and leaves list 0. Otherwise an optional comma and a
    // parenthesised label list must fill the tokens up to NEOL.
    if (TKT.MT > 2) {
        int k = 2;
        if (TKT.TKN[k] == NCOMMA) ++k;
        std::vector<std::int32_t> tok, pnt;
        const int close = TKT.MT - 1;
        if (TKT.TKN[k] != NLPRN || TKT.TKN[close] != NRPRN || !labelList(k + 1, close - 1, tok, pnt)) {
            MESOUT(MSG_S, 93, " ", 0);
            return;
        }
        for (std::size_t t = 1; t < tok.size(); ++t)
            if (tok[t] == NCONST && ctIsInt(pnt[t])) markBranchTarget(ctValue(pnt[t]));
        list = EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data());
    }
    SYM.Kd[v] = KSCA;
    XILADD(XAGOTO, v, list, 0);
    MESOUT(MSG_W, 148, "Assigned GOTO", -2);
}

}  // namespace

void PRGOTO(int& status) {
    Trace trace{"PRGOTO"};
    status = 0;
    const int k = PST.KWOFF;
    // GOTO takes k+1 to k+4, so k+5 holds either the parenthesis of a computed GOTO or the start
    // of the label or variable.
    if (cellIs(k + 5, '(')) {
        computedGoto(k);
        return;
    }
    LXANLZ(k + 5);
    if (RUN.GIVEUP) return;
    if (TKT.TKN[1] == NIDENT) {
        assignedGoto(TKT.TKP[1]);
        return;
    }
    if (TKT.MT != 2 || TKT.TKN[1] != NCONST || !ctIsInt(TKT.TKP[1]) || ctValue(TKT.TKP[1]) < 1) {
        MESOUT(MSG_S, 127, " ", 0);
        return;
    }
    const int label = ctValue(TKT.TKP[1]);
    markBranchTarget(label);
    XILADD(XGOTO, label, 0, 0);
}

}  // namespace zolt
