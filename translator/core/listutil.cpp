/*
 * Searches and edits token strings of the expression table and joins two of them as lists. The
 * routines fetch a string's start and length with EXPGET and then work directly on the parallel
 * columns TOK and PNT, where a token matches only if both agree. UTEXRF instead walks the XIL
 * chain between two statements.
 */
#include "core/listutil.h"

#include <vector>

#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "expr/exptab.h"
#include "expr/tokens.h"

namespace zolt {

int UTLSCS(int n, const std::int32_t* tokens, const std::int32_t* operands, int expr) {
    Trace trace{"UTLSCS"};
    if (n <= 0 || expr == 0) return 0;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    for (int k = 0; k < len; ++k) {
        const int t = EXPTAB.TOK[start + k], p = EXPTAB.PNT[start + k];
        // Only identifiers and temporaries are compared; other tokens in the caller's list never
        // match.
        if (t != NIDENT && t != NTEMP) continue;
        for (int i = 0; i < n; ++i)
            if (tokens[i] == t && operands[i] == p) return 1;
    }
    return 0;
}

void UTLSRP(int oldtok, int oldpnt, int newtok, int newpnt, int expr) {
    Trace trace{"UTLSRP"};
    if (expr < 1) return;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    for (int k = 0; k < len; ++k) {
        // The table itself is changed, so whoever holds the same expression number sees the new
        // token.
        if (EXPTAB.TOK[start + k] == oldtok && EXPTAB.PNT[start + k] == oldpnt) {
            EXPTAB.TOK[start + k] = newtok;
            EXPTAB.PNT[start + k] = newpnt;
        }
    }
}

int UTSYMB(int expr, int&, int& symbol, int& found) {
    Trace trace{"UTSYMB"};
    if (expr < 1) return expr;
    int start = 0, len = 0;
    EXPGET(expr, start, len);
    for (int k = 0; k < len; ++k) {
        if (EXPTAB.TOK[start + k] == NIDENT && EXPTAB.PNT[start + k] == symbol) {
            // found is only ever set to 1 here, so the caller has to clear it first.
            found = 1;
            break;
        }
    }
    return expr;
}

bool UTEXRF(int seq1, int seq2) {
    Trace trace{"UTEXRF"};
    const int from = SQTOXL(-seq1), to = SQTOXL(-seq2);
    if (from == 0) return false;
    // The walk starts after the first entry and stops before the second; the step limit ends it on
    // a circular chain.
    for (int e = XIL.NXT[from], steps = 0; xilSlot(e) && e != to && steps < XILT_MAX; e = XIL.NXT[e], ++steps)
        if ((XIL.BITS1[e] & 2) != 0 || XIL.OPR[e] == XCALL) return true;
    return false;
}

void UTCMLST(int list1, int list2, int& result) {
    Trace trace{"UTCMLST", TraceClass::Major};
    if (list1 == 0) {
        result = list2;
        return;
    }
    if (list2 == 0 || list2 == list1) {
        result = list1;
        return;
    }
    int s1 = 0, n1 = 0, s2 = 0, n2 = 0;
    EXPGET(list1, s1, n1);
    EXPGET(list2, s2, n2);
    // Element 0 is a filler because EXPADD takes strings counted from 1, hence the size less one
    // below.
    std::vector<std::int32_t> tok{0}, pnt{0};
    for (int k = 0; k < n1; ++k) {
        tok.push_back(EXPTAB.TOK[s1 + k]);
        pnt.push_back(EXPTAB.PNT[s1 + k]);
    }
    // For list2 = p q with q an identifier and list1 longer than one token, the result is list1 p
    // , q; otherwise it is list1 p q and a closing comma.
    const bool commaInside = n2 >= 2 && EXPTAB.TOK[s2 + 1] == NIDENT && n1 > 1;
    for (int k = 0; k < n2; ++k) {
        if (commaInside && k == 1) {
            tok.push_back(NCOMMA);
            pnt.push_back(0);
        }
        tok.push_back(EXPTAB.TOK[s2 + k]);
        pnt.push_back(EXPTAB.PNT[s2 + k]);
    }
    if (!commaInside) {
        tok.push_back(NCOMMA);
        pnt.push_back(0);
    }
    const int id = EXPADD(static_cast<int>(tok.size()) - 1, tok.data(), pnt.data());
    // When EXPADD returns no positive number, the result is list1 alone.
    result = id > 0 ? id : list1;
}

}  // namespace zolt
