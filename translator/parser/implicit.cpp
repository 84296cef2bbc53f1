/*
 * Walks an IMPLICIT statement from left to right, one selector and its letter list at a time. The
 * selector comes from FNDTYP, or from the STATIC, AUTOMATIC and TYPE(name) tests when FNDTYP takes
 * no characters, and is written to the tables letter by letter. At the end, symbols made earlier
 * are retyped and a row per letter class is left in the token table. Types and lengths have two
 * sets of tables, chosen by nestedSet; storage classes have one.
 */
#include "parser/implicit.h"

#include <string>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "source/lexer.h"
#include "core/stmtbuf.h"
#include "core/tokens.h"
#include "core/gendecl.h"
#include "parser/dclpsr.h"
#include "parser/fndtyp.h"
#include "core/scope.h"
#include "parser/stmtchars.h"
#include "parser/typeselect.h"

namespace zolt {

namespace {

constexpr int ST_STATIC = 3, ST_AUTOMATIC = 10, ST_DUMMY = 4, ST_RESULT = 7;
constexpr int FIRST_CHAR_POS = 9;  // after IMPLICIT

// The set a statement writes: the nested one in an interface body, the
// CONTAINS part and top-down mode.
bool nestedSet() { return PSCOPE.INTFBODY || PSCOPE.CONTAINSPART || PRS.TOPDOWN || GDS.GENMODE; }

std::int16_t* typeTable(bool nested) { return nested ? SYM.IMPTYB : SYM.IMPTYA; }
std::int16_t* lengthTable(bool nested) { return nested ? SYM.IMPLNB : SYM.IMPLNA; }

void illegal() { MESOUT(MSG_S, 526, " ", 0); }

bool nameChar(char c) { return isLetterChar(c) || isDigitChar(c) || c == '_'; }

struct Selector {
    int storage = 0;  // 0 a type, else the storage class
    int type = 0;
    int length = 0;
};

// Gives letter class c what the selector gives it.
void apply(const Selector& sel, int c, bool mark, bool* marks) {
    // A storage class leaves the letter's type alone, and a type leaves its storage class alone.
    if (sel.storage != 0) {
        SYM.IMPST[c] = static_cast<std::int16_t>(sel.storage);
    } else {
        typeTable(nestedSet())[c] = static_cast<std::int16_t>(sel.type);
        lengthTable(nestedSet())[c] = static_cast<std::int16_t>(sel.length);
    }
    if (mark) marks[c] = true;
}

// Retyping of a symbol from a set, by its letter class.
void retype(int s, bool nested, bool marked) {
    std::string name;
    int len = 0;
    if (SYMPGET(s, name, len) != 0 || len < 1) return;
    const int c = charClass(name[0]);
    if (c < 1) return;
    const int type = typeTable(nested)[c];
    // With marked set, a letter without an implicit type leaves the symbol's type and length as
    // they were.
    if (marked && type == IMPLICIT_NONE_TYPE) return;
    SYM.Ty[s] = static_cast<std::int16_t>(type);
    SYM.Dlen[s] = lengthTable(nested)[c];
    // For a derived type the length table holds the structure's symbol, put there by
    // derivedSelector. It moves to Strcu, and the length becomes 0.
    if (type == TDERIV) {
        SYM.Strcu[s] = SYM.Dlen[s];
        SYM.Dlen[s] = 0;
    }
}

void finish(const bool* marks) {
    if (SYM.SYMCNT > 1) {
        const bool declared = PRS.DCLMRKE != 0;
        // The current contained procedure lies below HDRSYM, out of the loop's reach, so it is
        // retyped separately, and only while it has no declared type.
        const int cur = PSCOPE.CURPROC;
        if (PSCOPE.CONTAINSPART && !PSCOPE.INTFBODY && cur >= 1 && cur <= SYM_LAST && cur < SYM.HDRSYM &&
            symBit(2, cur, BS2UNTYP) && !symBit(2, cur, BS2TYPED))
            retype(cur, true, declared);
        const bool nested = PSCOPE.INTFBODY || PSCOPE.CONTAINSPART;
        for (int s = std::max(SYM.HDRSYM, 2); s <= SYM.SYMCNT; ++s) {
            // An explicit type outranks the implicit rules, so a symbol marked as typed is passed
            // over, as is a module symbol.
            if (symBit(1, s, BS1MODSY) || symBit(2, s, BS2TYPED)) continue;
            const bool candidate = symBit(3, s, BS3DUMAR) || symBit(2, s, BS2PRMAT) || symBit(3, s, BS3FNNTR) ||
                                   SYM.St[s] == ST_DUMMY || (SYM.St[s] == ST_RESULT && symBit(2, s, BS2UNTYP));
            if (candidate) retype(s, nested, declared);
        }
    }
    const bool nested = nestedSet();
    for (int c = 1; c <= NCLASS; ++c) {
        TKT.TKN[c] = typeTable(nested)[c];
        // TKP is -1 for a letter the statement did not mark: IMPLICIT REAL (A-C) leaves lengths in
        // 1 to 3 and -1 in the rest.
        TKT.TKP[c] = marks[c] ? lengthTable(nested)[c] : -1;
    }
    TKT.TKN[NCLASS + 1] = NEOL;
    TKT.TKP[NCLASS + 1] = 0;
    TKT.MT = NCLASS + 1;
}

// TYPE(name) at p: the sel's type and length and the characters taken;
// 0 after message 526.
int derivedSelector(int p, Selector& sel) {
    int k = p + 5;
    const int first = k;
    while (nameChar(stmtChar(k))) ++k;
    if (k == first || stmtChar(first) == '_' || stmtChar(k) != ')') {
        illegal();
        return 0;
    }
    std::string name;
    for (int j = first; j < k; ++j) name.push_back(stmtChar(j));
    const int s = LKUPNM(name, static_cast<int>(name.size()), LK_STRUCTURE, LK_DECLARE, SYM.CURBLK);
    if (s < 1 || (symBit(2, s, BS2TYPED) && SYM.Ty[s] != TDERIV)) {
        illegal();
        return 0;
    }
    sel.type = TDERIV;
    sel.length = s;
    // For TYPE(PT) at p = 9 the name starts at 14 and k stops on the parenthesis at 16, so 8
    // characters are reported.
    return k + 1 - p;
}

}  // namespace

void CHDTYP(bool& special, bool& none) {
    Trace trace{"CHDTYP"};
    bool marks[NCLASS + 1] = {};
    special = none = false;
    if (stmtMatch(FIRST_CHAR_POS, "NONE")) {
        special = none = true;
        // IMPLICITNONE takes 12 characters; a count over 13 means more text follows, and the
        // tables are then left unchanged.
        if (STMT.NT > 13) {
            illegal();
            return;
        }
        for (int c = 1; c <= NCLASS; ++c) {
            typeTable(nestedSet())[c] = IMPLICIT_NONE_TYPE;
            lengthTable(nestedSet())[c] = 0;
        }
        finish(marks);
        return;
    }
    int p = FIRST_CHAR_POS;
    for (;;) {
        Selector sel;
        int type = 0, charlen = 0, count = 0;
        FNDTYP(p, type, charlen, count);
        int L = count;
        if (L <= 0) {
            if (stmtMatch(p, "STATIC")) {
                sel.storage = ST_STATIC;
                L = 6;
                if (PRS.TOPDOWN) PRS.SAVEALL = true;
            } else if (stmtMatch(p, "AUTOMATIC")) {
                sel.storage = ST_AUTOMATIC;
                L = 9;
            } else if (stmtMatch(p, "TYPE(")) {
                L = derivedSelector(p, sel);
                if (L == 0) return;
                special = true;
            } else {
                illegal();
                return;
            }
        } else {
            sel.type = type;
            sel.length = charlen;
            if (stmtChar(p + L) != '(') {
                illegal();
                return;
            }
            const int close = stmtCloseParen(p + L);
            if (close == 0) {
                illegal();
                return;
            }
            // A second parenthesis shows that the first held a kind, not letters. For
            // INTEGER(4)(I-N) at p = 9, close is 18 and L becomes 10, which puts the letter list
            // at 19.
            if (stmtChar(close + 1) == '(') {
                int at = p + L, aux = 0;
                ATTRKIND(at, aux, sel.type);
                PRS.KINDSPEC = true;
                L = close + 1 - p;
            }
        }
        // The letter list.
        int k = p + L;
        if (stmtChar(k) != '(') break;
        bool closed = false;
        for (;;) {
            ++k;
            const char a = stmtChar(k);
            // Anything but a capital letter ends the reading here; letters already applied keep
            // their new settings.
            if (a < 'A' || a > 'Z') {
                finish(marks);
                return;
            }
            const int ca = a - 'A' + 1;
            if (stmtChar(k + 1) == '-') {
                const char b = stmtChar(k + 2);
                if (b < 'A' || b > 'Z') {
                    finish(marks);
                    return;
                }
                // A reversed range such as D-A gets message 526 and changes no letter, since the
                // loop does not run. A-A gets the message too, but its letter is applied.
                if (b <= a) illegal();
                for (int c = ca; c <= b - 'A' + 1; ++c) apply(sel, c, sel.storage == 0, marks);
                // Stops on the second letter, so that the ++k below reaches the comma or
                // parenthesis.
                k += 2;
            } else {
                apply(sel, ca, true, marks);
            }
            ++k;
            if (stmtChar(k) == ',') continue;
            if (stmtChar(k) == ')') closed = true;
            break;
        }
        if (!closed || stmtChar(k + 1) != ',') break;
        p = k + 2;
    }
    finish(marks);
}

}  // namespace zolt
