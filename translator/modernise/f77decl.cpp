/*
 * Rebuilds the declarations of one unit as Fortran 77 text. DCRGEN drives the work: classify sets
 * a flag for each group of symbols it meets, and a flagged section writes its banner and then its
 * body. Entity lists are gathered in DCLBUF between startStatementText and flushBuffer, while
 * single statements go out through the TDY calls. BS1DCLRD is the shared mark of a named constant
 * already written; the PARAMETER passes both set and test it, so that a value goes out only after
 * the constants it refers to. When a PARAMETER writer fails, its status is kept and the sections
 * after it are skipped.
 */
#include "modernise/f77decl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/common.h"
#include "core/listing.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/options.h"
#include "source/outfiles.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "modernise/declpart.h"
#include "modernise/entitydecl.h"
#include "modernise/implicit.h"
#include "modernise/commonblocks.h"
#include "modernise/paraminc.h"
#include "modernise/reparse.h"
#include "modernise/tmpdecl.h"
#include "parser/dclpsr.h"
#include "writer/declbuf.h"
#include "writer/names.h"
#include "writer/paramdecl.h"
#include "writer/structdecl.h"
#include "writer/tdybuf.h"

namespace zolt {

namespace {

constexpr int DCL_START = 7;       // the keyword's column
// Tested after an entity has been added, so the text can run past this column by the length of one
// entity.
constexpr int DCL_FLUSH = 1250;    // a COMMON or type statement is flushed past this
constexpr int BOX_DASHES = 47;

bool b1(int s, int b) { return symBit(1, s, b); }
bool b2(int s, int b) { return symBit(2, s, b); }
bool b3(int s, int b) { return symBit(3, s, b); }
bool validSym(int s) { return s >= 2 && s <= SYM.SYMCNT; }

char commentChar() { return OPT.FREEOUT ? '!' : 'C'; }

bool lowerKeywords() { return TDYBUF.KWCASE == 2 || OPT.KEEPCASE; }

std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A line written straight to the output (and with listed, to the listing).
void rawLine(const std::string& text, bool listed) {
    if (OPT.WRITEOUT) putOutputLine(text);
    if (listed && OPT.LISTING) {
        pageLines(1);
        // The listing line takes a blank and the first character ahead of the text, so that C---
        // is listed as CC--- after the blank.
        LSTUNIT.line(" " + text.substr(0, 1) + text);
    }
}

// The declaration keyword of type t: the type names of the type keyword
// table, so that no storage size changes; HOLLERITH and BOOLEAN are
// declared by the storage they take.
std::string declarationKeyword(int t) {
    if (t == THLRTH) t = TINT;
    if (t == TBOOL) t = TLOGIC;
    std::string k = typeKeyword(t);
    return lowerKeywords() ? lowered(k) : k;
}

// Drops the trailing ", " and writes the buffer when it holds more than
// the prefix.
void flushBuffer(int start) {
    DeclBuf& d = DCLBUF;
    // An empty list leaves the count at start, so a type without symbols writes no statement.
    if (d.DCLCNT <= start) return;
    // DCLCNT stands on the next free column; the step of 3 drops the comma and the blank and
    // leaves it on the last column used. With INTEGER the list starts at 7 + 7 + 1 = 15, an entity
    // A and its separator move the count to 18, and 18 - 3 = 15 is the column of A.
    d.DCLCNT = std::max(1, d.DCLCNT - 3);
    if (OPT.WRITEOUT) DCRLIN();
}

// Cells 1..6 blank and the keyword and a blank from column 7; returns the
// start column of the entity list.
int startStatementText(const std::string& keyword) {
    dclPut(1, std::string(DCL_START - 1, ' '));
    dclPut(DCL_START, keyword + " ");
    DCLBUF.DCLCNT = DCL_START + static_cast<int>(keyword.size()) + 1;
    return DCLBUF.DCLCNT;
}

// The identifiers of a stored value that are neither intrinsic nor
// declared yet.
bool valueReady(int value) {
    // Only a negative value word refers to a stored token string, at entry -value; the others
    // depend on no other constant and are ready at once.
    if (value >= 0) return true;
    int tok[SFTB_MAX + 2], pnt[SFTB_MAX + 2];
    int n = 0;
    SFTGET(-value, tok, pnt, n);
    for (int k = 1; k <= n; ++k) {
        if (tok[k] != NIDENT) continue;
        const int s = pnt[k];
        if (s < 1 || s > SYM_LAST) continue;
        if (!b1(s, BS1INTRN) && !b1(s, BS1DCLRD)) return false;
    }
    return true;
}

bool isParameter(int s) { return SYM.Kd[s] == KCPARM || b2(s, BS2PRMAT); }

bool complexType(int t) { return t == TEXTCX || t == TCMPLX || t == TDBLCX; }

// The local PARAMETER passes of one series; false on a failing writer.
bool parameterPasses(bool characterSeries, int& status) {
    bool holdComplex = !characterSeries;
    // Repeats until a pass writes nothing. If B = A + 1 stands before A in the symbol table, the
    // first pass writes A and the second B. A written constant gets BS1DCLRD, which keeps it out
    // of later passes, so the loop comes to an end.
    for (;;) {
        bool wrote = false, waiting = false;
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            if (!isParameter(s) || b1(s, BS1CMPRM) || b1(s, BS1DCLRD)) continue;
            const bool character = SYM.Ty[s] == TCHAR || SYM.Ty[s] == TNCHAR;
            if (character != characterSeries) continue;
            if (!characterSeries && b1(s, BS1MODSY) && !b2(s, BS2DERID)) continue;
            if (!valueReady(SYM.Ptkd[s] < 0 ? SYM.Ptkd[s] : 0)) continue;
            if (holdComplex && complexType(SYM.Ty[s])) {
                waiting = true;
                continue;
            }
            REGPRM(s, 0, status);
            if (status != 0) return false;
            setSymBit(1, s, BS1DCLRD);
            wrote = true;
        }
        if (wrote) continue;
        // Complex constants are held back until a pass writes none of the others; then the hold is
        // lifted for the rest of the series.
        if (holdComplex && waiting) {
            holdComplex = false;
            continue;
        }
        return true;
    }
}

// The SAVE statement: the keyword alone, or with the saved names.
void saveStatement(bool everything) {
    std::string text = keywordCase("SAVE");
    if (!everything) {
        bool first = true;
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            // A COMMON block with this storage code gets its SAVE in blockDeclarations. Without
            // SAVEALL the section runs only after classify has met a variable of code 3, so at
            // least one name follows; a SAVE without names would save everything.
            if (SYM.St[s] != 3 || SYM.Kd[s] == KCOMMN) continue;
            text += (first ? " " : ", ") + symName(s);
            first = false;
        }
    }
    tdyFormed(text);
    TDYPUT(0, 0, 0, 0);
}

// One flag for each section that depends on the symbols, so that a group without members gets no
// banner.
struct Flags {
    bool globalParams = false, derived = false, dummies = false, commons = false, localParams = false,
         locals = false, saved = false, externals = false, stmtFunctions = false;
};

// The tests form one chain and the first match wins: a dummy argument is not counted again as a
// COMMON member or a constant, whatever its kind says.
Flags classify() {
    Flags f;
    f.saved = PRS.SAVEALL;
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (b1(s, BS1NOTHR)) continue;
        // With CHKSYM set, a symbol above it counts only if it carries BS2NDDCL.
        if (SYM.CHKSYM > 0 && s > SYM.CHKSYM && !b2(s, BS2NDDCL)) continue;
        const int kd = SYM.Kd[s], st = SYM.St[s];
        if (st == 4 || b3(s, BS3DUMAR)) f.dummies = true;
        else if (st == 2) f.commons = true;
        else if (isParameter(s)) (b1(s, BS1CMPRM) ? f.globalParams : f.localParams) = true;
        else if (kd == KCII || kd == KSCA || kd == KARRAY) {
            if (st == 3) f.saved = true;
            else if (!b2(s, BS2PNTRD) && st != 0) f.locals = true;
        } else if (kd == KUNITNAME && !b1(s, BS1SBNTR)) f.locals = true;
        else if (kd == KSTMFN || b2(s, BS2BADSF)) f.stmtFunctions = true;
        else if (st == 6 || (kd == KFUNC && !b1(s, BS1INTRN) && st != 5)) {
            if (SYM.Equv[s] == 0) f.externals = true;
        } else if (kd == KSTRUC && !b1(s, BS1MODSY)) f.derived = true;
    }
    return f;
}

}  // namespace

void dcrBanner(const std::string& title) {
    const bool listed = !PRS.KINDSPEC && OPT.LISTCOPIED;
    const std::string dashes = std::string(1, commentChar()) + std::string(BOX_DASHES, '-');
    rawLine(dashes, listed);
    rawLine(std::string(1, commentChar()) + title, listed);
    rawLine(dashes, listed);
}

// Runs through the type codes, has TMPDIN fill the buffer for the selected group and writes the
// statement if anything was added. CHARACTER constants have the selector -3 and other constants 3;
// the sign only picks the types here, since TMPDIN gets 3 for both.
void DCRTYP(int selector, int& status) {
    Trace trace{"DCRTYP"};
    status = 0;
    for (int t = 1; t <= TDERIV; ++t) {
        if (selector == DCR_CHARPARAM && t != TCHAR) continue;
        if (selector == DCR_PARAM && t == TCHAR) continue;
        if (t == TNCHAR || t == TDERIV) continue;
        const int start = startStatementText(declarationKeyword(t));
        TMPDIN(t, start, std::abs(selector));
        flushBuffer(start);
        DCLBUF.DCLCNT = 1;
    }
}

namespace {

// The block of COMMON table run k in Fortran 77 form: its name as a
// comment line, the COMMON statement, SAVE, one type statement per type.
void blockDeclarations(int k) {
    // A run of the table holds the block symbol, the member count n and then the members, which
    // sit at k + 2 to k + n + 1.
    const int block = CMN.W[k];
    const int n = CMN.W[k + 1];
    const std::string name = symName(block);
    rawLine(std::string(1, commentChar()) + "..." + name, OPT.LISTCOPIED);
    const bool lower = lowerKeywords();
    const std::string common = lower ? "common" : "COMMON";
    int start = startStatementText(common + " " + name);
    for (int i = 0; i < n; ++i) {
        const int m = CMN.W[k + 2 + i];
        if (!validSym(m)) continue;
        DCRENT(m, 2);
        // A long list is closed and continued in a new COMMON statement for the same block.
        // Fortran joins such lists in the order they appear, so members must be written in table
        // order to keep the storage layout.
        if (DCLBUF.DCLCNT > DCL_FLUSH) {
            flushBuffer(start);
            start = startStatementText(common + " " + name);
        }
    }
    flushBuffer(start);
    DCLBUF.DCLCNT = 1;
    if (SYM.St[block] == 3) {
        tdyFormed(keywordCase("SAVE ") + name);
        TDYPUT(0, 0, 0, 0);
    }
    // Each type code rescans the whole member list, which groups the members by type without
    // changing the table.
    for (int t = 1; t <= TDBLCX; ++t) {
        start = startStatementText(declarationKeyword(t));
        for (int i = 0; i < n; ++i) {
            const int m = CMN.W[k + 2 + i];
            if (!validSym(m) || SYM.Ty[m] != t || b2(m, BS2PNTRD)) continue;
            DCRENT(m, 1);
            setSymBit(1, m, BS1LDECL);
            if (DCLBUF.DCLCNT > DCL_FLUSH) {
                flushBuffer(start);
                start = startStatementText(declarationKeyword(t));
            }
        }
        flushBuffer(start);
        DCLBUF.DCLCNT = 1;
    }
}

// The scratch symbol that a PARAMETER include file declared stands for
// the unit's constant s: its name, type and value.
bool sameParameterFile(int s) {
    // SYM_LAST has to be the lowest scratch symbol; otherwise the file declared something other
    // than this single constant and can't be reused for it.
    if (lowestTopDown() != SYM_LAST) return false;
    const int f = SYM_LAST;
    return symName(f) == symName(s) && isParameter(f) && SYM.Ty[f] == SYM.Ty[s] &&
           sameValueWord(SYM.Ptkd[f], SYM.Ptkd[s]);
}

}  // namespace

void DCRCM1(int& status, int k, bool include, int) {
    Trace trace{"DCRCM1"};
    status = 0;
    if (!validSym(CMN.W[k])) return;
    if (include) {
        // NAME_c.inc, NAME_c.2.inc .. NAME_c.99.inc; an equal file is reused.
        int compared = 0;
        const BlockFileForm form{DCRINC_TRIES, false, false};
        // If no file takes the block, control falls through and the block is written inline.
        if (placeBlockInFile(k, form, [k] { blockDeclarations(k); }, compared)) return;
    }
    blockDeclarations(k);
}

void DCRCOM(int& status) {
    Trace trace{"DCRCOM"};
    status = -3;
    for (int k = 1, guard = 0; k < cmnNext() && guard < CMNTAB_SIZE; ++guard) {
        const int n = CMN.W[k + 1];
        // Stepping on by a negative count could stand still or go backwards, so the walk stops;
        // guard bounds it as well.
        if (n < 0) break;
        const int block = CMN.W[k];
        // Under either include option a block that carries BS1DCINC is left out.
        const bool skip = !validSym(block) || SYM.Kd[block] != KCOMMN ||
                          ((OPT.INCDECLS || OPT.KEEPINCLUDE) && b1(block, BS1DCINC));
        if (!skip) {
            int local = 0;
            DCRCM1(local, k, OPT.INCDECLS, 0);
        }
        // Passes the symbol word, the count word and n members: from k = 1 with n = 3 the next run
        // starts at 6.
        k += n + 2;
    }
    // DCRGEN puts this name in place of a blank one before the COMMON section, and here it goes
    // back to blank.
    if (LST.UNITNAME == "main    ") LST.UNITNAME = std::string(8, ' ');
}

void DCRPRM(int& status, bool, int mode) {
    Trace trace{"DCRPRM"};
    status = -3;
    const int mark = mode == 1 ? BS1DIMSN : BS1CMPRM;
    // Works like parameterPasses: a constant whose value refers to one not yet declared waits for
    // a later pass, and a pass without a write ends the loop.
    for (bool wrote = true; wrote;) {
        wrote = false;
        for (int s = 2; s <= SYM.SYMCNT; ++s) {
            if (!isParameter(s) || !b1(s, mark) || b1(s, BS1DCLRD)) continue;
            if (!valueReady(SYM.Ptkd[s] < 0 ? SYM.Ptkd[s] : 0)) continue;
            // Its type statement first: a needed constant is declared nowhere
            // else. Under -xi both go to an include file of its own.
            auto write = [s](int& st) { REGPRM(s, 1, st); };
            const ParamFileForm form{DCRINC_TRIES, "DCRPRM-NTRIES", sameParameterFile};
            const bool placed = OPT.INCDECLS && placeParameterInFile(s, form, write, status);
            if (OPT.INCDECLS && status != 0) return;
            if (!placed) {
                write(status);
                if (status != 0) return;
                // Inline writing sets the mark here. A constant placed in a file must come back
                // with it set as well, or the outer loop would take it up again without end.
                setSymBit(1, s, BS1DCLRD);
            }
            wrote = true;
        }
    }
    status = 0;
    // The marks of a mode 1 run are temporary: clearing them lets a later run write the same
    // constants again.
    if (mode == 1)
        for (int s = 2; s <= SYM.SYMCNT; ++s)
            if (isParameter(s)) clearSymBit(1, s, BS1DCLRD);
}

void DCRCMP(int token, int pointer) {
    Trace trace{"DCRCMP"};
    if (token != NIDENT || !validSym(pointer)) return;
    const int c = pointer;
    std::string text;
    if (SYM.Ty[c] == TDERIV) text = keywordCase("TYPE") + " (" + symName(SYM.Strcu[c]) + ")";
    else text = declarationKeyword(SYM.Ty[c]);
    bool attr = false;
    auto add = [&](bool on, const char* word) {
        if (!on) return;
        text += TDYBUF.KWCASE == 1 ? std::string(word) : lowered(word);
        attr = true;
    };
    add(b2(c, BS2PNTRD), ", POINTER");
    add(b2(c, BS2ALLOC), ", ALLOCATABLE");
    add(b2(c, BS2PTDAT), ", TARGET");
    // Fortran needs the double colon once an attribute is present: TYPE (T), POINTER :: P, but
    // TYPE (T) P without one.
    text += attr ? " :: " : " ";
    tdyToken(text);
    F90DCENT(c, 0);
    TDYFRM();
    TDYPUT(0, 0, 0, 0);
}

void DCRDERTY() {
    Trace trace{"DCRDERTY"};
    for (int s = 2; s <= SYM.SYMCNT; ++s) {
        if (SYM.Kd[s] != KSTRUC || b1(s, BS1MODSY)) continue;
        tdyFormed(keywordCase("TYPE") + " " + symName(s));
        TDYPUT(0, 0, 0, 0);
        raiseIndent(3);
        if (symBit(4, s, BS4SQUEN)) {
            tdyFormed(keywordCase("SEQUENCE"));
            TDYPUT(0, 0, 0, 0);
        }
        const int list = SYM.Strls[s];
        if (list > 0) {
            int tok[SFTB_MAX + 2], pnt[SFTB_MAX + 2];
            int n = 0;
            SFTGET(list, tok, pnt, n);
            for (int j = 1; j <= n; ++j) DCRCMP(tok[j], pnt[j]);
        }
        lowerIndent(3);
        tdyFormed(keywordCase("END TYPE"));
        TDYPUT(0, 0, 0, 0);
    }
}

bool f77Regeneration() { return PRS.KINDSPEC || OPT.MEMOPT_U; }

void DCRGEN(int& status) {
    Trace trace{"DCRGEN", TraceClass::Major};
    DPW.DCLWRT = true;
    status = -3;
    const bool msg2 = OPT.MSGON_S;
    // MSGON_S stays off and DCLWRT on until the last lines of the function, so a return added in
    // between would leave both switches wrong for the code that follows.
    OPT.MSGON_S = false;
    const bool layout = OPT.MEMOPT_U;
    const bool kind = PRS.KINDSPEC;
    Flags f;
    if (!kind || layout) {
        // Nothing of the unit is declared in its output yet (the check of
        // COMMON modules marks the constants it looked at).
        for (int s = 2; s <= SYM.SYMCNT; ++s) clearSymBit(1, s, BS1DCLRD);
        CMPARM();
        f = classify();
    }
    if (OPT.WRITEOUT && !kind) dcrBanner("   I m p l i c i t   T y p e s");
    bool implicitWritten = false;
    DCRIMP(implicitWritten);
    if (!kind || layout) {
        bool failed = false;
        // Status -3 is not a failure, only the value set before anything was due. After a real
        // failure the later sections write neither banner nor body.
        auto section = [&](bool on, const char* title, auto body) {
            if (failed || !on) return;
            dcrBanner(title);
            body();
            failed = status != 0 && status != -3;
        };
        // Fortran wants a named constant defined before a declaration uses it, so these go ahead
        // of the dummy arguments and COMMON members, whose bounds may refer to them.
        section(f.globalParams, "   G l o b a l   P a r a m e t e r s", [&] { DCRPRM(status, OPT.INCDECLS, 0); });
        section(f.derived, "   D e r i v e d   T y p e s", [&] { DCRDERTY(); });
        section(f.dummies, "   D u m m y   A r g u m e n t s", [&] {
            DCRTYP(DCR_DUMMY, status);
            DCRTYP(DCR_DUMMYARR, status);
        });
        // Runs of the COMMON table start at index 1, so a next free index of 1 means that there
        // are none.
        section(f.commons && cmnNext() > 1, "   C o m m o n   B l o c k s", [&] {
            if (LST.UNITNAME == std::string(8, ' ')) LST.UNITNAME = "main    ";
            DCRCOM(status);
            status = 0;
        });
        // Each series is typed before its values are given, and the character series comes last
        // because a length may name a constant: N must have its type and value before
        // CHARACTER*(N) can be written.
        section(f.localParams, "   L o c a l   P a r a m e t e r s", [&] {
            DCRTYP(DCR_PARAM, status);
            if (!parameterPasses(false, status)) return;
            DCRTYP(DCR_CHARPARAM, status);
            parameterPasses(true, status);
        });
        section(f.locals, "   L o c a l   V a r i a b l e s", [&] { DCRTYP(DCR_LOCAL, status); });
        section(f.saved, "   S A V E d   I t e m s", [&] { saveStatement(PRS.SAVEALL); });
        section(f.externals, "   E x t e r n a l   F u n c t i o n s", [&] { DCRTYP(DCR_EXTFN, status); });
        section(f.stmtFunctions, "   S t a t e m e n t   F u n c t i o n s", [&] { DCRTYP(DCR_STMFN, status); });
        if (failed) {
            // Declarations after the failing constant are missing: say so.
            MESOUT(MSG_W, 116, "PARAMETER", -1);
        } else {
            rawLine(std::string(1, commentChar()) + std::string(BOX_DASHES, '-'), OPT.LISTCOPIED);
            status = 0;
        }
    }
    OPT.MSGON_S = msg2;
    DPW.DCLWRT = false;
    // A failure status is kept; only 0 and -3 give way to 1.
    if (!implicitWritten && (status == 0 || status == -3)) status = 1;
}

}  // namespace zolt
