/*
 * Parses the declaration part of a unit, from its heading to the first statement that belongs to
 * the executable part, filling the symbol table and appending entries to the XIL. DCLPSR is a loop
 * over the places in At: a handler deals with the statement in the buffer and returns the place to
 * go next, and the loop or the handler reads the following statement. Handlers share the words in
 * CW, reset for each call, and the parser words in PRS. Places that end the part leave their
 * statement in the buffer for the caller and go through endDeclarations, which settles types,
 * equivalences and the end mark.
 */
#include "parser/arraydecl.h"
#include "parser/attrspec.h"
#include "parser/entitylist.h"
#include "parser/implicit.h"
#include "parser/typespec.h"
#include "parser/usestmt.h"
#include "parser/parse.h"
#include "parser/dclpsr.h"
#include "core/upcalls.h"
#include "core/iftab.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/cells.h"
#include "core/listing.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "source/infiles.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/dumps.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "source/fndkey.h"
#include "core/exptab.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "parser/access.h"
#include "parser/datastmt.h"
#include "parser/common.h"
#include "parser/dertype.h"
#include "parser/equivalence.h"
#include "parser/parameter.h"
#include "parser/entry.h"
#include "parser/fndtyp.h"
#include "parser/headings.h"
#include "source/lexctx.h"
#include "parser/saveext.h"
#include "core/scope.h"
#include "parser/stmtchars.h"
#include "parser/stmtfn.h"
#include "parser/structure.h"
#include "core/unitflags.h"

namespace zolt {

// The number of XIL entries when the current statement was read. Comparing it with the count later
// shows whether the statement appended anything, as entrySymbol does.
int PRCMARK = 0;

// Runs at each read and again before a declaration is examined, so attributes such as POINTER
// cannot carry over from one type statement to the next.
void clearDeclStatementWords() {
    clearStatementAttributes();
    clearTypeSpecMarks();
}

void startUnitParser() {
    resetParserWords();
    resetInterfaceTable();
    resetUseTable();
    resetContainsWords();
    clearDeclStatementWords();
    IMPSEL = false;
    PRCMARK = 0;
}

// Unlike startUnitParser this leaves the interface, USE and CONTAINS tables alone; it blanks the
// work strings and clears the statement words.
void skipUnitParser() {
    PRS.WORK1.assign(PARSER_WORK_LEN, ' ');
    PRS.WORK2.assign(PARSER_WORK_LEN, ' ');
    PRS.STMKND = PRS.STMERR = PRS.STMPOS = 0;
}

namespace {

// Words local to one call.
struct CallWords {
    bool bdeclPending = false;  // XBDECL still to be appended
    bool implicitFixed = false; // F90IMPDT ran in this call
    bool implicitSeen = false;
    bool parameterSeen = false;
    bool noneSeen = false;
    // The argument of DCLPSR. ensureProcd acts for mode 0 alone, the mode in which that call was
    // to parse a heading.
    int mode = 0;
};
CallWords CW;

// Places of the driver's walk over the statements.
enum class At {
    Return,     // the call returns at once
    UseRead,    // USE loop: read a statement
    UseHere,    // USE loop with the statement in the buffer
    Leading,    // leading IMPLICIT, PARAMETER, FORMAT and ENTRY statements
    StartDecl,  // start of the declarations
    DeclLoop,   // one declaration statement
    EndDecl,    // end of a declaration statement: read the next
    StmtFn,     // statement-function test
    AfterStmtFn,
    EndDecls,    // end of the declaration part
};

// Compared character by character: most statements differ at the first.
inline bool kw(std::string_view word) {
    // Compares leading characters, so longer text after the word matches too. Callers that need
    // more add the parenthesis, as in "FORMAT(", or test further. The word has to fit in the 20
    // characters of the keyword field.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (STMT.keyword[i] != word[i]) return false;
    return true;
}

bool endOfUnit() { return RUN.ENDUNIT || RUN.ENDINPUT; }

// The cast is needed because isalnum is undefined for a negative char.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

bool unitIsModule() {
    const int u = PSCOPE.CURUNIT;
    return u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE;
}

// While a statement is processed its messages carry its first line; the
// reader's line counter, which has read ahead, is kept aside.
int readerLine = -1;

// The reader's counter is saved just when none is held. A second call in a row would otherwise
// save the statement's line in its place and lose the reader's position.
void statementLine() {
    if (readerLine < 0) readerLine = SRC.LINCNT;
    SRC.LINCNT = XIL.CURLIN;
}

// -1 means nothing is held, so a repeated call changes nothing.
void readerLineBack() {
    if (readerLine >= 0) SRC.LINCNT = readerLine;
    readerLine = -1;
}

// Reads the next statement; the per-statement words start clear.
void readStatement() {
    // The reader must have its own counter back before it reads on; the exchange for the new
    // statement's line follows the read. PRCMARK is taken last, so it counts what stood in the XIL
    // before the statement is processed.
    readerLineBack();
    GETCRD();
    statementLine();
    clearDeclStatementWords();
    PRCMARK = xilCount();
}

void dropPendingComments() {
    SRC.COMBEF = 0;
}

// The last entry is confirmed to be an XPROCD before it is marked, so an append that failed cannot
// put the bit on another entry.
void appendProcd(int sym, bool withoutHeading) {
    XILADD(XPROCD, sym, 0, 0);
    const int e = XIL.XILTAL;
    if (withoutHeading && xilSlot(e) && XIL.OPR[e] == XPROCD) setBit(XIL.BITS2[e], BITS2_NO_HEADING);
}

// Walks the chain from entry 1; a link of 0 or an invalid slot ends it.
bool unitHasProcd() {
    for (int e = 1; e > 0 && xilSlot(e); e = XIL.NXT[e])
        if (XIL.OPR[e] == XPROCD) return true;
    return false;
}

// The main program without a heading is named MAIN.
void makeMain() {
    // If the name cannot be entered, CURUNIT is left as it was. The unit name is padded to 8
    // characters, like the names set by the other headings.
    const int sym = LKUPNM("MAIN", 4, LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    if (sym < 1) return;
    PSCOPE.CURUNIT = sym;
    LST.UNITNAME = "MAIN    ";
    setSymBit(1, sym, BS1INTRN);
    SYM.Kd[sym] = KPROG;
}

// The level is clamped to the table, so deeper nesting shares the last slot. The mark of level 0
// is held in XNDDCLE as well, and the two must agree.
void setLevelEnd(int e) {
    const int level = std::clamp(PRS.PROCLV, 0, PROC_LEVELS);
    PRS.NDDCL[level] = e;
    if (level == 0) PRS.XNDDCLE = e;
}

int levelEnd() { return PRS.NDDCL[std::clamp(PRS.PROCLV, 0, PROC_LEVELS)]; }

// XBDECL when it is still owed; in a CONTAINS part the same comment lines
// go to the statement that follows too.
void beginDeclarations() {
    // The flag makes this harmless to call from both the leading statements and the start of the
    // declarations: one XBDECL per call of DCLPSR.
    if (!CW.bdeclPending) return;
    XILADD(XBDECL, 0, 0, 0);
    CW.bdeclPending = false;
    if (PSCOPE.CONTAINSPART) {
        const int before = SRC.COMBEF, following = SRC.COMSIN;
        PRCOM();
        SRC.COMBEF = before;
        SRC.COMSIN = following;
    }
}

// ---- Heading.

bool typedFunctionHeading(int p) {
    // Decides on the text after FUNCTION whether a typed statement is a heading or declares a name
    // that begins with those letters. REAL FUNCTION F(X) is a heading. INTEGER FUNCTIONA(10) is
    // not, because a digit follows the parenthesis, and neither is a list with a comma outside the
    // parentheses or without any parenthesis.
    if (PSCOPE.CURUNIT != 0 && !PRS.TOPDOWN && !PSCOPE.CONTAINSPART) return false;
    const char first = stmtChar(p);
    if (first == '(' || first == ',') return false;
    bool open = false;
    for (int k = p; stmtChar(k) != '\0'; ++k) {
        const char c = stmtChar(k);
        if (c == ',' && !open) return false;
        if (c == '(') {
            if (std::isdigit(static_cast<unsigned char>(stmtChar(k + 1)))) return false;
            open = true;
        }
        if (c == ')' && stmtChar(k + 1) == ',') return false;
    }
    return open;
}

// A main program without heading begins with the statement in the buffer.
void mainWithoutHeading(std::string_view label) {
    headingEcho(label, "");
    UPCALL.CHKDIR();
}

// The next statement is read, unless a re-read has come to the end of its
// input, which ends the declaration part.
At readOn(At then) {
    // An error gives up its own statement and no more, so the word is cleared before the next one.
    RUN.GIVEUP = false;
    if (PRS.REREAD && RUN.ENDINPUT) return At::EndDecls;
    readStatement();
    return then;
}

At moduleHeading() {
    // A lone name gives two tokens, the name and the end token. Anything else brings message 203
    // and no XPROCD here; ensureProcd supplies one when the declarations end.
    LXANLZ(7);
    if (TKT.MT == 2 && TKT.TKN[1] == NIDENT && TKT.TKP[1] >= 1) {
        const int sym = TKT.TKP[1];
        PSCOPE.CURUNIT = sym;
        const std::string name = symName(sym).substr(0, HEADING_NAME_MAX);
        LST.UNITNAME = padRight(name, 8);
        headingEcho("   module  ", name);
        XILADD(XPROCD, sym, 0, 0);
        PRCOM();
        SYM.Kd[sym] = KMODULE;
        setSymBit(2, sym, BS2TYPED);
        setSymBit(1, sym, BS1NOSPC);
        dropPendingComments();
    } else {
        MESOUT(MSG_S, 203, " ", 0);
    }
    return At::UseRead;
}

// The statement without its first n characters.
void stripPrefix(int n) {
    // The keyword field is rebuilt as well, 20 characters padded with blanks, because kw looks
    // there and not at the text. After RECURSIVE is removed, the tests for SUBROUTINE and FUNCTION
    // see their word at the start.
    for (int k = 1; k + n <= STMT.NT; ++k) STMT.TXT[k] = STMT.TXT[k + n];
    STMT.NT -= n;
    for (int k = 0; k < 20; ++k) {
        const char c = stmtChar(k + 1);
        STMT.keyword[k] = c == '\0' ? ' ' : c;
    }
}

// Untyped headings show in the keyword; for typed ones FNDTYX gives the end of the type and the
// text behind it is tested. The statement is not changed, so heading can examine it afresh.
bool containedHeading() {
    if (RUN.ENDUNIT) return false;
    for (std::string_view w : {"SUBROUTINE", "FUNCTION", "RECURSIVE", "PURE"})
        if (kw(w)) return true;
    int type = 0, position = 0;
    FNDTYX(1, type, position);
    if (type <= 0 || type == TYPE_ATTRONLY) return false;
    const int p = position + 1;
    return stmtMatch(p, "FUNCTION") || stmtMatch(p, "RECURSIVE") || stmtMatch(p, "PURE");
}

At heading() {
    // The include level recorded for the unit is at least 1, even when no include depth is set.
    XIL.XINCLV = std::max(INF.INCDEP, 1);
    do {
        readStatement();
        PRS.SUBHEAD = false;
    } while (STMT.keyword[0] == ' ' && !RUN.ENDUNIT && !RUN.ENDINPUT);
    // A re-read file whose one statement ended with the file still has it.
    if (RUN.ENDINPUT && !(PRS.REREAD && STMT.keyword[0] != ' ')) return At::Return;
    RUN.GIVEUP = false;
    // After CONTAINS only a procedure heading starts a procedure.
    if (PSCOPE.CONTAINSPART && !containedHeading()) return At::Return;
    if (kw("PROGRAM")) {
        EPROG();
        return At::UseRead;
    }
    if (kw("MODULE")) return moduleHeading();
    // RECURSIVE is noted and cut off, and control falls through, so what follows is recognised by
    // the same tests as a heading without the prefix.
    if (kw("RECURSIVE")) {
        PRS.RECURS = true;
        stripPrefix(9);
    }
    // The argument is the position of the name: SUBROUTINE takes characters 1 to 10, so the name
    // starts at 11, and FUNCTION takes 8, so it starts at 9.
    if (kw("SUBROUTINE")) {
        ESUBR(11);
        return At::UseRead;
    }
    if (kw("FUNCTION")) {
        int type = TUNTYPED;
        EFUNC(9, type, 0);
        return At::UseRead;
    }
    int type = 0, position = 0;
    FNDTYX(1, type, position);
    if (type > 0) {
        const int length = type == TCHAR || type == TNCHAR ? TSPW.CHARLEN : 0;
        // RECURSIVE may also stand after the type. In INTEGERRECURSIVEFUNCTIONF(N) the type ends
        // at 7, so p is 8, then 17 once RECURSIVE is passed, and the name starts at p + 8 = 25.
        int p = position + 1;
        if (std::string_view(STMT.keyword).size() > 0 && stmtChar(p) == 'R') {
            bool recursive = true;
            for (int i = 0; i < 9; ++i)
                if (stmtChar(p + i) != "RECURSIVE"[i]) recursive = false;
            if (recursive) {
                PRS.RECURS = true;
                p += 9;
            }
        }
        bool function = true;
        for (int i = 0; i < 8; ++i)
            if (stmtChar(p + i) != "FUNCTION"[i]) function = false;
        if (function) {
            if (typedFunctionHeading(p + 8)) {
                EFUNC(p + 8, type, length);
                return At::UseRead;
            }
            // A type statement that starts a main program: every unit
            // gets its XPROCD.
            mainWithoutHeading("   main program");
            appendProcd(0, true);
            return At::StartDecl;
        }
        mainWithoutHeading("   main program");
        // Symbol 0 is given because MAIN is not entered yet. The StartDecl step does that, finds
        // this XPROCD and adds no second one.
        appendProcd(0, true);
        if (SRC.COMBEF > 0) ADDCOM(1);
        SRC.COMBEF = SRC.COMSIN = 0;
        return At::StartDecl;
    }
    if (kw("BLOCKDATA")) {
        PRCMARK = xilCount();
        LXANLZ(10);
        int sym = 0;
        if (TKT.TKN[1] == NIDENT && TKT.TKP[1] >= 1) {
            sym = TKT.TKP[1];
            LST.UNITNAME = padRight(symName(sym), 8);
            setSymBit(1, sym, BS1SBNTR);
            setSymBit(1, sym, BS1NOSPC);
            SYM.Kd[sym] = KBLOCKDATA;
            PSCOPE.CURUNIT = sym;
        } else {
            PSCOPE.CURUNIT = 1;
        }
        XILADD(XPROCD, sym, 0, 0);
        PUF.BLKDATA = true;
        PRCOM();
        dropPendingComments();
        return At::UseRead;
    }
    // No heading was recognised, so the statement already belongs to the body. It stays in the
    // buffer, and the walk goes on at UseHere, which does not read.
    mainWithoutHeading("   main program ");
    if (!PUF.BLKDATA && PSCOPE.CURUNIT == 0) makeMain();
    appendProcd(PSCOPE.CURUNIT, true);
    return At::UseHere;
}

// ---- Leading statements and ENTRY.

void implicitStatement() {
    if (keepsIncludeLines() && INF.INCDEP > 1) PRS.IMPINC = !PSCOPE.INTFBODY;
    bool special = false, none = false;
    CHDTYP(special, none);
    // Message 684 comes for any IMPLICIT after IMPLICIT NONE, and for IMPLICIT NONE after another
    // IMPLICIT or a PARAMETER. The flags are updated after the test, so a statement is not
    // compared with itself.
    if (CW.noneSeen || (none && (CW.implicitSeen || CW.parameterSeen))) MESOUT(MSG_S, 684, " ", 0);
    CW.implicitSeen = true;
    if (none) CW.noneSeen = true;
    if (!OPT.COPYTHRU && !PRS.KINDSPEC) {
        // The first NCLASS tokens are copied before DCLFMT is called and stored as an expression
        // afterwards. Its id goes into CD of the last entry, so the entry must be appended first.
        std::int32_t tok[NCLASS + 2], pnt[NCLASS + 2];
        for (int c = 1; c <= NCLASS; ++c) {
            tok[c] = TKT.TKN[c];
            pnt[c] = TKT.TKP[c];
        }
        DCLFMT(XIMPLC, special);
        const int id = EXPADD(NCLASS, tok, pnt);
        const int e = XIL.XILTAL;
        if (xilSlot(e)) {
            XIL.CD[e] = id;
            if (XIL.ECRL[e] == 0) PRCOM();
        }
    } else {
        if (xilSlot(XIL.XILTAL) && XIL.OPR[XIL.XILTAL] == XECHO) XILADD(XNOOP, 0, 0, 0);
        dropPendingComments();
    }
}

// The symbol of the XENTRY entry the statement made; 0 when none.
int entrySymbol() {
    // The count is compared first, because the last entry could be an XENTRY made by an earlier
    // statement.
    const int e = XIL.XILTAL;
    return xilCount() > PRCMARK && xilSlot(e) && XIL.OPR[e] == XENTRY ? XIL.P2[e] : 0;
}

void functionEntry(int proc) {
    int type = SYM.Ty[proc];
    EFUNC(ENTRY_POSITION, type, SYM.Dlen[proc]);
}

void leadingEntry() {
    // The procedure an ENTRY belongs to: in a CONTAINS part the nested procedure if there is one,
    // else the current contained procedure; elsewhere the unit itself. Its kind decides whether
    // the entry is parsed as a function or a subroutine, and any other kind gives message 740.
    const int proc = PSCOPE.CONTAINSPART ? (PRS.NESTPROC ? PRS.NESTSYM : PSCOPE.CURPROC) : PSCOPE.CURUNIT;
    const bool known = proc >= 1 && proc <= SYM_LAST;
    if (known && (SYM.Kd[proc] == KFUNC || SYM.St[proc] == 7))
        functionEntry(proc);
    else if (known && SYM.Kd[proc] == KSUB)
        ESUBR(ENTRY_POSITION);
    else
        MESOUT(MSG_S, 740, " ", 0);
    const int e = entrySymbol();
    // SUBHEAD selects both the flag word and the bit: word 1 for a subroutine entry, word 3 for a
    // function entry.
    if (e > 0) setSymBit(PRS.SUBHEAD ? 1 : 3, e, PRS.SUBHEAD ? BS1SBNTR : BS3FNNTR);
    if (PUF.BLKDATA) MESOUT(MSG_S, 674, " ", e);
}

void declarationEntry() {
    // Here the owner is taken to be the unit, and whatever is not a function is parsed as a
    // subroutine entry.
    const int u = PSCOPE.CURUNIT;
    if (u >= 1 && u <= SYM_LAST && (SYM.Kd[u] == KFUNC || SYM.St[u] == 7))
        functionEntry(u);
    else
        ESUBR(ENTRY_POSITION);
    const int e = entrySymbol();
    if (PRS.SUBHEAD && e > 0) setSymBit(1, e, BS1SBNTR);
    if (PSCOPE.INTFBODY) MESOUT(MSG_S, 669, " ", e);
}

// The label is required: without one, a statement that begins with FORMAT( is left to the other
// tests.
bool labelledFormat() { return STMT.labelFlag && kw("FORMAT("); }

// True when the statement was one of the leading ones.
bool leadingStatement() {
    // The IMPLICIT and PARAMETER branches also set the words that implicitStatement tests for a
    // wrong order. False leaves the statement in the buffer, and the caller starts the
    // declarations with it.
    if (kw("IMPLICIT")) {
        implicitStatement();
    } else if (kw("PARAMETER")) {
        ECPARM();
        CW.parameterSeen = true;
    } else if (labelledFormat()) {
        DCLFMT(XFORMT, false);
        if (!PSCOPE.CONTAINSPART && unitIsModule())
            MESOUT(MSG_S, 679, " ", 0);
        else if (PUF.BLKDATA)
            MESOUT(MSG_S, 735, " ", 0);
    } else if (kw("ENTRY")) {
        leadingEntry();
    } else {
        return false;
    }
    return true;
}

// ---- UNION and MAP.

bool pushStructMap(int code, int number) {
    // UNION and MAP boundaries are listed in source order, from index 1, each with its number.
    ++PRS.SMCNT;
    if (PRS.SMCNT > STRMAP_MAX) {
        MESOUT(MSG_F, 360, "struct map", -1);
        return false;
    }
    PRS.SMCODE[PRS.SMCNT] = code;
    PRS.SMNUM[PRS.SMCNT] = number;
    markParserLists();
    return true;
}

// With no union counted before, UNION, MAP, END MAP, MAP, END MAP, END UNION is listed with the
// numbers 1, 1, 1, 2, 2, 1. An inner union saves the outer one's number and map count and starts
// its maps from 1 again; UNCOUNT is not lowered here, so union numbers are not reused.
bool unionMap(int code) {
    if (code == SM_UNION) {
        if (PRS.UNDEPTH >= UNION_DEPTH_MAX) {
            MESOUT(MSG_F, 11, "union depth", -1);
            return false;
        }
        ++PRS.UNDEPTH;
        PRS.UNSMAP[PRS.UNDEPTH] = PRS.MAPCNT;
        PRS.UNSNUM[PRS.UNDEPTH] = PRS.UNCUR;
        markParserLists();
        PRS.MAPCNT = 0;
        PRS.UNCUR = ++PRS.UNCOUNT;
        if (!pushStructMap(SM_UNION, PRS.UNCUR)) return false;
        XILADD(XBUNIO, 0, 0, 0);
    } else if (code == SM_ENDUNION) {
        // The closing entry is listed before the outer union is restored, so it carries the number
        // of the union being closed.
        if (!pushStructMap(SM_ENDUNION, PRS.UNCUR)) return false;
        if (PRS.UNDEPTH > 0) {
            PRS.UNCUR = PRS.UNSNUM[PRS.UNDEPTH];
            PRS.MAPCNT = PRS.UNSMAP[PRS.UNDEPTH];
            --PRS.UNDEPTH;
        }
        XILADD(XEUNIO, 0, 0, 0);
    } else if (code == SM_MAP) {
        if (!pushStructMap(SM_MAP, ++PRS.MAPCNT)) return false;
        XILADD(XBMAP, 0, 0, 0);
    } else {
        if (!pushStructMap(SM_ENDMAP, PRS.MAPCNT)) return false;
        XILADD(XEMAP, 0, 0, 0);
    }
    PRCOM();
    return true;
}

// ---- EQUIVALENCE.

void recordEquivalence() {
    // The mark is set for the lexer call alone and cleared before the error test, so an
    // EQUIVALENCE that fails cannot affect the lexing of later statements.
    LEXC.EQVMRK = EQV_LEXING;
    {
        ReferenceLexing refs;
        LXANLZ(12);
    }
    LEXC.EQVMRK = 0;
    if (RUN.GIVEUP) return;
    if (PRS.EQVCNT >= EQVLST_MAX) {
        MESOUT(MSG_F, 11, "EQUIVALENCE list", -1);
        return;
    }
    // The end token is left out, and an empty statement is listed with id 0. The statement is
    // stored now and worked on by EEQVS at the end of the declarations, so its line number is kept
    // beside it.
    const int id = TKT.MT > 1 ? EXPADD(TKT.MT - 1, TKT.TKN, TKT.TKP) : 0;
    ++PRS.EQVCNT;
    PRS.EQVID[PRS.EQVCNT] = id;
    PRS.EQVLIN[PRS.EQVCNT] = XIL.CURLIN;
    markParserLists();
    if (OPT.COPYTHRU) XILADD(XBGNTR, 0, 0, 0);
    XILADD(XEQUIV, id, 0, 0);
    PRCOM();
    dropPendingComments();
    if (OPT.COPYTHRU) XILADD(XENDTR, 0, 0, 0);
}

// ---- Declaration statements.

bool constructName() {
    // True for a name followed by a single colon. LOOP:DO matches at the colon after LOOP; REAL::X
    // does not, because a second colon follows.
    if (stmtChar(1) == '_') return false;
    for (int k = 1; isNameChar(stmtChar(k)); ++k)
        if (stmtChar(k + 1) == ':' && stmtChar(k + 2) != ':') return true;
    return false;
}

void typeStatement(int type, int position) {
    // PUBLIC, PRIVATE and SEQUENCE without a type are handled by F90ACCES; the other statements go
    // to the entity list. In both cases the text starts one behind the position FNDTYX gave.
    if (type == TUNTYPED && (SATTR.PUBLIC || SATTR.PRIVATE || SATTR.SEQUENCE)) {
        F90ACCES(position + 1);
        return;
    }
    if (type == TUNTYPED && SATTR.POINTER && OPT.CHECKONLY) return;
    ESPLST(position + 1, type);
}

void dataStatement() {
    if (PRS.TOPDOWN) SRC.COMBEF = SRC.COMSIN = 0;
    DCLDTA();
}

void externalStatement() {
    // EXTERNAL is 8 characters long, so the names start at 9; INTRINSIC is one longer and uses 10.
    ESTLST(9, 6);
    if (PUF.BLKDATA) MESOUT(MSG_S, 734, " ", TKT.TKN[1] == NIDENT ? TKT.TKP[1] : 0);
}

// The keyword table of the declaration loop; At::EndDecl when the
// statement was taken.
At keywordStatement() {
    // EndDecl makes the driver read on. EndDecls leaves the statement unconsumed, which is how an
    // INTERFACE or an executable statement ends the part. The FNDKEY test stands after the
    // declaration keywords, so those are taken first.
    if (kw("STRUCTURE")) {
        ESTRUC();
    } else if (kw("ENDSTRUCTURE")) {
        EENDST();
    } else if (kw("UNION") || kw("ENDUNION") || kw("MAP") || kw("ENDMAP")) {
        const int code = kw("UNION") ? SM_UNION : kw("ENDUNION") ? SM_ENDUNION : kw("MAP") ? SM_MAP : SM_ENDMAP;
        if (!unionMap(code)) return At::EndDecls;
    } else if (kw("COMMON")) {
        ECOMMN(0);
    } else if (kw("EQUIVALENCE")) {
        recordEquivalence();
    } else if (kw("EXTERNAL")) {
        externalStatement();
    } else if (kw("INTRINSIC")) {
        ESTLST(10, 5);
    } else if (kw("SAVE")) {
        ESAVE(0);
    } else if (kw("ENTRY")) {
        declarationEntry();
    } else if (kw("DATA")) {
        dataStatement();
    } else if (kw("NAMELIST")) {
        ECOMMN(3);
        if (PUF.BLKDATA) MESOUT(MSG_S, 676, " ", 0);
    } else if (kw("VOLATILE")) {
        EVOLAT();
        ADDDCL();
    } else if (kw("STATIC")) {
        ESAVE(1);
        ADDDCL();
        if (PRS.TOPDOWN) PRS.SAVEALL = true;
    } else if (kw("AUTOMATIC")) {
        EAUTO();
        ADDDCL();
    } else if (kw("ENDTYPE")) {
        if (PRS.DTNEST <= 0) {
            MESOUT(MSG_S, 444, " ", 0);
        } else {
            // PRIVATE and SEQUENCE marks belong to the definition being closed and must not reach
            // the next one.
            PRS.PRIVCOMP = PRS.SEQSTMT = false;
            PRENDSTR();
        }
    } else if (kw("INTERFACE") && !STMT.zeroEquals) {
        // With an equals sign outside parentheses the word is an ordinary name, so the INTERFACE
        // branch is not taken.
        if (PUF.BLKDATA) MESOUT(MSG_S, 677, " ", 0);
        return At::EndDecls;
    } else if (kw("ENDINTERFACE") && OPT.EXTF77 && PSCOPE.INTFBODY) {
        return At::EndDecls;
    } else if (labelledFormat()) {
        DCLFMT(XFORMT, false);
        if (PSCOPE.INTFBODY)
            MESOUT(MSG_S, 671, " ", 0);
        else if (!PSCOPE.CONTAINSPART && unitIsModule())
            MESOUT(MSG_S, 679, " ", 0);
    } else if (kw("INCLUDE") && (stmtChar(8) == '\'' || stmtChar(8) == '"')) {
        // An INCLUDE whose file did not open, reported by the reader.
        ADDDCL();
    } else if (FNDKEY() != 0 || kw("FORALL(")) {
        // The keyword table has no FORALL: a FORALL construct opens the
        // executable part too.
        return At::EndDecls;
    } else {
        // An unknown statement is handed to ADDDCL and reported, and the declarations go on after
        // it.
        ADDDCL();
        MESOUT(MSG_S, 127, " ", 0);
    }
    return At::EndDecl;
}

// A statement with a zero-level "=": a type statement with an initial
// value, a DO statement or a statement to test as a statement function.
At equalsStatement(int& type, int& position) {
    // DeclLoop tells declaration to go on with the type found, as for INTEGER::N=5; the flag is
    // cleared so that the statement is no longer taken for an assignment. DO I=1,5 has a comma
    // outside parentheses and ends the part. F(X)=X+1 goes to the statement-function test.
    FNDTYX(1, type, position);
    if (type > 0 && TSPW.F90FORM) {
        STMT.zeroEquals = false;
        return At::DeclLoop;
    }
    if (STMT.zeroComma) return At::EndDecls;
    // The symbol count is kept before the statement's own names are entered. DCLPSR fills the word
    // in on return just when it is still 0.
    PRS.DCLSYM = SYM.SYMCNT;
    return At::StmtFn;
}

// The order matters: PARAMETER is taken before the type search, and type statements before the
// keyword table, so the table sees statements for which FNDTYX gave 0.
At declaration() {
    if (!PRS.REREAD && endOfUnit()) return At::EndDecls;
    if (kw("PARAMETER")) {
        ECPARM();
        return At::EndDecl;
    }
    clearDeclStatementWords();
    int type = 0, position = 0;
    if (STMT.zeroEquals) {
        const At next = equalsStatement(type, position);
        if (next != At::DeclLoop) return next;
    } else {
        FNDTYX(1, type, position);
    }
    // The fifth character separates TYPE(name), which declares entities, from TYPE name, which
    // opens a definition and needs nothing more at this point.
    if (type == TDERIV && STMT.keyword[4] != '(' && !kw("RECORD")) return At::EndDecl;
    // A construct name can stand just before an executable construct, so it ends the declarations.
    if (type == 0 && constructName()) return At::EndDecls;
    // Inside a derived type an untyped statement other than END TYPE is reported with its first 20
    // characters and skipped; the definition stays open.
    if (PRS.DTNEST > 0 && type == 0 && !kw("ENDTYPE")) {
        MESOUT(MSG_S, 522, std::string_view(STMT.keyword, 20), -1);
        return At::EndDecl;
    }
    if (type != 0) {
        typeStatement(type, position);
        return At::EndDecl;
    }
    return keywordStatement();
}

// ---- Statement functions.

bool parenthesisedPrefix(std::string_view word, int from) {
    // True when FORALL, WHERE or IF can be the name of a statement function: the first parenthesis
    // group has no inner one and an equals sign follows it. IF(X)=X+1 passes, IF(A.EQ.1)B=2 does
    // not. If the name is a declared array, the statement is an assignment to an element and the
    // answer is false.
    std::string name(word.substr(0, word.size() - 1));
    const int sym = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, SYM.CURBLK);
    if (sym > 0 && SYM.Kd[sym] == KARRAY) return false;
    for (int k = from; stmtChar(k) != '\0'; ++k) {
        if (stmtChar(k) == '(') return false;
        if (stmtChar(k) == ')') return stmtChar(k + 1) == '=' && stmtChar(k + 2) != '\0';
    }
    return false;
}

At statementFunction() {
    // Done before the first statement function is examined and once per call; endDeclarations does
    // it when no statement reached this test.
    if (!CW.implicitFixed) {
        F90IMPDT(SYM.HDRSYM, SYM.SYMCNT);
        CW.implicitFixed = true;
    }
    RUN.PHASE = PHASE_PARSE;
    if (kw("FORALL(") && !parenthesisedPrefix("FORALL(", 8)) return At::EndDecls;
    if (kw("WHERE(") && !parenthesisedPrefix("WHERE(", 7)) return At::EndDecls;
    if (kw("IF(") && !parenthesisedPrefix("IF(", 4)) return At::EndDecls;
    LXANLZ(1);
    // A statement the lexer gives up on is dropped and recorded as a syntax error. The next one is
    // read, so the executable part starts with it.
    if (RUN.GIVEUP) {
        RUN.GIVEUP = false;
        RUN.SYNERR = true;
        readStatement();
        return At::EndDecls;
    }
    if (TKT.TKN[1] != NIDENT) return At::EndDecls;
    const int sym = TKT.TKP[1];
    if (sym < 1 || sym > SYM_LAST) return At::EndDecls;
    // A scalar followed by a parenthesis or a name already known as a function can be defined
    // here. Any other name on the left means an assignment, which is left in the buffer.
    if (SYM.Kd[sym] != KFUNC && (SYM.Kd[sym] != KSCA || TKT.TKN[2] != NLPRN)) return At::EndDecls;
    if (kw("WHERE(") || kw("IF(")) {
        int k = 1;
        while (k < TKT.MT && TKT.TKN[k] != NRPRN) ++k;
        if (k >= TKT.MT || TKT.TKN[k + 1] != NEQUAL) return At::EndDecls;
    }
    if (SYM.Kd[sym] == KFUNC && symBit(1, sym, BS1RECUR)) return At::EndDecls;
    // In C(1:2)='AB' the colon before the equals sign makes the left side a substring, so this is
    // an assignment. The search starts at token 3, behind the name and its parenthesis.
    if (SYM.Ty[sym] == TCHAR || SYM.Ty[sym] == TNCHAR) {
        for (int k = 3; k < TKT.MT && TKT.TKN[k] != NEQUAL; ++k)
            if (TKT.TKN[k] == NCOLON) return At::EndDecls;
    }
    int status = 0, left = 0, body = 0;
    ESTMFN(status, left, body);
    // An error reported in the definition ends only this statement: the
    // next statement function is checked too.
    if (RUN.GIVEUP) {
        RUN.GIVEUP = false;
        RUN.SYNERR = true;
    }
    if (status == ESTMFN_NOT) return At::EndDecls;
    // The end mark goes in front of the first statement function, so endOfDeclarations later finds
    // a mark and adds none. In a CONTAINS part a further definition appends a new mark and the
    // level's end moves to it, while FIRSTNDD keeps the first.
    if (status == ESTMFN_OK) {
        if (PRS.FIRSTNDD == 0) {
            XILADD(XNDDCL, 0, 0, 0);
            setLevelEnd(XIL.XILTAL);
            PRS.FIRSTNDD = XIL.XILTAL;
        } else if (PSCOPE.CONTAINSPART) {
            XILADD(XNDDCL, 0, 0, 0);
            setLevelEnd(XIL.XILTAL);
        }
        XILADD(XSTMFN, left, body, 0);
        PRCOM();
    }
    readStatement();
    return At::AfterStmtFn;
}

// Once a statement function has been met, more of them and FORMAT, DATA and EXTERNAL statements
// are taken; anything else ends the part and stays in the buffer.
At afterStatementFunction() {
    clearDeclStatementWords();
    if (endOfUnit()) return At::EndDecls;
    if (STMT.zeroEquals && !STMT.zeroComma) return At::StmtFn;
    if (labelledFormat()) {
        DCLFMT(XFORMT, false);
    } else if (kw("DATA")) {
        dataStatement();
    } else if (kw("EXTERNAL")) {
        externalStatement();
    } else {
        return At::EndDecls;
    }
    readStatement();
    return At::AfterStmtFn;
}

// ---- End of the call.

void endOfDeclarations() {
    // No mark is made in an interface body, when statement functions have already placed one, or
    // when an INTERFACE statement has interrupted the declarations.
    const bool interfaceStmt = kw("INTERFACE") && !STMT.zeroEquals && !endOfUnit();
    if (PSCOPE.INTFBODY || levelEnd() != 0 || interfaceStmt) return;
    XILADD(XNDDCL, 0, 0, 0);
    int e = XIL.XILTAL;
    if (!xilSlot(e) || XIL.OPR[e] != XNDDCL) return;
    const int prev = XIL.LST[e];
    if (xilSlot(prev) && XIL.OPR[prev] == XINCLD) {
        // The executable part begins in an include file: its mark follows.
        XIL.OPR[e] = XINCLD;
        XIL.P1[e] = XIL.P1[prev];
        XIL.P2[e] = XIL.P2[prev];
        XIL.P3[e] = XIL.P3[prev];
        XIL.CD[e] = XIL.CD[prev];
        XIL.FLLN[e] = XIL.FLLN[prev];
        // The contents of the two entries are exchanged and the chain is left alone: the earlier
        // slot becomes the end mark and the later one the include. The level's end must therefore
        // point to the earlier slot.
        XIL.OPR[prev] = XNDDCL;
        XIL.P1[prev] = XIL.P2[prev] = XIL.P3[prev] = XIL.CD[prev] = 0;
        e = prev;
    }
    setLevelEnd(e);
    if (PRS.FIRSTNDD == 0) PRS.FIRSTNDD = e;
}

// A unit whose heading failed is still given its XPROCD, first in the list.
void ensureProcd() {
    // Only a call that had to parse a heading can need this. Number 1, used for an unnamed BLOCK
    // DATA, is written as symbol 0, as its own heading would do.
    if (CW.mode != 0 || PRS.TOPDOWN || unitHasProcd()) return;
    if (!PUF.BLKDATA && PSCOPE.CURUNIT == 0) makeMain();
    int e = 0;
    XILINS(1, XPROCD, PSCOPE.CURUNIT == 1 ? 0 : PSCOPE.CURUNIT, 0, 0, 0, e);
    if (xilSlot(e) && XIL.OPR[e] == XPROCD) setBit(XIL.BITS2[e], BITS2_NO_HEADING);
}

void endDeclarations() {
    // The XPROCD comes first, because the end mark is appended behind what the unit already has.
    // F90IMPDT runs before EEQVS, so the listed equivalences are worked on after it.
    ensureProcd();
    endOfDeclarations();
    if (keepsIncludeLines() && INF.INCDEP > 1) PRS.SPECINC = true;
    if (!CW.implicitFixed) F90IMPDT(SYM.HDRSYM, SYM.SYMCNT);
    if (PRS.EQVCNT > 0) EEQVS();
    // A derived-type definition left open (its END TYPE refused) ends with
    // the declaration part: the statements after it are no components.
    SYM.STRDEF = 0;
    PRS.DTNEST = 0;
    PRS.SPECPART = false;
    if (OPT.DBGMODE && OPT.DUMP_C) {
        DMPSYM(0);
        DMPCON();
        DMPAD();
        DMPSF();
    }
}

// Clears the equivalence list and the symbol mark and replaces CW as a whole, so nothing noted in
// an earlier call can influence this one. XBDECL is owed from here on.
void startCall() {
    PRS.EQVCNT = 0;
    PRS.DCLSYM = 0;
    CW = CallWords{};
    CW.bdeclPending = true;
    PRS.SPECPART = true;
    RPW.RPMODE = 1;
}

}  // namespace

// Mode 1 skips the heading and starts by reading a possible USE statement, mode 2 resumes behind a
// declaration statement, and any other value parses a heading first.
void DCLPSR(int mode) {
    Trace trace{"DCLPSR", TraceClass::Major};
    startCall();
    CW.mode = mode;
    // In mode 2 the current statement was not read by readStatement, so the exchange of line
    // counters has to be made here.
    if (mode == 2) statementLine();
    At next = mode == 1 ? At::UseRead : mode == 2 ? At::EndDecl : heading();
    while (next != At::Return) {
        switch (next) {
            case At::UseRead:
                next = readOn(At::UseHere);
                break;
            case At::UseHere:
                clearDeclStatementWords();
                // kw matches names that merely begin with USE as well, so USESTMT has to confirm
                // the statement; otherwise it goes on to the later tests unchanged.
                if (kw("USE") && USESTMT()) {
                    // Under TOPDOWN the call returns at the USE statement without passing through
                    // endDeclarations.
                    if (PRS.TOPDOWN) {
                        next = At::Return;
                        break;
                    }
                    PRUSE();
                    next = At::UseRead;
                    break;
                }
                next = At::Leading;
                break;
            case At::Leading:
                // The unit may end before any declaration. DCLMRK is still called then, outside an
                // interface body, as StartDecl would have done.
                if (!PRS.REREAD && endOfUnit()) {
                    if (!PSCOPE.INTFBODY) DCLMRK();
                    next = At::EndDecls;
                    break;
                }
                beginDeclarations();
                if (!leadingStatement()) {
                    next = At::StartDecl;
                    break;
                }
                next = readOn(At::Leading);
                break;
            case At::StartDecl:
                // A main program that began with a type statement has its XPROCD but no symbol
                // yet, so both are tested separately.
                if (!PRS.TOPDOWN && !PUF.BLKDATA && PSCOPE.CURUNIT == 0) {
                    makeMain();
                    if (!unitHasProcd()) appendProcd(PSCOPE.CURUNIT, true);
                }
                beginDeclarations();
                if (!PSCOPE.INTFBODY) DCLMRK();
                next = At::DeclLoop;
                break;
            case At::DeclLoop:
                next = declaration();
                break;
            case At::EndDecl:
                // An abandoned unit reads no further statement but still has its declaration part
                // closed.
                if (RUN.ABANDON) {
                    next = At::EndDecls;
                    break;
                }
                next = readOn(At::DeclLoop);
                break;
            case At::StmtFn:
                next = statementFunction();
                break;
            case At::AfterStmtFn:
                next = afterStatementFunction();
                break;
            case At::EndDecls:
                endDeclarations();
                next = At::Return;
                break;
            case At::Return:
                break;
        }
    }
    if (PRS.DCLSYM == 0) PRS.DCLSYM = SYM.SYMCNT;
    // Returns at USE or at a failed heading pass here too, so the caller gets the reader's own
    // line counter back.
    readerLineBack();
}

}  // namespace zolt
