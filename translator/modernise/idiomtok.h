// Token strings the idiom rewrites read from the expression table, build
// and store again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/cells.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"

namespace zolt {

// A token string in the making, 1-based like the stored ones.
struct Tokens {
    std::vector<std::int32_t> tok{0}, pnt{0};
    // Appends a token and its pointer word.
    Tokens& add(int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
        return *this;
    }
    // Appends the tokens of o.
    Tokens& append(const Tokens& o) {
        for (int k = 1; k <= o.size(); ++k) add(o.tok[static_cast<std::size_t>(k)], o.pnt[static_cast<std::size_t>(k)]);
        return *this;
    }
    // The count of tokens.
    int size() const { return static_cast<int>(tok.size()) - 1; }
    // Its id in the expression table; 0 when empty or not stored.
    int store() const { return size() < 1 ? 0 : EXPADD(size(), tok.data(), pnt.data()); }
};

// Entry id as a token string (without the closing NEOL EXPOUT adds).
inline Tokens fetchTokens(int id) {
    Tokens t;
    int start = 0, len = 0;
    if (id < 1) return t;
    EXPGET(id, start, len);
    if (len < 1) return t;
    // The entry's words straight from the table, each vector sized once.
    t.tok.insert(t.tok.end(), EXPTAB.TOK + start, EXPTAB.TOK + start + len);
    t.pnt.insert(t.pnt.end(), EXPTAB.PNT + start, EXPTAB.PNT + start + len);
    return t;
}

// A text constant of the type (CHARACTER, or raw text the writer prints
// as it stands); its position.
inline int textConstant(const std::string& text, int type) {
    const int n = std::min(static_cast<int>(text.size()), CTEXT_MAX);
    for (int k = 0; k < n; ++k) CTEXT[k + 1] = cellOf(text[static_cast<std::size_t>(k)]);
    int position = 0;
    ECTAB(n, type, position);
    return position;
}

// The characters of a text constant.
inline std::string constantText(int c) {
    std::string text;
    if (c < 1 || !ctInRange(c) || ctIsInt(c)) return text;
    for (int k = 1; k <= ctLength(c); ++k) text.push_back(charOf(ctChar(c, k)));
    return text;
}

}  // namespace zolt
