// Helpers for tests of the unit's tables: walks of the statement list and
// token strings stored in the expression table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/symtab.h"
#include "core/xil.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "expr/sotb.h"
#include "support/fixture.h"
#include "support/messages.h"

namespace zolt::test {

using TokPairs = std::vector<int>;  // token, pointer, token, pointer ...

// The entries of the list from entry 1 along NXT.
inline std::vector<int> xilWalk() {
    std::vector<int> order;
    for (int e = 1; e != 0 && order.size() <= XILT_MAX; e = XIL.NXT[e]) order.push_back(e);
    return order;
}

inline std::vector<int> xilOpcodes() {
    std::vector<int> ops;
    for (int e : xilWalk()) ops.push_back(XIL.OPR[e]);
    return ops;
}

// Stores the (token, pointer) pairs as an expression; its id.
inline int storeExpr(const TokPairs& toks) {
    std::vector<std::int32_t> tok{0}, pnt{0};
    for (std::size_t i = 0; i + 1 < toks.size(); i += 2) {
        tok.push_back(toks[i]);
        pnt.push_back(toks[i + 1]);
    }
    return EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data());
}

// Stores the (token, pointer) pairs in the string table, an end mark after
// them; its id.
inline int storeSotbPairs(const TokPairs& toks) {
    std::vector<int> tok{0}, pnt{0};
    for (std::size_t i = 0; i + 1 < toks.size(); i += 2) {
        tok.push_back(toks[i]);
        pnt.push_back(toks[i + 1]);
    }
    tok.push_back(NEOL);
    pnt.push_back(0);
    int n = static_cast<int>(tok.size()) - 2;
    return SOTADD(n, tok.data(), pnt.data());
}

// Adds an entry under the next sequence number, on a line of its own, with
// condition cd; the entry.
inline int addNumbered(int& seq, int op, int p1, int p2, int cd) {
    ++seq;
    XIL.CURSEQ = seq;
    XIL.CURLIN = seq;
    XILADD(op, p1, p2, 0);
    const int e = XIL.XILTAL;
    XIL.LINSEQ[e] = packWide(seq, seq);
    XIL.CD[e] = cd;
    return e;
}

// The (token, pointer) pairs of a stored expression.
inline TokPairs exprTokens(int id) {
    int start = 0, len = 0;
    EXPGET(id, start, len);
    TokPairs out;
    for (int k = 0; k < len; ++k) {
        out.push_back(EXPTAB.TOK[start + k]);
        out.push_back(EXPTAB.PNT[start + k]);
    }
    return out;
}

// A unit's start: messages held, symbols and constants ready.
class UnitTablesTest : public ZoltTest {
protected:
    void SetUp() override {
        ZoltTest::SetUp();
        holdMessages();
        resetSymtabUnit();
        ctabUnitStart();
    }
    // A symbol of that name and type.
    static int sym(const std::string& n, int type = TREAL) {
        const int s = LKUPNM(n, static_cast<int>(n.size()), LK_ORDINARY, LK_REFERENCE, 0);
        SYM.Ty[s] = static_cast<std::int16_t>(type);
        return s;
    }
};

}  // namespace zolt::test
