// Puts a statement into the statement buffer as the reader leaves it: the
// text with its end mark, the keyword text and the zero-level flags.
#pragma once

#include <string_view>

#include "core/cells.h"
#include "core/stmtbuf.h"

namespace zolt::test {

inline void putStatement(std::string_view text) {
    STMT.NT = 0;
    for (char c : text) STMT.TXT[++STMT.NT] = cellOf(c);
    STMT.TXT[++STMT.NT] = EOS_MARK;
    for (int k = 0; k < 20; ++k) STMT.keyword[k] = k < STMT.NT ? charOf(STMT.TXT[k + 1]) : ' ';
    int depth = 0;
    STMT.zeroEquals = STMT.zeroComma = false;
    char quote = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') quote = c;
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        // "==", "<=", ">=" and "/=" are relations, not assignments.
        if (depth == 0 && c == '=' && (k + 1 >= text.size() || text[k + 1] != '=') &&
            (k == 0 || (text[k - 1] != '<' && text[k - 1] != '>' && text[k - 1] != '/')))
            STMT.zeroEquals = true;
        if (depth == 0 && c == ',') STMT.zeroComma = true;
    }
    STMT.closingDepth = depth;
}

}  // namespace zolt::test
