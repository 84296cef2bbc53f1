/*
 * Turns the unit's table of letter types back into IMPLICIT statements. DCRIMP walks the letters A
 * to Z, joins neighbours into runs and hands each run it keeps to DCRIMP2, which spells one
 * statement and writes it through the TDY buffer. An untyped letter A gives IMPLICIT NONE and ends
 * the work there.
 */
#include "modernise/implicit.h"

#include <string>

#include "core/symtab.h"
#include "core/trace.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "writer/names.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr int LETTERS = 26;

bool lengthTyped(int t) { return t == TDERIV || t == TCHAR || t == TNCHAR; }

// A group of the default rules, left out when the kind-parameter word is set.
bool defaultGroup(int first, int last, int t) {
    // Letters count from A as 1. REAL runs 1..8 and 15..26 both pass, but a run 1..26 ends after H
    // and starts before O, so it is written out.
    constexpr int I = 9, N = 14, H = 8, O = 15;
    if (t == TINT) return first >= I && last <= N;
    if (t == TREAL) return last <= H || first >= O;
    return false;
}

void statement(const std::string& text) {
    tdyFormed(text);
    TDYPUT(0, 0, 0, 0);
}

}  // namespace

void DCRIMP2(int first, int last, int t, int len) {
    Trace trace{"DCRIMP2"};
    if (t == TUNTYPED) return;
    std::string text;
    if (t == TDERIV) {
        text = keywordCase("IMPLICIT TYPE (") + symName(len) + ")";
    } else {
        text = keywordCase("IMPLICIT ") + typeKeyword(t);
    }
    if ((t == TCHAR || t == TNCHAR) && len != 0) {
        const std::string n = constantSpelling(len);
        const int ct = len > 0 ? ctType(len) : TINT;
        // A character constant loses its first and last characters and the rest goes in
        // parentheses; other lengths follow the star as spelled.
        if ((ct == TCHAR || ct == TNCHAR) && n.size() >= 2) text += "*(" + n.substr(1, n.size() - 2) + ")";
        else text += "*" + n;
    }
    const char* alphabet = TDYBUF.KWCASE == 2 ? "abcdefghijklmnopqrstuvwxyz" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    text += " ( " + std::string(1, alphabet[first - 1]);
    if (first < last) text += "-" + std::string(1, alphabet[last - 1]);
    statement(text + " )");
}

void DCRIMP(bool& written) {
    Trace trace{"DCRIMP"};
    written = false;
    if (SYM.IMPTYA[1] == TUNTYPED) {
        statement(keywordCase("IMPLICIT NONE"));
        return;
    }
    const bool kindWord = PRS.KINDSPEC;
    int first = 1;
    // The walk goes one past Z so that the last run is closed too; c > LETTERS is tested first,
    // which keeps the tables from being read at 27. With A to H REAL and I INTEGER, c = 9 closes
    // 1..8.
    for (int c = 2; c <= LETTERS + 1; ++c) {
        const int t = SYM.IMPTYA[first];
        const bool ends = c > LETTERS || SYM.IMPTYA[c] != t || (lengthTyped(t) && SYM.IMPLNA[c] != SYM.IMPLNA[first]);
        if (!ends) continue;
        const int last = c - 1;
        bool skip = false;
        if (kindWord) {
            skip = defaultGroup(first, last, t);
            if (t == TDERIV && OPT.NEWOLDMODE && last != LETTERS) skip = true;
        }
        if (!skip) {
            DCRIMP2(first, last, t, SYM.IMPLNA[first]);
            if (t != TUNTYPED) written = true;
        }
        first = c;
    }
}

}  // namespace zolt
