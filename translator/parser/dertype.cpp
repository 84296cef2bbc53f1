/*
 * Reads TYPE statements and completes derived types. F90DERTY passes TYPE( to specifier, which
 * leaves the type in DTW.STRTYP, and any other form to definition, which opens a type in
 * SYM.STRDEF and empties the member list. The component declarations then fill that list, and
 * PRENDSTR turns it into the type's Dlen and Strls lists and completes objects that named the type
 * too early. F90IMPDT does the like for implicitly typed symbols, and F90CHKDT compares types
 * through the same lists.
 */
#include "parser/dertype.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/attrspec.h"
#include "parser/dclpsr.h"
#include "parser/entitylist.h"
#include "parser/f90struc.h"
#include "source/lexctx.h"
#include "parser/parse.h"
#include "parser/records.h"
#include "core/scope.h"
#include "parser/stmtchars.h"

namespace zolt {

namespace {

constexpr int ST_DUMMY = 4, ST_RESULT = 7;
constexpr int NAME_LIMIT = 31;  // without the extended-names option
constexpr int LEAF_MAX = 2500;  // entries of the leaf-list work list

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool upperLetter(char c) { return c >= 'A' && c <= 'Z'; }

int lookup(const std::string& name, int action) {
    return LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, action, SYM.CURBLK);
}

void longName(const std::string& name, int sym) {
    if (!OPT.VENDOREXT && static_cast<int>(name.size()) > NAME_LIMIT) MESOUT(MSG_S, 5, " ", sym);
}

// Lists are 1-based here, so syms[0] is not read. n may be at most LEAF_MAX, the size of the
// buffers; an empty list is not stored and gives 0, the value that also means "no list yet".
int storeList(const int* syms, int n) {
    static int tok[LEAF_MAX + 1], pnt[LEAF_MAX + 1];
    for (int j = 1; j <= n; ++j) {
        tok[j] = 1;
        pnt[j] = syms[j];
    }
    return n >= 1 ? SFTADD(n, tok, pnt) : 0;
}

// For TYPE(NODE) the name starts at position + 5 and length becomes 4 + 6 = 10, counting the
// keyword and both parentheses. Each early return leaves status at the -1 set by F90DERTY.
void specifier(int position, int& length, int& status) {
    int k = position + 5;
    std::string name;
    while (nameChar(stmtChar(k))) name.push_back(stmtChar(k++));
    if (stmtChar(k) != ')') return;
    if (name.empty() || !upperLetter(name[0])) {
        MESOUT(MSG_S, 441, " ", 0);
        return;
    }
    const int t = lookup(name, LK_REFERENCE);
    if (!validSym(t)) {
        MESOUT(MSG_S, 441, name, 0);
        return;
    }
    longName(name, t);
    // A name already typed as something else is refused, but an untyped one passes, because its
    // definition may still follow.
    if (symBit(2, t, BS2TYPED) && SYM.Ty[t] != TDERIV) {
        MESOUT(MSG_S, 441, " ", t);
        return;
    }
    const int open = SYM.STRDEF;
    // Inside an open definition the named type is also checked against the enclosing one. These
    // messages do not reject the specifier.
    if (validSym(open)) {
        if (symBit(4, open, BS4SQUEN) && !symBit(4, t, BS4SQUEN)) MESOUT(MSG_S, 659, " ", t);
        if (!PRS.PRIVCOMP && symBit(1, t, BS1PRIVT) && !symBit(1, open, BS1PRIVT)) MESOUT(MSG_S, 660, " ", t);
    }
    // Objects declared before the type is complete get its lists at END TYPE.
    if (t != open && (SYM.Ty[t] != TDERIV || SYM.Dlen[t] < 1)) setSymBit(5, t, BS5FORWD);
    // ESPLST reads this word for each entity of the list and clears it when the list is done.
    DTW.STRTYP = t;
    length = static_cast<int>(name.size()) + 6;
    status = 0;
}

bool intrinsicTypeName(std::string_view name) {
    for (std::string_view n : {"LOGICAL", "CHARACTER", "COMPLEX", "INTEGER", "REAL"})
        if (name == n) return true;
    return false;
}

// Declaration marks are placed in this scope.
bool marksRecorded() { return !PRS.TOPDOWN && !PSCOPE.CONTAINSPART && !PSCOPE.INTFBODY; }

// Opens a new definition. When another is still open the statement is read on for further errors,
// but failed keeps the new type from replacing the open one in STRDEF.
void definition(int position, int& length, int& status) {
    DTW.STMSTART = xilCount();
    bool failed = false;
    if (SYM.STRDEF > 0) {
        MESOUT(MSG_S, 473, " ", SYM.STRDEF);
        failed = true;
    }
    int k = position + 4;
    bool pub = false, priv = false;
    if (stmtChar(k) == ',') {
        const int open = SYM.STRDEF;
        const bool privcomp = PRS.PRIVCOMP;
        // STRDEF is 1 only while ATTRBT runs. It and PRIVCOMP are put back at once, so reading the
        // attributes does not change which definition is open.
        SYM.STRDEF = 1;
        clearStatementAttributes();
        int p = k + 1;
        ATTRBT(p);
        SYM.STRDEF = open;
        PRS.PRIVCOMP = privcomp;
        // PUBLIC and PRIVATE are left out of this test because they are the attributes a type
        // definition accepts.
        if (SATTR.SAVE || SATTR.PARAMETER || SATTR.ALLOCATABLE || SATTR.EXTERNAL || SATTR.INTENT != 0 ||
            SATTR.INTRINSIC || SATTR.OPTIONAL || SATTR.POINTER || SATTR.TARGET) {
            MESOUT(MSG_S, 442, " ", 0);
            return;
        }
        // Both words must be copied before the clearing below, which would otherwise lose them.
        pub = SATTR.PUBLIC;
        priv = SATTR.PRIVATE;
        clearStatementAttributes();
        k = stmtChar(p) == ':' ? p + 1 : p;
    } else if (stmtChar(k) == ':' && stmtChar(k + 1) == ':') {
        k += 2;
    }
    std::string name;
    // The rest of the statement has to be the name alone, so any other character rejects it.
    for (; stmtChar(k) != '\0'; ++k) {
        if (!nameChar(stmtChar(k))) {
            MESOUT(MSG_S, 443, " ", 0);
            return;
        }
        name.push_back(stmtChar(k));
    }
    // Leaves without a message and before any symbol is entered; status stays -1, so the caller
    // sees the statement as not taken.
    if (PRS.DCLMRKE == 0 && !PRS.DEFERMRK && marksRecorded()) return;
    if (intrinsicTypeName(name)) {
        MESOUT(MSG_S, 661, " ", 0);
        return;
    }
    if (name.empty()) {
        MESOUT(MSG_S, 443, " ", 0);
        return;
    }
    // Looked up without declaring first, so that an existing typed name or dummy argument in this
    // block is reported. A name known just from an earlier TYPE(name) passes, since specifier does
    // not set BS2TYPED.
    const int known = lookup(name, LK_FIND);
    if (validSym(known) && SYINBL(known, SYM.CURBLK) && (symBit(2, known, BS2TYPED) || SYM.St[known] == ST_DUMMY)) {
        MESOUT(MSG_S, 443, " ", known);
        return;
    }
    const int t = lookup(name, LK_DECLARE);
    if (!validSym(t)) return;
    longName(name, t);
    if (failed || (!OPT.VENDOREXT && static_cast<int>(name.size()) > NAME_LIMIT)) return;
    SYM.Ty[t] = TDERIV;
    SYM.Kd[t] = KSTRUC;
    setSymBit(1, t, BS1NOSPC);
    setSymBit(2, t, BS2TYPED);
    // From here the definition is open: ESPLST sees DTNEST above 0 and records its entities as
    // components.
    SYM.STRDEF = t;
    PRS.DTNEST = 1;
    // An access word on the statement outranks the default, and a BS1PUBLIC mark the symbol
    // already has keeps it from becoming private.
    if (!pub && (priv || PRS.DEFPRIV) && !symBit(1, t, BS1PUBLIC)) setSymBit(1, t, BS1PRIVT);
    if (pub && !priv && !symBit(1, t, BS1PUBLIC)) setSymBit(1, t, BS1PUBLIC);
    status = 0;
    length = k - position;
    XILADD(XBDERT, t, 0, 0);
    PRCOM();
    // Without this the components of the previous type would be counted into the new one.
    resetMemberList();
}

// The entries of an SFTB list of symbols into out[from..]; the new count.
int appendList(int list, int* out, int n) {
    // A list number out of range adds nothing; -1 tells the caller that the work list is full.
    static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
    int m = 0;
    if (list >= 1 && list <= SFTB_MAX) SFTGET(list, tok, pnt, m);
    for (int j = 1; j <= m; ++j) {
        if (n >= LEAF_MAX) return -1;
        out[++n] = pnt[j];
    }
    return n;
}

// A pointer component stays a single leaf. That also ends the expansion for a type that points to
// itself.
bool expandsToLeaves(int c) {
    if (!validSym(c)) return false;
    return SYM.Ty[c] == TDERIV && !symBit(2, c, BS2PNTRD) && SYM.Strls[c] >= 1;
}

// The type's leaf component list: each component of a derived type (not a
// pointer) gives way to its own leaf list, which is complete already.
void leafList(int t) {
    static int work[LEAF_MAX + 1];
    // With nothing to expand, the leaf list is the component list, so its number is shared.
    // Dlen[t] must therefore be stored before this is called.
    if (std::none_of(MEMB.SYMB + 1, MEMB.SYMB + MEMB.count + 1, expandsToLeaves)) {
        SYM.Strls[t] = SYM.Dlen[t];
        return;
    }
    // Components A, B, C where B has the leaves X and Y give A, X, Y, C. A full work list turns n
    // into -1, which ends the loop, and no leaf list is stored.
    int n = 0;
    for (int i = 1; i <= MEMB.count && n >= 0; ++i) {
        const int c = MEMB.SYMB[i];
        if (validSym(c) && expandsToLeaves(c))
            n = appendList(SYM.Strls[c], work, n);
        else if (n < LEAF_MAX)
            work[++n] = c;
        else
            n = -1;
    }
    if (n < 0) {
        MESOUT(MSG_F, 11, "PRENDSTR", -1);
        return;
    }
    SYM.Strls[t] = static_cast<std::int16_t>(storeList(work, n));
}

}  // namespace

DerivedTypeWords DTW;

void resetDerivedTypeWords() {
    DTW = DerivedTypeWords{};
    SYM.STRDEF = 0;  // a definition left open ends with its unit
}

void F90DERTY(int position, int& length, int& status) {
    Trace trace{"F90DERTY"};
    length = 0;
    status = -1;
    if (stmtChar(position + 4) == '(')
        specifier(position, length, status);
    else
        definition(position, length, status);
}

// Closes the definition in a fixed order: check the name, settle privacy, store the component
// list, complete pointers to the type itself, build the leaves, then complete the waiting objects.
void PRENDSTR() {
    Trace trace{"PRENDSTR"};
    const int t = SYM.STRDEF;
    if (!validSym(t)) return;
    // ENDTYPE fills the first seven characters, so anything from the eighth on is the optional
    // name.
    if (stmtChar(8) != '\0') {
        SYM.STRDEF = 0;
        {
            ReferenceLexing refs;
            RUN.GIVEUP = false;
            LXANLZ(8);
        }
        // Restored before the name is judged, because the steps below still need the open type.
        SYM.STRDEF = t;
        if (TKT.MT != 2 || TKT.TKN[1] != NIDENT) return;
        if (TKT.TKP[1] != t) {
            MESOUT(MSG_S, 444, " ", TKT.TKP[1]);
            return;
        }
    }
    // Under DEFPRIV, accessibility marked the components private like other entities. In a type
    // that is not private the mark comes off again, also from the leaves of a component whose own
    // type is not private.
    if (PRS.DEFPRIV && !symBit(1, t, BS1PRIVT)) {
        for (int i = 1; i <= MEMB.count; ++i) {
            const int c = MEMB.SYMB[i];
            if (!validSym(c)) continue;
            clearSymBit(1, c, BS1PRIVT);
            const int ct = SYM.Strcu[c];
            if (SYM.Ty[c] != TDERIV || !validSym(ct) || symBit(1, ct, BS1PRIVT) || SYM.Strls[c] < 1) continue;
            static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
            int n = 0;
            SFTGET(SYM.Strls[c], tok, pnt, n);
            for (int j = 1; j <= n; ++j)
                if (validSym(pnt[j])) clearSymBit(1, pnt[j], BS1PRIVT);
        }
    }
    // Stored before the pointer step and leafList, as both read Dlen[t].
    SYM.Dlen[t] = static_cast<std::int16_t>(storeList(MEMB.SYMB, MEMB.count));
    XILADD(XEDERT, t, 0, 0);
    PRCOM();
    // Equal name pointers mean equal names. The break limits each component to one message, so
    // three equal names give two.
    for (int i = 1; i <= MEMB.count; ++i)
        for (int j = i + 1; j <= MEMB.count; ++j)
            if (SYM.Npnt[MEMB.SYMB[i]] == SYM.Npnt[MEMB.SYMB[j]]) {
                MESOUT(MSG_S, 549, " ", MEMB.SYMB[i]);
                break;
            }
    // A component without a list has a type that is still incomplete. That is an error unless it
    // is a pointer; a pointer to another unfinished type is left for that type's END TYPE.
    for (int i = 1; i <= MEMB.count; ++i) {
        const int c = MEMB.SYMB[i];
        if (!validSym(c) || SYM.Ty[c] != TDERIV || SYM.Dlen[c] != 0) continue;
        if (!symBit(2, c, BS2PNTRD)) {
            MESOUT(MSG_S, 441, " ", c);
        } else if (SYM.Strcu[c] == t) {
            // A pointer to the type being defined.
            SYM.Dlen[c] = SYM.Dlen[t];
            SYM.Strls[c] = SYM.Dlen[t];
            F90DERCT(t, c);
        }
    }
    leafList(t);
    // The whole symbol table is searched only when specifier noted a use before completion. Such
    // objects are recognised by Strcu, which derivedEntity set for them.
    if (symBit(5, t, BS5FORWD)) {
        clearSymBit(5, t, BS5FORWD);
        for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s) {
            if (SYM.Ty[s] != TDERIV || SYM.Strcu[s] != t || s == t) continue;
            SYM.Dlen[s] = SYM.Dlen[t];
            F90DERCT(t, s);
        }
    }
    SYM.STRDEF = 0;
    PRS.DTNEST = 0;
}

void F90IMPDT(int first, int last) {
    Trace trace{"F90IMPDT"};
    // Symbols with a component list or an explicit type are passed over, so completed ones are not
    // expanded twice.
    for (int s = std::max(first, 2); s <= last && s <= SYM_LAST; ++s) {
        const int t = SYM.Strcu[s];
        if (!validSym(t) || SYM.Kd[t] != KSTRUC || SYM.Dlen[s] != 0 || symBit(2, s, BS2TYPED) || SYM.Ty[s] != TDERIV)
            continue;
        SYM.Dlen[s] = SYM.Dlen[t];
        // A function gets the list number but no component symbols of its own.
        if (SYM.Kd[s] != KFUNC) F90DERCT(t, s);
        if (SYM.Kd[s] == KSCA && SYM.St[s] != ST_RESULT && SYM.Strls[s] >= 1) {
            static int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1];
            int n = 0;
            SFTGET(SYM.Strls[s], tok, pnt, n);
            for (int j = 1; j <= n; ++j)
                if (validSym(pnt[j]) && SYM.Ty[pnt[j]] < TDERIV + 1) setSymBit(2, pnt[j], BS2NDDCL);
        }
        // A negative Intvl is handed on with its sign turned: -12 is passed as 12.
        if (SYM.Kd[s] == KCPARM && SYM.Intvl[s] < 0) F90SPARM(s, -SYM.Intvl[s]);
    }
}

// Types match when they share a list, or when their names agree and their components have the same
// names in the same order. Component types are not compared.
bool F90CHKDT(int a, int b) {
    if (a < 1 || b < 1 || !validSym(a) || !validSym(b) || SYM.Dlen[a] == 0 || SYM.Dlen[b] == 0) return false;
    // Objects copy the list number of their type, so this settles the common case without reading
    // the lists.
    if (SYM.Dlen[a] == SYM.Dlen[b]) return true;
    // Objects are replaced by their types, since the names to compare are those of the types.
    if (SYM.Kd[a] != KSTRUC) a = SYM.Strcu[a];
    if (SYM.Kd[b] != KSTRUC) b = SYM.Strcu[b];
    if (!validSym(a) || !validSym(b)) return false;
    if (symName(a) != symName(b)) {
        // A BS1NOTHR symbol may also match through the name of the symbol in its Ptkd, tried from
        // both sides.
        const bool alias = (symBit(1, a, BS1NOTHR) && validSym(SYM.Ptkd[a]) && symName(SYM.Ptkd[a]) == symName(b)) ||
                           (symBit(1, b, BS1NOTHR) && validSym(SYM.Ptkd[b]) && symName(SYM.Ptkd[b]) == symName(a));
        if (!alias) return false;
    }
    static int ta[SFTB_MAX + 1], pa[SFTB_MAX + 1], tb[SFTB_MAX + 1], pb[SFTB_MAX + 1];
    int na = 0, nb = 0;
    SFTGET(SYM.Dlen[a], ta, pa, na);
    SFTGET(SYM.Dlen[b], tb, pb, nb);
    if (na != nb) return false;
    for (int j = 1; j <= na; ++j)
        if (!validSym(pa[j]) || !validSym(pb[j]) || symName(pa[j]) != symName(pb[j])) return false;
    return true;
}

}  // namespace zolt
