/*
 * Writes an IDENTIFY statement, which describes an array temporary as a view of another temporary
 * or of an expression over loop indices. TDYOID checks and unpacks the entry, then writeStatement
 * writes the target with its index names, the source, and a range for each index. The loop list of
 * the target, read by listOf, fixes the order of the indices, and loops in the source are matched
 * against it by position.
 */
#include "writer/identify.h"

#include <cstdint>
#include <string>

#include "core/dotb.h"
#include "core/msg.h"
#include "core/tmptab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/ctab.h"
#include "expr/expcln.h"
#include "core/exptab.h"
#include "expr/sotb.h"
#include "core/tokens.h"
#include "core/order.h"
#include "writer/exprwriter.h"
#include "writer/opndtext.h"
#include "writer/tdybuf.h"
#include "writer/tempsubs.h"
#include "writer/tmpnames.h"
#include "writer/vecblock.h"
#include "writer/vecwriter.h"

namespace zolt {

namespace {

constexpr int STRING_MAX = 2600;

// The loops of array temporary t's identify list.
struct LoopList {
    int n = 0;
    int loop[IDENT_MAX + 1] = {};
};

// The sign of ORDER is ignored here. The word at that position holds the count and the loops
// follow it: with ORDER -12 and W[12] = 2, they are W[13] and W[14].
LoopList listOf(int t) {
    LoopList l;
    if (t < 1 || t > TMPARR_MAX) return l;
    const int p = TMPTAB.ORDER[t] < 0 ? -TMPTAB.ORDER[t] : TMPTAB.ORDER[t];
    if (p < 1 || p > ORDT_MAX) return l;
    const int n = ORDT.W[p];
    for (int k = 1; k <= n && k <= IDENT_MAX && p + k <= ORDT_MAX; ++k) l.loop[++l.n] = ORDT.W[p + k];
    return l;
}

int positionIn(const LoopList& l, int loop) {
    for (int k = 1; k <= l.n; ++k)
        if (l.loop[k] == loop) return k;
    return 0;
}

// NAMONL is switched on just for this call and then restored. The result is a copy, because the
// next TDYATM call reuses ATMTXT.
std::string tempName(int operand) {
    const bool saved = VBS.NAMONL;
    VBS.NAMONL = true;
    TDYATM(operand);
    VBS.NAMONL = saved;
    return {TDYBUF.ATMTXT, static_cast<std::size_t>(TDYBUF.ATMLEN)};
}

std::string indexName(int k) { return tempName(TNW.IDTEMP[k]); }

std::string comma(bool spaced) { return spaced ? ", " : ","; }

// Writes the statement; false after an internal error.
bool writeStatement(int p1, int p2) {
    static std::int32_t tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
    int n = 0;
    int start = 0, len = 0;
    EXPGET(p1, start, len);
    if (len < 1 || len > STRING_MAX) return false;
    EXPOUT(p1, tok, pnt, n);
    // The left side must begin with an array temporary, marked by a negative pointer whose
    // absolute value is its number.
    if (n < 1 || tok[1] != NTEMP || pnt[1] >= 0) return false;
    const int target = -pnt[1];
    const LoopList list = listOf(target);
    tdyToken(keywordCase("IDENTIFY") + (OPT.SPACEPARENS ? " ( " : " ("));
    tdyToken(tempName(-target) + "(");
    for (int k = 1; k <= list.n; ++k) tdyToken(indexName(k) + (k < list.n ? comma(OPT.SUBSCOMMA) : ")"));
    tdyFormed("=");
    EXPGET(p2, start, len);
    if (len < 1 || len > STRING_MAX) return false;
    // Overwrites the tokens of the left side, so the target and its loop list have to be read
    // before this.
    EXPOUT(p2, tok, pnt, n);
    if (n >= 1 && tok[1] == NTEMP && pnt[1] < 0) {
        const LoopList source = listOf(-pnt[1]);
        tdyToken(tempName(pnt[1]) + "(");
        for (int j = 1; j <= source.n; ++j) {
            // Source subscripts reuse the target's index names in the source's order: for target
            // loops 3, 5 and source loops 5, 3 the second name comes first. A loop absent from the
            // target is an internal error.
            const int k = positionIn(list, source.loop[j]);
            if (k == 0) {
                MESOUT(MSG_F, 41, "TOID", -1);
                return false;
            }
            tdyToken(indexName(k) + (j < source.n ? comma(OPT.SUBSCOMMA) : ""));
        }
        if (source.n > 0 && list.n > 0) tdyFormed(")");
    } else {
        static int work[STRING_MAX + 1], wpnt[STRING_MAX + 1];
        int m = 0;
        for (int i = 1; i <= n; ++i) {
            if (isLoopIndexToken(tok[i])) {
                const int k = positionIn(list, pnt[i]);
                if (k == 0) {
                    MESOUT(MSG_F, 41, "TOID", -1);
                    return false;
                }
                // One loop index grows into three tokens, so room for all three is checked first.
                if (m + 3 > STRING_MAX) return false;
                // In postfix order this is the index name minus 1. The identify index counts from
                // 1, so its value 4 stands for loop index 3.
                work[++m] = NTEMP;
                wpnt[m] = TNW.IDTEMP[k];
                work[++m] = NCONST;
                wpnt[m] = ECINT(1);
                work[++m] = NMINUS;
                wpnt[m] = 0;
                continue;
            }
            if (m + 1 > STRING_MAX) return false;
            work[++m] = tok[i];
            wpnt[m] = pnt[i];
        }
        EXPCLN(work, wpnt, m, 0);
        TDYSCR(work, wpnt, m);
    }
    for (int k = 1; k <= list.n; ++k) {
        TDYFRM();
        // Each index gets its own range from 1 up to the expression in the loop's VL word.
        tdyToken(comma(OPT.ARGCOMMA) + indexName(k) + "=1:");
        static int vt[STRING_MAX + 1], vp[STRING_MAX + 1];
        int vn = 0;
        const int L = list.loop[k];
        if (L >= 1 && L <= DOTB_MAX) SOTGET(DO(VL, L), vt, vp, vn);
        if (vn > 0) TDYSCR(vt, vp, vn);
    }
    tdyFormed(OPT.SPACEPARENS ? " )" : ")");
    return true;
}

}  // namespace

void TDYOID(int entry) {
    Trace trace{"TDYOID"};
    if (entry < 1 || entry > xilCount() || !xilSlot(entry)) {
        MESOUT(MSG_T, 41, "TDYOID", -1);
        return;
    }
    // INBLOCK is 0 while the statement is written and gets its old value back even when
    // writeStatement gives up early.
    const int savedBlock = VWW.INBLOCK;
    VWW.INBLOCK = 0;
    int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, next = 0;
    XILGET(entry, op, p1, p2, p3, cd, next);
    writeStatement(p1, p2);
    VWW.INBLOCK = savedBlock;
}

}  // namespace zolt
