#include "writer/implicit.h"

#include <string>

#include "core/symtab.h"
#include "core/trace.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "writer/declbuf.h"
#include "writer/names.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr int LETTERS = 28;
constexpr int defaultType(int letter) { return letter >= 9 && letter <= 14 ? TINT : TREAL; }

}  // namespace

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
            if (!opened && t == TUNTYPED && last == LETTERS) {
                tdyFormed(keywordCase("IMPLICIT NONE"));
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
    if (opened) TDYPUT(0, 0, icr, ics);
}

}  // namespace zolt
