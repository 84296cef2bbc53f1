/*
 * Turns a parenthesised I/O control list into one stored string of item codes and values, and
 * searches I/O lists for structures with pointer components. TDYKYI checks the shape of the list,
 * adds leading items without "=", resolves the keyword names and then converts their values,
 * handing expressions to TDYAEX. TDYAEX runs RPNGEN over the live token table and afterwards puts
 * the tokens back for the items still to be read. Both work in the static storage IOW. The pointer
 * search reads the work string RPNBUF instead, which must still hold the converted list.
 */
#include "parser/ioctl.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/types.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "expr/tree.h"

namespace zolt {

namespace {

constexpr int MSG_TOO_LARGE = 11;
constexpr int MSG_INTERNAL = 41;
constexpr int MSG_IO_SYNTAX = 47;
constexpr int MSG_IO_KEYWORD = 95;
constexpr int MSG_NOT_ALLOWED = 690;
constexpr int MSG_POINTER_ITEM = 791;

// Entry 0 is empty so that the index is the keyword number. The IO_ constants and the stored item
// codes depend on these positions, so a word inserted in the middle would shift them. NML stands
// at 21 and again at 60; a search by name stops at 21.
constexpr std::string_view KEYWORDS[IOKEY_COUNT + 1] = {
    "",
    "UNIT", "ERR", "IOSTAT", "FMT", "REC", "END", "STATUS", "ACCESS", "BLANK", "FILE",
    "FORM", "RECL", "DIRECT", "EXIST", "NAME", "NAMED", "NEXTREC", "NUMBER", "OPENED", "KEY",
    "NML", "DISP", "TYPE", "KEYED", "MAXREC", "SHARED", "DISPOSE", "READONLY", "USEROPEN", "FORMATTED",
    "SEQUENTIAL", "UNFORMATTED", "BLOCKSIZE", "EXTENDSIZE", "RECORDSIZE", "RECORDTYPE", "BUFFERCOUNT",
    "DEFAULTFILE", "DEFAULTTYPE", "INITIALSIZE", "NOSPANBLOCKS", "ORGANIZATION", "CARRIAGECONTROL",
    "ASSOCIATEVARIABLE", "ASSOCIATEDVARIABLE", "KEYEQ", "KEYGE", "KEYGT", "KEYID", "POSITION", "ACTION",
    "READ", "WRITE", "READWRITE", "DELIM", "PAD", "ADVANCE", "SIZE", "EOR", "NML", "IOLENGTH",
};

// Working storage of TDYKYI and TDYAEX.
struct IoCtlWork {
    int CODE[IOCTL_ITEMS + 1] = {};
    int VALUE[IOCTL_ITEMS + 1] = {};
    int EQPOS[IOCTL_ITEMS + 1] = {};
    int NEXT = 0;
    std::int32_t SAVTOK[IOCTL_SAVE + 1] = {};
    std::int32_t SAVPNT[IOCTL_SAVE + 1] = {};
};

// One static instance serves both routines: a call nested inside a running conversion would
// overwrite the saved tokens or the items collected so far.
IoCtlWork IOW;

int tkn(int k) { return TKT.TKN[k]; }
int tkp(int k) { return TKT.TKP[k]; }

bool isStar(int k) { return tkn(k) == NTIMES || tkn(k) == NEXPON; }

bool charType(int type) { return type == TCHAR || type == TNCHAR; }

bool symbolAt(int k) { return tkn(k) == NIDENT && tkp(k) >= 1 && tkp(k) <= SYM_LAST; }

// A constant token that is no character constant (a label).
bool labelConstant(int k) { return tkn(k) == NCONST && ctInRange(tkp(k)) && !charType(ctType(tkp(k))); }

// A character array subscripted by a whole integer array: NAME ( NAME )
// followed by "," or ")".
bool vectorSubscriptedUnit(int k) {
    if (!symbolAt(k) || !charType(SYM.Ty[tkp(k)]) || SYM.Kd[tkp(k)] != KARRAY) return false;
    return tkn(k + 1) == NLPRN && symbolAt(k + 2) && SYM.Kd[tkp(k + 2)] == KARRAY && tkn(k + 3) == NRPRN &&
           (tkn(k + 4) == NCOMMA || tkn(k + 4) == NRPRN);
}

bool ioSyntax() {
    MESOUT(MSG_S, MSG_IO_SYNTAX, " ", 0);
    return false;
}

// The DO loop that ends at label (innermost first) is marked as reached by
// a branch to its end.
void markLoopEnd(int label) {
    for (int d = DOTB.depth; d >= 1; --d) {
        const int loop = DOTB.DOST[d];
        if (doSlot(loop) && DO(LABL, loop) == label) {
            // The negative sign is the mark. Taking the absolute value first keeps it negative
            // when a second branch names the same label.
            DO(STR, loop) = -std::abs(DO(STR, loop));
            return;
        }
    }
}

// Adds an item; false (message 11) when the storage is full.
bool addItem(int& count, int code, int value) {
    if (count >= IOCTL_ITEMS) {
        MESOUT(MSG_S, MSG_TOO_LARGE, "TDYKYI", -1);
        return false;
    }
    ++count;
    IOW.CODE[count] = code;
    IOW.VALUE[count] = value;
    return true;
}

}  // namespace

// Keyword k fills ROW[k - 1] and, in lower case, ROW[61 + k - 1], so UNIT is in rows 0 and 61.
// Rows carry no terminator, and the 18 characters of ASSOCIATEDVARIABLE fill one completely;
// readers must take the length from LEN.
IoKeywordTable::IoKeywordTable() {
    for (int k = 1; k <= IOKEY_COUNT; ++k) {
        const std::string_view w = KEYWORDS[k];
        LEN[k] = static_cast<int>(w.size());
        for (int c = 0; c < IOKEY_WIDTH; ++c) {
            const char ch = c < LEN[k] ? w[static_cast<std::size_t>(c)] : ' ';
            ROW[k - 1][c] = ch;
            ROW[IOKEY_COUNT + k - 1][c] = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
}

const IoKeywordTable IOKEYS;

std::string_view ioKeyword(int k, bool lower) {
    if (k < 1 || k > IOKEY_COUNT) return {};
    return {IOKEYS.ROW[(lower ? IOKEY_COUNT : 0) + k - 1], static_cast<std::size_t>(IOKEYS.LEN[k])};
}

// The match is exact and against the upper-case rows, so a name in lower case gives 0.
int ioKeywordNumber(std::string_view name) {
    for (int k = 1; k <= IOKEY_COUNT; ++k)
        if (ioKeyword(k, false) == name) return k;
    return 0;
}

void TDYAEX(int position, int& next, int last, int& value) {
    Trace trace{"TDYAEX"};
    int depth = 0;
    int k = position;
    for (; k <= last; ++k) {
        const int t = tkn(k);
        if (t == NLPRN) ++depth;
        // The delimiter test comes before the depth falls. The ")" of A(I) is met at depth 1 and
        // only closes the subscript, while the list's own ")" is met at depth 0 and ends the item.
        if (depth == 0 && (t == NCOMMA || t == NRPRN)) break;
        if (t == NRPRN) --depth;
    }
    // An empty item returns a next below position, which TDYKYI recognises after the unit and
    // gives up on.
    if (k == position) {
        ioSyntax();
        next = k - 1;
        return;
    }
    // The rest of the list is saved along with the item, because RPNGEN may rewrite tokens that
    // later items are read from.
    const int saved = last - position + 1;
    if (saved > IOCTL_SAVE) {
        MESOUT(MSG_S, MSG_TOO_LARGE, "TDYAEX", -1);
        return;
    }
    std::copy(TKT.TKN + position, TKT.TKN + last + 1, IOW.SAVTOK + 1);
    std::copy(TKT.TKP + position, TKT.TKP + last + 1, IOW.SAVPNT + 1);
    const bool iostmt = RPW.IOSTMT;
    const int mode = RPW.RPMODE;
    RPW.IOSTMT = true;
    RPW.RPMODE = 1;
    // Only an error of this conversion ends the item; one reported before
    // stays with the statement.
    const bool earlier = RUN.GIVEUP;
    RUN.GIVEUP = false;
    int count = k - position, stop = 0;
    RPNGEN(position, count, stop);
    RPW.IOSTMT = iostmt;
    RPW.RPMODE = mode;
    const bool failed = RUN.GIVEUP;
    RUN.GIVEUP = earlier || failed;
    if (failed) return;
    std::copy(IOW.SAVTOK + 1, IOW.SAVTOK + saved + 1, TKT.TKN + position);
    std::copy(IOW.SAVPNT + 1, IOW.SAVPNT + saved + 1, TKT.TKP + position);
    // With the delimiter at token 3 next becomes 4. When the list's closing ")" at last ended the
    // item, next is last + 1, and TDYKYI sees that no item follows.
    next = k + 1;
    const int id = EXPADD(RPNBUF.RT, RPNBUF.RPN, RPNBUF.RPP);
    if (id > 0) value = id;
}

void TDYKYI(int first, int last, int& result) {
    Trace trace{"TDYKYI"};
    bool ok = true;
    // 1. Shape of the list.
    int depth = 0, firstEq = 0, firstComma = 0, commas = 0, eqs = 0;
    bool itemEq = false;
    for (int k = first; k <= last; ++k) {
        const int t = tkn(k);
        if (t == NLPRN) {
            ++depth;
            continue;
        }
        if (t == NRPRN) {
            --depth;
            if (depth == 0 && firstEq != 0 && !itemEq) {
                MESOUT(MSG_S, MSG_NOT_ALLOWED, "Must have =", -1);
                ok = false;
            }
            continue;
        }
        // Depth 1 is the level of the list itself, so commas and "=" inside nested parentheses, as
        // in A(I,J), do not count as separators or keywords.
        if (depth != 1) continue;
        if (t == NEQUAL) {
            if (firstEq == 0) firstEq = k;
            itemEq = true;
            if (eqs >= IOCTL_ITEMS) {
                MESOUT(MSG_S, MSG_TOO_LARGE, "TDYKYI", -1);
                return;
            }
            IOW.EQPOS[++eqs] = k;
        } else if (t == NCOMMA) {
            if (firstComma == 0) firstComma = k;
            ++commas;
            // Once one item has had "=", the later ones need it too. In (UNIT=6, 10) the comma
            // clears itemEq, and the closing ")" then finds it still false and reports 690.
            if (firstEq != 0 && !itemEq) {
                MESOUT(MSG_S, MSG_NOT_ALLOWED, "Must have =", -1);
                ok = false;
            }
            itemEq = false;
        }
    }
    // Without any "=" only a unit and a format can stand in the list: (6, 10, 20) has two commas,
    // hence three items, and is refused.
    if (commas + 1 > 2 && firstEq == 0) {
        MESOUT(MSG_S, MSG_NOT_ALLOWED, "Must have =", -1);
        ok = false;
    }

    // 2. Items by position.
    int count = 0;
    // The first item is positional unless the first "=" comes before the first comma. (6, ERR=20)
    // passes this test, (UNIT=6, ERR=20) does not.
    if (!(firstEq != 0 && (firstComma == 0 || firstEq < firstComma))) {
        int k = first + 1, next = k, value = 0;
        // A star keeps the value 0, and next steps over the star and its delimiter.
        if (isStar(k)) {
            next = k + 2;
        } else {
            if ((tkn(k) == NCONST && ctInRange(tkp(k)) && charType(ctType(tkp(k)))) ||
                vectorSubscriptedUnit(k))
                ok = ioSyntax();
            TDYAEX(k, next, last, value);
            if (next < k) return;
        }
        if (!addItem(count, IO_POSUNIT, value)) return;
        k = next;
        // With keywords present, the second item is positional only if a comma lies between it and
        // the first "=". In (6, 10, ERR=20) the item is token 4, "=" is token 7 and the comma at 5
        // is found; in (6, ERR=20) "=" is token 5 and the range searched is empty.
        if (k <= last && (firstEq == 0 || std::any_of(TKT.TKN + k + 1, TKT.TKN + firstEq,
                                                      [](std::int32_t t) { return t == NCOMMA; }))) {
            int code = IO_POSFMT;
            value = 0;
            if (symbolAt(k) && SYM.Kd[tkp(k)] == KNLMN) code = IO_NML;
            if (isStar(k)) {
                value = 0;
            } else if (labelConstant(k)) {
                value = ctValue(tkp(k));
            } else {
                int id = 0;
                TDYAEX(k, next, last, id);
                // The sign tells the kinds of format apart: a label is stored as its positive
                // value, a star as 0 and an expression as its negated id. A namelist name has its
                // own code and keeps a positive id.
                value = -id;
                if (id > 0 && RPNBUF.RPN[1] == NIDENT && SYM.Kd[RPNBUF.RPP[1]] == KNLMN) {
                    code = IO_NML;
                    value = id;
                }
            }
            if (code == IO_NML && value < 0) value = -value;
            if (!addItem(count, code, value)) return;
        }
    }

    // 3. Keyword names.
    for (int e = 1; e <= eqs; ++e) {
        const int k = IOW.EQPOS[e] - 1;
        const int number = symbolAt(k) ? ioKeywordNumber(symName(tkp(k))) : 0;
        // An "=" at token 7 after ERR (2) becomes 702, which phase 4 splits into 7 and 2. This
        // holds while keyword numbers stay below 100.
        IOW.EQPOS[e] = IOW.EQPOS[e] * 100 + number;  // position and number packed for phase 4
        if (number == 0) {
            MESOUT(MSG_S, MSG_IO_KEYWORD, " ", symbolAt(k) ? tkp(k) : 0);
            ok = false;
        }
    }
    // Waiting until the loop is done lets each unknown keyword get its own message 95 before the
    // list is dropped with result unchanged.
    if (!ok && eqs > 0) return;

    // 4. Keyword values.
    for (int e = 1; e <= eqs; ++e) {
        const int eq = IOW.EQPOS[e] / 100, number = IOW.EQPOS[e] % 100;
        const int k = eq + 1;
        int value = 0, next = k;
        switch (number) {
        case IO_UNIT:
            if (!isStar(k)) {
                if (vectorSubscriptedUnit(k)) MESOUT(MSG_S, MSG_IO_SYNTAX, " ", 0);
                TDYAEX(k, next, last, value);
            }
            break;
        // Uses the same sign rule as the positional format, so that controlList in iostmt.cpp can
        // treat both codes alike.
        case IO_FMT:
            if (isStar(k)) break;
            if (labelConstant(k)) {
                value = ctValue(tkp(k));
            } else {
                TDYAEX(k, next, last, value);
                value = -value;
            }
            break;
        // Only an integer constant is taken as a branch target. Anything else is reported and the
        // item goes in with value 0.
        case IO_ERR: case IO_END: case IO_EOR:
            if (tkn(k) == NCONST && ctInRange(tkp(k)) && ctIsInt(tkp(k))) {
                value = ctValue(tkp(k));
                markLoopEnd(value);
            } else {
                ioSyntax();
            }
            break;
        default:
            TDYAEX(k, next, last, value);
            break;
        }
        if (!addItem(count, number, value)) return;
    }
    if (count > 0) {
        // The codes take the place of tokens and the values that of pointers. (6, *, ERR=20) is
        // stored as codes 99, 98, 2 with the id of the expression 6, then 0 and 20.
        const int id = EXPADD(count, IOW.CODE, IOW.VALUE);
        if (id > 0) result = id;
    }
}

bool ioListHasPointerStructure(const char* routine) {
    const int n = RPNBUF.RT;
    bool structure = false;
    for (int k = 1; k <= n; ++k)
        if (RPNBUF.RPN[k] == NIDENT && RPNBUF.RPP[k] >= 1 && RPNBUF.RPP[k] <= SYM_LAST &&
            SYM.Ty[RPNBUF.RPP[k]] == TDERIV)
            structure = true;
    // Only an item of derived type can hold a pointer component: without
    // one the list needs no tree walk.
    if (!structure) return false;
    TREBLD(RPNBUF.RPN, RPNBUF.RPP, n, -TREE.NODCNT);
    // True also stands for a failed statement, so PRREAD and PRWRIT return before they add an XIL
    // entry.
    if (RUN.GIVEUP) return true;
    const int root = TREE.ROOT;
    WalkStack& st = TREE.SSTACK;
    int top = 1;
    st.node[1] = root;
    while (top > 0) {
        const int node = st.node[top--];
        if (!isTreeNode(node)) continue;
        const int v = TREE.VARIETY[node];
        if (isTreeLeaf(node)) {
            const int s = TREE.LEFT[node];
            if (v != NIDENT || s < 1 || s > SYM_LAST || SYM.Ty[s] != TDERIV || SYM.Dlen[s] <= 0) continue;
            int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], m = 0;
            // For a derived-type symbol Dlen leads to the string of its components. Only the
            // symbols in that string are tested; their own component strings are not followed.
            SFTGET(SYM.Dlen[s], tok, pnt, m);
            for (int j = 1; j <= m; ++j) {
                const int c = pnt[j];
                if (c < 1 || c > SYM_LAST || symBit(4, c, BS4ZLTID)) continue;
                if (symBit(2, c, BS2PNTRD) || symBit(3, c, BS3PTSTR)) {
                    MESOUT(MSG_S, MSG_POINTER_ITEM, " ", s);
                    return true;
                }
            }
            continue;
        }
        // Nothing below a node of these varieties is searched, so a structure that occurs only
        // there is not reported.
        if (v >= 700 && v <= 760) continue;
        // The right child is pushed first, so the left one is popped first and the leftmost
        // offending structure is the one named in message 791.
        for (const int child : {TREE.RIGHT[node], TREE.LEFT[node]}) {
            if (child < 1) continue;
            if (top >= PRIOPT_STACK) {
                MESOUT(MSG_F, MSG_INTERNAL, routine, -2);
                return true;
            }
            st.node[++top] = child;
        }
    }
    return false;
}

bool PRIOPT(int list) {
    Trace trace{"PRIOPT"};
    // The id only tells whether there is a list. What gets examined is RPNBUF, so no other
    // expression may be converted between the list and this call.
    if (list == 0) return false;
    return ioListHasPointerStructure("PRIOPT");
}

}  // namespace zolt
