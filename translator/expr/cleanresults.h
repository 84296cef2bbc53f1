// Results of EXPCLN on short strings, kept by whoever knows how long the
// words the clean-up reads stay as they are: the string given, the switches
// it ran under (a word of bits the keeper chooses), and what it gave back.
#pragma once

#include <cstdint>

#include "core/fnvhash.h"

namespace zolt {

// Copies tokens and pointer words 1..n.
inline void copyTokens(std::int32_t* toTok, std::int32_t* toPnt, const std::int32_t* tok, const std::int32_t* pnt,
                       int n) {
    for (int k = 1; k <= n; ++k) {
        toTok[k] = tok[k];
        toPnt[k] = pnt[k];
    }
}

// A hash of tokens, pointer words and symbol words 1..n, from a seed.
inline unsigned tokenWordsHash(const std::int32_t* tok, const std::int32_t* pnt, const std::int32_t* words, int n,
                               std::uint32_t seed) {
    std::uint32_t h = FNV_BASIS ^ static_cast<std::uint32_t>(n) ^ seed;
    for (int k = 1; k <= n; ++k) {
        h = fnvStep(h, static_cast<std::uint32_t>(tok[k]));
        h = fnvStep(h, static_cast<std::uint32_t>(pnt[k]));
        h = fnvStep(h, static_cast<std::uint32_t>(words[k]));
    }
    return h ^ (h >> 15);
}

// True when the kept tokens, pointer words and symbol words 1..keptLen
// are those of tok/pnt/words[1..n].
inline bool sameTokenWords(const std::int32_t* keptTok, const std::int32_t* keptPnt, const std::int32_t* keptWords,
                           int keptLen, const std::int32_t* tok, const std::int32_t* pnt, const std::int32_t* words,
                           int n) {
    if (keptLen != n) return false;
    for (int k = 1; k <= n; ++k)
        if (keptTok[k] != tok[k] || keptPnt[k] != pnt[k] || keptWords[k] != words[k]) return false;
    return true;
}

struct CleanResult {
    static constexpr int TOKENS = 24;  // strings kept: at most this many tokens
    int inLen = 0, outLen = 0;
    unsigned switches = 0;
    bool changed = false, changed2 = false, changedAtAll = false, collected = false;
    std::int32_t inTok[TOKENS + 1] = {}, inPnt[TOKENS + 1] = {};
    // Per token, the words of its symbol the clean-up reads (0 elsewhere),
    // for a keeper whose results outlive a change of them.
    std::int32_t inWords[TOKENS + 1] = {};
    std::int32_t outTok[TOKENS + 1] = {}, outPnt[TOKENS + 1] = {};

    // Keeps tok/pnt[1..n] as the string given.
    void setInput(const std::int32_t* tok, const std::int32_t* pnt, int n) {
        inLen = n;
        copyTokens(inTok, inPnt, tok, pnt, n);
    }
    // Keeps tok/pnt[1..n] as what the clean-up gave back.
    void setOutput(const std::int32_t* tok, const std::int32_t* pnt, int n) {
        outLen = n;
        copyTokens(outTok, outPnt, tok, pnt, n);
    }
    // Puts what the clean-up gave back into tok/pnt; n gets its length.
    void putOutput(std::int32_t* tok, std::int32_t* pnt, int& n) const {
        copyTokens(tok, pnt, outTok, outPnt, outLen);
        n = outLen;
    }
};

template <int ENTRIES>
class CleanResults {
public:
    // Forgets every kept result.
    void clear() { used_ = next_ = 0; }

    // The kept result of tok/pnt[1..n] under the switches, or none.
    const CleanResult* find(const std::int32_t* tok, const std::int32_t* pnt, int n, unsigned switches) const {
        for (int e = 0; e < used_; ++e) {
            const CleanResult& m = entries_[e];
            if (m.inLen != n || m.switches != switches) continue;
            bool same = true;
            for (int k = 1; k <= n && same; ++k) same = m.inTok[k] == tok[k] && m.inPnt[k] == pnt[k];
            if (same) return &m;
        }
        return nullptr;
    }

    // An entry for a new result: a free one, or the oldest once all are used.
    CleanResult& room() {
        if (used_ < ENTRIES) return entries_[used_++];
        CleanResult& slot = entries_[next_];
        next_ = (next_ + 1) % ENTRIES;
        return slot;
    }

private:
    CleanResult entries_[ENTRIES];
    int used_ = 0;
    int next_ = 0;  // the entry a new result replaces once all are used
};

}  // namespace zolt
