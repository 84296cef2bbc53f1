/*
 * Edits expressions as postfix token strings and loop orders as lists in ORDT.W, where a position
 * names a length word followed by that many loops. Changed strings and lists are stored as new
 * entries through EXPADD and CFENOR, and the caller gets the new id or position. The index-order
 * routines that cannot give an answer raise RUN.GIVEUP, so a caller has to test that flag as well
 * as the result.
 */
#include "vector/pending_vexpr.h"

#include <vector>

#include "core/dotb.h"
#include "core/exptab.h"
#include "core/order.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/xil.h"
#include "expr/sotb.h"
#include "loops/depstr.h"
#include "loops/looppair.h"
#include "vector/vecwords.h"

namespace zolt {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

bool partners(int a, int b) {
    for (int p = 1; p <= LPM.count && p <= LOOPPAIR_MAX; ++p)
        if ((LPM.LATER[p] == a && LPM.PARTNER[p] == b) || (LPM.LATER[p] == b && LPM.PARTNER[p] == a)) return true;
    return false;
}

// Returns the old id when no token matches and also when EXPADD gives no positive id.
int replaced(int id, int oldKind, int oldPointer, int newKind, int newPointer, bool keepFirst) {
    DepStr s = depFromExpr(id);
    bool changed = false;
    for (int k = keepFirst ? 2 : 1; k <= s.n; ++k) {
        if (s.tok[at(k)] != oldKind || s.pnt[at(k)] != oldPointer) continue;
        s.tok[at(k)] = newKind;
        s.pnt[at(k)] = newPointer;
        changed = true;
    }
    if (!changed) return id;
    const int fresh = EXPADD(s.n, s.tok.data(), s.pnt.data());
    return fresh > 0 ? fresh : id;
}

}  // namespace

// With length 10, stride 2 and subscript 5 the string reads 10 1 - 2 * 5 +, which is 23. Both
// arrays need room for VLEN, the two operand lengths and 4 more tokens, from index 1.
void LRPCPY(int subscript, int stride, int* tokens, int* pointers, int& count) {
    Trace trace{"LRPCPY"};
    count = 0;
    auto put = [&](int t, int p) {
        ++count;
        tokens[count] = t;
        pointers[count] = p;
    };
    for (int k = 1; k <= VCW.VLEN; ++k) put(VCW.VTOK[k], VCW.VPNT[k]);
    put(NCONST, 1);
    put(NMINUS, 0);
    const DepStr st = depFromSotb(stride), s = depFromSotb(subscript);
    for (int k = 1; k <= st.n; ++k) put(st.tok[at(k)], st.pnt[at(k)]);
    put(NTIMES, 0);
    for (int k = 1; k <= s.n; ++k) put(s.tok[at(k)], s.pnt[at(k)]);
    put(NPLUS, 0);
}

void REPLTK(int statement, int oldKind, int oldPointer, int newKind, int newPointer) {
    Trace trace{"REPLTK"};
    const int e = statement < 0 ? -statement : statement;
    if (!xilSlot(e)) return;
    // Making a scalar statement vector is left to the full rewriting.
    const bool oldVector = oldKind == NVECC || oldPointer < 0, newVector = newKind == NVECC || newPointer < 0;
    if (newVector && !oldVector) {
        RUN.GIVEUP = true;
        return;
    }
    // The opcode decides which operands hold expressions; an entry of another kind is left alone.
    const int op = XIL.OPR[e];
    if (op == XASSGN || op == XVASGN) {
        XIL.P1[e] = replaced(XIL.P1[e], oldKind, oldPointer, newKind, newPointer, statement < 0);
        XIL.P2[e] = replaced(XIL.P2[e], oldKind, oldPointer, newKind, newPointer, false);
    } else if (op == XTHEN || op == XWHERE || op == XELSIF) {
        XIL.P1[e] = replaced(XIL.P1[e], oldKind, oldPointer, newKind, newPointer, false);
    } else if (op == XCALL || op == XBGNVB) {
        XIL.P2[e] = replaced(XIL.P2[e], oldKind, oldPointer, newKind, newPointer, false);
    }
}

// A loop paired with the wanted one in LPM counts as that loop: in the list 3 7 9, loop 5 paired
// with 7 gives 2.
int CFIPOS(int position, int loop) {
    if (position < 1 || position > ORDT.fill) return 0;
    const int n = ORDT.W[position];
    for (int k = 1; k <= n && position + k <= ORDT.fill; ++k) {
        const int l = ORDT.W[position + k];
        if (l == loop || partners(l, loop)) return k;
    }
    return 0;
}

// An invalid position counts as an empty order, so the result holds just this loop. The position
// stays as it was if CFENOR fails.
void CFORAW(int& position, int loop) {
    Trace trace{"CFORAW"};
    if (CFIPOS(position, loop) > 0) return;
    std::vector<std::int32_t> list;
    if (position >= 1 && position <= ORDT.fill)
        for (int k = 1; k <= ORDT.W[position] && position + k <= ORDT.fill; ++k) list.push_back(ORDT.W[position + k]);
    list.push_back(loop);
    const int p = CFENOR(list.data(), static_cast<int>(list.size()));
    if (p > 0) position = p;
}

int CFFDOR(int, const int*, const int*, int) {
    Trace trace{"CFFDOR"};
    RUN.GIVEUP = true;
    return 0;
}

int CFFDAO(int) {
    Trace trace{"CFFDAO"};
    RUN.GIVEUP = true;
    return 0;
}

int CFSPLT(int) {
    Trace trace{"CFSPLT"};
    RUN.GIVEUP = true;
    return 0;
}

int CFNONAGR(int, int) {
    Trace trace{"CFNONAGR"};
    RUN.GIVEUP = true;
    return -1;
}

// The search begins with the statement itself, and the counter ends it on a circular chain.
int WHRNXT(int statement) {
    for (int e = statement, g = 0; xilSlot(e) && g <= XILT_MAX; e = XIL.CD[e], ++g)
        if (XIL.OPR[e] == XWHERE || XIL.OPR[e] == XOTHRW) return e;
    return 0;
}

}  // namespace zolt
