/*
 * Works on letter maps of 28 slots, each a type code in tok and a length or symbol in pnt, both
 * indexed from 1. mergedImplicitMap completes an entry's map from earlier IMPLICIT entries and
 * returns an expression id of the kind TDYIMPLC takes; TDYIMPLC then groups equal neighbouring
 * slots into ranges and forms one statement from them.
 */
#include "writer/implicit.h"

#include <string>

#include "core/symtab.h"
#include "core/trace.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "core/xil.h"
#include "writer/declbuf.h"
#include "writer/names.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr int LETTERS = 28;
constexpr int defaultType(int letter) { return letter >= 9 && letter <= 14 ? TINT : TREAL; }

}  // namespace

// Walks back over the LST links to the unit's heading. Only slots whose pnt is still -1 are
// filled, and only from a map with the same type for that letter, so the nearest earlier length
// wins: with 8 in the previous statement and 4 in the one before it, the slot gets 8. The stored
// map is left alone; the result is added as a new expression, and if that fails the entry's own
// map is returned.
int mergedImplicitMap(int e) {
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    if (e < 1 || e > XILT_MAX || XIL.CD[e] < 1) return 0;
    EXPOUT(XIL.CD[e], tok, pnt, n);
    if (n < LETTERS) return XIL.CD[e];
    // A letter the last statement did not name keeps the length the latest
    // earlier statement of the unit gave it.
    for (int p = XIL.LST[e], guard = 0; p >= 1 && p <= XILT_MAX && guard < XILT_MAX; p = XIL.LST[p], ++guard) {
        if (XIL.OPR[p] == XPROCD) break;
        if (XIL.OPR[p] != XIMPLC || XIL.CD[p] < 1) continue;
        std::int32_t t2[2600], p2[2600];
        int n2 = 0;
        EXPOUT(XIL.CD[p], t2, p2, n2);
        if (n2 < LETTERS) continue;
        for (int c = 1; c <= LETTERS; ++c)
            if (pnt[c] == -1 && p2[c] != -1 && t2[c] == tok[c]) pnt[c] = p2[c];
        if (p == 1) break;
    }
    const int merged = EXPADD(n, tok, pnt);
    return merged >= 1 ? merged : XIL.CD[e];
}

void TDYIMPLC(int map, int icr, int ics) {
    Trace trace{"TDYIMPLC"};
    std::int32_t tok[2600], pnt[2600];
    int n = 0;
    EXPOUT(map, tok, pnt, n);
    if (n < LETTERS) return;
    const std::string alphabet =
        TDYBUF.KWCASE == 2 ? "abcdefghijklmnopqrstuvwxyz$_" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ$_";
    bool opened = false;
    for (int first = 1; first <= LETTERS;) {
        int last = first;
        // A run of a default type keeps to letters of one default type, so
        // INTEGER A-H stays A-H.
        while (last < LETTERS && tok[last + 1] == tok[first] && pnt[last + 1] == pnt[first] &&
               ((tok[first] != TINT && tok[first] != TREAL) || defaultType(last + 1) == defaultType(first)))
            ++last;
        const int t = tok[first];
        const int p = pnt[first];
        if (t != defaultType(first)) {
            // Plain IMPLICIT NONE needs an untyped run that reaches the last slot with no clause
            // written before it. Otherwise NONE is written with its letter range, like a type.
            if (!opened && t == TUNTYPED && last == LETTERS) {
                tdyFormed(keywordText("IMPLICIT NONE"));
                opened = true;
                break;
            }
            std::string head = opened ? ", " : keywordCase("IMPLICIT ");
            if (t == TDERIV) head += keywordCase("TYPE(") + symName(p) + ")";
            else if (t == TUNTYPED) head += keywordCase("NONE");
            else head += typeKeyword(t);
            if (t == TCHAR && p > 0) head += lengthWordText(p);
            tdyFormed(head);
            std::string letters = "(" + std::string(1, alphabet[first - 1]);
            if (last > first) letters += "-" + std::string(1, alphabet[last - 1]);
            tdyFormed(letters + ")");
            opened = true;
        }
        first = last + 1;
    }
    // If no clause was formed, no statement is put out, and its inline comment is not passed on
    // either.
    if (opened) TDYPUT(0, 0, icr, ics);
}

}  // namespace zolt
