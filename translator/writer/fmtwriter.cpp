#include "writer/fmtwriter.h"

#include <cstdint>

#include "core/msg.h"
#include "core/trace.h"
#include "driver/lexer.h"
#include "expr/ctab.h"
#include "expr/exptab.h"
#include "expr/tokens.h"
#include "parser/fmtrec.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr int MSG_OBSOLESCENT = 148;

}  // namespace

std::string formatConstantText(int position) {
    if (!ctInRange(position)) return {};
    if (ctIsInt(position)) return std::to_string(ctValue(position));
    std::string text;
    const int n = ctLength(position);
    if (ctType(position) == THLRTH) text = std::to_string(n) + "H";
    for (int k = 1; k <= n; ++k) text.push_back(charOf(ctChar(position, k)));
    return text;
}

void WFTDYF(int record) {
    Trace trace{"WFTDYF"};
    std::int32_t tok[TKT_MAX + 2], pnt[TKT_MAX + 2];
    int n = 0;
    if (record > 0) EXPOUT(record, tok, pnt, n);
    tdyToken(keywordCase("FORMAT") + "(");
    const bool lower = TDYBUF.KWCASE == 2;
    for (int k = 1; k <= n; ++k) {
        std::string piece;
        switch (tok[k]) {
        case FMT_LETTER:
            piece.push_back(static_cast<char>((lower ? 'a' : 'A') + pnt[k] - 1));
            break;
        case FMT_PAIR:
            piece = keywordCase(FMT_PAIRS[pnt[k] - 1]);
            break;
        case NCONST:
            if (ctInRange(pnt[k]) && ctType(pnt[k]) == THLRTH) MESOUT(MSG_W, MSG_OBSOLESCENT, "H editing", -2);
            piece = formatConstantText(pnt[k]);
            break;
        case NCOMMA: piece = ","; break;
        case FMT_SLASH: piece = "/"; break;
        case FMT_COLON: piece = ":"; break;
        case FMT_DOLLAR: piece = "$"; break;
        case NLPRN: piece = "("; break;
        case NRPRN: piece = ")"; break;
        case FMT_VOPEN: piece = "<"; break;
        case FMT_VCLOSE: piece = ">"; break;
        default: break;
        }
        // A descriptor and its numbers stay one piece.
        if (tok[k] == FMT_LETTER || tok[k] == FMT_PAIR)
            while (k < n && tok[k + 1] == NCONST && ctInRange(pnt[k + 1]) &&
                   (ctIsInt(pnt[k + 1]) || ctType(pnt[k + 1]) == TREAL))
                piece += formatConstantText(pnt[++k]);
        if (!piece.empty()) tdyToken(piece);
        if (tok[k] == NCOMMA) TDYFRM();
    }
    tdyFormed(")");
}

}  // namespace zolt
