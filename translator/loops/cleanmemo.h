// Results of EXPCLN on short strings, kept by a pass for as long as the
// words the clean-up reads stay as they are (one loop's rewriting): a
// string cleaned again comes back without a tree.
#pragma once

#include <cstdint>

namespace zolt {

class CleanMemo {
public:
    static constexpr int TOKENS = 24;  // strings kept: at most this many tokens
    static constexpr int ENTRIES = 16;

    // Forgets every kept result.
    void clear() { used_ = next_ = 0; }
    // Cleans tok/pnt[1..n] in place as EXPCLN(tok, pnt, n, base) does; the
    // node base is 0 or the node count of a tree the caller keeps.
    void clean(std::int32_t* tok, std::int32_t* pnt, int& n, int base);

private:
    struct Entry {
        int inLen = 0, outLen = 0;
        bool divisorCancel = false, keepNamed = false, changedAtAll = false;
        std::int32_t inTok[TOKENS + 1] = {}, inPnt[TOKENS + 1] = {};
        std::int32_t outTok[TOKENS + 1] = {}, outPnt[TOKENS + 1] = {};
    };
    // The kept result of the string under the clean-up's present switches.
    Entry* find(const std::int32_t* tok, const std::int32_t* pnt, int n);
    Entry entries_[ENTRIES];
    int used_ = 0;
    int next_ = 0;  // the entry a new result replaces once all are used
};

}  // namespace zolt
