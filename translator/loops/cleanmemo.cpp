#include "loops/cleanmemo.h"

#include "core/msg.h"
#include "core/tokens.h"
#include "expr/expcln.h"
#include "expr/tree.h"

namespace zolt {

namespace {

constexpr int SHORTEST = 4;  // shorter strings may be left as given, at no cost

// Symbols, constants and arithmetic only: words a loop's trial leaves as
// they are.
bool keptToken(int t) {
    return t == NIDENT || t == NCONST || t == NPLUS || t == NMINUS || t == NTIMES || t == NEXPON || t == NDIVID ||
           t == NUMNUS;
}

}  // namespace

void CleanMemo::clean(std::int32_t* tok, std::int32_t* pnt, int& n, int base) {
    // Room enough left in the tree that the clean-up cannot run out of it.
    bool kept = n >= SHORTEST && n <= TOKENS && base >= 0 && base <= TREE_MAX / 2;
    for (int k = 1; k <= n && kept; ++k) kept = keptToken(tok[k]);
    if (!kept) {
        EXPCLN(tok, pnt, n, base);
        return;
    }
    const unsigned switches = (CLW.divisorCancel ? 1u : 0u) | (CLW.keepNamedConstants ? 2u : 0u);
    if (const CleanResult* hit = results_.find(tok, pnt, n, switches)) {
        hit->putOutput(tok, pnt, n);
        // What the clean-up leaves: the node count back at the base.
        TREE.NODCNT = base;
        CLW.changedAtAll = hit->changedAtAll;
        return;
    }
    CleanResult given;
    given.setInput(tok, pnt, n);
    const int before = cleanMessagesHeld();
    EXPCLN(tok, pnt, n, base);
    // A clean-up that said something, or left the tree elsewhere, is done
    // again next time.
    if (n < 1 || n > TOKENS || cleanMessagesHeld() != before || TREE.NODCNT != base) return;
    CleanResult& m = results_.room();
    m = given;
    m.switches = switches;
    m.setOutput(tok, pnt, n);
    m.changedAtAll = CLW.changedAtAll;
}

}  // namespace zolt
