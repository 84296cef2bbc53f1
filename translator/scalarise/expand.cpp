/*
 * Finds one transformational call in an operand of an array statement and passes it, by its
 * numeric code, to the routine that expands it. A scan by ASCF8X with ASW.FINDCALL set leaves the
 * call's tree node in ASW.PTR2SC and returns a shape; both steer the choice and the expansion. The
 * expansion routines also read the tree root and the assignment's left side from ASX, and report
 * through RESULT, where 0 means nothing was expanded.
 */
#include "scalarise/expand.h"

#include <string>

#include "core/intrtab.h"
#include "core/msg.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/tokens.h"
#include "core/trace.h"
#include "core/units.h"
#include "core/xil.h"
#include "expr/tree.h"
#include "scalarise/arrcons.h"
#include "scalarise/ascf8x.h"
#include "scalarise/funcref.h"
#include "scalarise/impdobnd.h"
#include "scalarise/inquiry.h"
#include "scalarise/matmul.h"
#include "scalarise/packmerge.h"
#include "scalarise/reduce.h"
#include "scalarise/reshape.h"
#include "scalarise/shape.h"
#include "scalarise/shifts.h"
#include "scalarise/transfer.h"
#include "scalarise/xframe.h"

namespace zolt {

namespace {

constexpr int F90_SET_EXPONENT = 1862;

// Codes 700 to 721 are split by parity: 704 goes to ASRDWH, 705 to ASRDDM.
bool evenReduction(int code) { return code >= 700 && code <= 720 && code % 2 == 0; }
bool oddReduction(int code) { return code >= 701 && code <= 721 && code % 2 == 1; }

int f90Class(int t) {
    const int row = f90Row(t);
    // A blank for a code without a table row matches neither class tested below, so such a code is
    // not taken for a function.
    return row >= 1 && row <= F90_ROWS ? F90TAB[row].cls : ' ';
}

// Calls evaluated once in front of the statement.
bool functionLike(int code) {
    if (code == TK_FUNCREF || (code >= 34 && code <= 138) || (code >= 400 && code <= 460)) return true;
    // In this range the table's class decides; codes 1806 to 1852 qualify without a lookup.
    if (code >= 1701 && code <= 1805) return f90Class(code) == 'E' || f90Class(code) == 'I';
    return (code >= 1806 && code <= 1852) || code == F90_SET_EXPONENT;
}

// Calls whose expansions are not in this build: the statement stays as
// written.
bool laterExpansion(int code) {
    return code == 722 || code == 729 || code == 1764 || code == 1769 || code == 728 || (code >= 734 && code <= 737) ||
           code == TK_ARRCONS;
}

void traceCall(int H) {
    if (!(OPT.DBGMODE && OPT.DUMP_P)) return;
    TERMINAL.line(" PTR2SC=" + std::to_string(ASW.PTR2SC));
    TERMINAL.line(" SHPPT,SHRANK(SHPPT)=" + std::to_string(H) + " " + std::to_string(shapeRank(H)));
    std::string x = " SHXTNT(1...SHRANK(SHPPT))=";
    for (int d = 1; d <= shapeRank(H); ++d) x += " " + std::to_string(SHP.SHXTNT[H][d]);
    TERMINAL.line(x);
    std::string m = " ASMIND(1,..,RNK)=";
    for (int d = 1; d <= shapeRank(H); ++d) m += " " + std::to_string(ASW.ASMIND[d]);
    TERMINAL.line(m);
}

}  // namespace

bool AST2SC(int* TOK, int* PNT, int LEN, int STMT, int OTHER, int& RESULT, int& FOLLOWUP) {
    Trace trace{"AST2SC"};
    RESULT = 0;
    FOLLOWUP = 0;
    // Cleared so that a node left by an earlier scan cannot pass for a call found in this one.
    ASW.PTR2SC = 0;
    int H = 0, status = 0;
    ASW.FINDCALL = true;
    ASCF8X(TOK, PNT, LEN, 0, H, status);
    // The flag is on for this one scan only, because ASCF8X is also used for plain shape queries.
    ASW.FINDCALL = false;
    const int call = ASW.PTR2SC;
    ASX.ROOT = ASW.ROOT;
    ASX.LEFT = OTHER;
    if (RUN.GIVEUP || status == SHAPE_ERROR || status == SHAPE_FAILED || !isTreeNode(call)) {
        ASX.TMPREQ = false;
        return false;
    }
    traceCall(H);
    if (xilSlot(STMT)) XIL.XILCUR = STMT;
    const int code = TREE.VARIETY[call];
    // The first match wins and the order matters: 1764, 1769 and 1800 also lie in the 1701 to 1805
    // range of functionLike, so their branches must stay ahead of it.
    if (evenReduction(code)) {
        ASRDWH(code, H, STMT, RESULT);
    } else if (oddReduction(code)) {
        ASRDDM(code, H, STMT, OTHER, RESULT);
    } else if (code == TK_ARRCONS) {
        AST2AC(H, STMT, OTHER, code, RESULT);
    } else if (code == 722) {
        AST2DT(H, STMT, OTHER, code, RESULT);
    } else if (code == 729) {
        AST2MM(H, STMT, OTHER, code, RESULT);
    } else if (code == 1764 || code == 1769) {
        AST2ML(H, STMT, OTHER, code, RESULT);
    } else if (code >= 734 && code <= 737) {
        AST2RS(H, STMT, OTHER, code, RESULT);
    } else if (code == 727) {
        AST2MG(H, STMT, OTHER, code, RESULT);
    } else if (code == 730 || code == 731) {
        AST2PK(H, STMT, OTHER, code, RESULT);
    } else if (code == 732) {
        AST2UP(H, STMT, OTHER, code, RESULT);
    } else if (code >= 744 && code <= 746) {
        AST2ES(H, STMT, OTHER, code, RESULT);
    } else if (code == TK_IMPDOCTL) {
        AST2IX(STMT, RESULT, FOLLOWUP);
    } else if (code == 1800) {
        AST2TRFR(H, STMT, OTHER, code, RESULT, FOLLOWUP);
    } else if (code == 733) {
        AST2SP(H, STMT, OTHER, code, RESULT);
    } else if (code == 738) {
        AST2SH(H, STMT, code, RESULT);
    } else if (code == 739 || code == 740) {
        AST2SZ(H, STMT, code, RESULT);
    } else if (code >= 750 && code <= 753) {
        AST2UB(H, STMT, code, RESULT);
    } else if (laterExpansion(code)) {
        // Code 728 arrives here; RESULT stays 0, so the caller gets false.
        asMessage(MSG_T, 49, 0);
    } else if (functionLike(code)) {
        AST2FN(H, STMT, OTHER, code, RESULT, FOLLOWUP);
    }
    ASX.TMPREQ = false;
    // A code that no branch takes also ends with RESULT 0. Negative results count as success.
    return !RUN.GIVEUP && RESULT != 0;
}

}  // namespace zolt
