/*
 * Searches the statement buffer for a matching parenthesis or a double colon. Both searches step
 * over character constants through skipQuoted, so brackets and colons inside quotes do not count.
 * An unclosed constant runs to STMT.NT, which ends either search with 0.
 */
#include "parser/stmtchars.h"

namespace zolt {

namespace {

// The position after a character constant opened at k.
int skipQuoted(int k) {
    const char q = stmtChar(k);
    for (++k; k < STMT.NT; ++k) {
        if (stmtChar(k) != q) continue;
        // A doubled quote belongs to the constant: for 'a''b' at positions 1 to 6 the result is 7.
        if (stmtChar(k + 1) != q) return k + 1;
        ++k;
    }
    return STMT.NT;
}

bool quote(char c) { return c == '\'' || c == '"'; }

}  // namespace

int stmtCloseParen(int k) {
    if (stmtChar(k) != '(') return 0;
    int depth = 0;
    while (k < STMT.NT) {
        const char c = stmtChar(k);
        if (quote(c)) {
            k = skipQuoted(k);
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return k;
        ++k;
    }
    return 0;
}

int stmtDoubleColon(int k) {
    int depth = 0;
    while (k >= 1 && k < STMT.NT) {
        const char c = stmtChar(k);
        if (quote(c)) {
            k = skipQuoted(k);
            continue;
        }
        if (c == '(' || c == '[') ++depth;
        // Depth stays at 0 on an unmatched closing bracket, so a "::" behind it is still found.
        if ((c == ')' || c == ']') && depth > 0) --depth;
        if (depth == 0 && c == ':' && stmtChar(k + 1) == ':') return k;
        ++k;
    }
    return 0;
}

}  // namespace zolt
