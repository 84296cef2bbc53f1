/*
 * Writes ENTRY and NAMELIST statements from token strings in the expression table. fetchList
 * copies a string into arrays counted from 1, and TDYLST turns it into text in the statement
 * buffer. A list that is absent, empty or longer than LIST_MAX comes back as 0 tokens, and the
 * statement then gets no list at all.
 */
#include "writer/entrystmt.h"

#include <vector>

#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "writer/listwriter.h"
#include "writer/names.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr int LIST_MAX = 2600;

bool slot(int e) { return e >= 1 && e <= XILT_MAX; }

// The stored token string of list id, tokens and pointers from 1.
int fetchList(int id, std::vector<std::int32_t>& tok, std::vector<std::int32_t>& pnt) {
    int start = 0, len = 0, n = 0;
    EXPGET(id, start, len);
    if (len < 1 || len > LIST_MAX) return 0;
    // Two cells more than the tokens: index 0 stays unused and the end token follows the last one,
    // so 3 tokens need 5 cells.
    tok.assign(static_cast<std::size_t>(len) + 2, 0);
    pnt.assign(tok.size(), 0);
    EXPOUT(id, tok.data(), pnt.data(), n);
    // The end token a function's list keeps is not written.
    while (n > 0 && tok[static_cast<std::size_t>(n)] == NEOL) --n;
    return n;
}

std::string nameOf(int s) {
    TDYANM(s);
    return {TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)};
}

}  // namespace

void writeEntryStatement(int e, int p2, int p3) {
    Trace trace{"TDYENT"};
    tdyToken(keywordCase("ENTRY ") + nameOf(p2));
    std::vector<std::int32_t> tok, pnt;
    const int n = p3 != 0 ? fetchList(p3, tok, pnt) : 0;
    if (n > 0) {
        // Parentheses are added only when the stored list does not open with its own: A,B becomes
        // (A,B), while (A,B) is written as it stands.
        const bool bare = tok[1] != NLPRN;
        if (bare) tdyToken(OPT.SPACEPARENS ? " ( " : " (");
        TDYLST(tok.data(), pnt.data(), n);
        if (bare) tdyToken(OPT.SPACEPARENS ? " )" : ")");
    }
    // The result variable of a function's entry keeps its own name.
    const int result = slot(e) ? XIL.CD[e] : 0;
    // A CD word of 1 or less counts as no result variable.
    if (result > 1 && result <= SYM_LAST && !OPT.NEWOLDMODE) tdyToken(keywordCase(" RESULT(") + nameOf(result) + ")");
    TDYFRM();
}

void writeNamelistStatement(int p1) {
    Trace trace{"TDYNML"};
    tdyFormed(keywordText("NAMELIST "));
    std::vector<std::int32_t> tok, pnt;
    const int n = p1 != 0 ? fetchList(p1, tok, pnt) : 0;
    if (n > 0) TDYLST(tok.data(), pnt.data(), n);
}

bool namelistText(int e) {
    if (!slot(e) || XIL.OPR[e] != XTEXT) return false;
    // The text is suppressed only if the entry before it is a NAMELIST with the same low half of
    // LINSEQ; other text entries are still written.
    const int prev = XIL.LST[e];
    return slot(prev) && XIL.OPR[prev] == XNMLST && wideLow(XIL.LINSEQ[prev]) == wideLow(XIL.LINSEQ[e]);
}

}  // namespace zolt
