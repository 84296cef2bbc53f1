/*
 * Turns one block-construct entry into statement text in the shared statement buffer, choosing the
 * writer by opcode. Opening statements raise the indentation and END SELECT lowers it again, so
 * entries must come in program order. Flushing the buffer is left to the caller, which learns from
 * the result whether anything was written.
 */
#include "writer/blockstmt.h"

#include <string>

#include "core/dotb.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/options.h"
#include "expr/sotb.h"
#include "parser/stmtexpr.h"
#include "writer/exprwriter.h"
#include "writer/labelmap.h"
#include "writer/names.h"
#include "writer/tdybuf.h"
#include "writer/tdyout.h"

namespace zolt {

namespace {

constexpr int STRING_MAX = 2600;

// Copies the name out of the shared name buffer, so a later TDYANM call cannot change the returned
// string.
std::string nameOf(int s) {
    TDYANM(s);
    return {TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN)};
}

void trailingName(int s) {
    if (s > 0) tdyFormed(" " + nameOf(s));
}

// Builds, for example, "OUTER: DO 10 WHILE(...)", leaving out the name, label or condition when
// its table field is not positive. An L outside the loop table gives a bare DO.
void doWhile(int L) {
    const bool loop = L >= 1 && L <= DOTB_MAX;
    // INDENTDO decides whether the indentation rises before the DO text is formed or only after
    // it, for the lines that follow.
    if (OPT.INDENTDO) raiseIndent(OPT.INDDO);
    if (loop && DO(DO_CNAME, L) > 0) tdyToken(nameOf(DO(DO_CNAME, L)) + ": ");
    tdyFormed(keywordText("DO "));
    if (loop && DO(LABL, L) > 0) tdyFormed(std::to_string(TDYLRN(DO(LABL, L))) + " ");
    if (loop && DO(END, L) > 0) {
        // Static work arrays, overwritten by the next loop that has a condition.
        static int tok[STRING_MAX + 1], pnt[STRING_MAX + 1];
        int n = 0;
        SOTGET(DO(END, L), tok, pnt, n);
        tdyFormed(keywordCase("WHILE") + (OPT.SPACEPARENS ? " ( " : "("));
        EXPW.OPNPAR = 0;
        if (n > 0) TDYSCR(tok, pnt, n);
        tdyFormed(OPT.SPACEPARENS ? " )" : ")");
    }
    if (!OPT.INDENTDO) raiseIndent(OPT.INDDO);
}

// p1 is the selector expression and p3 the construct name, 0 when there is none. INDENTIF sets
// when the indentation rises, as INDENTDO does for loops.
void selectCase(int p1, int p3) {
    if (OPT.INDENTIF) raiseIndent(OPT.INDIF);
    if (p3 > 0) tdyToken(nameOf(p3) + ":");
    tdyToken(keywordCase("SELECT CASE") + " (");
    tdyExpr(p1);
    tdyFormed(") ");
    if (!OPT.INDENTIF) raiseIndent(OPT.INDIF);
}

// Every direction writes the parenthesised form with its STAT= variable:
// "ALLOCATE A(N)" compiles nowhere and would lose the status.
void allocation(int op, int p1, int p2) {
    const bool allocate = op == XALLC2;
    tdyFormed(keywordText(allocate ? "ALLOCATE (" : "DEALLOCATE ("));
    // ARGCTX is on only while the object list is written; left on, it would carry over into later
    // expressions.
    EXPW.ARGCTX = true;
    tdyExpr(p2);
    EXPW.ARGCTX = false;
    if (p1 > 0) tdyFormed(keywordCase(", STAT=") + nameOf(p1));
    tdyFormed(")");
}

}  // namespace

// Must list the same opcodes as the switch in writeBlockStatement; a new one goes into both.
bool isBlockStatement(int op) {
    switch (op) {
        case XDOWHL: case XDOUNT: case XDOFVR: case XSLCT: case XCASE: case XDFLT: case XNSLCT: case XALLC2:
        case XFREE2:
            return true;
        default: return false;
    }
}

bool writeBlockStatement(int, int op, int p1, int p2, int p3) {
    Trace trace{"TDYBLK"};
    switch (op) {
        case XDOWHL: case XDOUNT: case XDOFVR: doWhile(p1); return true;
        case XSLCT: selectCase(p1, p3); return true;
        case XCASE:
            // CASE takes a middle column and leaves the indentation of the block unchanged.
            tdyBlockKeyword("CASE", tdyMiddleColumn(OPT.INDIF));
            tdyToken(" (");
            tdyExpr(p1);
            tdyFormed(") ");
            trailingName(p3);
            return true;
        case XDFLT:
            tdyBlockKeyword("CASE DEFAULT", tdyMiddleColumn(OPT.INDIF));
            trailingName(p3);
            return true;
        case XNSLCT:
            // Undoes the raise made by selectCase first, so END SELECT is placed at the lowered
            // INDENT.
            lowerIndent(OPT.INDIF);
            tdyBlockKeyword("END SELECT", TDYBUF.INDENT);
            trailingName(p3);
            return true;
        case XALLC2: case XFREE2: allocation(op, p1, p2); return true;
        default: return false;
    }
}

}  // namespace zolt
