// Results of EXPCLN on short strings, kept by a pass for as long as the
// words the clean-up reads stay as they are (one loop's rewriting): a
// string cleaned again comes back without a tree.
#pragma once

#include <cstdint>

#include "expr/cleanresults.h"

namespace zolt {

class CleanMemo {
public:
    static constexpr int TOKENS = CleanResult::TOKENS;

    // Forgets every kept result.
    void clear() { results_.clear(); }
    // Cleans tok/pnt[1..n] in place as EXPCLN(tok, pnt, n, base) does; the
    // node base is 0 or the node count of a tree the caller keeps.
    void clean(std::int32_t* tok, std::int32_t* pnt, int& n, int base);

private:
    CleanResults<16> results_;
};

}  // namespace zolt
