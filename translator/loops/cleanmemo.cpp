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

CleanMemo::Entry* CleanMemo::find(const std::int32_t* tok, const std::int32_t* pnt, int n) {
    for (int e = 0; e < used_; ++e) {
        Entry& m = entries_[e];
        if (m.inLen != n || m.divisorCancel != CLW.divisorCancel || m.keepNamed != CLW.keepNamedConstants) continue;
        bool same = true;
        for (int k = 1; k <= n && same; ++k) same = m.inTok[k] == tok[k] && m.inPnt[k] == pnt[k];
        if (same) return &m;
    }
    return nullptr;
}

void CleanMemo::clean(std::int32_t* tok, std::int32_t* pnt, int& n, int base) {
    // Room enough left in the tree that the clean-up cannot run out of it.
    bool kept = n >= SHORTEST && n <= TOKENS && base >= 0 && base <= TREE_MAX / 2;
    for (int k = 1; k <= n && kept; ++k) kept = keptToken(tok[k]);
    if (!kept) {
        EXPCLN(tok, pnt, n, base);
        return;
    }
    if (const Entry* hit = find(tok, pnt, n)) {
        for (int k = 1; k <= hit->outLen; ++k) {
            tok[k] = hit->outTok[k];
            pnt[k] = hit->outPnt[k];
        }
        n = hit->outLen;
        // What the clean-up leaves: the node count back at the base.
        TREE.NODCNT = base;
        CLW.changedAtAll = hit->changedAtAll;
        return;
    }
    Entry key;
    key.inLen = n;
    for (int k = 1; k <= n; ++k) {
        key.inTok[k] = tok[k];
        key.inPnt[k] = pnt[k];
    }
    const int before = cleanMessagesHeld();
    EXPCLN(tok, pnt, n, base);
    // A clean-up that said something, or left the tree elsewhere, is done
    // again next time.
    if (n < 1 || n > TOKENS || cleanMessagesHeld() != before || TREE.NODCNT != base) return;
    Entry* slot = &entries_[next_];
    if (used_ < ENTRIES)
        slot = &entries_[used_++];
    else
        next_ = (next_ + 1) % ENTRIES;
    Entry& m = *slot;
    m = key;
    m.divisorCancel = CLW.divisorCancel;
    m.keepNamed = CLW.keepNamedConstants;
    m.outLen = n;
    for (int k = 1; k <= n; ++k) {
        m.outTok[k] = tok[k];
        m.outPnt[k] = pnt[k];
    }
    m.changedAtAll = CLW.changedAtAll;
}

}  // namespace zolt
