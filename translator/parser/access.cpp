/*
 * Carries out PUBLIC, PRIVATE and SEQUENCE statements. F90ACCES takes the kind from SATTR; without
 * a list it sets the default for the module or the derived type being defined and writes an XDTYPE
 * entry. With a list it hands each item to accessId, which sets the symbol's access bits through
 * markPublic and the matching interface entry through interfaceEntry. The position k passes
 * between them by reference, and -1 in it means that the error was already reported.
 */
#include "parser/attrspec.h"
#include "parser/access.h"

#include <cctype>
#include <string>
#include <string_view>

#include "core/cells.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "parser/declmarks.h"
#include "core/iftab.h"
#include "parser/interface.h"
#include "core/scope.h"
#include "parser/stmtchars.h"

namespace zolt {

namespace {

bool unitIsModule() {
    const int u = PSCOPE.CURUNIT;
    return u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE;
}

// Sets one bit and clears the other, so a symbol never leaves here both public and private; the
// repeat checks in accessId read these bits.
void markPublic(int s, bool isPublic) {
    if (isPublic) {
        clearSymBit(1, s, BS1PRIVT);
        setSymBit(1, s, BS1PUBLIC);
    } else {
        setSymBit(1, s, BS1PRIVT);
        clearSymBit(1, s, BS1PUBLIC);
    }
}

// The interface entry of the access-id made public or private; false when
// the table overflowed (the statement ends).
bool interfaceEntry(int type, int ptr, bool isPublic) {
    int e = F90XTFND(type, ptr);
    // Only an intrinsic operator or assignment gets a new entry; for other types a missing entry
    // is left missing. Once the count is IFTAB_OVERFLOWED no entry is added and the message is not
    // repeated.
    if (e == 0 && type == IF_OPERATOR && IFTAB.count != IFTAB_OVERFLOWED) {
        if (IFTAB.count >= IFTAB_MAX) {
            MESOUT(MSG_F, 579, " ", 0);
            IFTAB.count = IFTAB_OVERFLOWED;
            return false;
        }
        e = ++IFTAB.count;
        IFTAB.Type[e] = type;
        IFTAB.Ptr[e] = ptr;
        IFTAB.Lst[e] = 0;
        IFTAB.Private[e] = 0;
    }
    // Private holds the unit that hides the entry, or 0 for public.
    if (e > 0) IFTAB.Private[e] = isPublic ? 0 : PSCOPE.CURUNIT;
    return true;
}

void syntaxError() { MESOUT(MSG_S, 32, " ", 0); }

// One access-id at k; k ends after it. False on an error.
bool accessId(int& k, bool isPublic) {
    if (!std::isalpha(static_cast<unsigned char>(stmtChar(k)))) return false;
    // Keywords are compared in upper case and blanks are not skipped, so the statement text must
    // arrive in that form.
    std::string name;
    while (std::isalnum(static_cast<unsigned char>(stmtChar(k))) || stmtChar(k) == '_') name.push_back(stmtChar(k++));
    if (name == "OPERATOR") {
        if (stmtChar(k) != '(') return false;
        int depth = 0, end = 0;
        for (int j = k; stmtChar(j) != '\0'; ++j) {
            if (stmtChar(j) == '(') ++depth;
            if (stmtChar(j) == ')' && --depth == 0) {
                end = j;
                break;
            }
        }
        if (end == 0) return false;
        std::string op;
        for (int j = k + 1; j < end; ++j) op.push_back(stmtChar(j));
        k = end + 1;
        const int t = operatorCode(op);
        if (t == 0) return false;
        // A negative code is a user operator's symbol, negated: -57 marks symbol 57 and looks up
        // IF_USEROP with 57. A positive code goes to IF_OPERATOR as it is.
        if (t < 0) markPublic(-t, isPublic);
        // interfaceEntry fails only after giving its own message; k = -1 keeps F90ACCES from
        // adding a syntax error.
        return interfaceEntry(t > 0 ? IF_OPERATOR : IF_USEROP, t > 0 ? t : -t, isPublic) || (k = -1, false);
    }
    if (name == "ASSIGNMENT") {
        if (stmtChar(k) != '(' || stmtChar(k + 1) != '=' || stmtChar(k + 2) != ')') return false;
        k += 3;
        return interfaceEntry(IF_OPERATOR, NEQUAL, isPublic) || (k = -1, false);
    }
    // A name declared before keeps its symbol.
    const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_REFERENCE, SYM.CURBLK);
    if (s < 1) return false;
    const int kd = SYM.Kd[s];
    if (kd == KCOMMN || kd == KMODULE || kd == KBLOCKDATA || kd == KUNITNAME) MESOUT(MSG_S, 675, " ", s);
    const bool fromModule = symBit(1, s, BS1MODSY);
    // Must run before markPublic, which changes the bits tested. Symbols with BS1MODSY may repeat
    // their access without a message.
    if (!isPublic && symBit(1, s, BS1PRIVT) && !fromModule) MESOUT(MSG_S, 515, " ", s);
    if (isPublic && symBit(1, s, BS1PUBLIC) && !fromModule) MESOUT(MSG_S, 515, " ", s);
    markPublic(s, isPublic);
    // Making a derived type public also makes the symbols in its component list public; PRIVATE
    // leaves them as they are.
    if (isPublic && SYM.Ty[s] == TDERIV && SYM.Dlen[s] > 0) {
        int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
        SFTGET(SYM.Dlen[s], tok, pnt, n);
        for (int j = 1; j <= n; ++j)
            if (pnt[j] >= 2 && pnt[j] <= SYM_LAST) markPublic(pnt[j], true);
    }
    return interfaceEntry(IF_GENERIC, s, isPublic) || (k = -1, false);
}

}  // namespace

void F90ACCES(int position) {
    Trace trace{"F90ACCES"};
    // Neither flag set means SEQUENCE.
    const int code = SATTR.PRIVATE ? ACC_PRIVATE : SATTR.PUBLIC ? ACC_PUBLIC : ACC_SEQUENCE;
    if (stmtChar(position) == '\0') {
        if (code == ACC_PRIVATE) {
            // Inside a type definition PRIVATE concerns the components only, so the module's
            // default stays untouched.
            if (PRS.DTNEST > 0) {
                PRS.PRIVCOMP = true;
            } else if (unitIsModule()) {
                PRS.DEFPRIV = true;
                // A module takes one statement without a list; a second one, of either kind, gets
                // message 673.
                if (!PRS.PRIVNL && !PRS.PUBNL) {
                    PRS.PRIVNL = true;
                    if (symBit(1, PSCOPE.CURUNIT, BS1PRIVT)) MESOUT(MSG_S, 515, " ", PSCOPE.CURUNIT);
                    setSymBit(1, PSCOPE.CURUNIT, BS1PRIVT);
                } else {
                    MESOUT(MSG_S, 673, " ", 0);
                }
            }
        } else if (code == ACC_SEQUENCE) {
            if (PRS.DTNEST > 0 && SYM.STRDEF > 0) setSymBit(4, SYM.STRDEF, BS4SQUEN);
        } else if (unitIsModule()) {
            if (PRS.PRIVNL || PRS.PUBNL) MESOUT(MSG_S, 673, " ", 0);
            PRS.PUBNL = true;
        }
        XILADD(XDTYPE, 0, TUNTYPED, code);
        return;
    }
    const bool isPublic = code == ACC_PUBLIC;
    // Items are applied as they are read, so those before an error keep their new access. A
    // trailing comma fails in accessId, which finds no letter.
    for (int k = position;;) {
        if (!accessId(k, isPublic)) {
            if (k >= 0) syntaxError();
            return;
        }
        if (stmtChar(k) == '\0') break;
        if (stmtChar(k) != ',') {
            syntaxError();
            return;
        }
        ++k;
    }
    // Reached only when the whole list was accepted; the error returns above skip both branches.
    if (!OPT.NEWOLDMODE) {
        ADDDCL();
    } else {
        XILADD(XNOOP, 0, 0, 0);
        SRC.COMBEF = 0;
    }
}

}  // namespace zolt
