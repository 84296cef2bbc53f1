/*
 * Parses a FORALL statement from its tokens: PR4ALL lexes the text after the keyword, finds the
 * parenthesis that closes the header and lets Header split it into index triplets and an optional
 * mask. Conversions go through the shared token table and work string, so the lexed tokens are
 * kept in savedTokens and put back before each header conversion and before the body is converted.
 * The triplets are stacked in F4LSTK and XFORAL is appended only when the whole header has been
 * read. Text after the header makes it a one-line statement, whose assignment and XE4ALL follow at
 * once.
 */
#include "parser/forall.h"

#include "core/bits.h"
#include "core/symbits.h"
#include "core/msg.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "parser/checks.h"
#include "parser/dclpsr.h"
#include "parser/parse.h"
#include "parser/stmtexpr.h"

namespace zolt {

namespace {

constexpr int MSG_FORALL = 475;

// lower, upper and stride are string ids from boundString, and index is the token pointer of the
// index name. stride stays 1 when the header gives none.
struct Triplet {
    int index = 0, lower = 0, upper = 0, stride = 1;
};

TokenTable& savedTokens() {
    static TokenTable saved;
    return saved;
}

// Converts tokens first..last (restoring the token table first) into the
// work string; false on an error.
bool convertRange(int first, int last) {
    TKT = savedTokens();
    if (last < first) return false;
    int n = last - first + 1;
    int next = 0;
    RPW.RPMODE = 1;
    convertTokens(first, n, next);
    return !RUN.GIVEUP && !RPW.UNHAND && RPNBUF.RT >= 1;
}

// A bound as a SOTB string; 0 on an error.
int boundString(int first, int last) {
    if (!convertRange(first, last)) return 0;
    static int tok[RPN_MAX + 2], pnt[RPN_MAX + 2];
    int n = RPNBUF.RT;
    for (int k = 1; k <= n; ++k) {
        tok[k] = RPNBUF.RPN[k];
        pnt[k] = RPNBUF.RPP[k];
    }
    const int id = ESOTEXT(n, tok, pnt);
    return id > 0 ? id : 0;
}

class Header {
public:
    // Reads the header between tokens 2 and close-1; false after a fault.
    bool read(int close);
    int count = 0;
    Triplet trip[F4LSTK_MAX + 1];
    int mask = 0;
    bool arrays = false;

private:
    bool item(int first, int last, bool lastItem);
};

// An item is split at its first "=" and first two colons outside parentheses. For I=1:N:2 at
// tokens 2 to 8, equals is 3 and the colons are 5 and 7, so token 4 is the lower bound, 6 the
// upper and 8 the stride.
bool Header::item(int first, int last, bool lastItem) {
    if (last < first) return false;
    int equals = 0, colon1 = 0, colon2 = 0, depth = 0;
    for (int k = first; k <= last; ++k) {
        const int t = savedTokens().TKN[k];
        if (t == NLPRN) ++depth;
        if (t == NRPRN) --depth;
        if (depth != 0) continue;
        if (t == NEQUAL && equals == 0) equals = k;
        if (t == NCOLON) {
            if (colon1 == 0) colon1 = k;
            else if (colon2 == 0) colon2 = k;
        }
    }
    // Without an "=" the item can only be the mask, so it must be the header's last item and hold
    // no colon at that level.
    if (equals == 0) {
        if (!lastItem || mask != 0 || colon1 != 0) return false;
        if (!convertRange(first, last)) return false;
        arrays = arrays || RPW.ARRSX;
        mask = enterWorkString();
        return mask > 0;
    }
    if (equals != first + 1 || savedTokens().TKN[first] != NIDENT) return false;
    if (colon1 == 0 || colon1 < equals || colon1 == equals + 1) return false;
    if (count >= F4LSTK_MAX) return false;
    Triplet t;
    t.index = savedTokens().TKP[first];
    t.lower = boundString(equals + 1, colon1 - 1);
    const int upperEnd = colon2 != 0 ? colon2 - 1 : last;
    if (t.lower == 0 || upperEnd < colon1 + 1) return false;
    t.upper = boundString(colon1 + 1, upperEnd);
    if (t.upper == 0) return false;
    if (colon2 != 0) {
        if (last < colon2 + 1) return false;
        t.stride = boundString(colon2 + 1, last);
        if (t.stride == 0) return false;
    }
    trip[++count] = t;
    return true;
}

// The closing parenthesis acts as the last separator and marks the item before it as the last one,
// where a mask is allowed.
bool Header::read(int close) {
    int start = 2;
    int depth = 0;
    for (int k = 2; k <= close; ++k) {
        const int t = savedTokens().TKN[k];
        if (k < close) {
            if (t == NLPRN) ++depth;
            if (t == NRPRN) --depth;
            if (!(t == NCOMMA && depth == 0)) continue;
            if (k == close - 1) return false;  // "," as the header's last token
        }
        if (!item(start, k - 1, k == close)) return false;
        start = k + 1;
    }
    return count > 0;
}

}  // namespace

void PR4ALL(int& status) {
    Trace trace{"PR4ALL"};
    status = 0;
    PRS.ARRSYN = true;
    LXANLZ(PST.KWOFF + 7);
    if (RUN.GIVEUP) return;
    savedTokens() = TKT;
    auto fault = [&]() {
        TKT = savedTokens();
        MESOUT(MSG_S, MSG_FORALL, " ", 0);
        status = 1;
    };
    if (TKT.TKN[1] != NLPRN) return fault();
    int close = 0;
    int depth = 0;
    for (int k = 1; k <= TKT.MT && k <= TKT_MAX; ++k) {
        const int t = TKT.TKN[k];
        if (t == NEOL) break;
        if (t == NLPRN) ++depth;
        if (t == NRPRN && --depth == 0) {
            close = k;
            break;
        }
    }
    if (close == 0) return fault();
    RPW.LISTMD = true;
    static Header header;
    // The object is static, so it is cleared here; otherwise the count and mask of the previous
    // FORALL would carry over.
    header = Header{};
    const bool good = header.read(close);
    RPW.LISTMD = false;
    if (!good || RUN.GIVEUP) {
        RUN.GIVEUP = false;
        return fault();
    }
    // Checked before the first store, so a full table keeps exactly the entries it had.
    if (F4LSTK.count + header.count > F4LSTK_MAX) {
        MESOUT(MSG_F, 11, "F4LSTK", -1);
        status = 1;
        return;
    }
    // XFORAL refers to its triplets by the count before them: with 3 entries present and 2 new
    // ones, it carries 3 and 2 for entries 4 and 5.
    const int before = F4LSTK.count;
    for (int k = 1; k <= header.count; ++k) {
        const int i = ++F4LSTK.count;
        F4LSTK.index[i] = header.trip[k].index;
        F4LSTK.lower[i] = header.trip[k].lower;
        F4LSTK.upper[i] = header.trip[k].upper;
        F4LSTK.stride[i] = header.trip[k].stride;
    }
    XILADD(XFORAL, before, header.count, header.mask);
    if (header.arrays && xilSlot(XIL.XILTAL)) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
    TKT = savedTokens();
    if (TKT.TKN[close + 1] == NEOL) return;
    // A FORALL statement: its assignment and its end.
    RPW.ARRSX = false;
    RPW.RPMODE = 0;
    // MT counts the closing NEOL: with close 7 and MT 12 the assignment is tokens 8 to 11, so n is
    // 4.
    int n = TKT.MT - close - 1;
    int next = 0;
    convertTokens(close + 1, n, next);
    RPW.RPMODE = 1;
    if (RUN.GIVEUP || RPW.UNHAND || next < 2) {
        RUN.GIVEUP = false;
        return fault();
    }
    // The left side is entered, and its array flag read, before the right side is converted,
    // because both use the same work string and flag.
    const int left = enterWorkString();
    const bool leftArrays = RPW.ARRSX;
    RPW.ARRSX = false;
    const int right = convertExpression(next, TKT.MT - next);
    if (RUN.GIVEUP || RPW.UNHAND || left < 1 || right < 1) {
        RUN.GIVEUP = false;
        return fault();
    }
    const bool arrays = leftArrays || RPW.ARRSX;
    XILADD(arrays ? XVASGN : XASSGN, left, right, 0);
    if (arrays && xilSlot(XIL.XILTAL)) setBit(XIL.BITS2[XIL.XILTAL], BITS2_ARRAY_SYNTAX);
    XILADD(XE4ALL, 0, 0, 0);
}

}  // namespace zolt
