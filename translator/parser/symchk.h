// Checks over the whole unit after its executable part is parsed: SYMCHK
// checks and completes every symbol, LOGCHK wants every IF, ELSE IF, WHERE
// and DO WHILE condition logical, MRKXQREF marks the symbols the
// executable part references.
#pragma once

#include <vector>

namespace zolt {

// Copies every symbol's Ptkd into Ptsave, reports adjustable arrays that
// may not have them (484) and derived types used too early (441), gives a
// function its result's type, length and shape, and saves the symbol
// count (SYM.CHKSYM).
void SYMCHK();

// Message 242 under each statement whose condition is not logical.
void LOGCHK();

// Marks (BS4XQREF) the symbols of every expression of the XIL, then
// through structure components and EQUIVALENCE.
void MRKXQREF();
// The same over the expressions another walk of the XIL visited, in the
// place of a walk of its own: nothing may have changed them since.
void MRKXQREF(const std::vector<int>& walked);

// Marks the identifiers of one expression (a visitor of UTCHEX).
int MRKXQ(int expr, int& stmt, int* args);

}  // namespace zolt
