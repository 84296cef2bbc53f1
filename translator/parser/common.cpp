/*
 * Reads one COMMON or NAMELIST statement into the symbol tables. ECOMMN lexes the statement,
 * records it as an XIL entry, then walks the tokens with one ListReader: listHead or blankCommon
 * sets the current head, members gather in its work array, and finishList stores them when the
 * next head or the end comes. A syntax error returns at once, so lists already finished stay
 * stored while the one being gathered is dropped.
 */
#include "parser/common.h"

#include <string>

#include "core/common.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/arraydecl.h"
#include "parser/dclpsr.h"
#include "parser/entitylist.h"
#include "parser/f90struc.h"
#include "source/lexctx.h"
#include "parser/parse.h"

namespace zolt {

namespace {

constexpr int ST_COMMON = 2, ST_DUMMY = 4, ST_RESULT = 7;

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }
// Positions outside the token table read as NEOL, so the parser can look ahead freely and running
// off the end looks like the end of the statement.
int tkn(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; }
int tkp(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKP[k] : 0; }

// A name between slashes arrives as a single identifier token; the kind of its symbol tells it
// from a member.
bool headSymbol(int k) {
    const int s = tkp(k);
    return tkn(k) == NIDENT && validSym(s) && (SYM.Kd[s] == KCOMMN || SYM.Kd[s] == KNLMN);
}

bool charType(int type) { return type == TCHAR || type == TNCHAR; }

// A CHARACTER length that is no integer constant: assumed or not constant.
bool lengthNotConstant(int s) {
    const int len = SYM.Dlen[s];
    return len <= 0 || !ctInRange(len) || !ctIsInt(len);
}

struct ListReader {
    bool namelist;
    int head = 0;        // the block or group (slash) symbol
    int plain = 0;       // a group's name without slashes
    int lastLinked = 0;  // the namelist member chain through Ptkd
    bool isVolatile = false;
    int count = 0;
    int work[TKT_MAX + 1] = {};
};

// The bit is set before any check, so an object that draws message 685 is still marked as a
// namelist member.
void namelistObject(int m) {
    setSymBit(2, m, BS2NMLST);
    if (symBit(2, m, BS2ALLOC) || symBit(2, m, BS2PNTRD) || symBit(3, m, BS3ADJDM) || symBit(3, m, BS3AUTOAR) ||
        (charType(SYM.Ty[m]) && lengthNotConstant(m)))
        MESOUT(MSG_S, 685, " ", m);
    if (symBit(3, m, BS3ASSSHP) && SYM.St[m] == ST_DUMMY && SYM.Kd[m] == KARRAY) MESOUT(MSG_S, 685, " ", m);
    if (SYM.Ty[m] == TDERIV && SYM.Strls[m] >= 1) {
        // A structure object is allowed unless a component is a pointer.
        int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
        // Only the direct components are looked at, and the first pointer ends the search, so one
        // message is given per object.
        SFTGET(SYM.Strls[m], tok, pnt, n);
        for (int j = 1; j <= n; ++j) {
            if (tok[j] == NIDENT && validSym(pnt[j]) && symBit(2, pnt[j], BS2PNTRD)) {
                MESOUT(MSG_S, 685, " ", pnt[j]);
                break;
            }
        }
    }
}

// For members A, B, C the chain becomes A to B and B to C, with C left at 0. The head is never
// linked to A, because finishList keeps the group's string in the head's Ptkd. A member whose Ptkd
// is already in use is left out, as overwriting it would break what it points to.
void linkMember(ListReader& r, int m) {
    if (SYM.Ptkd[m] != 0) return;
    if (r.lastLinked != r.head && validSym(r.lastLinked)) SYM.Ptkd[r.lastLinked] = static_cast<std::int16_t>(m);
    r.lastLinked = m;
}

void finishList(ListReader& r) {
    if (r.count == 0 || !validSym(r.head)) {
        r.count = 0;
        return;
    }
    if (!r.namelist) {
        // The list counts from 1, so the address of the first member is passed.
        ADDCMN(r.head, r.count, r.work + 1);
        r.count = 0;
        return;
    }
    int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], old = 0;
    const int earlier = SYM.Ptkd[r.head];
    // A group named again is extended: the earlier string is fetched and the new members go behind
    // it. With A and B stored and C new, old is 2 and C lands in slot 3 of a string of 3.
    if (earlier > 0) {
        setSymBit(4, r.head, BS4NLAGAIN);
        SFTGET(earlier, tok, pnt, old);
    }
    // Checked before copying, since the local arrays hold SFTB_MAX members.
    if (old + r.count > SFTB_MAX) {
        MESOUT(MSG_F, 11, "ECOMMN", -1);
        r.count = 0;
        return;
    }
    for (int j = 1; j <= r.count; ++j) pnt[old + j] = r.work[j];
    const int n = old + r.count;
    for (int j = 1; j <= n; ++j) tok[j] = NIDENT;
    const int p = SFTADD(n, tok, pnt);
    if (p > 0) {
        SYM.Ptkd[r.head] = static_cast<std::int16_t>(p);
        // The name without slashes gets the same string, so the members are found from either
        // symbol.
        if (validSym(r.plain)) SYM.Ptkd[r.plain] = static_cast<std::int16_t>(p);
    }
    r.count = 0;
}

// The blank COMMON becomes the list's head; false when it has no symbol.
bool blankCommon(ListReader& r) {
    const int blank = LKUPNM("//", 2, LK_ORDINARY, LK_REFERENCE, SYM.CURBLK);
    if (!validSym(blank)) return false;
    SYM.Kd[blank] = KCOMMN;
    setSymBit(1, blank, BS1COMNM);
    r.head = blank;
    r.plain = 0;
    r.isVolatile = false;
    return true;
}

// The list head at p; the position of the first member, 0 when the
// statement ends.
int listHead(ListReader& r, int p) {
    if (tkn(p) != NIDENT || !validSym(tkp(p))) {
        MESOUT(MSG_S, 32, " ", 0);
        return 0;
    }
    const int s = tkp(p);
    r.plain = 0;
    if (SYM.Kd[s] == KCOMMN || SYM.Kd[s] == KNLMN) {
        r.head = s;
        if (r.namelist) {
            SYM.Kd[s] = KNLMN;
            r.lastLinked = s;
            const std::string name = symName(s);
            // The symbol's name includes its slashes: /GRP/ has 5 characters, and taking 3 from
            // position 1 gives GRP. Names of two characters or fewer have nothing between the
            // slashes.
            if (name.size() > 2) {
                const std::string bare = name.substr(1, name.size() - 2);
                r.plain = LKUPNM(bare, static_cast<int>(bare.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
                if (!validSym(r.plain)) r.plain = 0;
                if (r.plain > 0 && PRS.DEFPRIV && !symBit(1, r.plain, BS1PUBLIC))
                    setSymBit(1, r.plain, BS1PRIVT);
            }
        } else {
            setSymBit(1, s, BS1COMNM);
            SYM.Kd[s] = KCOMMN;
        }
        // Volatility belongs to the block here; ECOMMN passes it on to each member that follows.
        r.isVolatile = symBit(1, s, BS1VOLAT);
        return p + 1;
    }
    // The first member of a blank COMMON written without "//".
    if (!blankCommon(r)) return 0;
    setSymBit(5, s, BS5BLANKCM);
    // The same position is returned because this token is itself the first member and has still to
    // be read as one.
    return p;
}

}  // namespace

void ECOMMN(int mode) {
    Trace trace{"ECOMMN"};
    const bool namelist = mode == ECOMMN_NAMELIST;
    // Set for the lexing of this statement only, and cleared before the GIVEUP exit so that an
    // early return cannot leave it on for later statements.
    LEXC.SLASHNM = true;
    {
        ReferenceLexing refs;
        LXANLZ(namelist ? 9 : 7);
    }
    LEXC.SLASHNM = false;
    if (RUN.GIVEUP) return;
    // The last token is the end marker, which is not part of the stored expression. A statement
    // with nothing else gets expression 0.
    const int n = TKT.MT - 1;
    const int id = n >= 1 ? EXPADD(n, TKT.TKN, TKT.TKP) : 0;
    if (namelist)
        XILADD(XNMLST, id, 0, 0);
    else
        XILADD(XCOMMN, id, 2, 0);
    PRCOM();

    // Static for its work room, which is read only up to count.
    static ListReader r{false};
    r.namelist = namelist;
    r.head = r.plain = r.lastLinked = r.count = 0;
    r.isVolatile = false;
    int q = 0;
    // A "//" is lexed as the concatenation token, and here it stands for the blank COMMON.
    if (tkn(1) != NCNCAT)
        q = listHead(r, 1);
    else if (blankCommon(r))
        q = 2;
    while (q > 0) {
        // One member at q.
        if (tkn(q) != NIDENT || !validSym(tkp(q)) || headSymbol(q)) {
            MESOUT(MSG_S, 32, " ", 0);
            return;
        }
        const int m = tkp(q);
        if (!namelist && SYM.St[m] == ST_COMMON) MESOUT(MSG_S, 749, " ", m);
        if (r.isVolatile) setSymBit(1, m, BS1VOLAT);
        if (namelist) {
            namelistObject(m);
            linkMember(r, m);
        } else {
            // Must come before the storage class is overwritten below, which would hide that the
            // member was a dummy or a function result.
            if (SYM.St[m] == ST_DUMMY || (SYM.St[m] == ST_RESULT && SYM.Kd[m] != KUNITNAME)) MESOUT(MSG_S, 531, " ", m);
            SYM.St[m] = ST_COMMON;
            if (symBit(1, m, BS1DIMSN)) ADW.CMNDIM = true;
        }
        if (symBit(2, m, BS2PRMAT)) MESOUT(MSG_S, 572, " ", m);
        if (r.count < TKT_MAX) r.work[++r.count] = m;
        if (validSym(r.plain) && symBit(1, r.plain, BS1PUBLIC) && symBit(1, m, BS1PRIVT))
            MESOUT(MSG_S, 722, " ", m);
        int k = q + 1;
        if (tkn(k) == NEOL) break;
        if (tkn(k) == NLPRN) {
            if (symBit(2, m, BS2PRMAT)) MESOUT(MSG_S, 572, " ", m);
            // EARDCL returns how many tokens the bounds took, so k moves on to whatever follows
            // them.
            const int used = EARDCL(m, k);
            if (used < 1) {
                MESOUT(MSG_S, 32, " ", 0);
                return;
            }
            k += used;
            setSymBit(1, m, BS1DIMED);
            if (symBit(2, m, BS2TYPED) && SYM.Ty[m] == TDERIV && F90DTARR(m) != 0) {
                MESOUT(MSG_S, 32, " ", 0);
                return;
            }
            if (tkn(k) == NEOL) break;
        }
        if (headSymbol(k) || tkn(k) == NCNCAT) {
            // Stepping back puts the next head at k + 1 whether or not a comma came before it. In
            // /A/ X /B/ Y, k goes from 3 to 2 and the head is found at 3; in /A/ X, /B/ Y, k stays
            // on the comma at 3 and the head is at 4.
            --k;
        } else if (tkn(k) != NCOMMA) {
            MESOUT(MSG_S, 32, " ", 0);
            return;
        }
        if (tkn(k + 1) == NCNCAT || headSymbol(k + 1)) {
            // The gathered members belong to the old head, so they are stored before listHead or
            // blankCommon replaces it.
            finishList(r);
            if (tkn(k + 1) == NCNCAT) {
                q = blankCommon(r) ? k + 2 : 0;
            } else {
                q = listHead(r, k + 1);
            }
        } else if (tkn(k + 1) == NIDENT) {
            q = k + 1;
        } else {
            MESOUT(MSG_S, 32, " ", 0);
            return;
        }
    }
    finishList(r);
}

}  // namespace zolt
