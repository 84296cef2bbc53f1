#include "writer/tmpnames.h"

#include <string_view>

#include "core/dotb.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "core/tokens.h"
#include "writer/cpylabels.h"
#include "writer/vecwriter.h"

namespace zolt {

TempNameWords TNW;

void resetTempNames() { TNW = TempNameWords{}; }

namespace {

constexpr std::int32_t BLANK_WORD = 0x20202020;
constexpr std::string_view LETTERS = "QRSTUVWXYZABCDEFGHIJKLMNOP";

// Numbers scalar temporary t of its type until its name is free.
void nameScalar(int t) {
    const int c = TMPTAB.TYP[t];
    if (c < 1 || c > TMP_TYPES) return;
    for (int guard = 0; guard < 100000; ++guard) {
        TMPTAB.SMAP[t] = ++TNW.SCALAR[c];
        TMPUNM(t);
        if (TMPTAB.SNAME1[t] != BLANK_WORD) return;
    }
}

// The array temporaries of a range (high and low halves of the word).
void nameArrays(int first, int last) {
    if (first < 1 || last < first) return;
    if (VWW.ALLOCATE) TMPINT(first, last);
    else TMPINE(first, last);
}

// The work of one entry of the range that names temporaries or marks a
// label; depth counts the translated regions open.
[[gnu::noinline]] void prepareEntry(int e, int op, bool& identified, int& depth) {
    if (op == XBGNVB) {
        const int L = XIL.P1[e];
        if (L >= 1 && L <= DOTB_MAX) {
            for (int t = DO(DO_TMPFST, L); t >= 1 && t <= DO(DO_TMPLST, L) && t <= TMPSCL_MAX; ++t)
                if (TMPTAB.TYP[t] > 0) nameScalar(t);
        }
        nameArrays(highHalf(XIL.P3[e]), lowHalf(XIL.P3[e]));
    } else if (op == XALLOC) {
        nameArrays(XIL.P1[e], XIL.P2[e]);
    } else if (op == XIDTFY && !identified) {
        identified = true;
        for (int k = 1; k <= TMPTAB.IDRANK && k <= IDENT_MAX; ++k) {
            const int t = TMPENT(1, TINT, 0);
            if (t < 1) break;
            TNW.IDTEMP[k] = t;
            nameScalar(t);
        }
    } else if (op == XBGNTR) {
        ++depth;
    } else if (op == XENDTR && XIL.P2[e] != 1) {
        --depth;
    } else if (op == XLABEL && depth > 0) {
        markTranslatedLabel(XIL.P1[e]);
    }
}

}  // namespace

void TMPPRE(int first, int last) {
    Trace trace{"TMPPRE"};
    bool identified = false;
    // Copy-through: labels defined inside translated regions.
    const bool marking = OPT.COPYTHRU && CPYLBL.count > 0;
    int depth = 0;
    for (int e = first, guard = 0; xilSlot(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        // Most entries name no temporary and mark no label.
        if (op == XBGNVB || op == XALLOC || op == XIDTFY ||
            (marking && (op == XBGNTR || op == XENDTR || op == XLABEL)))
            prepareEntry(e, op, identified, depth);
        if (e == last) break;
    }
    // The first three-letter name the symbol table does not hold.
    std::string name = "PPZ";
    for (std::size_t a = 0; a < LETTERS.size(); ++a) {
        for (std::size_t b = 0; b < LETTERS.size(); ++b) {
            for (std::size_t c = 0; c < 10; ++c) {
                const std::string candidate{LETTERS[a], LETTERS[b], LETTERS[c]};
                if (LKUPNM(candidate, 3, LK_ORDINARY, LK_FIND, SYM.CURBLK) <= 0) {
                    TNW.THREE = candidate;
                    return;
                }
            }
        }
    }
    TNW.THREE = name;
}

}  // namespace zolt
