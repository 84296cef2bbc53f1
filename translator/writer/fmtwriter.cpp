/*
 * Turns the token string of an edit list into the text of a FORMAT statement, from the keyword to
 * the closing parenthesis. WFTDYF fetches the tokens into its own arrays and walks them once.
 * Punctuation goes straight to tdyFormed, while constants and descriptor letters that belong
 * together are first joined into one piece. The text of a constant comes from constantText, that
 * of a descriptor from descriptor.
 */
#include "writer/fmtwriter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/cells.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "writer/labelmap.h"
#include "writer/names.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr int FMT_LETTER = 901, FMT_PAIR = 902, FMT_COLON = 903, FMT_DOLLAR = 904;
constexpr int FMT_LESS = 905, FMT_GREATER = 906, FMT_SLASH = 907;
constexpr int MSG_OBSOLESCENT = 148;
constexpr std::string_view PAIRS[] = {"BN", "BZ", "EN", "ES", "SP", "SS", "TL", "TR"};

bool isDescriptor(int t) { return t == FMT_LETTER || t == FMT_PAIR; }

std::string descriptor(int t, int p) {
    std::string d;
    if (t == FMT_LETTER && p >= 1 && p <= 26) d.push_back(static_cast<char>('A' + p - 1));
    if (t == FMT_PAIR && p >= 1 && p <= 8) d = PAIRS[p - 1];
    return keywordCase(d);
}

// The constant's text for the piece; false when the constant writer put it
// into the statement itself.
bool constantText(int c, std::string& text) {
    if (c > 0 && ctInRange(c) && ctType(c) == THLRTH) {
        const std::string chars = constantSpelling(c);
        // The count is taken from the spelling itself: ABC becomes 3HABC.
        text += std::to_string(chars.size()) + "H" + chars;
        MESOUT(MSG_W, MSG_OBSOLESCENT, "H editing", -2);
        return true;
    }
    if (!TDYACN(c)) return false;
    text.append(TDYBUF.CNSTXT, static_cast<std::size_t>(std::max(TDYBUF.CNSLEN, 0)));
    return true;
}

}  // namespace

void WFTDYF(int list) {
    Trace trace{"WFTDYF"};
    tdyFormed(keywordCase("FORMAT") + "(");
    std::vector<std::int32_t> tok, pnt;
    int n = 0;
    if (list >= 1) {
        int start = 0, len = 0;
        EXPGET(list, start, len);
        // Tokens are numbered from 1, so slot 0 stays unused. A negative length counts as zero.
        tok.resize(static_cast<std::size_t>(std::max(len, 0)) + 2);
        pnt.resize(tok.size());
        if (len >= 1) EXPOUT(list, tok.data(), pnt.data(), n);
    }
    bool afterConstant = false;
    for (int k = 1; k <= n; ++k) {
        const int t = tok[k];
        const int p = pnt[k];
        switch (t) {
            case NLPRN: tdyFormed("("); continue;
            case NRPRN: tdyFormed(")"); continue;
            case NCOMMA: tdyFormed(","); continue;
            case FMT_COLON: tdyFormed(":"); continue;
            case FMT_DOLLAR: tdyFormed("$"); continue;
            case FMT_LESS: tdyFormed("<"); continue;
            case FMT_GREATER: tdyFormed(">"); continue;
            case FMT_SLASH: tdyFormed("/"); continue;
            default: break;
        }
        std::string piece;
        if (t == NCONST) {
            if (!constantText(p, piece)) continue;
            // A repeat count or width is joined to the descriptor after it: constant 3 and letter
            // 24 make the single piece 3X. The extra ++k keeps the loop from writing the
            // descriptor again.
            if (k < n && isDescriptor(tok[k + 1])) {
                piece += descriptor(tok[k + 1], pnt[k + 1]);
                ++k;
                afterConstant = true;
            }
        } else if (isDescriptor(t)) {
            piece = descriptor(t, p);
            if (!afterConstant && k < n && tok[k + 1] == NCONST) {
                if (!constantText(pnt[k + 1], piece)) {
                    tdyFormed(piece);
                    ++k;
                    continue;
                }
                ++k;
                if (k < n && isDescriptor(tok[k + 1])) {
                    piece += descriptor(tok[k + 1], pnt[k + 1]);
                    ++k;
                    afterConstant = true;
                }
            }
        } else {
            // Tokens of other kinds add nothing to the statement.
            continue;
        }
        tdyFormed(piece);
    }
    tdyFormed(")");
}

}  // namespace zolt
