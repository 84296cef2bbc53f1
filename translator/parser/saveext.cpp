/*
 * Handles the statements that give listed names a storage class or the volatile mark. Each one
 * runs the lexer over the statement text, then walks the token table by name and separator,
 * changing the symbol table as it goes. SAVE, EXTERNAL and INTRINSIC also add an XDTYPE entry
 * through XILADD, while STATIC and VOLATILE leave their result in the symbols alone. The walk
 * stops at the first bad token, and names before it keep what they were given.
 */
#include "parser/arraydecl.h"
#include "parser/parse.h"
#include "parser/saveext.h"

#include "core/cells.h"
#include "core/common.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/stmtbuf.h"
#include "core/exptab.h"
#include "core/intrtab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "source/lexctx.h"

namespace zolt {

namespace {

bool symbolOk(int s) { return s >= 2 && s <= SYM_LAST; }

// A name between slashes: a COMMON block symbol.
bool blockName(int s) { return SYM.Kd[s] == KCOMMN; }

bool unclassified(int st) { return st == 0 || st == 1 || st == 3 || st == 10; }

void lexList(int from) {
    // SLASHNM is shared lexer state and is on for this one scan, so that a name between slashes
    // can come back as a single COMMON block symbol.
    LEXC.SLASHNM = true;
    {
        ReferenceLexing refs;
        LXANLZ(from);
    }
    LEXC.SLASHNM = false;
}

// The declaration entry with the statement's tokens.
void declEntry(int code) {
    // MT counts the closing NEOL, so the stored list has MT - 1 tokens. An empty list stores no
    // expression and the entry gets id 0.
    const int n = TKT.MT - 1;
    const int id = n > 0 ? EXPADD(n, TKT.TKN, TKT.TKP) : 0;
    XILADD(XDTYPE, id, TUNTYPED, code);
    PRCOM();
}

bool anyExplicitSave() {
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s)
        if (symBit(5, s, BS5XPLSV)) return true;
    return false;
}

// Marks s saved explicitly; false after message 188.
bool saveSymbol(int s) {
    if (!unclassified(SYM.St[s])) {
        MESOUT(MSG_S, 188, " ", s);
        return false;
    }
    // Class 3 is itself among the accepted classes, so a second SAVE of a name passes the test
    // above and is reported here with 515, not 188.
    SYM.St[s] = 3;
    if (symBit(5, s, BS5XPLSV)) MESOUT(MSG_S, 515, " ", s);
    setSymBit(5, s, BS5XPLSV);
    return true;
}

void saveStatement() {
    // SAVE fills cells 1 to 4, so the list starts at cell 5, or at 7 behind "::".
    const int from = charOf(STMT.TXT[5]) == ':' && charOf(STMT.TXT[6]) == ':' ? 7 : 5;
    lexList(from);
    if (TKT.MT <= 1) {
        PRS.SAVEALL = true;
        XILADD(XDTYPE, 0, TUNTYPED, ATTR_SAVE);
        PRCOM();
        PRS.SAVENL = true;
        // A bare SAVE combined with a SAVE list is reported in either order: here the list came
        // first, and the SAVENL test below finds the bare SAVE that came first.
        if (!OPT.OLDNEWMODE && anyExplicitSave()) MESOUT(MSG_S, 680, " ", 0);
        return;
    }
    declEntry(ATTR_SAVE);
    if (PRS.SAVENL) MESOUT(MSG_S, 680, " ", 0);
    // Names stand at odd positions and separators at even ones. For A,B the table holds A, comma,
    // B, NEOL with MT 4, so k takes 1 and 3.
    for (int k = 1; k < TKT.MT; k += 2) {
        const int s = TKT.TKP[k];
        if (TKT.TKN[k] != NIDENT || !symbolOk(s)) {
            MESOUT(MSG_S, 186, " ", 0);
            return;
        }
        if (blockName(s)) {
            if (!saveSymbol(s)) return;
        } else {
            if (SYM.Kd[s] == KNLMN) MESOUT(MSG_S, 724, " ", s);
            // These names keep their storage class. The explicit mark is still set, so a repeat is
            // reported and anyExplicitSave finds the name.
            if (symBit(3, s, BS3AUTOAR) || symBit(3, s, BS3DUMAR) || SYM.St[s] == 4 || SYM.St[s] == 6) {
                MESOUT(MSG_S, 653, " ", s);
                if (symBit(5, s, BS5XPLSV)) MESOUT(MSG_S, 515, " ", s);
                setSymBit(5, s, BS5XPLSV);
            } else if (!saveSymbol(s)) {
                return;
            }
            if (SYM.Ty[s] == TDERIV && SYM.Strls[s] > 0) {
                int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
                SFTGET(SYM.Strls[s], tok, pnt, n);
                // The symbols in the list stored at Strls follow the variable into class 3.
                for (int j = 1; j <= n; ++j)
                    if (symbolOk(pnt[j])) SYM.St[pnt[j]] = 3;
            }
        }
        if (TKT.TKN[k + 1] != NCOMMA && TKT.TKN[k + 1] != NEOL) {
            MESOUT(MSG_S, 186, " ", 0);
            return;
        }
    }
}

void staticStatement() {
    {
        ReferenceLexing refs;
        LXANLZ(7);
    }
    for (int k = 1; k < TKT.MT;) {
        const int s = TKT.TKP[k];
        if (TKT.TKN[k] != NIDENT || !symbolOk(s)) {
            MESOUT(MSG_S, 32, " ", 0);
            return;
        }
        // A name already in class 7 is accepted unchanged; saveSymbol would refuse it with 188.
        if (SYM.St[s] != 7 && !saveSymbol(s)) return;
        ++k;
        if (TKT.TKN[k] == NLPRN) {
            // EARDCL returns how many tokens the bounds took, 0 when it failed, so adding the
            // result moves k to the token behind them.
            const int used = EARDCL(s, k);
            if (used == 0) {
                MESOUT(MSG_S, 32, " ", s);
                return;
            }
            setSymBit(2, s, BS2ARNPD);
            k += used;
        }
        if (TKT.TKN[k] == NDIVID) {
            for (++k; k < TKT.MT && TKT.TKN[k] != NDIVID; ++k) {
            }
            ++k;
        }
        if (TKT.TKN[k] == NEOL) break;
        if (TKT.TKN[k] != NCOMMA) {
            MESOUT(MSG_S, 32, " ", s);
            return;
        }
        ++k;
    }
}

}  // namespace

void ESAVE(int mode) {
    Trace trace{"ESAVE"};
    if (mode == 0)
        saveStatement();
    else
        staticStatement();
}

void EVOLAT() {
    Trace trace{"EVOLAT"};
    lexList(9);
    for (int k = 1; k < TKT.MT;) {
        const int s = TKT.TKP[k];
        if (TKT.TKN[k] != NIDENT || !symbolOk(s)) {
            MESOUT(MSG_S, 32, " ", 0);
            return;
        }
        if (blockName(s)) {
            setSymBit(1, s, BS1VOLAT);
            if (symBit(1, s, BS1COMNM)) {
                int first = 0, countPos = -1;
                GETCMN(s, first, countPos);
                // CMN.W[countPos] is the number of members and first the index of the first one.
                // With countPos at 0 or below the block has no member list to mark.
                for (int j = 0; countPos > 0 && j < CMN.W[countPos]; ++j)
                    if (symbolOk(CMN.W[first + j])) setSymBit(1, CMN.W[first + j], BS1VOLAT);
            }
            ++k;
        } else if (SYM.Kd[s] == KFUNC || SYM.Kd[s] == KSCA || SYM.Kd[s] == KARRAY) {
            setSymBit(1, s, BS1VOLAT);
            ++k;
            if (TKT.TKN[k] == NLPRN) {
                const int used = EARDCL(s, k);
                if (used == 0) {
                    MESOUT(MSG_S, 32, " ", 0);
                    return;
                }
                k += used;
            }
        } else {
            MESOUT(MSG_S, 32, " ", 0);
            return;
        }
        if (TKT.TKN[k] == NEOL) break;
        if (TKT.TKN[k] != NCOMMA) {
            MESOUT(MSG_S, 32, " ", 0);
            return;
        }
        ++k;
    }
}

void ESTLST(int position, int storageClass) {
    Trace trace{"ESTLST"};
    {
        ReferenceLexing refs;
        LXANLZ(position);
    }
    const bool intrinsic = storageClass == 5;
    for (int k = 1; k < TKT.MT; k += 2) {
        const int s = TKT.TKP[k];
        if (TKT.TKN[k] != NIDENT || !symbolOk(s)) break;
        if (TKT.TKN[k + 1] != NCOMMA && TKT.TKN[k + 1] != NEOL) break;
        // Kd is overwritten just below, so the fact that the name was an array moves to BS3ARRAY
        // and its Ptkd value to Commn.
        if (SYM.Kd[s] == KARRAY) {
            setSymBit(3, s, BS3ARRAY);
            SYM.Commn[s] = SYM.Ptkd[s];
            SYM.Ptkd[s] = 0;
        }
        if (intrinsic)
            SYM.Kd[s] = KFUNC;
        else
            SYM.Kd[s] = symBit(2, s, BS2TYPED) ? KFUNC : KSUB;
        // This and the next tests read the old storage class, so they must stay ahead of the
        // assignment that replaces it.
        if (SYM.St[s] == 4) setSymBit(3, s, BS3DUMAR);
        if ((intrinsic && SYM.St[s] == 6) || (!intrinsic && SYM.St[s] == 5)) MESOUT(MSG_S, 520, " ", s);
        if (intrinsic && INTRNF(s) == 0) MESOUT(MSG_S, 698, " ", s);
        if (SYM.St[s] == storageClass) MESOUT(MSG_S, 515, " ", s);
        SYM.St[s] = static_cast<std::int16_t>(storageClass);
    }
    declEntry(intrinsic ? ATTR_INTRINSIC : ATTR_EXTERNAL);
}

}  // namespace zolt
