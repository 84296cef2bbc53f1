/*
 * Parses the procedures after CONTAINS, both module procedures and the internal procedures inside
 * them, with one loop instead of recursion. Each round of F90INTPR opens a scope, reads the
 * heading and declarations, opens the executable part, parses statements up to END and closes the
 * procedure. PST.INNERCON says which of the two levels is current, and PST.INNERREQ asks for a new
 * round one level down while the outer procedure stays open. The unit's implicit types and scope
 * variables are put back on the way out.
 */
#include "parser/contains.h"

#include <array>

#include "core/colclear.h"
#include "core/upcalls.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/dclpsr.h"
#include "parser/interface.h"
#include "parser/parse.h"
#include "core/scope.h"

namespace zolt {

// Holds the XIL numbers of the XEXEC entries, appended by openExecutablePart as each procedure's
// executable part starts.
ContainsWords CONTW;

void resetContainsWords() {
    // Entries are only appended: the count is the high-water mark.
    clearFront(CONTW.xexec, CONTW.count);
    CONTW.count = 0;
}

namespace {

constexpr int ST_INTRINSIC = 5;

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

bool interfaceStatement() {
    return !STMT.zeroEquals && std::string_view(STMT.keyword, 9) == "INTERFACE";
}

// A message on the current statement's first line (the reader has read
// ahead).
void statementMessage(int number) {
    const int reader = SRC.LINCNT;
    SRC.LINCNT = XIL.CURLIN;
    MESOUT(MSG_S, number, " ", 0);
    SRC.LINCNT = reader;
}

// The procedure heading parsed at this level; 0 when none.
int currentHeading() { return PST.INNERCON ? PRS.NESTSYM : PSCOPE.CURPROC; }

bool sequenceType(int s) {
    return validSym(s) && symBit(4, s, BS4SQUEN) && SYM.Kd[s] == KSTRUC && SYM.Ty[s] == TDERIV;
}

// Two component lists that describe the same SEQUENCE type.
bool sameComponents(int a, int b) {
    // Symbols differ between scopes, so components are compared in order by their attributes. A
    // component of derived type must also have the same Dlen, so nested types match only once they
    // share a component list.
    int ta[SFTB_MAX + 1], pa[SFTB_MAX + 1], na = 0;
    int tb[SFTB_MAX + 1], pb[SFTB_MAX + 1], nb = 0;
    SFTGET(a, ta, pa, na);
    SFTGET(b, tb, pb, nb);
    if (na != nb) return false;
    for (int k = 1; k <= na; ++k) {
        const int x = pa[k], y = pb[k];
        if (!validSym(x) || !validSym(y)) {
            if (x != y) return false;
            continue;
        }
        if (SYM.Kd[x] != SYM.Kd[y] || SYM.Npnt[x] != SYM.Npnt[y] || SYM.Ty[x] != SYM.Ty[y]) return false;
        if (SYM.Ty[x] == TDERIV && SYM.Dlen[x] != SYM.Dlen[y]) return false;
    }
    return true;
}

// Marks where a procedure's entries and symbols start. Each level has its own, so an internal
// procedure does not overwrite the marks of the module procedure around it.
struct Procedure {
    int firstEntry = 0;
    int firstSymbol = 0;
    std::array<int, NCLASS + 1> savedType{};
    std::array<int, NCLASS + 1> savedLength{};
};

// Step 2: a contained procedure begins.
void startProcedure(Procedure& p) {
    ++SYM.CURBLK;
    PRS.NESTSYM = 0;
    PRS.NESTPROC = PST.INNERCON;
    PSCOPE.INTPROC = PST.INNERCON;
    PRS.PROCLV = PST.INNERCON ? 2 : 1;
    PRS.NDDCL[PRS.PROCLV] = 0;
    // An internal procedure keeps CURPROC, which still names its host; a module procedure starts
    // without one and is the host block for what it contains.
    if (!PST.INNERCON) {
        PSCOPE.CURPROC = 0;
        PSCOPE.HOSTBLK = SYM.CURBLK;
    }
    for (int c = 1; c <= NCLASS; ++c) {
        p.savedType[c] = SYM.IMPTYA[c];
        p.savedLength[c] = SYM.IMPLNA[c];
        // Copy B starts from the inherited rules, and it is copy B that closeProcedure stores with
        // the heading.
        SYM.IMPTYB[c] = SYM.IMPTYA[c];
        SYM.IMPLNB[c] = SYM.IMPLNA[c];
    }
    RUN.PHASE = PHASE_SPEC;
    // The two marks differ: firstEntry is the entry about to be added, while firstSymbol is the
    // last symbol that already exists. Loops over the new symbols therefore begin at firstSymbol +
    // 1.
    p.firstEntry = XIL.XILTAL + 1;
    p.firstSymbol = SYM.SYMCNT;
    // Still set from the END of the previous procedure; left on, it would end the new one before
    // its first statement.
    RUN.ENDUNIT = false;
}

// Step 4: the executable part of the procedure opens.
bool openExecutablePart() {
    const int level = PRS.PROCLV;
    if (PRS.NDDCL[level] == 0) XILADD(XNDDCL, 0, 0, 0);
    XILADD(XEXEC, 0, 0, 0);
    const int e = XIL.XILTAL;
    // XNDDCL was added directly before XEXEC, so its number is taken from the LST link of the
    // XEXEC entry.
    if (PRS.NDDCL[level] == 0) PRS.NDDCL[level] = XIL.LST[e];
    if (SRC.COMBEF > 0) ADDCOM(1);
    if (CONTW.count >= XSTARTS_MAX) {
        MESOUT(MSG_F, 11, "executable-part starts", -1);
        return false;
    }
    CONTW.xexec[++CONTW.count] = e;
    return true;
}

// Step 6: the procedure's END.
void closeProcedure(const Procedure& p) {
    const int proc = currentHeading();
    XILADD(XEPROC, proc, 0, 0);
    if (SRC.COMBEF > 0) ADDCOM(1);
    const int first = p.firstEntry;
    // The implicit types and lengths are attached only if the first entry really is this
    // procedure's heading.
    if (xilSlot(first) && XIL.OPR[first] == XPROCD && XIL.P1[first] == proc) {
        int tok[NCLASS + 1], pnt[NCLASS + 1];
        for (int c = 1; c <= NCLASS; ++c) {
            tok[c] = SYM.IMPTYB[c];
            pnt[c] = SYM.IMPLNB[c];
        }
        XIL.CD[first] = SFTADD(NCLASS, tok, pnt);
    }
    for (int s = p.firstSymbol + 1; s <= SYM.SYMCNT && s <= SYM_LAST; ++s) {
        // The procedure's own function symbol holds its value (KSCA).
        if (!(SYM.Kd[s] == KSUB || s == proc || (SYM.Kd[s] == KFUNC && SYM.St[s] != ST_INTRINSIC))) continue;
        // Block 0 is the unit's scope. Moving procedure names there lets the other contained
        // procedures see them after this scope is gone.
        SYM.Block[s] = 0;
        const int older = SYM.Actv[s];
        // The older symbol takes over Ptkd only if it is of the same kind and has none, so
        // existing information is not replaced.
        if (validSym(older) && SYM.Ptkd[older] == 0 && SYM.Kd[older] == SYM.Kd[s] && SYM.Ptkd[s] != 0)
            SYM.Ptkd[older] = SYM.Ptkd[s];
    }
    F90HOST(p.firstSymbol + 1, SYM.SYMCNT);
    ZFRMSYMS(SYM.CURBLK);
    if (PST.INNERCON)
        PRS.NESTSYM = 0;
}

}  // namespace

int F90INTPR() {
    Trace trace{"F90INTPR"};
    PST.INNERCON = PST.INNERREQ = false;
    int status = 0;
    std::array<int, NCLASS + 1> unitType{}, unitLength{};
    for (int c = 1; c <= NCLASS; ++c) {
        unitType[c] = SYM.IMPTYA[c];
        unitLength[c] = SYM.IMPLNA[c];
    }
    // The module procedure and the internal procedure of an inner part.
    std::array<Procedure, 2> open{};
    bool done = false;
    while (!done) {
        Procedure& p = open[PST.INNERCON ? 1 : 0];
        startProcedure(p);
        // 3. Heading and declaration part, with its INTERFACE blocks.
        DCLPSR(0);
        if (!RUN.ENDUNIT && currentHeading() == 0 && !RUN.ABANDON && !RUN.ENDINPUT) {
            statementMessage(165);
            status = -4;
            // The rest of the unit is read to its END, so that it does not
            // start a unit of its own.
            while (!RUN.ENDUNIT && !RUN.ENDINPUT) GETCRD();
            break;
        }
        bool skipped = false;
        // The declaration parser stops at INTERFACE; the block is read here and DCLPSR(2) resumes
        // behind it, as often as such blocks occur.
        while (!RUN.ENDUNIT && !RUN.ENDINPUT && !RUN.ABANDON && interfaceStatement()) {
            if (F90INTER() == -6) {
                UPCALL.FAREND();
                skipped = true;
                break;
            }
            DCLPSR(2);
        }
        if (skipped) break;
        // 4. The executable part opens.
        RUN.PHASE = PHASE_PARSE;
        if (currentHeading() > 0) {
            if (!openExecutablePart()) {
                status = -6;
                break;
            }
        } else if (RUN.ENDUNIT) {
            if (PST.INNERCON) {
                PST.INNERCON = PRS.NESTPROC = PSCOPE.INTPROC = false;
                PRS.PROCLV = 1;
            } else {
                PSCOPE.CONTAINSPART = false;
            }
        }
        // 5. Executable statements.
        bool next = false;
        for (;;) {
            if (RUN.ABANDON || RUN.ENDINPUT) {
                if (RUN.ENDINPUT) statementMessage(79);
                status = -6;
                done = true;
                break;
            }
            // The current statement was already read, so parsing comes before GETCRD. A statement
            // given up by the reader is not parsed; the flag becomes SYNERR and parsing resumes
            // with the next one.
            if (!RUN.GIVEUP) PARSE();
            if (RUN.GIVEUP) {
                RUN.SYNERR = true;
                RUN.GIVEUP = false;
            }
            if (PST.INNERREQ) {
                // Taken before the new round raises CURBLK, so that the internal procedures get
                // this procedure's block as their host.
                PSCOPE.HOSTBLK = SYM.CURBLK;
                PST.INNERREQ = false;
                next = true;
                break;
            }
            if (RUN.ENDUNIT) break;
            GETCRD();
            if (RUN.GIVEUP) RUN.SYNERR = true;
        }
        if (done || next) continue;
        // 6. The procedure's END.
        if (!PSCOPE.CONTAINSPART || PSCOPE.CURPROC == 0) break;
        // The level is looked up again because INNERCON may have been switched off since p was
        // chosen; p could then refer to the internal procedure's marks.
        closeProcedure(open[PST.INNERCON ? 1 : 0]);
        if (RUN.ABANDON) {
            status = -6;
            break;
        }
    }
    // 7. Back in the unit's scope.
    SYM.CURBLK = 0;
    PSCOPE.CURPROC = 0;
    PSCOPE.CONTAINSPART = false;
    PSCOPE.INTPROC = false;
    PRS.NESTPROC = false;
    PRS.NESTSYM = 0;
    PRS.PROCLV = 0;
    PST.INNERCON = PST.INNERREQ = false;
    for (int c = 1; c <= NCLASS; ++c) {
        SYM.IMPTYA[c] = static_cast<std::int16_t>(unitType[c]);
        SYM.IMPLNA[c] = static_cast<std::int16_t>(unitLength[c]);
    }
    return status;
}

// A SEQUENCE type declared again in a procedure is the same type as the host's if the components
// agree. Both are then made to share the host's component list, so equal types can be recognised
// by equal Dlen.
void F90HOST(int first, int last) {
    Trace trace{"F90HOST"};
    for (int s = first; s <= last && s <= SYM_LAST; ++s) {
        const int h = SYM.Actv[s];
        if (!sequenceType(s) || !sequenceType(h)) continue;
        if (SYM.Dlen[s] == SYM.Dlen[h]) continue;
        if (SYM.Dlen[s] <= 0 || SYM.Dlen[h] <= 0 || !sameComponents(SYM.Dlen[s], SYM.Dlen[h])) continue;
        // Objects carry their own copy of the list number and must change too. With 40 in s and 25
        // in h, an object of type s holding 40 gets 25, and an object of type h still at 0 is
        // filled in with 25.
        for (int i = 2; i <= SYM.SYMCNT && i <= SYM_LAST; ++i) {
            if (i == s || SYM.Ty[i] != TDERIV) continue;
            if (SYM.Strcu[i] == s && SYM.Dlen[i] == SYM.Dlen[s])
                SYM.Dlen[i] = SYM.Dlen[h];
            else if (SYM.Strcu[i] == h && SYM.Dlen[i] == 0)
                SYM.Dlen[i] = SYM.Dlen[h];
        }
        // Changed last, since the loop above finds the objects by the old number.
        SYM.Dlen[s] = SYM.Dlen[h];
    }
}

}  // namespace zolt
