// Checks of the parser over the symbol table and the XIL, run after the
// executable statements are parsed and by the middle passes.
//
// Least forms until the statement parser is built: the checks that need
// the parsed statements (SYMCHK's messages, CHKIOLST, LOGCHK, CASECNS,
// CHKBLK, CHKATTRB, CHKF77, CHKINTNT, CHKINTN2, PRUNMX, MRKXQREF)
// examine nothing and issue nothing; a unit reaches them only once the
// parser can fill the XIL. SYMCHK's bookkeeping, CHKRDM and SAVEALL are
// complete.
#pragma once

namespace zolt {

// Symbol check: saves the symbol count (SYM.CHKSYM) and copies every
// symbol's Ptkd into Ptsave.
void SYMCHK();

void CHKIOLST();
void LOGCHK();
void CASECNS();
void CHKBLK();
void CHKATTRB();
void CHKF77();
void CHKINTNT();

// INTENT check of one expression (a visitor of UTCHEX): the expression's
// id.
int CHKINTN2(int expr, int& stmt, int* args);

// 0, or -4 (array-syntax message 47) when redimensioning is asked for in a
// unit with array syntax, and -3 at once after that.
void CHKRDM(int& result);

// Rewrites the k-th recorded assignment with a MAX or MIN right side.
void PRUNMX(int k);

// Marks the expressions of the symbols that need a later rewrite.
void MRKXQREF();

// Every local symbol (storage class 1) not marked BS1NOSPC becomes saved
// (storage class 3).
void SAVEALL();

}  // namespace zolt
