/*
 * Takes the one statement held in STMT, decides what kind it is, and appends its entries to the
 * XIL list. PARSE goes from the outside in: label, IF, WHERE, construct name, assignment, then the
 * keyword chains, because an IF or WHERE prefix moves PST.KWOFF on to the statement behind it.
 * Handlers answer with an Out value, and conclude turns that into finish, into a text entry
 * followed by finish, or into errorPath. PST carries the statement's state between these steps,
 * while IFSTAK and DOTB keep the open constructs from one statement to the next. The processors
 * signal a hard failure through RUN.GIVEUP, so it is tested after a call before the call's status
 * is used.
 */
#include "parser/parse.h"

#include "parser/common.h"
#include "parser/entry.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symbits.h"
#include "core/msgtext.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/dirwords.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/ctab.h"
#include "core/rpnbuf.h"
#include "expr/rpngen.h"
#include "core/tokens.h"
#include "parser/allocate.h"
#include "parser/assign.h"
#include "parser/checks.h"
#include "parser/dclpsr.h"
#include "parser/doloop.h"
#include "parser/doparse.h"
#include "parser/forall.h"
#include "parser/stmtexpr.h"
#include "parser/ifgoto.h"
#include "parser/iostmt.h"
#include "parser/labels.h"
#include "source/lexctx.h"
#include "core/scope.h"
#include "parser/datastmt.h"
#include "parser/selectcase.h"
#include "core/unitflags.h"

namespace zolt {

// Names of the open IF constructs, used from slot 1 up to depth. A construct without a name has to
// hold 0, since endIf compares the slot with the 0 that trailingName gives for a bare END IF.
IfStack IFSTAK;
// KWOFF is the number of cells before the current keyword and XILENT the entry count when the
// statement began. PARSE resets these for each statement, but counters such as UNENTDO and ASSIGNS
// run on across statements.
ParseWords PST;

// Puts back the state that outlives a statement, which PARSE leaves alone. Only the depth of
// IFSTAK is cleared: old names above it are harmless because reads go by depth.
void resetParseWords() {
    resetCaseTables();
    resetForallTable();
    IFSTAK.depth = 0;
    PST = ParseWords{};
}

bool cellsSpell(int p, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i)
        if (!cellIs(p + static_cast<int>(i), word[i])) return false;
    return true;
}

// Adds one to the PRB count of each open loop, inner and outer alike, so a failure two loops deep
// raises two counts. A negative PRB is left as it is and so stays negative.
void countAgainstOpenLoops() {
    for (int k = 1; k <= DOTB.depth; ++k) {
        const int loop = DOTB.DOST[k];
        if (doSlot(loop) && DO(PRB, loop) >= 0) ++DO(PRB, loop);
    }
}

// Keeps a statement as an XTEXT entry holding its line and STMLNS. Flag 0 also gives a message,
// unless the option is off or RPW.UNHAND is already set; flag 1 is for callers that have reported
// already or want no message.
void PRUNID(int flag) {
    Trace trace{"PRUNID"};
    XILADD(XTEXT, 0, XIL.CURLIN, SRC.STMLNS);
    countAgainstOpenLoops();
    if (flag == 0 && OPT.UNHANDLEDMSG && !RPW.UNHAND) {
        if (f77Output() && !OPT.NEWOLDMODE)
            MESOUT(MSG_W, 52, " ", 0);
        else
            MESOUT(MSG_S, 127, " ", 0);
    }
}

// Attaches pending comments once the statement has added an entry past PRCMARK. Without a new
// entry COMATT stays false, so finish can try again later; ICLIN and ICCOL are cleared in both
// cases.
void PRCOM() {
    Trace trace{"PRCOM"};
    if (xilCount() > PRCMARK) {
        PST.COMATT = true;
        if (SRC.COMBEF == 0) {
            if (SRC.ICLIN > 0 && xilSlot(XIL.XILTAL)) XIL.ICRS[XIL.XILTAL] = packWide(SRC.ICLIN, SRC.ICCOL);
            // With nothing waiting in COMBEF, the COMSIN comments take its place, and COMSIN is
            // emptied so that they are not counted twice.
            SRC.COMBEF = SRC.COMSIN;
            SRC.COMSIN = 0;
            // Comment lines between the statement's lines are kept all the same.
            addInnerComments();
        } else {
            ADDCOM(1);
        }
    }
    SRC.ICLIN = 0;
    SRC.ICCOL = 0;
}

// Writes the XNDDCL and XEXEC markers once: a nonzero XEXECE stops later calls from adding them
// again. Each mark is set only if the tail entry really has the expected opcode.
void SCNXEXEC() {
    Trace trace{"SCNXEXEC"};
    if (PRS.XEXECE == 0) {
        if (PRS.XNDDCLE == 0) {
            XILADD(XNDDCL, 0, 0, 0);
            if (XIL.XILTAL >= 1 && XIL.OPR[XIL.XILTAL] == XNDDCL) PRS.XNDDCLE = XIL.XILTAL;
        }
        XILADD(XEXEC, 0, 0, 0);
        if (XIL.XILTAL >= 1 && XIL.OPR[XIL.XILTAL] == XEXEC) PRS.XEXECE = XIL.XILTAL;
    }
    const int last = XIL.XILTAL;
    if (xilSlot(last) && XIL.OPR[last] == XEXEC) {
        const int before = XIL.LST[last];
        if (xilSlot(before) && XIL.OPR[before] == XNDDCL && LIN(before) == LIN(last) && XIL.ECRL[last] != 0) {
            // Two markers made on the same line share one ECRL value, which belongs on the first
            // of them. If entry 7 is XNDDCL and entry 8 is XEXEC with ECRL 31, entry 7 ends with
            // 31 and entry 8 with 0.
            XIL.ECRL[before] = XIL.ECRL[last];
            XIL.ECRL[last] = 0;
        }
    }
    XIL.XRNGFS = 1;
    XIL.XRNGND = 0;
}

namespace {

// The characters of a construct name: letters, digits and "_".
inline constexpr auto CONSTRUCT_NAME_CHARS = [] {
    // Built at compile time with 256 slots, so that any unsigned char is a valid index.
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return t;
}();

// True for a cell of a character of a construct name.
bool constructNameCell(Cell c) {
    // The round trip through charOf refuses a cell that holds more than its plain character. The
    // cast to unsigned char keeps characters above 127 from giving a negative index.
    return c == cellOf(charOf(c)) && CONSTRUCT_NAME_CHARS[static_cast<unsigned char>(charOf(c))];
}

// Messages of a statement stand on its first line.
class AtStatementLine {
public:
    // Holds the line counter at the statement's line for as long as the object lives. PARSE has
    // many returns, and the destructor restores the counter on each of them.
    AtStatementLine() : saved_(SRC.LINCNT) { SRC.LINCNT = XIL.CURLIN; }
    ~AtStatementLine() { SRC.LINCNT = saved_; }
    // Copying is barred because a copy would restore the counter a second time, at the wrong
    // moment.
    AtStatementLine(const AtStatementLine&) = delete;
    AtStatementLine& operator=(const AtStatementLine&) = delete;

private:
    int saved_;
};

// The keyword text from cell k+1 on.
void rebuildKeyword(int k) {
    // Cells past the end of the statement become blanks, so no letters of the earlier keyword are
    // left to match. With k = 8, keyword[0] is cell 13 - 4, that is cell 9.
    for (int i = 0; i < 20; ++i) {
        const int p = k + 1 + i;
        STMT.keyword[i] = p <= STMT.NT ? charOf(STMT.TXT[p]) : ' ';
    }
}

// The tokens are exactly one identifier; its symbol, else 0.
int oneIdentifier() {
    // MT counts the closing token as well, so 2 means a single real token.
    return TKT.MT == 2 && TKT.TKN[1] == NIDENT ? TKT.TKP[1] : 0;
}

// The statement's name from cell p: 0 when the statement ends there, the
// symbol of exactly one identifier, -1 for anything else.
int trailingName(int p) {
    // The end test comes first, so that 0 (no name given) stays distinct from -1 (something there
    // that is not a name).
    if (stmtEndsAt(p)) return 0;
    LXANLZ(p);
    if (RUN.GIVEUP) return -1;
    const int s = oneIdentifier();
    return s > 0 ? s : -1;
}

void setArraySyntaxBit(int e) {
    if (xilSlot(e)) setBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX);
}
void setNameBit(int e) {
    if (xilSlot(e)) setBit(XIL.BITS2[e], BITS2_NAMED);
}

// Step 14: the statement's marks on its entries.
void statementMarks() {
    // UFREF is raised while the statement is converted, so the entries it made are marked
    // afterwards, from XILENT + 1 on. Labels, jumps and closing entries are skipped, and the flag
    // is dropped so that it does not reach the next statement.
    if (RPW.UFREF) {
        for (int e = PST.XILENT + 1; e <= xilCount() && e <= XILT_MAX; ++e) {
            const int op = XIL.OPR[e];
            if (op != XENDIF && op != XGOTO && op != XENDDO && op != XLABEL) setBit(XIL.BITS1[e], BITS1_FUNCREF);
        }
        RPW.UFREF = false;
    }
}

// Closes a WHERE after its body. CHKRDM runs before XENDWH is added, with ARRSYN already set.
void whereEnd() {
    int refused = 0;
    PRS.ARRSYN = true;
    CHKRDM(refused);
    XILADD(XENDWH, 0, 0, 0);
    setArraySyntaxBit(XIL.XILTAL);
}

// Step 13.
void finish() {
    // COMATT keeps comments from being attached twice when PRCOM has already run for this
    // statement.
    if (!PST.COMATT) PRCOM();
    if (PST.LIFCLOSE) {
        // A WHERE inside a logical IF is the inner one, so XENDWH has to come before XENDIF.
        if (PST.WHERESTMT) whereEnd();
        XILADD(XENDIF, 0, 0, 0);
        PST.LIFCLOSE = false;
    } else if (PST.WHERESTMT) {
        whereEnd();
    }
    // A labelled statement may be the last one of a loop. PRLOOP runs after the XENDIF so that the
    // loop is closed outside the IF.
    if (STMT.labelFlag && DOTB.depth > 0) PRLOOP();
    statementMarks();
}

// Ends a statement that failed: counts it against the open loops, sets GIVEUP, and still runs
// finish so that a pending WHERE or IF gets its closing entry.
void errorPath() {
    countAgainstOpenLoops();
    RUN.GIVEUP = true;
    const int last = XIL.XILTAL;
    // Only a label entry made by this statement, on this line, is turned into XNOOP. The slot
    // stays in the list, so the entry numbers around it do not shift.
    if (last > PST.XILENT && xilSlot(last) && XIL.OPR[last] == XLABEL && LIN(last) == XIL.CURLIN) {
        XIL.OPR[last] = XNOOP;
        XIL.P1[last] = 0;
    }
    finish();
}

// How a statement handler ended.
enum class Out { Done, Unidentified, Quiet, Error };

// ---- IF constructs.

int ifTop() { return IFSTAK.depth >= 1 ? IFSTAK.name[IFSTAK.depth] : 0; }

// XENDIF; a labelled END IF has its label put after it.
void appendEndIf(int name) {
    // The label was entered before END IF was recognised, so its entry is reused for XENDIF and
    // the label is added again behind it. Label 10 in entry 40 becomes XENDIF in entry 40 and
    // XLABEL 10 in entry 41, and a jump to 10 then lands outside the block.
    const int last = XIL.XILTAL;
    if (STMT.labelFlag && last > PST.XILENT && xilSlot(last) && XIL.OPR[last] == XLABEL && XIL.P1[last] == STMT.label) {
        const int label = XIL.P1[last];
        XIL.OPR[last] = XENDIF;
        XIL.P1[last] = name;
        XIL.P2[last] = XIL.P3[last] = XIL.CD[last] = 0;
        if (name > 0) setNameBit(last);
        XILADD(XLABEL, label, 0, 0);
        return;
    }
    XILADD(XENDIF, name, 0, 0);
    if (name > 0) setNameBit(XIL.XILTAL);
}

// Closes the innermost IF construct, whose name must be repeated exactly: a named one needs its
// name and an unnamed one must have none.
Out endIf() {
    if (IFSTAK.depth == 0) {
        MESOUT(MSG_S, 155, " ", 0);
        return Out::Quiet;
    }
    const int name = trailingName(6);
    if (name < 0) return Out::Unidentified;
    // The slot is popped before the names are compared, so a wrong name still closes the construct
    // and later END IFs pair with the right ones.
    const int top = IFSTAK.name[IFSTAK.depth--];
    if (name != top) {
        MESOUT(MSG_S, 437, "IF construct", -2);
        return Out::Quiet;
    }
    appendEndIf(name);
    return Out::Done;
}

// Handles ELSE and ELSE IF. Unlike END IF, both may leave out the construct's name, but a name
// that is given must be that of the innermost IF.
Out elseStatement() {
    const bool elseIf = STMT.NT >= 8 && cellsSpell(5, "IF(");
    if (!elseIf) {
        const int name = trailingName(5);
        if (name < 0) return Out::Unidentified;
        if (name != 0 && name != ifTop()) {
            MESOUT(MSG_S, 437, "IF construct", -2);
            return Out::Quiet;
        }
        XILADD(XELSE, 0, 0, 0);
        if (name > 0) setNameBit(XIL.XILTAL);
        return Out::Done;
    }
    // A negative argument starts the analysis inside a parenthesis, and LXSTOP is then the cell of
    // its ")". For ELSEIF(A)THEN the condition is cell 8, LXSTOP is 9, THEN starts at 10 and a
    // name could start at 14, which is p + 5.
    LXANLZ(-8);
    if (RUN.GIVEUP) return Out::Error;
    const int p = TKT.LXSTOP;
    if (!cellsSpell(p + 1, "THEN")) {
        MESOUT(MSG_S, 22, " ", 0);
        return Out::Error;
    }
    const int condition = convertCondition();
    if (RUN.GIVEUP || condition < 1) return Out::Error;
    // The condition is converted and its array flag saved before the name is analysed, because
    // that analysis fills the token table anew.
    const bool arrays = RPW.ARRSX;
    int name = 0;
    if (!stmtEndsAt(p + 5)) {
        LXANLZ(p + 5);
        name = oneIdentifier();
        if (RUN.GIVEUP || name == 0) {
            MESOUT(MSG_S, 22, " ", 0);
            return Out::Error;
        }
        if (name != ifTop()) {
            MESOUT(MSG_S, 437, "IF construct", -2);
            return Out::Quiet;
        }
    }
    XILADD(XELSIF, condition, 0, 0);
    if (arrays) setArraySyntaxBit(XIL.XILTAL);
    if (name > 0) setNameBit(XIL.XILTAL);
    return Out::Done;
}

// ---- DO loops.

Out endDo() {
    // Closes the innermost open loop, or accounts for an END DO whose DO never became an entry.
    const int name = trailingName(6);
    if (name < 0) return Out::Unidentified;
    if (DOTB.depth == 0) {
        // The DO statement was refused by DOPSR with status 2 and counted in UNENTDO. Its END DO
        // uses up one count and makes no entry of its own.
        if (PST.UNENTDO > 0) {
            --PST.UNENTDO;
            return Out::Done;
        }
        MESOUT(MSG_S, 235, " ", 0);
        return Out::Error;
    }
    const int L = DOTB.DOST[DOTB.depth];
    // A loop with a label can be closed here only by an END DO carrying that label: for DO 10, "10
    // END DO" passes and a bare END DO gets message 235.
    if (DO(LABL, L) != 0 && !(STMT.labelFlag && STMT.label == DO(LABL, L))) {
        MESOUT(MSG_S, 235, " ", 0);
        return Out::Error;
    }
    XILADD(XENDDO, L, f77Output() ? 0 : 1, 0);
    // The loop is closed before its name is checked, so a wrong name costs a message but does not
    // leave the loop open.
    --DOTB.depth;
    DO(XED, L) = XIL.XILTAL;
    if (name != DO(DO_CNAME, L)) {
        MESOUT(MSG_S, 437, "DO construct", -2);
        return Out::Quiet;
    }
    RESTSW();
    return Out::Done;
}

// Shared by EXIT and CYCLE. Loop 0 in the entry means that no name was given; otherwise the entry
// holds the number of the named loop.
Out exitOrCycle(int opcode, int after) {
    if (DOTB.depth == 0) {
        MESOUT(MSG_S, 438, " ", 0);
        return Out::Error;
    }
    int loop = 0;
    if (!stmtEndsAt(after)) {
        LXANLZ(after);
        if (RUN.GIVEUP) return Out::Error;
        const int name = oneIdentifier();
        if (name == 0) {
            MESOUT(MSG_S, 435, " ", 0);
            return Out::Error;
        }
        // The search runs from the innermost loop outwards and stops at the first match, so the
        // nearest loop of that name wins.
        for (int k = DOTB.depth; k >= 1 && loop == 0; --k)
            if (DO(DO_CNAME, DOTB.DOST[k]) == name) loop = DOTB.DOST[k];
        if (loop == 0) {
            MESOUT(MSG_S, 439, " ", name);
            return Out::Error;
        }
    }
    XILADD(opcode, loop, 0, 0);
    return Out::Done;
}

// ---- STOP, PAUSE, RETURN, ASSIGN.

// A stop code constant: integer 0..99999 or character.
bool validStopCode(int c) {
    if (ctIsInt(c)) return ctValue(c) >= 0 && ctValue(c) <= 99999;
    return ctType(c) == TCHAR || ctType(c) == TNCHAR;
}

// A character constant with a kind parameter: name characters, the last
// "_", then a quote.
bool kindPrefixed(int from) {
    // KIND_'X' is accepted because the scan stops on the quote right after "_". A plain 'X' stops
    // at once with p equal to from, and a lone name has no quote after it, so both give false.
    int p = from;
    while (cellIsLetter(p) || cellIsDigit(p) || cellIs(p, '_')) ++p;
    return p > from && cellIs(p - 1, '_') && (cellIs(p, '\'') || cellIs(p, '"'));
}

// Handles STOP and PAUSE with an optional code, which may be a constant or a PARAMETER name. Code
// 0 in the entry means that none was written; STOP 99999 passes and STOP 100000 gets message 169.
Out stopStatement(int opcode, int after) {
    int code = 0;
    if (!stmtEndsAt(after)) {
        LXANLZ(after);
        if (RUN.GIVEUP) return Out::Error;
        if (TKT.MT != 2) return Out::Unidentified;
        int c = 0;
        if (TKT.TKN[1] == NCONST) {
            c = TKT.TKP[1];
        } else if (TKT.TKN[1] == NIDENT) {
            const int s = TKT.TKP[1];
            const int t = SYM.Ty[s];
            // The name must be a PARAMETER of integer or character type with a folded constant in
            // Ptkd. Any other name leaves the statement unidentified, since there is no value to
            // check.
            if (!symBit(2, s, BS2PRMAT) || SYM.Kd[s] != KCPARM || !(baseType(t) == TINT || t == TCHAR || t == TNCHAR) ||
                SYM.Ptkd[s] < 1)
                return Out::Unidentified;
            c = SYM.Ptkd[s];
        } else {
            return Out::Unidentified;
        }
        if (!validStopCode(c) || kindPrefixed(after)) {
            MESOUT(MSG_S, 169, " ", 0);
            return Out::Error;
        }
        code = c;
    }
    XILADD(opcode, code, 0, 0);
    return Out::Done;
}

// The innermost open procedure.
int currentProcedure() {
    // The tests go from the inside out: a nested procedure, then one in the CONTAINS part, then
    // the unit itself.
    if (PSCOPE.CONTAINSPART && PST.INNERCON && PRS.NESTSYM > 0) return PRS.NESTSYM;
    if (PSCOPE.CONTAINSPART && PSCOPE.CURPROC > 0) return PSCOPE.CURPROC;
    return PSCOPE.CURUNIT;
}

// Handles RETURN with an optional value. Messages 688 and 687 do not stop the work by themselves:
// the entry is still written unless GIVEUP is set.
Out returnStatement(int after) {
    if (!inSubprogram() && !PSCOPE.CONTAINSPART && !OPT.VENDOREXT) MESOUT(MSG_S, 688, " ", 0);
    if (RUN.GIVEUP) return Out::Error;
    int value = 0;
    if (!stmtEndsAt(after)) {
        LXANLZ(after);
        if (RUN.GIVEUP) return Out::Error;
        value = convertCondition();
        if (RUN.GIVEUP || value < 1) return Out::Error;
        const int proc = currentProcedure();
        // Only a subroutine may return a value this way. The range test protects the index into
        // SYM.Kd.
        if (proc >= 1 && proc <= SYM_LAST && SYM.Kd[proc] != KSUB) MESOUT(MSG_S, 687, " ", 0);
        if (RUN.GIVEUP) return Out::Error;
    }
    XILADD(XRETRN, value, 0, 0);
    return Out::Done;
}

Out assignStatement(int after) {
    int p = after;
    int label = 0;
    // Up to six digits are read although a label has at most five, so that a sixth is noticed and
    // refused. In ASSIGN10TOL the digits are cells 7 and 8, TO is at 9 and the variable starts at
    // 11.
    while (cellIsDigit(p) && p - after < 6) {
        label = label * 10 + (charOf(stmtCell(p)) - '0');
        ++p;
    }
    const int digits = p - after;
    if (digits < 1 || digits > 5 || !cellsSpell(p, "TO")) return Out::Unidentified;
    LXANLZ(p + 2);
    if (RUN.GIVEUP) return Out::Error;
    const int v = oneIdentifier();
    if (v == 0 || baseType(SYM.Ty[v]) != TINT) return Out::Unidentified;
    // The label is recorded as a branch target here because a later assigned GOTO can reach it
    // through the variable.
    markBranchTarget(label);
    XILADD(XASSNL, label, v, 0);
    ++PST.ASSIGNS;
    MESOUT(MSG_W, 148, "ASSIGN", -2);
    if (symBit(2, v, BS2PRMAT)) {
        MESOUT(MSG_S, 763, " ", 0);
        return Out::Error;
    }
    return Out::Done;
}

// BACKSPACE, ENDFILE, REWIND, INQUIRE, OPEN, CLOSE.
Out filePositioning(int opcode, int after) {
    int status = 0;
    PRFILE(status, opcode, after);
    if (RUN.GIVEUP) return Out::Error;
    return status == 0 ? Out::Done : Out::Quiet;
}

// READ, WRITE, PRINT, TYPE and ACCEPT.
Out dataTransfer(std::string_view keyword, int after) {
    int status = 0;
    if (keyword == "READ") PRREAD(status, after);
    else if (keyword == "WRITE") PRWRIT(status, after);
    else if (keyword == "PRINT") PRPRNT(status, XPRINT, after);
    else if (keyword == "TYPE") PRPRNT(status, XTYPEX, after);
    else PRPRNT(status, XACCPT, after);
    if (RUN.GIVEUP) return Out::Error;
    return status == 0 ? Out::Done : Out::Unidentified;
}

// TYPE followed by a format and a list, not a type statement.
bool typeOutput(int after) {
    // A "*" or a digit begins a format, as in TYPE *,X or TYPE 10,X. Anything else, such as
    // TYPE(T), is kept as text by the caller.
    const char c = charOf(STMT.TXT[after]);
    return c == '*' || (c >= '0' && c <= '9');
}

// ---- END of a unit and CONTAINS.

int unitKind(int u) {
    // Block data is tested first because it is known from the flag on unit 1, not from the
    // symbol's kind. A unit whose symbol is a KSCA is counted as a function.
    if (u == 1 && PUF.BLKDATA) return KBLOCKDATA;
    if (u < 1 || u > SYM_LAST) return 0;
    return SYM.Kd[u] == KSCA ? KFUNC : SYM.Kd[u];
}

// Handles END with a unit keyword. ENDUNIT is set before any check, so the unit ends even when the
// keyword or the name is wrong.
Out endOfUnit(std::string_view keyword) {
    RUN.ENDUNIT = true;
    const int proc = currentProcedure();
    const int kind = unitKind(proc);
    const bool fits = (kind == KBLOCKDATA && keyword == "ENDBLOCKDATA") ||
                      (kind == KPROG && keyword == "ENDPROGRAM") || (kind == KMODULE && keyword == "ENDMODULE") ||
                      (kind == KFUNC && keyword == "ENDFUNCTION") || (kind == KSUB && keyword == "ENDSUBROUTINE");
    if (!fits) MESOUT(MSG_S, 440, " ", 0);
    // For ENDFUNCTION, 11 letters long, the optional name starts at cell 12.
    const int after = static_cast<int>(keyword.size()) + 1;
    if (stmtEndsAt(after)) return Out::Done;
    LXANLZ(after);
    const int name = oneIdentifier();
    if (name == 0) return Out::Unidentified;
    if (!PSCOPE.CONTAINSPART) {
        if (name != PSCOPE.CURUNIT) MESOUT(MSG_S, 440, " ", name);
    } else if (name == PSCOPE.CURUNIT) {
        PSCOPE.CONTAINSPART = false;
    } else if (name != proc) {
        MESOUT(MSG_S, 440, " ", name);
    }
    return Out::Done;
}

// The first CONTAINS opens the unit's part. A second is accepted only in a module, where it opens
// the inner part of a module procedure; after that, another gets message 746.
Out containsStatement() {
    const int u = PSCOPE.CURUNIT;
    const bool module = u >= 1 && u <= SYM_LAST && SYM.Kd[u] == KMODULE;
    if (!PSCOPE.CONTAINSPART) {
        PSCOPE.CONTAINSPART = true;
    } else if (module && !PST.INNERCON) {
        PST.INNERCON = true;
        PST.INNERREQ = true;
    } else {
        MESOUT(MSG_S, 746, " ", PSCOPE.CURPROC);
        return Out::Error;
    }
    XILADD(XCONTS, 0, 0, 0);
    PST.CONTSE = XIL.XILTAL;
    if (OPT.MEMOPT_U) MESONE(MSG_S, asmsgRecord(59), " ", 0, 0, 0);
    return Out::Done;
}

// A keyword that ends the statement by itself, with its entry.
Out bareKeyword(std::string_view keyword, int opcode, bool checkRedim) {
    // The redimension check has to come before the keyword's own entry is added.
    if (checkRedim) {
        int refused = 0;
        PRS.ARRSYN = true;
        CHKRDM(refused);
    }
    if (!stmtEndsAt(PST.KWOFF + static_cast<int>(keyword.size()) + 1)) return Out::Unidentified;
    XILADD(opcode, 0, 0, 0);
    if (checkRedim) setArraySyntaxBit(XIL.XILTAL);
    return Out::Done;
}

// SELECT CASE, CASE DEFAULT, CASE, END SELECT.
Out caseConstruct(int mode) {
    int status = 0;
    PRCASE(mode, status);
    if (RUN.GIVEUP) return Out::Error;
    return status == 1 ? Out::Unidentified : Out::Done;
}

// A statement whose processor reports through its status: the status
// `unidentified` makes it unidentified.
Out byStatus(void (*processor)(int&), int unidentified) {
    // GIVEUP outranks the status. The status that means "unidentified" differs between processors,
    // 1 for PRCALL and 2 for PRGOTO, so the caller passes it in.
    int status = 0;
    processor(status);
    if (RUN.GIVEUP) return Out::Error;
    return status == unidentified ? Out::Unidentified : Out::Done;
}

// ---- The keyword chain.

// The words tried only at the start of a statement, by first letter as
// below.
std::optional<Out> firstChain() {
    switch (STMT.keyword[0]) {
    case 'C':
        if (keywordIs("CONTINUE")) {
            // An unlabelled CONTINUE makes no entry: the comment lines before it
            // go with it. A label's entry has taken those already, and what is
            // pending then are the lines after the CONTINUE, which are kept.
            if (!STMT.labelFlag) SRC.COMBEF = 0;
            return stmtEndsAt(9) ? Out::Done : Out::Unidentified;
        }
        break;
    case 'E':
        // ELSEWHERE must be tried before ELSE, which would otherwise take it as an ELSE followed
        // by the name WHERE.
        if (keywordIs("ELSEWHERE")) return bareKeyword("ELSEWHERE", XOTHRW, true);
        if (keywordIs("ELSE")) return elseStatement();
        if (keywordIs("ENDIF")) return endIf();
        if (keywordIs("ENDWHERE")) return bareKeyword("ENDWHERE", XENDWH, true);
        if (keywordIs("ENDDO")) return endDo();
        if (keywordIs("ENTRY")) {
            if (!inSubprogram() && !PSCOPE.CONTAINSPART) MESOUT(MSG_S, 740, " ", 0);
            return byStatus(PRNTRY, 2);
        }
        break;
    case 'O':
        if (keywordIs("OTHERWISE")) return bareKeyword("OTHERWISE", XOTHRW, true);
        break;
    case 'D':
        // A DO with loop control has already been taken by countedDo in PARSE, so this branch gets
        // the other forms; cell 3 is the one after DO.
        if (keywordIs("DO")) {
            int status = 0;
            PRDOWH(3, status);
            if (RUN.GIVEUP) return Out::Error;
            return status == 0 ? Out::Done : Out::Unidentified;
        }
        if (keywordIs("DATA")) {
            DCLDTA();
            return RUN.GIVEUP ? Out::Error : Out::Done;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The chain from GOTO on. Keywords of different first letters never both
// match: each letter tries its own words, in the chain's order.
std::optional<Out> secondChain() {
    // Cell numbers are counted from the keyword, not from the statement's start. In IF(L)STOP the
    // prefix fills 5 cells, so k is 5 and a stop code would start at cell 10.
    const int k = PST.KWOFF;
    switch (STMT.keyword[0]) {
    case 'G':
        if (keywordIs("GOTO")) return byStatus(PRGOTO, 2);
        break;
    case 'P':
        if (keywordIs("PAUSE")) {
            MESOUT(MSG_W, 148, "PAUSE", -2);
            return stopStatement(XPAUSE, k + 6);
        }
        if (keywordIs("PRINT")) return dataTransfer("PRINT", k + 6);
        break;
    case 'S':
        if (keywordIs("STOP")) return stopStatement(XSTOP, k + 5);
        if (keywordIs("SELECTCASE")) return caseConstruct(1);
        break;
    case 'R':
        if (keywordIs("RETURN")) return returnStatement(k + 7);
        if (keywordIs("READ")) return dataTransfer("READ", k + 5);
        if (keywordIs("REWIND")) return filePositioning(XREWND, k + 7);
        break;
    case 'C':
        if (keywordIs("CALL")) return byStatus(PRCALL, 1);
        if (keywordIs("CLOSE")) return filePositioning(XCLOSE, k + 6);
        // CASEDEFAULT is tried before CASE, which is also its beginning.
        if (keywordIs("CASEDEFAULT")) return caseConstruct(2);
        if (keywordIs("CASE")) return caseConstruct(3);
        if (keywordIs("CYCLE")) return exitOrCycle(XCYCLE, k + 6);
        if (keywordIs("CONTAINS")) return containsStatement();
        break;
    case 'W':
        if (keywordIs("WRITE")) return dataTransfer("WRITE", k + 6);
        break;
    case 'A':
        if (keywordIs("ASSIGN")) return assignStatement(k + 7);
        if (keywordIs("ACCEPT")) return dataTransfer("ACCEPT", k + 7);
        if (keywordIs("ALLOCATE")) return byStatus(PRALC8, 1);
        break;
    case 'B':
        if (keywordIs("BACKSPACE")) return filePositioning(XBCKSP, k + 10);
        break;
    case 'E':
        if (keywordIs("ENDFILE")) return filePositioning(XENDFL, k + 8);
        if (keywordIs("ENDSELECT")) {
            PST.SELCASE = false;
            return caseConstruct(4);
        }
        if (keywordIs("EXIT")) return exitOrCycle(XLEAVE, k + 5);
        for (std::string_view end : {"ENDSUBROUTINE", "ENDPROGRAM", "ENDFUNCTION", "ENDBLOCKDATA", "ENDMODULE"})
            if (keywordIs(end)) return endOfUnit(end);
        if (keywordIs("ENDFORALL")) return bareKeyword("ENDFORALL", XE4ALL, true);
        break;
    case 'I':
        if (keywordIs("INQUIRE")) return filePositioning(XINQRE, k + 8);
        if (keywordIs("INDEPENDENT")) {
            // Only switches two options off; the statement makes no entry.
            OPT.DEPCHK = false;
            OPT.LSTVAL = false;
            return Out::Done;
        }
        break;
    case 'O':
        if (keywordIs("OPEN")) return filePositioning(XOPEN, k + 5);
        break;
    case 'T':
        if (keywordIs("TYPE")) return typeOutput(k + 5) ? dataTransfer("TYPE", k + 5) : Out::Quiet;
        break;
    case 'N':
        if (keywordIs("NAMELIST")) {
            // The list is recorded; the statement's text stays beside it.
            ECOMMN(ECOMMN_NAMELIST);
            if (RUN.GIVEUP) return Out::Error;
            return Out::Quiet;
        }
        if (keywordIs("NULLIFY")) {
            int status = 0;
            PRNLFY(status);
            if (RUN.GIVEUP) return Out::Error;
            return Out::Done;
        }
        break;
    case 'D':
        if (keywordIs("DEALLOCATE")) return byStatus(PRDEAL, 1);
        // DEFINEFILE, like FIND below, is kept as text without a message.
        if (keywordIs("DEFINEFILE")) return Out::Quiet;
        break;
    case 'F':
        if (keywordIs("FIND")) return Out::Quiet;
        if (keywordIs("FORALL")) {
            int status = 0;
            PR4ALL(status);
            if (RUN.GIVEUP) return Out::Error;
            return status == 0 ? Out::Done : Out::Quiet;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Ends a statement after a handler.
void conclude(Out out) {
    // The text entry is made before finish, so it stands ahead of any XENDWH or XENDIF that finish
    // adds. Both PRUNID and errorPath count against the open loops, so a failed statement is
    // counted once.
    switch (out) {
    case Out::Done:
        finish();
        break;
    case Out::Unidentified:
        PRUNID(0);
        finish();
        break;
    case Out::Quiet:
        PRUNID(1);
        finish();
        break;
    case Out::Error:
        errorPath();
        break;
    }
}

// Step 7: a WHERE statement or construct; true when the statement is
// finished.
bool whereMask() {
    const int k = PST.KWOFF;
    // WHERE( fills six cells, so the mask begins at k + 7.
    LXANLZ(-(k + 7));
    if (RUN.GIVEUP) {
        errorPath();
        return true;
    }
    const int close = TKT.LXSTOP;
    // An "=" right after the parenthesis means an assignment to an array called WHERE. Nothing has
    // been written yet, so PARSE can go on as if the keyword had not matched.
    if (cellIs(close + 1, '=')) return false;
    const int mask = convertExpression(1, TKT.MT - 1);
    if (RUN.GIVEUP || RPW.UNHAND || mask < 1) {
        errorPath();
        return true;
    }
    XILADD(XWHERE, mask, 0, 0);
    setArraySyntaxBit(XIL.XILTAL);
    int refused = 0;
    PRS.ARRSYN = true;
    CHKRDM(refused);
    PST.START = close + 1;
    // Nothing after the mask means a WHERE construct. WHERESTMT stays false, and the XENDWH comes
    // from a later END WHERE.
    if (stmtEndsAt(PST.START)) {
        finish();
        return true;
    }
    // The rest is treated as a statement of its own, and finish adds the XENDWH. For WHERE(M)A=B
    // the mask closes at cell 8, START is 9, KWOFF is 8 and the keyword text begins with A.
    PST.WHERESTMT = true;
    PST.KWOFF = PST.START - 1;
    rebuildKeyword(PST.KWOFF);
    return false;
}

// Step 9 for an assignment.
void assignment() {
    // Status 1 or an UNHAND mark keeps the text without a further message, while
    // PRASSN_NOT_ASSIGNMENT goes through the reporting path.
    int status = 0;
    PRASSN(status);
    if (RUN.GIVEUP) {
        errorPath();
        return;
    }
    if (status == PRASSN_NOT_ASSIGNMENT) conclude(Out::Unidentified);
    else conclude(status == 1 || RPW.UNHAND ? Out::Quiet : Out::Done);
}

// Step 9 for a DO statement with loop control; the cell of its O.
void countedDo(int cell) {
    int status = 0;
    DOPSR(cell, status);
    // The refused DO is counted so that endDo can later match its END DO without an open loop.
    if (status == 2) ++PST.UNENTDO;
    if (RUN.GIVEUP) {
        errorPath();
        return;
    }
    if (status != 1) {
        conclude(Out::Unidentified);
        return;
    }
    XILADD(XDO, DOTB.count, 0, 0);
    if (RPW.ARRSX) setArraySyntaxBit(XIL.XILTAL);
    finish();
}

}  // namespace

// Handles a named construct. The name fills cells 1 to p, the ":" is p + 1 and the keyword starts
// at p + 2. It returns 0 when the construct is entered or work was given up, so the caller must
// test GIVEUP; on -1 PARSE goes on to try the text as another kind of statement.
int F90PARSE(int p) {
    Trace trace{"F90PARSE"};
    if (STMT.NT < p + 4) {
        MESOUT(MSG_S, 436, " ", 0);
        return -1;
    }
    std::string text;
    for (int c = 1; c <= p; ++c) text.push_back(charOf(stmtCell(c)));
    int name = LKUPNM(text, p, LK_ORDINARY, LK_FIND, SYM.CURBLK);
    // A name already in use in this block gets message 446, and the work goes on with that symbol.
    // A name that is new, or marked NOTHR or KYWRD, is declared as a construct name.
    if (name > 0 && SYINBL(name, SYM.CURBLK) && !symBit(1, name, BS1NOTHR) && !symBit(3, name, BS3KYWRD)) {
        MESOUT(MSG_S, 446, " ", name);
    } else {
        name = LKUPNM(text, p, LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
        if (name < 1) return -1;
        setSymBit(1, name, BS1NOSPC);
        SYM.Kd[name] = KCONSTRUCT;
    }
    if (cellsSpell(p + 2, "IF(")) {
        // In A:IF(L)THEN, p is 1, the condition is at cell 6, ")" at 7 and THEN starts at 8.
        LXANLZ(-(p + 5));
        if (RUN.GIVEUP) return 0;
        const int close = TKT.LXSTOP;
        if (!cellIs(close + 1, '=') && !STMT.zeroEquals && cellsSpell(close + 1, "THEN")) {
            const int condition = convertCondition();
            if (RUN.GIVEUP) return 0;
            if (condition > 0 && baseType(workStringType()) == TLOGIC) {
                // The depth is tested before the push, so slot IFSTAK_MAX is the last one written.
                if (IFSTAK.depth >= IFSTAK_MAX) {
                    MESOUT(MSG_F, 11, "IFSTAK", -1);
                    return 0;
                }
                IFSTAK.name[++IFSTAK.depth] = name;
                XILADD(XTHEN, condition, 0, name);
                setNameBit(XIL.XILTAL);
                setArraySyntaxBit(XIL.XILTAL);
                return 0;
            }
        }
        MESOUT(MSG_S, 436, "IF stmt", -1);
        return -1;
    }
    if (cellsSpell(p + 2, "DO")) {
        int status = 0;
        int loop = 0;
        // An "=" outside parentheses marks loop control, which goes to DOPSR with the cell of the
        // O. The other forms go to PRDOWH with the cell after it.
        if (!STMT.zeroEquals) {
            PRDOWH(p + 4, status);
            if (RUN.GIVEUP) return 0;
            // PRDOWH has written the entry itself, so the loop number is read back from the tail.
            // After DOPSR the entry is still to be made, below.
            if (status == 0) loop = XIL.P1[XIL.XILTAL];
        } else {
            DOPSR(p + 3, status);
            if (status == 2) ++PST.UNENTDO;
            if (RUN.GIVEUP) return 0;
            if (status == 1) {
                loop = DOTB.count;
                XILADD(XDO, loop, 0, 0);
                setArraySyntaxBit(XIL.XILTAL);
            }
        }
        if (loop > 0 && doSlot(loop)) {
            // END DO, EXIT and CYCLE find the loop by this name.
            DO(DO_CNAME, loop) = name;
            return 0;
        }
        MESOUT(MSG_S, 436, "DO construct", -1);
        return -1;
    }
    // SELECTCASE fills cells p + 2 to p + 11, so at least one more cell must follow it.
    if (STMT.NT > p + 11 && cellsSpell(p + 2, "SELECTCASE")) {
        namedSelectCase(p, name);
        return 0;
    }
    MESOUT(MSG_S, 436, " ", 0);
    return -1;
}

// Works on the statement now in STMT. The order of the tests matters: each prefix is taken off
// before what follows it is judged, and the keyword chains come last because a keyword may also be
// the name of a variable.
void PARSE() {
    Trace trace{"PARSE"};
    AtStatementLine atLine;
    PST.KWOFF = 0;
    PST.START = 1;
    // Entries past this count belong to this statement; the comment, label and marking steps all
    // rely on it.
    PST.XILENT = xilCount();
    PRCMARK = PST.XILENT;
    PST.LIFCLOSE = PST.WHERESTMT = PST.COMATT = false;
    RPW.ARRSX = false;
    RPW.UNHAND = false;
    if (RUN.ENDINPUT || RUN.ABANDON) {
        statementMarks();
        return;
    }
    if (STMT.labelFlag) {
        int status = 0;
        PRLABL(status);
        if (RUN.GIVEUP) {
            errorPath();
            return;
        }
        if (status == 1) {
            finish();
            return;
        }
    }
    // A bare END after ENDUNIT has been set makes no entry here; only the pending marks are dealt
    // with.
    if (RUN.ENDUNIT && STMT.NT == 4 && cellsSpell(1, "END")) {
        if (PSCOPE.CONTAINSPART) MESOUT(MSG_S, 440, " ", 0);
        statementMarks();
        return;
    }
    if (STMT.closingDepth != 0) {
        MESOUT(MSG_S, 13, " ", 0);
        errorPath();
        return;
    }
    if (keywordIs("IF(")) {
        LXANLZ(-4);
        if (RUN.GIVEUP) {
            errorPath();
            return;
        }
        // IF(3)=X assigns to an array called IF, so PRIF is tried only when no "=" follows the
        // closing parenthesis.
        if (!cellIs(TKT.LXSTOP + 1, '=')) {
            int status = 0;
            PRIF(status);
            if (RUN.GIVEUP) {
                errorPath();
                return;
            }
            if (status == 1) {
                finish();
                return;
            }
            if (status == 2) {
                conclude(Out::Unidentified);
                return;
            }
        }
    }
    // START is 1 when no prefix was taken off; KWOFF is then 0 and the keyword text is already
    // right.
    PST.KWOFF = PST.START - 1;
    if (PST.KWOFF > 0) rebuildKeyword(PST.KWOFF);
    if (keywordIs("WHERE(") && whereMask()) return;

    // A construct name: name characters up to a ":". The name characters
    // are passed by first; only the cell after them can be the ":".
    {
        const int nt = STMT.NT;
        int p = 1;
        while (p < nt && constructNameCell(STMT.TXT[p])) ++p;
        // F90PARSE stands last in the test because it declares symbols and writes entries, so it
        // must run only once a name and its ":" have been seen.
        if (p > 1 && p <= nt && STMT.TXT[p] == cellOf(':') && F90PARSE(p - 1) == 0) {
            if (RUN.GIVEUP) {
                errorPath();
                return;
            }
            finish();
            return;
        }
    }

    // FORALL may hold an assignment after its header, so an "=" outside parentheses does not make
    // it an assignment itself.
    if (STMT.zeroEquals && !keywordIs("FORALL") && !keywordIs("ENDFORALL")) {
        // The comma tells a loop from an assignment: DO10I=1,5 is a DO statement, while DO10I=1.5
        // assigns to DO10I.
        if (!STMT.zeroComma) {
            assignment();
            return;
        }
        if (keywordIs("DO")) {
            countedDo(PST.KWOFF + 2);
            return;
        }
    }
    std::optional<Out> out;
    // Words such as ELSE, END IF and DO cannot be the body of a logical IF or WHERE, so they are
    // tried only when nothing stands before the keyword.
    if (PST.KWOFF == 0) out = firstChain();
    if (!out) out = secondChain();
    conclude(out.value_or(Out::Unidentified));
}

}  // namespace zolt
