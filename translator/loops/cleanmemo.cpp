#include "loops/cleanmemo.h"

#include "core/msg.h"
#include "expr/expcln.h"
#include "expr/tree.h"

namespace zolt {

namespace {

int messagesHeld() {
    int n = MSG.NMSG;
    for (int t = 1; t <= MSG_TYPES; ++t) n += MSG.MSGCNT[t];
    return n;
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

void CleanMemo::clean(std::int32_t* tok, std::int32_t* pnt, int& n) {
    if (n < 1 || n > TOKENS) {
        EXPCLN(tok, pnt, n, 0);
        return;
    }
    if (const Entry* hit = find(tok, pnt, n)) {
        for (int k = 1; k <= hit->outLen; ++k) {
            tok[k] = hit->outTok[k];
            pnt[k] = hit->outPnt[k];
        }
        n = hit->outLen;
        TREE.NODCNT = hit->nodes;
        CLW.changedAtAll = hit->changedAtAll;
        return;
    }
    Entry key;
    key.inLen = n;
    for (int k = 1; k <= n; ++k) {
        key.inTok[k] = tok[k];
        key.inPnt[k] = pnt[k];
    }
    const int before = messagesHeld();
    EXPCLN(tok, pnt, n, 0);
    // A clean-up that said something is done again next time.
    if (n < 1 || n > TOKENS || messagesHeld() != before) return;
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
    m.nodes = TREE.NODCNT;
    m.changedAtAll = CLW.changedAtAll;
}

}  // namespace zolt
